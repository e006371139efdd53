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
        err->raise(70, vb::errorDescription(70) + QStringLiteral(" '") + destination + QLatin1Char('\''));
        return false;
    }
    QSaveFile out(destination);
    out.setDirectWriteFallback(false);
    bool ok = out.open(QIODevice::WriteOnly);
    char buffer[64 * 1024];
    while (ok && !in.atEnd()) {
        const qint64 n = in.read(buffer, sizeof buffer);
        ok = n >= 0 && out.write(buffer, n) == n;
    }
    ok = ok && out.commit();
    if (!ok) {
        out.cancelWriting();
        err->raise(75, vb::errorDescription(75) + QStringLiteral(" '") + destination + QLatin1Char('\''));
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
