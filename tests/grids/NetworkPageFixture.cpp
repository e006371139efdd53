/*
 * Stores a small device network in the test database, loads it into the global collections and
 * shows it in a window and a tree. SetUp writes the rows and keeps their ids; Load then builds
 * collections, grids, paths and tree nodes from them, in that order, because each step reads what
 * the one before made. The setters write to the database alone, so a change reaches the loaded
 * objects only through a later Load. The remaining helpers turn ids and column names into nodes,
 * devices and cells, and need Load to have run.
 */
#include "NetworkPageFixture.h"

#include "core/mdlResources.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "model/clsConcentrateur.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "network/mdlTreeViewFonctionsBuild.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace gridtest {

namespace {

constexpr qint16 kWholeTree = 9;

} // namespace

// The flag is global, so the object has to live as long as addresses are being formatted, not just
// while the data is loaded.
DecimalAddresses::DecimalAddresses()
{
    mdlFunctions::DisplayDecimalAdress = true;
}

// Sets the flag to false rather than to the value it had, so these objects are not to be nested:
// the end of an inner one would end the outer one's effect too.
DecimalAddresses::~DecimalAddresses()
{
    mdlFunctions::DisplayDecimalAdress = false;
}

// Devices come before paths, since AddPath and AddHop refer to them by the ids returned here. The
// tests expect rows in the order the paths are added, so moving a path changes expected lists.
void NetworkPageTest::SetUp()
{
    NetworkTest::SetUp();
    gateway = AddConcentrateur(QStringLiteral("011400000001"), QStringLiteral("Gateway"));
    spare = AddConcentrateur(QStringLiteral("011400000002"), QStringLiteral("Spare gateway"));
    hubsOnly = AddConcentrateur(QStringLiteral("011400000003"), QStringLiteral("Hubs only"));
    modem = AddConcentrateur(QStringLiteral("011B00000001"), QStringLiteral("PC modem"));
    longRoute = AddConcentrateur(QStringLiteral("011400000004"), QStringLiteral("Long route"));
    r1 = AddRepeater(QStringLiteral("031500000001"), QStringLiteral("R1"));
    r2 = AddRepeater(QStringLiteral("031500000002"), QStringLiteral("R2"));
    r3 = AddRepeater(QStringLiteral("031500000003"), QStringLiteral("R3"));
    // Names and addresses count from 1 and the array from 0: L1 with the address ending in A1 is
    // l[0], L5 is l[4].
    for (int n = 1; n <= 5; ++n)
        l[n - 1] = AddRepeater(QStringLiteral("0315000000A%1").arg(n), QStringLiteral("L%1").arg(n));
    m0 = AddModule(QStringLiteral("036000000000"), QStringLiteral("M0"));
    m1 = AddModule(QStringLiteral("036000000001"), QStringLiteral("M1"));
    m2 = AddModule(QStringLiteral("036000000002"), QStringLiteral("M2"));
    m3 = AddModule(QStringLiteral("036000000003"), QStringLiteral("M3"));
    m4 = AddModule(QStringLiteral("036000000004"), QStringLiteral("M4"));
    ha = AddHub(QStringLiteral("011C00000001"), QStringLiteral("HA"), 0);
    hb = AddHub(QStringLiteral("011C00000002"), QStringLiteral("HB"), 0);
    hc = AddHub(QStringLiteral("011C00000003"), QStringLiteral("HC"), 0);
    hd = AddHub(QStringLiteral("011C00000004"), QStringLiteral("HD"), 0);
    he = AddHub(QStringLiteral("011C00000005"), QStringLiteral("HE"), 0);
    AddMeter(m1, QStringLiteral("A"), QStringLiteral("kitchen"));
    AddMeter(m1, QStringLiteral("C"), QStringLiteral("garden"));
    // M3 is stored like the other modules and then stripped of its town, and below of two more
    // references, to have one device with these columns NULL.
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_COM_ID = NULL WHERE EQP_ID = ?"), {Param(adInteger, m3)});
    Exec(
        QStringLiteral("UPDATE MODULES_FINAUX SET MFX_EPL_ID = NULL, MFX_FMF_ID = NULL WHERE MFX_EQP_ID = ?"),
        {Param(adInteger, m3)});

    const QString date = QStringLiteral("2024-03-05 14:30:00");
    // The returned id is kept, because hops and later changes name their path by it.
    pA = AddPath(gateway, m1, 5, true);
    // Hops are numbered from 1, starting next to the root: R1 is the first relay of path A and R2
    // the second.
    AddHop(pA, r1, 1, 20);
    AddHop(pA, r2, 2, 16);
    pB = AddPath(gateway, m2);
    AddHop(pB, r1, 1, 20);
    AddHop(pB, r3, 2, 3.2);
    pC = AddPath(gateway, m3, 3.2, true);
    AddHop(pC, r1, 1, 20);
    // No hop is added to this path and its level is 0, a real value and not a missing one.
    pD = AddPath(gateway, m0, 0, true);
    pE = AddPath(gateway, ha, 12, true);
    AddHop(pE, r1, 1, 20);
    pF = AddPath(gateway, hb, 8, true);
    AddHop(pF, r1, 1, 20);
    // HA is the end of path E and a relay here, so a hub list over all the paths of the gateway
    // meets it twice.
    AddHop(pF, ha, 2, 9);
    // The -1 leaves the stored level alone and sets the date only. Path B is left out, which is
    // why its end has no date.
    for (qint32 path : {pA, pC, pD, pE, pF})
        SetPathLevel(path, -1, date);
    // These are the paths that run through R1; path D has no relay. The hops over R2, R3 and HA
    // get no date here.
    for (qint32 path : {pA, pB, pC, pE, pF})
        SetHopLevel(path, r1, -1, date);
    // Five relays on this path and four on the next, the two longest routes of the network.
    pG = AddPath(longRoute, m4, 30, true);
    for (int level = 1; level <= 5; ++level)
        AddHop(pG, l[level - 1], level, 10);
    pH = AddPath(longRoute, he, 30, true);
    for (int level = 1; level <= 4; ++level)
        AddHop(pH, l[level - 1], level, 10);
    // The ids of these two paths are not kept; a test reaches them through PathsOf(hubsOnly).
    AddPath(hubsOnly, hc, 4, true);
    AddPath(hubsOnly, hd, 4, true);
}

// Tree and window go before the base fixture is torn down, and events still queued are handled
// while its state exists.
void NetworkPageTest::TearDown()
{
    m_tree.reset();
    m_host.reset();
    QApplication::processEvents();
    NetworkTest::TearDown();
}

// Can be called again after the stored rows have changed: it drops everything shown and starts
// from new collections. A failed ASSERT returns from Load only, so a test calling it from its body
// goes on unless it checks for the failure.
void NetworkPageTest::Load()
{
    // Tree and window are released before the collections they display are replaced. Pointers to
    // grids taken before this point are dead afterwards.
    m_tree.reset();
    m_host.reset();
    mdlFunctions::ReleaseGlobalCollections();
    mdlFunctions::CreateGlobalCollections();
    colErreurs errors;
    ASSERT_TRUE(mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors))
        << errors.GetString().toStdString();
    // The colours' registry defaults.
    mdlFunctions::SelectedColor = kSelected;
    mdlFunctions::CorrectRSSIColor = 49152;
    mdlFunctions::LowRSSIColor = 33023;
    mdlFunctions::CriticalRSSIColor = 192;
    m_host = std::make_unique<HostWindow>();
    m_host->show();
    // The layout below shares out the widths the grids really have, so the window must be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
    ASSERT_TRUE(mdlScreenFunctions::InitFlexGrids(*mdlFunctions::FlexGrids(), errors))
        << errors.GetString().toStdString();
    for (qint32 text : {10110, 10111, 10112})
        m_host->cmbEquipmentType->addItem(mdlResources::GetResString(text));
    m_tree = std::make_unique<platform::TreeView>();
    // For each root the paths are read first; the tree is built from them and would otherwise have
    // nothing to put under the root.
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum()) {
        ASSERT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(concentrator, errors))
            << errors.GetString().toStdString();
        ASSERT_TRUE(mdlTreeViewFonctions::TreeViewAddConcentrateur(*m_tree, concentrator, kWholeTree, errors))
            << errors.GetString().toStdString();
    }
    // The answers alone do not suffice, because a call can succeed and still leave a record.
    ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
}

// The pointers belong to the window, so the result is valid until the next Load or TearDown; take
// it anew for each call.
mdlScreenFunctions::NetworkPageGrids NetworkPageTest::page() const
{
    mdlScreenFunctions::NetworkPageGrids grids;
    grids.cmbEquipmentType = m_host->cmbEquipmentType;
    grids.msgNodarrasAffectes = grid("msgNodarrasAffectes");
    grids.msgRepeteursAffectes = grid("msgRepeteursAffectes");
    grids.msgFlowMetersAffectes = grid("msgFlowMetersAffectes");
    grids.msgInfoEquipement = grid("msgInfoEquipement");
    return grids;
}

// The id 0 stands for the unassigned concentrator, which is kept outside the collection.
std::shared_ptr<clsConcentrateur> NetworkPageTest::Concentrator(qint32 id) const
{
    return id == 0 ? mdlFunctions::UnassignedConcentrator() : mdlFunctions::Concentrateurs()->ItemById(id);
}

// Null for an unknown id; the callers that use the result directly rely on passing a loaded root.
std::shared_ptr<colCheminReseaux> NetworkPageTest::PathsOf(qint32 id) const
{
    const auto concentrator = Concentrator(id);
    return concentrator ? concentrator->CheminsReseaux : nullptr;
}

// A missing node fails the test but is still returned, so the caller goes on with a null node.
platform::TreeNode NetworkPageTest::Node(qint32 id) const
{
    const platform::TreeNode node = m_tree->Node(mdlCollectionsFunctions::MakeCollectionKey(id));
    EXPECT_FALSE(node.isNull()) << "no node for " << id;
    return node;
}

// The collections are searched in turn under the plain decimal id, without the MakeCollectionKey
// form the tree uses. The first hit wins, so a hub held in both hub collections is taken from
// Nodarras; an unknown id ends as null.
ObjectRef NetworkPageTest::DeviceOf(qint32 id) const
{
    const QString key = QString::number(id);
    if (auto c = mdlFunctions::Concentrateurs()->Item(key)) return c;
    if (auto r = mdlFunctions::Repeteurs()->Item(key)) return r;
    if (auto m = mdlFunctions::ModulesFinaux()->Item(key)) return m;
    if (auto h = mdlFunctions::Nodarras()->Item(key)) return h;
    return mdlFunctions::NodarrasRep()->Item(key);
}

platform::TreeNode NetworkPageTest::AddViewerNode(qint32 module, const QString& address)
{
    // The module's key followed by the address, so one module can carry several viewers as long as
    // their addresses differ.
    const QString key = mdlCollectionsFunctions::MakeCollectionKey(module) + address;
    platform::TreeNode node;
    EXPECT_TRUE(m_tree->Add(mdlCollectionsFunctions::MakeCollectionKey(module), platform::TreeView::tvwChild,
                            key, address, &node));
    node.SetTag(QStringLiteral("ZENTOR"));
    return node;
}

void NetworkPageTest::ChooseType(const QString& text)
{
    QComboBox* combo = m_host->cmbEquipmentType;
    // A text not yet in the combo is appended once: after Load, "Everything" becomes the fourth
    // entry, index 3, and choosing it again finds that entry. The index is looked up anew because
    // adding changes it.
    if (combo->findText(text) < 0) combo->addItem(text);
    combo->setCurrentIndex(combo->findText(text));
}

void NetworkPageTest::SetStatus(qint32 id, const QVariant& status)
{
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_STA_ID = ? WHERE EQP_ID = ?"),
         {Param(adInteger, status), Param(adInteger, id)});
}

void NetworkPageTest::SetTown(qint32 id, const QVariant& town)
{
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_COM_ID = ? WHERE EQP_ID = ?"),
         {Param(adInteger, town), Param(adInteger, id)});
}

void NetworkPageTest::SetPathLevel(qint32 path, double rssi, const QVariant& date)
{
    // A negative level means "leave as stored", while 0 is written; the date below is written in
    // either case.
    if (rssi >= 0)
        Exec(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_RSSI_MF = ? WHERE CHR_ID = ?"),
             {Param(adDouble, rssi), Param(adInteger, path)});
    Exec(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_DATE_RSSI_MAJ_MF = ? WHERE CHR_ID = ?"),
         {Param(adChar, date), Param(adInteger, path)});
}

// The hop is found by path and device, not by its place in the path. As in SetPathLevel, a
// negative level changes the date only.
void NetworkPageTest::SetHopLevel(qint32 path, qint32 device, double rssi, const QVariant& date)
{
    if (rssi >= 0)
        Exec(
            QStringLiteral("UPDATE CHEMIN_REPETEUR SET CRP_RSSI = ? WHERE CRP_CHR_ID = ? AND CRP_EQP_ID = ?"),
            {Param(adDouble, rssi), Param(adInteger, path), Param(adInteger, device)});
    Exec(QStringLiteral(
             "UPDATE CHEMIN_REPETEUR SET CRP_DATE_RSSI_MAJ = ? WHERE CRP_CHR_ID = ? AND CRP_EQP_ID = ?"),
         {Param(adChar, date), Param(adInteger, path), Param(adInteger, device)});
}

int NetworkPageTest::ColumnOf(platform::FlexGrid* grid, const char* name) const
{
    // The position comes from the descriptor, so tests name columns and keep working when the
    // order changes. An unknown name fails the test and gives -1.
    const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
    const auto column = descriptor ? descriptor->colColumns->Item(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(column, nullptr) << name;
    return column ? column->intPosColumn : -1;
}

QStringList NetworkPageTest::Column(platform::FlexGrid* grid, const char* name) const
{
    QStringList texts;
    const int col = ColumnOf(grid, name);
    // Starts below the fixed rows and includes rows a filter has hidden; a grid with only fixed
    // rows gives an empty list.
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        texts.append(grid->TextMatrix(r, col));
    return texts;
}

QString NetworkPageTest::Cell(platform::FlexGrid* grid, int row, const char* name) const
{
    return grid->TextMatrix(row, ColumnOf(grid, name));
}

quint32 NetworkPageTest::ForeColour(platform::FlexGrid* grid, int row, const char* name) const
{
    // The colour can be read only for the current cell, so the cell is made current and the former
    // one put back, leaving the grid as the test had it.
    const int savedRow = grid->Row();
    const int savedCol = grid->Col();
    grid->SetRow(row);
    grid->SetCol(ColumnOf(grid, name));
    const quint32 colour = grid->CellForeColor();
    grid->SetRow(savedRow);
    grid->SetCol(savedCol);
    return colour;
}

} // namespace gridtest
