#include "platform/PromptService.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <vector>

namespace platform {

PromptService::~PromptService() = default;

namespace {

void report(const char* kind, const QString& text)
{
    std::fprintf(stderr, "no prompt service installed: %s: %s\n", kind, qUtf8Printable(text));
}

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

// Used until the application or a test installs its own service.
class NoPromptService : public PromptService
{
public:
    int MsgBox(const QString& prompt, int style, const QString&) override
    {
        report("message", prompt);
        return cancellingAnswer(style);
    }
    bool InputBox(const QString& prompt, const QString&, const QString&, QString& answer) override
    {
        report("input", prompt);
        answer.clear();
        return false;
    }
    bool GetOpenFileName(const FileDialogRequest& r, QString&) override
    {
        report("open file", r.title);
        return false;
    }
    bool GetSaveFileName(const FileDialogRequest& r, QString&) override
    {
        report("save file", r.title);
        return false;
    }
    bool ChooseColor(quint32, quint32&) override
    {
        report("colour", QString());
        return false;
    }
    void SetClipboardText(const QString&) override { report("clipboard", QString()); }
    QString ClipboardText() override { return QString(); }
    int ShowModal(QWidget*) override
    {
        report("modal window", QString());
        return 0;
    }
};

NoPromptService g_none;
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

void refused(const char* kind, const QString& text)
{
    std::fprintf(stderr, "inside a socket handler, answered at once: %s: %s\n", kind, qUtf8Printable(text));
}

// What a handler asks for: boxes wait for its end, questions get their cancelling answer now.
class HandlerPrompts : public PromptService
{
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override
    {
        // a question shown later could answer nothing
        if ((style & 7) != vbOKOnly)
            refused("question", prompt);
        else
            WhenNoHandler([prompt, style, title] { g_service->MsgBox(prompt, style, title); });
        return cancellingAnswer(style);
    }
    bool InputBox(const QString& prompt, const QString&, const QString&, QString& answer) override
    {
        refused("input", prompt);
        answer.clear();
        return false;
    }
    bool GetOpenFileName(const FileDialogRequest& r, QString&) override
    {
        refused("open file", r.title);
        return false;
    }
    bool GetSaveFileName(const FileDialogRequest& r, QString&) override
    {
        refused("save file", r.title);
        return false;
    }
    bool ChooseColor(quint32, quint32&) override
    {
        refused("colour", QString());
        return false;
    }
    void SetClipboardText(const QString& text) override { g_service->SetClipboardText(text); }
    QString ClipboardText() override { return g_service->ClipboardText(); }
    // The window may not outlive its caller: it is not kept for later.
    int ShowModal(QWidget*) override
    {
        refused("modal window", QString());
        return 0;
    }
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

class KeptMessageBoxes::Service final : public PromptService
{
public:
    explicit Service(PromptService* installed) : m_installed(installed) {}
    int MsgBox(const QString& prompt, int style, const QString&) override
    {
        texts.append(prompt);
        return (style & 7) == vbOKOnly ? vbOK : cancellingAnswer(style);
    }
    bool InputBox(const QString&, const QString&, const QString&, QString& answer) override
    {
        answer.clear();
        return false;
    }
    bool GetOpenFileName(const FileDialogRequest&, QString&) override { return false; }
    bool GetSaveFileName(const FileDialogRequest&, QString&) override { return false; }
    bool ChooseColor(quint32, quint32&) override { return false; }
    void SetClipboardText(const QString& text) override { m_installed->SetClipboardText(text); }
    QString ClipboardText() override { return m_installed->ClipboardText(); }
    int ShowModal(QWidget*) override { return 0; }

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

namespace {

void refusedInRead(const char* kind, const QString& text)
{
    std::fprintf(stderr, "inside a transaction of the database, answered at once: %s: %s\n", kind,
                 qUtf8Printable(text));
}

} // namespace

// What waits for the user's answer would stand while the transaction is open: it gets its
// cancelling answer.
class HeldMessageBoxes::Service final : public PromptService
{
public:
    explicit Service(PromptService* installed) : m_installed(installed) {}
    int MsgBox(const QString& prompt, int style, const QString& title) override
    {
        if ((style & 7) != vbOKOnly) {
            refusedInRead("question", prompt);
            return cancellingAnswer(style);
        }
        held.push_back({prompt, style, title});
        return vbOK;
    }
    bool InputBox(const QString& prompt, const QString&, const QString&, QString& answer) override
    {
        refusedInRead("input", prompt);
        answer.clear();
        return false;
    }
    bool GetOpenFileName(const FileDialogRequest& request, QString&) override
    {
        refusedInRead("open file", request.title);
        return false;
    }
    bool GetSaveFileName(const FileDialogRequest& request, QString&) override
    {
        refusedInRead("save file", request.title);
        return false;
    }
    bool ChooseColor(quint32, quint32&) override
    {
        refusedInRead("colour", QString());
        return false;
    }
    void SetClipboardText(const QString& text) override { m_installed->SetClipboardText(text); }
    QString ClipboardText() override { return m_installed->ClipboardText(); }
    int ShowModal(QWidget*) override
    {
        refusedInRead("modal window", QString());
        return 0;
    }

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
