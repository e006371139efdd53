#include "database/mdlFunctionsDatabase.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/DatabaseConnection.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

namespace mdlFunctions {

namespace {

const QString kModule = QStringLiteral("mdlFunctions");
constexpr qint32 kTextBackupFailed = 11038;
constexpr qint32 kTextRestoreFailed = 11037;
constexpr int kPermissionDenied = 70;
constexpr QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// A destination that exists but is no file, or that may not be written, stays as it is, as the file
// system's copy would leave it.
bool DestinationWritable(const QString& destination, vb::Err* err)
{
    const QFileInfo target(destination);
    if (!target.exists() || (target.isFile() && target.permissions().testFlag(QFileDevice::WriteOwner)))
        return true;
    err->raise(kPermissionDenied, vb::errorDescription(kPermissionDenied) + QStringLiteral(" '") +
                                      destination + QLatin1Char('\''));
    return false;
}

// A folder that may not be written is error 70, anything else (a full disk) 75; the system's own
// reason goes into the record's description.
int WriteFailureNumber(const QFileInfo& target)
{
    const QFileInfo folder(target.absolutePath());
    return folder.isDir() && !folder.isWritable() ? kPermissionDenied : vb::errPathFileAccess;
}

// The destination is replaced only by a complete copy: a copy that fails half-way leaves it as
// it was.
bool CopyOver(const QString& source, const QString& destination, vb::Err* err)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly)) {
        err->raise(vb::errFileNotFound, vb::errorDescription(vb::errFileNotFound) + QStringLiteral(" '") +
                                            source + QLatin1Char('\''));
        return false;
    }
    if (!DestinationWritable(destination, err)) return false;
    const QFileInfo target(destination);
    QSaveFile out(destination);
    out.setDirectWriteFallback(false);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QString reason = out.errorString();
    char buffer[64 * 1024];
    while (ok && !in.atEnd()) {
        const qint64 n = in.read(buffer, sizeof buffer);
        ok = n >= 0 && platform::writeAll(out, buffer, n, reason);
        if (n < 0) reason = in.errorString();
    }
    if (ok && !out.commit()) {
        ok = false;
        reason = out.errorString();
    }
    if (!ok) {
        out.cancelWriting();
        const int number = WriteFailureNumber(target);
        err->raise(number, vb::errorDescription(number) + QStringLiteral(" '") + destination +
                               QStringLiteral("': ") + reason);
    }
    return ok;
}

// The connection again after a copy. When the file no longer takes writes (made read-only, or
// locked by another program meanwhile), the reason is recorded and a connection that reads is
// kept, so that the program goes on with the database as the file holds it.
bool Reopen(colErreurs& errors)
{
    colErreurs opening;
    if (mdlDatabaseFunctions::OpenDatabaseConnection(opening)) return true;
    for (int i = 1; i <= opening.Count(); ++i) {
        const auto record = opening.Item(i);
        errors.AddRuntime(vb::makeErr(record->lNumErreur(), record->szDescription()), kModule,
                          QStringLiteral("CopyFile"));
    }
    colErreurs ignored;
    mdlDatabaseFunctions::OpenDatabaseConnection(ignored, false);
    return false;
}

bool CopyDatabase(const QString& source, const QString& destination, qint32 failureText)
{
    colErreurs errors;
    if (CopyFile(source, destination, errors)) return true;
    if (errors.Count() > 0) core::ShowErrors(errors);
    const QString description = errors.Count() > 0 ? errors.Item(errors.Count())->szDescription() : QString();
    platform::prompts().MsgBox(mdlResources::GetResString(failureText) + description, platform::vbCritical,
                               mdlResources::GetResString(sharedtexts::kError));
    return false;
}

// A copy under way is named destination, ".copying-" and six letters or digits until it is whole:
// one that is still there was left by a program killed while copying, whatever the engine had
// written of it by then (nothing, zeros, part of the pages). The mark is the program's own and
// under the write lock no other copy of this database is under way: every file of that name is
// such a leftover. Files named otherwise beside the copy are left alone, as a user may have named
// them so.
const QString kCopySuffix = QStringLiteral(".copying-");

void RemoveLeftoverCopies(const QString& destination)
{
    const QFileInfo target(destination);
    // A leftover's log and journal files go with it.
    const QRegularExpression leftover(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName() + kCopySuffix) +
                                            QStringLiteral("[A-Za-z0-9]{6}(-wal|-shm|-journal)?")));
    const QDir folder = target.absoluteDir();
    const QStringList names =
        folder.entryList({target.fileName() + kCopySuffix + QStringLiteral("??????*")}, QDir::Files);
    for (const QString& name : names)
        if (leftover.match(name).hasMatch()) QFile::remove(folder.filePath(name));
}

// A database copied by copier into a new file beside destination, which then takes its place with
// no log of an earlier file left beside it; the destination is replaced only by a complete copy.
bool CopyThroughNewFile(const QString& destination,
                        const std::function<bool(const QString&, vb::Err*)>& copier, vb::Err* err)
{
    RemoveLeftoverCopies(destination);
    const QFileInfo target(destination);
    QTemporaryFile copy(destination + kCopySuffix + QStringLiteral("XXXXXX"));
    bool ok = copy.open();
    if (!ok) {
        const int number = WriteFailureNumber(target);
        err->raise(number, vb::errorDescription(number) + QStringLiteral(" '") + destination +
                               QStringLiteral("': ") + copy.errorString());
    }
    if (ok) {
        copy.setPermissions(target.exists() ? QFile(destination).permissions() : kNewFilePermissions);
        copy.close();
        vb::Err engine;
        ok = copier(copy.fileName(), &engine);
        if (!ok) {
            const int number = WriteFailureNumber(target);
            err->raise(number, vb::errorDescription(number) + QStringLiteral(" '") + destination +
                                   QStringLiteral("': ") + engine.description);
            err->engineCode = engine.engineCode;
        }
    }
    if (ok) DatabaseConnection::RemoveLogFiles(destination);
    if (ok && std::rename(QFile::encodeName(copy.fileName()).constData(),
                          QFile::encodeName(destination).constData()) != 0) {
        ok = false;
        err->raise(vb::errPathFileAccess, vb::errorDescription(vb::errPathFileAccess) + QStringLiteral(" '") +
                                              destination + QStringLiteral("': ") +
                                              QString::fromLocal8Bit(std::strerror(errno)));
    }
    return ok;
}

// The connection's database into destination through the engine's backup, under the write lock:
// another program's commit can neither tear the copy nor fall between the copy and what the
// caller's transaction does next. The lock taken here for the copy alone ends with it; a
// transaction the caller holds goes on.
bool BackupOwnFile(const QString& destination, vb::Err* err)
{
    if (!DestinationWritable(destination, err)) return false;
    const bool ownLock = !mdlDatabaseFunctions::InTransaction();
    if (!mdlDatabaseFunctions::BeginWriteTransaction(err)) return false;
    const bool ok = CopyThroughNewFile(destination, mdlDatabaseFunctions::BackupConnection, err);
    colErreurs ignored;
    if (ownLock) mdlDatabaseFunctions::RollBackTransaction(ignored);
    return ok;
}

// Whether the file begins as every database file of the engine does.
bool IsDatabaseFile(const QString& path)
{
    QFile file(path);
    static const QByteArray kHeader("SQLite format 3\0", 16);
    return file.open(QIODevice::ReadOnly) && file.read(kHeader.size()) == kHeader;
}

// The source into the connection's database through the engine's backup: the connection stays
// open and another program's locks are waited for as for any write.
bool RestoreOwnFile(const QString& source, vb::Err* err)
{
    if (!QFileInfo(source).isFile()) {
        err->raise(vb::errFileNotFound, vb::errorDescription(vb::errFileNotFound) + QStringLiteral(" '") +
                                            source + QLatin1Char('\''));
        return false;
    }
    if (mdlDatabaseFunctions::InTransaction()) {
        err->raise(vb::errPathFileAccess,
                   QStringLiteral("The database cannot be replaced inside a transaction."));
        return false;
    }
    return mdlDatabaseFunctions::RestoreConnection(source, err);
}

// Neither file is the connection's: the copy of the file system, with the connection closed.
bool CopyOtherFile(const QString& source, const QString& destination, colErreurs& errors, vb::Err* err)
{
    vb::Err closed;
    mdlDatabaseFunctions::GetDatabaseName(&closed);
    const bool wasOpen = !closed;
    colErreurs ignored;
    mdlDatabaseFunctions::CloseDatabaseConnection(ignored);
    // A database that another program may be writing is read through the engine, its log with it.
    bool copied = false;
    if (!IsDatabaseFile(source))
        copied = CopyOver(source, destination, err);
    else if (DestinationWritable(destination, err))
        copied = CopyThroughNewFile(
            destination,
            [&source](const QString& copy, vb::Err* engine) {
                return DatabaseConnection::CopyFileThroughBackup(source, copy, engine);
            },
            err);
    const bool reopened = !wasOpen || Reopen(errors);
    return copied && reopened;
}

} // namespace

bool CopyFile(const QString& source, const QString& destination, colErreurs& errors)
{
    vb::Err err;
    const bool fromOwn = mdlDatabaseFunctions::IsConnectionFile(source);
    const bool toOwn = mdlDatabaseFunctions::IsConnectionFile(destination);
    bool ok = true;
    if (fromOwn && !toOwn) {
        ok = BackupOwnFile(destination, &err);
    } else if (toOwn && !fromOwn) {
        ok = RestoreOwnFile(source, &err);
    } else if (!fromOwn) {
        ok = CopyOtherFile(source, destination, errors, &err);
    }
    if (err) errors.AddRuntime(err, kModule, QStringLiteral("CopyFile"));
    if (!ok) return false;
    // No handler may run inside the caller's transaction: its writes would join it.
    if (!mdlDatabaseFunctions::InTransaction()) QCoreApplication::processEvents();
    return true;
}

bool BackupDatabase(const QString& databasePath)
{
    return CopyDatabase(databasePath + QStringLiteral(".mdb"), databasePath + QStringLiteral(".mdb.tmp"),
                        kTextBackupFailed);
}

bool RestoreDatabase(const QString& databasePath)
{
    return CopyDatabase(databasePath + QStringLiteral(".mdb.tmp"), databasePath + QStringLiteral(".mdb"),
                        kTextRestoreFailed);
}

} // namespace mdlFunctions
