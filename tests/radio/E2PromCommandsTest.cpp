// A gateway's E2PROM read and written in exchanges of at most 141 bytes on the demo field, the
// checks made before any exchange, every way an exchange fails, and the dump lines.
#include "ConcentratorFixture.h"

#include "radio/mdlVyxComE2Prom.h"

namespace radiotest {
namespace {

// One error record flattened to plain values, so a test can compare it field by field. The module
// name is left out because Records checks it while copying.
struct Record
{
    qint32 number;
    QString description;
    QString procedure;
};

// SetUp asserts that the gateway was found. A fatal failure there makes googletest skip the test
// body, so the tests may pass north on without checking it again.
class E2PromCommands : public ConcentratorTest
{
protected:
    void SetUp() override
    {
        ConcentratorTest::SetUp();
        north = Concentrator(kGatewayNorth);
        ASSERT_NE(north, nullptr);
    }

    // The start address and length of each exchange, as "0100+141".
    QStringList Calls() const
    {
        // The list follows the order of sending and covers the requests recorded since
        // link->requests was last cleared. A test that looks at a single call therefore clears the
        // requests before it.
        QStringList calls;
        for (int i = 0; i < link->requests.size(); ++i)
            calls.append(Sent(i, "Address") + QLatin1Char('+') + Sent(i, "Length"));
        return calls;
    }

    // Copies the records in the order they were added. The module name is checked with EXPECT, so
    // a wrong one is reported while the remaining records are still copied.
    static QList<Record> Records(const colErreurs& errors)
    {
        QList<Record> records;
        for (const auto& record : errors.NewEnum()) {
            EXPECT_EQ(record->szModule(), QStringLiteral("mdlVyxCom"));
            records.append({record->lNumErreur(), record->szDescription(), record->szFonction()});
        }
        return records;
    }

    // What the field's gateway holds from start on, as one text; a byte never written is FF.
    QString Held(qint32 e2prom, qint32 start, qint32 length) const
    {
        QString data;
        for (qint32 i = 0; i < length; ++i) {
            // The key is the E2PROM number, a colon and the address in at least four hexadecimal
            // digits. arg writes these digits in lower case, so the whole key is raised: E2PROM 3
            // at 0x18D is looked up as "3:018D".
            const QString byte = field->Held(
                kGatewayNorth,
                QStringLiteral("%1:%2").arg(e2prom).arg(start + i, 4, 16, QLatin1Char('0')).toUpper());
            data += byte.isEmpty() ? QStringLiteral("FF") : byte;
        }
        return data;
    }

    std::shared_ptr<clsConcentrateur> north;
};

TEST_F(E2PromCommands, ARangeIsReadInExchangesOfAtMost141Bytes)
{
    struct Case
    {
        const char* start;
        qint32 length;
        QStringList calls;
        const char* after;
    };
    // 300 bytes are 141 + 141 + 18. From 0100 the second exchange starts at 0100 + 8D = 018D, the
    // third at 021A, and the start is left at 021A + 12 = 022C. The rows with 141 and 142 bytes
    // sit on both sides of the limit: one byte more costs a second exchange of length 1.
    const Case cases[] = {
        {"0100", 300, {"0100+141", "018D+141", "021A+18"}, "022C"},
        {"1201", 141, {"1201+141"}, "128E"},
        {"1201", 142, {"1201+141", "128E+1"}, "128F"},
        {"1200", 1, {"1200+1"}, "1201"},
    };
    for (const Case& c : cases) {
        link->requests.clear();
        colErreurs errors;
        // The old text is there to show that the read replaces it. If the bytes were appended, 300
        // bytes would give 603 digits and not the 600 expected below.
        QString start = QString::fromLatin1(c.start), data = QStringLiteral("old");
        // ReadEEPROM counts its length argument down to 0, so it gets a copy and c.length stays
        // usable for the checks after the call.
        qint32 length = c.length;
        EXPECT_TRUE(mdlVyxCom::ReadEEPROM(north, 1, start, length, data, errors))
            << c.start << '+' << c.length;
        EXPECT_EQ(Calls(), c.calls) << c.start << '+' << c.length;
        EXPECT_EQ(start, QString::fromLatin1(c.after)) << "the start is the caller's working variable";
        EXPECT_EQ(length, 0);
        EXPECT_EQ(data.size(), 2 * c.length);
        EXPECT_EQ(errors.Count(), 0);
    }
    // The bytes are the gateway's own: the demo's access point name from 1201 on.
    QString start = QStringLiteral("1201"), data;
    // Eight letters and the byte 0D make nine bytes, which come back as 18 digits.
    qint32 length = 9;
    colErreurs errors;
    ASSERT_TRUE(mdlVyxCom::ReadEEPROM(north, 1, start, length, data, errors));
    EXPECT_EQ(data, QStringLiteral("696E7465726E65740D")) << "internet and its terminator";
    // The loop above has already left its own pointers in this list, so just the last two are
    // compared.
    EXPECT_EQ(mainWindow.pointers.mid(mainWindow.pointers.size() - 2),
              (QList<qint32>{mainWindowPort::vbHourglass, mainWindowPort::vbDefault}));
    EXPECT_TRUE(Boxes().isEmpty()) << "a read shows nothing";
}

TEST_F(E2PromCommands, OnlyTheReadChecksNumberLengthAndStartBeforeAnyExchange)
{
    struct Case
    {
        const char* what;
        qint32 e2prom;
        const char* start;
        qint32 length;
        qint32 number;
        const char* text;
    };
    // The rows with several wrong arguments fix the order of the checks: number, then length, then
    // start. E2PROM 2 with length 0 and start "1" gives 514, and the same call on E2PROM 1 gives
    // 516.
    const Case cases[] = {
        {"E2PROM 2", 2, "0100", 10, 514, "EEPROM number can be only 1 or 3."},
        {"E2PROM 0", 0, "0100", 10, 514, "EEPROM number can be only 1 or 3."},
        {"length 0", 1, "0100", 0, 516, "Frame length should be greater than zero."},
        {"length -5", 3, "0100", -5, 516, "Frame length should be greater than zero."},
        {"three digits", 1, "100", 10, 515, "Start address should have 4 digits."},
        {"five digits", 1, "01000", 10, 515, "Start address should have 4 digits."},
        {"all three wrong: the number is told", 2, "1", 0, 514, "EEPROM number can be only 1 or 3."},
        {"length and start wrong: the length is told", 1, "1", 0, 516,
         "Frame length should be greater than zero."},
    };
    for (const Case& c : cases) {
        colErreurs errors;
        QString start = QString::fromLatin1(c.start), data = QStringLiteral("kept");
        qint32 length = c.length;
        EXPECT_FALSE(mdlVyxCom::ReadEEPROM(north, c.e2prom, start, length, data, errors)) << c.what;
        const QList<Record> records = Records(errors);
        // This has to be an ASSERT because the next lines index records[0], which must not happen
        // on an empty list.
        ASSERT_EQ(records.size(), 1) << c.what;
        EXPECT_EQ(records[0].number, c.number) << c.what;
        EXPECT_EQ(records[0].description, QString::fromLatin1(c.text)) << c.what;
        // The argument checks record the name as "ReadEPROM", whereas a run-time error in the same
        // read is recorded as "ReadEEPROM". The spelling is compared exactly, so the two must not
        // be merged without changing the tests.
        EXPECT_EQ(records[0].procedure, QStringLiteral("ReadEPROM")) << c.what;
        EXPECT_EQ(data, QStringLiteral("kept")) << c.what;
        EXPECT_EQ(start, QString::fromLatin1(c.start)) << c.what;
        EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault) << c.what;
    }
    // No row cleared the requests, so this one check covers all the refused reads of the table.
    EXPECT_TRUE(link->requests.isEmpty());

    // The write looks at the start address alone: the rest is the driver's business.
    colErreurs errors;
    QString start = QStringLiteral("100"), data = QStringLiteral("00");
    // Cleared so that the list compared below holds the pointers of this write alone and none from
    // the refused reads.
    mainWindow.pointers.clear();
    EXPECT_FALSE(mdlVyxCom::WriteEEPROM(north, 1, start, data, errors));
    QList<Record> records = Records(errors);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].number, 515);
    EXPECT_EQ(records[0].description, QStringLiteral("Start address should have 4 digits."));
    EXPECT_EQ(records[0].procedure, QStringLiteral("WriteEEPROM"));
    EXPECT_EQ(mainWindow.pointers, QList<qint32>{mainWindowPort::vbDefault})
        << "no hourglass before the check";
    EXPECT_TRUE(link->requests.isEmpty());

    // The same collection serves both writes. Without emptying it the record of the short address
    // would still be there and the count of one would fail.
    errors.RemoveAll();
    start = QStringLiteral("0100");
    EXPECT_FALSE(mdlVyxCom::WriteEEPROM(north, 2, start, data, errors)) << "E2PROM 2 reaches the driver";
    records = Records(errors);
    ASSERT_EQ(records.size(), 1);
    // The literal does not fit a signed 32-bit number, so the cast is needed to compare it with
    // the record's qint32, where it is -2147024809.
    EXPECT_EQ(records[0].number, qint32(0x80070057));
    EXPECT_EQ(records[0].description, QStringLiteral("invalid argument E_INVALIDARG"));
    EXPECT_EQ(records[0].procedure, QStringLiteral("WriteEEPROM"));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(E2PromCommands, ARangeIsWrittenInExchangesOfAtMost141Bytes)
{
    QString bytes;
    // 282 bytes are exactly two full exchanges. The values wrap after FF, so byte 256 is 00 again,
    // and a block written at the wrong offset would show in the comparison with the field.
    for (int i = 0; i < 282; ++i)
        bytes += QStringLiteral("%1").arg(i % 256, 2, 16, QLatin1Char('0')).toUpper();
    struct Case
    {
        const char* what;
        QString data;
        QStringList calls;
        const char* after;
        qint32 left; // digits left in the caller's data
    };
    // Start and data move on between exchanges but not after the last one. With 282 bytes the
    // start has moved once, to 018D, and the last 141 bytes are still there as 282 digits. With
    // 283 bytes it has moved twice and one byte, two digits, is left. Empty data sends nothing and
    // still counts as a success with its message box.
    const Case cases[] = {
        {"282 bytes", bytes, {"0100+141", "018D+141"}, "018D", 282},
        {"283 bytes", bytes + QStringLiteral("AB"), {"0100+141", "018D+141", "021A+1"}, "021A", 2},
        {"one byte", QStringLiteral("5a"), {"0100+1"}, "0100", 2},
        {"nothing", QString(), {}, "0100", 0},
    };
    for (const Case& c : cases) {
        link->requests.clear();
        // A successful write shows a box, so the boxes of the previous row have to go before
        // exactly one is expected.
        testsupport::prompts().clear();
        colErreurs errors;
        QString start = QStringLiteral("0100"), data = c.data;
        EXPECT_TRUE(mdlVyxCom::WriteEEPROM(north, 3, start, data, errors)) << c.what;
        EXPECT_EQ(Calls(), c.calls) << c.what;
        EXPECT_EQ(start, QString::fromLatin1(c.after)) << c.what << ": the last exchange leaves the start";
        EXPECT_EQ(data.size(), c.left) << c.what;
        // The address is given again as 0x100 because start has moved by now. Two digits make a
        // byte, hence the halved size, and toUpper is needed for the row written as "5a".
        EXPECT_EQ(Held(3, 0x100, qint32(c.data.size() / 2)), c.data.toUpper()) << c.what;
        EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Radio command executed successfully")}) << c.what;
        EXPECT_EQ(testsupport::prompts().shown().value(0).style, platform::vbInformation);
        EXPECT_EQ(errors.Count(), 0);
    }
}

TEST_F(E2PromCommands, AFailedExchangeIsRecordOneWithItsTextOr666WithoutOne)
{
    struct Case
    {
        const char* what;
        bool write;
        bool silent;         // the gateway does not answer
        const char* failure; // else the link fails the second exchange with this text
        qint32 number;
        const char* description;
        const char* procedure;
    };
    // A failure with a text is recorded under number 1 with that text. A failure whose text is
    // empty gets number 666 and an empty description.
    const Case cases[] = {
        {"read, silent gateway", false, true, nullptr, 1, "radio communication error", "ReadEPROM"},
        {"read, no text", false, false, "", 666, "", "ReadEPROM"},
        {"read, a text", false, false, "line busy", 1, "line busy", "ReadEPROM"},
        {"write, silent gateway", true, true, nullptr, 1, "radio communication error", "WriteEEPROM"},
        {"write, no text", true, false, "", 666, "", "WriteEEPROM"},
    };
    for (const Case& c : cases) {
        // Set in each row, to false as well as to true, so that a row after a silent one gets
        // answers again.
        ASSERT_TRUE(field->SetSilent(kGatewayNorth, c.silent));
        int calls = 0;
        // The lambda refers to calls and c of this pass of the loop and must not be used after it.
        // The next pass installs a new one before it sends anything.
        link->failWhen = [&](const drivers::DeviceRequest&, QString& error) {
            // In the silent rows the link fails nothing and the gateway itself causes the error.
            // In the others the first call counts to 1 and passes, and the second is failed.
            if (c.silent || ++calls < 2) return false;
            error = QString::fromLatin1(c.failure);
            return true;
        };
        testsupport::prompts().clear();
        colErreurs errors;
        QString start = QStringLiteral("1201"), data;
        // 200 bytes need two exchanges, 141 and 59, so there is a second one to fail. The write
        // gets the same amount as 400 digits.
        qint32 length = 200;
        bool result = true;
        if (c.write) {
            data = QString(400, QLatin1Char('0'));
            result = mdlVyxCom::WriteEEPROM(north, 1, start, data, errors);
        } else {
            result = mdlVyxCom::ReadEEPROM(north, 1, start, length, data, errors);
        }
        EXPECT_FALSE(result) << c.what;
        const QList<Record> records = Records(errors);
        ASSERT_EQ(records.size(), 1) << c.what;
        EXPECT_EQ(records[0].number, c.number) << c.what;
        EXPECT_EQ(records[0].description, QString::fromLatin1(c.description)) << c.what;
        EXPECT_EQ(records[0].procedure, QString::fromLatin1(c.procedure)) << c.what;
        EXPECT_TRUE(Boxes().isEmpty()) << c.what << ": no success box, no error shown here";
        EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault) << c.what;
        // A silent gateway fails the first exchange already, so there are no bytes to compare in
        // that row.
        if (!c.write && !c.silent) {
            EXPECT_EQ(data, Held(1, 0x1201, 141)) << c.what << ": the first exchange's bytes stay";
        }
    }
}

TEST_F(E2PromCommands, ACallTheDriverRejectsIsARunTimeRecordOfTheRead)
{
    colErreurs errors;
    // Four characters satisfy the length check of the start address, so the G is noticed further
    // down, by the driver, and still before anything goes over the link.
    QString start = QStringLiteral("12G0"), data;
    qint32 length = 4;
    EXPECT_FALSE(mdlVyxCom::ReadEEPROM(north, 1, start, length, data, errors));
    const QList<Record> records = Records(errors);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].number, 0x303);
    EXPECT_EQ(records[0].description, QStringLiteral("Param 3: invalid hexadecimal value"));
    EXPECT_EQ(records[0].procedure, QStringLiteral("ReadEEPROM"))
        << "a run-time error carries the read's name";
    EXPECT_TRUE(link->requests.isEmpty());
}

TEST_F(E2PromCommands, NextAddressesAndDumpLines)
{
    struct Next
    {
        const char* start;
        qint32 count;
        const char* next;
    };
    // The result is padded to four digits but not cut to four: FFF0 + 20 hexadecimal is 10010,
    // with no wrap to 0010. A count of 0 gives the start back.
    const Next nexts[] = {
        {"0100", 141, "018D"}, {"01F0", 141, "027D"}, {"FFF0", 32, "10010"},
        {"00ff", 1, "0100"},   {"FFFF", 0, "FFFF"},   {"0000", 1, "0001"},
    };
    for (const Next& n : nexts)
        EXPECT_EQ(mdlVyxCom::NextE2PromAddress(QString::fromLatin1(n.start), n.count),
                  QString::fromLatin1(n.next))
            << n.start << '+' << n.count;
    // "0x10" and "-001" are texts that a lenient hexadecimal conversion such as QString::toInt
    // with base 16 would accept, so they show that the digits are checked more strictly. The error
    // object is new for each text, so a number from the previous one cannot satisfy the check.
    for (const char* bad : {"ZZZZ", "0x10", "", "-001"}) {
        vb::Err err;
        EXPECT_EQ(mdlVyxCom::NextE2PromAddress(QString::fromLatin1(bad), 1, &err), QString()) << bad;
        EXPECT_EQ(err.number, vb::errTypeMismatch) << bad;
    }

    const QString a = QStringLiteral("0001020304050607"), b = QStringLiteral("08090A0B0C0D0E0F");
    struct Dump
    {
        QString data;
        qint32 perLine;
        QString dump;
    };
    // The width counts bytes, so 8 means 16 digits. A full line is followed by a line break, and
    // one more break closes the dump: 16 bytes end with an empty line, while 17 bytes end with the
    // short line "10". Width 0 must not be divided by and leaves the data on one line.
    const Dump dumps[] = {
        {a + b, 8, a + kCrLf + b + kCrLf + kCrLf},
        {a + b + QStringLiteral("10"), 8, a + kCrLf + b + kCrLf + QStringLiteral("10") + kCrLf},
        {QStringLiteral("AABB"), 8, QStringLiteral("AABB") + kCrLf},
        {QString(), 8, kCrLf},
        {QStringLiteral("AABBCC"), 1, QStringLiteral("AA\r\nBB\r\nCC\r\n\r\n")},
        {QStringLiteral("AABB"), 0, QStringLiteral("AABB") + kCrLf},
    };
    for (const Dump& d : dumps)
        EXPECT_EQ(mdlVyxCom::FormatE2PromDump(d.data, d.perLine), d.dump) << d.data.toStdString();
}

} // namespace
} // namespace radiotest
