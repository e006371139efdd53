#pragma once
// What the global state needs of the main window when the active node of the network tree
// changes: the look of the nodes of treEquipements and the network toolbar's button states.
// The tree takes a node out of ActiveNode (setting another one or nothing) before it deletes it,
// so that every node handed here is still alive.
#include "platform/Seam.h"

class QTreeWidgetItem;
class colErreurs;

class NetworkTreeDisplay
{
public:
    virtual ~NetworkTreeDisplay();
    virtual void SetNodeBold(QTreeWidgetItem* node, bool bold) = 0;
    // Expands the node's parents and scrolls the tree to it.
    virtual void EnsureNodeVisible(QTreeWidgetItem* node) = 0;
    // Makes the node the tree's selected item.
    virtual void SelectNode(QTreeWidgetItem* node) = 0;
    // mdlScreenFunctions.InitBtnModeNetworkState on the main window.
    virtual bool InitBtnModeNetworkState(colErreurs& errors) = 0;
};
using NetworkTreeDisplaySeam = platform::Seam<NetworkTreeDisplay>;
