/*
 * Translates between the plain tree items and keys that the model layer handles and the nodes of
 * the main window's network tree. Each item is first resolved to a node of that tree, and the
 * changes to a node's look are skipped when the result is empty.
 */
#include "mainwindow/NetworkTreeDisplayMainWindow.h"

#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/ui/TreeView.h"

namespace {

// A node of another tree, or of a window that is gone, is nobody's here.
platform::TreeNode nodeOf(const frmParameters* frm, QTreeWidgetItem* item)
{
    return frm && frm->treEquipements ? frm->treEquipements->NodeOf(item) : platform::TreeNode();
}

} // namespace

NetworkTreeDisplayMainWindow::NetworkTreeDisplayMainWindow(frmParameters* frm) : m_frm(frm) {}

QString NetworkTreeDisplayMainWindow::KeyOf(QTreeWidgetItem* node)
{
    return nodeOf(m_frm, node).Key();
}

QTreeWidgetItem* NetworkTreeDisplayMainWindow::ItemOf(const QString& key)
{
    return m_frm && m_frm->treEquipements ? m_frm->treEquipements->Node(key).Item() : nullptr;
}

void NetworkTreeDisplayMainWindow::SetNodeBold(QTreeWidgetItem* node, bool bold)
{
    platform::TreeNode n = nodeOf(m_frm, node);
    if (n) n.SetBold(bold);
}

void NetworkTreeDisplayMainWindow::EnsureNodeVisible(QTreeWidgetItem* node)
{
    platform::TreeNode n = nodeOf(m_frm, node);
    if (n) n.EnsureVisible();
}

void NetworkTreeDisplayMainWindow::SelectNode(QTreeWidgetItem* node)
{
    const platform::TreeNode n = nodeOf(m_frm, node);
    // A node that is not empty proves that the window and its tree exist, since nodeOf gives an
    // empty one otherwise; m_frm therefore needs no further check here.
    if (n) m_frm->treEquipements->SetSelectedItem(n);
}

bool NetworkTreeDisplayMainWindow::InitBtnModeNetworkState(colErreurs& errors)
{
    return mdlScreenFunctions::InitBtnModeNetworkState(m_frm, errors);
}
