// Reading one attribute out of a driver answer and laying XML out for display.
#include "support/FakeErrorDisplay.h"
#include "support/RegisteredTexts.h"
#include "support/TestEnvironment.h"

#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "platform/PromptService.h"
#include "platform/XmlDom.h"

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;
using testsupport::ShownError;

namespace {

// Expected as the module in each record, whichever of the procedures reported the failure.
const QString kModule = QStringLiteral("mdlFunctions");

// One search and its outcome. An empty element means that any element may supply the attribute;
// otherwise only elements of that name count.
struct AttributeCase
{
    const char* name;
    const char* xml;
    const char* attribute;
    const char* element;
    const char* expected;
    // Error numbers shown, one list each, in order.
    std::vector<int> shown;
};

// GoogleTest finds this by argument lookup and prints the case name in its output instead of the
// raw bytes of the struct.
void PrintTo(const AttributeCase& c, std::ostream* os)
{
    *os << c.name;
}

class GetAttributeValueFromXMLTest : public ::testing::TestWithParam<AttributeCase>
{
};

TEST_P(GetAttributeValueFromXMLTest, ReadsDepthFirst)
{
    const AttributeCase& c = GetParam();
    // Needed as long as the test runs, because the description of error 20098 is itself looked up
    // with GetResString.
    const testsupport::RegisteredTexts texts;
    FakeErrorDisplay display;
    EXPECT_EQ(mdlFunctions::GetAttributeValueFromXML(QString::fromUtf8(c.xml), QString::fromUtf8(c.attribute),
                                                     QString::fromUtf8(c.element)),
              QString::fromUtf8(c.expected));
    // Asserted, not just expected, since the loop below indexes both lists by the same i.
    ASSERT_EQ(display.shown.size(), int(c.shown.size()));
    for (size_t i = 0; i < c.shown.size(); ++i) {
        ASSERT_EQ(display.shown.at(i).size(), 1);
        const ShownError& e = display.shown.at(i).at(0);
        EXPECT_EQ(e.number, c.shown[i]);
        EXPECT_EQ(e.module, kModule);
        EXPECT_EQ(e.procedure, QStringLiteral("GetAttributeValueFromXML"));
        if (e.number == 20098) {
            EXPECT_EQ(e.description, mdlResources::GetResString(20098));
        }
    }
}

const int kInvalid = 20098;
// The number for using an object that is not there. It arises when the search starts on a node
// without attributes, such as a leading comment.
const int kNoAttributes = vb::errObjectNotSet;

// A node is tried first, then its children, then its next sibling: in ElementBeforeItsChildren, A
// has no X, so its child C gives "3" before B is reached. An empty value ends the search on the
// root but not in a child, where the next sibling is still tried. With an element name given, a
// leading comment is passed by without reading its attributes, so nothing is shown, yet the Root
// after it is not searched either.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetAttributeValueFromXMLTest,
    ::testing::Values(
        AttributeCase{"NamesIgnoreCase", "<Temperature Temp0='215' Temp1='198' />", "temp1", "", "198", {}},
        AttributeCase{"MissingAttribute", "<Temperature Temp0='215' Temp1='198' />", "Temp2", "", "", {}},
        AttributeCase{"FirstElementInDocumentOrder", "<Root><A X='1'/><B X='2'/></Root>", "X", "", "1", {}},
        AttributeCase{"EmptyValueOnTheRootWins", "<Root X=''><A X='1'/></Root>", "X", "", "", {}},
        AttributeCase{"EmptyValueInAChildDoesNotStop", "<Root><A X=''/><B X='2'/></Root>", "X", "", "2", {}},
        AttributeCase{
            "ElementBeforeItsChildren", "<Root><A Y='0'><C X='3'/></A><B X='2'/></Root>", "X", "", "3", {}},
        AttributeCase{"NamedElement", "<Root X='0'><A X='1'/><B X='2'/></Root>", "X", "B", "2", {}},
        AttributeCase{"NamedElementIgnoresCase", "<Root X='0'><A><b X='4'/></A></Root>", "x", "B", "4", {}},
        AttributeCase{"NamedElementAbsent", "<Root X='0'><A X='1'/><B X='2'/></Root>", "X", "C", "", {}},
        AttributeCase{"NamedRoot", "<Root X='0'><A X='1'/></Root>", "X", "root", "0", {}},
        AttributeCase{"TextChildrenAreSkipped", "<Root>text<A X='5'/>more</Root>", "X", "", "5", {}},
        AttributeCase{"EntitiesAreDecoded", "<A X='a&amp;b &lt;c&gt;'/>", "X", "", "a&b <c>", {}},
        AttributeCase{"EmptyTextSaysNothing", "", "X", "", "", {}},
        AttributeCase{"NotXml", "this is no XML", "X", "", "", {kInvalid}},
        AttributeCase{"UnclosedElement", "<Root><A X='1'></Root>", "X", "", "", {kInvalid}},
        AttributeCase{"TwoRoots", "<A X='1'/><B X='2'/>", "X", "", "", {kInvalid}},
        // A comment child is searched as a text of its own, which is no document: shown, then skipped.
        AttributeCase{
            "CommentChildShownThenSkipped", "<Root><!--note--><B X='2'/></Root>", "X", "", "2", {kInvalid}},
        AttributeCase{
            "CDataChildShownThenSkipped", "<Root><![CDATA[x]]><B X='2'/></Root>", "X", "", "2", {kInvalid}},
        // The search starts at the document's first child: a leading comment has no attributes.
        AttributeCase{"LeadingComment", "<!--c--><Root X='1'/>", "X", "", "", {kNoAttributes}},
        AttributeCase{"LeadingCommentWithElementName", "<!--c--><Root X='1'/>", "X", "Root", "", {}},
        // ... and a declaration is that first child, with only its own attributes and no children.
        AttributeCase{"LeadingDeclaration", "<?xml version='1.0'?><Root X='1'/>", "X", "", "", {}},
        AttributeCase{
            "DeclarationAttribute", "<?xml version='1.0'?><Root X='1'/>", "VERSION", "", "1.0", {}}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.name); });

// One layout and its outcome. ownLines puts each attribute on a line of its own, one tab deeper
// than its element; skipRoot drops the root's own tag and lays its children out from level 0.
struct FormatCase
{
    const char* name;
    const char* xml;
    bool ownLines;
    bool skipRoot;
    const char* expected;
    // Procedures whose failure was shown, one list each, in order.
    std::vector<const char*> shown;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class GetFormattedXMLStringTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(GetFormattedXMLStringTest, LaysOutEveryNode)
{
    const FormatCase& c = GetParam();
    const testsupport::RegisteredTexts texts;
    FakeErrorDisplay display;
    EXPECT_EQ(mdlFunctions::GetFormattedXMLString(QString::fromUtf8(c.xml), c.ownLines, c.skipRoot),
              QString::fromUtf8(c.expected));
    ASSERT_EQ(display.shown.size(), int(c.shown.size()));
    for (size_t i = 0; i < c.shown.size(); ++i) {
        ASSERT_EQ(display.shown.at(i).size(), 1);
        const ShownError& e = display.shown.at(i).at(0);
        EXPECT_EQ(e.procedure, QString::fromLatin1(c.shown[i]));
        EXPECT_EQ(e.module, kModule);
        // The two procedures fail for different reasons. GetFormattedXMLString reports text that
        // is no document, with 20098, and FormattedXMLNode reports a child it cannot treat as an
        // element. The latter loses only that child, and the rest is still laid out.
        if (e.procedure == QLatin1String("GetFormattedXMLString")) {
            EXPECT_EQ(e.number, 20098);
            EXPECT_EQ(e.description, mdlResources::GetResString(20098));
        } else {
            EXPECT_EQ(e.number, vb::errObjectNotSet);
        }
    }
}

// Tabs follow the depth: in DeeperLevels, c sits at level 2 and gets two tabs, and its attribute y
// gets three. Elements end with a line break, and skipRoot adds one more between pieces, which
// makes the empty line; a child that gives nothing adds no such gap. A root without children is
// laid out even with skipRoot, and then without a closing line break. Empty text is a failure
// here, while the attribute search accepts it silently.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetFormattedXMLStringTest,
    ::testing::Values(
        FormatCase{"AttributesOnOwnLines",
                   "<a x='1' y='2'><b/>t</a>",
                   true,
                   false,
                   "<a\r\n\tx=\"1\"\r\n\ty=\"2\">\r\n\t<b/>\r\n\tt\r\n</a>\r\n",
                   {}},
        FormatCase{"AttributesOnOneLine",
                   "<a x='1' y='2'><b/>t</a>",
                   false,
                   false,
                   "<a x=\"1\" y=\"2\">\r\n\t<b/>\r\n\tt\r\n</a>\r\n",
                   {}},
        // The text child of the root is not an element: shown, and it contributes nothing.
        FormatCase{"SkipRoot", "<a x='1' y='2'><b/>t</a>", true, true, "<b/>\r\n", {"FormattedXMLNode"}},
        FormatCase{"SkipRootWithoutChildren", "<a x='1'/>", true, true, "<a x=\"1\"/>", {}},
        FormatCase{"DeeperLevels",
                   "<a><b><c y='1'/></b></a>",
                   true,
                   false,
                   "<a>\r\n\t<b>\r\n\t\t<c\r\n\t\t\ty=\"1\"/>\r\n\t</b>\r\n</a>\r\n",
                   {}},
        FormatCase{"SkipRootSeparatesPiecesByAnEmptyLine",
                   "<r><a/><b z='&amp;'/></r>",
                   false,
                   true,
                   "<a/>\r\n\r\n<b z=\"&amp;\"/>\r\n",
                   {}},
        FormatCase{"CommentInsideContributesNothing",
                   "<a><!--x--><b/></a>",
                   false,
                   false,
                   "<a>\r\n\t<b/>\r\n</a>\r\n",
                   {"FormattedXMLNode"}},
        // The declaration is the document's first child and is laid out with its own attributes.
        FormatCase{"Declaration",
                   "<?xml version='1.0'?><a/>",
                   false,
                   false,
                   "<xml version=\"1.0\"/>\r\n\r\n<a/>\r\n",
                   {}},
        FormatCase{"NotXml", "<a><b></a>", true, false, "", {"GetFormattedXMLString"}},
        FormatCase{"EmptyText", "", true, false, "", {"GetFormattedXMLString"}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(XmlHelpersTest, FormattedXMLNodeIndentsFromTheGivenLevel)
{
    FakeErrorDisplay display;
    platform::XmlDocument document;
    ASSERT_TRUE(document.loadXML(QStringLiteral("<Status A='1'><Bit N='0'/>on</Status>")));
    // Level 2 puts two tabs before Status and three before its children. The text "on" is laid out
    // because its parent element handles it.
    EXPECT_EQ(
        mdlFunctions::FormattedXMLNode(document.documentElement(), 2, false),
        QStringLiteral("\t\t<Status A=\"1\">\r\n\t\t\t<Bit N=\"0\"/>\r\n\t\t\ton\r\n\t\t</Status>\r\n"));
    // The same text node passed in directly is not an element, so the result is empty and one
    // failure is shown.
    EXPECT_EQ(mdlFunctions::FormattedXMLNode(document.documentElement().lastChild(), 0, false), QString());
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().at(0).procedure, QStringLiteral("FormattedXMLNode"));
}

// The forms that hand the failure back: the document's own failure comes back in err and is not
// shown; what a child's search or layout shows on its own is still shown there.
TEST(XmlHelpersTest, TheErrFormsHandTheFailureBackInsteadOfShowingIt)
{
    const testsupport::RegisteredTexts texts;
    struct Row
    {
        const char* xml;
        const char* expected;
        int number;          // handed back, 0 for none
        const char* shownBy; // the procedure that still showed a failure, "" for none
    };
    // The last row shows both channels at once: the comment child's own search fails and is shown,
    // yet the outer search goes on to B, finds "2" and hands back no error.
    const Row attributes[] = {
        {"<Status BatteryLife='true' />", "true", 0, ""},
        {"", "", 0, ""},
        {"this is no XML", "", kInvalid, ""},
        {"<!--c--><Root X='1'/>", "", kNoAttributes, ""},
        {"<Root><!--note--><B BatteryLife='2'/></Root>", "2", 0, "GetAttributeValueFromXML"},
    };
    for (const Row& row : attributes) {
        SCOPED_TRACE(row.xml);
        // A new display for each row, so that what one row shows is not counted against the next.
        FakeErrorDisplay display;
        vb::Err err;
        EXPECT_EQ(mdlFunctions::GetAttributeValueFromXML(QString::fromUtf8(row.xml),
                                                         QStringLiteral("batterylife"), QString(), &err),
                  QString::fromUtf8(row.expected));
        EXPECT_EQ(err.number, row.number);
        if (row.number == kInvalid) {
            EXPECT_EQ(err.description, mdlResources::GetResString(20098));
        }
        // Joined with commas, the names check number, order and origin of the shown failures in
        // one comparison; an empty text means that nothing was shown.
        QStringList shown;
        for (const auto& record : display.records())
            shown.append(record.procedure);
        EXPECT_EQ(shown.join(QLatin1Char(',')), QString::fromLatin1(row.shownBy));
    }
    // These rows run with skipRoot on and attributes on one line. The empty text is handed back as
    // kInvalid here, whereas the attribute rows above expect 0 for it.
    const Row layouts[] = {
        {"<r><a/><b z='1'/></r>", "<a/>\r\n\r\n<b z=\"1\"/>\r\n", 0, ""},
        {"<a><b></a>", "", kInvalid, ""},
        {"", "", kInvalid, ""},
        {"<r><!--x--><b/></r>", "<b/>\r\n", 0, "FormattedXMLNode"},
    };
    for (const Row& row : layouts) {
        SCOPED_TRACE(row.xml);
        FakeErrorDisplay display;
        vb::Err err;
        EXPECT_EQ(mdlFunctions::GetFormattedXMLString(QString::fromUtf8(row.xml), false, true, &err),
                  QString::fromUtf8(row.expected));
        EXPECT_EQ(err.number, row.number);
        QStringList shown;
        for (const auto& record : display.records())
            shown.append(record.procedure);
        EXPECT_EQ(shown.join(QLatin1Char(',')), QString::fromLatin1(row.shownBy));
    }
}

} // namespace
