#pragma once
// The network tree's and the equipment lists' slice of the main window's operations
// (MainWindowOperations.h), implemented in src/network.
#include "mainwindow/MainWindowOperations.h"

class QString;
class colModulesFinaux;
class colRepeteurs;
class frmParameters;

namespace platform {
class TreeNode;
} // namespace platform

class NetworkOperations
{
public:
    virtual ~NetworkOperations();

    // Whether the concentrator with this collection key is the PC radio modem, a box model or a
    // cellular gateway; False for a key that is no concentrator's.
    virtual bool NodeIsModari(const QString&) { return operationmissing::Report("NodeIsModari"); }
    virtual bool NodeIsKubra(const QString&) { return operationmissing::Report("NodeIsKubra"); }
    virtual bool NodeIsTeloma(const QString&) { return operationmissing::Report("NodeIsTeloma"); }
    // Whether the device with this key in the collection has exactly this model name.
    virtual bool CheckNodeType(const QString&, const colModulesFinaux*, const QString&)
    {
        return operationmissing::Report("CheckNodeType");
    }
    virtual bool CheckNodeType(const QString&, const colRepeteurs*, const QString&)
    {
        return operationmissing::Report("CheckNodeType");
    }
    // The nearest ancestor tagged "NODARRA", else the node's root (the node itself for a root).
    virtual platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode& node);
    // The network tree's click on a node: its paths loaded, the node made active.
    virtual bool treEquipements_NodeClick(frmParameters*, const platform::TreeNode&, colErreurs& errors)
    {
        return operationmissing::Report(errors, "treEquipements_NodeClick");
    }
    // Makes the node the network tree's active node (its device resolved, the network toolbar's
    // pairing buttons set).
    virtual bool TreeViewActiveNode(const platform::TreeNode&, colErreurs& errors)
    {
        return operationmissing::Report(errors, "TreeViewActiveNode");
    }
    // Ends a drag started from the network tree: the drag label hidden, DragAndDropInProcess cleared.
    virtual bool EndDragnDrop(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "EndDragnDrop");
    }
    // The network page's grid of assigned devices for the device type of that caption.
    virtual bool DisplayFlexGridOncmbEquipmentChange(frmParameters*, const QString&, colErreurs& errors)
    {
        return operationmissing::Report(errors, "DisplayFlexGridOncmbEquipmentChange");
    }
    // The click handlers of the end-module and repeater filter lists: each refills its grid and its
    // toolbar's buttons for the selected item, and shows what fails.
    virtual void cmbFlowConcentrateursList_Click(frmParameters*)
    {
        operationmissing::Report("cmbFlowConcentrateursList_Click");
    }
    virtual void cmbRepConcentrateursList_Click(frmParameters*)
    {
        operationmissing::Report("cmbRepConcentrateursList_Click");
    }
};

// The installed slice, or the stand-in that reports that none is.
NetworkOperations& NetworkOperationsOf();
