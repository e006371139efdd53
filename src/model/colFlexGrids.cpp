/*
 * Builds grid descriptors and hands storage, look-up and removal to one keyed list, turning the
 * list's yes-or-no answers into a shared pointer or null.
 */
#include "model/colFlexGrids.h"

#include "model/clsFlexGrid.h"
#include "model/colFlexGridColumns.h"

colFlexGrids::colFlexGrids() = default;
colFlexGrids::~colFlexGrids() = default;

colFlexGrids::Ptr colFlexGrids::Add(const std::shared_ptr<colFlexGridColumns>& columns, bool hasFilterRow,
                                    const QString& key, vb::Err* err)
{
    auto grid = std::make_shared<clsFlexGrid>();
    // The descriptor shares the caller's column set, so a later change to those columns shows in
    // the grid too.
    grid->colColumns = columns;
    grid->HasFilterRow = hasFilterRow;
    // The list judges the key; when it refuses, the descriptor just built is dropped and the
    // caller gets null.
    return m_list.Add(grid, key, 0, err) ? grid : nullptr;
}

colFlexGrids::Ptr colFlexGrids::Item(const QString& key, vb::Err* err) const
{
    Ptr grid;
    return m_list.ItemChecked(key, grid, err) ? grid : nullptr;
}

colFlexGrids::Ptr colFlexGrids::ItemAt(int position, vb::Err* err) const
{
    Ptr grid;
    return m_list.ItemChecked(position, grid, err) ? grid : nullptr;
}

void colFlexGrids::RemoveAll()
{
    m_list.RemoveAll();
}

bool colFlexGrids::Remove(const QString& key, vb::Err* err)
{
    if (m_list.Remove(key)) return true;
    // The list's Remove takes no err, so the error is raised here.
    if (err) err->raise(vb::errInvalidCall);
    return false;
}

bool colFlexGrids::RemoveAt(int position, vb::Err* err)
{
    if (m_list.Remove(position)) return true;
    if (err) err->raise(vb::errSubscript);
    return false;
}
