// PollHost2.1, the polling server: started by the main program, it serves factories over its local
// socket until the last one ends. See server/mdlMain.h for its command line.
#include "platform/PromptService.h"
#include "platform/ui/QtPromptService.h"
#include "pollserver/server/PollServer.h"
#include "pollserver/server/mdlMain.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

namespace mdlMain = PollHost::mdlMain;

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    if (mdlMain::IsRegServer(arguments)) {
        QCoreApplication app(argc, argv);
        QString problem;
        if (mdlMain::RegisterServer(problem)) return 0;
        std::fprintf(stderr, "PollHost: %s\n", qPrintable(problem));
        return 1;
    }
    if (mdlMain::NeedsMessage(arguments)) {
        QApplication app(argc, argv);
        platform::QtPromptService prompts;
        platform::setPromptService(&prompts);
        mdlMain::Main(arguments);
        platform::setPromptService(nullptr);
        return 0;
    }
    QCoreApplication app(argc, argv);
    if (!mdlMain::Main(arguments)) return 0;
    return PollHost::Serve(mdlMain::SocketNameOf(arguments));
}
