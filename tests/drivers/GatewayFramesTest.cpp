// The raw frames a gateway of the demo field answers by itself: its communication mode (the
// E2PROM 1 byte at 1200) and its clock. A frame it does not take gets no answer at all.
#include "FieldFixture.h"

namespace drvtest {
namespace {

class GatewayFrames : public FieldTest
{
protected:
    // GoogleTest skips the test body after a fatal failure in SetUp, so a port that does not open
    // ends the test here instead of failing every exchange after it.
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(Open());
    }

    // The frame through the modem's echo exchange, as the mode change sends it.
    QString Echo(const QString& address, const QString& frame, QString& error)
    {
        // The path is left empty, and the 16000 is the time-out that the mode test measures again
        // on the test clock.
        return modem->RadioExchangeEcho(address, frame, QString(), 16000, 0, true, error);
    }
};

TEST_F(GatewayFrames, TheModeFrameSetsTheModeByteAndIsConfirmed)
{
    struct Case
    {
        const char* frame;
        const char* answer; // nullptr: none
        const char* byte;
        const char* error = nullptr; // with no answer: nullptr for the time-out
    };
    const char* const notImplemented = "function not implemented E_NOTIMPL";
    // A confirmed frame comes back in upper case with 80 added to its first byte: 61 becomes E1,
    // the rest stays. Its last byte, 00 or 01, is what the gateway then holds. Rows that expect AA
    // must leave the byte alone.
    const Case cases[] = {
        {"6100FF8601", "E100FF8601", "01"},
        {"6100FF8600", "E100FF8600", "00"},
        {"6100ff8601", "E100FF8601", "01"},
        {"6100FF8602", nullptr, "AA"},
        {"6100FF86", nullptr, "AA"},
        {"6100FF860100", nullptr, "AA"},
        // Not the mode frame: a command the gateway does not know.
        {"6100FF8701", nullptr, "AA", notImplemented},
    };
    for (const Case& c : cases) {
        // AA is a value that neither mode writes, so a byte left untouched cannot be mistaken for
        // a mode set to 00 or 01 by an earlier row.
        ASSERT_TRUE(field->SetHeld(kGateway, QStringLiteral("1:1200"), QStringLiteral("AA")));
        QString error = QStringLiteral("left over");
        const qint64 slept = testsupport::clock().sleptMilliseconds();
        const QString answer = Echo(kGateway, QString::fromLatin1(c.frame), error);
        // Only a row with neither answer nor error waits. 6100FF8602 spends the full 16000 ms,
        // while 6100FF8701 is refused with its own text at once and spends nothing.
        const bool timedOut = !c.answer && !c.error;
        EXPECT_EQ(answer, c.answer ? QString::fromLatin1(c.answer) : QString()) << c.frame;
        EXPECT_EQ(error, c.answer  ? QString()
                         : c.error ? QString::fromLatin1(c.error)
                                   : QStringLiteral("radio communication error"))
            << c.frame;
        EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, timedOut ? 16000 : 0) << c.frame;
        EXPECT_EQ(field->Held(kGateway, QStringLiteral("1:1200")), QLatin1String(c.byte)) << c.frame;
    }
}

TEST_F(GatewayFrames, OnlyAGatewayThatHearsTheFrameAnswersIt)
{
    QString error;
    EXPECT_EQ(Echo(kRivlo, QStringLiteral("6100FF8601"), error), QString()) << "a pulse meter has no mode";
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    ASSERT_TRUE(field->SetSilent(kSouth, true));
    EXPECT_EQ(Echo(kSouth, QStringLiteral("6100FF8601"), error), QString());
    EXPECT_EQ(field->Held(kSouth, QStringLiteral("1:1200")), QStringLiteral("00"));
    // A test's answer comes first and changes nothing in the gateway.
    ASSERT_TRUE(field->AnswerOnce(kGateway, QStringLiteral("E100FF8600")));
    // The told answer says 00 though the frame asks for 01, so the reply cannot be the gateway's
    // own confirmation. The byte must stay 00 because the frame never reached the mode handling.
    EXPECT_EQ(Echo(kGateway, QStringLiteral("6100FF8601"), error), QStringLiteral("E100FF8600"));
    EXPECT_EQ(field->Held(kGateway, QStringLiteral("1:1200")), QStringLiteral("00"));
}

TEST_F(GatewayFrames, TheClockFrameSetsTheClockAndAnswersTheStatusBlock)
{
    struct Case
    {
        const char* what;
        const char* frame;
        const char* clock; // nullptr: not taken
    };
    // After 91 come day, month, year from 2000, weekday with Sunday as 00, hour, minute and
    // second, one hexadecimal byte each. 911D021001173B3B is 29, 2, 2016, Monday, 23, 59, 59. The
    // refused rows each break one rule: 05 07 09 is a Sunday but carries weekday 01, 18 is hour
    // 24, and 64 is year 100.
    const Case cases[] = {
        {"Sunday 5 July 2009, 08:03:09",
         "910507090008030"
         "9",
         "2009-07-05 08:03:09"},
        {"Monday 29 February 2016, 23:59:59", "911D021001173B3B", "2016-02-29 23:59:59"},
        {"lower case", "911d021001173b3b", "2016-02-29 23:59:59"},
        {"a wrong weekday",
         "91050709010803"
         "09",
         nullptr},
        {"30 February",
         "911E0210020803"
         "09",
         nullptr},
        {"hour 24",
         "91050709001803"
         "09",
         nullptr},
        {"year 100",
         "91010164000000"
         "00",
         nullptr},
        {"no seconds",
         "910507090008"
         "03",
         nullptr},
    };
    for (const Case& c : cases) {
        // A text that is no date shows whether a refused frame changed the clock, and it wipes
        // what the row before has set.
        ASSERT_TRUE(field->SetHeld(kGateway, QStringLiteral("Clock"), QStringLiteral("unset")));
        QString error;
        const QString frame = QString::fromLatin1(c.frame);
        const QString answer = modem->RadioExchange(kGateway, frame, QString(), 16000, error);
        if (!c.clock) {
            EXPECT_EQ(answer, QString()) << c.what;
            EXPECT_EQ(error, QStringLiteral("radio communication error")) << c.what;
            EXPECT_EQ(field->Held(kGateway, QStringLiteral("Clock")), QStringLiteral("unset")) << c.what;
            continue;
        }
        EXPECT_EQ(error, QString()) << c.what;
        // The status block is 100 digits, 50 bytes. It opens with 11 and then repeats the date and
        // time of the frame in upper case, so 911d02... is answered by 111D02...
        EXPECT_EQ(answer.size(), 100) << c.what;
        EXPECT_TRUE(answer.startsWith(QLatin1String("11") + frame.mid(2).toUpper())) << answer.toStdString();
        EXPECT_EQ(field->Held(kGateway, QStringLiteral("Clock")), QLatin1String(c.clock)) << c.what;
    }
}

} // namespace
} // namespace drvtest
