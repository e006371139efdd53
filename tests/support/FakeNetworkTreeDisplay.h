#pragma once
// Stands in for the main window's side of the active node: shows the node on its own tree item
// (bold, parents expanded, selected) as the window would, and counts the toolbar refreshes.
// Installed for its own lifetime; it leaves no active node behind, so that no later test finds a
// node of a tree that is gone.
#include "InstalledSeam.h"

#include "model/NetworkTreeDisplay.h"
#include "model/mdlFunctions.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace testsupport {

class FakeNetworkTreeDisplay : public NetworkTreeDisplay
{
public:
    FakeNetworkTreeDisplay() = default;
    ~FakeNetworkTreeDisplay() override { mdlFunctions::ActiveNode = nullptr; }
    FakeNetworkTreeDisplay(const FakeNetworkTreeDisplay&) = delete;
    FakeNetworkTreeDisplay& operator=(const FakeNetworkTreeDisplay&) = delete;

    void SetNodeBold(QTreeWidgetItem* node, bool bold) override
    {
        QFont font = node->font(0);
        font.setBold(bold);
        node->setFont(0, font);
    }
    void EnsureNodeVisible(QTreeWidgetItem* node) override
    {
        for (QTreeWidgetItem* at = node->parent(); at; at = at->parent())
            at->setExpanded(true);
    }
    void SelectNode(QTreeWidgetItem* node) override
    {
        if (node->treeWidget()) node->treeWidget()->setCurrentItem(node);
    }
    bool InitBtnModeNetworkState(colErreurs&) override
    {
        ++toolbarRefreshes;
        return true;
    }

    int toolbarRefreshes = 0;

private:
    InstalledSeam<NetworkTreeDisplay> m_installed{this};
};

} // namespace testsupport
