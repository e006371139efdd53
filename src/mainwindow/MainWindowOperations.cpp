#include "mainwindow/MainWindowOperations.h"

#include "core/colErreurs.h"
#include "platform/ui/TreeView.h"

#include <cstdio>

MainWindowOperations::~MainWindowOperations() = default;

namespace {
bool missing(const char* procedure);
bool missing(colErreurs& errors, const char* procedure);
} // namespace

bool MainWindowOperations::InitFlexGrids(colFlexGrids&, colErreurs& errors)
{
    return missing(errors, "InitFlexGrids");
}

bool MainWindowOperations::DisplayFlexGridOncmbEquipmentChange(frmParameters*, const QString&,
                                                               colErreurs& errors)
{
    return missing(errors, "DisplayFlexGridOncmbEquipmentChange");
}

bool MainWindowOperations::DisplayAllConcentrateurs(frmParameters*, colErreurs& errors)
{
    return missing(errors, "DisplayAllConcentrateurs");
}

bool MainWindowOperations::DisplayAllRootsNodarras(frmParameters*, colErreurs& errors)
{
    return missing(errors, "DisplayAllRootsNodarras");
}

bool MainWindowOperations::treEquipements_NodeClick(frmParameters*, const platform::TreeNode&,
                                                    colErreurs& errors)
{
    return missing(errors, "treEquipements_NodeClick");
}

void MainWindowOperations::DisplayImportExportDates(frmParameters*)
{
    missing("DisplayImportExportDates");
}

bool MainWindowOperations::FlexGridClick(platform::FlexGrid*, colErreurs& errors)
{
    return missing(errors, "FlexGridClick");
}

bool MainWindowOperations::FlexGridRowClicked(platform::FlexGrid*, colErreurs& errors)
{
    return missing(errors, "FlexGridRowClicked");
}

bool MainWindowOperations::FlexGridDblClick(platform::FlexGrid*, colErreurs& errors)
{
    return missing(errors, "FlexGridDblClick");
}

void MainWindowOperations::UnloadDataManagement(frmParameters*)
{
    missing("UnloadDataManagement");
}

bool MainWindowOperations::InitializeDataManagement(frmParameters*, colErreurs& errors)
{
    return missing(errors, "InitializeDataManagement");
}

bool MainWindowOperations::ReloadDataManagement(frmParameters*, colErreurs& errors)
{
    return missing(errors, "ReloadDataManagement");
}

namespace {

const QString kModule = QStringLiteral("MainWindowOperations");

vb::Err notInstalled()
{
    return vb::makeErr(vb::errObjectNotSet, QStringLiteral("No main window operations are installed"));
}

bool missing(const char* procedure)
{
    std::fprintf(stderr, "no main window operations installed: %s\n", procedure);
    return false;
}

bool missing(colErreurs& errors, const char* procedure)
{
    errors.AddRuntime(notInstalled(), kModule, QString::fromLatin1(procedure));
    return false;
}

class NotInstalled final : public MainWindowOperations
{
public:
    bool NodeIsModari(const QString&) override { return missing("NodeIsModari"); }
    bool NodeIsKubra(const QString&) override { return missing("NodeIsKubra"); }
    bool NodeIsTeloma(const QString&) override { return missing("NodeIsTeloma"); }
    bool CheckNodeType(const QString&, const colModulesFinaux*, const QString&) override
    {
        return missing("CheckNodeType");
    }
    bool CheckNodeType(const QString&, const colRepeteurs*, const QString&) override
    {
        return missing("CheckNodeType");
    }
    platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode&) override
    {
        missing("TreeViewGetNodarraNode");
        return platform::TreeNode();
    }
    bool FlexGridHasSelectedObjects(platform::FlexGrid*) override
    {
        return missing("FlexGridHasSelectedObjects");
    }
    platform::FlexGrid* GetEquipmentTypeGrid(QWidget*, vb::Err* err) override
    {
        if (err) *err = notInstalled();
        return nullptr;
    }
    bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid*, colConcentrateurs&,
                                           colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelectedConcentrateurs");
    }
    bool FlexGridGetSelRepeteurs(platform::FlexGrid*, std::shared_ptr<colRepeteurs>&,
                                 colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelRepeteurs");
    }
    bool FlexGridGetSelModulesFinaux(platform::FlexGrid*, std::shared_ptr<colModulesFinaux>&,
                                     colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelModulesFinaux");
    }
    bool FlexGridGetSelNodarras(platform::FlexGrid*, std::shared_ptr<colNodarrasBD>&,
                                colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelNodarras");
    }
    bool FlexGridGetSelRepeteursSynch(platform::FlexGrid*, std::shared_ptr<SynchDevices>&,
                                      colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelRepeteursSynch");
    }
    bool FlexGridGetSelModulesSynch(platform::FlexGrid*, std::shared_ptr<SynchDevices>&,
                                    colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelModulesSynch");
    }
};

} // namespace

MainWindowOperations& OperationsOf()
{
    if (MainWindowOperations* operations = MainWindowOperationsSeam::get()) return *operations;
    static NotInstalled notInstalled;
    return notInstalled;
}
