/*
 * Moves the current row of a recordset into typed members, column by column. ColumnPositions first
 * turns a loader's column names into field positions, remembered per thread for later runs of the
 * same statement; RowFiller then reads through those positions. Most typed readers try a direct
 * read from the source first and fall back to a QVariant conversion, which is where a value that
 * does not fit raises its error. All readers of one filler share the caller's err, so after the
 * first failure the later ones change nothing.
 */
#include "database/RowFiller.h"

#include "database/RowSource.h"

#include <QByteArray>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The positions last found for a list of names in a statement's fields: a statement's rows, and
// the rows of every run of the same statement, share their list of names.
struct FoundPositions
{
    QStringList fields;
    std::vector<QByteArray> names;
    std::vector<int> positions;

    // Compares the text of the names, not their addresses, and their order too, since the
    // positions are stored in the order of the wanted names.
    bool Matches(const QStringList& fieldNames, const char* const* wanted, int count) const
    {
        if (names.size() != size_t(count) || fields != fieldNames) return false;
        for (int i = 0; i < count; ++i)
            if (names[size_t(i)] != wanted[i]) return false;
        return true;
    }
};

// Bounds the list kept by each thread, which is searched from end to end; the 33rd different list
// pushes out the one added first, however recently that one was used.
constexpr size_t kFoundKept = 32;

std::vector<FoundPositions>& Found()
{
    // One list per thread, so no lock is needed around the search and the changes.
    thread_local std::vector<FoundPositions> found;
    return found;
}

} // namespace

ColumnPositions::ColumnPositions(const RowSource& recordset, const char* const* names, int count)
{
    // A source may give no list of names; its positions are then found afresh and not remembered,
    // as there would be nothing to match them by.
    const QStringList* fields = recordset.FieldNames();
    std::vector<FoundPositions>& found = Found();
    if (fields) {
        for (const FoundPositions& known : found)
            if (known.Matches(*fields, names, count)) {
                m_positions = known.positions;
                return;
            }
    }
    Find(recordset, names, count);
    if (!fields) return;
    // The oldest goes first when the list is full.
    if (found.size() == kFoundKept) found.erase(found.begin());
    // Copies the field names and the wanted names, because the entry outlives both the recordset
    // and the caller's array.
    FoundPositions known{*fields, std::vector<QByteArray>(names, names + count), m_positions};
    found.push_back(std::move(known));
}

void ColumnPositions::Find(const RowSource& recordset, const char* const* names, int count)
{
    m_positions.reserve(size_t(count));
    QHash<QString, int> byName;
    for (int i = 0; i < recordset.FieldCount(); ++i) {
        const QString name = recordset.FieldName(i).toUpper();
        // Names match whatever their case, and the first of two equal names wins: with fields ID,
        // Name, NAME, the wanted "name" gets position 1. A name not found gets -1.
        if (!byName.contains(name)) byName.insert(name, i);
    }
    for (int i = 0; i < count; ++i)
        m_positions.push_back(byName.value(QString::fromLatin1(names[i]).toUpper(), -1));
}

// The pointer may lead into scratch or into the recordset's own storage, so it must be used before
// scratch goes out of scope or the recordset moves.
const QVariant* RowFiller::Peek(int column, QVariant& scratch)
{
    if (!ok()) return nullptr;
    return m_rs.FieldRef(m_columns[column], scratch, &m_err);
}

// Returns nullptr both for a Null and for a failure; only err tells them apart.
const QVariant* RowFiller::Given(int column, QVariant& scratch)
{
    const QVariant* value = Peek(column, scratch);
    return value && !vb::IsNull(*value) ? value : nullptr;
}

QVariant RowFiller::Value(int column)
{
    QVariant scratch;
    const QVariant* value = Peek(column, scratch);
    return value ? *value : QVariant();
}

bool RowFiller::NullField(int column) const
{
    return ok() && m_rs.IsNullField(m_columns[column]);
}

bool RowFiller::Has(int column, QVariant& value)
{
    if (NullField(column)) {
        value = vb::Null();
        return false;
    }
    value = Value(column);
    return ok() && !vb::IsNull(value);
}

// A nullptr means the id was never looked up, while a pointer to an empty item means it was looked
// up and not found, which spares a second search. The collection's address is part of the key, so
// equal ids of two collections stay apart. The pointer is good only until the next KeepReference.
const std::shared_ptr<void>* RowCache::Reference(const void* collection, qint64 id) const
{
    const auto it = m_references.constFind(qMakePair(collection, id));
    return it == m_references.constEnd() ? nullptr : &*it;
}

void RowCache::KeepReference(const void* collection, qint64 id, std::shared_ptr<void> item)
{
    m_references.insert(qMakePair(collection, id), std::move(item));
}

bool RowFiller::IdValue(const QVariant& value, qint64& id)
{
    // Only the two integer types count as ids; a number held as text or as a double goes through
    // KeyText instead.
    const int type = value.userType();
    if (type != QMetaType::Int && type != QMetaType::LongLong) return false;
    id = value.toLongLong();
    return true;
}

QString RowFiller::KeyText(const QVariant& value)
{
    // Ids are whole numbers, whose text needs no locale.
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return vb::CStr(value);
    }
}

bool RowFiller::TextValue(int column, QString& text)
{
    // A stored date becomes text from its parts, without a QDateTime in between.
    QDate date;
    QTime time;
    if (ok()) {
        switch (m_rs.ReadText(m_columns[column], text, date, time)) {
        case TextField::Text:
            return true;
        case TextField::Date:
            text = vb::FormatGeneralDate(date, time);
            return true;
        case TextField::Null:
            return false;
        // Other means the source has no direct text for this kind of value, so the general path
        // below takes over.
        case TextField::Other:
            break;
        }
    }
    QVariant scratch;
    const QVariant* value = Given(column, scratch);
    if (!value) return false;
    if (value->userType() != QMetaType::QDateTime) return vb::CStrChecked(*value, text, &m_err);
    const QDateTime moment = value->toDateTime();
    if (!moment.isValid()) return vb::CStrChecked(*value, text, &m_err);
    text = vb::FormatGeneralDate(moment);
    return true;
}

// Reads into a local text, so a Null or a failed conversion leaves the member untouched.
void RowFiller::Text(int column, QString& member)
{
    QString text;
    if (TextValue(column, text)) member = std::move(text);
}

void RowFiller::Date(int column, HeldDate& member)
{
    QString text;
    QDate date;
    QTime time;
    if (ok()) {
        switch (m_rs.ReadText(m_columns[column], text, date, time)) {
        case TextField::Text:
            member = text;
            return;
        case TextField::Date:
            member = HeldDate::FromParts(date, time);
            return;
        case TextField::Null:
            return;
        case TextField::Other:
            break;
        }
    }
    QVariant scratch;
    const QVariant* value = Given(column, scratch);
    if (!value) return;
    // A valid date is kept as its parts, as in the direct read above; an invalid one falls through
    // to the text conversion, which decides whether it fails.
    if (value->userType() == QMetaType::QDateTime) {
        const QDateTime moment = value->toDateTime();
        if (moment.isValid()) {
            member = HeldDate::FromParts(moment.date(), moment.time());
            return;
        }
    }
    if (vb::CStrChecked(*value, text, &m_err)) member = text;
}

template <typename T>
void RowFiller::Converted(int column, T& member, bool (*convert)(const QVariant&, T&, vb::Err*))
{
    // A Null leaves the member as it is: known without making its value.
    if (NullField(column)) return;
    QVariant scratch;
    T converted{};
    if (const QVariant* value = Given(column, scratch); value && convert(*value, converted, &m_err))
        member = converted;
}

// On a number outside the range, value has already been overwritten, so callers use it only when
// this returns true. For example, 300 in a Byte column gives false here, then vb::CByte refuses it
// and the member keeps its old value.
bool RowFiller::Whole(int column, qint64 low, qint64 high, qint64& value)
{
    return ok() && m_rs.ReadWhole(m_columns[column], value) && value >= low && value <= high;
}

bool RowFiller::WholeId(int column, qint64& id)
{
    return ok() && m_rs.ReadWhole(m_columns[column], id);
}

void RowFiller::Boolean(int column, bool& member)
{
    bool flag = false;
    if (ok() && m_rs.ReadFlag(m_columns[column], flag)) {
        member = flag;
        return;
    }
    Converted(column, member, &vb::CBool);
}

void RowFiller::Int16(int column, qint16& member)
{
    qint64 value = 0;
    if (Whole(column, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), value)) {
        member = qint16(value);
        return;
    }
    Converted(column, member, &vb::CInt);
}

void RowFiller::Int32(int column, qint32& member)
{
    qint64 value = 0;
    if (Whole(column, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), value)) {
        member = qint32(value);
        return;
    }
    Converted(column, member, &vb::CLng);
}

void RowFiller::Byte(int column, quint8& member)
{
    qint64 value = 0;
    if (Whole(column, 0, 255, value)) {
        member = quint8(value);
        return;
    }
    Converted(column, member, &vb::CByte);
}

void RowFiller::Single(int column, float& member)
{
    double value = 0;
    // The limit is tested before narrowing, since a double beyond the range of float has no
    // defined conversion. NaN fails the comparison too and goes to ToSingle.
    if (ok() && m_rs.ReadReal(m_columns[column], value) && std::fabs(value) <= double(FLT_MAX)) {
        member = float(value);
        return;
    }
    Converted(column, member, &rowvalue::ToSingle);
}

void RowFiller::Double(int column, double& member)
{
    double value = 0;
    if (ok() && m_rs.ReadReal(m_columns[column], value)) {
        member = value;
        return;
    }
    Converted(column, member, &vb::CDbl);
}

namespace rowvalue {

bool ToSingle(const QVariant& value, float& out, vb::Err* err)
{
    double d = 0;
    if (!vb::CDbl(value, d, err)) return false;
    // Only finite numbers can overflow: 1e39 raises the error, whereas an infinity or a NaN that
    // CDbl delivers is passed on as such.
    if (std::isfinite(d) && std::fabs(d) > double(FLT_MAX)) {
        if (err) err->raise(vb::errOverflow);
        return false;
    }
    out = float(d);
    return true;
}

bool ToRoundedSingle(const QVariant& value, float& out, vb::Err* err)
{
    double d = 0;
    if (!vb::CDbl(value, d, err)) return false;
    // The default rounding mode sends halves to the even neighbour, as the run time's rounding does.
    return ToSingle(std::nearbyint(d), out, err);
}

} // namespace rowvalue
