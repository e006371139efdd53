/*
 * Calls the device drivers against the simulated demo field and checks readings, writes and the
 * gateway's memories. The fixture makes one driver object for each family after the port is open;
 * the tests call through these and compare the XML answers, then look into the field with Held to
 * see what a device really keeps. Readings move with the test clock, so exact values need the
 * clock set first. Outcomes are told apart in two ways: a failed exchange gives an error text,
 * while an argument rejected before sending gives a run-time error in vb::Err.
 */
#include "FieldFixture.h"

#include "drivers/XmlText.h"
#include "platform/VbError.h"

namespace drvtest {
namespace {

class DeviceCallsTest : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        // If this fails, the set-up ends here, the driver pointers stay null and the test body
        // does not run.
        ASSERT_TRUE(Open());
        cell = SetUpDriver<Lorvane::Teloma>();
        flow = SetUpDriver<Lorvane::Rivlo>();
        therm = SetUpDriver<Lorvane::Calden>();
        log = SetUpDriver<Lorvane::Datrix>();
        tank = SetUpDriver<Lorvane::Vasko>();
        sense = SetUpDriver<Lorvane::Presko>();
        talk = SetUpDriver<Lorvane::Vocan>();
        hub = SetUpDriver<Lorvane::Nodarra>();
    }

    // The radio level read through the family's driver, on the device's own route.
    bool ReadLevel(const QString& address, QString& xml, QString& error)
    {
        // The family name picks the driver. The path is the device's route in the field, so a
        // device behind relays is asked through them.
        const QString family = field->FamilyOf(address);
        const QString path = pathText(field->RouteOf(address));
        bool ok = false;
        // Emptied first, because the drivers take xml as request and answer in one.
        xml.clear();
        if (family == QLatin1String("Rivlo")) return flow->GetRSSI(address, path, xml, error, ok);
        if (family == QLatin1String("Calden")) return therm->GetRSSI(address, path, xml, error, ok);
        if (family == QLatin1String("Datrix")) return log->GetRSSI(address, path, xml, error, ok);
        if (family == QLatin1String("Vasko")) return tank->GetRSSI(address, path, xml, error, ok);
        if (family == QLatin1String("Presko")) return sense->GetRSSI(address, path, xml, error, ok);
        if (family == QLatin1String("Vocan")) return talk->GetRSSI(address, path, xml, error, ok);
        if (family == QLatin1String("Nodarra")) return hub->GetRSSI(address, path, xml, error, ok);
        // Families not named above end here and are asked for their firmware. In that case xml
        // stays empty, so the caller must not look for a level in it.
        QString firmware;
        return cell->GetFirmware(address, firmware, error, ok);
    }

    std::unique_ptr<Lorvane::Teloma> cell;
    std::unique_ptr<Lorvane::Rivlo> flow;
    std::unique_ptr<Lorvane::Calden> therm;
    std::unique_ptr<Lorvane::Datrix> log;
    std::unique_ptr<Lorvane::Vasko> tank;
    std::unique_ptr<Lorvane::Presko> sense;
    std::unique_ptr<Lorvane::Vocan> talk;
    std::unique_ptr<Lorvane::Nodarra> hub;
};

TEST_F(DeviceCallsTest, EveryFieldDeviceAnswersOnItsRoute)
{
    const QStringList addresses = field->Addresses();
    // Guards the loop below, which would pass without a single check if the field were empty.
    ASSERT_EQ(addresses.size(), 42);
    for (const QString& address : addresses) {
        // A hand-held viewer has no driver: it answers only its synchronization frame.
        if (field->KindOf(address) == QLatin1String("viewer")) continue;
        QString xml, error;
        EXPECT_TRUE(ReadLevel(address, xml, error)) << address.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        // Gateways were asked for their firmware in ReadLevel, so there is no Value to compare.
        if (field->KindOf(address) != QLatin1String("gateway")) {
            EXPECT_EQ(drivers::RootAttribute(xml, QStringLiteral("Value")).toInt(), field->LevelOf(address));
        }
    }
}

TEST_F(DeviceCallsTest, ReadsAnswerWithTheValuesTheReadersTake)
{
    // at the field's epoch every value stands where the file puts it
    testsupport::clock().setNow(QDateTime(QDate(2009, 7, 1), QTime(0, 0)));
    QString xml, error;
    bool ok = false;
    EXPECT_TRUE(flow->GetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Index IndexA='120400' IndexB='8800' />"));
    // The same string serves every read, so the previous answer is cleared before it can go in as
    // a request.
    xml.clear();
    // This meter has two inputs. The global read still lists four and gives the missing ones as
    // 4294967295, the largest 32-bit count.
    EXPECT_TRUE(flow->GetGlobalIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral(
                       "<Index IndexA='120400' IndexB='8800' IndexC='4294967295' IndexD='4294967295' />"));
    xml.clear();
    EXPECT_TRUE(flow->GetOperationMode(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(drivers::RootAttribute(xml, QStringLiteral("NbCounters")), QStringLiteral("2"));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<OperationModes ")));
    xml.clear();
    EXPECT_TRUE(flow->GetPulseWeight(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(xml,
              QStringLiteral(
                  "<PulseWeight><InputA Value='10' Unit='3' /><InputB Value='1' Unit='4' /></PulseWeight>"));
    xml.clear();
    // This meter stands behind a relay, so its path is passed, while kRivlo above is read with an
    // empty one.
    EXPECT_TRUE(flow->GetFourInputsPulseWeight(kRivlo4, pathText({kRepeater2}), xml, error, ok));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<FourInputsPulseWeight><InputA Value='100' Unit='3' />")));

    // Here xml carries a real request. The answer overwrites it, so it is written again before the
    // next temperature read.
    xml = QStringLiteral("<Temperature Accuracy='0' />");
    EXPECT_TRUE(therm->GetTemperature(QStringLiteral("00192A100002"), QString(), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Temperature Temp0='4.5' Temp1='6.0' />"));
    // a single probe answers one temperature
    xml = QStringLiteral("<Temperature Accuracy='1' />");
    // The answers also differ in decimals: 4.5 and 6.0 with accuracy 0, 180.00 with accuracy 1.
    EXPECT_TRUE(
        therm->GetTemperature(QStringLiteral("00292A10000C"), pathText({kRepeater2}), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Temperature Temp0='180.00' />"));
    xml.clear();
    EXPECT_TRUE(therm->GetInternalRSSI(QStringLiteral("00192A100002"), QString(), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<RSSI Internal='168' />"));

    xml.clear();
    EXPECT_TRUE(sense->GetValue(QStringLiteral("00222A100003"), pathText({kRepeater1}), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Value Value='3.27' />"));
    xml.clear();
    // A missing sensor is not a failed read: the call succeeds and the value is a text, so a
    // reader cannot take it for a number unchecked.
    EXPECT_TRUE(sense->GetValue(QStringLiteral("00372A100012"), pathText({kRepeater3}), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Value Value='No Sensor' />"));
    xml.clear();
    EXPECT_TRUE(tank->GetValue(kTank, pathText({kRepeater1}), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Value Value='62.5' />"));
    xml.clear();
    // The logger's GetValue answers an Inputs element with one Sensor for each input, not the
    // Value element of the reads above.
    EXPECT_TRUE(log->GetValue(QStringLiteral("001E2A100005"), pathText({kRepeater1}), xml, error, ok));
    EXPECT_EQ(xml,
              QStringLiteral(
                  "<Inputs><Sensor Name='A' Start='0' End='1' /><Sensor Name='B' Start='1' End='0' />"
                  "<Sensor Name='C' Start='0' End='0' /><Sensor Name='D' Start='1' End='1' /></Inputs>"));
}

TEST_F(DeviceCallsTest, ValuesMoveWithTheClock)
{
    QString xml, error;
    bool ok = false;
    testsupport::clock().setNow(QDateTime(QDate(2009, 7, 1), QTime(10, 0)));
    // The indexes grow from the epoch at midnight: 120400 + 10 × 35 = 120750 and 8800 + 10 × 4 =
    // 8840.
    EXPECT_TRUE(flow->GetIndex(kRivlo, QString(), xml, error, ok));
    // ten hours at 35 and 4 an hour
    EXPECT_EQ(xml, QStringLiteral("<Index IndexA='120750' IndexB='8840' />"));
    // a quarter of the cold room's day: the first probe at the top of its swing
    testsupport::clock().setNow(QDateTime(QDate(2009, 7, 1), QTime(6, 0)));
    // At midnight this probe read 4.5, and six hours later it reads 6.0.
    xml = QStringLiteral("<Temperature Accuracy='0' />");
    EXPECT_TRUE(therm->GetTemperature(QStringLiteral("00192A100002"), QString(), xml, error, ok));
    EXPECT_EQ(drivers::RootAttribute(xml, QStringLiteral("Temp0")), QStringLiteral("6.0"));
    // before the field's epoch values stay where they start
    testsupport::clock().setNow(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    // Counted backwards at 35 an hour, more than eight years would take the index far below zero;
    // the starting values are expected instead.
    xml.clear();
    EXPECT_TRUE(flow->GetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Index IndexA='120400' IndexB='8800' />"));
}

TEST_F(DeviceCallsTest, DevicesKeepWhatIsWrittenToThem)
{
    QString xml = QStringLiteral("<Index IndexA='1200' IndexB='37' />"), error;
    bool ok = false;
    EXPECT_TRUE(flow->SetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_TRUE(ok);
    // Looks at the device's stored value directly, so the check does not depend on the driver's
    // own read.
    EXPECT_EQ(field->Held(kRivlo, QStringLiteral("IndexA")), QStringLiteral("1200"));
    xml.clear();
    EXPECT_TRUE(flow->GetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Index IndexA='1200' IndexB='37' />"));
    // the written index goes on counting from there
    testsupport::clock().advance(2 * 3600 * 1000);
    // Two hours at 35 an hour on top of the written value: 1200 + 70 = 1270.
    EXPECT_EQ(field->Held(kRivlo, QStringLiteral("IndexA")), QStringLiteral("1270"));
    // the largest count leaves an input as it is, also one the module lacks
    xml = QStringLiteral("<Index IndexA='4294967295' IndexB='40' IndexC='4294967295' IndexD='4294967295' />");
    // One request mixes both cases: input A keeps its running 1270 and B is set to 40. C and D do
    // not exist on this meter, but with the largest count they do not make the request fail.
    EXPECT_TRUE(flow->SetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(field->Held(kRivlo, QStringLiteral("IndexA")), QStringLiteral("1270"));
    EXPECT_EQ(field->Held(kRivlo, QStringLiteral("IndexB")), QStringLiteral("40"));
    // Nothing may be stored for an input that the meter lacks.
    EXPECT_TRUE(field->Held(kRivlo, QStringLiteral("IndexC")).isEmpty());

    // The four Input values alternate while type and level are the same for all, so a mix-up of
    // the outputs would show.
    xml = QStringLiteral("<Output Input1='1' Type1='0' Level1='1' Input2='0' Type2='0' Level2='1' Input3='1' "
                         "Type3='0' Level3='1' Input4='0' Type4='0' Level4='1' />");
    const QString logger = QStringLiteral("001E2A100005");
    EXPECT_TRUE(log->SetOutput(logger, pathText({kRepeater1}), xml, error, ok));
    QStringList outputs;
    // Output1 to Output4 must hold 1, 0, 1, 0, the Input values in the order of the request.
    for (int i = 1; i <= 4; ++i)
        outputs.append(field->Held(logger, QStringLiteral("Output%1").arg(i)));
    EXPECT_EQ(outputs, (QStringList{"1", "0", "1", "0"}));
}

TEST_F(DeviceCallsTest, TheGatewayServesItsFirmwareAndMemories)
{
    QString firmware, data, error;
    bool ok = false;
    // The firmware comes as a decimal number: 0203 in hexadecimal is 2 × 256 + 3 = 515.
    EXPECT_TRUE(cell->GetFirmware(kGateway, firmware, error, ok));
    EXPECT_EQ(firmware, QStringLiteral("515")) << "version 0203";
    // The arguments are the memory number, the start address in four hexadecimal digits and the
    // length in bytes. Data is text with two digits for each byte.
    EXPECT_TRUE(cell->ReadEEPROM(kGateway, 1, QStringLiteral("1200"), 1, data, error, ok));
    EXPECT_EQ(data, QStringLiteral("00"));
    EXPECT_TRUE(cell->ReadEEPROM(kGateway, 3, QStringLiteral("0011"), 2, data, error, ok));
    EXPECT_EQ(data, QStringLiteral("0007")) << "the record count of its module table";
    EXPECT_TRUE(cell->WriteEEPROM(kGateway, 1, QStringLiteral("1200"), 1, QStringLiteral("01"), error, ok));
    EXPECT_EQ(field->Held(kGateway, QStringLiteral("1:1200")), QStringLiteral("01"));
    // bytes never written read erased; a chunk may reach the last byte of the memory
    EXPECT_TRUE(cell->ReadEEPROM(kGateway, 1, QStringLiteral("11FF"), 2, data, error, ok));
    // The read starts one byte before the written one: 11FF was not written and gives FF, and 1200
    // gives the 01 just stored.
    EXPECT_EQ(data, QStringLiteral("FF01"));
    // FF73 is 65395, and 65395 + 141 = 65536, so the chunk ends exactly on address FFFF. 141 bytes
    // is also the longest read taken, and gives 282 digits.
    EXPECT_TRUE(cell->ReadEEPROM(kGateway, 3, QStringLiteral("FF73"), 141, data, error, ok));
    EXPECT_EQ(data.size(), 282);
    // Written in small letters and read back in capitals, so callers should not expect their own
    // spelling again.
    EXPECT_TRUE(
        cell->WriteEEPROM(kGateway, 3, QStringLiteral("0100"), 3, QStringLiteral("a1b2c3"), error, ok));
    EXPECT_TRUE(cell->ReadEEPROM(kGateway, 3, QStringLiteral("0100"), 3, data, error, ok));
    EXPECT_EQ(data, QStringLiteral("A1B2C3"));
    // a test sets the bytes a gateway answers
    EXPECT_TRUE(field->SetHeld(kGateway, QStringLiteral("1:1200"), QStringLiteral("02")));
    EXPECT_TRUE(cell->ReadEEPROM(kGateway, 1, QStringLiteral("1200"), 1, data, error, ok));
    EXPECT_EQ(data, QStringLiteral("02"));
    // Keys have the form memory:address. These have an address of three digits, a digit that is
    // not hexadecimal, a memory that is no number, and a start at FFFF, from where the second of
    // the two bytes would lie past the end.
    for (const char* bad : {"1:120", "1:12G0", "x:1200", "1:FFFF"})
        EXPECT_FALSE(field->SetHeld(kGateway, QString::fromLatin1(bad), QStringLiteral("0102"))) << bad;
    // Half a byte is refused, and none of the refused calls may have changed the 02 set before.
    EXPECT_FALSE(field->SetHeld(kGateway, QStringLiteral("1:1200"), QStringLiteral("0")));
    EXPECT_EQ(field->Held(kGateway, QStringLiteral("1:1200")), QStringLiteral("02"));
    // settings passed on by the port layer are kept as given
    cell->SetNbRetry(0);
    cell->SetCallInterval(2000);
    cell->SetLog(true);
    // Zero retries is kept as zero and not replaced by a default.
    EXPECT_EQ(cell->NbRetry(), 0);
    EXPECT_EQ(cell->CallInterval(), 2000);
    EXPECT_TRUE(cell->Log());
}

TEST_F(DeviceCallsTest, AGatewayAnswerWithoutWhatWasAskedIsTheDriversFailure)
{
    struct AnswerCase
    {
        const char* answer;
        bool firmware; // else a 2-byte memory read
    };
    // The answers fail at different depths: broken XML, a missing attribute, a wrong root, one
    // byte where two were asked for, and two bytes' worth of digits that are not all hexadecimal.
    // They all end in the same error text.
    const AnswerCase cases[] = {
        {"<Firmware", true},
        {"<Firmware />", true},
        {"<Other Version='' />", true},
        {"<EEPROM Data='00' />", false},
        {"<EEPROM Data='00ZZ' />", false},
        {"not xml", false},
    };
    for (const AnswerCase& c : cases) {
        // The prepared answer serves one call, so it is set again for each case.
        ASSERT_TRUE(field->AnswerOnce(kGateway, QString::fromLatin1(c.answer)));
        // Both start with values that a failure must treat differently: ok has to be cleared,
        // while out must still hold "kept".
        QString out = QStringLiteral("kept"), error;
        bool ok = true;
        const bool result = c.firmware
                                ? cell->GetFirmware(kGateway, out, error, ok)
                                : cell->ReadEEPROM(kGateway, 3, QStringLiteral("0011"), 2, out, error, ok);
        EXPECT_FALSE(result) << c.answer;
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, QStringLiteral("invalid answer of the concentrator"));
        EXPECT_EQ(out, QStringLiteral("kept"));
    }
}

// Calls the gateway rejects outright are run-time errors worded by DriverErrorText; nothing is sent.
TEST_F(DeviceCallsTest, TheGatewayRejectsBadArgumentsAsRunTimeErrors)
{
    struct RejectCase
    {
        const char* address;
        qint32 e2prom;
        const char* start;
        qint32 length;
        const char* data; // nullptr: a read
        // Signed, like the number in vb::Err; hence the cast of 0x80070057, which becomes
        // negative.
        qint32 number;
        const char* text;
    };
    // The rows break one argument at a time. The length must lie between 1 and 141, so 0 and 142
    // are both refused. A write must also bring two digits for each byte: length 2 with "01" is
    // too short and gives 0x205.
    const RejectCase cases[] = {
        {"", 1, "1200", 1, nullptr, 0x101, "Param 1: null parameter"},
        {"00143A00010", 1, "1200", 1, nullptr, 0x201, "Param 1: invalid parameter length"},
        {"00143A00010G", 1, "1200", 1, nullptr, 0x301, "Param 1: invalid hexadecimal value"},
        {"00143A000101", 2, "1200", 1, nullptr, qint32(0x80070057), "invalid argument E_INVALIDARG"},
        {"00143A000101", 1, "", 1, nullptr, 0x103, "Param 3: null parameter"},
        {"00143A000101", 1, "120", 1, nullptr, 0x203, "Param 3: invalid parameter length"},
        {"00143A000101", 1, "12G0", 1, nullptr, 0x303, "Param 3: invalid hexadecimal value"},
        {"00143A000101", 1, "1200", 0, nullptr, qint32(0x80070057), "invalid argument E_INVALIDARG"},
        {"00143A000101", 1, "1200", 142, nullptr, qint32(0x80070057), "invalid argument E_INVALIDARG"},
        {"00143A000101", 1, "1200", 1, "", 0x105, "Param 5: null parameter"},
        {"00143A000101", 1, "1200", 2, "01", 0x205, "Param 5: invalid parameter length"},
        {"00143A000101", 1, "1200", 1, "0Z", 0x305, "Param 5: invalid hexadecimal value"},
    };
    // Taken before the loop to show afterwards that no call spent time on the radio.
    const qint64 before = testsupport::clock().TickCount();
    for (const RejectCase& c : cases) {
        // A null pointer selects the read, while an empty string is a write with empty data and
        // must be rejected as such.
        QString data = c.data ? QString::fromLatin1(c.data) : QString(), error;
        bool ok = true;
        vb::Err err;
        const bool result =
            c.data ? cell->WriteEEPROM(QString::fromLatin1(c.address), c.e2prom, QString::fromLatin1(c.start),
                                       c.length, data, error, ok, &err)
                   : cell->ReadEEPROM(QString::fromLatin1(c.address), c.e2prom, QString::fromLatin1(c.start),
                                      c.length, data, error, ok, &err);
        EXPECT_FALSE(result) << c.text;
        EXPECT_FALSE(ok);
        EXPECT_EQ(err.number, c.number) << c.text;
        EXPECT_EQ(err.description, QString::fromLatin1(c.text));
    }
    EXPECT_EQ(testsupport::clock().TickCount(), before);
    // The writes in the table aim at this address, so its unchanged content shows that none of
    // them got through.
    EXPECT_EQ(field->Held(kGateway, QStringLiteral("1:1200")), QStringLiteral("00"));
}

} // namespace
} // namespace drvtest
