#include "platform/IniFile.h"

#include "platform/AnsiText.h"
#include "platform/FileWriteLock.h"
#include "platform/WholeFile.h"

#include <QList>
#include <QSaveFile>

namespace platform {

namespace {

const int kAnsi = 1252;

struct Line
{
    enum Kind { Other, Section, Entry };
    QString raw;
    Kind kind = Other;
    QString name;  // the section's or the key's name, trimmed
    QString value; // an entry's value, trimmed, quotes still on
};

Line classify(const QString& raw)
{
    Line line;
    line.raw = raw;
    const QString t = raw.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) return line;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Section;
            line.name = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype eq = raw.indexOf(QLatin1Char('='));
    if (eq >= 0) {
        line.kind = Line::Entry;
        line.name = raw.left(eq).trimmed();
        line.value = raw.mid(eq + 1).trimmed();
    }
    return line;
}

QList<Line> parse(const QString& text)
{
    QList<Line> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(classify(text.mid(start, i - start)));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines.append(classify(text.mid(start)));
    return lines;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype findSection(const QList<Line>& lines, const QString& name)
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

qsizetype findEntry(const QList<Line>& lines, qsizetype header, const QString& key)
{
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Entry && sameName(lines[i].name, key)) return i;
    return -1;
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t')))
        text.chop(1);
    return text;
}

ProfileStringResult copied(const QString& text, int bufferSize)
{
    ProfileStringResult r;
    if (bufferSize <= 0) return r;
    r.text = text.left(bufferSize - 1);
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
    QString text;
    for (const Line& line : lines)
        text += line.raw + QLatin1String("\r\n");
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
    const QList<Line> lines = parse(text);
    const qsizetype header = findSection(lines, section.trimmed());
    if (header < 0) return copied(fallback, bufferSize);
    const qsizetype entry = findEntry(lines, header, key.trimmed());
    if (entry < 0) return copied(fallback, bufferSize);
    return copied(unquoted(lines[entry].value), bufferSize);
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
    if (header < 0) {
        lines.append(classify(QLatin1Char('[') + sectionName + QLatin1Char(']')));
        lines.append(classify(keyName + QLatin1Char('=') + value));
        return save(path, lines);
    }
    const qsizetype entry = findEntry(lines, header, keyName);
    if (entry >= 0) {
        // The key keeps the spelling it has in the file.
        lines[entry] = classify(lines[entry].name + QLatin1Char('=') + value);
        return save(path, lines);
    }
    // After the section's last entry, so that comments heading the next section stay with it.
    qsizetype at = header + 1;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Entry) at = i + 1;
    lines.insert(at, classify(keyName + QLatin1Char('=') + value));
    return save(path, lines);
}

} // namespace platform
