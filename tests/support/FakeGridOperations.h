#pragma once
// Stands in for the grids' slice of the main window's operations: the grids' marks and the devices
// of their marked rows are what the test gives, and a reader named in failing adds a record and
// fails. Every reader's call is listed.
#include "FakeOperationsLog.h"

#include "mainwindow/GridOperations.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "platform/KeyedList.h"
// Complete here for every test file: the set of marked grids below hashes a grid pointer by the
// overloads its type makes visible, so a file that sees the full type and one that does not would
// hash the same grid differently.
#include "platform/ui/FlexGrid.h"

#include <QList>

namespace testsupport {

class FakeGridOperations : public GridOperations
{
public:
    explicit FakeGridOperations(FakeOperationsLog& log) : m_log(log) {}

    bool FlexGridHasSelectedObjects(platform::FlexGrid* grid) override
    {
        return m_log.log("FlexGridHasSelectedObjects", grid && marked.contains(grid));
    }
    platform::FlexGrid* GetEquipmentTypeGrid(QWidget*, vb::Err* err) override
    {
        m_log.calls.append(QStringLiteral("GetEquipmentTypeGrid"));
        if (err && typeGridError) *err = typeGridError;
        return typeGridError ? nullptr : equipmentTypeGrid;
    }
    bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid*, colConcentrateurs& result,
                                           colErreurs& errors) override
    {
        if (m_log.fails("FlexGridGetSelectedConcentrateurs", errors)) return false;
        for (const auto& concentrator : concentrators)
            result.Insert(concentrator);
        return true;
    }
    bool FlexGridGetSelRepeteurs(platform::FlexGrid*, std::shared_ptr<colRepeteurs>& result,
                                 colErreurs& errors) override
    {
        if (m_log.fails("FlexGridGetSelRepeteurs", errors)) return false;
        return fill(result, repeaters);
    }
    bool FlexGridGetSelModulesFinaux(platform::FlexGrid*, std::shared_ptr<colModulesFinaux>& result,
                                     colErreurs& errors) override
    {
        if (m_log.fails("FlexGridGetSelModulesFinaux", errors)) return false;
        return fill(result, modules);
    }
    bool FlexGridGetSelNodarras(platform::FlexGrid*, std::shared_ptr<colNodarrasBD>& result,
                                colErreurs& errors) override
    {
        if (m_log.fails("FlexGridGetSelNodarras", errors)) return false;
        return fill(result, hubs);
    }
    bool FlexGridGetSelRepeteursSynch(platform::FlexGrid*, std::shared_ptr<SynchDevices>& result,
                                      colErreurs& errors) override
    {
        if (m_log.fails("FlexGridGetSelRepeteursSynch", errors)) return false;
        return addSynch(result, synchRepeaters);
    }
    bool FlexGridGetSelModulesSynch(platform::FlexGrid*, std::shared_ptr<SynchDevices>& result,
                                    colErreurs& errors) override
    {
        if (m_log.fails("FlexGridGetSelModulesSynch", errors)) return false;
        return addSynch(result, synchModules);
    }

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

protected:
    FakeOperationsLog& m_log;

private:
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
};

} // namespace testsupport
