// frmParameters: the File, Tools and Help menus, the XML window's opening in one of its modes, and the
// close events of the XML window, the synchronization wizard and the repeater-mode window.
#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlShell.h"
#include "database/mdlFinalModules2.h"
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/SynchronizationOperations.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmOptions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "radio/mdlGlobalVars.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>

#include <functional>

namespace {

const QString kMenusModule = QStringLiteral("frmParameters");
// The pages of the XML window's tab strip.
constexpr qint16 kXmlImport = 1;
constexpr qint16 kXmlExport = 2;
constexpr qint16 kTsvExport = 3;
// The shell opens the page in its default way.
constexpr qint32 kShowDefault = 10;

// What unloads one of the three child windows.
using Unload = std::function<bool(frmParameters*, vb::Err*)>;

// A window that cannot be unloaded is a run-time error of its close event: recorded and shown.
bool unloadChild(frmParameters& frm, const Unload& unload, const char* handler)
{
    vb::Err err;
    if (unload(&frm, &err)) return true;
    colErreurs errors;
    errors.AddRuntime(err, kMenusModule, QString::fromLatin1(handler));
    core::ShowErrors(errors);
    return false;
}

} // namespace

QString frmParameters::HelpFileName()
{
    return QStringLiteral("OrvalisMonitor.html");
}

void frmParameters::mnuFileImport_Click()
{
    if (mdlGlobalVars::IsPeriodicPollingStopped(true)) OpenImportExport(kXmlImport);
}

void frmParameters::mnuFileExport_Click()
{
    if (mdlGlobalVars::IsPeriodicPollingStopped(true)) OpenImportExport(kXmlExport);
}

void frmParameters::mnuFileExportTSV_Click()
{
    if (mdlGlobalVars::IsPeriodicPollingStopped(true)) OpenImportExport(kTsvExport);
}

void frmParameters::mnuHelpHelp_Click()
{
    vb::Err err;
    if (mdlShell::ShellExecuteFile(platform::programFile(HelpFileName()), kShowDefault, QString(), QString(),
                                   QStringLiteral("open"), qint32(winId()), &err))
        return;
    // The user meets the failure under the program's own title, not the shell's source name.
    platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kError) + QLatin1Char(' ') +
                                   QString::number(err.number) + QStringLiteral(" (") + err.description +
                                   QLatin1Char(')'),
                               platform::vbCritical, mdlMain::GetAppTitle());
}

void frmParameters::OpenImportExport(qint16 mode)
{
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return;
    QCoreApplication::processEvents();
    colErreurs errors;
    if (!InterchangeOperationsOf().OpenImportExport(this, mode, errors)) core::ShowErrors(errors);
}

void frmParameters::gMyFrmImportExport_evtCloseWindow()
{
    const auto unload = [](frmParameters* frm, vb::Err* err) {
        return InterchangeOperationsOf().UnloadImportExport(frm, err);
    };
    if (!unloadChild(*this, unload, "gMyFrmImportExport_evtCloseWindow")) return;
    // The panels follow the import at once when they are on screen, else at their next showing.
    // What their reload reports is not shown.
    colErreurs errors;
    if (tabModeChoice->TabKey(tabModeChoice->SelectedItem()) == fraDataManagement->objectName())
        DataManagementOperationsOf().ReloadDataManagement(this, errors);
    else
        blnDMReloadPending = true;
    mdlAnalyseNetwork::NetworkChanged = true;
    mdlFinalModules2::InitAddedEntities();
}

void frmParameters::gMyFrmSynchronizationWizard_evtCloseWindow()
{
    const auto unload = [](frmParameters* frm, vb::Err* err) {
        return SynchronizationOperationsOf().UnloadSynchronizationWizard(frm, err);
    };
    unloadChild(*this, unload, "gMyFrmSynchronizationWizard_evtCloseWindow");
}

void frmParameters::gMyFrmRepeaterMode_evtCloseWindow()
{
    const auto unload = [](frmParameters* frm, vb::Err* err) {
        return DeviceWindowOperationsOf().UnloadRepeaterMode(frm, err);
    };
    unloadChild(*this, unload, "gMyFrmRepeaterMode_evtCloseWindow");
}

void frmParameters::connectMenus()
{
    connect(mnuFileImport, &QAction::triggered, this, &frmParameters::mnuFileImport_Click);
    connect(mnuFileExport, &QAction::triggered, this, &frmParameters::mnuFileExport_Click);
    connect(mnuFileExportTSV, &QAction::triggered, this, &frmParameters::mnuFileExportTSV_Click);
    // The options window, modal without owner, when no periodic polling runs; the about window,
    // modal over the main window.
    connect(mnuSettings, &QAction::triggered, this, [] {
        if (mdlGlobalVars::IsPeriodicPollingStopped(true)) frmOptions::ShowModal();
    });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { frmAbout::ShowModal(this); });
    connect(mnuHelpHelp, &QAction::triggered, this, &frmParameters::mnuHelpHelp_Click);
}
