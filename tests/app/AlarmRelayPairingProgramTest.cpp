// Alarm-relay pairing as a user runs it on the demo network: Gateway North clicked in the tree, end
// modules marked in its end-point list, "Activate alarm" pressed and confirmed. Meter Reef, the
// NBX2 module the field has under Gateway North, is paired and stored so; Meter Dune, stored there
// too but lying under the root hub in the field, is not reached: the error window names it and
// says why, and its row stays unpaired.
#include "AppFixture.h"

#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/frmParameters.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString pairedOf(const char* name)
{
    return apptest::scalar(
        QStringLiteral("SELECT MFX_APERE + 0 FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS ON "
                       "MFX_EQP_ID = EQP_ID WHERE EQP_NOM = '%1'")
            .arg(QLatin1String(name)));
}

class AlarmRelayPairingProgramTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        // Meter Dune's path stored under Gateway North, while the field keeps it under the root hub.
        frm = startOnDemoField([] {
            colErreurs errors;
            ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
                QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_CCR_EQP_ID = (SELECT EQP_ID FROM EQUIPEMENTS "
                               "WHERE EQP_NOM = 'Gateway North') WHERE CHR_MFX_EQP_ID = (SELECT EQP_ID "
                               "FROM EQUIPEMENTS WHERE EQP_NOM = 'Meter Dune')"),
                errors))
                << errors.GetString().toStdString();
        });
        ASSERT_NE(frm, nullptr);
        // The splitter under the end-point list dragged down, so that the list shows every module
        // of the gateway.
        QWidget* splitter = frm->findChild<QWidget*>(QStringLiteral("lblResizeHorizontal"));
        ASSERT_NE(splitter, nullptr);
        const QPoint grip = splitter->rect().center();
        QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(splitter, grip + QPoint(0, 200));
        QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 200));
        QApplication::processEvents();
    }

    void ClickRoot(const QString& name)
    {
        platform::TreeView& tree = *frm->treEquipements;
        const auto items = tree.findItems(name, Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree.visualItemRect(items.first()).center());
        QApplication::processEvents();
    }
    // The network page's device-type choice on the end modules' list.
    void ShowEndModules()
    {
        auto* type = frm->findChild<QComboBox*>(QStringLiteral("cmbEquipmentType"));
        ASSERT_NE(type, nullptr);
        const int endModules = type->findText(QStringLiteral("End-points"));
        ASSERT_GE(endModules, 0);
        type->setCurrentIndex(endModules);
        emit type->activated(endModules);
        QApplication::processEvents();
    }
    void Mark(const QString& name)
    {
        platform::FlexGrid* grid = frm->msgFlowMetersAffectes;
        const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
        ASSERT_NE(descriptor, nullptr);
        const int col = descriptor->colColumns->Item(QStringLiteral("EQP_NOM"))->intPosColumn;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == name) return testsupport::clickCell(grid, r, col);
        ADD_FAILURE() << name.toStdString() << " is not listed";
    }

    frmParameters* frm = nullptr;
};

TEST_F(AlarmRelayPairingProgramTest, TheReachedModuleIsPairedAndTheOtherIsToldWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(ShowEndModules());
    ASSERT_NO_FATAL_FAILURE(ClickRoot(QStringLiteral("Gateway North")));
    ASSERT_NO_FATAL_FAILURE(Mark(QStringLiteral("Meter Reef")));
    ASSERT_NO_FATAL_FAILURE(Mark(QStringLiteral("Meter Dune")));
    EXPECT_TRUE(testsupport::saveArtifact(frm, QStringLiteral("alarm-relay-pairing-marked")));
    platform::ToolbarButton* button = frm->tlbModeNetwork->Button(QStringLiteral("cmdApereEquipements"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Enabled());
    testsupport::prompts().answerMsgBox(platform::vbOK);
    button->Action()->trigger();
    QApplication::processEvents();

    EXPECT_EQ(
        testsupport::prompts().messages(),
        QStringList({QStringLiteral("Are you sure you want to pair this device (Selected device: 2)?")}));
    EXPECT_EQ(pairedOf("Meter Reef"), QStringLiteral("1"));
    EXPECT_EQ(pairedOf("Meter Dune"), QStringLiteral("0"));
    ASSERT_EQ(display->descriptions().size(), 1) << "the error window shows once";
    EXPECT_EQ(
        display->descriptions().first(),
        QStringList({QStringLiteral("Error while pairing: Meter Dune (00602A100019) \u2013 Device is not "
                                    "responding or weak connection")}));
}

} // namespace
