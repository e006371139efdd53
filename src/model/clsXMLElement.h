#pragma once
// How one database table stands in the XML interchange file: the element that holds its rows,
// the element of one row, the query whose rows are exported, and the column names written as a
// row's child elements and attributes, each list in binding order.
#include "platform/KeyedList.h"

#include <QString>

#include <memory>

// Column names, each under a key of its own (normally the name itself).
using XmlNameList = platform::KeyedList<QString>;

// A descriptor; colXMLElements::Add creates both lists empty.
class clsXMLElement
{
public:
    // An empty list: the row element's own text is the value of the column named like it.
    std::shared_ptr<XmlNameList> colElements;
    std::shared_ptr<XmlNameList> colAttributes;
    QString strTableElementName;
    QString strRowElementName;
    QString strQueryString;
};
