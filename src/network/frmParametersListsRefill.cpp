// frmParametersLists: a list filled again for the key of its filter's selected item. The filter's
// click, the refill after a deletion and the refill after a stored device do it alike, apart from
// the rows of the table below; the hub list of the dialogs refills by the same rules.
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

// "All concentrators": neither the pseudo concentrator's paths (unless the rule gathers them) nor
// those of root hubs.
bool refillAll(const RefillRule& rule, const ListFill& fill, colErreurs& errors)
{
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
    return fill(all, true, errors) && result;
}

} // namespace

bool frmparameterslists::RefillByRule(frmParameters* frm, const QString& key, const RefillRule& rule,
                                      const QString& procedure, const ListFill& fill, colErreurs& errors)
{
    if (!frm) return false;
    if (key == kAllConcentrators) return refillAll(rule, fill, errors);

    const ObjectRef parent = ParentOfFilterKey(key);
    if (!parent) {
        switch (rule.unknownKey) {
        case UnknownKey::Refused:
            return InvalidObject(errors, procedure);
        case UnknownKey::Emptied:
            return fill(nullptr, false, errors);
        case UnknownKey::Failed:
            return false;
        }
    }
    if (rule.loadParent && !mdlDatabaseFunctions::GetAllCheminsReseaux(parent, errors)) return false;
    if (rule.expandNode) {
        frmParametersTree* tree = frmParametersTree::Attach(frm);
        const platform::TreeNode node =
            frm->treEquipements
                ? frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(IdOf(parent)))
                : platform::TreeNode();
        if (!tree || !tree->TreeViewExpandNode(node, errors)) return false;
    }
    return fill(parent, false, errors);
}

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
    return RefillByRule(
        m_frm, key, kRules[int(kind)], procedure,
        [&](const ObjectRef& parent, bool, colErreurs& fillErrors) {
            return Fill(list, parent ? PathsOf(parent) : nullptr, fillErrors);
        },
        errors);
}
