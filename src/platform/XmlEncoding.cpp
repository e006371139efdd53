// The encoders of the program's XML text: UTF-8 into a file's encoding, a character it cannot
// hold as a character reference, and a file's bytes into UTF-8; and what tells a file's encoding.
#include "platform/XmlEncoding.h"

#include "platform/AnsiText.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {

// Latin-1 without the converter: what iconv gives for well-formed UTF-8, a character above U+00FF
// as its reference. False, with out left partly written, at the first malformed sequence.
bool latin1Append(const QByteArray& utf8, QByteArray& out)
{
    // Each turn copies a run of ASCII with one append, then handles one longer sequence.
    const char* p = utf8.constData();
    const char* const end = p + utf8.size();
    while (p < end) {
        const char* const run = p;
        while (p < end && uchar(*p) < 0x80)
            ++p;
        out.append(run, p - run);
        if (p == end) break;
        const int length = utf8SequenceLength(uchar(*p));
        // The byte here is 0x80 or above, so a length of 1 means that it cannot begin a sequence;
        // the second test catches a sequence cut off by the end of the text, before its bytes are
        // read.
        if (length == 1 || end - p < length) return false;
        for (int i = 1; i < length; ++i)
            if ((uchar(p[i]) & 0xC0) != 0x80) return false;
        const uint cp = decodeUtf8(p, length);
        // Overlong forms, surrogates and values beyond Unicode are malformed.
        const uint least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: E0 80 80 decodes to 0, below the 0x800 that three bytes
        // must reach.
        if (cp < least[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        // C3 A9 (U+00E9) becomes the single byte E9, while E2 82 AC (U+20AC) becomes "&#8364;".
        if (cp <= 0xFF)
            out.append(char(cp));
        else
            out += "&#" + QByteArray::number(cp) + ';';
        p += length;
    }
    return true;
}

} // namespace

// The comparison is case-sensitive, so callers upper-case the name first, as encodeXmlText and
// xmlDeclaredEncoding do.
bool isLatin1EncodingName(const QByteArray& name)
{
    return name == "ISO-8859-1" || name == "ISO_8859-1" || name == "ISO8859-1" || name == "LATIN1" ||
           name == "LATIN-1" || name == "L1";
}

bool encodeXmlText(const QByteArray& utf8, const QByteArray& encoding, QByteArray& out)
{
    // The branches below compare against this trimmed, upper-cased form, and the converter is
    // given it too.
    const QByteArray name = encoding.trimmed().toUpper();
    if (name.isEmpty() || name == "UTF-8" || name == "UTF8") {
        out = utf8;
        return true;
    }
    if (name == "UTF-16" || name == "UTF16" || name == "UCS-2") {
        // Little-endian with a byte-order mark, as the platform's own writers do.
        const QString text = QString::fromUtf8(utf8);
        out = QByteArray("\xFF\xFE", 2);
        // Each QChar is one UTF-16 unit, so a character above U+FFFF goes out as its two
        // surrogates; the low byte comes first, U+20AC giving AC 20.
        for (QChar c : text) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
        return true;
    }
    if (isLatin1EncodingName(name)) {
        out.clear();
        out.reserve(utf8.size());
        // Malformed UTF-8 is not refused here: it falls through to the general converter, which
        // decides the result.
        if (latin1Append(utf8, out)) return true;
    }
    // Drops what latin1Append may have written before it failed, since the converter starts again
    // from the first byte.
    out.clear();
    // The encoded text is about as long as the UTF-8 one: one allocation, not one per chunk.
    out.reserve(utf8.size());
    return utf8ToEncodingWithReferences(utf8, name, out);
}

bool encodedToUtf8(const QByteArray& bytes, const QByteArray& encoding, QByteArray& out, qsizetype& failedAt)
{
    // Stays -1 if the encoding cannot be opened, which is how a caller tells that from a bad byte.
    failedAt = -1;
    out.clear();
    const iconv_t cd = iconv_open("UTF-8", encoding.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Half as much again as the input, 100 bytes getting 166; the 16 keeps the buffer from being
    // empty, which doubling could never enlarge.
    out.resize(bytes.size() + bytes.size() / 2 + 16);
    char* in = const_cast<char*>(bytes.constData()); // iconv only reads its input
    size_t inLeft = size_t(bytes.size());
    qsizetype written = 0;
    bool ok = true;
    // All of the input, then what a shifting encoding still holds.
    for (int pass = 0; ok && pass < 2;) {
        // Worked out anew each turn, because the resize below may move the buffer.
        char* to = out.data() + written;
        size_t outLeft = size_t(out.size() - written);
        // iconv moves in and inLeft past what it has converted, so a retry goes on where the last
        // call stopped; the null input of the second pass asks for the pending state alone.
        const bool done = pass == 0 ? iconv(cd, &in, &inLeft, &to, &outLeft) != size_t(-1)
                                    : iconv(cd, nullptr, nullptr, &to, &outLeft) != size_t(-1);
        const int error = errno;
        written = to - out.constData();
        // A full buffer is no failure: it is doubled and the same pass runs again. Another error
        // ends the loop.
        if (!done && error == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = done;
        ++pass;
    }
    // iconv leaves its input pointer at the sequence it could not convert, so the distance from
    // the start is the offset of the failure.
    if (!ok) failedAt = in - bytes.constData();
    iconv_close(cd);
    out.resize(ok ? written : 0);
    return ok;
}

// One forward scan that stops at the first thing not of the form name="value" and returns the
// pairs found until then.
QList<QPair<QByteArray, QByteArray>> xmlPseudoAttributes(const QByteArray& data)
{
    QList<QPair<QByteArray, QByteArray>> out;
    int i = 0;
    const int n = data.size();
    auto skipSpace = [&] {
        while (i < n && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
            ++i;
    };
    while (true) {
        skipSpace();
        const int nameStart = i;
        while (i < n && data[i] != '=' && data[i] != ' ' && data[i] != '\t' && data[i] != '\r' &&
               data[i] != '\n')
            ++i;
        const QByteArray name = data.mid(nameStart, i - nameStart);
        skipSpace();
        if (name.isEmpty() || i >= n || data[i] != '=') break;
        ++i;
        skipSpace();
        if (i >= n || (data[i] != '"' && data[i] != '\'')) break;
        // Only the same kind of quote closes the value, so the other kind may stand inside it.
        const char quote = data[i++];
        const int valueStart = i;
        while (i < n && data[i] != quote)
            ++i;
        // A value without its closing quote is dropped, not returned cut short.
        if (i >= n) break;
        out.append({name, data.mid(valueStart, i - valueStart)});
        ++i;
    }
    return out;
}

QByteArray xmlDeclarationData(const QByteArray& raw)
{
    // Only the first 1024 bytes are searched, so a declaration that does not end within them
    // counts as none.
    QByteArray head = raw.left(1024);
    // Keeps one byte of each two-byte unit: for FE FF 00 3C 00 3F, narrow(2, 1) takes the bytes at
    // 3 and 5, giving "<?".
    auto narrow = [&head](int skip, int offset) {
        QByteArray ascii;
        for (int i = skip + offset; i < head.size(); i += 2)
            ascii.append(head[i]);
        head = ascii;
    };
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    else if (head.startsWith("\xFF\xFE"))
        narrow(2, 0);
    else if (head.startsWith("\xFE\xFF"))
        narrow(2, 1);
    else if (head.startsWith(QByteArray("<\0?\0", 4)))
        narrow(0, 0);
    else if (head.startsWith(QByteArray("\0<\0?", 4)))
        narrow(0, 1);
    // The size test makes sure that head[5] exists.
    if (!head.startsWith("<?xml") || head.size() < 6) return {};
    // A blank must follow the target, or an instruction such as "<?xml-stylesheet" would pass for
    // the declaration.
    const char after = head[5];
    if (after != ' ' && after != '\t' && after != '\r' && after != '\n') return {};
    const int end = head.indexOf("?>");
    if (end < 0) return {};
    // Rebuilt from the pairs, with one space between them and double quotes: version='1.0' comes
    // back as version="1.0".
    QByteArray data;
    for (const auto& pair : xmlPseudoAttributes(head.mid(5, end - 5))) {
        if (!data.isEmpty()) data += ' ';
        data += pair.first + "=\"" + pair.second + '"';
    }
    return data;
}

QByteArray xmlDeclaredEncoding(const QByteArray& bytes)
{
    // The first pair named "encoding", in lower case, decides.
    for (const auto& pair : xmlPseudoAttributes(xmlDeclarationData(bytes)))
        if (pair.first == "encoding") return pair.second.trimmed().toUpper();
    return {};
}

bool xmlDeclaresLatin1(const QByteArray& bytes)
{
    return isLatin1EncodingName(xmlDeclaredEncoding(bytes));
}

ByteOrderMark byteOrderMark(const QByteArray& bytes)
{
    // The four-byte marks first: UTF-32 LE begins as UTF-16 LE does.
    if (bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4))) return ByteOrderMark::Utf32LE;
    // The length is given because the mark begins with zero bytes, at which a plain C string would
    // end.
    if (bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4))) return ByteOrderMark::Utf32BE;
    if (bytes.startsWith("\xEF\xBB\xBF")) return ByteOrderMark::Utf8;
    if (bytes.startsWith("\xFF\xFE")) return ByteOrderMark::Utf16LE;
    if (bytes.startsWith("\xFE\xFF")) return ByteOrderMark::Utf16BE;
    return ByteOrderMark::None;
}

bool utf16ToUtf8(const QByteArray& bytes, QByteArray& out)
{
    // A UTF-32 LE mark is reported as such, so that text is refused here although it too begins
    // with FF FE.
    const ByteOrderMark mark = byteOrderMark(bytes);
    if ((mark != ByteOrderMark::Utf16LE && mark != ByteOrderMark::Utf16BE) || bytes.size() % 2 != 0)
        return false;
    QStringDecoder decoder(mark == ByteOrderMark::Utf16LE ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
    const QString text = decoder.decode(bytes);
    // Returns before out is assigned, so a failure leaves the caller's value as it was.
    if (decoder.hasError()) return false;
    out = text.toUtf8();
    return true;
}

} // namespace platform
