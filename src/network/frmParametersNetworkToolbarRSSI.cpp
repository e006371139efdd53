// frmParametersNetworkToolbar: the radio level test of the two RSSI buttons. The devices are the
// rows marked in the assigned list beside the tree or, with none, the active node's device; the
// reference device handed to the radio layer decides where the levels come from: a concentrator
// or root hub gives the levels it holds, any other device or nothing has them measured over the
// radio. The levels read are stored on the paths, except for a root hub read from the tree.
#include "network/frmParametersNetworkToolbar.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/mdlFunctionsNetworkEditing.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "mainwindow/frmParameters.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersNetworkToolbarSupport.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxComRSSI.h"

#include <QComboBox>

using namespace frmparameterslists;
using namespace mdlTreeViewFonctions;
using namespace networktoolbar;

namespace {

constexpr qint32 kRoleRelay = 0;

} // namespace

bool frmParametersNetworkToolbar::GetCheminReseauForEquipements(const ObjectRef& parent,
                                                                const QList<ObjectRef>& devices,
                                                                std::shared_ptr<colCheminReseaux>& paths,
                                                                colErreurs& errors)
{
    bool result = true;
    for (const ObjectRef& device : devices) {
        qint16 level = 0;
        const auto hub = std::dynamic_pointer_cast<clsNodarraDB>(device);
        if ((std::dynamic_pointer_cast<clsRepeteur>(device) || (hub && hub->intRole == kRoleRelay)) &&
            !mdlFunctions::FlexGridGetLevelRepeteur(device, level, errors))
            result = false;
        if (!result) continue;
        CheminReseauRef found;
        if (!TreeViewFindCheminReseau(device, level, parent, found, errors)) {
            result = false;
            continue;
        }
        // No path holds the device: its copy has nothing to start from.
        if (!found) {
            errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kModule,
                              QStringLiteral("GetCheminReseauForEquipements"));
            result = false;
            continue;
        }
        std::shared_ptr<clsCheminReseau> copy;
        if (!found->CopyCheminToEquipement(device, copy, errors)) {
            result = false;
            continue;
        }
        if (!paths) paths = std::make_shared<colCheminReseaux>();
        paths->InsertWithOutKey(copy);
    }
    return result;
}

bool frmParametersNetworkToolbar::cmdTestRSSIClick(bool blnFromRoot, bool blnFromActiveNode,
                                                   colErreurs& errors)
{
    if (!mdlGlobalVars::WaitForPollingEnd()) return false;
    RadioHeld radio;
    bool result = true;
    const platform::TreeNode active = ActiveNodeOf(m_frm);
    const platform::TreeNode rootNode = OwnRootNodeOf(active);
    const ObjectRef owner = RootObjectOfNode(rootNode);

    // The devices marked in the list the device-type choice shows.
    std::shared_ptr<colCheminReseaux> paths;
    const QString shown = m_frm->cmbEquipmentType ? m_frm->cmbEquipmentType->currentText() : QString();
    QList<ObjectRef> modules, relays;
    if (shown == mdlResources::GetResString(sharedtexts::kEndPoints)) {
        if (!ReadMarked(m_frm->msgFlowMetersAffectes, kKindEndModule, modules, errors)) result = false;
    } else if (shown == mdlResources::GetResString(sharedtexts::kHubs)) {
        if (!ReadMarked(m_frm->msgNodarrasAffectes, kKindRelayHub, relays, errors)) result = false;
    } else {
        const bool modulesRead = ReadMarked(m_frm->msgRepeteursAffectes, kKindEndModule, modules, errors);
        const bool repeatersRead = ReadMarked(m_frm->msgRepeteursAffectes, kKindRepeater, relays, errors);
        if (!modulesRead || !repeatersRead) result = false;
    }
    if (!modules.isEmpty() || !relays.isEmpty()) {
        if (!GetCheminReseauForEquipements(owner, modules, paths, errors) ||
            !GetCheminReseauForEquipements(owner, relays, paths, errors))
            result = false;
    }

    ObjectRef reference;
    const QString tag = active.Tag();
    if (!paths && active) {
        // The active node's own path.
        if (blnFromRoot) {
            const QString rootKey = rootNode.Key();
            reference = ItemOf(mdlFunctions::Concentrateurs(), rootKey);
            if (!reference) reference = ItemOf(mdlFunctions::Nodarras(), rootKey);
        } else {
            reference = DeviceOfNode(TreeViewGetRootNode(active), false);
        }
        if (tag == QLatin1String(kTagNodarra)) {
            // The hub itself, over the radio.
            reference = nullptr;
            auto own = std::make_shared<clsCheminReseau>();
            own->setEquipementFinal(owner);
            paths = std::make_shared<colCheminReseaux>();
            paths->InsertWithOutKey(own);
        } else if (tag == QLatin1String(kTagRepeteur) || tag == QLatin1String(kTagModuleFinal) ||
                   tag == QLatin1String(kTagNodarraRep)) {
            QList<ObjectRef> own;
            if (const ObjectRef device = DeviceOfNode(active, false)) own.append(device);
            if (!GetCheminReseauForEquipements(owner, own, paths, errors)) result = false;
        }
    } else if (paths && blnFromActiveNode) {
        reference = DeviceOfNode(active, true);
    }

    if (paths) {
        const auto progress = NewProgressTreatment();
        progress->StartTreatment(mdlResources::GetResString(sharedtexts::kReadRssi));
        if (!mdlVyxCom::ReadRSSIValues(*progress, reference, paths, errors)) result = false;
        // A root hub read from the tree keeps its levels in memory only.
        if (tag != QLatin1String(kTagNodarra))
            for (const auto& path : paths->NewEnum())
                if (!mdlFunctions::ApplyRSSiChange(owner, path, errors)) result = false;
        if (!TreeViewActiveNode(active, errors)) result = false;
    }
    return result;
}
