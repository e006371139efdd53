// The modem's alarms: the field file's alarms pending from the load, those a test pushes after
// them, each handed out once; the acknowledgements the modules received.
#include "FieldFixture.h"

#include "drivers/ModariAlarm.h"
#include "platform/Vb.h"

namespace drvtest {
namespace {

using FieldAlarmsTest = FieldTest;

// One alarm as the demo field should deliver it. The date is kept as a QDateTime, so a test can
// compare both the formatted text and the value read back from it. dayOfWeek counts from Sunday as
// 0: 5 July 2009, a Sunday, has 0 and 1 July, a Wednesday, has 3.
struct ExpectedAlarm
{
    const char* address;
    const char* status;
    QDateTime date;
    qint32 dayOfWeek;
    const char* value;
    qint32 level;
    const char* sensor;
};

// The demo field's alarms, in file order: all of them from end modules under the gateways.
const ExpectedAlarm kDemoAlarms[] = {
    {"00052A100007", "80", QDateTime(QDate(2009, 7, 1), QTime(6, 12)), 3, "A, 45012", 196, "Reed contact"},
    {"00062A100008", "02", QDateTime(QDate(2009, 7, 4), QTime(14, 40)), 6, "A, 67.5, 75.0", 190, "Probe 0"},
    {"00302A100009", "20", QDateTime(QDate(2009, 7, 5), QTime(23, 5)), 0, "", 170, "Battery"},
    {"00362A100011", "01", QDateTime(QDate(2009, 7, 6), QTime(9, 30)), 1, "A, 4.10, 6.75", 180,
     "Low threshold"},
};

// Builds an alarm to push, with only address, status and value chosen by the caller. The fixed
// date and day belong together: 9 July 2009 is a Thursday, hence 4, so changing one means changing
// the other.
drivers::ModemAlarm Alarm(const QString& address, const QString& status, const QString& value)
{
    drivers::ModemAlarm alarm;
    alarm.address = address;
    alarm.status = status;
    alarm.date = QStringLiteral("7/9/2009 10:00:00 AM");
    alarm.dayOfWeek = 4;
    alarm.value = value;
    alarm.level = 150;
    alarm.sensor = QStringLiteral("Test");
    return alarm;
}

TEST_F(FieldAlarmsTest, TheModemHandsOutEachAlarmOfTheFieldOnceInFileOrder)
{
    ASSERT_TRUE(Open());
    for (const ExpectedAlarm& expected : kDemoAlarms) {
        SCOPED_TRACE(expected.address);
        std::shared_ptr<const Lorvane::ModariAlarm> alarm;
        ASSERT_TRUE(modem->GetAlarm(alarm));
        // A true return alone does not prove there is an alarm, since a read may succeed with an
        // empty pointer, so the pointer is asserted before it is used.
        ASSERT_TRUE(alarm);
        EXPECT_EQ(alarm->RadioAddress(), QLatin1String(expected.address));
        EXPECT_EQ(field->KindOf(alarm->RadioAddress()), QStringLiteral("module"));
        EXPECT_TRUE(field->ParentOf(alarm->RadioAddress()).startsWith(QStringLiteral("00143A")));
        EXPECT_EQ(alarm->Status(), QLatin1String(expected.status));
        EXPECT_EQ(alarm->Date(), vb::FormatGeneralDate(expected.date));
        QDateTime read;
        // The alarm carries its date as text, so it has to survive the way back through CDate as
        // well: a format that CDate reads differently would pass the comparison above and fail
        // here.
        EXPECT_TRUE(vb::CDate(QVariant(alarm->Date()), read, nullptr));
        EXPECT_EQ(read, expected.date);
        EXPECT_EQ(alarm->DayOfWeek(), expected.dayOfWeek);
        EXPECT_EQ(alarm->Value(), QLatin1String(expected.value));
        EXPECT_EQ(alarm->Level(), expected.level);
        EXPECT_EQ(alarm->Sensor(), QLatin1String(expected.sensor));
        EXPECT_TRUE(modem->LastError().isEmpty());
    }
    EXPECT_TRUE(field->PendingAlarms().isEmpty());
    // nothing pending: no alarm and no error
    std::shared_ptr<const Lorvane::ModariAlarm> none;
    EXPECT_FALSE(modem->GetAlarm(none));
    EXPECT_FALSE(none);
    EXPECT_TRUE(modem->LastError().isEmpty());
}

TEST_F(FieldAlarmsTest, PushedAlarmsComeAfterTheFilesAsTheyWereGivenAndWaitForAnOpenPort)
{
    // before the field is read there is no modem to hold them
    EXPECT_FALSE(field->PushAlarm(Alarm(kRivlo, QStringLiteral("C0"), QStringLiteral("A, 1"))));
    ASSERT_TRUE(Open());
    // The address is in lower case and the status is no hexadecimal number. PushAlarm takes both
    // as they are, whereas such a status in a field file would have the whole file refused.
    const drivers::ModemAlarm unknown = Alarm(QStringLiteral("00ff2a999999"), QStringLiteral("x"), QString());
    ASSERT_TRUE(field->PushAlarm(Alarm(kRivlo, QStringLiteral("C0"), QStringLiteral("A, 1"))));
    ASSERT_TRUE(field->PushAlarm(unknown));
    EXPECT_EQ(field->PendingAlarms().size(), qsizetype(std::size(kDemoAlarms)) + 2);

    // A read on a closed port fails before it takes anything from the queue, so the count stays at
    // 4 + 2 = 6.
    modem->ClosePort();
    std::shared_ptr<const Lorvane::ModariAlarm> alarm;
    EXPECT_FALSE(modem->GetAlarm(alarm));
    EXPECT_EQ(modem->LastError(), QStringLiteral("rs232 communication error"));
    EXPECT_EQ(field->PendingAlarms().size(), qsizetype(std::size(kDemoAlarms)) + 2);

    ASSERT_TRUE(Open());
    QStringList addresses;
    // The loop ends at the first read that returns false. That read leaves the pointer untouched,
    // so after the loop alarm still holds the sixth and last alarm, which the checks below rely
    // on.
    while (modem->GetAlarm(alarm))
        addresses.append(alarm->RadioAddress());
    ASSERT_EQ(addresses.size(), qsizetype(std::size(kDemoAlarms)) + 2);
    EXPECT_EQ(addresses.at(std::size(kDemoAlarms)), kRivlo);
    // the last one exactly as pushed, letter case and all
    EXPECT_EQ(alarm->RadioAddress(), unknown.address);
    EXPECT_EQ(alarm->Status(), unknown.status);
    EXPECT_EQ(alarm->Date(), unknown.date);
    EXPECT_EQ(alarm->DayOfWeek(), unknown.dayOfWeek);
    EXPECT_EQ(alarm->Value(), unknown.value);
    EXPECT_EQ(alarm->Level(), unknown.level);
    EXPECT_EQ(alarm->Sensor(), unknown.sensor);
}

// A test can have the next read report an alarm with nothing behind it: the driver hands out an
// empty object, before the alarms already pending, and the read after it goes on with them.
TEST_F(FieldAlarmsTest, AnEmptyAlarmComesBeforeThePendingOnesAsAnEmptyObject)
{
    // Like PushAlarm, this is refused while no field has been read, so the port has to be opened
    // first.
    EXPECT_FALSE(field->EmptyNextAlarm());
    ASSERT_TRUE(Open());
    ASSERT_TRUE(field->EmptyNextAlarm());
    EXPECT_EQ(field->PendingAlarms().size(), qsizetype(std::size(kDemoAlarms)) + 1);

    // The pointer starts out holding an alarm, so finding it empty afterwards shows that the read
    // cleared it and did not just leave it alone.
    auto alarm = std::make_shared<const Lorvane::ModariAlarm>(Alarm(kRivlo, QStringLiteral("C0"), QString()));
    ASSERT_TRUE(modem->GetAlarm(alarm));
    EXPECT_FALSE(alarm);
    EXPECT_TRUE(modem->LastError().isEmpty());
    ASSERT_TRUE(modem->GetAlarm(alarm));
    ASSERT_TRUE(alarm);
    EXPECT_EQ(alarm->RadioAddress(), QLatin1String(kDemoAlarms[0].address));
    // Two reads took the empty alarm and the first file alarm, which leaves 5 - 2 = 3.
    EXPECT_EQ(field->PendingAlarms().size(), qsizetype(std::size(kDemoAlarms)) - 1);
}

// A module receives the acknowledgement along its own route, with two status digits or, a data
// logger, none; only what a module received is recorded.
TEST_F(FieldAlarmsTest, AnAcknowledgementReachesItsModuleAlongItsRouteWithItsStatus)
{
    const QString datrix = QStringLiteral("001E2A100005"); // one relay
    const QString datrixPath = pathText({kRepeater1});
    // Meter Plaza, behind Repeater Plaza and Repeater Arcade.
    const QString plaza = QStringLiteral("00602A100030");
    const QString plazaPath = pathText({QStringLiteral("00563C000310"), QStringLiteral("00653C000311")});
    struct AckCase
    {
        const char* what;
        QString address, path, status;
        const char* error; // nullptr: received
    };
    // The refusals come in two sorts. A malformed address, path or status is named by its own
    // error, while a well-formed call that finds no end module on that route ends in a radio
    // error. In the bad path row the count 01 promises one relay of 12 digits but only 11 follow.
    // A status needs exactly two hexadecimal digits, so 8, 1C0 and GG fail, and for the data
    // logger it has to be empty.
    const AckCase cases[] = {
        {"pulse meter", kRivlo, QString(), QStringLiteral("C0"), nullptr},
        {"letter case ignored", kRivlo4.toLower(), pathText({kRepeater2}).toLower(), QStringLiteral("0a"),
         nullptr},
        {"two relays", plaza, plazaPath, QStringLiteral("04"), nullptr},
        {"data logger without status", datrix, datrixPath, QString(), nullptr},
        {"data logger with a status", datrix, datrixPath, QStringLiteral("0F"), "invalid parameter value : "},
        {"pulse meter without status", kRivlo, QString(), QString(), "invalid parameter value : "},
        {"one digit", kRivlo, QString(), QStringLiteral("8"), "invalid parameter value : "},
        {"three digits", kRivlo, QString(), QStringLiteral("1C0"), "invalid parameter value : "},
        {"no hexadecimal", kRivlo, QString(), QStringLiteral("GG"), "invalid parameter value : "},
        {"bad address", QStringLiteral("00162A10000"), QString(), QStringLiteral("C0"),
         "invalid radio address"},
        {"bad path", kRivlo4, QStringLiteral("01") + kRepeater2.left(11), QStringLiteral("C0"),
         "invalid repeater path"},
        {"wrong route", kRivlo4, QString(), QStringLiteral("C0"), "radio communication error"},
        {"unknown module", QStringLiteral("00162A1000FF"), QString(), QStringLiteral("C0"),
         "radio communication error"},
        {"a repeater", kRepeater1, QString(), QStringLiteral("C0"), "radio communication error"},
        {"the modem", kModem, QString(), QStringLiteral("C0"), "radio communication error"},
    };
    ASSERT_TRUE(Open());
    QList<drivers::RadioField::Acknowledgement> received;
    for (const AckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Text left in error on entry must be gone after a success, which the empty string
        // expected below proves.
        QString error = QStringLiteral("left over");
        const QString answer = modem->AcknowledgeAlarm(c.address, c.path, c.status, error);
        if (c.error) {
            EXPECT_EQ(error, QLatin1String(c.error));
            EXPECT_EQ(modem->LastError(), QLatin1String(c.error));
            EXPECT_TRUE(answer.isEmpty());
        } else {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(answer, QStringLiteral("<Alarm Result=\"OK\" />"));
            // The field records in upper case, so the row's texts are raised before they are
            // stored as expected: a status sent as 0a is recorded as 0A.
            received.append({c.address.toUpper(), c.path.toUpper(), c.status.toUpper()});
        }
        // Checked after each row, so a refused call that was recorded anyway is caught at its own
        // row. Being fatal, it also keeps the indexes of the comparison loop below within both
        // lists.
        ASSERT_EQ(field->Acknowledgements().size(), received.size());
    }
    for (qsizetype i = 0; i < received.size(); ++i) {
        EXPECT_EQ(field->Acknowledgements().at(i).address, received.at(i).address);
        EXPECT_EQ(field->Acknowledgements().at(i).path, received.at(i).path);
        EXPECT_EQ(field->Acknowledgements().at(i).status, received.at(i).status);
    }
    // a silent module hears nothing, and nothing reaches a closed port
    ASSERT_TRUE(field->SetSilent(kRivlo, true));
    QString error;
    modem->AcknowledgeAlarm(kRivlo, QString(), QStringLiteral("C0"), error);
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    ASSERT_TRUE(field->SetSilent(kRivlo, false));
    modem->ClosePort();
    modem->AcknowledgeAlarm(kRivlo, QString(), QStringLiteral("C0"), error);
    EXPECT_EQ(error, QStringLiteral("rs232 communication error"));
    EXPECT_EQ(field->Acknowledgements().size(), received.size());
}

TEST_F(FieldAlarmsTest, ANewFileGivesItsOwnAlarmsAndForgetsTheAcknowledgements)
{
    // The first field is changed in three ways before it is replaced: one alarm read, one pushed,
    // one acknowledgement recorded. None of this may show in the new field.
    ASSERT_TRUE(Open());
    std::shared_ptr<const Lorvane::ModariAlarm> alarm;
    ASSERT_TRUE(modem->GetAlarm(alarm));
    ASSERT_TRUE(field->PushAlarm(Alarm(kRivlo, QStringLiteral("C0"), QStringLiteral("A, 1"))));
    QString error;
    modem->AcknowledgeAlarm(kRivlo, QString(), QStringLiteral("C0"), error);
    ASSERT_EQ(field->Acknowledgements().size(), 1);

    QByteArray text = testsupport::demoFieldText();
    // Changes the status of the first demo alarm, so the read further down can tell the new file
    // from the old. The lower case also shows that a status from the file is handed out as
    // written.
    text.replace("<Alarm status=\"80\"", "<Alarm status=\"c0\"");
    testsupport::installField(text);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(field->Acknowledgements().isEmpty());
    // Four again: the alarm read earlier is back and the pushed one is gone.
    ASSERT_EQ(field->PendingAlarms().size(), qsizetype(std::size(kDemoAlarms)));
    ASSERT_TRUE(modem->GetAlarm(alarm));
    EXPECT_EQ(alarm->Status(), QStringLiteral("c0"));
}

// An alarm entry that cannot be: the whole file is refused, naming the entry.
TEST_F(FieldAlarmsTest, ABrokenAlarmEntryRefusesTheFile)
{
    struct EntryCase
    {
        const char* what;
        const char* device;
        const char* reason;
    };
    const EntryCase cases[] = {
        {"no status", "<Rivlo address='00162A100001' parent='001B2A0C4D5E'><Alarm value='A, 1'/></Rivlo>",
         "invalid alarm status '' of 00162A100001"},
        {"status not hexadecimal",
         "<Rivlo address='00162A100001' parent='001B2A0C4D5E'><Alarm status='C0!'/></Rivlo>",
         "invalid alarm status 'C0!' of 00162A100001"},
        {"bad date",
         "<Rivlo address='00162A100001' parent='001B2A0C4D5E'><Alarm status='C0' date='monday'/></Rivlo>",
         "invalid alarm date 'monday' of 00162A100001"},
        {"from a repeater", "<Vocan address='00153C000301'><Alarm status='C0'/></Vocan>",
         "an alarm of 00153C000301, which is no end module"},
        {"from a gateway", "<Teloma address='00143A000101'><Alarm status='C0'/></Teloma>",
         "an alarm of 00143A000101, which is no end module"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The report collects across loads, so it is emptied to let the count of one below stand
        // for this row only.
        report.records.clear();
        testsupport::installField(
            QByteArray("<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/>") + c.device +
            "</RadioField>");
        EXPECT_FALSE(Open());
        ASSERT_EQ(report.records.size(), 1);
        EXPECT_TRUE(report.records.first().description.endsWith(QLatin1String(c.reason)))
            << report.records.first().description.toStdString();
        EXPECT_TRUE(field->PendingAlarms().isEmpty());
    }
    // the modem's own alarms are refused too
    testsupport::installField(
        "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'><Alarm status='C0'/></Modari>"
        "</RadioField>");
    EXPECT_FALSE(Open());
    EXPECT_TRUE(
        field->LoadProblem().endsWith(QStringLiteral("an alarm of 001B2A0C4D5E, which is no end module")));
}

// An alarm without a date is dated by the field's epoch.
TEST_F(FieldAlarmsTest, AnAlarmWithoutDateIsDatedByTheEpoch)
{
    // The epoch falls on a Sunday, 7 March 2010, so the day expected is 0. The level 99 stands on
    // the device and not on the alarm entry, yet the alarm reports it. Value and sensor are left
    // out of the entry and come out empty.
    testsupport::installField(
        "<RadioField epoch='2010-03-07T12:00:00'><Modari address='001B2A0C4D5E' port='1' baud='19200'/>"
        "<Calden address='00192A100002' parent='001B2A0C4D5E' level='99'><Alarm status='01'/></Calden>"
        "</RadioField>");
    ASSERT_TRUE(Open());
    std::shared_ptr<const Lorvane::ModariAlarm> alarm;
    ASSERT_TRUE(modem->GetAlarm(alarm));
    EXPECT_EQ(alarm->Date(), vb::FormatGeneralDate(QDateTime(QDate(2010, 3, 7), QTime(12, 0))));
    EXPECT_EQ(alarm->DayOfWeek(), 0);
    EXPECT_EQ(alarm->Value(), QString());
    EXPECT_EQ(alarm->Sensor(), QString());
    EXPECT_EQ(alarm->Level(), 99);
}

} // namespace
} // namespace drvtest
