// The built program on a folder laid out by the run script, offscreen: it starts on the demo
// network, or with --delivered on the delivered database, and the desktop's request to end
// (SIGTERM) ends it normally; a second preparation keeps the first run's database and settings.
// Building the program's target alone, as the run script does on a fresh clone, builds every file
// of the program and installation folders and the demo network.
#include "ProgramRun.h"

#include "support/BuildPaths.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using apptest::kProgramBound;
using apptest::prepareRunFolder;
using apptest::runDatabaseFile;
using apptest::runSettingsFile;

QByteArray digest(const QString& path)
{
    return QCryptographicHash::hash(testsupport::readFile(path), QCryptographicHash::Sha256);
}

// Waits, within the bound, until the started program has written its settings.
bool waitForSettings(QProcess& program)
{
    const QDeadlineTimer deadline(kProgramBound);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        if (testsupport::readFile(runSettingsFile()).contains("POSVERTICALBAR")) return true;
        program.waitForFinished(100);
    }
    return false;
}

QString deliveredDatabase()
{
    return testsupport::installDir() + QStringLiteral("/Database/Orvalis Monitor 4.5.3.mdb");
}

struct Choice
{
    bool delivered;
    QString (*laid)(); // the file the first preparation lays
};

class ProgramRunTest : public ::testing::TestWithParam<Choice>
{
};

INSTANTIATE_TEST_SUITE_P(Databases, ProgramRunTest,
                         ::testing::Values(Choice{false, testsupport::demoDatabasePath},
                                           Choice{true, deliveredDatabase}),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                             return std::string(info.param.delivered ? "Delivered" : "DemoNetwork");
                         });

TEST_P(ProgramRunTest, StartsOnThePreparedFolderAndEndsOnTheRequestToEnd)
{
    // On the day the build made its demo database, the run script lays that very file.
    const QString laidOn = QFileInfo(GetParam().laid()).lastModified().date().toString(Qt::ISODate);
    ASSERT_TRUE(prepareRunFolder(GetParam().delivered, laidOn));
    ASSERT_TRUE(QFile::exists(runDatabaseFile()));
    EXPECT_EQ(digest(runDatabaseFile()), digest(GetParam().laid()));
    QProcess program;
    QProcessEnvironment environment = apptest::runEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(apptest::programPath(), {});
    ASSERT_TRUE(program.waitForStarted(kProgramBound));
    ASSERT_TRUE(waitForSettings(program)) << program.readAllStandardError().toStdString();
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kProgramBound));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(testsupport::readFile(runSettingsFile()).contains("LanguageID"))
        << "the shut-down did not run";

    const QByteArray database = digest(runDatabaseFile());
    const QByteArray settings = testsupport::readFile(runSettingsFile());
    // whatever the second preparation is told, the first one's database stays
    ASSERT_TRUE(prepareRunFolder(!GetParam().delivered));
    EXPECT_EQ(digest(runDatabaseFile()), database) << "the database was laid anew";
    EXPECT_EQ(testsupport::readFile(runSettingsFile()), settings);
}

// What the build tool runs for the run script's target: every file it writes is named there.
TEST(ProgramRunTest, TheRunFolderTargetBuildsEveryFileTheRunScriptLaysOut)
{
    if (testsupport::generatorName() != QLatin1String("Ninja"))
        GTEST_SKIP() << "the build graph is read from Ninja";
    QProcess ninja;
    ninja.start(testsupport::makeProgram(),
                {QStringLiteral("-C"), testsupport::buildDir(), QStringLiteral("-t"),
                 QStringLiteral("commands"), QStringLiteral("run_folder")});
    ASSERT_TRUE(ninja.waitForFinished(kProgramBound));
    ASSERT_EQ(ninja.exitCode(), 0) << ninja.readAllStandardError().toStdString();
    const QString commands = QString::fromLocal8Bit(ninja.readAllStandardOutput());

    int files = 0;
    bool helpPage = false;
    for (const QString& folder : {testsupport::buildProgramDir(), testsupport::installDir()}) {
        QDirIterator found(folder, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QString relative = QDir(testsupport::buildDir()).relativeFilePath(found.next());
            ++files;
            helpPage = helpPage || relative.endsWith(QLatin1String("/OrvalisMonitor.html"));
            EXPECT_TRUE(commands.contains(relative))
                << relative.toStdString() << " is not built with the program";
        }
    }
    EXPECT_GT(files, 10);
    const QString demo = QDir(testsupport::buildDir()).relativeFilePath(testsupport::demoDatabasePath());
    EXPECT_TRUE(commands.contains(demo)) << "the demo network is not built for the run script";
    EXPECT_TRUE(helpPage) << "F1 opens the help page from the program folder";
}

} // namespace
