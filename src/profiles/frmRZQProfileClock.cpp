// The plain pulse-meter editor's clock and logging schedules: the "Date and time" page of the
// General tab and the "Parameters" page of the Data logging tab.
#include "profiles/frmRZQProfile.h"

#include "core/mdlFunctions.h"
#include "drivers/Rivlo.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMdlDatalogSettings.h"
#include "model/clsMdlDate.h"
#include "model/clsModuleProfile.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "profiles/ClockFrame.h"
#include "profiles/ModuleClock.h"
#include "profiles/ProfileLists.h"
#include "profiles/ProfileText.h"
#include "profiles/ReadShapes.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace profiles {

namespace {

// A weekly answer's day that names none: the day list keeps what it shows.
constexpr qint64 kNoWeekday = -1;

// An entry's index here is also its position in the unit list, because FillLists builds that list
// from this one. That same position is sent and read as the Unit attribute. Inserting or
// reordering entries would therefore change what an already configured Unit number means.
const QList<int> kMinutesPerUnit = {1, 5, 15, 30};

// Weekday 0 is Sunday here, while QLocale counts Monday as 1 and Sunday as 7, so only 0 needs
// mapping: 0 asks for day 7, and 3 stays 3, Wednesday.
QString weekdayName(int number)
{
    return platform::systemLocale().dayName(number == 0 ? 7 : number, QLocale::LongFormat);
}

// "long date, HH:mm" as the system writes them.
QString lastReadText(const QDate& date, int hour, int minute)
{
    // The date follows the system locale, but the time is fixed to 24-hour HH:mm, so 7 and 5 give
    // 07:05.
    return platform::systemLocale().toString(date, QLocale::LongFormat) + QStringLiteral(", ") +
           QTime(hour, minute).toString(QStringLiteral("HH:mm"));
}

// Converts one text part of a date by the VB CInt rules into 16 bits. A failure is reported
// through err alone, so callers test err before they use the result or convert the next part.
qint16 number(const QString& text, vb::Err& err)
{
    qint16 value = 0;
    vb::CInt(QVariant(text), value, &err);
    return value;
}

} // namespace

void frmRZQProfile::BuildDateAndTime(QWidget* page)
{
    // The widget members are handed over in one positional list, so their order has to match what
    // BuildClockFrame expects. This call stays ahead of the connects below, which need existing
    // widgets.
    BuildClockFrame(page, true,
                    {frDateAndTime, cbo_Gen_Dat_Tim_DOW, cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month,
                     cbo_Gen_Dat_Tim_Year, cbo_Gen_Dat_Tim_Hour, cbo_Gen_Dat_Tim_Min, Gen_Dat_Tim_Last_Read,
                     cmd_GET_DATE, cmd_SET_DATE, cmd_SetNowTime},
                    kPageExtra);
    connect(cmd_GET_DATE, &QPushButton::clicked, this, &frmRZQProfile::cmd_GET_DATE_Click);
    connect(cmd_SET_DATE, &QPushButton::clicked, this, &frmRZQProfile::cmd_SET_DATE_Click);
    connect(cmd_SetNowTime, &QPushButton::clicked, this, &frmRZQProfile::cmd_SetNowTime_Click);
    // Day, month and year decide the weekday, so only these three are watched; hour and minute
    // cannot change it. The work itself is done in eventFilter when one of them loses the focus.
    for (QComboBox* box : {cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Year})
        box->installEventFilter(this);
}

void frmRZQProfile::BuildDatalogParameters(QWidget* page)
{
    fraDataloggingParameters = design::Frame(page, QStringLiteral("fraDataloggingParameters"),
                                             design::Id(20576), 120, 120, 7440 + kPageExtra, 3300);
    fr_DTLG_Param_DBTS = design::Frame(fraDataloggingParameters, QStringLiteral("fr_DTLG_Param_DBTS"),
                                       design::Id(20782), 120, 300, 2340, 2880);
    QGroupBox* period = design::Frame(fr_DTLG_Param_DBTS, QStringLiteral("fr_DTLG_Param_DBTS_Period"),
                                      design::Id(20700), 60, 240, 2220, 1260);
    design::Label(period, QStringLiteral("Label61"), design::Id(20787), 120, 270, 900, design::kLabelHeight,
                  false);
    cbo_DTLG_Param_DBTS_Unit =
        EditableCombo(period, QStringLiteral("cbo_DTLG_Param_DBTS_Unit"), 1020, 240, 1080);
    design::Label(period, QStringLiteral("Label62"), design::Id(20564), 120, 630, 900, design::kLabelHeight,
                  false);
    cbo_DTLG_Param_DBTS_Coef =
        EditableCombo(period, QStringLiteral("cbo_DTLG_Param_DBTS_Coef"), 1020, 600, 780);
    design::Label(period, QStringLiteral("Label69"), design::Id(20819), 120, 960, 240, design::kLabelHeight,
                  false);
    txt_DTLG_Param_DBTS_Period =
        design::TextBox(period, QStringLiteral("txt_DTLG_Param_DBTS_Period"), 420, 930, 1680);
    // The period is derived from unit and coefficient, so it is shown but cannot be typed.
    // cbo_DTLG_Param_DBTS_Coef_Click writes it.
    txt_DTLG_Param_DBTS_Period->setReadOnly(true);
    QGroupBox* start = design::Frame(fr_DTLG_Param_DBTS, QStringLiteral("fr_DTLG_Param_DBTS_Hour"),
                                     design::Id(20762), 60, 1560, 2220, 660);
    design::Label(start, QStringLiteral("Label68"), design::Id(20540), 120, 300, 300, design::kLabelHeight,
                  false);
    cbo_DTLG_Param_DBTS_Hour =
        EditableCombo(start, QStringLiteral("cbo_DTLG_Param_DBTS_Hour"), 480, 270, 780);
    design::Label(start, QStringLiteral("Label67"), design::Id(20622), 1320, 300, 300, design::kLabelHeight,
                  false);
    cmd_Get_Datalog_Period = design::Button(fr_DTLG_Param_DBTS, QStringLiteral("cmd_Get_Datalog_Period"),
                                            design::Id(20605), 60, 2340, 1080, 375);
    cmd_Set_Datalog_Period = design::Button(fr_DTLG_Param_DBTS, QStringLiteral("cmd_Set_Datalog_Period"),
                                            design::Id(20748), 1200, 2340, 1080, 375);

    // The weekly and the monthly group: a day list, a start hour, Read and Set.
    const struct
    {
        // The widget entries are addresses of the form's own members, so the loop below can store
        // each new control in the member that the handlers use later.
        QGroupBox** frame;
        const char* name;
        int caption;
        int dayCaption;
        QComboBox** day;
        QComboBox** hour;
        QPushButton** get;
        QPushButton** set;
        const char* prefix;
        const char* getName;
        const char* setName;
        const char* labels[2];
        // Left edge of the group inside the outer frame. The period group starts at 120 and is
        // 2340 wide, so with a gap of 90 the weekly one starts at 2550 and the monthly one at
        // 4980. That last one ends at 7320, within the 7440 base width.
        int left;
    } groups[] = {{&fr_DTLG_Param_DOAW,
                   "fr_DTLG_Param_DOAW",
                   20693,
                   20584,
                   &cbo_DTLG_Param_DOAW_Day,
                   &cbo_DTLG_Param_DOAW_Hour,
                   &cmd_Get_Weekly_Datalog,
                   &cmd_Set_Weekly_Datalog,
                   "cbo_DTLG_Param_DOAW",
                   "cmd_Get_Weekly_Datalog",
                   "cmd_Set_Weekly_Datalog",
                   {"Label70", "Label71"},
                   2550},
                  {&fr_DTLG_Param_DOAM,
                   "fr_DTLG_Param_DOAM",
                   20692,
                   20583,
                   &cbo_DTLG_Param_DOAM_Day,
                   &cbo_DTLG_Param_DOAM_Hour,
                   &cmd_Get_Monthly_Datalog,
                   &cmd_Set_Monthly_Datalog,
                   "cbo_DTLG_Param_DOAM",
                   "cmd_Get_Monthly_Datalog",
                   "cmd_Set_Monthly_Datalog",
                   {"Label72", "Label73"},
                   4980}};
    for (const auto& g : groups) {
        // The group's name is the stem for its inner frames, giving for instance
        // fr_DTLG_Param_DOAW_Day, while the combo boxes take their names from prefix.
        const QString name = QString::fromLatin1(g.name);
        *g.frame =
            design::Frame(fraDataloggingParameters, name, design::Id(g.caption), g.left, 300, 2340, 2880);
        QGroupBox* day = design::Frame(*g.frame, name + QStringLiteral("_Day"), design::Id(g.dayCaption), 60,
                                       240, 2220, 660);
        *g.day = EditableCombo(day, QString::fromLatin1(g.prefix) + QStringLiteral("_Day"), 120, 270, 1980);
        QGroupBox* hour =
            design::Frame(*g.frame, name + QStringLiteral("_Hour"), design::Id(20762), 60, 1560, 2220, 660);
        design::Label(hour, QString::fromLatin1(g.labels[0]), design::Id(20540), 120, 300, 300,
                      design::kLabelHeight, false);
        *g.hour = EditableCombo(hour, QString::fromLatin1(g.prefix) + QStringLiteral("_Hour"), 480, 270, 780);
        design::Label(hour, QString::fromLatin1(g.labels[1]), design::Id(20622), 1320, 300, 300,
                      design::kLabelHeight, false);
        *g.get =
            design::Button(*g.frame, QString::fromLatin1(g.getName), design::Id(20605), 60, 2340, 1080, 375);
        *g.set = design::Button(*g.frame, QString::fromLatin1(g.setName), design::Id(20748), 1200, 2340, 1080,
                                375);
    }
    // The groups stay disabled until an operating mode enables one.
    for (QGroupBox* frame : {fr_DTLG_Param_DBTS, fr_DTLG_Param_DOAW, fr_DTLG_Param_DOAM})
        frame->setEnabled(false);

    // A selection made by a click or by the program, or a typed text, recomputes the period.
    for (QComboBox* box : {cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Coef})
        connect(box, &QComboBox::currentTextChanged, this, &frmRZQProfile::cbo_DTLG_Param_DBTS_Coef_Click);
    // Each Read and Set button has its own handler, connected outside the loop above because the
    // table holds widgets and texts but no handlers.
    connect(cmd_Get_Datalog_Period, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Get_Datalog_Period_Click);
    connect(cmd_Set_Datalog_Period, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Set_Datalog_Period_Click);
    connect(cmd_Get_Weekly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Get_Weekly_Datalog_Click);
    connect(cmd_Set_Weekly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Set_Weekly_Datalog_Click);
    connect(cmd_Get_Monthly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Get_Monthly_Datalog_Click);
    connect(cmd_Set_Monthly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Set_Monthly_Datalog_Click);
}

// Refills every list of both pages from scratch. The handlers translate between list positions and
// module values by fixed offsets, so a changed first entry or order here needs the same change in
// the handlers that read and write that list.
void frmRZQProfile::FillLists()
{
    QComboBox* const lists[] = {cbo_Gen_Dat_Tim_DOW,      cbo_Gen_Dat_Tim_Day,      cbo_Gen_Dat_Tim_Month,
                                cbo_Gen_Dat_Tim_Year,     cbo_Gen_Dat_Tim_Hour,     cbo_Gen_Dat_Tim_Min,
                                cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Hour,
                                cbo_DTLG_Param_DOAW_Day,  cbo_DTLG_Param_DOAW_Hour, cbo_DTLG_Param_DOAM_Day,
                                cbo_DTLG_Param_DOAM_Hour};
    for (QComboBox* list : lists) {
        list->clear();
        // An editable box can hold typed text that belongs to no entry, so the text is emptied as
        // well as the items.
        list->clearEditText();
    }
    // The hours start at 0, so position and hour are the same number. The clock and all three
    // schedules share this list, and their handlers use the position directly as the hour.
    const QStringList hours = NumberItems(0, 23, false);
    FillList(cbo_Gen_Dat_Tim_DOW, WeekdayNames());
    FillList(cbo_Gen_Dat_Tim_Day, NumberItems(1, 31, false));
    FillList(cbo_Gen_Dat_Tim_Month, MonthNames());
    // Position 0 is the year 2000, which is why DateUpdateInForm subtracts 2000. The year 2024
    // sits at position 24, and 2050 is the last that can be chosen.
    FillList(cbo_Gen_Dat_Tim_Year, NumberItems(2000, 2050, false));
    FillList(cbo_Gen_Dat_Tim_Hour, hours);
    FillList(cbo_Gen_Dat_Tim_Min, NumberItems(0, 59, false));
    FillRepeaterCounts();
    // The first entry is 1, so a coefficient sits one position below its value: 63 is at position
    // 62. Filling this box and the unit box fires the period handler, which leaves the period
    // empty while either box has no valid entry.
    FillList(cbo_DTLG_Param_DBTS_Coef, NumberItems(1, 63, false));
    QStringList units;
    for (int minutes : kMinutesPerUnit)
        units.append(QString::number(minutes) + QLatin1Char(' ') + Text(20675));
    FillList(cbo_DTLG_Param_DBTS_Unit, units);
    FillList(cbo_DTLG_Param_DBTS_Hour, hours);
    FillList(cbo_DTLG_Param_DOAW_Day, WeekdayNames());
    FillList(cbo_DTLG_Param_DOAW_Hour, hours);
    // The list ends at 28, a day that every month has. Position 0 is day 1, so reading subtracts
    // one and sending adds one.
    FillList(cbo_DTLG_Param_DOAM_Day, NumberItems(1, 28, false));
    FillList(cbo_DTLG_Param_DOAM_Hour, hours);
}

bool frmRZQProfile::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only observes. It recomputes the weekday when a date box is left and still passes
    // the event on, so the box gets its normal focus handling.
    if (event->type() == QEvent::FocusOut &&
        (watched == cbo_Gen_Dat_Tim_Day || watched == cbo_Gen_Dat_Tim_Month ||
         watched == cbo_Gen_Dat_Tim_Year))
        VerifySetDayWeek();
    // Coefficient and unit boxes of a pulse input share an index, so leaving either one validates
    // that input's pair. The loop runs over cmbCoefPulse, so cbxUnitPulse must have at least as
    // many entries.
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < cmbCoefPulse.size(); ++i)
            if (watched == cmbCoefPulse.at(i) || watched == cbxUnitPulse.at(i)) cbxUnitPulse_Validate(i);
    // The base class decides whether the event is swallowed; neither branch above returns early.
    return PulseMeterProfileFrame::eventFilter(watched, event);
}

// --- Date and time ---

void frmRZQProfile::DateUpdateInForm(vb::Err& err)
{
    // Works on the date section that cmd_GET_DATE_Click has just had filled, so it must run after
    // a successful read.
    const std::shared_ptr<clsMdlDate> date = RivloModule()->Profile()->DateModule();
    // Each part is converted only while err is clear, so the first failure is the one reported.
    // All five are converted before any box changes, and a part that is no number leaves the form
    // as it was.
    const qint16 day = number(date->sDay(), err);
    const qint16 month = err ? 0 : number(date->sMonth(), err);
    const qint16 year = err ? 0 : number(date->sYear(), err);
    const qint16 hour = err ? 0 : number(date->sHour(), err);
    const qint16 minute = err ? 0 : number(date->sMinute(), err);
    // Day and month lists start at 1 and the year list at 2000, so 14 March 2024 selects positions
    // 13, 2 and 24. Hours and minutes start at 0 and need no shift.
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Day, day - 1, err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Month, month - 1, err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Year, year - 2000, err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Hour, hour, err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Min, minute, err);
    if (err) return;
    // The weekday comes from the section itself and is not worked out from the date. It and the
    // last-read text are set only after all five selections succeeded.
    cbo_Gen_Dat_Tim_DOW->setEditText(date->DayOfWeek());
    Gen_Dat_Tim_Last_Read->setText(lastReadText(QDate(year, month, day), hour, minute));
}

void frmRZQProfile::cmd_GET_DATE_Click()
{
    Trap(QStringLiteral("cmd_GET_DATE_Click"), [this](vb::Err& err) {
        QString xml;
        // Handed to Read as the step that accepts the answer. It captures xml by reference, so it
        // sees the text as it stands when it runs, not the empty string of this moment.
        const auto take = [&](vb::Err& e) {
            const std::shared_ptr<clsMdlDate> date = RivloModule()->Profile()->DateModule();
            // The module writes its date day first, whatever the PC's settings.
            date->setDelocalized(true);
            const bool taken = TakeAnswer(xml, {QStringLiteral("Date")}, false, e);
            // The result is kept in a variable so that the flag is switched back on failure as
            // well. Left on, it would make later uses of this shared section treat dates as day
            // first.
            date->setDelocalized(false);
            return taken;
        };
        if (Read(&Lorvane::Rivlo::GetDate, ResultForm::S1, ResultForm::F1, xml, err, take))
            DateUpdateInForm(err);
    });
}

void frmRZQProfile::cmd_SET_DATE_Click()
{
    Trap(QStringLiteral("cmd_SET_DATE_Click"), [this](vb::Err& err) {
        QString xml;
        // SetDateRequest builds the request from the boxes. If it cannot, the user gets the
        // parameter message and nothing is sent.
        if (!SetDateRequest(Clock(), xml)) return ShowParameterMessage();
        const std::shared_ptr<clsMdlDate> section = RivloModule()->Profile()->DateModule();
        // Unlike the read, setting works with the flag off, both while the request is sent and
        // while the parts are taken back from the section below.
        section->setDelocalized(false);
        if (!Send(&Lorvane::Rivlo::SetDate, xml, false, err)) return;
        section->setDelocalized(false);
        // The last-read text is built from the section's parts after the send, not from the boxes.
        // If one part fails to convert, the text stays as it was.
        const qint16 d = number(section->sDay(), err);
        const qint16 m = err ? 0 : number(section->sMonth(), err);
        const qint16 y = err ? 0 : number(section->sYear(), err);
        const qint16 h = err ? 0 : number(section->sHour(), err);
        const qint16 n = err ? 0 : number(section->sMinute(), err);
        if (err) return;
        Gen_Dat_Tim_Last_Read->setText(lastReadText(QDate(y, m, d), h, n));
    });
}

ClockBoxes frmRZQProfile::Clock() const
{
    // Bundles the clock widgets for the shared clock helpers. The list is positional, so it must
    // keep the member order of ClockBoxes; swapping two boxes of the same type would still
    // compile.
    return {cbo_Gen_Dat_Tim_DOW,  cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Year,
            cbo_Gen_Dat_Tim_Hour, cbo_Gen_Dat_Tim_Min, Gen_Dat_Tim_Last_Read};
}

void frmRZQProfile::cmd_SetNowTime_Click()
{
    // Only the widgets are passed on; sending the time to the module is left to
    // cmd_SET_DATE_Click.
    SetNowTime(Clock());
}

void frmRZQProfile::VerifySetDayWeek()
{
    // The namespace must be spelled out: inside this method the bare name finds the member, which
    // takes no arguments and hides the shared function.
    Trap(QStringLiteral("VerifySetDayWeek"), [this](vb::Err&) { profiles::VerifySetDayWeek(Clock()); });
}

// --- Logging schedules ---

void frmRZQProfile::cbo_DTLG_Param_DBTS_Coef_Click()
{
    Trap(QStringLiteral("cbo_DTLG_Param_DBTS_Coef_Click"), [this](vb::Err&) {
        // This runs on each text change, so half-typed entries arrive here too. ExactEntry gives a
        // negative position for text that is not in the list, and the period is then emptied
        // rather than left showing an old value.
        const int coefficient = ExactEntry(cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Coef->currentText());
        const int unit = ExactEntry(cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Unit->currentText());
        if (coefficient < 0 || unit < 0) return txt_DTLG_Param_DBTS_Period->setText(QString());
        // The unit's position picks the minutes, while the coefficient is read from the entry's
        // text because its position is one lower. Unit 15 with coefficient 7 makes 105 minutes.
        const int minutes =
            kMinutesPerUnit.at(unit) * cbo_DTLG_Param_DBTS_Coef->itemText(coefficient).toInt();
        const QString unitText = QLatin1Char(' ') + Text(20675);
        // Up to 59 the plain minutes are shown. From 60 on they are split into hours and two-digit
        // minutes: 60 gives 1H00, 105 gives 1H45 and the largest choice, 30 times 63, gives 31H30,
        // each followed by the unit text.
        if (minutes <= 59) return txt_DTLG_Param_DBTS_Period->setText(QString::number(minutes) + unitText);
        txt_DTLG_Param_DBTS_Period->setText(QString::number(minutes / 60) + QLatin1Char('H') +
                                            QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0')) +
                                            unitText);
    });
}

void frmRZQProfile::cmd_Get_Datalog_Period_Click()
{
    Trap(QStringLiteral("cmd_Get_Datalog_Period_Click"), [this](vb::Err& err) {
        QString xml;
        // The three boxes change together, once the whole answer is read.
        const auto take = [&](vb::Err& e) {
            // Every value is checked against its list before TakeAnswer runs, so an answer with an
            // unusable value does not reach the profile. The position is only a by-product of
            // these checks; the 1 passed for Coef is the value of that list's first entry.
            DriverAnswer answer;
            qint64 position = 0;
            return answer.Read(xml, {QStringLiteral("DatalogPeriod")}, e) &&
                   PositionOf(answer, QStringLiteral("DatalogStart"), cbo_DTLG_Param_DBTS_Hour, 0, position,
                              e) &&
                   PositionOf(answer, QStringLiteral("Unit"), cbo_DTLG_Param_DBTS_Unit, 0, position, e) &&
                   PositionOf(answer, QStringLiteral("Coef"), cbo_DTLG_Param_DBTS_Coef, 1, position, e) &&
                   TakeAnswer(xml, {QStringLiteral("DatalogPeriod")}, false, e);
        };
        if (!Read(&Lorvane::Rivlo::GetDatalogPeriod, ResultForm::S1, ResultForm::F2, xml, err, take)) return;
        const std::shared_ptr<clsMdlDatalogSettings> settings = RivloModule()->Profile()->DatalogSettings();
        // The values now come from the profile's settings. Only the coefficient needs shifting by
        // one, and a changed unit or coefficient refreshes the period text through the connected
        // signal.
        SelectEntry(cbo_DTLG_Param_DBTS_Hour, settings->DatalogStart(), err);
        if (!err) SelectEntry(cbo_DTLG_Param_DBTS_Unit, settings->Unit(), err);
        if (!err) SelectEntry(cbo_DTLG_Param_DBTS_Coef, settings->Coef() - 1, err);
    });
}

void frmRZQProfile::cmd_Set_Datalog_Period_Click()
{
    Trap(QStringLiteral("cmd_Set_Datalog_Period_Click"), [this](vb::Err& err) {
        // Typed text counts only if it matches an entry exactly. One box without a match is enough
        // to stop the request.
        const int hour = ExactEntry(cbo_DTLG_Param_DBTS_Hour, cbo_DTLG_Param_DBTS_Hour->currentText());
        const int unit = ExactEntry(cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Unit->currentText());
        const int coefficient = ExactEntry(cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Coef->currentText());
        if (hour < 0 || unit < 0 || coefficient < 0) return ShowParameterMessage();
        // Start and unit go out as positions, the coefficient as its listed number. Start 6, unit
        // 15 minutes and coefficient 4 give DatalogStart 6, Unit 2 and Coef 4.
        const QString xml = QStringLiteral("<DatalogPeriod DatalogStart='%1' Unit='%2' Coef='%3' />")
                                .arg(hour)
                                .arg(unit)
                                .arg(cbo_DTLG_Param_DBTS_Coef->itemText(coefficient));
        Send(&Lorvane::Rivlo::SetDatalogPeriod, xml, false, err);
    });
}

void frmRZQProfile::cmd_Get_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Weekly_Datalog_Click"), [this](vb::Err& err) {
        QString xml;
        // Filled by take and used after Read returns, so they have to live outside the lambda.
        qint64 hour = 0, day = 0;
        const auto take = [&](vb::Err& e) {
            DriverAnswer answer;
            // The day may range from kNoWeekday to 255, far wider than a week, so an unusual day
            // does not reject an otherwise good answer. The hour has to be a position in its list.
            return answer.Read(xml, {QStringLiteral("WeeklyDatalog")}, e) &&
                   PositionOf(answer, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek"),
                              cbo_DTLG_Param_DOAW_Hour, 0, hour, e) &&
                   answer.Whole(QStringLiteral("DayOfWeekOrMonth"), kNoWeekday, 255, day, e) &&
                   TakeAnswer(xml, {QStringLiteral("WeeklyDatalog")}, false, e);
        };
        if (!Read(&Lorvane::Rivlo::GetWeeklyDatalog, ResultForm::S1, ResultForm::F2, xml, err, take)) return;
        // PositionOf has already matched the hour to this list, so it can be selected without
        // another check.
        cbo_DTLG_Param_DOAW_Hour->setCurrentIndex(int(hour));
        // No day leaves the list as it was; a day past Saturday reads as Sunday.
        if (day != kNoWeekday) cbo_DTLG_Param_DOAW_Day->setEditText(weekdayName(day >= 7 ? 0 : qint16(day)));
    });
}

void frmRZQProfile::cmd_Set_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Set_Weekly_Datalog_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DOAW_Hour, cbo_DTLG_Param_DOAW_Hour->currentText());
        const bool listed = ExactEntry(cbo_DTLG_Param_DOAW_Day, cbo_DTLG_Param_DOAW_Day->currentText()) >= 0;
        // The day is sent as the code of its name, not as its list position, and only a listed
        // name is looked up. An unlisted day leaves the code empty, which the next test refuses.
        const QString day = listed ? CodeOfWeekday(cbo_DTLG_Param_DOAW_Day->currentText()) : QString();
        if (hour < 0 || day.isEmpty()) return ShowParameterMessage();
        const QString xml =
            QStringLiteral("<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek='%1' DayOfWeekOrMonth='%2' />")
                .arg(hour)
                .arg(day);
        Send(&Lorvane::Rivlo::SetWeeklyDatalog, xml, false, err);
    });
}

void frmRZQProfile::cmd_Get_Monthly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Monthly_Datalog_Click"), [this](vb::Err& err) {
        QString xml;
        qint64 hour = 0, day = 0;
        const auto take = [&](vb::Err& e) {
            DriverAnswer answer;
            // The upper limit is the length of the day list, 28 once FillLists has run; on an
            // empty list only day 0 would pass. Zero is accepted here and shown as day 1 below.
            return answer.Read(xml, {QStringLiteral("MonthlyDatalog")}, e) &&
                   PositionOf(answer, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek"),
                              cbo_DTLG_Param_DOAM_Hour, 0, hour, e) &&
                   answer.Whole(QStringLiteral("DayOfWeekOrMonth"), 0, cbo_DTLG_Param_DOAM_Day->count(), day,
                                e) &&
                   TakeAnswer(xml, {QStringLiteral("MonthlyDatalog")}, false, e);
        };
        if (!Read(&Lorvane::Rivlo::GetMonthlyDatalog, ResultForm::S1, ResultForm::F2, xml, err, take)) return;
        cbo_DTLG_Param_DOAM_Hour->setCurrentIndex(int(hour));
        // Day 0 reads as the first.
        cbo_DTLG_Param_DOAM_Day->setCurrentIndex(int(qMax<qint64>(day, 1) - 1));
    });
}

void frmRZQProfile::cmd_Set_Monthly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Set_Monthly_Datalog_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DOAM_Hour, cbo_DTLG_Param_DOAM_Hour->currentText());
        const int day = ExactEntry(cbo_DTLG_Param_DOAM_Day, cbo_DTLG_Param_DOAM_Day->currentText());
        if (hour < 0 || day < 0) return ShowParameterMessage();
        // The element name tells this request from the weekly one, as both use the same two
        // attributes. The day is position plus one, so the first entry sends 1 and 0 is never
        // sent.
        const QString xml =
            QStringLiteral("<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek='%1' DayOfWeekOrMonth='%2' />")
                .arg(hour)
                .arg(day + 1);
        Send(&Lorvane::Rivlo::SetMonthlyDatalog, xml, false, err);
    });
}

} // namespace profiles
