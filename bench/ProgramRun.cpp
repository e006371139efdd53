/*
 * Sets the program up inside a benchmark's process, times its start and takes it down again.
 * NewProgram begins with EndRun, so a program left over from an earlier run is let go of before
 * the next is wired; StartProgram goes through NewProgram and then runs Main. EndProgram only
 * closes the window, and resetting the state and closing the connection stay with EndRun.
 */
#include "ProgramRun.h"

#include "app/AppSeams.h"
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/ui/frmApropos.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "platform/PromptService.h"
#include "platform/VbTimer.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"

#include <QCoreApplication>

#include <chrono>

namespace benchsupport {

void EndRun()
{
    mdlMain::ResetState();
    frmApropos::UnloadInstance();
    colErreurs errors;
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    appseams::UninstallAll();
}

frmParameters* NewProgram(platform::PromptService* prompts, ErrorDisplay* display)
{
    EndRun();
    mdlGlobalVars::ResetState();
    mdlVyxCom::ResetState();
    frmParameters* frm = mdlMain::MainWindow();
    appseams::InstallAll(frm);
    // Set after InstallAll, so that the caller's prompts and error display are the ones in force.
    platform::setPromptService(prompts);
    ErrorDisplaySeam::install(display);
    return frm;
}

double StartProgram(platform::PromptService* prompts, ErrorDisplay* display)
{
    frmParameters* frm = NewProgram(prompts, display);
    // The clock starts once the window exists and is wired, so neither counts in the time.
    const auto start = std::chrono::steady_clock::now();
    mdlMain::Main();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A visible window is not enough: it must still be the one wired above.
    if (mdlMain::MainWindow() != frm || !frm->isVisible()) return -1;
    frm->tmrAlarme->setEnabled(false);
    return ms;
}

void EndProgram()
{
    if (frmParameters* frm = mdlMain::MainWindow()) frm->close();
    // Qt holds deferred deletions for an event loop; sending them here deletes the window before
    // returning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace benchsupport
