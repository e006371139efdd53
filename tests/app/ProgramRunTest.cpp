// The built program on a folder laid out by the run script, offscreen: it starts on the delivered
// database, and the desktop's request to end (SIGTERM) ends it normally; a second preparation
// keeps the first run's database and settings.
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr int kBound = 30000;

QString runFolder()
{
    return testsupport::tempDir() + QStringLiteral("/run");
}

QString databaseFile()
{
    return runFolder() +
           QStringLiteral("/ProgramFiles/Quellis-Systems/Orvalis Monitor/Database/Orvalis Monitor 4.5.3.mdb");
}

QString settingsFile()
{
    return runFolder() + QStringLiteral("/registry/HKEY_CURRENT_USER.json");
}

bool prepare()
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVALIS_SKIP_BUILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ORVALIS_BUILD_DIR"),
                       QDir(testsupport::buildProgramDir()).absoluteFilePath(".."));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral("bash"), {testsupport::sourceDir() + QStringLiteral("/scripts/run"),
                                          QStringLiteral("--prepare-only"), runFolder()});
    return script.waitForFinished(kBound) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

QByteArray digest(const QString& path)
{
    return QCryptographicHash::hash(testsupport::readFile(path), QCryptographicHash::Sha256);
}

// Waits, within the bound, until the started program has written its settings.
bool waitForSettings(QProcess& program)
{
    const QDeadlineTimer deadline(kBound);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        if (testsupport::readFile(settingsFile()).contains("POSVERTICALBAR")) return true;
        program.waitForFinished(100);
    }
    return false;
}

TEST(ProgramRunTest, StartsOnThePreparedFolderAndEndsOnTheRequestToEnd)
{
    ASSERT_TRUE(prepare());
    ASSERT_TRUE(QFile::exists(databaseFile()));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVALIS_REGISTRY_DIR"), runFolder() + QStringLiteral("/registry"));
    environment.insert(QStringLiteral("ProgramFiles"), runFolder() + QStringLiteral("/ProgramFiles"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("ORVALIS_PROGRAM_FOLDER"));
    program.setProcessEnvironment(environment);
    program.start(testsupport::buildProgramDir() + QStringLiteral("/OrvalisMonitor4.5.3"), {});
    ASSERT_TRUE(program.waitForStarted(kBound));
    ASSERT_TRUE(waitForSettings(program)) << program.readAllStandardError().toStdString();
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kBound));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QByteArray database = digest(databaseFile());
    const QByteArray settings = testsupport::readFile(settingsFile());
    ASSERT_TRUE(prepare());
    EXPECT_EQ(digest(databaseFile()), database) << "the database was laid anew";
    EXPECT_EQ(testsupport::readFile(settingsFile()), settings);
}

} // namespace
