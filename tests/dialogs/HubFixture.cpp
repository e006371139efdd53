/*
 * Prepares a database and a main window for tests of the hub list, and gives those tests a user's
 * actions on it. The set-up inserts extra hubs and their paths, reloads the model from the
 * database, attaches and places the tree, and then shows the hub list with the logs emptied. Tests
 * name hubs by radio address; the helpers turn it into the database id, which leads to grid rows
 * and tree keys. Windows that open modally are driven by callbacks, which must be registered
 * before the click that opens the window.
 */
#include "HubFixture.h"

#include "core/colErreurs.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/colNodarrasBD.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersTree.h"
#include "network/frmUpdateAdressRadio.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include "support/UserInput.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogstest {

namespace {

// The hubs the tests add, with their role and where a path puts them.
struct ExtraHub
{
    const QString& address;
    const char* name;
    int role;
    // Free gets no path. NorthRelay stands as a repeater on a path of Gateway North that has no
    // end device, and NorthEnd is itself the end of such a path.
    enum Place { Free, NorthRelay, NorthEnd } place;
};
const ExtraHub kExtraHubs[] = {
    {kFreeHub, "Free hub", 0, ExtraHub::Free},
    {kNorthRelayHub, "North relay hub", 0, ExtraHub::NorthRelay},
    {kNorthRootHub, "North root hub", 1, ExtraHub::NorthEnd},
    {kSpareRootHub, "Spare root hub", 1, ExtraHub::Free},
};

} // namespace

void HubTest::SetUp()
{
    PanelTest::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be tested
    // here before its results are used.
    if (HasFatalFailure()) return;
    const qint32 north = Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                                {Param(adChar, kGatewayNorth)})
                             .toInt();
    for (const ExtraHub& hub : kExtraHubs) {
        Exec(QStringLiteral(
                 "INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, EQP_TRN_ID, "
                 "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, 4, 1, 1, 1, ?, ?)"),
             {Param(adChar, hub.address), Param(adChar, QLatin1String(hub.name))});
        // The database assigns the id at the insert, so it is read back through the address for
        // the rows that refer to it.
        const qint32 id = IdOf(hub.address);
        Exec(QStringLiteral("INSERT INTO NODARRAS (NQZ_EQP_ID, NQZ_FMN_ID, NQZ_ROLE) VALUES (?, ?, ?)"),
             {Param(adInteger, id), Param(adInteger, hub.address.mid(2, 2) == QLatin1String("1C") ? 1 : 2),
              Param(adInteger, hub.role)});
        if (hub.place == ExtraHub::Free) continue;
        const bool ends = hub.place == ExtraHub::NorthEnd;
        Exec(QStringLiteral(
                 "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF) VALUES (?, ?, ?)"),
             {Param(adInteger, north), Param(adInteger, ends ? QVariant(id) : vb::Null()),
              Param(adDouble, 150)});
        if (!ends)
            Exec(QStringLiteral(
                     "INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_NIVEAU, CRP_RSSI, "
                     "CRP_RSSI_MAJ) VALUES (?, (SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU), 1, 160, 1)"),
                 {Param(adInteger, id)});
    }
    colErreurs errors;
    // The inserts bypassed the loaded model, so it is reloaded here. The counter is then set back
    // to 0, and tests count only their own reloads.
    ASSERT_TRUE(reload.action(errors)) << errors.GetString().toStdString();
    reload.reloads = 0;
    // The main window's clearing of the model takes the tree's nodes with it.
    reload.clearAction = [this](colErreurs&) {
        mdlFunctions::ActiveNode = nullptr;
        frm->treEquipements->Clear();
        return true;
    };
    // The tree's clicks reach its handlers, as the program's start-up attaches them; the start-up
    // makes the first root the active node.
    frmParametersTree::Attach(frm.get());
    ASSERT_NO_FATAL_FAILURE(PlaceTree());
    // The click comes after Attach because the handlers must be in place for it to make the root
    // active.
    ClickTreeNode(frm->treEquipements->FirstRoot());
    // The hub list is shown, as its tab shows it.
    for (QGroupBox* frame : {frm->fraConcentrateurs, frm->fraRepeteurs, frm->fraFlowMeter})
        frame->setVisible(false);
    frm->fraNodarras->setVisible(true);
    QApplication::processEvents();
    // Messages and records produced by the set-up itself are dropped, so that a test sees only its
    // own.
    ClearPrompts();
    errorWindow.shown.clear();
}

// Hubs are held in two collections, either of which may be null, and both are searched. The result
// is null when neither has the address, so callers must test it.
std::shared_ptr<clsNodarraDB> HubTest::Hub(const QString& address)
{
    for (const auto& hubs : {mdlFunctions::Nodarras(), mdlFunctions::NodarrasRep()})
        if (hubs)
            for (const auto& hub : hubs->NewEnum())
                if (hub->strAdresseRadio() == address) return hub;
    return nullptr;
}

qint32 HubTest::IdOf(const QString& address)
{
    return Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                  {Param(adChar, address)})
        .toInt();
}

QString HubTest::KeyOf(const QString& address)
{
    return mdlCollectionsFunctions::MakeCollectionKey(IdOf(address));
}

QStringList HubTest::ListedHubs()
{
    QStringList listed;
    platform::FlexGrid* grid = frm->msgNodarras;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        // Column 2 holds the equipment id. Rows without one are skipped, and the others are
        // returned as addresses in the order the grid shows them.
        const QString id = grid->TextMatrix(row, 2);
        if (id.isEmpty()) continue;
        listed.append(Scalar(QStringLiteral("SELECT EQP_ADRESSE_RADIO FROM EQUIPEMENTS WHERE EQP_ID=?"),
                             {Param(adInteger, id.toInt())})
                          .toString());
    }
    return listed;
}

void HubTest::ClickHub(const QString& address)
{
    ClickRowOf(frm->msgNodarras, IdOf(address));
}

void HubTest::SelectHubs(const QStringList& addresses)
{
    // Only hubs whose state differs from the wanted one are clicked, since a click is relied on to
    // toggle its row. With A and B selected and B and C wanted, A and C are clicked. An address
    // that is not listed is passed over silently.
    for (const QString& address : ListedHubs())
        if (HubSelected(address) != addresses.contains(address)) ClickHub(address);
}

bool HubTest::HubSelected(const QString& address)
{
    return RowSelectedIn(frm->msgNodarras, IdOf(address));
}

bool HubTest::ClickHubButton(const char* key)
{
    return ClickButtonOf(frm->tlbNodarras, key);
}

bool HubTest::HubButtonEnabled(const char* key) const
{
    return ButtonEnabledOf(frm->tlbNodarras, key);
}

void HubTest::ChooseFilter(const QString& key)
{
    platform::ImageCombo* combo = frm->cmbHubsConcentrateursList;
    for (int position = 1; position <= combo->count(); ++position)
        if (combo->ItemKey(position) == key) {
            // Item keys are counted from 1 and the combo's indexes from 0, so position 3 is index
            // 2. Qt emits activated only for a user's choice and not for setCurrentIndex, so it is
            // emitted by hand to reach the handlers.
            combo->setCurrentIndex(position - 1);
            emit combo->activated(position - 1);
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no filter item " << key.toStdString();
}

QString HubTest::FilterKey() const
{
    return frm->cmbHubsConcentrateursList->SelectedKey();
}

QStringList HubTest::FilterKeys() const
{
    QStringList keys;
    platform::ImageCombo* combo = frm->cmbHubsConcentrateursList;
    for (int position = 1; position <= combo->count(); ++position)
        keys.append(combo->ItemKey(position));
    return keys;
}

void HubTest::ClickNode(qint32 id)
{
    const platform::TreeNode node = frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(id));
    ASSERT_TRUE(node) << "node of " << id;
    ClickTreeNode(node);
}

// The splitter where the program's settings put it at first, so that the tree is as wide as a
// user has it.
void HubTest::PlaceTree()
{
    constexpr qint32 kDefaultVerticalBar = 5000;
    frm->setPosVerticalBar(kDefaultVerticalBar);
    // The positions are read back from the window after the set, so the layout is computed from
    // what the window holds.
    qint32 vertical = frm->PosVerticalBar(), horizontal = frm->PosHorizontalBar();
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), vertical, horizontal, errors))
        << errors.GetString().toStdString();
}

// The tree is on the network page: that page is shown for the click, as its tab shows it, and the
// lists' page again after.
void HubTest::ClickTreeNode(const platform::TreeNode& node)
{
    frm->fraModeUpdate->setVisible(false);
    frm->fraModeNetwork->setVisible(true);
    // Pending events are handled before the click so that the page just shown is laid out and the
    // node has its place on screen.
    QApplication::processEvents();
    testsupport::clickNode(node);
    frm->fraModeNetwork->setVisible(false);
    frm->fraModeUpdate->setVisible(true);
    QApplication::processEvents();
}

bool HubTest::HasNode(const QString& address)
{
    return bool(frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(IdOf(address))));
}

void HubTest::WhenHubWindow(std::function<void(frmNodarra&)> driver)
{
    // This only registers the driver, so it must be called before the action that opens the
    // window. The driver is captured by value because it runs after this function has returned.
    // Another window is reported as a failure and answered with 0, so the test does not hang on
    // it.
    testsupport::prompts().answerModal([driver](QWidget* window) {
        auto* hub = qobject_cast<frmNodarra*>(window);
        if (!hub) {
            ADD_FAILURE() << "not the hub window: " << window->objectName().toStdString();
            return 0;
        }
        hub->show();
        QApplication::processEvents();
        driver(*hub);
        return 0;
    });
}

void HubTest::EnterAddress(frmNodarra& window, const QString& address)
{
    // The editor's answer is registered before the button is clicked, because the editor opens
    // during that click. The old address is selected first so that the typed keys replace it.
    testsupport::prompts().answerModal([address](QWidget* opened) {
        auto* editor = qobject_cast<frmUpdateAdressRadio*>(opened);
        if (!editor) {
            ADD_FAILURE() << "not the address editor";
            return 0;
        }
        editor->show();
        editor->txtAdressRadioHexa->selectAll();
        QTest::keyClicks(editor->txtAdressRadioHexa, address);
        editor->cmdOK->click();
        return 0;
    });
    window.cmdEditAdressRadio->click();
    QApplication::processEvents();
}

std::string HubTest::Shown() const
{
    QStringList lines;
    for (const auto& record : errorWindow.records())
        lines.append(QStringLiteral("%1 %2 %3: %4")
                         .arg(record.number)
                         .arg(record.module, record.procedure, record.description));
    return lines.join(QLatin1Char('\n')).toStdString();
}

qint32 HubTest::StoredCount(const QString& sql, const QString& address)
{
    return Scalar(sql, {Param(adChar, address)}).toInt();
}

} // namespace dialogstest
