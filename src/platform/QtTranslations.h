#pragma once
// The texts that Qt draws itself (the standard buttons of message boxes and dialogs, the file
// dialogs, the context menus of text boxes) in the program's language: Qt's own translations for
// that language, in place of those loaded before.
class QLocale;

namespace platform {

// Loads Qt's translations for the locale's language and puts them in place of the previous ones;
// false when the installation has none for it (Qt then draws its English texts).
bool useQtTranslations(const QLocale& locale);

} // namespace platform
