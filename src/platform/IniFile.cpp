#include "platform/IniFile.h"

#include "platform/AnsiText.h"
#include "platform/FileWriteLock.h"
#include "platform/WholeFile.h"

#include <QList>
#include <QSaveFile>
#include <QStringView>

#include <algorithm>

namespace platform {

namespace {

const int kAnsi = 1252;

// A line as views into the text it was read from (or into the text a write made for it): a file
// of many lines is read and rewritten without a string of its own for each of them.
struct Line
{
    enum Kind { Other, Section, Entry };
    QStringView raw;
    Kind kind = Other;
    QStringView name;  // the section's or the key's name, trimmed
    QStringView value; // an entry's value, trimmed, quotes still on
};

Line classify(QStringView raw)
{
    Line line;
    line.raw = raw;
    const QStringView t = raw.trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return line;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0) {
            line.kind = Line::Section;
            line.name = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype eq = raw.indexOf(u'=');
    if (eq >= 0) {
        line.kind = Line::Entry;
        line.name = raw.left(eq).trimmed();
        line.value = raw.mid(eq + 1).trimmed();
    }
    return line;
}

// The lines of a text ended by CR LF, LF or CR alone; a break at the very end opens no last line.
class LineReader
{
public:
    explicit LineReader(QStringView text) : m_text(text) {}

    bool next(QStringView& line)
    {
        const qsizetype n = m_text.size();
        if (m_start >= n) return false;
        // Each kind of break is searched for again only once passed: a file of LF lines is not
        // scanned to its end for a CR at every line.
        if (m_cr < m_start) m_cr = breakAfter(u'\r');
        if (m_lf < m_start) m_lf = breakAfter(u'\n');
        const qsizetype end = std::min(m_cr, m_lf);
        line = m_text.mid(m_start, end - m_start);
        m_start = end + (end == m_cr && end + 1 == m_lf ? 2 : 1);
        return true;
    }

private:
    qsizetype breakAfter(char16_t c) const
    {
        const qsizetype at = m_text.indexOf(QChar(c), m_start);
        return at < 0 ? m_text.size() : at;
    }

    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_cr = -1; // the next CR at or after m_start, or the text's size
    qsizetype m_lf = -1;
};

QList<Line> parse(QStringView text)
{
    QList<Line> lines;
    LineReader reader(text);
    QStringView raw;
    while (reader.next(raw))
        lines.append(classify(raw));
    return lines;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype findSection(const QList<Line>& lines, QStringView name)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && sameName(lines[i].name, name)) return i;
    return -1;
}

// One past the last line of the section whose header is at index header.
qsizetype sectionEnd(const QList<Line>& lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Section)
        ++i;
    return i;
}

qsizetype findEntry(const QList<Line>& lines, qsizetype header, QStringView key)
{
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Entry && sameName(lines[i].name, key)) return i;
    return -1;
}

// The trimmed value of key in the first section of that name, read without keeping the lines;
// false when the section or the key is missing.
bool lookUp(QStringView text, QStringView section, QStringView key, QStringView& value)
{
    LineReader reader(text);
    QStringView raw;
    bool inSection = false;
    while (reader.next(raw)) {
        const Line line = classify(raw);
        if (line.kind == Line::Section) {
            if (inSection) return false; // a later section of the same name is not searched
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Line::Entry && sameName(line.name, key)) {
            value = line.value;
            return true;
        }
    }
    return false;
}

QStringView unquoted(QStringView value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == u'"' || q == u'\'') && value.back() == q) return value.mid(1, value.size() - 2);
    }
    return value;
}

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t')))
        text.chop(1);
    return text;
}

ProfileStringResult copied(QStringView text, int bufferSize)
{
    ProfileStringResult r;
    if (bufferSize <= 0) return r;
    r.text = text.left(bufferSize - 1).toString();
    r.length = static_cast<int>(r.text.size());
    return r;
}

bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

bool validSection(const QString& section)
{
    const QString name = section.trimmed();
    return !name.isEmpty() && !hasLineBreak(section) && !name.contains(QLatin1Char(']'));
}

bool validKey(const QString& key)
{
    const QString name = key.trimmed();
    return !name.isEmpty() && !hasLineBreak(key) && !name.contains(QLatin1Char('=')) &&
           !name.startsWith(QLatin1Char(';')) && !name.startsWith(QLatin1Char('['));
}

// The file's text; a missing file is an empty one.
FileReadResult readText(const QString& path, QString& text)
{
    QByteArray bytes;
    FileReadResult read = readWholeFile(path, kMaxIniFileBytes, bytes);
    if (read.ok()) text = fromCodePage(bytes, kAnsi);
    return read;
}

bool save(const QString& path, const QList<Line>& lines)
{
    qsizetype size = 0;
    for (const Line& line : lines)
        size += line.raw.size() + 2;
    QString text;
    text.reserve(size);
    for (const Line& line : lines) {
        text += line.raw;
        text += QLatin1String("\r\n");
    }
    const QByteArray bytes = toCodePage(text, kAnsi);
    QSaveFile file(path);
    // An atomic replace where the folder allows it; in place where only the file is writable.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

ProfileStringResult GetPrivateProfileString(const QString& section, const QString& key,
                                            const QString& defaultText, int bufferSize, const QString& path)
{
    const QString fallback = withoutTrailingBlanks(defaultText);
    QString text;
    const FileReadResult read = readText(path, text);
    if (!read.ok()) {
        ProfileStringResult r = copied(fallback, bufferSize);
        if (read.status != FileReadStatus::Missing) r.error = read.reason;
        return r;
    }
    QStringView value;
    if (!lookUp(text, QStringView(section).trimmed(), QStringView(key).trimmed(), value))
        return copied(fallback, bufferSize);
    return copied(unquoted(value), bufferSize);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path)
{
    if (!validSection(section)) return false;
    if (!key.isNull() && !validKey(key)) return false;
    if (!value.isNull() && hasLineBreak(value)) return false;

    // Read and written under the lock: a writer that read before another one saved would lose
    // that one's change.
    const FileWriteLock lock(path);
    if (!lock.isLocked()) return false;
    QString text;
    const FileReadResult read = readText(path, text);
    if (!read.ok() && read.status != FileReadStatus::Missing) return false;
    QList<Line> lines = parse(text);
    const QString sectionName = section.trimmed();
    const qsizetype header = findSection(lines, sectionName);

    if (key.isNull()) {
        if (header < 0) return true;
        lines.remove(header, sectionEnd(lines, header) - header);
        return save(path, lines);
    }
    const QString keyName = key.trimmed();
    if (value.isNull()) {
        const qsizetype entry = header < 0 ? -1 : findEntry(lines, header, keyName);
        if (entry < 0) return true;
        lines.removeAt(entry);
        return save(path, lines);
    }
    // The new lines' text lives here until the save: the lines only point into it.
    if (header < 0) {
        const QString sectionLine = QLatin1Char('[') + sectionName + QLatin1Char(']');
        const QString entryLine = keyName + QLatin1Char('=') + value;
        lines.append(classify(sectionLine));
        lines.append(classify(entryLine));
        return save(path, lines);
    }
    const qsizetype entry = findEntry(lines, header, keyName);
    if (entry >= 0) {
        // The key keeps the spelling it has in the file.
        const QString entryLine = lines[entry].name.toString() + QLatin1Char('=') + value;
        lines[entry] = classify(entryLine);
        return save(path, lines);
    }
    // After the section's last entry, so that comments heading the next section stay with it.
    qsizetype at = header + 1;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Entry) at = i + 1;
    const QString entryLine = keyName + QLatin1Char('=') + value;
    lines.insert(at, classify(entryLine));
    return save(path, lines);
}

} // namespace platform
