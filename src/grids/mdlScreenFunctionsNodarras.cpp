/*
 * Fills the hub grid in two ways: with the hubs that end no network path, which also go into the
 * tree, or with the hubs gathered for a given set of paths. Both ways end in appendRow, which
 * builds a whole row before the grid receives it. Two outcomes travel apart: a false return means
 * the work stopped, while the result flag turning false means the fill ran into something it could
 * not show. The public functions turn the first kind into an entry in errors through
 * recordFailure, which also makes the grid visible again.
 */
#include "grids/GridRowImage.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "database/clsDBOperator.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsFlexGrid.h"
#include "model/clsNodarraDB.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colNodarrasBD.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

#include <QSet>

namespace mdlScreenFunctions {

namespace {

const QString kMdlScreenFunctionsModule = QStringLiteral("mdlScreenFunctions");
constexpr qint16 kRootOnly = 1;

using Hub = clsNodarraDB;
using HubRef = std::shared_ptr<clsNodarraDB>;

// The columns whose text needs no conversion that can fail; NQZ_MAJ and NQZ_DATE_MAJ stay empty.
struct Column
{
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing. The equipment
    // passed in is the hub's own, already checked by appendRow.
    QString (*text)(const Hub&, const clsEquipement&);
};

// These functions have no way to report a failure, so a column whose conversion can fail belongs
// in appendRow, as the radio address does.
const Column kColumns[] = {
    {"EQP_ID",
     [](const Hub& h, const clsEquipement&) { return GridRowImage::IntegerText(h.lngEquipementId()); }},
    {"EQP_NOM", [](const Hub&, const clsEquipement& e) { return e.strNom; }},
    {"NQZ_DESCRIPTION", [](const Hub& h, const clsEquipement&) { return h.strDescription; }},
    {"EQP_NUM_VOIE", [](const Hub&, const clsEquipement& e) { return e.strNumeroVoie; }},
    {"EQP_ADRESSE", [](const Hub&, const clsEquipement& e) { return e.strAdresse; }},
    {"EQP_CODE_POSTAL", [](const Hub&, const clsEquipement& e) { return e.strCodePostal; }},
    {"NQZ_LECTURE_PERIODE",
     [](const Hub& h, const clsEquipement&) { return GridRowImage::SingleText(h.sinLecturePeriode); }},
    {"NQZ_LECTURE_HEURE",
     [](const Hub& h, const clsEquipement&) { return GridRowImage::SingleText(h.sinLectureHeure); }},
    {"NQZ_LECTURE_JOUR",
     [](const Hub& h, const clsEquipement&) { return GridRowImage::SingleText(h.sinLectureJour); }},
    {"NQZ_START_LECTURE_DATE",
     [](const Hub& h, const clsEquipement&) { return mdlLanguageForms::DateText(h.strStartLectureDate); }},
    {"EQP_DATE_CRE",
     [](const Hub&, const clsEquipement& e) { return mdlLanguageForms::DateText(e.strDateCreation); }},
    {"EQP_DATE_MODIF",
     [](const Hub&, const clsEquipement& e) { return mdlLanguageForms::DateText(e.strDateModification); }},
    {"NQZ_CONF_MAJ",
     [](const Hub& h, const clsEquipement&) { return GridRowImage::BooleanText(h.blnConfMaj); }},
    {"NQZ_DATE_CONF_MAJ",
     [](const Hub& h, const clsEquipement&) { return mdlLanguageForms::DateText(h.strDateConfMaj); }},
};

// One row; a failed address conversion only clears its cell and makes the result False. A hub
// without status or town stops the work.
bool appendRow(platform::FlexGrid* grid, const GridColumnMap& columns, const Hub& hub, bool& result,
               colErreurs& errors, vb::Err* err)
{
    // Checked before a cell is written, because the code below dereferences all three: the
    // equipment in the column table, the status and the town in their own cells.
    const EquipementRef& equipment = hub.Equipement();
    if (!equipment || !equipment->Statut || !equipment->Commune) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    // The row is assembled apart from the grid and handed over at the end, so an early return
    // leaves no half-filled row. Rows of earlier hubs stay.
    GridRowImage row(columns);
    QString address;
    if (!GridRowImage::AddressText(hub.strAdresseRadio(), address, errors)) result = false;
    if (!row.Set("EQP_ADRESSE_RADIO", address, err)) return false;
    if (!row.Set("STA_LIBELLE", equipment->Statut->strStatutLibelle, err)) return false;
    if (!row.Set("COM_LIBELLE", equipment->Commune->strCommuneLibelle, err)) return false;
    for (const Column& column : kColumns)
        if (!row.Set(column.name, column.text(hub, *equipment), err)) return false;
    grid->AddRow(row.Cells());
    return true;
}

// The ids of the hubs that end a network path, read once for all of them; False when the read
// failed (it has shown its own message).
bool pathEnds(const QList<HubRef>& hubs, QSet<qint32>& ends)
{
    QVariantList ids;
    ids.reserve(hubs.size());
    for (const HubRef& hub : hubs)
        ids.append(hub->lngEquipementId());
    QVariantList held;
    if (!clsDBOperator().ReadValuesHeld(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_MFX_EQP_ID"),
                                        ids, held))
        return false;
    // The set is added to and not cleared, so a caller passes an empty one. Several paths ending
    // at the same hub leave one id.
    for (const QVariant& id : held)
        ends.insert(id.toInt());
    return true;
}

// A missing collection reads as an empty list. Both callers test for that and skip the database
// read.
QList<HubRef> rootHubs()
{
    const auto hubs = mdlFunctions::Nodarras();
    return hubs ? hubs->NewEnum() : QList<HubRef>();
}

// The combos and the tree are checked before the grid is touched; then the old rows go and the
// grid stays hidden while rows, nodes and combo entries are added. A false return after the hiding
// leaves it invisible, and the caller shows it again through recordFailure.
bool fillRoots(platform::FlexGrid* grid, const FilterCombos& combos, platform::TreeView* tree,
               const ToolbarRefresh& refreshToolbar, bool& result, colErreurs& errors, vb::Err* err)
{
    // The same three combos in two orders: the first serves for checking and filling, the second
    // for the final selection. After a failure midway, the order decides which combos were already
    // handled.
    const QList<platform::ImageCombo*> repeaterFirst = {
        combos.cmbRepConcentrateursList, combos.cmbFlowConcentrateursList, combos.cmbHubsConcentrateursList};
    const QList<platform::ImageCombo*> flowFirst = {
        combos.cmbFlowConcentrateursList, combos.cmbRepConcentrateursList, combos.cmbHubsConcentrateursList};
    for (platform::ImageCombo* combo : repeaterFirst)
        if (!combo) err->raise(vb::errObjectNotSet);
    if (!tree) err->raise(vb::errObjectNotSet);
    if (*err) return false;
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor || !EmptyDataRows(grid, err)) return false;
    grid->setVisible(false);
    const QList<HubRef> roots = rootHubs();
    QSet<qint32> ends;
    // Without the path ends every hub would pass for a root, so a failed look-up ends the fill.
    // Returning true with result false makes the public function return false without adding a
    // second error. Since recordFailure does not run then, the grid has to be shown here.
    if (!roots.isEmpty() && !pathEnds(roots, ends)) {
        result = false;
        grid->setVisible(true);
        return true; // the look-up has shown its own message
    }
    const GridColumnMap columns(*descriptor);
    for (const HubRef& hub : roots) {
        // With hubs 4, 7 and 9 of which 7 ends a path, 4 and 9 get a row and a tree node, while
        // the combos below receive all three. A node that cannot be added clears result and the
        // loop goes on.
        if (!ends.contains(hub->lngEquipementId())) {
            if (!appendRow(grid, columns, *hub, result, errors, err)) return false;
            if (!mdlTreeViewFonctions::TreeViewAddNodarra(*tree, hub, kRootOnly, errors)) result = false;
        }
        const QString key = mdlCollectionsFunctions::MakeCollectionKey(hub->lngEquipementId());
        for (platform::ImageCombo* combo : repeaterFirst)
            if (!combo->AddItem(0, key, hub->Equipement()->strNom, QString(), err)) return false;
    }
    SizeColumns(grid, true, 3, 2);
    grid->setVisible(true);
    // The callback may be empty. Its failure is shown at once and leaves the return value alone;
    // errors also holds whatever was gathered earlier in this call.
    if (refreshToolbar && !refreshToolbar(errors)) core::ShowErrors(errors);
    for (platform::ImageCombo* combo : flowFirst)
        if (!combo->SetSelectedItem(1, err)) return false;
    return true;
}

// The hub behind an equipment face; empty for any other device.
HubRef hubOf(const EquipementRef& equipment)
{
    return equipment ? equipment->OwnerHub() : nullptr;
}

// Holds each hub once, keyed by its equipment id. A null hub is ignored, so the outcome of hubOf
// can be passed in unchecked.
class WorkingSet
{
public:
    void insert(const HubRef& hub)
    {
        if (!hub) return;
        const QString key = mdlCollectionsFunctions::MakeCollectionKey(hub->lngEquipementId());
        // The test relies on Insert filing the hub under this same key.
        if (mdlCollectionsFunctions::ExistsInCollection(&m_hubs, key)) return;
        m_hubs.Insert(hub);
    }
    // Every hop is offered and hubOf drops the devices that are no hubs: hops over hub 12, a
    // repeater and hub 12 again add one hub.
    void insertRelays(const clsCheminReseau& path)
    {
        if (!path.CheminRepeteurs) return;
        for (const auto& hop : path.CheminRepeteurs->NewEnum())
            insert(hubOf(hop->objEquipement()));
    }
    QList<HubRef> hubs() const { return m_hubs.NewEnum(); }

private:
    colNodarrasBD m_hubs;
};

QList<std::shared_ptr<clsCheminReseau>> pathsOf(const std::shared_ptr<colCheminReseaux>& paths)
{
    return paths ? paths->NewEnum() : QList<std::shared_ptr<clsCheminReseau>>();
}

// A path that ends at hub 5 and relays through hub 8 gives both, or 8 alone with relaysOnly. Hub 5
// can still come in then, if it relays on another path.
void collectOfRoot(WorkingSet& set, const std::shared_ptr<colCheminReseaux>& paths, bool relaysOnly)
{
    for (const auto& path : pathsOf(paths)) {
        if (!relaysOnly) set.insert(hubOf(path->EquipementFinal()));
        set.insertRelays(*path);
    }
}

// The root hubs are left out when the look-up of the path ends fails.
void collectUnassigned(WorkingSet& set, const std::shared_ptr<colCheminReseaux>& paths, bool relaysOnly)
{
    // Unlike in collectOfRoot, the end devices of the paths are not added; the hubs that end no
    // path take their place.
    if (!relaysOnly) {
        const QList<HubRef> roots = rootHubs();
        QSet<qint32> ends;
        if (!roots.isEmpty() && pathEnds(roots, ends))
            for (const HubRef& hub : roots)
                if (!ends.contains(hub->lngEquipementId())) set.insert(hub);
    }
    for (const auto& path : pathsOf(paths))
        set.insertRelays(*path);
}

bool fillHubs(platform::FlexGrid* grid, const QList<HubRef>& hubs, const ToolbarRefresh& refreshToolbar,
              bool& result, colErreurs& errors, vb::Err* err)
{
    // An empty list counts as success and leaves visibility, column widths, selection and toolbar
    // as they are.
    if (hubs.isEmpty()) return true;
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor) return false;
    grid->setVisible(false);
    const GridColumnMap columns(*descriptor);
    for (const HubRef& hub : hubs)
        if (!appendRow(grid, columns, *hub, result, errors, err)) return false;
    SizeColumns(grid, true, 3, 2);
    if (!mdlFunctions::FlexGridRestoreSelection(grid, false, err)) return false;
    grid->setVisible(true);
    if (refreshToolbar && !refreshToolbar(errors)) core::ShowErrors(errors);
    return true;
}

// The common end of both public functions when the work stops. A step may return false without
// setting err, so a general error is raised then to give the entry a cause.
void recordFailure(platform::FlexGrid* grid, vb::Err& err, const QString& procedure, colErreurs& errors)
{
    if (grid) grid->setVisible(true);
    if (!err) err.raise(vb::errObjectNotSet);
    errors.AddRuntime(err, kMdlScreenFunctionsModule, procedure);
}

} // namespace

bool DisplayAllRootsNodarras(platform::FlexGrid* grid, const FilterCombos& combos, platform::TreeView* tree,
                             const ToolbarRefresh& refreshToolbar, colErreurs& errors)
{
    bool result = true;
    vb::Err err;
    if (fillRoots(grid, combos, tree, refreshToolbar, result, errors, &err)) return result;
    recordFailure(grid, err, QStringLiteral("DisplayAllRootsNodarras"), errors);
    return false;
}

// The root id is merely compared with zero and filters nothing, so the paths passed in must
// already be those of that root. With id 0 and no forcePaths, the hubs that end no path are listed
// along with the relays.
bool DisplayAllNodarras(platform::FlexGrid* grid, qint32 rootId,
                        const std::shared_ptr<colCheminReseaux>& paths, const ToolbarRefresh& refreshToolbar,
                        colErreurs& errors, bool forcePaths, bool relaysOnly)
{
    bool result = true;
    vb::Err err;
    QWidget* form = grid ? grid->window() : nullptr;
    // The cursor is set on the whole window, and no return stands between here and unsetCursor, so
    // failure restores it too.
    if (form) form->setCursor(Qt::WaitCursor);
    // Emptied here because fillHubs leaves early on an empty list, which would otherwise keep the
    // previous rows on screen.
    bool done = EmptyDataRows(grid, &err);
    if (done) {
        WorkingSet set;
        if (rootId != 0 || forcePaths)
            collectOfRoot(set, paths, relaysOnly);
        else
            collectUnassigned(set, paths, relaysOnly);
        done = fillHubs(grid, set.hubs(), refreshToolbar, result, errors, &err);
    }
    if (form) form->unsetCursor();
    if (done) return result;
    recordFailure(grid, err, QStringLiteral("DisplayAllNodarras"), errors);
    return false;
}

} // namespace mdlScreenFunctions
