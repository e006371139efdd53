// The main of every test executable: an offscreen application with the program's fonts and the
// per-test environment. ctest runs a whole executable (or a shard of it) in one process with brief
// output, so a test that crashes names itself before the process ends, and a shard's children do
// not shard.
#include "platform/ui/FontTable.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

namespace testsupport {
void installPerTestEnvironment();
}

namespace {

// "crashed in Suite.Name\n" of the running test, written by the signal handler as it stands.
char g_running[512];
size_t g_runningLength = 0;

class CrashNamer : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const std::string line =
            std::string("crashed in ") + test.test_suite_name() + '.' + test.name() + '\n';
        g_runningLength = std::min(line.size(), sizeof g_running);
        std::memcpy(g_running, line.data(), g_runningLength);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { g_runningLength = 0; }
};

// Google Test has chosen this shard's tests by the time the program starts; the shard variables
// then go, so that a test that runs one named test of its executable in a child runs it there.
class ShardVariablesRemover : public ::testing::EmptyTestEventListener
{
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
    }
};

void nameAndDie(int signal)
{
    if (g_runningLength > 0) {
        const ssize_t written = write(STDERR_FILENO, g_running, g_runningLength);
        static_cast<void>(written);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installRunListeners()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardVariablesRemover);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CrashNamer);
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, nameAndDie);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installFontTable();
    testsupport::installPerTestEnvironment();
    installRunListeners();
    return RUN_ALL_TESTS();
}
