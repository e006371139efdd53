#pragma once
// The frame of the edition editors (NBX2 and KEPL): the pulse-meter frame whose module is worked
// by named frame commands, run through the module's Execute with the window itself, so that the
// frame engine reads the bound controls before a write, shows the decoded fields after a success
// and logs each exchange into the control named by "LogControlName".
//
// A window derived from it:
// - declares its binding fragments as one table (Fragments(), rows of ControlFragments.h), which
//   the opening writes into the controls' Tags right before the binding pass;
// - registers its list views and date pickers (SetEditionList, SetEditionDate) for the editions'
//   log readers, which reach them through EditionProfileEditor;
// - gives its own opening steps: BeforeBinding (controls to make before the pass) and
//   AfterBinding (the profile shown, the edition's first reads);
// - runs its commands with Run, and guards its writes with ChecksPass over a table of checks.
//
// Opening, when the module is set: the window loads (translation, then LoadFamily), the log list
// takes the module, then "LogControlName" becomes "txt_DSP_RESULTS", BeforeBinding runs, the
// fragments are applied, the engine binds the controls (captions, tool tips, enumeration items,
// visibility by the module's profile name) and AfterBinding runs. Without named commands on the
// module only the load and the log list are done.
#include "frames/EditionProfileEditor.h"
#include "profiles/ControlFragments.h"
#include "profiles/PulseMeterProfileFrame.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDateTimeEdit;
class QTreeWidget;

namespace profiles {

class EditionListView;

// What a write's check tests in its control's text (a line box's or a combo's).
enum class CheckKind {
    ListItem,        // a combo's text equals one of its items, letter case included
    Limits,          // a number from minimum to maximum, both included ("." or "," as separator)
    WholeNumber,     // a number without fractional part
    Numeric,         // a number
    NotEmpty,        // any text
    Decided,         // a check box that is not greyed
    RepeaterAddress, // 12 hexadecimal digits; failing while the route's repeater count reaches
                     // `minimum` (the repeater's number) first shows "Invalid repeater#n address!"
    TargetAddress,   // 12 hexadecimal digits; failing while the count is at least 1 first shows
                     // "Missing or incorrectly formatted target"
};

struct WriteCheck
{
    CheckKind kind;
    QWidget* control;
    double minimum = 0;
    double maximum = 0;
};

class EditionProfileFrame : public PulseMeterProfileFrame, public EditionProfileEditor
{
    Q_OBJECT
    Q_PROPERTY(QString LogControlName READ LogControlName WRITE setLogControlName)
public:
    ~EditionProfileFrame() override;

    // The name of the control the frame engine logs the exchanges into.
    QString LogControlName() const { return m_logControlName; }
    void setLogControlName(const QString& name) { m_logControlName = name; }

    // EditionProfileEditor
    EditionList* List(EditionListKind kind) override;
    void SetDate(EditionDatePicker picker, const QDateTime& date) override;
    QWidget* CommandLogBox() override;
    QWidget* Window() override { return this; }

    // The window's binding fragments, one row per bound control.
    virtual QList<ControlFragment> Fragments() const = 0;

    // Whether a command name is a write: its first three letters are "set" in any letter case.
    static bool IsWriteCommand(const QString& command);

protected:
    EditionProfileFrame(const PulseMeterEdition& edition, QWidget* parent);

    // Translation is the shared load; an edition that fills lists at load overrides this.
    void LoadFamily(vb::Err&) override {}
    // The opening steps after the module is bound.
    void ModuleBound() final;
    virtual void BeforeBinding() {}
    virtual void AfterBinding() {}

    void SetEditionList(EditionListKind kind, QTreeWidget* list);
    void SetEditionDate(EditionDatePicker picker, QDateTimeEdit* date);

    // Runs the named command on the module with this window, no parameters and no collection;
    // the reason of a failure in response when asked, else a failed read reports it as
    // RunReportingFailure does (a write's failures show their own messages).
    bool Run(const QString& command, QString* response = nullptr);
    // Run, and on failure a line break, the reason (or the command and text 20942 when the failure
    // has none) and a line break at the end of the results box.
    bool RunReportingFailure(const QString& command);
    // What the bound controls show now, put back by the function returned: a read of several
    // answers that fails part way leaves the boxes as they were, though the engine drew the first.
    std::function<void()> KeepBoundBoxes();
    // Adds the text at the end of the results box's own text.
    void AppendToResults(const QString& text);
    void ReportFailure(const QString& command, const QString& reason);
    // A failed read as its handler says it: the first error the engine would have shown, else
    // text 20942 naming the command and the reason.
    static vb::Err ReadFailure(const QString& command, const QString& reason,
                               const std::optional<vb::Err>& shown);

    // The checks in order; the first that fails shows its own message (repeater and target) and
    // then "Please make sure that each parameter is specified correctly." (text 20048), and the
    // result is false. Then the number boxes, the first at fault refused by name.
    bool ChecksPass(const QList<WriteCheck>& checks, const QList<NumberBox>& numbers = {}) const;
    // The alarm route's repeater count as the write checks take it: the list's text when it is one
    // of its items, else 0.
    int RouteRepeaterCount() const;

private:
    bool CheckPasses(const WriteCheck& check) const;

    QString m_logControlName;
    QHash<EditionListKind, std::shared_ptr<EditionListView>> m_lists;
    QHash<EditionDatePicker, QDateTimeEdit*> m_dates;
};

} // namespace profiles
