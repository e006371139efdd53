/*
 * Lists the relays that lie behind a chosen tree node on the network paths, each device once.
 * repeaterRows makes the function that handles one path, and the shared list code receives it
 * through kRepeaters. For each path, Filler::walk selects the hops that count and appendRow turns
 * each into a row with its signal level. The function keeps one Filler and one record of shown
 * ids, so a device met again on a later path is skipped too.
 */
#include "core/SharedTexts.h"
#include "grids/DeviceListFillers.h"
#include "grids/GridRowImage.h"
#include "grids/RSSICells.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"

#include "core/colErreurs.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsFlexGrid.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/OrderedDictionary.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

namespace mdlScreenFunctions {

namespace {

// The members a row shows of the relay: a repeater, or an end module that relays.
struct Relay
{
    // Points into the equipment it was read from, so it is valid while the caller holds that
    // equipment.
    const clsEquipement* device = nullptr;
    QString niveau, porte, cour, porteInterieure, codeEntree;
    float internal = 0;
};

// The initialiser goes by position and must follow the member order of Relay. Swapping two of the
// strings would still compile and put them in each other's columns.
template <typename Device> Relay relayOf(const Device& device)
{
    return {&device,
            device.strNiveau,
            device.strPorte,
            device.strCour,
            device.strPorteInterieure,
            device.strCodeEntree,
            device.sinInterRSSI};
}

// Hubs are filtered out earlier by walk; a device that is neither kind raises an error. The return
// value reads err, so err must be clear on entry.
bool readRelay(const EquipementRef& equipment, Relay& relay, vb::Err* err)
{
    if (const auto repeater = std::dynamic_pointer_cast<clsRepeteur>(equipment))
        relay = relayOf(*repeater);
    else if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(equipment))
        relay = relayOf(*module);
    else
        err->raise(vb::errNoSuchMember);
    return !*err;
}

// The index must lie within the list; appendRow tests the size first. A hop without a device gives
// an empty address.
QString hopAddress(const QList<CheminRepeteurRef>& hops, int index)
{
    const EquipementRef device = hops.at(index)->objEquipement();
    return device ? device->strAdresseRadio() : QString();
}

bool isShown(const QList<CheminRepeteurRef>& hops, int index, qint32 shownId)
{
    const EquipementRef device = hops.at(index)->objEquipement();
    return device && device->lngEquipementId == shownId;
}

class Filler
{
public:
    Filler(platform::FlexGrid* grid, const GridColumnMap& columns, colErreurs& errors)
        : m_grid(grid), m_columns(columns), m_errors(errors)
    {
    }

    // A failed conversion or colour only clears result; a failure stops the work (err).
    bool appendRow(const EquipementRef& equipment, const CheminRepeteurRef& hop,
                   const QList<CheminRepeteurRef>& hops, bool& result, vb::Err* err)
    {
        Relay relay;
        if (!readRelay(equipment, relay, err)) return false;
        const clsEquipement& device = *relay.device;
        // The status is required, whereas a missing town merely leaves its cell empty.
        if (!device.Statut) {
            err->raise(vb::errObjectNotSet);
            return false;
        }
        GridRowImage row(m_columns);
        const qint32 id = device.lngEquipementId;
        // The relays in front of the shown one. On hops A, B, C the row of A names none, B names
        // A, and C names A and B; a fourth hop would also name A and B. The size tests come first
        // because they keep the indexes valid.
        const bool front1 = hops.size() > 1 && !isShown(hops, 0, id);
        const bool front2 = hops.size() > 2 && !isShown(hops, 0, id) && !isShown(hops, 1, id);
        const struct
        {
            const char* name;
            bool shown;
            QString address;
        } addresses[] = {{"EQP_ADRESSE_RADIO", true, device.strAdresseRadio()},
                         {"REPETEUR1", front1, front1 ? hopAddress(hops, 0) : QString()},
                         {"REPETEUR2", front2, front2 ? hopAddress(hops, 1) : QString()}};
        // A cell that is not shown skips the conversion but is still written, with an empty text.
        for (const auto& cell : addresses) {
            QString text;
            if (cell.shown && !GridRowImage::AddressText(cell.address, text, m_errors)) result = false;
            if (!row.Set(cell.name, text, err)) return false;
        }
        const struct
        {
            const char* name;
            QString text;
        } cells[] = {
            {"EQP_ID", GridRowImage::IntegerText(id)},
            {"EQP_NOM", device.strNom},
            {"NUMVOIE", device.strNumeroVoie},
            {"ADRESSE", device.strAdresse},
            {"NIVEAU", relay.niveau},
            {"PORTE", relay.porte},
            {"COUR", relay.cour},
            {"PORTEINTERIEUR", relay.porteInterieure},
            {"CODEENTREE", relay.codeEntree},
            {"CODEPOSTAL", device.strCodePostal},
            {"COMMUNE", device.Commune ? device.Commune->strCommuneLibelle : QString()},
            {"STA_LIBELLE", device.Statut->strStatutLibelle},
        };
        for (const auto& cell : cells)
            if (!row.Set(cell.name, cell.text, err)) return false;
        float percent = 0;
        const RSSICells::Level level{hop->sinRSSI, device.strAdresseRadio(), relay.internal,
                                     hop->strDateRSSIMAJ};
        // Write sets percent along with the cells, and Colour works on the grid instead of the row
        // image, so it has to follow AddRow.
        if (!RSSICells::Write(row, level, percent, err)) return false;
        m_grid->AddRow(row.Cells());
        return RSSICells::Colour(m_grid, m_columns, percent, result, m_errors, err);
    }

    bool walk(const clsCheminReseau& path, qint16 nodePosition, const QString& nodeKey,
              platform::OrderedDictionary& shown, bool& result, vb::Err* err)
    {
        const QList<CheminRepeteurRef> hops = path.CheminRepeteurs->NewEnum();
        bool found = false;
        // Position 1 stands before all hops, so hops A, B, C sit at 2, 3, 4. For a node at 3 whose
        // key is B's, C alone is listed; for a node at 1, all three are candidates. If another
        // device sits at 3 on this path, nothing is listed from it.
        qint16 position = 1;
        for (const CheminRepeteurRef& hop : hops) {
            // Counted before the test for a device, so an empty hop still takes up its place and
            // later positions stay right.
            ++position;
            const EquipementRef equipment = hop->objEquipement();
            if (!equipment) continue;
            // Hubs that relay are left out here, since their equipment has an owner hub.
            const bool candidate =
                position > nodePosition && (found || nodePosition == 1) && !equipment->OwnerHub();
            if (position == nodePosition &&
                nodeKey == mdlCollectionsFunctions::MakeCollectionKey(equipment->lngEquipementId))
                found = true;
            if (!candidate) continue;
            const QString id = QString::number(equipment->lngEquipementId);
            if (shown.Exists(id)) continue;
            // The first place met wins: the front relays and signal level shown are those of that
            // path.
            shown.Add(id, QVariant());
            if (!appendRow(equipment, hop, hops, result, err)) return false;
        }
        return true;
    }

private:
    platform::FlexGrid* m_grid;
    // Columns and errors are held by reference and must outlive the function that repeaterRows
    // returns.
    const GridColumnMap& m_columns;
    colErreurs& m_errors;
};

// The relays behind the node on each path, each once at its first place.
devicelists::PathRows repeaterRows(platform::FlexGrid* grid, const GridColumnMap& columns,
                                   const platform::TreeNode& node, colErreurs& errors)
{
    // Position and key are copied out now, so the returned function does not depend on the node.
    const qint16 position = RSSICells::RoutePosition(node);
    const QString key = node.Key();
    const auto filler = std::make_shared<Filler>(grid, columns, errors);
    const auto shown = std::make_shared<platform::OrderedDictionary>();
    // The shared pointers let copies of this function use the same record of shown ids. A path
    // without hops counts as done.
    return [filler, shown, position, key](const clsCheminReseau& path, bool& result, vb::Err* err) {
        return !path.CheminRepeteurs || filler->walk(path, position, key, *shown, result, err);
    };
}

const devicelists::TreeNodeList kRepeaters{"DisplayRepOnTreeViewSelection", sharedtexts::kRepeatersType,
                                           false, repeaterRows};

} // namespace

bool DisplayRepOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                   const platform::TreeNode& node, colErreurs& errors)
{
    return devicelists::DisplayOnTreeViewSelection(grid, paths, node, errors, kRepeaters);
}

} // namespace mdlScreenFunctions
