// The data-logger editor's data logs (log counter, data log, extended log) and its alarm
// configuration (the route through up to three repeaters, repeats and delay).
#include "profiles/frmDQXProfile.h"

#include "core/mdlFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "drivers/Datrix.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsModuleProfile.h"
#include "platform/PromptService.h"
#include "platform/ui/Twips.h"
#include "profiles/AlarmRepetitionFrame.h"
#include "profiles/AlarmRoute.h"
#include "profiles/DatalogReads.h"
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileText.h"
#include "profiles/ReadShapes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace profiles {

namespace {

// Reads the logger's records and exchanges its alarm configuration, each click handler running one
// driver operation inside Trap. The log reads check the answer, turn it into a listing and replace
// the shown text only when both succeeded. The alarm read gathers all fields before it touches a
// control; the alarm write gathers seven values, reports what is wrong with them and sends nothing
// while one is empty. The alarm page must be built before its handlers run, as they work directly
// on its controls. This constant is the request of the extended log: 24 records from 0.
const QString kExtendedDatalogRequest = QStringLiteral("<ExtendedDatalog Start='0' NbRecord='24'/>");

// The length is tested besides the digits, so a shorter or longer hexadecimal text is no address
// here.
bool isRadioAddress(const QString& text)
{
    return text.size() == 12 && mdlFunctions::IsHexRadioAddress(text);
}

// A whole-number field of the alarm page: its text when it is a whole number within the bounds;
// otherwise the message naming it and false, and the write ends there.
bool boundedValue(QLineEdit* box, const QLabel* label, int lowest, int highest, QString& value)
{
    // The text is handed out even when the check fails, so a caller must go by the result and not
    // by the value. The label's own text names the field in the message.
    value = box->text();
    return NumberBoxesFit({{box, label->text(), WholeIn(lowest, highest)}});
}

} // namespace

// The two frames come first because the watch on the repeater count needs its combo box in place.
void frmDQXProfile::BuildAlarmPage(QWidget* page)
{
    BuildAlarmRouteFrame(page, QStringLiteral("Frame9"), QStringLiteral("Label40"), 60, 60,
                         {cbo_Alarm_Alarm_Config_Nb_Rep, txt_Alarm_Alarm_Config_REP1,
                          txt_Alarm_Alarm_Config_REP2, txt_Alarm_Alarm_Config_REP3,
                          txt_Alarm_Alarm_Config_TARGET});
    BuildAlarmRepetitionFrame(page, 3900, 60, 2880, 720,
                              {lbl_Alarm_Alarm_Config_Arm_Repetition, txt_Alarm_Alarm_Config_Arm_Repetition,
                               lbl_Alarm_Alarm_Config_Delay_Between_Repetition,
                               txt_Alarm_Alarm_Config_Delay_Between_Repetition});
    cmd_GET_ALARM_CONFIG = design::Button(page, QStringLiteral("cmd_GET_ALARM_CONFIG"), design::Id(20605),
                                          5160, 3480, 1140, 375);
    cmd_SET_ALARM_CONFIG = design::Button(page, QStringLiteral("cmd_SET_ALARM_CONFIG"), design::Id(20748),
                                          6420, 3480, 1140, 375);

    // The watch calls back for changes made by the program as well, which is why the handler looks
    // at m_fillingLists first.
    WatchRepeaterCount(cbo_Alarm_Alarm_Config_Nb_Rep, this,
                       [this] { cbo_Alarm_Alarm_Config_Nb_Rep_Change(); });
    connect(cmd_GET_ALARM_CONFIG, &QPushButton::clicked, this, &frmDQXProfile::cmd_GET_ALARM_CONFIG_Click);
    connect(cmd_SET_ALARM_CONFIG, &QPushButton::clicked, this, &frmDQXProfile::cmd_SET_ALARM_CONFIG_Click);
}

// --- Data logs ---

void frmDQXProfile::cmd_Get_Datalog_Count_Click()
{
    Trap(QStringLiteral("cmd_Get_Datalog_Count_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = CallLog(&Lorvane::Datrix::GetDatalogCount, xml, error, err);
        if (err) return;
        // A count is said only once it is one.
        static const AnswerShape kCount = {
            {QStringLiteral("DatalogCount")},
            {{QStringLiteral("Count"), AnswerRule::Whole, 0, 2147483647.0, {}, true}}};
        // Only a successful answer is held against the shape; a refusal goes straight to the
        // result text with its error. The upper bound is the largest signed 32-bit number.
        if (ok && !CheckAnswer(xml, kCount, err)) return;
        AppendResult(ok ? ResultForm::S1 : ResultForm::F2, xml, error);
    });
}

void frmDQXProfile::cmd_GET_DATALOG_Click()
{
    Trap(QStringLiteral("cmd_GET_DATALOG_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = CallLog(&Lorvane::Datrix::GetDatalog, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F2, xml, error);
        if (!CheckAnswer(xml, RecordLogShape(QStringLiteral("Datalog")), err)) return;
        // The listing is made before the text box is touched, so an answer that cannot be listed
        // leaves the previous log on show.
        const QString listing = RecordView(xml, err);
        if (err) return;
        tbx_Get_Datalog->setPlainText(listing);
        AppendResult(ResultForm::S1, xml);
    });
}

void frmDQXProfile::cmd_Get_Extended_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Extended_Datalog_Click"), [this](vb::Err& err) {
        // The same variable carries the request in and the answer out, so from the call on the
        // request text has to be taken as overwritten.
        QString xml = kExtendedDatalogRequest, error;
        const bool ok = CallLog(&Lorvane::Datrix::GetExtendedDatalog, xml, error, err);
        if (err) return;
        if (!ok) {
            // The refusal is recorded in the result text first; then the error is passed on, as it
            // may mean that there are no logged values.
            AppendResult(ResultForm::F2, xml, error);
            return ReportNoLoggedValues(error);
        }
        // The success is said of a log that was read whole.
        if (!CheckAnswer(xml, RecordLogShape(QStringLiteral("ExtendedDatalog")), err)) return;
        const QString listing = RecordView(xml, err);
        if (err) return;
        platform::prompts().MsgBox(Text(20050), platform::vbInformation, mdlMain::GetAppTitle());
        tbx_Get_Extended_Datalog->setPlainText(listing);
        AppendResult(ResultForm::S1, xml);
    });
}

// --- Alarm configuration ---

void frmDQXProfile::cbo_Alarm_Alarm_Config_Nb_Rep_Change()
{
    // While the lists are being filled the repeater boxes must stay as they are, since no user
    // chose a count.
    if (m_fillingLists) return;
    Trap(QStringLiteral("cbo_Alarm_Alarm_Config_Nb_Rep_Change"), [this](vb::Err& err) {
        ApplyRepeaterCount(
            cbo_Alarm_Alarm_Config_Nb_Rep->currentText(),
            {txt_Alarm_Alarm_Config_REP1, txt_Alarm_Alarm_Config_REP2, txt_Alarm_Alarm_Config_REP3},
            RouteRule::CountsUpToThree, err);
    });
}

void frmDQXProfile::cmd_GET_ALARM_CONFIG_Click()
{
    Trap(QStringLiteral("cmd_GET_ALARM_CONFIG_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = CallLog(&Lorvane::Datrix::GetAlarmConfig, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        // The route's addresses are all set: their rules come before the section's.
        const QList<AnswerRule> rules =
            HopAddressesShape().rules + clsModuleProfile::RulesOf(QStringLiteral("AlarmConfiguration"));
        if (!CheckAnswer(xml, {{QStringLiteral("AlarmConfiguration")}, rules}, err)) return;
        const QString hops =
            mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("AlarmsHops"), QString(), &err);
        if (err) return;
        double number = 0;
        // The hop count is used as a position in the list, so it has to be a number first; a text
        // that is none ends the read as a type mismatch, before any control changed.
        if (!ReadNumber(hops, number)) return err.raise(vb::errTypeMismatch);
        const qint16 position = RoundToInteger(number, err);
        if (err) return;
        // -1 takes the selection away; any other position the list lacks cannot be selected.
        if (position < -1 || position >= cbo_Alarm_Alarm_Config_Nb_Rep->count())
            return err.raise(vb::errInvalidPropertyValue);
        // Pairs each attribute with its box. The values below are collected in this order, so the
        // same index finds the box again when they are shown.
        const std::pair<const char*, QLineEdit*> fields[] = {
            {"FirstHop", txt_Alarm_Alarm_Config_REP1},
            {"SecondHop", txt_Alarm_Alarm_Config_REP2},
            {"ThirdHop", txt_Alarm_Alarm_Config_REP3},
            {"DestinationForHops", txt_Alarm_Alarm_Config_TARGET},
            {"AlarmNbRepeats", txt_Alarm_Alarm_Config_Arm_Repetition},
            {"AlarmDelayRepeats", txt_Alarm_Alarm_Config_Delay_Between_Repetition}};
        QStringList values;
        for (const auto& [name, box] : fields) {
            values.append(mdlFunctions::GetAttributeValueFromXML(xml, QLatin1String(name), QString(), &err));
            if (err) return;
        }
        // The count is set before the addresses: its change can run the repeater handler, which
        // works on the three repeater boxes, and the texts of the answer have to be the last ones
        // written.
        cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(position);
        // Without a selection a typed count is removed too, so the box does not show a number the
        // module did not give.
        if (position < 0) cbo_Alarm_Alarm_Config_Nb_Rep->clearEditText();
        for (int i = 0; i < values.size(); ++i)
            fields[i].second->setText(values.at(i));
        AppendResult(ResultForm::S4, xml);
    });
}

void frmDQXProfile::cmd_SET_ALARM_CONFIG_Click()
{
    Trap(QStringLiteral("cmd_SET_ALARM_CONFIG_Click"), [this](vb::Err& err) {
        const QString countText = cbo_Alarm_Alarm_Config_Nb_Rep->currentText();
        // Only a text found in the list counts. A typed "7" that the list lacks is sent as 0, and
        // no repeater is then asked for by name.
        QString hops = QStringLiteral("0");
        for (int i = 0; i < cbo_Alarm_Alarm_Config_Nb_Rep->count(); ++i)
            if (cbo_Alarm_Alarm_Config_Nb_Rep->itemText(i) == countText) hops = countText;
        const int count = hops.toInt();
        QStringList values = {hops};
        const QLineEdit* const repeaters[] = {txt_Alarm_Alarm_Config_REP1, txt_Alarm_Alarm_Config_REP2,
                                              txt_Alarm_Alarm_Config_REP3};
        // An invalid address is stored as an empty text, which blocks the write further down. The
        // message appears only for repeaters in use: with a count of 2 and no valid address at
        // all, repeaters 1 and 2 are named and 3 is not. The loop goes on after a message, so the
        // user learns of each one.
        for (int k = 1; k <= 3; ++k) {
            const QString text = repeaters[k - 1]->text();
            values.append(isRadioAddress(text) ? text : QString());
            if (values.last().isEmpty() && count >= k)
                platform::prompts().MsgBox(Text(20044, {QStringLiteral("%nr%")}, {k}), platform::vbCritical,
                                           QString());
        }
        const QString target = txt_Alarm_Alarm_Config_TARGET->text();
        values.append(isRadioAddress(target) ? target : QString());
        // A missing target gets its own message only when the route has a repeater; with a count
        // of 0 it is left to the general message below.
        if (values.last().isEmpty() && count >= 1)
            platform::prompts().MsgBox(Text(20051), platform::vbInformation, QString());
        QString repeats, delay;
        // Repeats run from 0 to 5 and the delay from 10 to 255. A field out of bounds is named by
        // boundedValue and ends the write at once, before the test for empty values.
        if (!boundedValue(txt_Alarm_Alarm_Config_Arm_Repetition, lbl_Alarm_Alarm_Config_Arm_Repetition, 0, 5,
                          repeats))
            return;
        if (!boundedValue(txt_Alarm_Alarm_Config_Delay_Between_Repetition,
                          lbl_Alarm_Alarm_Config_Delay_Between_Repetition, 10, 255, delay))
            return;
        values << repeats << delay;
        // Every one of the seven values must be present, also the addresses beyond the count: with
        // a count of 1, an empty second repeater still stops the write here.
        for (const QString& value : values)
            if (value.isEmpty()) return ShowParameterMessage();
        // Runs parallel to values: count, three repeaters, target, repeats, delay. Changing the
        // order of one without the other would send a value under a wrong name.
        const char* const names[] = {"AlarmsHops",         "FirstHop",       "SecondHop",        "ThirdHop",
                                     "DestinationForHops", "AlarmNbRepeats", "AlarmDelayRepeats"};
        QString xml = QStringLiteral("<AlarmConfiguration");
        for (int i = 0; i < values.size(); ++i)
            xml += QLatin1Char(' ') + QLatin1String(names[i]) + QStringLiteral("=\"") + values.at(i) +
                   QLatin1Char('"');
        xml += QStringLiteral(" />");
        QString error;
        const bool ok = CallLog(&Lorvane::Datrix::SetAlarmConfig, xml, error, err);
        if (err) return;
        // Success and refusal both end in the result text, without a message box, unlike the
        // writes of the inputs and outputs.
        AppendResult(ok ? ResultForm::S1 : ResultForm::F1, xml, error);
    });
}

} // namespace profiles
