/*
 * Finds the parts of an XML text by scanning bytes for markup, building no tree. Small helpers
 * match an opening, find the matching close and skip blanks, comments and instructions; the public
 * functions combine them. Results are offsets into the caller's bytes, and -1 from a helper means
 * that a construct does not end, which the callers turn into their own failure. A caller usually
 * takes the end of the declaration from xmlPrologStart and passes it as the start of the other
 * scans. No state is kept between calls.
 */
#include "platform/XmlProlog.h"

#include <cstring>

namespace platform {

namespace {

const QByteArray kDocTypeOpen = QByteArrayLiteral("<!DOCTYPE");

// Where the markup construct that starts at "from" ends (just after its closing text); -1 when it
// does not end.
qsizetype EndOf(const QByteArray& bytes, qsizetype from, const char* closing)
{
    // Callers pass a position after the opening text, so that the dashes of "<!-->" do not also
    // serve as its close.
    const qsizetype at = bytes.indexOf(closing, from);
    return at < 0 ? -1 : at + qsizetype(qstrlen(closing));
}

// A view, not a QByteArray: the scans call this at every "<" of a whole file.
bool At(const QByteArray& bytes, qsizetype pos, QByteArrayView markup)
{
    // The size is compared first, so a text shorter than the markup is never read past its end.
    return bytes.size() - pos >= markup.size() &&
           std::memcmp(bytes.constData() + pos, markup.constData(), size_t(markup.size())) == 0;
}

// Past the blanks, comments and processing instructions from pos: where the first other byte
// stands (the text's size when none); -1 when a comment or an instruction does not end.
qsizetype PastMisc(const QByteArray& bytes, qsizetype pos)
{
    // A -1 from EndOf ends the loop and is returned as it is.
    while (pos >= 0 && pos < bytes.size()) {
        const char c = bytes.at(pos);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            ++pos;
        else if (At(bytes, pos, "<!--"))
            pos = EndOf(bytes, pos + 4, "-->");
        else if (At(bytes, pos, "<?"))
            pos = EndOf(bytes, pos + 2, "?>");
        else
            break;
    }
    return pos;
}

// The document type whose "<!DOCTYPE" stands at pos: up to the ">" outside quotes and outside
// the internal subset.
bool ReadDocType(const QByteArray& bytes, qsizetype pos, XmlDocType& docType)
{
    docType.start = pos;
    char quote = 0;
    // -1 before a subset, its offset while inside it, and -2 once it has closed. For "<!DOCTYPE a
    // [x]>" at 0 the subset starts at 13 and the declaration ends at 16.
    qsizetype subsetStart = -1;
    for (qsizetype i = pos + kDocTypeOpen.size(); i < bytes.size(); ++i) {
        const char d = bytes.at(i);
        // In the internal subset, a comment or a processing instruction may hold a lone quote.
        const bool inSubset = subsetStart >= 0 && !quote;
        if (inSubset && (At(bytes, i, "<!--") || At(bytes, i, "<?"))) {
            const qsizetype markupEnd =
                bytes.at(i + 1) == '!' ? EndOf(bytes, i + 4, "-->") : EndOf(bytes, i + 2, "?>");
            if (markupEnd < 0) return false;
            // One less, because the loop's own step then lands on the first byte after the markup.
            i = markupEnd - 1;
        } else if (quote) {
            if (d == quote) quote = 0;
        } else if (d == '"' || d == '\'') {
            quote = d;
        } else if (d == '[' && subsetStart < 0) {
            subsetStart = i + 1;
        } else if (d == ']' && subsetStart >= 0) {
            docType.subset = bytes.mid(subsetStart, i - subsetStart);
            // Keeps "[]" apart from a document type without a subset, whose subset stays null.
            if (docType.subset.isNull()) docType.subset = QByteArray("");
            docType.subsetAt = subsetStart;
            // Negative again, so the next unquoted ">" ends the declaration; one inside the subset
            // does not.
            subsetStart = -2;
        } else if (d == '>' && subsetStart < 0) {
            docType.end = i + 1;
            return true;
        }
    }
    return false;
}

} // namespace

qsizetype xmlPrologStart(const QByteArray& bytes, qsizetype& begin)
{
    // A byte-order mark stays first.
    begin = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (!At(bytes, begin, "<?xml")) return begin;
    return EndOf(bytes, begin + 5, "?>");
}

bool findXmlDocType(const QByteArray& bytes, qsizetype from, XmlDocType& docType)
{
    // Cleared first, so nothing of an earlier result remains when no document type is found.
    docType = XmlDocType();
    const qsizetype pos = PastMisc(bytes, from);
    return pos >= 0 && At(bytes, pos, kDocTypeOpen) && ReadDocType(bytes, pos, docType);
}

bool xmlNothingButProlog(const QByteArray& text, qsizetype from)
{
    // An empty text, or one of blanks alone, passes: the position reaches the end without meeting
    // another byte.
    qsizetype pos = PastMisc(text, from);
    while (pos >= 0 && pos < text.size()) {
        XmlDocType docType;
        if (!At(text, pos, kDocTypeOpen) || !ReadDocType(text, pos, docType)) return false;
        pos = PastMisc(text, docType.end);
    }
    return pos >= 0;
}

bool eachXmlSubsetCommentAndInstruction(const QByteArray& subset,
                                        const std::function<bool(qsizetype, qsizetype, bool)>& markup,
                                        QByteArray* kept)
{
    qsizetype pos = 0;
    char quote = 0;
    while (pos < subset.size()) {
        const char c = subset.at(pos);
        // Inside a quoted literal "<!--" and "<?" are plain text, so both tests need quote to be
        // unset.
        const bool comment = !quote && At(subset, pos, "<!--");
        const bool instruction = !quote && !comment && At(subset, pos, "<?");
        if (comment || instruction) {
            qsizetype end = comment ? EndOf(subset, pos + 4, "-->") : EndOf(subset, pos + 2, "?>");
            if (end < 0) end = subset.size();
            // For "a<!--x-->b" the callback gets 1, 9 and true, and kept receives "ab".
            if (!markup(pos, end, comment)) return false;
            pos = end;
            continue;
        }
        if (quote && c == quote)
            quote = 0;
        else if (!quote && (c == '"' || c == '\''))
            quote = c;
        // Appended without clearing, so what kept already holds stays in front.
        if (kept) *kept += c;
        ++pos;
    }
    return true;
}

bool findXmlTables(const QByteArray& text, qsizetype from, std::vector<XmlTableRange>& tables)
{
    tables.clear();
    // The number of open elements: 1 inside the document element, 2 inside a table.
    // "<r><t><a/></t></r>" gives one table t from 3 to 14 with one row.
    int depth = 0;
    qsizetype p = from;
    const qsizetype size = text.size();
    while ((p = text.indexOf('<', p)) >= 0) {
        if (At(text, p, "<!--")) {
            p = EndOf(text, p + 4, "-->");
        } else if (At(text, p, "<?")) {
            p = EndOf(text, p + 2, "?>");
        } else if (At(text, p, "<![CDATA[")) {
            p = EndOf(text, p + 9, "]]>");
        } else if (At(text, p, kDocTypeOpen)) {
            XmlDocType docType;
            p = ReadDocType(text, p, docType) ? docType.end : -1;
        } else if (At(text, p, "</")) {
            const qsizetype close = text.indexOf('>', p);
            // An end tag with nothing open fails; names are not compared, only the depth is
            // counted.
            if (close < 0 || depth == 0) return false;
            // Tested before the depth drops: at 2, this tag closes the table added last.
            if (depth == 2) tables.back().end = close + 1;
            --depth;
            p = close + 1;
        } else {
            // Looks for the tag's end outside quotes, since an attribute value may hold ">".
            qsizetype q = p + 1;
            char quote = 0;
            for (; q < size; ++q) {
                const char c = text.at(q);
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (q >= size) return false;
            const bool empty = text.at(q - 1) == '/';
            // Only direct children of a table count as rows; deeper elements change the depth
            // alone.
            if (depth == 2) ++tables.back().rows;
            if (depth == 1) {
                qsizetype nameEnd = p + 1;
                while (nameEnd < q && !std::strchr(" \t\r\n/>", text.at(nameEnd)))
                    ++nameEnd;
                // An empty table such as "<t/>" ends with its own tag; for another, -1 stands
                // until its end tag is met.
                tables.push_back(
                    {QString::fromLatin1(text.mid(p + 1, nameEnd - p - 1)), p, empty ? q + 1 : -1});
            }
            if (!empty) ++depth;
            p = q + 1;
        }
        if (p < 0) return false;
    }
    // Elements still open at the end mean failure; a text without elements succeeds with no
    // tables.
    return depth == 0;
}

} // namespace platform
