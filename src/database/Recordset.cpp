/*
 * Keeps a query result in one flat vector, row after row, and reads it through a current position.
 * Open fills the snapshot and stands on the first row; MoveNext advances until the position equals
 * the row count, which is Eof. The value readers go through Kept, which checks state, field and
 * row and finds the slot. Dates stay as StoredDate inside and become QDateTime only when a caller
 * asks for a QVariant.
 */
#include "database/Recordset.h"

#include "database/StoredDate.h"

#include <QDateTime>

namespace {

const char* const kNoCurrentRecord =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
    "current record.";
const char* const kItemNotFound =
    "Item cannot be found in the collection corresponding to the requested name "
    "or ordinal.";
const char* const kObjectClosed = "Operation is not allowed when the object is closed.";

void Raise(vb::Err* err, int number, const char* text)
{
    // Callers may pass no err; the failure then shows only in the return value.
    if (err) err->raise(number, QString::fromLatin1(text));
}

// Gives a pointer into the variant itself, valid only as long as that variant is neither changed
// nor destroyed.
const StoredDate* AsStoredDate(const QVariant& value)
{
    static const int type = qMetaTypeId<StoredDate>();
    return value.userType() == type ? static_cast<const StoredDate*>(value.constData()) : nullptr;
}

// What the program reads of a kept value.
QVariant Shown(const QVariant& value)
{
    if (const StoredDate* stored = AsStoredDate(value)) return QDateTime(stored->date, stored->time);
    return value;
}

} // namespace

void RaiseItemNotFound(vb::Err* err)
{
    Raise(err, adErrItemNotFound, kItemNotFound);
}

void Recordset::Open(const QStringList& fieldNames, std::vector<QVariant> values)
{
    m_names = fieldNames;
    m_index.clear();
    for (int i = 0; i < m_names.size(); ++i) {
        const QString key = m_names.at(i).toUpper();
        // The first field of a name wins: for ID, Nom, id the index holds ID at 0 and NOM at 1,
        // and the third field can be reached by position only.
        if (!m_index.contains(key)) m_index.insert(key, i);
    }
    m_values = std::move(values);
    // Twelve values under three names make four rows. The test for no names avoids a division by
    // zero.
    m_rowCount = m_names.isEmpty() ? 0 : int(m_values.size() / m_names.size());
    m_position = 0;
    m_open = true;
}

void Recordset::Close()
{
    m_open = false;
    m_names.clear();
    m_index.clear();
    m_values.clear();
    m_rowCount = 0;
    m_position = 0;
}

bool Recordset::MoveFirst(vb::Err* err)
{
    if (!m_open) {
        Raise(err, adErrObjectClosed, kObjectClosed);
        return false;
    }
    // Succeeds on an empty result too, where position 0 is already Eof, so callers still have to
    // test Eof.
    m_position = 0;
    return true;
}

bool Recordset::MoveNext(vb::Err* err)
{
    if (!m_open) {
        Raise(err, adErrObjectClosed, kObjectClosed);
        return false;
    }
    // With four rows the step from position 3 to 4 succeeds and reaches Eof; the next call raises
    // 3021 and the position stays at 4.
    if (m_position >= m_rowCount) {
        Raise(err, adErrNoCurrentRecord, kNoCurrentRecord);
        return false;
    }
    ++m_position;
    return true;
}

QVariant Recordset::Fields(const QString& name, vb::Err* err) const
{
    if (!m_open) {
        Raise(err, adErrObjectClosed, kObjectClosed);
        return QVariant();
    }
    const auto it = m_index.constFind(name.toUpper());
    if (it == m_index.constEnd()) {
        Raise(err, adErrItemNotFound, kItemNotFound);
        return QVariant();
    }
    return Fields(*it, err);
}

QVariant Recordset::Fields(int index, vb::Err* err) const
{
    QVariant scratch;
    const QVariant* value = FieldRef(index, scratch, err);
    return value ? *value : QVariant();
}

const QVariant* Recordset::Kept(int index, vb::Err* err) const
{
    if (!m_open) {
        Raise(err, adErrObjectClosed, kObjectClosed);
        return nullptr;
    }
    // The field is checked before the row, so an unknown field at the end of the result gives
    // 3265, not 3021.
    if (index < 0 || index >= m_names.size()) {
        Raise(err, adErrItemNotFound, kItemNotFound);
        return nullptr;
    }
    if (m_position < 0 || m_position >= m_rowCount) {
        Raise(err, adErrNoCurrentRecord, kNoCurrentRecord);
        return nullptr;
    }
    // For row 2, field 1 and three fields the slot is 2 * 3 + 1 = 7. The pointer holds until the
    // next Open or Close.
    return &m_values[size_t(m_position) * size_t(m_names.size()) + size_t(index)];
}

const QVariant* Recordset::FieldRef(int index, QVariant& scratch, vb::Err* err) const
{
    const QVariant* value = Kept(index, err);
    // Other values are given in place. For a date the result points to scratch, so it lasts only
    // until the caller reuses or drops scratch.
    if (!value || !AsStoredDate(*value)) return value;
    scratch = Shown(*value);
    return &scratch;
}

bool Recordset::DateParts(int index, QDate& date, QTime& time) const
{
    // Passing no err keeps a missing value silent, and date and time are left as they were.
    const QVariant* value = Kept(index, nullptr);
    const StoredDate* stored = value ? AsStoredDate(*value) : nullptr;
    if (!stored) return false;
    date = stored->date;
    time = stored->time;
    return true;
}

TextField Recordset::ReadText(int index, QString& text, QDate& date, QTime& time) const
{
    // Only the outputs that match the returned kind are written. A closed recordset, a bad
    // position and a value of another type all come back as Other, so Other does not prove that a
    // value exists.
    const QVariant* value = Kept(index, nullptr);
    if (!value) return TextField::Other;
    if (value->userType() == QMetaType::QString) {
        text = *static_cast<const QString*>(value->constData());
        return TextField::Text;
    }
    if (const StoredDate* stored = AsStoredDate(*value)) {
        date = stored->date;
        time = stored->time;
        return TextField::Date;
    }
    return vb::IsNull(*value) ? TextField::Null : TextField::Other;
}

QList<QVariantList> Recordset::GetRows() const
{
    QList<QVariantList> fields;
    if (!m_open) return fields;
    fields.reserve(m_names.size());
    const qsizetype width = m_names.size();
    // Turns the row order into columns without moving the current position. An open result without
    // rows gives one empty column per field, a closed one an empty list.
    for (qsizetype f = 0; f < width; ++f) {
        QVariantList column;
        column.reserve(m_rowCount);
        for (qsizetype r = 0; r < m_rowCount; ++r)
            column.append(Shown(m_values[size_t(r * width + f)]));
        fields.append(column);
    }
    return fields;
}
