/*
 * Runs polling passes from the client side against a separate server process and compares what
 * comes back with the simulated radio field. A test gets a factory, registers modules on it, calls
 * StartPoll with a driver and possibly a modem, then waits for the pass to end while events gather
 * in `heard`. A pass runs asynchronously, so its outcome can be checked only after WaitForPasses
 * or WaitUntil. The handler in onEvent runs inside the pass, which is where tests stop, restart or
 * release a factory. Pass counts, `heard` and the server log accumulate over the passes of one
 * test.
 */
#include "ServerFixture.h"

#include "core/mdlResources.h"

#include "core/colErreurs.h"
#include "platform/Registry.h"
#include "pollchannel/PollChannel.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/mdlGlobalVars.h"

#include <QFile>

#include <gtest/gtest.h>

namespace globals = mdlGlobalVars;
using globals::PollFamily;

namespace pstest {
namespace {

// The temperature driver takes its request in the same string it answers in, so an answer that
// never arrived would leave exactly this text behind.
const QString kTemperatureRequest = QStringLiteral("<Temperature Accuracy='0' />");

// Ties together the slot a factory sits in, the type its modules are registered under and the
// driver name the field reports. Two rows share one driver name, so the name alone does not
// identify a family.
struct Family
{
    PollFamily slot;
    asyncModuleType type;
    const char* driver;
};

// The six families, each with the field's modules of its driver (the sensor modules shared out
// between the two sensor families).
const Family kFamilies[] = {
    {PollFamily::Rivlo, asyncRivlo, "Rivlo"},        {PollFamily::Datrix, asyncDatrix, "Datrix"},
    {PollFamily::Presko05, asyncPresko05, "Presko"}, {PollFamily::Presko420, asyncPresko420, "Presko"},
    {PollFamily::Calden, asyncCalden, "Calden"},     {PollFamily::Vasko, asyncVasko, "Vasko"},
};

class PollServerProcess : public ServerTest
{
protected:
    // Keeps the order of the field's addresses. SwitchOn registers in this same order, so tests
    // can compare the list directly with the order in which events were heard.
    QStringList ModulesOf(const Family& family) const
    {
        QStringList modules;
        int sensors = 0;
        for (const QString& address : field->Addresses()) {
            // The filter comes before the sensor count below, so that count advances only on
            // modules of this driver.
            if (field->KindOf(address) != QLatin1String("module") ||
                field->FamilyOf(address) != QLatin1String(family.driver))
                continue;
            // The two sensor families take alternate modules of their common driver. With five of
            // them, Presko05 keeps numbers 0, 2 and 4 and Presko420 keeps 1 and 3. The type is
            // constant during a call, so only one of these two lines ever advances the counter.
            if (family.type == asyncPresko05 && sensors++ % 2 == 1) continue;
            if (family.type == asyncPresko420 && sensors++ % 2 == 0) continue;
            modules.append(address);
        }
        return modules;
    }

    // The pointer is borrowed from the fixture, which must keep the driver alive until the pass
    // has ended. Both sensor families get the same driver object.
    Lorvane::FamilyDriver* DriverOf(const Family& family) const
    {
        switch (family.slot) {
        case PollFamily::Rivlo:
            return flow.get();
        case PollFamily::Datrix:
            return log.get();
        case PollFamily::Presko05:
        case PollFamily::Presko420:
            return sense.get();
        case PollFamily::Calden:
            return therm.get();
        case PollFamily::Vasko:
            return tank.get();
        }
        return nullptr;
    }

    // What the family's driver answers the module when called directly.
    QString DirectAnswer(const Family& family, const QString& address, bool& ok) const
    {
        const QString path = PathOf(*field, address);
        // Goes in as the request and comes out as the answer. Only the temperature family needs a
        // request; the others start from an empty string.
        QString xml = family.type == asyncCalden ? kTemperatureRequest : QString();
        QString error;
        bool success = false;
        switch (family.slot) {
        case PollFamily::Rivlo:
            ok = flow->GetIndex(address, path, xml, error, success);
            break;
        case PollFamily::Datrix:
            ok = log->GetValue(address, path, xml, error, success);
            break;
        case PollFamily::Presko05:
        case PollFamily::Presko420:
            ok = sense->GetValue(address, path, xml, error, success);
            break;
        case PollFamily::Calden:
            ok = therm->GetTemperature(address, path, xml, error, success);
            break;
        case PollFamily::Vasko:
            ok = tank->GetValue(address, path, xml, error, success);
            break;
        }
        // A failed event carries its error text as its value, so returning the error here lets a
        // caller compare against event.value in either outcome.
        return ok ? xml : error;
    }

    // A factory in the family's slot, its modules registered.
    std::shared_ptr<pollclient::RemoteObjectFactory> SwitchOn(const Family& family, int number)
    {
        // On failure the null pointer goes back before the slot is touched, and the calling test's
        // ASSERT_TRUE reports it.
        auto factory = Create();
        if (!factory) return factory;
        // The slot becomes a second owner beside the returned pointer. A test that wants the
        // factory gone has to reset both.
        globals::objPollFactory(family.slot) = factory;
        for (const QString& address : ModulesOf(family))
            Register(*factory, number, family.type, address);
        return factory;
    }

    // Relies on the row order of kFamilies: a row inserted before the temperature family would
    // silently change what this returns.
    const Family& Calden() const { return kFamilies[4]; }
};

} // namespace

// Equality with a direct driver call shows that the answer crossed the process boundary unchanged.
// The direct calls are made only after the six passes have ended.
TEST_F(PollServerProcess, SixFactoriesPollSixFamiliesAtOnceEachInRegistrationOrder)
{
    QList<std::shared_ptr<pollclient::RemoteObjectFactory>> factories;
    // The loop number serves both as the table index and as the number the modules are registered
    // with, which HeardOf and AddressesHeard later use to separate the families' events.
    for (int number = 0; number < 6; ++number) {
        factories.append(SwitchOn(kFamilies[number], number));
        ASSERT_TRUE(factories.last());
        // With no modules, the later comparison of two empty lists would pass without proving
        // anything.
        ASSERT_FALSE(ModulesOf(kFamilies[number]).isEmpty());
    }
    // Starting all of them before waiting for one is what lets the passes overlap; waiting inside
    // this loop would run them one after another.
    for (int number = 0; number < 6; ++number)
        factories[number]->StartPoll(DriverOf(kFamilies[number]), nullptr);
    for (const auto& factory : factories)
        ASSERT_TRUE(WaitForPasses(*factory, 1));
    EXPECT_FALSE(globals::IsPollingRunning());

    for (int number = 0; number < 6; ++number) {
        const Family& family = kFamilies[number];
        const QList<Heard> events = HeardOf(number);
        ASSERT_EQ(AddressesHeard(number), ModulesOf(family)) << family.driver;
        for (const Heard& event : events) {
            bool ok = false;
            const QString direct = DirectAnswer(family, event.address, ok);
            EXPECT_TRUE(ok && event.end) << event.address.toStdString() << " " << event.value.toStdString();
            EXPECT_EQ(event.value, direct) << event.address.toStdString();
            if (family.type == asyncCalden) {
                // The request also begins with "<Temperature", so the check has to reach as far as
                // Temp0 to recognise an answer.
                EXPECT_TRUE(event.value.startsWith(QStringLiteral("<Temperature Temp0=")));
                EXPECT_NE(event.value, kTemperatureRequest) << "the answer, not the request";
            }
        }
    }
    // one server serves them all, each factory on a connection of its own
    for (const auto& factory : factories)
        EXPECT_EQ(factory->ServerProcessId(), factories.first()->ServerProcessId());
    EXPECT_EQ(pollclient::RunningServers(), 1);
    EXPECT_TRUE(ServerLogLines().isEmpty());
}

// Registering a known address again returns the existing object and ignores the new type and
// frame. Empty addresses are exempt from that rule: each gets an object of its own and fails by
// itself in the pass.
TEST_F(PollServerProcess, TheFirstRegistrationStandsAndEveryEmptyAddressIsPolled)
{
    auto factory = Create();
    ASSERT_TRUE(factory);
    const QString cellar = QStringLiteral("00282A10000B");
    const auto first = Register(*factory, 0, asyncCalden, cellar);
    // Differs from the first registration in letter case, type and frame. Getting the same object
    // back shows that case does not make an address new.
    const auto again = Register(*factory, 0, asyncVasko, cellar.toLower(), QStringLiteral("0A0B"));
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->ModuleType(), asyncCalden);
    const auto emptyA = Register(*factory, 0, asyncCalden, QString());
    const auto emptyB = Register(*factory, 0, asyncCalden, QString());
    EXPECT_NE(emptyA, emptyB);
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*factory, 1));
    // One event for the cellar, registered twice but polled once, and one for each of the two
    // empty addresses, in registration order.
    ASSERT_EQ(heard.size(), 3);
    EXPECT_TRUE(heard[0].end);
    EXPECT_TRUE(heard[0].value.startsWith(QStringLiteral("<Temperature "))) << "polled as first registered";
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(heard[i].end);
        EXPECT_EQ(heard[i].address, QString());
        EXPECT_EQ(heard[i].value, QStringLiteral("invalid radio address"));
    }
}

// The stop takes effect between modules, and the shortened pass still counts as ended. No call
// clears the flag here: the next StartPoll lifts it.
TEST_F(PollServerProcess, StopPollingEndsThePassBeforeTheNextModuleUntilTheNextStartPoll)
{
    auto factory = SwitchOn(Calden(), 0);
    ASSERT_TRUE(factory);
    const int modules = int(ModulesOf(Calden()).size());
    onEvent = [&](const Heard&) {
        // The event is already in `heard` when the handler runs, so a size of 1 means the first
        // module's event.
        if (heard.size() == 1) factory->setStopPolling(true);
    };
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*factory, 1));
    EXPECT_EQ(heard.size(), 1) << "the module being polled finished, no other was";
    onEvent = nullptr;
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*factory, 2));
    // `heard` was not cleared: one event from the stopped pass plus a full pass. With four modules
    // that would be 5.
    EXPECT_EQ(heard.size(), 1 + modules);
}

// Raw frames through the modem, whose every exchange the field records: the pass's other calls are
// on their way when the first module's handler stops the pass, and not one of them is made.
TEST_F(PollServerProcess, AStopTakenWithPollCallsInFlightMakesNoneOfThem)
{
    auto factory = Create();
    ASSERT_TRUE(factory);
    QStringList modules;
    // Modules of all drivers qualify, because a raw frame goes through the modem and not through a
    // family's driver.
    for (const QString& address : field->Addresses())
        if (field->KindOf(address) == QLatin1String("module")) modules.append(address);
    // More than two modules are needed so that several calls can be on their way behind the first
    // one.
    ASSERT_GT(modules.size(), 2);
    for (const QString& address : modules)
        Register(*factory, 0, asyncModari, address, QStringLiteral("0A01"));
    int calledInHandler = 0;
    onEvent = [&](const Heard&) {
        if (heard.size() > 1) return;
        // Counted at the moment of the stop: a value of 1 shows that no later exchange had been
        // made before the flag was set, and the check after the pass shows that none followed.
        calledInHandler = int(field->ModemCalls().size());
        factory->setStopPolling(true);
    };
    factory->StartPoll(flow.get(), modem.get());
    ASSERT_TRUE(WaitForPasses(*factory, 1));
    EXPECT_EQ(calledInHandler, 1);
    EXPECT_EQ(field->ModemCalls().size(), 1) << "no call sent ahead was made after the stop";
    EXPECT_EQ(heard.size(), 1);
    EXPECT_TRUE(ServerLogLines().isEmpty()) << "a call not made is no failure";
    onEvent = nullptr;
    factory->StartPoll(flow.get(), modem.get());
    ASSERT_TRUE(WaitForPasses(*factory, 2));
    EXPECT_EQ(field->ModemCalls().size(), 1 + modules.size());
    EXPECT_EQ(heard.size(), 1 + modules.size());
}

// A second StartPoll with other arguments neither replaces the driver of the running pass nor
// starts its modules over, so each module is heard once, with a good answer.
TEST_F(PollServerProcess, StartPollDuringAPassKeepsThePassAsItStarted)
{
    auto factory = SwitchOn(Calden(), 0);
    ASSERT_TRUE(factory);
    // a temperature driver that reaches no modem: any call of it would fail
    Lorvane::Calden unusable;
    onEvent = [&](const Heard&) {
        // Had this driver been taken over, the modules after the first would have come back with
        // errors and the final loop would fail.
        if (heard.size() == 1) factory->StartPoll(&unusable, modem.get());
    };
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*factory, 1));
    EXPECT_EQ(AddressesHeard(0), ModulesOf(Calden()));
    for (const Heard& event : heard)
        EXPECT_TRUE(event.end) << event.value.toStdString();
}

// A pass with nothing registered still runs to its end and is counted, so a caller waiting for the
// pass is not left hanging.
TEST_F(PollServerProcess, AnEmptyRegistryPassesWithoutAnEvent)
{
    auto factory = Create();
    ASSERT_TRUE(factory);
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*factory, 1));
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_FALSE(factory->Polling());
}

// Two raw-frame modules surround one driver module, so each pass shows that a failure of the first
// does not keep the following ones from being polled.
TEST_F(PollServerProcess, RawFramesGoThroughTheModemAndWithoutItFailUnheard)
{
    auto factory = Create();
    ASSERT_TRUE(factory);
    const QString church = QStringLiteral("00162A100001");
    const QString plant = QStringLiteral("00302A100009");
    const QString school = QStringLiteral("00052A100007");
    Register(*factory, 0, asyncModari, church, QStringLiteral("0A01"));
    Register(*factory, 0, asyncRivlo, school);
    Register(*factory, 0, asyncModari, plant, QStringLiteral("0A02"));

    // Without a modem the two raw-frame modules raise no event and leave one log line each, while
    // the driver module between them is polled as usual.
    factory->StartPoll(flow.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*factory, 1));
    EXPECT_EQ(AddressesHeard(0), QStringList({school}));
    const QStringList lines = ServerLogLines();
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith(
            QStringLiteral(": clsPoll.Poll - 91: Object variable or With block variable not set")))
            << line.toStdString();
    EXPECT_TRUE(field->ModemCalls().isEmpty());

    // Cleared so that indexes 0 to 2 belong to the second pass. The pass counter is not reset,
    // hence the wait for 2 below.
    heard.clear();
    // Only the first raw-frame module is given an answer; the other one ends in the communication
    // error expected below.
    ASSERT_TRUE(field->AnswerOnce(church, QStringLiteral("8A01FF")));
    factory->StartPoll(flow.get(), modem.get());
    ASSERT_TRUE(WaitForPasses(*factory, 2));
    ASSERT_EQ(heard.size(), 3);
    EXPECT_TRUE(heard[0].end);
    EXPECT_EQ(heard[0].value, QStringLiteral("8A01FF"));
    EXPECT_TRUE(heard[1].end);
    EXPECT_FALSE(heard[2].end);
    EXPECT_EQ(heard[2].value, QStringLiteral("radio communication error"));
    // Two calls for three modules: the one polled through its driver leaves no record among the
    // modem's calls.
    ASSERT_EQ(field->ModemCalls().size(), 2);
    EXPECT_EQ(field->ModemCalls()[0].operation, QStringLiteral("RadioExchange"));
    EXPECT_EQ(field->ModemCalls()[0].arguments,
              QVariantList({church, QStringLiteral("0A01"), QString(), 6100}));
    EXPECT_EQ(field->ModemCalls()[1].arguments,
              QVariantList({plant, QStringLiteral("0A02"), PathOf(*field, plant), 6100}));
    // These are still the two lines of the first pass. With a modem present, a failed exchange is
    // heard as an event instead of being logged.
    EXPECT_EQ(ServerLogLines().size(), 2) << "nothing more logged";
}

TEST_F(PollServerProcess, TheServerEndsWithItsLastConnectionAndTheNextCreationStartsAnother)
{
    auto first = Create();
    auto second = Create();
    ASSERT_TRUE(first && second);
    const qint64 server = first->ServerProcessId();
    EXPECT_EQ(second->ServerProcessId(), server);
    // Drops one of two connections; the server has to stay for the other.
    first.reset();
    // the other factory still works, on the same server
    Register(*second, 0, asyncCalden, QStringLiteral("00192A100002"));
    second->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*second, 1));
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(pollclient::RunningServers(), 1);
    second.reset();
    // The old process must be gone before the next creation, or the third factory could be served
    // by it and the comparison of process ids would prove nothing.
    ASSERT_TRUE(WaitForServersToEnd());
    auto third = Create();
    ASSERT_TRUE(third);
    EXPECT_NE(third->ServerProcessId(), server);
}

TEST_F(PollServerProcess, AFactoryReleasedByAnEventHandlerEndsCleanly)
{
    auto factory = SwitchOn(Calden(), 0);
    ASSERT_TRUE(factory);
    // Observes the factory without owning it, so the test can tell when the last reference has
    // gone.
    std::weak_ptr<pollclient::RemoteObjectFactory> watched = factory;
    onEvent = [&](const Heard&) {
        // Both owners are dropped, the test's pointer and the family's slot; with one of them left
        // the factory would live on.
        factory.reset();
        globals::objPollFactory(PollFamily::Calden).reset();
    };
    // The temporary returned by lock() owns the factory until the StartPoll call has returned,
    // whatever the handler releases meanwhile.
    watched.lock()->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return watched.expired(); }));
    EXPECT_EQ(heard.size(), 1);
    ASSERT_TRUE(WaitForServersToEnd());
    // Checked again once the server has ended, to show that no event arrived late for the released
    // factory.
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(ServerLogLines(), QStringList()) << "the event was done before the release";
}

TEST_F(PollServerProcess, AFactoryReleasedInThePassAnswersTheServerUntilThePassHasEnded)
{
    auto factory = SwitchOn(Calden(), 0);
    ASSERT_TRUE(factory);
    factory->StartPoll(therm.get(), nullptr);
    // Waits until the pass is under way, so that the release below falls in the middle of it and
    // not before it.
    ASSERT_TRUE(WaitUntil([&] { return factory->Polling(); }));
    // as a panel stops its polling: the flag, then the factory's slot emptied
    factory->setStopPolling(true);
    globals::objPollFactory(PollFamily::Calden).reset();
    factory.reset();
    ASSERT_TRUE(WaitForServersToEnd());
    EXPECT_TRUE(heard.isEmpty()) << "no handler hears a released factory";
    EXPECT_EQ(ServerLogLines(), QStringList()) << "the module in hand was answered";
}

// Both causes give the same error number and differ in the description: no class entry, or an
// entry whose program file does not exist, in which case the path is named.
TEST_F(PollServerProcess, CreationFailsWith429UntilTheServerIsRegisteredAndPresent)
{
    ASSERT_TRUE(
        platform::Registry::DeleteKey(platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey()));
    vb::Err err;
    EXPECT_FALSE(CreateObjectFactory(&err));
    EXPECT_EQ(err.number, vb::errCannotCreateObject);
    EXPECT_EQ(err.description, mdlResources::GetResString(2181));
    ASSERT_TRUE(RegisterServerProgram());
    ASSERT_TRUE(QFile::remove(ServerProgramPath()));
    // Cleared so that the number left by the first failure cannot satisfy the checks on the
    // second.
    err.clear();
    EXPECT_FALSE(CreateObjectFactory(&err)) << "the class entry names a program that is gone";
    EXPECT_EQ(err.number, vb::errCannotCreateObject);
    EXPECT_EQ(err.description,
              mdlResources::GetResString(2182, {QStringLiteral("%Path%")}, {ServerProgramPath()}));
    EXPECT_EQ(pollclient::RunningServers(), 0);
}

TEST_F(PollServerProcess, TheInstalledClientIsTheProgramsWayToTheServer)
{
    // Kept so that the fixture's creator can be put back at the end; the seam is global and
    // Install replaces what it holds.
    ObjectFactoryCreator* before = ObjectFactoryCreatorSeam::get();
    pollclient::Install();
    EXPECT_TRUE(dynamic_cast<pollclient::PollServerCreator*>(ObjectFactoryCreatorSeam::get()));
    // The type check alone would not show a change if the earlier creator were of the same type,
    // so the pointers are compared too.
    EXPECT_NE(ObjectFactoryCreatorSeam::get(), before);
    {
        vb::Err err;
        const auto factory =
            std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(CreateObjectFactory(&err));
        ASSERT_TRUE(factory) << err.description.toStdString();
        Register(*factory, 0, asyncCalden, QStringLiteral("00192A100002"));
        factory->StartPoll(therm.get(), nullptr);
        EXPECT_TRUE(WaitForPasses(*factory, 1));
        EXPECT_EQ(heard.size(), 1);
    }
    ObjectFactoryCreatorSeam::install(before);
}

// A factory sitting in a slot is enough for periodic polling to count as not stopped, even before
// a pass. The argument decides whether the user is told so in a message box.
TEST_F(PollServerProcess, TheGuardsSeeTheServersFactories)
{
    auto factory = SwitchOn(Calden(), 0);
    ASSERT_TRUE(factory);
    EXPECT_FALSE(globals::IsPeriodicPollingStopped(false));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    // The answer is queued before the call that shows the box, since that call returns only once
    // it is answered.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(globals::IsPeriodicPollingStopped(true));
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown()[0].text,
              QStringLiteral("Please stop periodic polling before this operation."));

    // Starts as true so that a handler that never ran would fail the EXPECT_FALSE at the end.
    bool waitedWhileBusy = true;
    onEvent = [&](const Heard&) {
        if (heard.size() != 1) return;
        EXPECT_TRUE(globals::IsPollingRunning());
        globals::blnRadioBusy() = true;
        waitedWhileBusy = globals::WaitForPollingEnd();
        // Has to be cleared before the handler returns: the outer WaitForPollingEnd would
        // otherwise find the radio busy and return false without waiting.
        globals::blnRadioBusy() = false;
    };
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return factory->Polling(); }));
    EXPECT_TRUE(globals::WaitForPollingEnd()) << "waits for the pass, serving its events";
    EXPECT_FALSE(waitedWhileBusy) << "a busy radio gives False at once, in the middle of a pass";
    EXPECT_EQ(factory->PassesEnded(), 1);
    EXPECT_EQ(AddressesHeard(0), ModulesOf(Calden()));
}

} // namespace pstest
