// The import on a database file that is not the program's alone: another program holding it, a
// file made read-only while the program runs. Each is refused with one clear message, the other
// program's committed row stays, and the program keeps a connection that works.
#include "InterchangeFixture.h"

#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlFunctionsDatabase.h"
#include "support/FakePromptService.h"
#include "support/OtherResultWriter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <functional>

namespace ietest {
namespace {

const QString kOther = QStringLiteral("other program");
const QString kOtherRow = QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (500, 'other')");

class SharedDatabase : public InterchangeTest
{
protected:
    void SetUp() override
    {
        InterchangeTest::SetUp();
        AddLabelledNetwork();
    }
    void TearDown() override
    {
        QFile(path).setPermissions(QFile(path).permissions() | QFileDevice::WriteOwner);
        if (QSqlDatabase::contains(kOther)) {
            QSqlDatabase::database(kOther).close();
            QSqlDatabase::removeDatabase(kOther);
        }
        InterchangeTest::TearDown();
    }
    // Another program's connection to the database file.
    QSqlDatabase Other()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOther);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        return db;
    }
    static void Run(QSqlDatabase db, const QString& sql)
    {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
        while (query.next()) {
        }
    }
    // The program's own connection answers a query.
    static bool ConnectionReads()
    {
        colErreurs errors;
        Recordset rs;
        return mdlDatabaseFunctions::ExecuteQueryString(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS"),
                                                        errors, &rs) &&
               !rs.Eof() && rs.Fields(0).toInt() > 0;
    }
};

TEST_F(SharedDatabase, AnImportTheFileRefusesSaysWhyAndLosesNoCommittedRow)
{
    struct Case
    {
        const char* what;
        std::function<void()> hold; // before the import
        bool otherWrites;           // the other program commits a row after it
        QStringList named;
    };
    const QList<Case> cases = {
        {"another program writing under an exclusive lock",
         [this] {
             QSqlDatabase db = Other();
             Run(db, QStringLiteral("BEGIN EXCLUSIVE"));
             Run(db, kOtherRow);
         },
         true,
         {"database is locked"}},
        {"another program writing under a reserved lock",
         [this] {
             QSqlDatabase db = Other();
             Run(db, QStringLiteral("BEGIN IMMEDIATE"));
             Run(db, kOtherRow);
         },
         true,
         {"in use", "database is locked"}},
        // Another program reading no longer holds the import: readers and one writer go on together.
        {"the file made read-only while the program runs",
         [this] {
             QFile file(path);
             file.setPermissions(file.permissions() & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                        QFileDevice::WriteGroup | QFileDevice::WriteOther));
         },
         false,
         {"read-only"}},
    };
    const QString file = File(QStringLiteral("network.xml"));
    ExportTo(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = Rows();
        display.shown.clear();
        c.hold();
        EXPECT_FALSE(ImportFrom(file));
        // Under an exclusive lock not even the question can be asked.
        testsupport::prompts().clear();
        ASSERT_EQ(display.shown.size(), 1);
        const QString shown = ShownDescriptions().join('\n');
        for (const QString& name : c.named)
            EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " not in: " << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("closed"))) << shown.toStdString();
        if (c.named.contains(QStringLiteral("read-only"))) {
            EXPECT_TRUE(shown.contains(path)) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("in use"))) << shown.toStdString();
        }
        if (QSqlDatabase::contains(kOther)) {
            {
                QSqlDatabase db = QSqlDatabase::database(kOther);
                ASSERT_TRUE(db.commit());
                db.close();
            }
            QSqlDatabase::removeDatabase(kOther);
        }
        EXPECT_TRUE(ConnectionReads());
        QFile(path).setPermissions(QFile(path).permissions() | QFileDevice::WriteOwner);
        const QStringList after = Rows();
        for (const QString& row : before)
            EXPECT_TRUE(after.contains(row)) << row.toStdString();
        EXPECT_EQ(after.size(), before.size() + (c.otherWrites ? 1 : 0));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID = 500")).toInt(),
                  c.otherWrites ? 1 : 0);
        Exec(QStringLiteral("DELETE FROM COMMUNES WHERE COM_ID = 500"));
        EXPECT_EQ(reload.clears + reload.reloads, 0);
    }
    // Once the file is the program's alone again, the same file imports.
    EXPECT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
}

// Nothing the import shows stands while it holds the write lock: the warnings of a network it
// loads, and the refusal of one it cannot, come with the lock let go of, and another program's
// write made while any of them stands goes through at once, without waiting.
TEST_F(SharedDatabase, AnotherProgramWritesWhileEveryMessageOfTheImportStands)
{
    const QVariant gateway = Scalar(QStringLiteral("SELECT MIN(CCR_EQP_ID) FROM CONCENTRATEURS"));
    ASSERT_FALSE(gateway.isNull());
    Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_IPA_SS = '192.168.1.300', CCR_IPP_SS = '123456' "
                        "WHERE CCR_EQP_ID = ?"),
         {Param(adInteger, gateway)});
    const QString warned = File(QStringLiteral("warned.xml"));
    ExportTo(warned);
    QByteArray bytes = testsupport::readFile(warned);
    const qsizetype row = bytes.indexOf("PFC_ID=\"2\"");
    ASSERT_GE(row, 0);
    const qsizetype value = bytes.indexOf("<PFC_VALUE>", row) + 11;
    bytes.remove(value, bytes.indexOf("</PFC_VALUE>", value) - value);
    const QString refused = Write("refused.xml", bytes);

    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOther);
    other.setDatabaseName(path);
    other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    ASSERT_TRUE(other.open());
    int written = 0;
    QStringList failed;
    const auto write = [&](const QString& standing) {
        QSqlQuery query(other);
        if (query.exec(QStringLiteral("INSERT INTO COMMUNES (COM_ID, COM_LIBELLE) VALUES (%1, 'other')")
                           .arg(9000 + written + int(failed.size()))))
            ++written;
        else
            failed.append(standing + QStringLiteral(": ") + query.lastError().text());
    };
    display.onShown = [&] { write(QStringLiteral("an error list")); };
    for (const auto& [file, imports] : {std::pair{warned, true}, std::pair{refused, false}}) {
        SCOPED_TRACE(file.toStdString());
        testsupport::prompts().clear();
        for (int i = 0; i < 4; ++i)
            testsupport::prompts().answerMsgBox([&] {
                write(QStringLiteral("a message box"));
                return int(platform::vbOK);
            });
        const int reloads = reload.reloads;
        display.shown.clear();
        Window().txtImportPath->setText(file);
        Window().cmdImport->click();
        EXPECT_EQ(reload.reloads > reloads, imports) << ShownDescriptions().join('\n').toStdString();
        EXPECT_EQ(display.shown.size(), imports ? 0 : 1);
    }
    testsupport::prompts().clear();
    display.onShown = nullptr;
    EXPECT_TRUE(failed.isEmpty()) << failed.join('\n').toStdString();
    // The two questions and the refusal.
    EXPECT_EQ(written, 3);
}

TEST_F(SharedDatabase, ACopyAfterWhichTheFileCannotBeReopenedForWritingSaysWhyAndKeepsAConnectionThatReads)
{
    const QString copy = File(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(QFile::copy(path, copy));
    QFile file(path);
    file.setPermissions(file.permissions() & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther));
    colErreurs errors;
    EXPECT_FALSE(mdlFunctions::CopyFile(copy, File(QStringLiteral("again.mdb")), errors));
    ASSERT_EQ(errors.Count(), 1) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("CopyFile"));
    EXPECT_TRUE(errors.Item(1)->szDescription().contains(path))
        << errors.Item(1)->szDescription().toStdString();
    EXPECT_TRUE(errors.Item(1)->szDescription().contains(QStringLiteral("read-only")));
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("again.mdb"))));
    // Reads go on; a write says why it cannot be made, not that the connection is closed.
    EXPECT_TRUE(ConnectionReads());
    colErreurs writing;
    EXPECT_FALSE(mdlDatabaseFunctions::ExecuteQueryString(
        QStringLiteral("UPDATE EQUIPEMENTS SET EQP_NOM = 'x'"), writing));
    ASSERT_EQ(writing.Count(), 1);
    EXPECT_TRUE(writing.Item(1)->szDescription().contains(QStringLiteral("readonly")))
        << writing.Item(1)->szDescription().toStdString();
}

TEST_F(SharedDatabase, WhileAnotherProgramStoresResultsEachBackupIsWholeAndNoStoredResultIsLost)
{
    const QString file = File(QStringLiteral("network.xml"));
    ExportTo(file);
    const QString backup = mdlDatabaseFunctions::GetDatabaseName() + QStringLiteral(".bak");
    // Results stored while the question stands are told after it.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        // Some megabytes of results, so that a copy takes long enough for the other program to commit in it.
        {
            QSqlDatabase db = Other();
            Run(db, QStringLiteral(
                        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 60000) "
                        "INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) "
                        "SELECT x % 500, printf('%060d', x) FROM n"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kOther);
        testsupport::prompts().clear();
        testsupport::OtherResultWriter other(path, QStringLiteral("other %1.").arg(round));
        // The other program's results before the import and after it.
        const auto storesMore = [&other](qsizetype count) {
            const qsizetype wanted = other.Stored().size() + count;
            for (int wait = 0; wait < 10000 && other.Stored().size() < wanted; ++wait)
                QThread::msleep(1);
            return other.Stored().size() >= wanted;
        };
        ASSERT_TRUE(storesMore(20));
        ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
        ASSERT_TRUE(storesMore(20));
        const QStringList stored = other.Stop();

        EXPECT_EQ(testsupport::IntegrityCheck(backup), QStringLiteral("ok"));
        const QStringList backedUp = testsupport::ResultValues(backup);
        const QStringList kept = testsupport::ResultValues(path);
        const QSet<QString> found(backedUp.begin(), backedUp.end());
        const QSet<QString> after(kept.begin(), kept.end());
        int lost = 0;
        for (const QString& mark : stored)
            if (!found.contains(mark) && !after.contains(mark)) ++lost;
        EXPECT_EQ(lost, 0) << "of " << stored.size();
        // The count under the import's lock, told when results arrived while the question stood, is
        // what the backup keeps and the import removed.
        const QStringList messages = testsupport::prompts().messages();
        ASSERT_FALSE(messages.isEmpty());
        const QString counted =
            messages.size() > 1 && messages.at(1).startsWith(QLatin1String("While the question"))
                ? messages.at(1)
                : messages.first();
        EXPECT_TRUE(counted.contains(QStringLiteral(" %1 ").arg(backedUp.size())))
            << counted.toStdString() << " " << backedUp.size();
    }
}

} // namespace
} // namespace ietest
