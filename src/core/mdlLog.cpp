/*
 * Appends quoted lines, stamped with date and time, to the log file in the program folder. LogInfo
 * and LogError each obey their own switch, both off at the start, and hand a tagged text to
 * WriteLogLine, which looks at neither.
 */
#include "core/mdlLog.h"

#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

namespace mdlLog {

bool blnInfoLog = false;
bool blnErrorLog = false;

QString LogFilePath()
{
    return platform::programFile(QStringLiteral("OrvalisMonitor.log"));
}

void LogInfo(const QString& text)
{
    if (blnInfoLog) WriteLogLine(QStringLiteral(":INF - ") + text);
}

void LogError(const QString& text)
{
    if (blnErrorLog) WriteLogLine(QStringLiteral(":ERR - ") + text);
}

bool WriteLogLine(const QString& text)
{
    const QString entry = QLatin1Char('"') + vb::FormatGeneralDate(platform::clock().Now()) + text +
                          QLatin1Char('"') + QStringLiteral("\r\n");
    return platform::appendAnsiFile(LogFilePath(), entry, platform::ansiCodePage());
}

} // namespace mdlLog
