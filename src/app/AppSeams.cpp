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

template <typename Interface> using Installed = platform::ScopedSeam<Interface>;

// A step of the wiring that is not a seam of its own kind, and how it is undone.
class Step
{
public:
    Step(void (*done)(), void (*undo)()) : m_undo(undo) { done(); }
    ~Step() { m_undo(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

private:
    void (*m_undo)();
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
DataManagementViewsFactory g_dataManagementViews;
DesktopShell g_shell;
DriverReportWindow g_driverReport;
ProgramEnd g_programEnd;
WaitWindowForm g_waitWindow;

// Every installation of the program on one main window; each is undone, in reverse order, when
// it goes.
class Installations
{
public:
    explicit Installations(frmParameters* frm)
        : m_treeDisplay(frm), m_portDisplay(frm), m_networkRedraw(frm), m_gridFillers(frm),
          m_memoryReload(frm)
    {
        // The tree's events reach the network tree's handlers from the start.
        frmParametersTree::Attach(frm);
        // The panels place their scrollers in the family frames before the first layout pass.
        frmParametersDataManagement::Attach(frm);
        // The lists' filters, toolbars and grids reach their handlers, which keep the repeater window.
        frmParametersLists::Attach(frm);
        // The network toolbar and the tree's double click, with the association dialogs.
        frmParametersNetworkToolbar::Attach(frm);
        // The hub panel keeps the hub property window from the start.
        frmParametersNodarras::Attach(frm);
        drivers::RadioField::Instance()->SetFile(mdlMain::GetInstallFolder() + QLatin1Char('/') +
                                                 QString::fromLatin1(drivers::RadioField::kFileName));
    }

private:
    Step m_prompts{[] { platform::setPromptService(&g_prompts); },
                   [] { platform::setPromptService(nullptr); }};
    Installed<ErrorDisplay> m_errorDisplayInstalled{&g_errorDisplay};
    Installed<ButtonImagesProgress> m_buttonImagesProgressInstalled{&g_buttonImagesProgress};
    // The start-up fills the list; until then it is there, empty.
    Installed<ButtonImages> m_buttonImages{&mdlButtonImages::ButtonImageList()};
    Installed<ProgressDisplay> m_progressInstalled{&g_progress};
    Installed<CoreGlobals> m_coreGlobalsInstalled{&g_coreGlobals};
    Installed<CheminRepeteursSource> m_cheminRepeteursInstalled{&g_cheminRepeteurs};
    Installed<ModuleFinalWriter> m_moduleFinalWriterInstalled{&g_moduleFinalWriter};
    Installed<PulseWeightDatabase> m_pulseWeightsInstalled{&g_pulseWeights};
    Installed<MainWindowOperations> m_operationsInstalled{&g_operations};
    NetworkTreeDisplayMainWindow m_treeDisplay;
    Installed<NetworkTreeDisplay> m_treeDisplayInstalled{&m_treeDisplay};
    Installed<DataManagementViews> m_dataManagementViewsInstalled{&g_dataManagementViews};
    // The panels' graph buttons and the profile editors open the graph windows.
    GraphWindowsViews m_graphWindows;
    Installed<GraphWindows> m_graphWindowsInstalled{&m_graphWindows};
    MainWindowPortDisplay m_portDisplay;
    Installed<MainWindowPort> m_portDisplayInstalled{&m_portDisplay};
    NetworkRedrawMainWindow m_networkRedraw;
    Installed<NetworkRedraw> m_networkRedrawInstalled{&m_networkRedraw};
    GridFillersFlexGrids m_gridFillers;
    Installed<GridFillers> m_gridFillersInstalled{&m_gridFillers};
    MemoryReloadMainWindow m_memoryReload;
    Installed<MemoryReload> m_memoryReloadInstalled{&m_memoryReload};
    Installed<ObjectFactoryCreator> m_pollServer{&pollclient::Install};
    Installed<ShellOpener> m_shellInstalled{&g_shell};
    Installed<drivers::DriverReport> m_driverReportInstalled{&g_driverReport};
    Installed<ApplicationEnd> m_programEndInstalled{&g_programEnd};
    // The radio commands' countdowns (the modem port's rest during a long upload).
    Installed<WaitWindow> m_waitWindowInstalled{&g_waitWindow};
    Installed<FrameEngine> m_frameEngine{&frames::InstallFrameEngine};
    Installed<FrameModem> m_frameModem{&frames::InstallModariFrameModem};
    Installed<FrameEditions> m_frameEditions{&frames::InstallFrameEditions};
    Step m_profileEditors{&profiles::InstallProfileEditors, &profiles::UninstallProfileEditors};
};

std::unique_ptr<Installations> g_installed;

} // namespace

void InstallAll(frmParameters* frm)
{
    g_installed.reset();
    g_installed = std::make_unique<Installations>(frm);
}

void UninstallAll()
{
    g_installed.reset();
}

} // namespace appseams
