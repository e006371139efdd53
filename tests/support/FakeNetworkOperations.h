#pragma once
// Stands in for the network slice of the main window's operations: the node tests answer from the
// key sets given, CheckNodeType and the owning hub or root are worked out as the tree does, and
// the active node, the drag's end and the lists' clicks are listed (a name in failing fails).
#include "FakeOperationsLog.h"

#include "mainwindow/NetworkOperations.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "platform/ui/TreeView.h"

namespace testsupport {

class FakeNetworkOperations : public NetworkOperations
{
public:
    explicit FakeNetworkOperations(FakeOperationsLog& log) : m_log(log) {}

    bool NodeIsModari(const QString& key) override { return m_log.log("NodeIsModari", modari.contains(key)); }
    bool NodeIsKubra(const QString& key) override { return m_log.log("NodeIsKubra", kubra.contains(key)); }
    bool NodeIsTeloma(const QString& key) override { return m_log.log("NodeIsTeloma", teloma.contains(key)); }
    bool CheckNodeType(const QString& key, const colModulesFinaux* collection,
                       const QString& modelName) override
    {
        const auto device = collection ? collection->Item(key) : nullptr;
        return m_log.log("CheckNodeType",
                         device && mdlFunctions::GetModuleTypeName(device->strAdresseRadio()) == modelName);
    }
    bool CheckNodeType(const QString& key, const colRepeteurs* collection, const QString& modelName) override
    {
        const auto device = collection ? collection->Item(key) : nullptr;
        return m_log.log("CheckNodeType",
                         device && mdlFunctions::GetModuleTypeName(device->strAdresseRadio()) == modelName);
    }
    platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode& node) override
    {
        m_log.calls.append(QStringLiteral("TreeViewGetNodarraNode"));
        platform::TreeNode walk = node;
        while (walk.Parent()) {
            walk = walk.Parent();
            if (walk.Tag() == QLatin1String("NODARRA")) break;
        }
        return walk;
    }
    bool TreeViewActiveNode(const platform::TreeNode& node, colErreurs& errors) override
    {
        activatedNodes.append(node.Key());
        return !m_log.fails("TreeViewActiveNode", errors);
    }
    bool EndDragnDrop(frmParameters*, colErreurs& errors) override
    {
        return !m_log.fails("EndDragnDrop", errors);
    }
    void cmbFlowConcentrateursList_Click(frmParameters*) override
    {
        m_log.calls.append(QStringLiteral("cmbFlowConcentrateursList_Click"));
    }
    void cmbRepConcentrateursList_Click(frmParameters*) override
    {
        m_log.calls.append(QStringLiteral("cmbRepConcentrateursList_Click"));
    }

    // Node tests, by collection key.
    QSet<QString> modari, kubra, teloma;
    // The keys of the nodes made active.
    QStringList activatedNodes;

protected:
    FakeOperationsLog& m_log;
};

} // namespace testsupport
