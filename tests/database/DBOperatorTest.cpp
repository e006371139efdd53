/*
 * Checks the table reads of clsDBOperator: counting, fetching the rows that match a literal, and
 * finding which candidates a column holds. The fixture opens the shared connection and seeds a few
 * rows whose quotes would upset carelessly built SQL; the expected numbers follow from them.
 * Operators are temporaries that read apart from the shared connection, yet cannot work once it
 * has been reset. Outputs start with a dummy value, so a list that was emptied can be told from
 * one left alone. Tests that expect message boxes queue the answers before the call.
 */
#include "DatabaseFixture.h"

#include "database/clsDBOperator.h"
#include "platform/PromptService.h"

#include <algorithm>

using dbtest::DatabaseTest;
namespace db = mdlDatabaseFunctions;

class DBOperator : public DatabaseTest
{
protected:
    // The base SetUp must run first, as it installs the copy that Open then connects to. The seed
    // gives equipment 7 three materials, indexed M, s and O after the first letter of each
    // reference.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(Open());
        for (const QString& reference :
             {QStringLiteral("M-1"), QStringLiteral("say \"hi\""), QStringLiteral("O'Brien")})
            Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF) VALUES (?,?,?)"),
                 {Param(adInteger, 7), Param(adChar, reference.left(1)), Param(adChar, reference)});
        Exec(QStringLiteral(
                 "INSERT INTO EQUIPEMENTS (EQP_TEQ_ID, EQP_ADRESSE_RADIO, EQP_NOM) VALUES (2, ?, ?)"),
             {Param(adChar, QStringLiteral("0116A1B2C3D4")), Param(adChar, QStringLiteral("O'Brien"))});
    }
};

TEST_F(DBOperator, CountsAllRowsOrThoseWhoseColumnHoldsExactlyTheValue)
{
    struct Row
    {
        QString value;
        int count;
    };
    // The last value would match all three rows if it were pasted between double quotes; compared
    // as plain data it matches none.
    const QList<Row> rows = {
        {QString(), 3},
        {QStringLiteral("say \"hi\""), 1},
        {QStringLiteral("O'Brien"), 1},
        {QStringLiteral("M-2"), 0},
        {QStringLiteral("\" OR \"1\"=\"1"), 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(clsDBOperator().Count(row.value, QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF")),
                  row.count)
            << row.value.toStdString();
    EXPECT_EQ(clsDBOperator().Count(QString(), QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF")), 3);
}

// A count that cannot run is told apart from an empty table, and shown once.
TEST_F(DBOperator, ACountThatCannotRunGivesMinusOneAndIsShown)
{
    ASSERT_TRUE(testsupport::registerLanguageModules());
    const struct
    {
        const char* table;
        const char* column;
    } cases[] = {
        {"NO_SUCH_TABLE", "X"},
        {"MATERIELS", "NO_SUCH_COLUMN"},
        {"MATERIELS; DROP TABLE MATERIELS", "MTS_REF"},
    };
    // One box is answered per case, so three cases must show exactly three prompts.
    for (const auto& row : cases) {
        testsupport::prompts().answerMsgBox(platform::vbOK);
        EXPECT_EQ(clsDBOperator().Count(QString(), QLatin1String(row.table), QLatin1String(row.column)),
                  clsDBOperator::kCountFailed)
            << row.table;
    }
    EXPECT_EQ(testsupport::prompts().shown().size(), 3);
    // The third case carried a DROP TABLE in the table name, so finding the three rows again
    // proves that it never ran.
    EXPECT_EQ(clsDBOperator().Count(QString(), QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF")), 3);
}

TEST_F(DBOperator, ReadsTheRowsWhoseColumnEqualsTheLiteral)
{
    // The dummy row must disappear: a read that finds nothing succeeds and empties the list.
    QList<QVariantList> rows = {{1}};
    EXPECT_TRUE(clsDBOperator().ReadRowByCol(QStringLiteral("'FFFFFFFFFFFF'"), QStringLiteral("EQUIPEMENTS"),
                                             QStringLiteral("EQP_ADRESSE_RADIO"), rows));
    EXPECT_TRUE(rows.isEmpty());

    // The value is passed as a finished SQL literal, with its own quotes and the inner apostrophe
    // doubled; a number such as 3 goes without quotes.
    ASSERT_TRUE(clsDBOperator().ReadRowByCol(QStringLiteral("'O''Brien'"), QStringLiteral("EQUIPEMENTS"),
                                             QStringLiteral("EQP_NOM"), rows));
    ASSERT_EQ(rows.size(), 31); // every column of EQUIPEMENTS
    // The result is ordered by column, then row: 31 columns with one value each, so
    // rows.at(6).at(0) is the seventh column of the first row found.
    ASSERT_EQ(rows.at(0).size(), 1);
    EXPECT_EQ(rows.at(6).at(0), QVariant(QStringLiteral("0116A1B2C3D4")));

    ASSERT_TRUE(clsDBOperator().ReadRowByCol(QStringLiteral("3"), QStringLiteral("TYPES_EQUIPEMENT"),
                                             QStringLiteral("TEQ_ID"), rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).at(0), QVariant(QStringLiteral("Répéteur")));

    // Unlike an empty result, a failed read leaves the caller's list as it was.
    rows = {{1}};
    EXPECT_FALSE(clsDBOperator().ReadRowByCol(QStringLiteral("1"), QStringLiteral("NO_SUCH_TABLE"),
                                              QStringLiteral("X"), rows));
    EXPECT_EQ(rows, QList<QVariantList>({{1}}));
}

TEST_F(DBOperator, ReadsWhichCandidatesAColumnHoldsEachOnce)
{
    // Adds a second equipment id to the column, so 7 appears three times and 9 once, and puts a
    // Null among the references.
    Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF) VALUES (9, 'B', NULL)"));
    QVariantList candidates;
    for (int id = 1; id <= 1200; ++id) // more than one statement's worth
        candidates.append(id);
    QVariantList held = {1};
    ASSERT_TRUE(clsDBOperator().ReadValuesHeld(QStringLiteral("MATERIELS"), QStringLiteral("MTS_MFX_EQP_ID"),
                                               candidates, held));
    QList<int> ids;
    for (const QVariant& value : held)
        ids.append(value.toInt());
    // Sorted so that the check does not depend on the order in which the values come back.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{7, 9})) << "7 is held three times";
    ASSERT_TRUE(clsDBOperator().ReadValuesHeld(QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF"),
                                               {QStringLiteral("O'Brien"), QStringLiteral("M-2")}, held));
    EXPECT_EQ(held, QVariantList({QStringLiteral("O'Brien")}));
    // No candidates is a valid question: it succeeds and clears the value left by the previous
    // call.
    ASSERT_TRUE(
        clsDBOperator().ReadValuesHeld(QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF"), {}, held));
    EXPECT_TRUE(held.isEmpty());

    held = {1};
    EXPECT_FALSE(
        clsDBOperator().ReadValuesHeld(QStringLiteral("NO_SUCH_TABLE"), QStringLiteral("X"), {1}, held));
    EXPECT_FALSE(
        clsDBOperator().ReadValuesHeld(QStringLiteral("MATERIELS"), QStringLiteral("1; DROP"), {1}, held));
    // Neither the unknown table nor the malformed column name may touch the output.
    EXPECT_EQ(held, QVariantList({1}));
}

TEST_F(DBOperator, ReadsBesideAnOpenTransactionOfTheSharedConnection)
{
    colErreurs errors;
    ASSERT_TRUE(db::BeginTransaction(errors));
    Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF) VALUES (8, 'A', 'New')"));
    // Still 3, because the row written above is uncommitted. The reads must also go through while
    // the write transaction is open; the count becomes 4 after the commit.
    EXPECT_EQ(clsDBOperator().Count(QString(), QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF")), 3);
    QList<QVariantList> rows;
    EXPECT_TRUE(clsDBOperator().ReadRowByCol(QStringLiteral("'M-1'"), QStringLiteral("MATERIELS"),
                                             QStringLiteral("MTS_REF"), rows));
    EXPECT_FALSE(rows.isEmpty());
    ASSERT_TRUE(db::CommitTransaction(errors));
    EXPECT_EQ(clsDBOperator().Count(QString(), QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF")), 4);
}

TEST_F(DBOperator, ADatabaseThatCannotBeOpenedIsReportedTwice)
{
    ASSERT_TRUE(testsupport::registerLanguageModules());
    db::ResetState(); // no shared connection: no database name
    const QString title = mdlResources::GetResString(9000);
    ASSERT_FALSE(title.isEmpty());

    // Each failing call shows two boxes, so two answers are queued before each: four prompts in
    // all.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_EQ(clsDBOperator().Count(QString(), QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF")),
              clsDBOperator::kCountFailed);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    QList<QVariantList> rows;
    EXPECT_FALSE(clsDBOperator().ReadRowByCol(QStringLiteral("1"), QStringLiteral("MATERIELS"),
                                              QStringLiteral("MTS_ID"), rows));

    const QList<testsupport::ShownPrompt>& shown = testsupport::prompts().shown();
    ASSERT_EQ(shown.size(), 4);
    for (const testsupport::ShownPrompt& prompt : shown) {
        EXPECT_EQ(prompt.title, title);
        // Only the critical flag is tested, so other style bits may be set as well.
        EXPECT_EQ(prompt.style & platform::vbCritical, int(platform::vbCritical));
    }
    const QString management = mdlResources::GetResString(12029);
    EXPECT_TRUE(shown.at(0).text.startsWith(management));
    // The first box of each pair carries further text after the general message.
    EXPECT_GT(shown.at(0).text.size(), management.size());
    EXPECT_EQ(shown.at(1).text, mdlResources::GetResString(11030));
    EXPECT_TRUE(shown.at(2).text.startsWith(management));
    // The second box depends on the method called: text 11030 for Count and 11033 for
    // ReadRowByCol.
    EXPECT_EQ(shown.at(3).text, mdlResources::GetResString(11033));
}
