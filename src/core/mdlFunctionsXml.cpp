// The XML text helpers of mdlFunctions: reading one attribute of a driver answer and laying an XML
// text out for display.
#include "core/mdlFunctions.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/mdlResources.h"
#include "platform/XmlDom.h"

namespace mdlFunctions {

namespace {

const QString kModule = QStringLiteral("mdlFunctions");
const QString kCrLf = QStringLiteral("\r\n");

vb::Err invalidXml()
{
    // The same constant serves as error number and as the key of the message text.
    return vb::makeErr(sharedtexts::kInvalidXml, mdlResources::GetResString(sharedtexts::kInvalidXml));
}

QString tabs(int count)
{
    return QString(qMax(count, 0), QLatin1Char('\t'));
}

QString searchNode(const platform::XmlNode& node, const QString& attributeName, const QString& elementName,
                   vb::Err& err);

// One child searched as a search of its own: its failure is shown there and it then yields nothing,
// so the search goes on with the next child.
QString searchChild(const platform::XmlNode& child, const QString& attributeName, const QString& elementName)
{
    // An element child is searched in place: parsing its text again would find the same element.
    if (child.nodeType() != platform::XmlNodeType::Element)
        return GetAttributeValueFromXML(child.xml(), attributeName, elementName);
    // A separate error object keeps a child's failure out of the parent's search, which would
    // otherwise end with it.
    vb::Err err;
    const QString value = searchNode(child, attributeName, elementName, err);
    if (err) {
        core::ShowRuntimeError(err, kModule, QStringLiteral("GetAttributeValueFromXML"));
        return QString();
    }
    return value;
}

QString searchNode(const platform::XmlNode& node, const QString& attributeName, const QString& elementName,
                   vb::Err& err)
{
    // Without an element name each visited node is examined. With one, the other nodes are only
    // passed through to reach their children.
    if (elementName.isEmpty() || node.nodeName().compare(elementName, Qt::CaseInsensitive) == 0) {
        // Only a node that is to be examined can fail here; one whose name does not match may lack
        // the collection without an error.
        if (!node.hasAttributeCollection()) {
            err.raise(vb::errObjectNotSet);
            return QString();
        }
        // A node's own attributes come before its children, so an outer element wins over an inner
        // one with the same attribute.
        for (const platform::XmlNode& attribute : node.attributes())
            if (attribute.nodeName().compare(attributeName, Qt::CaseInsensitive) == 0)
                return attribute.nodeValue(); // an empty value found here still ends the search
    }
    for (const platform::XmlNode& child : node.childNodes()) {
        // Text nodes are left out before searchChild, which would try to parse their content as
        // XML.
        if (child.nodeType() == platform::XmlNodeType::Text) continue;
        const QString value = searchChild(child, attributeName, elementName);
        // An empty result, whether nothing was found or the attribute found in the child was
        // empty, moves the search on to the next child.
        if (!value.isEmpty()) return value;
    }
    return QString();
}

} // namespace

QString GetAttributeValueFromXML(const QString& strXML, const QString& strAttributeName,
                                 const QString& strElementName)
{
    vb::Err err;
    const QString value = GetAttributeValueFromXML(strXML, strAttributeName, strElementName, &err);
    if (err) core::ShowRuntimeError(err, kModule, QStringLiteral("GetAttributeValueFromXML"));
    return value;
}

QString GetAttributeValueFromXML(const QString& strXML, const QString& strAttributeName,
                                 const QString& strElementName, vb::Err* err)
{
    // An empty text counts as "nothing found" and not as invalid XML, so err stays unchanged.
    if (strXML.isEmpty()) return QString();
    platform::XmlDocument document;
    if (!document.loadXML(strXML)) {
        if (err) *err = invalidXml();
        return QString();
    }
    // err may be null, so the search reports into a local object that can be tested in either
    // case.
    vb::Err failure;
    // The search covers the first child and its subtree; later top-level nodes are not visited.
    const QString value = searchNode(document.firstChild(), strAttributeName, strElementName, failure);
    if (failure) {
        if (err) *err = failure;
        return QString();
    }
    return value;
}

QString GetAttributeValueFromNode(const platform::XmlNode& objNode, const QString& strAttributeName,
                                  const QString& strElementName)
{
    vb::Err err;
    const QString value = searchNode(objNode, strAttributeName, strElementName, err);
    if (err) {
        // The failure is shown under the name of the XML variant, as in searchChild.
        core::ShowRuntimeError(err, kModule, QStringLiteral("GetAttributeValueFromXML"));
        return QString();
    }
    return value;
}

QString GetFormattedXMLString(const QString& strXML, bool blnAttributesOnOwnLines, bool blnSkipRoot)
{
    vb::Err err;
    const QString text = GetFormattedXMLString(strXML, blnAttributesOnOwnLines, blnSkipRoot, &err);
    // The other overload has already returned an empty text when an error is set, so showing it is
    // all that is left to do.
    if (err) core::ShowRuntimeError(err, kModule, QStringLiteral("GetFormattedXMLString"));
    return text;
}

QString GetFormattedXMLString(const QString& strXML, bool blnAttributesOnOwnLines, bool blnSkipRoot,
                              vb::Err* err)
{
    platform::XmlDocument document;
    if (!document.loadXML(strXML)) {
        if (err) *err = invalidXml();
        return QString();
    }
    QList<platform::XmlNode> nodes;
    if (blnSkipRoot) {
        const platform::XmlNode first = document.firstChild();
        // With nothing below it to lay out, the node's own XML is returned as it is, without
        // indentation or an added line end.
        if (!first.hasChildNodes()) return first.xml();
        nodes = first.childNodes();
    } else {
        if (!document.hasChildNodes()) return document.xml();
        nodes = document.childNodes();
    }
    QString text;
    for (const platform::XmlNode& node : nodes) {
        const QString piece = FormattedXMLNode(node, 0, blnAttributesOnOwnLines);
        // A node that failed contributes nothing, not even its separating line.
        if (piece.isEmpty()) continue;
        // Each piece already ends with a line break, so this second one makes the empty line
        // between two nodes.
        if (!text.isEmpty()) text += kCrLf;
        text += piece;
    }
    return text;
}

QString FormattedXMLNode(const platform::XmlNode& objNode, qint16 intLevel, bool blnAttributesOnOwnLines)
{
    // In the recursion this affects one child only: its failure is shown, it adds no text, and the
    // parent goes on with the next child.
    if (!objNode.hasAttributeCollection()) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule, QStringLiteral("FormattedXMLNode"));
        return QString();
    }
    // The separator goes in front of each attribute, the first included, so an element without
    // attributes gets no stray blank. On their own lines the attributes stand one tab deeper than
    // their element.
    const QString separator = blnAttributesOnOwnLines ? kCrLf + tabs(intLevel + 1) : QStringLiteral(" ");
    QString text = tabs(intLevel) + QLatin1Char('<') + objNode.nodeName();
    for (const platform::XmlNode& attribute : objNode.attributes())
        text += separator + attribute.xml();
    // A childless element is closed at once and takes one line, or more when its attributes have
    // their own.
    if (!objNode.hasChildNodes()) return text + QStringLiteral("/>") + kCrLf;

    text += QLatin1Char('>') + kCrLf;
    for (const platform::XmlNode& child : objNode.childNodes()) {
        // Text gets its own line one level deeper, so an element at level 0 holding "5" takes
        // three lines: the opening tag, a tab with 5, and the closing tag.
        if (child.nodeType() == platform::XmlNodeType::Text)
            text += tabs(intLevel + 1) + child.nodeValue() + kCrLf;
        else
            text += FormattedXMLNode(child, qint16(intLevel + 1), blnAttributesOnOwnLines);
    }
    // The closing tag goes back to the level of the opening one, and its line break is what the
    // caller relies on to start the next node on a new line.
    return text + tabs(intLevel) + QStringLiteral("</") + objNode.nodeName() + QLatin1Char('>') + kCrLf;
}

} // namespace mdlFunctions
