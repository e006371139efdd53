/*
 * Checks the text trace that the database layer keeps of the statements it executes, by running
 * statements through the fixture and comparing the whole file with the expected text. Each
 * expected line is a date, " : ", the SQL and, where a parameter collection was passed, its values
 * in brackets, ended by CRLF. The date is a constant, so these tests hold only while the clock
 * behind the trace stands at 5 July 2009, 08:03:09. Tracing hangs on a global switch that
 * SqlTraceTest turns on before a test opens its connection.
 */
#include "DatabaseFixture.h"

#include "core/mdlMain.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"

#include <QDir>
#include <QFile>

using dbtest::DatabaseTest;
namespace db = mdlDatabaseFunctions;

namespace {

class SqlTraceTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // What the main window copies from the setting "RunWithLogFile" at start-up.
        mdlFunctions::RunWithLogFile = true;
    }
    // Latin-1 maps each byte to one character, so the comparisons also cover the CRLF line ends.
    QString Trace() const { return QString::fromLatin1(testsupport::readFile(dbtest::TracePath())); }
};

const QString kInsert = QStringLiteral("INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID,ACCES_LEVEL_LIBELLE,"
                                       "SIGNAL_ATTENUATION) VALUES (?,?,?)");

} // namespace

TEST_F(SqlTraceTest, AnActionStatementIsTracedWithItsValuesInTheLocalesForms)
{
    struct Row
    {
        const char* locale;
        QString date;
        QString half;
    };
    const QList<Row> rows = {
        {"en_US", QStringLiteral("7/5/2009 8:03:09 AM"), QStringLiteral("0.5")},
        {"fr_FR", QStringLiteral("05/07/2009 08:03:09"), QStringLiteral("0,5")},
    };
    int id = 12;
    for (const Row& row : rows) {
        // The trace is appended to, so without this removal the second pass would also find the
        // first pass's line.
        db::ResetState();
        QFile::remove(dbtest::TracePath());
        platform::pinLocale(QString::fromLatin1(row.locale));
        ASSERT_TRUE(Open());
        Exec(kInsert, {Param(adInteger, id), Param(adChar, QString()), Param(adDouble, 0.5)});
        // The first pass expects "(12;Null;0.5)" after the SQL and the second "(13;Null;0,5)". The
        // question marks stay in the SQL, and the empty string is written as Null.
        EXPECT_EQ(Trace(), row.date + QStringLiteral(" : ") + kInsert + QStringLiteral(" (") +
                               QString::number(id) + QStringLiteral(";Null;") + row.half +
                               QStringLiteral(")\r\n"))
            << row.locale;
        ++id;
    }
}

TEST_F(SqlTraceTest, TheParameterPartFollowsTheCollectionAndQueriesAreNotTraced)
{
    ASSERT_TRUE(Open());
    const QString date = QStringLiteral("7/5/2009 8:03:09 AM : ");
    const QString withoutValues = QStringLiteral("DELETE FROM ZENTORS");
    colErreurs errors;
    // No collection is passed here, so the line ends with the SQL; the empty collection in the
    // next call still adds " ()".
    ASSERT_TRUE(db::ExecuteQueryString(withoutValues, errors));
    Exec(QStringLiteral("DELETE FROM HISTORIQUES"), {});
    Query(QStringLiteral("SELECT * FROM COMMUNES"));
    // A refused statement leaves no line.
    EXPECT_FALSE(db::ExecuteQueryString(QStringLiteral("DELETE FROM NO_SUCH_TABLE"), errors));
    EXPECT_EQ(Trace(), date + withoutValues + QStringLiteral("\r\n") + date +
                           QStringLiteral("DELETE FROM HISTORIQUES ()\r\n"));
}

TEST_F(SqlTraceTest, TheTraceAppendsAndNeverTruncates)
{
    testsupport::writeFile(dbtest::TracePath(), "earlier line\r\n");
    ASSERT_TRUE(Open());
    colErreurs errors;
    ASSERT_TRUE(db::ExecuteQueryString(QStringLiteral("DELETE FROM ZENTORS"), errors));
    // Closing and reopening makes the second opening meet a trace that already holds two lines.
    ASSERT_TRUE(db::CloseDatabaseConnection(errors));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(db::ExecuteQueryString(QStringLiteral("DELETE FROM HISTORIQUES"), errors));
    const QString line = QStringLiteral("7/5/2009 8:03:09 AM : ");
    EXPECT_EQ(Trace(), QStringLiteral("earlier line\r\n") + line + QStringLiteral("DELETE FROM ZENTORS\r\n") +
                           line + QStringLiteral("DELETE FROM HISTORIQUES\r\n"));
}

TEST_F(SqlTraceTest, TheFirstOpeningCreatesTheTraceAndAnUnopenableTraceFailsTheOpening)
{
    ASSERT_FALSE(QFile::exists(dbtest::TracePath()));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(QFile::exists(dbtest::TracePath()));
    EXPECT_TRUE(Trace().isEmpty());

    // The state is reset and the file removed first, because a folder cannot be created where a
    // file of that name exists.
    db::ResetState();
    QFile::remove(dbtest::TracePath());
    QDir().mkpath(dbtest::TracePath()); // a folder where the file should be
    colErreurs errors;
    EXPECT_FALSE(db::OpenDatabaseConnection(errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("OpenDatabaseConnection"));
    EXPECT_FALSE(db::HasConnection());
}

TEST_F(SqlTraceTest, ALineThatCannotBeWrittenFailsTheStatement)
{
    // On Linux /dev/full opens normally but every write to it fails for lack of space, so the
    // opening succeeds and the error first appears when the line is written.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), dbtest::TracePath()));
    ASSERT_TRUE(Open());
    colErreurs errors;
    EXPECT_FALSE(db::ExecuteQueryString(
        QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (5, 'E')"), errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
    // The statement itself has run; a writer in a transaction rolls it back.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID = 5")), QVariant(1));
}

// Runs on the base fixture, so SqlTraceTest::SetUp does not turn the switch on here. The switch is
// global and must not stay on from an earlier test.
TEST_F(DatabaseTest, WithTheSwitchOffNothingIsTraced)
{
    ASSERT_TRUE(Open());
    Exec(QStringLiteral("DELETE FROM ZENTORS"));
    EXPECT_FALSE(QFile::exists(dbtest::TracePath()));
}
