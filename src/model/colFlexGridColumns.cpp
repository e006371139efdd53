/*
 * Keeps grid columns in order under their names, and numbers each one as it is added. Every access
 * by name goes through KeyOf, so storing, finding and removing agree on the key. Failures come
 * back as null or false, with the reason in err when one is given.
 */
#include "model/colFlexGridColumns.h"

#include "model/clsFlexGridColumn.h"

namespace {

// The list takes an empty text for "no key"; every name is stored behind a mark so that the
// selection column's empty name stays a key.
QString KeyOf(const QString& name)
{
    // An empty name becomes "=" and "ID" becomes "=ID". A lookup that skipped this step would miss
    // every stored column.
    return QLatin1Char('=') + name;
}

} // namespace

colFlexGridColumns::Ptr colFlexGridColumns::Add(const QString& strTableName, const QString& strColumnName,
                                                const QString& strColumnDisplay, qint16 intDisplayWidth,
                                                bool blnIsSelectColumn, vb::Err* err)
{
    // The position is 16-bit.
    if (Count() >= 32767) {
        // With 32766 columns the next gets position 32767, the largest a qint16 holds; one more
        // would need 32768, so it is refused before anything is built.
        if (err) err->raise(vb::errOverflow);
        return nullptr;
    }
    auto column = std::make_shared<clsFlexGridColumn>();
    column->strColumnName = strColumnName;
    column->strColumnDisplay = strColumnDisplay;
    column->strTableName = strTableName;
    column->intDisplayWidth = intDisplayWidth;
    column->blnIsSelectColumn = blnIsSelectColumn;
    // Positions count from 1: the first column added to an empty list gets 1.
    column->intPosColumn = qint16(Count() + 1);
    // A name already in the list makes the insertion fail, and the caller gets null instead of the
    // new column.
    return m_list.Add(column, KeyOf(strColumnName), 0, err) ? column : nullptr;
}

colFlexGridColumns::Ptr colFlexGridColumns::Item(const QString& strColumnName, vb::Err* err) const
{
    Ptr column;
    // The list reports a missing name through err, and the caller gets null.
    return m_list.ItemChecked(KeyOf(strColumnName), column, err) ? column : nullptr;
}

colFlexGridColumns::Ptr colFlexGridColumns::ItemAt(int position, vb::Err* err) const
{
    Ptr column;
    return m_list.ItemChecked(position, column, err) ? column : nullptr;
}

bool colFlexGridColumns::Remove(const QString& strColumnName, vb::Err* err)
{
    if (m_list.Remove(KeyOf(strColumnName))) return true;
    // An unknown name raises the invalid-call error, whereas RemoveAt raises the subscript error
    // for a bad position; callers can tell the two apart by code.
    if (err) err->raise(vb::errInvalidCall);
    return false;
}

bool colFlexGridColumns::RemoveAt(int position, vb::Err* err)
{
    if (m_list.Remove(position)) return true;
    if (err) err->raise(vb::errSubscript);
    return false;
}
