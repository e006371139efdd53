#pragma once
// The dissociation dialog: the repeaters and end modules whose nodes hang directly below a node of
// the network tree (never deeper), from which the user marks those to put back under
// "Unassigned". Its grids bear the names of the main window's repeater and end-module lists and
// take their columns. The main window's handler closes the dialog and moves the devices
// (DeviceChoiceDialog.h).
#include "network/DeviceChoiceDialog.h"
#include "platform/ui/TreeView.h"

class frmRemoveEquipement : public DeviceChoiceDialog
{
    Q_OBJECT
public:
    frmRemoveEquipement();

    // Fills the grids from the node's children and shows the dialog modally; True once it has
    // closed, False when it was not opened (periodic polling on).
    bool OpenWindow(const platform::TreeNode& node, colErreurs& errors);
    // The devices of that kind (3 repeaters, 2 end modules) whose nodes are the node's children,
    // one row each in the grid. False when an address cannot be shown in its decimal form (the
    // rows are added all the same).
    bool DisplayAllEquipementToRemove(platform::FlexGrid* grid, qint16 kind, const platform::TreeNode& node,
                                      colErreurs& errors);

    platform::FlexGrid* msgRepeteurs() const { return msgRepeteursGrid; }
    platform::FlexGrid* msgFlowMeters() const { return msgFlowMetersGrid; }

protected:
    // A grid that cannot be filled is shown at once and leaves the next one empty; the dialog
    // still opens.
    bool InitFlexGridContent(colErreurs& errors) override;

private:
    platform::TreeNode m_node;
};
