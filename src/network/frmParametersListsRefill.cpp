// frmParametersLists: a list filled again for the key of its filter's selected item. The filter's
// click, the refill after a deletion and the refill after a stored device do it alike, apart from
// the rows of the table below.
#include "network/frmParametersLists.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/frmParameters.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/GridFillers.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersTree.h"
#include "platform/ui/TreeView.h"

using namespace frmparameterslists;

namespace {

// What a key that names no parent does.
enum class UnknownKey {
    Refused, // "Invalid object !"
    Emptied, // the list is filled from nothing: its data rows go
    Failed,  // False without a record
};

struct RefillRule
{
    // "All concentrators" gathers the paths of "Unassigned" after those of the concentrators.
    bool allWithUnassigned;
    // One parent's paths are loaded before the fill, and then its tree node built again.
    bool loadParent;
    bool reloadNode;
    // A concentrator whose paths cannot be loaded for "All concentrators" is shown at once (the
    // others are still gathered); failLoad makes the refill's result False.
    bool showFailedLoad;
    bool failLoad;
    UnknownKey unknownKey;
};

// In the order of frmParametersLists::Refill.
constexpr RefillRule kRules[] = {
    /* FilterClick */ {false, true, false, true, false, UnknownKey::Refused},
    /* AfterDelete */ {true, false, false, true, true, UnknownKey::Emptied},
    /* AfterStore */ {true, true, true, false, true, UnknownKey::Failed},
};

// The paths of the parent joined to the gathered ones under their own ids, the collection made
// at the first path.
void gather(std::shared_ptr<colCheminReseaux>& gathered, const ObjectRef& parent)
{
    const std::shared_ptr<colCheminReseaux> paths = PathsOf(parent);
    if (!paths) return;
    for (const auto& path : paths->NewEnum()) {
        if (!gathered) gathered = std::make_shared<colCheminReseaux>();
        gathered->Insert(path);
    }
}

} // namespace

platform::ImageCombo* frmParametersLists::Filter(List list) const
{
    if (!m_frm) return nullptr;
    return list == List::FlowMeters ? m_frm->cmbFlowConcentrateursList : m_frm->cmbRepConcentrateursList;
}

bool frmParametersLists::Fill(List list, const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors)
{
    GridFillers& fillers = GridFillersOf();
    if (list == List::FlowMeters) return fillers.DisplayAllModulesFinaux(m_frm->msgFlowMeters, paths, errors);
    return fillers.DisplayAllRepeteurs(m_frm->msgRepeteurs, paths, errors);
}

bool frmParametersLists::RefillList(List list, const QString& key, Refill kind, const QString& procedure,
                                    colErreurs& errors)
{
    const RefillRule& rule = kRules[int(kind)];
    if (!m_frm) return false;

    if (key == kAllConcentrators) {
        // A record of its own for the fill: neither the pseudo concentrator's paths (unless the
        // rule gathers them) nor those of root hubs.
        auto all = std::make_shared<clsConcentrateur>();
        bool result = true;
        QList<ObjectRef> parents;
        if (const auto concentrators = mdlFunctions::Concentrateurs())
            for (const auto& concentrator : concentrators->NewEnum())
                parents.append(concentrator);
        if (rule.allWithUnassigned) parents.append(mdlFunctions::UnassignedConcentrator());
        for (const ObjectRef& parent : parents) {
            if (!mdlDatabaseFunctions::GetAllCheminsReseaux(parent, errors)) {
                if (rule.showFailedLoad) Show(errors);
                if (rule.failLoad) result = false;
                continue;
            }
            gather(all->CheminsReseaux, parent);
        }
        return Fill(list, all->CheminsReseaux, errors) && result;
    }

    const ObjectRef parent = ParentOfFilterKey(key);
    if (!parent) {
        switch (rule.unknownKey) {
        case UnknownKey::Refused:
            return InvalidObject(errors, procedure);
        case UnknownKey::Emptied:
            return Fill(list, nullptr, errors);
        case UnknownKey::Failed:
            return false;
        }
    }
    if (rule.loadParent && !mdlDatabaseFunctions::GetAllCheminsReseaux(parent, errors)) return false;
    if (rule.reloadNode) {
        frmParametersTree* tree = frmParametersTree::Attach(m_frm);
        const platform::TreeNode node =
            m_frm->treEquipements
                ? m_frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(IdOf(parent)))
                : platform::TreeNode();
        if (!tree || !tree->TreeViewExpandNode(node, errors)) return false;
    }
    return Fill(list, PathsOf(parent), errors);
}
