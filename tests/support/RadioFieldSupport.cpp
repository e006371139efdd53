/*
 * Lays a simulated radio field under a test, either as a file in the installation folder or as
 * rows of the open database. For the first, the text is written out and its path handed to the one
 * field object the process shares. For the second, a field file is loaded and passed to the demo
 * network's writer, and the program's collections can then be filled from those rows. A hook puts
 * the shared field and the driver creators back at each test's start. The remaining helpers copy
 * driver and edition files to where the program looks for them.
 */
#include "RadioFieldSupport.h"

#include "BuildPaths.h"
#include "TestEnvironment.h"

#include "app/demo/DemoNetwork.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/ProgramFolder.h"
#include "radio/clsLorvane.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {

// Every test starts from a field that names no file and sleeps no latency, from no driver holder
// (the next use makes one on that field, with the built-in drivers), so nothing a test did to the
// process's field or holder reaches the next one (the settings are put back for every test).
const bool kFieldReset = atEveryTestStart([] {
    const std::shared_ptr<drivers::RadioField> field = drivers::RadioField::Instance();
    field->SetFile(QString());
    field->SetLatency(0);
    ReleaseLorvane();
    for (int i = 0; i < clsLorvane::kFamilyCount; ++i)
        clsLorvane::SetDriverCreator(clsLorvane::Family(i), nullptr);
});

} // namespace

QString fieldFilePath()
{
    return mdlMain::GetInstallFolder() + QLatin1Char('/') + QLatin1String(drivers::RadioField::kFileName);
}

QByteArray demoFieldText()
{
    return readFile(sourceDir() + QStringLiteral("/data/field/demo-field.xml"));
}

std::shared_ptr<drivers::RadioField> installField(const QByteArray& content)
{
    const std::shared_ptr<drivers::RadioField> field = drivers::RadioField::Instance();
    field->SetFile(writeFile(fieldFilePath(), content));
    field->SetLatency(0);
    return field;
}

std::shared_ptr<drivers::RadioField> installDemoField()
{
    const QByteArray text = demoFieldText();
    // An empty text also means the file could not be opened. The failure is not fatal, so the
    // caller still gets a field, laid on the empty text.
    if (text.isEmpty()) ADD_FAILURE() << "the demo field is missing from data/field";
    return installField(text);
}

bool writeDemoFieldToDatabase(colErreurs& errors, bool withModem)
{
    return writeFieldToDatabase(sourceDir() + QStringLiteral("/data/field/demo-field.xml"), errors,
                                withModem);
}

bool writeFieldToDatabase(const QString& fieldFile, colErreurs& errors, bool withModem)
{
    // A field of its own, so that loading the file here leaves the process's field on the file it
    // has.
    drivers::RadioField field;
    field.SetFile(fieldFile);
    QString problem;
    if (!field.Load(problem)) {
        errors.Add(53, problem, QStringLiteral("RadioFieldSupport"),
                   QStringLiteral("writeDemoFieldToDatabase"), QString(), false);
        return false;
    }
    return demonetwork::WriteDevices(field, errors, demonetwork::Parts::devicesAndPaths(), withModem);
}

bool loadDemoNetwork(colErreurs& errors, const std::function<void()>& more)
{
    if (!mdlDatabaseFunctions::BeginTransaction(errors)) return false;
    if (!writeDemoFieldToDatabase(errors)) {
        mdlDatabaseFunctions::RollBackTransaction(errors);
        return false;
    }
    if (more) more();
    // An ASSERT inside the callback only returns from the callback, so the failure is looked up
    // here; a failed EXPECT does not stop the load.
    if (::testing::Test::HasFatalFailure()) {
        mdlDatabaseFunctions::RollBackTransaction(errors);
        return false;
    }
    if (!mdlDatabaseFunctions::CommitTransaction(errors)) return false;
    // The collections are created before InitAllCollections fills them, and only once the rows are
    // committed.
    mdlFunctions::CreateGlobalCollections();
    return mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
}

bool installDriverConfigurations()
{
    QDir().mkpath(mdlMain::GetInstallFolder());
    for (int i = 0; i < clsLorvane::kFamilyCount; ++i) {
        const QString file = clsLorvane::ConfigurationFile(clsLorvane::Family(i));
        const QString target = mdlMain::GetInstallFolder() + QLatin1Char('/') + file;
        // QFile::copy refuses to overwrite, so a file left by an earlier call in the same test
        // goes first.
        QFile::remove(target);
        if (!QFile::copy(installDir() + QLatin1Char('/') + file, target)) {
            ADD_FAILURE() << "the build installed no " << file.toStdString();
            return false;
        }
    }
    return true;
}

bool installEditionFiles()
{
    QDir().mkpath(platform::programFolder());
    // Unlike the driver configurations, a failed copy records no test failure here: the caller has
    // to check the result.
    for (const char* name : {"rivloKEPL.xml", "rivloNBX2.xml", "rivlo.xml"}) {
        const QString target = platform::programFile(QLatin1String(name));
        QFile::remove(target);
        if (!QFile::copy(sourceDir() + QStringLiteral("/data/frames/") + QLatin1String(name), target))
            return false;
    }
    return true;
}

} // namespace testsupport
