#include "database/mdlFunctionsDatabase.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mdlFunctions {

namespace {

const QString kModule = QStringLiteral("mdlFunctions");
constexpr qint32 kTextError = 9000;
constexpr qint32 kTextBackupFailed = 11038;
constexpr qint32 kTextRestoreFailed = 11037;
constexpr int kPermissionDenied = 70;
constexpr int kFileAccessError = 75;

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
    // A read-only destination stays as it is, as the file system's copy would leave it.
    const QFileInfo target(destination);
    if (target.exists() && (!target.isFile() || !target.permissions().testFlag(QFileDevice::WriteOwner))) {
        err->raise(kPermissionDenied, vb::errorDescription(kPermissionDenied) + QStringLiteral(" '") +
                                          destination + QLatin1Char('\''));
        return false;
    }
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
        // A folder that may not be written is error 70, anything else (a full disk) 75; the
        // system's own reason stays in the record.
        const QFileInfo folder(target.absolutePath());
        const int number = folder.isDir() && !folder.isWritable() ? kPermissionDenied : kFileAccessError;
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
                               mdlResources::GetResString(kTextError));
    return false;
}

} // namespace

bool CopyFile(const QString& source, const QString& destination, colErreurs& errors)
{
    const QString procedure = QStringLiteral("CopyFile");
    vb::Err err;
    // The database file is neither read while another program writes it nor replaced under it:
    // that program's committed writes would be lost. The connection stays as it was.
    if (!mdlDatabaseFunctions::ProbeDatabaseWrite(source, &err) ||
        !mdlDatabaseFunctions::ProbeDatabaseWrite(destination, &err)) {
        err.description =
            QStringLiteral("The database is in use and cannot be copied now: ") + err.description;
        errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    vb::Err closed;
    mdlDatabaseFunctions::GetDatabaseName(&closed);
    const bool wasOpen = !closed;
    colErreurs ignored;
    // The file is copied only while no connection holds it.
    mdlDatabaseFunctions::CloseDatabaseConnection(ignored);
    const bool copied = CopyOver(source, destination, &err);
    const bool reopened = !wasOpen || Reopen(errors);
    if (!copied) {
        errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    if (!reopened) return false;
    QCoreApplication::processEvents();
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
