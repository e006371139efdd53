#include "mainwindow/MainWindowOperations.h"

#include "core/colErreurs.h"
#include "platform/ui/TreeView.h"

#include <cstdio>

MainWindowOperations::~MainWindowOperations() = default;

namespace {
bool missing(const char* procedure);
bool missing(colErreurs& errors, const char* procedure);
bool missing(vb::Err* err, const char* procedure);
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

bool MainWindowOperations::OpenImportExport(frmParameters*, qint16, colErreurs& errors)
{
    return missing(errors, "OpenImportExport");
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

bool MainWindowOperations::TranslateFlexGrids(colFlexGrids&, colErreurs& errors)
{
    return missing(errors, "TranslateFlexGrids");
}

bool MainWindowOperations::TreeViewActiveNode(const platform::TreeNode&, colErreurs& errors)
{
    return missing(errors, "TreeViewActiveNode");
}

bool MainWindowOperations::EndDragnDrop(frmParameters*, colErreurs& errors)
{
    return missing(errors, "EndDragnDrop");
}

void MainWindowOperations::cmbHubsConcentrateursList_Click(frmParameters*)
{
    missing("cmbHubsConcentrateursList_Click");
}

void MainWindowOperations::cmbFlowConcentrateursList_Click(frmParameters*)
{
    missing("cmbFlowConcentrateursList_Click");
}

void MainWindowOperations::cmbRepConcentrateursList_Click(frmParameters*)
{
    missing("cmbRepConcentrateursList_Click");
}

void MainWindowOperations::UnloadDataManagement(frmParameters*)
{
    missing("UnloadDataManagement");
}

bool MainWindowOperations::InitializeDataManagement(frmParameters*, colErreurs& errors)
{
    return missing(errors, "InitializeDataManagement");
}

bool MainWindowOperations::DeviceViewChangeLanguage(QWidget*, colErreurs& errors)
{
    return missing(errors, "DeviceViewChangeLanguage");
}

bool MainWindowOperations::ReloadDataManagement(frmParameters*, colErreurs& errors)
{
    return missing(errors, "ReloadDataManagement");
}

bool MainWindowOperations::UnloadImportExport(frmParameters*, vb::Err* err)
{
    return missing(err, "UnloadImportExport");
}

bool MainWindowOperations::UnloadSynchronizationWizard(frmParameters*, vb::Err* err)
{
    return missing(err, "UnloadSynchronizationWizard");
}

bool MainWindowOperations::UnloadRepeaterMode(frmParameters*, vb::Err* err)
{
    return missing(err, "UnloadRepeaterMode");
}

bool MainWindowOperations::FlexGridClearBackColor(platform::FlexGrid*, colErreurs& errors)
{
    return missing(errors, "FlexGridClearBackColor");
}

void MainWindowOperations::tlbConcentrateurs_ButtonClick(frmParameters*, platform::ToolbarButton*)
{
    missing("tlbConcentrateurs_ButtonClick");
}

void MainWindowOperations::msgConcentrateurs_Click(frmParameters*)
{
    missing("msgConcentrateurs_Click");
}

void MainWindowOperations::msgConcentrateurs_DblClick(frmParameters*)
{
    missing("msgConcentrateurs_DblClick");
}

void MainWindowOperations::msgConcentrateurs_MouseMove(frmParameters*, int, int, float, float)
{
    missing("msgConcentrateurs_MouseMove");
}

void MainWindowOperations::tlbNodarras_ButtonClick(frmParameters*, platform::ToolbarButton*)
{
    missing("tlbNodarras_ButtonClick");
}

void MainWindowOperations::msgNodarras_Click(frmParameters*)
{
    missing("msgNodarras_Click");
}

void MainWindowOperations::msgNodarras_DblClick(frmParameters*)
{
    missing("msgNodarras_DblClick");
}

void MainWindowOperations::msgNodarras_MouseMove(frmParameters*, int, int, float, float)
{
    missing("msgNodarras_MouseMove");
}

bool MainWindowOperations::DisplayAllNodarras(frmParameters*, qint32,
                                              const std::shared_ptr<colCheminReseaux>&, colErreurs& errors,
                                              bool, bool)
{
    return missing(errors, "DisplayAllNodarras");
}

bool MainWindowOperations::ConcentrateurOpenWindow(frmParameters*, colErreurs& errors,
                                                   const std::shared_ptr<clsConcentrateur>&)
{
    return missing(errors, "ConcentrateurOpenWindow");
}

bool MainWindowOperations::ConcentrateurCloseWindow(frmParameters*, colErreurs& errors)
{
    return missing(errors, "ConcentrateurCloseWindow");
}

bool MainWindowOperations::ModuleFinalOpenWindow(frmParameters*, colErreurs& errors, const ObjectRef&,
                                                 const std::shared_ptr<clsModuleFinal>&)
{
    return missing(errors, "ModuleFinalOpenWindow");
}

bool MainWindowOperations::ModuleFinalCloseWindow(frmParameters*, colErreurs& errors)
{
    return missing(errors, "ModuleFinalCloseWindow");
}

bool MainWindowOperations::RepeaterModeOpenWindow(frmParameters*, colErreurs& errors,
                                                  const std::shared_ptr<clsRepeteur>&)
{
    return missing(errors, "RepeaterModeOpenWindow");
}

bool MainWindowOperations::SDPConfigurationDisplay(frmParameters*, const QList<ObjectRef>&,
                                                   colErreurs& errors)
{
    return missing(errors, "SDPConfigurationDisplay");
}

bool MainWindowOperations::NodarraOpenWindow(frmParameters*, colErreurs& errors, const ObjectRef&,
                                             const ObjectRef&)
{
    return missing(errors, "NodarraOpenWindow");
}

bool MainWindowOperations::SynchronizationWizardOpenWindow(frmParameters*, qint16,
                                                           const std::shared_ptr<SynchDevices>&,
                                                           colErreurs& errors)
{
    return missing(errors, "SynchronizationWizardOpenWindow");
}

bool MainWindowOperations::SDPActivation(frmParameters*, colErreurs& errors)
{
    return missing(errors, "SDPActivation");
}

bool MainWindowOperations::InitFlexGrid(platform::FlexGrid*, colErreurs& errors)
{
    return missing(errors, "InitFlexGrid");
}

bool MainWindowOperations::SizeColumns(platform::FlexGrid*, bool, int, int, colErreurs& errors)
{
    return missing(errors, "SizeColumns");
}

bool MainWindowOperations::FlexGridGetSelEquipements(platform::FlexGrid*, qint32, SelectedDevices&,
                                                     colErreurs& errors)
{
    return missing(errors, "FlexGridGetSelEquipements");
}

bool MainWindowOperations::FlexGridGetLevelRepeteur(const ObjectRef&, qint16&, colErreurs& errors)
{
    return missing(errors, "FlexGridGetLevelRepeteur");
}

namespace {

const QString kOperationsModule = QStringLiteral("MainWindowOperations");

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
    errors.AddRuntime(notInstalled(), kOperationsModule, QString::fromLatin1(procedure));
    return false;
}

bool missing(vb::Err* err, const char* procedure)
{
    if (!err) return missing(procedure);
    *err = notInstalled();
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
