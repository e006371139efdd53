#include "app/MainWindowOperationsForwarder.h"

#include "grids/mdlFunctionsGridReaders.h"
#include "grids/mdlFunctionsGridSelection.h"
#include "grids/mdlScreenFunctionsGrids.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/ui/TreeView.h"

bool MainWindowOperationsForwarder::NodeIsModari(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsModari(key);
}

bool MainWindowOperationsForwarder::NodeIsKubra(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsKubra(key);
}

bool MainWindowOperationsForwarder::NodeIsTeloma(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsTeloma(key);
}

bool MainWindowOperationsForwarder::CheckNodeType(const QString& key, const colModulesFinaux* collection,
                                                  const QString& modelName)
{
    return mdlTreeViewFonctions::CheckNodeType(key, collection, modelName);
}

bool MainWindowOperationsForwarder::CheckNodeType(const QString& key, const colRepeteurs* collection,
                                                  const QString& modelName)
{
    return mdlTreeViewFonctions::CheckNodeType(key, collection, modelName);
}

platform::TreeNode MainWindowOperationsForwarder::TreeViewGetNodarraNode(const platform::TreeNode& node)
{
    return mdlTreeViewFonctions::TreeViewGetNodarraNode(node);
}

bool MainWindowOperationsForwarder::FlexGridHasSelectedObjects(platform::FlexGrid* grid)
{
    return mdlFunctions::FlexGridHasSelectedObjects(grid);
}

platform::FlexGrid* MainWindowOperationsForwarder::GetEquipmentTypeGrid(QWidget* frm, vb::Err* err)
{
    return mdlFunctions::GetEquipmentTypeGrid(frm, err);
}

bool MainWindowOperationsForwarder::FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid,
                                                                      colConcentrateurs& result,
                                                                      colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelectedConcentrateurs(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelRepeteurs(platform::FlexGrid* grid,
                                                            std::shared_ptr<colRepeteurs>& result,
                                                            colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelRepeteurs(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelModulesFinaux(platform::FlexGrid* grid,
                                                                std::shared_ptr<colModulesFinaux>& result,
                                                                colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelModulesFinaux(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelNodarras(platform::FlexGrid* grid,
                                                           std::shared_ptr<colNodarrasBD>& result,
                                                           colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelNodarras(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelRepeteursSynch(platform::FlexGrid* grid,
                                                                 std::shared_ptr<SynchDevices>& result,
                                                                 colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelRepeteursSynch(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelModulesSynch(platform::FlexGrid* grid,
                                                               std::shared_ptr<SynchDevices>& result,
                                                               colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelModulesSynch(grid, result, errors);
}

bool MainWindowOperationsForwarder::InitFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return mdlScreenFunctions::InitFlexGrids(grids, errors);
}
