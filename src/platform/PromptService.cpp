#include "platform/PromptService.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <vector>

namespace platform {

PromptService::~PromptService() = default;

namespace {

int cancellingAnswer(int style)
{
    switch (style & 7) {
    case vbOKOnly:
        return vbOK;
    case vbYesNo:
        return vbNo;
    case vbAbortRetryIgnore:
        return vbAbort;
    default:
        return vbCancel;
    }
}

} // namespace

// Answers what waits for the user at once with its cancelling answer, saying so on standard error
// after `why` (nothing said when it is null). The services below differ in their boxes and the
// clipboard.
class PromptRefusals : public PromptService
{
public:
    explicit PromptRefusals(const char* why) : m_why(why) {}
    int MsgBox(const QString& prompt, int style, const QString&) override
    {
        say("message", prompt);
        return cancellingAnswer(style);
    }
    bool InputBox(const QString& prompt, const QString&, const QString&, QString& answer) override
    {
        say("input", prompt);
        answer.clear();
        return false;
    }
    bool GetOpenFileName(const FileDialogRequest& r, QString&) override
    {
        say("open file", r.title);
        return false;
    }
    bool GetSaveFileName(const FileDialogRequest& r, QString&) override
    {
        say("save file", r.title);
        return false;
    }
    bool ChooseColor(quint32, quint32&) override
    {
        say("colour", QString());
        return false;
    }
    void SetClipboardText(const QString&) override { say("clipboard", QString()); }
    QString ClipboardText() override { return QString(); }
    // The window may not outlive its caller: it is not kept for later.
    int ShowModal(QWidget*) override
    {
        say("modal window", QString());
        return 0;
    }

protected:
    void say(const char* kind, const QString& text) const
    {
        if (m_why) std::fprintf(stderr, "%s: %s: %s\n", m_why, kind, qUtf8Printable(text));
    }

private:
    const char* m_why;
};

namespace {

// Used until the application or a test installs its own service.
PromptRefusals g_none("no prompt service installed");
PromptService* g_service = &g_none;

struct Handlers
{
    int depth = 0;
    bool posted = false;
    std::vector<std::function<void()>> waiting;
};

Handlers& handlers()
{
    static Handlers state;
    return state;
}

void showWaiting()
{
    Handlers& h = handlers();
    h.posted = false;
    // a handler began meanwhile: its end posts the rest
    if (h.depth > 0) return;
    std::vector<std::function<void()>> shown;
    shown.swap(h.waiting);
    for (const std::function<void()>& show : shown)
        show();
}

// What a handler asks for: boxes wait for its end, questions get their cancelling answer now.
class HandlerPrompts : public PromptRefusals
{
public:
    HandlerPrompts() : PromptRefusals("inside a socket handler, answered at once") {}
    int MsgBox(const QString& prompt, int style, const QString& title) override
    {
        // a question shown later could answer nothing
        if ((style & 7) != vbOKOnly)
            say("question", prompt);
        else
            WhenNoHandler([prompt, style, title] { g_service->MsgBox(prompt, style, title); });
        return cancellingAnswer(style);
    }
    void SetClipboardText(const QString& text) override { g_service->SetClipboardText(text); }
    QString ClipboardText() override { return g_service->ClipboardText(); }
};

HandlerPrompts g_inHandler;

// The default answers nothing: the service counts as installed only once someone set one.
bool installed()
{
    return g_service != &g_none;
}
const bool g_declared = declareSeam(typeid(PromptService), &installed);

} // namespace

PromptService& prompts()
{
    return InHandler() ? static_cast<PromptService&>(g_inHandler) : *g_service;
}

HandlerScope::HandlerScope()
{
    ++handlers().depth;
}

HandlerScope::~HandlerScope()
{
    Handlers& h = handlers();
    if (--h.depth > 0 || h.waiting.empty() || h.posted) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        showWaiting();
        return;
    }
    h.posted = true;
    QMetaObject::invokeMethod(app, &showWaiting, Qt::QueuedConnection);
}

bool InHandler()
{
    return handlers().depth > 0;
}

void WhenNoHandler(std::function<void()> show)
{
    if (!InHandler()) {
        show();
        return;
    }
    handlers().waiting.push_back(std::move(show));
}

void setPromptService(PromptService* service)
{
    g_service = service ? service : &g_none;
}

class KeptMessageBoxes::Service final : public PromptRefusals
{
public:
    explicit Service(PromptService* installed) : PromptRefusals(nullptr), m_installed(installed) {}
    int MsgBox(const QString& prompt, int style, const QString&) override
    {
        texts.append(prompt);
        return (style & 7) == vbOKOnly ? vbOK : cancellingAnswer(style);
    }
    void SetClipboardText(const QString& text) override { m_installed->SetClipboardText(text); }
    QString ClipboardText() override { return m_installed->ClipboardText(); }

    QStringList texts;

private:
    PromptService* m_installed;
};

KeptMessageBoxes::KeptMessageBoxes() : m_service(new Service(g_service)), m_installed(g_service)
{
    g_service = m_service;
}

KeptMessageBoxes::~KeptMessageBoxes()
{
    g_service = m_installed;
    delete m_service;
}

const QStringList& KeptMessageBoxes::Texts() const
{
    return m_service->texts;
}

// What waits for the user's answer would stand while the transaction is open: it gets its
// cancelling answer.
class HeldMessageBoxes::Service final : public PromptRefusals
{
public:
    explicit Service(PromptService* installed)
        : PromptRefusals("inside a transaction of the database, answered at once"), m_installed(installed)
    {
    }
    int MsgBox(const QString& prompt, int style, const QString& title) override
    {
        if ((style & 7) != vbOKOnly) {
            say("question", prompt);
            return cancellingAnswer(style);
        }
        held.push_back({prompt, style, title});
        return vbOK;
    }
    void SetClipboardText(const QString& text) override { m_installed->SetClipboardText(text); }
    QString ClipboardText() override { return m_installed->ClipboardText(); }

    struct Held
    {
        QString prompt;
        int style;
        QString title;
    };
    std::vector<Held> held;

private:
    PromptService* m_installed;
};

HeldMessageBoxes::HeldMessageBoxes() : m_service(new Service(g_service)), m_installed(g_service)
{
    g_service = m_service;
}

HeldMessageBoxes::~HeldMessageBoxes()
{
    g_service = m_installed;
    for (const Service::Held& box : m_service->held)
        m_installed->MsgBox(box.prompt, box.style, box.title);
    delete m_service;
}

} // namespace platform
