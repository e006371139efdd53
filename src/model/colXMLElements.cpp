/*
 * Builds the descriptors of exchanged tables and keeps them in one keyed list, whose answers
 * become a shared pointer or null.
 */
#include "model/colXMLElements.h"

#include "model/clsXMLElement.h"

// The table name comes before the row name; both are plain strings, so swapping them compiles but
// keys the descriptor by its row name.
colXMLElements::Ptr colXMLElements::Add(const QString& query, const QString& tableElementName,
                                        const QString& rowElementName, vb::Err* err)
{
    auto element = std::make_shared<clsXMLElement>();
    element->strQueryString = query;
    element->strRowElementName = rowElementName;
    element->strTableElementName = tableElementName;
    // Each descriptor gets its own two lists, so callers can fill them at once and no two
    // descriptors share names.
    element->colAttributes = std::make_shared<XmlNameList>();
    element->colElements = std::make_shared<XmlNameList>();
    return m_list.Add(element, tableElementName, 0, err) ? element : nullptr;
}

colXMLElements::Ptr colXMLElements::Item(const QString& tableElementName, vb::Err* err) const
{
    Ptr element;
    return m_list.ItemChecked(tableElementName, element, err) ? element : nullptr;
}

colXMLElements::Ptr colXMLElements::ItemAt(int position, vb::Err* err) const
{
    Ptr element;
    return m_list.ItemChecked(position, element, err) ? element : nullptr;
}

bool colXMLElements::Remove(const QString& tableElementName, vb::Err* err)
{
    if (m_list.Remove(tableElementName)) return true;
    // The list's Remove only tells whether it succeeded, so the error is raised here: invalid call
    // for a name, subscript for a position.
    if (err) err->raise(vb::errInvalidCall);
    return false;
}

bool colXMLElements::RemoveAt(int position, vb::Err* err)
{
    if (m_list.Remove(position)) return true;
    if (err) err->raise(vb::errSubscript);
    return false;
}
