#pragma once
// One prepared statement of the engine, reached through the connection handle of Qt's driver:
// values are bound and result columns read straight from the engine, each column turned at once
// into what the snapshot keeps (Null as vb::Null(), 32-bit integers as int, Booleans as bool,
// dates as StoredDate; a text that is no stored date stays text).
#include "database/ColumnKinds.h"
#include "database/RowSource.h"
#include "database/StoredValue.h"

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement
{
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // One statement of SQLite's dialect; false with the engine's message.
    bool Prepare(sqlite3* handle, const QString& sql, QString& error);

    // Bind the values, 0-based, after a reset; Null and invalid values bind Null.
    bool Bind(int index, const QVariant& value, QString& error);
    bool Bind(int index, const StoredValue& value, QString& error);
    // Runs to its first row (true with hasRow) or to its end; false with the engine's message.
    bool Step(bool& hasRow, QString& error);
    // Back to the start, the bound values kept until the next Bind.
    void Reset();

    int ColumnCount() const;
    // The result column's name as the engine gives it, without double quotes.
    QString ColumnName(int column) const;
    // The declared type of the column when it is a table column, else empty.
    QString DeclaredType(int column) const;
    QVariant Value(int column, ColumnKind kind) const;
    bool IsNull(int column) const;
    // What Value would give a text member, without a QVariant: the text, a StoredDate's parts, Null.
    TextField ReadText(int column, ColumnKind kind, QString& text, QDate& date, QTime& time) const;
    // What Value would give as a number, without a QVariant (see RowSource); false for anything else.
    bool ReadWhole(int column, ColumnKind kind, qint64& value) const;
    bool ReadReal(int column, ColumnKind kind, double& value) const;
    bool ReadFlag(int column, bool& value) const;
    // Rows changed by the last action statement of the connection.
    qint32 Changes() const;

    // The engine's extended result code of the last failure; 0 when the failure was this class's own
    // (no handle, an empty text, several statements).
    int FailedCode() const { return m_failedCode; }

private:
    QString Message();

    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    int m_failedCode = 0;
};
