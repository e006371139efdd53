#include "platform/PromptService.h"

#include "platform/Seam.h"

#include <cstdio>

namespace platform {

PromptService::~PromptService() = default;

namespace {

void report(const char* kind, const QString& text)
{
    std::fprintf(stderr, "no prompt service installed: %s: %s\n", kind, qUtf8Printable(text));
}

// Used until the application or a test installs its own service.
class NoPromptService : public PromptService
{
public:
    int MsgBox(const QString& prompt, int style, const QString&) override
    {
        report("message", prompt);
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

// The default answers nothing: the service counts as installed only once someone set one.
bool installed()
{
    return g_service != &g_none;
}
const bool g_declared = declareSeam(typeid(PromptService), &installed);

} // namespace

PromptService& prompts()
{
    return *g_service;
}

void setPromptService(PromptService* service)
{
    g_service = service ? service : &g_none;
}

} // namespace platform
