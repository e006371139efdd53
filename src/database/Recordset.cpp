#include "database/Recordset.h"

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
    if (err) err->raise(number, QString::fromLatin1(text));
}

} // namespace

void Recordset::Open(const QStringList& fieldNames, QList<QVariantList> rows)
{
    m_names = fieldNames;
    m_index.clear();
    for (int i = 0; i < m_names.size(); ++i) {
        const QString key = m_names.at(i).toUpper();
        if (!m_index.contains(key)) m_index.insert(key, i);
    }
    m_rows = std::move(rows);
    m_position = 0;
    m_open = true;
}

void Recordset::Close()
{
    m_open = false;
    m_names.clear();
    m_index.clear();
    m_rows.clear();
    m_position = 0;
}

bool Recordset::MoveFirst(vb::Err* err)
{
    if (!m_open) {
        Raise(err, adErrObjectClosed, kObjectClosed);
        return false;
    }
    m_position = 0;
    return true;
}

bool Recordset::MoveNext(vb::Err* err)
{
    if (!m_open) {
        Raise(err, adErrObjectClosed, kObjectClosed);
        return false;
    }
    if (m_position >= int(m_rows.size())) {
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
    if (!m_open) {
        Raise(err, adErrObjectClosed, kObjectClosed);
        return QVariant();
    }
    if (index < 0 || index >= m_names.size()) {
        Raise(err, adErrItemNotFound, kItemNotFound);
        return QVariant();
    }
    if (m_position < 0 || m_position >= int(m_rows.size())) {
        Raise(err, adErrNoCurrentRecord, kNoCurrentRecord);
        return QVariant();
    }
    return m_rows.at(m_position).at(index);
}

QList<QVariantList> Recordset::GetRows() const
{
    QList<QVariantList> fields;
    if (!m_open) return fields;
    fields.reserve(m_names.size());
    for (int f = 0; f < m_names.size(); ++f) {
        QVariantList column;
        column.reserve(m_rows.size());
        for (const QVariantList& row : m_rows)
            column.append(row.at(f));
        fields.append(column);
    }
    return fields;
}
