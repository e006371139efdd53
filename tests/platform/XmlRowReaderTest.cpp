// The rows of a document read on the calling thread and read ahead on a thread of their own: the
// same rows in the same order, and the same failure after the same rows.
#include "platform/XmlTableReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Read
{
    bool ok = false;
    std::vector<QByteArray> rows; // each row as its name, attributes, children and text
    platform::XmlParseError error;
};

QByteArray Flat(const platform::XmlRow& row)
{
    QByteArray flat = row.name.toUtf8();
    for (const platform::XmlRowField& a : row.attributes)
        flat += ' ' + a.name.toUtf8() + '=' + a.text;
    for (const platform::XmlRowField& c : row.children)
        flat += " <" + c.name.toUtf8() + '>' + c.text;
    return flat + " |" + row.text;
}

Read ReadRows(const QByteArray& table, bool ahead)
{
    Read read;
    platform::XmlRowReader reader;
    const auto onRow = [&read](const platform::XmlRow& row) { read.rows.push_back(Flat(row)); };
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><D>";
    read.ok =
        ahead
            ? reader.readAhead(head, table, 0, table.size(), "</D>", platform::XmlStreamDecoding::Utf8, onRow)
            : reader.read(head, table, 0, table.size(), "</D>", platform::XmlStreamDecoding::Utf8, onRow);
    read.error = reader.parseError();
    return read;
}

} // namespace

TEST(XmlRowReader, RowsReadAheadComeInTheirOrderAndAFailureAfterTheRowsBeforeIt)
{
    struct Case
    {
        const char* what;
        int rows;
        int brokenAt; // the row whose end tag is wrong; 0: none
    };
    const Case cases[] = {
        {"no row", 0, 0},       {"one row", 1, 0},           {"many batches", 2000, 0},
        {"broken first", 3, 1}, {"broken late", 2000, 1500},
    };
    for (const Case& c : cases) {
        QByteArray table = "<T>";
        for (int i = 1; i <= c.rows; ++i) {
            table += "<R ID=\"" + QByteArray::number(i) + "\"><A>a\xC3\xA9" + QByteArray::number(i) +
                     "</A><B/>\n<C>x<![CDATA[<y>]]></C></R>\n";
            if (i == c.brokenAt) table += "</Q>";
        }
        table += "</T>";
        const Read here = ReadRows(table, false);
        const Read ahead = ReadRows(table, true);
        EXPECT_EQ(here.ok, c.brokenAt == 0) << c.what;
        EXPECT_EQ(ahead.ok, here.ok) << c.what;
        EXPECT_EQ(ahead.rows, here.rows) << c.what;
        EXPECT_EQ(int(here.rows.size()), c.brokenAt ? c.brokenAt : c.rows) << c.what;
        EXPECT_EQ(ahead.error.errorCode, here.error.errorCode) << c.what;
        EXPECT_EQ(ahead.error.line, here.error.line) << c.what;
        EXPECT_EQ(ahead.error.reason, here.error.reason) << c.what;
    }
    const Read one = ReadRows("<T><R ID=\"7\"><A>\xE2\x82\xAC</A></R></T>", true);
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows.front(), QByteArray("R ID=7 <A>\xE2\x82\xAC |\xE2\x82\xAC"));
}
