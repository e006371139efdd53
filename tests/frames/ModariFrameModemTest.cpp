// The frame engine's PC modem over the modem driver of the driver holder: every operation reaches
// the driver with its arguments, an exchange gives back the driver's answer and error text.
#include "FramesFixture.h"

#include "drivers/Modari.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterFrameEngine.h"
#include "radio/clsLorvane.h"
#include "support/RadioFieldSupport.h"

#include <functional>

namespace frametest {
namespace {

const QString kNBX2 = QStringLiteral("00602A100013"); // no relay
// The demo field answers this frame with 9101020100, which the tests below expect.
const QString kFrame = QStringLiteral("11010201");

// The modem under test talks to the driver through the global holder, which each test creates over
// a fresh demo field and releases again. The field records every driver call, and the tests
// compare those records with what they passed in.
class ModariModem : public FramesTest
{
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        // The order matters: the field comes first because the holder is created over it, and the
        // port can only be reached through the holder.
        field = testsupport::installDemoField();
        CreateLorvane(field);
        bool opened = false;
        gLorvane().Port()->SetPortNumber(1);
        gLorvane().Port()->OpenPort(19200, 8, 0, 1, 0, opened);
        // Every exchange needs the open port; with a closed one the driver answers "rs232
        // communication error", as the second test shows.
        ASSERT_TRUE(opened);
        // Drops whatever opening the port may have recorded, so a test counts its own calls.
        field->ClearModemCalls();
    }
    void TearDown() override { ReleaseLorvane(); }

    std::shared_ptr<drivers::RadioField> field;
    // Built before SetUp creates the holder, so it cannot keep a driver from its construction and
    // has to find it at each call.
    ModariFrameModem modem;
};

TEST_F(ModariModem, EachOperationReachesTheDriverWithItsArguments)
{
    // The operation's name is both the trace text and the name expected in the driver's record.
    // The two settings give no answer; the four exchanges give the demo field's.
    const struct
    {
        const char* operation;
        std::function<ModemCall(FrameModem&)> call;
        QVariantList arguments;
        QString answer;
    } rows[] = {
        {"SetModemTiming", [](FrameModem& m) { return m.SetModemTiming(5200); }, {5200}, QString()},
        {"SetModemSwitch", [](FrameModem& m) { return m.SetModemSwitch(0); }, {0}, QString()},
        {"RadioExchange",
         [](FrameModem& m) { return m.RadioExchange(kNBX2, kFrame, QString(), 16000); },
         {kNBX2, kFrame, QString(), 16000},
         QStringLiteral("9101020100")},
        {"RadioExchangeMultiFrame",
         [](FrameModem& m) { return m.RadioExchangeMultiFrame(kNBX2, kFrame, QString(), 30000); },
         {kNBX2, kFrame, QString(), 30000},
         QStringLiteral("9101020100")},
        {"RadioExchangeDirect",
         [](FrameModem& m) { return m.RadioExchangeDirect(kNBX2, kFrame, QString(), 45000); },
         {kNBX2, kFrame, QString(), 45000},
         QStringLiteral("9101020100")},
        {"RadioExchangeEcho",
         [](FrameModem& m) { return m.RadioExchangeEcho(kNBX2, kFrame, QString(), 16000, 0, true); },
         {kNBX2, kFrame, QString(), 16000, 0, true},
         QStringLiteral("9101020100")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.operation);
        // One record per row: this lets the size check below prove that an operation makes a
        // single driver call.
        field->ClearModemCalls();
        const ModemCall done = row.call(modem);
        EXPECT_TRUE(done.succeeded());
        EXPECT_EQ(done.answer, row.answer);
        EXPECT_EQ(done.error, QString());
        ASSERT_EQ(field->ModemCalls().size(), 1);
        EXPECT_EQ(field->ModemCalls()[0].operation, QLatin1String(row.operation));
        EXPECT_EQ(field->ModemCalls()[0].arguments, row.arguments);
    }
    // The values set by the first two rows are still held by the modem's address after the
    // exchanges.
    EXPECT_EQ(field->Held(field->ModemAddress(), QStringLiteral("ModemTiming")), QStringLiteral("5200"));
    EXPECT_EQ(field->Held(field->ModemAddress(), QStringLiteral("ModemSwitch")), QStringLiteral("0"));
}

TEST_F(ModariModem, TheDriversErrorTextComesBackAndASettingsFailureIsNotOne)
{
    // A module that does not answer: the driver's text, no failure of the call.
    ModemCall done = modem.RadioExchange(kNBX2, kFrame, QStringLiteral("0100613C000303"), 16000);
    // succeeded() speaks of the call, error of the radio exchange; a caller has to look at both.
    EXPECT_TRUE(done.succeeded());
    EXPECT_EQ(done.answer, QString());
    EXPECT_EQ(done.error, QStringLiteral("radio communication error"));
    // A closed port: the exchange says so; the settings' results are not the engine's concern.
    gLorvane().Port()->ClosePort();
    done = modem.RadioExchange(kNBX2, kFrame, QString(), 16000);
    EXPECT_EQ(done.error, QStringLiteral("rs232 communication error"));
    done = modem.SetModemSwitch(1);
    EXPECT_TRUE(done.succeeded());
    EXPECT_EQ(done.error, QString());
}

TEST_F(ModariModem, TheInstallFunctionInstallsTheModemOverTheHolder)
{
    // The seam is shared by the whole program, so the installed modem is kept and put back;
    // otherwise later tests would run on this one.
    FrameModem* before = FrameModemSeam::get();
    frames::InstallModariFrameModem();
    FrameModem* installed = FrameModemSeam::get();
    // ASSERT, since the next line calls through the pointer.
    ASSERT_TRUE(dynamic_cast<ModariFrameModem*>(installed));
    EXPECT_EQ(installed->RadioExchange(kNBX2, kFrame, QString(), 16000).answer, QStringLiteral("9101020100"));
    EXPECT_EQ(field->ModemCalls().size(), 1);
    FrameModemSeam::install(before);

    // The engine the pulse-meter reader reaches is installed the same way.
    FrameEngine* engineBefore = FrameEngineSeam::get();
    frames::InstallFrameEngine();
    EXPECT_TRUE(dynamic_cast<PulseMeterFrameEngine*>(FrameEngineSeam::get()));
    FrameEngineSeam::install(engineBefore);
}

} // namespace
} // namespace frametest
