#pragma once
// The readers of a large document as a stream, never as a tree: the table reader steps through
// the tables and rows of a document (validating it, when asked, against its DTD), the row reader
// gives each row's values as plain texts, with no node made for them.
#include "platform/XmlDom.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct XmlByteSource;

// How the bytes a table reader reads reach the parser.
enum class XmlStreamDecoding {
    AsDeclared,  // in the encoding the declaration names (UTF-8 when none)
    Utf8,        // UTF-8 whatever the declaration names
    Windows1252, // windows-1252 whatever the declaration names
};

// What a table reader refused before any content: a general entity declared or referenced, or a
// document type whose internal subset declares anything.
enum class XmlStreamRefusal { None, Entities, SubsetDeclarations };

// Reads a document as a stream, two levels under the document element: the tables and their rows,
// one at a time, so that a file is never held as a tree. Validating, it checks the document
// against the DTD its document type names (read from a local file, never from the network) while
// it reads. No entity is ever expanded: a document that declares or references a general entity,
// or whose internal subset declares anything, fails at its first element.
class XmlTableReader
{
public:
    explicit XmlTableReader(bool validate);
    ~XmlTableReader();
    XmlTableReader(const XmlTableReader&) = delete;
    XmlTableReader& operator=(const XmlTableReader&) = delete;

    // The parser reads head, then bytes from restFrom to restTo (-1: their end), then tail, all
    // decoded as told. The bytes must outlive the reader.
    bool open(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom, XmlStreamDecoding decoding,
              qsizetype restTo = -1, const QByteArray& tail = QByteArray());
    // On to the next element one level (a table) or two (a row) under the document element; false
    // at the end of the document and at a failure (parseError() then holds its code). A document
    // that is not well-formed fails with that, wherever it is; a document that only does not
    // match its DTD fails with its first validity error, at its end.
    bool next();
    int level() const { return m_level; }
    QString name() const;
    const XmlParseError& parseError() const { return m_error; }
    XmlStreamRefusal refusal() const { return m_refusal; }

private:
    bool fail(int code, const QString& reason, int line);
    bool checkPrologue();

    std::unique_ptr<XmlByteSource> m_source;
    void* m_reader = nullptr; // xmlTextReaderPtr
    bool m_validate = false;
    bool m_checked = false; // the prologue passed its checks
    int m_level = 0;
    XmlParseError m_error;
    XmlParseError m_invalid; // the first validity error, reported at the end unless worse follows
    XmlStreamRefusal m_refusal = XmlStreamRefusal::None;
};

// One row as the row reader gives it: the element's name, its attributes and its element children
// in the file's order, each child with the text of its subtree, and the text of the row's whole
// subtree; blank text (blanks and line breaks only) dropped as XmlDocument::load drops it. The
// texts are UTF-8, as the parser gives them: a value bound as it is is never made a QString.
struct XmlRowField
{
    QString name;
    QByteArray text;
};

struct XmlRow
{
    QString name;
    std::vector<XmlRowField> attributes;
    std::vector<XmlRowField> children;
    QByteArray text;
};

// Reads the rows of a document (the elements two levels under the document element), not
// validating, entities neither loaded nor expanded beyond the predefined ones and character
// references; each row goes to the callback as soon as its end tag is read.
class XmlRowReader
{
public:
    XmlRowReader();
    ~XmlRowReader();
    XmlRowReader(const XmlRowReader&) = delete;
    XmlRowReader& operator=(const XmlRowReader&) = delete;

    // The parser reads head, then bytes from restFrom to restTo, then tail, decoded as told (as
    // XmlTableReader::open reads them). False at a failure, parseError() then holding it.
    bool read(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom, qsizetype restTo,
              const QByteArray& tail, XmlStreamDecoding decoding,
              const std::function<void(const XmlRow&)>& onRow);
    // As read, the parser running on a thread of its own, a few hundred rows ahead of onRow, which
    // runs on the calling thread: the rows come in the same order, and a failure after every row
    // read before it.
    bool readAhead(const QByteArray& head, const QByteArray& bytes, qsizetype restFrom, qsizetype restTo,
                   const QByteArray& tail, XmlStreamDecoding decoding,
                   const std::function<void(const XmlRow&)>& onRow);
    const XmlParseError& parseError() const { return m_error; }

private:
    XmlParseError m_error;
};

} // namespace platform
