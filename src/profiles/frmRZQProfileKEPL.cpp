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
#include "profiles/KEPLControlTags.h"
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
constexpr int kPulseWeightPage = 3;
constexpr qint32 kPulseWeightCaption = 20659;
constexpr qint32 kEncoderUnitCaption = 30134;
const QString kCRLF = QStringLiteral("\r\n");

// The control of that name (and array index) among the window's controls.
QWidget* controlNamed(QWidget* window, const QString& name, int index)
{
    for (QObject* object : mdlScreenFunctions::Controls(window)) {
        if (object->objectName() != name) continue;
        const QVariant held = object->property("Index");
        if ((held.isValid() ? held.toInt() : -1) == index) return qobject_cast<QWidget*>(object);
    }
    return nullptr;
}

} // namespace

// A list view of the window as the edition readers fill it.
class frmRZQProfileKEPL::TreeList : public EditionList
{
public:
    explicit TreeList(QTreeWidget* tree) : m_tree(tree) {}

    void ClearItems() override { m_tree->clear(); }
    void ClearColumnHeaders() override
    {
        m_tree->clear();
        m_tree->setColumnCount(0);
    }
    void SetReportView() override { m_tree->setRootIsDecorated(false); }
    void SetFullRowSelect(bool enabled) override
    {
        m_tree->setSelectionBehavior(enabled ? QAbstractItemView::SelectRows
                                             : QAbstractItemView::SelectItems);
    }
    double Width() const override { return twips::Width(m_tree); }
    void AddColumnHeader(const QString&, const QString& text, double width) override
    {
        const int column = m_tree->columnCount();
        m_tree->setColumnCount(column + 1);
        m_tree->headerItem()->setText(column, text);
        m_tree->setColumnWidth(column, twips::ToPixels(int(width)));
    }
    void AddRow(const QString& text, const QStringList& subItems) override
    {
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{text} + subItems));
    }

private:
    QTreeWidget* m_tree;
};

frmRZQProfileKEPL::frmRZQProfileKEPL(QWidget* parent) : PulseMeterProfileFrame(profiles::kKEPLEdition, parent)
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
    m_dataLog = std::make_unique<TreeList>(lstvwDataLogResults);
    m_history = std::make_unique<TreeList>(ListView1.at(1));
    m_leakEvents = std::make_unique<TreeList>(ListView1.at(2));
    ApplyTags();
}

frmRZQProfileKEPL::~frmRZQProfileKEPL() = default;

// Each bound control carries its stored fragment.
void frmRZQProfileKEPL::ApplyTags()
{
    for (const profiles::KEPLControlTag* row = profiles::KEPLControlTagsBegin();
         row != profiles::KEPLControlTagsEnd(); ++row)
        if (QWidget* control = controlNamed(this, QString::fromLatin1(row->control), row->index))
            control->setProperty(mdlScreenFunctions::kTagProperty, QString::fromUtf8(row->tag));
}

EditionList* frmRZQProfileKEPL::List(EditionListKind kind)
{
    switch (kind) {
    case EditionListKind::DataLog:
        return m_dataLog.get();
    case EditionListKind::IndexHistory:
        return m_history.get();
    case EditionListKind::LeakEvents:
        return m_leakEvents.get();
    case EditionListKind::Backflow:
        break;
    }
    return nullptr;
}

void frmRZQProfileKEPL::SetDate(EditionDatePicker picker, const QDateTime& date)
{
    (picker == EditionDatePicker::DTPicker2 ? DTPicker2 : DTPicker3)->setDateTime(date);
}

QWidget* frmRZQProfileKEPL::CommandLogBox()
{
    return txt_DSP_RESULTS;
}

bool frmRZQProfileKEPL::Named() const
{
    return const_cast<frmRZQProfileKEPL*>(this)->RivloModule()->SupportsTraming();
}

QString frmRZQProfileKEPL::ProfileName() const
{
    vb::Err err;
    return const_cast<frmRZQProfileKEPL*>(this)->RivloModule()->GetModuleProfile(&err);
}

bool frmRZQProfileKEPL::Run(const QString& command, QString& response)
{
    return RivloModule()->Execute(command, response, this, nullptr);
}

bool frmRZQProfileKEPL::Run(const QString& command)
{
    QString response;
    return Run(command, response);
}

void frmRZQProfileKEPL::Handle(const char* procedure, const std::function<void(vb::Err&)>& handler)
{
    Trap(QString::fromLatin1(procedure), handler);
}

void frmRZQProfileKEPL::AppendToResults(const QString& text)
{
    txt_DSP_RESULTS->moveCursor(QTextCursor::End);
    txt_DSP_RESULTS->insertPlainText(text);
    txt_DSP_RESULTS->moveCursor(QTextCursor::End);
}

// The opening after the window's translation: the layout of the edition and the profile, the
// bound controls prepared, the profile read when it is not known, then the refresh.
void frmRZQProfileKEPL::LoadFamily(vb::Err&)
{
    const std::shared_ptr<clsRivlo> module = RivloModule();
    if (module->SupportsTraming()) {
        SetKEPLLayout();
        mdlKEPL::SetInFormXMLValues(this, *module);
        const std::shared_ptr<colFields> fields = module->Fields();
        const FieldRef profile = fields ? fields->Item(QStringLiteral("Profile")) : nullptr;
        vb::Err lenient;
        if (!profile || profile->Value(&lenient).isEmpty()) {
            QString response;
            if (!Run(QStringLiteral("GetProfile"), response)) AppendToResults(kCRLF + response + kCRLF);
        }
    }
    RefreshForm();
}

void frmRZQProfileKEPL::SetKEPLLayout()
{
    setLogControlName(QStringLiteral("txt_DSP_RESULTS"));
    SSTab1->SetTabEnabled(kBucketsTab, true);
    BuildTOUBucketControls();
    SSTab1->SetTabEnabled(kLeakageTab, false);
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
            for (int count = 2; count <= profiles::kTOUBucketRows; ++count)
                cbo_Nb_TOUBuckets->addItem(QString::number(count), count);
        }
        if (!module->NbCountersOK()) cmd_GET_OPERATING_MODE_Click();

        const bool fourInputs = module->NbCounters() > 2;
        const QList<QWidget*> inputsCD = {
            txt_HLS_Value.at(2), txt_HLS_Value.at(3), txt_HLS_Time.at(2), txt_HLS_Time.at(3),
            txt_LLS_Value.at(2), txt_LLS_Value.at(3), txt_LLS_Time.at(2), txt_LLS_Time.at(3),
            Label60.at(1),       Label59.at(1),       lblInputs.at(2),    lblInputs.at(3),
            cbxUnitPulse.at(2),  cbxUnitPulse.at(3),  cmbCoefPulse.at(2), cmbCoefPulse.at(3),
            tbxPW.at(2),         tbxPW.at(3),         tbxPW.at(6),        tbxPW.at(7),
            lblPW.at(2),         lblPW.at(3)};
        for (QWidget* control : inputsCD)
            control->setVisible(fourInputs);
        setWindowTitle(Text(Family().caption).replace(QLatin1String(Family().familyWord), module->Name()));

        if (module->SupportsTraming())
            mdlKEPL::UpdateFormFromFieldsCollection(this, module->Fields(), profile);
        for (QDateTimeEdit* picker : {DTPicker1, DTPicker2, DTPicker3})
            picker->setDateTime(mdlDate::ZeroDate());
        ShowNoDateLabels(DTPicker1, lblNoDate3);
        ShowNoDateLabels(DTPicker3, lblNoDate2);
        ShowNoDateLabels(DTPicker2, lblNoDate);
        colErreurs errors;
        ShowEncoderModels(errors);
        if (errors.Count() > 0) core::ShowErrors(errors);

        if (!module->isKEPL()) return;
        const std::shared_ptr<clsModuleFinal> record = module->ModuleFinal();
        if (!record) return;
        chkTOUBucketsManagement.at(1)->setValue(profiles::TOUBucketsActivation(record->strOperationMode));
        chkTOUBucketsManagement_Click(1);
        const int position = profiles::TOUBucketCountPosition(record->intTOUBucketsNr);
        if (position >= 0) cbo_Nb_TOUBuckets->setCurrentIndex(position);
        ShowTOUBuckets();
    });
}

void frmRZQProfileKEPL::ShowNoDateLabels(QDateTimeEdit* picker, QLabel* label)
{
    const bool none = picker->dateTime() == mdlDate::ZeroDate();
    picker->setVisible(!none);
    label->setVisible(none);
}
