// The user's SQL script: checked whole, run in one transaction, undone at its first failure.
#include "TableFillFixture.h"

#include "core/mdlMain.h"
#include "database/SqlScriptFile.h"

namespace db = mdlDatabaseFunctions;

using dbtest::TableFillTest;

// Each script is run by ImportSQLFile from a path typed at a prompt, and CIVILITES shows what is
// left of it. A failing line undoes the lines before it, so a false result always goes with an
// empty list here.
TEST_F(TableFillTest, AScriptRunsItsLinesInOneTransactionAndTheFirstFailureUndoesThemAll)
{
    struct Case
    {
        const char* what;
        QByteArray script;
        bool result;
        QStringList civilities;
    };
    // The cases also fix how a script is split. A line may end in CR, LF or both, and a comment
    // marker counts only as the first character of its line, so "Mme # not a comment" is kept
    // whole and an indented // makes the script fail. The byte E9 is an é in ANSI text and is not
    // valid UTF-8 at that place.
    const QList<Case> cases = {
        {"third line fails",
         "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.')\r\n"
         "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (2, 'Mme')\r\n"
         "INSERT INTO NO_SUCH_TABLE VALUES (1)\r\n"
         "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (3, 'never')\r\n",
         false,
         {}},
        {"comments and blank lines only", "// a comment\n# another\n\n   \n//\n", true, {}},
        {"statements between comments, any line end",
         "// set up\nINSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.')\r# two\r"
         "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (2, 'Mme # not a comment')",
         true,
         {QStringLiteral("M."), QStringLiteral("Mme # not a comment")}},
        {"a marker after blanks is no comment",
         "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.')\n  // indented\n",
         false,
         {}},
        {"two statements on one line",
         "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.'); DELETE FROM SECTEURS\n",
         false,
         {}},
        {"ANSI text",
         "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'Mlle \xE9')\n",
         true,
         {QStringLiteral("Mlle é")}},
    };
    // Kept to show that the DELETE FROM SECTEURS put behind a semicolon never took effect.
    const QStringList sectors = FullSnapshot().filter(QStringLiteral("SECTEURS:"));
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM CIVILITES"));
        display.shown.clear();
        // The answer has to be waiting before ImportSQLFile asks for the path.
        testsupport::prompts().answerInput(Script(c.script));
        EXPECT_EQ(db::ImportSQLFile(), c.result) << c.what;
        EXPECT_EQ(Civilities(), c.civilities) << c.what;
        EXPECT_FALSE(db::InTransaction()) << c.what;
        if (c.result) {
            EXPECT_TRUE(display.shown.isEmpty()) << c.what;
        } else {
            ASSERT_EQ(display.shown.size(), 1) << c.what;
            // One window with one record: a failure is reported once, not again by each level it
            // passes through.
            EXPECT_EQ(display.shown.at(0).size(), 1) << c.what;
        }
    }
    EXPECT_EQ(FullSnapshot().filter(QStringLiteral("SECTEURS:")), sectors);
    const auto& asked = testsupport::prompts().shown().last();
    EXPECT_EQ(asked.text, QStringLiteral("Introduce SQL Path:"));
    EXPECT_EQ(asked.title, mdlMain::GetAppTitle());
}

TEST_F(TableFillTest, AScriptThatCannotBeHadIsShownAsAFailure)
{
    struct Case
    {
        const char* what;
        bool ok;
        QString answer;
        int number;
    };
    // Cancelling and confirming an empty path give the same error, while a path that leads nowhere
    // has its own.
    for (const Case& c : {Case{"cancelled", false, QString(), vb::errInvalidCall},
                          Case{"empty answer", true, QString(), vb::errInvalidCall},
                          Case{"missing file", true, testsupport::tempDir() + QStringLiteral("/none.sql"),
                               vb::errFileNotFound}}) {
        display.shown.clear();
        testsupport::prompts().answerInput(c.answer, c.ok);
        EXPECT_FALSE(db::ImportSQLFile()) << c.what;
        ASSERT_EQ(display.shown.size(), 1) << c.what;
        ASSERT_EQ(display.shown.at(0).size(), 1) << c.what;
        EXPECT_TRUE(display.shown.at(0).at(0).description.startsWith(vb::errorDescription(c.number)))
            << c.what;
    }
}

// The script used to report success when its transaction could not begin, though nothing ran.
TEST_F(TableFillTest, AScriptWhoseTransactionCannotBeginOrCommitIsAFailure)
{
    const QString script = Script("INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.')\n");
    colErreurs errors;
    // With the connection closed the transaction cannot begin; Open() below restores it for the
    // second half.
    ASSERT_TRUE(db::CloseDatabaseConnection(errors));
    testsupport::prompts().answerInput(script);
    EXPECT_FALSE(db::ImportSQLFile());
    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_TRUE(Open());

    // Another program writing the file keeps the script from taking the write lock.
    display.shown.clear();
    QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
    // A second connection, under its own name, to the same file plays the other program.
    reader.setDatabaseName(path);
    ASSERT_TRUE(reader.open());
    {
        QSqlQuery q(reader);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without any row being written.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        testsupport::prompts().answerInput(script);
        EXPECT_FALSE(db::ImportSQLFile());
        EXPECT_FALSE(db::InTransaction());
        ASSERT_EQ(display.shown.size(), 1);
        ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
    }
    reader.close();
    // The query is already gone with its scope; this handle has to be dropped too, because Qt
    // expects no user of a connection when removeDatabase is called.
    reader = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    EXPECT_EQ(Count(QStringLiteral("CIVILITES")), 0);
}
