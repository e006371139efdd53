// The plain pulse-meter editor's alarm pages: the alarm configuration with its route, the alarm
// events table and the battery's counter and end-of-life date.
#include "profiles/frmRZQProfile.h"

#include "core/SharedTexts.h"
#include "core/mdlFunctions.h"
#include "core/ui/mdlFunctionsScreen.h"
#include "drivers/Rivlo.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMdlAlarmSettings.h"
#include "model/clsModuleProfile.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/Twips.h"
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileLists.h"
#include "profiles/ProfileText.h"
#include "profiles/ReadShapes.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace profiles {

namespace {

// The driver's error text is compared whole with this string, so a change of wording or case on
// either side breaks the match. The two handlers that use it show the translated "date not
// initialized" text in its place.
const QString kNotStarted = QStringLiteral("invalid parameter value : Date");

bool isRadioAddress(const QString& text)
{
    // Both tests are needed: the length alone would accept twelve characters of any kind. An empty
    // box already fails on the length.
    return text.size() == 12 && mdlFunctions::IsHexRadioAddress(text);
}

} // namespace

void frmRZQProfile::BuildAlarmConfiguration(QWidget* page)
{
    BuildAlarmFlags(page, 180, 360, 3600 + kPageExtra);
    design::Label(page, QStringLiteral("lblNbCall"), design::Id(20682), 120, 2160, 1800, design::kLabelHeight,
                  false);
    tbxNbCall = design::TextBox(page, QStringLiteral("tbxNbCall"), 2040, 2130, 900);
    design::Label(page, QStringLiteral("lblNbLag"), design::Id(20684), 120, 2580, 1800, design::kLabelHeight,
                  false);
    tbxNbLag = design::TextBox(page, QStringLiteral("tbxNbLag"), 2040, 2550, 900);
    cmd_GET_ALARM_CONFIG = design::Button(page, QStringLiteral("cmd_GET_ALARM_CONFIG"), design::Id(20605),
                                          5160 + kPageExtra, 3540, 1140, 375);
    cmd_SET_ALARM_CONFIG = design::Button(page, QStringLiteral("cmd_SET_ALARM_CONFIG"), design::Id(20748),
                                          6420 + kPageExtra, 3540, 1140, 375);
    // Writing is enabled by AlarmSettingsUpdateInForm, once there are stored settings to start
    // from.
    cmd_SET_ALARM_CONFIG->setEnabled(false);
    connect(cmd_GET_ALARM_CONFIG, &QPushButton::clicked, this, &frmRZQProfile::cmd_GET_ALARM_CONFIG_Click);
    connect(cmd_SET_ALARM_CONFIG, &QPushButton::clicked, this, &frmRZQProfile::cmd_SET_ALARM_CONFIG_Click);
}

void frmRZQProfile::BuildEventsAndBattery(QWidget* events, QWidget* battery)
{
    cmd_GET_LEVEL_OVERFLOW = design::Button(events, QStringLiteral("cmd_GET_LEVEL_OVERFLOW"),
                                            design::Id(20712), 120, 120, 4200, 375);
    cmd_CLEAR_TXT_Alarms_Events_DSP_events =
        design::Button(events, QStringLiteral("cmd_CLEAR_TXT_Alarms_Events_DSP_events"), design::Id(20562),
                       4440, 120, 1500, 375);
    fr_Alarms_AlarmEvents_DSP = design::Frame(events, QStringLiteral("fr_Alarms_AlarmEvents_DSP"),
                                              design::Id(20523), 60, 600, 7560 + kPageExtra, 3480);
    txt_Alarms_Events_DSP_events =
        design::RichText(fr_Alarms_AlarmEvents_DSP, QStringLiteral("txt_Alarms_Events_DSP_events"), 120, 240,
                         7320 + kPageExtra, 3120);
    // Pasted or dropped text loses its formatting, so the box holds plain text only.
    txt_Alarms_Events_DSP_events->setAcceptRichText(false);

    cmd_GetBatteryLifeCounter = design::Button(battery, QStringLiteral("cmd_GetBatteryLifeCounter"),
                                               design::Id(20607), 120, 360, 4200, 375);
    cmd_GetBatteryLifeDate = design::Button(battery, QStringLiteral("cmd_GetBatteryLifeDate"),
                                            design::Id(20608), 120, 1560, 4200, 375);
    QGroupBox* counter =
        design::Frame(battery, QStringLiteral("Frame18"), design::Id(20553), 4560, 120, 4500, 900);
    txt_GetBatteryLifeCounter =
        design::TextBox(counter, QStringLiteral("txt_GetBatteryLifeCounter"), 120, 390, 4200);
    QGroupBox* date =
        design::Frame(battery, QStringLiteral("Frame19"), design::Id(20597), 4560, 1320, 4500, 900);
    txt_GetBatteryLifeDate = design::TextBox(date, QStringLiteral("txt_GetBatteryLifeDate"), 120, 390, 4200);

    connect(cmd_GET_LEVEL_OVERFLOW, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_GET_LEVEL_OVERFLOW_Click);
    // This empties the display only; no request goes to the module.
    connect(cmd_CLEAR_TXT_Alarms_Events_DSP_events, &QPushButton::clicked, this,
            [this] { txt_Alarms_Events_DSP_events->setPlainText(QString()); });
    connect(cmd_GetBatteryLifeCounter, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_GetBatteryLifeCounter_Click);
    connect(cmd_GetBatteryLifeDate, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_GetBatteryLifeDate_Click);
}

// Draws from the profile, not from an answer, so the settings must have been stored before the
// call. The refresh and the read handler both use it, and each passes its own err to learn of a
// failure.
void frmRZQProfile::AlarmSettingsUpdateInForm(vb::Err& err)
{
    const std::shared_ptr<clsMdlAlarmSettings> alarms = RivloModule()->Profile()->AlarmSettings();
    cmd_SET_ALARM_CONFIG->setEnabled(true);
    chkAlarmWireCutAndReedFault->ShowFlag(alarms->AlarmWireCutAndReedFault());
    chkAlarmBatteryLife->ShowFlag(alarms->AlarmBatteryLife());
    // The two leak boxes are fed by the level alarms of sensor 1, while the write handler sends
    // the same boxes as AlarmLowleak and AlarmHighleak. The names differ between the model and the
    // request, so a change to one side must be matched on the other.
    chkAlarmLowleak->ShowFlag(alarms->AlarmLowLevelSensor1());
    chkAlarmHighleak->ShowFlag(alarms->AlarmHighLevelSensor1());
    chkAlarmReverseLeak->ShowFlag(alarms->AlarmReverseLeak());
    // The count's selection runs the repeater rule before the addresses are shown.
    SelectEntry(cbo_Alarm_Alarm_Config_Nb_Rep, alarms->AlarmsHops(), err);
    // When the stored count cannot be selected, the addresses and the two numbers below keep what
    // they showed before.
    if (err) return;
    txt_Alarm_Alarm_Config_REP1->setText(alarms->FirstHop());
    txt_Alarm_Alarm_Config_REP2->setText(alarms->SecondHop());
    txt_Alarm_Alarm_Config_REP3->setText(alarms->ThirdHop());
    txt_Alarm_Alarm_Config_TARGET->setText(alarms->DestinationForHops());
    tbxNbCall->setText(QString::number(alarms->NbCall()));
    tbxNbLag->setText(QString::number(alarms->NbLag()));
}

void frmRZQProfile::cmd_GET_ALARM_CONFIG_Click()
{
    Trap(QStringLiteral("cmd_GET_ALARM_CONFIG_Click"), [this](vb::Err& err) {
        QString xml;
        // The repeater count must be one of the list's before anything of the answer is shown.
        const auto take = [&](vb::Err& e) {
            // The checks are chained so that the first failure ends them, and TakeAnswer comes
            // last: the profile receives an answer only after its element, its hop addresses and
            // its repeater count have passed.
            DriverAnswer answer;
            // PositionOf needs somewhere to put its result; the handler uses only its success, not
            // the position.
            qint64 hops = 0;
            return answer.Read(xml, {QStringLiteral("AlarmConfiguration")}, e) &&
                   answer.Check(HopAddressesShape().rules, e) &&
                   PositionOf(answer, QStringLiteral("AlarmsHops"), cbo_Alarm_Alarm_Config_Nb_Rep, 0, hops,
                              e) &&
                   TakeAnswer(xml, {QStringLiteral("AlarmConfiguration")}, false, e);
        };
        // The lambda holds xml by reference, which works because Read fills it before calling
        // take.
        if (!Read(&Lorvane::Rivlo::GetAlarmConfig, ResultForm::S4, ResultForm::F1, xml, err, take)) return;
        AlarmSettingsUpdateInForm(err);
    });
}

void frmRZQProfile::cmd_SET_ALARM_CONFIG_Click()
{
    Trap(QStringLiteral("cmd_SET_ALARM_CONFIG_Click"), [this](vb::Err& err) {
        // Values are collected in the order they will be written, with an empty string marking one
        // that is missing or invalid. The request is put together only after the whole list is
        // complete.
        QList<std::pair<const char*, QString>> values = {
            {"AlarmWireCutAndReedFault", chkAlarmWireCutAndReedFault->Flag()},
            {"AlarmBatteryLife", chkAlarmBatteryLife->Flag()},
            {"AlarmLowleak", chkAlarmLowleak->Flag()},
            {"AlarmHighleak", chkAlarmHighleak->Flag()},
            {"AlarmReverseLeak", chkAlarmReverseLeak->Flag()}};
        // Text that is not an entry of the list counts as "0", so count becomes 0 and the messages
        // about repeaters and target below stay silent.
        const QString typed = cbo_Alarm_Alarm_Config_Nb_Rep->currentText();
        const QString hops =
            ExactEntry(cbo_Alarm_Alarm_Config_Nb_Rep, typed) >= 0 ? typed : QStringLiteral("0");
        const int count = hops.toInt();
        values.append({"AlarmsHops", hops});
        const std::pair<const char*, QLineEdit*> repeaters[] = {{"FirstHop", txt_Alarm_Alarm_Config_REP1},
                                                                {"SecondHop", txt_Alarm_Alarm_Config_REP2},
                                                                {"ThirdHop", txt_Alarm_Alarm_Config_REP3}};
        // The message depends on the count, but the value does not. With a count of 2 and a bad
        // second and third address, only repeater 2 is reported, yet both go into the list as
        // empty strings, and an empty string ends the write further down.
        for (int k = 1; k <= 3; ++k) {
            const QString address = repeaters[k - 1].second->text();
            const bool valid = isRadioAddress(address);
            if (!valid && count >= k)
                platform::prompts().MsgBox(Text(20044, {QStringLiteral("%nr%")}, {k}), platform::vbCritical,
                                           QString());
            values.append({repeaters[k - 1].first, valid ? address : QString()});
        }
        const QString target = txt_Alarm_Alarm_Config_TARGET->text();
        // A missing target is reported only when there is at least one repeater, but it is added
        // as an empty value in either case.
        if (!isRadioAddress(target) && count > 0)
            platform::prompts().MsgBox(Text(20051), platform::vbInformation, QString());
        values.append({"DestinationForHops", isRadioAddress(target) ? target : QString()});
        // The same boxes and rules serve twice: here each text is tested without a message, and
        // later NumberBoxesFit uses the list to report the box at fault. Keeping them in one list
        // keeps both tests in agreement.
        const QList<NumberBox> counts = {{tbxNbCall, NumberBoxName({20682}), AnyNumber()},
                                         {tbxNbLag, NumberBoxName({20684}), AnyNumber()}};
        // The names pair with the boxes by position, so NbCall and NbLag must stay in the order of
        // the list above.
        const char* const countNames[] = {"NbCall", "NbLag"};
        for (int k = 0; k < 2; ++k) {
            const QString text = counts.at(k).box->text();
            values.append({countNames[k], NumberFits(text, counts.at(k).rule) ? text : QString()});
        }
        QString request = QStringLiteral("<AlarmConfiguration");
        for (const auto& [name, value] : values) {
            // A count at fault is named; a flag or an address is not a number box.
            if (value.isEmpty()) {
                // If NbCall is blank, NumberBoxesFit reports that box and returns false, so no
                // second message follows. If both numbers fit and the empty value is a flag or an
                // address, the general parameter message appears instead.
                if (NumberBoxesFit(counts)) ShowParameterMessage();
                return;
            }
            request +=
                QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("='") + value + QLatin1Char('\'');
        }
        // The false argument stores the request without the module's record, unlike the operating
        // mode and status writes. The element is closed only here, after each attribute has proved
        // to have a value.
        Send(&Lorvane::Rivlo::SetAlarmConfig, request + QStringLiteral(" />"), false, err);
    });
}

void frmRZQProfile::cmd_GET_LEVEL_OVERFLOW_Click()
{
    Trap(QStringLiteral("cmd_GET_LEVEL_OVERFLOW_Click"), [this](vb::Err& err) {
        QString xml, error;
        // Call is used directly because the error text may have to be translated before it is
        // logged, and Read would log it as it came.
        const bool ok = Call(Flow(), &Lorvane::Rivlo::GetLevelOverflow, xml, error, err);
        if (err) return;
        if (!ok)
            return AppendResult(ResultForm::F1, xml,
                                error == kNotStarted ? Text(sharedtexts::kDateNotInitialized) : error);
        // An answer of the wrong shape is neither logged as a success nor shown, and the events
        // already on display remain.
        if (!CheckAnswer(xml, LevelOverflowShape(), err)) return;
        AppendResult(ResultForm::S1, xml);
        // The new table replaces the old one instead of being added to it. It is formatted for
        // reading here, while the results box gets the answer as received.
        txt_Alarms_Events_DSP_events->setPlainText(mdlFunctions::GetFormattedXMLString(xml, false, true));
    });
}

void frmRZQProfile::cmd_GetBatteryLifeCounter_Click()
{
    Trap(QStringLiteral("cmd_GetBatteryLifeCounter_Click"), [this](vb::Err& err) {
        QString xml;
        // The answer is only checked, not taken into the profile, so the counter lives in its box
        // alone and has to be read again after the window is reopened.
        if (!Read(&Lorvane::Rivlo::GetBatteryLifeCounter, ResultForm::S1, ResultForm::F1, xml, err,
                  [&](vb::Err& e) { return CheckAnswer(xml, BatteryCounterShape(), e); }))
            return;
        // The box shows the counter converted to a percentage, not the raw attribute value.
        txt_GetBatteryLifeCounter->setText(mdlFunctions::CounterToPercent(
            mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("BatteryLifeCounter"))));
    });
}

void frmRZQProfile::cmd_GetBatteryLifeDate_Click()
{
    Trap(QStringLiteral("cmd_GetBatteryLifeDate_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Flow(), &Lorvane::Rivlo::GetBatteryLifeDate, xml, error, err);
        if (err) return;
        if (ok) {
            // On an answer of the wrong shape the handler ends before touching the box, so the
            // earlier text stays.
            if (!CheckAnswer(xml, BatteryDateShape(QStringLiteral("DeadBatteryDate")), err)) return;
            txt_GetBatteryLifeDate->setText(
                mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("DeadBatteryDate")));
            return AppendResult(ResultForm::S2, xml);
        }
        // The translation comes first so that the log and the comparison below work with the same
        // text. A module without a date therefore gets no message box.
        if (error == kNotStarted) error = Text(sharedtexts::kDateNotInitialized);
        // A refusal of any kind overwrites the box, so a date from an earlier read does not stay
        // on display as if it were current.
        txt_GetBatteryLifeDate->setText(Text(sharedtexts::kDateNotInitialized));
        // The refusal is logged before the message box opens, so the entry is there while the user
        // reads the message. A "radio communication error" is logged and brings up no message,
        // since it says nothing about the battery.
        AppendResult(ResultForm::F1, xml, error);
        // Any other refusal than a lost exchange: the module has no end of life to report.
        if (error != Text(sharedtexts::kDateNotInitialized) &&
            error != QLatin1String("radio communication error") &&
            error != QLatin1String("rs232 communication error"))
            platform::prompts().MsgBox(Text(490), platform::vbInformation, QString());
    });
}

} // namespace profiles
