#pragma once
// Small look-ups on single tables over a connection of its own, opened for each call and closed
// after it, beside the shared connection. Values are always bound, never written into the text.
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

class DatabaseConnection;

class clsDBOperator
{
public:
    clsDBOperator();
    ~clsDBOperator();

    // Opens the file that the shared connection names. On failure: a critical message box (text
    // 12029 and the failure's description, caption text 9000) and false.
    bool OpenDB();
    void CloseDB();
    // The rows of the table (those whose column equals value when value is not empty), or
    // kCountFailed after a failure, which is shown: a database that cannot be opened with text 11030
    // as well, a count that cannot run with text 12029 and the reason.
    static constexpr qint32 kCountFailed = -1;
    qint32 Count(const QString& value, const QString& table, const QString& column);
    // Every column of the rows whose column equals value, indexed by field then row, or an empty
    // list when none matches. value is written as a literal: a number as it is, a text between
    // single quotes (a doubled quote inside standing for one). False when the database could not
    // be opened (text 11033 as well) or the read failed.
    bool ReadRowByCol(const QString& value, const QString& table, const QString& column,
                      QList<QVariantList>& rows);
    // Those of the candidates that the column of the table holds, each once, in no given order:
    // one opening and a statement a few hundred candidates, where a look-up a value would open the
    // database once a value. False as ReadRowByCol; held is then left alone.
    bool ReadValuesHeld(const QString& table, const QString& column, const QVariantList& candidates,
                        QVariantList& held);

private:
    std::unique_ptr<DatabaseConnection> m_connection;
    bool m_open = false;
};
