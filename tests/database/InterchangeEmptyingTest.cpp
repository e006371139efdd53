// The emptying before an import: every interchanged table, in one transaction, or none.
#include "TableFillFixture.h"

#include "database/InterchangeEmptying.h"

namespace db = mdlDatabaseFunctions;

using dbtest::TableFillTest;

TEST_F(TableFillTest, EmptyingClearsEveryTableButTheEncoderTypesAndCommits)
{
    QStringList tables;
    for (Recordset rs =
             Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                  "'sqlite%'"));
         !rs.Eof(); rs.MoveNext())
        tables.append(rs.Fields(0).toString());
    ASSERT_EQ(tables.size(), 33);
    for (const QString& table : tables)
        if (Count(table) == 0)
            Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES"));
    const qint32 encoderTypes = Count(QStringLiteral("TYPES_ENCODER"));

    colErreurs errors;
    ASSERT_TRUE(db::DeleteAllTablesContent(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(db::InTransaction());
    for (const QString& table : tables)
        EXPECT_EQ(Count(table), table == QLatin1String("TYPES_ENCODER") ? encoderTypes : 0)
            << table.toStdString();

    // An empty database empties as well.
    EXPECT_TRUE(db::DeleteAllTablesContent(errors));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(TableFillTest, OneFailingDeleteLetsTheOthersRunThenUndoesThemAll)
{
    OnTheSide(QStringLiteral("DROP TABLE CIVILITES"));
    const QStringList before = FullSnapshot();
    ASSERT_GT(before.size(), 50);
    colErreurs errors;
    EXPECT_FALSE(db::DeleteAllTablesContent(errors));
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
    EXPECT_TRUE(db::InTransaction());
    EXPECT_EQ(Count(QStringLiteral("CIVILITES")), 0);
    ASSERT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(FullSnapshot(), before);

    // A failing statement leaves the transaction open too, with the other tables emptied in it.
    OnTheSide(QStringLiteral("DROP TABLE CIVILITES"));
    const QStringList withoutCivilities = FullSnapshot();
    ASSERT_TRUE(db::BeginTransaction(errors));
    EXPECT_FALSE(db::DeleteAllTablesContent(errors));
    EXPECT_TRUE(db::InTransaction());
    EXPECT_EQ(Count(QStringLiteral("COMMUNES")), 0);
    ASSERT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(FullSnapshot(), withoutCivilities);
}
