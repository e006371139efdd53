#include "database/XmlValueReader.h"

#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "database/DateTextColumns.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"
#include "platform/XmlTableReader.h"

#include <QVariant>

namespace mdlDatabaseFunctions {

namespace xmlvalue {

namespace {

constexpr qint32 kTextNotWhole = 41500;
constexpr qint32 kTextNotNumber = 41501;
constexpr qint32 kTextNotDayFirstDate = 41502;
constexpr qint32 kTextNotYesNo = 41517;

int CharAt(const QString& text, qsizetype i)
{
    return text.at(i).unicode();
}

int CharAt(const QByteArray& text, qsizetype i)
{
    return uchar(text.at(i));
}

// At most nine digits after an optional minus sign.
template <typename Text> bool IsWholeText(const Text& text)
{
    const qsizetype size = text.size();
    const qsizetype start = size > 0 && CharAt(text, 0) == '-' ? 1 : 0;
    if (size == start || size - start > 9) return false;
    for (qsizetype i = start; i < size; ++i)
        if (CharAt(text, i) < '0' || CharAt(text, i) > '9') return false;
    return true;
}

template <typename Text> bool CanonicalWhole(const Text& text, qlonglong& number)
{
    if (!IsWholeText(text)) return false;
    const bool negative = CharAt(text, 0) == '-';
    const qsizetype start = negative ? 1 : 0;
    if (CharAt(text, start) == '0' && (negative || text.size() > 1)) return false;
    number = 0;
    for (qsizetype i = start; i < text.size(); ++i)
        number = number * 10 + (CharAt(text, i) - '0');
    if (negative) number = -number;
    return true;
}

// The locale-free whole number of a Yes/No text: digits after an optional sign, nothing else.
bool IsWholeNumberText(const QString& text)
{
    const qsizetype start = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (text.size() == start) return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')) return false;
    return true;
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

// The kinds whose texts are read, not stored as written: the blanks and line breaks around such a
// text (an edited file's indentation) are no part of its value.
bool IsReadKind(ColumnKind kind)
{
    return kind == ColumnKind::Integer || kind == ColumnKind::Real || kind == ColumnKind::DateTime ||
           kind == ColumnKind::Boolean;
}

} // namespace

bool IsPlainWhole(const QString& text)
{
    return IsWholeText(text);
}

bool IsCanonicalWhole(const QString& text, qlonglong& number)
{
    return CanonicalWhole(text, number);
}

bool IsCanonicalWhole(const QByteArray& text, qlonglong& number)
{
    return CanonicalWhole(text, number);
}

bool FitsColumn(const QString& value, ColumnKind kind, vb::Err& err)
{
    if (value.isEmpty() || IsPlainWhole(value)) return true;
    if (kind == ColumnKind::Boolean) {
        qint32 number = 0;
        bool yes = false;
        // A number is a whole one, as the refusal says: 1.5 or 1e3 is no Yes/No value.
        if (vb::IsNumeric(value) ? IsWholeNumberText(value) && vb::CLng(QVariant(value), number, nullptr)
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

QString ReadText(const QString& text, ColumnKind kind)
{
    return IsReadKind(kind) ? text.trimmed() : text;
}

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

bool IsMinusOneChild(const QString& columnName)
{
    return columnName == QLatin1String("NQZ_TPR_ID") || columnName == QLatin1String("NQZ_TCD_ID");
}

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

ValueReader::ValueReader() : m_separator(mdlFunctions::GetDecimalSeparator()) {}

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

namespace {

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

} // namespace xmlvalue

using namespace xmlvalue;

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

} // namespace mdlDatabaseFunctions
