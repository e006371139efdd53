/*
 * Keeps the selection as a hash from id to row and the column order as a shared dictionary. Both
 * are made when first needed, and reads of the selection treat an absent hash as an empty one.
 */
#include "model/clsFlexGrid.h"

#include "model/colFlexGridColumns.h"
#include "platform/OrderedDictionary.h"

clsFlexGrid::clsFlexGrid() = default;
clsFlexGrid::~clsFlexGrid() = default;

bool clsFlexGrid::AddSelectedRow(qint16 row, qint32 id, vb::Err* err)
{
    if (!m_selectedRowSet) m_selectedRowSet = std::make_unique<QHash<qint32, qint16>>();
    if (m_selectedRowSet->contains(id)) {
        if (err) err->raise(vb::errDuplicateKey);
        return false;
    }
    m_selectedRowSet->insert(id, row);
    return true;
}

void clsFlexGrid::ClearSelectedRows()
{
    m_selectedRowSet = std::make_unique<QHash<qint32, qint16>>();
}

bool clsFlexGrid::IsSelectedRow(qint32 id) const
{
    return m_selectedRowSet && m_selectedRowSet->contains(id);
}

QList<qint32> clsFlexGrid::SelectedIds() const
{
    return m_selectedRowSet ? m_selectedRowSet->keys() : QList<qint32>();
}

std::shared_ptr<platform::OrderedDictionary> clsFlexGrid::ColumnHeader()
{
    if (!m_columnHeader) m_columnHeader = std::make_shared<platform::OrderedDictionary>();
    return m_columnHeader;
}

void clsFlexGrid::ColumnHeaderClear()
{
    // Drops this object's reference only: a caller still holding the dictionary keeps its entries,
    // and the next ColumnHeader() makes a new one.
    m_columnHeader.reset();
}
