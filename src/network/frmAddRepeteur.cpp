/*
 * Gives the shared device-choice dialog its object names and text ids, and fills its two grids
 * from the paths of the pseudo concentrator for unassigned devices.
 */
#include "network/frmAddRepeteur.h"

#include "core/colErreurs.h"
#include "model/clsConcentrateur.h"
#include "model/mdlFunctions.h"
#include "network/GridFillers.h"

namespace {
constexpr int kTextCaption = 800; // "List of unpaired devices"
constexpr int kTextLabel = 801;   // "List of unpaired devices:"
} // namespace

frmAddRepeteur::frmAddRepeteur()
    : DeviceChoiceDialog(QStringLiteral("frmAddRepeteur"), QStringLiteral("msgRepeteursNoAffected"),
                         QStringLiteral("msgFlowMetersNoAffected"), {kTextCaption, kTextLabel})
{
}

bool frmAddRepeteur::OpenWindow(colErreurs& errors)
{
    return Open(errors);
}

bool frmAddRepeteur::InitFlexGridContent(colErreurs& errors)
{
    const auto unassigned = mdlFunctions::UnassignedConcentrator();
    // Without that concentrator the fillers are handed null paths.
    const auto paths = unassigned ? unassigned->CheminsReseaux : nullptr;
    GridFillers& fillers = GridFillersOf();
    // The end modules are filled in only when the repeaters succeeded; Show then runs whatever the
    // result.
    const bool result = fillers.DisplayAllRepeteurs(msgRepeteursGrid, paths, errors) &&
                        fillers.DisplayAllModulesFinaux(msgFlowMetersGrid, paths, errors);
    Show(errors);
    return result;
}
