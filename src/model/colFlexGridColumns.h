#pragma once
// The columns of one grid descriptor, keyed by database column name without letter case, in the
// order they were added. The empty name is a key of its own: the selection column's.
#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QList>
#include <QString>

#include <memory>

class clsFlexGridColumn;

class colFlexGridColumns
{
public:
    using Ptr = std::shared_ptr<clsFlexGridColumn>;

    // A new column at the position after the last one (Alignment 1, DataType 8). A name already
    // held is error 457 and adds nothing.
    Ptr Add(const QString& strTableName, const QString& strColumnName, const QString& strColumnDisplay,
            qint16 intDisplayWidth, bool blnIsSelectColumn, vb::Err* err = nullptr);
    // A missing name is error 5, a position outside 1 to Count error 9. A position is the order of
    // insertion, whatever intPosColumn says now.
    Ptr Item(const QString& strColumnName, vb::Err* err = nullptr) const;
    Ptr ItemAt(int position, vb::Err* err = nullptr) const;
    int Count() const { return m_list.Count(); }
    // Removing renumbers nothing.
    bool Remove(const QString& strColumnName, vb::Err* err = nullptr);
    bool RemoveAt(int position, vb::Err* err = nullptr);
    QList<Ptr> NewEnum() const { return m_list.values(); }

private:
    platform::KeyedList<Ptr> m_list;
};
