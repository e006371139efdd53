/*
 * Gives each test a fresh world through a Google Test listener and offers helpers that fill it. At
 * a test's start the listener makes a temporary folder, points the environment variables at it,
 * installs a fake prompt service and a manual clock, resets the settings and then runs the
 * registered hooks; at its end it takes all this down. The accessors read the state the listener
 * holds, so they work only while a test runs. The helpers copy language modules, the delivered
 * database and installation files from the build into the test's folders.
 */
#include "TestEnvironment.h"

#include "BuildPaths.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "model/ProgramSettings.h"
#include "platform/InProcComponent.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/statvfs.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Owns what the running test uses; the pointers are null between tests.
struct State
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePromptService> prompts;
    std::unique_ptr<platform::ManualClock> clock;
};
State g_state;

// A static inside a function is made on first use, so a hook registered by another source file's
// static initialiser finds the list whatever the order of initialisation.
QList<void (*)()>& startHooks()
{
    static QList<void (*)()> hooks;
    return hooks;
}

class PerTestListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        g_state.dir = std::make_unique<QTemporaryDir>();
        const QString root = g_state.dir->path();
        QDir().mkpath(root + QStringLiteral("/registry"));
        QDir().mkpath(root + QStringLiteral("/program"));
        QDir().mkpath(root + QStringLiteral("/ProgramFiles"));
        // The variables are set before the settings and the hooks run, since hooks such as the
        // language modules' registration work on this test's registry. Child processes inherit
        // them as well.
        qputenv("ORVALIS_REGISTRY_DIR", (root + QStringLiteral("/registry")).toLocal8Bit());
        qputenv("ORVALIS_PROGRAM_FOLDER", (root + QStringLiteral("/program")).toLocal8Bit());
        qputenv("ProgramFiles", (root + QStringLiteral("/ProgramFiles")).toLocal8Bit());
        platform::pinLocale(QStringLiteral("en_US"));
        g_state.prompts = std::make_unique<FakePromptService>();
        platform::setPromptService(g_state.prompts.get());
        g_state.clock = std::make_unique<platform::ManualClock>();
        platform::setClock(g_state.clock.get());
        // The program's settings as a start from an empty registry leaves them, whatever the test
        // before changed.
        programsettings::ApplyDefaults();
        for (auto hook : startHooks())
            hook();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // An answer left over means that a prompt the test counted on was never shown.
        if (g_state.prompts && g_state.prompts->pendingAnswers() > 0)
            ADD_FAILURE() << g_state.prompts->pendingAnswers() << " queued prompt answer(s) never used";
        // The platform was given bare pointers, so they are taken back before the objects go. The
        // folder goes last, and its contents with it.
        platform::setPromptService(nullptr);
        platform::setClock(nullptr);
        g_state.prompts.reset();
        g_state.clock.reset();
        g_state.dir.reset();
    }
};

// The tests' folders in memory where the machine offers a shared-memory folder that runs programs
// and has room: the database copy syncs to disk on every commit, and on a disk those syncs cost a
// test more than its own work. A temporary folder the caller chose is kept.
void useMemoryTempFolder()
{
    // 256 shifted left by 20 bits is 268,435,456 bytes, or 256 MiB.
    constexpr unsigned long long kRoom = 256ull << 20;
    const char* memory = "/dev/shm";
    struct statvfs info;
    if (qEnvironmentVariableIsSet("TMPDIR") || statvfs(memory, &info) != 0 || access(memory, W_OK) != 0)
        return;
    // Free room is blocks times block size: with blocks of 4096 bytes, 65,536 free blocks are just
    // enough. The cast keeps the product in 64 bits.
    if ((info.f_flag & (ST_NOEXEC | ST_RDONLY)) != 0 ||
        static_cast<unsigned long long>(info.f_bavail) * info.f_frsize < kRoom)
        return;
    qputenv("TMPDIR", memory);
}

} // namespace

void installPerTestEnvironment()
{
    // Has to come before the first test, because QTemporaryDir looks up TMPDIR when it makes a
    // folder. Google Test owns the appended listener and deletes it.
    useMemoryTempFolder();
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestListener);
}

// Returns true so that a namespace-level constant can be initialised by the call. Hooks run in the
// order they were added, which between source files is not fixed, so one hook should not count on
// another.
bool atEveryTestStart(void (*hook)())
{
    startHooks().append(hook);
    return true;
}

FakePromptService& prompts()
{
    return *g_state.prompts;
}
platform::ManualClock& clock()
{
    return *g_state.clock;
}
// The path differs from test to test, so it must not be kept in a static.
QString tempDir()
{
    return g_state.dir->path();
}
QString programFolder()
{
    return tempDir() + QStringLiteral("/program");
}
QString programFilesDir()
{
    return tempDir() + QStringLiteral("/ProgramFiles");
}
QString registryDir()
{
    return tempDir() + QStringLiteral("/registry");
}
// The environment names them under ctest; a test executable run by hand falls back on the folders
// of the build that made it.
QString sourceDir()
{
    return qEnvironmentVariable("ORVALIS_SOURCE_DIR", builtSourceDir());
}
QString buildProgramDir()
{
    return qEnvironmentVariable("ORVALIS_BUILD_PROGRAM_DIR", builtProgramDir());
}

// The path comes back even when the file cannot be opened; the test is then marked as failed.
QString writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    f.write(content);
    return path;
}

// A missing file and an empty one both give an empty array.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

QString englishModulePath()
{
    return buildProgramDir() + QStringLiteral("/ZRMEnglish4.5.3.so");
}
QString frenchModulePath()
{
    return buildProgramDir() + QStringLiteral("/ZRMFrench4.5.3.so");
}

bool registerLanguageModules()
{
    bool ok = true;
    // Goes on after a failure, so that one run names each module that cannot be registered.
    for (const QString& module : {englishModulePath(), frenchModulePath()}) {
        vb::Err err;
        if (!platform::InProcComponent::RegisterServer(module, false, &err)) {
            ADD_FAILURE() << "cannot register " << module.toStdString() << ": "
                          << err.description.toStdString();
            ok = false;
        }
    }
    return ok;
}

bool registerLanguageModulesAtEveryTestStart()
{
    // The result can be dropped, as a failed registration has already marked the test as failed.
    return atEveryTestStart([] {
        mdlResources::ResetState();
        registerLanguageModules();
    });
}

QString deliveredDatabasePath()
{
    return installDir() + QStringLiteral("/Database/") + mdlMain::GetDataSourceName(true);
}

QString installDeliveredDatabase()
{
    const QString target =
        mdlMain::GetInstallFolder() + QStringLiteral("/Database/") + mdlMain::GetDataSourceName(true);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not replace an existing file, so an earlier copy is removed and the test
    // starts from the delivered content.
    QFile::remove(target);
    if (!QFile::copy(deliveredDatabasePath(), target)) {
        ADD_FAILURE() << "cannot copy the delivered database " << deliveredDatabasePath().toStdString();
        return QString();
    }
    // A copy keeps the build's permissions; the test owns its copy.
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    colErreurs errors;
    if (!mdlRegistryFunctions::CheckDataSource(mdlMain::GetDataSourceName(false), errors)) {
        ADD_FAILURE() << "cannot register the data source: " << errors.GetString().toStdString();
        return QString();
    }
    return target;
}

bool installInstallationFiles()
{
    const QDir source(installDir());
    const QString target = mdlMain::GetInstallFolder();
    QDir().mkpath(target);
    bool ok = true;
    // Only plain files are listed, so subfolders such as the database's are left out.
    for (const QString& name : source.entryList(QDir::Files)) {
        const QString copy = target + QLatin1Char('/') + name;
        // What the test has already put there wins, so a file of its own has to be laid before
        // this call.
        if (QFile::exists(copy)) continue;
        if (!QFile::copy(source.filePath(name), copy)) {
            ADD_FAILURE() << "cannot copy " << name.toStdString() << " into the installation folder";
            ok = false;
        }
    }
    return ok;
}

} // namespace testsupport
