#pragma once
// Attribute reading of the frame engine and the profile mappings.
#include <QString>

namespace platform {
class XmlNode;
}

namespace mdlXMLFunctions {

// The node's attribute of that name and True; False, value unchanged, when the node has no such
// attribute (or is no element).
bool GetAttributeValue(const platform::XmlNode& node, const QString& name, QString& value);

} // namespace mdlXMLFunctions
