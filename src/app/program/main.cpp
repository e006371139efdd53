// The program's entry point: the user-interface run time, the wiring, then the start-up procedure.
#include "app/AppSeams.h"
#include "mainwindow/mdlMainStartup.h"
#include "platform/ui/FontTable.h"

#include <QApplication>
#include <QMetaObject>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

// The desktop's request to end (SIGTERM) becomes the main window's close request.
void closeOnTerminate(QApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        mdlMain::RequestClose();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The main window's unload ends the program, not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window draws its designed faces with the installed families.
    platform::installFontTable();
    closeOnTerminate(app);
    appseams::InstallAll(mdlMain::MainWindow());
    QMetaObject::invokeMethod(
        &app, [] { mdlMain::Main(); }, Qt::QueuedConnection);
    const int code = app.exec();
    // The windows kept for their next opening go while the application object still lives.
    appseams::UninstallAll();
    return code;
}
