// The handlers of the one-sensor editors (0-5 V, 4-20 mA, tank level) that differ from the
// temperature editor's: the application status read by attribute name with its sensor-fault box,
// the one-sensor thresholds with the family's bounds, and the alarm configuration of eleven
// attributes, every value collected before one completeness check.
#include "profiles/ModuleProfileEditor.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "drivers/ProfileDriver.h"
#include "model/DriverAnswer.h"
#include "model/clsModuleProfile.h"
#include "platform/KeyedList.h"
#include "platform/PromptService.h"
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileLists.h"
#include "profiles/ProfileText.h"
#include "profiles/ReadShapes.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/EndModuleReader.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace profiles {

namespace {

// These spellings are both sent to the module and compared with its answers, letter case included.
const QString kModuleProfileEditorSingleSensorFalse = QStringLiteral("False");
const QString kModuleProfileEditorSingleSensorTrue = QStringLiteral("True");

// The leading blank lets each piece follow the element name or the attribute before it directly.
// The value goes in without escaping, so callers must pass text that holds no quote or markup
// character.
QString attributeText(const QString& name, const QString& value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// The text must have exactly twelve characters as well as pass the hex check; the length is tested
// first, so an empty box is refused there.
bool moduleProfileEditorSingleSensorIsRadioAddress(const QString& text)
{
    return text.size() == 12 && mdlFunctions::IsHexRadioAddress(text);
}

} // namespace

// falseIndex is the button that stands for False, and True takes the other one of the two. With
// falseIndex 1, "True" selects 1 - 1 = 0 and "False" selects 1. Any other text, the empty one
// included, leaves the selection as it was.
void ModuleProfileEditor::SelectFlag(const QList<QRadioButton*>& group, const QString& value, int falseIndex)
{
    if (value == kModuleProfileEditorSingleSensorFalse) Select(group, falseIndex);
    if (value == kModuleProfileEditorSingleSensorTrue) Select(group, 1 - falseIndex);
}

// --- Application status ---

void ModuleProfileEditor::ShowSensorStatus(const DriverAnswer& answer)
{
    auto attribute = [&](const char* name) { return answer.Attribute(QString::fromLatin1(name)); };
    // Options 7, 10 and 11 stay untouched here: the temperature editor uses them for
    // DetectedSensors and the second sensor's flags.
    SelectFlag(Option6, attribute("BatteryLife"), 0);
    chkSensorFault->setFlag(attribute("SensorFault"));
    SelectFlag(Option8, attribute("HighLevelSensor"), 0);
    SelectFlag(Option9, attribute("LowLevelSensor"), 0);
    SelectFlag(Option12, attribute("ResetDetected"), 0);
}

// Builds the status from the controls ShowSensorStatus fills. One flag without a choice makes the
// whole result the empty text, so a partial status is never returned.
QString ModuleProfileEditor::SensorStatusRequest() const
{
    // Index 0 is False in the status groups, the reverse of the alarm groups in
    // SetSensorAlarmConfig; the two lambdas must not be swapped or merged.
    auto flag = [](const QList<QRadioButton*>& group) {
        const int index = SelectedIndex(group);
        return index == 0   ? kModuleProfileEditorSingleSensorFalse
               : index == 1 ? kModuleProfileEditorSingleSensorTrue
                            : QString();
    };
    const std::pair<const char*, QString> values[] = {{"BatteryLife", flag(Option6)},
                                                      {"SensorFault", chkSensorFault->Flag()},
                                                      {"HighLevelSensor", flag(Option8)},
                                                      {"LowLevelSensor", flag(Option9)},
                                                      {"ResetDetected", flag(Option12)}};
    QString xml = QStringLiteral("<Status");
    for (const auto& [name, value] : values) {
        if (value.isEmpty()) return QString();
        xml += attributeText(QString::fromLatin1(name), value);
    }
    return xml + QStringLiteral(" />");
}

// --- Thresholds ---

void ModuleProfileEditor::ShowSensorLevel(bool high, const QString& xml, vb::Err& err)
{
    // The same name serves as the element and as the attribute that holds the threshold, and it
    // ends the name of the time attribute, as in BeyondTimeHighLevelSensor.
    const QString root = high ? QStringLiteral("HighLevelSensor") : QStringLiteral("LowLevelSensor");
    const QString beyondName = QStringLiteral("BeyondTime") + root,
                  timeName = QStringLiteral("TimeBetweenMeasures");
    const SensorLevelBoxes boxes = LevelBoxes(high);
    // A family without read bounds has a null pointer here; low then stays empty, which switches
    // the bound check below off.
    const QString low = Editor().readLow ? QString::fromLatin1(Editor().readLow) : QString();
    const QString upper = Editor().readHigh ? QString::fromLatin1(Editor().readHigh) : QString();
    // A value beyond the sensor's bounds is still a reading (it shows the bound); one past the
    // 16-bit range or no number is none.
    DriverAnswer answer;
    // These two only receive the converted numbers while the ranges are checked; what is stored
    // and shown is the attribute's own text.
    double number = 0;
    qint64 whole = 0;
    // The first refusal ends the method before the collection or a box has changed. Times from 0
    // are accepted here, while SetSensorLevel sends them only from 1.
    if (!answer.Read(xml, {root}, err) || !answer.Number(root, -32768, 32767, number, err) ||
        !answer.Whole(beyondName, 0, 255, whole, err) || !answer.Whole(timeName, 0, 255, whole, err))
        return;
    const QString value = answer.Attribute(root);
    // The collection keeps what was read, even when the box shows a bound.
    ReplaceThreshold(high, QStringLiteral("A"), value);
    QString shown = value;
    bool above = false;
    // With read bounds "0" and "5", a reading of 7 fails the check with above set, so the box
    // shows "5" with message 20935; a reading of -1 shows "0" with message 20936.
    if (!low.isEmpty() && !mdlFunctions::CheckValueLimits(value, low.toDouble(), upper.toDouble(), above)) {
        shown = above ? upper : low;
        platform::prompts().MsgBox(Text(above ? 20935 : 20936, {QStringLiteral("%param%")}, {shown}),
                                   platform::vbExclamation, QString());
    }
    boxes.value->setText(shown);
    boxes.beyond->setText(answer.Attribute(beyondName));
    boxes.time->setText(answer.Attribute(timeName));
    // The answer is logged as it came, so a reading beyond the bounds can still be seen in the
    // results when the box shows the bound.
    AppendResult(ResultForm::S1, xml);
}

void ModuleProfileEditor::SetSensorLevel(bool high, vb::Err& err)
{
    const QString root = high ? QStringLiteral("HighLevelSensor") : QStringLiteral("LowLevelSensor");
    const SensorLevelBoxes boxes = LevelBoxes(high);
    const qint32 frame = high ? 20625 : 20655;
    // The boxes are checked before anything is built, and a misfit ends the click. The value is
    // held to the family's set bounds, which are separate from the read bounds used in
    // ShowSensorLevel.
    if (!NumberBoxesFit(
            {{boxes.time, NumberBoxName({frame, 20779}), WholeIn(1, 255)},
             {boxes.beyond, NumberBoxName({frame, 20554}), WholeIn(1, 255)},
             {boxes.value, NumberBoxName({frame, 20630}), DecimalIn(Editor().setLow, Editor().setHigh)}}))
        return;
    // The checked texts are sent as typed. For the high level with 3.5, 2 and 10 the attributes
    // are HighLevelSensor="3.5", BeyondTimeHighLevelSensor="2" and TimeBetweenMeasures="10".
    QString xml = QLatin1Char('<') + root + attributeText(root, boxes.value->text()) +
                  attributeText(QStringLiteral("BeyondTime") + root, boxes.beyond->text()) +
                  attributeText(QStringLiteral("TimeBetweenMeasures"), boxes.time->text()) +
                  QStringLiteral(" />");
    // The collection is updated only after the write has succeeded, so a failed write leaves the
    // previous threshold in it.
    if (!WriteLevelSensor(high, xml, err)) return;
    ReplaceThreshold(high, QStringLiteral("A"), boxes.value->text());
    AppendResult(ResultForm::S1, xml);
}

// --- Alarm configuration ---

void ModuleProfileEditor::GetSensorAlarmConfig(vb::Err& err)
{
    QString xml, error;
    // Two failures are kept apart: an error in err goes back to the caller with nothing added to
    // the results, while a plain false is written there with the driver's text.
    const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetAlarmConfig, xml, error, err);
    if (err) return;
    if (!ok) return AppendResult(ResultForm::F1, xml, error);
    // Nothing is shown of an answer that is not whole: its flags, repeaters and addresses.
    DriverAnswer answer;
    if (!answer.Read(
            xml, {QStringLiteral("AlarmConfiguration")},
            HopAddressesShape().rules + clsModuleProfile::RulesOf(QStringLiteral("AlarmConfiguration")), err))
        return;
    // hops only receives the position; the selection itself is made from the attribute's text by
    // SelectRepeaterCount further down, once the count has passed this check.
    qint64 hops = 0;
    if (!PositionOf(answer, QStringLiteral("AlarmsHops"), cbo_Alarm_Alarm_Config_Nb_Rep, 0, hops, err))
        return;
    auto attribute = [&](const char* name) {
        return mdlFunctions::GetAttributeValueFromXML(xml, QString::fromLatin1(name));
    };
    // Index 0 is "Enabled", True.
    SelectFlag(Option13, attribute("AlarmLowLevelSensor1"), 1);
    SelectFlag(Option14, attribute("AlarmHighLevelSensor1"), 1);
    SelectFlag(optEndBatLifAlarmActivated, attribute("AlarmBatteryLife"), 1);
    chkAlarmSensorFault->setFlag(attribute("AlarmSensorFault"));
    SelectRepeaterCount(attribute("AlarmsHops"), err);
    if (err) return;
    // The same six attribute names are sent back by SetSensorAlarmConfig from these boxes, so a
    // name changed in one place must change in the other.
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"FirstHop", txt_Alarm_Alarm_Config_REP1},
        {"SecondHop", txt_Alarm_Alarm_Config_REP2},
        {"ThirdHop", txt_Alarm_Alarm_Config_REP3},
        {"DestinationForHops", txt_Alarm_Alarm_Config_TARGET},
        {"AlarmNbRepeats", txt_Alarm_Alarm_Config_Arm_Repetition},
        {"AlarmDelayRepeats", txt_Alarm_Alarm_Config_Delay_Between_Repetition}};
    for (const auto& [name, box] : boxes)
        box->setText(attribute(name));
    AppendResult(ResultForm::S4, xml);
}

// The retries or delay box: its digits as typed; false, after the message naming it, when the
// click ends here.
bool ModuleProfileEditor::SensorAlarmCount(QLineEdit* box, const QLabel* label, QString& value) const
{
    // The text is handed out even when the check fails, so a caller may use value only after a
    // true result.
    value = box->text();
    return NumberBoxesFit({{box, label->text(), WholeIn(1, 255)}});
}

void ModuleProfileEditor::SetSensorAlarmConfig(vb::Err& err)
{
    auto flag = [](const QList<QRadioButton*>& group) {
        const int index = SelectedIndex(group);
        return index == 0   ? kModuleProfileEditorSingleSensorTrue
               : index == 1 ? kModuleProfileEditorSingleSensorFalse
                            : QString();
    };
    // The list's order is the order of the attributes in the request. A flag without a choice goes
    // in as empty text and is caught by the completeness check before sending.
    QList<std::pair<QString, QString>> values = {
        {QStringLiteral("AlarmLowLevelSensor1"), flag(Option13)},
        {QStringLiteral("AlarmHighLevelSensor1"), flag(Option14)},
        {QStringLiteral("AlarmBatteryLife"), flag(optEndBatLifAlarmActivated)},
        {QStringLiteral("AlarmSensorFault"), chkAlarmSensorFault->Flag()}};
    // The count's text unchanged against the items; none equal counts as "0".
    const QString countText = cbo_Alarm_Alarm_Config_Nb_Rep->currentText();
    const int item = ExactEntry(cbo_Alarm_Alarm_Config_Nb_Rep, countText);
    const QString hops = item < 0 ? QStringLiteral("0") : cbo_Alarm_Alarm_Config_Nb_Rep->itemText(item);
    // The count decides only which address messages appear; all three repeaters and the target are
    // collected whatever it is.
    const int n = hops.toInt();
    values.append({QStringLiteral("AlarmsHops"), hops});
    const std::pair<const char*, QLineEdit*> repeaters[] = {{"FirstHop", txt_Alarm_Alarm_Config_REP1},
                                                            {"SecondHop", txt_Alarm_Alarm_Config_REP2},
                                                            {"ThirdHop", txt_Alarm_Alarm_Config_REP3}};
    // A bad address does not end the loop, so each repeater within the count gets its own message.
    // With a count of 2, bad addresses in all three boxes bring messages for 1 and 2 and none for
    // 3.
    for (int k = 1; k <= 3; ++k) {
        const QString text = repeaters[k - 1].second->text();
        const bool valid = moduleProfileEditorSingleSensorIsRadioAddress(text);
        if (!valid && n >= k)
            platform::prompts().MsgBox(Text(20044, {QStringLiteral("%nr%")}, {k}), platform::vbCritical,
                                       QString());
        // Empty text takes the place of a bad address, which makes the completeness check below
        // stop the send.
        values.append({QString::fromLatin1(repeaters[k - 1].first), valid ? text : QString()});
    }
    const QString target = txt_Alarm_Alarm_Config_TARGET->text();
    // The target gets its message only when at least one hop is chosen; the method goes on either
    // way.
    if (!moduleProfileEditorSingleSensorIsRadioAddress(target) && n >= 1)
        platform::prompts().MsgBox(Text(20051), platform::vbInformation, QString());
    values.append({QStringLiteral("DestinationForHops"),
                   moduleProfileEditorSingleSensorIsRadioAddress(target) ? target : QString()});
    // One variable serves both boxes: append stores its own copy of the text before the second
    // call overwrites it.
    QString count;
    // Unlike a bad address, a misfit here ends the click at once, before the delay box is looked
    // at and before the completeness check.
    if (!SensorAlarmCount(txt_Alarm_Alarm_Config_Arm_Repetition, lbl_Alarm_Alarm_Config_Arm_Repetition,
                          count))
        return;
    values.append({QStringLiteral("AlarmNbRepeats"), count});
    if (!SensorAlarmCount(txt_Alarm_Alarm_Config_Delay_Between_Repetition,
                          lbl_Alarm_Alarm_Config_Delay_Between_Repetition, count))
        return;
    values.append({QStringLiteral("AlarmDelayRepeats"), count});
    QString xml = QStringLiteral("<AlarmConfiguration");
    for (const auto& [name, value] : values) {
        // The first empty value ends the click with the general parameter message; the driver has
        // not been called by then.
        if (value.isEmpty()) return ShowParameterMessage();
        xml += attributeText(name, value);
    }
    xml += QStringLiteral(" />");
    QString error;
    const bool ok = Call(Driver(), &Lorvane::ProfileDriver::SetAlarmConfig, xml, error, err);
    if (err) return;
    // The request is logged in both cases; the error text appears only in the F1 form.
    AppendResult(ok ? ResultForm::S1 : ResultForm::F1, xml, error);
}

} // namespace profiles
