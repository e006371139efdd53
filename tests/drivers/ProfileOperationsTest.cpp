/*
 * Reads and writes the settings, clock and measurements of simulated modules through the Calden
 * driver and compares the XML records that come back. The operations share one signature, so the
 * tests can list them as member pointers and call them through Run, which looks up the relay route
 * in the field, or through Get, which also expects success. One string carries the request in and
 * the answer out. What a test writes stays in the field for its later steps, so reads before and
 * after a write tell whether it was kept.
 */
#include "FieldFixture.h"

#include "platform/SystemLocale.h"

namespace drvtest {
namespace {

const QString kColdRoom = QStringLiteral("00192A100002"); // digital probes, on the modem
const QString kCellar = QStringLiteral("00282A10000B");   // PT1000, one relay
const QString kOven = QStringLiteral("00292A10000C");     // PT100, two relays
const QString kBoiler = QStringLiteral("00062A100008");   // one probe, under a gateway

using Operation = bool (Lorvane::Calden::*)(const QString&, const QString&, QString&, QString&, bool&);

class ProfileOperationsTest : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        // A failed ASSERT here ends SetUp and the test body is then not run, so the tests can rely
        // on an open port and a driver.
        ASSERT_TRUE(Open());
        therm = SetUpDriver<Lorvane::Calden>();
    }

    // For a setter, xml holds the request on entry and the answer on return; getters are given an
    // empty one. The driver's ok is dropped, since these tests go by the return value and the
    // error text.
    bool Run(Operation operation, const QString& address, QString& xml, QString& error)
    {
        bool ok = false;
        // The route is looked up for each call, so callers name just the module, whether it is on
        // the modem or behind one or two relays.
        return (therm.get()->*operation)(address, pathText(field->RouteOf(address)), xml, error, ok);
    }
    QString Get(Operation operation, const QString& address)
    {
        QString xml, error;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a
        // failure the caller still gets whatever xml holds.
        EXPECT_TRUE(Run(operation, address, xml, error)) << error.toStdString();
        return xml;
    }

    std::unique_ptr<Lorvane::Calden> therm;
};

// Each setting answers its record in the field's form, takes a request of the same shape and
// answers back what it keeps.
TEST_F(ProfileOperationsTest, SettingsAnswerTheirRecordAndKeepWhatIsWritten)
{
    struct Row
    {
        Operation get;
        Operation set;
        QString factory;
        QString request;
        QString kept;
    };
    // Requests come in double quotes, answers in single ones. The values include the edges -256
    // and 255, whose neighbours -257 and 256 are refused in the next test. Levels keep the decimal
    // sign they came with, 20,5 and 12.5 alike, while the hop 00563c000302 comes back in upper
    // case. The last request also ends in a line break, which is accepted.
    const Row rows[] = {
        {&Lorvane::Calden::GetOperatingMode, &Lorvane::Calden::SetOperatingMode,
         "<OperationModes Reserve='False' DatalogLoop='False' DatalogMode='0' HighLevelDetect='False' "
         "LowLevelDetect='False' CumulLevelDetect='False' />",
         "<OperationModes Reserve=\"False\" DatalogLoop=\"True\" DatalogMode=\"2\" HighLevelDetect=\"False\" "
         "LowLevelDetect=\"True\" CumulLevelDetect=\"True\" />",
         "<OperationModes Reserve='False' DatalogLoop='True' DatalogMode='2' HighLevelDetect='False' "
         "LowLevelDetect='True' CumulLevelDetect='True' />"},
        {&Lorvane::Calden::GetApplicationStatus, &Lorvane::Calden::SetApplicationStatus,
         "<Status BatteryLife='False' DetectedSensors='True' HighLevelSensor1='False' "
         "LowLevelSensor1='False' "
         "HighLevelSensor2='False' LowLevelSensor2='False' ResetDetected='False' />",
         "<Status BatteryLife=\"True\" DetectedSensors=\"False\" HighLevelSensor1=\"False\" "
         "LowLevelSensor1=\"True\" HighLevelSensor2=\"False\" LowLevelSensor2=\"False\" "
         "ResetDetected=\"True\" />",
         "<Status BatteryLife='True' DetectedSensors='False' HighLevelSensor1='False' LowLevelSensor1='True' "
         "HighLevelSensor2='False' LowLevelSensor2='False' ResetDetected='True' />"},
        {&Lorvane::Calden::GetLowLevelSensor, &Lorvane::Calden::SetLowLevelSensor,
         "<LowLevelSensor LowLevelSensor1='-50' BeyondTimeLowLevelSensor1='3' LowLevelSensor2='-50' "
         "BeyondTimeLowLevelSensor2='3' TimeBetweenMeasures='15' />",
         "<LowLevelSensor LowLevelSensor1=\"-256\" BeyondTimeLowLevelSensor1=\"1\" LowLevelSensor2=\"20,5\" "
         "BeyondTimeLowLevelSensor2=\"255\" TimeBetweenMeasures=\"7\" />",
         "<LowLevelSensor LowLevelSensor1='-256' BeyondTimeLowLevelSensor1='1' LowLevelSensor2='20,5' "
         "BeyondTimeLowLevelSensor2='255' TimeBetweenMeasures='7' />"},
        {&Lorvane::Calden::GetHighLevelSensor, &Lorvane::Calden::SetHighLevelSensor,
         "<HighLevelSensor HighLevelSensor1='800' BeyondTimeHighLevelSensor1='3' HighLevelSensor2='800' "
         "BeyondTimeHighLevelSensor2='3' TimeBetweenMeasures='15' />",
         "<HighLevelSensor HighLevelSensor1=\"3839\" BeyondTimeHighLevelSensor1=\"2\" "
         "HighLevelSensor2=\"12.5\" "
         "BeyondTimeHighLevelSensor2=\"4\" TimeBetweenMeasures=\"30\" />",
         "<HighLevelSensor HighLevelSensor1='3839' BeyondTimeHighLevelSensor1='2' HighLevelSensor2='12.5' "
         "BeyondTimeHighLevelSensor2='4' TimeBetweenMeasures='30' />"},
        {&Lorvane::Calden::GetAlarmConfig, &Lorvane::Calden::SetAlarmConfig,
         "<AlarmConfiguration AlarmLowLevel='False' AlarmHighLevel='False' AlarmBatteryLife='False' "
         "ProbeFailureDetection='False' AlarmsHops='0' FirstHop='' SecondHop='' ThirdHop='' "
         "DestinationForHops='' AlarmNbRepeats='3' AlarmDelayRepeats='10' />",
         "<AlarmConfiguration AlarmLowLevel=\"True\" AlarmHighLevel=\"False\" AlarmBatteryLife=\"True\" "
         "ProbeFailureDetection=\"False\" AlarmsHops=\"1\" FirstHop=\"00563c000302\" SecondHop=\"\" "
         "ThirdHop=\"\" DestinationForHops=\"001B2A0C4D5E\" AlarmNbRepeats=\"12\" "
         "AlarmDelayRepeats=\"5\"/>\r\n",
         "<AlarmConfiguration AlarmLowLevel='True' AlarmHighLevel='False' AlarmBatteryLife='True' "
         "ProbeFailureDetection='False' AlarmsHops='1' FirstHop='00563C000302' SecondHop='' ThirdHop='' "
         "DestinationForHops='001B2A0C4D5E' AlarmNbRepeats='12' AlarmDelayRepeats='5' />"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.factory.toStdString());
        EXPECT_EQ(Get(row.get, kColdRoom), row.factory);
        // The setter replaces the request in xml with the record it keeps, so the same string is
        // checked afterwards.
        QString xml = row.request, error;
        ASSERT_TRUE(Run(row.set, kColdRoom, xml, error)) << error.toStdString();
        EXPECT_EQ(xml, row.kept);
        // Read again to show that the answer was stored and not just echoed.
        EXPECT_EQ(Get(row.get, kColdRoom), row.kept);
        // Another module keeps its own.
        EXPECT_NE(Get(row.get, kCellar), row.kept);
    }
}

// A request the module cannot take changes nothing.
TEST_F(ProfileOperationsTest, RequestsTheModuleCannotTakeAreRefusedWhole)
{
    struct Row
    {
        Operation get;
        Operation set;
        QString request;
        QString error;
    };
    // Requests fail for a value out of range, such as datalog mode 4, -257 or 256, for a flag that
    // is not True or False, for an address of eleven digits or for missing attributes. These give
    // the refused-value text; a wrong element name gives an error of its own.
    const Row rows[] = {
        {&Lorvane::Calden::GetOperatingMode, &Lorvane::Calden::SetOperatingMode,
         "<OperationModes Reserve='False' DatalogLoop='True' DatalogMode='4' HighLevelDetect='False' "
         "LowLevelDetect='False' CumulLevelDetect='False' />",
         drivers::kRefusedValue},
        {&Lorvane::Calden::GetOperatingMode, &Lorvane::Calden::SetOperatingMode,
         "<OperationModes Reserve='False' DatalogLoop='True' DatalogMode='1' />", drivers::kRefusedValue},
        {&Lorvane::Calden::GetApplicationStatus, &Lorvane::Calden::SetApplicationStatus,
         "<Status BatteryLife='Yes' DetectedSensors='False' HighLevelSensor1='False' LowLevelSensor1='True' "
         "HighLevelSensor2='False' LowLevelSensor2='False' ResetDetected='True' />",
         drivers::kRefusedValue},
        {&Lorvane::Calden::GetLowLevelSensor, &Lorvane::Calden::SetLowLevelSensor,
         "<LowLevelSensor LowLevelSensor1='-257' BeyondTimeLowLevelSensor1='1' LowLevelSensor2='0' "
         "BeyondTimeLowLevelSensor2='1' TimeBetweenMeasures='1' />",
         drivers::kRefusedValue},
        {&Lorvane::Calden::GetHighLevelSensor, &Lorvane::Calden::SetHighLevelSensor,
         "<HighLevelSensor HighLevelSensor1='0' BeyondTimeHighLevelSensor1='256' HighLevelSensor2='0' "
         "BeyondTimeHighLevelSensor2='1' TimeBetweenMeasures='1' />",
         drivers::kRefusedValue},
        {&Lorvane::Calden::GetAlarmConfig, &Lorvane::Calden::SetAlarmConfig,
         "<AlarmConfiguration AlarmLowLevel='True' AlarmHighLevel='False' AlarmBatteryLife='True' "
         "ProbeFailureDetection='False' AlarmsHops='1' FirstHop='00563C00030' SecondHop='' ThirdHop='' "
         "DestinationForHops='' AlarmNbRepeats='12' AlarmDelayRepeats='5' />",
         drivers::kRefusedValue},
        {&Lorvane::Calden::GetAlarmConfig, &Lorvane::Calden::SetAlarmConfig, "<Alarm AlarmLowLevel='True' />",
         "invalid XML request"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request.toStdString());
        // Taken from the module instead of a fixed text, so rows for the same setting do not
        // depend on each other.
        const QString before = Get(row.get, kColdRoom);
        QString xml = row.request, error;
        EXPECT_FALSE(Run(row.set, kColdRoom, xml, error));
        EXPECT_EQ(error, row.error);
        // The refused low-level request also has acceptable values, such as TimeBetweenMeasures 1
        // where the module has 15; none of them may be stored either.
        EXPECT_EQ(Get(row.get, kColdRoom), before);
    }
}

TEST_F(ProfileOperationsTest, ClockRunsFromWhatWasSetInThePCsShortDateForm)
{
    const QDateTime now = testsupport::clock().Now();
    const QString answer = Get(&Lorvane::Calden::GetDate, kColdRoom);
    // The answer gives day, month and year in that order. Qt numbers Monday to Sunday 1 to 7; the
    // remainder by 7 makes Sunday 0 and leaves Monday 1.
    EXPECT_EQ(answer, QStringLiteral("<Date Date='%1' DayOfWeek='%2' DayNumber='%3' />")
                          .arg(now.toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                               QLocale(QLocale::English).dayName(now.date().dayOfWeek()),
                               QString::number(now.date().dayOfWeek() % 7)));
    for (const char* locale : {"en_US", "fr_FR"}) {
        platform::pinLocale(QString::fromLatin1(locale));
        // The request follows the pinned locale's short date, while the expected answer is the
        // same for both. With 15 as the day, mixing up day and month cannot give another valid
        // date.
        const QString date = QDate(2010, 3, 15).toString(platform::shortDatePattern());
        QString xml = QStringLiteral("<Date Date='%1 14:05' DayOfWeek='Monday' DayNumber='1' />").arg(date),
                error;
        ASSERT_TRUE(Run(&Lorvane::Calden::SetDate, kCellar, xml, error)) << error.toStdString();
        EXPECT_EQ(xml, QStringLiteral("<Date Date='15/03/2010 14:05' DayOfWeek='Monday' DayNumber='1' />"));
        // Two hours in milliseconds: the module's clock runs with the simulated one, from 14:05 to
        // 16:05.
        testsupport::clock().advance(2 * 3600 * 1000);
        EXPECT_EQ(Get(&Lorvane::Calden::GetDate, kCellar),
                  QStringLiteral("<Date Date='15/03/2010 16:05' DayOfWeek='Monday' DayNumber='1' />"));
    }
    // The locale is still fr_FR from the last turn of the loop above, so these dates are written
    // day first. 31 April does not exist, the second has no time, and day numbers end at 6.
    for (const char* bad : {"<Date Date='31/04/2010 10:00' DayOfWeek='' DayNumber='1' />",
                            "<Date Date='15/03/2010' DayOfWeek='' DayNumber='1' />",
                            "<Date Date='15/03/2010 10:00' DayOfWeek='' DayNumber='7' />"}) {
        QString xml = QString::fromLatin1(bad), error;
        EXPECT_FALSE(Run(&Lorvane::Calden::SetDate, kCellar, xml, error)) << bad;
        EXPECT_EQ(error, drivers::kRefusedValue);
    }
}

TEST_F(ProfileOperationsTest, EventsBatteryAndCalibrationOfTheDemoModules)
{
    EXPECT_EQ(Get(&Lorvane::Calden::GetLevelOverflow, kBoiler),
              QStringLiteral("<LevelOverflow Count='1'><Event Date='04/07/2009 14:40' Sensor='1' "
                             "Threshold='High' Value='67.5' /></LevelOverflow>"));
    // A module without overflows answers an element with Count 0 and no events, not an error.
    EXPECT_EQ(Get(&Lorvane::Calden::GetLevelOverflow, QStringLiteral("00332A100010")),
              QStringLiteral("<LevelOverflow Count='0' />"));
    EXPECT_EQ(Get(&Lorvane::Calden::GetBatteryLifeCounter, kColdRoom),
              QStringLiteral("<BatteryLifeCounter BatteryLifeCounter='24750' />"));
    EXPECT_EQ(Get(&Lorvane::Calden::GetBatteryLifeDate, kOven),
              QStringLiteral("<BatteryLifeDate DeadBatteryDate='14/06/2009' BatteryLifeEndDetect='True' />"));
    QString xml, error;
    // A missing end-of-life date is an error with its own text, unlike the missing overflows
    // above.
    EXPECT_FALSE(Run(&Lorvane::Calden::GetBatteryLifeDate, kCellar, xml, error));
    EXPECT_EQ(error, QStringLiteral("no end of battery life recorded"));

    EXPECT_EQ(Get(&Lorvane::Calden::GetSpecificParameter, kColdRoom),
              QStringLiteral("<SpecificParameter ParameterASensor1='12' ParameterBSensor1='-3' "
                             "ParameterASensor2='7' ParameterBSensor2='0' />"));
    EXPECT_EQ(Get(&Lorvane::Calden::GetResistorCalibration, kOven),
              QStringLiteral("<ResistorCalibration ResistLowValue='100.1' ResistHighValue='175.9' "
                             "CoeffsSensor1='33' CoeffsSensor2='1' />"));
    // Just the leading 10 is fixed, so a reading such as 1015.6 passes as well as 1078.
    EXPECT_TRUE(Get(&Lorvane::Calden::GetResistorSensor, kCellar)
                    .startsWith(QStringLiteral("<ResistorSensor ResistSensor1='10")));
    // Each model has only its own calibration.
    for (const auto& [operation, address] :
         {std::pair<Operation, QString>{&Lorvane::Calden::GetSpecificParameter, kCellar},
          {&Lorvane::Calden::GetResistorCalibration, kColdRoom},
          {&Lorvane::Calden::GetResistorSensor, kBoiler}}) {
        // xml also goes in as the request, so what an earlier call left there is removed first.
        xml.clear();
        EXPECT_FALSE(Run(operation, address, xml, error)) << address.toStdString();
        // Asking a module for a calibration it does not have gives the same text as a refused
        // value.
        EXPECT_EQ(error, drivers::kRefusedValue);
    }
}

} // namespace
} // namespace drvtest
