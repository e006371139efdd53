#pragma once
// Prompts answered from a queue. A prompt with no queued answer fails the test at once and gets
// the cancelling answer, so a window test never blocks.
#include "platform/PromptService.h"

#include <QList>
#include <QString>

#include <functional>

namespace testsupport {

struct ShownPrompt
{
    QString kind; // "MsgBox", "InputBox", "Open", "Save", "Color", "Modal"
    QString text; // prompt text, dialog title, or the window's object name
    QString title;
    int style = 0;
};

class FakePromptService : public platform::PromptService
{
public:
    // Queue the answer of the next prompt of that kind.
    void answerMsgBox(int result);
    // The next message box answers what whileOpen returns, run while the box is open (a timer
    // tick or another event arriving meanwhile).
    void answerMsgBox(std::function<int()> whileOpen);
    void answerInput(const QString& text, bool ok = true);
    void answerOpenFile(const QString& fileName); // empty: cancelled
    void answerSaveFile(const QString& fileName); // empty: cancelled
    void answerColor(quint32 colour, bool ok = true);
    void answerModal(std::function<int(QWidget*)> driver);

    const QList<ShownPrompt>& shown() const { return m_shown; }
    // What each file dialog was asked to show, in order.
    const QList<platform::FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    QStringList messages() const; // the texts of the message boxes shown
    int pendingAnswers() const { return int(m_answers.size()); }
    // The filter of the last file dialog shown.
    QString lastFileFilter() const
    {
        return m_fileRequests.isEmpty() ? QString() : m_fileRequests.last().filter;
    }
    void clear();

    int MsgBox(const QString& prompt, int style, const QString& title) override;
    bool InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                  QString& answer) override;
    bool GetOpenFileName(const platform::FileDialogRequest& request, QString& fileName) override;
    bool GetSaveFileName(const platform::FileDialogRequest& request, QString& fileName) override;
    bool ChooseColor(quint32 initial, quint32& colour) override;
    void SetClipboardText(const QString& text) override { m_clipboard = text; }
    QString ClipboardText() override { return m_clipboard; }
    int ShowModal(QWidget* window) override;

    // When set, message boxes without a queued answer are accepted silently with this result
    // (for tests that only read what was shown).
    void setDefaultMsgBoxAnswer(int result) { m_defaultMsgBox = result; }

private:
    struct Answer
    {
        QString kind;
        int result = 0;
        QString text;
        bool ok = true;
        std::function<int(QWidget*)> driver;
    };
    bool take(const QString& kind, const QString& what, Answer& out);
    QList<Answer> m_answers;
    QList<ShownPrompt> m_shown;
    QList<platform::FileDialogRequest> m_fileRequests;
    QString m_clipboard;
    int m_defaultMsgBox = 0;
};

} // namespace testsupport
