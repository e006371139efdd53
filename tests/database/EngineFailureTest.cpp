// The engine's failures reach the error record with the engine's own code, and are told apart by
// that code alone: the engine's words may change, the code stays.
#include "DatabaseFixture.h"

#include "database/DatabaseConnection.h"
#include "database/EngineFailure.h"

#include <sqlite3.h>

namespace db = mdlDatabaseFunctions;
using db::EngineFailure;

namespace {

class EngineFailureTest : public dbtest::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(Open());
    }
    void TearDown() override
    {
        db::SetLockWait(true);
        DatabaseTest::TearDown();
    }
    // The statement's failure as the executor records it.
    static colErreurs Failure(const QString& sql)
    {
        colErreurs errors;
        EXPECT_FALSE(db::ExecuteQueryString(sql, errors)) << sql.toStdString();
        return errors;
    }
};

// A record with the code and words of the caller's choice.
colErreurs Record(int code, const QString& words)
{
    colErreurs errors;
    vb::Err err;
    err.raise(-2147467259, words);
    err.engineCode = code;
    errors.AddRuntime(err, QStringLiteral("test"), QStringLiteral("test"));
    return errors;
}

TEST_F(EngineFailureTest, EachFailureIsToldByItsCodeWhateverItsWords)
{
    const struct
    {
        const char* label;
        int code;
        EngineFailure kind;
    } cases[] = {
        {"busy", SQLITE_BUSY, EngineFailure::Busy},
        {"busy on a snapshot", SQLITE_BUSY_SNAPSHOT, EngineFailure::Busy},
        {"locked", SQLITE_LOCKED, EngineFailure::Locked},
        {"locked by a shared cache", SQLITE_LOCKED_SHAREDCACHE, EngineFailure::Locked},
        {"full", SQLITE_FULL, EngineFailure::Full},
    };
    const EngineFailure kinds[] = {EngineFailure::Busy, EngineFailure::Locked, EngineFailure::Full};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Words that name another failure, or none: only the code counts.
        for (const QString& words : {QStringLiteral("database is locked"), QStringLiteral("disk is full"),
                                     QStringLiteral("le disque est plein"), QString()}) {
            const colErreurs errors = Record(c.code, words);
            for (const EngineFailure kind : kinds)
                EXPECT_EQ(db::HasEngineFailure(errors, 0, kind), kind == c.kind) << words.toStdString();
        }
    }
    // The engine's words without its code name nothing.
    for (const QString& words :
         {QStringLiteral("database is locked"), QStringLiteral("database table is locked"),
          QStringLiteral("database or disk is full")}) {
        const colErreurs errors = Record(0, words);
        for (const EngineFailure kind : kinds)
            EXPECT_FALSE(db::HasEngineFailure(errors, 0, kind)) << words.toStdString();
    }
    // Only the records after the position given are looked at.
    colErreurs errors = Record(SQLITE_FULL, QString());
    errors.AddBusiness(QStringLiteral("later"), QStringLiteral("test"), QStringLiteral("test"));
    EXPECT_TRUE(db::HasEngineFailure(errors, 0, EngineFailure::Full));
    EXPECT_FALSE(db::HasEngineFailure(errors, 1, EngineFailure::Full));
}

TEST_F(EngineFailureTest, TheExecutorRecordsTheEnginesCodeOfEachFailure)
{
    // Busy: another connection holds the write lock, and this one waits no time.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        db::SetLockWait(false);
        const colErreurs errors = Failure(QStringLiteral("INSERT INTO COMMUNES (COM_LIBELLE) VALUES ('x')"));
        db::SetLockWait(true);
        ASSERT_GE(errors.Count(), 1);
        EXPECT_TRUE(errors.Item(1)->bErreurDatabase());
        EXPECT_EQ(errors.Item(1)->szNumErreurOracle().toInt() & 0xff, SQLITE_BUSY);
        EXPECT_TRUE(db::HasEngineFailure(errors, 0, EngineFailure::Busy));
        EXPECT_FALSE(db::HasEngineFailure(errors, 0, EngineFailure::Full));
        EXPECT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    // Locked: a table dropped while a statement of the same connection still reads it.
    {
        colErreurs errors;
        {
            DatabaseConnection connection(QStringLiteral("locked"));
            vb::Err err;
            ASSERT_TRUE(connection.Open(path, true, &err)) << err.description.toStdString();
            vb::Err dropped;
            connection.ForEachRow(
                QStringLiteral("SELECT COM_ID FROM COMMUNES"), nullptr,
                [&](const RowSource&) {
                    connection.Execute(QStringLiteral("DROP TABLE COMMUNES"), nullptr, nullptr, nullptr,
                                       &dropped);
                    return false;
                },
                &err);
            ASSERT_TRUE(dropped.isSet());
            errors.AddRuntime(dropped, QStringLiteral("test"), QStringLiteral("test"));
        }
        EXPECT_TRUE(db::HasEngineFailure(errors, 0, EngineFailure::Locked))
            << errors.GetString().toStdString();
        EXPECT_FALSE(db::HasEngineFailure(errors, 0, EngineFailure::Busy));
    }

    // Full: the database may not grow past the pages it has.
    {
        const int pages = Scalar(QStringLiteral("PRAGMA page_count")).toInt();
        Exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
        // Labels of eight kilobytes each, until one finds no page left.
        const CommandParameters label = {Param(adChar, QString(8192, QLatin1Char('x')))};
        colErreurs errors;
        for (int i = 0; i < 100 && errors.Count() == 0; ++i)
            db::ExecuteQueryString(QStringLiteral("INSERT INTO COMMUNES (COM_LIBELLE) VALUES (?)"), errors,
                                   nullptr, &label);
        Exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        ASSERT_GE(errors.Count(), 1);
        EXPECT_TRUE(db::HasEngineFailure(errors, 0, EngineFailure::Full)) << errors.GetString().toStdString();
        EXPECT_FALSE(db::HasEngineFailure(errors, 0, EngineFailure::Busy));
    }
}

} // namespace
