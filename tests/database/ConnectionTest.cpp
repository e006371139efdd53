/*
 * Drives the shared connection of mdlDatabaseFunctions against real SQLite files: opening,
 * refusal, reopening, closing and transactions. The fixture installs a fresh registered copy
 * before a test runs but leaves it unopened, so each test decides whether a connection exists.
 * Locks and journals come from genuine second connections, through the raw sqlite3 API or a named
 * Qt connection. Results are read back with Scalar, which goes through the shared connection, or
 * with clsDBOperator where only committed rows should count. Records pile up in the colErreurs
 * passed in, so a count covers all the calls that were given that object.
 */
#include "DatabaseFixture.h"

#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "database/clsDBOperator.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

#include <functional>

using dbtest::DatabaseTest;
namespace db = mdlDatabaseFunctions;

namespace {

// Has to be the key under which the installation registers the copy: one test reads DBQ from it,
// another deletes it to make the data source unknown.
const QString kDataSourceKey = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Orvalis Monitor 4.5.3");

// Hidden and system entries are listed too, so a stray side file beside the database shows up.
// Sorting by name makes two listings comparable. The file itself need not exist, as only its
// folder is read.
QStringList FolderListing(const QString& file)
{
    return QFileInfo(file).absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Another connection holding the file under an exclusive lock for as long as it lives.
class ExclusiveHolder
{
public:
    // A constructor cannot return a result, so the test must check locked before relying on the
    // refusal.
    explicit ExclusiveHolder(const QString& path)
    {
        // The connection has its own name because Qt replaces a connection added under a name
        // already in use; two holders alive at once would collide.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        db.setDatabaseName(path);
        // BEGIN EXCLUSIVE takes the lock at once, while a plain BEGIN would wait for the first
        // read or write. A failed open skips the statement and leaves locked false.
        locked = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveHolder()
    {
        {
            // The inner block ends the life of the QSqlDatabase handle before removeDatabase,
            // which requires that no handle of that name is still in use. The false argument keeps
            // the lookup from opening the connection again.
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("holder"), false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }
    bool locked = false;
};

// The journal a process killed in the middle of a write transaction leaves: another connection
// writes rows without committing, its journal is copied as it stands, then it rolls back.
QByteArray JournalOfAnUnfinishedWrite(const QString& path)
{
    sqlite3* other = nullptr;
    // Stays empty if the opening or a statement fails, which the caller detects by the size.
    QByteArray journal;
    // The journal mode is set before BEGIN because SQLite cannot change it inside a transaction.
    // DELETE mode gives a "-journal" file beside the database, which is the one read here.
    if (sqlite3_open(QFile::encodeName(path).constData(), &other) == SQLITE_OK &&
        sqlite3_exec(other,
                     "PRAGMA journal_mode=DELETE; BEGIN; "
                     "UPDATE TYPES_EQUIPEMENT SET TEQ_LIBELLE = TEQ_LIBELLE || 'x'",
                     nullptr, nullptr, nullptr) == SQLITE_OK)
        journal = testsupport::readFile(path + QStringLiteral("-journal"));
    // Comes after the journal has been read, since ending the transaction in DELETE mode removes
    // that file. The rollback also leaves the database rows as delivered.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return journal;
}

} // namespace

// The journal is put back once its writer is gone, so it belongs to nobody, and the database was
// never changed. The opening has to succeed without a record, remove the leftover and show the
// original rows.
TEST_F(DatabaseTest, AJournalLeftByAKilledWriteWithItsHeaderUnwrittenGoesAtTheNextOpening)
{
    const QByteArray journal = JournalOfAnUnfinishedWrite(path);
    // The engine writes the header only before it writes the database: it is zeros until then.
    ASSERT_GT(journal.size(), 0);
    ASSERT_EQ(journal.at(0), '\0');
    const QString journalPath = path + QStringLiteral("-journal");
    ASSERT_FALSE(testsupport::writeFile(journalPath, journal).isEmpty());

    colErreurs errors;
    ASSERT_TRUE(db::OpenDatabaseConnection(errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(QFile::exists(journalPath));
    // The unfinished update appended an x to each label, and no delivered label ends in one, so a
    // single match would mean that the write had come through.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPES_EQUIPEMENT WHERE TEQ_LIBELLE LIKE '%x'")),
              QVariant(0));
    // The rows as they were (the opening changes the file's header to the write-ahead log).
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(TEQ_LIBELLE, '|') FROM TYPES_EQUIPEMENT")),
              QVariant(QStringLiteral("Concentrateur|Module final|Répéteur|Nodarra")));
    db::CloseDatabaseConnection(errors);
}

// Counterpart of the leftover journal: here the writer is still alive in its transaction, so the
// same file name must survive the refused opening.
TEST_F(DatabaseTest, TheLiveJournalOfAnotherWriterStays)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=DELETE; BEGIN; "
                           "UPDATE TYPES_EQUIPEMENT SET TEQ_LIBELLE = TEQ_LIBELLE || 'x'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QString journalPath = path + QStringLiteral("-journal");
    ASSERT_TRUE(QFile::exists(journalPath));
    colErreurs errors;
    // Its write lock refuses the opening, and its journal is its own.
    EXPECT_FALSE(db::OpenDatabaseConnection(errors));
    EXPECT_TRUE(QFile::exists(journalPath));
    // The writer must still be able to finish after the refusal. Its own commit then removes the
    // journal, which is why the file is gone only at the end.
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_FALSE(QFile::exists(journalPath));
}

TEST_F(DatabaseTest, AFreshInstallOpensItsDeliveredDatabaseThroughTheDataSource)
{
    const auto dbq = platform::Registry::QueryValue(platform::RegRoot::HKEY_LOCAL_MACHINE, kDataSourceKey,
                                                    QStringLiteral("DBQ"));
    ASSERT_TRUE(dbq.has_value());
    // Both paths are made absolute first, so a difference in spelling alone does not fail the
    // comparison.
    EXPECT_EQ(QFileInfo(dbq->text).absoluteFilePath(), QFileInfo(path).absoluteFilePath());

    colErreurs errors;
    ASSERT_TRUE(db::OpenDatabaseConnection(errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(db::HasConnection());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPES_EQUIPEMENT")), QVariant(4));

    vb::Err err;
    const QString name = db::GetDatabaseName(&err);
    EXPECT_FALSE(err.isSet());
    // The name is the full path without its extension: a database at /data/base.mdb would give
    // /data/base.
    EXPECT_EQ(name + QStringLiteral(".mdb"), QFileInfo(path).absoluteFilePath());
    EXPECT_FALSE(name.endsWith(QLatin1String(".mdb")));
}

// Each row breaks a fresh copy in one way, then requires the same outcome: false, exactly one
// record, no connection held, and a folder and file identical to those before the attempt.
TEST_F(DatabaseTest, AnOpeningThatCannotSucceedGivesOneRecordAndCreatesNothing)
{
    struct Row
    {
        const char* what;
        // Receives the path of the fresh copy; the unregistered case ignores it and removes the
        // registry key instead.
        std::function<void(const QString&)> prepare;
    };
    // SQLite by default creates a missing file and accepts a zero-byte one as a new empty
    // database, so those two rows demand a refusal that the engine alone would not give. The 4096
    // x bytes lack the SQLite file header.
    const QList<Row> rows = {
        {"missing file", [](const QString& p) { QFile::remove(p); }},
        {"read-only file",
         [](const QString& p) { QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup); }},
        {"unregistered data source",
         [](const QString&) {
             platform::Registry::DeleteKey(platform::RegRoot::HKEY_LOCAL_MACHINE, kDataSourceKey);
         }},
        {"no database", [](const QString& p) { testsupport::writeFile(p, QByteArray(4096, 'x')); }},
        {"empty file", [](const QString& p) { testsupport::writeFile(p, QByteArray()); }},
    };
    for (const Row& row : rows) {
        // The previous row left its file or its registration broken, so state and installation are
        // renewed before each one.
        db::ResetState();
        path = testsupport::installDeliveredDatabase();
        row.prepare(path);
        // Taken after prepare, so the damage itself is part of the baseline and only what the
        // opening does can make a difference.
        const QStringList before = FolderListing(path);
        const QByteArray content = testsupport::readFile(path);

        colErreurs errors;
        EXPECT_FALSE(db::OpenDatabaseConnection(errors)) << row.what;
        // Stops the test here if the count is wrong, because the lines below read the first
        // record, which has index 1.
        ASSERT_EQ(errors.Count(), 1) << row.what;
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("OpenDatabaseConnection")) << row.what;
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlDatabaseFunctions")) << row.what;
        EXPECT_FALSE(errors.Item(1)->szDescription().isEmpty()) << row.what;
        EXPECT_FALSE(db::HasConnection()) << row.what;
        EXPECT_EQ(FolderListing(path), before) << row.what;
        EXPECT_EQ(testsupport::readFile(path), content) << row.what;
    }
}

TEST_F(DatabaseTest, AFileLockedExclusivelyByAnotherConnectionIsRefused)
{
    // Lives until the end of the test body, so the lock is still held during the attempt and
    // released before the fixture's TearDown.
    ExclusiveHolder holder(path);
    ASSERT_TRUE(holder.locked);
    colErreurs errors;
    EXPECT_FALSE(db::OpenDatabaseConnection(errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("OpenDatabaseConnection"));
    EXPECT_FALSE(db::HasConnection());
}

TEST_F(DatabaseTest, AFailedReopeningKeepsTheEarlierConnection)
{
    ASSERT_TRUE(Open());
    // Done after the first opening has succeeded, so only the second attempt meets the read-only
    // file. The count of 3 below is then served by the connection that was already held.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    colErreurs errors;
    EXPECT_FALSE(db::OpenDatabaseConnection(errors));
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM STATUTS_EQUIPEMENT")), QVariant(3));
}

TEST_F(DatabaseTest, TwoBeginsAndOneCommitMakeOneTransaction)
{
    ASSERT_TRUE(Open());
    colErreurs errors;
    // An empty value counts all rows. The operator reads outside the shared connection, so it sees
    // a town only once it is committed.
    const auto towns = [] {
        return clsDBOperator().Count(QString(), QStringLiteral("COMMUNES"), QStringLiteral("COM_ID"));
    };
    // Later checks are relative to this count: with n delivered towns it stays n during the
    // transaction, becomes n + 2 at the commit, and is still n + 2 after the rollback.
    const auto delivered = towns();
    ASSERT_TRUE(db::BeginTransaction(errors));
    Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (10, 'A')"));
    // A begin inside a transaction succeeds but adds no level: the single commit below ends
    // everything.
    ASSERT_TRUE(db::BeginTransaction(errors));
    Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (11, 'B')"));
    EXPECT_TRUE(db::InTransaction());
    // Nothing is visible to another connection before the commit.
    EXPECT_EQ(towns(), delivered);
    ASSERT_TRUE(db::CommitTransaction(errors));
    EXPECT_FALSE(db::InTransaction());
    EXPECT_EQ(towns(), delivered + 2);
    // The second commit finds nothing to end.
    EXPECT_TRUE(db::CommitTransaction(errors));
    EXPECT_EQ(errors.Count(), 0);

    // The same nesting ended by a rollback takes back both statements.
    ASSERT_TRUE(db::BeginTransaction(errors));
    Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (12, 'C')"));
    ASSERT_TRUE(db::BeginTransaction(errors));
    Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (13, 'D')"));
    ASSERT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(towns(), delivered + 2);
}

TEST_F(DatabaseTest, CommitAndRollbackWithoutTransactionDoNothingAndSucceed)
{
    // The order matters: the second pass leaves the connection open, and the Scalar after the loop
    // needs it.
    for (const bool connected : {false, true}) {
        if (connected) {
            ASSERT_TRUE(Open());
        }
        colErreurs errors;
        EXPECT_TRUE(db::CommitTransaction(errors));
        EXPECT_TRUE(db::RollBackTransaction(errors));
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_FALSE(db::InTransaction());
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPES_EQUIPEMENT")), QVariant(4));
    // Without a connection a begin does nothing either.
    db::ResetState();
    colErreurs errors;
    EXPECT_TRUE(db::BeginTransaction(errors));
    EXPECT_FALSE(db::InTransaction());
    EXPECT_TRUE(db::CloseDatabaseConnection(errors));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(DatabaseTest, AFailingStatementInATransactionLeavesNothingAfterTheRollback)
{
    ASSERT_TRUE(Open());
    colErreurs errors;
    ASSERT_TRUE(db::BeginTransaction(errors));
    Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (20, 'Kept?')"));
    Exec(QStringLiteral("UPDATE SECTEURS SET SCT_LIBELLE = 'Changed' WHERE SCT_ID = 1"));
    // The town id 1 exists already.
    EXPECT_FALSE(db::ExecuteQueryString(
        QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (1, 'X')"), errors));
    // Exec keeps its records in a collection of its own, so the one counted here can only come
    // from the refused insert.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
    ASSERT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID = 20")), QVariant(0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SCT_LIBELLE FROM SECTEURS WHERE SCT_ID = 1")),
              QVariant(QStringLiteral("Default Sector")));
}

// Closing must discard the uncommitted town 30 yet leave the module able to reopen and commit town
// 31.
TEST_F(DatabaseTest, ClosingEndsTheTransactionAndAReopenedConnectionWorks)
{
    ASSERT_TRUE(Open());
    colErreurs errors;
    ASSERT_TRUE(db::BeginTransaction(errors));
    Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (30, 'Lost')"));
    ASSERT_TRUE(db::CloseDatabaseConnection(errors));
    EXPECT_FALSE(db::InTransaction());

    // Held but closed: statements fail with a record.
    EXPECT_TRUE(db::HasConnection());
    EXPECT_FALSE(db::ExecuteQueryString(QStringLiteral("SELECT * FROM COMMUNES"), errors));
    EXPECT_EQ(errors.Count(), 1);
    vb::Err err;
    EXPECT_TRUE(db::GetDatabaseName(&err).isEmpty());
    EXPECT_TRUE(err.isSet());

    ASSERT_TRUE(Open());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID = 30")), QVariant(0));
    // A new collection, as the earlier one already holds the record of the statement refused while
    // closed.
    colErreurs later;
    ASSERT_TRUE(db::BeginTransaction(later));
    Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (31, 'Kept')"));
    ASSERT_TRUE(db::CommitTransaction(later));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID = 31")), QVariant(1));
}

TEST_F(DatabaseTest, WithoutAConnectionTheExecutorFailsWithARecord)
{
    colErreurs errors;
    Recordset rs;
    // An arbitrary mark: a failed statement must leave the caller's row count untouched, so 77 has
    // to be found again.
    qint32 rows = 77;
    EXPECT_FALSE(db::ExecuteQueryString(QStringLiteral("SELECT * FROM COMMUNES"), errors, &rs));
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(
        db::ExecuteQueryString(QStringLiteral("DELETE FROM COMMUNES"), errors, nullptr, nullptr, &rows));
    EXPECT_EQ(rows, 77);
    // One record for each of the two refused statements; GetDatabaseName reports through vb::Err
    // instead.
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
    vb::Err err;
    EXPECT_TRUE(db::GetDatabaseName(&err).isEmpty());
    EXPECT_EQ(err.number, vb::errObjectNotSet);
}
