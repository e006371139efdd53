#pragma once
// Small readings and writings of the one-element XML texts the drivers exchange.
#include <QString>

namespace drivers {

// The attribute of the text's root element; empty when absent or when the text does not parse.
QString RootAttribute(const QString& xml, const QString& name);
// The value as an attribute value between apostrophes, with what must be escaped escaped.
QString Quoted(const QString& value);

} // namespace drivers
