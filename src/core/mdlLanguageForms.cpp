/*
 * Turns dates, times and Booleans into the texts a user reads, and typed texts back into values.
 * For the dates, Locale() picks the locale from the language id in mdlResources and from the
 * system; it is asked again at each call, so a change of language shows at the next one. When that
 * locale speaks the system's language, the vb functions format and date texts pass unchanged;
 * otherwise the locale's own patterns are used. DateText and SystemDateText mirror each other, so
 * a change to one form needs its match in the other.
 */
#include "core/mdlLanguageForms.h"

#include "core/mdlResources.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QDateTime>

namespace mdlLanguageForms {

namespace {

constexpr qint32 kFrench = 1036;
constexpr qint32 kTextTrue = 41602;
constexpr qint32 kTextFalse = 41603;
// Day 0 of the dates' count: a date text without its day part reads as this day.
const QDate kZeroDay(1899, 12, 30);

// Compares the language only, not the country. With what Locale() returns, this is false just when
// the French module runs on a system of another language.
bool systemForms(const QLocale& locale)
{
    return locale.language() == platform::systemLocale().language();
}

// The pattern without its seconds and the separator before them ("h:mm:ss AP" gives "h:mm AP").
QString withoutSeconds(const QString& pattern)
{
    const qsizetype first = pattern.indexOf(QLatin1Char('s'));
    if (first < 0) return pattern;
    qsizetype last = first;
    while (last + 1 < pattern.size() && pattern.at(last + 1) == QLatin1Char('s'))
        ++last;
    qsizetype from = first;
    // A separator such as the colon goes with the seconds; a letter or a blank before them stays.
    if (from > 0 && !pattern.at(from - 1).isLetter() && !pattern.at(from - 1).isSpace()) --from;
    return pattern.left(from) + pattern.mid(last + 1);
}

} // namespace

// English windows keep the system's forms, whatever the system speaks: they are the forms the
// program's dates were always shown in. The French module brings the forms of France to a system
// that speaks another language.
QLocale Locale()
{
    const QLocale system = platform::systemLocale();
    // The id is 0 until the language setting is read, and the system's forms apply until then.
    if (mdlResources::lngLanguageID != kFrench || system.language() == QLocale::French) return system;
    return QLocale(QLocale::French, QLocale::France);
}

QString ShortDateText(const QDate& day)
{
    const QLocale locale = Locale();
    if (systemForms(locale)) return vb::FormatShortDate(day);
    return day.isValid() ? locale.toString(day, platform::shortDatePatternFor(locale)) : QString();
}

QString LongTimeText(const QTime& time)
{
    const QLocale locale = Locale();
    if (systemForms(locale)) return vb::FormatLongTime(time);
    return time.isValid() ? locale.toString(time, platform::longTimePatternFor(locale)) : QString();
}

QString MinutesTimeText(const QTime& time)
{
    if (!time.isValid()) return QString();
    return vb::FormatDatePattern(withoutSeconds(platform::longTimePatternFor(Locale())), QDate(), time);
}

QString ShortDatePattern()
{
    return platform::shortDatePatternFor(Locale());
}

QString DateText(const QDateTime& when)
{
    if (systemForms(Locale())) return vb::FormatGeneralDate(when);
    if (!when.isValid()) return QString();
    const QTime time = when.time();
    // Tested before midnight, so the zero day at 0:00 reads as a time and not as a date.
    if (when.date() == kZeroDay) return LongTimeText(time);
    if (time == QTime(0, 0)) return ShortDateText(when.date());
    return ShortDateText(when.date()) + QLatin1Char(' ') + LongTimeText(time);
}

QString DateText(const QString& systemText)
{
    if (systemText.isEmpty() || systemForms(Locale())) return systemText;
    QDateTime when;
    if (!vb::CDate(QVariant(systemText), when, nullptr)) return systemText;
    return DateText(when);
}

QString SystemDateText(const QString& shownText)
{
    const QLocale locale = Locale();
    const QString text = shownText.trimmed();
    if (text.isEmpty() || systemForms(locale)) return shownText;
    const QString date = platform::shortDatePatternFor(locale);
    const QString time = platform::longTimePatternFor(locale);
    // The three forms DateText writes are tried in turn: date with time, date alone, time alone.
    // The missing part becomes midnight or the zero day, which the general form leaves out again.
    QDateTime when = locale.toDateTime(text, date + QLatin1Char(' ') + time);
    if (!when.isValid()) {
        const QDate day = locale.toDate(text, date);
        if (day.isValid()) when = QDateTime(day, QTime(0, 0));
    }
    if (!when.isValid()) {
        const QTime clock = locale.toTime(text, time);
        if (clock.isValid()) when = QDateTime(kZeroDay, clock);
    }
    return when.isValid() ? vb::FormatGeneralDate(when) : shownText;
}

QString BooleanText(bool value)
{
    return mdlResources::GetResString(value ? kTextTrue : kTextFalse);
}

bool ReadBoolean(const QString& text, bool& value)
{
    const QString typed = text.trimmed();
    // The language's own two texts are tried first, in any case; only then does the system's
    // reading decide.
    for (const bool flag : {true, false})
        if (typed.compare(BooleanText(flag), Qt::CaseInsensitive) == 0) {
            value = flag;
            return true;
        }
    return vb::CBool(QVariant(typed), value, nullptr);
}

} // namespace mdlLanguageForms
