#pragma once
// The XML DOM over libxml2, with the defaults of the DOM the program was written for:
// whitespace-only text nodes removed, the XML declaration exposed as the first child (a
// processing instruction named "xml"), base names without prefixes, text loaded as UTF-8,
// XPath 1.0 selections, no network access and no external entities.
//
// General entities ("&name;" other than the five predefined ones and character references) are
// refused unless the caller allows them when it loads: a document that declares or references
// one then fails to load. An allowed document whose entity references would expand to more
// than kMaxEntityExpansionBytes of text fails to load too, so that no text(), nodeValue() or
// getAttribute() can grow without bound.
#include "platform/XmlEncoding.h"

#include <QList>
#include <QString>

#include <memory>

namespace platform {

enum class XmlNodeType {
    Invalid = 0,
    Element = 1,
    Attribute = 2,
    Text = 3,
    CData = 4,
    EntityReference = 5,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
    DocumentType = 10,
};

enum class XmlEntities { Refused, Allowed };

// The largest file load() reads; a larger one, or one that is not a regular file, fails to load.
// It lies above the interchange file of the largest network the program supports.
constexpr qint64 kMaxXmlFileBytes = 512LL * 1024 * 1024;
// The bound in force: kMaxXmlFileBytes unless a test set a smaller one (0 restores it).
qint64 xmlFileBound();
void setXmlFileBound(qint64 bytes);
// The largest text loadXML() parses (UTF-8 bytes): answers and fragments, never whole files.
constexpr qint64 kMaxXmlTextBytes = 64 * 1024 * 1024;
// The most text (UTF-8 bytes) that all entity references of a document together may expand to.
constexpr qint64 kMaxEntityExpansionBytes = 1024 * 1024;

struct XmlParseError
{
    int errorCode = 0; // 0 when the last load succeeded
    QString reason;
    int line = 0;
    int linepos = 0;
    // The row the error is in, as its element's name and its first attribute
    // ("EQUIPEMENT EQP_ID=\"18\""), or the element itself above the rows; empty when unknown.
    QString node;
};

// The failures a caller tells apart, by libxml2's own codes: bytes the encoding converter refused,
// an encoding it has no converter for, entities that reference themselves.
enum class XmlFailure { Conversion, UnsupportedEncoding, EntityLoop, Other };
XmlFailure xmlFailureOf(const XmlParseError& error);

class XmlDocumentData;

// A handle on a node; valid while its document lives and until the document loads another text.
// A null handle (or one outdated by a reload) answers every query with nothing (empty texts, null
// nodes, empty lists). Removed nodes stay alive with their document, so they can be inserted again.
class XmlNode
{
public:
    XmlNode() = default;
    bool isNull() const;
    explicit operator bool() const { return !isNull(); }
    bool operator==(const XmlNode& o) const; // outdated handles equal null ones
    bool operator!=(const XmlNode& o) const { return !(*this == o); }

    XmlNodeType nodeType() const;
    QString nodeName() const;  // as written: "a:b", "#text", "#comment", "xml" for the declaration
    QString baseName() const;  // without prefix
    QString nodeValue() const; // text, comment, attribute and processing-instruction value
    void setNodeValue(const QString& value);
    QString text() const; // the text of the subtree
    void setText(const QString& text);
    QString xml() const;        // serialised node
    QByteArray xmlUtf8() const; // the same as UTF-8 bytes, without a conversion of the whole text

    XmlNode parentNode() const;
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    XmlNode nextSibling() const;
    XmlNode previousSibling() const;
    bool hasChildNodes() const;
    QList<XmlNode> childNodes() const;

    // Elements (and the declaration: version, encoding, standalone) have an attribute collection;
    // other nodes have none.
    bool hasAttributeCollection() const;
    QList<XmlNode> attributes() const; // attribute nodes in document order
    bool hasAttribute(const QString& name) const;
    QString getAttribute(const QString& name) const; // empty when absent
    // False, with nothing changed, on a node that holds no attributes or for a name that is no
    // XML name, as createElement answers a null node for one.
    bool setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);

    XmlNode selectSingleNode(const QString& xpath) const;
    QList<XmlNode> selectNodes(const QString& xpath) const;

    // Tree changes; the new child may come from the same document or (imported) another one.
    XmlNode appendChild(const XmlNode& child);
    XmlNode insertBefore(const XmlNode& child, const XmlNode& reference);
    XmlNode replaceChild(const XmlNode& newChild, const XmlNode& oldChild);
    XmlNode removeChild(const XmlNode& child);
    XmlNode cloneNode(bool deep) const;

private:
    friend class XmlDocument;
    friend class XmlDocumentData;
    XmlNode(void* node, XmlDocumentData* doc, unsigned generation)
        : m_node(node), m_doc(doc), m_generation(generation)
    {
    }
    void* raw() const;
    // The attribute of that qualified name, or null: an element's walked in place, a
    // declaration's among its pseudo-attributes.
    void* attributeNamed(const QByteArray& qname) const;
    void* m_node = nullptr; // xmlNodePtr, xmlAttrPtr for attributes, xmlNsPtr for xmlns declarations
    XmlDocumentData* m_doc = nullptr;
    unsigned m_generation = 0; // the document's load count when the handle was made
};

class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Parses a text (its encoding declaration is ignored: the text is already decoded).
    bool loadXML(const QString& text, XmlEntities entities = XmlEntities::Refused);
    // Parses a file in the encoding its declaration names (UTF-8 when none), without loading a DTD.
    // A file declared ISO-8859-1 is read as windows-1252, the code page such files are written in
    // (0x80 is the euro sign). Bytes the encoding does not define, and an encoding name the
    // platform does not know, fail to load with the parser's reason.
    bool load(const QString& path, XmlEntities entities = XmlEntities::Refused);
    // The same for bytes already read from a file.
    bool loadBytes(const QByteArray& bytes, XmlEntities entities = XmlEntities::Refused);
    const XmlParseError& parseError() const;
    // Makes this document a deep copy of another's tree, as loading the text it holds would;
    // handles to the former content become null handles. False when the copy cannot be made.
    bool copyOf(const XmlDocument& source);

    XmlNode documentElement() const;
    XmlNode firstChild() const; // the declaration when there is one
    QList<XmlNode> childNodes() const;
    bool hasChildNodes() const;
    QString xml() const;
    XmlNode selectSingleNode(const QString& xpath) const;
    QList<XmlNode> selectNodes(const QString& xpath) const;

    XmlNode createElement(const QString& name);
    XmlNode createTextNode(const QString& text);
    XmlNode createComment(const QString& text);
    // target "xml" makes the declaration, for example data "version=\"1.0\" encoding=\"ISO-8859-1\"".
    XmlNode createProcessingInstruction(const QString& target, const QString& data);
    XmlNode appendChild(const XmlNode& child);
    XmlNode insertBefore(const XmlNode& child, const XmlNode& reference);

    // True when the document declares or references a general entity (only a document loaded
    // with entities allowed can).
    bool usesGeneralEntities() const;
    // True when the document type's internal subset declares anything (an element, an attribute
    // list and its defaults, an entity, a notation). An empty subset, or none, declares nothing.
    bool hasInternalSubsetDeclarations() const;

private:
    std::unique_ptr<XmlDocumentData> d;
};

// Markup written element by element, as UTF-8 and with the escapes of the document's own
// serialiser, for a document written while it is read rather than built whole first. The caller
// takes the markup written so far from utf8() and clears it as it goes.
class XmlMarkupWriter
{
public:
    // "<name", then its attributes, then ">" or, for an element without content, "/>".
    void startTag(const QByteArray& name);
    void attribute(const QByteArray& name, const QString& value);
    void endStartTag(bool empty);
    void endTag(const QByteArray& name);
    // An element that holds only text: "<name>text</name>", or "<name/>" for an empty text.
    void textElement(const QByteArray& name, const QString& text);

    QByteArray& utf8() { return m_out; }

private:
    QByteArray m_out;
};

} // namespace platform
