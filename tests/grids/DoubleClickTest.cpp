// Double clicks on the row numbers open the row's property window through the installed opener;
// the top-left cell opens the column chooser; grids without row numbers only fit columns.
#include "NetworkRows.h"

#include "support/FakePropertyWindowOpener.h"

#include "core/colErreurs.h"
#include "grids/frmFlexGridColumns.h"
#include "grids/mdlFunctionsGridCells.h"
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

TEST_F(DoubleClicks, ARowNumberOpensThePropertyWindowOfTheRowsDevice)
{
    testsupport::FakePropertyWindowOpener opener;
    platform::FlexGrid* concentrators = grid("msgConcentrateurs");
    showRows(concentrators, {kGatewayA, kModem});
    editRow(concentrators, 2);
    ASSERT_EQ(opener.opens.size(), 1);
    EXPECT_EQ(opener.opens.at(0).window, QStringLiteral("frmConcentrateur"));
    EXPECT_EQ(opener.opens.at(0).id, kGatewayA);
    // The PC radio modem's row opens nothing.
    editRow(concentrators, 3);
    EXPECT_EQ(opener.opens.size(), 1);
    EXPECT_TRUE(shownErrors.shown.isEmpty());
    EXPECT_TRUE(markedRows(concentrators).isEmpty()) << "a double click marks nothing";
}

TEST_F(DoubleClicks, EachGridLooksItsRowsUpInItsOwnCollections)
{
    testsupport::FakePropertyWindowOpener opener;
    const auto gateway = mdlFunctions::Concentrateurs()->Item(QString::number(kGatewayA));
    // The repeater grid lists the end modules that relay too.
    platform::FlexGrid* repeaters = grid("msgRepeteurs");
    showRows(repeaters, {kRepeater50, kModule50, kRootHub});
    editRow(repeaters, 2);
    editRow(repeaters, 3);
    editRow(repeaters, 4); // a hub is not looked up there
    platform::FlexGrid* hubs = grid("msgNodarras");
    showRows(hubs, {kRootHub, kRelayHub});
    editRow(hubs, 2);
    editRow(hubs, 3);
    platform::FlexGrid* tester = grid("msgTester");
    fill(tester, {{{QStringLiteral("TESTER_INDEX"), QString::number(kGatewayA)}}});
    editRow(tester, 2);

    ASSERT_EQ(opener.opens.size(), 4);
    EXPECT_EQ(opener.opens.at(0).window, QStringLiteral("frmRepeteur"));
    EXPECT_EQ(opener.opens.at(0).id, kRepeater50);
    EXPECT_EQ(opener.opens.at(1).window, QStringLiteral("frmModuleFinal"));
    EXPECT_EQ(opener.opens.at(1).id, kModule50);
    EXPECT_EQ(opener.opens.at(1).parent, gateway) << "with its parent concentrator";
    EXPECT_EQ(opener.opens.at(2).window, QStringLiteral("frmNodarra"));
    EXPECT_EQ(opener.opens.at(2).id, kRootHub);
    EXPECT_EQ(opener.opens.at(3).id, kRelayHub);
    EXPECT_EQ(opener.opens.at(3).parent, gateway);
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(DoubleClicks, AWindowThatRefusesToOpenFailsTheDoubleClick)
{
    testsupport::FakePropertyWindowOpener opener;
    opener.result = false;
    platform::FlexGrid* modules = grid("msgFlowMeters");
    showRows(modules, {kModule60});
    editRow(modules, 2);
    ASSERT_EQ(opener.opens.size(), 1);
    EXPECT_EQ(shownErrors.shown.size(), 1) << "the handler shows the list";
}

TEST_F(DoubleClicks, WithoutAnOpenerTheDoubleClickSaysThatNoneIsInstalled)
{
    platform::FlexGrid* concentrators = grid("msgConcentrateurs");
    showRows(concentrators, {kGatewayA});
    editRow(concentrators, 2);
    ASSERT_EQ(shownErrors.records().size(), 1);
    const testsupport::ShownError shown = shownErrors.records().at(0);
    EXPECT_EQ(shown.number, 91);
    EXPECT_EQ(shown.description, QStringLiteral("No property window opener is installed"));
    EXPECT_EQ(shown.procedure, QStringLiteral("FlexGridEditRow"));
    // The modem's row asks for no window: nothing to report.
    showRows(concentrators, {kModem});
    editRow(concentrators, 2);
    EXPECT_EQ(shownErrors.records().size(), 1);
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
