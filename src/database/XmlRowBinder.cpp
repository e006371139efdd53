#include "database/XmlRowBinder.h"

#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "database/ColumnKinds.h"
#include "database/DateTextColumns.h"
#include "database/InterchangeTables.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/ProgressDisplay.h"
#include "model/clsXMLElement.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"
#include "platform/XmlTableReader.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace mdlDatabaseFunctions {

namespace {

const QString kModule = QStringLiteral("mdlDatabaseFunctions");
constexpr qint32 kTextInvalidDomNode = 2016;
constexpr qint32 kTextNotWhole = 41500;
constexpr qint32 kTextNotNumber = 41501;
constexpr qint32 kTextNotDayFirstDate = 41502;
constexpr qint32 kTextNotYesNo = 41517;
constexpr qint32 kTextRowAtPosition = 41518;
constexpr qint32 kTextEmptyKey = 41519;
constexpr qint32 kTextRefusedValue = 41503; // "Table %Table%, row %Row%, column %Column%, ..."
constexpr qint32 kTextARow = 41504;

void Record(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kModule, procedure);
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
// INSERT of the table's own key when that key is the engine's row number (-1 otherwise): the engine
// would give such a key a value of its own for a Null, and a row of the file would be stored under
// a number it never had.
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
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).trimmed().toUpper() == keys.first()) keyColumn = i;
    return true;
}

// A Null for a key that the engine would number itself: the row is refused, named by its position
// in its table, the key being empty.
void RefuseEmptyKey(const QString& column, const QString& table, int row, colErreurs& errors);

bool KeyIsNull(const Command& command, int keyColumn, const QString& table, int row, colErreurs& errors)
{
    if (keyColumn < 0 || keyColumn >= command.Parameters.size() ||
        !vb::IsNull(command.Parameters.at(keyColumn).Value))
        return false;
    RefuseEmptyKey(command.Parameters.at(keyColumn).Name, table, row, errors);
    return true;
}

void RefuseEmptyKey(const QString& column, const QString& table, int row, colErreurs& errors)
{
    const QString position =
        mdlResources::GetResString(kTextRowAtPosition, {QStringLiteral("%Number%")}, {QString::number(row)});
    errors.Add(kProviderError,
               mdlResources::GetResString(
                   kTextRefusedValue,
                   {QStringLiteral("%Table%"), QStringLiteral("%Row%"), QStringLiteral("%Column%"),
                    QStringLiteral("%Value%"), QStringLiteral("%Reason%")},
                   {table, position, column, QString(), mdlResources::GetResString(kTextEmptyKey)}),
               kModule, QStringLiteral("InsertXMLDomNodeIntoDatabase"), NowText(), true);
}

// A whole number of at most nine digits, as written by the export: every number column reads it
// as it is, whatever the locale, so neither its rewrite nor its range check has to parse it.
bool IsPlainWhole(const QString& text)
{
    const qsizetype size = text.size();
    qsizetype i = size > 0 && text.at(0) == QLatin1Char('-') ? 1 : 0;
    if (size == i || size - i > 9) return false;
    for (; i < size; ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')) return false;
    return true;
}

// Whether a bound text converts to its column's kind: a whole number of 32 bits, any number, a
// Yes/No value (True, False, or a number of 32 bits: 0 for No).
bool FitsColumn(const QString& value, ColumnKind kind, vb::Err& err)
{
    if (value.isEmpty() || IsPlainWhole(value)) return true;
    if (kind == ColumnKind::Boolean) {
        qint32 number = 0;
        bool yes = false;
        if (vb::IsNumeric(value) ? vb::CLng(QVariant(value), number, nullptr)
                                 : vb::CBool(QVariant(value), yes, nullptr))
            return true;
        err.raise(vb::errTypeMismatch, mdlResources::GetResString(kTextNotYesNo));
        return false;
    }
    if (kind == ColumnKind::Integer) {
        qint32 number = 0;
        if (vb::CLng(QVariant(value), number, nullptr)) return true;
        err.raise(vb::errOverflow, mdlResources::GetResString(kTextNotWhole));
        return false;
    }
    if (kind == ColumnKind::Real) {
        double number = 0;
        if (vb::CDbl(QVariant(value), number, nullptr)) return true;
        err.raise(vb::errTypeMismatch, mdlResources::GetResString(kTextNotNumber));
        return false;
    }
    return true;
}

// The kinds whose texts are read, not stored as written: the blanks and line breaks around such a
// text (an edited file's indentation) are no part of its value.
bool IsReadKind(ColumnKind kind)
{
    return kind == ColumnKind::Integer || kind == ColumnKind::Real || kind == ColumnKind::DateTime ||
           kind == ColumnKind::Boolean;
}

QString ReadText(const QString& text, ColumnKind kind)
{
    return IsReadKind(kind) ? text.trimmed() : text;
}

// A row's attribute or child with its name and text, as the reader gave it.
using NamedNode = platform::XmlRowField;

// The first node of that name, whatever its case; null when there is none.
const NamedNode* FirstNamed(const std::vector<NamedNode>& nodes, const QString& name)
{
    // Names equal but for case have the same length: the others are passed over at once.
    for (const NamedNode& node : nodes)
        if (node.name.size() == name.size() && node.name.compare(name, Qt::CaseInsensitive) == 0)
            return &node;
    return nullptr;
}

bool IsMinusOneAttribute(const QString& columnName)
{
    return columnName == QLatin1String("MTS_TEN_ID") || columnName == QLatin1String("MTS_EUD_ID");
}

QString AttributeValue(const NamedNode* attribute, bool minusOneWhenEmpty)
{
    QString value = attribute ? QString::fromUtf8(attribute->text) : QString();
    if (value == QLatin1String("NULL")) value.clear();
    if (value.isEmpty() && minusOneWhenEmpty) value = QStringLiteral("-1");
    return value;
}

// The number columns' rewrite: mdlFunctions::IsNumericText and ToDouble, with the locale's
// decimal separator read by the caller.
bool NumberText(const QString& text, const QString& separator, QString& value, vb::Err* err)
{
    const QString trimmed = text.trimmed();
    QString readable = trimmed;
    readable.replace(QLatin1Char('.'), separator);
    readable.replace(QLatin1Char(','), separator);
    if (!vb::IsNumeric(readable)) {
        err->raise(vb::errTypeMismatch, mdlResources::GetResString(kTextNotNumber));
        return false;
    }
    value = text;
    if (!trimmed.contains(QLatin1Char('.')) && !trimmed.contains(QLatin1Char(','))) return true;
    double number = 0;
    if (!vb::CDbl(readable, number, err)) return false;
    value = vb::CStr(number);
    return true;
}

// A date column's text: a day-first date (two slashes) as mdlFunctions::ParseSlashDate rewrites
// it, any other date as written. With date given, a day-first date is left there instead of
// being written out, and value keeps the text.
bool DateValue(const QString& text, QString& value, QDateTime* date, vb::Err* err)
{
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('/'), first + 1);
    if (second >= 0) {
        QDateTime read;
        if (mdlFunctions::ReadSlashDate(text, first, second, read, nullptr)) {
            if (date && read.isValid())
                *date = read;
            else
                value = vb::FormatGeneralDate(read);
            return true;
        }
    } else if (vb::IsDate(text)) {
        return true;
    }
    // A month-first date is no date to the interchange: the form it expects is said.
    err->raise(vb::errTypeMismatch, mdlResources::GetResString(kTextNotDayFirstDate));
    return false;
}

// A text that is neither "NULL" nor in a date text column, rewritten by its column's kind.
bool KindValue(const QString& text, ColumnKind kind, const QString& separator, QString& value, vb::Err* err,
               QDateTime* date = nullptr)
{
    value = text;
    if (text.isEmpty()) return true;
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Real:
        return NumberText(text, separator, value, err);
    case ColumnKind::DateTime:
        return DateValue(text, value, date, err);
    default:
        // Free text, Yes/No and anything else pass as written.
        return true;
    }
}

bool IsMinusOneChild(const QString& columnName)
{
    return columnName == QLatin1String("NQZ_TPR_ID") || columnName == QLatin1String("NQZ_TCD_ID");
}

// One column of the INSERT as every row fills it, read once for the table.
struct PlannedColumn
{
    QString name;
    ColumnKind kind = ColumnKind::Unknown;
    bool dateText = false;          // a date kept in a text column
    bool minusOneWhenEmpty = false; // an empty value stands for "none"
    bool wholeAsNumber = false;     // a number or Yes/No column
};

// The columns of a row found among its nodes: for each column the first node whose name equals
// its own but for case, looked up by the exact name first.
class ColumnFinder
{
public:
    void Build(const QList<PlannedColumn>& columns)
    {
        m_columns = &columns;
        for (const PlannedColumn& column : columns) {
            if (m_exact.contains(column.name)) continue;
            QList<int>& same = m_exact[column.name];
            for (int j = 0; j < columns.size(); ++j)
                if (SameName(columns.at(j).name, column.name)) same.append(j);
        }
        m_alone.clear();
        for (const PlannedColumn& column : columns)
            m_alone.push_back(m_exact.value(column.name).size() == 1);
    }
    // The node named exactly as the column at position: the only column of its name, filled by
    // it as the look-up would fill it. The rows of a file name their children in the columns'
    // order, so that each child is tried first against the column after the one before it.
    bool OfferAt(int position, const NamedNode& node, std::vector<const NamedNode*>& found,
                 std::vector<char>& set, int& left) const
    {
        if (position >= int(m_alone.size()) || !m_alone[position] ||
            node.name != m_columns->at(position).name)
            return false;
        Fill(position, node, found, set, left);
        return true;
    }
    void Clear(std::vector<const NamedNode*>& found, std::vector<char>& set) const
    {
        found.assign(m_columns->size(), nullptr);
        set.assign(m_columns->size(), 0);
    }
    // The node fills the columns of its name that no earlier node filled; false once every column
    // is filled, as no later node changes anything.
    bool Offer(const NamedNode& node, std::vector<const NamedNode*>& found, std::vector<char>& set,
               int& left) const
    {
        const auto exact = m_exact.constFind(node.name);
        if (exact != m_exact.constEnd()) {
            for (const int i : *exact)
                Fill(i, node, found, set, left);
        } else {
            for (int i = 0; i < m_columns->size(); ++i)
                if (SameName(node.name, m_columns->at(i).name)) Fill(i, node, found, set, left);
        }
        return left > 0;
    }

private:
    static bool SameName(const QString& a, const QString& b)
    {
        return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
    }
    static void Fill(int i, const NamedNode& node, std::vector<const NamedNode*>& found,
                     std::vector<char>& set, int& left)
    {
        if (set[i]) return;
        set[i] = 1;
        found[i] = &node;
        --left;
    }

    const QList<PlannedColumn>* m_columns = nullptr;
    QHash<QString, QList<int>> m_exact;
    std::vector<bool> m_alone; // per column: no other column bears its name but for case
};

// A whole number written as its column's kind writes it back ("0", "-12", never "012" or "-0"):
// the executor reads it into the same number, Boolean or text as it would read the text.
bool IsCanonicalWhole(const QString& text, qlonglong& number)
{
    if (!IsPlainWhole(text)) return false;
    const bool negative = text.at(0) == QLatin1Char('-');
    const qsizetype start = negative ? 1 : 0;
    if (text.at(start) == QLatin1Char('0') && (negative || text.size() > 1)) return false;
    number = 0;
    for (qsizetype i = start; i < text.size(); ++i)
        number = number * 10 + (text.at(i).unicode() - u'0');
    if (negative) number = -number;
    return true;
}

// IsCanonicalWhole on the UTF-8 text.
bool IsCanonicalWhole(const QByteArray& text, qlonglong& number)
{
    const qsizetype size = text.size();
    const bool negative = size > 0 && text.at(0) == '-';
    const qsizetype start = negative ? 1 : 0;
    if (size == start || size - start > 9) return false;
    if (text.at(start) == '0' && (negative || size > 1)) return false;
    number = 0;
    for (qsizetype i = start; i < size; ++i) {
        const char c = text.at(i);
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (negative) number = -number;
    return true;
}

// A date as the export writes it, "dd/MM/yyyy HH:mm:ss" (or without the seconds), a year of four
// digits from 1000 on, read without the locale; false for any other text or a date or time that
// does not exist.
bool ReadExportDate(QByteArrayView text, QDate& date, QTime& time)
{
    const qsizetype size = text.size();
    if (size != 19 && size != 16) return false;
    const char* p = text.data();
    if (p[2] != '/' || p[5] != '/' || p[10] != ' ' || p[13] != ':' || (size == 19 && p[16] != ':'))
        return false;
    const auto digits = [p](int at, int count, int& value) {
        value = 0;
        for (int i = at; i < at + count; ++i) {
            if (p[i] < '0' || p[i] > '9') return false;
            value = value * 10 + (p[i] - '0');
        }
        return true;
    };
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!digits(0, 2, day) || !digits(3, 2, month) || !digits(6, 4, year) || !digits(11, 2, hour) ||
        !digits(14, 2, minute) || (size == 19 && !digits(17, 2, second)) || year < 1000)
        return false;
    date = QDate(year, month, day);
    time = QTime(hour, minute, second);
    return date.isValid() && time.isValid();
}

// The name NULL in any letter case, which stands for no value.
bool IsNullWord(const QByteArray& text)
{
    return text.size() == 4 && qstrnicmp(text.constData(), "NULL", 4) == 0;
}

// A value bound as AddCommandParameter binds a text (an empty text binds Null); a canonical whole
// number for a number or Yes/No column is bound as the number the executor would read from it.
// A date read from a day-first text is bound as it was read: the executor stores it as it would
// store its general date text, which is what the parameter's text is then.
void SetValue(CommandParameter& parameter, const PlannedColumn& column, const QString& value,
              const QDateTime& date = QDateTime())
{
    static const QVariant null = vb::Null();
    parameter.Name = column.name;
    parameter.Type = adChar;
    parameter.Direction = adParamInput;
    parameter.Size = value.isEmpty() ? 1 : int(value.size());
    qlonglong number = 0;
    if (value.isEmpty())
        parameter.Value = null;
    else if (date.isValid())
        parameter.Value = date;
    else if (column.wholeAsNumber && IsCanonicalWhole(value, number))
        parameter.Value = number;
    else
        parameter.Value = value;
}

// The one conversion of a value's text for its column, with the locale's decimal separator, the
// number texts already read and whether dates read back, found once for all the values read.
class ValueReader
{
public:
    ValueReader() : m_separator(mdlFunctions::GetDecimalSeparator()) {}
    // The text of the node of that name made ready for its column: "NULL" in any case gives an
    // empty text; a date text column takes it as DateTextColumns::FromInterchange gives it; a
    // number column a number, one with a decimal point or comma rewritten with the locale's
    // separator; a date and time column a day-first date rewritten in the general date format
    // (with bindDates, left in date when such dates read back); any other as written. fitted
    // tells that the value is known to fit its column.
    bool Read(const PlannedColumn& column, const QString& name, const QString& raw, bool bindDates,
              QString& value, bool& fitted, QDateTime& date, vb::Err& err);

    // Whether a date of the export's form is bound as ReadExportDate reads it: dates read back, and
    // the day-first reading of the locale gives the same dates and times for that form.
    bool ExportDatesDirect();

private:
    bool DatesReadBack();
    bool NumberValue(const QString& text, ColumnKind kind, QString& value, bool& fitted, vb::Err& err);
    QHash<QString, QString>& Numbers(ColumnKind kind) { return m_numbers[kind == ColumnKind::Real ? 1 : 0]; }

    QString m_separator;
    // The number texts already read, with the value they bind (per integer and real column).
    QHash<QString, QString> m_numbers[2];
    int m_datesReadBack = -1; // not tried yet
    int m_exportDatesDirect = -1;
};

bool ValueReader::Read(const PlannedColumn& column, const QString& name, const QString& raw, bool bindDates,
                       QString& value, bool& fitted, QDateTime& date, vb::Err& err)
{
    value.clear();
    const QString text = ReadText(raw, column.kind);
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return true;
    // A date kept in a text column is stored in one form; its order is never guessed.
    if (column.dateText) return DateTextColumns::FromInterchange(name, text, value, &err);
    if (!text.isEmpty() && (column.kind == ColumnKind::Integer || column.kind == ColumnKind::Real))
        return NumberValue(text, column.kind, value, fitted, err);
    return KindValue(text, column.kind, m_separator, value, &err,
                     bindDates && column.kind == ColumnKind::DateTime && DatesReadBack() ? &date : nullptr);
}

// The rows of one table: the columns' kinds and rules and the value reader are made once for
// all its rows.
class RowBinder
{
public:
    RowBinder(const clsXMLElement& element, const QHash<QString, ColumnKind>& kinds);

    // A row: its attribute columns, then its child columns or its own text, each rewritten by the
    // kind of its column. A value that cannot be read leaves its column and text in failedColumn
    // and failedText.
    bool Bind(Command& command, const platform::XmlRow& row, QString& failedColumn, QString& failedText,
              vb::Err& err);
    // The same row's values in the forms the engine stores, as the executor would convert Bind's
    // values for the markers' kinds and columns: a value that needs no rewrite goes from the row's
    // UTF-8 straight into its stored form. The first value its marker's kind cannot take leaves
    // its conversion's failure in mismatch, the row's other values still read.
    bool BindStored(const platform::XmlRow& row, const QList<ColumnKind>& kinds, const QStringList& columns,
                    std::vector<StoredValue>& values, QString& failedColumn, QString& failedText,
                    vb::Err& err, vb::Err& mismatch);

    // The name Bind gives the value at that position.
    QString ColumnName(int position) const
    {
        if (position < m_attributes.size()) return m_attributes.at(position).name;
        if (m_hasChildren && m_children.isEmpty()) return m_rowElement;
        return m_children.value(position - m_attributes.size()).name;
    }

private:
    bool Direct(const PlannedColumn& column, ColumnKind marker, const NamedNode* node, bool child,
                StoredValue& out);
    bool BindOwnText(Command& command, const platform::XmlRow& row, QString& failedColumn,
                     QString& failedText, vb::Err& err);
    void FindAttributes(const platform::XmlRow& row);
    void FindChildren(const platform::XmlRow& row);
    bool ChildValue(const PlannedColumn& column, int index, QString& value, bool& fitted, QDateTime& date,
                    vb::Err& err);

    QList<PlannedColumn> m_attributes;
    QList<PlannedColumn> m_children;
    bool m_hasChildren = false; // a child list, even an empty one
    QString m_rowElement;
    ColumnKind m_ownKind = ColumnKind::Unknown;
    ColumnFinder m_attributeFinder;
    ColumnFinder m_childFinder;
    // The row's nodes that fill each column (null: none), valid while the row is bound.
    std::vector<const NamedNode*> m_found;
    std::vector<char> m_set;
    std::vector<const NamedNode*> m_foundChildren;
    std::vector<char> m_setChildren;
    ValueReader m_values;
    Command m_command; // the values of a row read in full
};

RowBinder::RowBinder(const clsXMLElement& element, const QHash<QString, ColumnKind>& kinds)
{
    auto plan = [&kinds](const QString& name, bool attribute) {
        PlannedColumn column;
        column.name = name;
        column.kind = kinds.value(name.toUpper(), ColumnKind::Unknown);
        column.dateText = DateTextColumns::IsDateTextColumn(name);
        column.minusOneWhenEmpty = attribute ? IsMinusOneAttribute(name) : IsMinusOneChild(name);
        column.wholeAsNumber = column.kind == ColumnKind::Integer || column.kind == ColumnKind::Real ||
                               column.kind == ColumnKind::Boolean;
        return column;
    };
    if (element.colAttributes)
        for (const QString& name : element.colAttributes->values())
            m_attributes.append(plan(name, true));
    if (element.colElements) {
        m_hasChildren = true;
        for (const QString& name : element.colElements->values())
            m_children.append(plan(name, false));
    }
    m_rowElement = element.strRowElementName;
    m_ownKind = kinds.value(m_rowElement.toUpper(), ColumnKind::Unknown);
    m_attributeFinder.Build(m_attributes);
    m_childFinder.Build(m_children);
}

void RowBinder::FindAttributes(const platform::XmlRow& row)
{
    m_attributeFinder.Clear(m_found, m_set);
    int left = int(m_attributes.size());
    if (left == 0) return;
    for (const NamedNode& attribute : row.attributes)
        if (!m_attributeFinder.Offer(attribute, m_found, m_set, left)) return;
}

void RowBinder::FindChildren(const platform::XmlRow& row)
{
    m_childFinder.Clear(m_foundChildren, m_setChildren);
    int left = int(m_children.size());
    int next = 0;
    for (auto child = row.children.begin(); child != row.children.end() && left > 0; ++child) {
        const NamedNode& named = *child;
        if (m_childFinder.OfferAt(next, named, m_foundChildren, m_setChildren, left))
            ++next;
        else
            m_childFinder.Offer(named, m_foundChildren, m_setChildren, left);
    }
}

bool RowBinder::Bind(Command& command, const platform::XmlRow& row, QString& failedColumn,
                     QString& failedText, vb::Err& err)
{
    if (m_hasChildren && m_children.isEmpty())
        return BindOwnText(command, row, failedColumn, failedText, err);
    const qsizetype count = m_attributes.size() + m_children.size();
    if (command.Parameters.size() != count) command.Parameters.resize(count);
    // A value its column cannot hold is refused by its name, before the engine sees it.
    auto fits = [&](const PlannedColumn& column, const QString& value) {
        if (FitsColumn(value, column.kind, err)) return true;
        failedColumn = column.name;
        failedText = value;
        return false;
    };
    FindAttributes(row);
    for (int i = 0; i < m_attributes.size(); ++i) {
        const PlannedColumn& column = m_attributes.at(i);
        const QString value = ReadText(AttributeValue(m_found[i], column.minusOneWhenEmpty), column.kind);
        if (!fits(column, value)) return false;
        SetValue(command.Parameters[i], column, value);
    }
    if (m_children.isEmpty()) return true;
    FindChildren(row);
    QString value;
    QDateTime date;
    for (int i = 0; i < m_children.size(); ++i) {
        const PlannedColumn& column = m_children.at(i);
        bool fitted = false;
        date = QDateTime();
        if (!ChildValue(column, i, value, fitted, date, err)) {
            failedColumn = column.name;
            if (m_setChildren[i]) failedText = QString::fromUtf8(m_foundChildren[i]->text);
            return false;
        }
        if (!fitted && !fits(column, value)) return false;
        SetValue(command.Parameters[m_attributes.size() + i], column, value, date);
    }
    return true;
}

// A value of the executor's parameters converted for its marker, as the executor converts it.
void Store(const QVariant& value, const QList<ColumnKind>& kinds, const QStringList& columns, int i,
           StoredValue& out, vb::Err& mismatch)
{
    QVariant bound;
    vb::Err failed;
    if (ToStorage(value, kinds.value(i, ColumnKind::Unknown), columns.value(i), bound, &failed)) {
        out = StoredValue::FromBound(bound);
        return;
    }
    out = StoredValue::Null();
    if (!mismatch) mismatch = failed;
}

// A value whose text needs no rewrite: free text as written, a canonical whole number in a number
// or Yes/No column, a child's date of the export's form; an empty text (or no node) is Null. False
// for any other, which is read in full.
bool RowBinder::Direct(const PlannedColumn& column, ColumnKind marker, const NamedNode* node, bool child,
                       StoredValue& out)
{
    if (column.kind != marker || column.dateText || column.minusOneWhenEmpty) return false;
    if (!node || node->text.isEmpty()) {
        out = StoredValue::Null();
        return true;
    }
    const QByteArray& text = node->text;
    qlonglong number = 0;
    QDate day;
    QTime time;
    switch (column.kind) {
    case ColumnKind::Text:
        // An attribute's NULL is written in capitals; a child's in any case.
        out = (child ? IsNullWord(text) : text == "NULL") ? StoredValue::Null() : StoredValue::Text(text);
        return true;
    case ColumnKind::Integer:
    case ColumnKind::Boolean:
    case ColumnKind::Real:
        if (!IsCanonicalWhole(text, number)) return false;
        out = column.kind == ColumnKind::Real      ? StoredValue::Real(double(number))
              : column.kind == ColumnKind::Boolean ? StoredValue::Integer(number != 0 ? 1 : 0)
                                                   : StoredValue::Integer(number);
        return true;
    case ColumnKind::DateTime: {
        // An attribute's date is read by the locale.
        if (!child || !ReadExportDate(text, day, time) || !m_values.ExportDatesDirect()) return false;
        const QDateTime when(day, time);
        if (!when.isValid()) return false;
        out = StoredValue::Text(StorageDateText(when).toUtf8());
        return true;
    }
    default:
        return false;
    }
}

bool RowBinder::BindStored(const platform::XmlRow& row, const QList<ColumnKind>& kinds,
                           const QStringList& columns, std::vector<StoredValue>& values,
                           QString& failedColumn, QString& failedText, vb::Err& err, vb::Err& mismatch)
{
    if (m_hasChildren && m_children.isEmpty()) {
        if (!BindOwnText(m_command, row, failedColumn, failedText, err)) return false;
        values.resize(size_t(m_command.Parameters.size()));
        for (int i = 0; i < m_command.Parameters.size(); ++i)
            Store(m_command.Parameters.at(i).Value, kinds, columns, i, values[size_t(i)], mismatch);
        return true;
    }
    values.resize(size_t(m_attributes.size() + m_children.size()));
    CommandParameter parameter;
    FindAttributes(row);
    for (int i = 0; i < m_attributes.size(); ++i) {
        const PlannedColumn& column = m_attributes.at(i);
        const NamedNode* node = m_found[i];
        if (Direct(column, kinds.value(i, ColumnKind::Unknown), node, false, values[size_t(i)])) continue;
        const QString value = ReadText(AttributeValue(node, column.minusOneWhenEmpty), column.kind);
        if (!FitsColumn(value, column.kind, err)) {
            failedColumn = column.name;
            failedText = value;
            return false;
        }
        SetValue(parameter, column, value);
        Store(parameter.Value, kinds, columns, i, values[size_t(i)], mismatch);
    }
    if (m_children.isEmpty()) return true;
    FindChildren(row);
    QString value;
    QDateTime date;
    for (int i = 0; i < m_children.size(); ++i) {
        const PlannedColumn& column = m_children.at(i);
        const int at = int(m_attributes.size()) + i;
        const NamedNode* node = m_foundChildren[i];
        if (Direct(column, kinds.value(at, ColumnKind::Unknown), node, true, values[size_t(at)])) continue;
        bool fitted = false;
        date = QDateTime();
        if (!ChildValue(column, i, value, fitted, date, err)) {
            failedColumn = column.name;
            if (node) failedText = QString::fromUtf8(node->text);
            return false;
        }
        if (!fitted && !FitsColumn(value, column.kind, err)) {
            failedColumn = column.name;
            failedText = value;
            return false;
        }
        SetValue(parameter, column, value, date);
        Store(parameter.Value, kinds, columns, at, values[size_t(at)], mismatch);
    }
    return true;
}

bool RowBinder::BindOwnText(Command& command, const platform::XmlRow& row, QString& failedColumn,
                            QString& failedText, vb::Err& err)
{
    ClearCommandParameters(command);
    FindAttributes(row);
    for (int i = 0; i < m_attributes.size(); ++i) {
        const PlannedColumn& column = m_attributes.at(i);
        const QString value = ReadText(AttributeValue(m_found[i], column.minusOneWhenEmpty), column.kind);
        if (!FitsColumn(value, column.kind, err)) {
            failedColumn = column.name;
            failedText = value;
            return false;
        }
        command.Parameters.append(CommandParameter());
        SetValue(command.Parameters.last(), column, value);
    }
    PlannedColumn own;
    own.name = m_rowElement;
    own.kind = m_ownKind;
    own.dateText = DateTextColumns::IsDateTextColumn(row.name);
    QString value;
    bool fitted = false;
    QDateTime date;
    const QString text = QString::fromUtf8(row.text);
    if (!m_values.Read(own, row.name, text, false, value, fitted, date, err)) {
        failedColumn = m_rowElement;
        failedText = text;
        return false;
    }
    command.Parameters.append(CommandParameter());
    SetValue(command.Parameters.last(), own, value);
    return true;
}

// The child's text made ready for its column; a missing child gives an empty text, or "-1"
// where an empty value stands for "none".
bool RowBinder::ChildValue(const PlannedColumn& column, int index, QString& value, bool& fitted,
                           QDateTime& date, vb::Err& err)
{
    value.clear();
    if (m_setChildren[index]) {
        const NamedNode& child = *m_foundChildren[index];
        if (!m_values.Read(column, child.name, QString::fromUtf8(child.text), true, value, fitted, date, err))
            return false;
    }
    if (value.isEmpty() && column.minusOneWhenEmpty) value = QStringLiteral("-1");
    return true;
}

// Whether the locale's general date text of a date and time reads back as the same date and
// time, tried on the extremes of every field (days and months that could change places, years
// that two digits would shift, hours on both sides of noon and midnight, no time at all): only
// then can a date be bound as it was read instead of as that text.
bool ValueReader::DatesReadBack()
{
    if (m_datesReadBack >= 0) return m_datesReadBack != 0;
    const int probes[][6] = {
        {1900, 1, 1, 0, 0, 0},     {1925, 12, 31, 23, 59, 59}, {1999, 2, 13, 12, 0, 1},
        {2000, 11, 12, 11, 30, 0}, {2029, 1, 30, 13, 1, 59},   {2030, 6, 15, 0, 0, 0},
        {2099, 9, 9, 9, 9, 9},     {9999, 12, 31, 12, 59, 59}, {1899, 12, 30, 10, 0, 0},
        {1000, 10, 10, 1, 10, 10}, {2024, 2, 29, 0, 0, 1},     {1970, 7, 4, 12, 0, 0},
    };
    m_datesReadBack = 1;
    for (const auto& p : probes) {
        const QDateTime probe(QDate(p[0], p[1], p[2]), QTime(p[3], p[4], p[5]));
        QDateTime back;
        if (!vb::CDate(vb::FormatGeneralDate(probe), back, nullptr) || back.date() != probe.date() ||
            back.time() != probe.time())
            m_datesReadBack = 0;
    }
    return m_datesReadBack != 0;
}

bool ValueReader::ExportDatesDirect()
{
    if (m_exportDatesDirect >= 0) return m_exportDatesDirect != 0;
    m_exportDatesDirect = DatesReadBack() ? 1 : 0;
    // Days on both sides of twelve, month ends, a leap day, both sides of noon and midnight.
    const char* const probes[] = {"15/12/2008 10:30:00", "01/02/2003 00:00:00", "12/01/2030 23:59:59",
                                  "29/02/2024 12:00:00", "31/10/1999 01:02:03", "05/06/2100 13:14:15",
                                  "13/07/1970 12:59:59", "30/04/1900 11:00",    "07/08/9999 00:01"};
    for (const char* probe : probes) {
        QDate day;
        QTime time;
        QDateTime read;
        const QString text = QString::fromLatin1(probe);
        if (!ReadExportDate(QByteArrayView(probe), day, time) ||
            !mdlFunctions::ReadSlashDate(text, 2, 5, read, nullptr) || read != QDateTime(day, time))
            m_exportDatesDirect = 0;
    }
    return m_exportDatesDirect != 0;
}

// A number column's text: a plain whole number as it is, any other read once for the table.
bool ValueReader::NumberValue(const QString& text, ColumnKind kind, QString& value, bool& fitted,
                              vb::Err& err)
{
    if (IsPlainWhole(text)) {
        value = text;
        fitted = true;
        return true;
    }
    QHash<QString, QString>& numbers = Numbers(kind);
    const auto known = numbers.constFind(text);
    if (known != numbers.constEnd()) {
        value = *known;
        fitted = true;
        return true;
    }
    if (!NumberText(text, m_separator, value, &err)) return false;
    // A value out of its column's range is refused by the caller's check.
    vb::Err range;
    if (!FitsColumn(value, kind, range)) return true;
    fitted = true;
    numbers.insert(text, value);
    return true;
}

// A row of a tree as the row reader gives it: its attributes, its element children with the
// texts of their subtrees and its own text.
platform::XmlRow RowOf(const platform::XmlNode& row)
{
    platform::XmlRow read;
    read.name = row.nodeName();
    for (const platform::XmlNode& attribute : row.attributes())
        read.attributes.push_back({attribute.nodeName(), attribute.nodeValue().toUtf8()});
    for (platform::XmlNode child = row.firstChild(); child; child = child.nextSibling())
        if (child.nodeType() == platform::XmlNodeType::Element)
            read.children.push_back({child.nodeName(), child.text().toUtf8()});
    read.text = row.text().toUtf8();
    return read;
}

// One value of the node of that name read as the binder reads it, for a column of that kind.
bool ReadValue(const QString& name, const QString& text, ColumnKind kind, QString& value, vb::Err* err)
{
    PlannedColumn column;
    column.name = name;
    column.kind = kind;
    column.dateText = DateTextColumns::IsDateTextColumn(name);
    ValueReader reader;
    bool fitted = false;
    QDateTime date;
    vb::Err ignored;
    return reader.Read(column, name, text, false, value, fitted, date, err ? *err : ignored);
}

} // namespace

struct XmlRowInserter::State
{
    State(const clsXMLElement& element, const QHash<QString, ColumnKind>& kinds) : binder(element, kinds) {}
    QString insertSql;
    QString table;
    QString keyName;
    int keyColumn = -1;
    int rows = 0; // the rows offered so far, this one included
    RowBinder binder;
    Command command;
    bool stopped = false;
    bool stored = false; // the values bound in their stored forms
    QList<ColumnKind> markerKinds;
    QStringList markerColumns;
    std::vector<StoredValue> values;

    bool Refuse(const platform::XmlRow& row, const QString& failedColumn, const QString& failedText,
                vb::Err& err, colErreurs& errors);
    bool InsertParameters(const platform::XmlRow& row, colErreurs& errors);
    bool InsertStored(const platform::XmlRow& row, colErreurs& errors);
};

XmlRowInserter::XmlRowInserter() = default;
XmlRowInserter::~XmlRowInserter() = default;

bool XmlRowInserter::Prepare(const QString& insertSql, const clsXMLElement* element, colErreurs& errors,
                             Binding binding)
{
    const QString procedure = QStringLiteral("InsertXMLDomNodeIntoDatabase");
    d.reset();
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
    d = std::make_unique<State>(*element, kinds);
    d->insertSql = insertSql;
    d->table = table;
    d->keyColumn = keyColumn;
    d->keyName = element->colAttributes && !element->colAttributes->isEmpty()
                     ? element->colAttributes->values().first()
                     : QString();
    d->stored = binding == Binding::Stored && !Tracing();
    if (d->stored && !StatementMarkers(insertSql, d->markerKinds, d->markerColumns, errors)) {
        d.reset();
        return false;
    }
    return true;
}

bool XmlRowInserter::Insert(const platform::XmlRow& row, colErreurs& errors)
{
    if (!d || d->stopped) return false;
    ++d->rows;
    // The trace holds the values as the executor is given them.
    return d->stored && !Tracing() ? d->InsertStored(row, errors) : d->InsertParameters(row, errors);
}

// A value its column cannot take fails its row, named by the row and the value, and the next row
// follows; any other run-time failure stops the table.
bool XmlRowInserter::State::Refuse(const platform::XmlRow& row, const QString& failedColumn,
                                   const QString& failedText, vb::Err& err, colErreurs& errors)
{
    const QString procedure = QStringLiteral("InsertXMLDomNodeIntoDatabase");
    if (failedColumn.isEmpty()) {
        Record(errors, err, procedure);
        stopped = true;
        return false;
    }
    const QString text = RefusedValueText(
        table, keyName, AttributeValue(FirstNamed(row.attributes, keyName), IsMinusOneAttribute(keyName)),
        failedColumn, failedText, err.description);
    err.raise(err.number, text);
    Record(errors, err, procedure);
    return false;
}

bool XmlRowInserter::State::InsertParameters(const platform::XmlRow& row, colErreurs& errors)
{
    vb::Err err;
    QString failedColumn;
    QString failedText;
    if (!binder.Bind(command, row, failedColumn, failedText, err))
        return Refuse(row, failedColumn, failedText, err, errors);
    return !KeyIsNull(command, keyColumn, table, rows, errors) &&
           ExecuteQueryString(insertSql, errors, nullptr, &command.Parameters);
}

// As InsertParameters, in the same order: a value refused, an empty key, a value its marker's kind
// cannot take (recorded as the executor records it), then the engine.
bool XmlRowInserter::State::InsertStored(const platform::XmlRow& row, colErreurs& errors)
{
    vb::Err err;
    vb::Err mismatch;
    QString failedColumn;
    QString failedText;
    if (!binder.BindStored(row, markerKinds, markerColumns, values, failedColumn, failedText, err, mismatch))
        return Refuse(row, failedColumn, failedText, err, errors);
    if (keyColumn >= 0 && size_t(keyColumn) < values.size() &&
        values[size_t(keyColumn)].type == StoredValue::Type::Null) {
        RefuseEmptyKey(binder.ColumnName(keyColumn), table, rows, errors);
        return false;
    }
    if (mismatch) {
        Record(errors, mismatch, QStringLiteral("ExecuteQueryString"));
        return false;
    }
    return ExecuteStoredValues(insertSql, values, errors);
}

bool XmlRowInserter::Stopped() const
{
    return d && d->stopped;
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
    auto isRow = [](const platform::XmlNode& node) {
        return node.nodeType() == platform::XmlNodeType::Element;
    };
    qint32 rows = 0;
    for (platform::XmlNode child = tableNode.firstChild(); child; child = child.nextSibling())
        if (isRow(child)) ++rows;
    if (rows == 0) return true;

    XmlRowInserter inserter;
    if (!inserter.Prepare(insertSql, element, errors, XmlRowInserter::Binding::Parameters)) return false;
    // Plain int counters: a table of more than 32767 rows is as welcome as a small one.
    if (progress) progress->InitPrgBar(rows);
    bool result = true;
    for (platform::XmlNode row = tableNode.firstChild(); row; row = row.nextSibling()) {
        if (!isRow(row)) continue;
        if (progress) progress->IncTreatment();
        if (inserter.Insert(RowOf(row), errors)) continue;
        if (inserter.Stopped()) return false;
        result = false;
    }
    return result;
}

QString GetXMLAttributeValue(const QString& columnName, const platform::XmlNode& row)
{
    return AttributeValue(FirstNamed(RowOf(row).attributes, columnName), IsMinusOneAttribute(columnName));
}

bool GetXMLChildValue(const QString& columnName, const platform::XmlNode& row, ColumnKind kind,
                      QString& value, vb::Err* err)
{
    const platform::XmlRow read = RowOf(row);
    value.clear();
    if (const NamedNode* child = FirstNamed(read.children, columnName))
        if (!ReadValue(child->name, QString::fromUtf8(child->text), kind, value, err)) return false;
    if (value.isEmpty() && IsMinusOneChild(columnName)) value = QStringLiteral("-1");
    return true;
}

bool XMLNodeValueToDbString(const platform::XmlNode& node, ColumnKind kind, QString& value, vb::Err* err)
{
    return ReadValue(node.nodeName(), node.text(), kind, value, err);
}

QString RefusedValueText(const QString& table, const QString& keyColumn, const QString& key,
                         const QString& column, const QString& value, const QString& reason)
{
    const QString row =
        keyColumn.isEmpty() ? mdlResources::GetResString(kTextARow) : keyColumn + QLatin1Char(' ') + key;
    return mdlResources::GetResString(kTextRefusedValue,
                                      {QStringLiteral("%Table%"), QStringLiteral("%Row%"),
                                       QStringLiteral("%Column%"), QStringLiteral("%Value%"),
                                       QStringLiteral("%Reason%")},
                                      {table, row, column, value, reason});
}

} // namespace mdlDatabaseFunctions
