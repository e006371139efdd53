/*
 * Lays out the folder the built program runs in and gives the paths and environment to run it
 * there. The database and settings paths and the environment all start from runFolder, so they
 * agree with a preparation made on its default folder. Preparation comes first, as the other
 * functions only name places and create nothing.
 */
#include "ProgramRun.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QProcess>

namespace apptest {

QString runFolder()
{
    return testsupport::tempDir() + QStringLiteral("/run");
}

QString runDatabaseFile()
{
    return runFolder() +
           QStringLiteral("/ProgramFiles/Quellis-Systems/Orvalis Monitor/Database/Orvalis Monitor 4.5.3.mdb");
}

QString runSettingsFile()
{
    return runFolder() + QStringLiteral("/registry/HKEY_CURRENT_USER.json");
}

bool prepareRunFolder(bool delivered, const QString& today, const QString& folder)
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVALIS_SKIP_BUILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ORVALIS_BUILD_DIR"),
                       QDir(testsupport::buildProgramDir()).absoluteFilePath(".."));
    // Set only when a day is given; otherwise the script keeps whatever the inherited environment
    // says.
    if (!today.isEmpty()) environment.insert(QStringLiteral("ORVALIS_DEMO_TODAY"), today);
    script.setProcessEnvironment(environment);
    QStringList arguments = {testsupport::sourceDir() + QStringLiteral("/scripts/run"),
                             QStringLiteral("--prepare-only")};
    if (delivered) arguments << QStringLiteral("--delivered");
    script.start(QStringLiteral("bash"), arguments << folder);
    // The wait is false when the script did not start or outlasts the bound. The exit status is
    // tested before the code, which means nothing after a crash.
    return script.waitForFinished(kProgramBound) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

QProcessEnvironment runEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVALIS_REGISTRY_DIR"), runFolder() + QStringLiteral("/registry"));
    environment.insert(QStringLiteral("ProgramFiles"), runFolder() + QStringLiteral("/ProgramFiles"));
    // A value set in the calling shell would otherwise be passed on to the program.
    environment.remove(QStringLiteral("ORVALIS_PROGRAM_FOLDER"));
    return environment;
}

QString programPath()
{
    return testsupport::buildProgramDir() + QStringLiteral("/OrvalisMonitor4.5.3");
}

} // namespace apptest
