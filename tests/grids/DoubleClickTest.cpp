// Double clicks on the row numbers look the row's device up for its property window;
// the top-left cell opens the column chooser; grids without row numbers only fit columns.
#include "NetworkRows.h"

#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "grids/frmFlexGridColumns.h"
#include "grids/mdlFunctionsGridDoubleClick.h"
#include "model/clsConcentrateur.h"
#include "model/clsFlexGrid.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"

#include <QPushButton>

#include <cmath>

using namespace gridtest;

namespace {

class DoubleClicks : public NetworkGridsTest
{
protected:
    void editRow(platform::FlexGrid* grid, int row) { doubleClick(grid, cellPoint(grid, row, 1)); }
};

} // namespace

// The property windows are the main window's (the program's tests open them); a grid outside it
// looks the row's device up and says that no window can hold it.
TEST_F(DoubleClicks, ARowNumberOutsideTheMainWindowSaysSoAndTheModemsRowAsksNothing)
{
    platform::FlexGrid* concentrators = grid("msgConcentrateurs");
    showRows(concentrators, {kGatewayA, kModem});
    editRow(concentrators, 2);
    ASSERT_EQ(shownErrors.records().size(), 1) << "the handler shows the list";
    const testsupport::ShownError shown = shownErrors.records().at(0);
    EXPECT_EQ(shown.number, 91);
    EXPECT_EQ(shown.procedure, QStringLiteral("FlexGridEditRow"));
    // The modem's row asks for no window: nothing to report.
    editRow(concentrators, 3);
    EXPECT_EQ(shownErrors.records().size(), 1);
    EXPECT_TRUE(markedRows(concentrators).isEmpty()) << "a double click marks nothing";
}

TEST_F(DoubleClicks, EachGridLooksItsRowsUpInItsOwnCollections)
{
    // The repeater grid lists the end modules that relay too; a hub is not looked up there.
    platform::FlexGrid* repeaters = grid("msgRepeteurs");
    showRows(repeaters, {kRepeater50, kModule50, kRootHub});
    platform::FlexGrid* hubs = grid("msgNodarras");
    showRows(hubs, {kRootHub, kRelayHub});
    platform::FlexGrid* tester = grid("msgTester");
    fill(tester, {{{QStringLiteral("TESTER_INDEX"), QString::number(kGatewayA)}}});
    const struct
    {
        platform::FlexGrid* grid;
        int row;
        bool found;
    } kRows[] = {{repeaters, 2, true}, {repeaters, 3, true}, {repeaters, 4, false},
                 {hubs, 2, true},      {hubs, 3, true},      {tester, 2, false}};
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.grid->objectName().toStdString() + " row " + std::to_string(r.row));
        const int before = shownErrors.records().size();
        editRow(r.grid, r.row);
        EXPECT_EQ(shownErrors.records().size(), before + (r.found ? 1 : 0));
    }
}

TEST_F(DoubleClicks, TheTopLeftCellOpensTheColumnChooser)
{
    platform::FlexGrid* concentrators = grid("msgConcentrateurs");
    showRows(concentrators, {kGatewayA, kGatewayB});
    clickRow(concentrators, 3);
    mdlFunctions::FlexGrids()->Item(QStringLiteral("msgConcentrateurs"))->ClearSelectedRows();
    bool opened = false;
    testsupport::prompts().answerModal([&](QWidget* window) {
        opened = qobject_cast<frmFlexGridColumns*>(window) != nullptr;
        // The selection was saved when the window opened.
        EXPECT_TRUE(
            mdlFunctions::FlexGrids()->Item(QStringLiteral("msgConcentrateurs"))->IsSelectedRow(kGatewayB));
        return 0;
    });
    doubleClick(concentrators, cellPoint(concentrators, 0, 1));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(DoubleClicks, OnTheGridWithoutRowNumbersAHeaderFitsItsColumnAndNothingElseHappens)
{
    platform::FlexGrid* info = grid("msgInfoEquipement");
    fill(info, {{{QStringLiteral("PROPRIETES"), QStringLiteral("Radio address of the device")},
                 {QStringLiteral("VALEURS"), QStringLiteral("0014AABBCC02")}}});
    const int valuesCol = columnOf(info, QStringLiteral("VALEURS"));
    info->SetColWidth(valuesCol, 600);
    doubleClick(info, cellPoint(info, 0, valuesCol));
    const float widest = qMax(mdlFunctions::GetTextWidth(QStringLiteral("Values")),
                              mdlFunctions::GetTextWidth(QStringLiteral("0014AABBCC02")));
    EXPECT_EQ(info->ColWidth(valuesCol), int(std::lrint(double(widest) + 100)));
    // A data cell: no window, nothing changes.
    const int before = info->ColWidth(1);
    doubleClick(info, cellPoint(info, 1, 1));
    EXPECT_EQ(info->ColWidth(1), before);
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}
