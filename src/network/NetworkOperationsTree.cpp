/*
 * Passes the network-tree requests on to the functions that do the work and keeps no state of its
 * own. Node tests and activation go to mdlTreeViewFonctions, clicks and the end of a drag to
 * frmParametersTree, and the list combos to the frmParametersLists attached to the given form.
 * Results and error lists pass through unchanged, so a failure is reported by the function called.
 */
#include "network/NetworkOperationsTree.h"

#include "core/colErreurs.h"
#include "network/frmParametersLists.h"
#include "network/frmParametersNetworkLists.h"
#include "network/frmParametersTree.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/ui/TreeView.h"

bool NetworkOperationsTree::NodeIsModari(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsModari(key);
}

bool NetworkOperationsTree::NodeIsKubra(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsKubra(key);
}

bool NetworkOperationsTree::NodeIsTeloma(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsTeloma(key);
}

// The pointer's declared type picks between the two overloads, even when its value is null. A bare
// nullptr fits both and does not compile.
bool NetworkOperationsTree::CheckNodeType(const QString& key, const colModulesFinaux* collection,
                                          const QString& modelName)
{
    return mdlTreeViewFonctions::CheckNodeType(key, collection, modelName);
}

bool NetworkOperationsTree::CheckNodeType(const QString& key, const colRepeteurs* collection,
                                          const QString& modelName)
{
    return mdlTreeViewFonctions::CheckNodeType(key, collection, modelName);
}

platform::TreeNode NetworkOperationsTree::TreeViewGetNodarraNode(const platform::TreeNode& node)
{
    return mdlTreeViewFonctions::TreeViewGetNodarraNode(node);
}

// The window's tree handlers click as the user would; they show what fails themselves.
bool NetworkOperationsTree::treEquipements_NodeClick(frmParameters* frm, const platform::TreeNode& node,
                                                     colErreurs& errors)
{
    return frmParametersTree::NodeClickOn(frm, node, errors);
}

bool NetworkOperationsTree::TreeViewActiveNode(const platform::TreeNode& node, colErreurs& errors)
{
    return mdlTreeViewFonctions::TreeViewActiveNode(node, errors);
}

bool NetworkOperationsTree::EndDragnDrop(frmParameters* frm, colErreurs& errors)
{
    return frmParametersTree::EndDragnDropOn(frm, errors);
}

bool NetworkOperationsTree::DisplayFlexGridOncmbEquipmentChange(frmParameters* frm,
                                                                const QString& equipmentType,
                                                                colErreurs& errors)
{
    // Attach can give nothing, so its result is tested before use here and in the two click
    // methods below.
    if (frmParametersLists* lists = frmParametersLists::Attach(frm))
        return lists->DisplayFlexGridOncmbEquipmentChange(equipmentType, errors);
    // Without attached lists the change is still carried out, by the static function with a
    // default-constructed first argument, and its result counts as usual.
    return frmParametersNetworkLists::DisplayFlexGridOncmbEquipmentChange({}, equipmentType, errors);
}

// Has no result and no error list: without attached lists the click does nothing and the caller is
// not told. The same holds for the repeater combo below.
void NetworkOperationsTree::cmbFlowConcentrateursList_Click(frmParameters* frm)
{
    if (frmParametersLists* lists = frmParametersLists::Attach(frm)) lists->cmbFlowConcentrateursList_Click();
}

void NetworkOperationsTree::cmbRepConcentrateursList_Click(frmParameters* frm)
{
    if (frmParametersLists* lists = frmParametersLists::Attach(frm)) lists->cmbRepConcentrateursList_Click();
}
