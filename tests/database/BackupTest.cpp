/*
 * Exercises backup, restore and plain file copy of the open SQLite database, checking both the
 * files on disk and the rows inside them. A backup goes from the ".mdb" file to a ".mdb.tmp" file
 * beside it, and a restore goes the other way. The tests keep the program's connection open around
 * these calls and query it afterwards, which shows that it works again. Several tests add a second
 * connection or a background writer, so that part of the data sits in the write-ahead log while
 * the copy is made. Others put stray files beside the database and check which of them survive.
 */
#include "DatabaseFixture.h"

#include "database/mdlFunctionsDatabase.h"
#include "platform/PromptService.h"
#include "support/OtherResultWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

using dbtest::DatabaseTest;
namespace db = mdlDatabaseFunctions;

// Opens the database for each test and keeps its path. The tests count towns to tell which state
// of the data they are looking at, and a fresh database already counts one.
class Backup : public DatabaseTest
{
protected:
    // The base set-up has to run before Open(), and the name is read once the connection is there.
    // An empty name stops the test here, since the file paths are all built from it.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(Open());
        name = db::GetDatabaseName();
        ASSERT_FALSE(name.isEmpty());
    }
    // The towns but the one of id 0 that new devices take.
    QVariant Towns() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID <> 0")); }
    // The id must be new to the table. The label is the same for each town, so tests tell towns
    // apart by id or by count.
    void AddTown(int id)
    {
        Exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (?, 'Town')"),
             {Param(adInteger, id)});
    }
    // Path of the database without its extension; tests append ".mdb", ".mdb.tmp" or another
    // ending.
    QString name;
};

TEST_F(Backup, BackupAndRestoreRoundTripTheFileWhileTheConnectionIsHeld)
{
    // One town is there from the start, so this one brings the count to 2.
    AddTown(2);
    ASSERT_TRUE(mdlFunctions::BackupDatabase(name));
    EXPECT_TRUE(QFile::exists(name + QStringLiteral(".mdb.tmp")));
    // The connection is open again at once.
    EXPECT_EQ(Towns(), QVariant(2));

    // Makes the live data differ from the copy in both directions: the old towns are gone and town
    // 9 is new. Without the restore the count would be 1; after it the count is 2 and town 9 is
    // absent.
    Exec(QStringLiteral("DELETE FROM COMMUNES"));
    AddTown(9);
    ASSERT_TRUE(mdlFunctions::RestoreDatabase(name));
    EXPECT_EQ(Towns(), QVariant(2));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID = 9")), QVariant(0));
    // The copy stays for the next time.
    EXPECT_TRUE(QFile::exists(name + QStringLiteral(".mdb.tmp")));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Backup, ASecondBackupOverwritesTheFirstWithoutAQuestion)
{
    ASSERT_TRUE(mdlFunctions::BackupDatabase(name));
    // A row added between the two backups makes the first copy out of date, so a second backup
    // that left it in place would show in the comparison below.
    AddTown(3);
    ASSERT_TRUE(mdlFunctions::BackupDatabase(name));
    colErreurs errors;
    // Closing brings the log back into the database file, so the two files can be compared row by
    // row.
    ASSERT_TRUE(db::CloseDatabaseConnection(errors));
    // The engine's copy holds every row; only its header's change counters are its own.
    EXPECT_EQ(testsupport::AllRows(name + QStringLiteral(".mdb.tmp")),
              testsupport::AllRows(name + QStringLiteral(".mdb")));
    // Two empty lists would also compare equal, so the list must be seen to hold rows.
    EXPECT_GT(testsupport::AllRows(name + QStringLiteral(".mdb")).size(), 10);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// A program killed while it copied left its unfinished copy beside the database: the next backup
// removes it, whatever it holds, and only it. Files of the user's beside it stay, whatever their
// names.
TEST_F(Backup, TheNextBackupRemovesTheCopiesAKilledBackupLeft)
{
    const QString backup = name + QStringLiteral(".mdb.tmp");
    // A 16-byte SQLite header followed by 4080 filler bytes, 4096 in all. The explicit length 16
    // makes the closing zero byte of the header count.
    const QByteArray partial = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, 'x');
    const struct
    {
        QString file;
        QByteArray held;
    } leftovers[] = {
        {backup + QStringLiteral(".copying-aB3x9Q"), partial},
        {backup + QStringLiteral(".copying-000000"), QByteArray()},
        // Killed before the engine wrote the first page: zeros at the head.
        {backup + QStringLiteral(".copying-Zz0910"), QByteArray(8192, '\0')},
        {backup + QStringLiteral(".copying-notdb1"), QByteArray(4096, 'x')},
    };
    // The leftovers share the ending ".copying-" plus exactly six letters or digits. Their
    // contents differ on purpose (a header, nothing, zeros, no database at all), because the name
    // alone decides.
    for (const auto& leftover : leftovers)
        testsupport::writeFile(leftover.file, leftover.held);
    // Six letters or digits after the name are no sign of a copy: ".backup", a date.
    const QStringList kept = {backup + QStringLiteral(".keep"),
                              backup + QStringLiteral(".aB3x9Q"),
                              backup + QStringLiteral(".backup"),
                              backup + QStringLiteral(".200101"),
                              backup + QStringLiteral(".copying-aB3x9Q7"),
                              backup + QStringLiteral(".copying-aB-x9Q"),
                              name + QStringLiteral(".bak.aB3x9Q")};
    // Near misses of that pattern: no ".copying-" part, seven characters after it, a dash among
    // the six, or another base name. They hold the same partial database as a real leftover, so
    // removal by content would be noticed.
    for (const QString& file : kept)
        testsupport::writeFile(file, partial);
    ASSERT_TRUE(mdlFunctions::BackupDatabase(name));
    for (const auto& leftover : leftovers)
        EXPECT_FALSE(QFile::exists(leftover.file)) << leftover.file.toStdString();
    for (const QString& file : kept)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    // The clean-up must not cost the backup itself, which has to be a sound database.
    EXPECT_EQ(testsupport::IntegrityCheck(backup), QStringLiteral("ok"));
    // Lists what is left under the backup's name plus a dot, which excludes the backup file
    // itself. Of the seven kept files the ".bak" one has another base name, so 6 must remain; a
    // working copy left by this very backup would make it 7.
    const QStringList beside =
        QDir(QFileInfo(name).absolutePath())
            .entryList({QFileInfo(backup).fileName() + QStringLiteral(".*")}, QDir::Files);
    EXPECT_EQ(beside.size(), kept.size() - 1) << beside.join(' ').toStdString();
}

TEST_F(Backup, RestoringWithoutACopyFailsAndLeavesTheDatabaseUsable)
{
    // The message texts come from the language modules, so these are registered before the restore
    // can fail.
    ASSERT_TRUE(testsupport::registerLanguageModules());
    AddTown(4);
    const QByteArray before = testsupport::readFile(name + QStringLiteral(".mdb"));
    // The answer is queued before the call, because the message box opens inside RestoreDatabase.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(mdlFunctions::RestoreDatabase(name));

    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_EQ(display.shown.at(0).size(), 1);
    // The message box must repeat the recorded description after its own text, so the description
    // is taken from the record and not written out here.
    const QString failure = display.shown.at(0).at(0).description;
    const QList<testsupport::ShownPrompt>& shown = testsupport::prompts().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).text, mdlResources::GetResString(11037) + failure);
    EXPECT_EQ(shown.at(0).title, mdlResources::GetResString(9000));
    EXPECT_EQ(shown.at(0).style & platform::vbCritical, int(platform::vbCritical));
    // With an empty resource text the comparison above would still pass without showing anything
    // about the message.
    EXPECT_FALSE(mdlResources::GetResString(11037).isEmpty());

    // The file must be the same byte for byte, and the count, asked through the program's
    // connection, shows that this still works.
    EXPECT_EQ(testsupport::readFile(name + QStringLiteral(".mdb")), before);
    EXPECT_EQ(Towns(), QVariant(2));
}

TEST_F(Backup, ACopyThatFailsGivesOneRecordAndTheConnectionIsOpenAgain)
{
    struct Row
    {
        const char* what;
        QString source;
        QString destination;
    };
    // An existing folder cannot be overwritten by a file, which makes the second case fail. In the
    // third, the database file stands where a folder would have to be.
    const QString folder = testsupport::tempDir() + QStringLiteral("/a folder");
    QDir().mkpath(folder);
    const QList<Row> rows = {
        {"missing source", name + QStringLiteral(".nothing"), name + QStringLiteral(".copy")},
        {"destination is a folder", name + QStringLiteral(".mdb"), folder},
        {"destination below a file", name + QStringLiteral(".mdb"), name + QStringLiteral(".mdb/x.mdb")},
    };
    for (const Row& row : rows) {
        colErreurs errors;
        EXPECT_FALSE(mdlFunctions::CopyFile(row.source, row.destination, errors)) << row.what;
        ASSERT_EQ(errors.Count(), 1) << row.what;
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlFunctions"));
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("CopyFile"));
        // The query does two things: it needs an open connection, and its count of 1 shows the
        // starting town is still there.
        EXPECT_EQ(Towns(), QVariant(1)) << row.what;
    }
    // After three failures a valid copy must still succeed, so none of them may leave something
    // behind that blocks the next.
    colErreurs errors;
    EXPECT_TRUE(
        mdlFunctions::CopyFile(name + QStringLiteral(".mdb"), name + QStringLiteral(".copy"), errors));
    EXPECT_EQ(testsupport::AllRows(name + QStringLiteral(".copy")),
              testsupport::AllRows(name + QStringLiteral(".mdb")));
    EXPECT_EQ(Towns(), QVariant(1));
}

TEST_F(Backup, WhileAnotherProgramStoresResultsEachBackupIsWholeAndHoldsEveryResultStoredBefore)
{
    {
        // The filling goes through a connection of its own. The block ends the life of the
        // connection object and its query before removeDatabase is called, as Qt requires for a
        // connection no longer in use.
        QSqlDatabase filler = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filler"));
        filler.setDatabaseName(name + QStringLiteral(".mdb"));
        ASSERT_TRUE(filler.open());
        QSqlQuery fill(filler);
        // Adds 60000 results, each value padded to 60 digits, spread over list ids 0 to 499. That
        // is 3.6 million characters, so a copy has real work to do while the other program writes.
        ASSERT_TRUE(fill.exec(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 60000) "
            "INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) SELECT x % 500, printf('%060d', x) FROM n")));
        fill.finish();
        filler.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("filler"));
    const QString copy = name + QStringLiteral(".mdb.tmp");
    // The writer stores results on its own from here on, and Stored() grows while this thread
    // waits or makes a backup.
    testsupport::OtherResultWriter other(name + QStringLiteral(".mdb"), QStringLiteral("other."));
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        // Each round waits for 20 results more than are stored now, so that new rows come in
        // between backups. The wait gives up after 10000 sleeps of one millisecond, and the
        // assertion below then reports it.
        const qsizetype wanted = other.Stored().size() + 20;
        for (int wait = 0; wait < 10000 && other.Stored().size() < wanted; ++wait)
            QThread::msleep(1);
        // Taken before the backup starts. Results stored during the copy may or may not be in it,
        // so just the ones listed here are required.
        const QStringList before = other.Stored();
        ASSERT_GE(before.size(), wanted);
        ASSERT_TRUE(mdlFunctions::BackupDatabase(name));
        EXPECT_EQ(testsupport::IntegrityCheck(copy), QStringLiteral("ok"));
        const QStringList values = testsupport::ResultValues(copy);
        // A set keeps the lookup quick, since the copy holds more than 60000 values.
        const QSet<QString> kept(values.begin(), values.end());
        int missing = 0;
        for (const QString& mark : before)
            if (!kept.contains(mark)) ++missing;
        EXPECT_EQ(missing, 0) << "of " << before.size();
    }
    other.Stop();
    EXPECT_TRUE(display.shown.isEmpty());
}

// The file takes its writes through the log while the connection is open; closed, it is one whole
// file again with no log beside it, even after another program wrote beside it, and holds every
// row committed.
TEST_F(Backup, AClosedDatabaseLeavesNoLogBesideIt)
{
    const QString file = name + QStringLiteral(".mdb");
    // Write-ahead logging is the precondition of this test: with another journal mode there would
    // be no "-wal" file to disappear.
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    AddTown(5);
    EXPECT_TRUE(QFile::exists(file + QStringLiteral("-wal")));
    QStringList stored;
    {
        // The writer has stopped and is gone before the program closes its connection, which makes
        // that the last one on the file. SQLite removes the log when the last connection closes.
        testsupport::OtherResultWriter other(file, QStringLiteral("other."));
        for (int wait = 0; wait < 10000 && other.Stored().size() < 20; ++wait)
            QThread::msleep(1);
        stored = other.Stop();
    }
    ASSERT_GE(stored.size(), 20);
    colErreurs errors;
    ASSERT_TRUE(db::CloseDatabaseConnection(errors));
    // The log, its shared index and the rollback journal are the files SQLite may keep beside a
    // database.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(file + QLatin1String(suffix))) << suffix;
    EXPECT_EQ(testsupport::IntegrityCheck(file), QStringLiteral("ok"));
    // Compares the full lists in order, so a lost, doubled or extra result fails.
    EXPECT_EQ(testsupport::ResultValues(file), stored);
}

// Another database that another program holds open, its last commits still in its log only: the
// copy is read through the engine and holds them, whole; the destination keeps no log of the file
// it had before.
TEST_F(Backup, ACopyOfAnotherProgramsDatabaseHoldsWhatItsLogHolds)
{
    // The backup serves as the source because the program's own connection is not on that file.
    ASSERT_TRUE(mdlFunctions::BackupDatabase(name));
    const QString source = name + QStringLiteral(".mdb.tmp");
    const QString copy = name + QStringLiteral(".copy");
    // A false log beside the destination. Left there, it would sit next to a new database it does
    // not belong to.
    ASSERT_TRUE(testsupport::writeFile(copy + QStringLiteral("-wal"), QByteArray(4096, 'x')).size() > 0);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(source);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")) && q.next());
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (77, 'Logged')")));
        // Confirms the premise: there is a log with content when the copy is made.
        ASSERT_GT(QFileInfo(source + QStringLiteral("-wal")).size(), 0);
        colErreurs errors;
        // The copy has to happen while the other connection is open, because closing it would fold
        // the log into the file and a plain byte copy would then pass too.
        ASSERT_TRUE(mdlFunctions::CopyFile(source, copy, errors)) << errors.GetString().toStdString();
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-wal")));
    EXPECT_EQ(testsupport::IntegrityCheck(copy), QStringLiteral("ok"));
    EXPECT_EQ(testsupport::AllRows(copy), testsupport::AllRows(source));
    // Equal lists alone would not show that the logged row was among them.
    EXPECT_TRUE(testsupport::AllRows(copy).join('\n').contains(QStringLiteral("Logged")));
    // The program's own database keeps its single town, since the new one went to the backup file.
    EXPECT_EQ(Towns(), QVariant(1));
}
