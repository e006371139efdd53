/*
 * Lists the hubs at or beyond the node selected in the tree, walking the paths one by one. For
 * each path listPath picks the end hub and then the relays past the node, and DisplayNQZInGrid
 * writes each as a row and records its own failure, so one bad row does not stop the others. The
 * relays dictionary is shared by all paths of a call and keeps a relay from being listed twice;
 * end hubs are not checked against it, so a hub ending two listed paths gets two rows.
 */
#include "grids/GridRowImage.h"
#include "grids/RSSICells.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"

#include "core/colErreurs.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsFlexGrid.h"
#include "model/clsNodarraDB.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/OrderedDictionary.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

namespace mdlScreenFunctions {

namespace {

const QString kModule = QStringLiteral("mdlScreenFunctions");
constexpr int kMdlScreenFunctionsNQZOnTreeRouteCells = 3;
const char* const kMdlScreenFunctionsNQZOnTreeRouteColumns[kMdlScreenFunctionsNQZOnTreeRouteCells] = {
    "REPETEUR1", "REPETEUR2", "REPETEUR3"};

using MdlScreenFunctionsNQZOnTreeHubRef = std::shared_ptr<clsNodarraDB>;

// Null means that the equipment is missing or is no hub; listPath passes over both alike.
MdlScreenFunctionsNQZOnTreeHubRef mdlScreenFunctionsNQZOnTreeHubOf(const EquipementRef& equipment)
{
    return equipment ? equipment->OwnerHub() : nullptr;
}

bool isNode(const EquipementRef& equipment, const platform::TreeNode& node)
{
    return equipment && node.Key() == mdlCollectionsFunctions::MakeCollectionKey(equipment->lngEquipementId);
}

// Whether hop n (from 1) or one before it holds the hub itself.
bool hubAtOrBefore(const QList<CheminRepeteurRef>& hops, int n, qint32 hubId)
{
    // n counts from 1 and k from 0, so n = 2 looks at the first two hops. The caller must make
    // sure that the path has at least n hops.
    for (int k = 0; k < n; ++k) {
        const EquipementRef device = hops.at(k)->objEquipement();
        if (device && device->lngEquipementId == hubId) return true;
    }
    return false;
}

bool writeRow(platform::FlexGrid* grid, const MdlScreenFunctionsNQZOnTreeHubRef& hub,
              const clsCheminReseau& path, float rssi, const QString& rssiDate, colErreurs& errors,
              vb::Err* err)
{
    // Looked up for every row, because DisplayNQZInGrid can also be called on its own for a single
    // hub.
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor) return false;
    const EquipementRef equipment = hub ? hub->Equipement() : nullptr;
    // A null hub ends here too, since its equipment is then null. Nothing has been added to the
    // grid yet.
    if (!equipment || !equipment->Statut) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    const GridColumnMap columns(*descriptor);
    GridRowImage row(columns);
    QString address;
    // A failed conversion only leaves its cell empty: the row is still whole.
    GridRowImage::AddressText(hub->strAdresseRadio(), address, errors);
    if (!row.Set("EQP_ID", GridRowImage::IntegerText(hub->lngEquipementId()), err) ||
        !row.Set("EQP_ADRESSE_RADIO", address, err) ||
        !row.Set("STA_LIBELLE", equipment->Statut->strStatutLibelle, err) ||
        !row.Set("EQP_NOM", equipment->strNom, err))
        return false;
    const QList<CheminRepeteurRef> hops =
        path.CheminRepeteurs ? path.CheminRepeteurs->NewEnum() : QList<CheminRepeteurRef>();
    for (int n = 1; n <= kMdlScreenFunctionsNQZOnTreeRouteCells; ++n) {
        // The route stops where it reaches the hub itself: for hops A, B, C and hub B the cells
        // are A, empty, empty. A hub that only ends the path shows up to three hops. The size is
        // tested first because hubAtOrBefore does not check it.
        QString text;
        if (hops.size() >= n && !hubAtOrBefore(hops, n, hub->lngEquipementId()))
            if (const EquipementRef device = hops.at(n - 1)->objEquipement())
                GridRowImage::AddressText(device->strAdresseRadio(), text, errors);
        if (!row.Set(kMdlScreenFunctionsNQZOnTreeRouteColumns[n - 1], text, err)) return false;
    }
    float percent = 0;
    // The signal comes from the caller, as an end hub takes it from the path and a relay from its
    // hop. The third value is 0 where the end-module list passes the module's sinInterRSSI.
    if (!RSSICells::Write(row, {rssi, hub->strAdresseRadio(), 0, rssiDate}, percent, err)) return false;
    const struct
    {
        const char* name;
        QString text;
    } cells[] = {
        {"NUMVOIE", equipment->strNumeroVoie},
        {"ADRESSE", equipment->strAdresse},
        {"CODEPOSTAL", equipment->strCodePostal},
        {"COMMUNE", equipment->Commune ? equipment->Commune->strCommuneLibelle : QString()},
    };
    for (const auto& cell : cells)
        if (!row.Set(cell.name, cell.text, err)) return false;
    grid->AddRow(row.Cells());
    SizeColumns(grid, true, 3, 2);
    // A cell that cannot be coloured stays as it is; the row is written.
    bool coloured = true;
    return RSSICells::Colour(grid, columns, percent, coloured, errors, err);
}

// The hubs of one path at or beyond the node at level: the end hub first, then the relays in hop
// order, each relay once a call.
void listPath(platform::FlexGrid* grid, const clsCheminReseau& path, const platform::TreeNode& node,
              qint16 level, platform::OrderedDictionary& relays, bool& result, colErreurs& errors)
{
    const QList<CheminRepeteurRef> hops =
        path.CheminRepeteurs ? path.CheminRepeteurs->NewEnum() : QList<CheminRepeteurRef>();
    if (const MdlScreenFunctionsNQZOnTreeHubRef end =
            mdlScreenFunctionsNQZOnTreeHubOf(path.EquipementFinal())) {
        // At level 1 the end hub of every path is listed. Deeper, the node must be the hop at
        // index level - 2: level 3 needs at least two hops and compares the second.
        const bool listed = level == 1 || (path.CheminRepeteurs && hops.size() >= level - 1 &&
                                           isNode(hops.at(level - 2)->objEquipement(), node));
        if (listed) result = DisplayNQZInGrid(grid, end, path, path.sinRSSIMf, path.strDateRSSIMajMf, errors);
    }
    if (!path.CheminRepeteurs) return;
    bool met = false;
    // Raised before use, so the first hop has level 2, the same count as the node's route
    // position.
    qint16 hopLevel = 1;
    for (const CheminRepeteurRef& hop : hops) {
        // Counted before the test for equipment, so an empty hop still takes up its level and
        // those after it keep theirs.
        ++hopLevel;
        const EquipementRef equipment = hop->objEquipement();
        if (!equipment) continue;
        const MdlScreenFunctionsNQZOnTreeHubRef relay = mdlScreenFunctionsNQZOnTreeHubOf(equipment);
        // Only hops past the node qualify, and only if the path really went through it. With the
        // node at level 3 and hops A, B, C, hop B sets met and C at level 4 is listed; at level 1
        // every relay qualifies without met.
        const bool candidate = hopLevel > level && relay && (met || level == 1);
        if (hopLevel == level && isNode(equipment, node)) met = true;
        if (!candidate) continue;
        const QString id = QString::number(relay->lngEquipementId());
        if (relays.Exists(id)) continue;
        // Entered before the row is written, so a relay whose row fails is not tried again on a
        // later path.
        relays.Add(id, QVariant());
        result = DisplayNQZInGrid(grid, relay, path, hop->sinRSSI, hop->strDateRSSIMAJ, errors);
    }
}

} // namespace

// Turns a failure of writeRow into a recorded error and false, so callers need no error object of
// their own.
bool DisplayNQZInGrid(platform::FlexGrid* grid, const std::shared_ptr<clsNodarraDB>& hub,
                      const clsCheminReseau& path, float rssi, const QString& rssiDate, colErreurs& errors)
{
    vb::Err err;
    if (writeRow(grid, hub, path, rssi, rssiDate, errors, &err)) return true;
    errors.AddRuntime(err, kModule, QStringLiteral("DisplayNQZInGrid"));
    return false;
}

bool DisplayNQZOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                   const platform::TreeNode& node, colErreurs& errors)
{
    vb::Err err;
    const bool viewer = RSSICells::IsViewerNode(node);
    const qint16 level = RSSICells::RoutePosition(node);
    // Comes before the tests on the node and the paths, so the rows of the previous selection go
    // even when nothing new is listed.
    if (!EmptyDataRows(grid, &err)) {
        errors.AddRuntime(err, kModule, QStringLiteral("DisplayNQZOnTreeViewSelection"));
        return false;
    }
    // A viewer node lists no hubs; the emptied grid is its whole result and counts as success.
    if (viewer) return true;
    if (!paths) {
        RSSICells::SetBusy(grid, false);
        return true;
    }
    grid->setVisible(false);
    RSSICells::SetBusy(grid, true);
    // Each row's result replaces the one before: only the last hub listed decides.
    bool result = true;
    // Lives for one call only, so each new selection starts with no relay marked as listed.
    platform::OrderedDictionary relays;
    for (const auto& path : paths->NewEnum())
        listPath(grid, *path, node, level, relays, result, errors);
    // The outcome is kept and tested only after the grid is visible and no longer busy, so both
    // exits leave it in that state.
    const bool numbered = mdlFunctions::FlexGridRestoreSelection(grid, false, &err);
    grid->setVisible(true);
    RSSICells::SetBusy(grid, false);
    if (numbered) return result;
    errors.AddRuntime(err, kModule, QStringLiteral("DisplayNQZOnTreeViewSelection"));
    return false;
}

} // namespace mdlScreenFunctions
