#pragma once
// Every database test starts from a copy of the delivered database, installed and registered in
// the test's own folders, and from a module that holds no connection.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/Command.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace dbtest {

// Collects what would be shown in the error window.
class RecordingErrorDisplay : public ErrorDisplay
{
public:
    void DisplayErrors(colErreurs& errors) override
    {
        QStringList records;
        for (const auto& record : errors.NewEnum())
            records.append(record->szDescription());
        shown.append(records);
    }
    QList<QStringList> shown;
};

class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mdlDatabaseFunctions::ResetState();
        mdlResources::ResetState();
        ErrorDisplaySeam::install(&display);
        path = testsupport::installDeliveredDatabase();
        ASSERT_FALSE(path.isEmpty());
    }
    void TearDown() override
    {
        mdlDatabaseFunctions::ResetState();
        mdlResources::ResetState();
        ErrorDisplaySeam::install(nullptr);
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

    QString path;
    RecordingErrorDisplay display;
};

} // namespace dbtest
