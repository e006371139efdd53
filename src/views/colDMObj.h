#pragma once
// The monitoring objects of one data-management panel in the order they were added, keyed by
// their ColKey; it hands out the control index that binds each to one view of the panel. A key
// or position that is not there fails with the keyed list's error 5. It is the panels'
// DMObjectList.
#include "grids/DataManagementViews.h"
#include "model/KeyedCollection.h"
#include "views/clsDMObj.h"

class EndModuleReader;

class colDMObj final : public DMObjectList
{
public:
    colDMObj() : m_items(CollectionRules{KeyRule::ExactKey, true, true}) {}

    // A monitoring object of the reader with the next control index, stored under its key;
    // nothing (error 6) once the index would overflow.
    DMObjectRef AddNew(const std::shared_ptr<EndModuleReader>& reader, vb::Err* err = nullptr) override;
    std::shared_ptr<clsDMObj> Item(const QString& key, vb::Err* err = nullptr) const
    {
        return m_items.Item(key, err);
    }
    // By 1-based position.
    std::shared_ptr<clsDMObj> ItemAt(int position, vb::Err* err = nullptr) const
    {
        return m_items.ItemAt(position, err);
    }
    // Removing never lowers the next control index: indexes are not reused until Clear.
    bool Remove(const QString& key, vb::Err* err = nullptr) { return m_items.Remove(key, err); }
    bool RemoveAt(int position, vb::Err* err = nullptr) { return m_items.RemoveAt(position, err); }
    int Count() const override { return m_items.Count(); }
    void Clear();
    QList<DMObjectRef> NewEnum() const override;

private:
    KeyedCollection<clsDMObj> m_items;
    qint32 m_nextIndex = 0;
};
