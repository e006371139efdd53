/*
 * Drives the hub panel of the main window: its toolbar, its grid and the concentrator list that
 * filters the grid. A toolbar key is looked up in a table giving the method to run and whether it
 * edits the network. Grid refills share one path: RefillGrid takes the rule for the occasion,
 * RefillByRule supplies the parent for the chosen key, and Display hands that parent's id and
 * paths to the grid. Attach keeps a single panel for each main window, and the panel owns the hub
 * property window and handles its close event.
 */
#include "dialogs/frmParametersNodarras.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "dialogs/PanelCommands.h"
#include "dialogs/frmNodarra.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "mainwindow/GridOperations.h"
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
    // Compared exactly with the key of the pressed button, case included; a key that is not in the
    // table does nothing.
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

const char* const kFrmParametersNodarrasObjectName = "frmParametersNodarras";

// The refill rules of the hub list (those of every device list), and whether the paths gathered
// for "All concentrators" are listed as a real parent's (every hub of theirs), else as those of
// "Unassigned" (the relays of the paths and the root hubs that end none).
struct HubRefill
{
    // Handed unchanged to RefillByRule, which is shared with the other device lists.
    RefillRule rule;
    bool allAsParent;
};

// In the order of frmParametersNodarras::Refill.
constexpr HubRefill kRefills[] = {
    /* FilterClick */ {{false, true, false, true, false, UnknownKey::Refused}, true},
    /* AfterDelete */ {{true, false, false, true, true, UnknownKey::Refused}, false},
    /* AfterStore */ {{false, true, true, false, false, UnknownKey::Failed}, true},
};

// Indexed by the same kind as kRefills, so both arrays must keep one order: AfterDelete, the
// second rule, goes with cmdDelNodarraClick. A new kind needs an entry in each.
const char* const kProcedures[] = {"cmbHubsConcentrateursList_Click", "cmdDelNodarraClick",
                                   "gMyFrmNodarra_evtCloseWindow"};

} // namespace

frmParametersNodarras::frmParametersNodarras(frmParameters* frm)
    : QObject(frm), m_frm(frm), m_frmNodarra(std::make_unique<frmNodarra>(frm))
{
    setObjectName(QLatin1String(kFrmParametersNodarrasObjectName));
    // Connected once for the panel's lifetime, since the property window is made here and not on
    // first use.
    connect(m_frmNodarra.get(), &frmNodarra::evtCloseWindow, this,
            &frmParametersNodarras::gMyFrmNodarra_evtCloseWindow);
}

// Defined here because unique_ptr needs the complete type of frmNodarra to delete it, and this
// file includes its header.
frmParametersNodarras::~frmParametersNodarras() = default;

frmParametersNodarras* frmParametersNodarras::Attach(frmParameters* frm)
{
    if (!frm) return nullptr;
    // Found again by the object name set in the constructor; the two must stay the same, or each
    // call would make another panel.
    auto* panel = frm->findChild<frmParametersNodarras*>(QLatin1String(kFrmParametersNodarrasObjectName),
                                                         Qt::FindDirectChildrenOnly);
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
            // RunToolbarCommand supplies the error list and learns from the flag whether the
            // command edits the network.
            const bool done = dialogs::RunToolbarCommand(
                command.editsNetwork, [&](colErreurs& errors) { return (this->*command.run)(errors); });
            // Only notes that a rebuild is due; nothing is rebuilt here. A failed or refused
            // command leaves the flag as it was, and so does one that edits nothing, such as
            // cmdProperties.
            if (done && command.editsNetwork && m_frm) m_frm->blnDMReloadPending = true;
            return;
        }
}

void frmParametersNodarras::msgNodarras_Click()
{
    // The panel's own button function is passed along, so that the shared click handling can set
    // this panel's buttons.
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
    // Item 0 means that no entry is chosen, so there is no key to refill from.
    if (!combo || combo->SelectedItem() == 0) return;
    colErreurs errors;
    // Buttons that cannot be set leave the grid as it is, silently.
    if (!mdlScreenFunctions::InitBtnNodarrasState(m_frm, errors)) return;
    if (!RefillGrid(combo->SelectedKey(), Refill::FilterClick, errors)) Show(errors);
}

// Gives the one selected hub or null. Null covers a missing main window, a failed read, an empty
// selection and a selection of several, so callers need a single test; only a failed read can have
// left something in errors.
std::shared_ptr<clsNodarraDB> frmParametersNodarras::SelectedNodarra(colErreurs& errors) const
{
    std::shared_ptr<colNodarrasBD> selection;
    if (!m_frm || !mdlFunctions::FlexGridGetSelNodarras(m_frm->msgNodarras, selection, errors) || !selection)
        return nullptr;
    // With two hubs selected the answer is null, not the first of them.
    return selection->Count() == 1 ? selection->ItemAt(1) : nullptr;
}

// --- Refills ---

bool frmParametersNodarras::Display(const ObjectRef& root, bool all, colErreurs& errors)
{
    // The id and the paths are both taken from the same root, so the grid always gets a matching
    // pair.
    return GridOperationsOf().DisplayAllNodarras(m_frm, IdOf(root), PathsOf(root), errors, all, false);
}

bool frmParametersNodarras::RefillGrid(const QString& key, Refill kind, colErreurs& errors)
{
    // The kind serves directly as an index, so its values have to run from 0 in the order of the
    // table.
    const HubRefill& refill = kRefills[int(kind)];
    return RefillByRule(
        m_frm, key, refill.rule, QString::fromLatin1(kProcedures[int(kind)]),
        [&](const ObjectRef& parent, bool gathered, colErreurs& fillErrors) {
            // A real parent is listed with the flag off. Only a gathering uses allAsParent: it is
            // on after a filter click or a store and off after a deletion.
            if (!gathered) return Display(parent, false, fillErrors);
            // The gathering is listed from a collection even when it holds no path.
            const auto all = std::static_pointer_cast<clsConcentrateur>(parent);
            // The cast is unchecked and relies on a gathered parent being a clsConcentrateur. A
            // missing collection is replaced by an empty one before Display takes the paths.
            if (!all->CheminsReseaux) all->CheminsReseaux = std::make_shared<colCheminReseaux>();
            return Display(all, refill.allAsParent, fillErrors);
        },
        errors);
}
