// frmNodarra: the Scheduler tab, the hub's own reading schedule (the kind of period, the period,
// hour and day, the moment it takes effect from and the query the hub sends its modules). Every
// choice of a period type enables its boxes and starts them again from "1" and the next full hour
// of today; loading a hub therefore writes its stored values after choosing its type.
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "dialogs/frmNodarra.h"
#include "mainwindow/ControlEventFilter.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsNodarraDB.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// These are ids of resource texts. The first two are captions for the day box, the others are the
// messages that refuse shows when CheckScheduler stops OK.
constexpr qint32 kTextDayOfWeek = 30019;
constexpr qint32 kTextDayOfMonth = 30032;
constexpr qint32 kTextNoPeriodType = 30033;
constexpr qint32 kTextPeriodRange = 30034;
constexpr qint32 kTextHourRange = 30035;
constexpr qint32 kTextWeekDayRange = 30036;
constexpr qint32 kTextMonthDayRange = 30037;
constexpr qint32 kTextNoQuery = 30038;

// The period types in list order: the stored id, which boxes they use, the day's caption and the
// bounds OK checks (an unused box is not checked).
struct PeriodType
{
    qint32 textId;
    // InitScheduler attaches this id to the list entry as item data, and StoreScheduler writes it
    // to lngTypePeriodeID. Changing an id would leave hubs already stored with the old one without
    // a match in LoadScheduler.
    qint32 id;
    bool period;
    bool hourAndDay;
    qint32 dayCaption; // 0: unchanged
    // Both bounds are inclusive. Rows without hourAndDay leave the three fields at 0, which is
    // harmless because CheckScheduler reads them only when hourAndDay is set.
    qint32 dayLow, dayHigh, dayRefusal;
};
// The position in this table is also the index in cboPeriodType: InitScheduler adds the entries in
// this order, and cboPeriodType_Change and CheckScheduler index the table with the current index.
// Sorting the combo or adding an entry to it alone would pair a choice with the wrong row.
constexpr PeriodType kPeriodTypes[] = {
    {30025, 0, false, false, 0, 0, 0, 0},
    {30026, 5, true, false, 0, 0, 0, 0},
    {20693, 2, false, true, kTextDayOfWeek, 0, 6, kTextWeekDayRange},
    {20692, 1, false, true, kTextDayOfMonth, 1, 28, kTextMonthDayRange},
};

struct Query
{
    qint32 textId;
    qint32 id;
};
constexpr Query kQueries[] = {{30028, 1}, {30029, 2}, {30030, 3}};
// This is a position in kQueries, not an id: position 1 is the entry whose stored id is 2.
constexpr int kDefaultQuery = 1; // "Extended index query"

// The period box accepts three digits, so 256 to 999 can be typed and are stopped only by this
// range when OK is pressed.
constexpr qint32 kPeriodLow = 1;
constexpr qint32 kPeriodHigh = 255;
constexpr qint32 kHourHigh = 23;

// The minutes are dropped before the hour is added, so 14:35 gives 15:00, and so does 14:00
// exactly. Adding 3600 seconds to a date and time, rather than 1 to the hour, avoids building a
// QTime with hour 24, which would be invalid.
QDateTime nextFullHour()
{
    const QDateTime now = platform::clock().Now();
    return QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600);
}

// A box's value for the checks: its leading number, an empty or other text counting as 0.
double valueOf(const QLineEdit* box)
{
    return vb::Val(box->text());
}

void refuse(qint32 textId)
{
    platform::prompts().MsgBox(mdlResources::GetResString(textId), platform::vbCritical,
                               mdlMain::GetAppTitle());
}

// Both ends are accepted. A value outside shows its message at once, so callers just return false
// and must not report it again.
bool within(const QLineEdit* box, double low, double high, qint32 refusal)
{
    const double value = valueOf(box);
    if (value >= low && value <= high) return true;
    refuse(refusal);
    return false;
}

// A box that holds a number ("." and "," both taken as the decimal separator) stores it.
void storeNumber(const QLineEdit* box, float& field)
{
    QString text = box->text();
    if (!mdlFunctions::IsNumericText(text, true)) return;
    double value = 0;
    if (mdlFunctions::ToDouble(text, true, value, nullptr)) field = float(value);
}

// Returns the position of the first entry with this data, or -1. LoadScheduler relies on the -1 to
// keep the current choice when a hub holds an id that the list lacks.
int indexOfData(const QComboBox* combo, qint32 data)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == data) return i;
    return -1;
}

} // namespace

// Creates the controls only; the lists stay empty until InitScheduler fills them. It must run
// before the tab's other methods, which use these control pointers without testing them.
void frmNodarra::buildScheduler()
{
    QGroupBox* frame = fraScheduler = Page("fraScheduler", {120, 1320, 10800, 4440});
    QGroupBox* params =
        design::Frame(frame, QStringLiteral("fraSchedulerParams"), design::Id(30015), 120, 120, 5100, 4200);
    design::Label(params, QStringLiteral("lblPeriodType"), design::Id(30022), 120, 300, 4800,
                  design::kLabelHeight, false);
    cboPeriodType = design::Combo(params, QStringLiteral("cboPeriodType"), 120, 580, 4800);
    // The table holds the addresses of the member pointers, so that the loop below can assign the
    // members themselves while building the three rows alike.
    const struct
    {
        QLabel** label;
        const char* labelName;
        int captionId;
        QLineEdit** box;
        const char* boxName;
        int maxLength;
    } rows[] = {
        {&lblReadingPeriod, "lblReadingPeriod", 30021, &txtReadingPeriod, "txtReadingPeriod", 3},
        {&lblReadingHour, "lblReadingHour", 30020, &txtReadingHour, "txtReadingHour", 2},
        {&lblReadingDay, "lblReadingDay", 30019, &txtReadingDay, "txtReadingDay", 2},
    };
    // The rows start at 1060, 1700 and 2340. The last one's 640 step ends at 2980, just above the
    // effective-time frame at 3000, so a fourth row or a larger step would overlap that frame.
    float top = 1060;
    for (const auto& row : rows) {
        *row.label = design::Label(params, QString::fromLatin1(row.labelName), design::Id(row.captionId), 120,
                                   top, 3900, 2 * design::kLabelHeight, false);
        (*row.label)->setWordWrap(true);
        *row.box = design::TextBox(params, QString::fromLatin1(row.boxName), 4160, top, 760);
        (*row.box)->setMaxLength(row.maxLength);
        // Only digits can be typed; the control keys pass.
        ControlEventFilter::Install(*row.box, [](qint16& key) {
            mdlScreenFunctions::KeyPressDigitsOnly(key, QStringLiteral("1234567890"));
        });
        top += 640;
    }
    QGroupBox* effective = design::Frame(params, QStringLiteral("fraSchedulerEffectiveTime"),
                                         design::Id(30016), 120, 3000, 4860, 1080);
    design::Label(effective, QStringLiteral("lblStartDate"), design::Id(30017), 120, 300, 2300,
                  design::kLabelHeight, false);
    DTPStartDate = new QDateEdit(effective);
    DTPStartDate->setObjectName(QStringLiteral("DTPStartDate"));
    DTPStartDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    twips::Move(DTPStartDate, 2900, 270, 1800, int(design::kTextBoxHeight));
    design::Label(effective, QStringLiteral("lblStartHour"), design::Id(30018), 120, 700, 2300,
                  design::kLabelHeight, false);
    DTPStartHour = new QTimeEdit(effective);
    DTPStartHour->setObjectName(QStringLiteral("DTPStartHour"));
    DTPStartHour->setDisplayFormat(QStringLiteral("HH:mm"));
    twips::Move(DTPStartHour, 2900, 670, 1800, int(design::kTextBoxHeight));

    design::Label(frame, QStringLiteral("lblInterrogationType"), design::Id(30023), 5400, 300, 3500,
                  design::kLabelHeight, false);
    cboInterrogationType = design::Combo(frame, QStringLiteral("cboInterrogationType"), 5400, 580, 3500);
    // The activated signal is sent when the user picks an entry, not when code calls
    // setCurrentIndex. InitScheduler and LoadScheduler therefore call cboPeriodType_Change
    // themselves after setting the index.
    connect(cboPeriodType, qOverload<int>(&QComboBox::activated), this, [this] { cboPeriodType_Change(); });
}

void frmNodarra::InitScheduler()
{
    // Emptying the list first lets this method run again without doubling the entries; the query
    // list below is handled the same way.
    cboPeriodType->clear();
    for (const PeriodType& type : kPeriodTypes)
        cboPeriodType->addItem(mdlResources::GetResString(type.textId), type.id);
    cboPeriodType->setCurrentIndex(0);
    cboPeriodType_Change();
    txtReadingPeriod->setText(QStringLiteral("1"));
    txtReadingHour->setText(QStringLiteral("1"));
    txtReadingDay->setText(QStringLiteral("1"));
    DTPStartHour->setTime(nextFullHour().time());
    DTPStartDate->setDate(platform::clock().Now().date());
    cboInterrogationType->clear();
    for (const Query& query : kQueries)
        cboInterrogationType->addItem(mdlResources::GetResString(query.textId), query.id);
    cboInterrogationType->setCurrentIndex(kDefaultQuery);
}

// With no type chosen (index -1) the labels keep their enabled state, but the boxes and the
// pickers are still started again. Any value that must survive has to be written after this call.
void frmNodarra::cboPeriodType_Change()
{
    const int index = cboPeriodType->currentIndex();
    if (index >= 0) {
        const PeriodType& type = kPeriodTypes[index];
        lblReadingPeriod->setEnabled(type.period);
        lblReadingHour->setEnabled(type.hourAndDay);
        lblReadingDay->setEnabled(type.hourAndDay);
        // The two types that use the day box share one label, so its caption follows the choice. A
        // type with caption 0 leaves the previous caption on the disabled label.
        if (type.dayCaption) lblReadingDay->setText(mdlResources::GetResString(type.dayCaption));
    }
    // Each box takes its label's state.
    txtReadingPeriod->setEnabled(lblReadingPeriod->isEnabled());
    txtReadingHour->setEnabled(lblReadingHour->isEnabled());
    txtReadingDay->setEnabled(lblReadingDay->isEnabled());
    for (QLineEdit* box : {txtReadingPeriod, txtReadingHour, txtReadingDay})
        box->setText(QStringLiteral("1"));
    DTPStartHour->setTime(nextFullHour().time());
    DTPStartDate->setDate(platform::clock().Now().date());
}

// Needs a hub in m_hub and lists already filled by InitScheduler, since the stored ids are looked
// up among the entries. An unknown period type leaves the choice and the enabled boxes as they
// are, yet the stored numbers are still shown.
void frmNodarra::LoadScheduler(colErreurs& errors)
{
    const clsNodarraDB& h = *m_hub;
    if (const int type = indexOfData(cboPeriodType, h.lngTypePeriodeID); type >= 0) {
        cboPeriodType->setCurrentIndex(type);
        cboPeriodType_Change();
    }
    if (const int query = indexOfData(cboInterrogationType, h.lngTypeCommandID); query >= 0)
        cboInterrogationType->setCurrentIndex(query);
    txtReadingPeriod->setText(vb::CStr(QVariant(h.sinLecturePeriode)));
    txtReadingHour->setText(vb::CStr(QVariant(h.sinLectureHeure)));
    txtReadingDay->setText(vb::CStr(QVariant(h.sinLectureJour)));
    // A text that is no date (a new hub has none) leaves the pickers where they are, with a record.
    mdlScreenFunctions::DisplayChamp(DTPStartDate, h.strStartLectureDate, errors);
    mdlScreenFunctions::DisplayChamp(DTPStartHour, h.strStartLectureDate, errors);
}

// Stops at the first failure, so the user sees one message at a time. CheckMandatoryFields runs it
// last, before cmdValid_Click copies anything into the hub.
bool frmNodarra::CheckScheduler() const
{
    const int index = cboPeriodType->currentIndex();
    if (index < 0) {
        refuse(kTextNoPeriodType);
        return false;
    }
    const PeriodType& type = kPeriodTypes[index];
    // An empty period counts as 0, which is below the lower bound of 1, and is therefore refused.
    if (type.period && !within(txtReadingPeriod, kPeriodLow, kPeriodHigh, kTextPeriodRange)) return false;
    // The hour is tested before the day. For the type with id 2, hour 23 and day 6 pass, while
    // hour 24 is refused without the day being looked at.
    if (type.hourAndDay && (!within(txtReadingHour, 0, kHourHigh, kTextHourRange) ||
                            !within(txtReadingDay, type.dayLow, type.dayHigh, type.dayRefusal)))
        return false;
    if (cboInterrogationType->currentIndex() < 0) {
        refuse(kTextNoQuery);
        return false;
    }
    return true;
}

// Expects CheckScheduler to have passed, as it has when cmdValid_Click reaches UpdateClassValues.
// The three numbers are stored whatever the type, including those in disabled boxes, which
// CheckScheduler did not test.
void frmNodarra::StoreScheduler()
{
    clsNodarraDB& h = *m_hub;
    storeNumber(txtReadingDay, h.sinLectureJour);
    storeNumber(txtReadingHour, h.sinLectureHeure);
    storeNumber(txtReadingPeriod, h.sinLecturePeriode);
    // The time is rebuilt from hour and minute alone, so seconds the picker may hold but does not
    // display are stored as 0: 14:30:45 becomes 14:30:00.
    const QTime time = DTPStartHour->time();
    // Date and hour go into a single text, and LoadScheduler hands that same text to both pickers.
    // Its format must therefore keep both parts readable.
    h.strStartLectureDate =
        vb::FormatGeneralDate(QDateTime(DTPStartDate->date(), QTime(time.hour(), time.minute())));
    h.lngTypePeriodeID = cboPeriodType->currentData().toInt();
    h.lngTypeCommandID = cboInterrogationType->currentData().toInt();
}
