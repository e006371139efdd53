#pragma once
// The server's log "PollHost.log" in its folder: one line a run-time failure, the file opened and
// closed for every line and deleted first once it has grown beyond 10 MiB. The factories of every
// thread write it; a write that fails (the file busy, the disk full) is tried again.
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <QByteArray>
#include <QString>

namespace PollHost {

// How a line reaches the file: open for appending (creating it), write, close. Tests install a
// writer that fails on purpose.
class LogWriter
{
public:
    virtual ~LogWriter();
    virtual bool Append(const QString& path, const QByteArray& line, vb::Err& err) = 0;
};
using LogWriterSeam = platform::Seam<LogWriter>;

namespace mdlError {

constexpr qint64 kMaxLogSize = 10485760;

QString LogPath();
// The line as written: "date and time: module.procedure - number: description" and a line break.
QString LogLine(const QString& module, const QString& procedure, qint32 number, const QString& description);

// Appends one line; callers pass 0 as retry. A failure is tried again up to four attempts in all,
// then reported once by a line of its own ("mdlError", "ErrorLog"); a failure of that is dropped.
void ErrorLog(const QString& module, const QString& procedure, qint32 number, const QString& description,
              qint16 retry = 0);

} // namespace mdlError
} // namespace PollHost
