// The driver holder: the baud search, the family drivers and their configuration files, the
// gateway operations and the modem's wake-up settings, on the demo field.
#include "RadioFixture.h"

#include "support/FakeErrorDisplay.h"

#include "core/mdlMain.h"
#include "drivers/Calden.h"
#include "drivers/Modari.h"
#include "drivers/Teloma.h"
#include "platform/PromptService.h"
#include "radio/clsLorvane.h"

#include <QFile>

namespace radiotest {
namespace {

using Family = clsLorvane::Family;

// The search tries these rates in this order. The list serves both as the full path to a modem at
// 115200 and, doubled, as the ten tries made when nothing answers.
const QList<qint32> kOneRound = {9600, 19200, 38400, 57600, 115200};

class DriverHolder : public RadioTest
{
protected:
    // The message the holder shows for a family whose set-up failed.
    static QString SetUpFailure(Family family)
    {
        // The folder already ends in a slash, so the file name follows it directly. It is empty
        // until InitPort has got past the port number check, so call this helper only after the
        // holder's port has been opened.
        return clsLorvane::ModelWord(family) +
               QStringLiteral(" is not connected! Make sure configuration file exists: '") +
               gLorvane().Folder() + clsLorvane::ConfigurationFile(family) + QStringLiteral("'...");
    }
};

// Port 0 is refused before anything else happens: the caller's message is replaced, but no rate is
// tried, no folder is set and no family driver is made. Only the modem driver is there, because it
// comes with the holder and not with InitPort.
TEST_F(DriverHolder, PortZeroGivesText20107AndLeavesTheFamiliesUnset)
{
    QString message = QStringLiteral("before");
    EXPECT_FALSE(gLorvane().InitPort(0, message));
    EXPECT_EQ(message, QStringLiteral("Port number not initialized"));
    EXPECT_TRUE(link->bauds.isEmpty()) << "no baud search";
    EXPECT_TRUE(gLorvane().Folder().isEmpty());
    // The index is cast straight to Family, so the loop covers the families only while their
    // values run from 0 to kFamilyCount - 1 without a gap.
    for (int i = 0; i < clsLorvane::kFamilyCount; ++i)
        EXPECT_EQ(gLorvane().Driver(Family(i)), nullptr) << i;
    EXPECT_NE(gLorvane().Port(), nullptr) << "the modem driver exists with the holder";
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// A family driver that cannot be created: one record naming the step under way, the port still opened.
TEST_F(DriverHolder, ADriverThatCannotBeCreatedGivesOneRecordNamingItsStep)
{
    const struct
    {
        Family family;
        const char* step;
    } cases[] = {
        {Family::Cell, "Step : wCell"},
        {Family::Tank, "Step : wTank"},
        {Family::Hub, "Step : wHub"},
    };
    for (const auto& row : cases) {
        // A fresh display for each row, so that the single record counted below belongs to this
        // row alone.
        testsupport::FakeErrorDisplay display;
        // The maker has to be replaced before InitPort, because that call is where the family
        // drivers are created. An empty pointer counts as a failed creation.
        clsLorvane::SetDriverCreator(row.family, [] { return std::shared_ptr<Lorvane::FamilyDriver>(); });
        QString message;
        EXPECT_TRUE(gLorvane().InitPort(kDemoPort, message)) << row.step;
        // The maker is set on the class, not on one holder, so it is put back before the checks: a
        // failing ASSERT leaves the test at once and would skip a later reset.
        clsLorvane::SetDriverCreator(row.family, nullptr);
        const auto records = display.records();
        ASSERT_EQ(records.size(), 1) << row.step;
        EXPECT_EQ(records[0].number, 429);
        EXPECT_EQ(records[0].description,
                  QStringLiteral("ActiveX component can't create object - ") + QString::fromLatin1(row.step));
        EXPECT_EQ(records[0].module, QStringLiteral("clsLorvane"));
        EXPECT_EQ(records[0].procedure, QStringLiteral("InitLorvaneObjects"));
        // A missing family driver does not change the outcome for the modem: the caller still gets
        // True and the usual success text, and only the error record tells of the failure.
        EXPECT_EQ(message, QStringLiteral("Modari connected on COM1"));
    }
    // The built-in makers are back.
    QString message;
    testsupport::FakeErrorDisplay display;
    EXPECT_TRUE(gLorvane().InitPort(kDemoPort, message));
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_NE(gLorvane().Hub(), nullptr);
}

// The three steps that record their failure: the holder's creation (its modem driver cannot be
// made), InitPort (no modem driver to open the port with) and the family drivers' creation.
TEST_F(DriverHolder, EachFailingStepGivesItsRecordAsThePartSays)
{
    // What is expected of one error record. The module is not a column because it is clsLorvane in
    // all the rows.
    struct Record
    {
        int number;
        const char* description;
        const char* procedure;
    };
    struct Case
    {
        const char* what;
        // A null creator stands for the built-in maker, so only the first row runs without a modem
        // driver.
        clsLorvane::ModemCreator modem;
        Family family; // the family whose driver cannot be created, when noFamily is false
        bool noFamily;
        // The expected result of InitPort: False without a modem driver, True when only a family
        // driver is missing.
        bool opened;
        // In the order they are recorded, since the check compares them index by index.
        QList<Record> records;
    };
    const auto noModem = [](std::shared_ptr<drivers::ModemLink>) {
        return std::shared_ptr<Lorvane::Modari>();
    };
    // The first row expects two records from one cause: creating the holder gives 429, and
    // InitPort then finds no driver and gives 91. The other rows have a working modem driver and
    // so give just the 429 with the step's name.
    const Case cases[] = {
        {"the modem driver",
         noModem,
         Family::Cell,
         true,
         false,
         {{429, "ActiveX component can't create object", "Class_Initialize"},
          {91, "Object variable or With block variable not set", "InitPort"}}},
        {"the pulse-meter driver",
         nullptr,
         Family::Flow,
         false,
         true,
         {{429, "ActiveX component can't create object - Step : wFlow", "InitLorvaneObjects"}}},
        {"the repeater driver",
         nullptr,
         Family::Talk,
         false,
         true,
         {{429, "ActiveX component can't create object - Step : wTalk", "InitLorvaneObjects"}}},
    };
    for (const Case& c : cases) {
        testsupport::FakeErrorDisplay display;
        // Both makers must be in place before CreateLorvane, because the holder makes its modem
        // driver while it is being created and a later change would not reach it.
        clsLorvane::SetModemCreator(c.modem);
        if (!c.noFamily)
            clsLorvane::SetDriverCreator(c.family, [] { return std::shared_ptr<Lorvane::FamilyDriver>(); });
        // The holder is built anew inside the loop so that its creation runs while this row's
        // display is listening; otherwise the Class_Initialize record could not be seen.
        CreateLorvane(link);
        QString message;
        const bool opened = gLorvane().InitPort(kDemoPort, message);
        clsLorvane::SetModemCreator(nullptr);
        if (!c.noFamily) clsLorvane::SetDriverCreator(c.family, nullptr);

        EXPECT_EQ(opened, c.opened) << c.what;
        const auto records = display.records();
        // An ASSERT and not an EXPECT, because the loop below uses the same index into both lists
        // and would run past the end of the shorter one.
        ASSERT_EQ(records.size(), c.records.size()) << c.what;
        for (int i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].number, c.records[i].number) << c.what << " #" << i;
            EXPECT_EQ(records[i].description, QLatin1String(c.records[i].description)) << c.what << " #" << i;
            EXPECT_EQ(records[i].module, QStringLiteral("clsLorvane")) << c.what << " #" << i;
            EXPECT_EQ(records[i].procedure, QLatin1String(c.records[i].procedure)) << c.what << " #" << i;
        }
        EXPECT_EQ(display.shown.size(), c.records.size()) << c.what << ": each record shown at once";
    }
}

// Without a modem driver the wake-up settings show their boxes with the run-time error.
TEST_F(DriverHolder, TheWakeUpSettingsWithoutAModemDriverShowTheRuntimeError)
{
    testsupport::FakeErrorDisplay display;
    clsLorvane::SetModemCreator(
        [](std::shared_ptr<drivers::ModemLink>) { return std::shared_ptr<Lorvane::Modari>(); });
    // This holder keeps its empty modem driver after the maker is reset on the next line, so both
    // calls below meet the missing driver.
    CreateLorvane(link);
    clsLorvane::SetModemCreator(nullptr);
    // Drops the boxes shown so far, since the message list is compared as a whole. The default
    // answer then serves both boxes that follow.
    testsupport::prompts().clear();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    EXPECT_FALSE(gLorvane().SetPortWakeParameter(kDemoModem, 14, QStringLiteral("00")));
    // The type code is the first four digits read as hexadecimal: 0010 is 16. A type that keeps
    // its settings would not show that the modem driver is needed.
    const QString doubleWakeUp = QStringLiteral("00102A000001"); // type code 16 takes the double wake-up
    EXPECT_FALSE(gLorvane().SetDoubleWakeUp(doubleWakeUp));
    const QString error = QStringLiteral("91 Object variable or With block variable not set");
    // The boxes come in call order. The first names address, parameter and value, the second only
    // the address, and both end with the run-time error's number and text.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList({QStringLiteral("Address ") + kDemoModem +
                               QStringLiteral("\r\nParameter 14\r\nValue 00\r\n") + error,
                           QStringLiteral("Address ") + doubleWakeUp + QStringLiteral("\r\n") + error}));
}

// The search goes up the list and ends with the first rate that gets an answer, leaving the port
// open at it. A modem at 19200 therefore costs two tries, 9600 and 19200, and one at 115200 costs
// the full round of five.
TEST_F(DriverHolder, TheBaudSearchStopsAtTheRateTheModemAnswers)
{
    struct Case
    {
        qint32 baud;
        QList<qint32> tried;
    };
    const Case cases[] = {
        {9600, {9600}},
        {19200, {9600, 19200}},
        {115200, kOneRound},
    };
    for (const Case& c : cases) {
        UseField(FieldWithModem(kDemoModem, c.baud));
        QString message;
        EXPECT_TRUE(gLorvane().InitPort(kDemoPort, message)) << c.baud;
        EXPECT_EQ(link->bauds, c.tried) << c.baud;
        // The text names the port but not the rate, so it is the same for the three cases.
        EXPECT_EQ(message, QStringLiteral("Modari connected on COM1"));
        EXPECT_TRUE(gLorvane().Port()->IsPortOpen());
    }
}

// A silent modem is searched for in two full rounds of five rates before InitPort gives up, and
// the caller then gets one message for the whole search instead of one for each round.
TEST_F(DriverHolder, AModemThatNeverAnswersCostsTenTriesAndOneLineOfText20108)
{
    struct Case
    {
        const char* what;
        QByteArray field;
        qint32 port;
    };
    // Two ways to get no answer: 4800 is not among the rates tried, and port 3 is not the one on
    // which the demo field has its modem.
    const Case cases[] = {
        {"another line speed", FieldWithModem(kDemoModem, 4800), kDemoPort},
        {"another port", testsupport::demoFieldText(), 3},
    };
    for (const Case& c : cases) {
        UseField(c.field);
        QString message;
        EXPECT_FALSE(gLorvane().InitPort(c.port, message)) << c.what;
        EXPECT_EQ(link->bauds, kOneRound + kOneRound) << c.what;
        EXPECT_EQ(message,
                  QStringLiteral("Modari is not connected. Try unplugging the Modari, then plugging it "
                                 "back in..."))
            << c.what;
        EXPECT_FALSE(message.contains(QLatin1Char('\n')));
        // The family drivers are made all the same.
        EXPECT_NE(gLorvane().Cell(), nullptr) << c.what;
        // The folder is set even though no modem was found, with the trailing slash that the
        // set-up messages rely on.
        EXPECT_EQ(gLorvane().Folder(), mdlMain::GetInstallFolder() + QLatin1Char('/'));
    }
}

// A field file that does not load is no modem to unplug: the message says what is broken.
TEST_F(DriverHolder, ABrokenFieldFileIsSaidInTheMessageInsteadOfTheUnpluggingAdvice)
{
    // The reason is only a fragment of the field's own problem text; the full text is read from
    // the field when the expected message is built.
    const struct
    {
        const char* what;
        QByteArray field;
        const char* reason;
    } cases[] = {
        {"not XML", "the demo field, in words", "'<' not found"},
        {"another root", "<Field />", "the root element is not RadioField"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseField(c.field);
        QString message;
        EXPECT_FALSE(gLorvane().InitPort(kDemoPort, message));
        const QString problem = field->LoadProblem();
        EXPECT_TRUE(problem.contains(QLatin1String(c.reason))) << problem.toStdString();
        EXPECT_EQ(message, QStringLiteral("Modari is not connected: the radio link cannot be used (") +
                               problem +
                               QStringLiteral("). Correct the radio field file of the installation folder, "
                                              "then open the port again."));
        EXPECT_NE(gLorvane().Cell(), nullptr);
    }
    // a field that loads again gives the modem's own message back
    UseField(testsupport::demoFieldText());
    QString message;
    // Port 3 makes the search fail with a field that loads. On the demo port the modem would
    // answer, and the failure message would not appear.
    EXPECT_FALSE(gLorvane().InitPort(3, message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Modari is not connected. Try unplugging")));
}

// With the installed files in place, opening the port sets up the family drivers without showing a
// box, and one of them is then used for a real reading.
TEST_F(DriverHolder, EveryFamilyIsSetUpWithItsInstalledConfiguration)
{
    ASSERT_TRUE(OpenHolderPort());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty()) << "every set-up succeeded";
    for (int i = 0; i < clsLorvane::kFamilyCount; ++i) {
        const auto driver = gLorvane().Driver(Family(i));
        ASSERT_NE(driver, nullptr) << i;
        EXPECT_TRUE(driver->IsSetUp()) << i;
    }
    // A family driver answers through the modem once set up.
    QString xml = QStringLiteral("<Temperature Accuracy='0' />"), error;
    bool ok = false;
    // The reading shows that the family driver really reaches the field through the holder's modem
    // driver, which IsSetUp alone would not prove.
    EXPECT_TRUE(gLorvane().Therm()->GetTemperature(QStringLiteral("00192A100002"), QString(), xml, error, ok))
        << error.toStdString();
}

// A configuration can fail by being absent, by not being well-formed XML or by having the wrong
// root element. The outcome is the same: the port opens, the driver is handed out but not set up,
// and a box appears during the set-up and again on each access.
TEST_F(DriverHolder, AMissingOrMalformedConfigurationNamesTheModelOnEveryAccess)
{
    struct Case
    {
        Family family;
        const char* model;
        QByteArray content; // empty: the file is missing
    };
    // The well-formed rows use a root that is the model word of a different family, such as Vocan
    // for the Nodarra file, so it is the root name and not the syntax that is refused.
    const Case cases[] = {
        {Family::Cell, "Teloma", {}},           {Family::Flow, "Rivlo", "<Rivlo"},
        {Family::Therm, "Calden", "<Datrix/>"}, {Family::Log, "Datrix", {}},
        {Family::Tank, "Presko Ohm", {}},       {Family::Tank, "Presko Ohm", "<Presko/>"},
        {Family::Sense, "Presko", "not xml"},   {Family::Talk, "Vocan", {}},
        {Family::Hub, "Nodarra", "<Vocan/>"},
    };
    for (const Case& c : cases) {
        const QString file = ConfigurationPath(clsLorvane::ConfigurationFile(c.family));
        // Removing the file first covers the missing-file rows; the others then write their own
        // content in its place.
        QFile::remove(file);
        if (!c.content.isEmpty()) testsupport::writeFile(file, c.content);
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);

        ASSERT_TRUE(OpenHolderPort()) << c.model;
        ASSERT_EQ(testsupport::prompts().shown().size(), 1) << c.model << ": one box while the set-up runs";
        const testsupport::ShownPrompt box = testsupport::prompts().shown().first();
        EXPECT_EQ(box.text, SetUpFailure(c.family));
        // SetUpFailure takes its model word from the holder itself, so the word written out in the
        // table is what checks that the right one is used.
        EXPECT_TRUE(box.text.startsWith(QLatin1String(c.model) + QLatin1Char(' '))) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QLatin1String("'..."))) << box.text.toStdString();
        EXPECT_EQ(box.style, platform::vbCritical);
        EXPECT_EQ(box.title, mdlMain::GetAppTitle());

        // Served all the same, and every access shows the box again.
        const auto driver = gLorvane().Driver(c.family);
        ASSERT_NE(driver, nullptr);
        EXPECT_FALSE(driver->IsSetUp());
        // The result is not needed; the call is made only for the box it shows.
        gLorvane().Driver(c.family);
        // Three equal messages: one from the set-up and one from each of the two Driver calls
        // above.
        EXPECT_EQ(testsupport::prompts().messages(), QStringList(3, SetUpFailure(c.family))) << c.model;

        // Puts the proper file back, so that the next row has only its own family broken and its
        // count of one box holds.
        ASSERT_TRUE(InstallDriverConfiguration(c.family));
    }
}

// The mode is a single byte the gateway holds under 1:1200: 00 is SMS and 01 is GPRS. The rows go
// through reading it, writing it and refusing other values, and the table count and firmware reads
// follow on the same open port.
TEST_F(DriverHolder, TheGatewayOperationsAsOneTable)
{
    ASSERT_TRUE(OpenHolderPort());
    clsLorvane& holder = gLorvane();
    struct ModeRead
    {
        const char* byte;
        bool ok;
        const char* mode;
        const char* error;
    };
    const ModeRead reads[] = {
        {"00", true, "SMS", ""},
        {"01", true, "GPRS", ""},
        {"02", false, "unchanged", "Error"},
        {"FF", false, "unchanged", "Error"},
    };
    for (const ModeRead& r : reads) {
        ASSERT_TRUE(field->SetHeld(kGatewayNorth, QStringLiteral("1:1200"), QLatin1String(r.byte)));
        // The starting text shows that a byte with no known mode, such as 02, leaves the caller's
        // mode as it was and only sets the error.
        QString mode = QStringLiteral("unchanged"), error;
        EXPECT_EQ(holder.GetTelomaMode(kGatewayNorth, mode, error), r.ok) << r.byte;
        EXPECT_EQ(mode, QLatin1String(r.mode)) << r.byte;
        EXPECT_EQ(error, QLatin1String(r.error)) << r.byte;
    }

    struct ModeWrite
    {
        const char* mode;
        bool ok;
        const char* written;
        const char* error;
    };
    // PZ is written as the same byte as SMS, so reading it back gives SMS. The words are matched
    // with their case, which is why gprs is refused.
    const ModeWrite writes[] = {
        {"SMS", true, "00", ""},        {"PZ", true, "00", ""},     {"GPRS", true, "01", ""},
        {"gprs", false, "AA", "Error"}, {"", false, "AA", "Error"},
    };
    for (const ModeWrite& w : writes) {
        // AA is neither mode's byte, so finding it afterwards proves that a refused mode wrote
        // nothing, and finding 00 or 01 proves that the write took place.
        ASSERT_TRUE(field->SetHeld(kGatewayNorth, QStringLiteral("1:1200"), QStringLiteral("AA")));
        // Emptied for each row so that the size below counts only this write's exchanges.
        link->exchanges.clear();
        QString error;
        EXPECT_EQ(holder.SetTelomaMode(kGatewayNorth, QLatin1String(w.mode), error), w.ok) << w.mode;
        EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:1200")), QLatin1String(w.written)) << w.mode;
        EXPECT_EQ(error, QLatin1String(w.error)) << w.mode;
        EXPECT_EQ(link->exchanges.size(), w.ok ? 1 : 0) << w.mode << ": a refused mode makes no exchange";
    }

    qint32 count = -1;
    QString error;
    EXPECT_TRUE(holder.GetTelomaTableCount(kGatewayNorth, count, error));
    EXPECT_EQ(count, 7) << "the seven end modules of its module table";
    EXPECT_TRUE(holder.GetTelomaTableCount(kGatewaySouth, count, error));
    EXPECT_EQ(count, 8) << "South's six and the two encoder modules";

    // The version comes back as four hexadecimal digits, high byte first: 515 is 2 * 256 + 3,
    // hence 0203, and 261 is 256 + 5, hence 0105.
    EXPECT_EQ(holder.GetTelomaFirmware(kGatewayNorth, error), QStringLiteral("0203")) << "firmware 515";
    EXPECT_EQ(holder.GetTelomaFirmware(kGatewaySouth, error), QStringLiteral("0105")) << "firmware 261";
}

// Two kinds of failure are kept apart. A gateway that does not answer gives the driver's text in
// the error argument and leaves the other outputs alone, while a call with a bad argument is
// reported through the Err object.
TEST_F(DriverHolder, AFailedGatewayReadGivesNothingAndTheDriversText)
{
    ASSERT_TRUE(OpenHolderPort());
    clsLorvane& holder = gLorvane();
    // Only the gateway falls silent; the port stays open, so the error is the radio one and not
    // the rs232 one that a closed port gives.
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, true));

    QString error;
    EXPECT_EQ(holder.GetTelomaFirmware(kGatewayNorth, error), QString());
    EXPECT_EQ(error, QStringLiteral("radio communication error"));

    QString mode = QStringLiteral("kept");
    // Cleared so that the text checked next must come from this call and not from the one before.
    error.clear();
    EXPECT_FALSE(holder.GetTelomaMode(kGatewayNorth, mode, error));
    EXPECT_EQ(mode, QStringLiteral("kept"));
    EXPECT_EQ(error, QStringLiteral("radio communication error"));

    qint32 count = 7;
    error.clear();
    EXPECT_FALSE(holder.GetTelomaTableCount(kGatewayNorth, count, error));
    EXPECT_EQ(count, 7) << "unchanged";

    // A call the driver rejects is its run-time error; the caller words it.
    vb::Err err;
    // The address has only four digits, so the driver rejects it as its first parameter. The
    // caller passes its own Err to receive the number and the text.
    EXPECT_EQ(holder.GetTelomaFirmware(QStringLiteral("0014"), error, &err), QString());
    EXPECT_EQ(err.number, 0x201);
    EXPECT_EQ(err.description, QStringLiteral("Param 1: invalid parameter length"));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty()) << "the gateway operations show nothing";
}

// For a type that takes the double wake-up, three settings are compared with their targets, 00a3,
// 00b6 and 1, and only those that differ are written, in that order. Types 26, 27 and 83 are left
// alone, and that counts as success.
TEST_F(DriverHolder, DoubleWakeUpWritesEachDifferingValueOnce)
{
    struct Case
    {
        const char* what;
        QString modem;
        // Settings that replace the field's own values for this modem; a name left out keeps the
        // value FieldWithModem gives it.
        QHash<QString, QString> values;
        QStringList writes;
    };
    // The type is the first four digits in hexadecimal: 0012 is 18 and 0062 is 98. A held 00A3 is
    // not written again although the target is spelled 00a3, so letter case does not count as a
    // difference. The last row leaves out PhysicalConfiguration0 and still expects no write, so
    // the field's own value for it must already match.
    const Case cases[] = {
        {"type 27 keeps its settings", kDemoModem, {}, {}},
        {"type 26 as well", QStringLiteral("001A2A0C4D5E"), {}, {}},
        {"type 83 as well", QStringLiteral("00532A0C4D5E"), {}, {}},
        {"type 18, configuration 0 already 00A3",
         QStringLiteral("00122A0C4D5E"),
         {{QStringLiteral("PhysicalConfiguration0"), QStringLiteral("00A3")}},
         {QStringLiteral("PhysicalConfiguration1=00b6"),
          QStringLiteral("SecondaryPhysicalConfigurationEnabled=1")}},
        {"type 98, everything to change",
         QStringLiteral("00622A0C4D5E"),
         {{QStringLiteral("PhysicalConfiguration0"), QStringLiteral("0090")}},
         {QStringLiteral("PhysicalConfiguration0=00a3"), QStringLiteral("PhysicalConfiguration1=00b6"),
          QStringLiteral("SecondaryPhysicalConfigurationEnabled=1")}},
        {"type 18, nothing to change",
         QStringLiteral("00122A0C4D5E"),
         {{QStringLiteral("PhysicalConfiguration1"), QStringLiteral("00B6")},
          {QStringLiteral("SecondaryPhysicalConfigurationEnabled"), QStringLiteral("1")}},
         {}},
    };
    for (const Case& c : cases) {
        UseField(FieldWithModem(c.modem, kDemoBaud, c.values));
        ASSERT_TRUE(OpenHolderPort()) << c.what;
        EXPECT_TRUE(gLorvane().SetDoubleWakeUp(c.modem)) << c.what;
        EXPECT_EQ(link->writes, c.writes) << c.what;
        // Rows without writes include the types that keep their settings, for which 00B6 need not
        // be there. The field holds the value in capitals although it was sent as 00b6.
        if (!c.writes.isEmpty()) {
            EXPECT_EQ(field->Held(c.modem, QStringLiteral("PhysicalConfiguration1")), QStringLiteral("00B6"));
        }
    }
    // With the port closed every read fails: nothing is written and the result is still True.
    gLorvane().CloseConnections();
    link->writes.clear();
    // Unlike the wake parameter setters, which return False and show a box when the port is
    // closed, this one stays quiet, so its True does not prove that the modem has the settings.
    EXPECT_TRUE(gLorvane().SetDoubleWakeUp(QStringLiteral("00122A0C4D5E")));
    EXPECT_TRUE(link->writes.isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// Both setters write one parameter and then pause. When the write fails, they return False and
// show a box with the address, the parameter and the value they tried to write.
TEST_F(DriverHolder, WakeParametersPauseAfterEachWriteAndAFailureShowsWhatWasWritten)
{
    const QString modem = QStringLiteral("00522A0C4D5E");
    UseField(FieldWithModem(modem));
    ASSERT_TRUE(OpenHolderPort());
    // Taken as a starting point because the test clock adds up its sleeps; the two writes below
    // must account for 200 milliseconds more.
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    // This setter has no value argument: it writes 01 to parameter 0, as the first entry of the
    // list of writes shows.
    EXPECT_TRUE(gLorvane().SetPortWakeUpKEPL(modem));
    EXPECT_TRUE(gLorvane().SetPortWakeParameter(modem, 14, QStringLiteral("00")));
    EXPECT_EQ(link->writes, QStringList({QStringLiteral("Parameter0=01"), QStringLiteral("Parameter14=00")}));
    EXPECT_EQ(field->Held(modem, QStringLiteral("Parameter14")), QStringLiteral("00"));
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 200);

    // The modem refuses a value that is no byte; with the port closed it refuses everything.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(gLorvane().SetPortWakeParameter(modem, 14, QStringLiteral("XYZ")));
    gLorvane().CloseConnections();
    // An answer is queued for one box at a time, so the second failing call needs its own.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(gLorvane().SetPortWakeUpKEPL(modem));
    const auto& shown = testsupport::prompts().shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].title, QStringLiteral("Error SetPortWakeParameter"));
    // The text ends after the value because the modem driver is there and merely refused the
    // write; only a run-time error adds its number and description after the last line break.
    EXPECT_EQ(shown[0].text, QStringLiteral("Address 00522A0C4D5E\r\nParameter 14\r\nValue XYZ\r\n"));
    EXPECT_EQ(shown[0].style, platform::vbInformation);
    EXPECT_EQ(shown[1].title, QStringLiteral("Error KEPL Port WakeUp"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Address 00522A0C4D5E\r\nParameter 0\r\nValue 01\r\n"));
}

// After CloseConnections the holder and its modem driver can still be used, but a read fails with
// the rs232 error. ReleaseLorvane must close the port by itself, without CloseConnections being
// called first.
TEST_F(DriverHolder, CloseConnectionsClosesTheModemPortAndAReleaseClosesItToo)
{
    ASSERT_TRUE(OpenHolderPort());
    gLorvane().CloseConnections();
    EXPECT_FALSE(gLorvane().Port()->IsPortOpen());
    QString firmware;
    EXPECT_FALSE(gLorvane().Port()->GetFirmwareVersion(firmware));
    EXPECT_EQ(gLorvane().Port()->LastError(), QStringLiteral("rs232 communication error"));

    ASSERT_TRUE(OpenHolderPort());
    // Counted after the port was opened again, so the earlier CloseConnections is already included
    // and the one extra close belongs to the release.
    const int closes = link->closes;
    ReleaseLorvane();
    EXPECT_EQ(link->closes, closes + 1);
    // Asked of the field and not of the holder, which has just been released.
    EXPECT_FALSE(field->IsPortOpen());
}

} // namespace
} // namespace radiotest
