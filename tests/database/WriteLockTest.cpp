// The write lock taken on its own and taken inside a transaction another owner began: its own it
// commits or rolls back; a joined one it leaves, open, to its owner.
#include "DatabaseFixture.h"

#include "database/WriteLock.h"

namespace db = mdlDatabaseFunctions;

namespace {

class WriteLockTest : public dbtest::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(Open());
    }
    void AddTown(const QString& name)
    {
        Exec(QStringLiteral("INSERT INTO COMMUNES (COM_LIBELLE) VALUES (?)"), {Param(adChar, name)});
    }
    qint32 Towns(const QString& name)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_LIBELLE = ?"),
                      {Param(adChar, name)})
            .toInt();
    }
};

TEST_F(WriteLockTest, ItsOwnLockCommitsOrUndoesWhatWasWrittenUnderIt)
{
    colErreurs errors;
    vb::Err err;
    {
        WriteLock lock;
        ASSERT_TRUE(lock.Take(&err)) << err.description.toStdString();
        EXPECT_TRUE(lock.Held());
        AddTown(QStringLiteral("kept"));
        ASSERT_TRUE(lock.CommitUnlessJoined(errors)) << errors.GetString().toStdString();
        EXPECT_FALSE(db::InTransaction());
    }
    {
        WriteLock lock;
        ASSERT_TRUE(lock.Take(&err)) << err.description.toStdString();
        AddTown(QStringLiteral("undone"));
    }
    EXPECT_FALSE(db::InTransaction());
    EXPECT_EQ(Towns(QStringLiteral("kept")), 1);
    EXPECT_EQ(Towns(QStringLiteral("undone")), 0);
}

// The owner's transaction outlives the joined lock, whether the lock committed or went out of
// scope: what the owner wrote before and what was written under the lock end with the owner's end.
TEST_F(WriteLockTest, AJoinedLockLeavesTheOwnersTransactionOpenAndItsEndToTheOwner)
{
    const struct
    {
        const char* label;
        bool lockCommits;
        bool ownerCommits;
    } cases[] = {
        {"the lock commits, then the owner", true, true},
        {"the lock commits, the owner rolls back", true, false},
        {"the lock goes uncommitted, the owner commits", false, true},
        {"the lock goes uncommitted, the owner rolls back", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString before = QStringLiteral("before ") + QLatin1String(c.label);
        const QString under = QStringLiteral("under ") + QLatin1String(c.label);
        colErreurs errors;
        vb::Err err;
        ASSERT_TRUE(db::BeginWriteTransaction(&err)) << err.description.toStdString();
        AddTown(before);
        {
            WriteLock lock;
            ASSERT_TRUE(lock.Take(&err)) << err.description.toStdString();
            EXPECT_TRUE(lock.Held());
            AddTown(under);
            if (c.lockCommits) {
                EXPECT_TRUE(lock.CommitUnlessJoined(errors)) << errors.GetString().toStdString();
            }
            EXPECT_TRUE(db::InTransaction());
        }
        EXPECT_TRUE(db::InTransaction());
        EXPECT_EQ(Towns(before), 1);
        EXPECT_EQ(Towns(under), 1);
        const bool ended = c.ownerCommits ? db::CommitTransaction(errors) : db::RollBackTransaction(errors);
        ASSERT_TRUE(ended) << errors.GetString().toStdString();
        const qint32 expected = c.ownerCommits ? 1 : 0;
        EXPECT_EQ(Towns(before), expected);
        EXPECT_EQ(Towns(under), expected);
    }
}

} // namespace
