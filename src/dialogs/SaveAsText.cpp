/*
 * Carries text between a text box, whose lines end in LF, and a file the user names. SaveAsText
 * completes the name with TextFileName, writes in the ANSI code page and turns a failed write into
 * a path or access error.
 */
#include "dialogs/SaveAsText.h"

#include "platform/AnsiText.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QTextEdit>

namespace dialogs {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kExtension = QStringLiteral(".txt");
const QString kFilter = QStringLiteral("Texte (*.txt)|*.txt");

constexpr int kErrPathNotFound = 76;

} // namespace

QString BoxText(const QTextEdit* box)
{
    if (!box) return QString();
    return box->toPlainText().replace(QLatin1Char('\n'), kCrLf);
}

void SetBoxText(QTextEdit* box, const QString& text)
{
    if (!box) return;
    // replace edits in place, so it works on a copy and the caller's text stays as it was.
    box->setPlainText(QString(text).replace(kCrLf, QStringLiteral("\n")));
}

QString TextFileName(const QString& chosen)
{
    // "log.txt" stays, while "LOG.TXT" becomes "LOG.TXT.txt".
    return chosen.endsWith(kExtension, Qt::CaseSensitive) ? chosen : chosen + kExtension;
}

bool SaveAsText(const QString& text, vb::Err& err, QString* written)
{
    platform::FileDialogRequest request;
    request.filter = kFilter;
    QString chosen;
    if (!platform::prompts().GetSaveFileName(request, chosen) || chosen.isEmpty()) return true;
    const QString path = platform::nativePath(TextFileName(chosen));
    // Set before the write, so the caller can name the file even when writing fails; a cancelled
    // dialog leaves it untouched.
    if (written) *written = path;
    if (platform::writeAnsiFile(path, text, platform::ansiCodePage())) return true;
    // The folder is looked at after the write has failed, just to choose between the two errors.
    if (!QFileInfo(path).absoluteDir().exists())
        err.raise(kErrPathNotFound, QStringLiteral("Path not found"));
    else
        err.raise(vb::errPathFileAccess, QStringLiteral("Path/File access error"));
    return false;
}

} // namespace dialogs
