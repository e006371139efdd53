#pragma once
// A row of a statement kept once the statement has stepped on, as a snapshot keeps its rows: the
// fields a loader reads as text (textColumns) as texts or stored dates' parts, every other value as
// the row gave it. It reads as the row it was made from read.
#include "database/RowSource.h"

#include <QList>
#include <QStringList>

#include <vector>

class KeptRow : public RowSource
{
public:
    // names outlives the kept row; textColumns are positions.
    KeptRow(const RowSource& row, const QStringList& names, const QList<int>& textColumns);

    int FieldCount() const override { return int(m_values.size()); }
    QString FieldName(int index) const override { return m_names->value(index); }
    const QVariant* FieldRef(int index, QVariant& scratch, vb::Err* err = nullptr) const override;
    TextField ReadText(int index, QString& text, QDate& date, QTime& time) const override;

private:
    const QStringList* m_names;
    std::vector<QVariant> m_values;
};
