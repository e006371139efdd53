/*
 * Drives the device drivers into failure and checks what a failed call reports, what it costs in
 * time and what it leaves untouched. The fixture opens the modem's port and sets up four drivers,
 * which then talk to one simulated field, so a change a test makes in the field shows in the next
 * driver call. Time runs on the test clock, and a radio time-out moves that clock forward. The
 * later tests close the port, silence or remove devices, and set up drivers from bad configuration
 * files.
 */
#include "FieldFixture.h"

#include <QDir>

#include <functional>

namespace drvtest {
namespace {

class FieldFailuresTest : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        // If the port does not open, this assertion leaves SetUp and GoogleTest skips the test
        // body, so no test goes on to use drivers that were not created.
        ASSERT_TRUE(Open());
        flow = SetUpDriver<Lorvane::Rivlo>();
        therm = SetUpDriver<Lorvane::Calden>();
        log = SetUpDriver<Lorvane::Datrix>();
        sense = SetUpDriver<Lorvane::Presko>();
    }

    // One call; the milliseconds it cost on the clock.
    qint64 Timed(const std::function<void()>& call)
    {
        // Only the test clock is read, so a call refused at once costs exactly 0 and one that
        // waited costs the field's time-out, however long the test really took.
        const qint64 before = testsupport::clock().TickCount();
        call();
        return testsupport::clock().TickCount() - before;
    }

    std::unique_ptr<Lorvane::Rivlo> flow;
    std::unique_ptr<Lorvane::Calden> therm;
    std::unique_ptr<Lorvane::Datrix> log;
    std::unique_ptr<Lorvane::Presko> sense;
};

// None is for a call refused before the radio is used, so the clock stands still. Timeout is for a
// call that waited in vain for an answer, which costs field->Timeout().
enum class Cost { None, Timeout };

// One failing call, told as text: driver and operation choose the method, and cost says how far
// the call got. An operation other than SetIndex or SetOutput runs the driver's read method, so a
// misspelt write would silently become a read.
struct BadCall
{
    const char* what;
    const char* driver; // "Rivlo", "Calden", "Datrix", "Presko"
    const char* operation;
    const char* address;
    const char* path;
    const char* request;
    const char* error;
    Cost cost;
};

const QString kFourInputs = QStringLiteral("<Index IndexA='1' IndexB='2' IndexC='3' IndexD='4' />");

TEST_F(FieldFailuresTest, BadCallsFailWithTheirTextAndChangeNothing)
{
    // Addresses have 12 hexadecimal digits, and a path is a two-digit count followed by that many
    // addresses. 0200153C000301 promises two relays and brings one; the four-relay path is
    // consistent, 2 + 4 * 12 = 50 digits, and is refused for its count. A path that is well formed
    // but wrong for the module, such as two relays in reverse order, costs a time-out instead.
    // 4294967296 is one more than 32 bits can hold.
    const BadCall cases[] = {
        {"unknown address", "Rivlo", "GetIndex", "00162A1000FF", "", "", "radio communication error",
         Cost::Timeout},
        {"module of another family", "Calden", "GetTemperature", "00162A100001", "", "",
         "radio communication error", Cost::Timeout},
        {"route left out", "Presko", "GetValue", "00222A100003", "", "", "radio communication error",
         Cost::Timeout},
        {"wrong relay", "Presko", "GetValue", "00222A100003", "0100563C000302", "",
         "radio communication error", Cost::Timeout},
        {"relays in the wrong order", "Rivlo", "GetIndex", "00602A100030", "0200653C00031100563C000310", "",
         "radio communication error", Cost::Timeout},
        {"relay on a module without", "Rivlo", "GetIndex", "00162A100001", "0100153C000301", "",
         "radio communication error", Cost::Timeout},
        {"address too short", "Rivlo", "GetIndex", "00162A10000", "", "", "invalid radio address",
         Cost::None},
        {"address not hexadecimal", "Rivlo", "GetIndex", "00162A10000X", "", "", "invalid radio address",
         Cost::None},
        {"empty address", "Rivlo", "GetIndex", "", "", "", "invalid radio address", Cost::None},
        {"path without count", "Presko", "GetValue", "00222A100003", "00153C000301", "",
         "invalid repeater path", Cost::None},
        {"path count and length differ", "Presko", "GetValue", "00222A100003", "0200153C000301", "",
         "invalid repeater path", Cost::None},
        {"four relays", "Presko", "GetValue", "00222A100003",
         "0400153C00030100153C00030100153C00030100153C000301", "", "invalid repeater path", Cost::None},
        {"relay not hexadecimal", "Presko", "GetValue", "00222A100003", "0100153C00030Z", "",
         "invalid repeater path", Cost::None},
        {"request not closed", "Rivlo", "SetIndex", "00162A100001", "", "<Index IndexA='5'",
         "invalid XML request", Cost::None},
        {"request of another root", "Rivlo", "SetIndex", "00162A100001", "", "<Output IndexA='5' />",
         "invalid XML request", Cost::None},
        {"empty write request", "Rivlo", "SetIndex", "00162A100001", "", "", "invalid XML request",
         Cost::None},
        {"malformed read request", "Calden", "GetTemperature", "00192A100002", "",
         "<Temperature Accuracy='0'", "invalid XML request", Cost::None},
        {"index on an input the module lacks", "Rivlo", "SetIndex", "00162A100001", "", "",
         "invalid parameter value : ", Cost::None},
        {"index not a number", "Rivlo", "SetIndex", "00162A100001", "", "<Index IndexA='12a' />",
         "invalid parameter value : ", Cost::None},
        {"index beyond 32 bits", "Rivlo", "SetIndex", "00162A100001", "", "<Index IndexA='4294967296' />",
         "invalid parameter value : ", Cost::None},
        {"negative index", "Rivlo", "SetIndex", "00162A100001", "", "<Index IndexA='-1' />",
         "invalid parameter value : ", Cost::None},
        {"unknown index attribute", "Rivlo", "SetIndex", "00162A100001", "", "<Index IndexE='1' />",
         "invalid parameter value : ", Cost::None},
        {"index request without index", "Rivlo", "SetIndex", "00162A100001", "", "<Index />",
         "invalid parameter value : ", Cost::None},
        {"accuracy out of range", "Calden", "GetTemperature", "00192A100002", "",
         "<Temperature Accuracy='7' />", "invalid parameter value : ", Cost::None},
        {"output state not a digit", "Datrix", "SetOutput", "001E2A100005", "0100153C000301",
         "<Output Input1='2' Type1='0' Level1='1' Input2='0' Type2='0' Level2='1' Input3='0' Type3='0' "
         "Level3='1' "
         "Input4='0' Type4='0' Level4='1' />",
         "invalid parameter value : ", Cost::None},
        {"output of another type", "Datrix", "SetOutput", "001E2A100005", "0100153C000301",
         "<Output Input1='1' Type1='1' Level1='1' Input2='0' Type2='0' Level2='1' Input3='0' Type3='0' "
         "Level3='1' "
         "Input4='0' Type4='0' Level4='1' />",
         "invalid parameter value : ", Cost::None},
        {"output missing", "Datrix", "SetOutput", "001E2A100005", "0100153C000301",
         "<Output Input1='1' Type1='0' Level1='1' />", "invalid parameter value : ", Cost::None},
    };
    // Both are taken before the first call, because the time-outs move the clock and the held
    // index depends on it; the comparison at the end needs the same instant.
    const QDateTime start = testsupport::clock().Now();
    const QString before = field->Held(kRivlo, QStringLiteral("IndexA"));
    for (const BadCall& c : cases) {
        QString xml = QString::fromLatin1(c.request), error;
        // This row is found by its text and gets its request here. If the text is changed in one
        // place only, the request stays empty and the error becomes the one of the empty write
        // request.
        if (QLatin1String(c.what) == QLatin1String("index on an input the module lacks")) xml = kFourInputs;
        // The drivers take xml for the request and the answer alike, so a copy is kept to show
        // that a failure has not written to it.
        const QString request = xml;
        bool ok = true, result = true;
        const QString address = QString::fromLatin1(c.address), path = QString::fromLatin1(c.path);
        const QString driver = QString::fromLatin1(c.driver), operation = QString::fromLatin1(c.operation);
        const qint64 cost = Timed([&] {
            if (driver == QLatin1String("Rivlo"))
                result = operation == QLatin1String("SetIndex")
                             ? flow->SetIndex(address, path, xml, error, ok)
                             : flow->GetIndex(address, path, xml, error, ok);
            else if (driver == QLatin1String("Calden"))
                result = therm->GetTemperature(address, path, xml, error, ok);
            else if (driver == QLatin1String("Datrix"))
                result = operation == QLatin1String("SetOutput")
                             ? log->SetOutput(address, path, xml, error, ok)
                             : log->GetValue(address, path, xml, error, ok);
            else
                result = sense->GetValue(address, path, xml, error, ok);
        });
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(result);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_EQ(xml, request) << "a failed call leaves the request as it was";
        EXPECT_EQ(cost, c.cost == Cost::Timeout ? field->Timeout() : 0);
    }
    // time-outs moved the clock on; back at the start the index reads as it did
    testsupport::clock().setNow(start);
    EXPECT_EQ(field->Held(kRivlo, QStringLiteral("IndexA")), before);
    // An empty text means that no output state is held, so none of the refused SetOutput rows was
    // applied.
    EXPECT_EQ(field->Held(QStringLiteral("001E2A100005"), QStringLiteral("Output1")), QString());
}

TEST_F(FieldFailuresTest, AClosedPortFailsEveryDeviceCallAtOnce)
{
    modem->ClosePort();
    QString xml, error;
    bool ok = true;
    // The cost of 0 separates this failure from a radio time-out: nothing is waited for.
    EXPECT_EQ(Timed([&] { EXPECT_FALSE(flow->GetIndex(kRivlo, QString(), xml, error, ok)); }), 0);
    EXPECT_EQ(error, QStringLiteral("rs232 communication error"));
    xml = QStringLiteral("<Index IndexA='5' />");
    EXPECT_FALSE(flow->SetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(error, QStringLiteral("rs232 communication error"));
    EXPECT_NE(field->Held(kRivlo, QStringLiteral("IndexA")), QStringLiteral("5"));
    // even an unknown address or a malformed request: the port is checked first
    EXPECT_FALSE(flow->GetIndex(QStringLiteral("x"), QStringLiteral("9"), xml, error, ok));
    EXPECT_EQ(error, QStringLiteral("rs232 communication error"));
}

TEST_F(FieldFailuresTest, AModuleRefusingTheUpperInputsTakesTheRequestWithoutThem)
{
    // the index writer's second try: the same request without IndexC and IndexD
    QString xml = QStringLiteral("<Index IndexA='1200' IndexB='37' IndexC='0' IndexD='0' />"), error;
    bool ok = true;
    EXPECT_FALSE(flow->SetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(error, QStringLiteral("invalid parameter value : "));
    EXPECT_NE(field->Held(kRivlo, QStringLiteral("IndexA")), QStringLiteral("1200"))
        << "nothing kept of a refused write";
    // The failed call has left xml as it was, so the second request can be cut from it; what
    // remains names only IndexA and IndexB.
    xml.replace(QStringLiteral("IndexC='0' IndexD='0' />"), QStringLiteral("/>"));
    error.clear();
    EXPECT_TRUE(flow->SetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(field->Held(kRivlo, QStringLiteral("IndexA")), QStringLiteral("1200"));
    EXPECT_EQ(field->Held(kRivlo, QStringLiteral("IndexB")), QStringLiteral("37"));
}

TEST_F(FieldFailuresTest, TestsChangeTheFieldWhileItRuns)
{
    QString xml, error;
    bool ok = false;
    const QString pressure = QStringLiteral("00222A100003");
    const QString pressurePath = pathText({kRepeater1});

    // a silent device times out, and so does everything behind a silent relay
    ASSERT_TRUE(field->SetSilent(pressure, true));
    EXPECT_EQ(Timed([&] { EXPECT_FALSE(sense->GetValue(pressure, pressurePath, xml, error, ok)); }),
              field->Timeout());
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    ASSERT_TRUE(field->SetSilent(pressure, false));
    // The sensor itself answers again by now, so the second failure comes from the relay on its
    // path alone.
    ASSERT_TRUE(field->SetSilent(kRepeater1, true));
    EXPECT_FALSE(sense->GetValue(pressure, pressurePath, xml, error, ok));
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    ASSERT_TRUE(field->SetSilent(kRepeater1, false));
    error.clear();
    EXPECT_TRUE(sense->GetValue(pressure, pressurePath, xml, error, ok));

    // one answer as given, well-formed or not, then the device answers as before
    ASSERT_TRUE(field->AnswerOnce(kRivlo, QStringLiteral("<Index IndexA='1'")));
    xml.clear();
    EXPECT_TRUE(flow->GetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Index IndexA='1'"));
    // The unclosed answer has to go before the next call, because the same variable is passed in
    // as its request.
    xml.clear();
    EXPECT_TRUE(flow->GetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Index IndexA='12")));

    // a device taken out is unknown from then on
    ASSERT_TRUE(field->RemoveDevice(kRivlo));
    EXPECT_FALSE(field->HasDevice(kRivlo));
    EXPECT_FALSE(flow->GetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    // With the device gone, the field's own calls return false and Held gives an empty string. A
    // test that ignores these returns would change nothing without noticing.
    EXPECT_FALSE(field->RemoveDevice(kRivlo));
    EXPECT_FALSE(field->SetSilent(kRivlo, true));
    EXPECT_FALSE(field->AnswerOnce(kRivlo, QString()));
    EXPECT_EQ(field->Held(kRivlo, QStringLiteral("IndexA")), QString());

    // a value set by the test is what the device answers
    ASSERT_TRUE(field->SetHeld(pressure, QStringLiteral("Value"), QStringLiteral("No Sensor")));
    xml.clear();
    EXPECT_TRUE(sense->GetValue(pressure, pressurePath, xml, error, ok));
    EXPECT_EQ(xml, QStringLiteral("<Value Value='No Sensor' />"));
}

TEST_F(FieldFailuresTest, ADriverNotSetUpDoesNotReachTheRadio)
{
    // Setup has not been called on this driver, while the port is open and the address is good, so
    // the missing set-up is the one thing left to fail. The error names the driver.
    Lorvane::Rivlo fresh;
    QString xml, error;
    bool ok = true;
    EXPECT_FALSE(fresh.GetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("Rivlo driver not initialized"));
    // closing ends the set-up
    flow->Close();
    EXPECT_FALSE(flow->GetIndex(kRivlo, QString(), xml, error, ok));
    EXPECT_EQ(error, QStringLiteral("Rivlo driver not initialized"));
}

TEST_F(FieldFailuresTest, ASetUpFailsOnAMissingOrForeignConfiguration)
{
    // what serves as the message and, with spaces turned into underscores, as the file name, so
    // two rows must not share it. content is written to that file as it is, except for the word
    // folder.
    struct SetupCase
    {
        const char* what;
        const char* content; // nullptr: no file
    };
    const SetupCase cases[] = {
        {"missing", nullptr},          {"empty", ""},
        {"not well-formed", "<Rivlo"}, {"another driver's", "<Calden />"},
        {"a folder", "folder"},
    };
    for (const SetupCase& c : cases) {
        const QString path = testsupport::tempDir() + QStringLiteral("/setup/") +
                             QString::fromLatin1(c.what).replace(' ', '_') + QStringLiteral(".xml");
        // The word folder is a marker and not file text: it makes a directory named a_folder.xml,
        // so the path exists but is no file. For nullptr neither branch runs and nothing is
        // created.
        if (c.content && QLatin1String(c.content) == QLatin1String("folder"))
            QDir().mkpath(path);
        else if (c.content)
            testsupport::writeFile(path, c.content);
        Lorvane::Rivlo driver;
        bool ok = true;
        EXPECT_FALSE(driver.Setup(modem, path, ok)) << c.what;
        EXPECT_FALSE(ok);
        EXPECT_FALSE(driver.IsSetUp());
    }
    Lorvane::Rivlo driver;
    bool ok = false;
    // The configuration is the one that works below, so the null modem is the only reason left to
    // fail.
    EXPECT_FALSE(driver.Setup(nullptr, Configuration(QStringLiteral("Rivlo")), ok)) << "no modem";
    // a failed set-up after a good one leaves the driver unusable
    EXPECT_TRUE(driver.Setup(modem, Configuration(QStringLiteral("Rivlo")), ok));
    // Setup does not fall back on the earlier success: once it fails, GetIndex fails too, although
    // the same driver was usable a moment before.
    EXPECT_FALSE(driver.Setup(modem, testsupport::tempDir() + QStringLiteral("/none.xml"), ok));
    QString xml, error;
    EXPECT_FALSE(driver.GetIndex(kRivlo, QString(), xml, error, ok));
}

} // namespace
} // namespace drvtest
