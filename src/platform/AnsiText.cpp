#include "platform/AnsiText.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QtEndian>

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Whole code points on the way in: an unmappable character is then always four bytes to skip.
const QByteArray kUtf32 = QByteArrayLiteral("UTF-32LE");
const QByteArray kUtf16 = QByteArrayLiteral("UTF-16LE");

class Iconv
{
public:
    Iconv(const QByteArray& to, const QByteArray& from) : m_cd(iconv_open(to.constData(), from.constData()))
    {
    }
    ~Iconv()
    {
        if (valid()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // One step of iconv; false with errno set as iconv leaves it.
    bool convert(char** in, size_t* inLeft, char** out, size_t* outLeft) const
    {
        return iconv(m_cd, in, inLeft, out, outLeft) != static_cast<size_t>(-1);
    }
    // The whole of in through the converter, each converted run handed to append, and at the end
    // what a composing converter still holds. A character it cannot convert goes to unconvertible,
    // which gives how many bytes of in it stands for; any other stop (in ends inside a character)
    // goes to cut, and ends the conversion.
    template <typename Append, typename Unconvertible, typename Cut>
    void convertAll(const QByteArray& in, Append append, Unconvertible unconvertible, Cut cut) const
    {
        char buffer[8192];
        // iconv only reads its input.
        char* inPtr = const_cast<char*>(in.constData());
        size_t inLeft = static_cast<size_t>(in.size());
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const bool done = convert(&inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            append(buffer, outPtr - buffer);
            if (done || error == E2BIG) continue;
            if (error != EILSEQ) {
                cut();
                break;
            }
            const size_t step = unconvertible(inPtr);
            inPtr += step;
            inLeft -= step;
        }
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        convert(nullptr, nullptr, &outPtr, &outLeft);
        append(buffer, outPtr - buffer);
    }

private:
    iconv_t m_cd;
};

QList<QByteArray> candidateNames(int codePage)
{
    const QByteArray number = QByteArray::number(codePage);
    if (codePage >= 1250 && codePage <= 1258) return {"WINDOWS-" + number, "CP" + number};
    switch (codePage) {
    case 874:
        return {"WINDOWS-874", "CP874"};
    // CP932 keeps 0x5C a backslash, as Windows does; plain Shift_JIS makes it a yen sign.
    case 932:
        return {"CP932", "WINDOWS-31J", "SHIFT_JIS"};
    case 936:
        return {"CP936", "GBK"};
    case 949:
        return {"CP949", "UHC", "EUC-KR"};
    case 950:
        return {"CP950", "BIG5"};
    default:
        return {"CP" + number};
    }
}

bool isSingleByte(int codePage)
{
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

bool isControlCode(quint32 c)
{
    return c >= 0x80 && c <= 0x9F;
}

// Whether the code page gives the byte a character of its own.
bool definesByte(const QByteArray& name, char byte)
{
    const Iconv cd(kUtf16, name);
    if (!cd.valid()) return false;
    char in[1] = {byte};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    return cd.convert(&inPtr, &inLeft, &outPtr, &outLeft) && inLeft == 0;
}

void appendUtf16(QString& out, const char* bytes, qsizetype size)
{
    for (qsizetype i = 0; i + 1 < size; i += 2)
        out.append(QChar(qFromLittleEndian<quint16>(bytes + i)));
}

} // namespace

QByteArray codePageName(int codePage)
{
    static QMutex mutex;
    static QHash<int, QByteArray> known;
    const QMutexLocker locker(&mutex);
    const auto found = known.constFind(codePage);
    if (found != known.constEnd()) return *found;
    QByteArray name;
    for (const QByteArray& candidate : candidateNames(codePage)) {
        if (Iconv(kUtf16, candidate).valid()) {
            name = candidate;
            break;
        }
    }
    if (name.isEmpty()) name = QByteArrayLiteral("WINDOWS-1252");
    known.insert(codePage, name);
    return name;
}

QByteArray toCodePage(const QString& text, int codePage)
{
    if (text.isEmpty()) return QByteArray();
    const QByteArray name = codePageName(codePage);
    const Iconv cd(name, kUtf32);
    if (!cd.valid()) return text.toLatin1(); // no conversion modules at all: the nearest code page

    const QList<uint> ucs4 = text.toUcs4();
    QByteArray in(ucs4.size() * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < ucs4.size(); ++i)
        qToLittleEndian<quint32>(ucs4[i], in.data() + 4 * i);

    QByteArray out;
    out.reserve(ucs4.size() + 16);
    cd.convertAll(
        in, [&](const char* bytes, qsizetype size) { out.append(bytes, size); },
        [&](const char* at) -> size_t {
            const quint32 c = qFromLittleEndian<quint32>(at);
            // A control code whose byte the code page leaves undefined goes back to that byte.
            if (isSingleByte(codePage) && isControlCode(c) && !definesByte(name, static_cast<char>(c)))
                out.append(static_cast<char>(c));
            else
                out.append('?');
            return 4;
        },
        [] {}); // whole code points cannot end half-way
    return out;
}

namespace {

// The length of the run of ASCII bytes that begins at in, read eight bytes at a time: such a run
// is most of an interchange file, and copies as it is.
qsizetype asciiRun(const char* in, const char* end)
{
    const char* const start = in;
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    while (end - in >= 8) {
        quint64 word;
        std::memcpy(&word, in, sizeof word);
        if (word & kHighBits) break;
        in += 8;
    }
    while (in < end && uchar(*in) < 0x80)
        ++in;
    return in - start;
}

bool isUndefinedIn1252(uchar c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

} // namespace

bool windows1252Defines(const char* in, qsizetype size)
{
    const char* const end = in + size;
    while (in < end) {
        in += asciiRun(in, end);
        if (in < end && isUndefinedIn1252(uchar(*in++))) return false;
    }
    return true;
}

qsizetype firstUndefinedIn1252(const QByteArray& bytes)
{
    const char* const start = bytes.constData();
    const char* const end = start + bytes.size();
    for (const char* in = start; in < end; ++in) {
        in += asciiRun(in, end);
        if (in < end && isUndefinedIn1252(uchar(*in))) return in - start;
    }
    return -1;
}

qsizetype windows1252ToUtf8(const char* in, qsizetype size, char* out)
{
    // 0x80 to 0x9F; 0 where the code page defines nothing.
    static const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    char* const start = out;
    const char* const end = in + size;
    while (in < end) {
        const qsizetype run = asciiRun(in, end);
        std::memcpy(out, in, size_t(run));
        in += run;
        out += run;
        if (in == end) break;
        const uchar c = uchar(*in++);
        const char16_t u = c < 0xA0 ? kHigh[c - 0x80] : char16_t(c);
        if (u == 0) return -1;
        if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (u & 0x3F));
    }
    return out - start;
}

int utf8SequenceLength(uchar c)
{
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

uint decodeUtf8(const char* p, int length)
{
    const auto* u = reinterpret_cast<const uchar*>(p);
    if (length == 1) return u[0];
    uint cp = u[0] & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i)
        cp = (cp << 6) | (u[i] & 0x3F);
    return cp;
}

bool utf8ToEncodingWithReferences(const QByteArray& utf8, const QByteArray& encoding, QByteArray& out)
{
    const Iconv cd(encoding, QByteArrayLiteral("UTF-8"));
    if (!cd.valid()) return false;
    bool ok = true;
    const char* const end = utf8.constData() + utf8.size();
    auto append = [&out](const char* bytes, qsizetype size) { out.append(bytes, size); };
    cd.convertAll(
        utf8, append,
        [&](const char* at) -> size_t {
            const int length = int(qMin<qsizetype>(utf8SequenceLength(uchar(*at)), end - at));
            // The reference goes through the converter too: a stateful encoding shifts back first.
            const QByteArray reference = "&#" + QByteArray::number(decodeUtf8(at, length)) + ';';
            cd.convertAll(
                reference, append,
                [&](const char*) -> size_t {
                    ok = false;
                    return reference.size();
                },
                [&] { ok = false; });
            return size_t(length);
        },
        [&] { ok = false; });
    return ok;
}

QString fromCodePage(const QByteArray& bytes, int codePage)
{
    if (bytes.isEmpty()) return QString();
    const Iconv cd(kUtf16, codePageName(codePage));
    if (!cd.valid()) return QString::fromLatin1(bytes);

    QByteArray in = bytes;
    QString out;
    out.reserve(bytes.size());
    cd.convertAll(
        in, [&](const char* utf16, qsizetype size) { appendUtf16(out, utf16, size); },
        [&](const char* at) -> size_t {
            const uchar b = static_cast<uchar>(*at);
            out.append(isSingleByte(codePage) && isControlCode(b) ? QChar(b) : QChar(u'?'));
            return 1;
        },
        [&] { out.append(QChar(u'?')); }); // the text ends inside a multi-byte character
    return out;
}

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    if (!file.open(mode)) return false;
    if (file.write(bytes) != bytes.size()) return false;
    // A full disk shows only when the buffer goes out.
    if (!file.flush()) return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace

bool readAnsiFile(const QString& path, QString& out, int codePage, QString* reason)
{
    QByteArray bytes;
    const FileReadResult read = readWholeFile(path, kMaxAnsiFileBytes, bytes);
    if (reason) *reason = read.reason;
    if (!read.ok()) return false;
    out = fromCodePage(bytes, codePage);
    return true;
}

bool writeAnsiFile(const QString& path, const QString& text, int codePage)
{
    return writeBytes(path, toCodePage(text, codePage), QIODevice::WriteOnly | QIODevice::Truncate);
}

bool appendAnsiFile(const QString& path, const QString& text, int codePage)
{
    return writeBytes(path, toCodePage(text, codePage), QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace platform
