// A gateway's communication mode switched by the raw mode frame on the demo field: which mode goes
// where and when, the only answer that confirms it, the record and row changed only then, the
// concentrator toolbar refreshed, and every way it fails.
#include "ConcentratorFixture.h"

#include "radio/mdlVyxComMode.h"

#include "support/InstalledSeam.h"

namespace radiotest {
namespace {

// Every test starts from a north gateway that already holds all the values a change to GPRS asks
// for, and from an empty list of modem calls. The tests that need a refusal or a fault bring it in
// themselves, through the record, the field, the store or the main window.
class ModeChange : public ConcentratorTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the field and the gateway records used below
        // belong to the base fixture.
        ConcentratorTest::SetUp();
        // Clearing here keeps anything sent during the base set-up out of Frames() and out of the
        // call counts.
        field->ClearModemCalls();
        north = Concentrator(kGatewayNorth);
        ASSERT_NE(north, nullptr);
        SetServiceServer(*north);
    }

    // Fills the access point, address, port and prompt that ChangeMode wants before it goes to
    // GPRS. It is static so that the captureless lambdas in the case tables can call it without a
    // fixture object.
    static void SetServiceServer(clsConcentrateur& c)
    {
        c.setStrAccessPointSS(QStringLiteral("internet"));
        c.setStrIPAddressSS(QStringLiteral("192.168.010.020"));
        c.setStrIPPortSS(QStringLiteral("8080"));
        c.setStrIDTeloma(QStringLiteral("NORTH01"));
    }

    // The frames the modem sent, in order.
    QStringList Frames() const
    {
        QStringList frames;
        // The frame is argument 1, after the gateway address at 0. QList::value gives an empty
        // QVariant when a call has fewer arguments, so such a call adds an empty string instead of
        // reading out of range.
        for (const drivers::ModemCall& call : field->ModemCalls())
            frames.append(call.arguments.value(1).toString());
        return frames;
    }

    // SetUp stops with a fatal failure when this is null, and GoogleTest then skips the test body,
    // so the tests can dereference it without a check of their own.
    std::shared_ptr<clsConcentrateur> north;
};

// The cases share one field, and link->exchanges is not cleared between them. The single
// GetFirmware expected at the end therefore covers both ways to GPRS: the first case reads the
// firmware and the PZ case finds it already known.
TEST_F(ModeChange, SmsAndPzGoToGprsAndEveryOtherModeToSms)
{
    struct Case
    {
        const char* from;
        const char* frame;
        const char* to;
        // What the gateway itself holds under 1:1200 after the change, which is the last two
        // digits of the frame: 6100FF8601 leaves 01. It is read from the field and not from the
        // record, so it shows that the frame took effect.
        const char* byte;
    };
    const Case cases[] = {
        {"SMS", "6100FF8601", "GPRS", "01"},
        {"PZ", "6100FF8601", "GPRS", "01"},
        {"GPRS", "6100FF8600", "SMS", "00"},
    };
    for (const Case& c : cases) {
        const auto gateway = Concentrator(kGatewayNorth);
        gateway->setStrMode(QLatin1String(c.from));
        // Cleared after the mode is set, so that only ChangeMode can raise the flag checked below.
        gateway->blnHasChanged = false;
        field->ClearModemCalls();
        testsupport::prompts().clear();
        mainWindow.toolbarRefreshes = 0;
        mainWindow.pointers.clear();
        colErreurs errors;
        EXPECT_TRUE(mdlVyxCom::ChangeMode(gateway, errors))
            << c.from << ": " << errors.GetString().toStdString();
        // Fatal, because element 0 is read next. The firmware read of the first case goes through
        // link->exchanges and does not count among these calls.
        ASSERT_EQ(field->ModemCalls().size(), 1) << c.from;
        const drivers::ModemCall& call = field->ModemCalls()[0];
        EXPECT_EQ(call.operation, QStringLiteral("RadioExchangeEcho"));
        EXPECT_EQ(call.arguments,
                  (QVariantList{kGatewayNorth, QLatin1String(c.frame), QString(), 16000, 0, true}));
        EXPECT_EQ(gateway->strMode(), QLatin1String(c.to)) << c.from;
        EXPECT_TRUE(gateway->blnHasChanged);
        EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_MODE").toString(), QLatin1String(c.to)) << c.from;
        EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:1200")), QLatin1String(c.byte)) << c.from;
        EXPECT_EQ(mainWindow.toolbarRefreshes, 1) << c.from;
        EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Radio command executed successfully")}) << c.from;
        EXPECT_EQ(mainWindow.pointers,
                  (QList<qint32>{mainWindowPort::vbHourglass, mainWindowPort::vbDefault}));
    }
    // Back from GPRS, the firmware was never looked at; the way to GPRS asked for it once.
    EXPECT_EQ(link->exchanges, QStringList{QStringLiteral("GetFirmware")});
}

// South would be refused on the way to GPRS, for its firmware and for its missing values. That it
// goes to SMS without a question shows that both checks belong to the GPRS direction only.
TEST_F(ModeChange, GoingToSmsTestsNeitherFirmwareNorGprsValues)
{
    const auto south = Concentrator(kGatewaySouth); // firmware 0105, no GPRS values
    south->setStrMode(QStringLiteral("GPRS"));
    colErreurs errors;
    EXPECT_TRUE(mdlVyxCom::ChangeMode(south, errors));
    EXPECT_EQ(south->strMode(), QStringLiteral("SMS"));
    EXPECT_TRUE(link->exchanges.isEmpty()) << "no firmware read";
    EXPECT_EQ(Frames(), QStringList{QStringLiteral("6100FF8600")});
}

// The expected answer is the sent frame with its first byte 61 turned into E1, compared whole and
// without regard to case. From GPRS the frame is 6100FF8600, so E100Ff8600 confirms, while
// E100FF8601 is refused although it would confirm the opposite change. An extra byte, a plain echo
// under 61 and an empty answer are refused too.
TEST_F(ModeChange, OnlyTheSameFrameUnderE1InAnyCaseConfirms)
{
    struct Case
    {
        const char* from;
        const char* answer;
        bool confirmed;
    };
    const Case cases[] = {
        {"SMS", "e100ff8601", true},   {"SMS", "E100FF8601", true},  {"GPRS", "E100Ff8600", true},
        {"GPRS", "E100FF8601", false}, {"SMS", "E100FF8600", false}, {"SMS", "E100FF860100", false},
        {"SMS", "6100FF8601", false},  {"SMS", "", false},
    };
    for (const Case& c : cases) {
        const auto gateway = Concentrator(kGatewayNorth);
        gateway->setStrMode(QLatin1String(c.from));
        gateway->strFirmware = QStringLiteral("0203"); // the told answer is for the mode frame
        gateway->blnHasChanged = false;
        // Read again for each case, because the confirmed cases before it have rewritten the row.
        // An unconfirmed answer must leave exactly this value.
        const QString stored = StoredColumn(kGatewayNorth, "CCR_MODE").toString();
        ASSERT_TRUE(field->AnswerOnce(kGatewayNorth, QLatin1String(c.answer)));
        testsupport::prompts().clear();
        mainWindow.toolbarRefreshes = 0;
        colErreurs errors;
        EXPECT_EQ(mdlVyxCom::ChangeMode(gateway, errors), c.confirmed) << c.from << " / " << c.answer;
        // A confirmed case only has to show that the mode moved; the row, box and toolbar that
        // follow a confirmation are checked in the first test.
        if (c.confirmed) {
            EXPECT_NE(gateway->strMode(), QLatin1String(c.from)) << c.answer;
            continue;
        }
        EXPECT_EQ(gateway->strMode(), QLatin1String(c.from)) << c.answer << ": the record is not changed";
        EXPECT_FALSE(gateway->blnHasChanged);
        EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_MODE").toString(), stored);
        EXPECT_EQ(mainWindow.toolbarRefreshes, 0);
        EXPECT_TRUE(Boxes().isEmpty()) << c.answer;
        ASSERT_EQ(errors.Count(), 1) << c.answer;
        // The error names the frame that was sent, which depends on the starting mode and not on
        // the answer: from GPRS it ends in 00, from any other mode in 01.
        const QString frame = QLatin1String(c.from) == QLatin1String("GPRS") ? QStringLiteral("6100FF8600")
                                                                             : QStringLiteral("6100FF8601");
        EXPECT_EQ(errors.Item(1)->lNumErreur(), 1);
        // The answer is quoted as received, with its case kept and a space after it. An empty
        // answer therefore leaves two spaces after the colon.
        EXPECT_EQ(errors.Item(1)->szDescription(),
                  QStringLiteral("Error while changing Concentrator mode. Received answer: ") +
                      QLatin1String(c.answer) + QLatin1Char(' '));
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("Modari"));
        EXPECT_EQ(errors.Item(1)->szFonction(),
                  QStringLiteral("RadioExchangeEcho(\"") + frame + QStringLiteral("\")"));
    }
}

TEST_F(ModeChange, GprsNeedsItsFirmwareAndTheFourServiceValuesBeforeAnythingIsSent)
{
    struct Case
    {
        const char* what;
        QString address;
        std::function<void(clsConcentrateur&)> change;
        const char* box;
    };
    // South is given all four service values, so its refusal can only come from the firmware. For
    // the values, blanks count as missing: an access point of three spaces gets the same message
    // as an empty address.
    const Case cases[] = {
        {"an SMS-only firmware", kGatewaySouth, [](clsConcentrateur& c) { SetServiceServer(c); },
         "Concentrator does not support GPRS mode."},
        {"no access point", kGatewayNorth,
         [](clsConcentrateur& c) { c.setStrAccessPointSS(QStringLiteral("   ")); },
         "Please enter GPRS parameters first."},
        {"no address", kGatewayNorth, [](clsConcentrateur& c) { c.setStrIPAddressSS(QString()); },
         "Please enter GPRS parameters first."},
        {"a port of blanks", kGatewayNorth,
         [](clsConcentrateur& c) { c.setStrIPPortSS(QStringLiteral("  ")); },
         "Please enter GPRS parameters first."},
        {"no prompt", kGatewayNorth, [](clsConcentrateur& c) { c.setStrIDTeloma(QString()); },
         "Please enter GPRS parameters first."},
    };
    for (const Case& c : cases) {
        const auto gateway = Concentrator(c.address);
        gateway->setStrMode(QStringLiteral("SMS"));
        c.change(*gateway);
        field->ClearModemCalls();
        testsupport::prompts().clear();
        mainWindow.pointers.clear();
        colErreurs errors;
        EXPECT_FALSE(mdlVyxCom::ChangeMode(gateway, errors)) << c.what;
        EXPECT_TRUE(field->ModemCalls().isEmpty()) << c.what << ": nothing sent";
        EXPECT_EQ(Boxes(), QStringList{QLatin1String(c.box)}) << c.what;
        EXPECT_EQ(testsupport::prompts().shown().value(0).style, platform::vbInformation);
        // A refusal is told to the user in a box and leaves no record. A failed exchange does the
        // reverse, with one record and no box.
        EXPECT_EQ(errors.Count(), 0) << c.what;
        EXPECT_EQ(gateway->strMode(), QStringLiteral("SMS"));
        EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault) << c.what;
    }
}

TEST_F(ModeChange, AFailedExchangeIsRecordOneOfTheModemNamingTheFrame)
{
    struct Case
    {
        const char* what;
        const char* from;
        // When false, strFirmware is emptied, so ChangeMode must read it from the silent gateway
        // first. That read fails before there is a frame, which is why the procedure shows empty
        // quotes and no modem call is counted.
        bool firmwareKnown;
        const char* procedure;
    };
    const Case cases[] = {
        {"to SMS", "GPRS", true, "RadioExchangeEcho(\"6100FF8600\")"},
        {"to GPRS", "SMS", true, "RadioExchangeEcho(\"6100FF8601\")"},
        {"the firmware read failed: nothing sent", "SMS", false, "RadioExchangeEcho(\"\")"},
    };
    // Set once for the whole loop: the silence has to last over all three cases, unlike the
    // one-time answers given with AnswerOnce.
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, true));
    for (const Case& c : cases) {
        const auto gateway = Concentrator(kGatewayNorth);
        gateway->setStrMode(QLatin1String(c.from));
        gateway->strFirmware = c.firmwareKnown ? QStringLiteral("0203") : QString();
        field->ClearModemCalls();
        testsupport::prompts().clear();
        colErreurs errors;
        EXPECT_FALSE(mdlVyxCom::ChangeMode(gateway, errors)) << c.what;
        ASSERT_EQ(errors.Count(), 1) << c.what;
        EXPECT_EQ(errors.Item(1)->lNumErreur(), 1);
        EXPECT_EQ(errors.Item(1)->szDescription(), kShownRadioError);
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("Modari"));
        EXPECT_EQ(errors.Item(1)->szFonction(), QLatin1String(c.procedure)) << c.what;
        EXPECT_EQ(field->ModemCalls().size(), c.firmwareKnown ? 1 : 0) << c.what;
        EXPECT_EQ(gateway->strMode(), QLatin1String(c.from)) << c.what;
        EXPECT_TRUE(Boxes().isEmpty()) << c.what;
    }
    EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_MODE").toString(), QStringLiteral("SMS"));
}

// The return value tells whether the gateway confirmed, not whether the row was saved. The gateway
// has already switched when the store fails, so the record keeps the new mode and the success box
// still appears.
TEST_F(ModeChange, AStoreThatFailsKeepsTheNewModeInMemoryAndSkipsTheToolbar)
{
    // Updates of this table fail until StopFailing is called with the same name.
    FailOn(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("CONCENTRATEURS"));
    north->setStrMode(QStringLiteral("GPRS"));
    colErreurs errors;
    EXPECT_TRUE(mdlVyxCom::ChangeMode(north, errors)) << "the gateway confirmed";
    EXPECT_EQ(north->strMode(), QStringLiteral("SMS"));
    EXPECT_GT(errors.Count(), 0) << "the store's own records";
    EXPECT_EQ(mainWindow.toolbarRefreshes, 0);
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Radio command executed successfully")});
    StopFailing(QStringLiteral("refuse"));

    // A toolbar that fails to refresh, or no main window at all, leaves the result as it is.
    mainWindow.toolbarResult = false;
    errors.RemoveAll();
    // Each call flips the mode. North is in SMS here, so this one goes to GPRS with the values
    // from SetUp, and the call without a main window goes back; hence SMS in both the record and
    // the row at the end.
    EXPECT_TRUE(mdlVyxCom::ChangeMode(north, errors));
    EXPECT_EQ(mainWindow.toolbarRefreshes, 1);
    {
        testsupport::InstalledSeam<MainWindowPort> none(nullptr);
        EXPECT_TRUE(mdlVyxCom::ChangeMode(north, errors));
    }
    EXPECT_EQ(mainWindow.toolbarRefreshes, 1);
    EXPECT_EQ(north->strMode(), QStringLiteral("SMS"));
    EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_MODE").toString(), QStringLiteral("SMS"));
}

} // namespace
} // namespace radiotest
