/*
 * Each prompt is recorded first, then take() checks that no transaction is open and matches the
 * prompt against the head of one queue shared by all kinds. Answers must therefore be queued in
 * the order the prompts will appear, across kinds as well as within one. An answer leaves the
 * queue before its driver runs, so a driver may itself raise prompts that consume the following
 * answers.
 */
#include "FakePromptService.h"

#include "NoTransactionOpen.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

void FakePromptService::answerMsgBox(int result)
{
    m_answers.append({QStringLiteral("MsgBox"), result, {}, true, {}});
}
void FakePromptService::answerMsgBox(std::function<int()> whileOpen)
{
    // The wrapper drops the widget argument, since a message box here has no window; the 0 is not
    // read when a driver is present.
    m_answers.append({QStringLiteral("MsgBox"), 0, {}, true, [whileOpen](QWidget*) { return whileOpen(); }});
}
void FakePromptService::answerInput(const QString& text, bool ok)
{
    m_answers.append({QStringLiteral("InputBox"), 0, text, ok, {}});
}
void FakePromptService::answerOpenFile(const QString& f)
{
    m_answers.append({QStringLiteral("Open"), 0, f, !f.isEmpty(), {}});
}
void FakePromptService::answerSaveFile(const QString& f)
{
    m_answers.append({QStringLiteral("Save"), 0, f, !f.isEmpty(), {}});
}
void FakePromptService::answerColor(quint32 colour, bool ok)
{
    // The colour travels in the int result and is cast back in ChooseColor, so a value with the
    // high bit set survives the round trip.
    m_answers.append({QStringLiteral("Color"), int(colour), {}, ok, {}});
}
void FakePromptService::answerModal(std::function<int(QWidget*)> driver)
{
    m_answers.append({QStringLiteral("Modal"), 0, {}, true, std::move(driver)});
}

QStringList FakePromptService::messages() const
{
    QStringList out;
    for (const ShownPrompt& p : m_shown)
        if (p.kind == QLatin1String("MsgBox")) out << p.text;
    return out;
}

void FakePromptService::clear()
{
    // The default message box answer and the clipboard text stay as they were.
    m_answers.clear();
    m_shown.clear();
    m_fileRequests.clear();
}

bool FakePromptService::take(const QString& kind, const QString& what, Answer& out)
{
    ExpectNoTransactionOpen(kind, what);
    // Only the head is compared: with an InputBox answer first and a MsgBox answer second, a
    // message box does not reach its own answer.
    if (!m_answers.isEmpty() && m_answers.first().kind == kind) {
        out = m_answers.takeFirst();
        return true;
    }
    // Zero means no default is set. The default applies even when an answer of another kind is
    // waiting, and leaves that answer queued.
    if (kind == QLatin1String("MsgBox") && m_defaultMsgBox != 0) {
        out.result = m_defaultMsgBox;
        return true;
    }
    ADD_FAILURE() << "unexpected prompt " << kind.toStdString() << ": " << what.toStdString()
                  << (m_answers.isEmpty()
                          ? std::string(" (no answer queued)")
                          : " (next queued answer is for " + m_answers.first().kind.toStdString() + ")");
    return false;
}

int FakePromptService::MsgBox(const QString& prompt, int style, const QString& title)
{
    m_shown.append({QStringLiteral("MsgBox"), prompt, title, style});
    Answer a;
    // The low three bits of the style hold the button set: 64 gives 0, an OK-only box that can
    // only return OK, while 36 gives 4 and falls back to Cancel.
    if (!take(QStringLiteral("MsgBox"), prompt, a))
        return (style & 7) == platform::vbOKOnly ? platform::vbOK : platform::vbCancel;
    return a.driver ? a.driver(nullptr) : a.result;
}

bool FakePromptService::InputBox(const QString& prompt, const QString& title, const QString&, QString& answer)
{
    m_shown.append({QStringLiteral("InputBox"), prompt, title, 0});
    Answer a;
    answer.clear();
    if (!take(QStringLiteral("InputBox"), prompt, a)) return false;
    if (a.ok) answer = a.text;
    return a.ok;
}

bool FakePromptService::GetOpenFileName(const platform::FileDialogRequest& r, QString& fileName)
{
    m_shown.append({QStringLiteral("Open"), r.title, r.title, 0});
    m_fileRequests.append(r);
    Answer a;
    // On cancel the caller's fileName is left untouched, unlike InputBox, which empties its answer
    // first.
    if (!take(QStringLiteral("Open"), r.title, a) || !a.ok) return false;
    fileName = a.text;
    return true;
}

bool FakePromptService::GetSaveFileName(const platform::FileDialogRequest& r, QString& fileName)
{
    m_shown.append({QStringLiteral("Save"), r.title, r.title, 0});
    m_fileRequests.append(r);
    Answer a;
    if (!take(QStringLiteral("Save"), r.title, a) || !a.ok) return false;
    fileName = a.text;
    return true;
}

bool FakePromptService::ChooseColor(quint32, quint32& colour)
{
    m_shown.append({QStringLiteral("Color"), {}, {}, 0});
    Answer a;
    if (!take(QStringLiteral("Color"), QString(), a) || !a.ok) return false;
    colour = quint32(a.result);
    return true;
}

int FakePromptService::ShowModal(QWidget* window)
{
    const QString name = window ? window->objectName() : QString();
    m_shown.append({QStringLiteral("Modal"), name, window ? window->windowTitle() : QString(), 0});
    Answer a;
    if (!take(QStringLiteral("Modal"), name, a)) return 0;
    // The driver may delete the window, so the guarded pointer turns null and the check after the
    // run skips it.
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(window);
    const int result = a.driver ? a.driver(window) : 0;
    // A dialog's modal run ends with the dialog hidden, as exec() leaves it: one the driver left
    // open would otherwise block every window of the tests after it.
    if (dialog && dialog->isVisible()) dialog->hide();
    return result;
}

} // namespace testsupport
