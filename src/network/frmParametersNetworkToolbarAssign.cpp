// frmParametersNetworkToolbar: what the association and dissociation dialogs hand over. Each
// chosen device's node is moved, with its network path, below the active node or below
// "Unassigned"; a move that fails is shown and the next device is tried. The dialog is closed
// first, since it does not close itself after its OK.
#include "network/frmParametersNetworkToolbar.h"

#include "core/colErreurs.h"
#include "mainwindow/frmParameters.h"
#include "model/clsEquipement.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/frmAddRepeteur.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersNetworkToolbarSupport.h"
#include "network/frmRemoveEquipement.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsMove.h"
#include "platform/ui/TreeView.h"

using namespace frmparameterslists;
using namespace networktoolbar;

void frmParametersNetworkToolbar::gMyFrmAddRepeteur_evtCloseWindow(const SelectedDevices& objects)
{
    colErreurs errors;
    if (!m_frmAddRepeteur->CloseWindow(errors) || errors.Count() > 0) {
        Show(errors);
        return;
    }
    moveDevices(objects, true, QStringLiteral("gMyFrmAddRepeteur_evtCloseWindow"));
}

void frmParametersNetworkToolbar::gMyFrmRemoveEquipement_evtCloseWindow(const SelectedDevices& objects)
{
    colErreurs errors;
    if (!m_frmRemoveEquipement->CloseWindow(errors) || errors.Count() > 0) {
        Show(errors);
        return;
    }
    moveDevices(objects, false, QStringLiteral("gMyFrmRemoveEquipement_evtCloseWindow"));
}

void frmParametersNetworkToolbar::moveDevices(const SelectedDevices& objects, bool toActiveNode,
                                              const QString& procedure)
{
    colErreurs errors;
    if (!m_frm || std::holds_alternative<std::monostate>(objects)) {
        InvalidObject(errors, procedure);
        Show(errors);
        return;
    }
    platform::TreeView* tree = m_frm->treEquipements;
    for (const ObjectRef& device : DevicesOf(objects)) {
        const EquipementRef equipment = mdlLorvane::EquipementOf(device);
        const platform::TreeNode source =
            equipment ? tree->Node(mdlCollectionsFunctions::MakeCollectionKey(equipment->lngEquipementId))
                      : platform::TreeNode();
        const platform::TreeNode target =
            toActiveNode ? ActiveNodeOf(m_frm) : tree->Node(mdlCollectionsFunctions::MakeCollectionKey(0));
        // A device without a node, or no node to move it to: the devices moved so far stay moved,
        // the others stay where they are.
        if (!source || !target) {
            errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kModule, procedure);
            Show(errors);
            return;
        }
        if (mdlTreeViewFonctions::TreeViewMoveNode(tree, source, tree, target, m_frm->treTmpEquipement,
                                                   errors))
            m_frm->blnDMReloadPending = true;
        else
            Show(errors);
    }
    if (!mdlTreeViewFonctions::TreeViewActiveNode(ActiveNodeOf(m_frm), errors)) Show(errors);
}
