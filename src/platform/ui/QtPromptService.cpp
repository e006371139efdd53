/*
 * Answers the program's prompts with Qt's modal dialogs, translating Visual Basic style numbers,
 * button results and filter strings on the way in and out. MsgBox splits its style into icon,
 * button set and default button, and maps the clicked button back to a result by its place in the
 * set. The file, colour and input prompts return false when the user cancels. Dialogs are parented
 * to the active window.
 */
#include "platform/ui/QtPromptService.h"

#include "platform/ui/ColorRef.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {

namespace {

// Room the window manager's title bar keeps beside the title: its icon and its boxes.
constexpr int kTitleBarRoom = 160;

// A message box is as wide as its text needs; the window manager cuts a longer title in its middle.
// The box is widened for the whole title, in the bold face title bars use.
void widenForTitle(QMessageBox* box, const QString& title)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    // An empty title needs no room, and a layout that is not a grid is left as it is.
    if (!grid || title.isEmpty()) return;
    QFont font = box->font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
    // A spacer without height in a new last row, across all columns, sets a least width for the
    // box: a title 300 pixels wide asks for 460.
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                  1, grid->columnCount());
}

QMessageBox::Icon iconFor(int style)
{
    // The icon is held in bits 4 to 6: style 36 (vbYesNo + vbQuestion) gives 32 here and 4 in
    // buttonsFor.
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The two lists run in parallel: the button at an index gives the result at the same index, so
// both must keep the same order and length.
struct ButtonSet
{
    QList<QMessageBox::StandardButton> buttons;
    QList<int> results;
};

ButtonSet buttonsFor(int style)
{
    switch (style & 7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, QMessageBox::Cancel}, {vbOK, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, {vbAbort, vbRetry, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, {vbYes, vbNo, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, QMessageBox::No}, {vbYes, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, QMessageBox::Cancel}, {vbRetry, vbCancel}};
    // Covers vbOKOnly, which is 0, and any number without a case.
    default:
        return {{QMessageBox::Ok}, {vbOK}};
    }
}

} // namespace

// Turns the "label|patterns" pairs of a common dialog filter into Qt's form. "Text|*.txt;*.log|All
// (*.*)|*.*" becomes "Text (*.txt *.log);;All (*.*)". A label that already has a parenthesis is
// kept whole, since Qt reads the patterns from there. A last label without patterns is dropped,
// and an empty filter gives an empty result.
QString qtFilterFromCommonDialog(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (label.contains(QLatin1Char('('))
                    ? label
                    : label + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

int QtPromptService::MsgBox(const QString& prompt, int style, const QString& title)
{
    // The box lives on the heap: its owner (a progress window that is ending, say) may be deleted
    // while the box waits, and takes the box with it.
    QWidget* owner = QApplication::activeWindow();
    QPointer<QMessageBox> box = new QMessageBox(iconFor(style), title, prompt, QMessageBox::NoButton,
                                                owner && owner->isVisible() ? owner : nullptr);
    const ButtonSet set = buttonsFor(style);
    QList<QPushButton*> created;
    // Buttons are added one by one to keep their pointers in the order of the results, whatever
    // order the platform shows them in.
    for (auto b : set.buttons)
        created << box->addButton(b);
    int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    // A default beyond the set, such as the third of two buttons, is ignored.
    if (defaultIndex < created.size()) box->setDefaultButton(created.at(defaultIndex));
    widenForTitle(box, title);
    box->exec();
    // The QPointer is null if the owner was deleted during exec, so the box is asked for its
    // button only while it exists. A box closed without one of these buttons also gives -1.
    const int i = box ? int(created.indexOf(qobject_cast<QPushButton*>(box->clickedButton()))) : -1;
    delete box.data();
    // Without a clicked button the answer is vbCancel where the set has it, otherwise the last
    // result: vbNo for vbYesNo, vbOK for a lone OK.
    if (i < 0) return set.results.contains(vbCancel) ? vbCancel : set.results.last();
    return set.results.at(i);
}

bool QtPromptService::InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                               QString& answer)
{
    bool ok = false;
    answer = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                   defaultText, &ok);
    // The return value tells a cancelled prompt from an empty text that was accepted.
    if (!ok) answer.clear();
    return ok;
}

bool QtPromptService::GetOpenFileName(const FileDialogRequest& r, QString& fileName)
{
    // Given a path that ends in a file name, Qt opens its folder and preselects the file.
    QString dir = r.fileName.isEmpty() ? r.initialDir : r.initialDir + QLatin1Char('/') + r.fileName;
    fileName = QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, dir,
                                            qtFilterFromCommonDialog(r.filter));
    return !fileName.isEmpty();
}

bool QtPromptService::GetSaveFileName(const FileDialogRequest& r, QString& fileName)
{
    QString dir = r.fileName.isEmpty() ? r.initialDir : r.initialDir + QLatin1Char('/') + r.fileName;
    fileName = QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title, dir,
                                            qtFilterFromCommonDialog(r.filter));
    // The extension is expected without its dot: "report" with "txt" becomes "report.txt", while
    // "report.old" stays. A cancelled dialog keeps its empty name.
    if (!fileName.isEmpty() && !r.defaultExt.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + r.defaultExt;
    return !fileName.isEmpty();
}

bool QtPromptService::ChooseColor(quint32 initial, quint32& colour)
{
    QColor c = QColorDialog::getColor(colorref::ToQColor(initial), QApplication::activeWindow());
    // Qt returns an invalid colour on cancel; the caller's colour is then left untouched.
    if (!c.isValid()) return false;
    colour = colorref::FromQColor(c);
    return true;
}

void QtPromptService::SetClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

QString QtPromptService::ClipboardText()
{
    return QApplication::clipboard()->text();
}

int QtPromptService::ShowModal(QWidget* window)
{
    // A dialog blocks here until it closes and gives its result code. Any other widget is only
    // shown, and the call returns 0 at once while the window is still open.
    if (auto* dialog = qobject_cast<QDialog*>(window)) return dialog->exec();
    // Modality has to be set before show, as Qt does not apply it to a window already visible.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return 0;
}

} // namespace platform
