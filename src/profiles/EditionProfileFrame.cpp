/*
 * Connects an edition editor's window to its radio module through XML fragments in the controls'
 * Tags. ModuleBound applies the fragments and has the frame engine bind the form; after that Run
 * sends each command with the form as its source and target. Reads and writes part ways in Run: a
 * read gathers the engine's errors and hands one to FailHandler, a write hides the show-only
 * controls from the engine. ChecksPass is the gate for the values of a write, and failure texts
 * end up in the results box.
 */
#include "profiles/EditionProfileFrame.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "core/mdlMain.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/DriverAnswer.h"
#include "platform/PromptService.h"
#include "profiles/EditionListView.h"
#include "profiles/EditorTexts.h"
#include "radio/FrameEngine.h"
#include "radio/clsRivlo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

#include <cmath>

namespace profiles {

namespace {

const QString kEditionProfileFrameCRLF = QStringLiteral("\r\n");
const QString kResultsBox = QStringLiteral("txt_DSP_RESULTS");

// The first error the engine shows while a read runs, kept instead of shown.
class GatheredErrors : public ErrorDisplay
{
public:
    void DisplayErrors(colErreurs& errors) override
    {
        // The earliest error wins, also across several calls during one read; later ones are
        // dropped.
        for (const auto& record : errors.NewEnum())
            if (!first) first = vb::makeErr(record->lNumErreur(), record->szDescription());
    }
    std::optional<vb::Err> first;
};
constexpr int kAddressLength = 12;

// Any other kind of control gives an empty text, which the checks then judge like an empty box.
QString textOf(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    return QString();
}

// The text is compared with the entries, letter case included, because an editable box can hold
// typed text that is not in its list.
bool isListItem(const QWidget* control)
{
    const auto* combo = qobject_cast<const QComboBox*>(control);
    if (!combo) return false;
    const QString text = combo->currentText();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text) return true;
    return false;
}

bool editionProfileFrameIsRadioAddress(const QString& text)
{
    return text.size() == kAddressLength && mdlFunctions::IsHexRadioAddress(text);
}

bool isWholeNumber(const QString& text)
{
    if (!mdlFunctions::IsNumericText(text, false)) return false;
    QString copy = text;
    double value = 0;
    vb::Err err;
    // A failed conversion counts as not whole, and its error stays in the local err. After it 12.0
    // passes and 12.5 does not.
    if (!mdlFunctions::ToDouble(copy, false, value, &err)) return false;
    return std::floor(value) == value;
}

} // namespace

EditionProfileFrame::EditionProfileFrame(const PulseMeterEdition& edition, QWidget* parent)
    : PulseMeterProfileFrame(edition, parent)
{
}

EditionProfileFrame::~EditionProfileFrame() = default;

// The first three letters decide, in any letter case, so a command is treated as a read unless it
// begins with "set". Run chooses its error handling and its Tag handling by this, so a new writing
// command has to keep the prefix.
bool EditionProfileFrame::IsWriteCommand(const QString& command)
{
    return command.left(3).compare(QLatin1String("set"), Qt::CaseInsensitive) == 0;
}

void EditionProfileFrame::ModuleBound()
{
    const std::shared_ptr<clsRivlo> module = RivloModule();
    // For a module without this support neither hook runs and no Tag is set.
    if (!module->SupportsTraming()) return;
    setLogControlName(kResultsBox);
    BeforeBinding();
    // The fragments have to be in the Tags before the engine goes over the form, since it learns
    // from them which field belongs to which control.
    ApplyControlFragments(this, Fragments());
    vb::Err err;
    if (FrameEngine* engine = frameEngine::Installed(err))
        engine->SetInFormXMLValues(this, *module);
    else
        ShowRuntimeError(err, QStringLiteral("SetInFormXMLValues"));
    // This hook runs even when no engine is installed and the error was shown instead.
    AfterBinding();
}

void EditionProfileFrame::SetEditionList(EditionListKind kind, QTreeWidget* list)
{
    m_lists.insert(kind, std::make_shared<EditionListView>(list));
}

void EditionProfileFrame::SetEditionDate(EditionDatePicker picker, QDateTimeEdit* date)
{
    m_dates.insert(picker, date);
}

// Gives null for a kind that was never set. The result belongs to m_lists and ends when
// SetEditionList replaces that kind.
EditionList* EditionProfileFrame::List(EditionListKind kind)
{
    return m_lists.value(kind).get();
}

void EditionProfileFrame::SetDate(EditionDatePicker picker, const QDateTime& date)
{
    if (QDateTimeEdit* edit = m_dates.value(picker)) edit->setDateTime(date);
}

QWidget* EditionProfileFrame::CommandLogBox()
{
    return txt_DSP_RESULTS;
}

// Returns true when the command succeeded and, for a read, the engine showed no error. A given
// response receives the reason in either case and leaves the reporting in the results box to the
// caller; without it a read that Execute refuses is reported here. FailHandler is called for a
// failed read both ways.
bool EditionProfileFrame::Run(const QString& command, QString* response)
{
    // A write does not read the controls that only show their field: their Tags are lifted meanwhile.
    QList<std::pair<QWidget*, QVariant>> lifted;
    if (IsWriteCommand(command))
        for (QWidget* control : ShowingOnlyControls(this, Fragments())) {
            // The old Tag is saved before it is cleared and put back after Execute. A return added
            // in between would leave the control unbound.
            lifted.append({control, control->property(mdlScreenFunctions::kTagProperty)});
            control->setProperty(mdlScreenFunctions::kTagProperty, QVariant());
        }
    QString reason;
    std::shared_ptr<FrameValueList> values;
    // What the engine shows of a read is said once, by the read's handler.
    GatheredErrors gathered;
    ErrorDisplay* const display = ErrorDisplaySeam::get();
    const bool read = !IsWriteCommand(command);
    // The seam now points to a local object, so the former display must be back in place before
    // this method ends. A write keeps the normal display, and its errors appear at once.
    if (read) ErrorDisplaySeam::install(&gathered);
    const bool done = RivloModule()->Execute(command, reason, this, nullptr, values);
    if (read) ErrorDisplaySeam::install(display);
    for (const auto& [control, tag] : lifted)
        control->setProperty(mdlScreenFunctions::kTagProperty, tag);
    if (response)
        *response = reason;
    else if (!done && read)
        ReportFailure(command, reason);
    // By now the Tags and the error display are restored, so the handler works in the normal
    // state. A read can fail here although Execute succeeded, when the engine showed an error
    // along the way.
    if (read && (!done || gathered.first)) FailHandler(ReadFailure(command, reason, gathered.first));
    return done && !gathered.first;
}

vb::Err EditionProfileFrame::ReadFailure(const QString& command, const QString& reason,
                                         const std::optional<vb::Err>& shown)
{
    // An error the engine showed takes precedence over the driver's reason. Otherwise the command
    // "GetDate" with the reason "timeout" gives " GetDate: timeout", and without a reason just "
    // GetDate".
    if (shown) return *shown;
    return DriverAnswer::Refusal(QStringLiteral(" ") + command +
                                 (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
}

// Takes a snapshot of the controls that have a Tag and returns a function that puts it back. The
// function holds plain pointers, so it must run while the controls still exist, and the setters
// raise their change signals as usual.
std::function<void()> EditionProfileFrame::KeepBoundBoxes()
{
    QList<std::function<void()>> restore;
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->property(mdlScreenFunctions::kTagProperty).toString().isEmpty()) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            restore.append([edit, text = edit->text()] { edit->setText(text); });
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            restore.append([combo, index = combo->currentIndex(), text = combo->currentText()] {
                // The index goes first because setting it replaces the edit text; the typed text,
                // which need not be in the list, is then written over it. The index fits as long
                // as the list's entries stay the same.
                combo->setCurrentIndex(index);
                if (combo->isEditable()) combo->setEditText(text);
            });
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            restore.append([box, state = box->checkState()] { box->setCheckState(state); });
        else if (auto* date = qobject_cast<QDateTimeEdit*>(control))
            restore.append([date, shown = date->dateTime()] { date->setDateTime(shown); });
    }
    return [restore] {
        for (const auto& put : restore)
            put();
    };
}

// Passing a response keeps Run from reporting, so the failure is written once. Unlike a bare Run,
// this also reports a failed write.
bool EditionProfileFrame::RunReportingFailure(const QString& command)
{
    QString reason;
    if (Run(command, &reason)) return true;
    ReportFailure(command, reason);
    return false;
}

void EditionProfileFrame::ReportFailure(const QString& command, const QString& reason)
{
    // A failure without a text of its own still says which read failed.
    const QString said =
        reason.isEmpty() ? command + QStringLiteral(": ") + Text(sharedtexts::kInvalidAnswer) : reason;
    AppendToResults(kEditionProfileFrameCRLF + said + kEditionProfileFrameCRLF);
}

void EditionProfileFrame::AppendToResults(const QString& text)
{
    // The engine writes the box too: its own text is where the addition goes.
    txt_DSP_RESULTS->setPlainText(txt_DSP_RESULTS->toPlainText() + text);
    // Replacing the whole text puts the cursor back at the start, so it is moved to keep the
    // newest lines in view.
    txt_DSP_RESULTS->moveCursor(QTextCursor::End);
}

// A typed count that is not among the entries is taken as 0, which also silences the address
// messages in CheckPasses.
int EditionProfileFrame::RouteRepeaterCount() const
{
    return isListItem(cbo_Alarm_Alarm_Config_Nb_Rep) ? cbo_Alarm_Alarm_Config_Nb_Rep->currentText().toInt()
                                                     : 0;
}

// Judges one control by its kind. The two address kinds can show a message of their own before
// they fail; the others leave that to ChecksPass.
bool EditionProfileFrame::CheckPasses(const WriteCheck& check) const
{
    const QString text = textOf(check.control);
    bool tooHigh = false;
    switch (check.kind) {
    case CheckKind::ListItem:
        return isListItem(check.control);
    case CheckKind::Limits:
        return mdlFunctions::CheckValueLimits(text, check.minimum, check.maximum, tooHigh);
    case CheckKind::WholeNumber:
        return isWholeNumber(text);
    case CheckKind::Numeric:
        return mdlFunctions::IsNumericText(text, false);
    case CheckKind::NotEmpty:
        return !text.isEmpty();
    case CheckKind::Decided: {
        const auto* box = qobject_cast<const QCheckBox*>(check.control);
        // The partly checked state stands for no decision and fails, as does a control that is no
        // check box.
        return box && box->checkState() != Qt::PartiallyChecked;
    }
    case CheckKind::RepeaterAddress:
        if (editionProfileFrameIsRadioAddress(text)) return true;
        // For this kind the minimum field carries the repeater's number. With a count of 2, a bad
        // address in repeater 1 or 2 brings up the message, one in repeater 3 does not; the check
        // fails in each case.
        if (RouteRepeaterCount() >= int(check.minimum))
            platform::prompts().MsgBox(Text(editortexts::kInvalidRepeater, {QStringLiteral("%nr%")},
                                            {QString::number(int(check.minimum))}),
                                       platform::vbCritical, mdlMain::GetAppTitle());
        return false;
    case CheckKind::TargetAddress:
        if (editionProfileFrameIsRadioAddress(text)) return true;
        if (RouteRepeaterCount() >= 1)
            platform::prompts().MsgBox(Text(editortexts::kInvalidTarget), platform::vbInformation,
                                       mdlMain::GetAppTitle());
        return false;
    }
    return false;
}

// The first failing check ends the run with the general message, so the order of the list decides
// which fault the user meets first. The number boxes are examined once every check has passed, or
// at once when the list is empty.
bool EditionProfileFrame::ChecksPass(const QList<WriteCheck>& checks, const QList<NumberBox>& numbers) const
{
    for (const WriteCheck& check : checks) {
        if (CheckPasses(check)) continue;
        ShowParameterMessage();
        return false;
    }
    return NumberBoxesFit(numbers);
}

} // namespace profiles
