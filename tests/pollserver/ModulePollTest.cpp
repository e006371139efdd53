/*
 * Drives clsPoll against a fake driver and a recording event sink, and checks what one Poll leaves
 * behind: the driver call, the event, the return value and the log. Most of it is a table whose
 * rows pair a module type and a driver's behaviour with the expected outcome. In that table an
 * outcome takes one of two forms: Poll returns true and raises one event, or a run-time error
 * makes it return false, raise none and write one log line. The log is a file that outlives a
 * clsPoll, so the table test deletes it before each row.
 */
#include "ServerFakes.h"

#include "support/TestEnvironment.h"

#include "platform/Vb.h"
#include "pollserver/server/clsPoll.h"
#include "pollserver/server/mdlError.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace PollHost;

namespace {

const QString kAddress = QStringLiteral("00192A100002");
const QString kPath = QStringLiteral("0100153C000301");
const QString kFrame = QStringLiteral("0A1B2C");
const QString kTemperatureRequest = QStringLiteral("<Temperature Accuracy='0' />");

// What the object does with the call: its result, the answer XML (or frame) and error text it
// leaves, or a run-time error.
struct Behaviour
{
    QVariant result;
    QString answer;
    QString error;
    // A run-time error number for vb::makeErr; 0 means the call goes through and the other members
    // apply.
    int failure = 0;
};

// One row of the table: the set-up first, then what must be seen. Members are filled by position,
// so a new one has to go in at the same place in the rows of cases().
struct PollCase
{
    const char* what;
    qint32 type;
    // False passes a null object to Poll.
    bool withObject;
    Behaviour behaviour;
    // expected
    const char* operation; // nullptr: no call
    // The arguments as they were sent. The answer and error places are still empty here even in
    // rows where the driver fills them during the call.
    QVariantList arguments;
    // Tells whether the poll ran its course, not whether the module answered: a driver's failure
    // reported as PollingError still returns true.
    bool returns;
    int event; // 0 none, 1 PollingEnd, 2 PollingError
    QString value;
    QString logLine; // "" when nothing is logged
};

// Kept as a qint16 because the test compares argument types as well as values; a plain 6100 would
// be an int and fail.
QVariant timeout()
{
    return QVariant::fromValue(qint16(6100));
}

// The four arguments of a read: address, path, request and error text. The third goes out as the
// request and comes back as the answer, and the fourth is empty until the driver writes to it.
// Only the temperature read sends a request; the index and value reads leave it empty.
QVariantList read(const QString& request = QString())
{
    return {kAddress, kPath, request, QString()};
}

const QString kAnswer = QStringLiteral("<Value Value='3.27' />");

// The rows fix how an outcome is judged. For reads the Boolean result decides: true gives
// PollingEnd even beside the error text "late", and the text "True" counts as true, while "maybe"
// is error 13. For a raw frame the result is the answer itself, so the error text decides:
// "invalid answer" gives PollingError although a frame came back. An unknown type gives
// PollingError with an empty text before the object is touched, which is why type 8 without an
// object does not end in error 91.
QList<PollCase> cases()
{
    return {
        {"temperature",
         asyncCalden,
         true,
         {true, QStringLiteral("<Temperature Temp0='4.5' />"), {}},
         "GetTemperature",
         read(kTemperatureRequest),
         true,
         1,
         QStringLiteral("<Temperature Temp0='4.5' />"),
         {}},
        {"two-input index", asyncRivlo, true, {true, kAnswer, {}}, "GetIndex", read(), true, 1, kAnswer, {}},
        {"four-input index",
         asyncRivlo2,
         true,
         {true, kAnswer, {}},
         "GetGlobalIndex",
         read(),
         true,
         1,
         kAnswer,
         {}},
        {"data logger", asyncDatrix, true, {true, kAnswer, {}}, "GetValue", read(), true, 1, kAnswer, {}},
        {"0-5 V", asyncPresko05, true, {true, kAnswer, {}}, "GetValue", read(), true, 1, kAnswer, {}},
        {"4-20 mA", asyncPresko420, true, {true, kAnswer, {}}, "GetValue", read(), true, 1, kAnswer, {}},
        {"tank", asyncVasko, true, {true, kAnswer, {}}, "GetValue", read(), true, 1, kAnswer, {}},
        {"the result as text",
         asyncVasko,
         true,
         {QStringLiteral("True"), kAnswer, {}},
         "GetValue",
         read(),
         true,
         1,
         kAnswer,
         {}},
        {"a read that succeeds with an error text",
         asyncCalden,
         true,
         {true, kAnswer, QStringLiteral("late")},
         "GetTemperature",
         read(kTemperatureRequest),
         true,
         1,
         kAnswer,
         {}},
        {"a driver's failure with its text",
         asyncRivlo,
         true,
         {false, QString(), QStringLiteral("radio communication error")},
         "GetIndex",
         read(),
         true,
         2,
         QStringLiteral("radio communication error"),
         {}},
        {"a driver's failure without a text",
         asyncDatrix,
         true,
         {false, QString(), QString()},
         "GetValue",
         read(),
         true,
         2,
         QString(),
         {}},
        {"raw frame answered",
         asyncModari,
         true,
         {QStringLiteral("0B1C2D"), {}, QString()},
         "RadioExchange",
         {kAddress, kFrame, kPath, timeout(), QString()},
         true,
         1,
         QStringLiteral("0B1C2D"),
         {}},
        {"raw frame with an error text and an answer",
         asyncModari,
         true,
         {QStringLiteral("0B1C2D"), {}, QStringLiteral("invalid answer")},
         "RadioExchange",
         {kAddress, kFrame, kPath, timeout(), QString()},
         true,
         2,
         QStringLiteral("invalid answer"),
         {}},
        {"type 8", 8, true, {}, nullptr, {}, true, 2, QString(), {}},
        {"a negative type", -1, true, {}, nullptr, {}, true, 2, QString(), {}},
        {"type 8 without an object", 8, false, {}, nullptr, {}, true, 2, QString(), {}},
        {"no object",
         asyncCalden,
         false,
         {},
         nullptr,
         {},
         false,
         0,
         {},
         QStringLiteral("clsPoll.Poll - 91: Object variable or With block variable not set")},
        {"no modem",
         asyncModari,
         false,
         {},
         nullptr,
         {},
         false,
         0,
         {},
         QStringLiteral("clsPoll.Poll - 91: Object variable or With block variable not set")},
        {"an operation the object lacks",
         asyncCalden,
         true,
         {{}, {}, {}, vb::errNoSuchMember},
         "GetTemperature",
         read(kTemperatureRequest),
         false,
         0,
         {},
         QStringLiteral("clsPoll.Poll - 438: Object doesn't support this property or method")},
        {"a result that is no Boolean",
         asyncRivlo,
         true,
         {QStringLiteral("maybe"), kAnswer, {}},
         "GetIndex",
         read(),
         false,
         0,
         {},
         QStringLiteral("clsPoll.Poll - 13: Type mismatch")},
        {"the main program gone",
         asyncRivlo,
         true,
         {{}, {}, {}, 462},
         "GetIndex",
         read(),
         false,
         0,
         {},
         QStringLiteral("clsPoll.Poll - 462: Application-defined or object-defined error")},
    };
}

// A log that cannot be opened counts as empty, which covers the usual case of a file not yet
// written. Entries are split at CR LF, and the empty part after the last one is dropped so that
// the size is the number of entries.
QStringList logLines()
{
    QFile file(mdlError::LogPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

TEST(ModulePoll, EachModuleTypeMakesItsOneRequestAndReportsItsOutcome)
{
    for (const PollCase& c : cases()) {
        // Without this, a line logged by an earlier row would be counted against this one.
        QFile::remove(mdlError::LogPath());
        clsPoll poll;
        poll.setModuleType(c.type);
        poll.setAddressRadio(kAddress);
        poll.setCheminRepeteurs(kPath);
        // The path and the frame are set for all types, so a read that wrongly passed the frame
        // would show up in its arguments.
        poll.setCommandFrame(kFrame);
        pstest::RecordingEvents events;
        poll.Advise(&events, 17);
        pstest::FakeDriver object;
        const Behaviour b = c.behaviour;
        // Plays the driver by writing into the caller's arguments. RadioExchange has its error
        // text in the fifth place and returns the frame as its result; the reads have the answer
        // in the third place and the error text in the fourth.
        object.answer = [&](const QString& operation, QVariantList& arguments, QVariant& result) {
            result = b.result;
            if (operation == QLatin1String("RadioExchange")) {
                arguments[4] = b.error;
            } else {
                arguments[2] = b.answer;
                arguments[3] = b.error;
            }
            return true;
        };
        if (b.failure) object.failure = vb::makeErr(b.failure);

        EXPECT_EQ(poll.Poll(c.withObject ? &object : nullptr), c.returns) << c.what;
        if (c.operation) {
            // Asserted, not expected, because the lines below index the first call. A failure here
            // ends the whole test, so later rows are not run.
            ASSERT_EQ(object.calls.size(), 1) << c.what;
            EXPECT_EQ(object.calls[0].operation, QLatin1String(c.operation)) << c.what;
            EXPECT_EQ(object.calls[0].arguments, c.arguments) << c.what;
            // Equal values are not enough: QVariant would take an int 6100 for the qint16 timeout.
            for (qsizetype i = 0; i < c.arguments.size(); ++i)
                EXPECT_EQ(object.calls[0].arguments.at(i).typeId(), c.arguments.at(i).typeId())
                    << c.what << " " << i;
        } else {
            EXPECT_TRUE(object.calls.isEmpty()) << c.what;
        }
        if (c.event == 0) {
            EXPECT_TRUE(events.events.isEmpty()) << c.what;
        } else {
            ASSERT_EQ(events.events.size(), 1) << c.what;
            // The cookie given to Advise must come back with the event.
            EXPECT_EQ(events.events[0].cookie, 17);
            // The recorder's end flag is true for PollingEnd and false for PollingError.
            EXPECT_EQ(events.events[0].end, c.event == 1) << c.what;
            EXPECT_EQ(events.events[0].address, kAddress) << c.what;
            EXPECT_EQ(events.events[0].value, c.value) << c.what;
        }
        const QStringList lines = logLines();
        if (c.logLine.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty()) << c.what;
        } else {
            ASSERT_EQ(lines.size(), 1) << c.what;
            // A line is the date, a colon, the place, the error number and its text. The date is
            // taken from the test clock, so the comparison can be exact.
            EXPECT_EQ(lines[0],
                      vb::FormatGeneralDate(testsupport::clock().Now()) + QStringLiteral(": ") + c.logLine)
                << c.what;
        }
    }
}

// The driver call goes through here and the failure comes from the sink. Poll treats it like a
// run-time error in the call: it logs one line and returns false.
TEST(ModulePoll, AnEventThatCannotReachTheClientIsLoggedAndTheModuleFails)
{
    clsPoll poll;
    poll.setModuleType(asyncCalden);
    poll.setAddressRadio(kAddress);
    pstest::RecordingEvents events;
    // Error 462 is given its own text, unlike the 462 row of the table, which logs the general
    // one. The log must carry the text that came with the error.
    events.failure =
        vb::makeErr(462, QStringLiteral("The remote server machine does not exist or is unavailable"));
    poll.Advise(&events, 1);
    pstest::FakeDriver driver;
    EXPECT_FALSE(poll.Poll(&driver));
    ASSERT_EQ(logLines().size(), 1);
    // Only the end is compared, which leaves the date out.
    EXPECT_TRUE(logLines()[0].endsWith(
        QStringLiteral("clsPoll.Poll - 462: The remote server machine does not exist or is unavailable")));
}

// Advise is not called, so there is no sink to raise an event on. That is no error: the driver is
// still called once and Poll returns true.
TEST(ModulePoll, AModuleWithoutAClientIsPolledWithoutAnEvent)
{
    clsPoll poll;
    poll.setModuleType(asyncRivlo);
    poll.setAddressRadio(kAddress);
    pstest::FakeDriver driver;
    EXPECT_TRUE(poll.Poll(&driver));
    EXPECT_EQ(driver.calls.size(), 1);
}
