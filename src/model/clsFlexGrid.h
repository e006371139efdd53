#pragma once
// One grid descriptor: its column set (which several descriptors may share), whether the grid
// has a filter row, the rows selected when the selection was last saved and the order in which
// the user last arranged the columns. It lives in memory only.
#include "platform/VbError.h"

#include <QHash>

#include <memory>

class colFlexGridColumns;
namespace platform {
class OrderedDictionary;
}

class clsFlexGrid
{
public:
    clsFlexGrid();
    ~clsFlexGrid();

    std::shared_ptr<colFlexGridColumns> colColumns; // the set itself, never a copy
    bool HasFilterRow = false;

    // Records that equipment id was selected at row; an id already recorded is error 457 and
    // changes nothing.
    bool AddSelectedRow(qint16 row, qint32 id, vb::Err* err = nullptr);
    // Starts a new, empty selection.
    void ClearSelectedRows();
    bool IsSelectedRow(qint32 id) const;
    // The recorded ids, in no particular order.
    QList<qint32> SelectedIds() const;

    // The database column names in display order after a rearrangement, starting at the first
    // movable grid column; created empty on first read.
    std::shared_ptr<platform::OrderedDictionary> ColumnHeader();
    void ColumnHeaderClear();

private:
    // Absent until the first selection is saved.
    std::unique_ptr<QHash<qint32, qint16>> m_selectedRowSet;
    std::shared_ptr<platform::OrderedDictionary> m_columnHeader;
};
