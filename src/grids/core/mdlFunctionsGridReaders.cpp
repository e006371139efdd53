/*
 * Collects the devices behind a grid's marked rows, and finds a device's hop level and the grid of
 * a chosen device type. eachMarkedRow walks the rows and hands each key to a callback; readMarked
 * looks the key up in one or more model collections and inserts the device found. The
 * synchronization readers run a plain reader first, then filter its devices by type code. Errors
 * gather in a local vb::Err, which the public readers turn into a record.
 */
#include "grids/core/mdlFunctionsGridReaders.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/GridHost.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGridColumns.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "platform/KeyedList.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>

#include <algorithm>
#include <functional>

namespace mdlFunctions {

namespace {

const QString kMdlFunctionsGridReadersModule = QStringLiteral("mdlFunctions");
constexpr int kMarkCol = 3;
constexpr int kIdCol = 2;
// Rows 0 and 1 are the header row and the filter row.
constexpr int kFirstDataRow = 2;

// FlexGridGetSelEquipements takes the kind as a plain qint32, so callers may pass these numbers
// directly: they must keep their values.
enum Kind : qint32 { kConcentrateur = 1, kModuleFinal = 2, kRepeteur = 3, kNodarra = 4 };

// 0x66 as well: the network keys offer its synchronization and the wizard runs it, so a marked one
// is not left out of the work list.
constexpr qint32 kRepeaterSynchCodes[] = {0x50, 0x51, 0x56, 0x60,
                                          0x61, 0x65, 0x66, kTemporaryAddressTypeCode};
constexpr qint32 kModuleSynchCodes[] = {0x50, 0x51, 0x60};

// Gives false, so that a caller can record the error and fail in one return statement.
bool mdlFunctionsGridReadersFail(colErreurs& errors, const vb::Err& err, const char* procedure)
{
    errors.AddRuntime(err, kMdlFunctionsGridReadersModule, QString::fromLatin1(procedure));
    return false;
}

// Calls onMarked with the key (EQP_ID text) of every marked data row, in order, until it gives
// false.
bool eachMarkedRow(platform::FlexGrid* grid, vb::Err& err,
                   const std::function<bool(const QString&)>& onMarked)
{
    if (!grid) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // Set once before the loop, which then changes the row alone: CellBackColor reads the mark
    // column of each row.
    if (!grid->SetCol(kMarkCol, &err)) return false;
    for (int r = kFirstDataRow; r < grid->Rows(); ++r) {
        grid->SetRow(r);
        if (grid->CellBackColor() == 0) continue;
        // A callback that gives false must have filled err, because the readers build their record
        // from it.
        if (!onMarked(grid->TextMatrix(r, kIdCol))) return false;
    }
    return true;
}

// Null has two meanings: with err set, the collection itself is missing; without it, the key is
// unknown. Item gets no error object here, so an unknown key raises nothing.
template <typename Collection>
typename Collection::Ptr lookUp(const std::shared_ptr<Collection>& collection, const QString& key,
                                vb::Err& err)
{
    if (!collection) {
        err.raise(vb::errObjectNotSet);
        return nullptr;
    }
    return collection->Item(key);
}

// Adds the devices of the marked rows found in the sources, in order, to result (created at the
// first marked row when it is nothing).
template <typename Collection>
bool readMarked(platform::FlexGrid* grid, std::shared_ptr<Collection>& result,
                std::initializer_list<std::shared_ptr<Collection>> sources, vb::Err& err)
{
    return eachMarkedRow(grid, err, [&](const QString& key) {
        // Created before the lookup: marked rows whose devices are not found still leave an empty
        // collection rather than nothing.
        if (!result) result = std::make_shared<Collection>();
        for (const auto& source : sources) {
            const auto device = lookUp(source, key, err);
            if (err) return false;
            // The first source that holds the key wins and the later ones are not looked at, so a
            // row adds one device at most. A later source that is nothing is therefore an error
            // only for a key the earlier ones lack.
            if (device) return result->Insert(device, &err);
        }
        // A key found in no source is skipped and the walk goes on.
        return true;
    });
}

template <typename Collection>
bool readKind(platform::FlexGrid* grid, const std::shared_ptr<Collection>& source,
              SelectedEquipements& result, vb::Err& err)
{
    auto found = std::make_shared<Collection>();
    // Both pointers share one collection, so the devices inserted by the walk are in result even
    // when it stops half way. The count, not ok, decides whether result goes back to nothing.
    result = found;
    const bool ok = readMarked(grid, found, {source}, err);
    if (found->Count() == 0) result = std::monostate();
    return ok;
}

// The array's length is deduced, so one function serves both code tables. Code 0x56 takes part as
// a repeater but not as an end module.
template <std::size_t N> bool takesPart(const QString& address, const qint32 (&codes)[N])
{
    const qint32 code = GetTypeFromRadioAddress(address);
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

template <typename Collection, std::size_t N>
void addSynch(const std::shared_ptr<Collection>& found, const qint32 (&codes)[N], SynchDevices& result)
{
    if (!found) return;
    for (const auto& device : found->NewEnum()) {
        const QString address = device->strAdresseRadio();
        // When two devices have the same address, the first one stays. Add must not be reached for
        // an address already held, whether from this call or an earlier one.
        if (takesPart(address, codes) && !result.Contains(address)) result.Add(device, address);
    }
}

qint32 equipementIdOf(const ObjectRef& device)
{
    const EquipementRef equipement = mdlLorvane::EquipementOf(device);
    return equipement ? equipement->lngEquipementId : 0;
}

} // namespace

bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid, colConcentrateurs& result,
                                       colErreurs& errors)
{
    vb::Err err;
    const bool ok = eachMarkedRow(grid, err, [&](const QString& key) {
        const auto concentrator = lookUp(Concentrateurs(), key, err);
        // Every marked row of this grid is a concentrator: any other row is a fault of the grid.
        if (!concentrator && !err) err.raise(vb::errObjectNotSet);
        // The test of err comes first, so a null concentrator is never inserted.
        return !err && result.Insert(concentrator, &err);
    });
    return ok ? true : mdlFunctionsGridReadersFail(errors, err, "FlexGridGetSelectedConcentrateurs");
}

bool FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind, SelectedEquipements& result,
                               colErreurs& errors)
{
    vb::Err err;
    bool ok = true;
    // Cleared before the switch: an unknown kind then gives nothing and still succeeds, without a
    // record.
    result = std::monostate();
    switch (kind) {
    case kConcentrateur:
        ok = readKind(grid, Concentrateurs(), result, err);
        break;
    case kModuleFinal:
        ok = readKind(grid, ModulesFinaux(), result, err);
        break;
    case kRepeteur:
        ok = readKind(grid, Repeteurs(), result, err);
        break;
    case kNodarra:
        // Relaying hubs alone, whereas FlexGridGetSelNodarras searches the root hubs too.
        ok = readKind(grid, NodarrasRep(), result, err);
        break;
    default:
        break;
    }
    return ok ? true : mdlFunctionsGridReadersFail(errors, err, "FlexGridGetSelEquipements");
}

bool FlexGridGetSelModulesFinaux(platform::FlexGrid* grid, std::shared_ptr<colModulesFinaux>& result,
                                 colErreurs& errors)
{
    vb::Err err;
    return readMarked(grid, result, {ModulesFinaux()}, err)
               ? true
               : mdlFunctionsGridReadersFail(errors, err, "FlexGridGetSelModulesFinaux");
}

bool FlexGridGetSelNodarras(platform::FlexGrid* grid, std::shared_ptr<colNodarrasBD>& result,
                            colErreurs& errors)
{
    vb::Err err;
    // This is the order of search for each row, not the order of the result: a relaying hub in row
    // 2 still comes before a root hub in row 3.
    return readMarked(grid, result, {Nodarras(), NodarrasRep()}, err)
               ? true
               : mdlFunctionsGridReadersFail(errors, err, "FlexGridGetSelNodarras");
}

bool FlexGridGetSelRepeteurs(platform::FlexGrid* grid, std::shared_ptr<colRepeteurs>& result,
                             colErreurs& errors)
{
    vb::Err err;
    return readMarked(grid, result, {Repeteurs()}, err)
               ? true
               : mdlFunctionsGridReadersFail(errors, err, "FlexGridGetSelRepeteurs");
}

bool FlexGridGetSelRepeteursSynch(platform::FlexGrid* grid, std::shared_ptr<SynchDevices>& result,
                                  colErreurs& errors)
{
    if (!result) result = std::make_shared<SynchDevices>();
    std::shared_ptr<colRepeteurs> found;
    // The devices are read into a collection of this call's own. If the reading fails, those found
    // so far are dropped and result gains none of them.
    if (!FlexGridGetSelRepeteurs(grid, found, errors)) return false;
    addSynch(found, kRepeaterSynchCodes, *result);
    return true;
}

bool FlexGridGetSelModulesSynch(platform::FlexGrid* grid, std::shared_ptr<SynchDevices>& result,
                                colErreurs& errors)
{
    if (!result) result = std::make_shared<SynchDevices>();
    std::shared_ptr<colModulesFinaux> found;
    if (!FlexGridGetSelModulesFinaux(grid, found, errors)) return false;
    // result may already hold repeaters from FlexGridGetSelRepeteursSynch; the modules are added
    // after them.
    addSynch(found, kModuleSynchCodes, *result);
    return true;
}

bool FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level, colErreurs& errors)
{
    level = 0;
    if (!device) {
        errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidObject),
                           kMdlFunctionsGridReadersModule, QStringLiteral("FlexGridGetLevelRepeteur"));
        return false;
    }
    const bool repeater = bool(std::dynamic_pointer_cast<clsRepeteur>(device));
    // Any device that is not a clsRepeteur is looked for in the hub grid. A null grid is caught by
    // GridDescriptor::Of, which raises the error, so the loop below is not reached with one.
    platform::FlexGrid* grid = GridHost::Grid(repeater ? QStringLiteral("msgRepeteursAffectes")
                                                       : QStringLiteral("msgNodarrasAffectes"));
    vb::Err err;
    const auto descriptor = GridDescriptor::Of(grid, &err);
    // Each lookup runs only if the one before gave something, so a single test of first covers the
    // descriptor and both columns.
    const auto second =
        descriptor ? descriptor->colColumns->Item(QStringLiteral("REPETEUR2"), &err) : nullptr;
    const auto first = second ? descriptor->colColumns->Item(QStringLiteral("REPETEUR1"), &err) : nullptr;
    if (!first) return mdlFunctionsGridReadersFail(errors, err, "FlexGridGetLevelRepeteur");
    const double id = equipementIdOf(device);
    for (int r = kFirstDataRow; r < grid->Rows(); ++r) {
        double rowId = 0;
        // Each data row's id must read as a number, even in rows after the match: one that does
        // not fails the call.
        if (!vb::CDbl(QVariant(grid->TextMatrix(r, kIdCol)), rowId, &err))
            return mdlFunctionsGridReadersFail(errors, err, "FlexGridGetLevelRepeteur");
        if (rowId != id) continue;
        // REPETEUR2 is tested first because a row behind two repeaters has both columns filled:
        // both give 4, REPETEUR1 alone 3. There is no break, so if an id is listed twice the last
        // row decides.
        if (!grid->TextMatrix(r, second->intPosColumn, &err).isEmpty())
            level = 4;
        else if (!grid->TextMatrix(r, first->intPosColumn, &err).isEmpty())
            level = 3;
        else
            level = 2;
        // One test serves both reads above. level has been set by then, so it means something only
        // when the call gives true.
        if (err) return mdlFunctionsGridReadersFail(errors, err, "FlexGridGetLevelRepeteur");
    }
    return true;
}

platform::FlexGrid* GetEquipmentTypeGrid(QWidget* frm, vb::Err* err)
{
    const QComboBox* combo = frm ? frm->findChild<QComboBox*>(QStringLiteral("cmbEquipmentType")) : nullptr;
    if (!combo) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    static const struct
    {
        qint32 text;
        const char* grid;
    } kTypeGrids[] = {
        {10110, "msgFlowMetersAffectes"},
        {10111, "msgRepeteursAffectes"},
        {10112, "msgNodarrasAffectes"},
    };
    const QString shown = combo->currentText();
    // The choice is matched by its displayed text, not its index, so the combo's entries must come
    // from the same resource texts. The text of 10111 leads to msgRepeteursAffectes. Null without
    // an error can also mean that the window has no grid of that name.
    for (const auto& typeGrid : kTypeGrids)
        if (shown == mdlResources::GetResString(typeGrid.text))
            return frm->findChild<platform::FlexGrid*>(QString::fromLatin1(typeGrid.grid));
    return nullptr;
}

} // namespace mdlFunctions
