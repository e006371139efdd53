// The guard of the main window's radio commands: dropped while the radio is busy, run after a
// running poll pass, the radio-busy flag held for the run and clear after it on every way out.
#include "support/FakeObjectFactory.h"
#include "support/TestEnvironment.h"

#include "radio/RadioCommandGuard.h"
#include "radio/mdlGlobalVars.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using mdlGlobalVars::blnRadioBusy;

class RadioCommandGuard : public ::testing::Test
{
protected:
    // One test ends with the busy flag still true and another installs a poll factory, both
    // outside the fixture, so the state is reset on both sides of each test.
    void SetUp() override { mdlGlobalVars::ResetState(); }
    void TearDown() override { mdlGlobalVars::ResetState(); }
};

TEST_F(RadioCommandGuard, ABusyRadioDropsTheCommandSilently)
{
    blnRadioBusy() = true;
    int runs = 0;
    EXPECT_FALSE(radioCommandGuard::Run([&] {
        ++runs;
        return true;
    }));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(blnRadioBusy()) << "the flag is its holder's";
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(RadioCommandGuard, TheCommandRunsAfterTheRunningPassWithTheFlagSet)
{
    auto factory = std::make_shared<testsupport::FakeObjectFactory>();
    factory->pollingLooks = 3;
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden) = factory;
    // Both start opposite to what is expected, so a command that was never run cannot pass the
    // checks below.
    bool pollingWhileRun = true, busyWhileRun = false;
    EXPECT_TRUE(radioCommandGuard::Run([&] {
        pollingWhileRun = mdlGlobalVars::IsPollingRunning();
        busyWhileRun = blnRadioBusy();
        return true;
    }));
    EXPECT_FALSE(pollingWhileRun);
    EXPECT_TRUE(busyWhileRun);
    EXPECT_EQ(factory->pollingLooks, 0) << "every look of the pass was waited for";
    EXPECT_FALSE(blnRadioBusy());
}

TEST_F(RadioCommandGuard, TheFlagIsClearAfterEveryWayOut)
{
    struct Case
    {
        const char* what;
        bool result;
        bool raise;
    };
    const Case cases[] = {
        {"success", true, false},
        {"failure", false, false},
        {"an exception", false, true},
    };
    for (const Case& c : cases) {
        // Starts opposite to the case's result (false for "success"), so the later comparison can
        // pass only on the value Run returned.
        bool result = !c.result;
        try {
            result = radioCommandGuard::Run([&] {
                if (c.raise) throw std::runtime_error("raised");
                return c.result;
            });
        } catch (const std::runtime_error&) {
            // An exception leaves Run and lands here; one raised in a case that asked for none
            // fails the test.
            EXPECT_TRUE(c.raise) << c.what;
        }
        if (!c.raise) {
            EXPECT_EQ(result, c.result) << c.what;
        }
        // Nothing resets the flag between the cases, so each Run starts from what the one before
        // it left.
        EXPECT_FALSE(blnRadioBusy()) << c.what;
    }
}

TEST_F(RadioCommandGuard, ACommandStartedWhileAnotherRunsIsDropped)
{
    int inner = 0;
    EXPECT_TRUE(radioCommandGuard::Run([&] {
        // The inner call comes from inside the outer command, while the flag is held, so it must
        // return false at once and not wait.
        EXPECT_FALSE(radioCommandGuard::Run([&] {
            ++inner;
            return true;
        }));
        return true;
    }));
    // The count is still 0 here, so the last Run below brings it to 1 and returns true.
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(blnRadioBusy());
    // Once the first has ended, the next one runs.
    EXPECT_TRUE(radioCommandGuard::Run([&] { return ++inner == 1; }));
}

} // namespace
