// The prolog read by its markup alone: the declaration's end, the document type with its subset
// past comments and instructions (quotes in them included), a text of nothing but prolog, the
// subset's comments and instructions, and the tables found where the parser would find them.
#include "platform/XmlProlog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The return value is the offset just past the declaration and the out-parameter the offset just
// past a byte order mark; without either, both are 0. White space after the declaration is not
// skipped: "<?xml version='1.0'?>" is 21 bytes long, so the second case gives 21 with the line
// break still ahead, and the three bytes of the mark make it 24 in the third.
TEST(XmlProlog, ThePrologStartsAfterTheMarkAndTheDeclaration)
{
    const struct
    {
        const char* label;
        QByteArray text;
        qsizetype begin;
        // -1 stands for a declaration that opens but has no "?>"; begin is still expected to be
        // set then.
        qsizetype end;
    } cases[] = {
        {"no declaration", "<QUELLIS/>", 0, 0},
        {"a declaration", "<?xml version='1.0'?>\r\n<QUELLIS/>", 0, 21},
        {"a mark and a declaration", "\xEF\xBB\xBF<?xml version='1.0'?><Q/>", 3, 24},
        {"a declaration that does not end", "<?xml version='1.0'", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // No case expects -5, so a call that returned without writing begin would fail the check
        // below, also in the case whose result is -1.
        qsizetype begin = -5;
        EXPECT_EQ(platform::xmlPrologStart(c.text, begin), c.end);
        EXPECT_EQ(begin, c.begin);
    }
}

TEST(XmlProlog, TheDocumentTypeIsFoundPastCommentsAndInstructionsWithItsSubset)
{
    const struct
    {
        const char* label;
        QByteArray text;
        // False both when there is no document type ahead of the first element and when a comment,
        // the subset or the document type itself is never closed.
        bool found;
        QByteArray declaration; // what start to end holds
        QByteArray subset;      // null: none
    } cases[] = {
        {"none", "<!-- c --><QUELLIS/>", false, {}, {}},
        {"without a subset",
         " <!-- c --><?pi x?>\r\n<!DOCTYPE QUELLIS SYSTEM \"q.dtd\"><QUELLIS/>",
         true,
         "<!DOCTYPE QUELLIS SYSTEM \"q.dtd\">",
         {}},
        {"an empty subset", "<!DOCTYPE QUELLIS []><QUELLIS/>", true, "<!DOCTYPE QUELLIS []>", ""},
        {"a '>' and a ']' in the system literal", "<!DOCTYPE Q SYSTEM \"a>]b\" [<!-- x -->]><Q/>", true,
         "<!DOCTYPE Q SYSTEM \"a>]b\" [<!-- x -->]>", "<!-- x -->"},
        {"a lone quote in a comment and an instruction of the subset",
         "<!DOCTYPE Q [<!-- it's --><?pi don't?>]><Q/>", true, "<!DOCTYPE Q [<!-- it's --><?pi don't?>]>",
         "<!-- it's --><?pi don't?>"},
        {"an element first", "<Q/><!DOCTYPE Q>", false, {}, {}},
        {"a document type that does not end", "<!DOCTYPE Q [<!-- x -->", false, {}, {}},
        {"a comment of the subset that does not end", "<!DOCTYPE Q [<!-- x ]>", false, {}, {}},
        {"a comment before it that does not end", "<!-- x <!DOCTYPE Q>", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        platform::XmlDocType docType;
        // An ASSERT, because the offsets read below mean something only if the search ended as
        // expected; a mismatch ends the whole test, and the trace names the case.
        ASSERT_EQ(platform::findXmlDocType(c.text, 0, docType), c.found);
        if (!c.found) continue;
        EXPECT_EQ(c.text.mid(docType.start, docType.end - docType.start), c.declaration);
        // QByteArray compares a null and an empty array as equal, so the next check alone could
        // not tell "[]", an empty subset, from a document type without brackets, a null one.
        EXPECT_EQ(docType.subset.isNull(), c.subset.isNull());
        EXPECT_EQ(docType.subset, c.subset);
        if (!c.subset.isNull()) {
            // subsetAt is an offset into the whole text, just past the '['. In "<!DOCTYPE Q [" the
            // bracket is at 12, so the subset begins at 13.
            EXPECT_EQ(c.text.mid(docType.subsetAt, c.subset.size()), c.subset);
        }
    }
}

TEST(XmlProlog, ATextOfNothingButPrologHoldsNoElement)
{
    const struct
    {
        const char* label;
        QByteArray text;
        // Only the kind of markup counts, not whether the document is well formed: a second
        // document type is accepted, while plain text or anything left unclosed gives false.
        bool nothingElse;
    } cases[] = {
        {"empty", "", true},
        {"blanks, a comment, an instruction", " \r\n<!-- c -->\t<?pi?>\n", true},
        {"a document type", "<!-- c --><!DOCTYPE Q [<!ELEMENT Q ANY>]>\r\n", true},
        {"two document types", "<!DOCTYPE Q><!DOCTYPE R>", true},
        {"an element", "<!-- c --><Q/>", false},
        {"an element past the document type", "<!DOCTYPE Q> <Q/>", false},
        {"a comment that does not end", "<!-- c ", false},
        {"a document type that does not end", "<!DOCTYPE Q [", false},
        {"text", "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(platform::xmlNothingButProlog(c.text, 0), c.nothingElse);
    }
}

TEST(XmlProlog, EachCommentAndInstructionOfTheSubsetOutsideQuotesAndTheRestKept)
{
    // Two decoys sit in quoted values, a comment in double quotes and an instruction in single
    // ones. Only the two pieces of markup between the declarations may be reported.
    const QByteArray subset =
        "<!ENTITY a \"<!-- no -->\"><!-- one --> <?pi two?><!ATTLIST Q x CDATA '<?no?>'>";
    struct Markup
    {
        QByteArray text;
        bool comment;
    };
    std::vector<Markup> found;
    QByteArray kept;
    // The positions handed to the callback are half open, from pos up to but not including end,
    // and are offsets into the subset. Returning true lets the walk go on to the next piece.
    EXPECT_TRUE(platform::eachXmlSubsetCommentAndInstruction(
        subset,
        [&](qsizetype pos, qsizetype end, bool comment) {
            found.push_back({subset.mid(pos, end - pos), comment});
            return true;
        },
        &kept));
    // Stops the test before found[0] and found[1] are read if fewer pieces came.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text, QByteArray("<!-- one -->"));
    EXPECT_TRUE(found[0].comment);
    EXPECT_EQ(found[1].text, QByteArray("<?pi two?>"));
    EXPECT_FALSE(found[1].comment);
    // Only the reported pieces are cut out. The blank that stood between them stays, which is why
    // one space separates the two declarations.
    EXPECT_EQ(kept, QByteArray("<!ENTITY a \"<!-- no -->\"> <!ATTLIST Q x CDATA '<?no?>'>"));

    // One that does not end runs to the subset's end; a callback that refuses stops the walk.
    const QByteArray unended = "<?pi <!-- x";
    // The "<!--" lies inside the open instruction, so it starts no comment of its own: a single
    // call covering 0 to 11 is expected, and its false becomes the result of the walk.
    int calls = 0;
    EXPECT_FALSE(
        platform::eachXmlSubsetCommentAndInstruction(unended, [&](qsizetype pos, qsizetype end, bool) {
            ++calls;
            EXPECT_EQ(pos, 0);
            EXPECT_EQ(end, unended.size());
            return false;
        }));
    EXPECT_EQ(calls, 1);
}

// A table is an element directly under the root, and its rows are its own direct child elements.
// Comments, instructions, CDATA sections and quoted attribute values each hold something shaped
// like a tag here, and none of it may open, close or count as an element.
TEST(XmlProlog, TablesAndTheirRowsAreFoundByTheirMarkupWhateverLooksLikeATagElsewhere)
{
    const QByteArray text = "<?xml version='1.0'?><!DOCTYPE QUELLIS [<!-- <FAKE> -->]>"
                            "<QUELLIS><!-- <NOT/> --><A x=\"1>2\"><ROW v='</A>'/><![CDATA[<B>]]></A>"
                            "<?pi <C/>?><EMPTY/>\r\n<D><ROW/><ROW><X>1</X><Y/></ROW></D></QUELLIS>";
    std::vector<platform::XmlTableRange> tables;
    ASSERT_TRUE(platform::findXmlTables(text, 0, tables));
    ASSERT_EQ(tables.size(), 3u);
    const char* const names[] = {"A", "EMPTY", "D"};
    const QByteArray spans[] = {"<A x=\"1>2\"><ROW v='</A>'/><![CDATA[<B>]]></A>", "<EMPTY/>",
                                "<D><ROW/><ROW><X>1</X><Y/></ROW></D>"};
    // A has one row, as the "<B>" in its CDATA is text; D has two, as X and Y lie a level deeper,
    // inside the second row.
    const int rows[] = {1, 0, 2};
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].name, QLatin1String(names[i]));
        EXPECT_EQ(tables[i].rows, rows[i]);
        EXPECT_EQ(text.mid(tables[i].start, tables[i].end - tables[i].start), spans[i]);
    }
    // In turn: an end tag that does not match the open element, elements never closed, an
    // attribute value without its closing quote, an end tag with nothing open, and a comment that
    // swallows the rest. Only the result is checked, as tables still holds the entries found
    // above.
    for (const QByteArray& broken : {QByteArray("<Q><A></Q>"), QByteArray("<Q><A>"), QByteArray("<Q><A x='>"),
                                     QByteArray("</Q>"), QByteArray("<Q><!-- x</Q>")}) {
        SCOPED_TRACE(broken.constData());
        EXPECT_FALSE(platform::findXmlTables(broken, 0, tables));
    }
}

} // namespace
