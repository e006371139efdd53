#pragma once
// Every message box, question, input box, file or colour dialog, clipboard use and modal window
// goes through the prompt service. The application installs one that shows real Qt dialogs; tests
// install one that answers from a queue and fails the test on an unexpected prompt.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform {

// Message box styles and results, with their run-time values.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

struct FileDialogRequest
{
    QString title;
    QString initialDir;
    QString fileName; // proposed name
    QString filter;   // "XML files (*.xml)|*.xml|All files (*.*)|*.*" as the common dialog takes it
    QString defaultExt;
};

class PromptService
{
public:
    virtual ~PromptService();
    virtual int MsgBox(const QString& prompt, int style, const QString& title) = 0;
    // False when the user cancelled (the run time then gives an empty text).
    virtual bool InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                          QString& answer) = 0;
    virtual bool GetOpenFileName(const FileDialogRequest& request, QString& fileName) = 0;
    virtual bool GetSaveFileName(const FileDialogRequest& request, QString& fileName) = 0;
    // Colours are COLORREF values (0x00BBGGRR).
    virtual bool ChooseColor(quint32 initial, quint32& colour) = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    virtual QString ClipboardText() = 0;
    // Shows a window modally and returns its result code; tests drive the window instead.
    virtual int ShowModal(QWidget* window) = 0;
};

// The installed service; while a handler runs (HandlerScope), one that queues what it can show
// later and answers the rest at once with its cancelling answer.
PromptService& prompts();
// Installs a service (not owned); nullptr restores the default, which answers nothing: every
// prompt is written to standard error and gets the cancelling answer.
void setPromptService(PromptService* service);

// Marks a socket or channel handler running. Nothing may wait for the user or pump the event loop
// under it: a modal box's nested loop lets the socket be closed and freed under the handler. While
// one runs, message boxes and error lists are kept and shown, in order, once the outermost handler
// has returned (queued on the event loop); a question, an input or a file dialog cannot wait for
// its answer and gets the cancelling one at once, with a line on standard error.
class HandlerScope
{
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};
bool InHandler();
// Runs show now, or once the outermost handler has returned.
void WhenNoHandler(std::function<void()> show);

// While it lives (a write lock is held) no message box is shown: each box's text is kept, in
// order, and it gets its first button's answer; a question or a dialog gets the cancelling answer
// at once. The service installed before is put back at its end.
class KeptMessageBoxes
{
public:
    KeptMessageBoxes();
    ~KeptMessageBoxes();
    KeptMessageBoxes(const KeptMessageBoxes&) = delete;
    KeptMessageBoxes& operator=(const KeptMessageBoxes&) = delete;
    const QStringList& Texts() const;

private:
    class Service;
    Service* m_service;
    PromptService* m_installed;
};

// While it lives (a read state or a write group is open) a message box that only informs (OK
// alone) is held back: its text, style and title are kept, in order, and it gets OK at once. A
// question, an input, a dialog or a modal window would stand while the transaction is open: it
// gets its cancelling answer at once, with a line on standard error. The service installed before
// is put back at its end, and the boxes held are then shown through it, in order.
class HeldMessageBoxes
{
public:
    HeldMessageBoxes();
    ~HeldMessageBoxes();
    HeldMessageBoxes(const HeldMessageBoxes&) = delete;
    HeldMessageBoxes& operator=(const HeldMessageBoxes&) = delete;

private:
    class Service;
    Service* m_service;
    PromptService* m_installed;
};

} // namespace platform
