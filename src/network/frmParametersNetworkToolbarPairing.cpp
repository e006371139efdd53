// frmParametersNetworkToolbar: the alarm-relay pairing. The owning concentrator is given the alarm
// relay route of each marked (or the active) end module and repeater that can be paired; the radio
// layer marks each device it handled paired or not, and the changed devices are stored, the
// repeaters too, so that their paired state outlives a reload while the concentrator relays their
// alarms.
#include "network/frmParametersNetworkToolbar.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "mainwindow/frmParameters.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersNetworkToolbarSupport.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxComAlarmRoute.h"

#include <QComboBox>

using namespace frmparameterslists;
using namespace mdlTreeViewFonctions;
using namespace networktoolbar;

namespace {

constexpr qint32 kTextConfirmPairing = 3011;
constexpr qint32 kTextPairEndPoints = 4019;
constexpr qint32 kTextNotPairable = 486;
constexpr qint32 kTextRepeaterNotPairable = 41601;
constexpr qint32 kTextConcentratorOnly = 30008;
constexpr qint32 kNumberNotPairable = 678;
constexpr qint32 kTextRouteRefused = 2191;

const QString kProcedure = QStringLiteral("cmdApereEquipement");

// A device the run handled that came back unpaired: one record with its name, its address and the
// reason (it refused the route, or the concentrator relayed no answer from it). False when there
// was one.
template <typename Device>
bool checkPaired(const Device& device, const QStringList& refused, colErreurs& errors)
{
    if (!device.blnHasChanged || device.blnApere) return true;
    QString shown;
    TreeViewNodeText(device.strNom, device.strAdresseRadio(), shown, errors);
    const qint32 reason = refused.contains(device.strAdresseRadio(), Qt::CaseInsensitive)
                              ? kTextRouteRefused
                              : sharedtexts::kNotResponding;
    errors.Add(0,
               mdlResources::GetResString(sharedtexts::kPairingError) + QStringLiteral(": ") + shown +
                   QStringLiteral(" \u2013 ") + mdlResources::GetResString(reason),
               kModule, kProcedure, vb::FormatGeneralDate(platform::clock().Now()));
    return false;
}

// A module can be paired when its family's "APERAGE" is True or its type code is 0x60. A family
// without the parameter, or a value that is no Boolean, is a run-time failure.
bool modulePairable(const clsModuleFinal& module, bool& pairable, vb::Err& err)
{
    const auto family = module.FamilleHardware;
    const auto parameter = family && family->colParams
                               ? family->colParams->GetParamFromCode(QStringLiteral("APERAGE"))
                               : nullptr;
    if (!parameter) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    QVariant value;
    bool aperage = false;
    if (!parameter->vrtParamValue(value, &err) || !vb::CBool(value, aperage, &err)) return false;
    pairable = aperage || module.CanBePaired();
    return true;
}

// The end-module text names an end-point: a repeater is told as one.
QString notPairable(const QString& address, bool repeater = false)
{
    return mdlResources::GetResString(repeater ? kTextRepeaterNotPairable : kTextNotPairable) + address;
}

} // namespace

bool frmParametersNetworkToolbar::cmdApereEquipement(colErreurs& errors)
{
    if (!mdlGlobalVars::WaitForPollingEnd()) return false;
    RadioHeld radio;
    const platform::TreeNode active = ActiveNodeOf(m_frm);
    const platform::TreeNode root = OwnRootNodeOf(active);
    if (root.Tag() != QLatin1String(kTagConcentrateur)) {
        platform::prompts().MsgBox(mdlResources::GetResString(kTextConcentratorOnly), platform::vbInformation,
                                   mdlMain::GetAppTitle());
        return true;
    }
    const std::shared_ptr<clsConcentrateur> owner =
        root.Key() == mdlCollectionsFunctions::MakeCollectionKey(0)
            ? mdlFunctions::UnassignedConcentrator()
            : ItemOf(mdlFunctions::Concentrateurs(), root.Key());

    bool result = true;
    const QString shown = m_frm->cmbEquipmentType ? m_frm->cmbEquipmentType->currentText() : QString();
    QList<ObjectRef> markedModules, markedRepeaters;
    // The readers' results are not looked at: a list that could not be read is no list.
    colErreurs ignored;
    if (shown == mdlResources::GetResString(sharedtexts::kEndPoints)) {
        ReadMarked(m_frm->msgFlowMetersAffectes, kKindEndModule, markedModules, ignored);
    } else if (shown == mdlResources::GetResString(sharedtexts::kRepeaters)) {
        ReadMarked(m_frm->msgRepeteursAffectes, kKindRepeater, markedRepeaters, ignored);
    } else if (shown == mdlResources::GetResString(sharedtexts::kHubs)) {
        // Hubs are never paired.
        result = false;
    }
    const bool listed = !markedModules.isEmpty() || !markedRepeaters.isEmpty();

    QList<ObjectRef> modules, repeaters;
    vb::Err err;
    if (!markedModules.isEmpty()) {
        errors.RemoveAll();
        for (const ObjectRef& device : markedModules) {
            const auto module = std::static_pointer_cast<clsModuleFinal>(device);
            bool pairable = false;
            if (!modulePairable(*module, pairable, err)) break;
            if (pairable)
                modules.append(module);
            else
                errors.AddRuntime(vb::makeErr(kNumberNotPairable, notPairable(module->strAdresseRadio())),
                                  kModule, kProcedure);
        }
        if (!err) Show(errors);
    }
    if (!err && !markedRepeaters.isEmpty()) {
        errors.RemoveAll();
        for (const ObjectRef& device : markedRepeaters) {
            const auto repeater = std::static_pointer_cast<clsRepeteur>(device);
            if (repeater->CanBePaired())
                repeaters.append(repeater);
            else
                errors.AddRuntime(
                    vb::makeErr(kNumberNotPairable, notPairable(repeater->strAdresseRadio(), true)), kModule,
                    kProcedure);
        }
        Show(errors);
    }
    if (!err && !listed) {
        // The active end module or repeater, told by a message when it cannot be paired; any
        // other node has nothing to pair.
        const QString tag = active.Tag();
        const bool pairKind = tag == QLatin1String(kTagModuleFinal) || tag == QLatin1String(kTagRepeteur);
        const ObjectRef device = pairKind ? DeviceOfNode(active, false) : ObjectRef();
        bool pairable = false;
        if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(device)) {
            if (modulePairable(*module, pairable, err) && pairable) modules.append(module);
        } else if (const auto repeater = std::dynamic_pointer_cast<clsRepeteur>(device)) {
            pairable = repeater->CanBePaired();
            if (pairable) repeaters.append(repeater);
        }
        if (device && !err && !pairable)
            platform::prompts().MsgBox(notPairable(mdlLorvane::EquipementOf(device)->strAdresseRadio(),
                                                   std::dynamic_pointer_cast<clsRepeteur>(device) != nullptr),
                                       platform::vbExclamation, mdlMain::GetAppTitle());
    }
    if (err) {
        errors.AddRuntime(err, kModule, kProcedure);
        return false;
    }

    std::shared_ptr<colCheminReseaux> paths;
    if (!modules.isEmpty() && !GetCheminReseauForEquipements(owner, modules, paths, errors)) result = false;
    if (!repeaters.isEmpty() && !GetCheminReseauForEquipements(owner, repeaters, paths, errors))
        result = false;
    if (!result || !paths) return result;

    const QString question = mdlResources::GetResString(kTextConfirmPairing, {QStringLiteral("%s")},
                                                        {QString::number(paths->Count())});
    if (platform::prompts().MsgBox(question, platform::vbOKCancel | platform::vbQuestion,
                                   mdlResources::GetResString(sharedtexts::kConfirmation)) != platform::vbOK)
        return true;
    const auto progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(kTextPairEndPoints));
    QStringList refused;
    if (!mdlVyxCom::SetAlarmRelayRouteFromConcentrateur(*progress, owner, paths, errors, &refused))
        return false;
    for (const auto& path : paths->NewEnum()) {
        const auto module = std::dynamic_pointer_cast<clsModuleFinal>(path->EquipementFinal());
        if (!module) continue;
        if (!checkPaired(*module, refused, errors)) result = false;
        if (module->blnHasChanged && !mdlDatabaseFunctions::ModuleFinalUpdate(module, errors)) result = false;
    }
    for (const ObjectRef& device : repeaters) {
        const auto repeater = std::static_pointer_cast<clsRepeteur>(device);
        if (!checkPaired(*repeater, refused, errors)) result = false;
        if (repeater->blnHasChanged && !mdlDatabaseFunctions::RepeteurUpdate(repeater, errors))
            result = false;
    }
    if (!TreeViewActiveNode(active, errors)) result = false;
    return result;
}
