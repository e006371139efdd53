#pragma once
// The prolog of an XML text read by its markup alone, apart from any parser: the XML declaration,
// the document type with its internal subset, the comments and processing instructions around
// them, and where the document element's children (the tables) lie.
#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace platform {

// Where the prolog's content starts, in begin: after a byte-order mark. Returned: the end of the
// XML declaration (begin when there is none); -1 when the declaration does not end.
qsizetype xmlPrologStart(const QByteArray& bytes, qsizetype& begin);

// A document type declaration: where it starts and ends, its internal subset (null when it has
// none) and where the subset starts.
struct XmlDocType
{
    qsizetype start = -1;
    qsizetype end = -1;
    QByteArray subset;
    qsizetype subsetAt = -1;
};
// The document type of the prolog from "from" on, past blanks, comments and processing
// instructions; false when something else comes first or the declaration does not end.
bool findXmlDocType(const QByteArray& bytes, qsizetype from, XmlDocType& docType);

// Whether the text from "from" on holds nothing but blanks, comments, processing instructions and
// document types: no element at all.
bool xmlNothingButProlog(const QByteArray& text, qsizetype from);

// Each comment and processing instruction of a subset, outside quoted literals, given its offset,
// its end (the subset's end for one that does not end) and whether it is a comment. The walk stops
// where the callback returns false (the result is then false); the other bytes go to kept when it
// is given.
bool eachXmlSubsetCommentAndInstruction(const QByteArray& subset,
                                        const std::function<bool(qsizetype, qsizetype, bool)>& markup,
                                        QByteArray* kept = nullptr);

// Where each child of the document element lies in the text, found by its markup alone: '<' opens
// markup everywhere but in comments, processing instructions, CDATA sections and the document type,
// and '>' ends a tag outside its quoted values, with the elements under it (the rows). False when
// the markup does not close.
struct XmlTableRange
{
    QString name;
    qsizetype start = 0;
    qsizetype end = 0;
    int rows = 0;
};
bool findXmlTables(const QByteArray& text, qsizetype from, std::vector<XmlTableRange>& tables);

} // namespace platform
