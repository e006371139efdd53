#pragma once
// Stands in for the main window's table of operations: the node tests answer from the key sets
// given, CheckNodeType and the owning hub or root are worked out as the tree does, the grids' marks
// and the devices of their marked rows are what the test gives, and a reader named in failing
// adds a record and fails; the dates' label is only listed. Every call is listed. Installed for its own
// lifetime.
#include "InstalledSeam.h"

#include "core/colErreurs.h"
#include "mainwindow/MainWindowOperations.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "platform/KeyedList.h"
// Complete here for every test file: the set of marked grids below hashes a grid pointer by the
// overloads its type makes visible, so a file that sees the full type and one that does not would
// hash the same grid differently.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>

namespace testsupport {

class FakeMainWindowOperations : public MainWindowOperations
{
public:
    FakeMainWindowOperations() = default;
    FakeMainWindowOperations(const FakeMainWindowOperations&) = delete;
    FakeMainWindowOperations& operator=(const FakeMainWindowOperations&) = delete;

    bool NodeIsModari(const QString& key) override { return log("NodeIsModari", modari.contains(key)); }
    bool NodeIsKubra(const QString& key) override { return log("NodeIsKubra", kubra.contains(key)); }
    bool NodeIsTeloma(const QString& key) override { return log("NodeIsTeloma", teloma.contains(key)); }
    bool CheckNodeType(const QString& key, const colModulesFinaux* collection,
                       const QString& modelName) override
    {
        const auto device = collection ? collection->Item(key) : nullptr;
        return log("CheckNodeType",
                   device && mdlFunctions::GetModuleTypeName(device->strAdresseRadio()) == modelName);
    }
    bool CheckNodeType(const QString& key, const colRepeteurs* collection, const QString& modelName) override
    {
        const auto device = collection ? collection->Item(key) : nullptr;
        return log("CheckNodeType",
                   device && mdlFunctions::GetModuleTypeName(device->strAdresseRadio()) == modelName);
    }
    platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode& node) override
    {
        calls.append(QStringLiteral("TreeViewGetNodarraNode"));
        platform::TreeNode walk = node;
        while (walk.Parent()) {
            walk = walk.Parent();
            if (walk.Tag() == QLatin1String("NODARRA")) break;
        }
        return walk;
    }

    bool FlexGridHasSelectedObjects(platform::FlexGrid* grid) override
    {
        return log("FlexGridHasSelectedObjects", grid && marked.contains(grid));
    }
    platform::FlexGrid* GetEquipmentTypeGrid(QWidget*, vb::Err* err) override
    {
        calls.append(QStringLiteral("GetEquipmentTypeGrid"));
        if (err && typeGridError) *err = typeGridError;
        return typeGridError ? nullptr : equipmentTypeGrid;
    }
    bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid*, colConcentrateurs& result,
                                           colErreurs& errors) override
    {
        if (fails("FlexGridGetSelectedConcentrateurs", errors)) return false;
        for (const auto& concentrator : concentrators)
            result.Insert(concentrator);
        return true;
    }
    bool FlexGridGetSelRepeteurs(platform::FlexGrid*, std::shared_ptr<colRepeteurs>& result,
                                 colErreurs& errors) override
    {
        if (fails("FlexGridGetSelRepeteurs", errors)) return false;
        return fill(result, repeaters);
    }
    bool FlexGridGetSelModulesFinaux(platform::FlexGrid*, std::shared_ptr<colModulesFinaux>& result,
                                     colErreurs& errors) override
    {
        if (fails("FlexGridGetSelModulesFinaux", errors)) return false;
        return fill(result, modules);
    }
    bool FlexGridGetSelNodarras(platform::FlexGrid*, std::shared_ptr<colNodarrasBD>& result,
                                colErreurs& errors) override
    {
        if (fails("FlexGridGetSelNodarras", errors)) return false;
        return fill(result, hubs);
    }
    bool FlexGridGetSelRepeteursSynch(platform::FlexGrid*, std::shared_ptr<SynchDevices>& result,
                                      colErreurs& errors) override
    {
        if (fails("FlexGridGetSelRepeteursSynch", errors)) return false;
        return addSynch(result, synchRepeaters);
    }
    bool FlexGridGetSelModulesSynch(platform::FlexGrid*, std::shared_ptr<SynchDevices>& result,
                                    colErreurs& errors) override
    {
        if (fails("FlexGridGetSelModulesSynch", errors)) return false;
        return addSynch(result, synchModules);
    }

    // The mode tabs' and child windows' operations: each is listed; a name in failing adds a
    // record (an unload gives its error) and fails.
    bool TreeViewActiveNode(const platform::TreeNode& node, colErreurs& errors) override
    {
        activatedNodes.append(node.Key());
        return !fails("TreeViewActiveNode", errors);
    }
    bool EndDragnDrop(frmParameters*, colErreurs& errors) override { return !fails("EndDragnDrop", errors); }
    void cmbHubsConcentrateursList_Click(frmParameters*) override
    {
        calls.append(QStringLiteral("cmbHubsConcentrateursList_Click"));
    }
    void cmbFlowConcentrateursList_Click(frmParameters*) override
    {
        calls.append(QStringLiteral("cmbFlowConcentrateursList_Click"));
    }
    void cmbRepConcentrateursList_Click(frmParameters*) override
    {
        calls.append(QStringLiteral("cmbRepConcentrateursList_Click"));
    }
    void UnloadDataManagement(frmParameters*) override
    {
        calls.append(QStringLiteral("UnloadDataManagement"));
        if (duringUnloadDataManagement) duringUnloadDataManagement();
    }
    bool InitializeDataManagement(frmParameters*, colErreurs& errors) override
    {
        return !fails("InitializeDataManagement", errors);
    }
    bool ReloadDataManagement(frmParameters*, colErreurs& errors) override
    {
        return !fails("ReloadDataManagement", errors);
    }
    bool OpenImportExport(frmParameters*, qint16 mode, colErreurs& errors) override
    {
        importExportModes.append(mode);
        return !fails("OpenImportExport", errors);
    }
    bool UnloadImportExport(frmParameters*, vb::Err* err) override
    {
        return unload("UnloadImportExport", err);
    }
    bool UnloadSynchronizationWizard(frmParameters*, vb::Err* err) override
    {
        return unload("UnloadSynchronizationWizard", err);
    }
    bool UnloadRepeaterMode(frmParameters*, vb::Err* err) override
    {
        return unload("UnloadRepeaterMode", err);
    }

    // The keys of the nodes made active, the modes the XML window was opened in, and what runs
    // while the panels are unloaded.
    QStringList activatedNodes;
    QList<qint16> importExportModes;
    std::function<void()> duringUnloadDataManagement;

    void DisplayImportExportDates(frmParameters*) override
    {
        calls.append(QStringLiteral("DisplayImportExportDates"));
    }

    // Node tests, by collection key.
    QSet<QString> modari, kubra, teloma;
    // Grids with marked rows, and the grid the device-type choice shows (or an error 91 there).
    QSet<platform::FlexGrid*> marked;
    platform::FlexGrid* equipmentTypeGrid = nullptr;
    vb::Err typeGridError;
    // The devices of the marked rows, for every grid alike.
    QList<std::shared_ptr<clsConcentrateur>> concentrators;
    QList<std::shared_ptr<clsRepeteur>> repeaters;
    QList<std::shared_ptr<clsModuleFinal>> modules;
    QList<std::shared_ptr<clsNodarraDB>> hubs;
    // The radio addresses the synchronization readers find.
    QStringList synchRepeaters, synchModules;
    QSet<QString> failing; // readers that fail
    QStringList calls;

private:
    bool log(const char* call, bool answer)
    {
        calls.append(QString::fromLatin1(call));
        return answer;
    }
    bool fails(const char* call, colErreurs& errors)
    {
        const QString name = QString::fromLatin1(call);
        calls.append(name);
        if (!failing.contains(name)) return false;
        errors.Add(0, QStringLiteral("unreadable rows"), QStringLiteral("FakeMainWindowOperations"), name,
                   NowText());
        return true;
    }
    bool unload(const char* call, vb::Err* err)
    {
        const QString name = QString::fromLatin1(call);
        calls.append(name);
        if (!failing.contains(name)) return true;
        if (err) *err = vb::makeErr(vb::errObjectNotSet, QStringLiteral("window gone"));
        return false;
    }
    template <typename Collection, typename Item>
    static bool fill(std::shared_ptr<Collection>& result, const QList<Item>& items)
    {
        for (const auto& item : items) {
            if (!result) result = std::make_shared<Collection>();
            result->Insert(item);
        }
        return true;
    }
    static bool addSynch(std::shared_ptr<SynchDevices>& result, const QStringList& addresses)
    {
        if (!result) result = std::make_shared<SynchDevices>();
        for (const QString& address : addresses)
            if (!result->Contains(address)) result->Add(ObjectRef(), address);
        return true;
    }

    InstalledSeam<MainWindowOperations> m_installed{this};
};

} // namespace testsupport
