/*
 * Converts the date columns kept as text between their stored form, the HeldDate of the objects
 * and the texts of an import. ToStored and ToMember keep a text they cannot read as it is, so that
 * no value is lost on a load or a save. FromInterchange is stricter: it refuses a slash, dot or
 * hyphen date that is ambiguous or impossible. All three try the stored form first, through
 * ReadStored.
 */
#include "database/DateTextColumns.h"

#include "database/ColumnKinds.h"
#include "platform/Vb.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace DateTextColumns {

namespace {

const char* const kDateTextColumns[] = {"MTS_DATE_APPAIRAGE", "EQP_SDP_DATE_MAJ"};

QString StoredText(const QDate& date, const QTime& time)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           time.toString(QStringLiteral("HH:mm:ss"));
}

bool ReadStored(const QString& text, QDate& date, QTime& time)
{
    // The stored form is 19 ASCII characters at most: read from a copy on the stack.
    const QStringView trimmed = QStringView(text).trimmed();
    char ascii[20];
    // Checked before the copy, so that the index below stays inside the buffer.
    if (trimmed.size() > qsizetype(sizeof ascii)) return false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char16_t c = trimmed.at(i).unicode();
        // Must come before the narrowing to char, which would turn U+0130 into the digit 0.
        if (c >= 0x80) return false;
        ascii[i] = char(c);
    }
    return ParseStorageDate(QByteArrayView(ascii, trimmed.size()), date, time);
}

// Three date fields, then an optional time with an optional AM/PM marker.
const QRegularExpression& SlashPattern()
{
    // The \2 demands the same separator twice: 1/2/2024 matches, 1/2.2024 does not.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,4})([/.-])(\\d{1,2})\\2(\\d{1,4})"
                       "(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    return pattern;
}

int FullYear(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2) return year;
    // As the run time reads two-digit years: 1930 to 2029.
    return year < 30 ? 2000 + year : 1900 + year;
}

QTime TimeOf(const QRegularExpressionMatch& m)
{
    if (m.captured(5).isEmpty()) return QTime(0, 0);
    int hour = m.captured(5).toInt();
    const QString marker = m.captured(8).toUpper();
    if (!marker.isEmpty()) {
        // On the 12-hour clock 12 AM gives 0 and 12 PM gives 12, through the remainder. An hour
        // such as 13 PM gives an invalid time, which FromInterchange refuses.
        if (hour < 1 || hour > 12) return QTime();
        hour = hour % 12 + (marker == QLatin1String("PM") ? 12 : 0);
    }
    // Absent seconds are an empty capture, which toInt reads as 0.
    return QTime(hour, m.captured(6).toInt(), m.captured(7).toInt());
}

void Refuse(const QString& column, const QString& text, const char* why, vb::Err* err)
{
    if (!err) return;
    err->raise(
        vb::errInvalidCall,
        QStringLiteral("%1: the date \"%2\" %3; it is not imported.").arg(column, text, QLatin1String(why)));
}

} // namespace

bool IsDateTextColumn(const QString& column)
{
    for (const char* name : kDateTextColumns)
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ToStored(const HeldDate& held)
{
    QDate date;
    QTime time;
    if (held.Parts(date, time)) return StoredText(date, time);
    const QString& member = held.Text();
    if (ReadStored(member, date, time)) return StoredText(date, time);
    QDateTime read;
    // An empty or unreadable text goes back unchanged.
    if (member.trimmed().isEmpty() || !vb::IsDate(member) || !vb::CDate(member, read, nullptr)) return member;
    return StoredText(read.date(), read.time());
}

HeldDate ToMember(const QString& stored)
{
    QDate date;
    QTime time;
    return ReadStored(stored, date, time) ? HeldDate::FromParts(date, time) : HeldDate(stored);
}

bool FromInterchange(const QString& column, const QString& text, QString& stored, vb::Err* err)
{
    QDate date;
    QTime time;
    if (ReadStored(text, date, time)) {
        stored = StoredText(date, time);
        return true;
    }
    const QRegularExpressionMatch m = SlashPattern().match(text);
    if (!m.hasMatch()) {
        // A text without the shape of a date is accepted as it stands; only one that matches the
        // pattern can be refused.
        stored = text;
        return true;
    }
    time = TimeOf(m);
    if (m.captured(1).size() > 2) {
        // Year first: the order is known.
        date = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    } else {
        const int year = FullYear(m.captured(4));
        const int first = m.captured(1).toInt();
        const int second = m.captured(3).toInt();
        const QDate dayFirst(year, second, first);
        const QDate monthFirst(year, first, second);
        // 03/04/2024 is refused, as both orders give a date. 13/04/2024 passes, since there is no
        // month 13, and so does 05/05/2024, where both orders agree.
        if (dayFirst.isValid() && monthFirst.isValid() && dayFirst != monthFirst) {
            Refuse(column, text, "can be read day first or month first", err);
            return false;
        }
        date = dayFirst.isValid() ? dayFirst : monthFirst;
    }
    // Catches 31/02/2024, invalid in both orders, and a time such as 25:00; stored is left
    // untouched.
    if (!date.isValid() || !time.isValid()) {
        Refuse(column, text, "is no date", err);
        return false;
    }
    stored = StoredText(date, time);
    return true;
}

} // namespace DateTextColumns
