// frmParametersDataManagement: the build of the six panels from the loaded end modules, each
// module prepared in its family's reader (operating mode, and for pulse meters the pulse weights
// of their meters) and bound to a new monitoring object.
#include "grids/frmParametersDataManagement.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlPulseWeight.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "model/CheminRepeteursSource.h"
#include "model/ProgressDisplay.h"
#include "model/clsMateriel.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/clsRivlo.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <limits>

namespace {

const QString kFrmParametersDataManagementBuildWindow = QStringLiteral("frmParameters");
constexpr qint32 kLoadingControls = 20843;
// A meter's encoder unit from this id on is an exponent of ten above it.
constexpr qint32 kFirstExponentUnit = 2000;
// An input without a meter, or whose weight cannot be written: 1 liter.
constexpr quint8 kDefaultValue = 1;
constexpr quint8 kDefaultUnit = 3;

bool isPulseMeterPanel(int panel)
{
    return panel == int(mdlGlobalVars::PollFamily::Rivlo);
}

} // namespace

bool frmParametersDataManagement::InitializeDataManagement(colErreurs& errors)
{
    std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    vb::Err err;
    const auto failed = [&] {
        errors.AddRuntime(err, kFrmParametersDataManagementBuildWindow,
                          QStringLiteral("InitializeDataManagement"));
        progress->EndTreatment();
        return false;
    };
    for (Panel& panel : m_panels) {
        panel.objects = DataManagementViewsOf().NewDMObjects(&err);
        if (!panel.objects) return failed();
    }
    const std::shared_ptr<colModulesFinaux> modules = mdlFunctions::AllModulesFinaux();
    if (!modules) {
        err.raise(vb::errObjectNotSet);
        return failed();
    }
    progress->StartTreatment(mdlResources::GetResString(kLoadingControls));
    progress->InitPrgBar(modules->Count() + kPanels);
    // A module on no stored path is left out, told for every module by one read; the paths
    // themselves are read when a module is first read.
    const CheminRepeteursBatch paths;
    for (const std::shared_ptr<clsModuleFinal>& module : modules->NewEnum()) {
        if (mdlFunctions::isPaired(module)) {
            const int panel =
                dmfamilies::PanelOfTypeCode(mdlFunctions::GetTypeFromRadioAddress(module->strAdresseRadio()));
            // The first module that cannot be added ends the build: its failure was shown.
            if (panel >= 0 && !AddToGUI(panel, module)) {
                progress->EndTreatment();
                return false;
            }
        }
        progress->IncTreatment();
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < kPanels; ++i) {
        InitLumoXPosition(i);
        progress->IncTreatment();
    }
    progress->EndTreatment();
    return true;
}

void frmParametersDataManagement::ReloadDataManagement(colErreurs& errors)
{
    QCoreApplication::processEvents();
    std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(sharedtexts::kLoadingEndPoints));
    progress->InitPrgBar(2);
    UnloadDataManagement();
    progress->IncTreatment();
    // The six boxes hold the same text; the pulse meter's is the one read.
    const QLineEdit* box = filterBox(int(mdlGlobalVars::PollFamily::Rivlo));
    mdlDatabaseFunctions::LoadAllModulesFinaux(box ? box->text() : QString());
    progress->EndTreatment();
    progress.reset();
    InitializeDataManagement(errors);
    if (m_frm) m_frm->blnDMReloadPending = false;
}

bool frmParametersDataManagement::AddRivloToGUI(const std::shared_ptr<clsModuleFinal>& module)
{
    return AddToGUI(int(mdlGlobalVars::PollFamily::Rivlo), module);
}

bool frmParametersDataManagement::AddDatrixToGUI(const std::shared_ptr<clsModuleFinal>& module)
{
    return AddToGUI(int(mdlGlobalVars::PollFamily::Datrix), module);
}

bool frmParametersDataManagement::AddPresko22ToGUI(const std::shared_ptr<clsModuleFinal>& module)
{
    return AddToGUI(int(mdlGlobalVars::PollFamily::Presko05), module);
}

bool frmParametersDataManagement::AddPresko23ToGUI(const std::shared_ptr<clsModuleFinal>& module)
{
    return AddToGUI(int(mdlGlobalVars::PollFamily::Presko420), module);
}

bool frmParametersDataManagement::AddCaldenToGUI(const std::shared_ptr<clsModuleFinal>& module)
{
    return AddToGUI(int(mdlGlobalVars::PollFamily::Calden), module);
}

bool frmParametersDataManagement::AddVaskoToGUI(const std::shared_ptr<clsModuleFinal>& module)
{
    return AddToGUI(int(mdlGlobalVars::PollFamily::Vasko), module);
}

bool frmParametersDataManagement::AddToGUI(int panel, const std::shared_ptr<clsModuleFinal>& module)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    vb::Err err;
    const auto failed = [&] {
        core::ShowRuntimeError(err, kFrmParametersDataManagementBuildWindow,
                               QLatin1String(family.addProcedure));
        return false;
    };
    if (!module || !m_panels[panel].objects) {
        err.raise(vb::errObjectNotSet);
        return failed();
    }
    const std::shared_ptr<EndModuleReader> reader = family.newReader();
    reader->setModuleFinal(module);
    bool frameDriven = false;
    if (isPulseMeterPanel(panel)) {
        auto* pulseMeter = static_cast<clsRivlo*>(reader.get());
        // Its fields are built when a view, a read or a command first needs them.
        pulseMeter->InitFieldsOnFirstUse();
        // The editions describe their operating mode and pulse weights in their own fields.
        frameDriven = pulseMeter->SupportsTraming();
    }
    if (!frameDriven) {
        if (!reader->Profile()) {
            err.raise(vb::errObjectNotSet);
            return failed();
        }
        const QString xml = family.operationModeXml(module->strOperationMode);
        if (!xml.isEmpty()) reader->Profile()->UpdateDates(xml, nullptr);
        if (isPulseMeterPanel(panel) && !preparePulseWeights(*reader, module, err)) return failed();
    }
    if (!reader->CheckCheminsRepeteur()) return false;
    const DMObjectRef object = m_panels[panel].objects->AddNew(reader, &err);
    if (!object) return failed();
    object->setPanelRow(panel);
    return true;
}

// One pulse weight per input of the module, from the meter on the input's letter: a unit below
// 2000 gives the weight in cubic metres, any other an exponent of ten for the mantissa form. A
// weight that the mantissa form cannot hold stays at 1 liter and is told once for the module.
bool frmParametersDataManagement::preparePulseWeights(EndModuleReader& reader,
                                                      const std::shared_ptr<clsModuleFinal>& module,
                                                      vb::Err& err)
{
    const quint8 counters = static_cast<clsRivlo&>(reader).NbCounters();
    if (counters == 0) return true;
    const std::shared_ptr<clsMdlPulseWeight> section = reader.Profile()->PulseWeight();
    if (!section) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    auto weights = std::make_shared<colMdlPulseWeight>();
    section->setPulseWeights(weights);
    QString message;
    for (int i = 0; i < counters; ++i) {
        const PulseWeightRef weight = weights->Add(QString(), &err);
        if (!weight) return false;
        weight->Value = kDefaultValue;
        weight->Unit = kDefaultUnit;
        const QString letter(QChar(QLatin1Char('A').unicode() + i));
        const std::shared_ptr<clsMateriel> meter =
            module->Materiels ? module->Materiels->Item(letter) : nullptr;
        if (!meter) continue;
        if (meter->lngEncoderUnitID < kFirstExponentUnit) {
            if (!weight->setM3Value(meter->PoidsImpulsion, &err)) return false;
            continue;
        }
        const qint32 unit = meter->lngEncoderUnitID - kFirstExponentUnit;
        if (unit > std::numeric_limits<qint16>::max()) {
            err.raise(vb::errOverflow);
            return false;
        }
        qint16 mantissa = 0;
        qint16 exponent = qint16(unit);
        if (mdlPulseWeight::PulseWeightCorrectionNBX2(vb::CStr(meter->PoidsImpulsion), mantissa, exponent)) {
            weight->Value = quint8(mantissa);
            weight->Unit = quint8(exponent);
        } else {
            message = mdlResources::GetResString(sharedtexts::kPulseWeightNotWritable);
        }
    }
    if (!message.isEmpty())
        platform::prompts().MsgBox(module->strAdresseRadio() + QStringLiteral("\r\n") + message,
                                   platform::vbOKOnly, mdlMain::GetAppTitle());
    return true;
}
