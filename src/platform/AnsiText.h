#pragma once
// "ANSI" text: the windows-1252 code page through iconv, with other code pages by number.
#include <QByteArray>
#include <QString>

namespace platform {

// Encodes to the code page; characters it cannot hold become "?" (the code page's substitute).
QByteArray toCodePage(const QString& text, int codePage = 1252);
QString fromCodePage(const QByteArray& bytes, int codePage = 1252);
// iconv's name for a code page number ("WINDOWS-1252", "SHIFT_JIS", "GBK", ...).
QByteArray codePageName(int codePage);

// Whole-file helpers. Each returns false when the file cannot be opened, read or fully written.
bool readAnsiFile(const QString& path, QString& out, int codePage = 1252);
bool writeAnsiFile(const QString& path, const QString& text, int codePage = 1252);
bool appendAnsiFile(const QString& path, const QString& text, int codePage = 1252);

} // namespace platform
