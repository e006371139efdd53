// Builds the demo network's database: orvalis_makedemo INSTALLATION PROGRAM OUTPUT [END].
// INSTALLATION is the build's installation folder (the delivered database in Database/, the demo
// field, the driver configurations), PROGRAM the program folder (the pulse-meter editions). The
// network is written into a copy of the delivered database in an installation of its own; its
// readings end at END ("yyyy-MM-ddTHH:mm:ss", local time), by default at the start of today, so
// that two builds of one day give the same rows. The file is written beside OUTPUT under a
// temporary name and renamed when complete.
#include "app/demo/DemoNetwork.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "database/DatabaseConnection.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/InProcComponent.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool Fail(const QString& text)
{
    std::fprintf(stderr, "orvalis_makedemo: %s\n", qPrintable(text));
    return false;
}

// Every file of the installation but its databases, and the delivered database under the data
// source's name.
bool LayInstallation(const QString& source, const QString& target)
{
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = QDir(source).relativeFilePath(file);
        if (relative.startsWith(QLatin1String("Database/"))) continue;
        const QString copy = target + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(copy).absolutePath());
        if (!QFile::copy(file, copy)) return Fail(QStringLiteral("cannot copy ") + file);
    }
    const QString name = mdlMain::GetDataSourceName(true);
    const QString database = target + QStringLiteral("/Database/") + name;
    QDir().mkpath(QFileInfo(database).absolutePath());
    if (!QFile::copy(source + QStringLiteral("/Database/") + name, database))
        return Fail(QStringLiteral("no delivered database in ") + source);
    QFile::setPermissions(database, QFile::permissions(database) | QFileDevice::WriteOwner);
    return true;
}

bool Build(const QString& installation, const QString& output, const QDateTime& end)
{
    colErreurs errors;
    if (!LayInstallation(installation, mdlMain::GetInstallFolder())) return false;
    // The language modules of the program folder registered, as the installation has them.
    for (const char* module : {"ZRMEnglish4.5.3.so", "ZRMFrench4.5.3.so"}) {
        vb::Err err;
        if (!platform::InProcComponent::RegisterServer(platform::programFile(QLatin1String(module)), false,
                                                       &err))
            return Fail(err.description);
    }
    if (!mdlRegistryFunctions::CheckDataSource(mdlMain::GetDataSourceName(false), errors) ||
        !mdlDatabaseFunctions::OpenDatabaseConnection(errors))
        return Fail(errors.GetString());
    const bool written = demonetwork::WriteDemoNetwork(end, errors);
    colErreurs closing;
    mdlDatabaseFunctions::CloseDatabaseConnection(closing);
    if (!written) return Fail(errors.GetString());

    const QString temporary = output + QStringLiteral(".part");
    QDir().mkpath(QFileInfo(output).absolutePath());
    QFile::remove(temporary);
    // Through the engine, so that the copy holds whatever a log beside the file still holds.
    vb::Err copying;
    if (!DatabaseConnection::CopyFileThroughBackup(
            mdlMain::GetInstallFolder() + QStringLiteral("/Database/") + mdlMain::GetDataSourceName(true),
            temporary, &copying))
        return Fail(QStringLiteral("cannot write ") + temporary + QStringLiteral(": ") + copying.description);
    QFile::remove(output);
    DatabaseConnection::RemoveLogFiles(output);
    if (!QFile::rename(temporary, output)) return Fail(QStringLiteral("cannot write ") + output);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The readers belong to the program's windows' side: an application object, with no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    if (!scratch.isValid()) return Fail(QStringLiteral("no temporary folder")) ? 0 : 1;
    // An installation and a registry of its own; the given program folder.
    qputenv("ProgramFiles", QFile::encodeName(scratch.filePath(QStringLiteral("ProgramFiles"))));
    qputenv("ORVALIS_REGISTRY_DIR", QFile::encodeName(scratch.filePath(QStringLiteral("registry"))));
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: orvalis_makedemo INSTALLATION PROGRAM OUTPUT [END]\n");
        return 2;
    }
    qputenv("ORVALIS_PROGRAM_FOLDER", QFile::encodeName(args.at(1)));
    const QDateTime end = args.size() == 4 ? QDateTime::fromString(args.at(3), Qt::ISODate)
                                           : QDateTime(QDate::currentDate(), QTime(0, 0));
    if (!end.isValid()) return Fail(QStringLiteral("not a date: ") + args.at(3)) ? 0 : 2;
    return Build(QDir(args.at(0)).absolutePath(), QFileInfo(args.at(2)).absoluteFilePath(), end) ? 0 : 1;
}
