#pragma once
// The network page's lists of the main window frmParameters: which grid of assigned devices the
// device-type choice shows.
#include <QString>

class QComboBox;
class colErreurs;

namespace platform {
class FlexGrid;
}

namespace frmParametersNetworkLists {

// The assigned grids of the network page, as the device-type choice switches between them.
struct AssignedGrids
{
    QComboBox* cmbEquipmentType = nullptr;
    platform::FlexGrid* msgFlowMetersAffectes = nullptr;
    platform::FlexGrid* msgNodarrasAffectes = nullptr;
    platform::FlexGrid* msgRepeteursAffectes = nullptr;
};

// The combo shows equipmentType; each grid is visible exactly when equipmentType is its type's
// caption in the current language ("End-points", "Nodarras", "Repeaters"). A missing control is
// recorded (error 91) and gives False.
bool DisplayFlexGridOncmbEquipmentChange(const AssignedGrids& controls, const QString& equipmentType,
                                         colErreurs& errors);

} // namespace frmParametersNetworkLists
