/*
 * Quotes text for use inside an XPath expression and reads attributes strictly, with an error when
 * one is missing, or leniently.
 */
#include "frames/FrameXml.h"

#include "platform/XmlDom.h"

#include <QStringList>

namespace frames {

QString XPathLiteral(const QString& text)
{
    const QChar apostrophe(QLatin1Char('\''));
    const QChar quote(QLatin1Char('"'));
    if (!text.contains(apostrophe)) return apostrophe + text + apostrophe;
    if (!text.contains(quote)) return quote + text + quote;
    // Both kinds of quote: the text is put together from pieces that each hold one kind only.
    QStringList pieces;
    // XPath 1.0 literals have no escape character, hence the concat. The text a'b"c splits into a
    // and b"c and becomes concat('a', "'", 'b"c').
    for (const QString& part : text.split(apostrophe))
        pieces.append(apostrophe + part + apostrophe);
    return QStringLiteral("concat(") + pieces.join(QStringLiteral(", \"'\", ")) + QLatin1Char(')');
}

bool RequiredAttribute(const platform::XmlNode& node, const QString& name, QString& value, vb::Err& err)
{
    // An attribute that is present but empty counts as found; value stays untouched on failure.
    if (node.nodeType() == platform::XmlNodeType::Element && node.hasAttribute(name)) {
        value = node.getAttribute(name);
        return true;
    }
    err.raise(vb::errInvalidUseOfNull);
    return false;
}

QString LenientAttribute(const platform::XmlNode& node, const QString& name)
{
    return node.getAttribute(name);
}

} // namespace frames
