#include "platform/AnsiText.h"
#include "support/TestEnvironment.h"
#include "support/UnreadableFiles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using platform::fromCodePage;
using platform::toCodePage;

namespace {

struct CodePageCase
{
    int codePage;
    QString text;
    QByteArray bytes; // the text in the code page
    QString decoded;  // what the bytes read back as
};

class CodePageRoundTrip : public ::testing::TestWithParam<CodePageCase>
{
};

TEST_P(CodePageRoundTrip, EncodesAndDecodes)
{
    const CodePageCase& c = GetParam();
    EXPECT_EQ(toCodePage(c.text, c.codePage), c.bytes);
    EXPECT_EQ(fromCodePage(c.bytes, c.codePage), c.decoded);
}

INSTANTIATE_TEST_SUITE_P(
    AnsiText, CodePageRoundTrip,
    ::testing::Values(
        CodePageCase{1252, QString::fromUtf8("é€™ A"), QByteArray("\xE9\x80\x99 A"),
                     QString::fromUtf8("é€™ A")},
        // The same text in the Cyrillic code page: é is not there, € sits elsewhere.
        CodePageCase{1251, QString::fromUtf8("Жé€"), QByteArray("\xC6?\x88"), QString::fromUtf8("Ж?€")},
        CodePageCase{1250, QString::fromUtf8("ő€"), QByteArray("\xF5\x80"), QString::fromUtf8("ő€")},
        CodePageCase{1253, QString::fromUtf8("Ωé"), QByteArray("\xD9?"), QString::fromUtf8("Ω?")},
        CodePageCase{874, QString::fromUtf8("ก€"), QByteArray("\xA1\x80"), QString::fromUtf8("ก€")},
        // 0x5C stays a backslash in 932, as on Windows.
        CodePageCase{932, QString::fromUtf8("日\\é"), QByteArray("\x93\xFA\x5C?"),
                     QString::fromUtf8("日\\?")},
        CodePageCase{936, QString::fromUtf8("中a"),
                     QByteArray("\xD6\xD0"
                                "a"),
                     QString::fromUtf8("中a")},
        CodePageCase{949, QString::fromUtf8("한"), QByteArray("\xC7\xD1"), QString::fromUtf8("한")},
        CodePageCase{950, QString::fromUtf8("中"), QByteArray("\xA4\xA4"), QString::fromUtf8("中")},
        CodePageCase{1252, QString(), QByteArray(), QString()}));

TEST(AnsiText, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    // A character outside the basic plane is two UTF-16 units but one character to replace.
    const QString text = QStringLiteral("a") + QString::fromUtf8("中😀") + QStringLiteral("b");
    EXPECT_EQ(toCodePage(text), QByteArray("a??b"));
    EXPECT_EQ(toCodePage(QString::fromUtf8("€"), 932), QByteArray("?"));
}

TEST(AnsiText, SameByteReadsDifferentlyByCodePage)
{
    const QByteArray bytes("\xC6\xE9");
    EXPECT_EQ(fromCodePage(bytes, 1252), QString::fromUtf8("Æé"));
    EXPECT_EQ(fromCodePage(bytes, 1251), QString::fromUtf8("Жй"));
}

// Every byte at every place of a run of plain ASCII, on both sides of the eight bytes read at once:
// the direct decoder gives what the converter gives, and refuses the five bytes the code page leaves
// undefined, as the check without output does.
TEST(AnsiText, DirectWindows1252DecodingMatchesTheConverter)
{
    const QByteArray undefined("\x81\x8D\x8F\x90\x9D");
    for (int byte = 0; byte < 256; ++byte) {
        for (int at = 0; at < 19; ++at) {
            QByteArray bytes(19, 'x');
            bytes[at] = char(byte);
            bytes.append("\xE9tude\x80");
            QByteArray out(bytes.size() * 3, Qt::Uninitialized);
            const qsizetype written =
                platform::windows1252ToUtf8(bytes.constData(), bytes.size(), out.data());
            const bool defined = !undefined.contains(char(byte));
            SCOPED_TRACE(testing::Message() << "byte " << byte << " at " << at);
            EXPECT_EQ(platform::windows1252Defines(bytes.constData(), bytes.size()), defined);
            if (!defined) {
                EXPECT_EQ(written, -1);
                continue;
            }
            ASSERT_GE(written, 0);
            EXPECT_EQ(out.left(written), fromCodePage(bytes, 1252).toUtf8());
        }
    }
    EXPECT_TRUE(platform::windows1252Defines(nullptr, 0));
}

TEST(AnsiText, UndefinedSingleBytesSurviveARoundTrip)
{
    // 0x81 has no character in windows-1252: it reads as U+0081 and writes back as 0x81.
    const QByteArray bytes("a\x81"
                           "b\x8D");
    const QString text = fromCodePage(bytes);
    EXPECT_EQ(text, QStringLiteral("a") + QChar(0x81) + QStringLiteral("b") + QChar(0x8D));
    EXPECT_EQ(toCodePage(text), bytes);
    // U+0080 cannot go to 0x80: that byte is the euro sign.
    EXPECT_EQ(toCodePage(QString(QChar(0x80))), QByteArray("?"));
}

TEST(AnsiText, BrokenMultiByteInputGivesQuestionMarks)
{
    EXPECT_EQ(fromCodePage(QByteArray("a\x93"), 932), QStringLiteral("a?")); // ends half-way
    EXPECT_EQ(fromCodePage(QByteArray("\xFF"
                                      "a"),
                           936),
              QStringLiteral("?a"));
}

TEST(AnsiText, CodePageNamesAndUnknownCodePages)
{
    EXPECT_EQ(platform::codePageName(1252), QByteArray("WINDOWS-1252"));
    EXPECT_EQ(platform::codePageName(1251), QByteArray("WINDOWS-1251"));
    EXPECT_EQ(platform::codePageName(932), QByteArray("CP932"));
    EXPECT_EQ(platform::codePageName(99999), QByteArray("WINDOWS-1252"));
    EXPECT_EQ(toCodePage(QString::fromUtf8("é€"), 99999), QByteArray("\xE9\x80"));
}

TEST(AnsiText, FilesRoundTripAndAppend)
{
    const QString path = testsupport::tempDir() + QStringLiteral("/out.txt");
    const QString text = QString::fromUtf8("é € ™\r\n");
    ASSERT_TRUE(platform::writeAnsiFile(path, text));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xE9 \x80 \x99\r\n"));
    ASSERT_TRUE(platform::appendAnsiFile(path, QStringLiteral("x")));
    QString back;
    ASSERT_TRUE(platform::readAnsiFile(path, back));
    EXPECT_EQ(back, text + QStringLiteral("x"));
    // Writing replaces; appending creates a missing file.
    ASSERT_TRUE(platform::writeAnsiFile(path, QStringLiteral("y")));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("y"));
    const QString fresh = testsupport::tempDir() + QStringLiteral("/fresh.log");
    ASSERT_TRUE(platform::appendAnsiFile(fresh, QString::fromUtf8("Ж"), 1251));
    EXPECT_EQ(testsupport::readFile(fresh), QByteArray("\xC6"));
}

TEST(AnsiText, FailuresAreReported)
{
    // A folder below a regular file cannot be created or opened, not even by root.
    const QString blocker = testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/plain"), "x");
    const QString blocked = blocker + QStringLiteral("/out.txt");
    EXPECT_FALSE(platform::writeAnsiFile(blocked, QStringLiteral("a")));
    EXPECT_FALSE(platform::appendAnsiFile(blocked, QStringLiteral("a")));

    QString out = QStringLiteral("untouched");
    EXPECT_FALSE(platform::readAnsiFile(blocked, out));
    EXPECT_FALSE(platform::readAnsiFile(testsupport::tempDir() + QStringLiteral("/missing.txt"), out));
    EXPECT_FALSE(platform::readAnsiFile(testsupport::tempDir(), out)); // a folder
    EXPECT_EQ(out, QStringLiteral("untouched"));

    // The file opens but nothing fits on the device.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(platform::writeAnsiFile(QStringLiteral("/dev/full"), QStringLiteral("a")));
    EXPECT_FALSE(platform::appendAnsiFile(QStringLiteral("/dev/full"), QStringLiteral("a")));
}

TEST(AnsiText, ReadRefusesWhatIsNotAWholeRegularFile)
{
    for (const testsupport::UnreadableFile& f : testsupport::unreadableFiles(
             testsupport::tempDir() + QStringLiteral("/unreadable"), platform::kMaxAnsiFileBytes)) {
        SCOPED_TRACE(f.what.toStdString());
        QString out = QStringLiteral("untouched");
        QString reason;
        EXPECT_FALSE(platform::readAnsiFile(f.path, out, 1252, &reason));
        EXPECT_TRUE(reason.contains(f.path)) << reason.toStdString();
        EXPECT_EQ(out, QStringLiteral("untouched"));
    }
    // A file of exactly the bound is read.
    const QString full = testsupport::tempDir() + QStringLiteral("/full.txt");
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(platform::kMaxAnsiFileBytes));
    file.close();
    QString out;
    QString reason = QStringLiteral("stale");
    ASSERT_TRUE(platform::readAnsiFile(full, out, 1252, &reason));
    EXPECT_EQ(out.size(), platform::kMaxAnsiFileBytes);
    EXPECT_TRUE(reason.isEmpty());
}

} // namespace
