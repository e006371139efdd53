// The build tool that turns the data files into a module's resource table: what it emits, and
// that every defect of the data stops the build with the place of the defect.
#include "support/BuildPaths.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// A minimal icon file: header, one directory entry, a few image bytes (10 bytes in all).
const QByteArray kIcon = QByteArray("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00", 10);
const QByteArray kBitmap = QByteArray("BM") + QByteArray(14, 'x'); // 16 bytes: no padding

// Result of one run of the tool. The -1 stays when the tool cannot be started or does not finish
// in time, so such a run passes neither a check for 0 nor one for 1.
struct Generation
{
    int exitCode = -1;
    QString errors;
    QString table;
    QString depfile;
};

// Runs the real tool on a freshly written data set and collects what it leaves behind. The
// directory is removed first, so a table or depfile of an earlier call cannot satisfy a later
// check. The argument order is table, depfile, column, module list, texts.
Generation generate(const QByteArray& texts, const QByteArray& modules,
                    const QString& column = QStringLiteral("english"))
{
    const QString dir = testsupport::tempDir() + QStringLiteral("/gen");
    QDir(dir).removeRecursively();
    testsupport::writeFile(dir + QStringLiteral("/texts.txt"), texts);
    testsupport::writeFile(dir + QStringLiteral("/icons/modules.txt"), modules);
    testsupport::writeFile(dir + QStringLiteral("/icons/SAVE.ico"), kIcon);
    testsupport::writeFile(dir + QStringLiteral("/icons/PORT.bmp"), kBitmap);
    // The name ends in .ico but the bytes are plain text, so a row that lists this file can be
    // rejected for its content alone.
    testsupport::writeFile(dir + QStringLiteral("/icons/NOTPIC.ico"), "hello, world");

    QProcess tool;
    tool.start(testsupport::tableGeneratorPath(),
               {dir + QStringLiteral("/table.cpp"), dir + QStringLiteral("/table.d"), column,
                dir + QStringLiteral("/icons/modules.txt"), dir + QStringLiteral("/texts.txt")});
    Generation run;
    // Also false when the tool could not be started; the caller then gets the defaults, with empty
    // errors and table.
    if (!tool.waitForFinished(60000)) return run;
    run.exitCode = tool.exitCode();
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    run.table = QString::fromUtf8(testsupport::readFile(dir + QStringLiteral("/table.cpp")));
    run.depfile = QString::fromUtf8(testsupport::readFile(dir + QStringLiteral("/table.d")));
    return run;
}

// Tab-separated fields: name, file, English yes/no, French yes/no. PORT is the one left out of
// French.
const QByteArray kModules = "SAVE\tSAVE.ico\tyes\tyes\nPORT\tPORT.bmp\tyes\tno\n";

TEST(TableGenerator, EmitsDecodedTextsSortedAndPaddedPictures)
{
    // The ids come in the order 20, 7, 3, so the table has to be sorted to pass. Doubled
    // backslashes here reach the tool as single ones, which makes \t, \", \\, \n and \r escapes
    // for the tool to decode.
    const Generation run =
        generate("20\tsecond\n7\ta\\tb \\\"q\\\" \\\\ \\n\\r end \n3\t caf\xc3\xa9 & 100% ?\n", kModules);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Sorted by id, lengths in bytes of UTF-8, escapes decoded, blanks kept.
    const qsizetype first = run.table.indexOf(QStringLiteral("{3, "));
    const qsizetype second = run.table.indexOf(QStringLiteral("{7, "));
    const qsizetype third = run.table.indexOf(QStringLiteral("{20, "));
    EXPECT_TRUE(first >= 0 && first < second && second < third) << run.table.toStdString();
    // 15 bytes: the leading blank 1, "caf" 3, the accented letter 2, " & " 3, "100%" 4, a blank 1
    // and the question mark 1. Counting characters instead would give 14.
    EXPECT_TRUE(run.table.contains(QStringLiteral("{3, 15, \" caf\\303\\251 & 100% \\077\"}")));
    // 17 bytes after decoding, where each escape counts as one byte. Three-digit octal escapes end
    // by themselves, so the b after \011 cannot be read as part of the escape.
    EXPECT_TRUE(run.table.contains(QStringLiteral("{7, 17, \"a\\011b \\042q\\042 \\134 \\012\\015 end \"}")));
    EXPECT_TRUE(run.table.contains(QStringLiteral("const int kTextCount = 3;")));
    // The icon gets two zero bytes, the 16-byte bitmap none.
    EXPECT_TRUE(run.table.contains(QStringLiteral("{\"ICONES\", \"SAVE\", 12, kPicture0}")));
    EXPECT_TRUE(run.table.contains(QStringLiteral("{\"ICONES\", \"PORT\", 16, kPicture1}")));
    // The closing quote belongs to the expected text: it pins the end of the picture right after
    // the two added zeros, 10 + 2 = 12 bytes.
    EXPECT_TRUE(
        run.table.contains(QStringLiteral("\\000\\000\\001\\000\\001\\000\\020\\020\\000\\000\\000\\000\"")));
    // The depfile names the picture as well as the text file, although the picture reaches the
    // tool only through the module list.
    EXPECT_TRUE(run.depfile.contains(QStringLiteral("texts.txt")) &&
                run.depfile.contains(QStringLiteral("SAVE.ico")));
}

TEST(TableGenerator, FrenchColumnLeavesOutTheEnglishOnlyPictures)
{
    // PORT has "no" in its fourth field, so one picture remains of the two and the count falls to
    // 1.
    const Generation run = generate("1\tun\n", kModules, QStringLiteral("french"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.table.contains(QStringLiteral("\"SAVE\"")));
    EXPECT_FALSE(run.table.contains(QStringLiteral("\"PORT\"")));
    EXPECT_TRUE(run.table.contains(QStringLiteral("const int kDataCount = 1;")));
}

TEST(TableGenerator, RejectsDefectiveData)
{
    struct Row
    {
        QByteArray texts;
        QByteArray modules;
        // A part of the expected message. Where it starts with a file name and line, the reported
        // place is checked too.
        const char* error;
    };
    const Row rows[] = {
        {"1\tgood\n1\tagain\n", kModules, "texts.txt:2: error: the id 1 is already given at"},
        {"12x\ttext\n", kModules, "texts.txt:1: error: the id \"12x\" is not a decimal number"},
        {"-4\ttext\n", kModules, "is not a decimal number"},
        {"0\tzero\n", kModules, "the id 0 is not a positive 32-bit number"},
        {"2147483648\tbig\n", kModules, "is not a positive 32-bit number"},
        {"1\tone\n\n2\ttwo\n", kModules, "texts.txt:2: error: no tab"},
        {"5 no tab\n", kModules, "no tab between the id and the text"},
        {"5\tbad \\q escape\n", kModules, "unknown escape \\q"},
        {"5\ttrailing \\\n", kModules, "a backslash ends the text"},
        {"5\tcr\r\n", kModules, "a raw carriage return"},
        {"5\t\xff\xfe\n", kModules, "the text is not valid UTF-8"},
        {"5\t\xc0\xaf\n", kModules, "the text is not valid UTF-8"},
        {"5\tcut \xc3\n", kModules, "the text is not valid UTF-8"},
        {"1\tx\n", "save\tSAVE.ico\tyes\tyes\n",
         "modules.txt:1: error: the name \"save\" is not an upper-case"},
        {"1\tx\n", "SAVE\tSAVE.ico\tyes\n", "expected NAME, file, English yes/no and French yes/no"},
        {"1\tx\n", "SAVE\tSAVE.ico\tyes\tmaybe\n", "\"maybe\" is neither yes nor no"},
        {"1\tx\n", "SAVE\t../SAVE.ico\tyes\tyes\n", "is not a plain file name beside the list"},
        {"1\tx\n", "SAVE\t/etc/passwd\tyes\tyes\n", "is not a plain file name beside the list"},
        {"1\tx\n", "SAVE\tNOTPIC.ico\tyes\tyes\n", "neither a Windows icon file nor a Windows bitmap file"},
        {"1\tx\n", "SAVE\tMISSING.ico\tyes\tyes\n", "MISSING.ico: error: cannot be read"},
        {"1\tx\n", "SAVE\tSAVE.ico\tyes\tyes\nSAVE\tPORT.bmp\tyes\tyes\n", "the name SAVE is listed twice"},
    };
    for (const Row& row : rows) {
        const Generation run = generate(row.texts, row.modules);
        // Exactly 1, not just any failure: a tool that timed out would leave -1 here.
        EXPECT_EQ(run.exitCode, 1) << row.error;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(row.error)))
            << "expected \"" << row.error << "\", got: " << run.errors.toStdString();
    }
}

} // namespace
