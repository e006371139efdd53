#pragma once
// The system locale as the program sees it: QLocale's default (tests pin it), with the Windows
// short-date and long-time patterns and the default ANSI code page taken from one table.
#include <QLocale>
#include <QString>

namespace platform {

QLocale systemLocale();
// Windows-style patterns for the locale ("M/d/yyyy" and "h:mm:ss AP" for en_US).
QString shortDatePattern();
QString longTimePattern();
// The same patterns of another locale.
QString shortDatePatternFor(const QLocale& locale);
QString longTimePatternFor(const QLocale& locale);
QChar decimalSeparator();
// The default ANSI code page of the locale (1252 western, 1250, 1251, 932, 936, 949, 950, ...).
int ansiCodePage();
int ansiCodePageFor(const QLocale& locale);

// Pins the locale (for example "en_US" or "fr_FR") and the time zone, for tests and tools.
void pinLocale(const QString& localeName, const QByteArray& timeZone = "UTC");

} // namespace platform
