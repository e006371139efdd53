#pragma once
// The blank documents of the profile sections: each template text parsed once for the program,
// every section given its own copy of the parsed tree.
#include "platform/XmlDom.h"

#include <QString>

namespace profiletemplates {

// Loads the document as loadXML(text) would: false when the text does not parse.
bool Load(platform::XmlDocument& document, const QString& text);

} // namespace profiletemplates
