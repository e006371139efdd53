// The statistics page as the user drives it: choosing a statistic, executing, clearing and saving
// its results, and the SQL script button of the network page.
#include "StatisticsFixture.h"

#include "database/NetworkStatistics.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsEquipement.h"
#include "model/clsNodarraDB.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "platform/AnsiText.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeMemoryReload.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace mainwindowtest {
namespace {

namespace db = mdlDatabaseFunctions;

// The manual clock's moment, in the general date format.
const QString kNow = QStringLiteral("7/5/2009 8:03:09 AM");

// Runs the statistics page against a small network written to the database and compares what the
// page shows or saves with what the statistic functions return for the same data. SetUp fills the
// tables and the loaded model; the helpers then choose a statistic, type its threshold and click
// the toolbar buttons. The clock stands still, so the expected text, moment included, can be built
// exactly. Prompts are answered in advance, and the errors the window displays are read from the
// fake display.
class StatisticsCommands : public StatisticsTest
{
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        // A gateway with two measured end modules, one behind a repeater, and a root hub with one.
        const qint32 c = Device(kConcentrator, QStringLiteral("0A1400000001"), QStringLiteral("Gateway"));
        const qint32 r = Device(kRepeater, QStringLiteral("0A6600000001"), QStringLiteral("Relay"));
        const qint32 h = Device(kHub, QStringLiteral("0A1C00000001"), QStringLiteral("Hub"));
        // A hub needs this row besides its device row, and the model entry below must carry the
        // same id for its name to be found.
        Exec(QStringLiteral("INSERT INTO NODARRAS (NQZ_EQP_ID, NQZ_ROLE) VALUES (%1, 1)").arg(h));
        // The hub statistics name the hubs from the loaded ones.
        auto hub = clsNodarraDB::Create();
        hub->Equipement()->lngEquipementId = h;
        hub->Equipement()->strNom = QStringLiteral("Hub");
        hub->Equipement()->setStrAdresseRadio(QStringLiteral("0A1C00000001"));
        mdlFunctions::Nodarras()->Insert(hub);
        MeasuredPath(c, Module(QStringLiteral("0A1600000001"), QStringLiteral("Meter 1")), 8);
        // The path's id is passed on so that the relay can be added to it as a hop; the other two
        // paths have none and stay direct.
        Hop(MeasuredPath(c, Module(QStringLiteral("0A1600000002"), QStringLiteral("Meter 2")), 24), r, 1, 20);
        MeasuredPath(h, Module(QStringLiteral("0A1600000003"), QStringLiteral("Meter 3")), 12);
    }

    // An end module is two rows, the device and its module record, tied by the id that the first
    // insert gives.
    qint32 Module(const QString& address, const QString& name)
    {
        const qint32 id = Device(kEndModule, address, name);
        Exec(QStringLiteral("INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID) VALUES (%1, 3)").arg(id));
        return id;
    }
    // Adds a path and marks its level as measured, which sets it apart from a path made by Path
    // alone. The path's id is returned, so that hops can be attached to it.
    qint32 MeasuredPath(qint32 parent, qint32 end, double level)
    {
        const qint32 path = Path(parent, end, level);
        Exec(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_RSSI_MAJ_MF = 1 WHERE CHR_ID = %1").arg(path));
        return path;
    }

    void Choose(int position) { frm->cmbStatisticsList->setCurrentIndex(position); }
    // Digits are typed; any other text is pasted, since the box's keys are digits only.
    void TypeThreshold(const QString& text)
    {
        // Without this the new digits would join the old ones, 50 after 50 giving 5050.
        frm->txtParam1->clear();
        // Empty text counts as digits: no key is clicked and the box stays empty, which is the
        // case for a missing threshold. A single other character, as in -5, sends the whole text
        // through insert.
        bool digits = true;
        for (const QChar c : text)
            digits = digits && c.isDigit();
        if (digits)
            QTest::keyClicks(frm->txtParam1, text);
        else
            frm->txtParam1->insert(text);
    }
    void ClickExecute() { ClickButton(frm->tlbModeStatistics, "cmdStaticticsExecute"); }
    void ClickClear() { ClickButton(frm->tlbModeStatistics, "cmdStatisticsClearResult"); }
    void ClickSave() { ClickButton(frm->tlbModeStatistics, "cmdStatisticsSaveResult"); }

    // What one run appends: the moment, the statistic's text, an empty line.
    static QString Block(const QString& text) { return kNow + kCrLf + text + kCrLf + kCrLf; }

    // Gives the path without creating the folder. A test must make it before saving, since a save
    // into a missing folder ends in an error.
    QString saveFolder() const { return testsupport::tempDir() + QStringLiteral("/saved"); }
};

TEST_F(StatisticsCommands, ThresholdBoxShowsOnlyForItsStatistic)
{
    ShowStatistics();
    ASSERT_EQ(frm->cmbStatisticsList->count(), 4);
    EXPECT_EQ(frm->cmbStatisticsList->currentIndex(), 0);
    // Starts and ends on 2, so the box is seen to appear, to hide for each of the others and to
    // appear again.
    for (int position : {2, 0, 1, 3, 2}) {
        SCOPED_TRACE(position);
        Choose(position);
        EXPECT_EQ(frm->txtParam1->isVisible(), position == 2);
        EXPECT_EQ(frm->lblParam1->isVisible(), position == 2);
    }
}

TEST_F(StatisticsCommands, EachStatisticAppendsItsTextAfterTheMoment)
{
    // The list as the window fills it holds the first four; a list holding the other two reaches
    // them too.
    frm->cmbStatisticsList->addItem(QStringLiteral("Hubs"));
    frm->cmbStatisticsList->addItem(QStringLiteral("Hub depth"));
    ShowStatistics();
    const struct
    {
        int position;
        // All six are called through one signature. The third also needs a threshold, so a lambda
        // supplies 50, the same value that is typed into the box for position 2.
        std::function<bool(colErreurs&, QString&)> statistic;
    } kCases[] = {
        {0, db::NiveauRSSIMinimal},
        {1, db::NbModulesReliesAuConcentrateur},
        {2,
         [](colErreurs& errors, QString& text) {
             qint16 threshold = 50;
             return db::ListEuipementsParRSSI(threshold, errors, text);
         }},
        {3, db::NbModulesReliesADesRepeteurs},
        {4, db::NbModulesReliesAuNodarra},
        {5, db::NbModulesReliesADesNodarras},
    };
    QString appended;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.position);
        Choose(c.position);
        if (c.position == 2) TypeThreshold(QStringLiteral("50"));
        ClickExecute();
        colErreurs errors;
        QString text;
        // The statistic is called directly on the unchanged data, so its text must equal what the
        // click has just appended.
        ASSERT_TRUE(c.statistic(errors, text)) << errors.GetString().toStdString();
        // An empty text would let the comparison below pass with nothing but the moment in the
        // results.
        ASSERT_FALSE(text.isEmpty());
        appended += Block(text);
        // The results accumulate.
        EXPECT_EQ(ResultShown(), AsShown(appended));
        // Each run must give the radio back and restore the pointer, or the next click in this
        // loop would do nothing.
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
        EXPECT_EQ(frm->MousePointer(), 0);
    }
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(StatisticsCommands, ThresholdMustBeAnIntegerFrom1To100)
{
    const QString specify = QStringLiteral("Max RSSI value (%): Please specify maximum RSSI level.");
    const QString range = QStringLiteral("Max RSSI value (%): Please enter an integer between 1 and 100.");
    // Both ends of the range are accepted, 1 and 100, and their neighbours 0 and 101 refused. Text
    // that is no number gets the range message; an empty box has its own message and is the one
    // case that moves the focus to the box.
    const struct
    {
        const char* typed;
        const QString* message; // null: the statistic runs
        bool focus;
    } kCases[] = {
        {"", &specify, true},  {"0", &range, false},  {"101", &range, false},  {"abc", &range, false},
        {"-5", &range, false}, {"1", nullptr, false}, {"100", nullptr, false},
    };
    ShowStatistics();
    Choose(2);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        testsupport::prompts().clear();
        // Results accumulate, so they are emptied for each case to be compared with a single
        // block.
        frm->rtfQueryResult->clear();
        TypeThreshold(QString::fromLatin1(c.typed));
        // Puts the focus elsewhere first. If it is in the threshold box after the click, the
        // command moved it there.
        frm->cmbStatisticsList->setFocus();
        // An answer is prepared only where a message is due, so that none is left over from the
        // cases that run.
        if (c.message) testsupport::prompts().answerMsgBox(platform::vbOK);
        ClickExecute();

        const QList<testsupport::ShownPrompt> shown = testsupport::prompts().shown();
        if (c.message) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.at(0).text, *c.message);
            EXPECT_EQ(shown.at(0).style, platform::vbExclamation);
            EXPECT_EQ(shown.at(0).title, QStringLiteral("Orvalis Monitor"));
            EXPECT_EQ(ResultShown(), QString());
        } else {
            EXPECT_TRUE(shown.isEmpty());
            qint16 threshold = qint16(QString::fromLatin1(c.typed).toInt());
            colErreurs errors;
            QString text;
            ASSERT_TRUE(db::ListEuipementsParRSSI(threshold, errors, text));
            EXPECT_EQ(ResultShown(), AsShown(Block(text)));
        }
        EXPECT_EQ(frm->focusWidget() == frm->txtParam1, c.focus);
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(StatisticsCommands, NothingRunsWhileTheRadioIsBusy)
{
    ShowStatistics();
    // The threshold is empty here, which would bring up a message if the command got as far as
    // checking it.
    Choose(2); // not even the threshold is looked at
    mdlGlobalVars::blnRadioBusy() = true;
    ClickExecute();
    EXPECT_EQ(ResultShown(), QString());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
    // The command did not take the radio, so it must not release it: the flag stays as the other
    // user left it.
    EXPECT_TRUE(mdlGlobalVars::blnRadioBusy());

    colErreurs errors;
    // Called directly, a refusal is a false result with no error recorded. A run that fails
    // returns true instead, as the failure test shows.
    EXPECT_FALSE(frm->cmdStaticticsExecute(errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(ResultShown(), QString());
}

TEST_F(StatisticsCommands, FailedStatisticShowsItsErrorsAndAppendsNothing)
{
    ShowStatistics();
    // Text put there beforehand proves that a failure neither appends to the results nor clears
    // them.
    frm->rtfQueryResult->setPlainText(QStringLiteral("Earlier"));
    // Without a database every statistic fails.
    mdlDatabaseFunctions::ResetState();
    colErreurs errors;
    EXPECT_TRUE(frm->cmdStaticticsExecute(errors));
    // One display for the whole failure, its first record naming the procedure in which the query
    // failed. The command still returns true, having shown the errors itself.
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_FALSE(display.shown.at(0).isEmpty());
    EXPECT_EQ(display.shown.at(0).at(0).procedure, QStringLiteral("ExecuteQueryString"));
    EXPECT_EQ(ResultShown(), QStringLiteral("Earlier"));
    // The clean-up must happen on the failing path too; a flag left set would block every later
    // run.
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    EXPECT_EQ(frm->MousePointer(), 0);

    // No entry chosen: no statistic, nothing shown.
    display.shown.clear();
    // An index of -1 means no selection. The command returns true without calling a statistic, so
    // even the missing database goes unnoticed.
    frm->cmbStatisticsList->setCurrentIndex(-1);
    colErreurs none;
    EXPECT_TRUE(frm->cmdStaticticsExecute(none));
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_EQ(ResultShown(), QStringLiteral("Earlier"));
}

TEST_F(StatisticsCommands, ClearEmptiesTheResults)
{
    ShowStatistics();
    ClickExecute();
    ASSERT_FALSE(ResultShown().isEmpty());
    ClickClear();
    EXPECT_EQ(ResultShown(), QString());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(StatisticsCommands, SavedFileTakesTheTextExtension)
{
    // The extension is added unless the name already ends in exactly .txt, in lower case. Hence
    // report.TXT becomes report.TXT.txt, and report.txt. with its final dot becomes
    // report.txt..txt.
    const struct
    {
        const char* chosen;
        const char* written;
    } kCases[] = {
        {"report", "report.txt"},         {"report.txt", "report.txt"},
        {"report.TXT", "report.TXT.txt"}, {"report.Txt", "report.Txt.txt"},
        {"report.csv", "report.csv.txt"}, {"report.txt.", "report.txt..txt"},
    };
    ShowStatistics();
    frm->rtfQueryResult->setPlainText(QStringLiteral("Relevé\tété\nLine 2"));
    // Windows-1252 text with CR LF between the lines.
    const QByteArray expected("Relev\xE9\t\xE9t\xE9\r\nLine 2");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.chosen);
        // Starts each case with an empty folder, so the listing below proves that one file was
        // written and under which name.
        QDir(saveFolder()).removeRecursively();
        QDir().mkpath(saveFolder());
        testsupport::prompts().clear();
        testsupport::prompts().answerSaveFile(saveFolder() + QLatin1Char('/') + QLatin1String(c.chosen));
        ClickSave();
        ASSERT_EQ(testsupport::prompts().shown().size(), 1);
        EXPECT_EQ(testsupport::prompts().shown().at(0).kind, QStringLiteral("Save"));
        EXPECT_EQ(testsupport::prompts().lastFileFilter(), QStringLiteral("Texte (*.txt)|*.txt"));
        EXPECT_EQ(QDir(saveFolder()).entryList(QDir::Files), QStringList{QLatin1String(c.written)});
        EXPECT_EQ(testsupport::readFile(saveFolder() + QLatin1Char('/') + QLatin1String(c.written)),
                  expected);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// The expected bytes come from the statistics' own texts and not from the box, so the file must
// keep both blocks with their moments and the empty lines after them. The first click uses
// position 0, which is selected when the page opens.
TEST_F(StatisticsCommands, SavedFileHoldsTheResultsAsAppended)
{
    ShowStatistics();
    ClickExecute();
    Choose(1);
    ClickExecute();
    QString first, second;
    colErreurs errors;
    ASSERT_TRUE(db::NiveauRSSIMinimal(errors, first));
    ASSERT_TRUE(db::NbModulesReliesAuConcentrateur(errors, second));
    const QString file = saveFolder() + QStringLiteral("/results.txt");
    QDir().mkpath(saveFolder());
    testsupport::prompts().answerSaveFile(file);
    ClickSave();
    EXPECT_EQ(testsupport::readFile(file), platform::toCodePage(Block(first) + Block(second)));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(StatisticsCommands, SaveReplacesAnExistingFileWithoutAsking)
{
    ShowStatistics();
    // The old text is longer than the new one, so bytes left behind by an overwrite without
    // truncation would show up in the comparison.
    const QString file =
        testsupport::writeFile(saveFolder() + QStringLiteral("/old.txt"), "a longer earlier text");
    frm->rtfQueryResult->setPlainText(QStringLiteral("New"));
    testsupport::prompts().answerSaveFile(file);
    ClickSave();
    EXPECT_EQ(testsupport::readFile(file), QByteArray("New"));
    // The file dialog is the single prompt: no question about replacing follows it.
    EXPECT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_TRUE(display.shown.isEmpty());
}

// An empty file name stands for a cancelled dialog. The name from the first save must not be used
// in its place, so first.txt has to keep its first text and stay the only file in the folder.
TEST_F(StatisticsCommands, CancelWritesNothingAlsoAfterAnEarlierSave)
{
    ShowStatistics();
    QDir().mkpath(saveFolder());
    frm->rtfQueryResult->setPlainText(QStringLiteral("First"));
    testsupport::prompts().answerSaveFile(saveFolder() + QStringLiteral("/first"));
    ClickSave();
    ASSERT_EQ(testsupport::readFile(saveFolder() + QStringLiteral("/first.txt")), QByteArray("First"));

    frm->rtfQueryResult->setPlainText(QStringLiteral("Second"));
    testsupport::prompts().answerSaveFile(QString());
    ClickSave();
    colErreurs errors;
    testsupport::prompts().answerSaveFile(QString());
    // The same cancel through the command itself: it counts as success and leaves no error.
    EXPECT_TRUE(frm->cmdStatisticsSaveResultClick(errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(QDir(saveFolder()).entryList(QDir::Files), QStringList{QStringLiteral("first.txt")});
    EXPECT_EQ(testsupport::readFile(saveFolder() + QStringLiteral("/first.txt")), QByteArray("First"));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(StatisticsCommands, SaveIntoAFolderThatCannotBeWrittenGivesOneRecord)
{
    // A plain file used as a folder in the second case, so the path below it cannot be created.
    const QString aFile = testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/plain"), "x");
    const struct
    {
        const char* name;
        QString chosen;
    } kCases[] = {
        {"missing folder", testsupport::tempDir() + QStringLiteral("/missing/report")},
        {"below a file", aFile + QStringLiteral("/report")},
        {"system folder", QStringLiteral("/proc/report")},
    };
    ShowStatistics();
    frm->rtfQueryResult->setPlainText(QStringLiteral("Text"));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        display.shown.clear();
        testsupport::prompts().answerSaveFile(c.chosen);
        ClickSave();
        ASSERT_EQ(display.shown.size(), 1);
        ASSERT_EQ(display.shown.at(0).size(), 1);
        const testsupport::ShownError& record = display.shown.at(0).at(0);
        EXPECT_EQ(record.procedure, QStringLiteral("cmdStatisticsSaveResultClick"));
        EXPECT_EQ(record.module, QStringLiteral("frmParameters"));
        EXPECT_NE(record.number, 0);
        // The message names the file actually tried, with the extension already added, not the
        // name as chosen.
        EXPECT_TRUE(record.description.contains(c.chosen + QStringLiteral(".txt")));
        EXPECT_FALSE(QFileInfo::exists(c.chosen + QStringLiteral(".txt")));
    }
}

TEST_F(StatisticsCommands, PageWithResults)
{
    ShowStatistics();
    ClickExecute();
    const QString first = ResultShown();
    Choose(3);
    ClickExecute();
    // Both results stay listed, the second after the first.
    EXPECT_FALSE(first.isEmpty());
    // The earlier results must remain unchanged at the front, with the new block growing the text
    // behind them.
    EXPECT_TRUE(ResultShown().startsWith(first));
    EXPECT_GT(ResultShown().size(), first.size());
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_TRUE(SaveShot(frm.get(), QStringLiteral("mainwindow_statistics_queries")));
}

// Clicks the SQL button with a script file as the answer to its prompt, then looks at the tables,
// the number of model reloads and the errors displayed. The reload is a fake that counts its calls
// and can be told to fail, so no real model is loaded.
class SqlButton : public StatisticsTest
{
protected:
    // Every script gets the same path, so a second one in a test takes the place of the first.
    QString Script(const QByteArray& text)
    {
        return testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/script.sql"), text);
    }
    void ClickWithScript(const QString& path)
    {
        // The answer must be waiting before the click, because the prompt comes up while the click
        // is being handled.
        testsupport::prompts().answerInput(path);
        ClickSql();
    }

    testsupport::FakeMemoryReload reload;
};

TEST_F(SqlButton, ScriptRunsAndTheModelIsReloaded)
{
    ShowWithClientArea(9600, 7500);
    // One statement to a line; lines starting with // or # and empty lines are skipped. The UPDATE
    // finds its row only if the INSERT above it has run, so the final name also proves the order.
    const QString path = Script(
        "// two devices\n"
        "INSERT INTO EQUIPEMENTS (EQP_TEQ_ID, EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, '0A1400000001', 'C')\n"
        "# and a name\n"
        "\n"
        "UPDATE EQUIPEMENTS SET EQP_NOM = 'Gateway' WHERE EQP_ADRESSE_RADIO = '0A1400000001'\n");
    ClickWithScript(path);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '0A1400000001'")),
        QVariant(QStringLiteral("Gateway")));
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_TRUE(display.shown.isEmpty());

    // A reload that fails is not shown.
    reload.fail = true;
    ClickWithScript(Script("UPDATE EQUIPEMENTS SET EQP_NOM = 'Renamed'\n"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS")), QVariant(QStringLiteral("Renamed")));
    // The failing reload is counted as well: it was attempted, and the renamed row stays in the
    // database.
    EXPECT_EQ(reload.reloads, 2);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(SqlButton, FailingLineLeavesTheDatabaseAndReloadsNothing)
{
    ShowWithClientArea(9600, 7500);
    Device(kConcentrator, QStringLiteral("0A1400000001"), QStringLiteral("Gateway"));
    const QStringList before = NetworkRows();
    // A script is applied whole or not at all. In the first case two valid statements run before
    // the bad one and must be undone; in the second the DELETE after the bad line must leave the
    // devices in place.
    const struct
    {
        const char* name;
        QByteArray script;
    } kCases[] = {
        {"failing last line", "UPDATE EQUIPEMENTS SET EQP_NOM = 'Changed'\n"
                              "INSERT INTO EQUIPEMENTS (EQP_TEQ_ID, EQP_NOM) VALUES (3, 'R')\n"
                              "INSERT INTO NO_SUCH_TABLE VALUES (1)\n"},
        {"failing first line", "DELETE FROM NOWHERE\nDELETE FROM EQUIPEMENTS\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        display.shown.clear();
        ClickWithScript(Script(c.script));
        // Compared with the rows from before the loop in each case, so a change left by the first
        // script would also show in the second.
        EXPECT_EQ(NetworkRows(), before);
        EXPECT_EQ(reload.reloads, 0);
        EXPECT_EQ(display.shown.size(), 1);
    }
    // No path given: nothing runs, nothing is reloaded.
    display.shown.clear();
    // The prompt is answered with false and no path, as when the user cancels it.
    testsupport::prompts().answerInput(QString(), false);
    ClickSql();
    EXPECT_EQ(NetworkRows(), before);
    EXPECT_EQ(reload.reloads, 0);
}

} // namespace
} // namespace mainwindowtest
