#pragma once
// The row a statement stands on, read straight from the engine: each value is made when it is read
// and never kept, so a loader fills its objects without the snapshot of a whole result. Valid
// until the statement steps again.
#include "database/ColumnKinds.h"
#include "database/RowSource.h"

#include <QList>
#include <QStringList>

class SqliteStatement;

class StatementRow : public RowSource
{
public:
    StatementRow(const SqliteStatement& statement, const QStringList& names, const QList<ColumnKind>& kinds)
        : m_statement(statement), m_names(names), m_kinds(kinds)
    {
    }

    int FieldCount() const override { return int(m_names.size()); }
    QString FieldName(int index) const override { return m_names.value(index); }
    const QStringList* FieldNames() const override { return &m_names; }
    const QVariant* FieldRef(int index, QVariant& scratch, vb::Err* err = nullptr) const override;
    TextField ReadText(int index, QString& text, QDate& date, QTime& time) const override;
    bool ReadWhole(int index, qint64& value) const override;
    bool ReadReal(int index, double& value) const override;
    bool ReadFlag(int index, bool& value) const override;
    bool IsNullField(int index) const override;

private:
    bool Has(int index) const { return index >= 0 && index < m_kinds.size(); }

    const SqliteStatement& m_statement;
    const QStringList& m_names;
    const QList<ColumnKind>& m_kinds;
};
