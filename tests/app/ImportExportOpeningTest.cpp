// The main window's table opens the one import and export window on the tab of the File menu item
// (none for the toolbar) and unloads it when it raises its close event.
#include "support/TestEnvironment.h"

#include "app/AppSeams.h"
#include "core/colErreurs.h"
#include "interchange/InterchangeOperationsXml.h"
#include "interchange/frmImportExportXML.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

frmImportExportXML* OpenWindow()
{
    frmImportExportXML* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<frmImportExportXML*>(window); candidate && candidate->isVisible())
            found = candidate;
    return found;
}

QString ShownFrame(const frmImportExportXML& window)
{
    QStringList names;
    for (QGroupBox* frame : {window.fraImport, window.fraExport, window.fraExportTSV})
        if (frame->isVisible()) names.append(frame->objectName());
    return names.join(QLatin1Char(','));
}

TEST(ImportExportOpening, EachMenuModeSelectsItsTabTheToolbarNoneAndTheCloseEventUnloads)
{
    ASSERT_TRUE(testsupport::registerLanguageModules());
    InterchangeOperationsXml operations;
    colErreurs errors;
    const char* const frames[] = {"fraImport", "fraExport", "fraExportTSV"};
    for (qint16 mode : {3, 1, 2}) {
        ASSERT_TRUE(operations.OpenImportExport(nullptr, mode, errors)) << errors.GetString().toStdString();
        frmImportExportXML* window = OpenWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->tabTreatmentType->SelectedItem(), mode);
        EXPECT_EQ(ShownFrame(*window), QLatin1String(frames[mode - 1]));
    }
    // The toolbar: the one window again, its tab as it was.
    QPointer<frmImportExportXML> window = OpenWindow();
    ASSERT_TRUE(operations.OpenImportExport(nullptr, 0, errors));
    EXPECT_EQ(OpenWindow(), window.data());
    EXPECT_EQ(window->tabTreatmentType->SelectedItem(), 2);

    emit window->evtCloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_TRUE(operations.OpenImportExport(nullptr, 0, errors));
    QPointer<frmImportExportXML> again = OpenWindow();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->tabTreatmentType->SelectedItem(), 1);
    EXPECT_EQ(errors.Count(), 0);
    emit again->evtCloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Esc closes the window as its close box does, from its tab strip as from a box being typed in.
TEST(ImportExportOpening, EscClosesTheWindowAsItsCloseBoxDoes)
{
    ASSERT_TRUE(testsupport::registerLanguageModules());
    InterchangeOperationsXml operations;
    colErreurs errors;
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "typing in the path box" : "on the window");
        ASSERT_TRUE(operations.OpenImportExport(nullptr, 1, errors)) << errors.GetString().toStdString();
        QPointer<frmImportExportXML> window = OpenWindow();
        ASSERT_TRUE(window);
        QWidget* target = window;
        if (typing) {
            QTest::keyClicks(window->txtImportPath, QStringLiteral("/tmp/a"));
            target = window->txtImportPath;
        }
        QTest::keyClick(target, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible());
    }
    if (frmImportExportXML* window = OpenWindow()) emit window->evtCloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Owned by a main window, the window's close event reaches the main window's handler: the window
// goes, the panels are to be rebuilt at their next showing and the network analysis is outdated.
TEST(ImportExportOpening, TheCloseEventOfTheProgramsWindowReachesTheMainWindow)
{
    ASSERT_TRUE(testsupport::registerLanguageModules());
    InterchangeOperationsXml operations;
    MainWindowOperations table = appseams::ProgramOperations();
    table.interchange = &operations;
    MainWindowOperationsSeam::install(&table);
    frmParameters frm;
    mdlAnalyseNetwork::NetworkChanged = false;
    frm.blnDMReloadPending = false;
    colErreurs errors;
    ASSERT_TRUE(operations.OpenImportExport(&frm, 1, errors)) << errors.GetString().toStdString();
    QPointer<frmImportExportXML> window = OpenWindow();
    ASSERT_TRUE(window);

    emit window->evtCloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(frm.blnDMReloadPending);
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);
    // The next opening loads a new window.
    ASSERT_TRUE(operations.OpenImportExport(&frm, 2, errors));
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(OpenWindow()->tabTreatmentType->SelectedItem(), 2);
    emit OpenWindow()->evtCloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(OpenWindow());
    MainWindowOperationsSeam::install(nullptr);
    mdlAnalyseNetwork::NetworkChanged = false;
}

} // namespace
