/*
 * Exercises the XML DOM of the platform layer: parsing, node names, serialisation, tree edits,
 * XPath, encodings, entity limits and the life of node handles. A typical test parses a literal
 * through loaded(), works on it through XmlNode handles and compares the whole serialised text, so
 * an unwanted change elsewhere in the tree shows up too. Tables of cases feed the parameterised
 * suites, each with a PrintTo that names a failing row. Encoded() leads from a document to the
 * text encoder, and validated() runs the table reader, which checks against a DTD where the DOM
 * does not. Files go to the test's temporary directory, and some tests read back what they wrote
 * earlier.
 */
#include "platform/XmlDom.h"
#include "platform/XmlTableReader.h"
#include "support/TestEnvironment.h"
#include "support/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QStringEncoder>
#include <QUrl>

#include <gtest/gtest.h>
#include <libxml/xmlerror.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

using platform::XmlDocument;
using platform::XmlNode;
using platform::XmlNodeType;

namespace platform {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// XmlNode; static keeps it out of the other objects linked into the test executable. A null handle
// has an empty name and gets a text of its own, so that a failure message is not blank.
static void PrintTo(const XmlNode& node, std::ostream* os)
{
    *os << (node.isNull() ? std::string("null node") : node.nodeName().toStdString());
}
} // namespace platform

// Everything below stays local to this file: the test executable links other files' tables too.
namespace {

// The node reached from the document by child positions.
XmlNode xmlDomTestAt(const XmlDocument& doc, std::vector<int> path)
{
    // The path needs at least one position, as front() on an empty vector is undefined. value()
    // gives a default-constructed node for a position that does not exist, so a wrong path ends in
    // a null node rather than a crash, and callers assert on that.
    XmlNode node = doc.childNodes().value(path.front());
    for (size_t i = 1; i < path.size(); ++i)
        node = node.childNodes().value(path[i]);
    return node;
}

QString names(const QList<XmlNode>& nodes)
{
    QStringList out;
    for (const XmlNode& n : nodes)
        out << n.nodeName();
    return out.join(',');
}

// Joins the attributes in the order attributes() gives them, for example
// "version=1.0;encoding=GB2312". A comparison with this text therefore checks order, names and
// values at once.
QString attributeList(const XmlNode& node)
{
    QStringList out;
    for (const XmlNode& a : node.attributes())
        out << a.nodeName() + '=' + a.nodeValue();
    return out.join(';');
}

// A failed parse is recorded with EXPECT, which does not stop the test: the document is still
// returned and the caller goes on with whatever it holds. Tests that expect a failure call loadXML
// or load themselves.
XmlDocument loaded(const QString& text)
{
    XmlDocument doc;
    EXPECT_TRUE(doc.loadXML(text)) << text.toStdString() << ": " << doc.parseError().reason.toStdString();
    return doc;
}

// --- The declaration

struct DeclarationCase
{
    const char* source;
    // Written as attributeList() joins them.
    const char* attributes; // empty: the document has no declaration
    const char* xml;
};

// Readable rows (their padding would otherwise be printed as bytes).
void PrintTo(const DeclarationCase& c, std::ostream* os)
{
    *os << c.source;
}

class XmlDeclaration : public ::testing::TestWithParam<DeclarationCase>
{
};

// Runs each source through the parser and checks the declaration both as a node and in the written
// text. The root must still be found as the document element, whatever stands before it.
TEST_P(XmlDeclaration, IsTheFirstChildWithItsAttributesInOrder)
{
    const DeclarationCase& c = GetParam();
    XmlDocument doc = loaded(QString::fromUtf8(c.source));
    const XmlNode first = doc.firstChild();
    // Tests the first character, so an empty string selects the branch for documents without a
    // declaration.
    if (*c.attributes) {
        EXPECT_EQ(first.nodeType(), XmlNodeType::ProcessingInstruction);
        EXPECT_EQ(first.nodeName(), QStringLiteral("xml"));
        EXPECT_TRUE(first.hasAttributeCollection());
        EXPECT_EQ(attributeList(first), QString::fromUtf8(c.attributes));
        EXPECT_EQ(first.getAttribute(QStringLiteral("version")), QStringLiteral("1.0"));
    } else {
        // Without a declaration the first child is the root or a comment. It has to exist: a null
        // node would also pass the name check, since its name is empty.
        EXPECT_NE(first.nodeName(), QStringLiteral("xml"));
        EXPECT_FALSE(first.isNull());
    }
    EXPECT_EQ(doc.documentElement().nodeName(), QStringLiteral("a"));
    EXPECT_EQ(doc.xml(), QString::fromUtf8(c.xml));
    // The declaration is a child node and could also be written by the serialiser on its own
    // account; two of them would make the text unreadable for a parser.
    EXPECT_LE(doc.xml().count(QStringLiteral("<?xml")), 1);
}

// The rows show what is normalised in writing: single quotes become double, spare blanks and line
// ends inside the declaration go, a leading byte-order mark is not kept, and each top-level node
// ends with a CR LF. Thus the fourth source, with its line break and its blanks around "=", comes
// back as version and standalone, each separated by one space.
INSTANTIATE_TEST_SUITE_P(
    Sources, XmlDeclaration,
    ::testing::Values(
        DeclarationCase{"<?xml version=\"1.0\"?><a/>", "version=1.0", "<?xml version=\"1.0\"?>\r\n<a/>\r\n"},
        DeclarationCase{"<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<a/>",
                        "version=1.0;encoding=ISO-8859-1",
                        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a/>\r\n"},
        DeclarationCase{"<?xml version=\"1.0\" encoding=\"GB2312\" standalone=\"no\"?><a/>",
                        "version=1.0;encoding=GB2312;standalone=no",
                        "<?xml version=\"1.0\" encoding=\"GB2312\" standalone=\"no\"?>\r\n<a/>\r\n"},
        DeclarationCase{"<?xml  version=\"1.0\"\n standalone = 'yes' ?><!--c--><a/>",
                        "version=1.0;standalone=yes",
                        "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<!--c-->\r\n<a/>\r\n"},
        DeclarationCase{"\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>", "version=1.0",
                        "<?xml version=\"1.0\"?>\r\n<a/>\r\n"},
        DeclarationCase{"<a/>", "", "<a/>\r\n"},
        DeclarationCase{"<!--c--><a/>", "", "<!--c-->\r\n<a/>\r\n"}));

// Builds the declaration by hand instead of parsing it, then edits it in both directions: through
// its attributes, which must change its text, and through its text, which must change its
// attributes.
TEST(XmlDom, BuiltDeclarationIsWrittenOnceAndFollowsItsAttributes)
{
    XmlDocument doc;
    const XmlNode declaration = doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"")));
    ASSERT_FALSE(declaration.isNull());
    ASSERT_FALSE(doc.appendChild(doc.createElement(QStringLiteral("QUELLIS"))).isNull());
    EXPECT_EQ(doc.xml(),
              QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>\r\n<QUELLIS/>\r\n"));
    EXPECT_EQ(attributeList(doc.firstChild()),
              QStringLiteral("version=1.0;encoding=ISO-8859-1;standalone=no"));

    // firstChild() hands out a new handle to the node that declaration also refers to. The next
    // check reads the edits through the older handle, so the data must live in the node and not in
    // the handle.
    doc.firstChild().setAttribute(QStringLiteral("encoding"), QStringLiteral("GB2312"));
    doc.firstChild().removeAttribute(QStringLiteral("standalone"));
    EXPECT_EQ(declaration.nodeValue(), QStringLiteral("version=\"1.0\" encoding=\"GB2312\""));
    EXPECT_EQ(doc.xml(), QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<QUELLIS/>\r\n"));

    // A changed text reaches the attribute collection too.
    doc.firstChild().setNodeValue(QStringLiteral("version=\"1.0\""));
    EXPECT_EQ(attributeList(doc.firstChild()), QStringLiteral("version=1.0"));

    // One declaration, and only at the head of the document.
    const XmlNode second =
        doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\""));
    // Four ways to break the rule are tried: a second declaration at the end, one before the
    // first, one inside the root, and a comment put ahead of the declaration. Each must return a
    // null node, and the text compared afterwards shows that none left a trace.
    EXPECT_TRUE(doc.appendChild(second).isNull());
    EXPECT_TRUE(doc.insertBefore(second, doc.firstChild()).isNull());
    EXPECT_TRUE(doc.documentElement().appendChild(second).isNull());
    EXPECT_TRUE(doc.insertBefore(doc.createComment(QStringLiteral("c")), doc.firstChild()).isNull());
    EXPECT_EQ(doc.xml(), QStringLiteral("<?xml version=\"1.0\"?>\r\n<QUELLIS/>\r\n"));
}

// --- Whitespace

struct BlankCase
{
    const char* source;
    // The expected text of the root element alone, so it has no closing line end.
    const char* xml;
    int rootChildren;
};

void PrintTo(const BlankCase& c, std::ostream* os)
{
    *os << c.source;
}

class XmlBlankText : public ::testing::TestWithParam<BlankCase>
{
};

// Compares the text and the number of children, because the text alone would not show an empty
// text node left behind in the tree.
TEST_P(XmlBlankText, WhitespaceOnlyTextIsDroppedOnLoad)
{
    const BlankCase& c = GetParam();
    XmlDocument doc = loaded(QString::fromUtf8(c.source));
    EXPECT_EQ(doc.documentElement().xml(), QString::fromUtf8(c.xml));
    EXPECT_EQ(doc.documentElement().childNodes().size(), c.rootChildren);
}

// Text made up of nothing but white space goes, while " x " keeps its blanks because it holds a
// letter. A CDATA section stays even when it is blank. xml:space="preserve" holds for the element
// and what is below it until a nested xml:space="default" lifts it: in the last row the blank
// inside b is dropped and the one after b stays, which gives the root two children.
INSTANTIATE_TEST_SUITE_P(
    Sources, XmlBlankText,
    ::testing::Values(BlankCase{"<a> <b/>\r\n\t<c/> </a>", "<a><b/><c/></a>", 2},
                      BlankCase{"<a>   </a>", "<a/>", 0}, BlankCase{"<a> x <b/>\n</a>", "<a> x <b/></a>", 2},
                      BlankCase{"<a><![CDATA[ ]]></a>", "<a><![CDATA[ ]]></a>", 1},
                      BlankCase{"<a xml:space=\"preserve\"> <b> </b></a>",
                                "<a xml:space=\"preserve\"> <b> </b></a>", 2},
                      BlankCase{"<a xml:space=\"preserve\"><b xml:space=\"default\"> </b> </a>",
                                "<a xml:space=\"preserve\"><b xml:space=\"default\"/> </a>", 2}));

// copyOf() is run on a document that already has content, so the test covers both the dropping of
// the old tree and the independence of the new one.
TEST(XmlDom, ACopyHoldsTheSameTreeAndChangesApartFromItsSource)
{
    XmlDocument source;
    ASSERT_TRUE(source.loadXML(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Status A='1' B=''><C>t</C></Status>")));
    XmlDocument copy;
    ASSERT_TRUE(copy.loadXML(QStringLiteral("<Old/>")));
    // Taken before the copy: the handle points into the tree that copyOf() replaces and must turn
    // null, not dangle.
    const XmlNode old = copy.documentElement();
    ASSERT_TRUE(copy.copyOf(source));
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(copy.xml(), source.xml());
    EXPECT_EQ(attributeList(copy.firstChild()), QStringLiteral("version=1.0;encoding=ISO-8859-1"));

    // Changes one attribute and one text in the copy, then reads the same places in the source.
    // Nodes shared between the two trees would show "2" and "u" there.
    copy.documentElement().setAttribute(QStringLiteral("B"), QStringLiteral("2"));
    copy.selectSingleNode(QStringLiteral("//C")).setText(QStringLiteral("u"));
    EXPECT_EQ(copy.documentElement().getAttribute(QStringLiteral("B")), QStringLiteral("2"));
    // The source has B='', and a null QString compares equal to an empty one.
    EXPECT_EQ(source.documentElement().getAttribute(QStringLiteral("B")), QString());
    EXPECT_EQ(source.selectSingleNode(QStringLiteral("//C")).text(), QStringLiteral("t"));
}

// The dropping of blank text belongs to parsing. A blank text node that the program creates itself
// is content and has to be written out.
TEST(XmlDom, BlankTextMadeByTheProgramStays)
{
    XmlDocument doc = loaded(QStringLiteral("<a/>"));
    const XmlNode first = doc.documentElement().appendChild(doc.createTextNode(QStringLiteral(" ")));
    const XmlNode second = doc.documentElement().appendChild(doc.createTextNode(QStringLiteral("x")));
    // Adjacent text nodes are not merged: both handles stay usable.
    EXPECT_EQ(doc.documentElement().childNodes().size(), 2);
    EXPECT_EQ(first.nodeValue(), QStringLiteral(" "));
    // Two handles compare equal when they stand for the same node, even though previousSibling()
    // builds a fresh one.
    EXPECT_EQ(second.previousSibling(), first);
    // Written out, the two nodes run together as " x"; the boundary between them exists in the
    // tree alone.
    EXPECT_EQ(doc.documentElement().xml(), QStringLiteral("<a> x</a>"));
}

// --- Names and kinds

struct NameCase
{
    const char* source;
    // Child positions counted from the document: {0, 0} is the first child of the first top-level
    // node.
    std::vector<int> path;
    const char* nodeName;
    const char* baseName;
    XmlNodeType type;
    bool attributeCollection;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.source;
}

class XmlNames : public ::testing::TestWithParam<NameCase>
{
};

// Looks up one node per row by its path and checks its names, its kind and whether it has an
// attribute collection.
TEST_P(XmlNames, NamesKindsAndAttributeCollections)
{
    const NameCase& c = GetParam();
    XmlDocument doc = loaded(QString::fromUtf8(c.source));
    const XmlNode node = xmlDomTestAt(doc, c.path);
    ASSERT_FALSE(node.isNull());
    EXPECT_EQ(node.nodeName(), QString::fromUtf8(c.nodeName));
    EXPECT_EQ(node.baseName(), QString::fromUtf8(c.baseName));
    EXPECT_EQ(node.nodeType(), c.type);
    EXPECT_EQ(node.hasAttributeCollection(), c.attributeCollection);
    // A node without a collection must answer with an empty list, so callers may loop over
    // attributes() without asking first.
    if (!c.attributeCollection) {
        EXPECT_TRUE(node.attributes().isEmpty());
    }
}

// nodeName keeps the prefix and baseName drops it: "p:a" gives "a". Text, comments, CDATA sections
// and the document type have an empty base name, whereas a processing instruction uses its target
// for both. The declaration is a processing instruction too, yet it has an attribute collection
// and an ordinary one such as go does not.
INSTANTIATE_TEST_SUITE_P(
    Sources, XmlNames,
    ::testing::Values(
        NameCase{"<Root/>", {0}, "Root", "Root", XmlNodeType::Element, true},
        NameCase{"<p:a xmlns:p=\"urn:x\"/>", {0}, "p:a", "a", XmlNodeType::Element, true},
        NameCase{"<p:a xmlns:p=\"urn:x\"><p:b/></p:a>", {0, 0}, "p:b", "b", XmlNodeType::Element, true},
        NameCase{"<a xmlns=\"urn:d\"><b/></a>", {0, 0}, "b", "b", XmlNodeType::Element, true},
        NameCase{"<?xml version=\"1.0\"?><a/>", {0}, "xml", "xml", XmlNodeType::ProcessingInstruction, true},
        NameCase{"<a>t</a>", {0, 0}, "#text", "", XmlNodeType::Text, false},
        NameCase{"<a><!--c--></a>", {0, 0}, "#comment", "", XmlNodeType::Comment, false},
        NameCase{"<a><![CDATA[x]]></a>", {0, 0}, "#cdata-section", "", XmlNodeType::CData, false},
        NameCase{"<a><?go now?></a>", {0, 0}, "go", "go", XmlNodeType::ProcessingInstruction, false},
        NameCase{"<!DOCTYPE a><a/>", {0}, "a", "", XmlNodeType::DocumentType, false}));

// Covers namespace declarations, which are listed and edited like attributes although they bind
// prefixes, and the lookup of attributes that carry a prefix.
TEST(XmlDom, AttributeNamesKeepPrefixesAndNamespaceDeclarations)
{
    XmlDocument doc = loaded(QStringLiteral("<a xmlns:p=\"urn:x\" p:x=\"1\" y=\"2\"/>"));
    const QList<XmlNode> attributes = doc.documentElement().attributes();
    ASSERT_EQ(attributes.size(), 3);
    EXPECT_EQ(names(attributes), QStringLiteral("xmlns:p,p:x,y"));
    EXPECT_EQ(attributes[0].baseName(), QStringLiteral("p"));
    EXPECT_EQ(attributes[0].nodeValue(), QStringLiteral("urn:x"));
    EXPECT_EQ(attributes[1].baseName(), QStringLiteral("x"));
    EXPECT_EQ(attributes[1].nodeType(), XmlNodeType::Attribute);
    EXPECT_FALSE(attributes[1].hasAttributeCollection());
    EXPECT_EQ(doc.documentElement().getAttribute(QStringLiteral("p:x")), QStringLiteral("1"));
    // The lookup goes by the full name as written, so "x" does not find "p:x".
    EXPECT_TRUE(doc.documentElement().getAttribute(QStringLiteral("x")).isEmpty());
    EXPECT_EQ(doc.documentElement().parentNode().nodeType(), XmlNodeType::Document);
    EXPECT_EQ(doc.documentElement().parentNode().nodeName(), QStringLiteral("#document"));
    // An attribute is no child of its element, so it has no parent node to report.
    EXPECT_TRUE(attributes[1].parentNode().isNull());

    // Prefixed attributes bind to a declared prefix; xmlns attributes edit the declarations.
    XmlNode root = doc.documentElement();
    root.setAttribute(QStringLiteral("p:z"), QStringLiteral("3"));
    root.setAttribute(QStringLiteral("xmlns:q"), QStringLiteral("urn:q"));
    // Rebinds the existing prefix instead of adding a second declaration. The list checked next
    // shows the order: declarations come first, so xmlns:q stands before p:x although it was set
    // later, and ordinary attributes follow in the order in which they were added.
    root.setAttribute(QStringLiteral("xmlns:p"), QStringLiteral("urn:y"));
    EXPECT_EQ(attributeList(root), QStringLiteral("xmlns:p=urn:y;xmlns:q=urn:q;p:x=1;y=2;p:z=3"));
    root.removeAttribute(QStringLiteral("xmlns:q"));
    EXPECT_EQ(root.xml(), QStringLiteral("<a xmlns:p=\"urn:y\" p:x=\"1\" y=\"2\" p:z=\"3\"/>"));
    // This handle was taken before the edit and still shows the current value of the declaration,
    // urn:y in place of urn:x.
    EXPECT_EQ(attributes[0].nodeValue(), QStringLiteral("urn:y"));
}

// --- Serialisation

struct SerialCase
{
    const char* source;
    const char* xml;
};

void PrintTo(const SerialCase& c, std::ostream* os)
{
    *os << c.source;
}

class XmlSerialisation : public ::testing::TestWithParam<SerialCase>
{
};

// Checks the written form and then that it is stable: parsing it and writing it again must change
// nothing.
TEST_P(XmlSerialisation, WritesTheDomForm)
{
    const SerialCase& c = GetParam();
    XmlDocument doc = loaded(QString::fromUtf8(c.source));
    EXPECT_EQ(doc.xml(), QString::fromUtf8(c.xml));
    // What is written reads back to the same form.
    XmlDocument again = loaded(doc.xml());
    EXPECT_EQ(again.xml(), doc.xml());
}

// In an attribute value a double quote becomes &quot; because values are written in double quotes;
// in text both kinds of quote stay as they are. Character references are resolved on reading and
// written as the characters themselves. The expected text of that row is split before the "A"
// because a C++ hex escape takes in every hex digit that follows, so "\xADA" would be read as one
// escape.
INSTANTIATE_TEST_SUITE_P(
    Sources, XmlSerialisation,
    ::testing::Values(
        SerialCase{"<a x='1' y=\"2\"><b></b>t</a>", "<a x=\"1\" y=\"2\"><b/>t</a>\r\n"},
        SerialCase{"<a x='\"&amp;&lt;&gt;'>&lt;&amp;&gt;\"'</a>",
                   "<a x=\"&quot;&amp;&lt;&gt;\">&lt;&amp;&gt;\"'</a>\r\n"},
        SerialCase{"<!--c--><?pi d?><a/>", "<!--c-->\r\n<?pi d?>\r\n<a/>\r\n"},
        SerialCase{"<a><![CDATA[<b>]]><!-- c --><?t?></a>", "<a><![CDATA[<b>]]><!-- c --><?t?></a>\r\n"},
        SerialCase{"<p:a xmlns:p=\"urn:x\" xmlns=\"urn:d\"><p:b p:c=\"1\"/><d/></p:a>",
                   "<p:a xmlns:p=\"urn:x\" xmlns=\"urn:d\"><p:b p:c=\"1\"/><d/></p:a>\r\n"},
        SerialCase{"<a x=\"&#233;\">&#x4E2D;&#65;</a>", "<a x=\"\xC3\xA9\">\xE4\xB8\xAD"
                                                        "A</a>\r\n"},
        SerialCase{"<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", "<!DOCTYPE a SYSTEM \"a.dtd\">\r\n<a/>\r\n"},
        SerialCase{"<Temperature Temp0='215' Temp1='198' />",
                   "<Temperature Temp0=\"215\" Temp1=\"198\"/>\r\n"}));

// Covers nodes written on their own and the characters that have to be escaped if they are to come
// back unchanged.
TEST(XmlDom, NodeTextsAndValuesThatNeedReferences)
{
    XmlDocument doc = loaded(QStringLiteral("<a x='1'>t</a>"));
    XmlNode root = doc.documentElement();
    // Written alone, an attribute is name="value" without the blank that separates it from the
    // element name inside a tag.
    EXPECT_EQ(root.attributes().value(0).xml(), QStringLiteral("x=\"1\""));
    EXPECT_EQ(root.firstChild().xml(), QStringLiteral("t"));

    // Tabs and line ends in a value survive a round trip; "&" in a value is a character.
    root.setAttribute(QStringLiteral("x"), QStringLiteral("a\tb\nc&d;"));
    root.firstChild().setNodeValue(QStringLiteral("<&>"));
    // A parser turns a raw tab or line feed inside an attribute value into a space, so both are
    // written as references, &#9; and &#10;. The "&" of "&d;" becomes &amp; since it would
    // otherwise read back as a reference to an entity d.
    EXPECT_EQ(root.xml(), QStringLiteral("<a x=\"a&#9;b&#10;c&amp;d;\">&lt;&amp;&gt;</a>"));
    XmlDocument again = loaded(doc.xml());
    EXPECT_EQ(again.documentElement().getAttribute(QStringLiteral("x")), QStringLiteral("a\tb\nc&d;"));
    EXPECT_EQ(again.documentElement().text(), QStringLiteral("<&>"));

    // A fresh document writes nothing.
    XmlDocument empty;
    EXPECT_TRUE(empty.xml().isEmpty());
    EXPECT_FALSE(empty.hasChildNodes());
}

// --- Attributes and text

TEST(XmlDom, AnAttributeNameThatIsNoXmlNameIsRefused)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<a x='1'>t</a>")));
    XmlNode root = doc.documentElement();
    // The names fail for different reasons: empty, a digit first, a blank inside, nothing after
    // the colon, nothing before it, and a markup character. Accepting one of them would produce
    // text that cannot be parsed again.
    for (const char* name : {"", "1x", "a b", "x:", ":x", "<x"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(root.setAttribute(QString::fromLatin1(name), QStringLiteral("2")));
    }
    EXPECT_FALSE(root.firstChild().setAttribute(QStringLiteral("y"), QStringLiteral("2")))
        << "a text node holds no attributes";
    // After seven refused calls the element must be exactly as it was loaded.
    EXPECT_EQ(root.xml(), QStringLiteral("<a x=\"1\">t</a>"));
    EXPECT_TRUE(root.setAttribute(QStringLiteral("x"), QStringLiteral("3")));
    EXPECT_TRUE(root.setAttribute(QStringLiteral("y"), QStringLiteral("4")));
    // Setting an existing attribute keeps its place, and a new one goes to the end.
    EXPECT_EQ(attributeList(root), QStringLiteral("x=3;y=4"));
    EXPECT_TRUE(root.hasAttribute(QStringLiteral("y")));
    EXPECT_EQ(root.getAttribute(QStringLiteral("y")), QStringLiteral("4"));
}

TEST(XmlDom, AttributesKeepTheirOrderThroughEdits)
{
    XmlDocument doc = loaded(QStringLiteral("<a z=\"1\" y=\"2\" x=\"3\"/>"));
    XmlNode root = doc.documentElement();
    EXPECT_EQ(attributeList(root), QStringLiteral("z=1;y=2;x=3"));
    // Taken while the attribute still belongs to the element; the end of the test reads it after
    // its removal.
    const XmlNode z = root.attributes().first();

    // The edits lead from "z=1;y=2;x=3" to "y=20;x=3;w=4": y changes where it stands, w is
    // appended and z leaves. Removing a missing attribute and setting one with a bad name change
    // nothing.
    root.setAttribute(QStringLiteral("y"), QStringLiteral("20"));
    root.setAttribute(QStringLiteral("w"), QStringLiteral("4"));
    root.removeAttribute(QStringLiteral("z"));
    root.removeAttribute(QStringLiteral("missing"));
    root.setAttribute(QStringLiteral("bad name"), QStringLiteral("5"));
    EXPECT_EQ(attributeList(root), QStringLiteral("y=20;x=3;w=4"));
    EXPECT_EQ(root.xml(), QStringLiteral("<a y=\"20\" x=\"3\" w=\"4\"/>"));

    EXPECT_TRUE(root.hasAttribute(QStringLiteral("w")));
    // Attribute names are case-sensitive.
    EXPECT_FALSE(root.hasAttribute(QStringLiteral("W")));
    EXPECT_FALSE(root.hasAttribute(QStringLiteral("z")));
    EXPECT_TRUE(root.getAttribute(QStringLiteral("z")).isEmpty());
    // The removed attribute is still readable.
    EXPECT_EQ(z.nodeName(), QStringLiteral("z"));
    EXPECT_EQ(z.nodeValue(), QStringLiteral("1"));
}

TEST(XmlDom, TextOfASubtreeAndSetTextReplacingTheChildren)
{
    XmlDocument doc = loaded(QStringLiteral("<a>x<b>y<![CDATA[z]]></b><!--c--><?p q?></a>"));
    XmlNode root = doc.documentElement();
    // The text of an element joins the text and CDATA below it in document order, x + y + z. The
    // comment and the processing instruction add nothing, although the instruction has a text of
    // its own, as the check on lastChild() shows.
    EXPECT_EQ(root.text(), QStringLiteral("xyz"));
    const XmlNode b = root.childNodes().value(1);
    EXPECT_EQ(b.text(), QStringLiteral("yz"));
    EXPECT_EQ(root.lastChild().text(), QStringLiteral("q"));

    // The string is taken as characters, not as markup: "<t>" is escaped in the output and no
    // element is created.
    root.setText(QStringLiteral("new <t>"));
    EXPECT_EQ(root.xml(), QStringLiteral("<a>new &lt;t&gt;</a>"));
    EXPECT_EQ(root.childNodes().size(), 1);
    // The replaced children live on and can come back.
    EXPECT_TRUE(b.parentNode().isNull());
    EXPECT_EQ(b.text(), QStringLiteral("yz"));
    EXPECT_FALSE(root.appendChild(b).isNull());
    EXPECT_EQ(root.xml(), QStringLiteral("<a>new &lt;t&gt;<b>y<![CDATA[z]]></b></a>"));

    // An empty text leaves the element without content, so it is written in the short form.
    root.setText(QString());
    EXPECT_EQ(root.xml(), QStringLiteral("<a/>"));
}

// --- XPath

struct XPathCase
{
    // Child positions as xmlDomTestAt() takes them.
    std::vector<int> context; // empty: the document
    const char* expression;
    const char* found; // nodeName=value or name, comma separated
};

void PrintTo(const XPathCase& c, std::ostream* os)
{
    *os << c.expression;
}

class XmlXPath : public ::testing::TestWithParam<XPathCase>
{
};

// Evaluates each expression twice, once for the whole list and once for a single node, and
// requires both to agree.
TEST_P(XmlXPath, SelectsFromTheContextNode)
{
    const XPathCase& c = GetParam();
    // The positions in this source: child 0 of the document is the declaration and child 1 is r,
    // whose children are Name, g and x. The path {1, 1} therefore leads to g.
    XmlDocument doc =
        loaded(QStringLiteral("<?xml version=\"1.0\"?><r><Name v=\"1\"/><g><Name v=\"2\"/></g><x>t</x></r>"));
    const QString expression = QString::fromUtf8(c.expression);
    QList<XmlNode> nodes;
    XmlNode single;
    if (c.context.empty()) {
        nodes = doc.selectNodes(expression);
        single = doc.selectSingleNode(expression);
    } else {
        const XmlNode context = xmlDomTestAt(doc, c.context);
        ASSERT_FALSE(context.isNull());
        nodes = context.selectNodes(expression);
        single = context.selectSingleNode(expression);
    }
    QStringList found;
    // An element with a v attribute is shown by that value, so the two Name elements can be told
    // apart. Other nodes show their own value: "v=1" for an attribute, "#text=t" for a text, and
    // "r=" for the root, which has none.
    for (const XmlNode& n : nodes)
        found << (n.getAttribute(QStringLiteral("v")).isEmpty() ? n.nodeName() + '=' + n.nodeValue()
                                                                : n.nodeName() + '=' + n.getAttribute("v"));
    EXPECT_EQ(found.join(','), QString::fromUtf8(c.found));
    // value(0) of an empty list is a null node, so this also checks that selectSingleNode()
    // returns null when nothing matches.
    EXPECT_EQ(single, nodes.value(0));
}

// From g, "Name" finds its child while "//Name" still searches the whole document. The rows with
// an empty result cover an expression that matches nothing, broken syntax, an empty expression, a
// result that is a number and not a set of nodes, an undeclared prefix, and namespace nodes: each
// gives an empty list instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Expressions, XmlXPath,
    ::testing::Values(XPathCase{{}, "//Name", "Name=1,Name=2"}, XPathCase{{}, "/r/g/Name", "Name=2"},
                      XPathCase{{}, "//@v", "v=1,v=2"}, XPathCase{{}, "//x/text()", "#text=t"},
                      XPathCase{{1, 1}, "Name", "Name=2"}, XPathCase{{1, 1}, "//Name", "Name=1,Name=2"},
                      XPathCase{{1, 1}, "..", "r="}, XPathCase{{}, "//Missing", ""}, XPathCase{{}, "//[", ""},
                      XPathCase{{}, "Name(", ""}, XPathCase{{}, "", ""}, XPathCase{{}, "count(//Name)", ""},
                      XPathCase{{}, "//p:Name", ""}, XPathCase{{}, "//namespace::*", ""}));

// --- Tree edits

TEST(XmlDom, FirstChildOfAnotherDocumentReplacesInPlace)
{
    XmlDocument section = loaded(QStringLiteral("<Date Date=\"\" DayNumber=\"\"/>"));
    XmlDocument answer = loaded(QStringLiteral("<Date Date=\"2024-05-01\" DayNumber=\"3\"><t>x</t></Date>"));
    const XmlNode old = section.firstChild();
    // The parent of the top-level node is the document itself, so this replaces the root through
    // an ordinary node handle. replaceChild() returns the node that was taken out, as the next
    // check shows.
    const XmlNode replaced = section.firstChild().parentNode().replaceChild(answer.firstChild(), old);
    EXPECT_EQ(replaced, old);
    EXPECT_EQ(section.xml(), QStringLiteral("<Date Date=\"2024-05-01\" DayNumber=\"3\"><t>x</t></Date>\r\n"));
    // The answer is copied, not moved; the old node stays readable.
    EXPECT_EQ(answer.xml(), section.xml());
    // Equal text but different nodes: each document owns its own copy.
    EXPECT_NE(section.firstChild(), answer.firstChild());
    EXPECT_EQ(old.xml(), QStringLiteral("<Date Date=\"\" DayNumber=\"\"/>"));
    EXPECT_TRUE(old.parentNode().isNull());

    // Appended to an empty document, a foreign root is copied in as well.
    XmlDocument empty;
    const XmlNode copy = empty.appendChild(answer.documentElement());
    EXPECT_EQ(copy, empty.documentElement());
    EXPECT_NE(copy, answer.documentElement());
    EXPECT_EQ(empty.xml(), answer.xml());
}

// Follows one child list through a chain of edits. Each step starts from the list the step before
// left, so the order of the lines matters.
TEST(XmlDom, InsertMoveRemoveAndReinsert)
{
    XmlDocument doc = loaded(QStringLiteral("<a><b/><c/></a>"));
    XmlNode root = doc.documentElement();
    XmlNode b = root.firstChild();
    const XmlNode c = root.lastChild();

    const XmlNode d = root.insertBefore(doc.createElement(QStringLiteral("d")), c);
    EXPECT_EQ(names(root.childNodes()), QStringLiteral("b,d,c"));
    // c already has a place, so it is taken out before it goes in: "b,d,c" becomes "c,b,d", with
    // no second c.
    EXPECT_EQ(root.insertBefore(c, b), c); // a move
    EXPECT_EQ(names(root.childNodes()), QStringLiteral("c,b,d"));
    // A null reference node means "at the end", which makes this the same as an append.
    EXPECT_EQ(root.insertBefore(doc.createComment(QStringLiteral("k")), XmlNode()).nodeName(),
              QStringLiteral("#comment"));
    // c leaves the front and takes the place of d, so "c,b,d,#comment" becomes "b,c,#comment". d
    // is returned and now has no parent.
    EXPECT_EQ(root.replaceChild(c, d), d); // moves c into d's place
    EXPECT_EQ(names(root.childNodes()), QStringLiteral("b,c,#comment"));
    EXPECT_EQ(root.removeChild(b), b);
    // Both nodes are detached at this point. A subtree outside the document can still be edited,
    // and the later append brings b back together with d.
    EXPECT_EQ(b.appendChild(d), d);
    EXPECT_EQ(root.xml(), QStringLiteral("<a><c/><!--k--></a>"));
    EXPECT_EQ(root.appendChild(b), b);
    EXPECT_EQ(root.xml(), QStringLiteral("<a><c/><!--k--><b><d/></b></a>"));
    EXPECT_EQ(d.parentNode(), b);
    EXPECT_EQ(b.previousSibling().nodeName(), QStringLiteral("#comment"));
    EXPECT_TRUE(b.nextSibling().isNull());
}

TEST(XmlDom, CloneNodeDeepAndShallow)
{
    XmlDocument doc = loaded(QStringLiteral("<a x=\"1\"><b>t</b></a>"));
    XmlNode root = doc.documentElement();
    XmlNode deep = root.cloneNode(true);
    XmlNode shallow = root.cloneNode(false);
    EXPECT_EQ(deep.xml(), QStringLiteral("<a x=\"1\"><b>t</b></a>"));
    // A shallow copy leaves out the children but keeps the attributes.
    EXPECT_EQ(shallow.xml(), QStringLiteral("<a x=\"1\"/>"));
    EXPECT_TRUE(deep.parentNode().isNull());
    deep.setAttribute(QStringLiteral("x"), QStringLiteral("2"));
    EXPECT_EQ(root.getAttribute(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_FALSE(root.appendChild(deep).isNull());
    // The clone arrives with x="2" while the original still has x="1", so the two do not share
    // their attributes.
    EXPECT_EQ(root.xml(), QStringLiteral("<a x=\"1\"><b>t</b><a x=\"2\"><b>t</b></a></a>"));
    // Attributes can be cloned as well; the copy belongs to no element.
    const XmlNode attribute = root.attributes().first().cloneNode(true);
    EXPECT_EQ(attribute.xml(), QStringLiteral("x=\"1\""));
    EXPECT_TRUE(doc.firstChild().cloneNode(true).parentNode().isNull());
}

// One forbidden operation. The function gets the document under test and a second, foreign one,
// and returns the result of its call, which has to be a null node.
struct RefusedEdit
{
    const char* what;
    std::function<XmlNode(XmlDocument&, XmlDocument&)> edit;
};

// Each edit must do more than return null: neither document may change, so a refusal has to come
// before the first pointer is altered.
TEST(XmlDom, EditsThatBreakTheTreeAreRefused)
{
    const std::vector<RefusedEdit> edits = {
        {"a second root", [](XmlDocument& d, XmlDocument&) { return d.appendChild(d.createElement("z")); }},
        {"text beside the root",
         [](XmlDocument& d, XmlDocument&) { return d.appendChild(d.createTextNode("t")); }},
        {"a node into itself",
         [](XmlDocument& d, XmlDocument&) { return d.documentElement().appendChild(d.documentElement()); }},
        {"an ancestor into its child",
         [](XmlDocument& d, XmlDocument&) {
             return d.documentElement().firstChild().appendChild(d.documentElement());
         }},
        {"a reference that is not a child",
         [](XmlDocument& d, XmlDocument&) {
             // firstChild() of the root is b and its firstChild() is the text t, so the reference
             // is a grandchild of the root and not a child.
             XmlNode root = d.documentElement();
             return root.insertBefore(d.createElement("z"), root.firstChild().firstChild());
         }},
        {"a reference of another document",
         [](XmlDocument& d, XmlDocument& o) {
             return d.documentElement().insertBefore(d.createElement("z"), o.documentElement().firstChild());
         }},
        {"removing a grandchild",
         [](XmlDocument& d, XmlDocument&) {
             XmlNode root = d.documentElement();
             return root.removeChild(root.firstChild().firstChild());
         }},
        {"replacing a node of another document",
         [](XmlDocument& d, XmlDocument& o) {
             return d.documentElement().replaceChild(d.createElement("z"), o.documentElement().firstChild());
         }},
        {"an attribute as a child",
         [](XmlDocument& d, XmlDocument&) {
             // The attribute k of b is a node too, but attributes cannot stand among the children
             // of an element.
             XmlNode root = d.documentElement();
             return root.appendChild(root.firstChild().attributes().value(0));
         }},
        {"a child under a text node",
         [](XmlDocument& d, XmlDocument&) {
             return d.documentElement().firstChild().firstChild().appendChild(d.createElement("z"));
         }},
        {"removing the document type",
         [](XmlDocument& d, XmlDocument&) {
             // The source starts with a document type, so firstChild() of the document is that
             // node and not the root.
             return d.documentElement().parentNode().removeChild(d.firstChild());
         }},
        {"a null child",
         [](XmlDocument& d, XmlDocument&) { return d.documentElement().appendChild(XmlNode()); }},
        {"replacing with a null child",
         [](XmlDocument& d, XmlDocument&) {
             XmlNode root = d.documentElement();
             return root.replaceChild(XmlNode(), root.firstChild());
         }},
        {"an element named badly", [](XmlDocument& d, XmlDocument&) { return d.createElement("1a"); }},
    };
    // Both documents are loaded afresh for each edit, so one case cannot change the starting point
    // of the next. The document type and the k attribute in the source are there for the cases
    // that need them.
    for (const RefusedEdit& e : edits) {
        XmlDocument doc = loaded(QStringLiteral("<!DOCTYPE r><r><b k=\"v\">t</b></r>"));
        XmlDocument other = loaded(QStringLiteral("<r><b/></r>"));
        const QString before = doc.xml();
        EXPECT_TRUE(e.edit(doc, other).isNull()) << e.what;
        EXPECT_EQ(doc.xml(), before) << e.what;
        EXPECT_EQ(other.xml(), QStringLiteral("<r><b/></r>\r\n")) << e.what;
    }
}

// --- Encodings

struct EncodingCase
{
    const char* encoding;
    // Serves as the input and also as the exact output expected after saving.
    QByteArray file;
    QString text;
};

// The document in the encoding its declaration names (UTF-8 when none), as the program's writers
// encode what they write.
bool Encoded(const XmlDocument& doc, QByteArray& out)
{
    const XmlNode first = doc.firstChild();
    // The name is checked first because a document without a declaration starts with another node,
    // and an attribute called encoding on that node is plain data. An empty name makes
    // encodeXmlText() keep the UTF-8 bytes.
    const QString encoding =
        first.nodeName() == QLatin1String("xml") ? first.getAttribute(QStringLiteral("encoding")) : QString();
    return platform::encodeXmlText(doc.xml().toUtf8(), encoding.toLatin1(), out);
}

// Loads a file, writes it back and compares bytes. That works because the sources already have the
// form the serialiser writes: double quotes, and a CR LF after each top-level node.
TEST(XmlDom, FilesLoadInTheirDeclaredEncodingAndSaveInIt)
{
    const std::vector<EncodingCase> cases = {
        {"ISO-8859-1",
         QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a t=\"\xE9t\xE9\">caf\xE9</a>\r\n"),
         QStringLiteral("caf\u00E9")},
        {"GB2312",
         QByteArray(
             "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<a t=\"\xC4\xE3\">\xD6\xD0\xCE\xC4</a>\r\n"),
         QStringLiteral("\u4E2D\u6587")},
        {"UTF-8", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a t=\"\">caf\xC3\xA9</a>\r\n"),
         QStringLiteral("caf\u00E9")},
        {"", QByteArray("<a t=\"\">\xE4\xB8\xAD</a>\r\n"), QStringLiteral("\u4E2D")},
    };
    for (const EncodingCase& c : cases) {
        const QString source =
            testsupport::writeFile(testsupport::tempDir() + "/in-" + c.encoding + ".xml", c.file);
        XmlDocument doc;
        ASSERT_TRUE(doc.load(source)) << c.encoding << ": " << doc.parseError().reason.toStdString();
        EXPECT_EQ(doc.documentElement().text(), c.text) << c.encoding;
        // In the row without a declaration the first child is the root, which has no encoding
        // attribute, so both sides are empty.
        EXPECT_EQ(doc.firstChild().getAttribute(QStringLiteral("encoding")), QString::fromLatin1(c.encoding));
        QByteArray encoded;
        ASSERT_TRUE(Encoded(doc, encoded)) << c.encoding;
        EXPECT_EQ(encoded, c.file) << c.encoding;
    }
    XmlDocument gb;
    // Reads the file that the loop above wrote for GB2312, to check a decoded attribute value as
    // well as text.
    ASSERT_TRUE(gb.load(testsupport::tempDir() + "/in-GB2312.xml"));
    EXPECT_EQ(gb.documentElement().getAttribute(QStringLiteral("t")), QStringLiteral("\u4F60"));
}

TEST(XmlDom, CharactersTheEncodingLacksAreSavedAsReferences)
{
    XmlDocument doc = loaded(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"\u4E2D\">\u4E2D\u00E9</a>"));
    QByteArray encoded;
    ASSERT_TRUE(Encoded(doc, encoded));
    const QString path = testsupport::writeFile(testsupport::tempDir() + "/latin.xml", encoded);
    // U+4E2D is 20013 in decimal and does not exist in Latin-1, so it is written as a numeric
    // reference. U+00E9 does exist there and becomes the single byte E9.
    EXPECT_EQ(
        encoded,
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a x=\"&#20013;\">&#20013;\xE9</a>\r\n"));
    XmlDocument again;
    ASSERT_TRUE(again.load(path));
    // The parser resolves the reference, so nothing is lost although the encoding lacks the
    // character.
    EXPECT_EQ(again.documentElement().text(), QStringLiteral("\u4E2D\u00E9"));
    EXPECT_EQ(again.documentElement().getAttribute(QStringLiteral("x")), QStringLiteral("\u4E2D"));
}

// A QString holds decoded characters, so the encoding its declaration names must not be applied a
// second time. It is kept merely as an attribute, for use when the document is saved.
TEST(XmlDom, LoadXmlReadsTheTextAsUnicodeWhateverTheDeclarationSays)
{
    XmlDocument doc;
    ASSERT_TRUE(
        doc.loadXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\u00E9\u4E2D</a>")));
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("\u00E9\u4E2D"));
    EXPECT_EQ(doc.firstChild().getAttribute(QStringLiteral("encoding")), QStringLiteral("ISO-8859-1"));
    // UTF-16 is the sharper case: a parser that believed it would take the bytes in pairs and
    // fail.
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00E9</a>")));
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("\u00E9"));
}

TEST(XmlDom, UnknownEncodingsFailToLoadAndToSave)
{
    XmlDocument doc;
    const QString path = testsupport::writeFile(testsupport::tempDir() + "/odd.xml",
                                                "<?xml version=\"1.0\" encoding=\"X-NO-SUCH\"?><a/>");
    // Loading from a file needs a converter for the declared encoding, and there is none by this
    // name.
    EXPECT_FALSE(doc.load(path));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.parseError().reason.isEmpty());

    // The same text loads from a string, where nothing has to be converted. The failure then comes
    // later, when the text is to be encoded.
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"X-NO-SUCH\"?><a/>")));
    QByteArray encoded;
    EXPECT_FALSE(Encoded(doc, encoded));
}

// The byte-order mark decides before the declaration, which an editor saving as Unicode leaves.
TEST(XmlDom, AByteOrderMarkDecidesTheEncodingWhateverTheDeclarationNames)
{
    const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"\u00E9\">\u20AC \u00C9</a>");
    // encode() returns a lazy result that is converted when a QByteArray is built from it. That is
    // done here, while the encoder still exists.
    auto utf16 = [&](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    const struct
    {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 LE mark", utf16(QStringConverter::Utf16LE)},
        {"UTF-16 BE mark", utf16(QStringConverter::Utf16BE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        XmlDocument doc;
        // If the declared Latin-1 won, the UTF-8 form of U+20AC would be read as three characters,
        // and the UTF-16 forms would not even parse as markup.
        ASSERT_TRUE(doc.loadBytes(c.bytes)) << doc.parseError().reason.toStdString();
        EXPECT_EQ(doc.documentElement().text(), QStringLiteral("\u20AC \u00C9"));
        EXPECT_EQ(doc.documentElement().getAttribute(QStringLiteral("t")), QStringLiteral("\u00E9"));
    }
}

TEST(XmlDom, AFileDeclaredLatin1IsReadAsWindows1252)
{
    // Several spellings of the same encoding, as each has to be recognised and not just the
    // official one.
    for (const char* name : {"ISO-8859-1", "iso-8859-1", "ISO_8859-1", "latin1"}) {
        SCOPED_TRACE(name);
        const QString path = testsupport::writeFile(testsupport::tempDir() + "/cp1252.xml",
                                                    "<?xml version='1.0' encoding='" + QByteArray(name) +
                                                        "'?>\r\n<a t=\"\x80\">\x80\x9C\xE9</a>");
        XmlDocument doc;
        ASSERT_TRUE(doc.load(path)) << doc.parseError().reason.toStdString();
        // In windows-1252 the byte 80 is U+20AC and 9C is U+0153. Strict Latin-1 would give the
        // control characters U+0080 and U+009C, while E9 is the same in both.
        EXPECT_EQ(doc.documentElement().text(), QStringLiteral("\u20AC\u0153\u00E9"));
        EXPECT_EQ(doc.documentElement().getAttribute(QStringLiteral("t")), QStringLiteral("\u20AC"));
        // The declaration keeps the name as the file spelt it, although the bytes were read by
        // another code page.
        EXPECT_EQ(doc.firstChild().getAttribute(QStringLiteral("encoding")), QString::fromLatin1(name));
    }
}

// Every byte of the code page reads as the parser's own windows-1252 converter reads it, in text
// and in attribute values; a byte the code page leaves undefined still fails the load.
TEST(XmlDom, ALatinOneFileReadsAsTheConverterReadsWindows1252)
{
    // Hides the helper of the same name: this one loads bytes under a chosen encoding and leaves
    // the result to the caller, since some of the loads have to fail.
    const auto loaded = [](const QByteArray& encoding, const QByteArray& body, XmlDocument& doc) {
        return doc.loadBytes("<?xml version='1.0' encoding='" + encoding + "'?>\r\n" + body);
    };
    QByteArray all;
    // Collects the upper half of the code page without its five undefined bytes, 128 - 5 = 123
    // bytes. They are placed between stretches of plain ASCII in the body, so changes from one
    // kind to the other are covered as well.
    for (int c = 0x80; c <= 0xFF; ++c)
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) all.append(char(c));
    const QByteArray body = "<a t=\"x" + all + "\">plain " + all + " end<b>\xE9</b></a>";
    XmlDocument latin;
    XmlDocument converted;
    ASSERT_TRUE(loaded("ISO-8859-1", body, latin)) << latin.parseError().reason.toStdString();
    ASSERT_TRUE(loaded("windows-1252", body, converted)) << converted.parseError().reason.toStdString();
    EXPECT_EQ(latin.documentElement().xml(), converted.documentElement().xml());
    // Each byte becomes one QChar, so the value has the 123 characters and the leading x. A byte
    // that was lost or doubled would change the length.
    EXPECT_EQ(latin.documentElement().getAttribute(QStringLiteral("t")).size(), all.size() + 1);

    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        XmlDocument doc;
        // The cast to uchar in the message keeps these bytes from being printed as negative
        // numbers.
        EXPECT_FALSE(loaded("ISO-8859-1", QByteArray("<a>x") + undefined + "</a>", doc))
            << int(uchar(undefined));
        EXPECT_FALSE(doc.parseError().reason.isEmpty());
    }
}

// D6 D0 is a valid GB2312 character, but FF cannot be the second byte of a pair. One bad pair
// fails the whole load instead of being replaced or skipped.
TEST(XmlDom, BytesInvalidInTheDeclaredEncodingFailToLoadWithTheParsersReason)
{
    const QString path =
        testsupport::writeFile(testsupport::tempDir() + "/badgb.xml",
                               "<?xml version='1.0' encoding='GB2312'?>\r\n<a>\xD6\xD0\xD6\xFF</a>");
    XmlDocument doc;
    EXPECT_FALSE(doc.load(path));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.parseError().reason.isEmpty());
    EXPECT_TRUE(doc.documentElement().isNull());
}

TEST(XmlDom, DeclarationsOfTheInternalSubsetAreSeen)
{
    // What counts is a declaration inside the brackets. An external DTD, empty brackets or a
    // comment between them declare nothing here, while elements, attribute lists, both kinds of
    // entity and notations do.
    const struct
    {
        const char* doctype;
        bool declares;
    } cases[] = {
        {"", false},
        {"<!DOCTYPE a SYSTEM \"a.dtd\">", false},
        {"<!DOCTYPE a SYSTEM \"a.dtd\" []>", false},
        {"<!DOCTYPE a [<!-- only a comment -->]>", false},
        {"<!DOCTYPE a [<!ELEMENT a ANY>]>", true},
        {"<!DOCTYPE a [<!ATTLIST a k CDATA \"1\">]>", true},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]>", true},
        {"<!DOCTYPE a [<!ENTITY % p \"x\">]>", true},
        {"<!DOCTYPE a [<!NOTATION n SYSTEM \"n\">]>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doctype);
        XmlDocument doc;
        // Entities are allowed because the row that declares a general entity would otherwise be
        // refused before it could be examined.
        ASSERT_TRUE(doc.loadXML(QString::fromLatin1(c.doctype) + QStringLiteral("<a/>"),
                                platform::XmlEntities::Allowed))
            << doc.parseError().reason.toStdString();
        EXPECT_EQ(doc.hasInternalSubsetDeclarations(), c.declares);
    }
    EXPECT_FALSE(XmlDocument().hasInternalSubsetDeclarations());
}

// Latin-1 under its usual names is written without the converter; under another of its names
// (CP819) the converter writes it: both give the same bytes and the same outcome for every input.
TEST(XmlDom, LatinOneIsWrittenAsTheConverterWritesIt)
{
    // U+00FF is the last character that Latin-1 has and U+0100 the first that it lacks, so the
    // second input covers both sides of the limit, along with a character outside the basic plane.
    // The byte arrays are malformed UTF-8, where both ways have to agree on the outcome.
    const QByteArray inputs[] = {
        "plain ascii <&>",
        QStringLiteral("caf\u00E9 \u00FF\u0100 \u20AC \U0001F600 end").toUtf8(),
        QByteArray("\xC3"),             // cut short
        QByteArray("a\x80") + 'b',      // a lone continuation byte
        QByteArray("\xC0\xAF"),         // overlong
        QByteArray("\xED\xA0\x80"),     // a surrogate
        QByteArray("\xF4\x90\x80\x80"), // beyond Unicode
        QByteArray("\xC3(x"),           // a bad second byte
        QByteArray(),
    };
    for (const QByteArray& input : inputs) {
        for (const char* name : {"ISO-8859-1", "iso8859-1", "LATIN1", "ISO_8859-1"}) {
            // Both buffers start with old content. For the empty input this shows that a success
            // replaces the output instead of leaving or extending it.
            QByteArray fast = "stale";
            QByteArray converted = "stale";
            const bool fastOk = platform::encodeXmlText(input, name, fast);
            const bool convertedOk = platform::encodeXmlText(input, "CP819", converted);
            EXPECT_EQ(fastOk, convertedOk) << name << " " << input.toHex().constData();
            // The output is compared after success alone; what a failed call leaves in it is not
            // laid down here.
            if (fastOk && convertedOk) {
                EXPECT_EQ(fast, converted) << name << " " << input.toHex().constData();
            }
        }
    }
}

TEST(XmlDom, TheSaveEncoderWritesWhatTheEncodingLacksAsReferences)
{
    QByteArray out;
    // 20AC is 8364 in decimal. The "<" passes through untouched because the encoder is given
    // finished markup and must not escape it again.
    ASSERT_TRUE(platform::encodeXmlText(QStringLiteral("\u00E9\u20AC\u4E2D<").toUtf8(), "ISO-8859-1", out));
    EXPECT_EQ(out, QByteArray("\xE9&#8364;&#20013;<"));
    ASSERT_TRUE(platform::encodeXmlText(QStringLiteral("\u4E2D\u20AC").toUtf8(), "GB2312", out));
    EXPECT_EQ(out, QByteArray("\xD6\xD0&#8364;"));
    // No encoding name means UTF-8, so the bytes come out as they went in.
    ASSERT_TRUE(platform::encodeXmlText("caf\xC3\xA9", "", out));
    EXPECT_EQ(out, QByteArray("caf\xC3\xA9"));
    EXPECT_FALSE(platform::encodeXmlText("a", "X-NO-SUCH", out));

    // The markup the encoder takes, as bytes.
    XmlDocument doc = loaded(QStringLiteral("<a k=\"&amp;\u4E2D\">x &lt; \u00E9<b/></a>"));
    // The UTF-8 form must match the text form byte for byte, since callers may use either one.
    EXPECT_EQ(doc.documentElement().xmlUtf8(), doc.documentElement().xml().toUtf8());
    EXPECT_EQ(doc.documentElement().xmlUtf8(),
              QStringLiteral("<a k=\"&amp;\u4E2D\">x &lt; \u00E9<b/></a>").toUtf8());
    EXPECT_TRUE(XmlNode().xmlUtf8().isEmpty());
}

// --- DTD validation

const QByteArray kDtd = "<!ELEMENT QUELLIS (SECTEURS)>\n"
                        "<!ELEMENT SECTEURS (SECTEUR)>\n"
                        "<!ELEMENT SECTEUR (SCT_NOM?)>\n"
                        "<!ATTLIST SECTEUR SCT_ID CDATA #REQUIRED SCT_KIND (1|2) \"1\">\n"
                        "<!ELEMENT SCT_NOM (#PCDATA)>\n";

struct DtdCase
{
    const char* source;
    bool valid;
    // Has to occur in the reason when the document is invalid; a valid row leaves it empty.
    const char* messagePart;
};

// The document read as the import's first reading reads it: validated against the DTD its document
// type names (the head read before it, as the import puts that document type into the prolog).
platform::XmlParseError validated(const QByteArray& document, const QByteArray& head = QByteArray())
{
    // The reader is drained without looking at what it delivers. A violation can stand anywhere in
    // the document, so parseError() is asked once next() has nothing more to give.
    platform::XmlTableReader reader(true);
    EXPECT_TRUE(reader.open(head, document, 0, platform::XmlStreamDecoding::AsDeclared));
    while (reader.next()) {
    }
    return reader.parseError();
}

QByteArray docTypeNaming(const QString& dtd)
{
    // The path is written as an encoded URL because a system identifier is a URI: the blank in
    // "Installed Folder" becomes %20.
    return "<!DOCTYPE QUELLIS SYSTEM \"" + QUrl::fromLocalFile(dtd).toEncoded() + "\">\r\n";
}

TEST(XmlDom, TheImportsReadingValidatesAgainstTheDtdItsDocumentTypeNames)
{
    const QString dtd = testsupport::writeFile(testsupport::tempDir() + "/Installed Folder/app.dtd", kDtd);
    const QByteArray head = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n" + docTypeNaming(dtd);
    // The first two rows are valid, the second with white space between elements, which a content
    // model of elements allows. The others break one rule each: the required SCT_ID is missing,
    // SCT_KIND is neither 1 nor 2, SECTEURS holds two SECTEUR where one is allowed, an undeclared
    // element appears, and the root is not the element the document type names.
    const std::vector<DtdCase> cases = {
        {"<QUELLIS><SECTEURS><SECTEUR SCT_ID=\"1\"><SCT_NOM>n</SCT_NOM></SECTEUR></SECTEURS></QUELLIS>", true,
         ""},
        {"<QUELLIS>\r\n  <SECTEURS>\r\n    <SECTEUR SCT_ID=\"1\" SCT_KIND=\"2\"/>\r\n  "
         "</SECTEURS>\r\n</QUELLIS>",
         true, ""},
        {"<QUELLIS><SECTEURS><SECTEUR/></SECTEURS></QUELLIS>", false, "SCT_ID"},
        {"<QUELLIS><SECTEURS><SECTEUR SCT_ID=\"1\" SCT_KIND=\"5\"/></SECTEURS></QUELLIS>", false, "SCT_KIND"},
        {"<QUELLIS><SECTEURS><SECTEUR SCT_ID=\"1\"/><SECTEUR SCT_ID=\"2\"/></SECTEURS></QUELLIS>", false,
         "SECTEURS"},
        {"<QUELLIS><SECTEURS><SECTEUR SCT_ID=\"1\"><OTHER/></SECTEUR></SECTEURS></QUELLIS>", false, "OTHER"},
        {"<SECTEURS><SECTEUR SCT_ID=\"1\"/></SECTEURS>", false, "root and DTD name do not match"},
    };
    for (const DtdCase& c : cases) {
        const platform::XmlParseError error = validated(head + c.source);
        EXPECT_EQ(error.errorCode == 0, c.valid) << c.source;
        if (c.valid)
            EXPECT_TRUE(error.reason.isEmpty()) << error.reason.toStdString();
        else
            EXPECT_TRUE(error.reason.contains(QString::fromUtf8(c.messagePart)))
                << error.reason.toStdString();
    }

    // Without a document type line of its own, the document type put before it decides.
    const QByteArray bare = "<QUELLIS><SECTEURS><SECTEUR SCT_ID=\"1\"/></SECTEURS></QUELLIS>";
    // Here the document type goes in as the separate head, whereas the loop above has it inside
    // the document. Both routes must reach the DTD.
    const platform::XmlParseError error = validated(bare, docTypeNaming(dtd));
    EXPECT_EQ(error.errorCode, 0) << error.reason.toStdString();

    // A DTD that cannot be read or parsed fails with a reason.
    const QString broken =
        testsupport::writeFile(testsupport::tempDir() + "/broken.dtd", "<!ELEMENT QUELLIS (");
    // The document is the one that has just passed, so an error can come from the DTD alone.
    for (const QString& unusable : {testsupport::tempDir() + "/missing.dtd", broken}) {
        const platform::XmlParseError refused = validated(bare, docTypeNaming(unusable));
        EXPECT_NE(refused.errorCode, 0) << unusable.toStdString();
        EXPECT_FALSE(refused.reason.isEmpty()) << unusable.toStdString();
    }
}

TEST(XmlDom, LoadingNeverReadsTheNamedDtd)
{
    // The DTD gives the attribute d a default value. If loading read the DTD, the parser could add
    // d to the element, so d serves as the sign that the file was opened.
    const QString dtd = testsupport::writeFile(testsupport::tempDir() + "/defaults.dtd",
                                               "<!ELEMENT a EMPTY>\n<!ATTLIST a d CDATA \"fromDtd\">\n");
    const QString path = testsupport::writeFile(testsupport::tempDir() + "/named.xml",
                                                "<!DOCTYPE a SYSTEM \"" + dtd.toUtf8() + "\"><a/>");
    XmlDocument doc;
    ASSERT_TRUE(doc.load(path));
    EXPECT_FALSE(doc.documentElement().hasAttribute(QStringLiteral("d")));
    // The named DTD is sound: the reading that validates reads it.
    const platform::XmlParseError error = validated(testsupport::readFile(path));
    EXPECT_EQ(error.errorCode, 0) << error.reason.toStdString();
    // The validating read has its own parser and must leave the document loaded earlier as it was.
    EXPECT_FALSE(doc.documentElement().hasAttribute(QStringLiteral("d")));
}

// --- General entities

struct EntityCase
{
    const char* source;
    // Whether the document declares or refers to a general entity. It decides both what the
    // allowing load reports and whether the default load fails.
    bool uses;
    const char* entity = ""; // named by the refusal
};

void PrintTo(const EntityCase& c, std::ostream* os)
{
    *os << c.source;
}

// Has the same name as the option type in platform, which is why the tests write
// platform::XmlEntities in full.
class XmlEntities : public ::testing::TestWithParam<EntityCase>
{
};

TEST_P(XmlEntities, AreRefusedUnlessAllowedAndSeenWhenAllowed)
{
    const EntityCase& c = GetParam();
    const QString secret = testsupport::writeFile(testsupport::tempDir() + "/secret.txt", "TOPSECRETCONTENT");
    QByteArray source = c.source;
    // Puts the real path of the secret file into the rows that refer to it; the other rows contain
    // no such word and stay unchanged.
    source.replace("SECRET_PATH", secret.toUtf8());
    const QString path = testsupport::writeFile(testsupport::tempDir() + "/entities.xml", source);

    XmlDocument allowed;
    // Loading succeeds even where an entity points to a file. The checks below make sure that the
    // reference is not followed: the content of that file must appear neither in the text nor in
    // the written form.
    ASSERT_TRUE(allowed.load(path, platform::XmlEntities::Allowed))
        << c.source << ": " << allowed.parseError().reason.toStdString();
    EXPECT_EQ(allowed.usesGeneralEntities(), c.uses) << c.source;
    // External files are never read into the document.
    EXPECT_FALSE(allowed.documentElement().text().contains(QStringLiteral("TOPSECRETCONTENT")));
    EXPECT_FALSE(allowed.xml().contains(QStringLiteral("TOPSECRETCONTENT")));

    // By default a document using one fails to load, naming the entity.
    XmlDocument refused;
    // The default is checked for files and for strings, because a refusal in one of the two alone
    // would leave a way in through the other.
    EXPECT_EQ(refused.load(path), !c.uses) << c.source;
    EXPECT_EQ(refused.loadXML(QString::fromUtf8(source)), !c.uses) << c.source;
    if (c.uses) {
        EXPECT_EQ(refused.parseError().errorCode, XML_ERR_ENTITY_PROCESSING);
        EXPECT_TRUE(refused.parseError().reason.contains(QStringLiteral("general entity")))
            << refused.parseError().reason.toStdString();
        EXPECT_TRUE(refused.parseError().reason.contains(QString::fromUtf8(c.entity)))
            << refused.parseError().reason.toStdString();
        EXPECT_TRUE(refused.documentElement().isNull());
    }
}

// Declaring a general entity is enough, even if nothing refers to it. An undeclared reference
// counts when an external DTD is named, since that DTD, which is not read, might declare it. The
// five predefined entities, character references and parameter entities (those with %) do not
// count, so such documents load by default.
INSTANTIATE_TEST_SUITE_P(
    Sources, XmlEntities,
    ::testing::Values(
        EntityCase{"<!DOCTYPE a [<!ENTITY e \"x\">]><a/>", true, "'e'"},
        EntityCase{"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", true, "'e'"},
        EntityCase{"<!DOCTYPE a [<!ENTITY e SYSTEM \"SECRET_PATH\">]><a>&e;</a>", true, "'e'"},
        EntityCase{"<!DOCTYPE a [<!NOTATION n SYSTEM \"n\"><!ENTITY f SYSTEM \"f.gif\" NDATA n>]><a/>", true,
                   "'f'"},
        EntityCase{"<!DOCTYPE a SYSTEM \"a.dtd\"><a>&undeclared;</a>", true, "'undeclared'"},
        EntityCase{"<!DOCTYPE a SYSTEM \"a.dtd\"><a><b x=\"&undeclared;\"/></a>", true, "'undeclared'"},
        EntityCase{"<a>&amp;&lt;&gt;&quot;&apos;&#233;&#x41;</a>", false},
        EntityCase{"<a x=\"&amp;&#233;\"/>", false},
        EntityCase{"<!DOCTYPE a [<!ENTITY % p \"x\">]><a/>", false},
        EntityCase{"<!DOCTYPE a [<!ENTITY % p SYSTEM \"SECRET_PATH\"> %p;]><a/>", false},
        EntityCase{"<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", false}, EntityCase{"<a/>", false}));

// --- Entity expansion: documents that are small on disk and huge once their references expand.

// "x" * chars as entity e, referenced refs times in the content or in one attribute value.
QByteArray flatExpansion(int refs, int chars, bool inAttribute)
{
    // The text expands to refs * chars characters, while the source grows only by 3 bytes for each
    // reference and once by chars.
    const QByteArray head = "<!DOCTYPE a [<!ENTITY e \"" + QByteArray(chars, 'x') + "\">]>";
    const QByteArray body = QByteArray("&e;").repeated(refs);
    return head + (inAttribute ? "<a x=\"" + body + "\"/>" : "<a>" + body + "</a>");
}

// Entities of entities, "billion laughs": each level refers ten times to the one below.
QByteArray nestedExpansion(int levels, int leafChars, int refs, bool inAttribute)
{
    QByteArray head = "<!DOCTYPE a [<!ENTITY e0 \"" + QByteArray(leafChars, 'x') + "\">";
    // Starts at 1 because e0 is the leaf. With 9 levels, 3 leaf characters and one reference the
    // text would be 3 * 10^9 characters long, from a source of well under a kilobyte.
    for (int i = 1; i <= levels; ++i)
        head += "<!ENTITY e" + QByteArray::number(i) + " \"" +
                ("&e" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    head += "]>";
    const QByteArray body = ("&e" + QByteArray::number(levels) + ";").repeated(refs);
    return head + (inAttribute ? "<a x=\"" + body + "\"/>" : "<a>" + body + "</a>");
}

// The peak resident memory since the last reset, in kB; the reset is best effort.
void resetPeakMemory()
{
    // On Linux, writing 5 to this file sets the recorded peak back to the current memory use.
    // Where that fails, the older peak stays, and the growth measured from it can come out too
    // small but not too large.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

qint64 peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The line has the form "VmHWM:   12345 kB": six characters are cut off, the rest is trimmed,
    // and the part before the blank is the number. If the line or the file is missing the result
    // is 0.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

struct ExpansionCase
{
    const char* what;
    QByteArray source;
};

// Prints a label and the size, since some of these sources are hundreds of kilobytes long.
void PrintTo(const ExpansionCase& c, std::ostream* os)
{
    *os << c.what << " (" << c.source.size() << " bytes)";
}

class XmlEntityExpansion : public ::testing::TestWithParam<ExpansionCase>
{
};

TEST_P(XmlEntityExpansion, FailsAtLoadWithTheReasonAndLittleMemory)
{
    const ExpansionCase& c = GetParam();
    const QString path = testsupport::writeFile(testsupport::tempDir() + "/expansion.xml", c.source);
    // Done after the source has been built and written, so its own memory is already part of the
    // starting value.
    resetPeakMemory();
    const qint64 before = peakMemoryKb();
    {
        XmlDocument doc;
        EXPECT_FALSE(doc.load(path, platform::XmlEntities::Allowed));
        // Either bound may stop it: the parser's own count of nested references, or the count of
        // all expanded text.
        EXPECT_EQ(doc.parseError().errorCode, XML_ERR_ENTITY_LOOP) << doc.parseError().reason.toStdString();
        EXPECT_FALSE(doc.parseError().reason.isEmpty());
        EXPECT_TRUE(doc.documentElement().isNull());
        EXPECT_TRUE(doc.documentElement().text().isEmpty());

        // The same document object is loaded again from a string. The bound has to hold on that
        // route as well and the failed load before it must not get in the way.
        EXPECT_FALSE(doc.loadXML(QString::fromUtf8(c.source), platform::XmlEntities::Allowed));
        EXPECT_EQ(doc.parseError().errorCode, XML_ERR_ENTITY_LOOP);

        // Not allowed, it stops at the declaration.
        EXPECT_FALSE(doc.load(path));
        EXPECT_EQ(doc.parseError().errorCode, XML_ERR_ENTITY_PROCESSING);
    }
    // The values are in kB, so the limit is 100 MB. The larger flat case would expand to 100,000 *
    // 90,000 = 9 * 10^9 characters; staying below the limit shows that expansion stops early and
    // is not merely reported afterwards.
    EXPECT_LT(peakMemoryKb() - before, 100 * 1024) << "kB more at the peak";
}

// Each shape appears in content and in an attribute, because a parser expands the two at different
// moments. The last two rows have no finite expansion at all: an entity that contains itself, and
// a pair that refer to each other.
INSTANTIATE_TEST_SUITE_P(
    Shapes, XmlEntityExpansion,
    ::testing::Values(
        // 10,000 references to 9,000 characters: 39 KB that read as 90 million characters.
        ExpansionCase{"39 KB, flat, in content", flatExpansion(10000, 9000, false)},
        ExpansionCase{"390 KB, flat, in content", flatExpansion(100000, 90000, false)},
        ExpansionCase{"39 KB, flat, in an attribute", flatExpansion(10000, 9000, true)},
        ExpansionCase{"390 KB, flat, in an attribute", flatExpansion(100000, 90000, true)},
        ExpansionCase{"39 KB, two levels, in content", nestedExpansion(1, 3000, 12000, false)},
        ExpansionCase{"390 KB, two levels, in content", nestedExpansion(1, 30000, 120000, false)},
        ExpansionCase{"39 KB, two levels, in an attribute", nestedExpansion(1, 3000, 12000, true)},
        ExpansionCase{"nine levels, in content", nestedExpansion(9, 3, 1, false)},
        ExpansionCase{"nine levels, in an attribute", nestedExpansion(9, 3, 1, true)},
        ExpansionCase{"an entity that refers to itself", "<!DOCTYPE a [<!ENTITY e \"x&e;\">]><a>&e;</a>"},
        ExpansionCase{"two entities that refer to each other",
                      "<!DOCTYPE a [<!ENTITY e \"&f;\"><!ENTITY f \"&e;\">]><a x=\"&e;\"/>"}));

TEST(XmlDom, AllowedEntitiesWithinTheBoundExpand)
{
    // Two levels, 21 leaves in all: just below the bound.
    const int leaf = int(platform::kMaxEntityExpansionBytes / 21);
    // The leaves add up as follows: &e; stands for ten of them, once in the attribute and once in
    // the content, and b holds one more, 10 + 10 + 1 = 21. The leaf length is the bound divided by
    // 21 and rounded down, so the total cannot go over it.
    const QByteArray source =
        "<!DOCTYPE a [<!ENTITY f \"" + QByteArray(leaf, 'x') +
        "\"><!ENTITY e \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]><a x=\"&e;&amp;\">&e;<b>&f;</b></a>";
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QString::fromUtf8(source), platform::XmlEntities::Allowed))
        << doc.parseError().reason.toStdString();
    // 10 + 1 leaves: the text of an element does not include its attributes.
    EXPECT_EQ(doc.documentElement().text().size(), 11 * leaf);
    EXPECT_EQ(doc.documentElement().getAttribute(QStringLiteral("x")), QString(10 * leaf, 'x') + '&');
    EXPECT_EQ(doc.documentElement().attributes().value(0).nodeValue().size(), 10 * leaf + 1);
    EXPECT_TRUE(doc.usesGeneralEntities());
    // One leaf more and the whole goes over.
    QByteArray over = source;
    over.replace("<b>&f;</b>", "<b>&f;&f;</b>");
    // Guards the test itself: rounding the leaf length down must not make 22 leaves fit, or the
    // refusal expected next would prove nothing.
    ASSERT_GT(22 * leaf, platform::kMaxEntityExpansionBytes);
    EXPECT_FALSE(doc.loadXML(QString::fromUtf8(over), platform::XmlEntities::Allowed));
    EXPECT_EQ(doc.parseError().errorCode, XML_ERR_ENTITY_LOOP);
    EXPECT_TRUE(doc.parseError().reason.contains(QString::number(platform::kMaxEntityExpansionBytes)))
        << doc.parseError().reason.toStdString();
}

// --- Files that are not read

TEST(XmlDom, LoadRefusesWhatIsNotAWholeRegularFile)
{
    for (const testsupport::UnreadableFile& f :
         testsupport::unreadableFiles(testsupport::tempDir() + "/unreadable", platform::kMaxXmlFileBytes)) {
        SCOPED_TRACE(f.what.toStdString());
        // The document has content beforehand, so the last check in the loop shows that a refused
        // load also drops what was there.
        XmlDocument doc = loaded(QStringLiteral("<before/>"));
        EXPECT_FALSE(doc.load(f.path));
        EXPECT_EQ(doc.parseError().errorCode, XML_IO_LOAD_ERROR);
        // The reason has to name the path, so that a message shown to the user tells which file
        // was meant.
        EXPECT_TRUE(doc.parseError().reason.contains(f.path)) << doc.parseError().reason.toStdString();
        EXPECT_TRUE(doc.documentElement().isNull());
    }
}

TEST(XmlDom, LoadXmlRefusesATextLargerThanAFileItWouldRead)
{
    // One byte over in characters of one byte, and in characters of two bytes in UTF-8 that are
    // fewer than the bound: the bound counts the bytes.
    const struct
    {
        // The tags around the text add 7 bytes. In the first row (bound - 6) + 7 is one byte over.
        // In the second, each character takes two bytes, so half the bound in characters fills it
        // and the tags push it over.
        QChar c;
        qsizetype count;
    } rows[] = {
        {QChar(u'x'), platform::kMaxXmlTextBytes - 6},
        {QChar(u'\u00E9'), platform::kMaxXmlTextBytes / 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.c.unicode()));
        XmlDocument doc = loaded(QStringLiteral("<before/>"));
        EXPECT_FALSE(doc.loadXML(QStringLiteral("<a>") + QString(row.count, row.c) + QStringLiteral("</a>")));
        // Being too large is reported with this code although no allocation has failed.
        EXPECT_EQ(doc.parseError().errorCode, XML_ERR_NO_MEMORY);
        EXPECT_TRUE(doc.documentElement().isNull());
    }
}

// --- Depth: trees built through the DOM have no depth limit

TEST(XmlDom, TreesOfAnyDepthSerialiseCloneAndFree)
{
    // Deep enough that a method calling itself once per level would risk running out of stack.
    // Writing, collecting text, cloning, copying to another document and freeing are all run on
    // such a tree.
    const int depth = 100000;
    const QString expected = QStringLiteral("<e>").repeated(depth) + QStringLiteral("leaf<x/>") +
                             QStringLiteral("</e>").repeated(depth);
    XmlDocument other;
    {
        XmlDocument doc;
        // The first element is created here, so the loop adds depth - 1 more. n moves down with
        // each step and ends at the innermost element.
        XmlNode n = doc.appendChild(doc.createElement(QStringLiteral("e")));
        for (int i = 1; i < depth; ++i)
            n = n.appendChild(doc.createElement(QStringLiteral("e")));
        n.appendChild(doc.createTextNode(QStringLiteral("leaf")));
        n.appendChild(doc.createElement(QStringLiteral("x")));
        XmlNode root = doc.documentElement();
        EXPECT_EQ(doc.xml(), expected + QStringLiteral("\r\n"));
        EXPECT_EQ(root.text(), QStringLiteral("leaf"));

        const XmlNode clone = root.cloneNode(true);
        EXPECT_EQ(clone.xml(), expected);
        EXPECT_EQ(clone.text(), QStringLiteral("leaf"));
        EXPECT_EQ(root.cloneNode(false).xml(), QStringLiteral("<e/>"));
        // Into another document: copied there.
        ASSERT_FALSE(other.appendChild(clone).isNull());
        // A removed deep subtree stays alive with its document, and goes with it.
        const XmlNode removed = root.removeChild(root.firstChild());
        // The outermost <e> and </e> are missing from the removed part, 3 + 4 = 7 characters.
        EXPECT_EQ(removed.xml().size(), expected.size() - 7);
        EXPECT_EQ(doc.xml(), QStringLiteral("<e/>\r\n"));
    }
    // The source document has been destroyed by now, so the copy must not refer to anything it
    // owned.
    EXPECT_EQ(other.xml(), expected + QStringLiteral("\r\n"));
    EXPECT_TRUE(other.loadXML(QStringLiteral("<a/>"))); // drops the deep copy
}

// --- Malformed input

struct MalformedCase
{
    const char* source;
    int line; // 0: not checked
};

void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.source;
}

class XmlMalformed : public ::testing::TestWithParam<MalformedCase>
{
};

// Starts from a document with content and a handle into it, and checks that a failed parse reports
// an error, leaves the document empty and turns the handle null.
TEST_P(XmlMalformed, FailsWithAParseErrorAndAnEmptyDocument)
{
    const MalformedCase& c = GetParam();
    XmlDocument doc = loaded(QStringLiteral("<ok a=\"1\"/>"));
    // Taken before the failing load, to see later that it does not point into freed nodes.
    XmlNode before = doc.documentElement();
    EXPECT_FALSE(doc.loadXML(QString::fromUtf8(c.source)));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.parseError().reason.isEmpty());
    EXPECT_GE(doc.parseError().line, 1);
    if (c.line) {
        EXPECT_EQ(doc.parseError().line, c.line);
    }
    EXPECT_TRUE(doc.documentElement().isNull());
    EXPECT_TRUE(doc.childNodes().isEmpty());
    EXPECT_TRUE(doc.xml().isEmpty());
    // Handles into the dropped content answer nothing.
    EXPECT_TRUE(before.isNull());
    EXPECT_TRUE(before.getAttribute(QStringLiteral("a")).isEmpty());
    // An edit through such a handle has to be refused as well, even though the new child belongs
    // to a live document.
    EXPECT_TRUE(before.appendChild(doc.createElement(QStringLiteral("x"))).isNull());

    // The failure must not stick: a later good load clears the code and the reason.
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<again/>")));
    EXPECT_EQ(doc.parseError().errorCode, 0);
    EXPECT_TRUE(doc.parseError().reason.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sources, XmlMalformed,
                         ::testing::Values(MalformedCase{"", 0}, MalformedCase{"<a>", 0},
                                           MalformedCase{"<a></b>", 1}, MalformedCase{"<a x=1/>", 1},
                                           MalformedCase{"plain text", 1}, MalformedCase{"<a/><b/>", 1},
                                           MalformedCase{"<p:a/>", 1}, MalformedCase{"<a>&foo;</a>", 1},
                                           MalformedCase{"<a>\n\n<b></a>", 3},
                                           MalformedCase{"<?xml version=\"1.0\"?>\n<a>", 0},
                                           MalformedCase{"<a>\x01</a>", 1},
                                           MalformedCase{"<a><?xml version=\"1.0\"?></a>", 1},
                                           MalformedCase{"<a x=\"1\" x=\"2\"/>", 1}));

TEST(XmlDom, MissingFileFailsToLoad)
{
    XmlDocument doc;
    EXPECT_FALSE(doc.load(testsupport::tempDir() + "/nothing.xml"));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.parseError().reason.isEmpty());
    EXPECT_TRUE(doc.documentElement().isNull());
}

// libxml2 prints its messages to stderr unless it is given other handlers. The test points the
// file descriptor at a file, which also catches output that goes past the C++ streams.
TEST(XmlDom, LibxmlNeverWritesToStderr)
{
    const QString capture = testsupport::tempDir() + "/stderr.txt";
    // Flushed before the switch so that output already waiting goes to the real stderr and not
    // into the capture.
    fflush(stderr);
    // Keeps a second descriptor for the real stderr; without it the redirection could not be
    // undone.
    const int saved = dup(STDERR_FILENO);
    const int fd = open(capture.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    dup2(fd, STDERR_FILENO);
    {
        // Each call provokes a message from another part of the library: crossed tags, an
        // undeclared prefix, an undeclared entity, a bad XPath expression, an unknown encoding, a
        // document that violates its DTD, and a DTD that cannot be parsed. The results do not
        // matter here and are ignored.
        XmlDocument doc;
        doc.loadXML(QStringLiteral("<a><b></a>"));
        doc.loadXML(QStringLiteral("<p:a/>"));
        doc.loadXML(QStringLiteral("<!DOCTYPE a SYSTEM \"a.dtd\"><a>&undeclared;</a>"));
        doc.selectNodes(QStringLiteral("//[bad"));
        doc.load(testsupport::writeFile(testsupport::tempDir() + "/enc.xml",
                                        "<?xml version=\"1.0\" encoding=\"X-NO\"?><a/>"));
        const QString dtd = testsupport::writeFile(testsupport::tempDir() + "/v.dtd", "<!ELEMENT b EMPTY>");
        doc.loadXML(QStringLiteral("<a><c/></a>"));
        validated("<a><c/></a>", "<!DOCTYPE a SYSTEM \"" + QUrl::fromLocalFile(dtd).toEncoded() + "\">");
        const QString bad = testsupport::writeFile(testsupport::tempDir() + "/bad.dtd", "<!ELEMENT");
        validated("<a><c/></a>", "<!DOCTYPE a SYSTEM \"" + QUrl::fromLocalFile(bad).toEncoded() + "\">");
    }
    // Has to come before the descriptor is restored, otherwise buffered messages would reach the
    // real stderr and the capture would look empty.
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(fd);
    EXPECT_EQ(testsupport::readFile(capture), QByteArray());
}

// --- Null and moved handles

TEST(XmlDom, NullHandlesAnswerNothing)
{
    XmlNode n;
    EXPECT_TRUE(n.isNull());
    EXPECT_FALSE(bool(n));
    EXPECT_EQ(n.nodeType(), XmlNodeType::Invalid);
    EXPECT_TRUE(n.nodeName().isEmpty());
    EXPECT_TRUE(n.baseName().isEmpty());
    EXPECT_TRUE(n.nodeValue().isEmpty());
    EXPECT_TRUE(n.text().isEmpty());
    EXPECT_TRUE(n.xml().isEmpty());
    EXPECT_TRUE(n.parentNode().isNull());
    EXPECT_TRUE(n.firstChild().isNull());
    EXPECT_TRUE(n.lastChild().isNull());
    EXPECT_TRUE(n.nextSibling().isNull());
    EXPECT_TRUE(n.previousSibling().isNull());
    EXPECT_FALSE(n.hasChildNodes());
    EXPECT_TRUE(n.childNodes().isEmpty());
    EXPECT_FALSE(n.hasAttributeCollection());
    EXPECT_TRUE(n.attributes().isEmpty());
    EXPECT_FALSE(n.hasAttribute(QStringLiteral("a")));
    EXPECT_TRUE(n.getAttribute(QStringLiteral("a")).isEmpty());
    EXPECT_TRUE(n.selectSingleNode(QStringLiteral("//a")).isNull());
    EXPECT_TRUE(n.selectNodes(QStringLiteral("//a")).isEmpty());
    EXPECT_TRUE(n.cloneNode(true).isNull());
    // Edits on a null handle have no effect; the test needs them simply to return.
    n.setAttribute(QStringLiteral("a"), QStringLiteral("1"));
    n.removeAttribute(QStringLiteral("a"));
    n.setText(QStringLiteral("t"));
    n.setNodeValue(QStringLiteral("t"));
    XmlDocument doc = loaded(QStringLiteral("<a/>"));
    // The child is the root of a real document. A refused call must not take it out of its place
    // first, which the comparison at the end confirms.
    EXPECT_TRUE(n.appendChild(doc.documentElement()).isNull());
    EXPECT_TRUE(n.insertBefore(doc.documentElement(), XmlNode()).isNull());
    EXPECT_TRUE(n.replaceChild(doc.documentElement(), XmlNode()).isNull());
    EXPECT_TRUE(n.removeChild(doc.documentElement()).isNull());
    EXPECT_TRUE(doc.documentElement().removeChild(XmlNode()).isNull());
    EXPECT_EQ(doc.xml(), QStringLiteral("<a/>\r\n"));
}

TEST(XmlDom, HandlesFollowAMovedDocument)
{
    XmlDocument first = loaded(QStringLiteral("<a><b/></a>"));
    const XmlNode b = first.documentElement().firstChild();
    // The handle b was taken from first. After the move it must lead into second, and its parent
    // must equal the root found there.
    XmlDocument second(std::move(first));
    EXPECT_EQ(b.parentNode(), second.documentElement());
    EXPECT_FALSE(second.documentElement().appendChild(second.createElement(QStringLiteral("c"))).isNull());
    EXPECT_EQ(second.xml(), QStringLiteral("<a><b/><c/></a>\r\n"));
    // The emptied document answers nothing and can load again.
    EXPECT_TRUE(first.xml().isEmpty()); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(first.documentElement().isNull());
    EXPECT_FALSE(first.usesGeneralEntities());
    // A document that has been moved from is empty but not unusable: it can take new content.
    EXPECT_TRUE(first.loadXML(QStringLiteral("<z/>")));
    EXPECT_EQ(first.documentElement().nodeName(), QStringLiteral("z"));
}

} // namespace
