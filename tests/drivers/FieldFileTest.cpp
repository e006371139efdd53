/*
 * Checks how the simulated radio field loads its XML file and what the demo field holds once
 * loaded. The loading tests work through the fixture's modem: setting the port number starts a new
 * search, opening the port reads the file, and the outcome is looked up in the recorded reports,
 * the field and the modem. Transcript instead builds a field and modem of its own and moves the
 * shared test clock, so that two runs can be compared as text. The remaining tests look at the
 * demo field's devices and routes and at its installed copy.
 */
#include "FieldFixture.h"

#include "drivers/FieldFile.h"

#include <QFileInfo>
#include <QSet>

namespace drvtest {
namespace {

using FieldFileTest = FieldTest;

// A field file that does not load: one record naming the file when the port opens, however many
// baud rates the search tries, and no device answers.
TEST_F(FieldFileTest, ABrokenFieldFileGivesOneRecordAndNoDevice)
{
    struct FileCase
    {
        const char* what;
        const char* content; // nullptr: no file
        // A fragment looked for inside the description, so a parser message only has to mention
        // "line" and its exact wording may vary.
        const char* reason;
    };
    // Several rows sit just past a limit: the bad address has eleven digits instead of twelve, and
    // level 256 is one more than 255. The address given twice differs only in the case of its "c",
    // and the expected reason shows it in capitals, so addresses are compared without regard to
    // case.
    const FileCase cases[] = {
        {"missing", nullptr, "not found"},
        {"empty", "", "line"},
        {"not well-formed", "<RadioField><Modari", "line"},
        {"not XML", "the demo field, in words", "'<' not found"},
        {"another root", "<Field />", "the root element is not RadioField"},
        {"no modem", "<RadioField />", "no Modari element"},
        {"two modems",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/>"
         "<Modari address='001B2A0C4D5F' port='1' baud='19200'/></RadioField>",
         "a second Modari element"},
        {"modem without port", "<RadioField><Modari address='001B2A0C4D5E' baud='19200'/></RadioField>",
         "invalid port of the modem"},
        {"modem without baud rate", "<RadioField><Modari address='001B2A0C4D5E' port='1'/></RadioField>",
         "invalid baud rate of the modem"},
        {"bad address", "<RadioField><Modari address='001B2A0C4D5' port='1' baud='19200'/></RadioField>",
         "invalid address '001B2A0C4D5'"},
        {"address twice",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/>"
         "<Vocan address='00153C000301'/><Vocan address='00153c000301'/></RadioField>",
         "address 00153C000301 given twice"},
        {"unknown device",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/><Toaster address='00153C000301'/>"
         "</RadioField>",
         "unknown device element 'Toaster'"},
        {"module without parent",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/><Rivlo address='00162A100001'/>"
         "</RadioField>",
         "the module 00162A100001 has no parent"},
        {"parent no concentrator",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/><Vocan address='00153C000301'/>"
         "<Rivlo address='00162A100001' parent='00153C000301'/></RadioField>",
         "the parent of 00162A100001 is no concentrator"},
        {"relay no repeater",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/>"
         "<Rivlo address='00162A100001' parent='001B2A0C4D5E' relays='00162A100002'/></RadioField>",
         "the relay 00162A100002 of 00162A100001 is no repeater or hub"},
        {"level out of range",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/><Vocan address='00153C000301' "
         "level='256'/></RadioField>",
         "invalid level of 00153C000301"},
        {"moving text",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/><Vocan address='00153C000301'>"
         "<Value name='Level' value='high' perHour='2'/></Vocan></RadioField>",
         "value Level of 00153C000301 moves but is not a number"},
        {"bad memory",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/><Teloma address='00143A000101'>"
         "<Memory e2prom='2' address='1200' data='00'/></Teloma></RadioField>",
         "invalid memory of 00143A000101"},
        {"refusal without operation",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/><Teloma address='00143A000101'>"
         "<Refuse error='locked'/></Teloma></RadioField>",
         "a refusal without operation in 00143A000101"},
        {"bad epoch", "<RadioField epoch='yesterday'/>", "invalid epoch 'yesterday'"},
        {"silent neither 0 nor 1",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/><Teloma address='00143A000101' "
         "silent='yes'/></RadioField>",
         "invalid silent of 00143A000101"},
        {"silent modem",
         "<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200' silent='1'/></RadioField>",
         "a silent modem"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves two records behind, so without this the count of one below would fail
        // from the second case on.
        report.records.clear();
        const QString path = testsupport::fieldFilePath();
        if (c.content) {
            testsupport::installField(c.content);
        } else {
            // Remove the file only after installing, since installing lays it at that path. A null
            // content means no file at all, while the "empty" case has a file of zero bytes and
            // takes the other branch.
            testsupport::installField(QByteArray());
            QFile::remove(path);
        }
        modem->SetPortNumber(kPort);
        bool ok = true;
        // The five rates run twice under one port number, as a search would try them. Ten failed
        // openings must still add up to a single record.
        for (const qint32 baud : {9600, 19200, 38400, 57600, 115200, 9600, 19200, 38400, 57600, 115200})
            EXPECT_FALSE(modem->OpenPort(baud, 8, 0, 1, 0, ok));
        // Must stop the test on failure, because first() below needs a record to exist.
        ASSERT_EQ(report.records.size(), 1);
        const ReportedRecord& record = report.records.first();
        EXPECT_TRUE(record.description.startsWith(QStringLiteral("radio field file '") + path +
                                                  QStringLiteral("': ")))
            << record.description.toStdString();
        EXPECT_TRUE(record.description.contains(QString::fromLatin1(c.reason)))
            << record.description.toStdString();
        // 53 stands for the missing file alone; content that is there but cannot be used, even the
        // empty file, gives 5.
        EXPECT_EQ(record.number, c.content ? 5 : 53);
        EXPECT_EQ(record.module, QStringLiteral("Lorvane.Modari"));
        EXPECT_EQ(record.procedure, QStringLiteral("OpenPort"));
        // After a failed load nothing of the file may remain, not even devices that stood before
        // the faulty element. The field and the modem both keep the very text that was reported.
        EXPECT_TRUE(field->Addresses().isEmpty());
        EXPECT_EQ(field->LoadProblem(), record.description);
        EXPECT_EQ(modem->LinkProblem(), record.description);
        QString address;
        EXPECT_FALSE(modem->GetRadioAddress(address));
        EXPECT_EQ(modem->LastError(), QStringLiteral("rs232 communication error"));
        // the next search for the modem tries the file again and reports again
        modem->SetPortNumber(kPort);
        EXPECT_FALSE(modem->OpenPort(kBaud, 8, 0, 1, 0, ok));
        EXPECT_EQ(report.records.size(), 2);
    }
}

TEST_F(FieldFileTest, AFieldNamedNowhereSaysSo)
{
    // Clears the name the fixture's set-up gave, so the description carries no path, unlike those
    // of the broken files.
    field->SetFile(QString());
    modem->SetPortNumber(kPort);
    bool ok = true;
    EXPECT_FALSE(modem->OpenPort(kBaud, 8, 0, 1, 0, ok));
    ASSERT_EQ(report.records.size(), 1);
    EXPECT_EQ(report.records.first().description, QStringLiteral("radio field file not given"));
}

TEST_F(FieldFileTest, AFixedFileIsReadAtTheNextOpening)
{
    testsupport::installField("<RadioField");
    EXPECT_FALSE(Open());
    // Overwrites the same path without telling the field. Open() sets the port number again before
    // opening, and that makes the field try the file once more.
    testsupport::writeFile(testsupport::fieldFilePath(), testsupport::demoFieldText());
    EXPECT_TRUE(Open());
    // The modem is not among these 42 addresses.
    EXPECT_EQ(field->Addresses().size(), 42);
}

// A fixed script of reads and writes over a field of its own.
QStringList Transcript(const QString& file)
{
    // Both runs must start from the same instant, because the clock is shared and the previous run
    // has moved it on.
    testsupport::clock().setNow(QDateTime(QDate(2010, 3, 14), QTime(9, 26, 53)));
    // A fresh field for each run, so that the indexes written by the first do not carry over into
    // the second.
    auto link = std::make_shared<drivers::RadioField>();
    link->SetFile(file);
    auto modem = std::make_shared<Lorvane::Modari>(link);
    QStringList lines;
    bool ok = false;
    modem->SetPortNumber(kPort);
    modem->OpenPort(kBaud, 8, 0, 1, 0, ok);
    const QString config =
        testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/t/rivlo.xml"), "<Rivlo/>");
    Lorvane::Rivlo flow;
    flow.Setup(modem, config, ok);
    const QString therm =
        testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/t/calden.xml"), "<Calden/>");
    Lorvane::Calden calden;
    calden.Setup(modem, therm, ok);
    for (int step = 0; step < 6; ++step) {
        // Only the two families with a driver set up here are read; the rest are skipped and add
        // no line.
        for (const QString& address : link->Addresses()) {
            QString xml, error;
            const QString path = pathText(link->RouteOf(address));
            if (link->FamilyOf(address) == QLatin1String("Rivlo"))
                flow.GetGlobalIndex(address, path, xml, error, ok);
            else if (link->FamilyOf(address) == QLatin1String("Calden")) {
                xml = QStringLiteral("<Temperature Accuracy='0' />");
                calden.GetTemperature(address, path, xml, error, ok);
            } else
                continue;
            lines.append(address + QLatin1Char(' ') + xml + QLatin1Char(' ') + error);
        }
        // Writes 0, 1000 and so on up to 5000. The write follows the step's readings, so it can
        // show only in those of the next step.
        QString xml = QStringLiteral("<Index IndexA='%1' />").arg(step * 1000), error;
        flow.SetIndex(kRivlo, QString(), xml, error, ok);
        QString missing;
        // An address the field does not hold, so that the text of a failure is part of the
        // comparison too.
        flow.GetIndex(QStringLiteral("00162A1000FF"), QString(), missing, error, ok);
        lines.append(error);
        // The pause grows with each step: 997000 after the first, 1994000 after the second.
        testsupport::clock().advance(qint64(step + 1) * 997 * 1000);
    }
    // The next run opens the same port number.
    modem->ClosePort();
    return lines;
}

TEST_F(FieldFileTest, TheSameCallsOnTheSameFileAndClockGiveTheSameAnswers)
{
    const QString file = testsupport::fieldFilePath();
    const QStringList first = Transcript(file);
    const QStringList second = Transcript(file);
    ASSERT_GT(first.size(), 60);
    EXPECT_EQ(first.join(QLatin1Char('\n')).toUtf8(), second.join(QLatin1Char('\n')).toUtf8());
    // and the values did move between the steps
    EXPECT_NE(first.at(0), first.at(first.size() / 2));
}

TEST_F(FieldFileTest, TheDemoFieldHoldsEveryKindFamilyAndEditionOnRoutesOfZeroToTwoRelays)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(field->ModemPort(), 1);
    EXPECT_EQ(field->ModemAddress(), kModem);
    QStringList all = field->Addresses();
    // Addresses() leaves the modem out, so it is added here to be counted and checked with the
    // others.
    all.prepend(field->ModemAddress());
    QSet<qint32> typeCodes;
    QMap<QString, int> kinds;
    QSet<int> routeLengths;
    for (const QString& address : all) {
        EXPECT_TRUE(drivers::IsFieldAddress(address));
        // Digits five and six, read as hexadecimal, may not exceed 99. In 00162A100001 they are
        // 2A, or 42, and the type code before them is 16.
        EXPECT_LE(address.mid(4, 2).toInt(nullptr, 16), 0x63) << address.toStdString();
        typeCodes.insert(address.mid(2, 2).toInt(nullptr, 16));
        ++kinds[field->KindOf(address)];
        // Only modules count towards the route lengths; hubs and repeaters have routes that would
        // blur the result.
        if (field->KindOf(address) == QLatin1String("module"))
            routeLengths.insert(int(field->RouteOf(address).size()));
    }
    EXPECT_EQ(kinds.value(QStringLiteral("modem")), 1);
    // the two cellular gateways and the box-model concentrator
    EXPECT_EQ(kinds.value(QStringLiteral("gateway")), 3);
    EXPECT_EQ(kinds.value(QStringLiteral("hub")), 2);
    EXPECT_EQ(kinds.value(QStringLiteral("repeater")), 8);
    EXPECT_EQ(kinds.value(QStringLiteral("viewer")), 2);
    // Of the two relay-capable hubs counted above, one is a root and the other is not; the latter
    // appears as a relay in the last check.
    EXPECT_TRUE(field->IsRootHub(QStringLiteral("001C3B000201")));
    EXPECT_FALSE(field->IsRootHub(QStringLiteral("00553B000202")));
    // Set equality works both ways: each length must occur, and no module may sit behind three
    // relays.
    EXPECT_EQ(routeLengths, (QSet<int>{0, 1, 2}));
    // every end-module family of the delivered database, the hand-held viewer included, and the
    // four synchronizable repeater models
    for (const qint32 code : {0x05, 0x06, 0x16, 0x19, 0x22, 0x23, 0x1E, 0x28, 0x29, 0x30, 0x33, 0x34, 0x36,
                              0x37, 0x39, 0x3A, 0x4B, 0x50, 0x51, 0x60, 0x67, 0x56, 0x61, 0x65, 0x66})
        EXPECT_TRUE(typeCodes.contains(code)) << std::hex << code;
    // a relay hub carries a path of its own
    EXPECT_TRUE(field->RouteOf(QStringLiteral("00672A100014")).contains(QStringLiteral("00553B000202")));
}

TEST_F(FieldFileTest, TheBuildInstallsTheDemoFieldInTheInstallationFolder)
{
    // The field file lies one folder above the delivered database. This reads that copy, not the
    // one the fixture installs, and compares it byte for byte.
    const QString installed = QFileInfo(testsupport::deliveredDatabasePath()).absolutePath() +
                              QStringLiteral("/../") + QLatin1String(drivers::RadioField::kFileName);
    EXPECT_EQ(testsupport::readFile(installed), testsupport::demoFieldText());
}

} // namespace
} // namespace drvtest
