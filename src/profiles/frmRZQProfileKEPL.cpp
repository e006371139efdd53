/*
 * Assembles the profile editor for KEPL modules and fills it from the module it is bound to. The
 * constructor builds the pages and registers lists and date pickers with the base class.
 * LoadFamily refreshes modules without SupportsTraming, while AfterBinding first makes sure that a
 * profile value has been read. Both end in RefreshForm, which sets captions and lists, shows or
 * hides inputs C and D, copies the fields into the form and finally restores the bucket settings.
 * The module is the shared state that all these steps consult.
 */
#include "profiles/frmRZQProfileKEPL.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlDate.h"
#include "core/ui/mdlScreenFunctions.h"
#include "frames/mdlKEPLBinding.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/KEPLControlFragments.h"
#include "profiles/ProfileLists.h"
#include "profiles/TOUBuckets.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

constexpr int kBucketsTab = 3;
constexpr int kLeakageTab = 5;
// Used both as an index into generalPages and as a tab number of SSTab2, so the two must stay in
// the same order.
constexpr int kPulseWeightPage = 3;
constexpr qint32 kPulseWeightCaption = 20659;
constexpr qint32 kEncoderUnitCaption = 30134;

} // namespace

frmRZQProfileKEPL::frmRZQProfileKEPL(QWidget* parent) : EditionProfileFrame(profiles::kKEPLEdition, parent)
{
    BuildOperatingMode(generalPages.at(0));
    BuildApplicationStatus(generalPages.at(1));
    BuildDateAndTime(generalPages.at(2));
    BuildPulseWeight(generalPages.at(kPulseWeightPage));
    BuildDataLogging();
    BuildThresholdExtras();
    BuildAlarmConfiguration(alarmPages.at(1));
    BuildEventsAndBattery(alarmPages.at(2), alarmPages.at(3));
    BuildBuckets(SSTab1->widget(kBucketsTab));
    BuildSamplingPeriod(SSTab1->widget(4));
    BuildLeakageStatus(SSTab1->widget(kLeakageTab));
    // Registration follows the Build calls because the lists and pickers must exist by now.
    // ListView1 needs at least three entries for these indexes.
    SetEditionList(EditionListKind::DataLog, lstvwDataLogResults);
    SetEditionList(EditionListKind::IndexHistory, ListView1.at(1));
    SetEditionList(EditionListKind::LeakEvents, ListView1.at(2));
    SetEditionDate(EditionDatePicker::DTPicker2, DTPicker2);
    SetEditionDate(EditionDatePicker::DTPicker3, DTPicker3);
}

frmRZQProfileKEPL::~frmRZQProfileKEPL() = default;

QList<profiles::ControlFragment> frmRZQProfileKEPL::Fragments() const
{
    return profiles::KEPLControlFragments();
}

bool frmRZQProfileKEPL::Named() const
{
    // The cast is needed because RivloModule is not a const method; the call here only asks a
    // question of the module.
    return const_cast<frmRZQProfileKEPL*>(this)->RivloModule()->SupportsTraming();
}

void frmRZQProfileKEPL::Handle(const char* procedure, const std::function<void(vb::Err&)>& handler)
{
    Trap(QString::fromLatin1(procedure), handler);
}

// A module without named commands has only the refresh; the others have it once bound.
void frmRZQProfileKEPL::LoadFamily(vb::Err&)
{
    if (!RivloModule()->SupportsTraming()) RefreshForm();
}

// The profile read when the fields do not hold it yet, then the refresh.
void frmRZQProfileKEPL::AfterBinding()
{
    const std::shared_ptr<colFields> fields = RivloModule()->Fields();
    const FieldRef profile = fields ? fields->Item(QStringLiteral("Profile")) : nullptr;
    // This error is never examined: a field that is missing, empty or unreadable with an empty
    // value leads to the same step, reading the profile.
    vb::Err lenient;
    if (!profile || profile->Value(&lenient).isEmpty()) RunReportingFailure(QStringLiteral("GetProfile"));
    RefreshForm();
}

void frmRZQProfileKEPL::SetKEPLLayout()
{
    SSTab1->SetTabEnabled(kBucketsTab, true);
    BuildTOUBucketControls();
    SSTab1->SetTabEnabled(kLeakageTab, false);
    // Pulse modules have no use for the encoder button, so it is hidden. For the others it appears
    // and setting the pulse weight is disabled.
    if (RivloModule()->isKEPLPulse()) {
        cmdInitEncoder->setVisible(false);
    } else {
        cmd_SetPulseWeight->setEnabled(false);
        cmdInitEncoder->setVisible(true);
    }
}

void frmRZQProfileKEPL::RefreshForm()
{
    Handle("RefreshForm", [this](vb::Err& err) {
        const std::shared_ptr<clsRivlo> module = RivloModule();
        // A failed profile query ends the refresh before anything on the form changes. A profile
        // that is neither pulse nor encoder keeps the current tab caption.
        const QString profile = module->GetModuleProfile(&err);
        if (err) return;
        if (profile == QLatin1String("pulse"))
            SSTab2->SetTabCaption(kPulseWeightPage, Text(kPulseWeightCaption));
        else if (profile == QLatin1String("encoder"))
            SSTab2->SetTabCaption(kPulseWeightPage, Text(kEncoderUnitCaption));
        txt_Alarms_Events_DSP_events->clear();
        FillRepeaterCounts();
        profiles::FillList(cmb_SamplingPeriodCoef, profiles::NumberItems(1, 63, false));
        if (module->isKEPL()) {
            cbo_Nb_TOUBuckets->clear();
            // Counts start at 2, so position 0 means two buckets. The number is also stored as the
            // entry's data.
            for (int count = 2; count <= profiles::kTOUBucketRows; ++count)
                cbo_Nb_TOUBuckets->addItem(QString::number(count), count);
        }
        // Has to come before ShowInputsCAndD, which decides by the number of counters.
        if (!module->NbCountersOK()) cmd_GET_OPERATING_MODE_Click();

        ShowInputsCAndD();
        setWindowTitle(CaptionWithName(module->Name()));

        if (module->SupportsTraming())
            mdlKEPL::UpdateFormFromFieldsCollection(this, module->Fields(), profile);
        // ZeroDate stands for no date. The reset follows the field update, so all three pickers
        // end up without one.
        for (QDateTimeEdit* picker : {DTPicker1, DTPicker2, DTPicker3})
            picker->setDateTime(mdlDate::ZeroDate());
        // Picker and label numbers do not match: picker 1 belongs to lblNoDate3, picker 3 to
        // lblNoDate2 and picker 2 to lblNoDate.
        ShowNoDateLabels(DTPicker1, lblNoDate3);
        ShowNoDateLabels(DTPicker3, lblNoDate2);
        ShowNoDateLabels(DTPicker2, lblNoDate);
        colErreurs errors;
        ShowEncoderModels(errors);
        if (errors.Count() > 0) core::ShowErrors(errors);

        if (!module->isKEPL()) return;
        const std::shared_ptr<clsModuleFinal> record = module->ModuleFinal();
        if (!record) return;
        // Activation comes first, then the count, and the buckets are drawn last from both. A
        // count without a list position keeps the current selection.
        chkTOUBucketsManagement.at(1)->setValue(profiles::TOUBucketsActivation(record->strOperationMode));
        chkTOUBucketsManagement_Click(1);
        const int position = profiles::TOUBucketCountPosition(record->intTOUBucketsNr);
        if (position >= 0) cbo_Nb_TOUBuckets->setCurrentIndex(position);
        ShowTOUBuckets();
    });
}

void frmRZQProfileKEPL::ShowInputsCAndD()
{
    const bool fourInputs = RivloModule()->NbCounters() > 2;
    // The meter models and the bucket columns of inputs C and D too: a two-input module has none.
    const QList<QWidget*> inputsCD = {
        txt_HLS_Value.at(2), txt_HLS_Value.at(3), txt_HLS_Time.at(2), txt_HLS_Time.at(3), txt_LLS_Value.at(2),
        txt_LLS_Value.at(3), txt_LLS_Time.at(2),  txt_LLS_Time.at(3), Label60.at(1),      Label59.at(1),
        lblInputs.at(2),     lblInputs.at(3),     cbxUnitPulse.at(2), cbxUnitPulse.at(3), cmbCoefPulse.at(2),
        cmbCoefPulse.at(3),  tbxPW.at(2),         tbxPW.at(3),        tbxPW.at(6),        tbxPW.at(7),
        lblPW.at(2),         lblPW.at(3),         cmbPulseInfo.at(2), cmbPulseInfo.at(3), lblPulseInfo.at(2),
        lblPulseInfo.at(3)};
    // The same loop shows the controls again, so the form can go from a two-input module to a
    // four-input one.
    for (QWidget* control : inputsCD)
        control->setVisible(fourInputs);
    for (QTreeWidget* list : {lstvwTOUBucketsIndex, lstvwTOUBuckets})
        for (const int column : {3, 4})
            list->setColumnHidden(column, !fourInputs);
}

void frmRZQProfileKEPL::ShowNoDateLabels(QDateTimeEdit* picker, QLabel* label)
{
    // Picker and label are always switched as opposites, so exactly one of the pair is set
    // visible.
    const bool none = picker->dateTime() == mdlDate::ZeroDate();
    picker->setVisible(!none);
    label->setVisible(none);
}
