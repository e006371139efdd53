// The demo network a test process lays again from its first write, for the later tests that start
// from it, is the one a fresh write leaves: every table row for row, every other file of the
// test's folder byte for byte, and the process's field and driver holder as the writer leaves
// them.
#include "AppFixture.h"

#include "support/KeptWrites.h"
#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"

#include "core/mdlMain.h"
#include "drivers/Modari.h"
#include "drivers/RadioField.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

const QString kRowsConnection = QStringLiteral("kept-demo-network-rows");

// Every row of every table of the database file, each value as text, in rowid order.
QStringList rowsOf(const QString& file)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kRowsConnection);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QStringList tables;
        QSqlQuery names(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                        db);
        while (names.next())
            tables.append(names.value(0).toString());
        for (const QString& table : tables) {
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)));
            while (query.next()) {
                QStringList row{table};
                for (int i = 0; i < query.record().count(); ++i)
                    row.append(query.value(i).isNull() ? QStringLiteral("<null>")
                                                       : query.value(i).toString());
                rows.append(row.join(QLatin1Char('|')));
            }
        }
    }
    QSqlDatabase::removeDatabase(kRowsConnection);
    return rows;
}

// Every file of the test's folder but the database, with its bytes.
QMap<QString, QByteArray> otherFiles(const QString& database)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(testsupport::tempDir(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != database) files.insert(path, testsupport::readFile(path));
    }
    return files;
}

// What the process's field and driver holder show of their state: every value each device holds
// (by the names of the field file), its level and table, what the modem holds pending, whether the
// port is open; the test's clock.
QStringList processState()
{
    const std::shared_ptr<drivers::RadioField> field = drivers::RadioField::Instance();
    QStringList names;
    const QRegularExpression value(QStringLiteral("<Value name=\"([^\"]+)\""));
    for (auto match = value.globalMatch(QString::fromUtf8(testsupport::demoFieldText())); match.hasNext();)
        names.append(match.next().captured(1));
    names.removeDuplicates();
    QStringList state{field->File(),
                      QString::number(field->IsLoaded()),
                      QString::number(field->IsPortOpen()),
                      QString::number(field->Latency()),
                      QString::number(field->PendingAlarms().size()),
                      QString::number(field->PendingSDPEvents().size()),
                      QString::number(field->Acknowledgements().size())};
    for (const QString& address : QStringList{field->ModemAddress()} + field->Addresses()) {
        QStringList held{address, QString::number(field->LevelOf(address))};
        for (const QString& name : names)
            held.append(field->Held(address, name));
        for (const drivers::NetworkTableEntry& entry : field->NetworkTable(address))
            held.append(entry.index + QLatin1Char(' ') + entry.address);
        state.append(held.join(QLatin1Char('|')));
    }
    state.append(gLorvane().Folder());
    state.append(QString::number(gLorvane().Port() && gLorvane().Port()->IsPortOpen()));
    for (int i = 0; i < clsLorvane::kFamilyCount; ++i)
        state.append(QString::number(gLorvane().Driver(clsLorvane::Family(i)) != nullptr));
    state.append(QString::number(mdlVyxCom::IsComOpen()));
    state.append(testsupport::clock().Now().toString(Qt::ISODateWithMs));
    state.append(QString::number(testsupport::clock().TickCount()));
    state.append(QString::number(testsupport::clock().sleptMilliseconds()));
    return state;
}

class KeptDemoNetworkTest : public apptest::AppFixture
{
protected:
    QString Database() const
    {
        return mdlMain::GetInstallFolder() + QStringLiteral("/Database/") + mdlMain::GetDataSourceName(true);
    }
};

TEST_F(KeptDemoNetworkTest, ALaidNetworkIsAFreshWriteRowForRowAndFileForFile)
{
    // A network the process keeps (unless a test before kept it), then the delivered database
    // again: the next start lays the kept one.
    writeDemoNetwork();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
    drivers::RadioField::Instance()->ClearModemCalls();
    writeDemoNetwork();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(drivers::RadioField::Instance()->ModemCalls().isEmpty()) << "the laid network was read again";
    const QStringList laidRows = rowsOf(Database());
    const QMap<QString, QByteArray> laidFiles = otherFiles(Database());
    const QStringList laidState = processState();

    ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
    testsupport::layKeptWrites(false);
    writeDemoNetwork();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(drivers::RadioField::Instance()->ModemCalls().isEmpty()) << "the network was not written";
    const QStringList writtenRows = rowsOf(Database());
    EXPECT_GT(writtenRows.size(), 1000);
    EXPECT_EQ(laidRows, writtenRows);
    EXPECT_EQ(laidFiles, otherFiles(Database()));
    EXPECT_EQ(laidState, processState());
}

} // namespace
