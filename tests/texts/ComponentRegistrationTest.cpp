// Registration of the language modules and creation by ProgID: the class entry the register
// function writes, what creation refuses with error 429, and the registration tool.
#include "support/TestEnvironment.h"

#include "core/clsResources.h"
#include "platform/InProcComponent.h"
#include "platform/Registry.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using platform::RegRoot;
namespace InProc = platform::InProcComponent;

// Exercises the path from a library file through its registry entry to a created object, and back
// again on removal. Small helpers read the registered path, try a creation and return its error
// number, and start the registration tool as a separate process. The tests go through the same
// steps by direct calls and through the tool, and both work on the same registry. Creation depends
// on an entry written beforehand, so each test registers what it needs first.
const QString kComponentRegistrationTestEnglishProgID = QStringLiteral("ZRMEnglish453.clsResourcesEnglish");
const QString kFrenchProgID = QStringLiteral("ZRMFrench453.clsResourcesFrench");

QString registeredServer(const QString& progID)
{
    // The library path is read as the value InprocServer32 of the ProgID's own key. A missing
    // value comes back as an empty string, which the tool test takes as "not registered".
    const auto value = platform::Registry::QueryValue(RegRoot::HKEY_LOCAL_MACHINE,
                                                      QStringLiteral("SOFTWARE\\Classes\\") + progID,
                                                      QStringLiteral("InprocServer32"));
    return value ? value->text : QString();
}

// Returns 0 when creation succeeds. It also checks that a null object and a set error go together,
// so callers need to look at the number alone. The object is released on return and does not
// outlive the call.
int creationError(const QString& progID)
{
    vb::Err err;
    std::unique_ptr<platform::ComObject> object = InProc::CreateObject(progID, &err);
    EXPECT_EQ(object == nullptr, err.isSet());
    return err.number;
}

// A library that is loaded but is no component.
QString qtCoreLibrary()
{
    Dl_info info{};
    // dladdr finds the file that holds a given address; qVersion belongs to QtCore, so its path
    // names a valid shared library. It returns 0 on failure.
    EXPECT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &info), 0);
    return QString::fromLocal8Bit(info.dli_fname);
}

int runRegsvr(const QStringList& arguments)
{
    QProcess tool;
    tool.start(testsupport::buildProgramDir() + QStringLiteral("/regsvr"), arguments);
    // A tool that does not start, runs longer than a minute or crashes gives -1, which cannot be
    // confused with the exit codes 0, 1 and 2 the test expects.
    if (!tool.waitForFinished(60000)) return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

TEST(ComponentRegistration, RegisterWritesTheClassEntryAndUnregisterRemovesIt)
{
    for (const auto& [path, progID] :
         {std::pair{testsupport::englishModulePath(), kComponentRegistrationTestEnglishProgID},
          std::pair{testsupport::frenchModulePath(), kFrenchProgID}}) {
        EXPECT_EQ(creationError(progID), 429) << "not registered yet";
        vb::Err err;
        ASSERT_TRUE(InProc::RegisterServer(path, false, &err)) << err.description.toStdString();
        // Canonical paths are compared so that links or relative parts in either spelling make no
        // difference.
        EXPECT_EQ(QFileInfo(registeredServer(progID)).canonicalFilePath(),
                  QFileInfo(path).canonicalFilePath());
        EXPECT_EQ(creationError(progID), 0);

        // The second argument selects removal. Afterwards the whole ProgID key must be gone, not
        // just its value, and creation must fail as it did before.
        ASSERT_TRUE(InProc::RegisterServer(path, true, &err));
        EXPECT_FALSE(platform::Registry::KeyExists(RegRoot::HKEY_LOCAL_MACHINE,
                                                   QStringLiteral("SOFTWARE\\Classes\\") + progID));
        EXPECT_EQ(creationError(progID), 429);
        EXPECT_TRUE(InProc::RegisterServer(path, true, &err)) << "removing what is not there succeeds";
    }
}

TEST(ComponentRegistration, ProgIDsCompareWithoutLetterCase)
{
    ASSERT_TRUE(testsupport::registerLanguageModules());
    EXPECT_EQ(creationError(QStringLiteral("zrmenglish453.CLSRESOURCESENGLISH")), 0);
}

TEST(ComponentRegistration, CreationFailsWith429)
{
    // With the real modules registered, the unregistered ProgID fails for its own name and not
    // because the registry is empty.
    ASSERT_TRUE(testsupport::registerLanguageModules());
    const QString garbage =
        testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/garbage.so"), "not a library");
    struct Row
    {
        const char* what;
        QString progID;
        QString server; // written as the class entry; empty: none written
    };
    const Row rows[] = {
        {"empty ProgID", QString(), QString()},
        {"unregistered ProgID", QStringLiteral("ZRMGerman453.clsResourcesGerman"), QString()},
        {"missing library", QStringLiteral("Test.Missing"),
         testsupport::tempDir() + QStringLiteral("/none.so")},
        {"library that does not load", QStringLiteral("Test.Garbage"), garbage},
        {"library without the factory", QStringLiteral("Test.NoFactory"), qtCoreLibrary()},
        {"module that does not hold the class", QStringLiteral("ZRMFrench999.clsResourcesFrench"),
         testsupport::englishModulePath()},
    };
    for (const Row& row : rows) {
        if (!row.server.isEmpty()) {
            // Writes the entry directly, without going through the library, so that even a path to
            // no file can be registered. Creation then gets as far as the library and has to fail
            // there, with the same number and text for each cause.
            ASSERT_TRUE(InProc::RegisterClass(row.progID, row.server)) << row.what;
        }
        vb::Err err;
        EXPECT_EQ(InProc::CreateObject(row.progID, &err), nullptr) << row.what;
        EXPECT_EQ(err.number, 429) << row.what;
        EXPECT_EQ(err.description, QStringLiteral("ActiveX component can't create object")) << row.what;
    }
}

TEST(ComponentRegistration, RegisteringSomethingThatIsNoComponentFails)
{
    const QString garbage =
        testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/garbage.so"), "not a library");
    // Three different obstacles: a file that is no library, a library that loads but is no
    // component, and a path with no file. Each must report failure with some description; the
    // wording is left open.
    for (const QString& path :
         {garbage, qtCoreLibrary(), testsupport::tempDir() + QStringLiteral("/none.so")}) {
        vb::Err err;
        EXPECT_FALSE(InProc::RegisterServer(path, false, &err)) << path.toStdString();
        EXPECT_FALSE(err.description.isEmpty());
    }
}

TEST(ComponentRegistration, ToolRegistersAndUnregisters)
{
    const QString module = testsupport::frenchModulePath();
    EXPECT_EQ(runRegsvr({QStringLiteral("/s"), module}), 0);
    EXPECT_FALSE(registeredServer(kFrenchProgID).isEmpty()) << "written into the registry this test shares";
    // The tool wrote the entry from another process, and creation here must find it without any
    // registration call of its own.
    EXPECT_EQ(creationError(kFrenchProgID), 0);

    EXPECT_EQ(runRegsvr({QStringLiteral("/u"), QStringLiteral("/s"), module}), 0);
    EXPECT_TRUE(registeredServer(kFrenchProgID).isEmpty());

    // Exit code 2 stands for a wrong argument list, here no module or two of them; 1 means that
    // the arguments were fine but the registration failed.
    EXPECT_EQ(runRegsvr({}), 2);
    EXPECT_EQ(runRegsvr({module, module}), 2);
    EXPECT_EQ(runRegsvr({QStringLiteral("/s"), testsupport::tempDir() + QStringLiteral("/none.so")}), 1);
}

} // namespace
