#pragma once
// The association dialog: the repeaters and end modules that hang under no concentrator and no
// root hub (the paths of the pseudo concentrator "Unassigned"), from which the user marks those to
// attach below the active node of the network tree. The main window's handler closes the dialog
// and moves the devices (DeviceChoiceDialog.h).
#include "network/DeviceChoiceDialog.h"

class frmAddRepeteur : public DeviceChoiceDialog
{
    Q_OBJECT
public:
    frmAddRepeteur();

    // Prepares, fills and shows the dialog modally; True once it has closed, False when it was not
    // opened (periodic polling on, or a grid that could not be filled).
    bool OpenWindow(colErreurs& errors);

    platform::FlexGrid* msgRepeteursNoAffected() const { return msgRepeteursGrid; }
    platform::FlexGrid* msgFlowMetersNoAffected() const { return msgFlowMetersGrid; }

protected:
    bool InitFlexGridContent(colErreurs& errors) override;
};
