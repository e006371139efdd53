/*
 * Judges the command line and either serves, shows the message or writes the class entry.
 * StartedByComponentSystem is the central test: SocketNameOf, NeedsMessage and Main all rest on
 * it. Main does not look for the registration argument, so a caller has to ask IsRegServer first,
 * or that start would bring up the message.
 */
#include "pollserver/server/mdlMain.h"

#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"
#include "platform/Registry.h"
#include "pollchannel/PollChannel.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace PollHost::mdlMain {

using platform::RegRoot;

QString AppTitle()
{
    return QStringLiteral("PollHost");
}

QString StartAloneText()
{
    return QStringLiteral("This is a component of OrvalisMonitor, cannot start alone.");
}

bool IsRegServer(const QStringList& arguments)
{
    return arguments.size() == 1 &&
           arguments.first().compare(QLatin1String(pollchannel::kRegServer), Qt::CaseInsensitive) == 0;
}

bool StartedByComponentSystem(const QStringList& arguments)
{
    // The embedding argument must match in letter case, unlike the registration argument, and an
    // empty socket name does not count as a start by the component system.
    return arguments.size() == 2 && arguments.first() == QLatin1String(pollchannel::kEmbedding) &&
           !arguments.at(1).isEmpty();
}

QString SocketNameOf(const QStringList& arguments)
{
    return StartedByComponentSystem(arguments) ? arguments.at(1) : QString();
}

// The command line is compared as a whole, exactly.
bool NeedsMessage(const QStringList& arguments)
{
    // Without arguments the joined text is empty, so a plain start by hand gets the message.
    return !StartedByComponentSystem(arguments) &&
           arguments.join(QLatin1Char(' ')) != QLatin1String(pollchannel::kNoMessage);
}

bool Main(const QStringList& arguments)
{
    if (NeedsMessage(arguments)) {
        platform::prompts().MsgBox(StartAloneText(), platform::vbInformation, AppTitle());
        return false;
    }
    // A start with the no-message argument also arrives here and gives false: it skips the message
    // but does not serve.
    return StartedByComponentSystem(arguments);
}

bool RegisterServer(QString& problem)
{
    const QString executable = platform::programFolder() + QLatin1Char('/') +
                               QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString key = pollchannel::ClassKey();
    // The key must exist before its values are set; the first step that fails ends the chain, and
    // the problem text then names the key and the registry file.
    if (platform::Registry::CreateKey(RegRoot::HKEY_LOCAL_MACHINE, key) &&
        platform::Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, key,
                                      QLatin1String(pollchannel::kClassIdValue),
                                      QLatin1String(pollchannel::kClassId)) &&
        platform::Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, key,
                                      QLatin1String(pollchannel::kServerValue), executable))
        return true;
    problem = QStringLiteral("cannot write the class entry %1 in %2")
                  .arg(key, platform::Registry::rootFile(RegRoot::HKEY_LOCAL_MACHINE));
    return false;
}

} // namespace PollHost::mdlMain
