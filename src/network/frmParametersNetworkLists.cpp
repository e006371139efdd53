/*
 * Sets the device-type combo and shows the grid whose caption equals the given type. The controls
 * are checked before anything changes, so a missing one leaves the combo and the grids as they
 * were.
 */
#include "network/frmParametersNetworkLists.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "platform/VbError.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>

namespace frmParametersNetworkLists {

namespace {

const QString kFrmParametersModule = QStringLiteral("frmParameters");

} // namespace

bool DisplayFlexGridOncmbEquipmentChange(const AssignedGrids& controls, const QString& equipmentType,
                                         colErreurs& errors)
{
    if (!controls.cmbEquipmentType || !controls.msgFlowMetersAffectes || !controls.msgNodarrasAffectes ||
        !controls.msgRepeteursAffectes) {
        errors.AddRuntime(vb::makeErr(91), kFrmParametersModule,
                          QStringLiteral("DisplayFlexGridOncmbEquipmentChange"));
        return false;
    }
    // A combo that is not editable keeps its selection when no item has this text. The grids below
    // follow equipmentType, not what the combo ends up showing.
    if (controls.cmbEquipmentType->currentText() != equipmentType)
        controls.cmbEquipmentType->setCurrentText(equipmentType);
    // Captions are compared whole, in the current language; a text that equals none of the three
    // hides all the grids.
    controls.msgFlowMetersAffectes->setVisible(equipmentType ==
                                               mdlResources::GetResString(sharedtexts::kEndPoints));
    controls.msgNodarrasAffectes->setVisible(equipmentType == mdlResources::GetResString(sharedtexts::kHubs));
    controls.msgRepeteursAffectes->setVisible(equipmentType ==
                                              mdlResources::GetResString(sharedtexts::kRepeaters));
    return true;
}

} // namespace frmParametersNetworkLists
