#pragma once
// One device as one grid row: a value per database column, each at its column's position in the
// grid's descriptor, joined with tabs (element 0, the hidden column, stays empty). Value texts
// follow the fillers' common formats.
#include "platform/VbError.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class clsFlexGrid;
class clsFlexGridColumn;
class colErreurs;

namespace platform {
class FlexGrid;
}

// The descriptor's columns met by the rows of one fill, each looked up by name once. A column
// keeps its own position, so a column moved by the chooser is still found where it stands.
class GridColumnMap
{
public:
    explicit GridColumnMap(const clsFlexGrid& descriptor) : m_descriptor(descriptor) {}
    const clsFlexGrid& Descriptor() const { return m_descriptor; }
    // name is a text that lives as long as the map (a literal of the filler's tables).
    std::shared_ptr<clsFlexGridColumn> Column(const char* name, vb::Err* err) const;

private:
    const clsFlexGrid& m_descriptor;
    mutable QHash<const char*, std::shared_ptr<clsFlexGridColumn>> m_columns;
};

class GridRowImage
{
public:
    explicit GridRowImage(const clsFlexGrid& descriptor);
    explicit GridRowImage(const GridColumnMap& columns);

    // A column name the descriptor does not hold is error 5 (recorded in err); the row is kept.
    bool Set(const QString& columnName, const QString& text, vb::Err* err);
    bool Set(const char* columnName, const QString& text, vb::Err* err);
    QString Text() const { return m_cells.join(QLatin1Char('\t')); }
    // The texts Text joins, for FlexGrid::AddRow.
    const QStringList& Cells() const { return m_cells; }

    // The radio address as stored or, with the decimal display, its decimal form; a conversion
    // that fails gives an empty text and False (the conversion records it).
    static bool AddressText(const QString& address, QString& text, colErreurs& errors);
    static QString IntegerText(qint64 value) { return QString::number(value); }
    static QString SingleText(float value);
    static QString BooleanText(bool value);
    // One asterisk a character; nothing for no PIN.
    static QString MaskedText(const QString& secret) { return QString(secret.size(), QLatin1Char('*')); }

private:
    bool place(const clsFlexGridColumn& column, const QString& text, vb::Err* err);

    const clsFlexGrid& m_descriptor;
    const GridColumnMap* m_columns = nullptr;
    QStringList m_cells;
};

// The grid's data rows emptied (the header and filter rows stay); error 91 without grid.
bool EmptyDataRows(platform::FlexGrid* grid, vb::Err* err);
