/*
 * Declares the overrides that answer the main window's network calls. The class adds no fields, so
 * what a call works on comes in with its arguments: a key, a node, a collection or the form, in
 * several cases with the caller's error list.
 */
#pragma once
// The network slice of the main window's operations as the network tree and the equipment lists
// answer it; src/app installs it at start-up.
#include "mainwindow/NetworkOperations.h"

class NetworkOperationsTree : public NetworkOperations
{
public:
    bool NodeIsModari(const QString& key) override;
    bool NodeIsKubra(const QString& key) override;
    bool NodeIsTeloma(const QString& key) override;
    // The two overloads differ only in the collection's type, so a bare nullptr is ambiguous: a
    // caller without a collection has to cast it.
    bool CheckNodeType(const QString& key, const colModulesFinaux* collection,
                       const QString& modelName) override;
    bool CheckNodeType(const QString& key, const colRepeteurs* collection, const QString& modelName) override;
    platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode& node) override;
    bool treEquipements_NodeClick(frmParameters* frm, const platform::TreeNode& node,
                                  colErreurs& errors) override;
    bool TreeViewActiveNode(const platform::TreeNode& node, colErreurs& errors) override;
    bool EndDragnDrop(frmParameters* frm, colErreurs& errors) override;
    bool DisplayFlexGridOncmbEquipmentChange(frmParameters* frm, const QString& equipmentType,
                                             colErreurs& errors) override;
    void cmbFlowConcentrateursList_Click(frmParameters* frm) override;
    void cmbRepConcentrateursList_Click(frmParameters* frm) override;
};
