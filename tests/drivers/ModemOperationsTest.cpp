/*
 * Checks what the modem of the demo field returns, records and waits for when its exchanges and
 * settings are called directly. The four exchange operations share one table, and one test runs
 * each of them through an answered and an unanswered exchange. The other tests cover the two
 * settings and the calls that fail. The list of recorded calls is shared state of the field: it is
 * emptied before it is counted, and calls that fail are entered in it as well.
 */
#include "FieldFixture.h"

namespace drvtest {
namespace {

class ModemOperations : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(Open());
        // Whatever opening the port recorded is dropped, so the tests can count their calls from
        // zero.
        field->ClearModemCalls();
    }
};

// Each operation of the modem, called as its callers call it.
struct Operation
{
    // Has to be spelled as the modem records the operation, since the test compares the two.
    const char* name;
    // Gives the four operations one signature. The time-out of 16000 is fixed inside each
    // function, and the test expects it among the recorded arguments and as the time slept.
    std::function<QString(Lorvane::Modari&, const QString& address, const QString& frame, const QString& path,
                          QString& error)>
        call;
    QVariantList extra; // the arguments recorded after address, frame, path and time-out
};

// Built once on the first call and handed out by reference. A new exchange needs only a row here
// to be tested.
const QList<Operation>& exchanges()
{
    static const QList<Operation> rows = {
        {"RadioExchange",
         [](Lorvane::Modari& m, const QString& a, const QString& f, const QString& p, QString& e) {
             return m.RadioExchange(a, f, p, 16000, e);
         },
         {}},
        {"RadioExchangeMultiFrame",
         [](Lorvane::Modari& m, const QString& a, const QString& f, const QString& p, QString& e) {
             return m.RadioExchangeMultiFrame(a, f, p, 16000, e);
         },
         {}},
        {"RadioExchangeDirect",
         [](Lorvane::Modari& m, const QString& a, const QString& f, const QString& p, QString& e) {
             return m.RadioExchangeDirect(a, f, p, 16000, e);
         },
         {}},
        {"RadioExchangeEcho",
         [](Lorvane::Modari& m, const QString& a, const QString& f, const QString& p, QString& e) {
             // The 0 and true passed here must agree with the extra arguments of this row, which
             // are expected at the end of the record.
             return m.RadioExchangeEcho(a, f, p, 16000, 0, true, e);
         },
         {0, true}},
    };
    return rows;
}

} // namespace

TEST_F(ModemOperations, EveryExchangeIsRecordedWithItsArgumentsAndAnsweredByAToldDevice)
{
    for (const Operation& row : exchanges()) {
        // Each row starts an empty list, so the calls at 0 and 1 are its own two exchanges.
        field->ClearModemCalls();
        ASSERT_TRUE(field->AnswerOnce(kRivlo4, QStringLiteral("8A0102")));
        QString error = QStringLiteral("left over");
        // This device answers only over its route. With an empty path the exchange fails, as the
        // row of the wrong route further down shows.
        const QString path = pathText(field->RouteOf(kRivlo4));
        EXPECT_EQ(row.call(*modem, kRivlo4, QStringLiteral("0A01"), path, error), QStringLiteral("8A0102"))
            << row.name;
        EXPECT_EQ(error, QString()) << row.name;
        // the answer was for one exchange only: the next one waits out its time-out
        const qint64 slept = testsupport::clock().sleptMilliseconds();
        EXPECT_EQ(row.call(*modem, kRivlo4, QStringLiteral("0A02"), path, error), QString()) << row.name;
        EXPECT_EQ(error, QStringLiteral("radio communication error")) << row.name;
        EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 16000) << row.name;
        ASSERT_EQ(field->ModemCalls().size(), 2) << row.name;
        const QString frames[] = {QStringLiteral("0A01"), QStringLiteral("0A02")};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(field->ModemCalls()[i].operation, QLatin1String(row.name));
            // The expected list is address, frame, path and time-out, followed by the extras, so
            // for the echo exchange it has six entries and for the others four.
            EXPECT_EQ(field->ModemCalls()[i].arguments,
                      QVariantList({kRivlo4, frames[i], path, 16000}) + row.extra)
                << row.name;
        }
    }
}

TEST_F(ModemOperations, TheModemKeepsItsSwitchAndTiming)
{
    // The settings are held as decimal text. Both are changed and then set again to other values,
    // which shows that a later call replaces the earlier one.
    EXPECT_TRUE(modem->SetModemSwitch(0));
    EXPECT_TRUE(modem->SetModemTiming(5200));
    EXPECT_EQ(field->Held(kModem, QStringLiteral("ModemSwitch")), QStringLiteral("0"));
    EXPECT_EQ(field->Held(kModem, QStringLiteral("ModemTiming")), QStringLiteral("5200"));
    EXPECT_TRUE(modem->SetModemTiming(1100));
    EXPECT_TRUE(modem->SetModemSwitch(1));
    EXPECT_EQ(field->Held(kModem, QStringLiteral("ModemSwitch")), QStringLiteral("1"));
    EXPECT_EQ(field->Held(kModem, QStringLiteral("ModemTiming")), QStringLiteral("1100"));
    // Fatal on failure, because the loop below indexes four entries. They must stand in the order
    // of the calls, each with its single value.
    ASSERT_EQ(field->ModemCalls().size(), 4);
    const QStringList operations = {QStringLiteral("SetModemSwitch"), QStringLiteral("SetModemTiming"),
                                    QStringLiteral("SetModemTiming"), QStringLiteral("SetModemSwitch")};
    const QList<int> values = {0, 5200, 1100, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(field->ModemCalls()[i].operation, operations[i]);
        EXPECT_EQ(field->ModemCalls()[i].arguments, QVariantList({values[i]}));
    }
}

TEST_F(ModemOperations, BadExchangesFailWithTheDriversTextsAndAreRecordedToo)
{
    struct Case
    {
        const char* what;
        QString address;
        QString frame;
        QString path;
        const char* error;
    };
    // The first five rows fail on their arguments and name the kind of argument. The last three
    // are well formed, but no device answers them, so they end with the radio error. The parameter
    // text ends in a colon and a blank, and the comparison is exact.
    const Case cases[] = {
        {"an address of 11 digits", QStringLiteral("00162A10000"), QStringLiteral("0A"), QString(),
         "invalid radio address"},
        {"a path of a missing relay count", kRivlo, QStringLiteral("0A"), QStringLiteral("0"),
         "invalid repeater path"},
        {"an empty frame", kRivlo, QString(), QString(), "invalid parameter value : "},
        {"half a byte", kRivlo, QStringLiteral("0A1"), QString(), "invalid parameter value : "},
        {"no hexadecimal", kRivlo, QStringLiteral("0G"), QString(), "invalid parameter value : "},
        {"the wrong route", kRivlo4, QStringLiteral("0A"), QString(), "radio communication error"},
        {"an unknown device", QStringLiteral("00162A1000FF"), QStringLiteral("0A"), QString(),
         "radio communication error"},
        {"the modem itself", kModem, QStringLiteral("0A"), QString(), "radio communication error"},
    };
    for (const Case& c : cases) {
        // An answer lies ready for this device in every round, so the row of the wrong route can
        // fail only because of its path.
        field->AnswerOnce(kRivlo4, QStringLiteral("8A"));
        QString error;
        EXPECT_EQ(modem->RadioExchange(c.address, c.frame, c.path, 6100, error), QString()) << c.what;
        EXPECT_EQ(error, QLatin1String(c.error)) << c.what;
        // The modem keeps the text of its last failure, and it has to agree with the one handed
        // back through the argument.
        EXPECT_EQ(modem->LastError(), QLatin1String(c.error)) << c.what;
    }
    // One entry per row: even an exchange refused for its arguments is recorded.
    EXPECT_EQ(field->ModemCalls().size(), qsizetype(std::size(cases)));
    modem->ClosePort();
    QString error;
    // Address and frame are acceptable here, so the closed port is the only reason to fail, and it
    // has an error text of its own.
    EXPECT_EQ(modem->RadioExchange(kRivlo, QStringLiteral("0A"), QString(), 6100, error), QString());
    EXPECT_EQ(error, QStringLiteral("rs232 communication error"));
    EXPECT_FALSE(modem->SetModemSwitch(0));
    // The two added calls are the exchange and the switch tried after closing: eight rows and two
    // make ten.
    EXPECT_EQ(field->ModemCalls().size(), qsizetype(std::size(cases)) + 2)
        << "a closed port records the call too";
}

} // namespace drvtest
