/*
 * Reads one attribute from, and prepares attribute values for, the short XML texts the drivers
 * exchange.
 */
#include "drivers/XmlText.h"

#include "platform/XmlDom.h"

namespace drivers {

QString RootAttribute(const QString& xml, const QString& name)
{
    platform::XmlDocument document;
    if (!document.loadXML(xml)) return QString();
    return document.documentElement().getAttribute(name);
}

QString Quoted(const QString& value)
{
    QString escaped = value.toHtmlEscaped();
    // Apostrophes come last: replaced earlier, the ampersand of their entity would be escaped
    // again.
    escaped.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace drivers
