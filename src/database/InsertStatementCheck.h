#pragma once
// The INSERT of an interchange table checked before any row runs, the rule for a key that the
// engine would number itself, and the texts that name a refused value by its table, row and column.
#include "database/ColumnKinds.h"
#include "platform/VbError.h"

#include <QHash>
#include <QString>

class Command;
class colErreurs;

namespace mdlDatabaseFunctions {

// The names in the INSERT come from the interchange file's descriptors and table nodes: before
// the statement runs, its table must be a table of the schema that the interchange carries and
// each column one of its columns, each with its own "?". kinds receives the kind of each column
// of the table (names upper-cased); keyColumn the position in the INSERT of the table's own key
// when that key is the engine's row number (-1 otherwise).
bool CheckInsertStatement(const QString& sql, colErreurs& errors, int& keyColumn, QString& table,
                          QHash<QString, ColumnKind>& kinds, vb::Err& err);

// A Null for a key that the engine would number itself: the engine would give the row a number
// it never had. The row is refused, named by its position in its table (counted from 1).
void RefuseEmptyKey(const QString& column, const QString& table, int row, colErreurs& errors);
// RefuseEmptyKey when the parameter at keyColumn is Null; true then.
bool KeyIsNull(const Command& command, int keyColumn, const QString& table, int row, colErreurs& errors);

// "at position N": a row named by where it stands in its table, for a row whose key is empty.
QString RowAtPositionText(int position);
// The text that names a refused value: the table, the row by its key, the column, the value and why.
QString RefusedValueText(const QString& table, const QString& keyColumn, const QString& key,
                         const QString& column, const QString& value, const QString& reason);
// The same with the row already named (by its key, or by RowAtPositionText).
QString RefusedRowValueText(const QString& table, const QString& row, const QString& column,
                            const QString& value, const QString& reason);

} // namespace mdlDatabaseFunctions
