/*
 * Checks the polling state that mdlGlobalVars keeps for each family: its factory slot, its error
 * list, the questions whether polling is running or stopped, and the wait for running passes to
 * end. The fixture resets this shared state before and after each test, so a test starts with
 * empty slots and switches a family on by putting a fake factory in its slot. The last test covers
 * the creator that CreateObjectFactory depends on.
 */
#include "support/FakeObjectFactory.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "radio/mdlGlobalVars.h"

#include <gtest/gtest.h>

namespace globals = mdlGlobalVars;
using globals::PollFamily;

namespace {

class PollGuards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::registerLanguageModules());
        globals::ResetState();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    }
    void TearDown() override { globals::ResetState(); }

    // A family counts as switched on once its slot holds a factory. The test keeps the same
    // object, so what it changes later is seen by the guards.
    std::shared_ptr<testsupport::FakeObjectFactory> SwitchOn(PollFamily family)
    {
        auto factory = std::make_shared<testsupport::FakeObjectFactory>();
        globals::objPollFactory(family) = factory;
        return factory;
    }
};

const PollFamily kFamilies[] = {PollFamily::Rivlo,     PollFamily::Datrix, PollFamily::Presko05,
                                PollFamily::Presko420, PollFamily::Calden, PollFamily::Vasko};

} // namespace

TEST_F(PollGuards, EachFamilyHasItsOwnSlotAndErrorList)
{
    for (PollFamily family : kFamilies) {
        EXPECT_FALSE(globals::objPollFactory(family));
        EXPECT_EQ(globals::colPollErreurs(family).Count(), 0);
    }
    // The error and the factory go to two different families, so a list or slot shared between
    // families would show in the loop below.
    globals::colPollErreurs(PollFamily::Calden)
        .AddBusiness(QStringLiteral("x"), QStringLiteral("m"), QStringLiteral("p"));
    SwitchOn(PollFamily::Vasko);
    for (PollFamily family : kFamilies) {
        EXPECT_EQ(globals::colPollErreurs(family).Count(), family == PollFamily::Calden ? 1 : 0);
        EXPECT_EQ(bool(globals::objPollFactory(family)), family == PollFamily::Vasko);
    }
}

TEST_F(PollGuards, PollingRunsWhenAnyExistingFactoryReportsAPass)
{
    EXPECT_FALSE(globals::IsPollingRunning());
    for (PollFamily family : kFamilies) {
        // Without this reset the previous family's factory, still marked as polling, would make
        // the next "between passes" check fail.
        globals::ResetState();
        auto factory = SwitchOn(family);
        EXPECT_FALSE(globals::IsPollingRunning()) << "switched on but between passes";
        factory->polling = true;
        EXPECT_TRUE(globals::IsPollingRunning());
    }
}

TEST_F(PollGuards, PeriodicPollingStoppedShowsItsMessageOnlyWhenAsked)
{
    EXPECT_TRUE(globals::IsPeriodicPollingStopped(true));
    SwitchOn(PollFamily::Calden);
    EXPECT_FALSE(globals::IsPeriodicPollingStopped(false));
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    EXPECT_FALSE(globals::IsPeriodicPollingStopped(true));
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown()[0].text, mdlResources::GetResString(20940));
    EXPECT_EQ(testsupport::prompts().shown()[0].style, platform::vbInformation);
}

TEST_F(PollGuards, WaitingReturnsFalseAtOnceWhileTheRadioIsBusy)
{
    globals::blnRadioBusy() = true;
    EXPECT_FALSE(globals::WaitForPollingEnd());
    auto factory = SwitchOn(PollFamily::Rivlo);
    // A look at the factory uses up one of these, as the next test shows, so an untouched 1000
    // proves that the busy flag is tested first.
    factory->pollingLooks = 1000;
    EXPECT_FALSE(globals::WaitForPollingEnd());
    EXPECT_EQ(factory->pollingLooks, 1000) << "it did not even look";
}

TEST_F(PollGuards, WaitingLastsUntilTheRunningPassesEnd)
{
    EXPECT_TRUE(globals::WaitForPollingEnd());
    auto first = SwitchOn(PollFamily::Datrix);
    auto second = SwitchOn(PollFamily::Vasko);
    // The counts differ so that a wait ending with the first family's passes would leave some of
    // the second's.
    first->pollingLooks = 5;
    second->pollingLooks = 7;
    EXPECT_TRUE(globals::WaitForPollingEnd());
    EXPECT_EQ(first->pollingLooks, 0);
    EXPECT_EQ(second->pollingLooks, 0);
}

TEST_F(PollGuards, TheCreatorSeamMakesFactoriesOrSaysNoneCanBeMade)
{
    vb::Err err;
    EXPECT_FALSE(CreateObjectFactory(&err));
    EXPECT_EQ(err.number, vb::errCannotCreateObject);
    testsupport::FakeObjectFactoryCreator creator;
    err.clear();
    auto factory = CreateObjectFactory(&err);
    ASSERT_TRUE(factory);
    EXPECT_FALSE(err.isSet());
    auto first = factory->SetModule(asyncCalden, QStringLiteral("0A6000000001"), QStringLiteral("path"));
    // The address alone identifies a module: the second call gets the first object back, still
    // asyncCalden although asyncVasko was asked for. An empty address matches nothing, so each
    // such call makes a new module.
    auto again = factory->SetModule(asyncVasko, QStringLiteral("0A6000000001"), QString());
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->ModuleType(), asyncCalden);
    EXPECT_NE(factory->SetModule(asyncCalden, QString(), QString()),
              factory->SetModule(asyncCalden, QString(), QString()));
}
