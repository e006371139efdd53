// The data logger's profile operations against the demo field's Valve logger.
#include "FieldFixture.h"

#include "drivers/FieldDatrixOperations.h"
#include "platform/SystemLocale.h"

namespace drvtest {
namespace {

const QString kValveLogger = QStringLiteral("001E2A100005"); // two relays

using Operation = bool (Lorvane::Datrix::*)(const QString&, const QString&, QString&, QString&, bool&);

// Operations are passed as member pointers, so one table row can name the read and the write of a
// setting and the same loop can run them all.
class DatrixOperationsTest : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        // If this fails, the set-up stops before the driver is made and the test body does not
        // run.
        ASSERT_TRUE(Open());
        log = SetUpDriver<Lorvane::Datrix>();
    }

    // The xml argument works in both directions: it carries the request in and the answer out. The
    // ok flag is dropped here, so callers judge by the returned value and the error text.
    bool Run(Operation operation, QString& xml, QString& error)
    {
        bool ok = false;
        // A unique_ptr has no ->* operator, hence the get(). The path comes from the field, so the
        // tests do not repeat the logger's route.
        return (log.get()->*operation)(kValveLogger, pathText(field->RouteOf(kValveLogger)), xml, error, ok);
    }
    // For reads that must succeed. The function returns a value, so the check cannot be an ASSERT:
    // after a failure the test goes on with whatever xml holds.
    QString Get(Operation operation, const QString& request = QString())
    {
        QString xml = request, error;
        EXPECT_TRUE(Run(operation, xml, error)) << error.toStdString();
        return xml;
    }

    std::unique_ptr<Lorvane::Datrix> log;
};

// The input parameters as the module answers them: the 32 flags of each input, then the four
// stability durations.
QString inputAnswer(const QString& flag, const QStringList& durations)
{
    QString xml = QStringLiteral("<InputParameters");
    // The order matters because answers are compared as whole strings: the eight flags of input 1,
    // then the eight of input 2, and so on, with the number behind the stem, as in LogOpen1.
    for (int n = 1; n <= 4; ++n)
        for (const char* stem : {"LogOpen", "LogClose", "LogOpenLapse", "LogCloseLapse", "AlarmOpen",
                                 "AlarmClose", "AlarmOpenLapse", "AlarmCloseLapse"})
            xml += QStringLiteral(" %1%2='%3'").arg(QLatin1String(stem)).arg(n).arg(flag);
    // Needs four durations, one for each input; at() does not accept an index past the end.
    for (int n = 1; n <= 4; ++n)
        xml += QStringLiteral(" StableLapseInput%1='%2'").arg(n).arg(durations.at(n - 1));
    return xml + QStringLiteral(" />");
}

// Each setting answers its record, takes a request of the same shape and answers back what it
// keeps.
TEST_F(DatrixOperationsTest, SettingsAnswerTheirRecordAndKeepWhatIsWritten)
{
    // The factory text is what the untouched module answers, the request is what is written, and
    // kept is the same content in the module's own spelling.
    struct Row
    {
        Operation get;
        Operation set;
        QString factory;
        QString request;
        QString kept;
    };
    // The durations include a fraction, 0.5, and 255, the highest one taken; the next test has 256
    // refused.
    QString inputRequest = inputAnswer(QStringLiteral("true"), {"1", "0.5", "255", "12"});
    // Requests are written with double quotes while answers come with single ones, so the rows
    // also show that both are read. Lower-case input is brought to one form as well: "true" is
    // kept as 'True' and "00563c000302" as '00563C000302'.
    inputRequest.replace(QLatin1Char('\''), QLatin1Char('"'));
    const Row rows[] = {
        {&Lorvane::Datrix::GetOperatingMode, &Lorvane::Datrix::SetOperatingMode,
         "<OperationModes BatteryLifeAlarm='False' PeriodicalEmission='False' DatalogMode='False' "
         "SendAlarm='False' />",
         "<OperationModes BatteryLifeAlarm=\"True\" PeriodicalEmission=\"False\" DatalogMode=\"true\" "
         "SendAlarm=\"True\" />",
         "<OperationModes BatteryLifeAlarm='True' PeriodicalEmission='False' DatalogMode='True' "
         "SendAlarm='True' />"},
        {&Lorvane::Datrix::GetApplicationStatus, &Lorvane::Datrix::SetApplicationStatus,
         "<Status BatteryLife='False' InputUnstable='False' TORConflictDetect='False' ResetDetected='False' "
         "/>",
         "<Status BatteryLife=\"True\" InputUnstable=\"False\" TORConflictDetect=\"True\" "
         "ResetDetected=\"False\" />",
         "<Status BatteryLife='True' InputUnstable='False' TORConflictDetect='True' ResetDetected='False' "
         "/>"},
        {&Lorvane::Datrix::GetAlarmConfig, &Lorvane::Datrix::SetAlarmConfig,
         "<AlarmConfiguration AlarmsHops='0' FirstHop='000000000000' SecondHop='000000000000' "
         "ThirdHop='000000000000' DestinationForHops='000000000000' AlarmNbRepeats='3' "
         "AlarmDelayRepeats='10' />",
         "<AlarmConfiguration AlarmsHops=\"2\" FirstHop=\"00563c000302\" SecondHop=\"00153C000301\" "
         "ThirdHop=\"000000000000\" DestinationForHops=\"001B2A0C4D5E\" AlarmNbRepeats=\"0\" "
         "AlarmDelayRepeats=\"255\" />",
         "<AlarmConfiguration AlarmsHops='2' FirstHop='00563C000302' SecondHop='00153C000301' "
         "ThirdHop='000000000000' DestinationForHops='001B2A0C4D5E' AlarmNbRepeats='0' "
         "AlarmDelayRepeats='255' />"},
        {&Lorvane::Datrix::GetInputParameters, &Lorvane::Datrix::SetInputParameters,
         inputAnswer(QStringLiteral("False"), {"10", "10", "10", "10"}), inputRequest,
         inputAnswer(QStringLiteral("True"), {"1", "0.5", "255", "12"})},
        {&Lorvane::Datrix::GetOutputParams, &Lorvane::Datrix::SetOutputParams,
         "<OutputPulseDuration PulseDurationOutput1='1' PulseDurationOutput2='1' PulseDurationOutput3='1' "
         "PulseDurationOutput4='1' />",
         "<OutputPulseDuration PulseDurationOutput1=\"1\" PulseDurationOutput2=\"20\" "
         "PulseDurationOutput3=\"7\" "
         "PulseDurationOutput4=\"12\" />",
         "<OutputPulseDuration PulseDurationOutput1='1' PulseDurationOutput2='20' PulseDurationOutput3='7' "
         "PulseDurationOutput4='12' />"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.factory.toStdString());
        // Read before the write, or the factory values would already be gone.
        EXPECT_EQ(Get(row.get), row.factory);
        QString xml = row.request, error;
        ASSERT_TRUE(Run(row.set, xml, error)) << error.toStdString();
        // The write answers what was stored; the read after it proves that the module really holds
        // it and did not just echo the request.
        EXPECT_EQ(xml, row.kept);
        EXPECT_EQ(Get(row.get), row.kept);
    }
}

// A request the module cannot take changes nothing.
TEST_F(DatrixOperationsTest, RequestsTheModuleCannotTakeAreRefusedWhole)
{
    struct Row
    {
        Operation get;
        Operation set;
        QString request;
        QString error;
    };
    // One duration of 256 is the sole fault. The flags are 'True' where the factory has 'False',
    // so a write that stored part of the request before refusing would show in the comparison at
    // the end.
    QString unstable = inputAnswer(QStringLiteral("True"), {"1", "256", "1", "1"});
    // Starts as a complete request and then loses a single flag, so a missing attribute is refused
    // and not read as false.
    QString lacking = inputAnswer(QStringLiteral("True"), {"1", "1", "1", "1"});
    lacking.remove(QStringLiteral(" AlarmCloseLapse3='True'"));
    // Places to fill: number of hops, first hop, repeats and delay. The rows below change one of
    // them at a time and leave the others acceptable.
    const QString alarm =
        QStringLiteral("<AlarmConfiguration AlarmsHops='%1' FirstHop='%2' SecondHop='000000000000' "
                       "ThirdHop='000000000000' DestinationForHops='001B2A0C4D5E' "
                       "AlarmNbRepeats='%3' AlarmDelayRepeats='%4' />");
    const QString pulses =
        QStringLiteral("<OutputPulseDuration PulseDurationOutput1='%1' PulseDurationOutput2='1' "
                       "PulseDurationOutput3='1' PulseDurationOutput4='1' />");
    // Several values lie just past one that is taken elsewhere: a delay of 9 against 10, a pulse
    // of 21 against 20. Pulses and repeats must be whole numbers, so 2.5 is refused, although a
    // stability duration may be 0.5. A flag must be spelled as a word: '1' is refused. A wrong
    // root element gives a different error from a wrong value.
    const Row rows[] = {
        {&Lorvane::Datrix::GetOperatingMode, &Lorvane::Datrix::SetOperatingMode,
         "<OperationModes BatteryLifeAlarm='1' PeriodicalEmission='False' DatalogMode='False' "
         "SendAlarm='False' />",
         drivers::kRefusedValue},
        {&Lorvane::Datrix::GetApplicationStatus, &Lorvane::Datrix::SetApplicationStatus,
         "<Status BatteryLife='True' InputUnstable='False' ResetDetected='False' />", drivers::kRefusedValue},
        {&Lorvane::Datrix::GetAlarmConfig, &Lorvane::Datrix::SetAlarmConfig,
         alarm.arg("4", "000000000000", "3", "10"), drivers::kRefusedValue},
        {&Lorvane::Datrix::GetAlarmConfig, &Lorvane::Datrix::SetAlarmConfig,
         alarm.arg("1", "00563C00030", "3", "10"), drivers::kRefusedValue},
        {&Lorvane::Datrix::GetAlarmConfig, &Lorvane::Datrix::SetAlarmConfig,
         alarm.arg("1", "00563C000302", "6", "10"), drivers::kRefusedValue},
        {&Lorvane::Datrix::GetAlarmConfig, &Lorvane::Datrix::SetAlarmConfig,
         alarm.arg("1", "00563C000302", "2.5", "10"), drivers::kRefusedValue},
        {&Lorvane::Datrix::GetAlarmConfig, &Lorvane::Datrix::SetAlarmConfig,
         alarm.arg("1", "00563C000302", "3", "9"), drivers::kRefusedValue},
        {&Lorvane::Datrix::GetInputParameters, &Lorvane::Datrix::SetInputParameters, unstable,
         drivers::kRefusedValue},
        {&Lorvane::Datrix::GetInputParameters, &Lorvane::Datrix::SetInputParameters, lacking,
         drivers::kRefusedValue},
        {&Lorvane::Datrix::GetOutputParams, &Lorvane::Datrix::SetOutputParams, pulses.arg("21"),
         drivers::kRefusedValue},
        {&Lorvane::Datrix::GetOutputParams, &Lorvane::Datrix::SetOutputParams, pulses.arg("2.5"),
         drivers::kRefusedValue},
        {&Lorvane::Datrix::GetOutputParams, &Lorvane::Datrix::SetOutputParams,
         "<OutputPulse PulseDurationOutput1='1' />", "invalid XML request"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request.toStdString());
        // Read anew for each row, so the comparison at the end needs no fixed text and holds for
        // whichever setting the row is about.
        const QString before = Get(row.get);
        QString xml = row.request, error;
        EXPECT_FALSE(Run(row.set, xml, error));
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(Get(row.get), before);
    }
}

TEST_F(DatrixOperationsTest, LogsAnswerTheRecordsTheModuleHolds)
{
    EXPECT_EQ(Get(&Lorvane::Datrix::GetDatalogCount), QStringLiteral("<DatalogCount Count='6' />"));
    // The first two records are four hours apart, while the extended log further down holds one
    // for each hour.
    const QString datalog = Get(&Lorvane::Datrix::GetDatalog);
    EXPECT_TRUE(datalog.startsWith(QStringLiteral("<Datalog Count='6'><Record Date='01/07/2009 00:00:00' "
                                                  "Inputs='0101' /><Record Date='01/07/2009 04:00:00' "
                                                  "Inputs='1011' />")))
        << datalog.toStdString();
    // The trailing space in the searched text limits the count to opening tags of that exact name.
    EXPECT_EQ(datalog.count(QStringLiteral("<Record ")), 6);

    // The request names the first index and the number of records; the answer repeats both on its
    // root. Starting at 0, the 24 records have the indexes 0 to 23, and index 23 falls at 23:00.
    const QString request = QStringLiteral("<ExtendedDatalog Start='0' NbRecord='24'/>");
    const QString extended = Get(&Lorvane::Datrix::GetExtendedDatalog, request);
    EXPECT_TRUE(
        extended.startsWith(QStringLiteral("<ExtendedDatalog Start='0' NbRecord='24'><Record Index='0' "
                                           "Date='01/07/2009 00:00:00' Inputs='0101' />")))
        << extended.toStdString();
    EXPECT_EQ(extended.count(QStringLiteral("<Record ")), 24);
    EXPECT_TRUE(extended.endsWith(
        QStringLiteral("<Record Index='23' Date='01/07/2009 23:00:00' Inputs='0100' /></ExtendedDatalog>")));
    // Asking past the end is not an error as long as the start exists: from index 20 the records
    // 20 to 23 are left, so 4 come back although 24 were asked for.
    EXPECT_EQ(Get(&Lorvane::Datrix::GetExtendedDatalog,
                  QStringLiteral("<ExtendedDatalog Start='20' NbRecord='24'/>"))
                  .count(QStringLiteral("<Record ")),
              4);

    struct Refused
    {
        QString request;
        QString error;
    };
    // Index 24 is the first one after the last record, which is reported as having no values. A
    // count of 25, a negative start and a missing start are refused as values, and an empty
    // request is not XML at all.
    const Refused refused[] = {
        {"<ExtendedDatalog Start='24' NbRecord='1'/>", drivers::kNoLoggedValues},
        {"<ExtendedDatalog Start='0' NbRecord='25'/>", drivers::kRefusedValue},
        {"<ExtendedDatalog Start='-1' NbRecord='24'/>", drivers::kRefusedValue},
        {"<ExtendedDatalog NbRecord='24'/>", drivers::kRefusedValue},
        {"", "invalid XML request"},
    };
    for (const Refused& row : refused) {
        SCOPED_TRACE(row.request.toStdString());
        QString xml = row.request, error;
        EXPECT_FALSE(Run(&Lorvane::Datrix::GetExtendedDatalog, xml, error));
        EXPECT_EQ(error, row.error);
    }
}

TEST_F(DatrixOperationsTest, ClockAndEndOfLifeDateAreTheProfileModulesOnes)
{
    // Pinned before the date is written, because the text depends on the order of day and month:
    // 05/03/2012 is 5 March, a Monday as the request says, whereas read as 3 May it would be a
    // Thursday.
    platform::pinLocale(QStringLiteral("fr_FR"));
    QString xml = QStringLiteral("<Date Date='05/03/2012 09:07' DayOfWeek='Monday' DayNumber='1' />"), error;
    ASSERT_TRUE(Run(&Lorvane::Datrix::SetDate, xml, error)) << error.toStdString();
    EXPECT_EQ(Get(&Lorvane::Datrix::GetDate),
              QStringLiteral("<Date Date='05/03/2012 09:07' DayOfWeek='Monday' DayNumber='1' />"));
    // Valve logger recorded no end of life: the field file refuses the read.
    xml.clear();
    EXPECT_FALSE(Run(&Lorvane::Datrix::GetBatteryLifeDate, xml, error));
    EXPECT_EQ(error, QStringLiteral("no end of battery life recorded"));
}

} // namespace
} // namespace drvtest
