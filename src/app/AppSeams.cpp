#include "app/AppSeams.h"

#include "app/DataManagementViewsFactory.h"
#include "app/DriverReportWindow.h"
#include "app/ProgressWindows.h"
#include "core/CoreGlobals.h"
#include "core/ErrorDisplay.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/ButtonImagesProgressWindow.h"
#include "core/ui/ErrorWindowDisplay.h"
#include "core/ui/clsImageList.h"
#include "core/ui/mdlButtonImages.h"
#include "core/ui/mdlShell.h"
#include "database/DatabaseCheminRepeteurs.h"
#include "database/DatabaseModuleFinalWriter.h"
#include "database/DatabasePulseWeightDatabase.h"
#include "dialogs/ApplicationEnd.h"
#include "dialogs/DeviceWindowOperationsDialogs.h"
#include "dialogs/frmParametersNodarras.h"
#include "drivers/RadioField.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterEditions.h"
#include "frames/PulseMeterFrameEngine.h"
#include "grids/DataManagementOperationsPanels.h"
#include "grids/GridFillersFlexGrids.h"
#include "grids/GridOperationsFlexGrids.h"
#include "grids/frmParametersDataManagement.h"
#include "interchange/InterchangeOperationsXml.h"
#include "mainwindow/MainWindowPortDisplay.h"
#include "mainwindow/MemoryReloadMainWindow.h"
#include "mainwindow/NetworkRedrawMainWindow.h"
#include "mainwindow/NetworkTreeDisplayMainWindow.h"
#include "model/GlobalStateCoreGlobals.h"
#include "network/GridFillers.h"
#include "network/NetworkOperationsTree.h"
#include "network/frmParametersLists.h"
#include "network/frmParametersNetworkToolbar.h"
#include "network/frmParametersTree.h"
#include "platform/PromptService.h"
#include "platform/ui/QtPromptService.h"
#include "pollserver/client/PollServerClient.h"
#include "profiles/ProfileEditors.h"
#include "radio/WaitWindow.h"
#include "radio/clsObjectFactory.h"
#include "radio/ui/WaitWindowForm.h"
#include "sync/SynchronizationOperationsWizard.h"
#include "views/GraphWindowsViews.h"

#include <QDir>

#include <cstdlib>
#include <memory>

namespace appseams {

MainWindowOperations ProgramOperations()
{
    static NetworkOperationsTree network;
    static GridOperationsFlexGrids grids;
    static DataManagementOperationsPanels dataManagement;
    static DeviceWindowOperationsDialogs deviceWindows;
    static InterchangeOperationsXml interchange;
    static SynchronizationOperationsWizard synchronization;
    return {&network, &grids, &dataManagement, &deviceWindows, &interchange, &synchronization};
}

namespace {

// The program ends at once, as after a memory reload that failed.
class ProgramEnd final : public ApplicationEnd
{
public:
    void End() override { std::exit(EXIT_FAILURE); }
};

platform::QtPromptService g_prompts;
ErrorWindowDisplay g_errorDisplay;
ButtonImagesProgressWindow g_buttonImagesProgress;
ProgressWindows g_progress;
GlobalStateCoreGlobals g_coreGlobals;
DatabaseCheminRepeteurs g_cheminRepeteurs;
DatabaseModuleFinalWriter g_moduleFinalWriter;
DatabasePulseWeightDatabase g_pulseWeights;
MainWindowOperations g_operations = ProgramOperations();
DesktopShell g_shell;
DriverReportWindow g_driverReport;
DataManagementViewsFactory g_dataManagementViews;
ProgramEnd g_programEnd;
WaitWindowForm g_waitWindow;
std::unique_ptr<NetworkTreeDisplayMainWindow> g_treeDisplay;
std::unique_ptr<MainWindowPortDisplay> g_portDisplay;
std::unique_ptr<NetworkRedrawMainWindow> g_networkRedraw;
std::unique_ptr<GraphWindowsViews> g_graphWindows;
std::unique_ptr<GridFillersFlexGrids> g_gridFillers;
std::unique_ptr<MemoryReloadMainWindow> g_memoryReload;

} // namespace

void InstallAll(frmParameters* frm)
{
    platform::setPromptService(&g_prompts);
    ErrorDisplaySeam::install(&g_errorDisplay);
    ButtonImagesProgressSeam::install(&g_buttonImagesProgress);
    // The start-up fills the list; until then it is there, empty.
    ButtonImagesSeam::install(&mdlButtonImages::ButtonImageList());
    ProgressDisplaySeam::install(&g_progress);
    CoreGlobalsSeam::install(&g_coreGlobals);
    CheminRepeteursSeam::install(&g_cheminRepeteurs);
    ModuleFinalWriterSeam::install(&g_moduleFinalWriter);
    PulseWeightDatabaseSeam::install(&g_pulseWeights);
    MainWindowOperationsSeam::install(&g_operations);
    g_treeDisplay = std::make_unique<NetworkTreeDisplayMainWindow>(frm);
    NetworkTreeDisplaySeam::install(g_treeDisplay.get());
    // The tree's events reach the network tree's handlers from the start.
    frmParametersTree::Attach(frm);
    // The panels place their scrollers in the family frames before the first layout pass.
    DataManagementViewsSeam::install(&g_dataManagementViews);
    frmParametersDataManagement::Attach(frm);
    // The panels' graph buttons and the profile editors open the graph windows.
    g_graphWindows = std::make_unique<GraphWindowsViews>();
    GraphWindowsSeam::install(g_graphWindows.get());
    // The lists' filters, toolbars and grids reach their handlers, which keep the repeater window.
    frmParametersLists::Attach(frm);
    // The network toolbar and the tree's double click, with the association dialogs.
    frmParametersNetworkToolbar::Attach(frm);
    // The hub panel keeps the hub property window from the start.
    frmParametersNodarras::Attach(frm);
    g_portDisplay = std::make_unique<MainWindowPortDisplay>(frm);
    MainWindowPortSeam::install(g_portDisplay.get());
    g_networkRedraw = std::make_unique<NetworkRedrawMainWindow>(frm);
    NetworkRedrawSeam::install(g_networkRedraw.get());
    g_gridFillers = std::make_unique<GridFillersFlexGrids>(frm);
    GridFillersSeam::install(g_gridFillers.get());
    g_memoryReload = std::make_unique<MemoryReloadMainWindow>(frm);
    MemoryReloadSeam::install(g_memoryReload.get());
    pollclient::Install();
    ShellOpenerSeam::install(&g_shell);
    drivers::DriverReportSeam::install(&g_driverReport);
    ApplicationEndSeam::install(&g_programEnd);
    // The radio commands' countdowns (the modem port's rest during a long upload).
    WaitWindowSeam::install(&g_waitWindow);
    frames::InstallFrameEngine();
    frames::InstallModariFrameModem();
    frames::InstallFrameEditions();
    profiles::InstallProfileEditors();
    drivers::RadioField::Instance()->SetFile(mdlMain::GetInstallFolder() + QLatin1Char('/') +
                                             QString::fromLatin1(drivers::RadioField::kFileName));
}

void UninstallAll()
{
    platform::setPromptService(nullptr);
    ErrorDisplaySeam::install(nullptr);
    ButtonImagesProgressSeam::install(nullptr);
    ButtonImagesSeam::install(nullptr);
    ProgressDisplaySeam::install(nullptr);
    CoreGlobalsSeam::install(nullptr);
    CheminRepeteursSeam::install(nullptr);
    ModuleFinalWriterSeam::install(nullptr);
    PulseWeightDatabaseSeam::install(nullptr);
    MainWindowOperationsSeam::install(nullptr);
    NetworkTreeDisplaySeam::install(nullptr);
    g_treeDisplay.reset();
    DataManagementViewsSeam::install(nullptr);
    GraphWindowsSeam::install(nullptr);
    g_graphWindows.reset();
    MainWindowPortSeam::install(nullptr);
    g_portDisplay.reset();
    NetworkRedrawSeam::install(nullptr);
    g_networkRedraw.reset();
    GridFillersSeam::install(nullptr);
    g_gridFillers.reset();
    MemoryReloadSeam::install(nullptr);
    g_memoryReload.reset();
    ObjectFactoryCreatorSeam::install(nullptr);
    ShellOpenerSeam::install(nullptr);
    drivers::DriverReportSeam::install(nullptr);
    ApplicationEndSeam::install(nullptr);
    WaitWindowSeam::install(nullptr);
    FrameEngineSeam::install(nullptr);
    FrameModemSeam::install(nullptr);
    FrameEditionsSeam::install(nullptr);
    profiles::UninstallProfileEditors();
}

} // namespace appseams
