#pragma once
// What the global state needs of the main window when the active node of the network tree
// changes: the look of the nodes of treEquipements and the network toolbar's button states.
// ActiveNode holds its node by key and finds its item here at each read, so that every node
// handed here is one of the tree's living items.
#include "platform/Seam.h"

#include <QString>

class QTreeWidgetItem;
class colErreurs;

class NetworkTreeDisplay
{
public:
    virtual ~NetworkTreeDisplay();
    // The key of one of the tree's nodes; empty for an item of no node of the tree.
    virtual QString KeyOf(QTreeWidgetItem* node) = 0;
    // The item of the tree's node with that key; null when the tree holds none.
    virtual QTreeWidgetItem* ItemOf(const QString& key) = 0;
    virtual void SetNodeBold(QTreeWidgetItem* node, bool bold) = 0;
    // Expands the node's parents and scrolls the tree to it.
    virtual void EnsureNodeVisible(QTreeWidgetItem* node) = 0;
    // Makes the node the tree's selected item.
    virtual void SelectNode(QTreeWidgetItem* node) = 0;
    // mdlScreenFunctions.InitBtnModeNetworkState on the main window.
    virtual bool InitBtnModeNetworkState(colErreurs& errors) = 0;
};
using NetworkTreeDisplaySeam = platform::Seam<NetworkTreeDisplay>;
