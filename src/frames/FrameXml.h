#pragma once
// Small helpers the frame engine's parts share for reading description elements.
#include "platform/VbError.h"

#include <QString>

namespace platform {
class XmlNode;
}

namespace frames {

// An XPath string literal of any text: a quote inside a command name or an id cannot change the
// selection.
QString XPathLiteral(const QString& text);

// The attribute's value; a missing attribute is the run-time error of using a null value (94).
bool RequiredAttribute(const platform::XmlNode& node, const QString& name, QString& value, vb::Err& err);
// The attribute's value, or an empty text when there is none.
QString LenientAttribute(const platform::XmlNode& node, const QString& name);

} // namespace frames
