#pragma once
// What the value window and the E2PROM windows share about their text: the rich-text box keeps
// lines as paragraphs while the program speaks CR LF, and Save As writes the text as an "ANSI"
// file (the locale's code page) under the name the user gives, ".txt" appended unless the name
// already ends with it in small letters, replacing a file of that name without asking.
#include <QString>

class QTextEdit;

namespace vb {
struct Err;
}

namespace dialogs {

// The box's text with CR LF between its lines.
QString BoxText(const QTextEdit* box);
// Shows the text, its CR LF (or lone LF) as line breaks.
void SetBoxText(QTextEdit* box, const QString& text);

// The file name the user chooses, with ".txt" behind it where it is missing (compared with
// letter case).
QString TextFileName(const QString& chosen);

// Asks the file name (filter "Texte (*.txt)|*.txt") and writes the text. A cancelled dialog or an
// empty name writes nothing and is no failure. A file that cannot be written is error 76 when its
// folder does not exist, else 75, in err; written is the path written or tried.
bool SaveAsText(const QString& text, vb::Err& err, QString* written = nullptr);

} // namespace dialogs
