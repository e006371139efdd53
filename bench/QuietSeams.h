/*
 * Answers the program's prompts, errors and progress calls without opening a window, so a run
 * never waits for a user. What would have been displayed gathers in the lists seen and shown.
 * Nothing here empties them, so a caller interested in one run compares their sizes before and
 * after it.
 */
#pragma once
// The prompts, the error display and the progress display of a measured run: prompts (each
// cancelled) and errors are kept to be reported after the run, progress is not shown at all.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "model/ProgressDisplay.h"
#include "platform/PromptService.h"

#include <QStringList>

#include <memory>

namespace benchsupport {

class NotingPrompts : public platform::PromptService
{
public:
    int MsgBox(const QString& prompt, int, const QString&) override
    {
        // The comma operator notes the text first, then gives the value on its right as the
        // result.
        return note(prompt), platform::vbCancel;
    }
    // Returns false and leaves the output string as the caller passed it, as do the file and
    // colour choices below.
    bool InputBox(const QString& prompt, const QString&, const QString&, QString&) override
    {
        return note(prompt), false;
    }
    bool GetOpenFileName(const platform::FileDialogRequest& r, QString&) override
    {
        return note(r.title), false;
    }
    bool GetSaveFileName(const platform::FileDialogRequest& r, QString&) override
    {
        return note(r.title), false;
    }
    bool ChooseColor(quint32, quint32&) override { return note(QStringLiteral("colour")), false; }
    void SetClipboardText(const QString&) override {}
    QString ClipboardText() override { return QString(); }
    // The window is neither shown nor touched; the caller gets 0 at once.
    int ShowModal(QWidget*) override { return note(QStringLiteral("modal window")), 0; }

    QStringList seen;

protected:
    void note(const QString& what) { seen.append(what); }
};

class CountingErrorDisplay : public ErrorDisplay
{
public:
    // The text is taken during the call, so it stays readable after the caller's collection is
    // gone.
    void DisplayErrors(colErreurs& errors) override { shown.append(errors.GetString()); }
    QStringList shown;
};

class SilentTreatment : public ProgressTreatment
{
public:
    bool StartTreatment(const QString&) override { return true; }
    void InitPrgBar(qint32, bool) override {}
    void ChangeTreatmentName(const QString&) override {}
    void IncTreatment() override {}
    void EndTreatment() override {}
};

class SilentProgress : public ProgressDisplay
{
public:
    // Each call hands the caller a new object to own; it holds no state.
    std::unique_ptr<ProgressTreatment> NewTreatment() override { return std::make_unique<SilentTreatment>(); }
};

} // namespace benchsupport
