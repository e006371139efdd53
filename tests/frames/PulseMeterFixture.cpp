/*
 * Builds the world each pulse-meter test runs in and turns what the demo field recorded into plain
 * strings a test can compare. Set-up clears global state, loads the demo network, opens the port
 * over a recording link and then wipes both recordings, so a test sees its own traffic from the
 * start. Tests fetch stored records by radio address, build readers on them, change what a module
 * holds and read back calls, frames or channels. Tear-down releases the globals before the
 * database goes.
 */
#include "PulseMeterFixture.h"

#include "core/mdlMain.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "frames/FrameDescription.h"
#include "model/clsModuleFinal.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "platform/ProgramFolder.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace frametest {

namespace {

constexpr qint32 kDemoPort = 1;

} // namespace

// A fatal failure here makes the test framework skip the test body, but TearDown still runs.
void PulseMeterTest::SetUp()
{
    DatabaseTest::SetUp();
    ASSERT_TRUE(testsupport::registerLanguageModules());
    mdlVyxCom::ResetState();
    mdlGlobalVars::ResetState();
    // Descriptions stay cached between tests, so they are dropped before the edition files are
    // installed.
    frames::ForgetFrameDescriptions();
    ASSERT_TRUE(testsupport::installDriverConfigurations());
    ASSERT_TRUE(testsupport::installEditionFiles());
    field = testsupport::installDemoField();
    link = std::make_shared<RequestLink>(field);
    CreateLorvane(link);

    ASSERT_TRUE(Open());
    colErreurs errors;
    ASSERT_TRUE(testsupport::loadDemoNetwork(errors)) << errors.GetString().toStdString();

    QString message;
    ASSERT_TRUE(mdlVyxCom::OpenCom(kDemoPort, message, 0, 2000, true, errors))
        << message.toStdString() << errors.GetString().toStdString();
    // Opening the port may already have talked to the modem; those calls must not count in a
    // test's expectations.
    field->ClearModemCalls();
    link->requests.clear();
}

void PulseMeterTest::TearDown()
{
    ReleaseLorvane();
    mdlVyxCom::ResetState();
    mdlFunctions::ReleaseGlobalCollections();
    DatabaseTest::TearDown();
}

// Returns the shared record itself, so a profile set on it is seen by readers built later. An
// unknown address marks the test failed and gives null.
std::shared_ptr<clsModuleFinal> PulseMeterTest::Module(const QString& address)
{
    for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
        if (module->strAdresseRadio() == address) return module;
    ADD_FAILURE() << "no module " << address.toStdString();
    return nullptr;
}

std::unique_ptr<clsRivlo> PulseMeterTest::Reader(const QString& address)
{
    auto reader = std::make_unique<clsRivlo>();
    reader->setModuleFinal(Module(address));
    EXPECT_TRUE(reader->InitFields()) << address.toStdString();
    EXPECT_TRUE(reader->InitializeCheminsRepeteur()) << address.toStdString();
    // Filling the fields already asks the editions for stored values; clearing leaves a test with
    // what its own commands cause.
    editions.calls.clear();
    return reader;
}

QStringList PulseMeterTest::ModemCalls() const
{
    QStringList calls;
    for (const drivers::ModemCall& call : field->ModemCalls()) {
        if (call.operation.startsWith(QLatin1String("RadioExchange")))
            calls.append(call.operation + QStringLiteral("(path='") + call.arguments.value(2).toString() +
                         QStringLiteral("')"));
        else
            calls.append(call.operation + QLatin1Char('(') + call.arguments.value(0).toString() +
                         QLatin1Char(')'));
    }
    return calls;
}

QStringList PulseMeterTest::Frames() const
{
    QStringList frames;
    for (const drivers::ModemCall& call : field->ModemCalls())
        if (call.operation.startsWith(QLatin1String("RadioExchange")))
            frames.append(call.arguments.value(1).toString());
    return frames;
}

// A missing list gives "<nothing>", which a comparison can tell from an empty list.
QStringList PulseMeterTest::Channels(const std::shared_ptr<colSensors>& sensors)
{
    QStringList channels;
    if (!sensors) return {QStringLiteral("<nothing>")};
    for (const SensorRef& sensor : sensors->NewEnum())
        channels.append(sensor->Name + QLatin1Char('=') + sensor->Value);
    return channels;
}

void PulseMeterTest::Hold(const QString& address, const char* name, const QString& value)
{
    // A failed assertion leaves this helper but not the calling test.
    ASSERT_TRUE(field->SetHeld(address, QLatin1String(name), value)) << name;
}

QString PulseMeterTest::Held(const QString& address, const char* name) const
{
    return field->Held(address, QLatin1String(name));
}

QString PulseMeterTest::Text(qint32 id)
{
    return mdlResources::GetResString(id);
}

} // namespace frametest
