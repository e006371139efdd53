// The data-logger editor's part of the General tab (its operating-mode and status flags; the
// buttons and the clock are GeneralTabEditor's) and the end-of-battery-life date of its I/O and
// alarms tab.
#include "profiles/frmDQXProfile.h"

#include "core/SharedTexts.h"
#include "core/mdlFunctions.h"
#include "drivers/Datrix.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleProfile.h"
#include "platform/PromptService.h"
#include "platform/XmlDom.h"
#include "profiles/DatalogReads.h"
#include "profiles/ReadShapes.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsDatrix.h"

#include <QLineEdit>

namespace profiles {

namespace {

struct Flag
{
    const char* attribute;
    TriStateCheckBox* frmDQXProfile::*box;
};

const Flag kOperationModes[] = {{"BatteryLifeAlarm", &frmDQXProfile::chkBatteryLifeAlarm},
                                {"PeriodicalEmission", &frmDQXProfile::chkPeriodicalEmission},
                                {"DatalogMode", &frmDQXProfile::chkDatalogMode},
                                {"SendAlarm", &frmDQXProfile::chkSendAlarm}};

const Flag kStatus[] = {{"BatteryLife", &frmDQXProfile::chkBatteryLife},
                        {"InputUnstable", &frmDQXProfile::chkInputUnstable},
                        {"TORConflictDetect", &frmDQXProfile::chkTORConflictDetect},
                        {"ResetDetected", &frmDQXProfile::chkResetDetected}};

// "<root name="flag" ... />" from the boxes in order; the empty text when a box is greyed.
template <size_t N> QString flagRequest(const char* root, const Flag (&flags)[N], const frmDQXProfile& window)
{
    QString xml = QLatin1Char('<') + QLatin1String(root);
    for (const Flag& flag : flags) {
        const QString value = (window.*flag.box)->Flag();
        if (value.isEmpty()) return QString();
        xml += QLatin1Char(' ') + QLatin1String(flag.attribute) + QStringLiteral("=\"") + value +
               QLatin1Char('"');
    }
    return xml + QStringLiteral(" />");
}

} // namespace

// --- Operating mode ---

bool frmDQXProfile::CallGeneral(GeneralOperation operation, QString& xml, QString& error, vb::Err& err)
{
    return CallLog(GeneralOperationOf<Lorvane::Datrix>(operation), xml, error, err);
}

QString frmDQXProfile::OperationModeRequest() const
{
    return flagRequest("OperationModes", kOperationModes, *this);
}

void frmDQXProfile::OperationModeRead(const QString& answer)
{
    // Another answer leaves the boxes as they are, also before the section ever held a value.
    platform::XmlDocument document;
    if (document.loadXML(answer) && document.documentElement().baseName() == QLatin1String("OperationModes"))
        OperationModeUpdateInForm();
}

void frmDQXProfile::OperationModeUpdateInForm()
{
    Trap(QStringLiteral("OperationModeUpdateInForm"), [this](vb::Err&) {
        const std::shared_ptr<clsMdlOperationMode> mode = DatrixModule()->Profile()->OperationMode();
        const bool flags[] = {mode->BatteryLifeAlarm(), mode->PeriodicalEmission(), mode->DatalogModeDQX(),
                              mode->SendAlarm()};
        for (size_t i = 0; i < std::size(flags); ++i)
            (this->*kOperationModes[i].box)->setValue(flags[i] ? Qt::Checked : Qt::Unchecked);
    });
}

// --- Application status ---

void frmDQXProfile::ApplicationStatusRead(bool ok, const QString& xml, const QString& error, vb::Err& err)
{
    if (!ok) return AppendResult(ResultForm::F1, xml, error);
    // Read before the answer is stored: an answer that is no XML stores nothing and changes no box.
    QStringList values;
    for (const Flag& flag : kStatus) {
        values.append(
            mdlFunctions::GetAttributeValueFromXML(xml, QLatin1String(flag.attribute), QString(), &err));
        if (err) return;
    }
    if (!TakeAnswer(xml, {QStringLiteral("Status")}, true, err)) return;
    AppendResult(ResultForm::S2, xml);
    for (int i = 0; i < values.size(); ++i)
        (this->*kStatus[i].box)->setFlag(values.at(i));
}

QString frmDQXProfile::ApplicationStatusRequest() const
{
    return flagRequest("Status", kStatus, *this);
}

// --- End-of-battery-life date ---

void frmDQXProfile::cmd_GetBatteryLifeDate_Click()
{
    Trap(QStringLiteral("cmd_GetBatteryLifeDate_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = CallLog(&Lorvane::Datrix::GetBatteryLifeDate, xml, error, err);
        if (err) return;
        if (ok) {
            if (!CheckAnswer(xml, BatteryDateShape(QStringLiteral("DeadBatteryDate")), err)) return;
            const QString date = mdlFunctions::GetAttributeValueFromXML(
                xml, QStringLiteral("DeadBatteryDate"), QString(), &err);
            if (err) return;
            txt_GetBatteryLifeDate->setText(date);
            return AppendResult(ResultForm::S2, xml);
        }
        txt_GetBatteryLifeDate->setText(Text(sharedtexts::kDateNotInitialized));
        AppendResult(ResultForm::F1, xml, error);
        // Any refusal but a failed exchange means the module recorded no end of life.
        if (MeansNoLoggedValues(error))
            platform::prompts().MsgBox(Text(490), platform::vbInformation, QString());
    });
}

} // namespace profiles
