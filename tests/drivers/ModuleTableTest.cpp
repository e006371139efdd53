// The table of end modules a simulated gateway keeps in its E2PROM 3, read through the gateway
// driver: built from the field's end modules, following the network table, or crafted by the
// field file; and the gateways a field file makes silent or refusing an operation.
#include "FieldFixture.h"

#include "drivers/FieldModuleTable.h"
#include "drivers/FieldOperations.h"

namespace drvtest {
namespace {

const QString kTower = QStringLiteral("00613C000303");

// A field of its own: the modem and one gateway with what is given inside it.
QByteArray GatewayField(const QString& attributes, const QString& inside)
{
    // The attributes go into the gateway's start tag, the inside between its tags. The Rivlo
    // module names the gateway as its parent, so the table built for the gateway has one record.
    return (QStringLiteral("<RadioField><Modari address='001B2A0C4D5E' port='1' baud='19200'/>"
                           "<Teloma address='00143A000101' ") +
            attributes + QStringLiteral(">") + inside +
            QStringLiteral("</Teloma><Rivlo address='00052A100007' parent='00143A000101'/></RadioField>"))
        .toUtf8();
}

class ModuleTable : public GatewayFieldTest
{
protected:
    // The gateway's E2PROM 3 from 0000 up to and including its end address.
    QString TableOf(const QString& gateway)
    {
        QString end, error;
        bool ok = false;
        // Bytes 0013 and 0014 hold the end address. A failed read returns its error text in place
        // of the table, so the comparison that then fails shows the reason.
        if (!cell->ReadEEPROM(gateway, 3, QStringLiteral("0013"), 2, end, error, ok)) return error;
        // The end address is hex and counts from 0: with 0075, which is 117, there are 118 bytes
        // to read.
        const qint32 length = end.toInt(nullptr, 16) + 1;
        QString table;
        // One read takes at most kMaxChunk bytes; the last is cut to what remains. Addresses go
        // out as four upper-case hex digits.
        for (qint32 at = 0; at < length; at += Lorvane::Teloma::kMaxChunk) {
            QString chunk;
            const QString start = QStringLiteral("%1").arg(at, 4, 16, QLatin1Char('0')).toUpper();
            if (!cell->ReadEEPROM(gateway, 3, start, qMin(length - at, Lorvane::Teloma::kMaxChunk), chunk,
                                  error, ok))
                return error;
            table += chunk;
        }
        return table;
    }
};

TEST_F(ModuleTable, EachDemoGatewayKeepsTheTableOfItsEndModulesAndTheirRelays)
{
    // A record is index, relay code, address and, with code 40, one relay: 9 bytes direct, 15 with
    // a relay. Four of each make 96 bytes, hex 60.
    const QString records = QStringLiteral("0001") + "00" + "004B2A10000D" + // direct
                            "0002" + "40" + "00502A10000E" + kTower +        // one relay
                            "0003" + "40" + "00512A10000F" + kTower + "0004" + "40" + "00332A100010" +
                            kTower + "0005" + "00" + "00362A100011" + "0006" + "40" + "00372A100012" +
                            kTower + "0007" + "00" + "00512A100016" + "0008" + "00" + "00502A100017";
    // The 55 and 16 zero bytes fill addresses 0000 to 0010, then come the count at 0011 and the
    // end address at 0013. Records start at 0015, so the end is 0015 + 0060 = 0075.
    const QString header = QStringLiteral("55") + QString(32, QLatin1Char('0')) + "0008" + "0075";
    EXPECT_EQ(TableOf(kSouth), header + records + "00")
        << "one byte behind the last record, the end address its";
    // the other gateway keeps its seven records
    const QString gatewayHeader = QStringLiteral("55") + QString(32, QLatin1Char('0')) + "0007" + "006C";
    // 006C less 0015 is 87 bytes: seven records of 9 bytes and four relay addresses of 6.
    EXPECT_TRUE(TableOf(kGateway).startsWith(gatewayHeader + "0001"
                                                             "00"
                                                             "00052A100007"));
}

TEST_F(ModuleTable, TheTableFollowsTheGatewaysNetworkTable)
{
    QString error;
    // 19 is the frame's length of 25 bytes in hex; two direct entries follow. From here the table
    // shows their indexes, 2001 and 2002, in place of those counted from 0001.
    modem->RadioExchangeEcho(kGateway, QStringLiteral("6019110901010220010000052A10000720020000062A100008"),
                             QString(), 40000, 0, true, error);
    ASSERT_EQ(error, QString());
    EXPECT_EQ(TableOf(kGateway), drivers::ModuleTableImage(field->NetworkTable(kGateway)));
    EXPECT_EQ(TableOf(kGateway), QStringLiteral("55") + QString(32, QLatin1Char('0')) + "0002" + "0027" +
                                     "2001"
                                     "00"
                                     "00052A100007"
                                     "2002"
                                     "00"
                                     "00062A100008"
                                     "00");
    bool ok = false;
    // An erased network table gives a module table without records, not the one built from the
    // field's end modules that a gateway shows before any upload.
    ASSERT_TRUE(cell->EraseNetworkTable(kGateway, error, ok));
    EXPECT_EQ(TableOf(kGateway),
              QStringLiteral("55") + QString(32, QLatin1Char('0')) + "0000" + "0015" + "00");
}

TEST_F(ModuleTable, AFieldFileMayGiveAGatewayACraftedTable)
{
    // Starts with 54 where a built table has 55. Its end address 0016 is that of its own last
    // byte, so TableOf reads exactly these 23 bytes.
    const QString crafted = QStringLiteral("54") + QString(32, QLatin1Char('0')) + "0001" + "0016" + "0001";
    modem->ClosePort();
    testsupport::installField(GatewayField(
        QString(), QStringLiteral("<Memory e2prom='3' address='0000' data='%1'/>").arg(crafted)));
    ASSERT_TRUE(Open());
    EXPECT_EQ(TableOf(kGateway), crafted) << "kept as given, not built from the field";
}

TEST_F(ModuleTable, AFieldFileMakesAGatewaySilentOrRefuseAnOperationWithItsText)
{
    struct Case
    {
        const char* what;
        QString attributes, inside;
        bool erased;
        const char* error;
        bool reads;
    };
    // Silence stops the erase and the read alike, while a refusal hits just the operation it
    // names: the read after it still answers. A refusal without text falls back to the
    // invalid-value text.
    const Case cases[] = {
        {"silent", "silent='1'", "", false, "radio communication error", false},
        {"not silent", "silent='0'", "", true, "", true},
        {"a refusal with its text", "", "<Refuse operation='EraseNetworkTable' error='table locked'/>", false,
         "table locked", true},
        {"a refusal without text", "", "<Refuse operation='EraseNetworkTable'/>", false,
         "invalid parameter value : ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modem->ClosePort();
        testsupport::installField(GatewayField(c.attributes, c.inside));
        ASSERT_TRUE(Open());
        QString error, data;
        bool ok = false;
        EXPECT_EQ(cell->EraseNetworkTable(kGateway, error, ok), c.erased);
        EXPECT_EQ(error, QLatin1String(c.error));
        EXPECT_EQ(cell->ReadEEPROM(kGateway, 3, QStringLiteral("0011"), 2, data, error, ok), c.reads);
        if (c.reads) {
            // The record count: 0000 after the erase, or 0001 for the Rivlo module where the erase
            // was refused.
            EXPECT_EQ(data, c.erased ? QStringLiteral("0000") : QStringLiteral("0001"));
        }
    }
}

} // namespace
} // namespace drvtest
