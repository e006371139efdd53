// The run script lays the demo network dated to the day it lays it: its readings end at the start
// of that day, however long ago the build made its own copy, and two layings of one day hold the
// same rows.
#include "ProgramRun.h"

#include "support/TestEnvironment.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// A day no build has made its demo on.
const QString kToday = QStringLiteral("2031-05-14");

QString databaseIn(const QString& folder)
{
    return folder +
           QStringLiteral("/ProgramFiles/Quellis-Systems/Orvalis Monitor/Database/Orvalis Monitor 4.5.3.mdb");
}

// The stored readings, oldest first: the list's date, its input and the value.
QStringList readings(const QString& file)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dating"));
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral(
            "SELECT L.LRS_DATE_CRE, L.LRS_ID_EQUIPEMENT, L.LRS_INDEX_MATERIEL, R.RES_VALEUR FROM "
            "LISTES_DE_RESULTATS L JOIN RESULTATS R ON R.RES_LRS_ID = L.LRS_ID "
            "ORDER BY L.LRS_DATE_CRE, L.LRS_ID, R.RES_ID")));
        while (query.next())
            rows.append(QStringList{query.value(0).toString(), query.value(1).toString(),
                                    query.value(2).toString(), query.value(3).toString()}
                            .join(QLatin1Char('|')));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dating"));
    return rows;
}

} // namespace

TEST(DemoDatingTest, TheDemoLaidOnADayHasItsReadingsUpToThatDay)
{
    const QString first = testsupport::tempDir() + QStringLiteral("/first");
    const QString second = testsupport::tempDir() + QStringLiteral("/second");
    ASSERT_TRUE(apptest::prepareRunFolder(false, kToday, first));
    const QStringList rows = readings(databaseIn(first));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.constLast().startsWith(QStringLiteral("2031-05-14 00:00:00|")))
        << rows.constLast().toStdString();
    EXPECT_TRUE(rows.constFirst().startsWith(QStringLiteral("2031-05-10 00:00:00|")))
        << "four days of readings: " << rows.constFirst().toStdString();

    ASSERT_TRUE(apptest::prepareRunFolder(false, kToday, second));
    EXPECT_EQ(readings(databaseIn(second)), rows) << "two layings of one day";
}
