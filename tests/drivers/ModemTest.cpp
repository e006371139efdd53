/*
 * Drives the modem driver against a simulated radio field and checks what a call returns, what the
 * field holds afterwards and how much simulated time has passed. Tests that talk to the modem call
 * Open() first and stop there if it fails, since a closed port answers with an error instead of a
 * value. Some writes are also checked with Held, which asks the field itself, so a driver that
 * merely remembered the value would not pass.
 */
#include "FieldFixture.h"

namespace drvtest {
namespace {

using ModemTest = FieldTest;

// The first row is the one that fits. The others change a single setting: the baud rate, port,
// data bits, parity, stop bits or flow. One mismatch must already refuse the opening.
TEST_F(ModemTest, OpensOnlyOnTheFieldsPortAtItsBaudRate)
{
    struct LineCase
    {
        qint32 port, baud, dataBits, parity, stopBits, flow;
        bool opens;
    };
    const LineCase cases[] = {
        {1, 19200, 8, 0, 1, 0, true},  {1, 9600, 8, 0, 1, 0, false},  {1, 115200, 8, 0, 1, 0, false},
        {2, 19200, 8, 0, 1, 0, false}, {0, 19200, 8, 0, 1, 0, false}, {1, 19200, 7, 0, 1, 0, false},
        {1, 19200, 8, 1, 1, 0, false}, {1, 19200, 8, 0, 2, 0, false}, {1, 19200, 8, 0, 1, 1, false},
    };
    for (const LineCase& c : cases) {
        modem->SetPortNumber(c.port);
        // Starts as the opposite of what is expected, so an OpenPort that leaves ok untouched
        // fails the check below.
        bool ok = !c.opens;
        EXPECT_EQ(modem->OpenPort(c.baud, c.dataBits, c.parity, c.stopBits, c.flow, ok), c.opens)
            << c.port << " " << c.baud;
        EXPECT_EQ(ok, c.opens);
        EXPECT_EQ(modem->IsPortOpen(), c.opens);
        modem->ClosePort();
    }
    // A refused opening shows in the return value and in ok; nothing may be added to the report
    // for it.
    EXPECT_TRUE(report.records.isEmpty());
}

TEST_F(ModemTest, AFieldOfItsOwnAnswersAtItsOwnRate)
{
    QByteArray text = testsupport::demoFieldText();
    // QByteArray::replace changes nothing when the text is not found, so this must match the demo
    // file to the letter; otherwise the field keeps port 1 and the last expectation fails.
    text.replace("port=\"1\" baud=\"19200\"", "port=\"3\" baud=\"115200\"");
    testsupport::installField(text);
    bool ok = false;
    modem->SetPortNumber(3);
    for (const qint32 baud : {9600, 19200, 38400, 57600})
        EXPECT_FALSE(modem->OpenPort(baud, 8, 0, 1, 0, ok));
    EXPECT_TRUE(modem->OpenPort(115200, 8, 0, 1, 0, ok));
}

TEST_F(ModemTest, ReportsItsSettingsAsTheFieldGivesThem)
{
    ASSERT_TRUE(Open());
    QString firmware, address;
    // These flags, like the -1 below, start as values the field does not give, so a getter that
    // returns true without writing its result is caught.
    bool longWakeUp = false, acknowledge = false, automatic = true;
    qint32 errorManagement = -1;
    EXPECT_TRUE(modem->GetFirmwareVersion(firmware));
    EXPECT_EQ(firmware, QStringLiteral("V3.12"));
    EXPECT_TRUE(modem->GetRadioAddress(address));
    EXPECT_EQ(address, kModem);
    EXPECT_TRUE(modem->GetWakeUpType(longWakeUp));
    EXPECT_TRUE(longWakeUp);
    EXPECT_TRUE(modem->GetRadioAcknowledge(acknowledge));
    EXPECT_TRUE(acknowledge);
    EXPECT_TRUE(modem->GetErrorManagement(errorManagement));
    EXPECT_EQ(errorManagement, 3);
    EXPECT_TRUE(modem->GetAutomaticModeSelection(automatic));
    EXPECT_FALSE(automatic);
}

TEST_F(ModemTest, KeepsTheParametersAndConfigurationsWrittenToIt)
{
    ASSERT_TRUE(Open());
    bool ok = false;
    QString value;
    EXPECT_TRUE(modem->GetParameter(14, value));
    EXPECT_EQ(value, QStringLiteral("01"));
    EXPECT_TRUE(modem->SetParameter(14, QStringLiteral("00"), ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(modem->SetParameter(0, QStringLiteral("0a"), ok));
    EXPECT_EQ(field->Held(kModem, QStringLiteral("Parameter14")), QStringLiteral("00"));
    // Hex digits are held in upper case: the 0a written above comes out as 0A.
    EXPECT_EQ(field->Held(kModem, QStringLiteral("Parameter0")), QStringLiteral("0A"));
    // a parameter never written reads 00
    EXPECT_TRUE(modem->GetParameter(7, value));
    EXPECT_EQ(value, QStringLiteral("00"));

    EXPECT_TRUE(modem->GetPhysicalConfiguration0(value));
    EXPECT_EQ(value, QStringLiteral("00A3"));
    EXPECT_TRUE(modem->GetPhysicalConfiguration1(value));
    EXPECT_EQ(value, QStringLiteral("0090"));
    value = QStringLiteral("00b6");
    EXPECT_TRUE(modem->SetPhysicalConfiguration1(value));
    EXPECT_TRUE(modem->GetPhysicalConfiguration1(value));
    EXPECT_EQ(value, QStringLiteral("00B6"));

    bool secondary = true;
    EXPECT_TRUE(modem->GetSecondaryPhysicalConfigurationEnabled(secondary));
    EXPECT_FALSE(secondary);
    // The getter has just set this to false; it must be true again because the setter takes its
    // value from here.
    secondary = true;
    EXPECT_TRUE(modem->SetSecondaryPhysicalConfigurationEnabled(secondary));
    EXPECT_TRUE(modem->GetSecondaryPhysicalConfigurationEnabled(secondary));
    EXPECT_TRUE(secondary);
}

TEST_F(ModemTest, RefusesValuesItCannotTakeAndKeepsWhatItHad)
{
    ASSERT_TRUE(Open());
    struct WriteCase
    {
        qint32 number;
        const char* value;
    };
    // A value is two hex digits: +1 has the right length and would pass a parser that allows a
    // sign, but is refused. Numbers 32 and -1 lie outside the range, while 0, 7 and 14 are used
    // successfully above.
    const WriteCase cases[] = {{14, ""},   {14, "0"},  {14, "000"}, {14, "G1"},
                               {14, "+1"}, {32, "01"}, {-1, "01"}};
    for (const WriteCase& c : cases) {
        bool ok = true;
        EXPECT_FALSE(modem->SetParameter(c.number, QString::fromLatin1(c.value), ok))
            << c.number << " " << c.value;
        EXPECT_FALSE(ok);
        EXPECT_EQ(modem->LastError(), QStringLiteral("invalid parameter value : "));
    }
    EXPECT_EQ(field->Held(kModem, QStringLiteral("Parameter14")), QStringLiteral("01"));
    for (const char* bad : {"A3", "00A3F", "00G3", ""}) {
        QString value = QString::fromLatin1(bad);
        EXPECT_FALSE(modem->SetPhysicalConfiguration0(value)) << bad;
    }
    EXPECT_EQ(field->Held(kModem, QStringLiteral("PhysicalConfiguration0")), QStringLiteral("00A3"));
}

TEST_F(ModemTest, EveryCallOnAClosedPortIsAnRs232Error)
{
    QString value;
    bool flag = false, ok = true;
    qint32 number = 0;
    // Taken before the calls to show that a closed port uses no simulated time.
    const qint64 before = testsupport::clock().TickCount();
    const QList<std::function<bool()>> calls = {
        [&] { return modem->GetFirmwareVersion(value); },
        [&] { return modem->GetRadioAddress(value); },
        [&] { return modem->GetWakeUpType(flag); },
        [&] { return modem->GetRadioAcknowledge(flag); },
        [&] { return modem->GetErrorManagement(number); },
        [&] { return modem->GetAutomaticModeSelection(flag); },
        [&] { return modem->GetPhysicalConfiguration0(value); },
        [&] { return modem->SetSecondaryPhysicalConfigurationEnabled(flag); },
        [&] { return modem->SetParameter(14, QStringLiteral("00"), ok); },
    };
    for (const auto& call : calls) {
        EXPECT_FALSE(call());
        EXPECT_EQ(modem->LastError(), QStringLiteral("rs232 communication error"));
    }
    // also after a port that was open is closed again
    ASSERT_TRUE(Open());
    modem->ClosePort();
    EXPECT_FALSE(modem->GetRadioAddress(value));
    EXPECT_EQ(modem->LastError(), QStringLiteral("rs232 communication error"));
    EXPECT_EQ(testsupport::clock().TickCount(), before) << "a closed port answers at once";
    // The SetParameter call in the list carried 00, so 01 here proves that it never reached the
    // modem.
    EXPECT_EQ(field->Held(kModem, QStringLiteral("Parameter14")), QStringLiteral("01"));
}

TEST_F(ModemTest, LatencySleepsOnTheClockUnlessSetToZero)
{
    ASSERT_TRUE(Open());
    QString value;
    const qint64 start = testsupport::clock().sleptMilliseconds();
    EXPECT_TRUE(modem->GetFirmwareVersion(value));
    EXPECT_EQ(testsupport::clock().sleptMilliseconds(), start);
    // A latency of -1 makes an exchange take simulated time. The amount is not fixed here, so the
    // check just asks for more than before.
    field->SetLatency(-1);
    EXPECT_TRUE(modem->GetFirmwareVersion(value));
    EXPECT_GT(testsupport::clock().sleptMilliseconds(), start);
}

} // namespace
} // namespace drvtest
