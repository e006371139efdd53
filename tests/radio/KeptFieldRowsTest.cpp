// The demo field's rows a test process lays again from its first write, for the later radio tests
// that start from them, are the ones a fresh write leaves, row for row, on the connection the
// writing leaves open; the laying writes no row.
#include "RadioFixture.h"

#include "support/KeptWrites.h"

#include "database/DatabaseConnection.h"

#include <gtest/gtest.h>

namespace {

class KeptFieldRowsTest : public radiotest::RadioTest
{
protected:
    // The network opened on a new copy of the delivered database: its rows, and how many rows its
    // statements wrote.
    QStringList Opened(bool withModem, int& inserts)
    {
        colErreurs errors;
        mdlDatabaseFunctions::CloseDatabaseConnection(errors);
        EXPECT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
        inserts = 0;
        DatabaseConnection::SetStatementObserver([&inserts](const QString& sql, const QVariantList&, bool) {
            if (sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)) ++inserts;
        });
        OpenNetwork(withModem);
        DatabaseConnection::SetStatementObserver(nullptr);
        // Read on the connection the opening left open.
        return FullSnapshot();
    }
};

TEST_F(KeptFieldRowsTest, LaidRowsAreAFreshWriteRowForRow)
{
    for (const bool withModem : {true, false}) {
        SCOPED_TRACE(withModem ? "with the modem" : "without the modem");
        int inserts = 0;
        Opened(withModem, inserts);
        const QStringList laid = Opened(withModem, inserts);
        EXPECT_EQ(inserts, 0) << "the laid rows were written again";
        testsupport::layKeptWrites(false);
        const QStringList written = Opened(withModem, inserts);
        testsupport::layKeptWrites(true);
        EXPECT_GT(inserts, 0) << "the rows were not written";
        EXPECT_GT(written.size(), 100);
        EXPECT_EQ(laid, written);
    }
}

} // namespace
