#include "database/mdlFunctionsDatabase.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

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
        ok = n >= 0 && out.write(buffer, n) == n;
        if (!ok) reason = n < 0 ? in.errorString() : out.errorString();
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
    colErreurs ignored;
    // The file is copied only while no connection holds it.
    mdlDatabaseFunctions::CloseDatabaseConnection(ignored);
    vb::Err err;
    const bool copied = CopyOver(source, destination, &err);
    mdlDatabaseFunctions::OpenDatabaseConnection(ignored);
    if (!copied) {
        errors.AddRuntime(err, kModule, QStringLiteral("CopyFile"));
        return false;
    }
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
