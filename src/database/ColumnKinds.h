#pragma once
// The kind of every column of the database as its schema declares it, and the conversions that
// make a bound value fit its column the way the original engine converted it (text to numbers,
// Booleans and dates by the system's locale); SqliteStatement turns stored values back by the same
// kinds.
#include "platform/VbError.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDate;
class QDateTime;
class QTime;

enum class ColumnKind { Unknown, Integer, Real, Text, Boolean, DateTime };

// The kind of a declared column type: INTEGER, REAL, TEXT, BOOLEAN, DATETIME, or SQLite's
// affinity rules for any other name.
ColumnKind KindFromDeclaredType(const QString& declaredType);

class SchemaKinds
{
public:
    void Clear();
    void AddColumn(const QString& table, const QString& column, ColumnKind kind);
    int TableCount() const { return int(m_tables.size()); }
    bool IsTable(const QString& name) const;
    bool IsColumn(const QString& name) const;
    // The column of that table; Unknown when either is not known.
    ColumnKind Kind(const QString& table, const QString& column) const;
    // The column in the first of the tables that has it, else wherever it is declared; a name
    // declared with two different kinds and found in none of the tables is Unknown.
    ColumnKind KindInTables(const QStringList& tables, const QString& column) const;

private:
    QHash<QString, QHash<QString, ColumnKind>> m_tables; // keys upper-cased
    QHash<QString, ColumnKind> m_columns;
};

// Dates are stored as "yyyy-MM-dd HH:mm:ss".
QString StorageDateText(const QDateTime& date);
bool ParseStorageDate(QByteArrayView text, QDate& date, QTime& time);

// The value to bind for a column of that kind. Null and Empty bind Null. A value that the kind
// cannot take fails with err (a type mismatch that names the column).
bool ToStorage(const QVariant& value, ColumnKind kind, const QString& column, QVariant& out, vb::Err* err);

// The engine's error numbers as the program's handlers record them.
constexpr int kProviderError = -2147467259; // generic provider failure
constexpr int kTypeMismatchError = -2147217913;
constexpr int kParameterCountError = -2147217904;
