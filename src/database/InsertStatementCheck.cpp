/*
 * Checks an INSERT against the interchange list and the database's own description of the table,
 * and words the refusal of single values. CheckInsertStatement goes from the cheap tests on the
 * text to the query for the columns, and stops at the first misfit. The position it returns in
 * keyColumn is the one KeyIsNull uses to look into a row's parameters. A statement that does not
 * fit is raised in err, while a refused row is added to errors.
 */
#include "database/InsertStatementCheck.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/Command.h"
#include "database/InterchangeTables.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/Vb.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace mdlDatabaseFunctions {

namespace {

const QString kStatementCheckModule = QStringLiteral("mdlDatabaseFunctions");
constexpr qint32 kTextRowAtPosition = 41518;
constexpr qint32 kTextEmptyKey = 41519;
constexpr qint32 kTextRefusedValue = 41503; // "Table %Table%, row %Row%, column %Column%, ..."
constexpr qint32 kTextARow = 41504;

// Accepts one INSERT with a column list and a VALUES list made of "?" alone, so a literal value, a
// second row or a closing ";" fails the match. Group 1 is the table and group 2 the text between
// the first parentheses.
const QRegularExpression& InsertPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^()]*)\\)\\s*VALUES\\s*"
                       "\\(\\s*\\?(?:\\s*,\\s*\\?)*\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

// Names are checked by binding them, never by pasting them.
bool CheckInsertStatement(const QString& sql, colErreurs& errors, int& keyColumn, QString& table,
                          QHash<QString, ColumnKind>& kinds, vb::Err& err)
{
    keyColumn = -1;
    kinds.clear();
    const QRegularExpressionMatch match = InsertPattern().match(sql);
    if (!match.hasMatch()) {
        err.raise(vb::errInvalidCall, QStringLiteral("Not an INSERT of one row into one table: ") + sql);
        return false;
    }
    table = match.captured(1);
    const QStringList columns = match.captured(2).split(QLatin1Char(','));
    // INSERT INTO T (A, B) VALUES (?) gives two columns against one "?" and stops here.
    if (columns.size() != sql.count(QLatin1Char('?'))) {
        err.raise(vb::errInvalidCall, QStringLiteral("Each column needs one value: ") + sql);
        return false;
    }
    // The engine's own tables (one row in sqlite_sequence breaks every later add) and the
    // read-only TYPES_ENCODER are never filled from a file.
    if (!InterchangeTables::IsInterchangedTable(table)) {
        err.raise(vb::errInvalidCall, QStringLiteral("The interchange carries no table named ") + table);
        return false;
    }
    Command command;
    if (!AddCommandParameter(command, QStringLiteral("name"), adChar, adParamInput, table, &err))
        return false;
    Recordset info;
    if (!ExecuteQueryString(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), errors, &info,
                            &command.Parameters))
        return false;
    // An unknown table gives no rows rather than an error, so an empty set after the loop means
    // that the table does not exist.
    QSet<QString> known;
    QStringList keys;
    bool integerKey = false;
    for (; !info.Eof(); info.MoveNext()) {
        const QString name = vb::CStr(info.Fields(0)).toUpper();
        known.insert(name);
        kinds.insert(name, KindFromDeclaredType(vb::CStr(info.Fields(1))));
        // pk is 0 for a column outside the primary key, otherwise its place in the key counted
        // from 1.
        if (vb::CStr(info.Fields(2)) == QLatin1String("0")) continue;
        keys.append(name);
        // Holds the answer for the last key column read, which is enough because it counts only
        // when there is a single one.
        integerKey = vb::CStr(info.Fields(1)).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    if (known.isEmpty()) {
        err.raise(vb::errInvalidCall, QStringLiteral("No table of the database is named ") + table);
        return false;
    }
    for (const QString& column : columns) {
        const QString name = column.trimmed();
        if (!known.contains(name.toUpper())) {
            err.raise(vb::errInvalidCall, QStringLiteral("The table ") + table +
                                              QStringLiteral(" has no column ") +
                                              (name.isEmpty() ? QStringLiteral("without name") : name));
            return false;
        }
    }
    // SQLite numbers a row itself only when the key is one column declared INTEGER; a key of
    // several columns or of another type leaves keyColumn at -1.
    if (keys.size() != 1 || !integerKey) return true;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).trimmed().toUpper() == keys.first()) keyColumn = i;
    return true;
}

bool KeyIsNull(const Command& command, int keyColumn, const QString& table, int row, colErreurs& errors)
{
    // The range test comes first because keyColumn may be -1, and at() must not be reached with
    // it.
    if (keyColumn < 0 || keyColumn >= command.Parameters.size() ||
        !vb::IsNull(command.Parameters.at(keyColumn).Value))
        return false;
    RefuseEmptyKey(command.Parameters.at(keyColumn).Name, table, row, errors);
    return true;
}

void RefuseEmptyKey(const QString& column, const QString& table, int row, colErreurs& errors)
{
    errors.Add(kProviderError,
               RefusedRowValueText(table, RowAtPositionText(row), column, QString(),
                                   mdlResources::GetResString(kTextEmptyKey)),
               kStatementCheckModule, QStringLiteral("InsertXMLDomNodeIntoDatabase"), NowText(), true);
}

QString RowAtPositionText(int position)
{
    return mdlResources::GetResString(kTextRowAtPosition, {QStringLiteral("%Number%")},
                                      {QString::number(position)});
}

QString RefusedValueText(const QString& table, const QString& keyColumn, const QString& key,
                         const QString& column, const QString& value, const QString& reason)
{
    // Key column ID with key 12 gives "ID 12"; without a key column the row gets the general
    // wording.
    const QString row =
        keyColumn.isEmpty() ? mdlResources::GetResString(kTextARow) : keyColumn + QLatin1Char(' ') + key;
    return RefusedRowValueText(table, row, column, value, reason);
}

QString RefusedRowValueText(const QString& table, const QString& row, const QString& column,
                            const QString& value, const QString& reason)
{
    // The placeholders and the values are two parallel lists, so a change in one needs the same
    // change in the other.
    return mdlResources::GetResString(kTextRefusedValue,
                                      {QStringLiteral("%Table%"), QStringLiteral("%Row%"),
                                       QStringLiteral("%Column%"), QStringLiteral("%Value%"),
                                       QStringLiteral("%Reason%")},
                                      {table, row, column, value, reason});
}

} // namespace mdlDatabaseFunctions
