/*
 * Copies the fields of a row into variants the object owns, then answers reads from those copies.
 * The constructor chooses the form in which each field is kept, and the two readers turn it back:
 * FieldRef gives a stored date as a QDateTime, ReadText gives it as its two parts. A change to one
 * form has to be followed in all three places.
 */
#include "database/KeptRow.h"

#include "database/Recordset.h"
#include "database/StoredDate.h"
#include "platform/Vb.h"

#include <QDateTime>

#include <utility>

namespace {

// The pointer leads into the variant itself, so it is good only while that variant lives
// unchanged.
const StoredDate* asStoredDate(const QVariant& value)
{
    static const int type = qMetaTypeId<StoredDate>();
    return value.userType() == type ? static_cast<const StoredDate*>(value.constData()) : nullptr;
}

} // namespace

KeptRow::KeptRow(const RowSource& row, const QStringList& names, const QList<int>& textColumns)
    : m_names(&names)
{
    const int count = row.FieldCount();
    m_values.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        QVariant& kept = m_values[size_t(i)];
        QString text;
        QDate date;
        QTime time;
        // A column that is not listed takes the Other branch without a text read, as does a listed
        // one whose text read gives Other.
        switch (textColumns.contains(i) ? row.ReadText(i, text, date, time) : TextField::Other) {
        case TextField::Text:
            kept = text;
            break;
        case TextField::Date:
            kept = QVariant::fromValue(StoredDate{date, time});
            break;
        case TextField::Null:
            kept = vb::Null();
            break;
        case TextField::Other: {
            QVariant scratch;
            const QVariant* value = row.FieldRef(i, scratch);
            // A value built in scratch can be moved; any other pointer leads to storage this
            // object does not own, so it is copied. With no pointer the field stays an invalid
            // QVariant.
            if (value == &scratch)
                kept = std::move(scratch);
            else if (value)
                kept = *value;
            break;
        }
        }
    }
}

const QVariant* KeptRow::FieldRef(int index, QVariant& scratch, vb::Err* err) const
{
    if (index < 0 || size_t(index) >= m_values.size()) {
        RaiseItemNotFound(err);
        return nullptr;
    }
    const QVariant& value = m_values[size_t(index)];
    const StoredDate* stored = asStoredDate(value);
    if (!stored) return &value;
    // What the program reads of a date, as the row gave it.
    scratch = QDateTime(stored->date, stored->time);
    return &scratch;
}

TextField KeptRow::ReadText(int index, QString& text, QDate& date, QTime& time) const
{
    // Unlike FieldRef, a bad index raises no error here.
    if (index < 0 || size_t(index) >= m_values.size()) return TextField::Other;
    const QVariant& value = m_values[size_t(index)];
    if (value.userType() == QMetaType::QString) {
        text = *static_cast<const QString*>(value.constData());
        return TextField::Text;
    }
    if (const StoredDate* stored = asStoredDate(value)) {
        date = stored->date;
        time = stored->time;
        return TextField::Date;
    }
    // a field kept as the row gave it
    if (value.userType() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        date = when.date();
        time = when.time();
        return TextField::Date;
    }
    return vb::IsNull(value) ? TextField::Null : TextField::Other;
}
