/*
 * Builds the operating mode and application status pages, runs their reads and writes, and
 * refreshes the whole window from the module's profile. A read asks the driver, has the answer
 * taken into the profile and then draws the boxes from there; a write collects the boxes, stops if
 * a value is missing and sends one request. The refresh and the operating mode read call each
 * other, and m_readingMode is the shared flag that keeps them from looping. The pages must be
 * built before a refresh, which uses their widgets without testing for null.
 */
#include "profiles/frmRZQProfile.h"

#include "core/SharedTexts.h"
#include "drivers/Rivlo.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMdlAlarmSettings.h"
#include "model/clsMdlApplicationStatus.h"
#include "model/clsMdlDate.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsModuleProfile.h"
#include "model/mdlFunctions.h"
#include "model/mdlFunctionsDeviceTypes.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileText.h"
#include "profiles/RivloEditorParts.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace profiles {

namespace {

using mdlFunctions::kRivlo4800Type;
using mdlFunctions::kRivloTM418KType;
using mdlFunctions::kVyxFlowmeterType;

// The width of the flag boxes, in twips.
constexpr int kFlagWidth = 3400;

} // namespace

// Pages are picked by position, so reordering generalPages or alarmPages in the frame would put
// these controls on the wrong tabs.
frmRZQProfile::frmRZQProfile(QWidget* parent) : PulseMeterProfileFrame(kPlainEdition, parent)
{
    BuildOperatingMode(generalPages.at(0));
    BuildApplicationStatus(generalPages.at(1));
    BuildDateAndTime(generalPages.at(2));
    BuildPulseWeight(generalPages.at(3));
    BuildDataLogging();
    BuildAlarmConfiguration(alarmPages.at(1));
    BuildEventsAndBattery(alarmPages.at(2), alarmPages.at(3));
    BuildThresholdButtons();
}

frmRZQProfile::~frmRZQProfile() = default;

std::shared_ptr<Lorvane::Rivlo> frmRZQProfile::Flow() const
{
    // The cast is unchecked, so the frame's driver has to be a Lorvane::Rivlo.
    return std::static_pointer_cast<Lorvane::Rivlo>(Driver());
}

qint32 frmRZQProfile::DeviceType() const
{
    // The type is derived from the address at each call and not cached, so it follows a change of
    // module.
    return mdlFunctions::GetTypeFromRadioAddress(Address());
}

bool frmRZQProfile::Store(const QString& xml, bool withRecord)
{
    const std::shared_ptr<clsRivlo> module = RivloModule();
    return module->Profile()->UpdateDates(xml, withRecord ? module->ModuleFinal() : nullptr);
}

void frmRZQProfile::BuildOperatingMode(QWidget* page)
{
    design::Label(page, QStringLiteral("lblNbCounters"), design::Id(20683), 120, 180, 1800,
                  design::kLabelHeight, false);
    tbxNbCounters = design::TextBox(page, QStringLiteral("tbxNbCounters"), 2040, 150, 900);
    fr_Gen_DatMod =
        design::Frame(page, QStringLiteral("fr_Gen_DatMod"), design::Id(20575), 120, 600, 3480, 1680);
    // A button's position in Option1 is the DatalogMode value itself: it is selected by that
    // number on display and sent as that number on a write.
    Option1 = profiles::DataLogModeOptions(fr_Gen_DatMod, 300, 3200);
    chkWireCutDetect = FlagBox(page, "chkWireCutDetect", design::Id(20811), 3840, 660, kFlagWidth);
    chkLowLeakDetect = FlagBox(page, "chkLowLeakDetect", design::Id(20653), 3840, 1020, kFlagWidth);
    chkHighLeakDetect = FlagBox(page, "chkHighLeakDetect", design::Id(20623), 3840, 1380, kFlagWidth);
    chkReedDetect = FlagBox(page, "chkReedDetect", design::Id(20722), 3840, 1740, kFlagWidth);
    cmd_GET_OPERATING_MODE = design::Button(page, QStringLiteral("cmd_GET_OPERATING_MODE"), design::Id(20605),
                                            5160, 3540, 1140, 375);
    cmd_SET_OPERATING_MODE = design::Button(page, QStringLiteral("cmd_SET_OPERATING_MODE"), design::Id(20748),
                                            6420, 3540, 1140, 375);
    // Writing stays off until OperationModeUpdateInForm has shown a stored mode, so that boxes
    // still in their initial state cannot overwrite the module's settings.
    cmd_SET_OPERATING_MODE->setEnabled(false);
    connect(cmd_GET_OPERATING_MODE, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_GET_OPERATING_MODE_Click);
    connect(cmd_SET_OPERATING_MODE, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_SET_OPERATING_MODE_Click);
}

void frmRZQProfile::BuildApplicationStatus(QWidget* page)
{
    // The status boxes are members inherited from RivloStatusBoxes, which is why the editor passes
    // itself to be filled in.
    BuildRivloStatusFlags(page, 3840, kFlagWidth, *this);
    cmd_GET_APPLICATIVE_STATUS = design::Button(page, QStringLiteral("cmd_GET_APPLICATIVE_STATUS"),
                                                design::Id(20605), 5160 + kPageExtra, 3540, 1140, 375);
    cmd_SET_APPLICATIVE_STATUS = design::Button(page, QStringLiteral("cmd_SET_APPLICATIVE_STATUS"),
                                                design::Id(20748), 6420 + kPageExtra, 3540, 1140, 375);
    connect(cmd_GET_APPLICATIVE_STATUS, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_GET_APPLICATIVE_STATUS_Click);
    connect(cmd_SET_APPLICATIVE_STATUS, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_SET_APPLICATIVE_STATUS_Click);
}

void frmRZQProfile::LoadFamily(vb::Err&)
{
    RefreshForm();
    // The refresh draws the pulse weights only when the profile marks them as updated; this call
    // draws them whatever that mark says.
    PulseWeightsUpdateInForm();
}

// --- Refresh ---

void frmRZQProfile::RefreshForm()
{
    Trap(QStringLiteral("RefreshForm"), [this](vb::Err& err) {
        txt_GetBatteryLifeDate->setText(Text(sharedtexts::kDateNotInitialized));
        txt_Alarms_Events_DSP_events->setPlainText(QString());
        FillLists();
        const std::shared_ptr<clsModuleProfile> profile = RivloModule()->Profile();
        // One read a refresh: the refresh its success runs does not read again.
        if (!profile->OperationMode()->isUpdated() && !m_readingMode) {
            // With the flag up, a successful read runs a complete inner refresh that skips this
            // block, then control comes back here and the outer refresh goes on with the mode now
            // stored. After a failed read it goes on too, with the mode still unknown.
            m_readingMode = true;
            cmd_GET_OPERATING_MODE_Click();
            m_readingMode = false;
        }
        // Inputs C and D appear together: a count of 2 hides both, while 3 or 4 shows both. An
        // unread mode hides them as well, since its count means nothing yet.
        const bool fourInputs =
            profile->OperationMode()->isUpdated() && profile->OperationMode()->NbCounters() >= 3;
        // Indexes 2 and 3 are inputs C and D. tbxPW holds two boxes for each input, four places
        // apart, so input C owns boxes 2 and 6 and input D boxes 3 and 7.
        for (int i : {2, 3}) {
            for (QWidget* control :
                 {static_cast<QWidget*>(txt_HLS_Value.at(i)), static_cast<QWidget*>(txt_HLS_Time.at(i)),
                  static_cast<QWidget*>(txt_LLS_Value.at(i)), static_cast<QWidget*>(txt_LLS_Time.at(i)),
                  static_cast<QWidget*>(lblInputs.at(i)), static_cast<QWidget*>(cmbCoefPulse.at(i)),
                  static_cast<QWidget*>(cbxUnitPulse.at(i)), static_cast<QWidget*>(lblPW.at(i)),
                  static_cast<QWidget*>(tbxPW.at(i)), static_cast<QWidget*>(tbxPW.at(i + 4))})
                control->setVisible(fourInputs);
        }
        Label60.at(1)->setVisible(fourInputs);
        Label59.at(1)->setVisible(fourInputs);
        // This leaves the coefficient lists with nothing selected, so it has to come before the
        // profile's values are loaded at the end of the refresh.
        FillCoefficientLists();
        const qint32 type = DeviceType();
        // These type rules must follow the visibility loop, which would otherwise show the labels
        // of inputs C and D again on a module with four inputs.
        for (int i = 0; i < 4; ++i) {
            cbxUnitPulse.at(i)->setEnabled(type != kRivloTM418KType);
            if (type == kRivloTM418KType) lblPW.at(i)->setVisible(false);
        }
        if (type == kVyxFlowmeterType || type == kRivlo4800Type) {
            // The box gets a definite state before it is hidden, because the user can no longer
            // choose one afterwards.
            chkReedFaultBORWireCutD->setValue(Qt::Unchecked);
            chkReedFaultBORWireCutD->setVisible(false);
        }
        // If the tab cannot be disabled, the refresh ends here with the error in err, and neither
        // the title nor the stored fields are updated.
        if (type == kVyxFlowmeterType && !SSTab3->SetTabEnabled(1, false, &err)) return;
        // The caption text contains the family's word, which is replaced by the name of the module
        // being edited.
        setWindowTitle(
            Text(20793).replace(QLatin1String(Edition().family.familyWord), RivloModule()->Name()));
        LoadFormFieldsFromModuleProfileData();
    });
}

void frmRZQProfile::LoadFormFieldsFromModuleProfileData()
{
    Trap(QStringLiteral("LoadFormFieldsFromModuleProfileData"), [this](vb::Err& err) {
        const std::shared_ptr<clsModuleProfile> profile = RivloModule()->Profile();
        // Each part is drawn only when the profile marks it as updated, so a part that was never
        // read keeps what its boxes show.
        if (profile->OperationMode()->isUpdated()) OperationModeUpdateInForm();
        if (profile->AlarmSettings()->isUpdated()) {
            AlarmSettingsUpdateInForm(err);
            // An error in the alarm settings ends the loading, so the status, pulse weights and
            // date after it are not drawn.
            if (err) return;
        }
        if (profile->ApplicationStatus()->isUpdated()) ApplicationStatusUpdateInForm();
        if (profile->PulseWeight()->isUpdated()) PulseWeightsUpdateInForm();
        if (profile->DateModule()->isUpdated()) DateUpdateInForm(err);
    });
}

// --- Operating mode ---

void frmRZQProfile::OperationModeUpdateInForm()
{
    Trap(QStringLiteral("OperationModeUpdateInForm"), [this](vb::Err&) {
        const std::shared_ptr<clsMdlOperationMode> mode = RivloModule()->Profile()->OperationMode();
        tbxNbCounters->setText(QString::number(mode->NbCounters()));
        cmd_SET_OPERATING_MODE->setEnabled(true);
        const qint32 datalogMode = mode->DatalogMode();
        // A mode outside 0 to 3 leaves the options and the schedule frames as they were. Mode 2,
        // for example, selects the third option, enables the DOAW frame and disables the other
        // two; mode 0 disables all three.
        if (datalogMode >= 0 && datalogMode <= 3) {
            Select(Option1, datalogMode);
            fr_DTLG_Param_DBTS->setEnabled(datalogMode == 1);
            fr_DTLG_Param_DOAW->setEnabled(datalogMode == 2);
            fr_DTLG_Param_DOAM->setEnabled(datalogMode == 3);
        }
        chkWireCutDetect->ShowFlag(mode->WireCutDetect());
        chkLowLeakDetect->ShowFlag(mode->LowLevelDetect());
        chkHighLeakDetect->ShowFlag(mode->HighLevelDetect());
        chkReedDetect->ShowFlag(mode->ReedDetect());
    });
}

void frmRZQProfile::cmd_GET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_GET_OPERATING_MODE_Click"), [this](vb::Err& err) {
        QString xml;
        // Read returns true only once the answer has been taken into the profile, so a refused or
        // unusable answer leaves the window unchanged.
        if (!Read(&Lorvane::Rivlo::GetOperatingMode, ResultForm::S2, ResultForm::F1, xml, err,
                  [&](vb::Err& e) { return TakeAnswer(xml, {QStringLiteral("OperationModes")}, true, e); }))
            return;
        // The handler runs both from the button, with the flag down, and from the refresh, with it
        // up, so the earlier value is put back rather than a fixed false. The flag must be up
        // during RefreshForm, or a profile that still reports no mode would start read after read.
        const bool reading = m_readingMode;
        m_readingMode = true;
        RefreshForm();
        m_readingMode = reading;
    });
}

void frmRZQProfile::cmd_SET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_SET_OPERATING_MODE_Click"), [this](vb::Err& err) {
        // On a kVyxFlowmeterType module a typed count of 3 is refused; on other types it passes,
        // and 5 is the first count too high.
        const qint16 highest = DeviceType() == kVyxFlowmeterType ? 2 : 4;
        // The count goes as typed, so it must be the whole number the module keeps.
        if (!NumberBoxesFit({{tbxNbCounters, NumberBoxName({20683}), WholeIn(1, highest)}})) return;
        const QString count = tbxNbCounters->text();
        const int mode = SelectedIndex(Option1);
        // An unselected mode, index -1, becomes an empty string so that the check below catches it
        // like any other missing value.
        const QList<std::pair<const char*, QString>> attributes = {
            {"NbCounters", count},
            {"DatalogMode", mode < 0 ? QString() : QString::number(mode)},
            {"WireCutDetect", chkWireCutDetect->Flag()},
            {"LowLeakDetect", chkLowLeakDetect->Flag()},
            {"HighLeakDetect", chkHighLeakDetect->Flag()},
            {"ReedDetect", chkReedDetect->Flag()}};
        // A single empty value stops the write before the driver is called.
        for (const auto& attribute : attributes)
            if (attribute.second.isEmpty()) return ShowParameterMessage();
        // Send has handed the request to the profile by now, so the refresh redraws from it; going
        // from 2 counters to 4 brings up the boxes of inputs C and D.
        if (Send(&Lorvane::Rivlo::SetOperatingMode, RequestXml(QStringLiteral("OperationModes"), attributes),
                 true, err))
            RefreshForm();
    });
}

// --- Application status ---

void frmRZQProfile::ApplicationStatusUpdateInForm()
{
    Trap(QStringLiteral("ApplicationStatusUpdateInForm"), [this](vb::Err&) {
        const std::shared_ptr<clsMdlApplicationStatus> status = RivloModule()->Profile()->ApplicationStatus();
        chkBatteryLife->ShowFlag(status->BatteryLife());
        chkWireCutA->ShowFlag(status->WireCutA());
        chkWireCutB->ShowFlag(status->WireCutB());
        chkLowLeak->ShowFlag(status->LowLeak());
        chkHighLeak->ShowFlag(status->HighLeak());
        chkReedFaultAORWireCutC->ShowFlag(status->ReedFaultAORWireCutC());
        chkReedFaultBORWireCutD->ShowFlag(status->ReedFaultBORWireCutD());
        chkReverseLeak->ShowFlag(status->ReverseLeak());
    });
}

void frmRZQProfile::cmd_GET_APPLICATIVE_STATUS_Click()
{
    Trap(QStringLiteral("cmd_GET_APPLICATIVE_STATUS_Click"), [this](vb::Err& err) {
        QString xml, error;
        // Read is not used here because a refusal of this request is logged with a line break
        // ahead of the text, which Read does not add.
        const bool ok = Call(Flow(), &Lorvane::Rivlo::GetApplicationStatus, xml, error, err);
        // There are two kinds of failure: err is a runtime error and ends the handler without a
        // log entry here, while a false result is a refusal and is logged with its text.
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, QStringLiteral("\r\n") + xml, error);
        // Neither the boxes nor the stored alarm status take a status the module did not give.
        if (!TakeAnswer(xml, {QStringLiteral("Status")}, true, err)) return;
        AppendResult(ResultForm::S3, xml);
        ApplicationStatusUpdateInForm();
    });
}

void frmRZQProfile::cmd_SET_APPLICATIVE_STATUS_Click()
{
    Trap(QStringLiteral("cmd_SET_APPLICATIVE_STATUS_Click"), [this](vb::Err& err) {
        const QList<std::pair<const char*, QString>> attributes = profiles::RivloStatusAttributes(*this);
        // An empty list is the sign that the boxes do not make up a request.
        if (attributes.isEmpty()) return ShowParameterMessage();
        // The result can be ignored: Send logs success and refusal itself, and the boxes already
        // show what was sent.
        Send(&Lorvane::Rivlo::SetApplicationStatus, RequestXml(QStringLiteral("Status"), attributes), true,
             err);
    });
}

} // namespace profiles
