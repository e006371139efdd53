#pragma once
#include <QString>

// The application log "OrvalisMonitor.log" in the program folder.
namespace mdlLog {

extern bool blnInfoLog;  // information lines are written
extern bool blnErrorLog; // error lines are written

void LogInfo(const QString& text);
void LogError(const QString& text);
// One quoted entry, whatever the switches say; false when the file could not be written
// (the caller carries on: the entry is dropped).
bool WriteLogLine(const QString& text);
QString LogFilePath();

} // namespace mdlLog
