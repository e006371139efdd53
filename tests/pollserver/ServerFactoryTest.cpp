/*
 * Exercises the factory's polling passes without a real timer or driver. A test registers modules,
 * arms a pass with StartPoll and advances the test clock, which runs the whole pass before Tick()
 * returns. The results are then read from three records: the calls the fake driver received, the
 * events the modules raised, and the polling changes the observer saw. Hooks on the driver and on
 * the events let a test act in the middle of a pass.
 */
#include "ServerFakes.h"

#include "support/TestEnvironment.h"

#include "pollserver/server/clsObjectFactory.h"
#include "pollserver/server/clsPoll.h"
#include "pollserver/server/mdlError.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace PollHost;
using pstest::FakeDriver;

namespace {

const QString kA = QStringLiteral("00192A100002");
const QString kB = QStringLiteral("00062A100008");
const QString kC = QStringLiteral("00282A10000B");

// A factory on the test's thread and clock: the timer's tick is the clock's advance.
class ServerFactory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        factory = std::make_unique<clsObjectFactory>();
        // Each change of the polling state is appended, so one complete pass leaves the pair true,
        // false.
        factory->setPollingObserver([this](bool polling) { pollingSeen.append(polling); });
    }

    std::shared_ptr<clsPoll> Register(qint32 type, const QString& address, const QString& path = QString(),
                                      const QString& frame = QString())
    {
        auto poll = factory->SetModule(type, address, path, frame);
        // Registering a known address returns the poll that already exists, so the sink is advised
        // only once; a second subscription could record its events twice.
        if (poll && !poll->IsAdvised()) poll->Advise(&events, ++cookies);
        return poll;
    }

    // The next tick of the factory's timer.
    void Tick() { testsupport::clock().advance(10); }

    QStringList LogLines() const
    {
        // A log that can't be opened counts as no lines. Empty parts are skipped so that the line
        // ending after the last entry doesn't add one.
        QFile file(mdlError::LogPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    std::unique_ptr<clsObjectFactory> factory;
    pstest::RecordingEvents events;
    std::shared_ptr<FakeDriver> driver = std::make_shared<FakeDriver>(QStringLiteral("first"));
    QList<bool> pollingSeen;
    qint32 cookies = 0;
};

} // namespace

TEST_F(ServerFactory, APassPollsEveryModuleOnceInRegistrationOrder)
{
    Register(asyncCalden, kB);
    Register(asyncCalden, kA);
    Register(asyncCalden, kC);
    factory->StartPoll(driver);
    EXPECT_FALSE(factory->Polling()) << "armed, not yet passing";
    EXPECT_TRUE(events.events.isEmpty());
    Tick();
    EXPECT_EQ(driver->addressesCalled(), QStringList({kB, kA, kC}));
    EXPECT_EQ(events.addresses(), QStringList({kB, kA, kC}));
    EXPECT_EQ(pollingSeen, QList<bool>({true, false}));
    EXPECT_FALSE(factory->Polling());
    // one pass per StartPoll
    testsupport::clock().advance(1000);
    EXPECT_EQ(driver->calls.size(), 3);
    factory->StartPoll(driver);
    Tick();
    EXPECT_EQ(driver->calls.size(), 6);
    EXPECT_EQ(pollingSeen.size(), 4);
}

TEST_F(ServerFactory, TheFirstRegistrationOfAnAddressStands)
{
    const auto first = Register(asyncCalden, kA, QStringLiteral("01") + kB);
    const auto again = Register(asyncVasko, kA, QString(), QStringLiteral("0102"));
    // The lower-case spelling finds the same module, so address matching ignores case.
    const auto otherCase = Register(asyncRivlo, kA.toLower());
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, otherCase);
    EXPECT_EQ(factory->Modules().Count(), 1);
    EXPECT_EQ(again->ModuleType(), asyncCalden);
    factory->StartPoll(driver);
    Tick();
    ASSERT_EQ(driver->calls.size(), 1);
    EXPECT_EQ(driver->calls[0].operation, QStringLiteral("GetTemperature"));
    // The type and the path both come from the first registration, so the call carries its path
    // and neither later attempt has altered it.
    EXPECT_EQ(driver->calls[0].arguments.value(1), QStringLiteral("01") + kB);
}

TEST_F(ServerFactory, EveryEmptyAddressIsANewUnkeyedModuleThatIsPolled)
{
    const auto first = Register(asyncRivlo, QString());
    const auto second = Register(asyncRivlo, QString());
    EXPECT_NE(first, second);
    EXPECT_EQ(factory->Modules().Count(), 2);
    // An empty address can't be used as a key to find either module, but they can still be reached
    // by position, which counts from 1.
    EXPECT_FALSE(factory->Modules().Item(QString()));
    EXPECT_EQ(factory->Modules().Item(1), first);
    factory->StartPoll(driver);
    Tick();
    EXPECT_EQ(driver->calls.size(), 2);
    EXPECT_EQ(events.events.size(), 2);
}

TEST_F(ServerFactory, StartPollDuringAPassIsIgnoredEntirely)
{
    Register(asyncCalden, kA);
    Register(asyncCalden, kB);
    Register(asyncCalden, kC);
    auto other = std::make_shared<FakeDriver>(QStringLiteral("other"));
    // The hook runs inside the driver call for the first module, while the pass is under way.
    // Setting the flag before calling StartPoll makes both effects visible: had the call cleared
    // the flag, the second and third modules would be polled too, and had it kept the new driver,
    // that one would receive calls.
    driver->during = [&](const QString&, QVariantList& arguments) {
        if (arguments.value(0) != kA) return;
        factory->setStopPolling(true);
        factory->StartPoll(other); // neither keeps the driver nor clears the flag
    };
    factory->StartPoll(driver);
    Tick();
    EXPECT_EQ(driver->addressesCalled(), QStringList({kA}));
    EXPECT_TRUE(other->calls.isEmpty());
    EXPECT_TRUE(factory->StopPolling());
    testsupport::clock().advance(1000);
    EXPECT_TRUE(other->calls.isEmpty()) << "the ignored StartPoll armed nothing";
    EXPECT_EQ(pollingSeen, QList<bool>({true, false}));
}

TEST_F(ServerFactory, StopPollingEndsThePassBeforeTheNextModuleAndStaysSet)
{
    Register(asyncCalden, kA);
    Register(asyncCalden, kB);
    Register(asyncCalden, kC);
    // set in the handler of the first module's event: that module's poll has finished
    events.during = [&](const pstest::RaisedEvent& event) {
        if (event.address == kA) factory->setStopPolling(true);
    };
    factory->StartPoll(driver);
    Tick();
    // The first module's event is still recorded because the flag is looked at between modules,
    // not during a poll.
    EXPECT_EQ(events.addresses(), QStringList({kA}));
    EXPECT_TRUE(factory->StopPolling());
    EXPECT_FALSE(factory->Polling());
    // The hook has to go before the second pass, or it would set the flag again at the first
    // module.
    events.during = nullptr;
    factory->StartPoll(driver);
    EXPECT_FALSE(factory->StopPolling()) << "cleared by the next StartPoll";
    Tick();
    // The record spans both passes: one address from the stopped pass, then three from the full
    // one.
    EXPECT_EQ(events.addresses(), QStringList({kA, kA, kB, kC}));
}

TEST_F(ServerFactory, AnEmptyRegistryPassesWithoutAnEvent)
{
    factory->StartPoll(driver);
    Tick();
    // The observer is told of the start and the end even though there is nothing to poll.
    EXPECT_EQ(pollingSeen, QList<bool>({true, false}));
    EXPECT_TRUE(events.events.isEmpty());
    EXPECT_TRUE(driver->calls.isEmpty());
}

TEST_F(ServerFactory, AModuleRegisteredDuringAPassIsPolledWhenThePassHasNotPassedItsPlace)
{
    Register(asyncCalden, kA);
    Register(asyncCalden, kB);
    // The new module joins behind the second one, which is still to be polled, so the running pass
    // reaches it. This holds only if the pass looks at the registry as it goes and doesn't fix the
    // number of modules at its start.
    events.during = [&](const pstest::RaisedEvent& event) {
        if (event.address == kA) Register(asyncCalden, kC);
    };
    factory->StartPoll(driver);
    Tick();
    EXPECT_EQ(events.addresses(), QStringList({kA, kB, kC}));
}

TEST_F(ServerFactory, ASecondStartPollWhileArmedReplacesTheObjects)
{
    Register(asyncCalden, kA);
    Register(asyncModari, kB, QString(), QStringLiteral("0A0B"));
    auto newer = std::make_shared<FakeDriver>(QStringLiteral("newer"));
    auto modem = std::make_shared<FakeDriver>(QStringLiteral("modem"));
    // The module registered with a frame is polled through the second object passed to StartPoll,
    // so that fake needs an answer of its own.
    modem->answer = [](const QString&, QVariantList&, QVariant& result) {
        result = QStringLiteral("0B0C");
        return true;
    };
    factory->StartPoll(driver, modem);
    factory->StartPoll(newer, modem);
    Tick();
    // Both calls come before the tick, so the first driver is replaced without ever being used,
    // and the two observer entries are the start and end of a single pass.
    EXPECT_TRUE(driver->calls.isEmpty());
    EXPECT_EQ(newer->addressesCalled(), QStringList({kA}));
    EXPECT_EQ(modem->addressesCalled(), QStringList({kB}));
    EXPECT_EQ(pollingSeen.size(), 2) << "still one pass";
}

TEST_F(ServerFactory, WithoutTheModemEveryRawFrameModuleFailsUnheardAndTheOthersArePolled)
{
    Register(asyncModari, kA, QString(), QStringLiteral("0A0B"));
    Register(asyncCalden, kB);
    Register(asyncModari, kC, QString(), QStringLiteral("0A0C"));
    factory->StartPoll(driver);
    Tick();
    // The module that can be polled sits between the two that can't, which shows that a failure
    // neither ends the pass nor raises an event; it only leaves a line in the log.
    EXPECT_EQ(events.addresses(), QStringList({kB}));
    EXPECT_EQ(driver->addressesCalled(), QStringList({kB}));
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    // Only the end of each line is compared, since what precedes it is not part of this check.
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith(
            QStringLiteral(": clsPoll.Poll - 91: Object variable or With block variable not set")))
            << line.toStdString();
}

TEST_F(ServerFactory, TheEndOfTheFactoryReleasesTheObjectsItKept)
{
    Register(asyncCalden, kA);
    factory->StartPoll(driver);
    Tick();
    // The weak pointer watches the driver without keeping it alive. Once the test drops its own
    // reference, only what the factory holds can keep it from expiring, even though the pass is
    // already over.
    const std::weak_ptr<FakeDriver> kept = driver;
    driver.reset();
    EXPECT_FALSE(kept.expired()) << "the factory holds its reference";
    factory.reset();
    EXPECT_TRUE(kept.expired());
}
