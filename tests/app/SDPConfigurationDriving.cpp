/*
 * Acts out a user's steps in the main window so that several tests can share them. The calls build
 * on one another: the filter brings up the rows, a clicked row marks a repeater, and a marked
 * repeater enables the toolbar button. The first two functions stop on a fatal failure, which
 * callers must catch with ASSERT_NO_FATAL_FAILURE, while the last one answers by its return value.
 */
#include "SDPConfigurationDriving.h"

#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "mainwindow/frmParameters.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/Toolbar.h"
#include "sync/frmSDPConfiguration.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

namespace apptest {

void ShowRepeaters(frmParameters& frm, const QString& concentrator)
{
    colErreurs errors;
    for (const char* name : {"fraModeUpdate", "fraRepeteurs"}) {
        QString frame = QLatin1String(name);
        ASSERT_TRUE(frm.TabStripActiveTab(frame, errors)) << errors.GetString().toStdString();
        QApplication::processEvents();
    }
    ASSERT_TRUE(frm.msgRepeteurs->isVisible());
    platform::ImageCombo* filter = frm.cmbRepConcentrateursList;
    const int index = filter->findText(concentrator);
    ASSERT_GE(index, 0) << concentrator.toStdString();
    filter->setCurrentIndex(index);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is raised
    // by hand to run the filter's handler.
    emit filter->activated(index);
    QApplication::processEvents();
}

void ClickRepeater(frmParameters& frm, const QString& name)
{
    platform::FlexGrid* grid = frm.msgRepeteurs;
    const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
    ASSERT_NE(descriptor, nullptr);
    const auto column = descriptor->colColumns->Item(QStringLiteral("EQP_NOM"));
    ASSERT_NE(column, nullptr);
    const int col = column->intPosColumn;
    int row = -1;
    // Starts below the heading rows. With a name listed twice the last row wins, and row stays -1
    // when nothing matches.
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == name) row = r;
    ASSERT_GE(row, 0) << name.toStdString() << " is listed";
    testsupport::clickCell(grid, row, col);
}

bool PressSDP(frmParameters& frm, const std::function<void(frmSDPConfiguration&)>& drive)
{
    bool opened = false;
    // Registered before the trigger, because the modal window is driven while trigger() is still
    // running. The handler's references to locals are therefore still valid when it runs.
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* form = qobject_cast<frmSDPConfiguration*>(window);
        EXPECT_NE(form, nullptr) << "the configuration window opens";
        if (!form) return 0;
        opened = true;
        form->show();
        QApplication::processEvents();
        drive(*form);
        if (form->isVisible()) form->close();
        return 0;
    });
    platform::ToolbarButton* button = frm.tlbRepeteurs->Button(QStringLiteral("cmdSDP"));
    EXPECT_NE(button, nullptr);
    if (!button) return false;
    EXPECT_TRUE(button->Enabled()) << "a marked repeater enables the button";
    button->Action()->trigger();
    QApplication::processEvents();
    // No window took the queued answer, so it is dropped before a later modal window can meet it.
    if (!opened) testsupport::prompts().clear();
    return opened;
}

} // namespace apptest
