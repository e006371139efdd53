#include "database/BulkOperations.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/ColumnKinds.h"
#include "database/DateTextColumns.h"
#include "database/JetSql.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/ProgressDisplay.h"
#include "model/clsXMLElement.h"
#include "platform/AnsiText.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace mdlDatabaseFunctions {

namespace {

const QString kModule = QStringLiteral("mdlDatabaseFunctions");
constexpr qint32 kTextInvalidDomNode = 2016;

// Every table but TYPES_ENCODER, in the order of the emptying: referring tables before the
// tables they refer to (results before their lists, hops before paths, kind rows before
// equipment, parameters before families, reference lists last). The interchange carries all but
// the results.
struct DatabaseTable
{
    const char* name;
    bool interchanged;
};
const DatabaseTable kEmptiedTables[] = {
    {"RESULTATS", false},
    {"LISTES_DE_RESULTATS", false},
    {"CHEMIN_REPETEUR", true},
    {"CHEMIN_RESEAU", true},
    {"REPETEURS", true},
    {"MATERIELS", true},
    {"STATUTS_MATERIEL", true},
    {"MODULES_FINAUX", true},
    {"NODARRAS", true},
    {"ZENTORS", true},
    {"CONCENTRATEURS", true},
    {"HISTORIQUES", true},
    {"EQUIPEMENTS", true},
    {"STATUTS_EQUIPEMENT", true},
    {"PARAM_FAM_MOD_FINAUX", true},
    {"FAM_MOD_FINAUX", true},
    {"PARAM_FAM_REPETEURS", true},
    {"FAM_REPETEURS", true},
    {"EMPLACEMENTS", true},
    {"COMMUNES", true},
    {"SECTEURS", true},
    {"TYPES_EQUIPEMENT", true},
    {"PARAM_FAM_NODARRAS", true},
    {"FAM_NODARRAS", true},
    {"PARAM_FAM_CONCENTRATEURS", true},
    {"FAM_CONCENTRATEURS", true},
    {"CIVILITES", true},
    {"TYPES_ENERGIE", true},
    {"MODELES_MATERIEL", true},
    {"TOURNEES", true},
    {"ACCESS_LEVELS", true},
    {"POIDS_IMPULSION", true},
};

void Record(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kModule, procedure);
}

bool IsInterchangedTable(const QString& name)
{
    for (const DatabaseTable& table : kEmptiedTables)
        if (table.interchanged && name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QRegularExpression& InsertPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^()]*)\\)\\s*VALUES\\s*"
                       "\\(\\s*\\?(?:\\s*,\\s*\\?)*\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The names in the INSERT come from the interchange file's descriptors and table nodes: before
// the statement runs, its table must be a table of the schema and each column one of its
// columns, each with its own "?". Names are checked by binding them, never by pasting them.
// kinds receives the kind of each column of the table (names upper-cased); keyColumn the position in the
// INSERT of the table's own key when that key is the engine's row number without AUTOINCREMENT (-1
// otherwise): the engine would give such a key a value of its own for a Null, where the original engine
// refused the row.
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
    if (columns.size() != sql.count(QLatin1Char('?'))) {
        err.raise(vb::errInvalidCall, QStringLiteral("Each column needs one value: ") + sql);
        return false;
    }
    // The engine's own tables (one row in sqlite_sequence breaks every later add) and the
    // read-only TYPES_ENCODER are never filled from a file.
    if (!IsInterchangedTable(table)) {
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
    QSet<QString> known;
    QStringList keys;
    bool integerKey = false;
    for (; !info.Eof(); info.MoveNext()) {
        const QString name = vb::CStr(info.Fields(0)).toUpper();
        known.insert(name);
        kinds.insert(name, KindFromDeclaredType(vb::CStr(info.Fields(1))));
        if (vb::CStr(info.Fields(2)) == QLatin1String("0")) continue;
        keys.append(name);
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
    if (keys.size() != 1 || !integerKey) return true;
    Recordset definition;
    if (!ExecuteQueryString(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            errors, &definition, &command.Parameters))
        return false;
    if (!definition.Eof() &&
        vb::CStr(definition.Fields(0)).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
        return true;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).trimmed().toUpper() == keys.first()) keyColumn = i;
    return true;
}

// A Null for a key that the engine would number itself: the row is refused, as the original
// engine refused it.
bool KeyIsNull(const Command& command, int keyColumn, const QString& insertSql, colErreurs& errors)
{
    if (keyColumn < 0 || keyColumn >= command.Parameters.size() ||
        !vb::IsNull(command.Parameters.at(keyColumn).Value))
        return false;
    errors.Add(kProviderError,
               QStringLiteral("Index or primary key cannot contain a Null value (") +
                   command.Parameters.at(keyColumn).Name + QStringLiteral("): ") + insertSql,
               kModule, QStringLiteral("InsertXMLDomNodeIntoDatabase"), NowText(), true);
    return true;
}

bool BindText(Command& command, const QString& name, const QString& value, vb::Err& err)
{
    return AddCommandParameter(command, name, adChar, adParamInput, value, &err);
}

// Whether a bound text converts to its column's kind: a whole number of 32 bits, any number.
bool FitsColumn(const QString& value, ColumnKind kind, vb::Err& err)
{
    if (value.isEmpty()) return true;
    if (kind == ColumnKind::Integer) {
        qint32 number = 0;
        if (vb::CLng(QVariant(value), number, nullptr)) return true;
        err.raise(vb::errOverflow, QStringLiteral("not a whole number from -2147483648 to 2147483647"));
        return false;
    }
    if (kind == ColumnKind::Real) {
        double number = 0;
        if (vb::CDbl(QVariant(value), number, nullptr)) return true;
        err.raise(vb::errTypeMismatch, QStringLiteral("not a number"));
        return false;
    }
    return true;
}

// A row's attributes or children with their names, read once for all of the row's columns.
struct NamedNode
{
    QString name;
    platform::XmlNode node;
};

QList<NamedNode> Named(const QList<platform::XmlNode>& nodes)
{
    QList<NamedNode> named;
    named.reserve(nodes.size());
    for (const platform::XmlNode& node : nodes)
        named.append({node.nodeName(), node});
    return named;
}

// The first node of that name, whatever its case; null when there is none.
const NamedNode* FirstNamed(const QList<NamedNode>& nodes, const QString& name)
{
    // Names equal but for case have the same length: the others are passed over at once.
    for (const NamedNode& node : nodes)
        if (node.name.size() == name.size() && node.name.compare(name, Qt::CaseInsensitive) == 0)
            return &node;
    return nullptr;
}

QString AttributeValue(const QString& columnName, const NamedNode* attribute)
{
    QString value = attribute ? attribute->node.nodeValue() : QString();
    if (value == QLatin1String("NULL")) value.clear();
    if (value.isEmpty() &&
        (columnName == QLatin1String("MTS_TEN_ID") || columnName == QLatin1String("MTS_EUD_ID")))
        value = QStringLiteral("-1");
    return value;
}

bool NodeValueToDbString(const platform::XmlNode& node, const QString& name, ColumnKind kind, QString& value,
                         vb::Err* err)
{
    QString text = node.text();
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        value.clear();
        return true;
    }
    // A date kept in a text column is stored in one form; its order is never guessed.
    if (DateTextColumns::IsDateTextColumn(name))
        return DateTextColumns::FromInterchange(name, text, value, err);
    value = text;
    if (text.isEmpty()) return true;
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Real: {
        const QString trimmed = text.trimmed();
        if (!mdlFunctions::IsNumericText(trimmed, false)) {
            err->raise(vb::errTypeMismatch, QStringLiteral("not a number"));
            return false;
        }
        if (!trimmed.contains(QLatin1Char('.')) && !trimmed.contains(QLatin1Char(','))) return true;
        double number = 0;
        QString copy = trimmed;
        if (!mdlFunctions::ToDouble(copy, false, number, err)) return false;
        value = vb::CStr(number);
        return true;
    }
    case ColumnKind::DateTime:
        if (!vb::IsDate(text)) {
            err->raise(vb::errTypeMismatch, QStringLiteral("not a date"));
            return false;
        }
        return mdlFunctions::ParseSlashDate(text, value, err);
    default:
        // Free text, Yes/No and anything else pass as written.
        return true;
    }
}

bool ChildValue(const QString& columnName, const NamedNode* child, ColumnKind kind, QString& value,
                vb::Err* err)
{
    value.clear();
    if (child && !NodeValueToDbString(child->node, child->name, kind, value, err)) return false;
    if (value.isEmpty() &&
        (columnName == QLatin1String("NQZ_TPR_ID") || columnName == QLatin1String("NQZ_TCD_ID")))
        value = QStringLiteral("-1");
    return true;
}

// A row: its attribute columns, then its child columns or its own text, each rewritten by the kind
// of its column. A value that cannot be read leaves its column and text in failedColumn and
// failedText.
bool BindRow(Command& command, const clsXMLElement& element, const platform::XmlNode& row,
             const QHash<QString, ColumnKind>& kinds, QString& failedColumn, QString& failedText,
             vb::Err& err)
{
    ClearCommandParameters(command);
    auto kindOf = [&kinds](const QString& name) { return kinds.value(name.toUpper(), ColumnKind::Unknown); };
    // A value its column cannot hold is refused by its name, before the engine sees it.
    auto fits = [&](const QString& name, const QString& value) {
        if (FitsColumn(value, kindOf(name), err)) return true;
        failedColumn = name;
        failedText = value;
        return false;
    };
    if (element.colAttributes) {
        const QList<NamedNode> attributes = Named(row.attributes());
        for (const QString& name : element.colAttributes->values()) {
            const QString value = AttributeValue(name, FirstNamed(attributes, name));
            if (!fits(name, value) || !BindText(command, name, value, err)) return false;
        }
    }
    if (!element.colElements) return true;
    QString value;
    if (element.colElements->isEmpty()) {
        if (XMLNodeValueToDbString(row, kindOf(element.strRowElementName), value, &err))
            return BindText(command, element.strRowElementName, value, err);
        failedColumn = element.strRowElementName;
        failedText = row.text();
        return false;
    }
    const QList<NamedNode> children = Named(row.childNodes());
    for (const QString& name : element.colElements->values()) {
        const NamedNode* child = FirstNamed(children, name);
        if (!ChildValue(name, child, kindOf(name), value, &err)) {
            failedColumn = name;
            if (child) failedText = child->node.text();
            return false;
        }
        if (!fits(name, value) || !BindText(command, name, value, err)) return false;
    }
    return true;
}

// One statement a line; how the line ends (CR LF, LF or CR) does not matter.
QStringList ScriptLines(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // A final line end closes the last line; it opens no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The tests apply to the line as read: a marker after leading blanks makes no comment.
bool IsSkippedLine(const QString& line)
{
    return line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('#')) ||
           line.trimmed().isEmpty();
}

// Statements that would end the script's one transaction, start another one beside it or reach
// another database file.
const char* const kRefusedScriptKeywords[] = {"BEGIN",     "COMMIT",  "END",    "ROLLBACK",
                                              "SAVEPOINT", "RELEASE", "ATTACH", "DETACH"};

bool IsRefusedScriptLine(const QString& line)
{
    const QString keyword = JetSql::LeadingKeyword(line);
    for (const char* refused : kRefusedScriptKeywords)
        if (keyword == QLatin1String(refused)) return true;
    return false;
}

// The whole script is read before anything runs: one refused line refuses it all.
bool CheckScriptLines(const QStringList& lines, vb::Err& err)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (IsSkippedLine(lines.at(i)) || !IsRefusedScriptLine(lines.at(i))) continue;
        err.raise(
            vb::errInvalidCall,
            QStringLiteral("A script may not begin, commit, roll back or save a transaction, nor attach "
                           "or detach a database (line %1: %2)")
                .arg(i + 1)
                .arg(lines.at(i).trimmed()));
        return false;
    }
    return true;
}

} // namespace

bool DeleteAllTablesContent(colErreurs& errors)
{
    // A transaction the caller holds stays the caller's: it commits the emptying with the rest of
    // its work, or undoes it all.
    const bool ownTransaction = !InTransaction();
    if (ownTransaction && !BeginTransaction(errors)) return false;
    const bool inTransaction = InTransaction();
    bool result = true;
    for (const DatabaseTable& table : kEmptiedTables) {
        if (ExecuteQueryString(QStringLiteral("DELETE * FROM ") + QLatin1String(table.name), errors))
            continue;
        result = false;
        // Once the engine has ended the transaction, each further statement would stand alone.
        if (inTransaction && !InTransaction()) break;
    }
    if (!ownTransaction) return result;
    if (!result) {
        RollBackTransaction(errors);
        return false;
    }
    if (CommitTransaction(errors)) return true;
    // The transaction that could not be committed must not stay open behind the caller.
    RollBackTransaction(errors);
    return false;
}

bool InsertXMLDomNodeIntoDatabase(ProgressTreatment* progress, const QString& insertSql,
                                  const platform::XmlNode& tableNode, const clsXMLElement* element,
                                  colErreurs& errors)
{
    const QString procedure = QStringLiteral("InsertXMLDomNodeIntoDatabase");
    if (tableNode.isNull()) {
        errors.Add(0, mdlResources::GetResString(kTextInvalidDomNode), kModule, procedure, NowText(), false,
                   QString(), QString());
        return false;
    }
    QList<platform::XmlNode> rows;
    for (const platform::XmlNode& child : tableNode.childNodes())
        if (child.nodeType() == platform::XmlNodeType::Element) rows.append(child);
    if (rows.isEmpty()) return true;

    vb::Err err;
    if (!element) {
        err.raise(vb::errObjectNotSet);
        Record(errors, err, procedure);
        return false;
    }
    int keyColumn = -1;
    QString table;
    QHash<QString, ColumnKind> kinds;
    if (!CheckInsertStatement(insertSql, errors, keyColumn, table, kinds, err)) {
        if (err.isSet()) Record(errors, err, procedure);
        return false;
    }
    // Plain int counters: a table of more than 32767 rows is as welcome as a small one.
    if (progress) progress->InitPrgBar(qint32(rows.size()));
    bool result = true;
    Command command;
    const QString keyName = element->colAttributes && !element->colAttributes->isEmpty()
                                ? element->colAttributes->values().first()
                                : QString();
    for (const platform::XmlNode& row : rows) {
        if (progress) progress->IncTreatment();
        QString failedColumn;
        QString failedText;
        if (!BindRow(command, *element, row, kinds, failedColumn, failedText, err)) {
            // A value its column cannot take fails its row, named by the row and the value, and
            // the next row follows; any other run-time failure stops the table.
            if (failedColumn.isEmpty()) {
                Record(errors, err, procedure);
                return false;
            }
            const QString text = RefusedValueText(table, keyName, GetXMLAttributeValue(keyName, row),
                                                  failedColumn, failedText, err.description);
            err.raise(err.number, text);
            Record(errors, err, procedure);
            err.clear();
            result = false;
            continue;
        }
        if (KeyIsNull(command, keyColumn, insertSql, errors) ||
            !ExecuteQueryString(insertSql, errors, nullptr, &command.Parameters))
            result = false;
    }
    return result;
}

bool ImportSQLFile()
{
    const QString procedure = QStringLiteral("ImportSQLFile");
    colErreurs errors;
    auto fail = [&](const vb::Err& err) {
        if (err.isSet()) Record(errors, err, procedure);
        core::ShowErrors(errors);
        return false;
    };

    QString path;
    if (!platform::prompts().InputBox(QStringLiteral("Introduce SQL Path:"), mdlMain::GetAppTitle(),
                                      QString(), path))
        path.clear();
    vb::Err err;
    if (path.isEmpty()) {
        err.raise(vb::errInvalidCall);
        return fail(err);
    }
    const QString nativePath = QFileInfo(platform::nativePath(path)).absoluteFilePath();
    QString text;
    if (!QFileInfo(nativePath).isFile() ||
        !platform::readAnsiFile(nativePath, text, platform::ansiCodePage())) {
        err.raise(vb::errFileNotFound, vb::errorDescription(vb::errFileNotFound) + QStringLiteral(" '") +
                                           path + QLatin1Char('\''));
        return fail(err);
    }

    const QStringList lines = ScriptLines(text);
    if (!CheckScriptLines(lines, err)) return fail(err);
    // A script whose transaction could not begin has run nothing: that is no success.
    if (!BeginTransaction(errors)) return fail(err);
    for (const QString& line : lines) {
        if (IsSkippedLine(line)) continue;
        if (!ExecuteQueryString(line, errors)) {
            RollBackTransaction(errors);
            return fail(err);
        }
    }
    // Nor is one whose changes could not be committed.
    if (!CommitTransaction(errors)) {
        RollBackTransaction(errors);
        return fail(err);
    }
    return true;
}

QString GetXMLAttributeValue(const QString& columnName, const platform::XmlNode& row)
{
    return AttributeValue(columnName, FirstNamed(Named(row.attributes()), columnName));
}

bool GetXMLChildValue(const QString& columnName, const platform::XmlNode& row, ColumnKind kind,
                      QString& value, vb::Err* err)
{
    return ChildValue(columnName, FirstNamed(Named(row.childNodes()), columnName), kind, value, err);
}

bool XMLNodeValueToDbString(const platform::XmlNode& node, ColumnKind kind, QString& value, vb::Err* err)
{
    return NodeValueToDbString(node, node.nodeName(), kind, value, err);
}

QString RefusedValueText(const QString& table, const QString& keyColumn, const QString& key,
                         const QString& column, const QString& value, const QString& reason)
{
    QString row = keyColumn.isEmpty() ? QStringLiteral("a row") : keyColumn + QLatin1Char(' ') + key;
    return QStringLiteral("Table %1, row %2, column %3, value \"%4\": %5")
        .arg(table, row, column, value, reason);
}

} // namespace mdlDatabaseFunctions
