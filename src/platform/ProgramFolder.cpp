/*
 * Builds native paths under the program's folder; the environment variable is read again on each
 * call.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString programFolder()
{
    const QByteArray overridden = qgetenv("ORVALIS_PROGRAM_FOLDER");
    // An empty variable counts as unset. Cleaning also drops a trailing slash before programFile
    // adds its own.
    if (!overridden.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(overridden));
    return QCoreApplication::applicationDirPath();
}

QString nativePath(const QString& windowsPath)
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString programFile(const QString& name)
{
    return programFolder() + QLatin1Char('/') + nativePath(name);
}

} // namespace platform
