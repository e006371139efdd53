/*
 * Runs the application log and the INI reader against real files in the test program folder and
 * compares what comes out byte for byte. Log entries pass one of two process-wide switches, get a
 * stamp from the test clock and are appended to a single file; error records added to a colErreurs
 * reach the same file through the error switch. Because the switches outlive a test, the fixture
 * turns both off before and after each one, and a test sets them before it logs. The INI cases
 * write a file first where they need one, then ask for a key with a default to fall back on.
 */
#include "core/colErreurs.h"
#include "core/mdlINIFiles.h"
#include "core/mdlLog.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "support/TestEnvironment.h"
#include "support/UnreadableFiles.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The test clock's time in the en_US general date format.
const QByteArray kStamp = "7/5/2009 8:03:09 AM";

QString LogFile()
{
    return testsupport::programFolder() + QStringLiteral("/OrvalisMonitor.log");
}

class LogTest : public ::testing::Test
{
protected:
    void SetUp() override { SetSwitches(false, false); }
    void TearDown() override { SetSwitches(false, false); }
    // Both switches are set together, so a test can't inherit one of them from an earlier call.
    static void SetSwitches(bool info, bool error)
    {
        mdlLog::blnInfoLog = info;
        mdlLog::blnErrorLog = error;
    }
};

} // namespace

TEST_F(LogTest, TheLogIsTheProgramFoldersOrvalisMonitorLog)
{
    EXPECT_EQ(mdlLog::LogFilePath(), LogFile());
}

// The record added to colErreurs is part of the check: adding one logs it by itself when the error
// switch is on, so that path has to respect the switch as well.
TEST_F(LogTest, SwitchesOffWriteNothing)
{
    mdlLog::LogInfo(QStringLiteral("info"));
    mdlLog::LogError(QStringLiteral("error"));
    colErreurs errors;
    errors.Add(13, QStringLiteral("Type mismatch"), QStringLiteral("mdlMain"), QStringLiteral("Main"),
               QString());
    // With nothing to write the file must not even be created; an empty log would fail here.
    EXPECT_FALSE(QFile::exists(LogFile()));
}

TEST_F(LogTest, EachSwitchLetsOnlyItsOwnLinesThrough)
{
    struct Row
    {
        bool info;
        bool error;
        QByteArray expected;
    };
    // An entry is a quote, the stamp, the marker, the text, a closing quote and CR LF. With both
    // switches on the two entries follow in the order of the calls.
    const QList<Row> rows = {
        {true, false, "\"" + kStamp + ":INF - info\"\r\n"},
        {false, true, "\"" + kStamp + ":ERR - error\"\r\n"},
        {true, true, "\"" + kStamp + ":INF - info\"\r\n\"" + kStamp + ":ERR - error\"\r\n"},
    };
    for (const Row& row : rows) {
        // Entries are appended, so without this the second row would still find the first row's
        // INF line in front of its own.
        QFile::remove(LogFile());
        SetSwitches(row.info, row.error);
        mdlLog::LogInfo(QStringLiteral("info"));
        mdlLog::LogError(QStringLiteral("error"));
        EXPECT_EQ(testsupport::readFile(LogFile()), row.expected) << row.info << row.error;
    }
}

// A null text is still an entry: the line ends right after the "- " of the marker, with its
// closing quote in place.
TEST_F(LogTest, AnEmptyInformationTextLeavesTheStampAndMarkerAlone)
{
    SetSwitches(true, false);
    mdlLog::LogInfo(QString());
    EXPECT_EQ(testsupport::readFile(LogFile()), "\"" + kStamp + ":INF - \"\r\n");
}

TEST_F(LogTest, EntriesAreAppendedAndQuotesAndLineBreaksWrittenAsTheyAre)
{
    // Content that was there before the first entry has to survive, which shows that the log isn't
    // truncated when it is opened.
    testsupport::writeFile(LogFile(), "earlier entry\r\n");
    SetSwitches(true, false);
    mdlLog::LogInfo(QStringLiteral("--- -- - Application START - -- ---"));
    // 61000 ms is a minute and a second, so the stamp moves from 8:03:09 to 8:04:10. This shows
    // that the time is taken for each entry, not once.
    testsupport::clock().advance(61000);
    // Inner quotes aren't doubled and the line break stays, so one entry can span several lines of
    // the file. Code that reads the log can't take a line for an entry.
    mdlLog::LogInfo(QStringLiteral("say \"hello\"\r\nsecond line"));
    EXPECT_EQ(testsupport::readFile(LogFile()),
              "earlier entry\r\n\"" + kStamp +
                  ":INF - --- -- - Application START - -- ---\"\r\n"
                  "\"7/5/2009 8:04:10 AM:INF - say \"hello\"\r\nsecond line\"\r\n");
}

// The é must be the single byte E9 and not the two bytes of UTF-8. The expected literal is split
// after \xE9 because the "e" that follows is a hexadecimal digit and would be taken into the
// escape.
TEST_F(LogTest, TheLogIsWrittenInTheAnsiCodePage)
{
    SetSwitches(true, false);
    mdlLog::LogInfo(QStringLiteral("Source de données"));
    EXPECT_EQ(testsupport::readFile(LogFile()), "\"" + kStamp +
                                                    ":INF - Source de donn\xE9"
                                                    "es\"\r\n");
}

TEST_F(LogTest, AnErrorRecordReachesTheLogAsSevenLines)
{
    SetSwitches(false, true);
    colErreurs errors;
    // No LogError call is needed, since Add writes the record itself. Each of the seven fields
    // ends in CR LF, which leaves the entry's closing quote on a line of its own. The stamp in
    // front comes from the clock, the DateHeure value from the text given here.
    errors.Add(13, QStringLiteral("Type mismatch"), QStringLiteral("mdlMain"), QStringLiteral("Main"),
               QStringLiteral("7/5/2009 8:03:09 AM"), false);
    EXPECT_EQ(testsupport::readFile(LogFile()), "\"" + kStamp +
                                                    ":ERR - NumError:13\r\n"
                                                    "NumErreurOracle:\r\n"
                                                    "Description:Type mismatch\r\n"
                                                    "Module:mdlMain\r\n"
                                                    "Fonction:Main\r\n"
                                                    "DateHeure:7/5/2009 8:03:09 AM\r\n"
                                                    "ErreurDatabase:False\r\n"
                                                    "\"\r\n");
}

TEST_F(LogTest, ALogThatCannotBeWrittenIsDroppedAndTheCallerCarriesOn)
{
    // The program folder lies below a plain file: the log cannot be opened.
    const QString blocker = testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/blocker"), "x");
    qputenv("ORVALIS_PROGRAM_FOLDER", (blocker + QStringLiteral("/program")).toLocal8Bit());
    SetSwitches(true, true);
    // WriteLogLine is the one call here that reports the failure. The caller supplies the marker,
    // so the text starts with ":INF - ".
    EXPECT_FALSE(mdlLog::WriteLogLine(QStringLiteral(":INF - lost")));
    mdlLog::LogInfo(QStringLiteral("lost"));
    colErreurs errors;
    // The error switch is on while the log can't be opened; the record must be kept and handed
    // back all the same.
    const auto record = errors.AddBusiness(QStringLiteral("still recorded"), QStringLiteral("mdlTest"),
                                           QStringLiteral("Test"));
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(record->szDescription(), QStringLiteral("still recorded"));
}

namespace {

struct IniCase
{
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    std::optional<QByteArray> content; // nothing: no file
    // Given to ReadINI as it stands, backslashes included, while the test creates the file under
    // the platform's own form of the path.
    QString fileName;
    QString section;
    QString key;
    QString expected;
};

class ReadINITest : public ::testing::TestWithParam<IniCase>
{
};

const QString kIni = QStringLiteral("OrvalisMonitor.ini");
const QString kLog = QStringLiteral("LOG");
const QString kInfo = QStringLiteral("InfoActivate");
const QString kDefault = QStringLiteral("0");

} // namespace

// The file name is relative: ReadINI has to look it up in the program folder, where the test has
// just written it.
TEST_P(ReadINITest, GivesTheValueOrTheDefault)
{
    const IniCase& c = GetParam();
    if (c.content)
        testsupport::writeFile(
            testsupport::programFolder() + QLatin1Char('/') + platform::nativePath(c.fileName), *c.content);
    EXPECT_EQ(mdlINIFiles::ReadINI(c.section, c.key, c.fileName, kDefault), c.expected);
}

// A key with nothing after "=" counts as missing and gives the default. The 300 and 254 character
// rows fix the limit from both sides: 254 characters come back whole, and what lies beyond is
// dropped without an error. A name with a leading dot is a hidden file and is not read, though it
// exists and holds the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadINITest,
    ::testing::Values(
        IniCase{"NoFile", std::nullopt, kIni, kLog, kInfo, kDefault},
        IniCase{"ValuePresent", QByteArray("[LOG]\r\nInfoActivate=1\r\nErrorActivate=0\r\n"), kIni, kLog,
                kInfo, QStringLiteral("1")},
        IniCase{"OtherKeyOfTheSection", QByteArray("[LOG]\r\nInfoActivate=1\r\nErrorActivate=True\r\n"), kIni,
                kLog, QStringLiteral("ErrorActivate"), QStringLiteral("True")},
        IniCase{"EmptyValue", QByteArray("[LOG]\r\nInfoActivate=\r\n"), kIni, kLog, kInfo, kDefault},
        IniCase{"MissingKey", QByteArray("[LOG]\r\nErrorActivate=1\r\n"), kIni, kLog, kInfo, kDefault},
        IniCase{"MissingSection", QByteArray("[OTHER]\r\nInfoActivate=1\r\n"), kIni, kLog, kInfo, kDefault},
        IniCase{"ValueOf300CharactersIsCutTo254", "[LOG]\r\nInfoActivate=" + QByteArray(300, 'x') + "\r\n",
                kIni, kLog, kInfo, QString(254, QLatin1Char('x'))},
        IniCase{"ValueOf254CharactersIsWhole", "[LOG]\r\nInfoActivate=" + QByteArray(254, 'y') + "\r\n", kIni,
                kLog, kInfo, QString(254, QLatin1Char('y'))},
        IniCase{"HiddenFileCountsAsMissing", QByteArray("[LOG]\r\nInfoActivate=1\r\n"),
                QStringLiteral(".OrvalisMonitor.ini"), kLog, kInfo, kDefault},
        IniCase{"FileNameInWindowsFormIsFoundInItsSubfolder", QByteArray("[LOG]\r\nInfoActivate=1\r\n"),
                QStringLiteral("Config\\OrvalisMonitor.ini"), kLog, kInfo, QStringLiteral("1")}),
    [](const ::testing::TestParamInfo<IniCase>& info) { return std::string(info.param.name); });

TEST(ReadINI, WhatIsNotAWholeRegularFileGivesTheDefault)
{
    // Each named as the INI file in the program folder, in a subfolder of its own.
    const QString folder = testsupport::programFolder() + QStringLiteral("/odd");
    for (const testsupport::UnreadableFile& f :
         testsupport::unreadableFiles(folder, platform::kMaxIniFileBytes)) {
        // Samples outside the folder can't be named through the "odd\" prefix below, so they are
        // passed over.
        if (!f.path.startsWith(folder)) continue;
        SCOPED_TRACE(f.what.toStdString());
        EXPECT_EQ(mdlINIFiles::ReadINI(kLog, kInfo, QStringLiteral("odd\\") + QFileInfo(f.path).fileName(),
                                       kDefault),
                  kDefault);
    }
    // Just within the bound it is read.
    QByteArray content = "[LOG]\r\nInfoActivate=1\r\n";
    // Pads the file to exactly kMaxIniFileBytes, so the limit itself is still allowed. The key
    // stands before the padding, which is one long line starting with ";", a comment in an INI
    // file.
    content += QByteArray(int(platform::kMaxIniFileBytes) - content.size(), ';');
    testsupport::writeFile(testsupport::programFolder() + QStringLiteral("/") + kIni, content);
    EXPECT_EQ(mdlINIFiles::ReadINI(kLog, kInfo, kIni, kDefault), QStringLiteral("1"));
}
