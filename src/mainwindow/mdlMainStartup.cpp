#include "mainwindow/mdlMainStartup.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlINIFiles.h"
#include "core/mdlLog.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/frmApropos.h"
#include "core/ui/mdlScreenFunctions.h"
#include "mainwindow/frmParameters.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/mdlVyxCom.h"
#include "radio/ui/frmConnection.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace mdlMain {

bool blnStartingUp = false;

namespace {

QPointer<frmParameters> g_mainWindow;
bool g_created = false;
bool g_closeRequested = false;

const qint32 kTextNotConnected = 12032;
const QString kIniFile = QStringLiteral("OrvalisMonitor.ini");

bool readSwitch(const QString& key, bool& value, vb::Err* err)
{
    const QString text = mdlINIFiles::ReadINI(QStringLiteral("LOG"), key, kIniFile, QStringLiteral("0"));
    return vb::CBool(text, value, err);
}

// The window's unload: its shut-down runs, then it goes, and with it the program (no other window
// keeps it running).
void unloadMainWindow()
{
    if (g_mainWindow) {
        frmParameters* frm = g_mainWindow;
        g_mainWindow = nullptr;
        frm->close();
        frm->deleteLater();
    }
    QCoreApplication::quit();
}

void closePort()
{
    if (g_mainWindow && g_mainWindow->gMyFrmConnection()) {
        g_mainWindow->gMyFrmConnection()->ClosePort();
        return;
    }
    // Before the start-up made the port window (which reads the loaded network), the port is
    // closed here as that window would.
    if (mdlVyxCom::IsComOpen()) {
        mdlVyxCom::CloseCom();
        return;
    }
    platform::prompts().MsgBox(mdlResources::GetResString(kTextNotConnected), platform::vbExclamation,
                               mdlMain::GetAppTitle());
}

// Main's handler: the record, the error window, the port closed; then the splash goes and the
// program ends, which the handler alone would leave running.
void fail(colErreurs& errors, const vb::Err& err)
{
    errors.AddRuntime(err, QStringLiteral("mdlMain"), QStringLiteral("Main"));
    core::ShowErrors(errors);
    closePort();
    mdlScreenFunctions::UnloadSplash();
    unloadMainWindow();
}

} // namespace

frmParameters* MainWindow()
{
    if (!g_created) {
        g_created = true;
        g_mainWindow = new frmParameters();
        g_mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(g_mainWindow, &QObject::destroyed, QCoreApplication::instance(),
                         [] { QCoreApplication::quit(); });
    }
    return g_mainWindow;
}

void RequestClose()
{
    if (blnStartingUp) {
        // Every message the start-up shows from now on (its error window) is closed as it comes.
        if (!g_closeRequested) {
            g_closeRequested = true;
            auto* closer = new QTimer(QCoreApplication::instance());
            QObject::connect(closer, &QTimer::timeout, closer, [closer] {
                if (!blnStartingUp) {
                    closer->deleteLater();
                    return;
                }
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            });
            closer->start(100);
        }
        return;
    }
    if (g_mainWindow)
        g_mainWindow->close();
    else
        QCoreApplication::quit();
}

void ResetState()
{
    g_closeRequested = false;
    delete g_mainWindow.data();
    g_mainWindow = nullptr;
    g_created = false;
    blnStartingUp = false;
}

void Main()
{
    colErreurs errors;
    vb::Err err;
    if (!frmApropos::ShowSplash(&err)) {
        fail(errors, err);
        return;
    }
    QCoreApplication::processEvents();
    bool infoLog = false;
    bool errorLog = false;
    if (!readSwitch(QStringLiteral("InfoActivate"), infoLog, &err) ||
        !readSwitch(QStringLiteral("ErrorActivate"), errorLog, &err)) {
        fail(errors, err);
        return;
    }
    mdlLog::blnInfoLog = infoLog;
    mdlLog::blnErrorLog = errorLog;
    mdlLog::LogInfo(QString());
    mdlLog::LogInfo(QString());
    mdlLog::LogInfo(QStringLiteral("--- -- - Application START - -- ---"));

    blnStartingUp = true;
    frmParameters* frm = MainWindow();
    if (!frm || !frm->OpenWindow(errors)) {
        if (errors.Count() > 0) core::ShowErrors(errors);
        unloadMainWindow();
    }
    blnStartingUp = false;
    if (g_closeRequested) {
        g_closeRequested = false;
        RequestClose();
    }
}

} // namespace mdlMain
