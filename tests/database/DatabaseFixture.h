#pragma once
// Every database test starts from a copy of the delivered database, installed and registered in
// the test's own folders, and from a module that holds no connection.
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/Command.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/Vb.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace dbtest {

// The file the executor's trace writes to.
inline QString TracePath()
{
    return mdlMain::GetInstallFolder() + QStringLiteral("/Log.txt");
}

class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mdlDatabaseFunctions::ResetState();
        mdlResources::ResetState();
        path = testsupport::installDeliveredDatabase();
        ASSERT_FALSE(path.isEmpty());
    }
    void TearDown() override
    {
        mdlDatabaseFunctions::ResetState();
        mdlResources::ResetState();
    }

    bool Open()
    {
        colErreurs errors;
        const bool ok = mdlDatabaseFunctions::OpenDatabaseConnection(errors);
        if (!ok) ADD_FAILURE() << "open failed: " << errors.GetString().toStdString();
        return ok;
    }

    // An action statement that must succeed; its row count.
    qint32 Exec(const QString& sql, const CommandParameters& parameters = {})
    {
        colErreurs errors;
        qint32 rows = -1;
        if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, nullptr, &parameters, &rows))
            ADD_FAILURE() << sql.toStdString() << ": " << errors.GetString().toStdString();
        return rows;
    }

    // A query that must succeed.
    Recordset Query(const QString& sql, const CommandParameters& parameters = {})
    {
        colErreurs errors;
        Recordset rs;
        if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs, &parameters))
            ADD_FAILURE() << sql.toStdString() << ": " << errors.GetString().toStdString();
        return rs;
    }

    // The first field of the first row.
    QVariant Scalar(const QString& sql, const CommandParameters& parameters = {})
    {
        Recordset rs = Query(sql, parameters);
        return rs.Eof() ? QVariant() : rs.Fields(0);
    }

    static CommandParameter Param(qint32 type, const QVariant& value)
    {
        Command command;
        vb::Err err;
        if (!mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("P"), type, adParamInput,
                                                       value, &err))
            ADD_FAILURE() << "parameter refused: " << err.description.toStdString();
        return command.Parameters.value(0);
    }

    // A statement that changes the table fails from now on (when the condition holds). The
    // trigger is added to the test's copy through a connection of its own.
    void FailOn(const QString& name, const QString& event, const QString& table,
                const QString& when = QString())
    {
        SideStatement(QStringLiteral("CREATE TRIGGER ") + name + QLatin1Char(' ') + event +
                      QStringLiteral(" ON ") + table +
                      (when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when) +
                      QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    }
    void StopFailing(const QString& name) { SideStatement(QStringLiteral("DROP TRIGGER ") + name); }

    // One statement on the test's copy through a connection of its own.
    void SideStatement(const QString& sql)
    {
        {
            QSqlDatabase side =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
            side.setDatabaseName(path);
            ASSERT_TRUE(side.open());
            QSqlQuery q(side);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            q.finish();
            side.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
    }

    // Every row of every table, as text: two equal snapshots mean nothing changed.
    QStringList FullSnapshot()
    {
        QStringList lines;
        Recordset tables =
            Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
        QStringList names;
        for (; !tables.Eof(); tables.MoveNext())
            names.append(tables.Fields(0).toString());
        for (const QString& table : names) {
            Recordset rs = Query(QStringLiteral("SELECT * FROM ") + table);
            const QList<QVariantList> fields = rs.GetRows();
            for (int row = 0; row < rs.RecordCount(); ++row) {
                QStringList cells;
                for (const QVariantList& field : fields) {
                    const QVariant& v = field.at(row);
                    cells.append(vb::IsNull(v) ? QStringLiteral("<Null>") : v.toString());
                }
                lines.append(table + QLatin1Char(':') + cells.join(QLatin1Char('|')));
            }
        }
        return lines;
    }

    // A path row of the parent to its end equipment (0 or Null: none); returns its CHR_ID.
    qint32 AddPath(qint32 parent, const QVariant& end, double rssi = 0, bool measured = false)
    {
        const bool none = vb::IsNull(end) || (end.canConvert<qint32>() && end.toInt() == 0);
        Exec(QStringLiteral(
                 "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF, CHR_RSSI_MAJ_MF) "
                 "VALUES (?, ?, ?, ?)"),
             {Param(adInteger, parent), Param(adInteger, none ? vb::Null() : end), Param(adDouble, rssi),
              Param(adBoolean, measured)});
        return Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
    }

    // A hop of the path, at its level.
    void AddHop(qint32 path, qint32 device, qint32 level, double rssi = 0)
    {
        Exec(QStringLiteral(
                 "INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_NIVEAU, CRP_RSSI, CRP_RSSI_MAJ) "
                 "VALUES (?, ?, ?, ?, 1)"),
             {Param(adInteger, device), Param(adInteger, path), Param(adInteger, level),
              Param(adDouble, rssi)});
    }

    QString path;
    testsupport::FakeErrorDisplay display;
};

} // namespace dbtest
