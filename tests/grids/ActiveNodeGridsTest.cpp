// The network page's grids for the active tree node, on a stored network: which hubs, repeaters
// and end modules are listed below each node, their route cells, and the radio-level cells with
// their colours.
#include "NetworkPageFixture.h"

#include "core/mdlLanguageForms.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/clsZentor.h"
#include "model/colCheminReseaux.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"

namespace gridtest {
namespace {

using TreeFiller = bool (*)(platform::FlexGrid*, const std::shared_ptr<colCheminReseaux>&,
                            const platform::TreeNode&, colErreurs&);

// Keeps a grid's object name together with the function that fills it, so that a table row selects
// both at once and cannot pair a filler with the wrong grid.
struct Assigned
{
    const char* grid;
    TreeFiller filler;
};
// The case tables below hold references to these three constants, so they have to outlive every
// test; at namespace scope they do.
const Assigned kHubs = {"msgNodarrasAffectes", mdlScreenFunctions::DisplayNQZOnTreeViewSelection};
const Assigned kRepeaters = {"msgRepeteursAffectes", mdlScreenFunctions::DisplayRepOnTreeViewSelection};
const Assigned kModules = {"msgFlowMetersAffectes", mdlScreenFunctions::DisplayMFOnTreeViewSelection};

// Every test starts from the stored network loaded in SetUp. Tests then change the loaded model
// objects directly and fill a grid again to see the effect.
class ActiveNodeGrids : public NetworkPageTest
{
protected:
    void SetUp() override
    {
        NetworkPageTest::SetUp();
        Load();
    }

    // The filler's grid for the node of the device under the root.
    QStringList names(const Assigned& assigned, qint32 root, qint32 node)
    {
        // The collection is new for each call, so the failure text shows only this fill's records.
        // The helper expects the filler to succeed; a test of a failing fill has to call the
        // filler itself. Several tests ignore the returned names and use it just to fill the grid.
        colErreurs errors;
        platform::FlexGrid* list = grid(assigned.grid);
        EXPECT_TRUE(assigned.filler(list, PathsOf(root), Node(node), errors))
            << assigned.grid << ": " << errors.GetString().toStdString();
        return Column(list, "EQP_NOM");
    }
};

TEST_F(ActiveNodeGrids, EachNodeListsTheDevicesBeyondItOnItsPaths)
{
    const struct
    {
        // root selects the set of paths and node the active tree node within them. A device does
        // not list itself: R1 as node gives R2 and R3, while the gateway as node gives all three
        // repeaters.
        const Assigned& assigned;
        qint32 root;
        qint32 node;
        QStringList names;
    } cases[] = {
        {kRepeaters, gateway, gateway, {"R1", "R2", "R3"}},
        {kRepeaters, gateway, r1, {"R2", "R3"}},
        {kRepeaters, gateway, r2, {}},
        {kModules, gateway, gateway, {"M1", "M2", "M3", "M0"}},
        // R1 at hop 1 serves M3 directly and M1 and M2 behind a second repeater.
        {kModules, gateway, r1, {"M1", "M2", "M3"}},
        {kModules, gateway, r2, {"M1"}},
        {kModules, gateway, m1, {}},
        // HA ends path E and relays on path F, which ends at HB.
        {kHubs, gateway, gateway, {"HA", "HB", "HA"}},
        {kHubs, gateway, r1, {"HA", "HB", "HA"}},
        {kHubs, gateway, r2, {}},
        {kHubs, gateway, m1, {}},
        {kHubs, hubsOnly, hubsOnly, {"HC", "HD"}},
        {kRepeaters, hubsOnly, hubsOnly, {}},
    };
    for (const auto& row : cases) {
        progress.treatments.clear();
        EXPECT_EQ(names(row.assigned, row.root, row.node), row.names)
            << row.assigned.grid << " for node " << row.node;
        // Checked for empty results as well: whatever was found, the filler must leave the grid
        // visible and the cursor an arrow.
        EXPECT_TRUE(grid(row.assigned.grid)->isVisible());
        EXPECT_EQ(grid(row.assigned.grid)->window()->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(ActiveNodeGrids, RouteCellsShowTheDevicesInFrontOfEachRow)
{
    const QString r1Address = QStringLiteral("031500000001");
    const QString haAddress = QStringLiteral("011C00000001");
    // Addresses have twelve digits, and the fixed part supplies eleven of them, so n has to be a
    // single digit.
    auto lAddress = [](int n) { return QStringLiteral("0315000000A%1").arg(n); };
    const struct
    {
        const Assigned& assigned;
        qint32 root;
        // Rows 0 and 1 are fixed, so the first device is in row 2. L5, the fifth repeater of the
        // long route, is therefore in row 6.
        int row;
        QStringList route; // REPETEUR1 to REPETEUR3 (the repeater grid has two)
    } cases[] = {
        {kRepeaters, gateway, 2, {"", ""}},                     // R1 at hop 1
        {kRepeaters, gateway, 3, {r1Address, ""}},              // R2 at hop 2
        {kRepeaters, longRoute, 4, {lAddress(1), lAddress(2)}}, // L3
        {kRepeaters, longRoute, 6, {lAddress(1), lAddress(2)}}, // L5: two at most
        {kModules, gateway, 5, {"", "", ""}},                   // M0, no hop
        {kModules, gateway, 2, {r1Address, "031500000002", ""}},
        {kModules, longRoute, 2, {lAddress(1), lAddress(2), lAddress(3)}},
        {kHubs, gateway, 2, {r1Address, "", ""}},        // HA ending path E
        {kHubs, gateway, 3, {r1Address, haAddress, ""}}, // HB behind HA
        {kHubs, gateway, 4, {r1Address, "", ""}},        // HA relaying at hop 2
        {kHubs, longRoute, 2, {lAddress(1), lAddress(2), lAddress(3)}},
    };
    const char* columns[] = {"REPETEUR1", "REPETEUR2", "REPETEUR3"};
    for (const auto& row : cases) {
        const qint32 root = row.root;
        // Root and node are the same here, so the grid holds every device of the root's paths and
        // the row numbers in the table stay valid.
        names(row.assigned, root, root);
        platform::FlexGrid* list = grid(row.assigned.grid);
        QStringList route;
        // The length of the expected route limits the columns that are read. The repeater cases
        // give two entries, so REPETEUR3 is never asked of a grid that does not have it.
        for (int n = 0; n < row.route.size(); ++n)
            route.append(Cell(list, row.row, columns[n]));
        EXPECT_EQ(route, row.route) << row.assigned.grid << " row " << row.row;
    }
}

TEST_F(ActiveNodeGrids, AHubIsListedOnceAsEndOfItsPathAndOnceAsRelayWithEachLevel)
{
    // The rows are HA as end of path E, HB as end of path F, then HA as relay on path F. The end
    // hub of a path comes before its relay.
    names(kHubs, gateway, gateway);
    platform::FlexGrid* hubs = grid("msgNodarrasAffectes");
    // HA ends path E at level 12 (18 after scaling, 37.5 %) and relays on path F at level 9.
    EXPECT_EQ(Column(hubs, "EQP_RSSI"), (QStringList{"18.00", "12.00", "13.50"}));
    // The percentage is taken from the unscaled level out of 32 and rounded: 12 gives 37.5 and
    // shows 38, 9 gives 28.125 and shows 28. The value column shows the level times 1.5, so HB's
    // 12.00 is level 8, which is 25 percent.
    EXPECT_EQ(Column(hubs, "EQP_RSSI_%"), (QStringList{"38", "25", "28"}));
    // The first and third rows carry the same id, so they are one device shown twice and not two
    // hubs with the same name. Code that looks up a row by id must expect this.
    EXPECT_EQ(Column(hubs, "EQP_ID"),
              (QStringList{QString::number(ha), QString::number(hb), QString::number(ha)}));
    for (const char* empty : {"NQZ_DESCRIPTION", "NQZ_LECTURE_PERIODE", "NQZ_LECTURE_HEURE",
                              "NQZ_LECTURE_JOUR", "NQZ_START_LECTURE_DATE"})
        EXPECT_EQ(Column(hubs, empty), (QStringList{"", "", ""})) << empty;
    EXPECT_EQ(Column(hubs, "COMMUNE"), (QStringList(3, QStringLiteral("Commune 1"))));
    // Column 1 counts the devices from 1, so the third device, in row 4, has number 3.
    EXPECT_EQ(hubs->TextMatrix(4, 1), QStringLiteral("3")) << "numbered";
}

TEST_F(ActiveNodeGrids, AViewerNodeEmptiesTheGridsWithoutProgressWindow)
{
    // The viewer node hangs below end module M1 and is used as the active node for each of the
    // three grids.
    const platform::TreeNode viewer = AddViewerNode(m1, QStringLiteral("0A3900000001"));
    for (const Assigned* assigned : {&kHubs, &kRepeaters, &kModules}) {
        // The grid is filled first, and the assertion after it makes sure there are rows to
        // remove; otherwise a filler that did nothing would pass.
        names(*assigned, gateway, gateway);
        ASSERT_GT(grid(assigned->grid)->Rows(), 2);
        // Drops what the first fill recorded, so that the check for no progress entries concerns
        // the viewer node alone.
        progress.treatments.clear();
        colErreurs errors;
        EXPECT_TRUE(assigned->filler(grid(assigned->grid), PathsOf(gateway), viewer, errors));
        EXPECT_EQ(grid(assigned->grid)->Rows(), 2) << assigned->grid;
        EXPECT_TRUE(progress.treatments.isEmpty()) << assigned->grid;
    }
}

TEST_F(ActiveNodeGrids, ARootWithoutPathsKeepsTheTwoFixedRows)
{
    // Stands for a root whose path collection is missing altogether. It must behave like the
    // existing but empty collection of the spare device: success, and no device rows.
    const std::shared_ptr<colCheminReseaux> none;
    for (const Assigned* assigned : {&kHubs, &kRepeaters, &kModules}) {
        for (const std::shared_ptr<colCheminReseaux>& paths : {PathsOf(spare), none}) {
            // Puts the gateway's devices back before each case, so that the count of two rows
            // afterwards shows that the old rows were really removed.
            names(*assigned, gateway, gateway);
            progress.treatments.clear();
            colErreurs errors;
            EXPECT_TRUE(assigned->filler(grid(assigned->grid), paths, Node(spare), errors)) << assigned->grid;
            EXPECT_EQ(grid(assigned->grid)->Rows(), 2) << assigned->grid;
            EXPECT_EQ(grid(assigned->grid)->window()->cursor().shape(), Qt::ArrowCursor);
        }
    }
}

// The radio level of each grid's row: the hop's for a repeater, the path's for an end module or
// an end hub; percent = level / 32.
TEST_F(ActiveNodeGrids, TheRadioLevelCellsFollowThePercentage)
{
    const quint32 correct = mdlFunctions::CorrectRSSIColor();
    const quint32 low = mdlFunctions::LowRSSIColor();
    const quint32 critical = mdlFunctions::CriticalRSSIColor();
    // The shown value is the level times 1.5, and both figures stop at level 32: 40 shows 48.00
    // and 100, not 60. Colour depends on a finer figure than the shown percentage: 3.2 and 3.2032
    // both show 10, but only the second, at 10.01 percent, is correct. Only an exact zero is
    // critical and shows a single 0; 0.096 is 0.3 percent, shows 00 and is low.
    const struct
    {
        float level;
        const char* value;
        const char* percent;
        quint32 colour;
    } levels[] = {
        {5.0f, "07.50", "16", correct},   {3.2f, "04.80", "10", low},   {3.2032f, "04.80", "10", correct},
        {0.0f, "00.00", "0", critical},   {0.096f, "00.14", "00", low}, {32.0f, "48.00", "100", correct},
        {40.0f, "48.00", "100", correct},
    };
    // Each grid's first row and where its level lives.
    const auto pathA = PathsOf(gateway)->ItemById(pA);
    // Path A supplies row 2 of the repeater and module grids, path E row 2 of the hub grid. That
    // is why the checks below can always read row 2.
    const auto pathE = PathsOf(gateway)->ItemById(pE);
    const struct
    {
        const Assigned& assigned;
        // The setters capture the two path pointers by reference, so they may be called only while
        // pathA and pathE are in scope.
        std::function<void(float)> setLevel;
    } grids[] = {
        {kRepeaters, [&](float v) { pathA->CheminRepeteurs->ItemAt(1)->sinRSSI = v; }},
        {kModules, [&](float v) { pathA->sinRSSIMf = v; }},
        {kHubs, [&](float v) { pathE->sinRSSIMf = v; }},
    };
    for (const auto& g : grids) {
        for (const auto& level : levels) {
            // The level is changed in the loaded model and the grid is filled again afterwards,
            // because the cells are written during the fill and do not follow later changes of the
            // model.
            g.setLevel(level.level);
            names(g.assigned, gateway, gateway);
            platform::FlexGrid* list = grid(g.assigned.grid);
            EXPECT_EQ(Cell(list, 2, "EQP_RSSI"), QString::fromLatin1(level.value))
                << g.assigned.grid << " " << level.level;
            EXPECT_EQ(Cell(list, 2, "EQP_RSSI_%"), QString::fromLatin1(level.percent))
                << g.assigned.grid << " " << level.level;
            // One colour covers the value, the percentage and the date, so the three cells of a
            // row never disagree about the state of the link.
            for (const char* cell : {"EQP_RSSI", "EQP_RSSI_%", "EQP_RSSI_DATE"})
                EXPECT_EQ(ForeColour(list, 2, cell), level.colour)
                    << g.assigned.grid << " " << level.level << cell;
        }
    }
}

TEST_F(ActiveNodeGrids, AnEmptyOrUnreadableDateLeavesItsCellEmptyAndStillColoured)
{
    // The expected text goes through the same formatting function as the page, so the test depends
    // on the stored moment and not on a particular date layout.
    const QString shown = mdlLanguageForms::DateText(QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC));
    const auto pathA = PathsOf(gateway)->ItemById(pA);
    const auto hop = pathA->CheminRepeteurs->ItemAt(1);
    const struct
    {
        // The first case takes a copy of the stored date while the table is built, before the loop
        // starts to overwrite it in the hop.
        QString date;
        QString shown;
    } cases[] = {{hop->strDateRSSIMAJ, shown}, {QString(), QString()}, {QStringLiteral("soon"), QString()}};
    for (const auto& row : cases) {
        hop->strDateRSSIMAJ = row.date;
        names(kRepeaters, gateway, gateway);
        platform::FlexGrid* list = grid("msgRepeteursAffectes");
        EXPECT_EQ(Cell(list, 2, "EQP_RSSI_DATE"), row.shown) << row.date.toStdString();
        // The colour comes from the radio level alone; a missing date or one that cannot be parsed
        // must not change it.
        EXPECT_EQ(ForeColour(list, 2, "EQP_RSSI_DATE"), mdlFunctions::CorrectRSSIColor())
            << row.date.toStdString();
    }
    // Path B's end module has no date stored.
    names(kModules, gateway, gateway);
    EXPECT_EQ(Cell(grid("msgFlowMetersAffectes"), 3, "EQP_RSSI_DATE"), QString());
    // Row 3 is M2 on path B. A colour other than 0 shows that the empty cell was coloured too.
    EXPECT_NE(ForeColour(grid("msgFlowMetersAffectes"), 3, "EQP_RSSI_DATE"), 0u);
}

TEST_F(ActiveNodeGrids, AModuleRowShowsItsMetersReadingModeAndSite)
{
    names(kModules, gateway, gateway);
    platform::FlexGrid* list = grid("msgFlowMetersAffectes");
    const struct
    {
        const char* column;
        // One text per row, in the order M1, M2, M3, M0. M1 has meters only in places A and C, and
        // M3 has no site, so its COMMUNE and EMPLACEMENT cells stay empty instead of making the
        // fill fail.
        QStringList texts;
    } expected[] = {
        {"MTS_REF_A", {"kitchen", "", "", ""}},
        {"MTS_REF_B", {"", "", "", ""}},
        {"MTS_REF_C", {"garden", "", "", ""}},
        {"MTS_REF_D", {"", "", "", ""}},
        {"COMMUNE", {"Commune 1", "Commune 1", "", "Commune 1"}},
        {"EMPLACEMENT", {"Emplacement 1", "Emplacement 1", "", "Emplacement 1"}},
        {"MFX_APERE", {"False", "False", "False", "False"}},
        {"STA_LIBELLE", {"En service", "En service", "En service", "En service"}},
    };
    for (const auto& column : expected)
        EXPECT_EQ(Column(list, column.column), column.texts) << column.column;
}

// A failure stops the grid with one record naming its filler; the rows so far stay. The hub grid
// goes on past a failed row and answers with its last row's result.
TEST_F(ActiveNodeGrids, ADeviceWithoutStatusStopsItsGrid)
{
    // Each broken device comes after at least one good row: R3 is the third repeater, M2 the
    // second module and HB the second of three hub rows. This lets the test tell rows that are
    // kept from rows that are never reached.
    mdlFunctions::Repeteurs()->ItemById(r3)->Statut = nullptr;
    mdlFunctions::ModulesFinaux()->ItemById(m2)->Statut = nullptr;
    PathsOf(gateway)->ItemById(pF)->EquipementFinal()->Statut = nullptr; // HB
    const struct
    {
        const Assigned& assigned;
        const char* procedure;
        QStringList names;
        // For hubs true does not mean that every row succeeded: HB is missing from the list
        // although the filler returns true. A caller has to look at the error collection as well.
        bool result;
    } cases[] = {
        {kRepeaters, "DisplayRepOnTreeViewSelection", {"R1", "R2"}, false},
        {kModules, "DisplayMFOnTreeViewSelection", {"M1"}, false},
        // HB fails between the two rows of HA: the search goes on and the last row succeeds.
        {kHubs, "DisplayNQZInGrid", {"HA", "HA"}, true},
    };
    for (const auto& row : cases) {
        progress.treatments.clear();
        platform::FlexGrid* list = grid(row.assigned.grid);
        colErreurs errors;
        // The filler is called directly because names() expects every fill to succeed.
        EXPECT_EQ(row.assigned.filler(list, PathsOf(gateway), Node(gateway), errors), row.result)
            << row.procedure;
        // Must hold before the next line, which reads the record at position 1.
        ASSERT_EQ(errors.Count(), 1) << row.procedure;
        EXPECT_EQ(errors.Item(1)->szFonction(), QString::fromLatin1(row.procedure));
        EXPECT_EQ(Column(list, "EQP_NOM"), row.names) << row.procedure;
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->window()->cursor().shape(), Qt::ArrowCursor);
        // A progress entry that was opened has to be ended on the failure path too.
        for (const auto& treatment : progress.treatments)
            EXPECT_TRUE(treatment->ended) << row.procedure;
    }
}

// Every filler given no grid, or a grid that has no descriptor, fails with its records and leaves
// the program as it was.
TEST_F(ActiveNodeGrids, NoGridOrAGridWithoutDescriptorFailsWithARecord)
{
    // The host widget is the parent and so deletes the grid. Its object name is what leaves it
    // without a descriptor; otherwise it is an ordinary grid.
    auto* unknown = new platform::FlexGrid(&host());
    unknown->setObjectName(QStringLiteral("msgUnknown"));
    const auto paths = PathsOf(gateway);
    const platform::TreeNode node = Node(gateway);
    // The fillers take different arguments, so each is wrapped in a function of grid and errors
    // only. The text is the start of the procedure name expected in the records: the short
    // DisplayNQZ matches both the hub filler and DisplayNQZInGrid, which it can also report.
    const struct
    {
        const char* filler;
        std::function<bool(platform::FlexGrid*, colErreurs&)> fill;
    } fillers[] = {
        {"DisplayAllRepeteurs",
         [&](platform::FlexGrid* g, colErreurs& e) {
             return mdlScreenFunctions::DisplayAllRepeteurs(g, paths, {}, e);
         }},
        {"DisplayAllModulesFinaux",
         [&](platform::FlexGrid* g, colErreurs& e) {
             return mdlScreenFunctions::DisplayAllModulesFinaux(g, paths, {}, e);
         }},
        {"DisplayRepOnTreeViewSelection",
         [&](platform::FlexGrid* g, colErreurs& e) { return kRepeaters.filler(g, paths, node, e); }},
        {"DisplayMFOnTreeViewSelection",
         [&](platform::FlexGrid* g, colErreurs& e) { return kModules.filler(g, paths, node, e); }},
        {"DisplayNQZ", [&](platform::FlexGrid* g, colErreurs& e) { return kHubs.filler(g, paths, node, e); }},
        {"DisplayActiveNodeProperties",
         [&](platform::FlexGrid* g, colErreurs& e) {
             return mdlScreenFunctions::DisplayActiveNodeProperties(g, DeviceOf(r1), e);
         }},
    };
    for (const auto& row : fillers) {
        // The cast gives both list elements the same pointer type; with a bare nullptr the type of
        // the list could not be deduced.
        for (platform::FlexGrid* target : {static_cast<platform::FlexGrid*>(nullptr), unknown}) {
            progress.treatments.clear();
            colErreurs errors;
            EXPECT_FALSE(row.fill(target, errors)) << row.filler;
            // One failure may leave several records, so only a minimum is required, and the loop
            // below checks the module and procedure of each.
            ASSERT_GE(errors.Count(), 1) << row.filler;
            for (const auto& record : errors.NewEnum()) {
                EXPECT_EQ(record->szModule(), QStringLiteral("mdlScreenFunctions")) << row.filler;
                EXPECT_TRUE(record->szFonction().startsWith(QLatin1String(row.filler)))
                    << row.filler << " " << record->szFonction().toStdString();
            }
            // An entry that was never ended is accepted only if nothing was logged to it.
            for (const auto& treatment : progress.treatments)
                EXPECT_TRUE(treatment->ended || treatment->log.isEmpty()) << row.filler;
            EXPECT_EQ(host().cursor().shape(), Qt::ArrowCursor) << row.filler;
        }
    }
}

} // namespace
} // namespace gridtest
