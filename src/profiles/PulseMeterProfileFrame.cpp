/*
 * Builds what the three editions of the pulse-meter editor have in common, steered by one constant
 * record for each edition. The constructor widens the inherited frame, adds the main and inner tab
 * pages, and then lays the threshold table and the alarm route on alarm pages it has just made, so
 * its order matters. The threshold accessors hand out a box together with the captions that name
 * it and the range it may hold. Changes of the repeater count reach the route boxes through a
 * watcher, which is muted while the list is filled.
 */
#include "profiles/PulseMeterProfileFrame.h"

#include "drivers/Rivlo.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/Vb.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/AlarmRoute.h"
#include "profiles/HintPicture.h"
#include "profiles/ProfileLists.h"
#include "profiles/ProfileText.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsLorvane.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace profiles {

namespace {

std::shared_ptr<Lorvane::ProfileDriver> flowDriver()
{
    return gLorvane().Flow();
}

// Captions of the main tab control's pages, then of the alarms tab control's, all editions.
const QList<int> kMainPages = {20604, 20574, 20537};
const QList<int> kGeneralPages = {20696, 20539, 20580, 20659};
// The constructor puts the datalog button on page 2 of this list, so an id inserted before it
// would move the button to another page.
const QList<int> kDataLoggingPages = {20715, 20714, 20660};
// Pages 0 and 1 carry the thresholds and the alarm route. An edition's extra ids are appended
// behind these, so the two indexes hold in every edition.
const QList<int> kAlarmPages = {20778, 20538, 20522, 20550};
// "Upper threshold", "Lower threshold", "Input A" to "Input D".
constexpr qint32 kPulseFrameUpperThreshold = 20625;
// BuildThresholds repeats this id and the upper one as plain numbers in its frames table; a change
// must be made in both places.
constexpr qint32 kPulseFrameLowerThreshold = 20655;
// Indexed by input, 0 to 3. The row labels and the box names both draw on it, so a box is named by
// the same text as its row.
const qint32 kPulseFrameInputCaptions[] = {20555, 20556, 20557, 20558};

void widen(QWidget* control, int extra)
{
    twips::Move(control, twips::Left(control), twips::Top(control), twips::Width(control) + extra,
                twips::Height(control));
}

// The boxes of one array share an object name, and only the Index property tells them apart.
QLineEdit* arrayBox(QWidget* frame, const QString& name, int index, int left, int top, int width)
{
    QLineEdit* box = design::TextBox(frame, name, left, top, width);
    box->setProperty("Index", index);
    return box;
}

} // namespace

// The base window keeps a reference to the family row inside, so an edition must outlive its
// windows. The profile frame's object name here differs from the window's name and must be used as
// it stands in a lookup by name.
const PulseMeterEdition kPlainEdition = {
    {"frmRZQProfile", "tstrpCQZProLog", "RivloModule", "Rivlo", 20793, &flowDriver},
    "frmCQZProfile",
    {},
    {},
    true,
    ThresholdInterval::PerKind,
    true,
    0};
// One interval box serves both kinds of threshold, and levels start at 1 where the plain edition
// allows 0.
const PulseMeterEdition kNBX2Edition = {
    {"frmRZQProfileNBX2", "tstrpRZQProLog", "RivloModule", "Rivlo", 20793, &flowDriver},
    "fraRZQProfileNBX2",
    {20736},
    {30174},
    true,
    ThresholdInterval::Shared,
    false,
    1};
// BuildThresholds makes no interval box for None, so ThresholdBetweenMeasures has no box to
// describe in this edition.
const PulseMeterEdition kKEPLEdition = {
    {"frmRZQProfileKEPL", "tstrpCQZProLog", "RivloModule", "Rivlo", 20793, &flowDriver},
    "fraRZQProfileKEPL",
    {30039, 30040, 30041},
    {},
    false,
    ThresholdInterval::None,
    false,
    1};

PulseMeterProfileFrame::PulseMeterProfileFrame(const PulseMeterEdition& edition, QWidget* parent)
    : ProfileEditorWindow(edition.family, parent), m_edition(edition)
{
    ProfilePage()->setObjectName(QString::fromLatin1(edition.profileFrame));
    for (QWidget* control : {static_cast<QWidget*>(TabStrip()), static_cast<QWidget*>(ProfilePage()),
                             static_cast<QWidget*>(SSTab1), static_cast<QWidget*>(Results()),
                             static_cast<QWidget*>(ClearResults())})
        widen(control, PulseMeterProfileFrame::kPageExtra);
    // The indexes 0, 1 and 2 used below are positions in kMainPages; the edition's extra pages
    // follow them and cannot shift them.
    const QList<QWidget*> pages = MainPages(kMainPages + edition.extraMainPages);
    SSTab2 = InnerTabs(pages.at(0), QStringLiteral("SSTab2"), kGeneralPages, generalPages);
    SSTab4 = InnerTabs(pages.at(1), QStringLiteral("SSTab4"), kDataLoggingPages, dataLoggingPages);
    SSTab3 =
        InnerTabs(pages.at(2), QStringLiteral("SSTab3"), kAlarmPages + edition.extraAlarmPages, alarmPages);
    for (QWidget* tabs : {SSTab2, SSTab4, SSTab3})
        widen(tabs, PulseMeterProfileFrame::kPageExtra);
    BuildThresholds(alarmPages.at(0));
    BuildAlarmRoute(alarmPages.at(1));
    if (edition.datalogParamsButton) {
        // Moved right by the same extra as the page was widened, which keeps its distance from the
        // right edge.
        cmd_ActivateDatalogParams =
            design::Button(dataLoggingPages.at(2), QStringLiteral("cmd_ActivateDatalogParams"),
                           design::Id(20605), 6420 + PulseMeterProfileFrame::kPageExtra, 3540, 1140, 375);
        connect(cmd_ActivateDatalogParams, &QPushButton::clicked, this, [this] { ActivateDatalogParams(); });
    }
    SSTab1->setCurrentIndex(0);
    twips::SetClientSize(this, kClientWidth + PulseMeterProfileFrame::kPageExtra, kClientHeight);
    // Pins the size set on the line before, so the two calls cannot change places.
    setFixedSize(size());
}

PulseMeterProfileFrame::~PulseMeterProfileFrame() = default;

std::shared_ptr<clsRivlo> PulseMeterProfileFrame::RivloModule()
{
    // The cast is unchecked. It holds because NewModule makes a clsRivlo, setRivloModule takes
    // nothing else and NewEditor tests the class before binding.
    return std::static_pointer_cast<clsRivlo>(Module());
}

void PulseMeterProfileFrame::setRivloModule(const std::shared_ptr<clsRivlo>& module)
{
    setModule(module);
}

QObject* PulseMeterProfileFrame::RivloModuleObject()
{
    // A borrowed pointer: the window's shared pointer keeps the reader alive, so it must not be
    // held past the next binding.
    return Module().get();
}

std::shared_ptr<EndModuleReader> PulseMeterProfileFrame::NewModule() const
{
    return std::make_shared<clsRivlo>();
}

void PulseMeterProfileFrame::BuildThresholds(QWidget* page)
{
    const bool perKind = m_edition.interval == ThresholdInterval::PerKind;
    // Without an interval row of its own a kind's frame ends under its last input row.
    const int frameHeight = perKind ? kThresholdFrameHeight : ThresholdRowTop(4);
    // The shared interval row starts 180 below the kind frames, which leaves 480 of the 660 for
    // the row itself; the other editions need only a margin of 120.
    const int outerHeight = m_edition.interval == ThresholdInterval::Shared
                                ? kThresholdFrameTop + frameHeight + 660
                                : kThresholdFrameTop + frameHeight + 120;
    fr_Alarm_Threshold_Mngmnt = design::Frame(page, QStringLiteral("fr_Alarm_Threshold_Mngmnt"), QString(),
                                              60, 60, 8940, outerHeight);
    // Rows A to D: Label60(0), Label59(0), Label60(1), Label59(1).
    for (int i = 0; i < 4; ++i) {
        QLabel* label = design::Label(
            fr_Alarm_Threshold_Mngmnt, i % 2 == 0 ? QStringLiteral("Label60") : QStringLiteral("Label59"),
            design::Id(kPulseFrameInputCaptions[i]), 120, kThresholdFrameTop + ThresholdRowTop(i) + 30, 960,
            design::kLabelHeight, false);
        label->setProperty("Index", i / 2);
        (i % 2 == 0 ? Label60 : Label59).append(label);
    }
    // The prefixes: tbxPW(0-3) in the upper frame, tbxPW(4-7) in the lower.
    if (m_edition.pulseWeightPrefixes)
        for (int i = 0; i < 8; ++i)
            tbxPW.append(nullptr);
    // Index 0 is the lower frame's, 1 the upper's, in the names of its captions and hints.
    const struct
    {
        // Pointers to the window's own members, so one loop can build both frames and still store
        // each control in its place.
        QGroupBox** frame;
        const char* name;
        int caption;
        QList<QLineEdit*>* values;
        QList<QLineEdit*>* times;
        QLineEdit** interval;
        const char* prefix;
        // The tbxPW index of the frame's first row: row C of the lower frame is 4 + 2 = 6.
        int firstPrefix;
        int left;
    } frames[] = {{&fr_LLS_Alarm_SensorA, "fr_LLS_Alarm_SensorA", 20655, &txt_LLS_Value, &txt_LLS_Time,
                   &txt_LLS_TBM, "LLS", 4, 1140},
                  {&fr_HLS_Alarm_SensorA, "fr_HLS_Alarm_SensorA", 20625, &txt_HLS_Value, &txt_HLS_Time,
                   &txt_HLS_TBM, "HLS", 0, 5040}};
    for (int k = 0; k < 2; ++k) {
        const auto& f = frames[k];
        const QString name = QString::fromLatin1(f.name);
        const QString prefix = QStringLiteral("txt_") + QLatin1String(f.prefix);
        *f.frame = design::Frame(fr_Alarm_Threshold_Mngmnt, name, design::Id(f.caption), f.left,
                                 kThresholdFrameTop, 3840, frameHeight);
        design::Label(*f.frame, name + QStringLiteral("_Value"), design::Id(20630), 1140, 330, 660,
                      design::kLabelHeight, false);
        HintPicture(*f.frame, QStringLiteral("imgValueHint"), 20831, 1800, 330)->setProperty("Index", k);
        design::Label(*f.frame, name + QStringLiteral("_Time"), design::Id(20554), 2160, 330, 1320,
                      design::kLabelHeight, false);
        HintPicture(*f.frame, QStringLiteral("imgTimeHint"), 20829, 3500, 330)->setProperty("Index", k);
        // Rows are made in input order, so position i in the value and time lists is input i, as
        // ThresholdValue and ThresholdTime expect.
        for (int i = 0; i < 4; ++i) {
            if (m_edition.pulseWeightPrefixes) {
                QLineEdit* weight = arrayBox(*f.frame, QStringLiteral("tbxPW"), f.firstPrefix + i, 120,
                                             ThresholdRowTop(i), 960);
                weight->setReadOnly(true);
                weight->setAlignment(Qt::AlignRight);
                // Set by index and not appended, because the lower frame is built first and fills
                // slots 4 to 7 before the upper one fills 0 to 3. That is why eight null slots are
                // made beforehand.
                tbxPW[f.firstPrefix + i] = weight;
            }
            // No length and no filter: what is typed stays as typed, and the write says what it
            // cannot send.
            f.values->append(
                arrayBox(*f.frame, prefix + QStringLiteral("_Value"), i, 1140, ThresholdRowTop(i), 840));
            f.times->append(
                arrayBox(*f.frame, prefix + QStringLiteral("_Time"), i, 2160, ThresholdRowTop(i), 660));
        }
        if (!perKind) continue;
        // The row after input D, 60 lower: 600 + 420 * 4 + 60 = 2340.
        const int intervalTop = ThresholdRowTop(4) + 60;
        design::Label(*f.frame, prefix + QStringLiteral("_TBMCaption"), design::Id(20779), 120,
                      intervalTop + 30, 2340, design::kLabelHeight, false);
        // The box stands clear of its caption's end, as the other rows' boxes do.
        *f.interval = design::TextBox(*f.frame, prefix + QStringLiteral("_TBM"), 2700, intervalTop, 660);
        HintPicture(*f.frame, QStringLiteral("imgTBMHint"), 20830, 3420, intervalTop + 30)
            ->setProperty("Index", k);
    }
    if (m_edition.interval == ThresholdInterval::Shared) BuildSharedInterval();
}

NumberBox PulseMeterProfileFrame::ThresholdValue(bool high, int input) const
{
    // The input must be 0 to 3. An upper level may reach 65535 but a lower one only 255, and the
    // least level comes from the edition. ThresholdValue(true, 2) is named by texts 20625, 20557
    // and 20630.
    return {(high ? txt_HLS_Value : txt_LLS_Value).at(input),
            NumberBoxName({high ? kPulseFrameUpperThreshold : kPulseFrameLowerThreshold,
                           kPulseFrameInputCaptions[input], 20630}),
            WholeIn(m_edition.leastLevel, high ? 65535 : 255)};
}

NumberBox PulseMeterProfileFrame::ThresholdTime(bool high, int input) const
{
    // The range starts at 1 in every edition, unlike that of the levels.
    return {(high ? txt_HLS_Time : txt_LLS_Time).at(input),
            NumberBoxName({high ? kPulseFrameUpperThreshold : kPulseFrameLowerThreshold,
                           kPulseFrameInputCaptions[input], 20554}),
            WholeIn(1, 255)};
}

// With a shared interval the argument makes no difference: a caller that asks for both kinds gets
// the same box twice.
NumberBox PulseMeterProfileFrame::ThresholdBetweenMeasures(bool high) const
{
    // The shared box belongs to neither frame.
    if (m_edition.interval == ThresholdInterval::Shared)
        return {txt_HLS_TBM, NumberBoxName({20779}), WholeIn(1, 255)};
    return {high ? txt_HLS_TBM : txt_LLS_TBM,
            NumberBoxName({high ? kPulseFrameUpperThreshold : kPulseFrameLowerThreshold, 20779}),
            WholeIn(1, 255)};
}

// One time between measurements for both kinds, under their frames.
void PulseMeterProfileFrame::BuildSharedInterval()
{
    const int top = kThresholdFrameTop + ThresholdRowTop(4) + 180;
    design::Label(fr_Alarm_Threshold_Mngmnt, QStringLiteral("lbl_HLS_TBM"), design::Id(20779), 1140, top + 30,
                  3000, design::kLabelHeight, false);
    // The single box takes the upper kind's pointer and txt_LLS_TBM gets none here, so the
    // interval is best reached through ThresholdBetweenMeasures.
    txt_HLS_TBM = design::TextBox(fr_Alarm_Threshold_Mngmnt, QStringLiteral("txt_HLS_TBM"), 4260, top, 900);
    HintPicture(fr_Alarm_Threshold_Mngmnt, QStringLiteral("imgTBMHint"), 20830, 5280, top + 30);
}

int PulseMeterProfileFrame::ThresholdRowTop(int row)
{
    // Rows A to D stand at 600, 1020, 1440 and 1860. Row 4, at 2280, is the line below them, from
    // which the frame height and the interval rows are reckoned.
    return 600 + 420 * row;
}

void PulseMeterProfileFrame::BuildAlarmRoute(QWidget* page)
{
    fraAlarmRoute = BuildAlarmRouteFrame(
        page, QStringLiteral("fraAlarmRoute"), QStringLiteral("lbl_Alarm_Alarm_Config_Nb_Rep"),
        3900 + PulseMeterProfileFrame::kPageExtra, 60,
        {cbo_Alarm_Alarm_Config_Nb_Rep, txt_Alarm_Alarm_Config_REP1, txt_Alarm_Alarm_Config_REP2,
         txt_Alarm_Alarm_Config_REP3, txt_Alarm_Alarm_Config_TARGET});
    // Comes after the frame is built, since it needs the combo box made there.
    WatchRepeaterCount(cbo_Alarm_Alarm_Config_Nb_Rep, this,
                       [this] { cbo_Alarm_Alarm_Config_Nb_Rep_Change(); });
}

void PulseMeterProfileFrame::FillRepeaterCounts()
{
    // Filling the list changes the box's text, which would otherwise run the change handler as if
    // the user had picked a count.
    m_fillingCounts = true;
    FillList(cbo_Alarm_Alarm_Config_Nb_Rep, NumberItems(0, 3, false));
    m_fillingCounts = false;
}

void PulseMeterProfileFrame::cbo_Alarm_Alarm_Config_Nb_Rep_Change()
{
    if (m_fillingCounts) return;
    // An error is shown under the name given here, so it has to follow the method's name if that
    // changes.
    Trap(QStringLiteral("cbo_Alarm_Alarm_Config_Nb_Rep_Change"), [this](vb::Err& err) {
        ApplyRepeaterCount(
            cbo_Alarm_Alarm_Config_Nb_Rep->currentText(),
            {txt_Alarm_Alarm_Config_REP1, txt_Alarm_Alarm_Config_REP2, txt_Alarm_Alarm_Config_REP3},
            RouteRule::AnyCount, err);
    });
}

// Stacks the five flag boxes from top downwards, step apart: with top 100 and step 300 they stand
// at 100, 400, 700, 1000 and 1300. The table's order is the order on the page.
void PulseMeterProfileFrame::BuildAlarmFlags(QWidget* page, int top, int step, int width)
{
    const struct
    {
        TriStateCheckBox** box;
        const char* name;
        qint32 caption;
    } flags[] = {{&chkAlarmWireCutAndReedFault, "chkAlarmWireCutAndReedFault", 20536},
                 {&chkAlarmBatteryLife, "chkAlarmBatteryLife", 20521},
                 {&chkAlarmLowleak, "chkAlarmLowleak", 20525},
                 {&chkAlarmHighleak, "chkAlarmHighleak", 20524},
                 {&chkAlarmReverseLeak, "chkAlarmReverseLeak", 20534}};
    for (const auto& flag : flags) {
        *flag.box = FlagBox(page, flag.name, design::Id(flag.caption), 120, top, width);
        top += step;
    }
}

} // namespace profiles
