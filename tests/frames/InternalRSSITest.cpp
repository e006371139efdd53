// The internal RSSI of a pulse-meter module and of a hub: the frame sent, the answers accepted and
// refused, the level read from them, the driver's failures; then the same requests through the
// engine and the modem driver on the demo field.
#include "FramesFixture.h"

#include "drivers/Modari.h"
#include "frames/ModariFrameModem.h"
#include "frames/mdlInterrogationFunctions.h"
#include "radio/clsLorvane.h"
#include "support/FakeFrameModem.h"
#include "support/RadioFieldSupport.h"

#include <functional>

namespace frametest {
namespace {

const QString kModule = QStringLiteral("00162A100001");
const QString kHub = QStringLiteral("001C3B000201");
// The characters 01 followed by those of kHub, so the two constants have to change together.
const QString kPath = QStringLiteral("01001C3B000201");
// Put in the level before a call that may fail. Finding it there afterwards proves that the
// failure wrote no level, which an empty string could not show.
const QString kUntouched = QStringLiteral("untouched");

enum class Request { FlowMeter, Hub };

// Address and path come by value, so the rows' const strings can be passed and a call that altered
// its arguments would change only these copies. The level and the error are references and keep
// what the caller put in them when the request does not write them.
bool ask(Request request, QString address, QString path, QString& rssi, QString& error)
{
    return request == Request::FlowMeter
               ? mdlInterrogationFunctions::GetFlowMeterInternalRSSI(address, path, rssi, error)
               : mdlInterrogationFunctions::GetNodarraInternalRSSI(address, path, rssi, error);
}

// Both requests refuse with the same sentence; only the address differs.
QString refusal(const QString& address)
{
    return QStringLiteral("Not able to read internal RSSI for the %1. Received response is not valid.")
        .arg(address);
}

// The test framework builds a new fixture for each test, so replies queued or calls recorded in
// one test do not reach the next.
class InternalRSSI : public FramesTest
{
protected:
    testsupport::FakeFrameModem modem;
};

TEST_F(InternalRSSI, EachRequestSendsItsFrameAlongThePathAndWaitsSixteenSeconds)
{
    const struct
    {
        Request request;
        QString address;
        const char* frame;
    } rows[] = {{Request::FlowMeter, kModule, "1001A501"}, {Request::Hub, kHub, "20"}};
    for (const auto& row : rows) {
        // Drops the previous row's record, since exactly one call is expected for each row.
        modem.clear();
        // Each request needs an answer of its own form, but both carry 4B, which is 4 * 16 + 11 =
        // 75. That is why one expected level serves both rows.
        modem.answer(row.request == Request::FlowMeter ? QStringLiteral("9001A5014B")
                                                       : QStringLiteral("A01C4B0000"));
        QString rssi, error;
        EXPECT_TRUE(ask(row.request, row.address, kPath, rssi, error)) << row.frame;
        ASSERT_EQ(modem.calls().size(), 1);
        const testsupport::ModemRecord& call = modem.calls().first();
        EXPECT_EQ(call.operation, QStringLiteral("RadioExchange"));
        EXPECT_EQ(call.address, row.address);
        EXPECT_EQ(call.frame, QLatin1String(row.frame));
        EXPECT_EQ(call.path, kPath);
        EXPECT_EQ(call.timeout, 16000);
        EXPECT_EQ(rssi, QStringLiteral("75"));
        EXPECT_TRUE(error.isEmpty());
    }
}

// Both forms are ten characters long. The pulse meter's starts with 9001A501 and has the level in
// its last two characters; the hub's starts with A01C and has the level in the fifth and sixth.
// The hub's last four characters are not looked at, so "a01c4bzz!?" still gives 75. Letter case
// does not matter, and a wrong length or start is refused.
TEST_F(InternalRSSI, AnswersGiveTheLevelOrTheRefusal)
{
    const struct
    {
        Request request;
        const char* answer;
        bool accepted;
        const char* rssi; // the level, or the refusal's address for a refused answer
    } rows[] = {
        {Request::FlowMeter, "9001A5014B", true, "75"},
        {Request::FlowMeter, "9001a5014b", true, "75"},
        {Request::FlowMeter, "9001A50100", true, "0"},
        {Request::FlowMeter, "9001A501FF", true, "255"},
        // Reading stops at the first character that is no hexadecimal digit.
        {Request::FlowMeter, "9001A5014Z", true, "4"},
        {Request::FlowMeter, "9001A501ZZ", true, "0"},
        {Request::FlowMeter, "9001A5014B00", false, nullptr},
        {Request::FlowMeter, "9001A5014", false, nullptr},
        {Request::FlowMeter, "9101A5014B", false, nullptr},
        {Request::FlowMeter, "A01C4B0000", false, nullptr},
        {Request::Hub, "A01C4B0000", true, "75"},
        {Request::Hub, "a01c4bzz!?", true, "75"},
        {Request::Hub, "A01CFF1234", true, "255"},
        {Request::Hub, "A01C4B", false, nullptr},
        {Request::Hub, "A01C4B00000", false, nullptr},
        {Request::Hub, "A11C4B0000", false, nullptr},
        {Request::Hub, "9001A5014B", false, nullptr},
    };
    for (const auto& row : rows) {
        const QString address = row.request == Request::FlowMeter ? kModule : kHub;
        modem.answer(QLatin1String(row.answer));
        // Set again for each row, so that a level read by an earlier row cannot pass for this
        // one's.
        QString rssi = kUntouched, error;
        EXPECT_EQ(ask(row.request, address, QString(), rssi, error), row.accepted) << row.answer;
        if (row.accepted) {
            EXPECT_EQ(rssi, QLatin1String(row.rssi)) << row.answer;
            EXPECT_TRUE(error.isEmpty()) << row.answer;
        } else {
            // A refusal must leave the level alone; the row's own rssi is null here and is not
            // read.
            EXPECT_EQ(rssi, kUntouched) << row.answer;
            EXPECT_EQ(error, refusal(address)) << row.answer;
        }
    }
}

TEST_F(InternalRSSI, FailuresOfTheModemKeepTheLevelAndSayWhatTheyCan)
{
    const struct
    {
        const char* name;
        // A function for each row, because the rows differ in how they set the fake up: an answer,
        // an error with or without one, or a call that fails.
        std::function<void(testsupport::FakeFrameModem&)> prepare;
        const char* error; // after the call, the error text having held "before"
    } rows[] = {
        {"driver error with an answer",
         [](testsupport::FakeFrameModem& m) {
             // The answer beside the error is a good one for a pulse meter, with level 75. It must
             // still be ignored: the driver's error wins. For the hub the same answer has the
             // wrong form, yet the driver's text is expected there too, not the refusal.
             m.answerError(QStringLiteral("radio communication error"), QStringLiteral("9001A5014B"));
         },
         "radio communication error"},
        {"driver error without answer",
         [](testsupport::FakeFrameModem& m) { m.answerError(QStringLiteral("rs232 communication error")); },
         "rs232 communication error"},
        // An empty answer without error text leaves the error text as it was.
        {"empty answer", [](testsupport::FakeFrameModem& m) { m.answer(QString()); }, ""},
        // The call itself failing leaves the error text as it was at that moment.
        {"call failed", [](testsupport::FakeFrameModem& m) { m.failNext(91, QStringLiteral("no modem")); },
         "before"},
    };
    for (const Request request : {Request::FlowMeter, Request::Hub}) {
        for (const auto& row : rows) {
            row.prepare(modem);
            // The starting text separates two outcomes: "" means the call replaced the text with
            // nothing, "before" means it never got as far as writing it.
            QString rssi = kUntouched, error = QStringLiteral("before");
            // The module's address serves the hub's request as well, as none of the expected texts
            // contains an address.
            EXPECT_FALSE(ask(request, kModule, QString(), rssi, error)) << row.name;
            EXPECT_EQ(rssi, kUntouched) << row.name;
            EXPECT_EQ(error, QLatin1String(row.error)) << row.name;
        }
    }
    // A reply still queued would mean that some request returned without asking the modem, and the
    // next row would then have received the wrong reply.
    EXPECT_EQ(modem.pendingReplies(), 0);
}

TEST_F(InternalRSSI, WithoutModemNothingIsRead)
{
    // The installed modem is kept and put back at the end. The checks between are EXPECT, which
    // carry on after a failure, so the last line is reached even when one fails; an ASSERT there
    // would leave the seam empty.
    FrameModem* before = FrameModemSeam::get();
    FrameModemSeam::install(nullptr);
    QString rssi = kUntouched, error = QStringLiteral("before");
    EXPECT_FALSE(ask(Request::FlowMeter, kModule, QString(), rssi, error));
    EXPECT_EQ(rssi, kUntouched);
    EXPECT_EQ(error, QStringLiteral("before"));
    FrameModemSeam::install(before);
}

// The engine's requests reach the demo field's devices through the modem driver of the holder.
class InternalRSSIOnField : public FramesTest
{
protected:
    void SetUp() override
    {
        FramesTest::SetUp();
        field = testsupport::installDemoField();
        // The holder must exist before its port can be reached through gLorvane below.
        CreateLorvane(field);
        bool opened = false;
        gLorvane().Port()->SetPortNumber(1);
        gLorvane().Port()->OpenPort(19200, 8, 0, 1, 0, opened);
        // Without an open port the test body does not run, so a port problem is not mistaken for a
        // wrong level.
        ASSERT_TRUE(opened);
        // Read before the installation below replaces it; afterwards it would give the new modem,
        // and TearDown would put that one back.
        previous = FrameModemSeam::get();
        frames::InstallModariFrameModem();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the seam leaves the modem driver before the holder is released.
        FrameModemSeam::install(previous);
        ReleaseLorvane();
    }

    std::shared_ptr<drivers::RadioField> field;
    FrameModem* previous = nullptr;
};

TEST_F(InternalRSSIOnField, TheDevicesAnswerTheLevelTheyHold)
{
    const struct
    {
        Request request;
        const char* address;
        const char* path;
        bool read;
        const char* result; // the level, or the error text
    } rows[] = {
        {Request::FlowMeter, "00162A100001", "", true, "142"},
        {Request::Hub, "001C3B000201", "", true, "150"},
        {Request::Hub, "00553B000202", "", true, "147"},
        // A pulse meter that never measured answers 0.
        {Request::FlowMeter, "00052A100007", "", true, "0"},
        // "20" is a pulse meter's index read: its answer is no internal level.
        {Request::Hub, "00162A100001", "", false,
         "Not able to read internal RSSI for the 00162A100001. Received response is not valid."},
        // A device of another family stays quiet; one that is absent too.
        {Request::Hub, "00192A100002", "", false, "radio communication error"},
        {Request::FlowMeter, "001C3B000201", "", false, "radio communication error"},
        {Request::FlowMeter, "00162A1000FF", "", false, "radio communication error"},
    };
    // Set ahead of the loop because three of the rows ask devices that give no answer.
    field->SetTimeout(0);
    for (const auto& row : rows) {
        // New strings for each row, so a level or error left by one device cannot satisfy the next
        // row's check.
        QString address = QLatin1String(row.address), path = QLatin1String(row.path), rssi, error;
        // Goes through the fixture's engine and not through ask, so the engine's own methods are
        // covered as well.
        const bool done = row.request == Request::FlowMeter
                              ? engine.GetFlowMeterInternalRSSI(address, path, rssi, error)
                              : engine.GetNodarraInternalRSSI(address, path, rssi, error);
        EXPECT_EQ(done, row.read) << row.address;
        // One comparison serves both outcomes: the level when the row expects a reading, otherwise
        // the error text. The hub request to 00162A100001 shows the difference from silence: the
        // device does answer, so the text is the refusal with its address, not the radio error.
        EXPECT_EQ(row.read ? rssi : error, QString::fromLatin1(row.result)) << row.address;
    }
}

} // namespace
} // namespace frametest
