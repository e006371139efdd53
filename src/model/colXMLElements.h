#pragma once
// The descriptors of the interchanged tables, in the order the export writes them, keyed by the
// table element name exactly as given (without letter case). A missing key or position is an
// error for the caller.
#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QList>
#include <QString>

#include <memory>

class clsXMLElement;

class colXMLElements
{
public:
    using Ptr = std::shared_ptr<clsXMLElement>;

    // A new descriptor with two new empty name lists; a table element name already held is
    // error 457 and adds nothing.
    Ptr Add(const QString& query, const QString& tableElementName, const QString& rowElementName,
            vb::Err* err = nullptr);
    // A missing name is error 5, a position outside 1 to Count error 9.
    Ptr Item(const QString& tableElementName, vb::Err* err = nullptr) const;
    Ptr ItemAt(int position, vb::Err* err = nullptr) const;
    int Count() const { return m_list.Count(); }
    bool Remove(const QString& tableElementName, vb::Err* err = nullptr);
    bool RemoveAt(int position, vb::Err* err = nullptr);
    QList<Ptr> NewEnum() const { return m_list.values(); }

private:
    platform::KeyedList<Ptr> m_list;
};
