// The General tab of the temperature editor: operating mode, application status, date and time.
#include "profiles/ModuleProfileEditor.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "drivers/ProfileDriver.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleProfile.h"
#include "platform/Clock.h"
#include "platform/SystemLocale.h"
#include "profiles/ModuleClock.h"
#include "profiles/ProfileText.h"
#include "radio/EndModuleReader.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace profiles {

namespace {

const QString kFalse = QStringLiteral("False");
const QString kTrue = QStringLiteral("True");

// Index 0 gives the first text, index 1 the second; no selection the empty text.
QString pairValue(int index, const QString& first, const QString& second)
{
    return index == 0 ? first : index == 1 ? second : QString();
}

} // namespace

// --- Operating mode ---

void ModuleProfileEditor::cmd_GET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_GET_OPERATING_MODE_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetOperatingMode, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        AppendResult(ResultForm::S2, xml);
        Module()->Profile()->UpdateDates(xml, Module()->ModuleFinal());
        OperationModeUpdateInForm();
    });
}

void ModuleProfileEditor::cmd_SET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_SET_OPERATING_MODE_Click"), [this](vb::Err& err) {
        const int mode = SelectedIndex(Option1);
        const QString values[] = {pairValue(SelectedIndex(Option2), kFalse, kTrue),
                                  mode < 0 ? QString() : QString::number(mode),
                                  pairValue(SelectedIndex(Option5), kTrue, kFalse),
                                  pairValue(SelectedIndex(Option4), kTrue, kFalse),
                                  pairValue(SelectedIndex(Option3), kFalse, kTrue)};
        for (const QString& value : values)
            if (value.isEmpty()) return ShowParameterMessage();
        const char* const names[] = {"DatalogLoop", "DatalogMode", "HighLevelDetect", "LowLevelDetect",
                                     "CumulLevelDetect"};
        QString xml = QStringLiteral("<OperationModes Reserve=\"False\"");
        for (int i = 0; i < 5; ++i)
            xml += QLatin1Char(' ') + QLatin1String(names[i]) + QStringLiteral("=\"") + values[i] +
                   QLatin1Char('"');
        xml += QStringLiteral(" />");
        QString error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::SetOperatingMode, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        AppendResult(ResultForm::S1, xml);
        Module()->Profile()->UpdateDates(xml, Module()->ModuleFinal());
        OperationModeUpdateInForm();
    });
}

void ModuleProfileEditor::OperationModeUpdateInForm()
{
    Trap(QStringLiteral("OperationModeUpdateInForm"), [this](vb::Err&) {
        const std::shared_ptr<clsMdlOperationMode> mode = Module()->Profile()->OperationMode();
        Select(Option2, mode->DatalogLoop() ? 1 : 0);
        const qint32 datalogMode = mode->DatalogMode();
        if (datalogMode >= 0 && datalogMode <= 3) {
            Select(Option1, datalogMode);
            fr_DTLG_Param_DBTS->setEnabled(datalogMode == 1);
            fr_DTLG_Param_DOAW->setEnabled(datalogMode == 2);
            fr_DTLG_Param_DOAM->setEnabled(datalogMode == 3);
        }
        Select(Option5, mode->HighLevelDetect() ? 0 : 1);
        Select(Option4, mode->LowLevelDetect() ? 0 : 1);
        Select(Option3, mode->CumulLevelDetect() ? 1 : 0);
    });
}

// --- Application status ---

void ModuleProfileEditor::cmd_GET_APPLICATIVE_STATUS_Click()
{
    Trap(QStringLiteral("cmd_GET_APPLICATIVE_STATUS_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetApplicationStatus, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, QStringLiteral("\r\n") + xml, error);
        AppendResult(ResultForm::S3, xml);
        Module()->Profile()->UpdateDates(xml, Module()->ModuleFinal());
        m_editor.sensors == 2 ? ShowTemperatureStatus(xml, err) : ShowSensorStatus(xml);
    });
}

void ModuleProfileEditor::ShowTemperatureStatus(const QString& xml, vb::Err& err)
{
    // The answer is read by position: each value between the quotes that follow its marker,
    // up to the quote and the blank before the next marker.
    const QString markers[] = {QStringLiteral("Status BatteryLife="), QStringLiteral("DetectedSensors="),
                               QStringLiteral("HighLevelSensor1="),   QStringLiteral("LowLevelSensor1="),
                               QStringLiteral("HighLevelSensor2="),   QStringLiteral("LowLevelSensor2="),
                               QStringLiteral("ResetDetected="),      QStringLiteral("/>")};
    const QList<QRadioButton*>* groups[] = {&Option6,  &Option7,  &Option8, &Option9,
                                            &Option10, &Option11, &Option12};
    for (int k = 0; k < 7; ++k) {
        const QString value = CutBetweenMarkers(xml, markers[k], markers[k + 1], err);
        if (err) return;
        if (value == kFalse)
            Select(*groups[k], 0);
        else if (value == kTrue)
            Select(*groups[k], 1);
    }
}

void ModuleProfileEditor::cmd_SET_APPLICATIVE_STATUS_Click()
{
    Trap(QStringLiteral("cmd_SET_APPLICATIVE_STATUS_Click"),
         [this](vb::Err& err) { m_editor.sensors == 2 ? SetTemperatureStatus(err) : SetSensorStatus(err); });
}

void ModuleProfileEditor::SetTemperatureStatus(vb::Err& err)
{
    const QList<QRadioButton*>* groups[] = {&Option6,  &Option7,  &Option8, &Option9,
                                            &Option10, &Option11, &Option12};
    const char* const names[] = {"BatteryLife",      "DetectedSensors", "HighLevelSensor1", "LowLevelSensor1",
                                 "HighLevelSensor2", "LowLevelSensor2", "ResetDetected"};
    QString xml = QStringLiteral("<Status");
    for (int k = 0; k < 7; ++k) {
        const QString value = pairValue(SelectedIndex(*groups[k]), kFalse, kTrue);
        if (value.isEmpty()) return ShowParameterMessage();
        xml += QLatin1Char(' ') + QLatin1String(names[k]) + QStringLiteral("=\"") + value + QLatin1Char('"');
    }
    xml += QStringLiteral(" />");
    SendStatus(xml, err);
}

void ModuleProfileEditor::SendStatus(QString xml, vb::Err& err)
{
    QString error;
    const bool ok = Call(Driver(), &Lorvane::ProfileDriver::SetApplicationStatus, xml, error, err);
    if (err) return;
    if (!ok) return AppendResult(ResultForm::F1, xml, error);
    AppendResult(ResultForm::S1, xml);
    Module()->Profile()->UpdateDates(xml, Module()->ModuleFinal());
}

// --- Date and time ---

ClockBoxes ModuleProfileEditor::Clock() const
{
    return {cbo_Gen_Dat_Tim_DOW,  cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Year,
            cbo_Gen_Dat_Tim_Hour, cbo_Gen_Dat_Tim_Min, Gen_Dat_Tim_Last_Read};
}

void ModuleProfileEditor::cmd_GET_DATE_Click()
{
    Trap(QStringLiteral("cmd_GET_DATE_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetDate, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        ApplyDateAnswer(Clock(), xml, m_editor.dateReading, err);
        if (!err) AppendResult(ResultForm::S1, xml);
    });
}

void ModuleProfileEditor::cmd_SET_DATE_Click()
{
    Trap(QStringLiteral("cmd_SET_DATE_Click"), [this](vb::Err& err) {
        QString xml;
        if (!SetDateRequest(Clock(), xml)) return ShowParameterMessage();
        QString error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::SetDate, xml, error, err);
        if (err) return;
        AppendResult(ok ? ResultForm::S1 : ResultForm::F1, xml, error);
    });
}

void ModuleProfileEditor::cmd_SetNowTime_Click()
{
    SetNowTime(Clock());
}

void ModuleProfileEditor::VerifySetDayWeek()
{
    Trap(QStringLiteral("VerifySetDayWeek"), [this](vb::Err&) { profiles::VerifySetDayWeek(Clock()); });
}

} // namespace profiles
