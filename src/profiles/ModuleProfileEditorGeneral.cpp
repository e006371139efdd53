// The module editors' part of the General tab: the operating-mode request and controls, and the
// temperature editor's application status; the one-sensor editors' status is in
// ModuleProfileEditorSingleSensor.cpp, the buttons and the clock in GeneralTabEditor.
#include "profiles/ModuleProfileEditor.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "drivers/ProfileDriver.h"
#include "model/DriverAnswer.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleProfile.h"
#include "profiles/ProfileText.h"
#include "radio/EndModuleReader.h"

#include <QGroupBox>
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

// The operating mode's attributes in the order they are sent, each with the options that show it:
// a flag with the index of its True option, the logging mode (no flag) as the index itself.
struct ModeOption
{
    const char* name;
    QList<QRadioButton*> ModuleProfileEditor::*options;
    int trueIndex;
    bool (clsMdlOperationMode::*flag)() const;
};
const ModeOption kModeOptions[] = {
    {"DatalogLoop", &ModuleProfileEditor::Option2, 1, &clsMdlOperationMode::DatalogLoop},
    {"DatalogMode", &ModuleProfileEditor::Option1, -1, nullptr},
    {"HighLevelDetect", &ModuleProfileEditor::Option5, 0, &clsMdlOperationMode::HighLevelDetect},
    {"LowLevelDetect", &ModuleProfileEditor::Option4, 0, &clsMdlOperationMode::LowLevelDetect},
    {"CumulLevelDetect", &ModuleProfileEditor::Option3, 1, &clsMdlOperationMode::CumulLevelDetect},
};

} // namespace

// --- Operating mode ---

bool ModuleProfileEditor::CallGeneral(GeneralOperation operation, QString& xml, QString& error, vb::Err& err)
{
    return Call(Driver(), GeneralOperationOf<Lorvane::ProfileDriver>(operation), xml, error, err);
}

QString ModuleProfileEditor::OperationModeRequest() const
{
    QString xml = QStringLiteral("<OperationModes Reserve=\"False\"");
    for (const ModeOption& option : kModeOptions) {
        const int index = SelectedIndex(this->*option.options);
        const QString value = option.trueIndex < 0    ? (index < 0 ? QString() : QString::number(index))
                              : option.trueIndex == 0 ? pairValue(index, kTrue, kFalse)
                                                      : pairValue(index, kFalse, kTrue);
        if (value.isEmpty()) return QString();
        xml +=
            QLatin1Char(' ') + QLatin1String(option.name) + QStringLiteral("=\"") + value + QLatin1Char('"');
    }
    return xml + QStringLiteral(" />");
}

void ModuleProfileEditor::OperationModeUpdateInForm()
{
    Trap(QStringLiteral("OperationModeUpdateInForm"), [this](vb::Err&) {
        const std::shared_ptr<clsMdlOperationMode> mode = Module()->Profile()->OperationMode();
        for (const ModeOption& option : kModeOptions) {
            if (option.flag) {
                Select(this->*option.options,
                       ((*mode).*option.flag)() ? option.trueIndex : 1 - option.trueIndex);
                continue;
            }
            const qint32 datalogMode = mode->DatalogMode();
            if (datalogMode < 0 || datalogMode > 3) continue;
            Select(this->*option.options, datalogMode);
            fr_DTLG_Param_DBTS->setEnabled(datalogMode == 1);
            fr_DTLG_Param_DOAW->setEnabled(datalogMode == 2);
            fr_DTLG_Param_DOAM->setEnabled(datalogMode == 3);
        }
    });
}

// --- Application status ---

void ModuleProfileEditor::ApplicationStatusRead(bool ok, const QString& xml, const QString& error,
                                                vb::Err& err)
{
    if (!ok) return AppendResult(ResultForm::F1, QStringLiteral("\r\n") + xml, error);
    DriverAnswer answer;
    if (!StatusAnswerRead(xml, answer, err)) return;
    AppendResult(ResultForm::S3, xml);
    StoreAnswer(xml);
    m_editor.sensors == 2 ? ShowTemperatureStatus(xml, err) : ShowSensorStatus(answer);
}

// A status answer is shown and stored only whole: its root, at least one flag (the temperature
// module's seven, which are read by position), and every flag "True" or "False" in any letter
// case, "0" or "1".
bool ModuleProfileEditor::StatusAnswerRead(const QString& xml, DriverAnswer& answer, vb::Err& err)
{
    static const QStringList kTemperatureFlags = {
        QStringLiteral("BatteryLife"),      QStringLiteral("DetectedSensors"),
        QStringLiteral("HighLevelSensor1"), QStringLiteral("LowLevelSensor1"),
        QStringLiteral("HighLevelSensor2"), QStringLiteral("LowLevelSensor2"),
        QStringLiteral("ResetDetected")};
    static const QStringList kFlagTexts = {QStringLiteral("true"), QStringLiteral("false"),
                                           QStringLiteral("0"), QStringLiteral("1")};
    if (!answer.Read(xml, {QStringLiteral("Status")}, err) || !answer.RequireContent(false, err))
        return false;
    if (m_editor.sensors == 2 && !answer.Require(kTemperatureFlags, err)) return false;
    for (const platform::XmlNode& attribute : answer.Root().attributes()) {
        if (kFlagTexts.contains(attribute.nodeValue().toLower())) continue;
        err = DriverAnswer::ValueRefusal(attribute.nodeName(), attribute.nodeValue());
        return false;
    }
    return true;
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

QString ModuleProfileEditor::ApplicationStatusRequest() const
{
    return m_editor.sensors == 2 ? TemperatureStatusRequest() : SensorStatusRequest();
}

QString ModuleProfileEditor::TemperatureStatusRequest() const
{
    const QList<QRadioButton*>* groups[] = {&Option6,  &Option7,  &Option8, &Option9,
                                            &Option10, &Option11, &Option12};
    const char* const names[] = {"BatteryLife",      "DetectedSensors", "HighLevelSensor1", "LowLevelSensor1",
                                 "HighLevelSensor2", "LowLevelSensor2", "ResetDetected"};
    QString xml = QStringLiteral("<Status");
    for (int k = 0; k < 7; ++k) {
        const QString value = pairValue(SelectedIndex(*groups[k]), kFalse, kTrue);
        if (value.isEmpty()) return QString();
        xml += QLatin1Char(' ') + QLatin1String(names[k]) + QStringLiteral("=\"") + value + QLatin1Char('"');
    }
    return xml + QStringLiteral(" />");
}

} // namespace profiles
