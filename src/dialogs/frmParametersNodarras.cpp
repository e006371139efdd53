#include "dialogs/frmParametersNodarras.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "dialogs/PanelCommands.h"
#include "dialogs/frmNodarra.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colNodarrasBD.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersTree.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

using namespace frmparameterslists;

namespace {

using Command = bool (frmParametersNodarras::*)(colErreurs&);

// The toolbar's commands by button key; create and delete are refused while periodic polling is
// on and, once they succeed, have the data-management panels rebuilt.
const struct
{
    const char* key;
    Command run;
    bool editsNetwork;
} kCommands[] = {
    {"cmdNewNodarra", &frmParametersNodarras::cmdNewNodarraClick, true},
    {"cmdDelNodarra", &frmParametersNodarras::cmdDelNodarraClick, true},
    {"cmdProperties", &frmParametersNodarras::cmdDisplayNodarraProperties, false},
    {"cmdClearNQZTable", &frmParametersNodarras::cmdDelNQZTableClick, false},
    {"cmdWriteNQZParams", &frmParametersNodarras::cmdWriteNQZParametersClick, false},
    {"cmdReadNQZParams", &frmParametersNodarras::cmdReadNQZParametersClick, false},
    {"cmdUpdateNQZDateTime", &frmParametersNodarras::cmdUpdateNQZDateTimeClick, false},
};

const char* const kObjectName = "frmParametersNodarras";

// What a key that names no parent does.
enum class UnknownKey {
    Refused, // "Invalid object !"
    Failed,  // False without a record
};

struct RefillRule
{
    // The parent's paths are loaded from the database before the fill, and its tree node expanded.
    bool loadParent;
    bool expandNode;
    // "All concentrators" gathers the paths of "Unassigned" after those of the concentrators.
    bool allWithUnassigned;
    // A concentrator whose paths cannot be loaded for "All concentrators" is shown at once (the
    // others are still gathered); failLoad makes the refill's result False.
    bool showFailedLoad;
    bool failLoad;
    // The gathered paths are listed as a real parent's (every hub of theirs), else as those of
    // "Unassigned" (the relays of the paths and the root hubs that end none).
    bool allAsParent;
    UnknownKey unknownKey;
};

// In the order of frmParametersNodarras::Refill.
constexpr RefillRule kRules[] = {
    /* FilterClick */ {true, false, false, true, false, true, UnknownKey::Refused},
    /* AfterDelete */ {false, false, true, true, true, false, UnknownKey::Refused},
    /* AfterStore */ {true, true, false, false, false, true, UnknownKey::Failed},
};

const char* const kProcedures[] = {"cmbHubsConcentrateursList_Click", "cmdDelNodarraClick",
                                   "gMyFrmNodarra_evtCloseWindow"};

} // namespace

frmParametersNodarras::frmParametersNodarras(frmParameters* frm)
    : QObject(frm), m_frm(frm), m_frmNodarra(std::make_unique<frmNodarra>(frm))
{
    setObjectName(QLatin1String(kObjectName));
    connect(m_frmNodarra.get(), &frmNodarra::evtCloseWindow, this,
            &frmParametersNodarras::gMyFrmNodarra_evtCloseWindow);
}

frmParametersNodarras::~frmParametersNodarras() = default;

frmParametersNodarras* frmParametersNodarras::Attach(frmParameters* frm)
{
    if (!frm) return nullptr;
    auto* panel =
        frm->findChild<frmParametersNodarras*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    return panel ? panel : new frmParametersNodarras(frm);
}

void frmParametersNodarras::tlbNodarras_ButtonClick(platform::ToolbarButton* button)
{
    if (button) ButtonClick(button->Key());
}

void frmParametersNodarras::ButtonClick(const QString& key)
{
    for (const auto& command : kCommands)
        if (key == QLatin1String(command.key)) {
            const bool done = dialogs::RunToolbarCommand(
                command.editsNetwork, [&](colErreurs& errors) { return (this->*command.run)(errors); });
            if (done && command.editsNetwork && m_frm) m_frm->blnDMReloadPending = true;
            return;
        }
}

void frmParametersNodarras::msgNodarras_Click()
{
    if (m_frm) dialogs::GridClick(m_frm, m_frm->msgNodarras, mdlScreenFunctions::InitBtnNodarrasState);
}

void frmParametersNodarras::msgNodarras_DblClick()
{
    if (m_frm) dialogs::GridDblClick(m_frm->msgNodarras);
}

void frmParametersNodarras::msgNodarras_MouseMove(int, int, float x, float y)
{
    dialogs::GridMouseMove(x, y);
}

void frmParametersNodarras::cmbHubsConcentrateursList_Click()
{
    platform::ImageCombo* combo = m_frm ? m_frm->cmbHubsConcentrateursList : nullptr;
    if (!combo || combo->SelectedItem() == 0) return;
    colErreurs errors;
    // Buttons that cannot be set leave the grid as it is, silently.
    if (!mdlScreenFunctions::InitBtnNodarrasState(m_frm, errors)) return;
    if (!RefillGrid(combo->SelectedKey(), Refill::FilterClick, errors)) Show(errors);
}

std::shared_ptr<clsNodarraDB> frmParametersNodarras::SelectedNodarra(colErreurs& errors) const
{
    std::shared_ptr<colNodarrasBD> selection;
    if (!m_frm || !OperationsOf().FlexGridGetSelNodarras(m_frm->msgNodarras, selection, errors) || !selection)
        return nullptr;
    return selection->Count() == 1 ? selection->ItemAt(1) : nullptr;
}

// --- Refills ---

bool frmParametersNodarras::Display(const ObjectRef& root, bool all, colErreurs& errors)
{
    return OperationsOf().DisplayAllNodarras(m_frm, IdOf(root), PathsOf(root), errors, all, false);
}

bool frmParametersNodarras::RefillGrid(const QString& key, Refill kind, colErreurs& errors)
{
    const RefillRule& rule = kRules[int(kind)];
    if (!m_frm) return false;

    if (key == kAllConcentrators) {
        // A record of its own for the fill, never stored; the root hubs' paths are not gathered.
        auto all = std::make_shared<clsConcentrateur>();
        all->CheminsReseaux = std::make_shared<colCheminReseaux>();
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
            if (const auto paths = PathsOf(parent))
                for (const auto& path : paths->NewEnum())
                    all->CheminsReseaux->Insert(path);
        }
        return Display(all, rule.allAsParent, errors) && result;
    }

    const ObjectRef parent = ParentOfFilterKey(key);
    if (!parent)
        return rule.unknownKey == UnknownKey::Refused &&
               InvalidObject(errors, QString::fromLatin1(kProcedures[int(kind)]));
    if (rule.loadParent && !mdlDatabaseFunctions::GetAllCheminsReseaux(parent, errors)) return false;
    if (rule.expandNode) {
        frmParametersTree* tree = frmParametersTree::Attach(m_frm);
        const platform::TreeNode node =
            m_frm->treEquipements
                ? m_frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(IdOf(parent)))
                : platform::TreeNode();
        if (!tree || !tree->TreeViewExpandNode(node, errors)) return false;
    }
    return Display(parent, false, errors);
}
