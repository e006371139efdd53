// A gateway's call parameters written and read on the demo field: the frame forms sent, the
// registry's default PIN and service number, the text the read gives with its masked PIN, the
// record stored after every write, and every step that fails.
#include "ConcentratorFixture.h"

#include "core/mdlRegistryFunctions.h"
#include "radio/mdlVyxComParameters.h"

namespace radiotest {
namespace {

// Exercises writing a gateway's call parameters from its record and reading them back as text,
// against the demo field. A test changes the loaded record, calls WriteParameters or
// ReadParameters, and compares the requests on the link, the values the field holds, the stored
// row, the message boxes and the progress log. Failures are produced by silencing the gateway or
// by hooks on the link that fail or answer a chosen operation. Two ways of reporting are told
// apart throughout: some steps show a box, others add an error record, and the return value does
// not always follow from either.
const QString kSettings = QStringLiteral("Settings");

// Both gateways are needed because their firmware differs: north has 0203, which supports the GPRS
// sets, and south has 0105, which does not. Tests choose the one whose path they want to follow.
class ConcentratorParameters : public ConcentratorTest
{
protected:
    void SetUp() override
    {
        ConcentratorTest::SetUp();
        north = Concentrator(kGatewayNorth);
        south = Concentrator(kGatewaySouth);
        // Concentrator gives a null pointer when the address is not stored, so the set-up stops
        // here before a test could dereference it.
        ASSERT_TRUE(north && south);
    }

    // The attribute of the request of that operation (the last one sent).
    QString SentTo(const char* operation, const char* attribute) const
    {
        // The search runs from the end, so after several writes the newest request counts. Without
        // a match the result is a marker such as <no SetParameters>, which shows up in the failed
        // comparison instead of passing for an empty attribute.
        for (qsizetype i = link->requests.size() - 1; i >= 0; --i)
            if (link->requests.at(i).operation == QLatin1String(operation)) return Sent(int(i), attribute);
        return QStringLiteral("<no %1>").arg(QLatin1String(operation));
    }

    // The parameter text as lines, the last CR LF taken off.
    static QStringList Lines(const QString& text)
    {
        EXPECT_TRUE(text.endsWith(kCrLf)) << text.toStdString();
        // Without taking off the last two characters the split would give an additional empty line
        // at the end, and comparisons with a whole list of lines would fail.
        return text.chopped(2).split(kCrLf);
    }

    std::shared_ptr<clsConcentrateur> north, south;
};

TEST_F(ConcentratorParameters, PhoneNumbersInFrameForm)
{
    struct Case
    {
        const char* number;
        const char* frame;
    };
    // One leading + is taken off and gives the prefix 91; any other number is kept whole behind
    // 81. Text that is empty once trimmed, or is just a + once trimmed, gives an empty result
    // without a prefix. Trimming serves that check alone: "0612 " keeps its blank, and "++33"
    // loses one + and becomes 91,+33.
    const Case cases[] = {
        {"+33612345678", "91,33612345678"},
        {"0612345678", "81,0612345678"},
        {" ", ""},
        {"", ""},
        {"+", ""},
        {" + ", ""},
        {"++33", "91,+33"},
        {" +33", "81, +33"}, // the "+" must come first, blanks counting
        {"0612 ", "81,0612 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdlVyxCom::FormatPhoneNumber(QString::fromLatin1(c.number)), QString::fromLatin1(c.frame))
            << '"' << c.number << '"';
}

TEST_F(ConcentratorParameters, TheWriteSendsEveryValueInItsFrameForm)
{
    struct Case
    {
        const char* what;
        std::function<void(clsConcentrateur&)> set;
        const char* attribute;
        const char* sent;
        // The sent PIN and the kept PIN are checked separately because they can differ: 12 goes
        // out as 0012 but stays 12 in the record and in the stored row.
        const char* pinKept; // the record's PIN afterwards, nullptr: not looked at
    };
    // Number 2 is not set here, to show that an empty number keeps its place. The expected text
    // has seven semicolons and so eight places, with 111 in the first and 333 in the third.
    const auto numbers = [](clsConcentrateur& c) {
        c.strNumeroTel1 = QStringLiteral("111");
        c.strNumeroTel3 = QStringLiteral("333");
    };
    // PINs are filled up with zeros to four digits but not cut, so 123456 goes out whole. A
    // cleared PIN is replaced by the default, which is also written into the record and stored. A
    // missing service number still sends its prefix as "91,", whereas a blank GSM number sends
    // nothing at all.
    const Case cases[] = {
        {"international GSM number",
         [](clsConcentrateur& c) { c.strNumeroGsm = QStringLiteral("+33612345678"); }, "GsmNumber",
         "91,33612345678", nullptr},
        {"national GSM number", [](clsConcentrateur& c) { c.strNumeroGsm = QStringLiteral("0612345678"); },
         "GsmNumber", "81,0612345678", nullptr},
        {"blank GSM number", [](clsConcentrateur& c) { c.strNumeroGsm = QStringLiteral(" "); }, "GsmNumber",
         "", nullptr},
        {"numbers 1 and 3", numbers, "Numbers", "81,111;;81,333;;;;;", nullptr},
        {"a PIN of two digits", [](clsConcentrateur& c) { c.strCodePin = QStringLiteral("12"); }, "Pin",
         "0012", "12"},
        {"a PIN of six digits", [](clsConcentrateur& c) { c.strCodePin = QStringLiteral("123456"); }, "Pin",
         "123456", "123456"},
        {"no PIN: the default", [](clsConcentrateur& c) { c.strCodePin.clear(); }, "Pin", "3947", "3947"},
        {"the fixed block", [](clsConcentrateur&) {}, "Fixed", "404040404040404000", nullptr},
        {"no service number", [](clsConcentrateur&) {}, "ServiceNumber", "91,", nullptr},
    };
    for (const Case& c : cases) {
        const auto gateway = Concentrator(kGatewaySouth);
        c.set(*gateway);
        // Emptied for each case, so that SentTo cannot find the request of the case before when
        // the present write sends none.
        link->requests.clear();
        colErreurs errors;
        EXPECT_TRUE(mdlVyxCom::WriteParameters(gateway, errors))
            << c.what << ": " << errors.GetString().toStdString();
        EXPECT_EQ(SentTo("SetParameters", c.attribute), QString::fromLatin1(c.sent)) << c.what;
        if (c.pinKept) {
            EXPECT_EQ(gateway->strCodePin, QString::fromLatin1(c.pinKept)) << c.what;
            EXPECT_EQ(StoredColumn(kGatewaySouth, "CCR_CODE_PIN").toString(), QString::fromLatin1(c.pinKept))
                << c.what;
        }
    }
    // The last two cases set no PIN, so the gateway still holds the default that the case before
    // them sent.
    EXPECT_EQ(field->Held(kGatewaySouth, QStringLiteral("Pin")), QStringLiteral("3947"));
}

TEST_F(ConcentratorParameters, TheDefaultPinAndTheServiceNumberComeFromTheRegistry)
{
    ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(QStringLiteral("TelomaDefaultPIN"), QStringLiteral("1234"),
                                                  kSettings));
    // The blanks in the number are dropped on the way to the frame, and the + gives the prefix 91:
    // "+33 6 00 00 00 09" is sent as 91,33600000009.
    ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(QStringLiteral("TelomaServiceNumber"),
                                                  QStringLiteral("+33 6 00 00 00 09"), kSettings));
    EXPECT_EQ(mdlVyxCom::DefaultPinCode(), QStringLiteral("1234"));
    south->strCodePin.clear();
    colErreurs errors;
    ASSERT_TRUE(mdlVyxCom::WriteParameters(south, errors));
    EXPECT_EQ(SentTo("SetParameters", "Pin"), QStringLiteral("1234"));
    // The default does not just go to the gateway: the write also fills it into the record, whose
    // PIN was cleared above.
    EXPECT_EQ(south->strCodePin, QStringLiteral("1234"));
    EXPECT_EQ(SentTo("SetParameters", "ServiceNumber"), QStringLiteral("91,33600000009"));

    // An emptied value is no value: the default PIN comes back, the service number has none.
    ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(QStringLiteral("TelomaDefaultPIN"), QString(), kSettings));
    ASSERT_TRUE(
        mdlRegistryFunctions::SaveSetting(QStringLiteral("TelomaServiceNumber"), QString(), kSettings));
    EXPECT_EQ(mdlVyxCom::DefaultPinCode(), QStringLiteral("3947"));
    EXPECT_EQ(mdlVyxCom::ServiceNumber(), QString());
}

TEST_F(ConcentratorParameters, AWriteInSmsModeSendsTheModeAndTheParametersAndStoresTheRecord)
{
    // PZ runs through the same checks as SMS because the write treats both alike: the mode value
    // becomes 00 and the progress title says SMS.
    for (const char* mode : {"SMS", "PZ"}) {
        const auto gateway = Concentrator(kGatewayNorth);
        gateway->setStrMode(QLatin1String(mode));
        gateway->strCodePin = QStringLiteral("4321");
        gateway->blnMisAJour = false;
        // The field is set to the GPRS value 01 first, so the 00 expected below can come from
        // nothing but this write. blnMisAJour is cleared above for the same reason.
        ASSERT_TRUE(field->SetHeld(kGatewayNorth, QStringLiteral("1:1200"), QStringLiteral("01")));
        link->exchanges.clear();
        testsupport::prompts().clear();
        progress.treatments.clear();
        mainWindow.pointers.clear();
        // Moves the time on in each pass, so the modification date of the second pass cannot be
        // mistaken for the one stored by the first.
        testsupport::clock().advance(60000);

        colErreurs errors;
        EXPECT_TRUE(mdlVyxCom::WriteParameters(gateway, errors)) << mode;
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        EXPECT_EQ(link->exchanges, (QStringList{"WriteEEPROM", "SetParameters"}))
            << mode << ": no GPRS step outside GPRS mode, supported or not";
        EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:1200")), QStringLiteral("00")) << mode;
        EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("Pin")), QStringLiteral("4321"));
        EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Radio command executed successfully")}) << mode;
        ASSERT_EQ(progress.treatments.size(), 1);
        // The range is 13 in either mode: one step each for the mode and the parameters, plus
        // eleven for the GPRS values. Outside GPRS mode just the first two are taken and the
        // window is ended.
        EXPECT_EQ(progress.treatments[0]->log,
                  (QStringList{"Start:Write parameters - SMS.", "Init:13", "Inc", "Inc", "End"}));
        EXPECT_EQ(mainWindow.pointers,
                  (QList<qint32>{mainWindowPort::vbHourglass, mainWindowPort::vbDefault}));
        EXPECT_TRUE(gateway->blnMisAJour);
        EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_MAJ").toInt(), 1);
        EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_CODE_PIN").toString(), QStringLiteral("4321"));
        EXPECT_EQ(StoredColumn(kGatewayNorth, "EQP_DATE_MODIF").toDateTime(), testsupport::clock().Now());
    }
}

TEST_F(ConcentratorParameters, AWriteInGprsModeWritesTheGprsSetsWhenTheFirmwareHasThem)
{
    north->setStrMode(QStringLiteral("GPRS"));
    north->setStrAccessPointSS(QStringLiteral("web"));
    north->setStrIPAddressSS(QStringLiteral("10.1.2.3"));
    north->setStrIPPortSS(QStringLiteral("5000"));
    north->setStrIDTeloma(QStringLiteral("N2"));
    colErreurs errors;
    EXPECT_TRUE(mdlVyxCom::WriteParameters(north, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:1200")), QStringLiteral("01"));
    EXPECT_EQ(link->exchanges.count(QStringLiteral("WriteEEPROM")), 1 + 11)
        << "the mode and the eleven values";
    // The firmware is asked for once, and only on the GPRS path; the SMS test above expects no
    // such request.
    EXPECT_EQ(link->exchanges.count(QStringLiteral("GetFirmware")), 1);
    EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:1201")), QStringLiteral("77")) << "w of web";
    ASSERT_EQ(progress.treatments.size(), 1);
    const testsupport::Treatment& shown = *progress.treatments[0];
    EXPECT_EQ(shown.renames, QStringList{QStringLiteral("Write parameters - GPRS.")});
    EXPECT_EQ(shown.steps, 13);
    // The four entries before it are Start, Init and two Inc, at positions 0 to 3. The new title
    // therefore comes once both common steps are done and before the first GPRS value.
    EXPECT_EQ(shown.log.indexOf(QStringLiteral("Rename:Write parameters - GPRS.")), 4)
        << "after the two steps of the mode and the parameters";
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Radio command executed successfully")});
}

// The mode and the SMS parameters go out before the firmware is looked at, so an unsupported GPRS
// mode leaves them written. The write then returns false with an information box and no error
// record, and the record is still stored.
TEST_F(ConcentratorParameters, AGprsGatewayWithAnOlderFirmwareFailsAfterItsSmsParameters)
{
    south->setStrMode(QStringLiteral("GPRS"));
    south->strNumeroGsm = QStringLiteral("+33700000002");
    colErreurs errors;
    EXPECT_FALSE(mdlVyxCom::WriteParameters(south, errors));
    EXPECT_EQ(errors.Count(), 0) << "a box, no record";
    EXPECT_EQ(field->Held(kGatewaySouth, QStringLiteral("GsmNumber")), QStringLiteral("91,33700000002"));
    // The version found during the write is kept in the record in memory.
    EXPECT_EQ(south->strFirmware, QStringLiteral("0105"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Concentrator does not support GPRS mode.\r\n")});
    EXPECT_EQ(testsupport::prompts().shown().value(0).style, platform::vbInformation);
    EXPECT_EQ(StoredColumn(kGatewaySouth, "CCR_MAJ").toInt(), 1) << "stored after the failure too";

    // The read still succeeds, shows the same text and leaves the GPRS sets out.
    testsupport::prompts().clear();
    // The boxes were cleared just before, so the one expected below belongs to the read. For the
    // read, missing GPRS support is a notice and not a failure: it returns true and goes on.
    QString text;
    EXPECT_TRUE(mdlVyxCom::ReadParameters(south, text, errors));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Concentrator does not support GPRS mode.\r\n")});
    EXPECT_FALSE(text.contains(QLatin1String("GPRS parameters")));
    EXPECT_TRUE(text.startsWith(QLatin1String("Firmware version: 0105\r\nMode: GPRS\r\n")))
        << text.toStdString();
}

// With no answer at all, the two steps report differently: the mode step shows a box headed Mode,
// and the parameter step adds an error record with number 666. Neither stops the write, which
// still stores the record, ends the progress window and restores the pointer.
TEST_F(ConcentratorParameters, ASilentGatewayFailsEveryStepAndTheRecordIsStoredAllTheSame)
{
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, true));
    north->strCodePin.clear();
    colErreurs errors;
    EXPECT_FALSE(mdlVyxCom::WriteParameters(north, errors));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Mode\r\n") + kShownRadioError});
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 666);
    EXPECT_EQ(errors.Item(1)->szDescription(), kShownRadioError);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("WriteParameters"));
    EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_MAJ").toInt(), 1);
    // The PIN was cleared before the write, so the default reaches the stored row although the
    // gateway never took it.
    EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_CODE_PIN").toString(), QStringLiteral("3947"));
    ASSERT_EQ(progress.treatments.size(), 1);
    EXPECT_TRUE(progress.treatments[0]->ended);
    EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault);

    // A mode the holder does not know fails the mode step with its text, the rest goes on.
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, false));
    testsupport::prompts().clear();
    errors.RemoveAll();
    link->exchanges.clear();
    // The hook fails the mode write with an error text of blanks. Such a text gives neither a box
    // nor a record, so the false result is the only sign of the failure, and SetParameters is
    // still sent.
    link->failWhen = [](const drivers::DeviceRequest& request, QString& error) {
        if (request.operation != QLatin1String("WriteEEPROM")) return false;
        error = QStringLiteral("   ");
        return true;
    };
    EXPECT_FALSE(mdlVyxCom::WriteParameters(north, errors))
        << "a failed mode write without text fails quietly";
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(link->exchanges, (QStringList{"WriteEEPROM", "SetParameters"}));
}

TEST_F(ConcentratorParameters, TheReadGivesTheWholeTextWithThePinMasked)
{
    QString text;
    colErreurs errors;
    ASSERT_TRUE(mdlVyxCom::ReadParameters(north, text, errors)) << errors.GetString().toStdString();
    // The GPRS section appears although the mode is SMS, because it depends on the firmware and
    // not on the mode. Empty values keep their label, and an empty password is not masked. Other
    // tests pick lines from this layout by position, counted from 0: 1 is the mode, 4 the call
    // number, 5 the PIN and 6 to 13 the authorized numbers.
    const QStringList expected = {
        "Firmware version: 0203",
        "Mode: SMS",
        "SMS parameters",
        "",
        "Call number:91,33612345678",
        "PIN code:****",
        "Authorized phone number:1 : 91,33698765432",
        "Authorized phone number:2 : 81,0612345678",
        "Authorized phone number:3 : ",
        "Authorized phone number:4 : ",
        "Authorized phone number:5 : ",
        "Authorized phone number:6 : ",
        "Authorized phone number:7 : ",
        "Authorized phone number:8 : ",
        "",
        "",
        "GPRS parameters",
        "",
        "Access point name 1 : internet",
        "IP address 1 : 192.168.010.020",
        "IP port 1 : 08080",
        "User name 1 : ",
        "Password 1 : ",
        "Teloma prompt : NORTH01",
        "",
        "Access point name 2 : ",
        "IP address 2 : ",
        "IP port 2 : ",
        "User name 2 : ",
        "Password 2 : ",
        "Number of modules: 7",
    };
    EXPECT_EQ(Lines(text), expected);
    EXPECT_FALSE(text.contains(QLatin1String("3947"))) << "the PIN is never shown";
    EXPECT_EQ(north->strFirmware, QStringLiteral("0203")) << "kept in memory";
    EXPECT_TRUE(Boxes().isEmpty());
    ASSERT_EQ(progress.treatments.size(), 1);
    const testsupport::Treatment& shown = *progress.treatments[0];
    EXPECT_EQ(shown.name, QStringLiteral("Read parameters - SMS."));
    EXPECT_EQ(shown.ranges, QList<qint32>{7});
    EXPECT_EQ(shown.renames, QStringList{QStringLiteral("Read parameters - GPRS.")});
    EXPECT_EQ(shown.steps, 5);
    EXPECT_TRUE(shown.ended);
    // A write sets this column to 1, so the 0 shows that the read did not store the record,
    // although it changed the firmware version in memory.
    EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_MAJ").toInt(), 0) << "the read stores nothing";
}

TEST_F(ConcentratorParameters, WrittenParametersAndModeReadBackInTheirFrameForms)
{
    south->strNumeroGsm = QStringLiteral("+33612345678");
    south->strCodePin = QStringLiteral("12");
    south->strNumeroTel1 = QStringLiteral("111");
    // One number with a + and one without, so that both prefixes come back: +333 is read as 91,333
    // and 111 as 81,111.
    south->strNumeroTel3 = QStringLiteral("+333");
    south->setStrMode(QStringLiteral("PZ"));
    colErreurs errors;
    ASSERT_TRUE(mdlVyxCom::WriteParameters(south, errors)) << errors.GetString().toStdString();
    QString text;
    ASSERT_TRUE(mdlVyxCom::ReadParameters(south, text, errors)) << errors.GetString().toStdString();
    const QStringList lines = Lines(text);
    EXPECT_EQ(lines.value(1), QStringLiteral("Mode: SMS")) << "PZ is written as SMS";
    EXPECT_EQ(lines.value(4), QStringLiteral("Call number:91,33612345678"));
    EXPECT_EQ(lines.value(5), QStringLiteral("PIN code:****"));
    EXPECT_EQ(lines.value(6), QStringLiteral("Authorized phone number:1 : 81,111"));
    EXPECT_EQ(lines.value(7), QStringLiteral("Authorized phone number:2 : "));
    EXPECT_EQ(lines.value(8), QStringLiteral("Authorized phone number:3 : 91,333"));
    // 0012 is the form in which the PIN 12 was sent, so the mask has to cover that form too.
    EXPECT_FALSE(text.contains(QLatin1String("0012")));

    north->setStrMode(QStringLiteral("GPRS"));
    north->setStrAccessPointSS(QStringLiteral("internet"));
    north->setStrIPAddressSS(QStringLiteral("192.168.010.020"));
    north->setStrIPPortSS(QStringLiteral("8080"));
    north->setStrIDTeloma(QStringLiteral("NORTH01"));
    north->strPasswordSM = QStringLiteral("maintenance");
    ASSERT_TRUE(mdlVyxCom::WriteParameters(north, errors)) << errors.GetString().toStdString();
    // The assignment empties the text left by the south gateway and passes the same variable on by
    // reference, so what is checked next comes from this read.
    ASSERT_TRUE(mdlVyxCom::ReadParameters(north, text = QString(), errors));
    EXPECT_EQ(Lines(text).value(1), QStringLiteral("Mode: GPRS"));
    // The maintenance password is the second set's, and it is masked like the PIN because it is
    // not empty.
    EXPECT_TRUE(text.contains(QLatin1String("\r\nPassword 2 : ****\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("maintenance")));
}

TEST_F(ConcentratorParameters, WhatTheGatewayAnswersIsShownAsItComesButNeverThePin)
{
    struct Case
    {
        const char* what;
        const char* answer;
        qint32 line;
        const char* shown;
    };
    // A prefix without digits, 91, or 81, alone, is shown as an empty number. The mask stands for
    // a PIN that is there, whatever its digits, so 0000 gives four stars and an empty PIN gives
    // nothing.
    const Case cases[] = {
        {"a GSM number without digits", "GsmNumber='91,' Pin='1'", 4, "Call number:"},
        {"the other prefix alone", "GsmNumber='81,' Pin='1'", 4, "Call number:"},
        {"no PIN", "GsmNumber='81,5' Pin=''", 5, "PIN code:"},
        {"a PIN", "GsmNumber='81,5' Pin='0000'", 5, "PIN code:****"},
        {"an authorized number alone", "GsmNumber='' Pin='' Number1='91,'", 6,
         "Authorized phone number:1 : "},
    };
    for (const Case& c : cases) {
        const QString numbers =
            QStringLiteral(" Number2='' Number3='' Number4='' Number5='' Number6='' Number7='' "
                           "Number8=''");
        // Number1 is added here unless the case brings its own, since an attribute may not occur
        // twice in one XML element. Either way the answer has all eight numbers, which the read
        // needs.
        QString extra = QString::fromLatin1(c.answer).contains(QLatin1String("Number1"))
                            ? numbers
                            : QStringLiteral(" Number1=''") + numbers;
        const QString answer =
            QStringLiteral("<Parameters ") + QLatin1String(c.answer) + extra + QStringLiteral(" />");
        // The hook refers to the answer of this pass, so it is good for this pass alone; the next
        // one sets a new hook before it reads. Returning false leaves other operations to the
        // field.
        link->answerWhen = [&](const drivers::DeviceRequest& request, QString& out) {
            if (request.operation != QLatin1String("GetParameters")) return false;
            out = answer;
            return true;
        };
        QString text;
        colErreurs errors;
        ASSERT_TRUE(mdlVyxCom::ReadParameters(south, text, errors)) << c.what;
        EXPECT_EQ(Lines(text).value(c.line), QString::fromLatin1(c.shown)) << c.what;
    }
}

TEST_F(ConcentratorParameters, AFailedParameterReadLeavesItsLinesOutButNotTheCount)
{
    link->failWhen = [](const drivers::DeviceRequest& request, QString& error) {
        if (request.operation != QLatin1String("GetParameters")) return false;
        error = QStringLiteral("line busy");
        return true;
    };
    QString text;
    colErreurs errors;
    EXPECT_FALSE(mdlVyxCom::ReadParameters(south, text, errors));
    // Even the heading of the SMS section is left out when its request fails, while the number of
    // modules after it is still read and shown. No GPRS section comes from this gateway's older
    // firmware.
    EXPECT_EQ(Lines(text), (QStringList{"Firmware version: 0105", "Mode: SMS", "Number of modules: 8"}));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 666);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("line busy"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ReadParameters"));
}

// These three steps report by a box alone: the step's name, a line break and the error text. The
// read still returns true and adds no record, unlike a failed parameter request.
TEST_F(ConcentratorParameters, TheFirmwareModeAndCountStepsOnlyShowTheirFailure)
{
    struct Case
    {
        const char* what;
        std::function<bool(const drivers::DeviceRequest&)> fails;
        QStringList boxes;
        const char* firstLine;
    };
    // Builds a test for one operation, narrowed to one address if given. Mode and module count are
    // both ReadEEPROM requests, so only the addresses 1200 and 0011 tell them apart. The inner
    // function copies both pointers, because it is used after the outer call has returned.
    const auto operation = [](const char* name, const char* address = nullptr) {
        return [=](const drivers::DeviceRequest& request) {
            return request.operation == QLatin1String(name) &&
                   (!address || drivers::RootAttribute(request.request, QStringLiteral("Address")) ==
                                    QLatin1String(address));
        };
    };
    // A failed step leaves its line out, so with no firmware line the mode moves up to the first
    // place; in the other two cases the firmware stays first.
    const Case cases[] = {
        {"firmware", operation("GetFirmware"), {"Firmware version\r\nline busy"}, "Mode: SMS"},
        {"mode", operation("ReadEEPROM", "1200"), {"Mode\r\nline busy"}, "Firmware version: 0105"},
        {"count",
         operation("ReadEEPROM", "0011"),
         {"Number of modules\r\nline busy"},
         "Firmware version: 0105"},
    };
    for (const Case& c : cases) {
        const auto gateway = Concentrator(kGatewaySouth);
        // Emptied, so that a version kept from an earlier read cannot stand in for the one that
        // fails.
        gateway->strFirmware.clear();
        link->failWhen = [&](const drivers::DeviceRequest& request, QString& error) {
            if (!c.fails(request)) return false;
            error = QStringLiteral("line busy");
            return true;
        };
        testsupport::prompts().clear();
        QString text;
        colErreurs errors;
        EXPECT_TRUE(mdlVyxCom::ReadParameters(gateway, text, errors)) << c.what;
        EXPECT_EQ(errors.Count(), 0) << c.what;
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
        EXPECT_EQ(Lines(text).value(0), QString::fromLatin1(c.firstLine)) << c.what;
        EXPECT_TRUE(text.contains(QLatin1String("SMS parameters"))) << c.what;
    }
}

TEST_F(ConcentratorParameters, FewerThanEightNumbersAreARunTimeError)
{
    link->answerWhen = [](const drivers::DeviceRequest& request, QString& answer) {
        if (request.operation != QLatin1String("GetParameters")) return false;
        // Number8 is left out, so the read runs past the end of the seven numbers it got. That
        // ends the whole read with a subscript error instead of showing an empty eighth line.
        answer =
            QStringLiteral("<Parameters GsmNumber='81,1' Pin='' Number1='' Number2='' Number3='' Number4='' "
                           "Number5='' Number6='' Number7='' />");
        return true;
    };
    QString text;
    colErreurs errors;
    EXPECT_FALSE(mdlVyxCom::ReadParameters(south, text, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errSubscript);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ReadParameters"));
    EXPECT_EQ(link->requests.last().operation, QStringLiteral("GetParameters"))
        << "the GPRS and count steps after it are skipped";
    ASSERT_EQ(progress.treatments.size(), 1);
    // The error path still has to end the progress window and reset the pointer, or the user would
    // be left with both after the failed read.
    EXPECT_TRUE(progress.treatments[0]->ended);
    EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault);
}

TEST_F(ConcentratorParameters, ARecordNobodyGaveIsARunTimeErrorOfEither)
{
    colErreurs errors;
    QString text;
    EXPECT_FALSE(mdlVyxCom::WriteParameters(nullptr, errors));
    EXPECT_FALSE(mdlVyxCom::ReadParameters(nullptr, text, errors));
    // Both calls add to the same collection, so the write's record comes first and the read's
    // second.
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errObjectNotSet);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("WriteParameters"));
    EXPECT_EQ(errors.Item(2)->szFonction(), QStringLiteral("ReadParameters"));
    EXPECT_TRUE(link->exchanges.isEmpty());
    // Holds whether or not a progress window was opened before the missing record was noticed: one
    // that was opened must also have been ended.
    for (const auto& treatment : progress.treatments)
        EXPECT_TRUE(treatment->ended);
}

} // namespace
} // namespace radiotest
