/*
 * Turns a date into a display text, which follows the chosen language and the system's separators,
 * or into a key text, which depends on neither. KeyToDate reads the six numbers back in the order
 * DateToKey writes them; fractions of a second are not kept.
 */
#include "core/mdlDate.h"

#include "core/mdlResources.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QStringList>

namespace mdlDate {

namespace {

constexpr qint32 kFrench = 1036;

// The separator a Windows pattern uses between its fields ("dd.MM.yyyy" gives ".").
QChar separatorOf(const QString& pattern, QChar fallback)
{
    // The first such character wins, even in a pattern that mixes several; letters and spaces
    // alone give the fallback.
    for (const QChar c : pattern)
        if (!c.isLetter() && !c.isSpace()) return c;
    return fallback;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QDateTime ZeroDate()
{
    return vb::ZeroDateTime();
}

QString FormatDateByLanguage(const QDateTime& datDate)
{
    const QString ds = separatorOf(platform::shortDatePattern(), QLatin1Char('/'));
    const QString ts = separatorOf(platform::longTimePattern(), QLatin1Char(':'));
    const QDate date = datDate.date();
    const QTime time = datDate.time();
    if (mdlResources::lngLanguageID == kFrench) {
        return twoDigits(date.day()) + ds + twoDigits(date.month()) + ds + QString::number(date.year()) +
               QLatin1Char(' ') + twoDigits(time.hour()) + ts + twoDigits(time.minute());
    }
    // Hours 0 and 12 both show as 12: 00:05 becomes "12:05 am" and 13:05 becomes "01:05 pm".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(date.month()) + ds + QString::number(date.day()) + ds +
           QString::number(date.year()) + QLatin1Char(' ') + twoDigits(hour12) + ts +
           twoDigits(time.minute()) + (time.hour() < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
}

QString DateToKey(const QDateTime& datDate)
{
    const QDate d = datDate.date();
    const QTime t = datDate.time();
    // 5 March 2024 at 09:07:00 gives "2024-3-5-9-7-0".
    return QStringLiteral("%1-%2-%3-%4-%5-%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

bool KeyToDate(const QString& strKey, QDateTime& datOut, vb::Err* err)
{
    const QStringList parts = strKey.split(QLatin1Char('-'));
    // An empty text splits into one part and fails here; parts after the sixth are ignored.
    if (parts.size() < 6) {
        if (err) err->raise(vb::errSubscript);
        return false;
    }
    qint16 n[6];
    for (int i = 0; i < 6; ++i)
        if (!vb::CInt(parts.at(i), n[i], err)) return false;
    // Impossible numbers only make these objects invalid, so 2023-2-30-0-0-0 gets this far and is
    // refused by the test below.
    const QDate date(n[0], n[1], n[2]);
    const QTime time(n[3], n[4], n[5]);
    // Keys are written by DateToKey; parts that name no real day or time come from elsewhere.
    if (n[0] < 100 || n[0] > 9999 || !date.isValid() || !time.isValid()) {
        if (err) err->raise(vb::errInvalidCall);
        return false;
    }
    // The result is in local time.
    datOut = QDateTime(date, time);
    return true;
}

} // namespace mdlDate
