#pragma once
#include "platform/PromptService.h"

namespace platform {

// The application's prompt service: real Qt dialogs.
class QtPromptService : public PromptService
{
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override;
    bool InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                  QString& answer) override;
    bool GetOpenFileName(const FileDialogRequest& request, QString& fileName) override;
    bool GetSaveFileName(const FileDialogRequest& request, QString& fileName) override;
    bool ChooseColor(quint32 initial, quint32& colour) override;
    void SetClipboardText(const QString& text) override;
    QString ClipboardText() override;
    int ShowModal(QWidget* window) override;
};

// "Text (*.a)|*.a|All (*.*)|*.*" as a Qt name filter list "Text (*.a);;All (*.*)".
QString qtFilterFromCommonDialog(const QString& filter);

} // namespace platform
