/*
 * Writes a failure to the log in two steps, trim and then the writer's Append, and repeats both by
 * recursion while either fails. The writer is the one installed in LogWriterSeam or else the local
 * FileLogWriter; trim works on the real file in both cases. Each attempt has its own vb::Err, so
 * the report of a lost line carries the error of the last attempt.
 */
#include "pollserver/server/mdlError.h"

#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QFile>
#include <QFileInfo>

namespace PollHost {

namespace {

constexpr qint16 kLastRetry = 3;

class FileLogWriter : public LogWriter
{
public:
    bool Append(const QString& path, const QByteArray& line, vb::Err& err) override
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            err.raise(vb::errPathFileAccess, QStringLiteral("Path/file access error"));
            return false;
        }
        // A short write counts as a failure, and the flush brings out buffered bytes here, where
        // an error can still be returned, because the result of close is not looked at.
        if (file.write(line) != line.size() || !file.flush()) {
            err.raise(57, QStringLiteral("Device I/O error"));
            return false;
        }
        file.close();
        return true;
    }
};

// A file beyond the limit goes, read-only or not.
bool trim(const QString& path, vb::Err& err)
{
    const QFileInfo info(path);
    // A file of exactly kMaxLogSize bytes stays. The size is tested before the append, so the line
    // that crosses the limit is still written and the next call removes the file.
    if (!info.exists() || info.size() <= mdlError::kMaxLogSize) return true;
    QFile file(path);
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    if (file.remove()) return true;
    err.raise(vb::errPathFileAccess, QStringLiteral("Path/file access error"));
    return false;
}

} // namespace

LogWriter::~LogWriter() = default;

namespace mdlError {

QString LogPath()
{
    return platform::programFile(QStringLiteral("PollHost.log"));
}

QString LogLine(const QString& module, const QString& procedure, qint32 number, const QString& description)
{
    return vb::FormatGeneralDate(platform::clock().Now()) + QStringLiteral(": ") + module + QLatin1Char('.') +
           procedure + QStringLiteral(" - ") + QString::number(number) + QStringLiteral(": ") + description +
           QStringLiteral("\r\n");
}

void ErrorLog(const QString& module, const QString& procedure, qint32 number, const QString& description,
              qint16 retry)
{
    FileLogWriter file;
    LogWriter* writer = LogWriterSeam::get() ? LogWriterSeam::get() : &file;
    const QString path = LogPath();
    vb::Err err;
    if (trim(path, err) &&
        writer->Append(
            path,
            platform::toCodePage(LogLine(module, procedure, number, description), platform::ansiCodePage()),
            err))
        return;
    // With retry 0, 1 and 2 the same entry is tried again; 3 is the fourth attempt and turns to
    // the report, which runs with 4 and matches neither branch, so the recursion ends.
    if (retry < kLastRetry)
        ErrorLog(module, procedure, number, description, qint16(retry + 1));
    else if (retry == kLastRetry)
        ErrorLog(QStringLiteral("mdlError"), QStringLiteral("ErrorLog"), err.number, err.description,
                 qint16(retry + 1));
}

} // namespace mdlError
} // namespace PollHost
