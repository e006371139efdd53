/*
 * Keeps an XML document as a libxml2 tree and hands out light handles into it, each made of a node
 * pointer, the owning data object and the generation it was made in. Loading decodes the bytes,
 * parses them, checks the entities, drops blank text and puts the XML declaration in as the first
 * node. Replacing the content raises the generation, which turns older handles into null ones.
 * Nodes taken out by an edit are kept until the content is dropped, so handles to them stay
 * usable. Output and copying loop over the tree's links, because a tree built by hand may be very
 * deep.
 */
#include "platform/XmlDom.h"

#include "platform/AnsiText.h"
#include "platform/LibxmlSupport.h"
#include "platform/WholeFile.h"
#include "platform/XmlEncoding.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xpath.h>

#include <climits>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform {

namespace {

using libxml::CapturedError;
using libxml::declaresGeneralEntity;
using libxml::ErrorScope;
using libxml::ErrorSink;
using libxml::initialiseLibxml;
using libxml::refusedEntityReason;
using libxml::subsetDeclares;

// Borrows the characters without copying them, so the result is good only while s is.
const xmlChar* X(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}
// The pointer lives as long as the array: X(text.toUtf8()) is fine as a call argument, because the
// temporary lasts until the call returns, but it must not be stored.
const xmlChar* X(const QByteArray& s)
{
    return reinterpret_cast<const xmlChar*>(s.constData());
}
// libxml2 holds its strings as UTF-8, whatever the encoding of the source; a null string gives a
// null QString.
QString Q(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}
// Takes a copy, so the libxml2 string may be freed afterwards; null gives an empty array.
QByteArray B(const xmlChar* s)
{
    return s ? QByteArray(reinterpret_cast<const char*>(s)) : QByteArray();
}

// --- Node kinds

bool isNamespaceDecl(const xmlNode* n)
{
    // An xmlNs is passed around as an xmlNode, but of the fields used here the two share only the
    // position of type. This test therefore comes before any use of parent, next, ns or content.
    return n->type == XML_NAMESPACE_DECL;
}
xmlNsPtr asNs(xmlNodePtr n)
{
    return reinterpret_cast<xmlNsPtr>(n);
}
xmlAttrPtr asAttr(xmlNodePtr n)
{
    // An attribute begins with the same fields as a node, up to the namespace, so the casts both
    // ways keep type, name, children, parent and the sibling links usable. A document shares them
    // only up to doc.
    return reinterpret_cast<xmlAttrPtr>(n);
}
xmlNodePtr asNode(xmlDocPtr d)
{
    return reinterpret_cast<xmlNodePtr>(d);
}
xmlNodePtr asNode(xmlAttrPtr a)
{
    return reinterpret_cast<xmlNodePtr>(a);
}
xmlNodePtr asNode(xmlNsPtr ns)
{
    return reinterpret_cast<xmlNodePtr>(ns);
}

// The declaration is held in the tree as a processing instruction named "xml", put there by
// addDeclaration or made by a caller. Other code needs this test to give it attributes and to keep
// it in first place.
bool isDeclaration(const xmlNode* n)
{
    return n && n->type == XML_PI_NODE && xmlStrEqual(n->name, X("xml"));
}

// Null is accepted and is no container, so callers can pass the parent of an unlinked node without
// a check of their own.
bool isContainer(const xmlNode* n)
{
    return n && (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE);
}

// Namespace declarations count as attributes, since that is how they look in the markup. Whatever
// falls to Invalid is stepped over by visibleFrom and visibleBackFrom and left out of query
// results.
XmlNodeType typeOf(const xmlNode* n)
{
    switch (n->type) {
    case XML_ELEMENT_NODE:
        return XmlNodeType::Element;
    case XML_ATTRIBUTE_NODE:
    case XML_NAMESPACE_DECL:
        return XmlNodeType::Attribute;
    case XML_TEXT_NODE:
        return XmlNodeType::Text;
    case XML_CDATA_SECTION_NODE:
        return XmlNodeType::CData;
    case XML_ENTITY_REF_NODE:
        return XmlNodeType::EntityReference;
    case XML_PI_NODE:
        return XmlNodeType::ProcessingInstruction;
    case XML_COMMENT_NODE:
        return XmlNodeType::Comment;
    case XML_DOCUMENT_NODE:
        return XmlNodeType::Document;
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE:
        return XmlNodeType::DocumentType;
    default:
        return XmlNodeType::Invalid;
    }
}

// Skips what the DOM does not show (libxml2's internal markers).
xmlNodePtr visibleFrom(xmlNodePtr n)
{
    while (n && typeOf(n) == XmlNodeType::Invalid)
        n = n->next;
    return n;
}

xmlNodePtr visibleBackFrom(xmlNodePtr n)
{
    while (n && typeOf(n) == XmlNodeType::Invalid)
        n = n->prev;
    return n;
}

// Only elements and the document show children: an entity reference's child is the entity
// declaration, whose siblings are the rest of the DTD.
xmlNodePtr firstChildOf(xmlNodePtr n)
{
    return isContainer(n) ? visibleFrom(n->children) : nullptr;
}
xmlNodePtr lastChildOf(xmlNodePtr n)
{
    return isContainer(n) ? visibleBackFrom(n->last) : nullptr;
}

// An element "b" with prefix "a" gives "a:b"; a declaration gives "xmlns:p", or "xmlns" for the
// default namespace. appendQualifiedName and hasQualifiedName follow the same rules and must
// change together with this one, or lookups and output would disagree.
QByteArray qualifiedName(xmlNodePtr n)
{
    if (isNamespaceDecl(n)) {
        xmlNsPtr ns = asNs(n);
        return ns->prefix ? "xmlns:" + B(ns->prefix) : QByteArray("xmlns");
    }
    if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns && n->ns->prefix)
        return B(n->ns->prefix) + ':' + B(n->name);
    return B(n->name);
}

void appendText(QByteArray& out, const xmlChar* s)
{
    if (s) out.append(reinterpret_cast<const char*>(s));
}

// qualifiedName(n) appended, without a copy of its own.
void appendQualifiedName(QByteArray& out, xmlNodePtr n)
{
    if (isNamespaceDecl(n)) {
        xmlNsPtr ns = asNs(n);
        out += "xmlns";
        if (ns->prefix) {
            out += ':';
            appendText(out, ns->prefix);
        }
        return;
    }
    if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns && n->ns->prefix) {
        appendText(out, n->ns->prefix);
        out += ':';
    }
    appendText(out, n->name);
}

// Whether qualifiedName(n) is wanted, without making it.
bool hasQualifiedName(xmlNodePtr n, const QByteArray& wanted)
{
    const xmlChar* prefix = nullptr;
    const xmlChar* local = n->name;
    if (isNamespaceDecl(n)) {
        xmlNsPtr ns = asNs(n);
        // A declaration of prefix p is compared as prefix "xmlns" with local name "p"; the default
        // declaration has no prefix and the local name "xmlns".
        prefix = ns->prefix ? reinterpret_cast<const xmlChar*>("xmlns") : nullptr;
        local = ns->prefix ? ns->prefix : reinterpret_cast<const xmlChar*>("xmlns");
    } else if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns && n->ns->prefix) {
        prefix = n->ns->prefix;
    }
    QByteArrayView rest(wanted);
    if (prefix) {
        const QByteArrayView head(reinterpret_cast<const char*>(prefix));
        // With prefix "xs" and wanted "xs:element", the head is 2 characters, the one at index 2
        // is ':' and "element" remains to compare. The size test stands before at(), which must
        // not be asked for an index past the end.
        if (!rest.startsWith(head) || rest.size() <= head.size() || rest.at(head.size()) != ':') return false;
        rest = rest.sliced(head.size() + 1);
    }
    return rest == QByteArrayView(local ? reinterpret_cast<const char*>(local) : "");
}

// The element's attribute or namespace declaration of that qualified name, walked without a
// handle for each.
xmlNodePtr elementAttribute(xmlNodePtr element, const QByteArray& qname)
{
    for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next)
        if (hasQualifiedName(asNode(ns), qname)) return asNode(ns);
    for (xmlAttrPtr a = element->properties; a; a = a->next)
        if (hasQualifiedName(asNode(a), qname)) return asNode(a);
    return nullptr;
}

// xmlNodeGetContent joins the pieces of the value and expands entity references in it. It returns
// a buffer that belongs to the caller, hence the copy and the xmlFree.
QByteArray attributeValue(xmlAttrPtr a)
{
    xmlChar* v = xmlNodeGetContent(asNode(a));
    QByteArray out = B(v);
    xmlFree(v);
    return out;
}

// Null and empty strings are blank too. Only the four white space characters of XML count, so text
// made of a no-break space is content and is kept.
bool isBlank(const xmlChar* s)
{
    if (!s) return true;
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
    return true;
}

// The 0 forbids blanks around the name. One colon between two names is allowed, so "a:b" passes
// while ":b" and "a b" do not.
bool validName(const QByteArray& name)
{
    return !name.isEmpty() && xmlValidateQName(X(name), 0) == 0;
}

// Windows-1252 text as UTF-8 without the converter; false at a byte the code page leaves
// undefined, which only the parser's own converter should report.
bool windows1252ToUtf8(const QByteArray& in, QByteArray& out)
{
    // Each input byte needs at most three bytes of UTF-8, as the euro sign does (0x80 becomes E2
    // 82 AC). Ten bytes therefore get room for 30, and the array is cut to what was written. After
    // a false result the content of out is of no use.
    out.resize(in.size() * 3);
    const qsizetype written = platform::windows1252ToUtf8(in.constData(), in.size(), out.data());
    if (written < 0) return false;
    out.resize(written);
    return true;
}

// --- Serialisation in the DOM's own form.

// The reference written for a character of text content, or null for the character itself. A
// value also writes quotes, tabs and line ends as references: a parser would turn them into blanks.
const char* reference(xmlChar c, bool inValue)
{
    // '>' is written as a reference everywhere, so "]]>" cannot appear in text, where XML forbids
    // it. A carriage return needs one even in text, because a parser turns a plain one into a line
    // feed.
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '\r':
        return "&#13;";
    case '"':
        return inValue ? "&quot;" : nullptr;
    case '\t':
        return inValue ? "&#9;" : nullptr;
    case '\n':
        return inValue ? "&#10;" : nullptr;
    default:
        return nullptr;
    }
}

void escape(QByteArray& out, const xmlChar* s, bool inValue)
{
    if (!s) return;
    // Runs of characters that need no reference are appended whole.
    const xmlChar* run = s;
    // For "a<b" the run "a" is appended at '<', then "&lt;", and the run restarts at "b", which is
    // appended after the loop. Going byte by byte is right for UTF-8, since the bytes of a
    // multi-byte character are never equal to an ASCII one.
    for (; *s; ++s) {
        const char* ref = reference(*s, inValue);
        if (!ref) continue;
        out.append(reinterpret_cast<const char*>(run), s - run);
        out += ref;
        run = s + 1;
    }
    out.append(reinterpret_cast<const char*>(run), s - run);
}

void escapeText(QByteArray& out, const xmlChar* s)
{
    escape(out, s, false);
}

void escapeAttribute(QByteArray& out, const xmlChar* s)
{
    escape(out, s, true);
}

void writeAttribute(QByteArray& out, xmlNodePtr a)
{
    appendQualifiedName(out, a);
    out += "=\"";
    if (isNamespaceDecl(a)) {
        escapeAttribute(out, asNs(a)->href);
    } else {
        // The value is walked piece by piece rather than fetched as one string: an entity
        // reference must come out as "&name;" again, not as its expansion.
        for (xmlNodePtr c = a->children; c; c = c->next) {
            if (c->type == XML_ENTITY_REF_NODE)
                out += '&' + B(c->name) + ';';
            else
                escapeAttribute(out, c->content);
        }
    }
    out += '"';
}

// The start tag without its ending (">" or "/>").
void writeStartTag(QByteArray& out, xmlNodePtr n)
{
    out += '<';
    appendQualifiedName(out, n);
    // Declarations come before the other attributes, the same order in which attributes() lists
    // them.
    for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
        out += ' ';
        writeAttribute(out, asNode(ns));
    }
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
        out += ' ';
        writeAttribute(out, asNode(a));
    }
}

// The subset's declarations are left to libxml2's own writer. If the buffer cannot be made or the
// dump fails, nothing is appended and the rest of the output goes on.
void writeDocumentType(QByteArray& out, xmlNodePtr n)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer) return;
    if (xmlNodeDump(buffer, n->doc, n, 0, 0) >= 0)
        out += QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
}

// Every node but an element or the document.
void writeLeaf(QByteArray& out, xmlNodePtr n)
{
    switch (n->type) {
    case XML_ATTRIBUTE_NODE:
    case XML_NAMESPACE_DECL:
        writeAttribute(out, n);
        break;
    case XML_TEXT_NODE:
        escapeText(out, n->content);
        break;
    case XML_CDATA_SECTION_NODE:
        // "]]>" cannot stand inside a section: it is split over two.
        out += "<![CDATA[" + B(n->content).replace("]]>", "]]]]><![CDATA[>") + "]]>";
        break;
    case XML_COMMENT_NODE:
        out += "<!--" + B(n->content) + "-->";
        break;
    case XML_PI_NODE:
        out += "<?" + B(n->name);
        // An instruction without data is written as "<?name?>", with no blank after the name.
        if (n->content && *n->content) out += ' ' + B(n->content);
        out += "?>";
        break;
    case XML_ENTITY_REF_NODE:
        out += '&' + B(n->name) + ';';
        break;
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE:
        writeDocumentType(out, n);
        break;
    default:
        break;
    }
}

// A node with its subtree. Trees built through the DOM nest without limit, so the walk is a
// loop over the tree's own links, not a recursion.
void writeTree(QByteArray& out, xmlNodePtr top)
{
    // Trace for <a><b/><c>x</c></a>: a has a child, so "<a>" is written and the walk goes down; b
    // has none and gives "<b/>"; then come "<c>" and "x". After x there is no sibling, so the
    // climb writes "</c>" and "</a>" and stops at top.
    xmlNodePtr n = top;
    while (n) {
        xmlNodePtr child = nullptr;
        if (n->type == XML_ELEMENT_NODE) {
            writeStartTag(out, n);
            child = firstChildOf(n);
            // An element without a visible child is finished here. The climb below writes end tags
            // only for elements the walk went down into, so "/>" must be chosen by the same child
            // test.
            out += child ? ">" : "/>";
        } else {
            writeLeaf(out, n);
        }
        if (child) {
            n = child;
            continue;
        }
        // Up to the next node to write, closing the elements left on the way.
        while (n != top && !visibleFrom(n->next)) {
            n = n->parent;
            out += "</";
            appendQualifiedName(out, n);
            out += '>';
        }
        // top itself is never left for its sibling: writing a node from the middle of a document
        // must not run on into its neighbours.
        n = n == top ? nullptr : visibleFrom(n->next);
    }
}

void writeNode(QByteArray& out, xmlNodePtr n)
{
    // A document has no markup of its own, so its children are written one after the other; any
    // other node is written without an added line end.
    if (n->type != XML_DOCUMENT_NODE) {
        writeTree(out, n);
        return;
    }
    // One node a line; the last line ends too.
    for (xmlNodePtr c = firstChildOf(n); c; c = visibleFrom(c->next)) {
        writeTree(out, c);
        out += "\r\n";
    }
}

} // namespace

namespace {

// --- Entities

// The next node of a pre-order walk of top's subtree (elements and the document only: an entity
// reference's children are the entity's own nodes). A loop, not a recursion: trees built through
// the DOM nest without limit.
xmlNodePtr nextInTree(xmlNodePtr n, xmlNodePtr top)
{
    // Uses the raw links, not firstChildOf, so nodes the DOM hides are walked as well; callers
    // test the type themselves.
    if (isContainer(n) && n->children) return n->children;
    // Climbs until an ancestor has a next sibling. Reaching top, or a null parent, ends the walk,
    // and top's own siblings are not visited.
    while (n && n != top && !n->next)
        n = n->parent;
    return n && n != top ? n->next : nullptr;
}

// Calls visit(reference) for each entity reference of the tree, in its content and in its
// attribute values, until visit returns false.
template <typename F> void forEachEntityReference(xmlNodePtr top, F visit)
{
    for (xmlNodePtr n = top; n; n = nextInTree(n, top)) {
        if (n->type == XML_ENTITY_REF_NODE && !visit(n)) return;
        if (n->type != XML_ELEMENT_NODE) continue;
        for (xmlAttrPtr a = n->properties; a; a = a->next)
            for (xmlNodePtr v = a->children; v; v = v->next)
                if (v->type == XML_ENTITY_REF_NODE && !visit(v)) return;
    }
}

// The lambda returns false at its first call, which ends the walk, so the result is the first
// reference met, or null when there is none.
xmlNodePtr firstEntityReference(xmlNodePtr top)
{
    xmlNodePtr found = nullptr;
    forEachEntityReference(top, [&found](xmlNodePtr reference) {
        found = reference;
        return false;
    });
    return found;
}

// The text that the entity references of a document expand to, counted the way the DOM reads
// it (text and CDATA of each entity's parsed content, nested references included) without ever
// building it. Counts stop just past the limit; an entity that contains itself counts as past it.
class EntityExpansion
{
public:
    EntityExpansion(xmlDocPtr doc, qint64 limit) : m_doc(doc), m_limit(limit) {}

    // Adds up every reference where it stands, so an entity used ten times counts ten times. The
    // visit ends the walk as soon as the total is past the limit.
    qint64 ofDocument()
    {
        qint64 total = 0;
        forEachEntityReference(asNode(m_doc), [&](xmlNodePtr reference) {
            total = add(total, ofEntity(reference->name));
            return total <= m_limit;
        });
        return total;
    }

private:
    // Clamps at one past the limit, which is enough to tell "too much" and keeps sums from
    // overflowing however large the expansion is. With a limit of 100, add(90, 50) gives 101.
    qint64 add(qint64 a, qint64 b) const { return qMin(a + b, m_limit + 1); }

    // Gives the expanded size of one entity, measuring its content once and remembering it. If e1
    // holds 10 characters, e2 ten references to e1 and e3 ten to e2, the sizes are 10, 100 and
    // 1000, yet each content list is walked a single time.
    qint64 ofEntity(const xmlChar* name)
    {
        xmlEntityPtr entity = xmlGetDocEntity(m_doc, name);
        if (!entity) return 0; // declared nowhere it could be read: expands to nothing
        // A predefined entity is measured by its content string, since it has no parsed node list
        // to walk.
        if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) return xmlStrlen(entity->content);
        const auto known = m_sizes.constFind(entity);
        if (known != m_sizes.constEnd()) return *known;
        // Reached again while its own content is still being counted: the entity contains itself.
        // Returning a value past the limit ends the recursion and makes the outer totals exceed
        // the limit too.
        if (m_open.contains(entity)) return m_limit + 1;
        m_open.insert(entity);
        const qint64 size = ofContent(entity->children);
        m_open.remove(entity);
        // Stored only when the content is fully counted or known to be past the limit, so a
        // remembered size can be used without looking at m_open.
        m_sizes.insert(entity, size);
        return size;
    }

    // An entity's node list with the elements inside it. Entities nest only as deep as the parser
    // lets them, so the recursion through ofEntity stays shallow.
    qint64 ofContent(xmlNodePtr first)
    {
        qint64 total = 0;
        for (xmlNodePtr n = first; n && total <= m_limit;) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE)
                total = add(total, xmlStrlen(n->content));
            else if (n->type == XML_ENTITY_REF_NODE)
                total = add(total, ofEntity(n->name));
            if (n->type == XML_ELEMENT_NODE && n->children) {
                n = n->children;
                continue;
            }
            // Climbs only through elements. The parent of an entity's outermost nodes is not an
            // element, so after the last of them the walk ends instead of running into the DTD.
            while (n && !n->next && n->parent && n->parent->type == XML_ELEMENT_NODE)
                n = n->parent;
            n = n ? n->next : nullptr;
        }
        return total;
    }

    xmlDocPtr m_doc;
    qint64 m_limit;
    // Finished sizes. Without them, nested references would be counted again at each use, and the
    // work would grow as fast as the expansion itself.
    QHash<xmlEntityPtr, qint64> m_sizes;
    // Entities whose content is being counted at the moment; each is taken out again when its
    // count is done.
    QSet<xmlEntityPtr> m_open;
};

// --- Copies. libxml2's own copy recurses once per level; these loop, so that a tree of any
// depth can be cloned.

void appendUnmerged(xmlNodePtr parent, xmlNodePtr child)
{
    // xmlAddChild would merge a text node into a text neighbour and free it, so the copy would no
    // longer match the source node for node. The child must not be linked anywhere yet.
    child->parent = parent;
    child->prev = parent->last;
    child->next = nullptr;
    if (parent->last)
        parent->last->next = child;
    else
        parent->children = child;
    parent->last = child;
}

// An element without its children, linked below parent (when there is one) before its namespace
// is looked up, as libxml2's copy does: a namespace declared only above the original is declared
// again on the copy's root.
xmlNodePtr copyElement(xmlDocPtr doc, xmlNodePtr src, xmlNodePtr parent, xmlNodePtr root)
{
    xmlNodePtr e = xmlNewDocNode(doc, nullptr, src->name, nullptr);
    if (!e) return nullptr;
    e->line = src->line;
    if (parent) appendUnmerged(parent, e);
    // The element's own declarations must be in place before the search below, or a prefix
    // declared on the element itself would not be found on the copy.
    if (src->nsDef) e->nsDef = xmlCopyNamespaceList(src->nsDef);
    if (src->ns) {
        xmlNsPtr ns = xmlSearchNs(doc, e, src->ns->prefix);
        if (!ns) {
            xmlNsPtr original = xmlSearchNs(src->doc, src, src->ns->prefix);
            if (!original) original = src->ns; // declared nowhere in reach: taken as it stands
            // Copying <p:a> out of a parent that declares p gives the copy's root its own xmlns:p.
            // It goes on the root, not on the element at hand, so that later elements with the
            // same prefix find it when they search upwards.
            ns = xmlNewNs(root ? root : e, original->href, original->prefix);
        }
        e->ns = ns;
    }
    // Last, because copying the attributes looks their prefixes up from e: the element has to be
    // linked and its declarations present by then.
    if (src->properties) e->properties = xmlCopyPropList(e, src->properties);
    return e;
}

// A copy of src for doc, unlinked; with its subtree when deep (an element's attributes always).
xmlNodePtr copyNode(xmlDocPtr doc, xmlNodePtr src, bool deep)
{
    if (src->type != XML_ELEMENT_NODE) return xmlDocCopyNode(src, doc, 1); // has no subtree to walk
    xmlNodePtr root = copyElement(doc, src, nullptr, nullptr);
    if (!root || !deep) return root;
    xmlNodePtr to = root;
    // c walks the source while "to" stays at the copy of c's parent. The two go down and up
    // together, so each copy lands at the depth of its original.
    for (xmlNodePtr c = src->children; c;) {
        const bool element = c->type == XML_ELEMENT_NODE;
        xmlNodePtr copy = element ? copyElement(doc, c, to, root) : xmlDocCopyNode(c, doc, 1);
        if (!copy) {
            // Copies made so far are already linked below root, so freeing root frees them all.
            xmlFreeNode(root);
            return nullptr;
        }
        if (!element) appendUnmerged(to, copy);
        if (element && c->children) {
            to = copy;
            c = c->children;
            continue;
        }
        // Climbs while there is no next sibling, moving "to" up by the same number of levels. At a
        // direct child of src the climb stops, and a null next then ends the outer loop.
        while (!c->next && c->parent != src) {
            c = c->parent;
            to = to->parent;
        }
        c = c->next;
    }
    return root;
}

// --- Refusing general entities while parsing: the parser stops at the first declaration, before
// any reference to it is read.

struct EntityRefusal
{
    QString name; // empty while nothing was refused
    int line = 0;
};

// Notes the first refused entity with its line and stops the parser. The refusal travels through
// the parser context's _private, which parse sets before it installs the handlers that lead here.
void refuseEntity(void* ctx, const xmlChar* name)
{
    auto* context = static_cast<xmlParserCtxtPtr>(ctx);
    auto* refusal = static_cast<EntityRefusal*>(context->_private);
    if (refusal->name.isEmpty()) {
        refusal->name = Q(name);
        refusal->line = xmlSAX2GetLineNumber(ctx);
    }
    xmlStopParser(context);
}

// Parameter entities, which serve only inside the DTD, go on to libxml2's normal handler; any
// other kind of declaration is refused.
void entityDeclUnlessGeneral(void* ctx, const xmlChar* name, int type, const xmlChar* publicId,
                             const xmlChar* systemId, xmlChar* content)
{
    if (type == XML_INTERNAL_PARAMETER_ENTITY || type == XML_EXTERNAL_PARAMETER_ENTITY)
        xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
    else
        refuseEntity(ctx, name);
}

// An entity declared with NDATA is reported through a handler of its own, so hooking entityDecl
// alone would let it pass.
void refuseUnparsedEntityDecl(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*, const xmlChar*)
{
    refuseEntity(ctx, name);
}

QString expansionReason()
{
    return QStringLiteral("The entity references of the document expand to more than %1 bytes of text.")
        .arg(kMaxEntityExpansionBytes);
}

} // namespace

// ---------------------------------------------------------------------------------------------

class XmlDocumentData
{
public:
    // A document another owner frees (a table reader's): handles only, nothing made or freed here.
    explicit XmlDocumentData(xmlDocPtr borrowed) : doc(borrowed), ownsDoc(false) { initialiseLibxml(); }
    // Starts with an empty document, so nodes can be created and appended without loading anything
    // first.
    XmlDocumentData()
    {
        initialiseLibxml();
        doc = xmlNewDoc(X("1.0"));
    }
    ~XmlDocumentData() { release(); }
    XmlDocumentData(const XmlDocumentData&) = delete;
    XmlDocumentData& operator=(const XmlDocumentData&) = delete;

    xmlDocPtr doc = nullptr;
    bool ownsDoc = true;
    // Raised each time the content is replaced. A handle keeps the number it was made with, and
    // raw() gives null when the two differ, so a pointer into a freed tree is not followed.
    unsigned generation = 1;
    // Nodes made, removed or replaced: they live as long as the document, so handles stay usable.
    QSet<xmlNodePtr> detached;
    // Declarations taken off an element by removeAttribute. Nodes may still point at them for
    // their namespace, so they are freed only with the whole content.
    QList<xmlNsPtr> detachedNs;
    // Declaration -> the unlinked element whose attributes are its pseudo-attributes.
    QHash<xmlNodePtr, xmlNodePtr> declarationHolders;
    XmlParseError parseError;

    // Null gives a null handle, so the result of a libxml2 call that may fail can be passed
    // straight in.
    XmlNode handle(xmlNodePtr n) { return n ? XmlNode(n, this, generation) : XmlNode(); }
    XmlNode handle(xmlAttrPtr a) { return handle(asNode(a)); }
    XmlNode documentHandle() { return handle(asNode(doc)); }
    // Registers an unlinked node for release() to free. link() takes it out again when the node
    // gets a parent, because from then on the parent frees it.
    void keep(xmlNodePtr n)
    {
        if (n) detached.insert(n);
    }

    void release()
    {
        // Roots first: freeing a subtree frees the kept nodes inside it.
        QList<xmlNodePtr> roots;
        // The roots are collected before anything is freed: reading n->parent during the freeing
        // could touch a node that has just gone with its subtree.
        for (xmlNodePtr n : std::as_const(detached))
            if (!n->parent) roots.append(n);
        for (xmlNodePtr n : std::as_const(roots))
            xmlFreeNode(n);
        detached.clear();
        declarationHolders.clear();
        for (xmlNsPtr ns : std::as_const(detachedNs))
            xmlFreeNs(ns);
        detachedNs.clear();
        // The document goes last. Freeing a node consults its document's dictionary to tell shared
        // strings from the node's own.
        if (doc && ownsDoc) xmlFreeDoc(doc);
        doc = nullptr;
    }

    // Drops the current content; handles to it become null handles.
    void replaceDocument(xmlDocPtr fresh)
    {
        // Takes over fresh; null gives a new empty document.
        release();
        ++generation;
        doc = fresh ? fresh : xmlNewDoc(X("1.0"));
    }

    // A forced encoding (or, with textAlreadyDecoded, UTF-8) overrides the declaration's.
    bool parse(const QByteArray& bytes, bool textAlreadyDecoded, XmlEntities entities,
               const char* forcedEncoding = nullptr);
    bool fail(int code, const QString& reason, int line);
    bool checkEntities(XmlEntities entities);
    void dropBlankText(xmlNodePtr parent, bool preserve);
    void addDeclaration(const QByteArray& data);

    xmlNodePtr declarationHolder(xmlNodePtr declaration);
    void declarationDataChanged(xmlNodePtr declaration);
    void holderChanged(xmlNodePtr holder);
    // The holder's _private points back to its declaration; in an ordinary element the field is
    // null.
    xmlNodePtr declarationOfHolder(xmlNodePtr holder) const
    {
        return holder ? static_cast<xmlNodePtr>(holder->_private) : nullptr;
    }
    // Both directions have to agree: the element names a declaration and the table names this
    // element as that declaration's holder.
    bool isHolder(xmlNodePtr n) const
    {
        xmlNodePtr declaration = declarationOfHolder(n);
        return declaration && declarationHolders.value(declaration) == n;
    }

    xmlNodePtr adopt(const XmlNode& child, xmlNodePtr raw);
    bool accepts(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr position, xmlNodePtr replaced) const;
    void link(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before);
    // The way nodes leave the tree: they are not freed, so a caller's handle still works and the
    // node can be inserted again.
    void unlinkAndKeep(xmlNodePtr n)
    {
        xmlUnlinkNode(n);
        keep(n);
    }
    void setAttributeValue(xmlAttrPtr a, const QByteArray& value);
    void setContent(xmlNodePtr n, const QByteArray& value);
    QList<xmlNodePtr> evaluate(xmlNodePtr context, const QString& expression);
    QByteArray serialise(xmlNodePtr n) const
    {
        QByteArray out;
        writeNode(out, n);
        return out;
    }
};

// The old content goes first, so any failure leaves an empty document together with parseError,
// not the previous tree. A refused entity is reported ahead of any syntax error, and the new tree
// replaces the empty one only when it is well formed.
bool XmlDocumentData::parse(const QByteArray& bytes, bool textAlreadyDecoded, XmlEntities entities,
                            const char* forcedEncoding)
{
    replaceDocument(nullptr);
    parseError = XmlParseError();
    // The parser takes the length as an int, so a longer array would be cut by the cast below.
    if (bytes.size() > INT_MAX)
        return fail(XML_ERR_NO_MEMORY, QStringLiteral("The document is too large."), 0);
    ErrorSink sink;
    EntityRefusal refusal;
    xmlDocPtr parsed = nullptr;
    bool wellFormed = false;
    bool namespacesWellFormed = false;
    {
        ErrorScope scope(&sink);
        xmlParserCtxtPtr context = xmlNewParserCtxt();
        if (context) {
            if (entities == XmlEntities::Refused) {
                // The context owns its copy of the handlers.
                context->_private = &refusal;
                context->sax->entityDecl = entityDeclUnlessGeneral;
                context->sax->unparsedEntityDecl = refuseUnparsedEntityDecl;
            }
            // No entity substitution, no DTD loading, no network, no relaxed limits: references
            // stay as nodes so that they can be counted. Blank text is dropped below, not by the
            // parser's heuristic, which keeps the blank content of an element that holds nothing else.
            int options = XML_PARSE_NONET;
            const char* encoding = textAlreadyDecoded ? "UTF-8" : forcedEncoding;
            // Makes the parser ignore the encoding the text declares. Text already turned into
            // UTF-8 may still say "windows-1252" and would otherwise be converted a second time.
            if (encoding) options |= XML_PARSE_IGNORE_ENC;
            parsed =
                xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr, encoding, options);
            wellFormed = context->wellFormed != 0;
            namespacesWellFormed = context->nsWellFormed != 0;
            xmlFreeParserCtxt(context);
        }
    }
    // Tested first, because stopping the parser leaves a failed parse behind as well, and its
    // general error would hide the name of the entity.
    if (!refusal.name.isEmpty()) {
        if (parsed) xmlFreeDoc(parsed);
        return fail(XML_ERR_ENTITY_PROCESSING, refusedEntityReason("declares", refusal.name), refusal.line);
    }
    // An undeclared prefix, as in <p:a/>, is only a namespace error to libxml2 and still yields a
    // tree; here it fails the load like a syntax error.
    if (!parsed || !wellFormed || !namespacesWellFormed) {
        if (parsed) xmlFreeDoc(parsed);
        const CapturedError& e = !wellFormed || !parsed
                                     ? (sink.fatal.set ? sink.fatal : sink.error)
                                     : (sink.namespaces.set ? sink.namespaces : sink.error);
        // The fallback keeps errorCode from being 0 after a failure, even when no error was
        // captured.
        parseError.errorCode = e.set && e.code != 0 ? e.code : XML_ERR_INTERNAL_ERROR;
        parseError.reason = e.set ? e.message : QStringLiteral("The document could not be parsed.");
        parseError.line = e.line;
        parseError.linepos = e.column;
        return false;
    }
    // This is the empty document made at the start. No handle was given out since then, so the
    // generation need not be raised again.
    xmlFreeDoc(doc);
    doc = parsed;
    // Has to come before dropBlankText, which reads xml:space values and so expands any references
    // in them; their size must be known to be bounded by then.
    if (!checkEntities(entities)) return false;
    for (xmlNodePtr c = doc->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) dropBlankText(c, false);
    // The parser keeps the declaration in fields of the document, not as a node, so its text is
    // taken from the bytes themselves.
    addDeclaration(xmlDeclarationData(bytes));
    return true;
}

// Drops whatever content there is, which turns earlier handles null, and records the error. These
// failures have no known column, so it is 0.
bool XmlDocumentData::fail(int code, const QString& reason, int line)
{
    replaceDocument(nullptr);
    parseError = {code, reason, line, 0, QString()};
    return false;
}

// What the parser leaves to be checked on the tree: references to entities declared nowhere
// it read (an external DTD), and the text all references together expand to.
bool XmlDocumentData::checkEntities(XmlEntities entities)
{
    // General entity declarations have already stopped the parser in this mode, so a reference
    // still in the tree names an entity whose declaration was not read.
    if (entities == XmlEntities::Refused) {
        xmlNodePtr reference = firstEntityReference(asNode(doc));
        if (!reference) return true;
        return fail(XML_ERR_ENTITY_PROCESSING, refusedEntityReason("references", Q(reference->name)),
                    int(xmlGetLineNo(reference)));
    }
    // The count stops at one past the limit: text of exactly the limit passes, one byte more does
    // not.
    if (EntityExpansion(doc, kMaxEntityExpansionBytes).ofDocument() <= kMaxEntityExpansionBytes) return true;
    return fail(XML_ERR_ENTITY_LOOP, expansionReason(), 0);
}

// The nearest xml:space decides for an element and everything below it; any value but "preserve"
// or "default" leaves the inherited setting. So <a> <b> </b></a> becomes <a><b/></a>, but b keeps
// its blank if it says "preserve". The recursion is as deep as the tree, so this is for parsed
// trees, whose depth the parser limits.
void XmlDocumentData::dropBlankText(xmlNodePtr parent, bool preserve)
{
    xmlChar* space = xmlGetNsProp(parent, X("space"), XML_XML_NAMESPACE);
    if (space) {
        if (xmlStrEqual(space, X("preserve")))
            preserve = true;
        else if (xmlStrEqual(space, X("default")))
            preserve = false;
        xmlFree(space);
    }
    for (xmlNodePtr c = parent->children; c;) {
        // Taken before c may be freed. Freeing at once is possible here because no handle to the
        // new tree exists yet.
        xmlNodePtr next = c->next;
        if (c->type == XML_ELEMENT_NODE) {
            dropBlankText(c, preserve);
        } else if (c->type == XML_TEXT_NODE && !preserve && isBlank(c->content)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = next;
    }
}

// Placed before the current first child, since a declaration is valid only at the very start.
// Empty data means the text had none, and no node is made.
void XmlDocumentData::addDeclaration(const QByteArray& data)
{
    if (data.isEmpty()) return;
    xmlNodePtr declaration = xmlNewDocPI(doc, X("xml"), X(data));
    if (!declaration) return;
    link(asNode(doc), declaration, doc->children);
}

// Makes, on first use, an element that lends the declaration its attributes: for version="1.0"
// encoding="UTF-8" it gets two. It stays outside the tree but is kept for release() to free, and
// the table makes later calls return the same one, so attribute handles stay the same.
xmlNodePtr XmlDocumentData::declarationHolder(xmlNodePtr declaration)
{
    if (xmlNodePtr holder = declarationHolders.value(declaration)) return holder;
    xmlNodePtr holder = xmlNewDocNode(doc, nullptr, X("xml"), nullptr);
    if (!holder) return nullptr;
    holder->_private = declaration;
    for (const auto& pair : xmlPseudoAttributes(B(declaration->content)))
        xmlNewProp(holder, X(pair.first), X(pair.second));
    keep(holder);
    declarationHolders.insert(declaration, holder);
    return holder;
}

// Brings the holder in line after the declaration's text was replaced. The old attributes are kept
// rather than freed, as handles to them may exist. Without a holder there is nothing to do; a
// later one is built from the new text.
void XmlDocumentData::declarationDataChanged(xmlNodePtr declaration)
{
    xmlNodePtr holder = declarationHolders.value(declaration);
    if (!holder) return;
    while (holder->properties)
        unlinkAndKeep(asNode(holder->properties));
    for (const auto& pair : xmlPseudoAttributes(B(declaration->content)))
        xmlNewProp(holder, X(pair.first), X(pair.second));
}

// The other direction: rebuilds the declaration's text from the holder's attributes, as in
// version="1.0" encoding="UTF-8", after one was set or removed.
void XmlDocumentData::holderChanged(xmlNodePtr holder)
{
    xmlNodePtr declaration = declarationOfHolder(holder);
    if (!declaration) return;
    QByteArray data;
    for (xmlAttrPtr a = holder->properties; a; a = a->next) {
        if (!data.isEmpty()) data += ' ';
        data += B(a->name) + "=\"" + attributeValue(a) + '"';
    }
    // Calls libxml2 directly. Going through setContent would run declarationDataChanged, which
    // would replace the very attributes just edited.
    xmlNodeSetContent(declaration, X(data));
}

// A node of another document is copied into this one first.
xmlNodePtr XmlDocumentData::adopt(const XmlNode& child, xmlNodePtr raw)
{
    if (!raw) return nullptr;
    switch (typeOf(raw)) {
    case XmlNodeType::Invalid:
    case XmlNodeType::Attribute:
    case XmlNodeType::Document:
    case XmlNodeType::DocumentType:
        return nullptr;
    default:
        break;
    }
    // A node of this document is returned while still linked at its old place; the caller unlinks
    // it once accepts has agreed.
    if (child.m_doc == this) return raw;
    xmlNodePtr copy = copyNode(doc, raw, true);
    // Kept at once, so a copy that accepts then refuses is still freed with the content.
    keep(copy);
    return copy;
}

// position: the node the child will stand before (null: at the end); replaced: the node it replaces.
bool XmlDocumentData::accepts(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr position,
                              xmlNodePtr replaced) const
{
    // Changes nothing, so the caller can ask before it unlinks anything. A node cannot go into
    // itself, nor into anything below it, which would cut a ring loose from the tree.
    if (!isContainer(parent) || !child || child == parent) return false;
    // Only a node with children can be an ancestor: appending a new leaf never climbs the tree.
    if (child->children)
        for (xmlNodePtr p = parent->parent; p; p = p->parent)
            if (p == child) return false;
    switch (child->type) {
    case XML_ELEMENT_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
        // XML allows no text, CDATA section or entity reference directly below the document.
        if (parent->type != XML_ELEMENT_NODE) return false;
        break;
    default:
        return false;
    }
    if (parent->type == XML_ELEMENT_NODE) return !isDeclaration(child);

    // The document: one element, and the declaration only in first place.
    xmlNodePtr first = firstChildOf(parent);
    if (child->type == XML_ELEMENT_NODE) {
        // The child itself and the node it replaces do not count, so the root element can be moved
        // among the top-level nodes or exchanged for another.
        for (xmlNodePtr c = first; c; c = visibleFrom(c->next))
            if (c->type == XML_ELEMENT_NODE && c != replaced && c != child) return false;
    }
    if (isDeclaration(child)) {
        for (xmlNodePtr c = first; c; c = visibleFrom(c->next))
            if (isDeclaration(c) && c != replaced && c != child) return false;
        const bool atStart = position ? position == first : (!first || first == child);
        if (!atStart) return false;
    } else if (position && position == first && isDeclaration(first) && first != replaced) {
        // Putting something before the declaration would push it out of first place. When it is
        // the declaration that gets replaced, this does not matter.
        return false;
    }
    return true;
}

// Links by hand: libxml2's own insertion merges adjacent text nodes and frees one of them, which
// would leave a handle dangling.
void XmlDocumentData::link(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before)
{
    // The child must already be unlinked, because its former neighbours' pointers are not mended
    // here. A given "before" must be a child of parent.
    detached.remove(child); // from now on its new parent frees it
    child->parent = parent;
    if (!before) {
        child->next = nullptr;
        child->prev = parent->last;
        if (parent->last)
            parent->last->next = child;
        else
            parent->children = child;
        parent->last = child;
    } else {
        child->next = before;
        child->prev = before->prev;
        if (before->prev)
            before->prev->next = child;
        else
            parent->children = child;
        before->prev = child;
    }
    // A moved element may use a namespace declared above its old place. Once it is linked, this
    // finds a matching declaration in its new surroundings or adds one.
    if (child->type == XML_ELEMENT_NODE) xmlReconciliateNs(doc, child);
}

void XmlDocumentData::setAttributeValue(xmlAttrPtr a, const QByteArray& value)
{
    const bool isId = a->atype == XML_ATTRIBUTE_ID;
    // The document's ID table is keyed by the value, so the entry goes before the old value is
    // freed and is added again under the new one.
    if (isId) xmlRemoveID(doc, a);
    // Can be freed rather than kept: firstChild gives nothing for an attribute, so no handle
    // points at these nodes.
    if (a->children) xmlFreeNodeList(a->children);
    a->children = a->last = nullptr;
    // A text child, not xmlNodeSetContent: that one would read "&name;" in the value as a reference.
    xmlNodePtr text = xmlNewDocText(doc, X(value));
    if (text) {
        text->parent = asNode(a);
        a->children = a->last = text;
    }
    if (isId) xmlAddID(nullptr, doc, X(value), a);
    // A pseudo-attribute of the declaration has changed, so the declaration's text must follow. An
    // attribute that was cloned or removed has no parent and is skipped.
    if (a->parent && isHolder(a->parent)) holderChanged(a->parent);
}

// Elements, documents, entity references and document types are left unchanged; setText handles
// elements itself.
void XmlDocumentData::setContent(xmlNodePtr n, const QByteArray& value)
{
    if (isNamespaceDecl(n)) {
        xmlNsPtr ns = asNs(n);
        if (ns->href) xmlFree(const_cast<xmlChar*>(ns->href));
        // Changed in place, so each node that points at this declaration takes on the new
        // namespace.
        ns->href = xmlStrdup(X(value));
        return;
    }
    switch (n->type) {
    case XML_ATTRIBUTE_NODE:
        setAttributeValue(asAttr(n), value);
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        // For these kinds libxml2 stores the string as it is, without looking for references,
        // unlike for attributes and elements.
        xmlNodeSetContent(n, X(value));
        if (isDeclaration(n)) declarationDataChanged(n);
        break;
    default:
        break;
    }
}

// An expression that is invalid, finds nothing or yields a number, string or boolean gives an
// empty list. No prefixes are registered, so "p:a" is an error and finds nothing either; a test on
// local-name() works instead.
QList<xmlNodePtr> XmlDocumentData::evaluate(xmlNodePtr context, const QString& expression)
{
    QList<xmlNodePtr> out;
    if (!context || isNamespaceDecl(context) || expression.isEmpty()) return out;
    ErrorSink sink;
    ErrorScope scope(&sink);
    xmlXPathContextPtr xpath = xmlXPathNewContext(doc);
    if (!xpath) return out;
    // Relative expressions start at this node, while those beginning with "/" start at the
    // document.
    xpath->node = context;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(X(expression.toUtf8()), xpath);
    if (result && result->type == XPATH_NODESET && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNodePtr n = result->nodesetval->nodeTab[i];
            // Namespace nodes of a result are copies freed with it.
            if (n && !isNamespaceDecl(n) && typeOf(n) != XmlNodeType::Invalid) out.append(n);
        }
    }
    if (result) xmlXPathFreeObject(result);
    xmlXPathFreeContext(xpath);
    return out;
}

// ---------------------------------------------------------------------------------------------
// XmlNode

void* XmlNode::raw() const
{
    // The check behind all other methods: each takes its pointer from here and treats null as an
    // empty node. It reads the counter of the document's data, so that object must still exist.
    if (!m_node || !m_doc || m_doc->generation != m_generation) return nullptr;
    return m_node;
}

bool XmlNode::isNull() const
{
    return raw() == nullptr;
}

// Handles are equal when they lead to the same node. All null handles are equal, whether they were
// never set or have become outdated.
bool XmlNode::operator==(const XmlNode& o) const
{
    return raw() == o.raw();
}

XmlNodeType XmlNode::nodeType() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    return n ? typeOf(n) : XmlNodeType::Invalid;
}

QString XmlNode::nodeName() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n) return {};
    switch (n->type) {
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE:
        return QStringLiteral("#document");
    default:
        return QString::fromUtf8(qualifiedName(n));
    }
}

// "xs:element" gives "element" and "xmlns:p" gives "p". Without a colon lastIndexOf returns -1, so
// mid(0) takes the whole name.
QString XmlNode::baseName() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n) return {};
    switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_NAMESPACE_DECL:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE: {
        const QString name = nodeName();
        return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    }
    default:
        return {};
    }
}

// An element or a document has no value and gives an empty string; text() returns what they
// contain.
QString XmlNode::nodeValue() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n) return {};
    if (isNamespaceDecl(n)) return Q(asNs(n)->href);
    switch (n->type) {
    case XML_ATTRIBUTE_NODE:
        return QString::fromUtf8(attributeValue(asAttr(n)));
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return Q(n->content);
    default:
        return {};
    }
}

void XmlNode::setNodeValue(const QString& value)
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (n) m_doc->setContent(n, value.toUtf8());
}

// For elements, documents and entity references this is the text of all descendants joined, with
// references expanded. Other kinds give their value, and a document type gives nothing.
QString XmlNode::text() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n) return {};
    switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_ENTITY_REF_NODE: {
        xmlChar* content = xmlNodeGetContent(n);
        const QString out = Q(content);
        xmlFree(content);
        return out;
    }
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE:
        return {};
    default:
        return nodeValue();
    }
}

// Replaces an element's whole content by one text node. The text is taken literally, so "&lt;" in
// it stays four characters and is escaped on output.
void XmlNode::setText(const QString& text)
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n) return;
    if (n->type != XML_ELEMENT_NODE) {
        setNodeValue(text);
        return;
    }
    // Children are unlinked one by one, each time taking the new first one, and kept for handles
    // that still refer to them.
    while (n->children)
        m_doc->unlinkAndKeep(n->children);
    if (text.isEmpty()) return;
    xmlNodePtr textNode = xmlNewDocText(m_doc->doc, X(text.toUtf8()));
    if (textNode) m_doc->link(n, textNode, nullptr);
}

QString XmlNode::xml() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    return n ? QString::fromUtf8(m_doc->serialise(n)) : QString();
}

QByteArray XmlNode::xmlUtf8() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    return n ? m_doc->serialise(n) : QByteArray();
}

// Attributes have no parent in the DOM, though libxml2 stores their element. The namespace test
// stands first because an xmlNs has no parent field to read.
XmlNode XmlNode::parentNode() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n || isNamespaceDecl(n) || n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE) return {};
    return isContainer(n->parent) ? m_doc->handle(n->parent) : XmlNode();
}

XmlNode XmlNode::firstChild() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    return n && !isNamespaceDecl(n) ? m_doc->handle(firstChildOf(n)) : XmlNode();
}

XmlNode XmlNode::lastChild() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    return n && !isNamespaceDecl(n) ? m_doc->handle(lastChildOf(n)) : XmlNode();
}

XmlNode XmlNode::nextSibling() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n || isNamespaceDecl(n) || n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE) return {};
    // A node without a parent has no siblings; neither has one whose parent is not an element or
    // the document.
    return isContainer(n->parent) ? m_doc->handle(visibleFrom(n->next)) : XmlNode();
}

XmlNode XmlNode::previousSibling() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n || isNamespaceDecl(n) || n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE) return {};
    return isContainer(n->parent) ? m_doc->handle(visibleBackFrom(n->prev)) : XmlNode();
}

bool XmlNode::hasChildNodes() const
{
    return !firstChild().isNull();
}

// The list is fixed when it is made: adding or removing children while going through it does not
// disturb the loop.
QList<XmlNode> XmlNode::childNodes() const
{
    QList<XmlNode> out;
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n || isNamespaceDecl(n)) return out;
    for (xmlNodePtr c = firstChildOf(n); c; c = visibleFrom(c->next))
        out.append(m_doc->handle(c));
    return out;
}

bool XmlNode::hasAttributeCollection() const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    return n && (n->type == XML_ELEMENT_NODE || isDeclaration(n));
}

QList<XmlNode> XmlNode::attributes() const
{
    QList<XmlNode> out;
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n) return out;
    if (n->type == XML_ELEMENT_NODE) {
        // libxml2 keeps xmlns declarations apart; they come first, as they usually stand.
        for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next)
            out.append(m_doc->handle(asNode(ns)));
        for (xmlAttrPtr a = n->properties; a; a = a->next)
            out.append(m_doc->handle(a));
    } else if (isDeclaration(n)) {
        // The declaration's attributes belong to its holder, which is made here if need be.
        if (xmlNodePtr holder = m_doc->declarationHolder(n))
            for (xmlAttrPtr a = holder->properties; a; a = a->next)
                out.append(m_doc->handle(a));
    }
    return out;
}

// Elements are searched without a handle per attribute. The declaration goes through attributes(),
// which gives an empty list for any other kind.
void* XmlNode::attributeNamed(const QByteArray& qname) const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n) return nullptr;
    if (n->type == XML_ELEMENT_NODE) return elementAttribute(n, qname);
    for (const XmlNode& a : attributes())
        if (qualifiedName(static_cast<xmlNodePtr>(a.m_node)) == qname) return a.m_node;
    return nullptr;
}

bool XmlNode::hasAttribute(const QString& name) const
{
    return attributeNamed(name.toUtf8()) != nullptr;
}

// The result is empty both for a missing attribute and for one with an empty value; hasAttribute
// tells them apart.
QString XmlNode::getAttribute(const QString& name) const
{
    void* held = attributeNamed(name.toUtf8());
    return held ? m_doc->handle(static_cast<xmlNodePtr>(held)).nodeValue() : QString();
}

bool XmlNode::setAttribute(const QString& name, const QString& value)
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!hasAttributeCollection()) return false;
    const QByteArray qname = name.toUtf8();
    const QByteArray v = value.toUtf8();
    // An existing attribute is changed in place, so handles to it stay usable and the name needs
    // no check. What follows is for new ones only.
    if (auto* held = static_cast<xmlNodePtr>(attributeNamed(qname))) {
        m_doc->setContent(held, v);
        return true;
    }
    if (!validName(qname)) return false;
    if (isDeclaration(n)) {
        xmlNodePtr holder = m_doc->declarationHolder(n);
        if (!holder || !xmlNewProp(holder, X(qname), X(v))) return false;
        m_doc->holderChanged(holder);
        return true;
    }
    // Namespace declarations are stored in nsDef, apart from the attributes. Added as a plain
    // attribute, "xmlns" would not be seen by namespace lookups.
    if (qname == "xmlns") return xmlNewNs(n, X(v), nullptr) != nullptr;
    const int colon = qname.indexOf(':');
    // "p:x" splits into "p" and "x" and is bound to the namespace p stands for here. If p is not
    // declared, the last line stores it under the whole name "p:x", which lookups and output still
    // match.
    if (colon > 0) {
        const QByteArray prefix = qname.left(colon);
        const QByteArray local = qname.mid(colon + 1);
        if (prefix == "xmlns") return xmlNewNs(n, X(v), X(local)) != nullptr;
        if (xmlNsPtr ns = xmlSearchNs(m_doc->doc, n, X(prefix)))
            return xmlNewNsProp(n, ns, X(local), X(v)) != nullptr;
    }
    return xmlNewProp(n, X(qname), X(v)) != nullptr;
}

void XmlNode::removeAttribute(const QString& name)
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!hasAttributeCollection()) return;
    const QByteArray wanted = name.toUtf8();
    for (const XmlNode& a : attributes()) {
        auto* attribute = static_cast<xmlNodePtr>(a.m_node);
        if (qualifiedName(attribute) != wanted) continue;
        if (isNamespaceDecl(attribute)) {
            // Nodes may still point at the declaration: it is unhooked, not freed.
            xmlNsPtr ns = asNs(attribute);
            // Walks the pointers that lead to each entry, so unhooking the first declaration works
            // like any other, without a special case.
            xmlNsPtr* link = &n->nsDef;
            while (*link && *link != ns)
                link = &(*link)->next;
            if (*link) {
                *link = ns->next;
                ns->next = nullptr;
                m_doc->detachedNs.append(ns);
            }
        } else {
            // Read before unlinking, which clears the attribute's parent; the owner is needed
            // afterwards to tell whether the declaration's text has to be rebuilt.
            xmlNodePtr owner = attribute->parent;
            m_doc->unlinkAndKeep(attribute);
            if (m_doc->isHolder(owner)) m_doc->holderChanged(owner);
        }
        return;
    }
}

// Evaluates the whole expression and takes the first result, so it costs as much as selectNodes.
XmlNode XmlNode::selectSingleNode(const QString& xpath) const
{
    const QList<XmlNode> nodes = selectNodes(xpath);
    return nodes.isEmpty() ? XmlNode() : nodes.first();
}

QList<XmlNode> XmlNode::selectNodes(const QString& xpath) const
{
    QList<XmlNode> out;
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n) return out;
    for (xmlNodePtr found : m_doc->evaluate(n, xpath))
        out.append(m_doc->handle(found));
    return out;
}

XmlNode XmlNode::appendChild(const XmlNode& child)
{
    return insertBefore(child, XmlNode());
}

XmlNode XmlNode::insertBefore(const XmlNode& child, const XmlNode& reference)
{
    auto* parent = static_cast<xmlNodePtr>(raw());
    if (!parent || !isContainer(parent)) return {};
    xmlNodePtr before = nullptr;
    if (!reference.isNull()) {
        if (reference.m_doc != m_doc) return {};
        before = static_cast<xmlNodePtr>(reference.raw());
        // The reference has to be a direct child of this node, not just somewhere below it.
        if (isNamespaceDecl(before) || before->parent != parent) return {};
    } else if (reference.m_node) {
        return {}; // an outdated reference is not "at the end"
    }
    xmlNodePtr n = m_doc->adopt(child, static_cast<xmlNodePtr>(child.raw()));
    if (!n) return {};
    // A node inserted before itself is already in place.
    if (n == before) return m_doc->handle(n);
    if (!m_doc->accepts(parent, n, before, nullptr)) return {};
    // Unlinked only after accepts has agreed, so a refused move leaves the node where it was.
    if (n->parent) xmlUnlinkNode(n);
    m_doc->link(parent, n, before);
    // For a node of another document this is the handle of the copy. The handle passed in still
    // refers to the original, so the caller should go on with the result.
    return m_doc->handle(n);
}

// Returns the replaced node, now outside the tree but still usable, or a null handle when nothing
// was changed.
XmlNode XmlNode::replaceChild(const XmlNode& newChild, const XmlNode& oldChild)
{
    auto* parent = static_cast<xmlNodePtr>(raw());
    if (!parent || !isContainer(parent) || oldChild.m_doc != m_doc) return {};
    auto* old = static_cast<xmlNodePtr>(oldChild.raw());
    // The document type cannot be replaced or removed here: the document also points at it through
    // a field of its own.
    if (!old || isNamespaceDecl(old) || old->parent != parent || old->type == XML_DTD_NODE) return {};
    xmlNodePtr n = m_doc->adopt(newChild, static_cast<xmlNodePtr>(newChild.raw()));
    if (!n) return {};
    if (n == old) return m_doc->handle(old);
    if (!m_doc->accepts(parent, n, old, old)) return {};
    if (n->parent) xmlUnlinkNode(n);
    // The old node marks the place, so the new one is linked before it and only then is the old
    // one unlinked.
    m_doc->link(parent, n, old);
    m_doc->unlinkAndKeep(old);
    return m_doc->handle(old);
}

// The removed node stays owned by the document's data and can be inserted again through the
// returned handle.
XmlNode XmlNode::removeChild(const XmlNode& child)
{
    auto* parent = static_cast<xmlNodePtr>(raw());
    if (!parent || !isContainer(parent) || child.m_doc != m_doc) return {};
    auto* c = static_cast<xmlNodePtr>(child.raw());
    if (!c || isNamespaceDecl(c) || c->parent != parent || c->type == XML_DTD_NODE) return {};
    m_doc->unlinkAndKeep(c);
    return m_doc->handle(c);
}

// The copy is unlinked and belongs to the same document. Documents, document types and namespace
// declarations give a null handle; copyOf copies a whole document.
XmlNode XmlNode::cloneNode(bool deep) const
{
    auto* n = static_cast<xmlNodePtr>(raw());
    if (!n || isNamespaceDecl(n)) return {};
    switch (n->type) {
    case XML_ATTRIBUTE_NODE: {
        xmlAttrPtr copy = xmlCopyProp(nullptr, asAttr(n));
        if (!copy) return {};
        copy->ns = n->ns; // without a target libxml2 drops the prefix
        m_doc->keep(asNode(copy));
        return m_doc->handle(copy);
    }
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE: {
        // A shallow copy of an element keeps its attributes.
        xmlNodePtr copy = copyNode(m_doc->doc, n, deep);
        m_doc->keep(copy);
        return m_doc->handle(copy);
    }
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// XmlDocument

XmlDocument::XmlDocument() : d(std::make_unique<XmlDocumentData>()) {}
XmlDocument::~XmlDocument() = default;
// Handles point at the data object, not at the XmlDocument, so they stay valid when it is moved.
// The source is left with a null d, which is why the methods test d and the modifying ones make a
// new one.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// The text is already decoded, so the encoding it declares is ignored and the parser gets UTF-8.
bool XmlDocument::loadXML(const QString& text, XmlEntities entities)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    // Every character is at least one byte: a longer text is refused before it is converted.
    if (text.size() > kMaxXmlTextBytes) {
        d->replaceDocument(nullptr);
        return d->fail(XML_ERR_NO_MEMORY, QStringLiteral("The document is too large."), 0);
    }
    const QByteArray bytes = text.toUtf8();
    // Checked again after the conversion, as one UTF-16 unit can take up to three bytes: text
    // within the bound by length may still exceed it in bytes.
    if (bytes.size() > kMaxXmlTextBytes) {
        d->replaceDocument(nullptr);
        return d->fail(XML_ERR_NO_MEMORY, QStringLiteral("The document is too large."), 0);
    }
    return d->parse(bytes, true, entities);
}

// A deep copy that shares nothing with the source. Handles to this document's earlier content
// become null. If the source has no content or memory runs out, the result is an empty document
// with an error.
bool XmlDocument::copyOf(const XmlDocument& source)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    if (&source == this) return true;
    xmlDocPtr copy = source.d && source.d->doc ? xmlCopyDoc(source.d->doc, 1) : nullptr;
    d->replaceDocument(copy);
    d->parseError = XmlParseError();
    if (copy) return true;
    return d->fail(XML_ERR_NO_MEMORY, QStringLiteral("The document could not be copied."), 0);
}

namespace {
// 0 means that no lower bound was set.
qint64 s_xmlFileBound = 0;
}

qint64 xmlFileBound()
{
    return s_xmlFileBound > 0 ? s_xmlFileBound : kMaxXmlFileBytes;
}

// Can only lower the bound. Setting 1000 refuses files above 1000 bytes; 0, a negative number or
// anything from kMaxXmlFileBytes upwards brings the default back.
void setXmlFileBound(qint64 bytes)
{
    s_xmlFileBound = bytes > 0 && bytes < kMaxXmlFileBytes ? bytes : 0;
}

// A file that cannot be read also clears the earlier content, and the reader's reason becomes the
// parse error's.
bool XmlDocument::load(const QString& path, XmlEntities entities)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    QByteArray bytes;
    const FileReadResult read = readWholeFile(path, xmlFileBound(), bytes);
    if (!read.ok()) return d->fail(XML_IO_LOAD_ERROR, read.reason, 0);
    return loadBytes(bytes, entities);
}

bool XmlDocument::loadBytes(const QByteArray& bytes, XmlEntities entities)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    // A byte-order mark decides before the declaration, which an editor may have left as it was.
    switch (byteOrderMark(bytes)) {
    case ByteOrderMark::Utf8:
        // The UTF-8 mark is three bytes long (EF BB BF) and is taken off before parsing.
        return d->parse(bytes.mid(3), true, entities);
    case ByteOrderMark::Utf16LE:
    case ByteOrderMark::Utf16BE: {
        QByteArray utf8;
        if (!utf16ToUtf8(bytes, utf8))
            return d->fail(XML_ERR_INVALID_CHAR,
                           QStringLiteral("The UTF-16 text holds a sequence UTF-16 does not define."), 0);
        return d->parse(utf8, true, entities);
    }
    default:
        break;
    }
    // Neither a mark nor a Latin-1 declaration: the parser works out the encoding itself.
    if (!xmlDeclaresLatin1(bytes)) return d->parse(bytes, false, entities, nullptr);
    // Decoded here when it can be: the parser's converter is the slower one.
    QByteArray decoded;
    if (bytes.startsWith("<?xml") && windows1252ToUtf8(bytes, decoded))
        return d->parse(decoded, true, entities);
    // Reached when the quick conversion does not apply or meets an undefined byte; the parser then
    // converts from the original bytes and reports the error itself.
    return d->parse(bytes, false, entities, "windows-1252");
}

const XmlParseError& XmlDocument::parseError() const
{
    static const XmlParseError none;
    return d ? d->parseError : none;
}

// After a failed load the document is empty, so this gives a null handle.
XmlNode XmlDocument::documentElement() const
{
    return d ? d->handle(xmlDocGetRootElement(d->doc)) : XmlNode();
}

XmlNode XmlDocument::firstChild() const
{
    return d ? d->documentHandle().firstChild() : XmlNode();
}
QList<XmlNode> XmlDocument::childNodes() const
{
    return d ? d->documentHandle().childNodes() : QList<XmlNode>();
}
bool XmlDocument::hasChildNodes() const
{
    return d && d->documentHandle().hasChildNodes();
}
QString XmlDocument::xml() const
{
    return d ? d->documentHandle().xml() : QString();
}

XmlNode XmlDocument::selectSingleNode(const QString& xpath) const
{
    return d ? d->documentHandle().selectSingleNode(xpath) : XmlNode();
}

QList<XmlNode> XmlDocument::selectNodes(const QString& xpath) const
{
    return d ? d->documentHandle().selectNodes(xpath) : QList<XmlNode>();
}

// A prefix is not bound to a namespace: "p:a" becomes an element whose whole name is "p:a". An
// invalid name gives a null handle. The new node is kept by the document until it is inserted.
XmlNode XmlDocument::createElement(const QString& name)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    const QByteArray qname = name.toUtf8();
    if (!validName(qname)) return {};
    xmlNodePtr n = xmlNewDocNode(d->doc, nullptr, X(qname), nullptr);
    d->keep(n);
    return d->handle(n);
}

XmlNode XmlDocument::createTextNode(const QString& text)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    xmlNodePtr n = xmlNewDocText(d->doc, X(text.toUtf8()));
    d->keep(n);
    return d->handle(n);
}

XmlNode XmlDocument::createComment(const QString& text)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    xmlNodePtr n = xmlNewDocComment(d->doc, X(text.toUtf8()));
    d->keep(n);
    return d->handle(n);
}

// "xml" passes as a target, so a declaration can be made this way; accepts then decides where it
// may stand.
XmlNode XmlDocument::createProcessingInstruction(const QString& target, const QString& data)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    const QByteArray name = target.toUtf8();
    if (name.isEmpty() || xmlValidateName(X(name), 0) != 0) return {};
    xmlNodePtr n = xmlNewDocPI(d->doc, X(name), X(data.toUtf8()));
    d->keep(n);
    return d->handle(n);
}

XmlNode XmlDocument::appendChild(const XmlNode& child)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    return d->documentHandle().appendChild(child);
}

XmlNode XmlDocument::insertBefore(const XmlNode& child, const XmlNode& reference)
{
    if (!d) d = std::make_unique<XmlDocumentData>();
    return d->documentHandle().insertBefore(child, reference);
}

// True for a declaration without any use as well as for a reference without a declaration.
bool XmlDocument::usesGeneralEntities() const
{
    if (!d || !d->doc) return false;
    if (declaresGeneralEntity(d->doc->intSubset) || declaresGeneralEntity(d->doc->extSubset)) return true;
    return firstEntityReference(asNode(d->doc)) != nullptr;
}

bool XmlDocument::hasInternalSubsetDeclarations() const
{
    return d && d->doc && subsetDeclares(d->doc->intSubset);
}

// Leaves the tag open: the attribute calls come next, then endStartTag must close it. Names are
// written as given, without a check.
void XmlMarkupWriter::startTag(const QByteArray& name)
{
    m_out += '<';
    m_out += name;
}

void XmlMarkupWriter::attribute(const QByteArray& name, const QString& value)
{
    m_out += ' ';
    m_out += name;
    m_out += "=\"";
    escapeAttribute(m_out, reinterpret_cast<const xmlChar*>(value.toUtf8().constData()));
    m_out += '"';
}

// With empty true the element is complete, and no endTag may follow.
void XmlMarkupWriter::endStartTag(bool empty)
{
    m_out += empty ? "/>" : ">";
}

void XmlMarkupWriter::endTag(const QByteArray& name)
{
    m_out += "</";
    m_out += name;
    m_out += '>';
}

// Empty text gives "<name/>" and returns before the end tag; otherwise the result is
// "<name>text</name>".
void XmlMarkupWriter::textElement(const QByteArray& name, const QString& text)
{
    startTag(name);
    endStartTag(text.isEmpty());
    if (text.isEmpty()) return;
    escapeText(m_out, reinterpret_cast<const xmlChar*>(text.toUtf8().constData()));
    endTag(name);
}

// EntityLoop covers the parser's own finding as well as the expansion limit of checkEntities, as
// both use the same code. A refused entity has a different code and counts as Other.
XmlFailure xmlFailureOf(const XmlParseError& error)
{
    switch (error.errorCode) {
    case XML_I18N_CONV_FAILED:
        return XmlFailure::Conversion;
    case XML_ERR_UNSUPPORTED_ENCODING:
    case XML_I18N_NO_HANDLER:
        return XmlFailure::UnsupportedEncoding;
    case XML_ERR_ENTITY_LOOP:
        return XmlFailure::EntityLoop;
    default:
        return XmlFailure::Other;
    }
}

} // namespace platform
