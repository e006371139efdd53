#pragma once
// "ANSI" text: the windows-1252 code page through iconv, with other code pages by number.
#include <QByteArray>
#include <QString>

namespace platform {

// Encodes to the code page; characters it cannot hold become "?" (the code page's substitute).
QByteArray toCodePage(const QString& text, int codePage = 1252);
// Decodes from the code page; bytes it does not define become "?", except that a single-byte code
// page keeps an undefined byte 0x80-0x9F as the control character of that code, as Windows does,
// so that such bytes survive a read and a write back.
QString fromCodePage(const QByteArray& bytes, int codePage = 1252);
// iconv's name for a code page number ("WINDOWS-1252", "CP932", "CP936", ...): the first name of
// the code page that this iconv knows; a code page it does not know at all is read and written
// as windows-1252, and that name is returned.
QByteArray codePageName(int codePage);

// Windows-1252 bytes as UTF-8 into out, which has room for three bytes a byte, without a
// converter: the bytes written, or -1 at a byte the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D).
qsizetype windows1252ToUtf8(const char* in, qsizetype size, char* out);
// Whether the code page defines every one of the bytes, read without writing them out.
bool windows1252Defines(const char* in, qsizetype size);
// The position of the first byte the code page leaves undefined; -1 when it defines them all.
qsizetype firstUndefinedIn1252(const QByteArray& bytes);

// The length of the UTF-8 sequence that begins with the byte (1 for a byte that begins none), and
// the code point of a whole sequence of that length.
int utf8SequenceLength(uchar c);
uint decodeUtf8(const char* p, int length);

// UTF-8 text in an encoding iconv knows by that name, a character the encoding cannot hold written
// as a character reference ("&#8364;"). False for a name iconv does not know and for text that is
// not UTF-8 or whose references the encoding cannot hold either.
bool utf8ToEncodingWithReferences(const QByteArray& utf8, const QByteArray& encoding, QByteArray& out);

// The largest file readAnsiFile reads.
constexpr qint64 kMaxAnsiFileBytes = 32 * 1024 * 1024;

// Whole-file helpers. Each returns false when the file cannot be opened, read or fully written.
// A file that is not a regular file (a FIFO, a device) or is larger than kMaxAnsiFileBytes is not
// read; reason, when given, says why a read failed.
bool readAnsiFile(const QString& path, QString& out, int codePage = 1252, QString* reason = nullptr);
// Creates the file, replacing an existing one.
[[nodiscard]] bool writeAnsiFile(const QString& path, const QString& text, int codePage = 1252);
// Appends to the file, creating it when missing.
bool appendAnsiFile(const QString& path, const QString& text, int codePage = 1252);

} // namespace platform
