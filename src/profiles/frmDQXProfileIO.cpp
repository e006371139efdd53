// The data-logger editor's inputs and outputs: for each of the four inputs its eight flags and
// its stability duration, for each of the four outputs its pulse duration.
#include "profiles/frmDQXProfile.h"

#include "core/mdlFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "drivers/Datrix.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/PromptService.h"
#include "platform/ui/Twips.h"
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileText.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/DriverFailureText.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace profiles {

namespace {

// Builds the input and output pages of the logger's editor and carries their settings between the
// boxes and the module, one XML element per operation. A single table ties each row of flag boxes
// to its caption and attribute stem, so building, reading and writing walk the rows in the same
// order. A read checks the answer, collects the values and only then changes boxes; a write checks
// the boxes before it calls the driver. The pages have to be built before a click handler runs,
// because the handlers index the rows that building fills.
const QString kCRLF = QStringLiteral("\r\n");

// One row of the flag table, shared by the page builder, the read and the write. A row added here
// also needs a place in the frames, since the builder counts on eight rows, four to a frame.
struct FlagRow
{
    // A pointer to member, not a list: the table is constant and shared, and each window applies
    // it to its own boxes with this->*.
    QList<TriStateCheckBox*> frmDQXProfile::*boxes;
    const char* name;
    int caption;
    // The attribute name without its input number: "LogClose" stands for LogClose1 to LogClose4.
    const char* stem;
};

// In the order of their attributes; the first four in the polling frame, the others in the alarm
// frame.
const FlagRow kFlagRows[] = {
    {&frmDQXProfile::chkSavingOpenContactDetection, "chkSavingOpenContactDetection", 20740, "LogOpen"},
    {&frmDQXProfile::chkSavingClosingContactDetection, "chkSavingClosingContactDetection", 20737, "LogClose"},
    {&frmDQXProfile::chkSavingDelayOpenContact, "chkSavingDelayOpenContact", 20739, "LogOpenLapse"},
    {&frmDQXProfile::chkSavingDelayClosingContact, "chkSavingDelayClosingContact", 20738, "LogCloseLapse"},
    {&frmDQXProfile::chkAlarmOpenContactDetection, "chkAlarmOpenContactDetection", 20529, "AlarmOpen"},
    {&frmDQXProfile::chkAlarmClosingContactDetection, "chkAlarmClosingContactDetection", 20526, "AlarmClose"},
    {&frmDQXProfile::chkAlarmDelayOpenContact, "chkAlarmDelayOpenContact", 20528, "AlarmOpenLapse"},
    {&frmDQXProfile::chkAlarmDelayClosingContact, "chkAlarmDelayClosingContact", 20527, "AlarmCloseLapse"},
};

const QString kStability = QStringLiteral("StableLapseInput");
const QString kPulse = QStringLiteral("PulseDurationOutput");

// The columns of inputs (outputs) 1 to 4 and the width of the first element, which carries the
// row's caption before its box.
constexpr int kColumns[] = {5160, 5580, 6000, 6420};
// Also used in the first element's width, so that its box lines up with the column below the
// heading.
constexpr int kBoxWidth = 255;
constexpr int kRowStep = 255;

// The answer of a read of the four inputs' or outputs' settings: each numbered duration it gives a
// number (half a second too; one it lacks is shown empty, a flag neither true nor false greyed).
AnswerShape numberedShape(const QString& root, const QString& stem, double high)
{
    // The root must be the named one. The bounds here are for showing a value and are wider than
    // those of the writes: an output's 300 passes a read, whose limit is 65535, but a write takes
    // 1 to 20.
    AnswerShape shape = {{root}, {}};
    for (int n = 1; n <= 4; ++n)
        shape.rules.append({stem + QString::number(n), AnswerRule::Number, 0, high, {}, false});
    return shape;
}

// Attribute names count from 1 while the box rows count from 0: stem "LogOpen" with n = 3 gives
// LogOpen3, whose box is element 2 of its row.
QString number(const QString& stem, int n)
{
    return stem + QString::number(n);
}

// The letters text needs at least four characters, one for each column. A heading starts 60 to the
// left of its column on the page, so the first spans 5100 to 5475; the first flag box, inside a
// frame that itself starts at 60, spans 5160 to 5415 and so has the same middle.
void columnHeadings(QWidget* page, const QString& letters, int top)
{
    for (int k = 0; k < 4; ++k)
        design::Label(page, QStringLiteral("lblColumn") + letters.at(k), letters.at(k), kColumns[k] - 60, top,
                      375, design::kLabelHeight, false);
}

// No length: a write refuses, by name, a text longer than the durations it takes.
QList<QLineEdit*> durationRow(QWidget* container, const QString& name, int top)
{
    // The four boxes share one object name; the Index property, 0 to 3, tells them apart.
    QList<QLineEdit*> row;
    for (int k = 0; k < 4; ++k) {
        QLineEdit* box = design::TextBox(container, name, kColumns[k] - 90, top, 390);
        box->setProperty("Index", k);
        row.append(box);
    }
    return row;
}

// A row's duration boxes named by the row's caption and their column's letter, whole steps from 1.
QList<NumberBox> durationBoxes(const QList<QLineEdit*>& row, qint32 caption, const char* letters, int most)
{
    // The letters have to cover the whole row, one character per box. The third stability box is
    // named by its caption followed by ", C", which lets a refusal point to one box out of four.
    QList<NumberBox> boxes;
    for (int k = 0; k < row.size(); ++k)
        boxes.append({row.at(k), NumberBoxName({caption}) + QStringLiteral(", ") + QLatin1Char(letters[k]),
                      WholeIn(1, most)});
    return boxes;
}

// Used by both writes of this page set: a headline, a line break, then a lead-in that the driver's
// failure text completes.
void showWriteFailure(const QString& error)
{
    platform::prompts().MsgBox(mdlResources::GetResString(20042) + kCRLF + mdlResources::GetResString(20049) +
                                   radio::ShownDriverFailure(error),
                               platform::vbCritical, QString());
}

} // namespace

// Returns pointers to the window's own lists, not copies, so a caller reaches the live boxes. They
// are valid as long as the window is.
QList<QList<TriStateCheckBox*>*> frmDQXProfile::FlagRows()
{
    QList<QList<TriStateCheckBox*>*> rows;
    for (const FlagRow& row : kFlagRows)
        rows.append(&(this->*row.boxes));
    return rows;
}

// Meant to run once per window: the rows are appended to, and a second call would put further
// boxes behind the first four, where the handlers do not look.
void frmDQXProfile::BuildInputPage(QWidget* page)
{
    columnHeadings(page, QStringLiteral("ABCD"), 60);
    fraInputParams_PollConfig = design::Frame(page, QStringLiteral("fraInputParams_PollConfig"),
                                              design::Id(20708), 60, 300, 6600, 1320);
    fraInputParams_AlarmConfig = design::Frame(page, QStringLiteral("fraInputParams_AlarmConfig"),
                                               design::Id(20538), 60, 1680, 6600, 1320);
    for (int r = 0; r < 8; ++r) {
        const FlagRow& flags = kFlagRows[r];
        QGroupBox* frame = r < 4 ? fraInputParams_PollConfig : fraInputParams_AlarmConfig;
        // The row's place within its own frame: r = 5 is the second row of the alarm frame and
        // gets 270 + 255 * 1 = 525.
        const int top = 270 + kRowStep * (r % 4);
        // A reference, so that the append below fills the window's member and not a local copy.
        QList<TriStateCheckBox*>& row = this->*flags.boxes;
        for (int k = 0; k < 4; ++k) {
            // The first box starts at the frame's left edge because it holds the caption too. Its
            // width of 5160 - 120 + 255 = 5295 from 60 ends at 5355, exactly where a plain box of
            // that column, starting at 5100, would end.
            const int left = k == 0 ? 60 : kColumns[k] - 60;
            auto* box = new TriStateCheckBox(k == 0 ? design::Id(flags.caption) : QString(), frame);
            box->setObjectName(QString::fromLatin1(flags.name));
            box->setProperty("Index", k);
            // Grey stands for "not known yet". A grey box yields an empty flag, so a write is
            // refused until every flag was read or set by the user.
            box->setValue(Qt::PartiallyChecked);
            // The caption stands before the first box, in the columns' line.
            if (k == 0) box->setLayoutDirection(Qt::RightToLeft);
            twips::Move(box, left, top, k == 0 ? kColumns[0] - 120 + kBoxWidth : kBoxWidth, 240);
            row.append(box);
        }
    }
    design::Label(page, QStringLiteral("lblStabilityDuration"), design::Id(20760), 60, 3120, 4300, 500, false)
        ->setWordWrap(true);
    tbxStabilityDurationInput = durationRow(page, QStringLiteral("tbxStabilityDurationInput"), 3120);
    cmd_GetInputParameters = design::Button(page, QStringLiteral("cmd_GetInputParameters"), design::Id(20605),
                                            6720, 1200, 840, 375);
    cmd_SetInputParameters = design::Button(page, QStringLiteral("cmd_SetInputParameters"), design::Id(20748),
                                            6720, 1680, 840, 375);
    connect(cmd_GetInputParameters, &QPushButton::clicked, this,
            &frmDQXProfile::cmd_GetInputParameters_Click);
    connect(cmd_SetInputParameters, &QPushButton::clicked, this,
            &frmDQXProfile::cmd_SetInputParameters_Click);
}

void frmDQXProfile::BuildOutputPage(QWidget* page)
{
    columnHeadings(page, QStringLiteral("EFGH"), 60);
    fraOutputParams = design::Frame(page, QStringLiteral("fraOutputParams"), QString(), 60, 300, 7440, 900);
    design::Label(fraOutputParams, QStringLiteral("lblImpulseDuration"), design::Id(20636), 120, 270, 2800,
                  500, false)
        ->setWordWrap(true);
    tbxImpulseDurationOutput = durationRow(fraOutputParams, QStringLiteral("tbxImpulseDurationOutput"), 300);
    // The icon carries the explanation of the pulse duration as its tool tip and stands between
    // the caption and the first box.
    auto* hint = new QLabel(fraOutputParams);
    hint->setObjectName(QStringLiteral("imgImpulseDuration"));
    hint->setPixmap(QApplication::style()->standardPixmap(QStyle::SP_MessageBoxInformation).scaled(16, 16));
    hint->setToolTip(design::Id(20835));
    twips::Move(hint, 4020, 300, 255, 255);
    cmd_GetOutputParams =
        design::Button(page, QStringLiteral("cmd_GetOutputParams"), design::Id(20605), 5160, 3000, 1140, 375);
    cmd_SetOutputParams =
        design::Button(page, QStringLiteral("cmd_SetOutputParams"), design::Id(20748), 6420, 3000, 1140, 375);
    connect(cmd_GetOutputParams, &QPushButton::clicked, this, &frmDQXProfile::cmd_GetOutputParams_Click);
    connect(cmd_SetOutputParams, &QPushButton::clicked, this, &frmDQXProfile::cmd_SetOutputParams_Click);
}

// --- Inputs ---

void frmDQXProfile::cmd_GetInputParameters_Click()
{
    Trap(QStringLiteral("cmd_GetInputParameters_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = CallLog(&Lorvane::Datrix::GetInputParameters, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        // Checked before anything is taken from the answer; a refused one leaves the boxes and the
        // result text to what the check itself does.
        if (!CheckAnswer(xml, numberedShape(QStringLiteral("InputParameters"), kStability, 255), err)) return;
        auto attribute = [&](const QString& name) {
            return mdlFunctions::GetAttributeValueFromXML(xml, name, QString(), &err);
        };
        // Everything is read before a box changes: an answer that is no XML changes none.
        QStringList flags;
        // Collects row by row, four inputs to a row, so value i belongs to row i / 4 and column i
        // % 4. The inner condition stops further reads after an error; the remaining rows then
        // pass without reading.
        for (const FlagRow& row : kFlagRows)
            for (int n = 1; n <= 4 && !err; ++n)
                flags.append(attribute(number(QLatin1String(row.stem), n)));
        QStringList durations;
        for (int n = 1; n <= 4 && !err; ++n)
            durations.append(attribute(number(kStability, n)));
        if (err) return;
        AppendResult(ResultForm::S2, xml);
        const QList<QList<TriStateCheckBox*>*> rows = FlagRows();
        // For example i = 6 is row 1, column 2: LogClose3, the closing flag of input 3. FlagRows()
        // has to keep the order of kFlagRows, or the values would land in other rows.
        for (int i = 0; i < flags.size(); ++i)
            rows.at(i / 4)->at(i % 4)->setFlag(flags.at(i));
        for (int k = 0; k < 4; ++k)
            tbxStabilityDurationInput.at(k)->setText(durations.at(k));
    });
}

void frmDQXProfile::cmd_SetInputParameters_Click()
{
    Trap(QStringLiteral("cmd_SetInputParameters_Click"), [this](vb::Err& err) {
        QString xml = QStringLiteral("<InputParameters ");
        // Appends the attribute in either case and tells whether it had a value, so the caller can
        // go on and judge completeness at the end.
        auto add = [&](const QString& name, const QString& value) {
            xml += name + QStringLiteral("='") + value + QStringLiteral("' ");
            return !value.isEmpty();
        };
        // The request runs input by input, all eight flags of input 1 first, unlike the read,
        // which runs row by row. The call to add stands left of && so that an earlier empty flag
        // does not skip it.
        bool complete = true;
        for (int n = 1; n <= 4; ++n)
            for (const FlagRow& row : kFlagRows)
                complete =
                    add(number(QLatin1String(row.stem), n), (this->*row.boxes).at(n - 1)->Flag()) && complete;
        const QList<NumberBox> durations = durationBoxes(tbxStabilityDurationInput, 20760, "ABCD", 255);
        // The result of add is left aside here: an empty duration is caught by NumberBoxesFit,
        // which names the box, instead of by the general message for missing flags.
        for (int n = 1; n <= 4; ++n)
            add(number(kStability, n), durations.at(n - 1).box->text());
        if (!complete) return ShowParameterMessage();
        // This has to come before the call, since the duration texts were put into the request
        // exactly as typed; a text that is no whole number from 1 to 255 ends the write here.
        if (!NumberBoxesFit(durations)) return;
        xml += QStringLiteral("/>");
        QString error;
        const bool ok = CallLog(&Lorvane::Datrix::SetInputParameters, xml, error, err);
        if (err) return;
        if (!ok) {
            showWriteFailure(error);
            return AppendResult(ResultForm::F2, xml, error);
        }
        platform::prompts().MsgBox(Text(20050), platform::vbInformation, mdlMain::GetAppTitle());
        // One input's flags a line, the stability durations on the last.
        QString shown = xml;
        shown.replace(QStringLiteral("LogOpen"), kCRLF + QStringLiteral("LogOpen"));
        shown.replace(number(kStability, 1), kCRLF + number(kStability, 1));
        AppendResult(ResultForm::S1, shown);
    });
}

// --- Outputs ---

void frmDQXProfile::cmd_GetOutputParams_Click()
{
    Trap(QStringLiteral("cmd_GetOutputParams_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = CallLog(&Lorvane::Datrix::GetOutputParams, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        if (!CheckAnswer(xml, numberedShape(QStringLiteral("OutputPulseDuration"), kPulse, 65535), err))
            return;
        // All four durations are gathered first, so an error at the third leaves the first two
        // boxes unchanged as well.
        QStringList durations;
        for (int n = 1; n <= 4; ++n) {
            durations.append(mdlFunctions::GetAttributeValueFromXML(xml, number(kPulse, n), QString(), &err));
            if (err) return;
        }
        AppendResult(ResultForm::S2, xml);
        for (int k = 0; k < 4; ++k)
            tbxImpulseDurationOutput.at(k)->setText(durations.at(k));
    });
}

void frmDQXProfile::cmd_SetOutputParams_Click()
{
    Trap(QStringLiteral("cmd_SetOutputParams_Click"), [this](vb::Err& err) {
        // The boxes are checked before the request is built, each for a whole number from 1 to 20,
        // so the typed texts can go into the attributes as they are.
        const QList<NumberBox> durations = durationBoxes(tbxImpulseDurationOutput, 20636, "EFGH", 20);
        if (!NumberBoxesFit(durations)) return;
        QString xml = QStringLiteral("<OutputPulseDuration");
        for (int n = 1; n <= 4; ++n)
            xml += QLatin1Char(' ') + number(kPulse, n) + QStringLiteral("=\"") +
                   durations.at(n - 1).box->text() + QLatin1Char('"');
        xml += QStringLiteral(" />");
        QString error;
        const bool ok = CallLog(&Lorvane::Datrix::SetOutputParams, xml, error, err);
        if (err) return;
        if (!ok) {
            showWriteFailure(error);
            // Unlike the input write, this failure is put together here: the request, a colon and
            // the driver's failure text on a new line.
            return AppendText(kCRLF + xml + QStringLiteral(": ") + radio::ShownDriverFailure(error));
        }
        platform::prompts().MsgBox(Text(20050), platform::vbInformation, mdlMain::GetAppTitle());
        AppendResult(ResultForm::S1, xml);
    });
}

} // namespace profiles
