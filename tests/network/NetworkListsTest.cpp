// The device-type choice of the network page: which grid of assigned devices it shows.
#include "support/TestEnvironment.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "network/frmParametersNetworkLists.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using frmParametersNetworkLists::AssignedGrids;
using frmParametersNetworkLists::DisplayFlexGridOncmbEquipmentChange;

class NetworkLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::registerLanguageModules());
        controls.cmbEquipmentType = new QComboBox(&window);
        // Editable, so that the box can hold a text that is none of its two items. A fixed list
        // would not take "Nodarras" or "Meters", and the comparison of currentText() with the type
        // would fail.
        controls.cmbEquipmentType->setEditable(true);
        controls.cmbEquipmentType->addItems({QStringLiteral("End-points"), QStringLiteral("Repeaters")});
        controls.msgFlowMetersAffectes = new platform::FlexGrid(&window);
        controls.msgNodarrasAffectes = new platform::FlexGrid(&window);
        controls.msgRepeteursAffectes = new platform::FlexGrid(&window);
        // isVisible() is true for a child widget only while its window is shown too. Without this
        // call every grid would count as hidden and the rows expecting one to be seen would fail.
        window.show();
    }

    // Owns the combo box and the grids as their parent widget; the struct below holds plain
    // pointers to them.
    QWidget window;
    AssignedGrids controls;
};

TEST_F(NetworkLists, EachDeviceTypeShowsItsOwnGridOnly)
{
    const struct
    {
        const char* type;
        bool endPoints, hubs, repeaters;
    } cases[] = {
        {"End-points", true, false, false}, {"Repeaters", false, false, true},
        {"Nodarras", false, true, false},   {"end-points", false, false, false}, // compared exactly
        {"Meters", false, false, false},
    };
    // The same controls serve all the rows, so a row also checks that the grid shown by the row
    // before is hidden again: "Repeaters" has to hide what "End-points" showed. A type that
    // matches nothing hides all three and still succeeds without an error.
    for (const auto& row : cases) {
        colErreurs errors;
        const QString type = QString::fromLatin1(row.type);
        EXPECT_TRUE(DisplayFlexGridOncmbEquipmentChange(controls, type, errors)) << row.type;
        EXPECT_EQ(controls.cmbEquipmentType->currentText(), type);
        EXPECT_EQ(controls.msgFlowMetersAffectes->isVisible(), row.endPoints) << row.type;
        EXPECT_EQ(controls.msgNodarrasAffectes->isVisible(), row.hubs) << row.type;
        EXPECT_EQ(controls.msgRepeteursAffectes->isVisible(), row.repeaters) << row.type;
        EXPECT_EQ(errors.Count(), 0);
    }
}

TEST_F(NetworkLists, AMissingGridIsRecordedUnderTheMainWindow)
{
    // The hub grid is missing while the end-points are asked for: the call fails even though the
    // grid to be shown is there.
    controls.msgNodarrasAffectes = nullptr;
    colErreurs errors;
    EXPECT_FALSE(DisplayFlexGridOncmbEquipmentChange(controls, QStringLiteral("End-points"), errors));
    ASSERT_EQ(errors.Count(), 1);
    // The collection counts from 1. The module recorded is the main window's name, not the
    // namespace the function lives in.
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("frmParameters"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("DisplayFlexGridOncmbEquipmentChange"));
}

} // namespace
