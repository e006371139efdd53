/*
 * Checks how INI files are read with GetPrivateProfileString and changed with
 * WritePrivateProfileString, using one test.ini in the test's temporary folder. Reading tests put
 * raw bytes into the file, ask for a key, and compare the text and its length. Writing tests
 * compare the bytes of the whole file afterwards, so lines that should stay are checked along with
 * the changed one. Tests that want a missing file count on that folder holding no test.ini when
 * they start.
 */
#include "platform/IniFile.h"
#include "support/TestEnvironment.h"
#include "support/UnreadableFiles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

namespace {

QString iniPath()
{
    return testsupport::tempDir() + QStringLiteral("/test.ini");
}

// Looks up a key with "DEF" as the default, so that answer means "not found", while an empty
// answer means a key with an empty value. The length and the error are dropped; a test that needs
// them calls GetPrivateProfileString itself.
QString read(const QString& section, const QString& key, int bufferSize = 255)
{
    return GetPrivateProfileString(section, key, QStringLiteral("DEF"), bufferSize, iniPath()).text;
}

struct ReadCase
{
    const char* what;
    // Raw bytes, so line breaks and windows-1252 characters reach the file exactly as the row
    // spells them.
    QByteArray content;
    QString section;
    QString key;
    QString expected; // "DEF" is the default
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failing row would be shown as the bytes of the struct instead of its
// description.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.what;
}

// Holds no state; it ties the rows below to the test body.
class IniRead : public ::testing::TestWithParam<ReadCase>
{
};

// The buffer of 255 is longer than the expected texts, so nothing is cut here. The length counts
// characters after decoding: the windows-1252 row gives 3.
TEST_P(IniRead, FollowsTheProfileRules)
{
    const ReadCase& c = GetParam();
    testsupport::writeFile(iniPath(), c.content);
    const platform::ProfileStringResult r =
        GetPrivateProfileString(c.section, c.key, QStringLiteral("DEF"), 255, iniPath());
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.length, c.expected.size());
}

// Each row is a file, a section and key to look up, and the expected text. When names repeat, the
// first one wins and a later section of the same name is not merged in. One matching pair of
// quotes is taken off, so ""x"" becomes "x" with its inner pair. CR, LF and CR LF each end a line,
// and a line without an equals sign is passed over.
INSTANTIATE_TEST_SUITE_P(
    IniFile, IniRead,
    ::testing::Values(
        ReadCase{"plain", "[LOG]\r\nInfoActivate=1\r\n", "LOG", "InfoActivate", "1"},
        ReadCase{"names without case", "[log]\ninfoACTIVATE=1\n", "Log", "InfoActivate", "1"},
        ReadCase{"blanks around names and values", "  [ LOG ]  \n \t InfoActivate  =  a b \t\n", "LOG",
                 "InfoActivate", "a b"},
        ReadCase{"double quotes keep inner blanks", "[S]\nk=  \"  a b  \"  \n", "S", "k", "  a b  "},
        ReadCase{"single quotes", "[S]\nk='x'\n", "S", "k", "x"},
        ReadCase{"only one pair of quotes", "[S]\nk=\"\"x\"\"\n", "S", "k", "\"x\""},
        ReadCase{"mismatched quotes stay", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        ReadCase{"a lone quote stays", "[S]\nk=\"\n", "S", "k", "\""},
        ReadCase{"inner quotes stay", "[S]\nk=a\"b\"\n", "S", "k", "a\"b\""},
        ReadCase{"comment lines", "[S]\n;k=1\n  ; k=2\nk=3\n", "S", "k", "3"},
        ReadCase{"a semicolon inside a value is text", "[S]\nk=1 ; note\n", "S", "k", "1 ; note"},
        ReadCase{"a commented section is no section", ";[S]\nk=1\n", "S", "k", "DEF"},
        ReadCase{"first of duplicate keys", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"first of duplicate sections", "[S]\nk=1\n[s]\nk=2\n", "S", "k", "1"},
        ReadCase{"later duplicate section is not searched", "[S]\nk=1\n[S]\nj=2\n", "S", "j", "DEF"},
        ReadCase{"key of another section", "[A]\nk=1\n[B]\n", "B", "k", "DEF"},
        ReadCase{"keys above every section", "k=1\n[S]\n", "S", "k", "DEF"},
        ReadCase{"missing section", "[A]\nk=1\n", "B", "k", "DEF"},
        ReadCase{"missing key", "[S]\nk=1\n", "S", "j", "DEF"},
        ReadCase{"empty value is a value", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"empty quoted value", "[S]\nk=\"\"\n", "S", "k", ""},
        ReadCase{"equals sign inside a value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"line without equals sign", "[S]\nk\nk=2\n", "S", "k", "2"},
        ReadCase{"text after the section's bracket", "[S] ; c\nk=1\n", "S", "k", "1"},
        ReadCase{"carriage returns alone", "[S]\rk=1\rj=2", "S", "j", "2"},
        ReadCase{"mixed line breaks", "[S]\n\r\r\nk=1\n\rj=2\r\n", "S", "j", "2"},
        ReadCase{"a line break ends a value", "[S]\r\nk=1\rj=2\n", "S", "k", "1"},
        ReadCase{"windows-1252 text", "[S]\r\nk=\xE9\x80\x99\r\n", "S", "k", QString::fromUtf8("é€™")},
        ReadCase{"empty file", "", "S", "k", "DEF"}));

// No file is written first; the answer is the same as for a key that is missing from an existing
// file.
TEST(IniFile, MissingFileGivesTheDefault)
{
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("DEF"));
}

// The buffer size counts a closing null that is not part of the returned text, so a size of 255
// leaves room for 254 characters.
TEST(IniFile, CopiedTextIsCutToTheBufferLessOne)
{
    testsupport::writeFile(iniPath(), "[LOG]\r\nLong=" + QByteArray(300, 'x') + "\r\nShort=abc\r\n");
    const platform::ProfileStringResult longValue =
        GetPrivateProfileString(QStringLiteral("LOG"), QStringLiteral("Long"), QString(), 255, iniPath());
    EXPECT_EQ(longValue.text, QString(254, QLatin1Char('x')));
    EXPECT_EQ(longValue.length, 254);

    struct Case
    {
        QString key;
        QString defaultText;
        int bufferSize;
        QString text;
    };
    // "abc" fits a buffer of 4 and becomes "ab" with 3. Sizes 1 and 0 both give an empty text, so
    // 0 must not turn into a length of -1. A default is cut in the same way: "abcdef" with 4 gives
    // "abc".
    const Case cases[] = {
        {"Short", "", 4, "abc"},
        {"Short", "", 3, "ab"},
        {"Short", "", 1, ""},
        {"Short", "", 0, ""},
        {"Missing", "abcdef", 4, "abc"},
        {"Missing", "def  \t", 255, "def"}, // a default loses its trailing blanks
        {"Missing", "  def", 255, "  def"},
        {"Missing", QString(QChar(1)), 255, QString(QChar(1))},
        {"Missing", QString(), 255, ""},
    };
    for (const Case& c : cases) {
        const platform::ProfileStringResult r =
            GetPrivateProfileString(QStringLiteral("LOG"), c.key, c.defaultText, c.bufferSize, iniPath());
        EXPECT_EQ(r.text, c.text) << c.key.toStdString() << " " << c.bufferSize;
        // The length is that of the text after cutting, not of the value in the file.
        EXPECT_EQ(r.length, c.text.size()) << c.key.toStdString() << " " << c.bufferSize;
    }
}

// The second write works on the file the first one made: the new section goes to the end and the
// text is stored as windows-1252, one byte each for the two characters.
TEST(IniFile, WriteCreatesFileAndSection)
{
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("LOG"), QStringLiteral("InfoActivate"),
                                          QStringLiteral("1"), iniPath()));
    EXPECT_EQ(testsupport::readFile(iniPath()), QByteArray("[LOG]\r\nInfoActivate=1\r\n"));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Other"), QStringLiteral("k"),
                                          QString::fromUtf8("é€"), iniPath()));
    EXPECT_EQ(testsupport::readFile(iniPath()),
              QByteArray("[LOG]\r\nInfoActivate=1\r\n[Other]\r\nk=\xE9\x80\r\n"));
    EXPECT_EQ(read(QStringLiteral("other"), QStringLiteral("K")), QString::fromUtf8("é€"));
}

TEST(IniFile, WriteKeepsOtherLines)
{
    // The byte 0x81 has no character in windows-1252. It must still come through the rewriting
    // unchanged, since the writer puts back lines it was not asked about.
    testsupport::writeFile(iniPath(), "; settings\n[A]\nx=1\n\n; heading of B\n[B]\nKey = old \nz=\x81\n");
    // Replacing keeps the key's spelling in the file.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("b"), QStringLiteral("KEY"), QStringLiteral("new"),
                                          iniPath()));
    // A new key goes behind the section's last entry, not behind the comment heading the next one.
    ASSERT_TRUE(
        WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"), iniPath()));
    // The replaced line loses the blanks around its equals sign and its value, the blank line
    // stays before the comment, and the bare LF breaks become CR LF.
    EXPECT_EQ(
        testsupport::readFile(iniPath()),
        QByteArray("; settings\r\n[A]\r\nx=1\r\ny=2\r\n\r\n; heading of B\r\n[B]\r\nKey=new\r\nz=\x81\r\n"));
}

TEST(IniFile, WriteEndsEveryLineWithCrLf)
{
    // LF then CR is two breaks, CR LF one; a break at the very end opens no empty last line.
    testsupport::writeFile(iniPath(), "[A]\n\r\nx=1\r\r; end\n\r");
    ASSERT_TRUE(
        WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"), iniPath()));
    // The input reads as six lines: [A], an empty one, x=1, an empty one, the comment and an empty
    // one. The new key goes right behind x=1, before the empty line.
    EXPECT_EQ(testsupport::readFile(iniPath()), QByteArray("[A]\r\n\r\nx=1\r\ny=2\r\n\r\n; end\r\n\r\n"));
}

// Reading uses the first of two equal sections, so writing must too; a value put into the second
// would not be found again. The new key j also goes to the end of the first section.
TEST(IniFile, WriteGoesToTheFirstOfDuplicateSections)
{
    testsupport::writeFile(iniPath(), "[S]\r\nk=1\r\n[S]\r\nk=2\r\n");
    ASSERT_TRUE(
        WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("9"), iniPath()));
    ASSERT_TRUE(
        WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("j"), QStringLiteral("8"), iniPath()));
    EXPECT_EQ(testsupport::readFile(iniPath()), QByteArray("[S]\r\nk=9\r\nj=8\r\n[S]\r\nk=2\r\n"));
}

// A null QString is the request to remove: as the value it drops the key, as the key it drops the
// whole section. The comment at the end of section A goes with it. Names are matched without
// letter case here as well.
TEST(IniFile, NullValueRemovesKeyAndNullKeyRemovesSection)
{
    testsupport::writeFile(iniPath(), "[A]\r\nk=1\r\nj=2\r\n; about A\r\n[B]\r\nk=3\r\n");
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("K"), QString(), iniPath()));
    EXPECT_EQ(read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("DEF"));
    EXPECT_EQ(read(QStringLiteral("A"), QStringLiteral("j")), QStringLiteral("2"));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("a"), QString(), QString(), iniPath()));
    EXPECT_EQ(testsupport::readFile(iniPath()), QByteArray("[B]\r\nk=3\r\n"));
    // Removing what is not there succeeds and changes nothing.
    EXPECT_TRUE(WritePrivateProfileString(QStringLiteral("A"), QString(), QString(), iniPath()));
    EXPECT_TRUE(WritePrivateProfileString(QStringLiteral("B"), QStringLiteral("none"), QString(), iniPath()));
    EXPECT_EQ(testsupport::readFile(iniPath()), QByteArray("[B]\r\nk=3\r\n"));
}

TEST(IniFile, WriteRefusesWhatWouldBreakTheFile)
{
    testsupport::writeFile(iniPath(), "[S]\r\nk=1\r\n");
    struct Case
    {
        QString section;
        QString key;
        QString value;
    };
    // Written out, these would be read back as something else. A line break in a value starts a
    // new line, "a=b" would be split at its first equals sign into key a, a leading ";" or "["
    // makes a comment or a section, and "S]x" would end at its bracket as S.
    const Case cases[] = {
        {"S", "k", "1\r\n[Admin]\r\npassword=x"},
        {"S", "k", "line\nbreak"},
        {"S", "a=b", "1"},
        {"S", ";k", "1"},
        {"S", "[k]", "1"},
        {"S", "  ", "1"},
        {"S", "k\r", "1"},
        {"S]x", "k", "1"},
        {"S\n", "k", "1"},
        {"", "k", "1"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, iniPath()))
            << c.section.toStdString() << "/" << c.key.toStdString();
    // One comparison after the loop is enough: a single refused write that touched the file would
    // show here.
    EXPECT_EQ(testsupport::readFile(iniPath()), QByteArray("[S]\r\nk=1\r\n"));
}

TEST(IniFile, WriteFailsWhenTheFileCannotBeWritten)
{
    // A plain file stands where the path needs a folder, so nothing can be created below it,
    // whatever rights the user running the test has.
    const QString blocker = testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/plain"), "x");
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"),
                                           blocker + QStringLiteral("/test.ini")));
    // A folder where the file should be cannot be read.
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"),
                                           testsupport::tempDir()));
}

TEST(IniFile, WhatIsNotAWholeRegularFileIsNeitherReadNorWritten)
{
    // The size limit of the reader is handed over, so the list of files follows
    // platform::kMaxIniFileBytes if that changes.
    for (const testsupport::UnreadableFile& f : testsupport::unreadableFiles(
             testsupport::tempDir() + QStringLiteral("/unreadable"), platform::kMaxIniFileBytes)) {
        SCOPED_TRACE(f.what.toStdString());
        const QFileInfo before(f.path);
        const platform::ProfileStringResult r = GetPrivateProfileString(
            QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("DEF"), 255, f.path);
        EXPECT_EQ(r.text, QStringLiteral("DEF"));
        // The default alone could not be told from a missing key; the error text has to name the
        // file.
        EXPECT_TRUE(r.error.contains(f.path)) << r.error.toStdString();
        if (f.path.startsWith(QStringLiteral("/dev/"))) continue; // a device file is not ours to replace
        EXPECT_FALSE(
            WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"), f.path));
        const QFileInfo after(f.path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
    }
    // A missing file is no error: the default, and nothing to report.
    const platform::ProfileStringResult missing = GetPrivateProfileString(
        QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("DEF"), 255, iniPath());
    EXPECT_EQ(missing.text, QStringLiteral("DEF"));
    EXPECT_TRUE(missing.error.isEmpty());
}

} // namespace
