#pragma once
// The grid descriptors, keyed by the name of the grid control each describes (without letter
// case), in the order they were added.
#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QList>
#include <QString>

#include <memory>

class clsFlexGrid;
class colFlexGridColumns;

class colFlexGrids
{
public:
    using Ptr = std::shared_ptr<clsFlexGrid>;

    colFlexGrids();
    ~colFlexGrids();

    // A new descriptor holding the column set given (not a copy), under the key, or without a key
    // when it is empty. A key already held is error 457 and adds nothing.
    Ptr Add(const std::shared_ptr<colFlexGridColumns>& columns, bool hasFilterRow, const QString& key,
            vb::Err* err = nullptr);
    // A missing key is error 5, a position outside 1 to Count error 9.
    Ptr Item(const QString& key, vb::Err* err = nullptr) const;
    Ptr ItemAt(int position, vb::Err* err = nullptr) const;
    int Count() const { return m_list.Count(); }
    void RemoveAll();
    bool Remove(const QString& key, vb::Err* err = nullptr);
    bool RemoveAt(int position, vb::Err* err = nullptr);
    QList<Ptr> NewEnum() const { return m_list.values(); }

private:
    platform::KeyedList<Ptr> m_list;
};
