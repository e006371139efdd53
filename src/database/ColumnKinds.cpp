/*
 * Sorts declared column types into a few kinds, remembers them per table and column, and converts
 * values into the form their column stores. AddColumn fills two hashes, one by table and column
 * and one by column name alone; KindInTables falls back on the second when no listed table has the
 * column. ToStorage converts by the kind it is given and writes dates through StorageDateText,
 * whose 19-character form ParseStorageDate reads back. Names are upper-cased both when added and
 * when looked up, so lookups ignore case.
 */
#include "database/ColumnKinds.h"

#include "platform/Vb.h"

#include <QDateTime>

// Exact names are tested first, then parts of names in an order that matters, because the first
// hit wins: DATE and TIME before INT, and INT before CHAR. BIGINT gives Integer, TIMESTAMP
// DateTime and VARCHAR(50) Text, while NUMERIC matches nothing and gives Unknown.
ColumnKind KindFromDeclaredType(const QString& declaredType)
{
    const QString type = declaredType.trimmed().toUpper();
    if (type == QLatin1String("INTEGER")) return ColumnKind::Integer;
    if (type == QLatin1String("REAL")) return ColumnKind::Real;
    if (type == QLatin1String("TEXT")) return ColumnKind::Text;
    if (type == QLatin1String("BOOLEAN")) return ColumnKind::Boolean;
    if (type == QLatin1String("DATETIME")) return ColumnKind::DateTime;
    if (type.contains(QLatin1String("BOOL"))) return ColumnKind::Boolean;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return ColumnKind::DateTime;
    if (type.contains(QLatin1String("INT"))) return ColumnKind::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")))
        return ColumnKind::Text;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB")))
        return ColumnKind::Real;
    return ColumnKind::Unknown;
}

void SchemaKinds::Clear()
{
    m_tables.clear();
    m_columns.clear();
}

void SchemaKinds::AddColumn(const QString& table, const QString& column, ColumnKind kind)
{
    const QString t = table.toUpper();
    const QString c = column.toUpper();
    m_tables[t].insert(c, kind);
    const auto it = m_columns.constFind(c);
    // A name met with a second kind becomes Unknown and stays so: Integer, then Text, then Integer
    // again still ends as Unknown. The kind per table in m_tables is not affected.
    if (it == m_columns.constEnd())
        m_columns.insert(c, kind);
    else if (*it != kind)
        m_columns.insert(c, ColumnKind::Unknown);
}

bool SchemaKinds::IsTable(const QString& name) const
{
    return m_tables.contains(name.toUpper());
}

bool SchemaKinds::IsColumn(const QString& name) const
{
    return m_columns.contains(name.toUpper());
}

ColumnKind SchemaKinds::Kind(const QString& table, const QString& column) const
{
    const auto t = m_tables.constFind(table.toUpper());
    if (t == m_tables.constEnd()) return ColumnKind::Unknown;
    return t->value(column.toUpper(), ColumnKind::Unknown);
}

ColumnKind SchemaKinds::KindInTables(const QStringList& tables, const QString& column) const
{
    const QString c = column.toUpper();
    for (const QString& table : tables) {
        const auto t = m_tables.constFind(table.toUpper());
        if (t == m_tables.constEnd()) continue;
        const auto k = t->constFind(c);
        if (k != t->constEnd()) return *k;
    }
    // An empty table list comes straight here, which is how LearnResult finds the kind of a result
    // column from its name alone.
    return m_columns.value(c, ColumnKind::Unknown);
}

QString StorageDateText(const QDateTime& date)
{
    // An invalid date is written as the zero date, so the result is a full date text and not an
    // empty one.
    const QDateTime d = date.isValid() ? date : vb::ZeroDateTime();
    const QDate day = d.date();
    const QTime time = d.time();
    // Written digit by digit for the years of four digits: a date pattern is read anew on every call.
    if (day.year() < 1000 || day.year() > 9999) return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The characters start uninitialized, so the calls below must fill exactly 19: 10 for the day,
    // 1 for the blank and 8 for the time.
    QString text(19, Qt::Uninitialized);
    QChar* out = text.data();
    // Fills its field from the right, then moves the shared cursor past it: put(7, 2) writes '7',
    // then '0' before it, giving "07". The calls must therefore follow the order of the text.
    auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QLatin1Char(char('0' + value % 10));
        out += digits;
    };
    auto mark = [&out](char c) { *out++ = QLatin1Char(c); };
    put(day.year(), 4);
    mark('-');
    put(day.month(), 2);
    mark('-');
    put(day.day(), 2);
    mark(' ');
    put(time.hour(), 2);
    mark(':');
    put(time.minute(), 2);
    mark(':');
    put(time.second(), 2);
    return text;
}

namespace {

// Reads n decimal digits at pos; false when one is missing.
bool Digits(QByteArrayView text, qsizetype pos, int n, int& value)
{
    // Tested before any at(), so a caller may ask for a field beyond the end and simply gets
    // false.
    if (pos + n > text.size()) return false;
    value = 0;
    for (qsizetype i = pos; i < pos + n; ++i) {
        const char c = text.at(i);
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool IsDateValue(const QVariant& v)
{
    const int type = v.userType();
    return type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime;
}

QDateTime AsDateTime(const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A time alone takes the zero date's day, so that it can be stored in the same full
        // pattern as a date.
        return QDateTime(vb::ZeroDateTime().date(), v.toTime());
    default:
        return v.toDateTime();
    }
}

// ToStorage passes no err to the conversions and reports their failure here instead, so that the
// message can name the column.
void Mismatch(const QString& column, vb::Err* err)
{
    if (!err) return;
    QString text = QStringLiteral("Data type mismatch in criteria expression.");
    if (!column.isEmpty()) text += QStringLiteral(" (") + column + QLatin1Char(')');
    err->raise(kTypeMismatchError, text);
}

} // namespace

// "yyyy-MM-dd", optionally followed by " HH:mm" or " HH:mm:ss" (a "T" may stand for the blank).
bool ParseStorageDate(QByteArrayView text, QDate& date, QTime& time)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() < 10 || !Digits(text, 0, 4, y) || text.at(4) != '-' || !Digits(text, 5, 2, mo) ||
        text.at(7) != '-' || !Digits(text, 8, 2, d))
        return false;
    if (text.size() > 10) {
        const char sep = text.at(10);
        // Digits at 11 proves only 13 characters, so the size must be tested before at(13) is
        // read.
        if ((sep != ' ' && sep != 'T') || !Digits(text, 11, 2, h) || text.size() < 16 || text.at(13) != ':' ||
            !Digits(text, 14, 2, mi))
            return false;
        // Only lengths 10, 16 and 19 get through; 17 or 18 would be a seconds part cut short.
        // Parts that are absent keep their 0, so "2024-03-05" means midnight.
        if (text.size() > 16 && (text.size() != 19 || text.at(16) != ':' || !Digits(text, 17, 2, s)))
            return false;
    }
    const QDate day(y, mo, d);
    const QTime at(h, mi, s);
    // Digits accepts 2024-02-30 or 25:00; this test refuses them. The results are assigned only
    // afterwards, so a failed parse leaves the caller's values as they were.
    if (!day.isValid() || !at.isValid()) return false;
    date = day;
    time = at;
    return true;
}

// Null and Empty are settled before the kind is looked at, so they fit every column. On failure
// out keeps its former value, since each case assigns it only after its conversion succeeded.
bool ToStorage(const QVariant& value, ColumnKind kind, const QString& column, QVariant& out, vb::Err* err)
{
    if (vb::IsNull(value) || vb::IsEmpty(value)) {
        out = QVariant();
        return true;
    }
    const bool isText = value.userType() == QMetaType::QString;
    switch (kind) {
    case ColumnKind::Integer: {
        qint32 n = 0;
        if (!vb::CLng(value, n, nullptr)) {
            Mismatch(column, err);
            return false;
        }
        out = qlonglong(n);
        return true;
    }
    case ColumnKind::Real: {
        double d = 0;
        if (!vb::CDbl(value, d, nullptr)) {
            Mismatch(column, err);
            return false;
        }
        out = d;
        return true;
    }
    case ColumnKind::Boolean: {
        bool b = false;
        if (!vb::CBool(value, b, nullptr)) {
            Mismatch(column, err);
            return false;
        }
        out = qlonglong(b ? 1 : 0);
        return true;
    }
    case ColumnKind::DateTime: {
        QDateTime d;
        // Values that already are dates skip CDate; only other types, such as text, are converted
        // by it.
        if (IsDateValue(value))
            d = AsDateTime(value);
        else if (!vb::CDate(value, d, nullptr)) {
            Mismatch(column, err);
            return false;
        }
        out = StorageDateText(d);
        return true;
    }
    case ColumnKind::Text:
        // Text is passed on unchanged. A date bound for a Text column is written by CStr, not by
        // StorageDateText.
        out = isText ? value : QVariant(vb::CStr(value));
        return true;
    case ColumnKind::Unknown:
        break;
    }
    // An expression the schema does not tell: keep the value, in the forms the database stores.
    switch (value.userType()) {
    case QMetaType::Bool:
        out = qlonglong(value.toBool() ? 1 : 0);
        break;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        out = StorageDateText(AsDateTime(value));
        break;
    case QMetaType::Float:
        out = double(value.toFloat());
        break;
    default:
        out = value;
        break;
    }
    return true;
}
