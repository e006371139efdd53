#pragma once
// The encoders of the program's XML text, apart from any tree.
#include <QByteArray>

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

} // namespace platform
