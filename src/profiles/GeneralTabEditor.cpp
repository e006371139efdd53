/*
 * Builds the General tab's three inner pages and runs their buttons' exchanges with the module. A
 * click handler works inside Trap and reaches the driver through CallGeneral, mostly by way of
 * Exchange, which puts a refusal in the results box. Set handlers first ask for a request text and
 * send nothing when there is none. Once an operating mode is taken or stored, the editor's
 * controls are filled again from the module's profile. BuildGeneral has to run before the handlers
 * and Clock(), since it sets the control pointers they use.
 */
#include "profiles/GeneralTabEditor.h"

#include "mainwindow/frmParametersDesign.h"
#include "model/clsModuleProfile.h"
#include "profiles/ClockFrame.h"
#include "radio/EndModuleReader.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTextEdit>

#include <utility>

namespace profiles {

// The clock convention is copied into the editor, so the caller's object need not outlive the
// constructor.
GeneralTabEditor::GeneralTabEditor(const ProfileEditorFamily& family, const ClockConvention& clock,
                                   QWidget* parent)
    : ProfileEditorWindow(family, parent), m_clock(clock)
{
}

GeneralTabEditor::~GeneralTabEditor() = default;

void GeneralTabEditor::BuildGeneral(QWidget* page, const PageBuilder& modeControls,
                                    const PageBuilder& statusControls)
{
    // InnerTabs fills this list with the pages, in the order of the three caption ids; the indexes
    // 0, 1 and 2 below depend on that order.
    QList<QWidget*> inner;
    SSTab2 = InnerTabs(page, QStringLiteral("SSTab2"), {20696, 20539, 20580}, inner);

    QWidget* mode = inner.at(0);
    modeControls(mode);
    cmd_GET_OPERATING_MODE = design::Button(mode, QStringLiteral("cmd_GET_OPERATING_MODE"), design::Id(20605),
                                            5160, 3480, 1140, 375);
    cmd_SET_OPERATING_MODE = design::Button(mode, QStringLiteral("cmd_SET_OPERATING_MODE"), design::Id(20748),
                                            6420, 3480, 1140, 375);

    QWidget* status = inner.at(1);
    statusControls(status);
    cmd_GET_APPLICATIVE_STATUS = design::Button(status, QStringLiteral("cmd_GET_APPLICATIVE_STATUS"),
                                                design::Id(20605), 5160, 3480, 1140, 375);
    cmd_SET_APPLICATIVE_STATUS = design::Button(status, QStringLiteral("cmd_SET_APPLICATIVE_STATUS"),
                                                design::Id(20748), 6420, 3480, 1140, 375);

    // This must come before the clicks table: it sets the clock button pointers, and the table
    // copies their values.
    BuildClockFrame(inner.at(2), m_clock.typedWeekday,
                    {frDateAndTime, cbo_Gen_Dat_Tim_DOW, cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month,
                     cbo_Gen_Dat_Tim_Year, cbo_Gen_Dat_Tim_Hour, cbo_Gen_Dat_Tim_Min, Gen_Dat_Tim_Last_Read,
                     cmd_GET_DATE, cmd_SET_DATE, cmd_SetNowTime});

    const std::pair<QPushButton*, void (GeneralTabEditor::*)()> clicks[] = {
        {cmd_GET_OPERATING_MODE, &GeneralTabEditor::cmd_GET_OPERATING_MODE_Click},
        {cmd_SET_OPERATING_MODE, &GeneralTabEditor::cmd_SET_OPERATING_MODE_Click},
        {cmd_GET_APPLICATIVE_STATUS, &GeneralTabEditor::cmd_GET_APPLICATIVE_STATUS_Click},
        {cmd_SET_APPLICATIVE_STATUS, &GeneralTabEditor::cmd_SET_APPLICATIVE_STATUS_Click},
        {cmd_GET_DATE, &GeneralTabEditor::cmd_GET_DATE_Click},
        {cmd_SET_DATE, &GeneralTabEditor::cmd_SET_DATE_Click},
        {cmd_SetNowTime, &GeneralTabEditor::cmd_SetNowTime_Click}};
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
    // The weekday follows from day, month and year alone, so the hour and minute boxes need no
    // filter.
    for (QComboBox* box : {cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Year})
        box->installEventFilter(this);
}

void GeneralTabEditor::OperationModeRead(const QString&)
{
    OperationModeUpdateInForm();
}

// SendGeneral has already stored the module's answer in the profile, so the refill shows the mode
// as written.
void GeneralTabEditor::OperationModeWritten()
{
    OperationModeUpdateInForm();
}

LogPageControls GeneralTabEditor::BuildLogPage(QWidget* page, const LogPageRow& row)
{
    LogPageControls built;
    // Beside a count button the read takes the right half; alone it is narrower, at the left.
    const bool counted = row.count != nullptr;
    if (counted)
        built.count = design::Button(page, QLatin1String(row.count), design::Id(20611), 120, 120, 3660, 375);
    // With a count button the read spans 3900 to 7560, ending flush with the listing (120 + 7440);
    // the count button ends at 3780, which leaves a gap of 120.
    built.read = design::Button(page, QLatin1String(row.read), design::Id(row.readCaption),
                                counted ? 3900 : 120, 120, counted ? 3660 : 2760, 375);
    built.listing = design::RichText(page, QLatin1String(row.listing), 120, 600, 7440, 2880);
    built.clear = design::Button(page, QLatin1String(row.clear), design::Id(20501), 120, 3540, 7440, 375);
    return built;
}

void GeneralTabEditor::StoreAnswer(const QString& xml)
{
    Module()->Profile()->UpdateDates(xml, Module()->ModuleFinal());
}

// The boxes are listed by position: weekday, day, month, year, hour, minute, last read. Swapping
// two combo boxes would still compile but mix up the date's parts.
ClockBoxes GeneralTabEditor::Clock() const
{
    return {cbo_Gen_Dat_Tim_DOW,  cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Year,
            cbo_Gen_Dat_Tim_Hour, cbo_Gen_Dat_Tim_Min, Gen_Dat_Tim_Last_Read};
}

bool GeneralTabEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not swallowed: the weekday is put in step first, then the base class decides,
    // so the box can still handle its own loss of focus.
    if (event->type() == QEvent::FocusOut &&
        (watched == cbo_Gen_Dat_Tim_Day || watched == cbo_Gen_Dat_Tim_Month ||
         watched == cbo_Gen_Dat_Tim_Year))
        VerifySetDayWeek();
    return ProfileEditorWindow::eventFilter(watched, event);
}

// False covers two cases: a raised err, left for the caller's Trap with no line added here, and a
// refusal, already appended in form F1. Callers therefore just stop on false and must not report
// it again. xml carries the request in and the answer out.
bool GeneralTabEditor::Exchange(GeneralOperation operation, QString& xml, vb::Err& err)
{
    QString error;
    const bool ok = CallGeneral(operation, xml, error, err);
    if (err) return false;
    if (!ok) AppendResult(ResultForm::F1, xml, error);
    return ok;
}

bool GeneralTabEditor::SendGeneral(GeneralOperation operation, QString& xml, vb::Err& err)
{
    // Stopping here keeps a refused or failed write from reaching the profile.
    if (!Exchange(operation, xml, err)) return false;
    AppendResult(ResultForm::S1, xml);
    StoreAnswer(xml);
    return true;
}

// --- Operating mode ---

void GeneralTabEditor::cmd_GET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_GET_OPERATING_MODE_Click"), [this](vb::Err& err) {
        // The order matters: TakeAnswer runs only on an answer the module gave, the S2 line is
        // added only once that answer is taken, and the controls are refilled last because they
        // read from the profile.
        QString xml;
        // A refused answer is not shown in the results box either.
        if (!Exchange(GeneralOperation::GetOperatingMode, xml, err) ||
            !TakeAnswer(xml, {QStringLiteral("OperationModes")}, true, err))
            return;
        AppendResult(ResultForm::S2, xml);
        OperationModeRead(xml);
    });
}

void GeneralTabEditor::cmd_SET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_SET_OPERATING_MODE_Click"), [this](vb::Err& err) {
        // An empty request means a choice is missing, so the parameter message is shown and the
        // module is not called.
        QString xml = OperationModeRequest();
        if (xml.isEmpty()) return ShowParameterMessage();
        if (SendGeneral(GeneralOperation::SetOperatingMode, xml, err)) OperationModeWritten();
    });
}

// --- Application status ---

void GeneralTabEditor::cmd_GET_APPLICATIVE_STATUS_Click()
{
    Trap(QStringLiteral("cmd_GET_APPLICATIVE_STATUS_Click"), [this](vb::Err& err) {
        // Exchange is bypassed because the editor words a refusal itself: ApplicationStatusRead
        // gets ok as false along with the error text. Only a raised err skips it.
        QString xml, error;
        const bool ok = CallGeneral(GeneralOperation::GetApplicationStatus, xml, error, err);
        if (!err) ApplicationStatusRead(ok, xml, error, err);
    });
}

void GeneralTabEditor::cmd_SET_APPLICATIVE_STATUS_Click()
{
    Trap(QStringLiteral("cmd_SET_APPLICATIVE_STATUS_Click"), [this](vb::Err& err) {
        QString xml = ApplicationStatusRequest();
        if (xml.isEmpty()) return ShowParameterMessage();
        // The result can be ignored, since Exchange has already logged a refusal and no control is
        // refilled after a status write.
        SendGeneral(GeneralOperation::SetApplicationStatus, xml, err);
    });
}

// --- Date and time ---

void GeneralTabEditor::cmd_GET_DATE_Click()
{
    Trap(QStringLiteral("cmd_GET_DATE_Click"), [this](vb::Err& err) {
        QString xml;
        if (!Exchange(GeneralOperation::GetDate, xml, err) ||
            !CheckAnswer(xml, {{QStringLiteral("Date")}, clsModuleProfile::RulesOf(QStringLiteral("Date"))},
                         err))
            return;
        // Applying the date can itself raise err, so the S1 line waits until the boxes have taken
        // the answer.
        ApplyDateAnswer(Clock(), xml, m_clock.reading, err);
        if (!err) AppendResult(ResultForm::S1, xml);
    });
}

void GeneralTabEditor::cmd_SET_DATE_Click()
{
    Trap(QStringLiteral("cmd_SET_DATE_Click"), [this](vb::Err& err) {
        QString xml;
        if (!SetDateRequest(Clock(), xml, m_clock.numbers)) return ShowParameterMessage();
        // Exchange is used instead of SendGeneral, so the answer to a clock write is logged but
        // not passed to StoreAnswer.
        if (Exchange(GeneralOperation::SetDate, xml, err)) AppendResult(ResultForm::S1, xml);
    });
}

void GeneralTabEditor::cmd_SetNowTime_Click()
{
    // No exchange happens here: this works on the boxes, and cmd_SET_DATE_Click sends what they
    // show.
    SetNowTime(Clock());
}

void GeneralTabEditor::VerifySetDayWeek()
{
    // The namespace prefix is needed: the member of the same name hides the free function, and
    // without it the call would not compile.
    Trap(QStringLiteral("VerifySetDayWeek"), [this](vb::Err&) { profiles::VerifySetDayWeek(Clock()); });
}

} // namespace profiles
