// The repeater property window as a user fills it: a new repeater with its defaults, its address
// through the address editor and its checks; an edited one whose address or status changes, with
// what reaches the database, the radio levels of its hop and the end modules behind it; and a
// store that fails, which leaves the window open with the entries.
#include "ListsFixture.h"

#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colStatuts.h"
#include "model/mdlCollectionsFunctions.h"
#include "network/frmRepeteur.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "support/AddressEditorInput.h"
#include "support/TestArtifacts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace liststest {
namespace {

const QString kVocan = QStringLiteral("00153C00A0B7");
const QString kBridge = QStringLiteral("00563C000302");
// The address the tests move Repeater Bridge to. It has the same leading digits 00563C as kBridge,
// so only the last six differ.
const QString kNewBridge = QStringLiteral("00563C0009AB");

// Each test queues a driver, presses a list button and lets the driver act as the user while the
// window is open. The expectations after Open then read what the closed window left in the
// database, the lists and the tree.
class RepeaterWindow : public ListsTest
{
protected:
    // The window of the repeater of that name (marked in the list of that filter item), or of a
    // new repeater for an empty name; driver runs while it is open and shown.
    void Open(const QString& item, const QString& name, std::function<void(frmRepeteur&)> driver)
    {
        ShowRepeaters();
        ChooseFilter(frm->cmbRepConcentrateursList, item);
        // The answer is queued before the press because the window opens inside it: the driver
        // runs within Press, and Open returns only once the window is done. That is why the
        // drivers can capture the test's locals by reference.
        testsupport::prompts().answerModal([driver](QWidget* window) {
            // The cast is unchecked, so the button pressed below has to open a frmRepeteur and no
            // other window.
            auto& form = static_cast<frmRepeteur&>(*window);
            form.show();
            driver(form);
            // A window the test leaves open is closed as its close box would.
            if (form.isVisible()) form.close();
            return 0;
        });
        if (name.isEmpty()) {
            Press(frm->tlbRepeteurs, "cmdNewRepeteur");
        } else {
            ClickRows(frm->msgRepeteurs, {name});
            Press(frm->tlbRepeteurs, "cmdProperties");
        }
        // A leftover answer means that no window took the driver. Without this check a button that
        // opens nothing would skip the driver's expectations and the test could still pass.
        EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0) << "the window opened";
    }

    // The address typed into the editor the address button opens, then OK.
    static void EnterAddress(frmRepeteur& form, const QString& address)
    {
        testsupport::typeAddressThrough(form.cmdEditAdressRadio, address);
    }
    // OK, answering the message boxes that come with the answers given.
    static void Ok(frmRepeteur& form, std::initializer_list<int> answers = {})
    {
        // The answers go in before the click, since the click runs the whole OK handler with its
        // boxes before it returns. They are listed in the order in which the boxes come.
        for (int answer : answers)
            testsupport::prompts().answerMsgBox(answer);
        QTest::mouseClick(form.cmdValid, Qt::LeftButton);
    }
    static void ChooseStatus(frmRepeteur& form, const QString& status)
    {
        const int index = form.ImgcboStatut->findText(status);
        // A fatal failure leaves this helper only; the driver that called it goes on with the
        // former status.
        ASSERT_GE(index, 0);
        form.ImgcboStatut->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to let the window react as to a real choice.
        emit form.ImgcboStatut->activated(index);
    }

    // The radio levels of the repeater's hops as stored.
    QList<double> HopLevels(const QString& name)
    {
        // One level for each stored hop of the repeater, in the order of the path ids, so the
        // lists taken before and after a save can be compared place by place.
        QList<double> levels;
        for (Recordset rs = Query(QStringLiteral("SELECT CRP_RSSI FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID = ? "
                                                 "ORDER BY CRP_CHR_ID"),
                                  {Param(adInteger, Id(name))});
             !rs.Eof(); rs.MoveNext())
            levels.append(rs.Fields(0).toDouble());
        return levels;
    }
    // "paired configured" of an end module as stored.
    QString PairedAndConfigured(const QString& name)
    {
        // The name has to be that of an end module with a stored row, as the first record is read
        // straight away.
        Recordset rs =
            Query(QStringLiteral("SELECT MFX_APERE, MFX_CONF_MAJ FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                  {Param(adInteger, Id(name))});
        // The two flags as one text, so a single comparison covers both: \"1 1\" is paired and
        // configured, \"0 0\" is neither.
        return QStringLiteral("%1 %2").arg(rs.Fields(0).toInt()).arg(rs.Fields(1).toInt());
    }
    // Plant and Cellar behind Repeater Bridge, and School reached directly, paired and in Gateway
    // North's table; the tree shows
    // Gateway North's first level, Bridge's node among it.
    void PrepareBridge()
    {
        // Both flags start at 1 so that a reset to 0 can be seen. Meter School serves as the
        // control: a save that unpaired modules not behind the Bridge would change it too.
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_APERE = 1, MFX_CONF_MAJ = 1, MFX_ID_EQUIPEMENT = "
                            "'0003' WHERE MFX_EQP_ID IN (?, ?, ?)"),
             {Param(adInteger, Id(QStringLiteral("Meter Plant"))),
              Param(adInteger, Id(QStringLiteral("Cellar"))),
              Param(adInteger, Id(QStringLiteral("Meter School")))});
        colErreurs errors;
        // The click fills in the gateway's first level. OK looks for the repeater's node, and
        // without one it reports an invalid object, as the Repeater Tower test shows, so the
        // Bridge tests need this step first.
        tree->NodeClick(
            frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id("Gateway North"))),
            errors);
        ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        ASSERT_TRUE(
            frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id("Repeater Bridge"))));
    }
};

// The window is refused twice and accepted the third time: first without an address, then without
// a name, then complete. The entries made before a refusal stay and are stored at the end.
TEST_F(RepeaterWindow, ANewRepeaterAsAUserMakesIt)
{
    bool closed = false;
    Open(kUnassigned, QString(), [&](frmRepeteur& form) {
        // The defaults of a new repeater.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Repeaters"));
        EXPECT_EQ(form.lblAdresseRadioHexaValue->text(), QString());
        EXPECT_EQ(form.lblAdresseRadioDeciValue->text(), QString());
        EXPECT_EQ(form.lblAdresseRadioHexaCRC->text(), QStringLiteral("0"));
        EXPECT_EQ(form.lblAdresseRadioDeciCRC->text(), QStringLiteral("0"));
        EXPECT_EQ(form.imgcboCommune->currentText(), QStringLiteral("Commune par defaut"));
        // The default commune is the entry with id 0, so a new repeater has a valid selection
        // before the user touches the combo.
        EXPECT_EQ(form.imgcboCommune->SelectedKey(), mdlCollectionsFunctions::MakeCollectionKey(0));
        EXPECT_EQ(form.imgcboTournees->currentText(), QStringLiteral("Tournee par defaut"));
        EXPECT_EQ(form.ImgcboStatut->currentText(), QStringLiteral("En service"));
        // No family is chosen and the user cannot choose one: the combo is disabled, and the
        // address entered below sets it to Vocan.
        EXPECT_EQ(form.imgcboFamilleHardware->SelectedItem(), 0);
        EXPECT_FALSE(form.imgcboFamilleHardware->isEnabled());
        EXPECT_EQ(form.txtCreateur->text(), QStringLiteral("Orvalis Monitor"));
        // The clock's 5 July 2009 in the general form, which the writer reads back as that day.
        EXPECT_EQ(form.lblDateCreationVal->text(), QStringLiteral("7/5/2009 8:03:09 AM"));
        EXPECT_EQ(form.lblDateModificationVal->text(), QString());
        EXPECT_TRUE(form.chkUpdateHisto->isChecked());
        EXPECT_TRUE(form.fraInfoEquipement->isVisible());
        EXPECT_FALSE(form.fraAdresseEquipement->isVisible());
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmRepeteur-new")));

        // Address and name are both missing here, yet only the address is complained about: the
        // address is checked first and the first failed check ends the OK.
        Ok(form, {platform::vbOK});
        EnterAddress(form, kVocan);
        EXPECT_EQ(form.lblAdresseRadioHexaValue->text(), kVocan);
        // The decimal form splits the twelve hex digits into groups of four, two and six: 0015 is
        // 21, 3C is 60 and 00A0B7 is 41143, each padded with zeros to its width.
        EXPECT_EQ(form.lblAdresseRadioDeciValue->text(), QStringLiteral("00021-60-00041143"));
        EXPECT_EQ(form.imgcboFamilleHardware->currentText(), QStringLiteral("Vocan"));
        // The address now passes, so this OK gets as far as the name check.
        Ok(form, {platform::vbOK});
        QTest::keyClicks(form.txtNom, QStringLiteral("Harbour relay"));
        form.tabChoice->SetSelectedItem(2);
        EXPECT_TRUE(form.fraAdresseEquipement->isVisible());
        QTest::keyClicks(form.txtAdresse, QStringLiteral("Quai des Brumes"));
        ASSERT_TRUE(testsupport::saveArtifact(&form, QStringLiteral("frmRepeteur-address")));
        // No answer is queued, because no box should come any more.
        Ok(form);
        closed = !form.isVisible();
    });
    // One message for each refused OK, in that order; the third added none.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList({"Invalid radio address!", "Device name required."}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(Shown(), QStringList());
    const qint32 id = Id(QStringLiteral("Harbour relay"));
    // The date shown as 7/5/2009 has to be stored as 5 July. With day and month swapped it would
    // be 2009-05-07 and the count would be 0.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ID = ? AND EQP_ADRESSE_RADIO = ? "
                             "AND EQP_ADRESSE = 'Quai des Brumes' AND EQP_USER_CRE = 'Orvalis Monitor' "
                             "AND EQP_DATE_CRE = '2009-07-05 08:03:09'"),
              {id, kVocan}),
        1);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM REPETEURS WHERE RPT_EQP_ID = ? AND RPT_FMR_ID = 1"), {id}),
        1);
    // The history box was still ticked, as it is by default, so the tick alone does not write a
    // history row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")), 0)
        << "a new repeater has no history";
    EXPECT_TRUE(Names(frm->msgRepeteurs).contains(QStringLiteral("Harbour relay")));
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Harbour relay")));
}

TEST_F(RepeaterWindow, AnAddressInUseIsRefusedButTheRepeatersOwnPasses)
{
    Open(kUnassigned, QStringLiteral("Loose Vocan"), [&](frmRepeteur& form) {
        EnterAddress(form, QStringLiteral("00153C000301")); // Repeater Mill's
        // No box answer is queued: this refusal goes to the error window, unlike the missing
        // address or name, and the repeater's window stays open for another try.
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        // The database already holds this address, in the row of the repeater being edited. The
        // check has to leave that row out, or a repeater could not be saved with its address
        // unchanged.
        EnterAddress(form, QStringLiteral("00153C2000B1")); // its own
        Ok(form);
        EXPECT_FALSE(form.isVisible());
    });
    // One record for the two OKs, so the repeater's own address raised nothing. The text gives the
    // error number, the description and the function that recorded it.
    EXPECT_EQ(Shown(), QStringList({"0 This radio address is already in-use (cmdValid_Click)"}));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '00153C2000B1'")),
        1);
}

TEST_F(RepeaterWindow, ANewAddressWithHistoryResetsTheHopAndUnpairsTheModulesBehind)
{
    PrepareBridge();
    const QList<double> before = HopLevels(QStringLiteral("Repeater Bridge"));
    // The expected list takes its length from the one read, so this asks that each level is 171,
    // however many paths lead through the Bridge.
    ASSERT_EQ(before, QList<double>(before.size(), 171)) << "its hops in every path through it and its own";
    Open(QStringLiteral("Gateway North"), QStringLiteral("Repeater Bridge"), [&](frmRepeteur& form) {
        EnterAddress(form, kNewBridge);
        Ok(form);
    });
    EXPECT_EQ(Shown(), QStringList());
    // The history row keeps the address the repeater had before, not the new one.
    EXPECT_EQ(Count(QStringLiteral(
                        "SELECT COUNT(*) FROM HISTORIQUES WHERE HIS_EQP_ID = ? AND HIS_ADRESSE_RADIO = ?"),
                    {Id(QStringLiteral("Repeater Bridge")), kBridge}),
              1);
    // Counted without a filter as well, so a history row written for some other device would show.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")), 1);
    // The hop rows stay, as many as before; only their levels go from 171 to 0.
    EXPECT_EQ(HopLevels(QStringLiteral("Repeater Bridge")), QList<double>(before.size(), 0));
    // Meter Plant is reached through the Bridge, so its pairing with the old address no longer
    // holds.
    EXPECT_EQ(PairedAndConfigured(QStringLiteral("Meter Plant")), QStringLiteral("0 0"));
    EXPECT_EQ(PairedAndConfigured(QStringLiteral("Cellar")), QStringLiteral("0 0"));
    EXPECT_EQ(PairedAndConfigured(QStringLiteral("Meter School")), QStringLiteral("1 1")) << "not behind it";
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"), {kNewBridge}),
        1);
}

TEST_F(RepeaterWindow, ANewAddressWithoutHistoryIsTakenOverAlone)
{
    PrepareBridge();
    const qsizetype hops = HopLevels(QStringLiteral("Repeater Bridge")).size();
    Open(QStringLiteral("Gateway North"), QStringLiteral("Repeater Bridge"), [&](frmRepeteur& form) {
        // The box has to be unticked before OK. It is the only difference from the test above, so
        // the kept levels and pairings below come from it.
        form.chkUpdateHisto->setChecked(false);
        EnterAddress(form, kNewBridge);
        Ok(form);
    });
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES")), 0);
    // The levels measured at the old address stay at 171, and the modules behind stay paired.
    EXPECT_EQ(HopLevels(QStringLiteral("Repeater Bridge")), QList<double>(hops, 171));
    EXPECT_EQ(PairedAndConfigured(QStringLiteral("Meter Plant")), QStringLiteral("1 1"));
    EXPECT_EQ(PairedAndConfigured(QStringLiteral("Cellar")), QStringLiteral("1 1"));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"), {kNewBridge}),
        1);
}

TEST_F(RepeaterWindow, AGpsCoordinateMustBeANumberOrNothing)
{
    struct Case
    {
        const char* x;
        // Whether the text is accepted; this also decides if a message box is expected and if the
        // window closes.
        bool stored;
    };
    const Case cases[] = {{"12a", false}, {"north", false}, {"", true}, {"48.8566", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The cases share one test, so the messages of the case before are dropped first.
        testsupport::prompts().clear();
        // The row and the loaded object are both put back, since an accepted case changes them.
        // The word is no number and equals none of the cases, so a value that was not written can
        // be recognised.
        Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_X_GPS = 'before' WHERE EQP_NOM = 'Loose Vocan'"));
        Repeater(QStringLiteral("Loose Vocan"))->setStrXGPS(QStringLiteral("before"));
        bool open = false;
        Open(kUnassigned, QStringLiteral("Loose Vocan"), [&](frmRepeteur& form) {
            form.txtCoordonneeGPSX->setText(QLatin1String(c.x));
            // An answer is queued only where a box is expected; otherwise it would stay in the
            // queue and could answer a later box.
            if (c.stored)
                Ok(form);
            else
                Ok(form, {platform::vbOK});
            // Read inside the driver, because Open closes a window that is still visible as soon
            // as the driver returns.
            open = form.isVisible();
        });
        EXPECT_EQ(open, !c.stored);
        EXPECT_EQ(testsupport::prompts().messages(),
                  c.stored ? QStringList()
                           : QStringList({"Please make sure that each parameter is specified correctly."}));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT EQP_X_GPS FROM EQUIPEMENTS WHERE EQP_NOM = 'Loose Vocan'"))
                      .toString(),
                  c.stored ? QLatin1String(c.x) : QLatin1String("before"));
    }
}

TEST_F(RepeaterWindow, AStatusChangeIsAskedFirst)
{
    Open(kUnassigned, QStringLiteral("Loose Vocan"), [&](frmRepeteur& form) {
        ChooseStatus(form, QStringLiteral("Hors service"));
        QTest::keyClicks(form.txtCommentaire, QStringLiteral("moved"));
        // Cancel on the question stops the save but drops nothing: the window stays open with the
        // new status and the comment, while the row keeps status 1.
        Ok(form, {platform::vbCancel});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ImgcboStatut->currentText(), QStringLiteral("Hors service"));
        EXPECT_EQ(form.txtCommentaire->text(), QStringLiteral("moved"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT EQP_STA_ID FROM EQUIPEMENTS WHERE EQP_NOM = 'Loose Vocan'"))
                      .toInt(),
                  1);
        Ok(form, {platform::vbOK});
        EXPECT_FALSE(form.isVisible());
    });
    // The question comes at both OKs. A Cancel is not remembered, and the status still differs
    // from the stored one at the second try.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList(2, QStringLiteral("Are you sure you want to change the status of this device?")));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT EQP_STA_ID FROM EQUIPEMENTS WHERE EQP_NOM = 'Loose Vocan'")).toInt(),
        3);
}

TEST_F(RepeaterWindow, ARepeaterSavedInMaintenanceHasItsHopLevelsClearedAtEveryOk)
{
    PrepareBridge();
    const qsizetype hops = HopLevels(QStringLiteral("Repeater Bridge")).size();
    Open(QStringLiteral("Gateway North"), QStringLiteral("Repeater Bridge"), [&](frmRepeteur& form) {
        // The status is the only entry changed, so the cleared levels come from it and not from a
        // new address.
        ChooseStatus(form, QStringLiteral("En maintenance"));
        Ok(form, {platform::vbOK});
    });
    EXPECT_EQ(HopLevels(QStringLiteral("Repeater Bridge")), QList<double>(hops, 0));
    EXPECT_EQ(PairedAndConfigured(QStringLiteral("Meter Plant")), QStringLiteral("1 1"))
        << "the address stays";

    // Measured again, then saved again in maintenance: cleared again, without a question.
    Exec(QStringLiteral("UPDATE CHEMIN_REPETEUR SET CRP_RSSI = 150 WHERE CRP_EQP_ID = ?"),
         {Param(adInteger, Id(QStringLiteral("Repeater Bridge")))});
    const auto north = mdlFunctions::Concentrateurs()->ItemById(Id(QStringLiteral("Gateway North")));
    // The hops in memory get the same 150 as the rows, so both copies agree before the second
    // save. Direct paths can have no hop list, and paths that avoid the Bridge give no hop, hence
    // the two tests.
    for (const auto& path : north->CheminsReseaux->NewEnum())
        if (path->CheminRepeteurs)
            if (const auto hop =
                    path->CheminRepeteurs->GetCheminRepeteurByIdEquipement(Id("Repeater Bridge")))
                hop->sinRSSI = 150;
    // Drops the status question of the first save, so the empty list expected below speaks for the
    // second save alone.
    testsupport::prompts().clear();
    Open(QStringLiteral("Gateway North"), QStringLiteral("Repeater Bridge"),
         [&](frmRepeteur& form) { Ok(form); });
    EXPECT_EQ(testsupport::prompts().messages(), QStringList());
    // From 150 back to 0 although no status was chosen this time: the clearing follows from the
    // status being saved, not from a change of it.
    EXPECT_EQ(HopLevels(QStringLiteral("Repeater Bridge")), QList<double>(hops, 0));
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(RepeaterWindow, ARepeaterWithoutTreeNodeIsStoredAfterItsInvalidObject)
{
    // Gateway South was never expanded in the tree: its repeater has no node there.
    Open(QStringLiteral("Gateway South"), QStringLiteral("Repeater Tower"), [&](frmRepeteur& form) {
        ChooseStatus(form, QStringLiteral("En maintenance"));
        Ok(form, {platform::vbOK});
        EXPECT_FALSE(form.isVisible());
    });
    // The missing node is reported but does not stop the save: the window has closed and the row
    // below holds the new status 2.
    EXPECT_EQ(Shown(), QStringList({"0 Invalid object ! (cmdValid_Click)"}));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT EQP_STA_ID FROM EQUIPEMENTS WHERE EQP_NOM = 'Repeater Tower'")).toInt(),
        2);
}

TEST_F(RepeaterWindow, AStoreThatFailsLeavesTheWindowOpenWithTheEntries)
{
    // The refusal is on REPETEURS while the name is stored in EQUIPEMENTS, so the count at the end
    // also shows that no half of the save stays behind.
    FailOn(QStringLiteral("no_repeater_update"), QStringLiteral("BEFORE UPDATE"),
           QStringLiteral("REPETEURS"));
    Open(kUnassigned, QStringLiteral("Loose Vocan"), [&](frmRepeteur& form) {
        form.txtNom->setText(QStringLiteral("Renamed"));
        Ok(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtNom->text(), QStringLiteral("Renamed"));
        QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    // One failed OK gives one error window, and its first record carries the text of the refused
    // update.
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_TRUE(
        errorWindow.shown.first().first().description.contains(QStringLiteral("refused by the test")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM = 'Renamed'")), 0);
    EXPECT_EQ(Names(frm->msgRepeteurs), QStringList({"Loose Vocan", "Loose Kepl"})) << "nothing redrawn";
}

TEST_F(RepeaterWindow, ANewRepeaterForAllConcentratorsIsRefused)
{
    // No user reaches it (the create button is disabled there): the handler is given one as the
    // window's OK would.
    ShowRepeaters();
    ChooseFilter(frm->cmbRepConcentrateursList, kAll);
    auto repeater = std::make_shared<clsRepeteur>();
    repeater->setStrAdresseRadio(kVocan);
    repeater->strNom = QStringLiteral("Nowhere");
    // The status items are counted from 1, so this takes the first.
    repeater->Statut = mdlFunctions::Statuts()->ItemAt(1);
    frmRepeteur* form = lists->gMyFrmRepeteur();
    form->show();
    bool isNew = true;
    lists->gMyFrmRepeteur_evtCloseWindow(isNew, repeater);
    // The refusal leaves the window open. It was shown without Open here, so the test has to hide
    // it itself.
    EXPECT_TRUE(form->isVisible());
    form->hide();
    EXPECT_EQ(Shown(), QStringList({"0 Invalid object ! (RepeteurAddNew)"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM = 'Nowhere'")), 0);
    // The object got no id, so it still counts as not stored.
    EXPECT_EQ(repeater->lngEquipementId, 0);
}

} // namespace
} // namespace liststest
