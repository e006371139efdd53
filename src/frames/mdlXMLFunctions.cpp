/*
 * Reads one attribute of an XML node, after checking that the node is an element that carries it.
 */
#include "frames/mdlXMLFunctions.h"

#include "platform/XmlDom.h"

namespace mdlXMLFunctions {

bool GetAttributeValue(const platform::XmlNode& node, const QString& name, QString& value)
{
    if (node.nodeType() != platform::XmlNodeType::Element || !node.hasAttribute(name)) return false;
    value = node.getAttribute(name);
    return true;
}

} // namespace mdlXMLFunctions
