// The Alarms tab of the temperature editor: level thresholds, alarm configuration, the alarm event
// table and the battery counters.
#include "profiles/ModuleProfileEditor.h"

#include "core/SharedTexts.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "core/mdlResources.h"
#include "core/ui/mdlFunctionsScreen.h"
#include "drivers/ProfileDriver.h"
#include "frames/mdlXMLFunctions.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/DriverAnswer.h"
#include "model/clsModuleProfile.h"
#include "platform/KeyedList.h"
#include "platform/PromptService.h"
#include "platform/XmlDom.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/AlarmRepetitionFrame.h"
#include "profiles/AlarmRoute.h"
#include "profiles/DatalogReads.h"
#include "profiles/HintPicture.h"
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileText.h"
#include "profiles/ReadShapes.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/EndModuleReader.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <cmath>
#include <tuple>

namespace profiles {

namespace {

// The temperature module's malformed alarm-configuration answers by their numbers: not XML, no
// element, an element without attributes. Only the first is said to be no XML (20098); a
// well-formed answer that holds nothing is said to be invalid (20942): calling it no XML would
// send the user looking for a fault the answer does not have. The numbers tell all three apart.
constexpr qint32 kAlarmAnswerNotXml = qint32(0x800403E8);
// Given when the text parsed but left no root element.
constexpr qint32 kAlarmAnswerEmpty = qint32(0x800403E9);
// Given when there is a root element but it carries no attribute at all.
constexpr qint32 kAlarmAnswerBare = qint32(0x800403EA);

// Replaces whatever error was set with the given number and a matching text. It returns false in
// each case, so that a caller can report and leave in one statement.
bool malformedAlarmAnswer(qint32 number, vb::Err& err)
{
    const bool notXml = number == kAlarmAnswerNotXml;
    err = vb::makeErr(
        number, mdlResources::GetResString(notXml ? sharedtexts::kInvalidXml : sharedtexts::kInvalidAnswer));
    return false;
}

// The answer read whole. Another answer's root, or a value no section holds, is refused as any
// read refuses it (20942): it must not show as the module's alarm configuration.
bool readAlarmAnswer(const QString& xml, DriverAnswer& answer, vb::Err& err)
{
    // The first read names no root, so that it only has to tell whether the text parses. A parse
    // failure is renumbered to the module's own number; any other error goes up as it was set.
    if (!answer.Read(xml, {}, err))
        return err.number == sharedtexts::kInvalidXml ? malformedAlarmAnswer(kAlarmAnswerNotXml, err) : false;
    // The null test has to come before the attribute test, and both before the named read below,
    // which would otherwise report these two cases without their own numbers.
    if (answer.Root().isNull()) return malformedAlarmAnswer(kAlarmAnswerEmpty, err);
    if (answer.Root().attributes().isEmpty()) return malformedAlarmAnswer(kAlarmAnswerBare, err);
    // The second read demands the root AlarmConfiguration, and the profile's rules for that
    // section then check the values. The rules run only if the read succeeded.
    return answer.Read(xml, {QStringLiteral("AlarmConfiguration")}, err) &&
           answer.Check(clsModuleProfile::RulesOf(QStringLiteral("AlarmConfiguration")), err);
}

// An enabled/disabled pair side by side in its own frame.
QList<QRadioButton*> enabledPair(QGroupBox* frame, const QString& name)
{
    // Position 0 is the enabled button and 1 the disabled one. The reads select 0 for "true" and
    // the writes send "True" for 0, so swapping the captions would invert each flag.
    QList<QRadioButton*> pair;
    const int captions[] = {20006, 20585};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(design::Id(captions[i]), frame);
        option->setObjectName(name);
        option->setProperty("Index", i);
        // The buttons start at 240 and 1800; at 1440 wide they leave 120 twips between them.
        twips::Move(option, 240 + 1560 * i, 300, 1440, 255);
        pair.append(option);
    }
    return pair;
}

// The five boxes of one threshold setting.
QList<QLineEdit*> thresholdBoxes(QGroupBox* frame, const QString& prefix, const QStringList& pictures)
{
    // Returns the boxes in the order the reads and writes count on: first sensor's value and
    // beyond-time, second sensor's value and beyond-time, then the time between measures that both
    // share.
    design::Label(frame, prefix + QStringLiteral("_Value"), design::Id(20630), 120, 330, 1140,
                  design::kLabelHeight, false);
    design::Label(frame, prefix + QStringLiteral("_Beyond"), design::Id(20554), 120, 750, 1140,
                  design::kLabelHeight, false);
    design::Label(frame, prefix + QStringLiteral("_Time"), design::Id(20779), 3750, 330, 2220,
                  design::kLabelHeight, false);
    HintPicture(frame, pictures.at(0), 20832, 1290, 330);
    HintPicture(frame, pictures.at(1), 20829, 1290, 750);
    HintPicture(frame, pictures.at(2), 20830, 4830, 720);
    QList<QLineEdit*> boxes;
    // Left and top of each box in that same order. The two sensors' columns start at 1590 and
    // 2670, so boxes 1020 wide stand 60 apart.
    const int places[][2] = {{1590, 300}, {1590, 720}, {2670, 300}, {2670, 720}, {3750, 720}};
    for (int i = 0; i < 5; ++i) {
        // Names count from 1 while the list counts from 0: position 0 of the high list is
        // txt_HLS_Param1.
        boxes.append(
            design::TextBox(frame, prefix + QString::number(i + 1), places[i][0], places[i][1], 1020));
    }
    return boxes;
}

// One sensor's value, beyond-time and time boxes, named prefix, prefix_BeyondTime and
// prefix_TimeBetweenMeasures.
QList<QLineEdit*> sensorBoxes(QGroupBox* frame, const QString& prefix, const QStringList& pictures)
{
    design::Label(frame, prefix + QStringLiteral("_Value"), design::Id(20630), 120, 330, 1260,
                  design::kLabelHeight, false);
    design::Label(frame, prefix + QStringLiteral("_Beyond"), design::Id(20554), 120, 750, 1260,
                  design::kLabelHeight, false);
    design::Label(frame, prefix + QStringLiteral("_Time"), design::Id(20779), 2940, 330, 2880,
                  design::kLabelHeight, false);
    HintPicture(frame, pictures.at(0), 20832, 1380, 330);
    HintPicture(frame, pictures.at(1), 20829, 1380, 750);
    HintPicture(frame, pictures.at(2), 20830, 4080, 750);
    // No length: a write refuses, by name, a text longer than the numbers it takes.
    QLineEdit* value = design::TextBox(frame, prefix, 1680, 300, 1080);
    QLineEdit* beyond = design::TextBox(frame, prefix + QStringLiteral("_BeyondTime"), 1680, 720, 1080);
    QLineEdit* time =
        design::TextBox(frame, prefix + QStringLiteral("_TimeBetweenMeasures"), 2940, 720, 1080);
    // BuildThresholds unpacks this list by position, so the order value, beyond-time, time must
    // stay.
    return {value, beyond, time};
}

bool isRadioAddress(const QString& text)
{
    // The length is tested before the digits, so an empty box or an address of 11 digits is
    // refused without looking at its characters.
    return text.size() == 12 && mdlFunctions::IsHexRadioAddress(text);
}

} // namespace

// Creates the four inner tabs' controls and connects them at the end. The order matters: the
// connections and the event filter use pointers that the code above them sets, and BuildThresholds
// must have run before ValueBoxes is asked for its boxes.
void ModuleProfileEditor::BuildAlarms(QWidget* page)
{
    QList<QWidget*> inner;
    SSTab3 = InnerTabs(page, QStringLiteral("SSTab3"), {20778, 20538, 20522, 20550}, inner);

    // Threshold management
    fr_Alarm_Threshold_Mngmnt = design::Frame(inner.at(0), QStringLiteral("fr_Alarm_Threshold_Mngmnt"),
                                              QString(), 60, 60, 7560, 4020);
    BuildThresholds(fr_Alarm_Threshold_Mngmnt);
    // The Read and Set buttons of each level stand beside its frame: the high pair within 480 to
    // 1740, the low pair within 1920 to 3180. Moving a frame in BuildThresholds means moving its
    // pair here.
    cmd_GET_HIGH_LEVEL_SENSOR =
        design::Button(fr_Alarm_Threshold_Mngmnt, QStringLiteral("cmd_GET_HIGH_LEVEL_SENSOR"),
                       design::Id(20605), 6240, 600, 1140, 375);
    cmd_SET_HIGH_LEVEL_SENSOR =
        design::Button(fr_Alarm_Threshold_Mngmnt, QStringLiteral("cmd_SET_HIGH_LEVEL_SENSOR"),
                       design::Id(20748), 6240, 1080, 1140, 375);
    cmd_GET_LOW_LEVEL_SENSOR =
        design::Button(fr_Alarm_Threshold_Mngmnt, QStringLiteral("cmd_GET_LOW_LEVEL_SENSOR"),
                       design::Id(20605), 6240, 2040, 1140, 375);
    cmd_SET_LOW_LEVEL_SENSOR =
        design::Button(fr_Alarm_Threshold_Mngmnt, QStringLiteral("cmd_SET_LOW_LEVEL_SENSOR"),
                       design::Id(20748), 6240, 2520, 1140, 375);

    // Alarm configuration
    QWidget* config = inner.at(1);
    Frame11 = design::Frame(config, QStringLiteral("Frame11"), design::Id(20774), 60, 60, 3720, 2280);
    // The frame is not kept in a member; the handlers reach its buttons through Option13.
    QGroupBox* low =
        design::Frame(Frame11, QStringLiteral("Frame12"), design::Id(20656), 120, 240, 3480, 660);
    Option13 = enabledPair(low, QStringLiteral("Option13"));
    QGroupBox* high =
        design::Frame(Frame11, QStringLiteral("Frame13"), design::Id(20626), 120, 920, 3480, 660);
    Option14 = enabledPair(high, QStringLiteral("Option14"));
    // The third place in the frame differs by family: a pair of buttons with two sensors, a
    // tri-state box with one. The members of the other form stay null or empty, so they may be
    // used only behind the same test.
    if (m_editor.sensors == 2) {
        fraProbeFailure = design::Frame(Frame11, QStringLiteral("fraProbeFailure"), design::Id(20747), 120,
                                        1600, 3480, 660);
        optProbeFailure = enabledPair(fraProbeFailure, QStringLiteral("optProbeFailure"));
    } else {
        chkAlarmSensorFault = new TriStateCheckBox(design::Id(20530), Frame11);
        chkAlarmSensorFault->setObjectName(QStringLiteral("chkAlarmSensorFault"));
        twips::Move(chkAlarmSensorFault, 240, 1800, 3240, 255);
        // Starts in the third state, so the box does not pretend to know the module's setting
        // before a read.
        chkAlarmSensorFault->setValue(Qt::PartiallyChecked);
    }
    fraEndBatteryLifeAlarm = design::Frame(config, QStringLiteral("fraEndBatteryLifeAlarm"),
                                           design::Id(20596), 60, 2400, 3720, 660);
    optEndBatLifAlarmActivated =
        enabledPair(fraEndBatteryLifeAlarm, QStringLiteral("optEndBatLifAlarmActivated"));
    // The builder sets these four members. The two labels are kept as well as the boxes because a
    // refused write names the box by its label's text.
    Frame16 = BuildAlarmRepetitionFrame(
        config, 60, 3120, 2760, 840,
        {lbl_Alarm_Alarm_Config_Arm_Repetition, txt_Alarm_Alarm_Config_Arm_Repetition,
         lbl_Alarm_Alarm_Config_Delay_Between_Repetition, txt_Alarm_Alarm_Config_Delay_Between_Repetition});
    // The count list, the three repeater boxes and the target are set by the builder; FillLists
    // puts the counts in later, when a module is loaded.
    Frame9 = BuildAlarmRouteFrame(config, QStringLiteral("Frame9"), QStringLiteral("Label40"), 3900, 60,
                                  {cbo_Alarm_Alarm_Config_Nb_Rep, txt_Alarm_Alarm_Config_REP1,
                                   txt_Alarm_Alarm_Config_REP2, txt_Alarm_Alarm_Config_REP3,
                                   txt_Alarm_Alarm_Config_TARGET});
    Frame4 = design::Frame(config, QStringLiteral("Frame4"), QString(), 3900, 2820, 3720, 900);
    cmd_GET_ALARM_CONFIG = design::Button(Frame4, QStringLiteral("cmd_GET_ALARM_CONFIG"), design::Id(20605),
                                          240, 300, 1500, 375);
    cmd_SET_ALARM_CONFIG = design::Button(Frame4, QStringLiteral("cmd_SET_ALARM_CONFIG"), design::Id(20748),
                                          1980, 300, 1500, 375);

    // Event alarm
    fr_Alarms_AlarmEvents_CMD =
        design::Frame(inner.at(2), QStringLiteral("fr_Alarms_AlarmEvents_CMD"), QString(), 60, 60, 7560, 660);
    cmd_GET_LEVEL_OVERFLOW =
        design::Button(fr_Alarms_AlarmEvents_CMD, QStringLiteral("cmd_GET_LEVEL_OVERFLOW"), design::Id(20712),
                       120, 180, 3000, 375);
    cmd_CLEAR_TXT_Alarms_Events_DSP_events =
        design::Button(fr_Alarms_AlarmEvents_CMD, QStringLiteral("cmd_CLEAR_TXT_Alarms_Events_DSP_events"),
                       design::Id(20562), 3240, 180, 1500, 375);
    fr_Alarms_AlarmEvents_DSP = design::Frame(inner.at(2), QStringLiteral("fr_Alarms_AlarmEvents_DSP"),
                                              design::Id(20523), 60, 780, 7560, 3360);
    txt_Alarms_Events_DSP_events = design::RichText(
        fr_Alarms_AlarmEvents_DSP, QStringLiteral("txt_Alarms_Events_DSP_events"), 120, 240, 7320, 3000);

    // Battery alarm
    QWidget* battery = inner.at(3);
    cmd_GetBatteryLifeCounter = design::Button(battery, QStringLiteral("cmd_GetBatteryLifeCounter"),
                                               design::Id(20607), 120, 360, 3480, 375);
    cmd_GetBatteryLifeDate = design::Button(battery, QStringLiteral("cmd_GetBatteryLifeDate"),
                                            design::Id(20608), 120, 1560, 3480, 375);
    Frame18 = design::Frame(battery, QStringLiteral("Frame18"), design::Id(20553), 3720, 120, 3840, 900);
    txt_GetBatteryLifeCounter =
        design::TextBox(Frame18, QStringLiteral("txt_GetBatteryLifeCounter"), 120, 390, 3540);
    Frame19 = design::Frame(battery, QStringLiteral("Frame19"), design::Id(20597), 3720, 1320, 3840, 900);
    txt_GetBatteryLifeDate =
        design::TextBox(Frame19, QStringLiteral("txt_GetBatteryLifeDate"), 120, 390, 3540);

    // High and low share one handler each for reading and writing; the flag picks the driver call,
    // the boxes and the threshold collection.
    connect(cmd_GET_HIGH_LEVEL_SENSOR, &QPushButton::clicked, this, [this] { GetLevelSensor(true); });
    connect(cmd_SET_HIGH_LEVEL_SENSOR, &QPushButton::clicked, this, [this] { SetLevelSensor(true); });
    connect(cmd_GET_LOW_LEVEL_SENSOR, &QPushButton::clicked, this, [this] { GetLevelSensor(false); });
    connect(cmd_SET_LOW_LEVEL_SENSOR, &QPushButton::clicked, this, [this] { SetLevelSensor(false); });
    // The filter is what makes eventFilter see these boxes lose the focus; a value box without it
    // would keep the sign as typed.
    for (QLineEdit* box : ValueBoxes())
        box->installEventFilter(this);
    // Route changes go through one handler, whether the user picks a count or SelectRepeaterCount
    // sets it. The handler itself ignores changes made while the lists are filled.
    WatchRepeaterCount(cbo_Alarm_Alarm_Config_Nb_Rep, this,
                       [this] { cbo_Alarm_Alarm_Config_Nb_Rep_Change(); });
    connect(cmd_GET_ALARM_CONFIG, &QPushButton::clicked, this,
            &ModuleProfileEditor::cmd_GET_ALARM_CONFIG_Click);
    connect(cmd_SET_ALARM_CONFIG, &QPushButton::clicked, this,
            &ModuleProfileEditor::cmd_SET_ALARM_CONFIG_Click);
    connect(cmd_GET_LEVEL_OVERFLOW, &QPushButton::clicked, this,
            &ModuleProfileEditor::cmd_GET_LEVEL_OVERFLOW_Click);
    connect(cmd_CLEAR_TXT_Alarms_Events_DSP_events, &QPushButton::clicked, this,
            [this] { txt_Alarms_Events_DSP_events->setPlainText(QString()); });
    connect(cmd_GetBatteryLifeCounter, &QPushButton::clicked, this,
            &ModuleProfileEditor::cmd_GetBatteryLifeCounter_Click);
    connect(cmd_GetBatteryLifeDate, &QPushButton::clicked, this,
            &ModuleProfileEditor::cmd_GetBatteryLifeDate_Click);
}

// --- Thresholds ---

// Two sensors' columns under their labels, or one sensor's field set.
void ModuleProfileEditor::BuildThresholds(QGroupBox* frame)
{
    // The two frames are shared by both layouts; only what stands inside them depends on the
    // sensor count.
    fr_HLS_Alarm_SensorA =
        design::Frame(frame, QStringLiteral("fr_HLS_Alarm_SensorA"), design::Id(20625), 120, 480, 6000, 1260);
    fr_LLS_Alarm_SensorA = design::Frame(frame, QStringLiteral("fr_LLS_Alarm_SensorA"), design::Id(20655),
                                         120, 1920, 6000, 1260);
    // Picture names in the order value, beyond-time, time between measures, as both box builders
    // place them.
    const QStringList highPictures = {QStringLiteral("Image1"), QStringLiteral("Image2"),
                                      QStringLiteral("Image5")};
    const QStringList lowPictures = {QStringLiteral("Image6"), QStringLiteral("Image7"),
                                     QStringLiteral("Image10")};
    // Two sensors use the lists of five boxes. The early return leaves the six single-sensor
    // pointers null.
    if (m_editor.sensors == 2) {
        design::Label(frame, QStringLiteral("Label60"), design::Id(20744), 1590, 180, 1020,
                      design::kLabelHeight, false);
        design::Label(frame, QStringLiteral("Label59"), design::Id(20745), 2670, 180, 1020,
                      design::kLabelHeight, false);
        txt_HLS_Param = thresholdBoxes(fr_HLS_Alarm_SensorA, QStringLiteral("txt_HLS_Param"), highPictures);
        txt_LLS_Param = thresholdBoxes(fr_LLS_Alarm_SensorA, QStringLiteral("txt_LLS_Param"), lowPictures);
        return;
    }
    const QList<QLineEdit*> high = sensorBoxes(fr_HLS_Alarm_SensorA, QStringLiteral("txt_HLS"), highPictures);
    txt_HLS = high.at(0);
    txt_HLS_BeyondTime = high.at(1);
    txt_HLS_TimeBetweenMeasures = high.at(2);
    const QList<QLineEdit*> low = sensorBoxes(fr_LLS_Alarm_SensorA, QStringLiteral("txt_LLS"), lowPictures);
    txt_LLS = low.at(0);
    txt_LLS_BeyondTime = low.at(1);
    txt_LLS_TimeBetweenMeasures = low.at(2);
}

// Hands out the one-sensor boxes. With two sensors the three pointers are null, so this is for the
// one-sensor handlers alone.
ModuleProfileEditor::SensorLevelBoxes ModuleProfileEditor::LevelBoxes(bool high) const
{
    if (high) return {txt_HLS, txt_HLS_BeyondTime, txt_HLS_TimeBetweenMeasures};
    return {txt_LLS, txt_LLS_BeyondTime, txt_LLS_TimeBetweenMeasures};
}

void ModuleProfileEditor::ReplaceThreshold(bool high, const QString& key, const QString& value)
{
    const std::shared_ptr<EndModuleReader::ThresholdTexts> collection = m_editor.thresholds(*Module(), high);
    // The old entry has to go first: removing after adding would take the key, and with it the new
    // value, out of the collection.
    collection->Remove(key);
    collection->Add(value, key);
}

// Reads one level from the module. There are three ways out: an error left in err for Trap, a
// refusal by the driver that is written to the result text with its message, or an answer passed
// to the display method for the family's layout.
void ModuleProfileEditor::GetLevelSensor(bool high)
{
    Trap(high ? QStringLiteral("cmd_GET_HIGH_LEVEL_SENSOR_Click")
              : QStringLiteral("cmd_GET_LOW_LEVEL_SENSOR_Click"),
         [&](vb::Err& err) {
             QString xml, error;
             const bool ok = Call(Driver(),
                                  high ? &Lorvane::ProfileDriver::GetHighLevelSensor
                                       : &Lorvane::ProfileDriver::GetLowLevelSensor,
                                  xml, error, err);
             // The error is tested before the result, so a call that failed is not also shown as a
             // refusal.
             if (err) return;
             if (!ok) return AppendResult(ResultForm::F1, xml, error);
             m_editor.sensors == 2 ? ShowTemperatureLevel(high, xml, err) : ShowSensorLevel(high, xml, err);
         });
}

// Shows the answer of a two-sensor module in three steps: check each attribute, update the
// reader's thresholds, then fill the boxes. A failed check leaves boxes and thresholds as they
// were.
void ModuleProfileEditor::ShowTemperatureLevel(bool high, const QString& xml, vb::Err& err)
{
    const QString root = high ? QStringLiteral("HighLevelSensor") : QStringLiteral("LowLevelSensor");
    const QList<QLineEdit*>& boxes = high ? txt_HLS_Param : txt_LLS_Param;
    // Built in the order of the boxes. For the high level this gives HighLevelSensor1,
    // BeyondTimeHighLevelSensor1, HighLevelSensor2, BeyondTimeHighLevelSensor2 and
    // TimeBetweenMeasures, and the loops pair name i with box i.
    const QString names[] = {root + QLatin1Char('1'), QStringLiteral("BeyondTime") + root + QLatin1Char('1'),
                             root + QLatin1Char('2'), QStringLiteral("BeyondTime") + root + QLatin1Char('2'),
                             QStringLiteral("TimeBetweenMeasures")};
    // The whole answer is checked before a box or a threshold changes.
    DriverAnswer answer;
    // Naming the expected root refuses a low-level answer to a high-level read, and the reverse.
    if (!answer.Read(xml, {root}, err)) return;
    // These two only receive the parsed numbers. What is stored and shown further down is the
    // attribute's own text.
    double number = 0;
    qint64 whole = 0;
    for (int i = 0; i < 5; ++i) {
        // Positions 0 and 2 are the sensors' values and may be decimal, from -256 to 3839; the
        // other three are whole numbers from 0 to 255.
        const bool value = i == 0 || i == 2;
        if (value ? !answer.Number(names[i], -256, 3839, number, err)
                  : !answer.Whole(names[i], 0, 255, whole, err))
            return;
    }
    // Key A holds the first sensor's value and B the second's, the same keys a successful write
    // replaces.
    ReplaceThreshold(high, QStringLiteral("A"), answer.Attribute(names[0]));
    ReplaceThreshold(high, QStringLiteral("B"), answer.Attribute(names[2]));
    for (int i = 0; i < 5; ++i)
        boxes.at(i)->setText(answer.Attribute(names[i]));
    AppendResult(ResultForm::S1, xml);
}

void ModuleProfileEditor::SetLevelSensor(bool high)
{
    Trap(high ? QStringLiteral("cmd_SET_HIGH_LEVEL_SENSOR_Click")
              : QStringLiteral("cmd_SET_LOW_LEVEL_SENSOR_Click"),
         [&](vb::Err& err) {
             m_editor.sensors == 2 ? SetTemperatureLevel(high, err) : SetSensorLevel(high, err);
         });
}

// Checks the five boxes, builds the request from their texts, writes it and then brings the
// reader's thresholds into line. Each step depends on the one before, so a refused box means
// nothing is sent and a refused write means nothing is stored.
void ModuleProfileEditor::SetTemperatureLevel(bool high, vb::Err& err)
{
    const QString root = high ? QStringLiteral("HighLevelSensor") : QStringLiteral("LowLevelSensor");
    const QList<QLineEdit*>& boxes = high ? txt_HLS_Param : txt_LLS_Param;
    // Named by frame, sensor and column; the values may be negative.
    const qint32 frame = high ? 20625 : 20655;
    // Text ids that name each box in a message, by position. The fifth has no sensor part because
    // the time between measures applies to both sensors.
    const QList<qint32> columns[] = {{frame, 20744, 20630},
                                     {frame, 20744, 20554},
                                     {frame, 20745, 20630},
                                     {frame, 20745, 20554},
                                     {frame, 20779}};
    QList<NumberBox> numbers;
    // The value limits come from the family row, so they can be narrower or wider than those of
    // the read. The times must be 1 to 255 here: a time of 0 passes the read's check but not this
    // one.
    for (int i = 0; i < 5; ++i)
        numbers.append({boxes.at(i), NumberBoxName(columns[i]),
                        i == 0 || i == 2 ? DecimalIn(Editor().setLow, Editor().setHigh) : WholeIn(1, 255)});
    if (!NumberBoxesFit(numbers)) return;
    const QString names[] = {root + QLatin1Char('1'), QStringLiteral("BeyondTime") + root + QLatin1Char('1'),
                             root + QLatin1Char('2'), QStringLiteral("BeyondTime") + root + QLatin1Char('2'),
                             QStringLiteral("TimeBetweenMeasures")};
    // The texts go into the request exactly as typed and without escaping, so the number check
    // above has to stay in front of it.
    QString xml = QLatin1Char('<') + root;
    for (int i = 0; i < 5; ++i)
        xml += QLatin1Char(' ') + names[i] + QStringLiteral("=\"") + boxes.at(i)->text() + QLatin1Char('"');
    xml += QStringLiteral(" />");
    // On false there is nothing left to report: either err is set or the refusal was already
    // shown.
    if (!WriteLevelSensor(high, xml, err)) return;
    // The thresholds are replaced after the module took the write, so after a refusal the reader
    // still holds the former values.
    ReplaceThreshold(high, QStringLiteral("A"), boxes.at(0)->text());
    ReplaceThreshold(high, QStringLiteral("B"), boxes.at(2)->text());
    AppendResult(ResultForm::S1, xml);
}

// Sends a level request already built by the caller. False covers two cases, an error in err and a
// refusal written to the result text here, so callers just return.
bool ModuleProfileEditor::WriteLevelSensor(bool high, QString& xml, vb::Err& err)
{
    QString error;
    const bool ok =
        Call(Driver(),
             high ? &Lorvane::ProfileDriver::SetHighLevelSensor : &Lorvane::ProfileDriver::SetLowLevelSensor,
             xml, error, err);
    if (err) return false;
    if (!ok) AppendResult(ResultForm::F1, xml, error);
    return ok;
}

// --- Alarm configuration ---

void ModuleProfileEditor::cbo_Alarm_Alarm_Config_Nb_Rep_Change()
{
    // FillLists changes this box without the user; running the route rule then would touch the
    // repeater boxes before the lists are ready.
    if (m_fillingLists) return;
    Trap(QStringLiteral("cbo_Alarm_Alarm_Config_Nb_Rep_Change"), [this](vb::Err& err) {
        // The rule starts from the box's text, not its list position, and gets the three repeater
        // boxes to act on. Which rule applies is the family's choice.
        ApplyRepeaterCount(
            cbo_Alarm_Alarm_Config_Nb_Rep->currentText(),
            {txt_Alarm_Alarm_Config_REP1, txt_Alarm_Alarm_Config_REP2, txt_Alarm_Alarm_Config_REP3},
            m_editor.routeRule, err);
    });
}

// Turns a count read from the module into a selection. Since the list runs 0, 1, 2, 3, the count
// is also the position: "2" selects the third item, while "4" is refused because the list has only
// four positions.
void ModuleProfileEditor::SelectRepeaterCount(const QString& hops, vb::Err& err)
{
    double number = 0;
    if (!ReadNumber(hops, number)) return err.raise(vb::errTypeMismatch);
    // The result is a 16-bit number, so a text such as "100000" can't become a position; a failed
    // rounding leaves before the position is used.
    const qint16 position = RoundToInteger(number, err);
    if (err) return;
    if (position < 0 || position >= cbo_Alarm_Alarm_Config_Nb_Rep->count())
        return err.raise(vb::errInvalidPropertyValue);
    cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(position);
    // Called directly because Qt sends no index change when the position is already the current
    // one, and the route boxes must follow the count in that case too.
    cbo_Alarm_Alarm_Config_Nb_Rep_Change();
}

void ModuleProfileEditor::cmd_GET_ALARM_CONFIG_Click()
{
    Trap(QStringLiteral("cmd_GET_ALARM_CONFIG_Click"), [this](vb::Err& err) {
        m_editor.sensors == 2 ? GetTemperatureAlarmConfig(err) : GetSensorAlarmConfig(err);
    });
}

// Reads the alarm configuration and spreads it over the controls. The answer is checked as a whole
// before a control changes; after that an attribute that is absent leaves its control as it
// stands.
void ModuleProfileEditor::GetTemperatureAlarmConfig(vb::Err& err)
{
    QString xml, error;
    const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetAlarmConfig, xml, error, err);
    if (err) return;
    if (!ok) return AppendResult(ResultForm::F1, xml, error);
    DriverAnswer answer;
    if (!readAlarmAnswer(xml, answer, err)) return;
    qint64 hops = 0;
    // Tests beforehand that the count is a position of the list, so that a bad one is refused
    // before the flags are shown. An absent or empty count passes this test.
    if (!answer.Attribute(QStringLiteral("AlarmsHops")).isEmpty() &&
        !PositionOf(answer, QStringLiteral("AlarmsHops"), cbo_Alarm_Alarm_Config_Nb_Rep, 0, hops, err))
        return;
    // Logged before the controls are filled, so the answer stays on record even if selecting the
    // count raises an error further down.
    AppendResult(ResultForm::S4, xml);
    const platform::XmlNode node = answer.Root();
    QString value;
    // Pairs each attribute with its buttons. Low level belongs to Option13 and high level to
    // Option14, as the frames were built; the write uses the same pairs.
    const std::pair<const char*, QList<QRadioButton*>*> flags[] = {
        {"AlarmLowLevel", &Option13},
        {"AlarmHighLevel", &Option14},
        {"AlarmBatteryLife", &optEndBatLifAlarmActivated},
        {"ProbeFailureDetection", &optProbeFailure}};
    for (const auto& [name, group] : flags) {
        if (!mdlXMLFunctions::GetAttributeValue(node, QString::fromLatin1(name), value)) continue;
        // Letter case is ignored: "True" and "true" both give position 0, "false" gives 1, and any
        // other text gives -1, which is no button's position.
        const QString lower = value.toLower();
        Select(*group, lower == QLatin1String("true") ? 0 : lower == QLatin1String("false") ? 1 : -1);
    }
    // The count comes before the addresses on purpose of order: selecting it runs the route rule
    // on the repeater boxes, and the addresses written afterwards have the last word.
    if (mdlXMLFunctions::GetAttributeValue(node, QStringLiteral("AlarmsHops"), value)) {
        SelectRepeaterCount(value, err);
        // After an error the addresses and the repetition numbers are not filled; the flags above
        // already show the answer.
        if (err) return;
    }
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"FirstHop", txt_Alarm_Alarm_Config_REP1},
        {"SecondHop", txt_Alarm_Alarm_Config_REP2},
        {"ThirdHop", txt_Alarm_Alarm_Config_REP3},
        {"DestinationForHops", txt_Alarm_Alarm_Config_TARGET}};
    // Addresses are shown in capitals whatever case the module used, and a missing attribute
    // leaves its box alone.
    for (const auto& [name, box] : boxes)
        if (mdlXMLFunctions::GetAttributeValue(node, QString::fromLatin1(name), value))
            box->setText(value.toUpper());
    if (mdlXMLFunctions::GetAttributeValue(node, QStringLiteral("AlarmNbRepeats"), value))
        txt_Alarm_Alarm_Config_Arm_Repetition->setText(value);
    if (mdlXMLFunctions::GetAttributeValue(node, QStringLiteral("AlarmDelayRepeats"), value))
        txt_Alarm_Alarm_Config_Delay_Between_Repetition->setText(value);
}

void ModuleProfileEditor::cmd_SET_ALARM_CONFIG_Click()
{
    Trap(QStringLiteral("cmd_SET_ALARM_CONFIG_Click"), [this](vb::Err& err) {
        m_editor.sensors == 2 ? SetTemperatureAlarmConfig(err) : SetSensorAlarmConfig(err);
    });
}

// Collects the settings as attribute pairs, checking each as it goes, and sends them as one
// request. Each refusal returns before the driver is called, so the module gets either the
// complete configuration or nothing.
void ModuleProfileEditor::SetTemperatureAlarmConfig(vb::Err& err)
{
    // A list and not a map, since the request writes the attributes in the order they are
    // appended.
    QList<std::pair<QString, QString>> attributes;
    const std::pair<const char*, const QList<QRadioButton*>*> flags[] = {
        {"AlarmLowLevel", &Option13},
        {"AlarmHighLevel", &Option14},
        {"AlarmBatteryLife", &optEndBatLifAlarmActivated},
        {"ProbeFailureDetection", &optProbeFailure}};
    for (const auto& [name, group] : flags) {
        const int index = SelectedIndex(*group);
        // A pair with neither button chosen has no value to send, so the write stops here instead
        // of picking one.
        if (index < 0) return ShowParameterMessage();
        attributes.append(
            {QString::fromLatin1(name), index == 0 ? QStringLiteral("True") : QStringLiteral("False")});
    }
    // The typed text counts only if it equals an item of the list: " 2 " is trimmed to "2" and
    // accepted, while a text outside the list leaves the count at 0 and so asks for no repeater.
    const QString countText = cbo_Alarm_Alarm_Config_Nb_Rep->currentText().trimmed();
    QString hops = QStringLiteral("0");
    for (int i = 0; i < cbo_Alarm_Alarm_Config_Nb_Rep->count(); ++i)
        if (cbo_Alarm_Alarm_Config_Nb_Rep->itemText(i) == countText) {
            hops = countText;
            break;
        }
    // The text is "0" or an item of the list, so n stays within 0 to 3 and can be compared with
    // the repeater's number below.
    const int n = hops.toInt();
    attributes.append({QStringLiteral("AlarmsHops"), hops});
    const std::pair<const char*, QLineEdit*> repeaters[] = {{"FirstHop", txt_Alarm_Alarm_Config_REP1},
                                                            {"SecondHop", txt_Alarm_Alarm_Config_REP2},
                                                            {"ThirdHop", txt_Alarm_Alarm_Config_REP3}};
    // k counts repeaters from 1. With n = 2 the first and second boxes must hold an address, and
    // the third may hold anything.
    for (int k = 1; k <= 3; ++k) {
        const QString text = repeaters[k - 1].second->text();
        if (!isRadioAddress(text) && n >= k) {
            // The first message tells which repeater is at fault by putting k in place of the
            // marker; the general parameter message follows it.
            platform::prompts().MsgBox(Text(20044, {QStringLiteral("%nr%")}, {k}), platform::vbCritical,
                                       QString());
            return ShowParameterMessage();
        }
        // All three attributes are sent whatever the count. A valid address beyond the count goes
        // out as typed, and a text that is no address goes out empty.
        attributes.append(
            {QString::fromLatin1(repeaters[k - 1].first), isRadioAddress(text) ? text : QString()});
    }
    const QString target = txt_Alarm_Alarm_Config_TARGET->text();
    // A target is required once there is at least one repeater; with none, a text that is no
    // address is sent as an empty attribute.
    if (!isRadioAddress(target) && n >= 1) {
        platform::prompts().MsgBox(Text(20051), platform::vbInformation, QString());
        return ShowParameterMessage();
    }
    attributes.append({QStringLiteral("DestinationForHops"), isRadioAddress(target) ? target : QString()});
    // The labels come along so that a refused number can be named as the window shows it.
    const std::tuple<const char*, QLineEdit*, QLabel*> numbers[] = {
        {"AlarmNbRepeats", txt_Alarm_Alarm_Config_Arm_Repetition, lbl_Alarm_Alarm_Config_Arm_Repetition},
        {"AlarmDelayRepeats", txt_Alarm_Alarm_Config_Delay_Between_Repetition,
         lbl_Alarm_Alarm_Config_Delay_Between_Repetition}};
    // Sent as typed: never rounded in silence.
    for (const auto& [name, box, label] : numbers)
        if (!NumberBoxesFit({{box, label->text(), WholeIn(1, 255)}})) return;
    // A second pass: both numbers have passed the check, 1 to 255, before either is appended.
    for (const auto& [name, box, label] : numbers)
        attributes.append({QString::fromLatin1(name), box->text()});
    // The document's own serialisation: double quotes, no blank before "/>", a line break after.
    QString request = QStringLiteral("<AlarmConfiguration");
    // Nothing is escaped here, so whatever is appended above must be a fixed word, a checked
    // address or a checked number.
    for (const auto& [name, value] : attributes)
        request += QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
    request += QStringLiteral("/>\r\n");
    // The driver call works on a copy, because it can write its text parameter; the result below
    // shows the request as it was built.
    QString xml = request, error;
    const bool ok = Call(Driver(), &Lorvane::ProfileDriver::SetAlarmConfig, xml, error, err);
    if (err) return;
    AppendResult(ok ? ResultForm::S1 : ResultForm::F1, request, error);
}

// --- Event table and battery ---

void ModuleProfileEditor::cmd_GET_LEVEL_OVERFLOW_Click()
{
    // Reads the alarm event table into the listing. The listing is replaced, not extended, and
    // only by an answer of the expected shape; otherwise the previous table stays visible.
    Trap(QStringLiteral("cmd_GET_LEVEL_OVERFLOW_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetLevelOverflow, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        if (!CheckAnswer(xml, LevelOverflowShape(), err)) return;
        txt_Alarms_Events_DSP_events->setPlainText(mdlFunctions::GetFormattedXMLString(xml, false, true));
        AppendResult(ResultForm::S1, xml);
    });
}

// Reads the battery counter and shows it as a percentage. The family row decides how the counter
// is found, by attribute name or cut out of the text, and the two ways also log the answer
// differently.
void ModuleProfileEditor::cmd_GetBatteryLifeCounter_Click()
{
    Trap(QStringLiteral("cmd_GetBatteryLifeCounter_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetBatteryLifeCounter, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        if (!CheckAnswer(xml, BatteryCounterShape(), err)) return;
        // This way does not depend on where the attribute stands or how the element is closed.
        if (m_editor.counterByAttribute) {
            txt_GetBatteryLifeCounter->setText(mdlFunctions::CounterToPercent(
                mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("BatteryLifeCounter"))));
            return AppendResult(ResultForm::S1, xml);
        }
        // The cut expects the counter to be the last attribute, in quotes, with one blank before
        // the closing sign. The marker has 19 characters. With the marker at 3, the value 123 and
        // the closing sign at 28, the length is 28 - 3 - 19 - 3 = 3, the last 3 standing for two
        // quotes and the blank.
        const QString marker = QStringLiteral("BatteryLifeCounter=");
        const int p = xml.indexOf(marker, 0, Qt::CaseInsensitive);
        const int e = xml.indexOf(QLatin1String("/>"), 0, Qt::CaseInsensitive);
        // Without the attribute or the element's end there is no counter to show.
        const qint64 length = qint64(e) - p - marker.size() - 3;
        // Starts one past the marker, over the opening quote. The guards also cover a closing sign
        // found before the attribute, which makes the length negative.
        const QString counter =
            p < 0 || e < 0 || length < 0 ? QString() : xml.mid(p + marker.size() + 1, int(length));
        txt_GetBatteryLifeCounter->setText(mdlFunctions::CounterToPercent(counter));
        // Logged as plain text with the counter before its conversion, so the raw value can be
        // compared with the percentage in the box.
        AppendText(QStringLiteral("\r\n") + xml + QStringLiteral("\r\nBatteryLifeCounter : ") + counter);
    });
}

// Shows the end-of-life date or, when the driver refuses, the text for a date that was not
// initialised. An error or an answer of the wrong shape leaves the box unchanged.
void ModuleProfileEditor::cmd_GetBatteryLifeDate_Click()
{
    Trap(QStringLiteral("cmd_GetBatteryLifeDate_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetBatteryLifeDate, xml, error, err);
        if (err) return;
        if (ok) {
            // The attribute name comes from the family row and is used for the check and for the
            // reading, so the two can't drift apart.
            if (!CheckAnswer(xml, BatteryDateShape(QString::fromLatin1(m_editor.batteryDateAttribute)), err))
                return;
            txt_GetBatteryLifeDate->setText(mdlFunctions::GetAttributeValueFromXML(
                xml, QString::fromLatin1(m_editor.batteryDateAttribute)));
            return AppendResult(ResultForm::S2, xml);
        }
        // A date from an earlier read must not stay in the box after a refusal, so it is
        // overwritten with the same text LoadFamily starts with.
        txt_GetBatteryLifeDate->setText(Text(sharedtexts::kDateNotInitialized));
        // The refusal is logged in either case; the message box that follows is left out for
        // communication errors, which say nothing about the date.
        AppendResult(ResultForm::F1, xml, error);
        // Any other refusal means the module recorded no end of life.
        if (!IsCommunicationError(error))
            platform::prompts().MsgBox(Text(490), platform::vbInformation, QString());
    });
}

} // namespace profiles
