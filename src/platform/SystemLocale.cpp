#include "platform/SystemLocale.h"

#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

struct LocaleRow
{
    const char* name;      // language_TERRITORY, or the language alone as the fallback row
    const char* shortDate; // Windows default short date
    const char* longTime;  // Windows default long time
    int codePage;          // default ANSI code page
};

// The Windows defaults of the locales the program meets; a language row serves its other territories.
// The POSIX locale (a shell or service without LANG) is taken as en-US, a Windows system's own
// default: its Qt short date ("d MMM yyyy") would make date texts that no conversion reads back.
const LocaleRow kLocales[] = {
    {"en_US", "M/d/yyyy", "h:mm:ss AP", 1252}, {"en_GB", "dd/MM/yyyy", "HH:mm:ss", 1252},
    {"en", "M/d/yyyy", "h:mm:ss AP", 1252},    {"fr_FR", "dd/MM/yyyy", "HH:mm:ss", 1252},
    {"fr_CA", "yyyy-MM-dd", "HH:mm:ss", 1252}, {"fr", "dd/MM/yyyy", "HH:mm:ss", 1252},
    {"de", "dd.MM.yyyy", "HH:mm:ss", 1252},    {"es", "dd/MM/yyyy", "H:mm:ss", 1252},
    {"it", "dd/MM/yyyy", "HH:mm:ss", 1252},    {"nl", "d-M-yyyy", "H:mm:ss", 1252},
    {"pt", "dd/MM/yyyy", "HH:mm:ss", 1252},    {"pl", "yyyy-MM-dd", "HH:mm:ss", 1250},
    {"cs", "d.M.yyyy", "H:mm:ss", 1250},       {"hu", "yyyy.MM.dd.", "H:mm:ss", 1250},
    {"ru", "dd.MM.yyyy", "H:mm:ss", 1251},     {"uk", "dd.MM.yyyy", "H:mm:ss", 1251},
    {"el", "d/M/yyyy", "h:mm:ss AP", 1253},    {"tr", "dd.MM.yyyy", "HH:mm:ss", 1254},
    {"he", "dd/MM/yyyy", "HH:mm:ss", 1255},    {"ar", "dd/MM/yyyy", "hh:mm:ss AP", 1256},
    {"lt", "yyyy.MM.dd", "HH:mm:ss", 1257},    {"vi", "dd/MM/yyyy", "h:mm:ss AP", 1258},
    {"th", "d/M/yyyy", "H:mm:ss", 874},        {"ja", "yyyy/MM/dd", "H:mm:ss", 932},
    {"zh_CN", "yyyy/M/d", "H:mm:ss", 936},     {"zh_TW", "yyyy/M/d", "AP hh:mm:ss", 950},
    {"zh_HK", "d/M/yyyy", "H:mm:ss", 950},     {"zh", "yyyy/M/d", "H:mm:ss", 936},
    {"ko", "yyyy-MM-dd", "AP h:mm:ss", 949},   {"C", "M/d/yyyy", "h:mm:ss AP", 1252},
};

const LocaleRow* findRow(const QLocale& locale)
{
    const QString full = locale.name(); // "fr_FR"
    const QString language = full.section(QLatin1Char('_'), 0, 0);
    for (const LocaleRow& r : kLocales)
        if (full == QLatin1String(r.name)) return &r;
    for (const LocaleRow& r : kLocales)
        if (language == QLatin1String(r.name)) return &r;
    return nullptr;
}

// Every date and number text asks for the row: each thread remembers its last locale's answer (a
// locale change gives another language or territory and a new search).
const LocaleRow* rowFor(const QLocale& locale)
{
    thread_local QLocale::Language lastLanguage = QLocale::AnyLanguage;
    thread_local QLocale::Territory lastTerritory = QLocale::AnyTerritory;
    thread_local const LocaleRow* lastRow = nullptr;
    thread_local bool known = false;
    if (!known || locale.language() != lastLanguage || locale.territory() != lastTerritory) {
        lastLanguage = locale.language();
        lastTerritory = locale.territory();
        lastRow = findRow(locale);
        known = true;
    }
    return lastRow;
}

} // namespace

QLocale systemLocale()
{
    return QLocale();
}

QString shortDatePattern()
{
    return shortDatePatternFor(systemLocale());
}

QString longTimePattern()
{
    return longTimePatternFor(systemLocale());
}

QString shortDatePatternFor(const QLocale& locale)
{
    const LocaleRow* r = rowFor(locale);
    if (r) return QLatin1String(r->shortDate);
    QString p = locale.dateFormat(QLocale::ShortFormat);
    if (!p.contains(QLatin1String("yyyy"))) p.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return p;
}

QString longTimePatternFor(const QLocale& locale)
{
    const LocaleRow* r = rowFor(locale);
    if (r) return QLatin1String(r->longTime);
    // Qt's long time ends with the time zone ("t"), which a Windows pattern does not show and where
    // "t" would mean the AM/PM marker.
    const QString qt = locale.timeFormat(QLocale::LongFormat);
    QString p;
    bool quoted = false;
    for (QChar c : qt) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) p += c;
    }
    return p.trimmed();
}

QChar decimalSeparator()
{
    return systemLocale().decimalPoint().at(0);
}

int ansiCodePageFor(const QLocale& locale)
{
    const LocaleRow* r = rowFor(locale);
    return r ? r->codePage : 1252;
}

int ansiCodePage()
{
    return ansiCodePageFor(systemLocale());
}

void pinLocale(const QString& localeName, const QByteArray& timeZone)
{
    QLocale::setDefault(QLocale(localeName));
    qputenv("TZ", timeZone);
    tzset();
}

} // namespace platform
