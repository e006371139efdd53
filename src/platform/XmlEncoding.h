#pragma once
// The encoders of the program's XML text and what tells a file's encoding (its byte-order mark,
// its declaration), apart from any tree.
#include <QByteArray>
#include <QList>
#include <QPair>

namespace platform {

// The encoder of the program's XML writers: UTF-8 text in the named encoding (UTF-8 when the name is empty),
// a character that the encoding cannot hold written as a character reference ("&#8364;"). False for an
// encoding the platform does not know.
bool encodeXmlText(const QByteArray& utf8, const QByteArray& encoding, QByteArray& out);
// The bytes in that encoding as UTF-8; false when the encoding is unknown or a byte is not of it
// (failedAt: where, -1 for an unknown encoding).
bool encodedToUtf8(const QByteArray& bytes, const QByteArray& encoding, QByteArray& out, qsizetype& failedAt);
// Whether the upper-cased encoding name is one of ISO-8859-1's: the one list the reading and the
// writing go by.
bool isLatin1EncodingName(const QByteArray& name);

// The XML declaration's pseudo-attributes: the name="value" pairs of its data.
QList<QPair<QByteArray, QByteArray>> xmlPseudoAttributes(const QByteArray& data);
// The XML declaration's data as written at the head of the bytes (a parser keeps only parts of
// it, and none when the encoding is forced); empty when there is none. The declaration is ASCII in
// every encoding read here.
QByteArray xmlDeclarationData(const QByteArray& bytes);
// Whether the XML declaration at the head of the bytes names ISO-8859-1 (by any of its names).
bool xmlDeclaresLatin1(const QByteArray& bytes);
// The encoding the XML declaration at the head of the bytes names, upper-cased; empty when none.
QByteArray xmlDeclaredEncoding(const QByteArray& bytes);

// The byte-order mark at the head of the bytes; it decides the encoding before any declaration.
enum class ByteOrderMark { None, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
ByteOrderMark byteOrderMark(const QByteArray& bytes);
// UTF-16 text that begins with its byte-order mark as UTF-8 without the mark; false when the bytes
// are no UTF-16 text (no mark, or an odd count).
bool utf16ToUtf8(const QByteArray& bytes, QByteArray& out);

} // namespace platform
