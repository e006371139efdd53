// Transactions that the engine ends by itself, and scripts that would end or leave the one
// transaction of the connection: afterwards the connection's flag is the engine's own state, a
// writer that fails halfway leaves nothing and a writer that succeeds says so.
#include "DeviceWriterFixture.h"

#include "database/ConcentrateurWriters.h"
#include "database/InterchangeEmptying.h"
#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "database/SqlScriptFile.h"

#include <QFile>

namespace db = mdlDatabaseFunctions;

namespace {

// Picks the branch that Run takes. The first two make the engine end a repeater writer's
// transaction; the other three feed ImportSQLFile a script that has to be refused.
enum class Cause { FullDatabase, TriggerRollback, ScriptCommit, ScriptRollback, ScriptAttach };

struct CauseCase
{
    // Becomes the suffix of the generated test name, so it must be unique among the cases and hold
    // only letters, digits or underscores.
    const char* name;
    Cause cause;
};

// Fixture for the tests below: it stores one concentrator that the repeaters and modules hang
// from, and offers helpers that provoke an ended transaction and compare the connection's flag
// with the engine's real state.
class EngineTransactionTest : public dbtest::DeviceWriterTest
{
protected:
    void SetUp() override
    {
        DeviceWriterTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the writer below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        colErreurs errors;
        concentrator = NewConcentrator(QStringLiteral("0A1400000001"));
        ASSERT_TRUE(db::ConcentrateursAddNew(concentrator, errors, 0)) << errors.GetString().toStdString();
    }

    // Whether the engine holds a transaction: it refuses a second BEGIN.
    static bool EngineInTransaction()
    {
        vb::Err err;
        if (!db::ExecuteDirect(QStringLiteral("BEGIN"), nullptr, &err)) {
            // BEGIN can fail for other reasons, so the message has to confirm that an open
            // transaction is what refused it.
            EXPECT_TRUE(err.description.contains(QLatin1String("within a transaction")))
                << err.description.toStdString();
            return true;
        }
        // The probe's own BEGIN succeeded, so it has just opened a transaction that must be closed
        // again; otherwise the check would itself create the state it looks for.
        EXPECT_TRUE(db::ExecuteDirect(QStringLiteral("ROLLBACK"), nullptr, &err))
            << err.description.toStdString();
        return false;
    }

    static void ExpectFlagIsTheEngines(const char* when)
    {
        // The flag is read before the probe because EngineInTransaction runs BEGIN and perhaps
        // ROLLBACK on the connection being examined.
        const bool flag = db::InTransaction();
        EXPECT_EQ(flag, EngineInTransaction()) << when;
    }

    // A statement on a connection of its own, as the test's own change to the copy.
    void OnTheSide(const QString& sql)
    {
        {
            // The inner block destroys the query and the connection object before removeDatabase
            // is called; Qt requires that no handle to a connection is still in use when it is
            // removed.
            QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
            side.setDatabaseName(path);
            ASSERT_TRUE(side.open());
            QSqlQuery q(side);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("side"));
    }

    // Writes the script under one fixed name in the temporary directory and returns what is then
    // handed to the input prompt of ImportSQLFile.
    QString Script(const QByteArray& content)
    {
        return testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/script.sql"), content);
    }

    QString OtherDatabase() const { return testsupport::tempDir() + QStringLiteral("/other.db"); }

    // A writer whose transaction the engine ends: its device row does not fit in the file.
    void FillTheDatabase()
    {
        // Capping the file at its present number of pages means that SQLite cannot grow it, so a
        // row that needs new pages fails with a full database.
        const qint32 pages = Scalar(QStringLiteral("PRAGMA page_count")).toInt();
        ASSERT_GT(pages, 0);
        vb::Err err;
        ASSERT_TRUE(db::ExecuteDirect(QStringLiteral("PRAGMA max_page_count=") + QString::number(pages),
                                      nullptr, &err))
            << err.description.toStdString();
        auto repeater = NewRepeater(QStringLiteral("0A15000000F1"));
        // With pages of 4096 bytes, for example, 400000 characters would take about 98 pages, far
        // more than a row usually finds free in existing ones.
        repeater->strCommentaire = QString(400000, QLatin1Char('x'));
        colErreurs errors;
        // This is an EXPECT rather than an ASSERT so that the page limit is still lifted below if
        // the writer wrongly succeeds.
        EXPECT_FALSE(db::RepeteurAddNew(repeater, concentrator, errors));
        // The limit belongs to the connection, which the following writers share; left in place it
        // could make the writer that should succeed fail as well.
        ASSERT_TRUE(db::ExecuteDirect(QStringLiteral("PRAGMA max_page_count=1073741823"), nullptr, &err))
            << err.description.toStdString();
    }

    // A writer whose second row a trigger refuses with RAISE(ROLLBACK), ending the transaction.
    void RollBackFromATrigger()
    {
        // RAISE(ROLLBACK) undoes the whole transaction, whereas RAISE(ABORT) would undo the
        // current statement and leave the transaction open.
        OnTheSide(QStringLiteral("CREATE TRIGGER ended BEFORE INSERT ON REPETEURS BEGIN "
                                 "SELECT RAISE(ROLLBACK, 'ended by the test'); END"));
        colErreurs errors;
        EXPECT_FALSE(db::RepeteurAddNew(NewRepeater(QStringLiteral("0A15000000F2")), concentrator, errors));
        // The trigger has to go before the test continues, because a later writer must be able to
        // insert into REPETEURS.
        OnTheSide(QStringLiteral("DROP TRIGGER ended"));
    }

    // A script refused whole: nothing of it stored, one record naming the line.
    void RunRefusedScript(const QByteArray& content, int line)
    {
        // Taken before the import, so that any row the script stored ahead of its refused line
        // shows up as a difference.
        const QStringList before = FullSnapshot();
        // The display gathers what is shown across calls, and one test runs this helper in a loop,
        // so earlier records would break the count of one.
        display.shown.clear();
        testsupport::prompts().answerInput(Script(content));
        EXPECT_FALSE(db::ImportSQLFile());
        EXPECT_EQ(FullSnapshot(), before);
        // These two are ASSERTs because the at(0) calls below would run out of range on an empty
        // list.
        ASSERT_EQ(display.shown.size(), 1);
        ASSERT_EQ(display.shown.at(0).size(), 1);
        const testsupport::ShownError& record = display.shown.at(0).at(0);
        EXPECT_EQ(record.procedure, QStringLiteral("ImportSQLFile"));
        EXPECT_EQ(record.module, QStringLiteral("mdlDatabaseFunctions"));
        EXPECT_TRUE(record.description.contains(QStringLiteral("line %1:").arg(line)))
            << record.description.toStdString();
    }

    // Brings about one cause and checks its immediate effect; the caller then examines the state
    // that it left on the connection.
    void Run(Cause cause)
    {
        switch (cause) {
        case Cause::FullDatabase:
            FillTheDatabase();
            break;
        case Cause::TriggerRollback:
            RollBackFromATrigger();
            break;
        case Cause::ScriptCommit:
            RunRefusedScript("INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.')\n"
                             "COMMIT\n"
                             "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (2, 'Mme')\n"
                             "INSERT INTO NO_SUCH_TABLE VALUES (1)\n",
                             2);
            break;
        case Cause::ScriptRollback:
            RunRefusedScript("// undo what came before\n"
                             "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.')\n"
                             "rollback\n"
                             "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (2, 'Mme')\n",
                             3);
            break;
        case Cause::ScriptAttach:
            RunRefusedScript("INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.')\n"
                             "ATTACH DATABASE '" +
                                 OtherDatabase().toUtf8() + "' AS other\n",
                             2);
            // SQLite creates a missing file when it attaches it, so its absence shows that the
            // ATTACH did not run.
            EXPECT_FALSE(QFile::exists(OtherDatabase()));
            break;
        }
    }

    std::shared_ptr<clsConcentrateur> concentrator;
};

// Adds the parameter to the fixture in a class of its own, so that the plain TEST_F tests can go
// on using the base without one.
class EngineTransactionCauses : public EngineTransactionTest, public ::testing::WithParamInterface<CauseCase>
{
};

// Runs one cause, then a failing and a succeeding writer on the same connection. A flag left stale
// by the cause would make the next writer misjudge whether it has to open its own transaction.
TEST_P(EngineTransactionCauses, TheNextWritersFindTheEnginesOwnTransactionState)
{
    Run(GetParam().cause);
    ExpectFlagIsTheEngines("after the cause");

    // A writer that fails in its second statement: every table and counter as before.
    const QStringList before = FullSnapshot();
    FailOn(QStringLiteral("refused"), QStringLiteral("BEFORE INSERT"), QStringLiteral("REPETEURS"));
    auto refused = NewRepeater(QStringLiteral("0A15000000F3"));
    colErreurs errors;
    EXPECT_FALSE(db::RepeteurAddNew(refused, concentrator, errors));
    EXPECT_EQ(FullSnapshot(), before);
    ExpectFlagIsTheEngines("after the failing writer");
    // The next writer inserts into the same table, so the refusal must be lifted first.
    StopFailing(QStringLiteral("refused"));

    // A writer that succeeds says so and its rows are there.
    auto stored = NewRepeater(QStringLiteral("0A15000000F4"));
    // The list still holds the records of the refused writer, which would spoil the count of zero
    // below.
    errors.RemoveAll();
    EXPECT_TRUE(db::RepeteurAddNew(stored, concentrator, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    // With a key of 0 the three row counts below would say nothing about this repeater, so the
    // test stops here.
    ASSERT_NE(stored->lngEquipementId, 0);
    EXPECT_EQ(CountWhere("EQUIPEMENTS", "EQP_ID", stored->lngEquipementId), 1);
    EXPECT_EQ(CountWhere("REPETEURS", "RPT_EQP_ID", stored->lngEquipementId), 1);
    EXPECT_EQ(CountWhere("CHEMIN_REPETEUR", "CRP_EQP_ID", stored->lngEquipementId), 1);
    ExpectFlagIsTheEngines("after the succeeding writer");
    // The check above passes as long as flag and engine agree, even if both say a transaction is
    // open; this one demands that none is.
    EXPECT_FALSE(db::InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Causes, EngineTransactionCauses,
                         ::testing::Values(CauseCase{"FullDatabase", Cause::FullDatabase},
                                           CauseCase{"TriggerRollback", Cause::TriggerRollback},
                                           CauseCase{"ScriptWithCommit", Cause::ScriptCommit},
                                           CauseCase{"ScriptWithRollback", Cause::ScriptRollback},
                                           CauseCase{"ScriptWithAttach", Cause::ScriptAttach}),
                         [](const ::testing::TestParamInfo<CauseCase>& info) {
                             return std::string(info.param.name);
                         });

// Once the engine has ended the writer's transaction, its later statements would each stand
// alone: a meter row after the module's rows were undone would name a module that is not there.
TEST_F(EngineTransactionTest, AfterTheEngineEndedTheTransactionTheWritersLaterStatementsDoNotRun)
{
    // The condition limits the trigger to meter A. Meter B would pass it, so a writer that carried
    // on after A would store B as a lone row, and the snapshot would show it.
    OnTheSide(QStringLiteral("CREATE TRIGGER ended BEFORE INSERT ON MATERIELS WHEN NEW.MTS_INDEX='A' BEGIN "
                             "SELECT RAISE(ROLLBACK, 'ended by the test'); END"));
    auto module = NewModule(concentrator, QStringLiteral("0A1600000031"));
    module->Materiels = std::make_shared<colMateriels>();
    vb::Err err;
    ASSERT_TRUE(module->Materiels->AddElement(NewMeter(QStringLiteral("A"), QStringLiteral("REF-A")), &err));
    ASSERT_TRUE(module->Materiels->AddElement(NewMeter(QStringLiteral("B"), QStringLiteral("REF-B")), &err));
    const QStringList before = FullSnapshot();
    colErreurs errors;
    EXPECT_FALSE(db::ModuleFinalAddNew(module, errors));
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_EQ(module->lngEquipementId, 0);
    ExpectFlagIsTheEngines("after the writer");

    // A caller that commits regardless learns that nothing was committed.
    ASSERT_TRUE(db::BeginTransaction(errors));
    errors.RemoveAll();
    // Index A fires the trigger again, so the engine ends the transaction that the test has just
    // opened while the caller still believes in it.
    EXPECT_FALSE(db::ExecuteQueryString(
        QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX) VALUES (1, 'A')"), errors));
    // Run on its own, this statement would empty COMMUNES for good. It has to be refused until the
    // caller has closed its transaction.
    EXPECT_FALSE(db::ExecuteQueryString(QStringLiteral("DELETE FROM COMMUNES"), errors));
    EXPECT_FALSE(db::CommitTransaction(errors));
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("CommitTransaction")));
    EXPECT_EQ(FullSnapshot(), before);
    ExpectFlagIsTheEngines("after the refused commit");
    // The next statements run again.
    EXPECT_EQ(Exec(QStringLiteral("DELETE FROM ZENTORS")), 0);
}

TEST_F(EngineTransactionTest, EmptyingStopsWhenTheEngineEndsItsTransaction)
{
    OnTheSide(QStringLiteral("CREATE TRIGGER ended BEFORE DELETE ON REPETEURS BEGIN "
                             "SELECT RAISE(ROLLBACK, 'ended by the test'); END"));
    colErreurs errors;
    // SQLite fires a delete trigger once per deleted row, so without this repeater the trigger
    // would never run and the emptying would succeed.
    ASSERT_TRUE(db::RepeteurAddNew(NewRepeater(QStringLiteral("0A15000000F5")), concentrator, errors));
    const QStringList before = FullSnapshot();
    EXPECT_FALSE(db::DeleteAllTablesContent(errors));
    EXPECT_EQ(FullSnapshot(), before);
    // One record shows that the emptying stopped at the refusal; going on with the other tables
    // would have added more.
    EXPECT_EQ(errors.Count(), 1) << errors.GetString().toStdString();
    ExpectFlagIsTheEngines("after the emptying");
}

TEST_F(EngineTransactionTest, EveryLineThatWouldEndOrLeaveTheTransactionRefusesTheScript)
{
    // The forms vary letter case, leading spaces and tabs, an opening block comment and the
    // optional words, so a plain comparison of the line's start would not catch them all.
    const char* const refused[] = {
        "BEGIN",
        "begin transaction",
        "  COMMIT",
        "commit transaction",
        "END",
        "End Transaction",
        "ROLLBACK",
        "ROLLBACK TO SAVEPOINT a",
        "SAVEPOINT a",
        "RELEASE a",
        "RELEASE SAVEPOINT a",
        "/* first */ COMMIT",
        "\tDETACH DATABASE other",
        "attach 'other.db' as other",
    };
    for (const char* line : refused) {
        const QByteArray script = QByteArray("INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'M.')\n"
                                             "# the refused line\n") +
                                  line + "\n";
        // Failures inside RunRefusedScript point at the helper's own lines; the trace adds which
        // script was running.
        SCOPED_TRACE(line);
        RunRefusedScript(script, 3);
        // The record quotes the line without its outer blanks, so the entry with two spaces before
        // COMMIT is looked for as COMMIT. value(0) yields an empty record instead of failing when
        // nothing was shown.
        EXPECT_TRUE(display.records().value(0).description.contains(QString::fromLatin1(line).trimmed()));
        ExpectFlagIsTheEngines(line);
    }

    // The same words inside a statement, or in a skipped line, refuse nothing.
    display.shown.clear();
    testsupport::prompts().answerInput(
        Script("// COMMIT\n"
               "# ROLLBACK\n"
               "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (1, 'COMMIT')\n"
               "INSERT INTO CIVILITES (CIV_ID, CIV_LIBELLE) VALUES (2, 'END') -- ATTACH\n"));
    EXPECT_TRUE(db::ImportSQLFile());
    EXPECT_TRUE(display.shown.isEmpty());
    // Both rows arrive although CIV_ID 1 was used by every refused script, so none of those left
    // its insert behind.
    EXPECT_EQ(Count(QStringLiteral("CIVILITES")), 2);
}

} // namespace
