// The emptying before an import: every interchanged table, in one transaction, or none.
#include "TableFillFixture.h"

#include "database/InterchangeEmptying.h"
#include "database/InterchangeTables.h"

namespace db = mdlDatabaseFunctions;

using dbtest::TableFillTest;

TEST_F(TableFillTest, EmptyingClearsEveryTableButTheEncoderTypesAndCommits)
{
    // The list comes from the database itself, less SQLite's own tables, so a table added to the
    // schema changes the count below and has to be thought of here.
    QStringList tables;
    for (Recordset rs =
             Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                  "'sqlite%'"));
         !rs.Eof(); rs.MoveNext())
        tables.append(rs.Fields(0).toString());
    ASSERT_EQ(tables.size(), 33);
    // A table without rows gets one made of its column defaults, so that a count of 0 afterwards
    // proves a deletion and not a table that was empty all along.
    for (const QString& table : tables)
        if (Count(table) == 0)
            Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES"));
    // Counted after the filling, which may itself have added a row to this table.
    const qint32 encoderTypes = Count(QStringLiteral("TYPES_ENCODER"));

    colErreurs errors;
    ASSERT_TRUE(db::DeleteAllTablesContent(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    // No transaction was open before the call, so the emptying opened its own and has to have
    // closed it by now.
    EXPECT_FALSE(db::InTransaction());
    for (const QString& table : tables)
        EXPECT_EQ(Count(table), table == QLatin1String("TYPES_ENCODER") ? encoderTypes : 0)
            << table.toStdString();

    // An empty database empties as well.
    EXPECT_TRUE(db::DeleteAllTablesContent(errors));
    EXPECT_EQ(errors.Count(), 0);
}

// Each referring table is emptied before the table it refers to, in the one order below; a trigger
// on each table notes when its first row goes.
TEST_F(TableFillTest, EmptyingRunsTheTablesReferringTablesFirst)
{
    // These are 32 names: the 33 tables counted in the test above, less TYPES_ENCODER, which is
    // kept.
    const QStringList order = {"RESULTATS",
                               "LISTES_DE_RESULTATS",
                               "CHEMIN_REPETEUR",
                               "CHEMIN_RESEAU",
                               "REPETEURS",
                               "MATERIELS",
                               "STATUTS_MATERIEL",
                               "MODULES_FINAUX",
                               "NODARRAS",
                               "ZENTORS",
                               "CONCENTRATEURS",
                               "HISTORIQUES",
                               "EQUIPEMENTS",
                               "STATUTS_EQUIPEMENT",
                               "PARAM_FAM_MOD_FINAUX",
                               "FAM_MOD_FINAUX",
                               "PARAM_FAM_REPETEURS",
                               "FAM_REPETEURS",
                               "EMPLACEMENTS",
                               "COMMUNES",
                               "SECTEURS",
                               "TYPES_EQUIPEMENT",
                               "PARAM_FAM_NODARRAS",
                               "FAM_NODARRAS",
                               "PARAM_FAM_CONCENTRATEURS",
                               "FAM_CONCENTRATEURS",
                               "CIVILITES",
                               "TYPES_ENERGIE",
                               "MODELES_MATERIEL",
                               "TOURNEES",
                               "ACCESS_LEVELS",
                               "POIDS_IMPULSION"};
    OnTheSide(QStringLiteral("CREATE TABLE EMPTIED_IN_TURN (NAME TEXT)"));
    for (const QString& table : order) {
        // The trigger below fires once for each deleted row, so an empty table would leave no note
        // and be absent from the result.
        if (Count(table) == 0)
            Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES"));
        // The WHEN clause lets a table of many rows be noted once, at its first deleted row;
        // without it the list would repeat names and differ from the expected order.
        OnTheSide(QStringLiteral("CREATE TRIGGER NOTE_%1 AFTER DELETE ON %1 WHEN NOT EXISTS (SELECT 1 FROM "
                                 "EMPTIED_IN_TURN WHERE NAME = '%1') BEGIN INSERT INTO EMPTIED_IN_TURN "
                                 "VALUES ('%1'); END")
                      .arg(table));
    }
    colErreurs errors;
    ASSERT_TRUE(db::DeleteAllTablesContent(errors)) << errors.GetString().toStdString();
    QStringList emptied;
    // Rows are only added to the notes, so their ROWID grows with time and gives the order of the
    // deletions.
    for (Recordset rs = Query(QStringLiteral("SELECT NAME FROM EMPTIED_IN_TURN ORDER BY ROWID")); !rs.Eof();
         rs.MoveNext())
        emptied.append(rs.Fields(0).toString());
    EXPECT_EQ(emptied, order);
}

TEST_F(TableFillTest, OneFailingDeleteLetsTheOthersRunThenUndoesThemAll)
{
    // CIVILITES is the 27th of the 32 tables in the order above, so 26 deletes have run before the
    // failing one and five are still to come.
    OnTheSide(QStringLiteral("DROP TABLE CIVILITES"));
    // Taken after the table is dropped: the snapshot has to show the state that the undoing
    // returns to, which no longer holds CIVILITES.
    const QStringList before = FullSnapshot();
    // Two empty snapshots would be equal too, so the comparison below counts only if there is
    // something in them.
    ASSERT_GT(before.size(), 50);
    colErreurs errors;
    EXPECT_FALSE(db::DeleteAllTablesContent(errors));
    // Exactly one record: the deletes after the failing one ran as well and added none of their
    // own.
    ASSERT_EQ(errors.Count(), 1) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_FALSE(db::InTransaction());
    EXPECT_TRUE(display.shown.isEmpty()) << "the caller shows the statements' failures";
}

TEST_F(TableFillTest, WithinTheCallersTransactionTheEmptyingIsTheCallersToCommitOrUndo)
{
    const QStringList before = FullSnapshot();
    colErreurs errors;
    ASSERT_TRUE(db::BeginTransaction(errors));
    ASSERT_TRUE(db::DeleteAllTablesContent(errors)) << errors.GetString().toStdString();
    // The emptying joins a transaction that is already open and must not commit it, otherwise the
    // rollback below would have nothing left to undo.
    EXPECT_TRUE(db::InTransaction());
    EXPECT_EQ(Count(QStringLiteral("CIVILITES")), 0);
    ASSERT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(FullSnapshot(), before);

    // A failing statement leaves the transaction open too, with the other tables emptied in it.
    OnTheSide(QStringLiteral("DROP TABLE CIVILITES"));
    // A second reference is needed, since the dropped table makes the first snapshot unreachable
    // by a rollback.
    const QStringList withoutCivilities = FullSnapshot();
    ASSERT_TRUE(db::BeginTransaction(errors));
    EXPECT_FALSE(db::DeleteAllTablesContent(errors));
    EXPECT_TRUE(db::InTransaction());
    // COMMUNES is emptied before CIVILITES, so 0 here shows that the failure did not undo the
    // deletes already made.
    EXPECT_EQ(Count(QStringLiteral("COMMUNES")), 0);
    ASSERT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(FullSnapshot(), withoutCivilities);
}

// A table the interchange fills is emptied before the import too: the emptying's own list names
// every one of them and the two results tables, and no other.
TEST(InterchangeEmptyingList, EveryInterchangedTableAndTheResultsAreEmptied)
{
    // The two results tables are added by hand because the interchange never carries them, yet the
    // emptying must clear them.
    QStringList expected = {QStringLiteral("RESULTATS"), QStringLiteral("LISTES_DE_RESULTATS")};
    for (const InterchangeTables::Table& table : InterchangeTables::ExportOrder())
        expected.append(QString::fromLatin1(table.databaseTable).toUpper());
    QStringList emptied;
    for (const QString& table : InterchangeTables::EmptiedTables())
        emptied.append(table.toUpper());
    // Both lists are sorted because only their content is compared here; the order of the
    // deletions has its own test above. A name listed twice would still fail the comparison.
    expected.sort();
    emptied.sort();
    EXPECT_EQ(emptied, expected);
}
