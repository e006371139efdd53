// The network table of a demo gateway from the end-point list of the update mode, as a user
// drives it on the demo network: a module already in the table is refused with its reason, taken
// out of the table, then written into it again with the index it had.
#include "AppFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "drivers/RadioField.h"
#include "mainwindow/frmParameters.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The field is asked for its table by this radio address, while the windows are driven by device
// names.
const QString kGatewayNorth = QStringLiteral("00143A000101");
const QString kMeterSchool = QStringLiteral("00052A100007");

class NetworkTableProgramTest : public apptest::AppFixture
{
protected:
    // Edit > End-points > Gateway North.
    void ShowNorthsEndPoints()
    {
        clickTab(frm->tabModeChoice, "fraModeUpdate");
        clickTab(frm->tabEquipmentChoice, "fraFlowMeter");
        pickEntry(frm->cmbFlowConcentrateursList, QStringLiteral("Gateway North"));
    }
    // Clicks the first row whose name cell matches. The grid's descriptor tells which column holds
    // EQP_NOM, so the helper follows the column wherever it stands. A name that is not listed is
    // recorded as a non-fatal failure.
    void Mark(const QString& name)
    {
        platform::FlexGrid* grid = frm->msgFlowMeters;
        const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
        ASSERT_NE(descriptor, nullptr);
        const int col = descriptor->colColumns->Item(QStringLiteral("EQP_NOM"))->intPosColumn;
        // The fixed rows are headings, so the search begins below them.
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == name) return testsupport::clickCell(grid, r, col);
        ADD_FAILURE() << name.toStdString() << " is not listed";
    }
    // A command of the list's toolbar, its question answered OK.
    void Press(const char* key)
    {
        platform::ToolbarButton* button = frm->tlbFlowMeter->Button(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        // trigger() does not go through the mouse, so this check is what shows that a user could
        // press the button.
        ASSERT_TRUE(button->Enabled()) << key;
        // The answer is queued before the command runs, because the question is asked inside
        // trigger().
        testsupport::prompts().answerMsgBox(platform::vbOK);
        button->Action()->trigger();
        QApplication::processEvents();
    }
    // "configured index" of Meter School as stored.
    static QString StoredSchool()
    {
        // COALESCE turns a null index into an empty text; without it the whole concatenation would
        // be null. A configured module gives "1 0001", one taken out gives "0 " with the separator
        // still there.
        return apptest::scalar(QStringLiteral(
            "SELECT MFX_CONF_MAJ || ' ' || COALESCE(MFX_ID_EQUIPEMENT, '') FROM MODULES_FINAUX INNER JOIN "
            "EQUIPEMENTS ON MFX_EQP_ID = EQP_ID WHERE EQP_NOM = 'Meter School'"));
    }
    // Reads the gateway's table from the radio field and not from the database, one "index
    // address" text an entry, such as "0001 00052A100007".
    static QStringList FieldTable()
    {
        QStringList rows;
        for (const drivers::NetworkTableEntry& entry :
             drivers::RadioField::Instance()->NetworkTable(kGatewayNorth))
            rows.append(entry.index + QLatin1Char(' ') + entry.address);
        return rows;
    }

    // Null until the test has started the program; the helpers above dereference it unchecked.
    frmParameters* frm = nullptr;
};

TEST_F(NetworkTableProgramTest, AModuleInTheTableIsRefusedTakenOutAndWrittenBackWithItsIndex)
{
    frm = startOnDemoNetwork();
    ASSERT_NE(frm, nullptr);
    // Drops what the start-up displayed, so that the next check sees the command's own errors
    // only.
    display->shown.clear();
    ASSERT_NO_FATAL_FAILURE(ShowNorthsEndPoints());
    ASSERT_EQ(StoredSchool(), QStringLiteral("1 0001")) << "the demo network holds the first upload";

    ASSERT_NO_FATAL_FAILURE(Mark(QStringLiteral("Meter School")));
    ASSERT_NO_FATAL_FAILURE(Press("cmdAddConfiguration"));
    EXPECT_EQ(
        display->descriptions(),
        QList<QStringList>{{QStringLiteral("Devices attached to this Teloma/Nodarra are already updated.")}});
    // The field's table is empty although the database says configured, so it shows that the
    // refused command sent no entry.
    EXPECT_EQ(FieldTable(), QStringList());

    display->shown.clear();
    ASSERT_NO_FATAL_FAILURE(Press("cmdDelConfiguration"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_EQ(StoredSchool(), QStringLiteral("0 "));

    ASSERT_NO_FATAL_FAILURE(Mark(QStringLiteral("Meter School")));
    ASSERT_NO_FATAL_FAILURE(Press("cmdAddConfiguration"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    // The entry is now in the field too, under the 0001 that the database held before the removal.
    EXPECT_EQ(FieldTable(), QStringList({QStringLiteral("0001 ") + kMeterSchool}));
    EXPECT_EQ(StoredSchool(), QStringLiteral("1 0001"));
    EXPECT_TRUE(testsupport::saveArtifact(frm, QStringLiteral("network-table-north")));
}

} // namespace
