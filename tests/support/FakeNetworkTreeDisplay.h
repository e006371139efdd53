#pragma once
// Stands in for the main window's side of the active node: shows the node on its own tree item
// (bold, parents expanded, selected) as the window would, records each call with the node's text
// ("bold a", "plain a", "show a", "select a", "toolbar") and counts the toolbar refreshes, which
// fail with one record on demand.
// A node of a tree view is keyed as the view keys it, an item in no view by its text.
// Installed for its own lifetime; it leaves no active node behind, so that no later test finds a
// node of a tree that is gone.
#include "InstalledSeam.h"

#include "core/colErreurs.h"
#include "model/NetworkTreeDisplay.h"
#include "model/mdlFunctions.h"
#include "platform/ui/TreeView.h"

#include <QHash>
#include <QPointer>

#include <QStringList>

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace testsupport {

class FakeNetworkTreeDisplay : public NetworkTreeDisplay
{
public:
    FakeNetworkTreeDisplay() = default;
    // The active node let go without touching its item: a test's items may be gone before the display.
    ~FakeNetworkTreeDisplay() override { mdlFunctions::ActiveNode.Forget(); }
    FakeNetworkTreeDisplay(const FakeNetworkTreeDisplay&) = delete;
    FakeNetworkTreeDisplay& operator=(const FakeNetworkTreeDisplay&) = delete;

    QString KeyOf(QTreeWidgetItem* node) override
    {
        if (auto* view = qobject_cast<platform::TreeView*>(node->treeWidget())) {
            m_view = view;
            return view->NodeOf(node).Key();
        }
        m_loose.insert(node->text(0), node);
        return node->text(0);
    }
    QTreeWidgetItem* ItemOf(const QString& key) override
    {
        if (m_view)
            if (QTreeWidgetItem* item = m_view->Node(key).Item()) return item;
        return m_loose.value(key);
    }
    void SetNodeBold(QTreeWidgetItem* node, bool bold) override
    {
        calls << (bold ? QStringLiteral("bold ") : QStringLiteral("plain ")) + node->text(0);
        QFont font = node->font(0);
        font.setBold(bold);
        node->setFont(0, font);
    }
    void EnsureNodeVisible(QTreeWidgetItem* node) override
    {
        calls << QStringLiteral("show ") + node->text(0);
        for (QTreeWidgetItem* at = node->parent(); at; at = at->parent())
            at->setExpanded(true);
    }
    void SelectNode(QTreeWidgetItem* node) override
    {
        calls << QStringLiteral("select ") + node->text(0);
        if (node->treeWidget()) node->treeWidget()->setCurrentItem(node);
    }
    bool InitBtnModeNetworkState(colErreurs& errors) override
    {
        ++toolbarRefreshes;
        calls << QStringLiteral("toolbar");
        if (toolbarFails)
            errors.AddBusiness(QStringLiteral("no toolbar"), QStringLiteral("frmParameters"),
                               QStringLiteral("InitBtnModeNetworkState"));
        return !toolbarFails;
    }

    QStringList calls;
    int toolbarRefreshes = 0;
    bool toolbarFails = false;

private:
    QPointer<platform::TreeView> m_view;
    QHash<QString, QTreeWidgetItem*> m_loose;
    InstalledSeam<NetworkTreeDisplay> m_installed{this};
};

} // namespace testsupport
