#pragma once
// Font adaptation to the code page of the system's locale, so that texts of East-Asian and other
// non-Western systems show in a suitable font. Qt fonts carry no character set: the one the table
// gives a control is kept beside its font, in the control's property "FontCharset".
#include "platform/VbError.h"

#include <QString>

class QFont;
class QWidget;

namespace mdlInternationalisation {

constexpr const char* kFontCharsetProperty = "FontCharset";

// The window's own face name becomes empty; every control but the composite controls, menus,
// timers, progress bars, sliders, scroll bars, toolbars and splitters gets the font of the code page
// of the current locale. False (err set) when the code page cannot be had.
bool SetFormFonts(QWidget* frm, vb::Err* err = nullptr);
// One row of the font table: character set and face name; for the East-Asian code pages a size
// below 9 points is raised to 9.
void SetFontForCodePage(QFont& font, qint16& charset, qint32 codePage);
// The default ANSI code page of a locale id (0x0400 and 0x0800: the user's and the system's
// locale); 0 with error 13 for a locale the system does not know.
qint32 GetAnsiCodePage(qint32 lcid, vb::Err* err = nullptr);
// The locale id of the current locale; the user's default (0x0400) when it has none of its own.
qint32 GetThreadLocale();
// The text up to, not including, its first NUL; the whole text when it has none.
QString StripAtNull(const QString& text);

} // namespace mdlInternationalisation
