// The repeater and end-module lists of one root, filled from a stored network: one row a device
// in the order of the root's paths, the progress window, the toolbar and the failures.
#include "NetworkPageFixture.h"

#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"

#include <QFontMetrics>

namespace gridtest {
namespace {

using ListFiller = bool (*)(platform::FlexGrid*, const std::shared_ptr<colCheminReseaux>&,
                            const mdlScreenFunctions::ToolbarRefresh&, colErreurs&);

// Runs a list filler over the paths of one root and keeps what it reports: the grid rows, the
// error records, the progress log and the number of toolbar refreshes. A test changes the stored
// network first where it needs to, then calls Load, then fill, and reads the grid last. Changes
// made after Load go straight to the objects in memory.
class RootLists : public NetworkPageTest
{
protected:
    void SetUp() override
    {
        NetworkPageTest::SetUp();
        // Sets both flags on m1 alone and before any test calls Load, so the end-module list must
        // show "True" in the row of M1 and "False" in the three others.
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_APERE = 1, MFX_CONF_MAJ = 1 WHERE MFX_EQP_ID = ?"),
             {Param(adInteger, m1)});
    }

    bool fill(ListFiller filler, platform::FlexGrid* list, qint32 root, colErreurs& errors)
    {
        // Drops the progress records of an earlier fill, so that a size of 1 and index 0 speak of
        // this call. toolbarRefreshes is not reset and adds up over the fills of one test.
        progress.treatments.clear();
        return filler(list, PathsOf(root), toolbar(), errors);
    }
    mdlScreenFunctions::ToolbarRefresh toolbar()
    {
        // Succeeds without adding a record, so a fill that returns false does so for a reason of
        // its own.
        return [this](colErreurs&) {
            ++toolbarRefreshes;
            return true;
        };
    }
    QList<int> widths(platform::FlexGrid* list) const
    {
        QList<int> all;
        for (int c = 0; c < list->Cols(); ++c)
            all.append(list->ColWidth(c));
        return all;
    }

    int toolbarRefreshes = 0;
};

TEST_F(RootLists, TheRepeatersOfTheRootEachOnceInColumnsSizedToTheirTexts)
{
    // A long town and a date, as the demo network has them, in columns narrower than either.
    Exec(
        QStringLiteral("UPDATE COMMUNES SET COM_LIBELLE = 'Commune par defaut du secteur' WHERE COM_ID = 1"));
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_DATE_CRE = '2026-12-26 20:23:00' WHERE EQP_ID = ?"),
         {Param(adInteger, r1)});
    // Load follows both updates, so the network it reads already holds the long town and the date.
    Load();
    platform::FlexGrid* list = grid("msgRepeteurs");
    // 300 twips are 20 pixels at 15 twips a pixel. Starting this narrow, the columns pass the
    // width check below only if the fill has widened them.
    list->SetColWidth(ColumnOf(list, "COM_LIBELLE"), 300);
    list->SetColWidth(ColumnOf(list, "EQP_DATE_CRE"), 300);
    colErreurs errors;
    ASSERT_TRUE(fill(mdlScreenFunctions::DisplayAllRepeteurs, list, gateway, errors))
        << errors.GetString().toStdString();
    // R1 relays on five paths, HA relays on one: R1 once at its first place, HA never.
    EXPECT_EQ(Column(list, "EQP_NOM"), (QStringList{"R1", "R2", "R3"}));
    EXPECT_EQ(Column(list, "EQP_ID"),
              (QStringList{QString::number(r1), QString::number(r2), QString::number(r3)}));
    EXPECT_EQ(Cell(list, 2, "EQP_ADRESSE_RADIO"), QStringLiteral("031500000001"));
    EXPECT_EQ(Cell(list, 2, "STA_LIBELLE"), QStringLiteral("En service"));
    EXPECT_EQ(Cell(list, 2, "FMR_LIBELLE"), QStringLiteral("Vocan"));
    EXPECT_EQ(Cell(list, 2, "COM_LIBELLE"), QStringLiteral("Commune par defaut du secteur"));
    EXPECT_FALSE(Cell(list, 2, "EQP_DATE_CRE").isEmpty());
    // Rows 0 and 1 are the header and the filter row, so row 4 is the third repeater and its
    // number is 3.
    EXPECT_EQ(list->TextMatrix(4, 1), QStringLiteral("3")) << "numbered";
    // Every text, header, filter row and cells, within its column as the grid draws it.
    const QFontMetrics metrics(list->font());
    // The font measures in pixels and the grid in twips, hence the division by 15. Six pixels are
    // added to each text: a column of 300 twips would take a text of at most 14 pixels.
    for (int r = 0; r < list->Rows(); ++r)
        for (int c = 3; c < list->Cols(); ++c)
            EXPECT_LE(metrics.horizontalAdvance(list->TextMatrix(r, c)) + 6, list->ColWidth(c) / 15)
                << "row " << r << ", column " << c << ": " << list->TextMatrix(r, c).toStdString();
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(progress.treatments.size(), 1);
    // The range is one more than the steps: three repeaters give 4 and then three "Inc".
    EXPECT_EQ(progress.treatments[0]->log,
              (QStringList{"Start:Repeaters", "Init:4", "Inc", "Inc", "Inc", "End"}));
    EXPECT_EQ(toolbarRefreshes, 1);
    EXPECT_EQ(list->window()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RootLists, ARootWithoutRepeatersKeepsTheFixedRowsWithoutWindowOrToolbar)
{
    Load();
    platform::FlexGrid* list = grid("msgRepeteurs");
    // hubsOnly does have paths, yet no window opens: for this list it is repeaters that count, not
    // paths. The end-module list behaves otherwise for the same root.
    for (qint32 root : {hubsOnly, spare, modem}) {
        colErreurs errors;
        EXPECT_TRUE(fill(mdlScreenFunctions::DisplayAllRepeteurs, list, root, errors)) << root;
        EXPECT_EQ(list->Rows(), 2) << root;
        EXPECT_TRUE(progress.treatments.isEmpty()) << root;
        EXPECT_EQ(errors.Count(), 0);
    }
    EXPECT_EQ(toolbarRefreshes, 0);
}

TEST_F(RootLists, TheEndModulesOfTheRootOneRowAPath)
{
    Load();
    platform::FlexGrid* list = grid("msgFlowMeters");
    colErreurs errors;
    ASSERT_TRUE(fill(mdlScreenFunctions::DisplayAllModulesFinaux, list, gateway, errors))
        << errors.GetString().toStdString();
    EXPECT_EQ(Column(list, "EQP_NOM"), (QStringList{"M1", "M2", "M3", "M0"}))
        << "path order; hubs give no row";
    // Each entry gives the texts of one column from top to bottom, in the row order M1, M2, M3, M0
    // checked above.
    const struct
    {
        const char* column;
        QStringList texts;
    } expected[] = {
        {"MTS_REF_A", {"kitchen", "", "", ""}},
        {"MTS_REF_B", {"", "", "", ""}},
        {"MTS_REF_C", {"garden", "", "", ""}},
        {"MTS_REF_D", {"", "", "", ""}},
        {"COM_LIBELLE", {"Commune 1", "Commune 1", "", "Commune 1"}},
        {"EPL_LIBELLE", {"Emplacement 1", "Emplacement 1", "", "Emplacement 1"}},
        {"FMF_LIBELLE", {"Rivlo", "Rivlo", "", "Rivlo"}},
        {"MFX_APERE", {"True", "False", "False", "False"}},
        {"MFX_CONF_MAJ", {"True", "False", "False", "False"}},
        {"STA_LIBELLE", {"En service", "En service", "En service", "En service"}},
        {"MODE_RELEVE", {"GSM read", "Not readable", "Not readable", "Not readable"}},
    };
    for (const auto& column : expected)
        EXPECT_EQ(Column(list, column.column), column.texts) << column.column;
    ASSERT_EQ(progress.treatments.size(), 1);
    EXPECT_EQ(progress.treatments[0]->name, QStringLiteral("End-points"));
    // Six paths give a range of 7 and six steps but four rows, since the two paths that end at
    // hubs step the window without adding a row.
    EXPECT_EQ(progress.treatments[0]->ranges, QList<qint32>{7});
    EXPECT_EQ(progress.treatments[0]->steps, 6) << "one step a path, hub paths too";
    EXPECT_EQ(toolbarRefreshes, 1);
}

TEST_F(RootLists, ARootWhosePathsAllEndAtHubsRunsThroughEveryPath)
{
    Load();
    platform::FlexGrid* list = grid("msgFlowMeters");
    // Narrow enough that a larger width afterwards proves the sizing ran, even though no row was
    // added.
    list->SetColWidth(3, 50);
    colErreurs errors;
    ASSERT_TRUE(fill(mdlScreenFunctions::DisplayAllModulesFinaux, list, hubsOnly, errors));
    EXPECT_EQ(list->Rows(), 2);
    ASSERT_EQ(progress.treatments.size(), 1);
    // Two paths give a range of 3 and two steps. The window opens and the toolbar is refreshed
    // although the list stays empty.
    EXPECT_EQ(progress.treatments[0]->log, (QStringList{"Start:End-points", "Init:3", "Inc", "Inc", "End"}));
    EXPECT_GT(list->ColWidth(3), 50) << "the columns are sized";
    EXPECT_EQ(toolbarRefreshes, 1);
}

TEST_F(RootLists, AModuleWithoutStatusStopsTheListWithOneRecord)
{
    // The load refuses a stored row without a status: the module loses it in memory.
    Load();
    const auto module = mdlFunctions::ModulesFinaux()->ItemById(m2);
    ASSERT_TRUE(module);
    // The module belongs to the second path of the root, so the fill has written M1 when it meets
    // the missing status and stops before M3 and M0.
    module->Statut = nullptr;
    platform::FlexGrid* list = grid("msgFlowMeters");
    // Sets a pointer other than the arrow, so that the check for the arrow below shows the failing
    // fill put it back itself.
    list->window()->setCursor(Qt::IBeamCursor);
    colErreurs errors;
    EXPECT_FALSE(fill(mdlScreenFunctions::DisplayAllModulesFinaux, list, gateway, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("DisplayAllModulesFinaux"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlScreenFunctions"));
    EXPECT_EQ(Column(list, "EQP_NOM"), QStringList{"M1"}) << "the rows so far stay";
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(progress.treatments.size(), 1);
    // A failure must still end the progress window, but it leaves the toolbar alone.
    EXPECT_TRUE(progress.treatments[0]->ended);
    EXPECT_EQ(list->window()->cursor().shape(), Qt::ArrowCursor) << "the pointer is back to normal";
    EXPECT_EQ(toolbarRefreshes, 0);
}

// With decimal addresses, an address that does not convert leaves its own cell empty and adds its
// record; the rows below are still written.
TEST_F(RootLists, AnAddressThatDoesNotConvertLeavesOnlyItsCellEmpty)
{
    Load();
    // Each case spoils the address of one loaded object. bad is the place of its row in names,
    // counted from 0: R2 is at 1, M1 at 0.
    const struct
    {
        const char* grid;
        ListFiller filler;
        std::function<void(const QString&)> setAddress;
        QStringList names;
        int bad;
    } cases[] = {
        {"msgRepeteurs",
         mdlScreenFunctions::DisplayAllRepeteurs,
         [this](const QString& a) { mdlFunctions::Repeteurs()->ItemById(r2)->setStrAdresseRadio(a); },
         {"R1", "R2", "R3"},
         1},
        {"msgFlowMeters",
         mdlScreenFunctions::DisplayAllModulesFinaux,
         [this](const QString& a) { mdlFunctions::ModulesFinaux()->ItemById(m1)->setStrAdresseRadio(a); },
         {"M1", "M2", "M3", "M0"},
         0},
    };
    // Declared outside the loop, so it stays in force for both fills.
    const DecimalAddresses decimal;
    for (const auto& row : cases) {
        platform::FlexGrid* list = grid(row.grid);
        row.setAddress(QStringLiteral("0315ZZ000002"));
        colErreurs errors;
        // False here means that a record was added, not that the list stopped: all names are in
        // the grid, unlike after the missing status above.
        EXPECT_FALSE(fill(row.filler, list, gateway, errors)) << row.grid;
        EXPECT_EQ(errors.Count(), 1) << row.grid;
        EXPECT_EQ(Column(list, "EQP_NOM"), row.names) << row.grid;
        const QStringList addresses = Column(list, "EQP_ADRESSE_RADIO");
        for (int i = 0; i < addresses.size(); ++i)
            EXPECT_EQ(addresses.at(i).isEmpty(), i == row.bad) << row.grid << " row " << i;
    }
}

} // namespace
} // namespace gridtest
