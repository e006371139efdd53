/*
 * Turns what the user picked, a tree node or marked grid rows, into the device objects the toolbar
 * commands work on. A node's tag selects the collection and its key finds the device there. A grid
 * selection arrives as a variant of typed collections and is flattened into one list.
 */
#include "network/frmParametersNetworkToolbarSupport.h"

#include "grids/core/mdlFunctionsGridReaders.h"
#include "mainwindow/frmParameters.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctions.h"
#include "platform/ui/TreeView.h"

namespace networktoolbar {

using namespace mdlTreeViewFonctions;

// Without a window or its tree this gives an empty node, which DeviceOfNode turns into null.
platform::TreeNode ActiveNodeOf(const frmParameters* frm)
{
    return frm && frm->treEquipements ? frm->treEquipements->NodeOf(mdlFunctions::ActiveNode())
                                      : platform::TreeNode();
}

ObjectRef DeviceOfNode(const platform::TreeNode& node, bool withConcentrator)
{
    if (!node) return nullptr;
    const QString tag = node.Tag();
    const QString key = node.Key();
    if (tag == QLatin1String(kTagRepeteur)) return ItemOf(mdlFunctions::Repeteurs(), key);
    if (tag == QLatin1String(kTagModuleFinal)) return ItemOf(mdlFunctions::ModulesFinaux(), key);
    if (tag == QLatin1String(kTagNodarra)) return ItemOf(mdlFunctions::Nodarras(), key);
    if (tag == QLatin1String(kTagNodarraRep)) return ItemOf(mdlFunctions::NodarrasRep(), key);
    // A concentrator's node gives null unless asked for, as the level test does for its reference
    // device.
    if (withConcentrator && tag == QLatin1String(kTagConcentrateur))
        return ItemOf(mdlFunctions::Concentrateurs(), key);
    return nullptr;
}

QList<ObjectRef> DevicesOf(const SelectedDevices& selection)
{
    QList<ObjectRef> devices;
    std::visit(
        [&devices](const auto& collection) {
            // The empty alternative has no NewEnum, so it must drop out at compile time; like a
            // null collection, it adds nothing.
            if constexpr (!std::is_same_v<std::decay_t<decltype(collection)>, std::monostate>) {
                if (collection)
                    for (const auto& device : collection->NewEnum())
                        devices.append(device);
            }
        },
        selection);
    return devices;
}

bool ReadMarked(platform::FlexGrid* grid, qint32 kind, QList<ObjectRef>& devices, colErreurs& errors)
{
    SelectedDevices selection;
    const bool read = mdlFunctions::FlexGridGetSelEquipements(grid, kind, selection, errors);
    // Replaces the caller's list even after a failed read; the pairing goes by this list alone.
    devices = DevicesOf(selection);
    return read;
}

} // namespace networktoolbar
