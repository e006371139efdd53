#pragma once
// A query's result read at once: a static, read-only snapshot with the navigation the program
// uses. Fields are found by name without letter case, or by position from 0; Null stays apart
// from Empty. A new recordset is closed; the executor opens it.
#include "database/RowSource.h"
#include "platform/VbError.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <vector>

class Recordset : public RowSource
{
public:
    // The executor's side: the field names and the values of every row, row after row, each row
    // in field order (one list for the whole result instead of one per row). Dates may be given
    // as StoredDate: the fields give them as QDateTime.
    void Open(const QStringList& fieldNames, std::vector<QVariant> values);
    void Close();
    bool IsOpen() const { return m_open; }

    int RecordCount() const { return m_rowCount; }
    // Both are True for an empty result; a closed recordset is at neither.
    bool Bof() const { return m_open && (m_rowCount == 0 || m_position < 0); }
    bool Eof() const { return m_open && m_position >= m_rowCount; }
    // Error 3704 when closed; MoveNext at the end is error 3021.
    bool MoveFirst(vb::Err* err = nullptr);
    bool MoveNext(vb::Err* err = nullptr);

    int FieldCount() const override { return int(m_names.size()); }
    QString FieldName(int index) const override { return m_names.value(index); }
    const QStringList* FieldNames() const override { return &m_names; }
    bool HasField(const QString& name) const { return m_index.contains(name.toUpper()); }
    // The current row's value. A missing field is error 3265, no current row error 3021, a closed
    // recordset error 3704; each gives Empty.
    QVariant Fields(const QString& name, vb::Err* err = nullptr) const;
    QVariant Fields(int index, vb::Err* err = nullptr) const;
    // The same value where the snapshot keeps it, without a copy; a date is made in scratch and
    // scratch given. Nothing on failure, with the errors of Fields.
    const QVariant* FieldRef(int index, QVariant& scratch, vb::Err* err = nullptr) const override;
    // The parts of the current row's date at that position, without making a QDateTime; false
    // (and nothing raised) when there is no such date there.
    bool DateParts(int index, QDate& date, QTime& time) const;
    TextField ReadText(int index, QString& text, QDate& date, QTime& time) const override;
    // Every row, indexed by field first and row second.
    QList<QVariantList> GetRows() const;

private:
    // The current row's value at that position as kept (a date as StoredDate); nothing, with the
    // errors of Fields, when there is none.
    const QVariant* Kept(int index, vb::Err* err) const;

    bool m_open = false;
    QStringList m_names;
    QHash<QString, int> m_index; // upper-cased name -> first field of that name
    std::vector<QVariant> m_values;
    int m_rowCount = 0;
    int m_position = 0;
};

// ADO's error numbers for the recordset.
constexpr int adErrNoCurrentRecord = 3021;
constexpr int adErrItemNotFound = 3265;
constexpr int adErrObjectClosed = 3704;

// Error 3265 with ADO's text, for a field that a row lacks.
void RaiseItemNotFound(vb::Err* err);
