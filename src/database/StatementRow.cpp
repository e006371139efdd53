/*
 * Serves a statement's current row through the RowSource interface, checking the position and
 * passing the column's kind on to SqliteStatement. It holds references only, so the statement and
 * both lists must outlive it.
 */
#include "database/StatementRow.h"

#include "database/Recordset.h"
#include "database/SqliteStatement.h"
#include "database/StoredDate.h"

#include <QDateTime>

const QVariant* StatementRow::FieldRef(int index, QVariant& scratch, vb::Err* err) const
{
    // Only this reader raises an error for a missing field; the others answer false or Other,
    // which sends the caller here.
    if (!Has(index)) {
        RaiseItemNotFound(err);
        return nullptr;
    }
    scratch = m_statement.Value(index, m_kinds.at(index));
    // What the program reads of a date, as a snapshot gives it.
    static const int storedDate = qMetaTypeId<StoredDate>();
    if (scratch.userType() == storedDate) {
        const StoredDate stored = scratch.value<StoredDate>();
        scratch = QDateTime(stored.date, stored.time);
    }
    // The result points into the caller's scratch, so the next read with the same scratch
    // overwrites it.
    return &scratch;
}

bool StatementRow::ReadWhole(int index, qint64& value) const
{
    return Has(index) && m_statement.ReadWhole(index, m_kinds.at(index), value);
}

bool StatementRow::ReadReal(int index, double& value) const
{
    return Has(index) && m_statement.ReadReal(index, m_kinds.at(index), value);
}

bool StatementRow::ReadFlag(int index, bool& value) const
{
    return Has(index) && m_statement.ReadFlag(index, value);
}

bool StatementRow::IsNullField(int index) const
{
    return Has(index) && m_statement.IsNull(index);
}

TextField StatementRow::ReadText(int index, QString& text, QDate& date, QTime& time) const
{
    return Has(index) ? m_statement.ReadText(index, m_kinds.at(index), text, date, time) : TextField::Other;
}
