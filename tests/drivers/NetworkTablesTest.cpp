// The network tables of the demo field's concentrators: a gateway's upload frames (echoed when
// taken), its removal and erase through the driver, a root hub's upload, removal and erase frames,
// what each table then holds, and the tables a field file gives.
#include "FieldFixture.h"

#include "drivers/DriverErrorText.h"
#include "platform/VbError.h"

namespace drvtest {
namespace {

const QString kBoiler = QStringLiteral("00062A100008"); // direct
const QString kOven = QStringLiteral("00292A10000C");   // two relays

// "index address relay relay" of each entry, in table order.
QStringList TableOf(const drivers::RadioField& field, const QString& address)
{
    QStringList rows;
    for (const drivers::NetworkTableEntry& entry : field.NetworkTable(address))
        rows.append((QStringList{entry.index, entry.address} + entry.relays).join(QLatin1Char(' ')));
    return rows;
}

class NetworkTables : public GatewayFieldTest
{
protected:
    QString Echo(const QString& address, const QString& frame, QString& error)
    {
        return modem->RadioExchangeEcho(address, frame, QString(), 40000, 0, true, error);
    }
    // Used for the hubs. The 16000 is the wait in milliseconds when no device answers, as the test
    // with the unreachable root measures.
    QString Exchange(const QString& address, const QString& frame, QString& error)
    {
        return modem->RadioExchange(address, frame, QString(), 16000, error);
    }
};

// The rows build on one another. The third frame replaces two entries at once: 2001 has its
// address and 2003 its index, so both go and the new entry is put at the end.
TEST_F(NetworkTables, AGatewayEchoesTheUploadFrameItTakes)
{
    struct Case
    {
        const char* what;
        const char* frame;
        bool taken;
        QStringList table; // after the frame
    };
    // A frame is 60, its length in bytes including these two, the header 1109010102, then one or
    // two entries of index, relay code, address and relays. Codes 00, 40 and 80 stand for no, one
    // and two relays. The second frame has 7 + 9 + 12 = 28 bytes, hence 1c. The frame with three
    // entries has a correct length byte, 22 for 34 bytes, and is still refused.
    const Case cases[] = {
        {"a pair reached directly",
         "6019110901010220010000052A10000720020000062A100008",
         true,
         {"2001 00052A100007", "2002 00062A100008"}},
        {"one entry behind two relays, in lower case",
         "601c110901010220038000292a10000c00563c00030200613c000303",
         true,
         {"2001 00052A100007", "2002 00062A100008", "2003 00292A10000C 00563C000302 00613C000303"}},
        {"the same index or address again replaces its entry",
         "6010110901010220030000052A100007",
         true,
         {"2002 00062A100008", "2003 00052A100007"}},
        {"a length byte that is not the frame's", "6011110901010220040000052A100007", false, {}},
        {"another header", "6010110901010320040000052A100007", false, {}},
        {"a relay code that is no count of relays", "6010110901010220045000052A100007", false, {}},
        {"a relay missing from the route", "6010110901010220044000052A100007", false, {}},
        {"three entries", "6022110901010220040000052A10000720050000052A10000820060000052A100009", false, {}},
    };
    // Carried from row to row: a refused frame must leave the table as the last taken one made it,
    // so the empty table in its row is not used.
    QStringList table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.taken) table = c.table;
        QString error;
        const QString frame = QString::fromLatin1(c.frame);
        // The echo repeats the frame from its length byte on, in upper case. A refusal is an
        // answer too, so error stays empty in both cases.
        EXPECT_EQ(Echo(kGateway, frame, error),
                  c.taken ? QStringLiteral("E0") + frame.mid(2).toUpper() : QStringLiteral("E000"));
        EXPECT_EQ(error, QString());
        EXPECT_EQ(TableOf(*field, kGateway), table);
        // The gateway's word of its table size follows the table.
        EXPECT_EQ(field->Held(kGateway, QStringLiteral("3:0011")) +
                      field->Held(kGateway, QStringLiteral("3:0012")),
                  QStringLiteral("%1").arg(table.size(), 4, 10, QLatin1Char('0')));
    }
}

TEST_F(NetworkTables, AGatewayLeavesItsTableThroughTheDriver)
{
    QString error;
    Echo(kGateway, QStringLiteral("6019110901010220010000052A10000720020000062A100008"), error);
    Echo(kGateway, QStringLiteral("60101109010102200300") + kOven, error);
    // Both uploads must have been taken, or the removals below would start from a shorter table
    // and prove less.
    ASSERT_EQ(field->NetworkTable(kGateway).size(), 3);
    bool ok = false;
    // One the table does not hold is already out of it.
    EXPECT_TRUE(cell->RemoveModule(kGateway, kSchool, QStringLiteral("00372A100012"), error, ok));
    EXPECT_TRUE(ok);
    // Removing 2001 leaves the others with their index and place; nothing is renumbered.
    EXPECT_EQ(TableOf(*field, kGateway), QStringList({"2002 00062A100008", "2003 00292A10000C"}));
    // The address is matched in lower case too, and the second module may be left empty.
    EXPECT_TRUE(cell->RemoveModule(kGateway, kOven.toLower(), QString(), error, ok));
    EXPECT_EQ(TableOf(*field, kGateway), QStringList({"2002 00062A100008"}));
    EXPECT_EQ(field->Held(kGateway, QStringLiteral("3:0012")), QStringLiteral("01"));
    EXPECT_TRUE(cell->EraseNetworkTable(kGateway, error, ok));
    EXPECT_TRUE(field->NetworkTable(kGateway).isEmpty());
    EXPECT_EQ(field->Held(kGateway, QStringLiteral("3:0012")), QStringLiteral("00"));

    // An unreachable gateway keeps its table.
    Echo(kSouth, QStringLiteral("60101109010102000100") + QStringLiteral("004B2A10000D"), error);
    ASSERT_EQ(field->NetworkTable(kSouth).size(), 1);
    ASSERT_TRUE(field->SetSilent(kSouth, true));
    EXPECT_FALSE(cell->EraseNetworkTable(kSouth, error, ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    EXPECT_FALSE(cell->RemoveModule(kSouth, QStringLiteral("004B2A10000D"), QString(), error, ok));
    EXPECT_EQ(field->NetworkTable(kSouth).size(), 1);
    // Nor does anything but a gateway take the upload frame.
    ASSERT_TRUE(field->SetSilent(kSouth, false));
    // Gateway South took this very frame above, so the missing answer is due to the receiver.
    EXPECT_EQ(Echo(kRivlo, QStringLiteral("60101109010102000100004B2A10000D"), error), QString());
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
}

TEST_F(NetworkTables, TheGatewayDriverRejectsWhatItCannotSend)
{
    struct Case
    {
        const char* address;
        const char* first;
        const char* second;
        quint32 number;
    };
    // The number's last digit names the argument, 1 for the gateway and 2 or 3 for the first and
    // second module; its hundreds digit gives the reason, 1 for empty, 2 for a wrong length and 3
    // for a character that is not hex. An empty second module is no error, so 0x103 does not
    // appear.
    const Case cases[] = {
        {"", "00052A100007", "", 0x101},
        {"00143A00010", "00052A100007", "", 0x201},
        {"00143A000101", "", "", 0x102},
        {"00143A000101", "00052A10000", "", 0x202},
        {"00143A000101", "00052A10000G", "", 0x302},
        {"00143A000101", "00052A100007", "00062A1000", 0x203},
        {"00143A000101", "00052A100007", "00062A10000X", 0x303},
    };
    for (const Case& c : cases) {
        vb::Err err;
        QString error;
        bool ok = true;
        EXPECT_FALSE(cell->RemoveModule(QLatin1String(c.address), QLatin1String(c.first),
                                        QLatin1String(c.second), error, ok, &err));
        EXPECT_FALSE(ok);
        EXPECT_EQ(quint32(err.number), c.number) << c.first << " " << c.second;
        EXPECT_EQ(err.description, mdlVyxCom::DriverErrorText(c.number));
    }
    vb::Err err;
    QString error;
    bool ok = true;
    EXPECT_FALSE(cell->EraseNetworkTable(QStringLiteral("00143A00010Z"), error, ok, &err));
    EXPECT_EQ(err.number, 0x301);
}

TEST_F(NetworkTables, ARootHubTakesItsTableFrames)
{
    struct Case
    {
        const char* what;
        QString frame;
        const char* answer;
        QStringList table; // after the frame
    };
    const QString pad24 = QString(24, QLatin1Char('0'));
    const QString harbour = QStringLiteral("00602A100013");
    const QString quay = QStringLiteral("00672A100014");
    const QString dock = QStringLiteral("00222A100015");
    // An entry takes 28 bytes: index, address, the constant 80, the number of relays and three
    // relay slots of 6 bytes, with zeros in the unused ones. So 8001 is followed by one address
    // and 24 zeros, 8002 by two and 12. The frame's second byte counts the entries, or the indexes
    // in a 25 removal; a 24 erase is that one byte. Answers repeat the first byte plus 80, then 00
    // for done or 01 for refused: 26 gives A600 or A601.
    const Case cases[] = {
        {"two entries",
         QStringLiteral("2602") + "2001" + harbour + "8000" + QString(36, QLatin1Char('0')) + "2002" + quay +
             "800100553B000202" + pad24,
         "A600",
         {"2001 00602A100013", "2002 00672A100014 00553B000202"}},
        {"one entry behind two relays",
         QStringLiteral("2601") + "2003" + dock + "800200553B00020200153C000301" +
             QString(12, QLatin1Char('0')),
         "A600",
         {"2001 00602A100013", "2002 00672A100014 00553B000202",
          "2003 00222A100015 00553B000202 00153C000301"}},
        {"four relays",
         QStringLiteral("2601") + "2004" + dock + "8004" + QString(36, QLatin1Char('0')),
         "A601",
         {}},
        {"a route not filled with zeros",
         QStringLiteral("2601") + "2004" + dock + "8000" + QString(35, QLatin1Char('0')) + "1",
         "A601",
         {}},
        {"another constant",
         QStringLiteral("2601") + "2004" + dock + "8100" + QString(36, QLatin1Char('0')),
         "A601",
         {}},
        {"a second entry missing",
         QStringLiteral("2602") + "2004" + dock + "8000" + QString(36, QLatin1Char('0')),
         "A601",
         {}},
        {"two indexes out, one it does not hold",
         QStringLiteral("250220012009"),
         "A500",
         {"2002 00672A100014 00553B000202", "2003 00222A100015 00553B000202 00153C000301"}},
        {"one index out",
         QStringLiteral("25012002"),
         "A500",
         {"2003 00222A100015 00553B000202 00153C000301"}},
        {"an index cut short", QStringLiteral("250120"), "A501", {}},
        {"a removal without its index", QStringLiteral("2501"), "A501", {}},
        {"the erase with something after it", QStringLiteral("2400"), "A401", {}},
        {"the erase", QStringLiteral("24"), "A400", {}},
    };
    QStringList table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An answer ending in 00 means that the row's table applies; after 01 the previous one
        // must still stand. The empty table of the last row therefore counts, those of the refused
        // rows do not.
        const bool changes = QByteArray(c.answer).endsWith("00");
        if (changes) table = c.table;
        QString error;
        EXPECT_EQ(Exchange(kRootHub, c.frame, error), QLatin1String(c.answer));
        EXPECT_EQ(error, QString());
        EXPECT_EQ(TableOf(*field, kRootHub), table);
    }
}

TEST_F(NetworkTables, ARelayHubOrAnUnreachableRootAnswersNoTableFrame)
{
    // The root hub takes this same frame at the end of the test, so the failures before that are
    // due to the receiver and not to the frame.
    const QString entry = QStringLiteral("2601200100602A1000138000") + QString(36, QLatin1Char('0'));
    QString error;
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    EXPECT_EQ(Exchange(kRelayHub, entry, error), QString());
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    // The driver waits out the whole time given to Exchange, on the simulated clock.
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 16000);
    ASSERT_TRUE(field->SetSilent(kRootHub, true));
    EXPECT_EQ(Exchange(kRootHub, entry, error), QString());
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    // The frame sent to the silent hub must not have been kept for later.
    EXPECT_TRUE(field->NetworkTable(kRootHub).isEmpty());
    ASSERT_TRUE(field->SetSilent(kRootHub, false));
    EXPECT_EQ(Exchange(kRootHub, entry, error), QStringLiteral("A600"));
    EXPECT_EQ(TableOf(*field, kRootHub), QStringList({"2001 00602A100013"}));
}

TEST_F(NetworkTables, AConcentratorTheFieldFileSilencesTakesNoTableExchange)
{
    QString text = QString::fromUtf8(testsupport::demoFieldText());
    // The replacement also puts an entry inside the gateway's element, so there is something that
    // a removal or erase could wrongly take away.
    text.replace(QStringLiteral("name=\"Gateway South\" level=\"188\">"),
                 QStringLiteral("name=\"Gateway South\" silent=\"1\" level=\"188\">"
                                "<Entry index=\"2001\" address=\"004B2A10000D\"/>"));
    text.replace(QStringLiteral("name=\"Root hub\""), QStringLiteral("name=\"Root hub\" silent=\"0\""));
    // The checks below read the tables from this object, so the fixture's pointer must move to the
    // newly installed field.
    field = testsupport::installField(text.toUtf8());
    ASSERT_TRUE(Open());
    QString error;
    bool ok = true;
    EXPECT_EQ(Echo(kSouth, QStringLiteral("60101109010102200200") + kOven, error), QString());
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    EXPECT_FALSE(cell->RemoveModule(kSouth, QStringLiteral("004B2A10000D"), QString(), error, ok));
    EXPECT_FALSE(cell->EraseNetworkTable(kSouth, error, ok));
    EXPECT_EQ(TableOf(*field, kSouth), QStringList({"2001 004B2A10000D"}));
    // "0" leaves a device as it is; a test lets the silent one answer again.
    EXPECT_EQ(Exchange(kRootHub, QStringLiteral("24"), error), QStringLiteral("A400"));
    ASSERT_TRUE(field->SetSilent(kSouth, false));
    EXPECT_TRUE(cell->RemoveModule(kSouth, QStringLiteral("004B2A10000D"), QString(), error, ok));
    EXPECT_TRUE(field->NetworkTable(kSouth).isEmpty());
}

TEST_F(NetworkTables, AFieldFileGivesTheTablesItsConcentratorsHold)
{
    QString text = QString::fromUtf8(testsupport::demoFieldText());
    text.replace(QStringLiteral("<Value name=\"Firmware\" value=\"261\"/>"),
                 QStringLiteral("<Value name=\"Firmware\" value=\"261\"/>"
                                "<Entry index=\"2001\" address=\"004b2a10000d\"/>"
                                "<Entry index=\"2002\" address=\"00502A10000E\" relays=\"00613C000303\"/>"));
    field = testsupport::installField(text.toUtf8());
    ASSERT_TRUE(Open());
    // Addresses come out in upper case, though the file gives the first in lower case.
    EXPECT_EQ(TableOf(*field, kSouth), QStringList({"2001 004B2A10000D", "2002 00502A10000E 00613C000303"}));
    EXPECT_EQ(field->Held(kSouth, QStringLiteral("3:0012")), QStringLiteral("02")) << "its module table too";
    EXPECT_TRUE(field->NetworkTable(kGateway).isEmpty());

    struct Broken
    {
        const char* entry;
        const char* within; // the device element the entry goes into
    };
    // The first four have a faulty index, address or relay list: a letter beyond F, three digits,
    // eleven digits, relays that are no addresses. The last is well formed and is refused for the
    // device it sits in.
    const Broken broken[] = {
        {"<Entry index=\"20G1\" address=\"004B2A10000D\"/>", "00143A000102"},
        {"<Entry index=\"201\" address=\"004B2A10000D\"/>", "00143A000102"},
        {"<Entry index=\"2001\" address=\"004B2A10000\"/>", "00143A000102"},
        {"<Entry index=\"2001\" address=\"004B2A10000D\" relays=\"1 2\"/>", "00143A000102"},
        {"<Entry index=\"2001\" address=\"00052A100007\"/>", "00302A100009"},
    };
    for (const Broken& b : broken) {
        QString variant = QString::fromUtf8(testsupport::demoFieldText());
        const QString open = QStringLiteral("address=\"%1\"").arg(QLatin1String(b.within));
        // The first closing bracket after the address ends the device's start tag, so the entry
        // goes in as its first child. This needs an element with a separate end tag.
        const qsizetype at = variant.indexOf(QLatin1Char('>'), variant.indexOf(open));
        ASSERT_GT(at, 0);
        variant.insert(at + 1, QLatin1String(b.entry));
        // A reader of its own, so that the failed loads leave the fixture's field alone.
        drivers::RadioField reader;
        reader.SetFile(
            testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/broken.xml"), variant.toUtf8()));
        QString problem;
        EXPECT_FALSE(reader.Load(problem)) << b.entry;
        EXPECT_TRUE(problem.contains(QLatin1String(b.within))) << problem.toStdString();
        // A failed load leaves no devices at all, not even those whose elements are in order.
        EXPECT_TRUE(reader.Addresses().isEmpty());
    }
}

} // namespace
} // namespace drvtest
