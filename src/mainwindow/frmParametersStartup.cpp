// frmParameters: the load event and the start-up that builds, fills and shows the window.
#include "mainwindow/frmParameters.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/mdlButtonImages.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/StartupLoadCheck.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlFinalModules2.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/MainWindowPortDisplay.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/StartupSettings.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/mdlFunctions.h"
#include "platform/VbTimer.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/WorkAreaFit.h"
#include "radio/mdlGlobalVarsComponent.h"
#include "radio/mdlVyxCom.h"
#include "radio/mdlVyxComRSSI.h"
#include "radio/ui/frmConnection.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>

namespace {

// Loads the form once and brings the program from empty collections to a filled, visible window.
// OpenWindow first runs openDatabaseSteps, from the settings to an open database, then
// openWindowSteps, which loads the model, fills grids and tree, opens the port and shows the
// window. A step that returns false ends the run, with its reasons in the error list passed along.
// The simulated tree click, the port and the network buttons use lists of their own, so their
// failure does not stop the start. Steps read what earlier ones made, so their order must hold.
const QString kStartupModule = QStringLiteral("frmParameters");

// The six data-management panels' period and time-unit lists: pulse meter, 0-5 V, 4-20 mA,
// temperature, tank, data logger.
const char* const kPeriodicLists[][2] = {
    {"cbx_RZQ_Period", "cbx_RZQ_TimeUnit"},      {"cbx_PZ05_Period", "cbx_Pzq05_TimeUnit"},
    {"cbx_PZ420_Period", "cbx_PZQ420_TimeUnit"}, {"cbx_CQZ_Period", "cbx_CQZ_TimeUnit"},
    {"cbx_VQA_Period", "cbx_VQA_TimeUnit"},      {"cbx_DQX_Period", "cbx_DQX_TimeUnit"},
};

// A name that gives no combo box is skipped without an error, so a renamed control just loses its
// preset.
void selectIndex(const frmParameters* frm, const char* name, int index)
{
    if (auto* list = qobject_cast<QComboBox*>(frm->Control(QString::fromLatin1(name))))
        list->setCurrentIndex(index);
}

} // namespace

void frmParameters::Form_Load()
{
    // A later call does nothing, so lists are not refilled and choices already made are not reset.
    if (m_loaded) return;
    m_loaded = true;
    vb::Err err;
    // A failed translation is only logged; the lists below are still filled.
    if (!mdlScreenFunctions::TranslateForm(this, dicCaptions, dicToolTips, &err))
        qWarning("frmParameters: %s", qPrintable(err.description));
    const QString endPoints = mdlResources::GetResString(sharedtexts::kEndPoints);
    // The order of the two items counts: openWindowSteps selects index 0 and expects the end
    // points there.
    cmbEquipmentType->clear();
    cmbEquipmentType->addItem(endPoints);
    cmbEquipmentType->addItem(mdlResources::GetResString(sharedtexts::kRepeaters));
    cmbEquipmentType->setEditText(endPoints);
    for (const auto& lists : kPeriodicLists) {
        // Indexes start at zero: the fifth period and the second time unit. The lists must already
        // hold that many entries, or nothing is selected.
        selectIndex(this, lists[0], 4);
        selectIndex(this, lists[1], 1);
    }
    InterchangeOperationsOf().DisplayImportExportDates(this);
}

void frmParameters::selectFirstItem(QComboBox* list)
{
    if (!list) return;
    // An empty list keeps no selection. Qt signals the change only if the index differs, so a list
    // already at 0 runs no handler.
    if (list->count() > 0) list->setCurrentIndex(0);
    list->update();
}

void frmParameters::SetLanguageMenuChecks()
{
    // Any other id, including the 0 in force before a text was looked up, leaves both entries
    // unchecked.
    mnuToolsEnglish->setChecked(mdlResources::lngLanguageID == 1033);
    mnuToolsFrench->setChecked(mdlResources::lngLanguageID == 1036);
}

void frmParameters::sizeToWorkArea()
{
    // The work area's right and bottom edges bound the whole window, its frame included.
    platform::FillWorkArea(this);
    // The client area takes the new size now, before the window shows: the first layout pass
    // reads it.
    if (layout()) layout()->activate();
}

bool frmParameters::InitImagesList(colErreurs& errors)
{
    return mdlButtonImages::InitImagesList(errors, kStartupModule);
}

frmConnection* frmParameters::ConnectionWindow()
{
    // Made on the first request and owned by m_frmConnection; callers must not delete the pointer.
    // CloseWindow gives the window up, and a call after that would build a new one.
    if (!m_frmConnection) {
        m_frmConnection = std::make_unique<frmConnection>();
        // A direct radio level test shows its busy pointer on the port window.
        mdlVyxCom::SetRSSIPortWindow(m_frmConnection.get());
    }
    return m_frmConnection.get();
}

bool frmParameters::OpenWindow(colErreurs& errors)
{
    bool opened = openDatabaseSteps(errors);
    // Whatever step fails once the database is open, the user is told how to go on.
    if (opened && !openWindowSteps(errors)) {
        mdlDatabaseFunctions::AddWayOnAfterFailedLoad(errors);
        opened = false;
    }
    // After a success the splash is already gone: openWindowSteps takes it down before opening the
    // port.
    if (!opened) mdlScreenFunctions::UnloadSplash();
    return opened;
}

bool frmParameters::openDatabaseSteps(colErreurs& errors)
{
    // Must come first: openWindowSteps dereferences FlexGrids() without testing it.
    mdlFunctions::CreateGlobalCollections();
    DragAndDropInProcess = false;

    vb::Err err;
    // CloseWindow writes back only the names collected here. A name left from an earlier attempt
    // would let it overwrite a stored value that this start never read.
    m_settingsRead.clear();
    if (!startupsettings::ReadAll(this, &err, &m_settingsRead)) {
        errors.AddRuntime(err, kStartupModule, QStringLiteral("OpenWindow"));
        return false;
    }
    Form_Load();
    // Follows Form_Load, whose text look-ups put a language in force.
    SetLanguageMenuChecks();
    blnDMReloadPending = true;
    sizeToWorkArea();

    // winId() creates the native window if there is none yet, so a handle exists although the
    // window is not shown.
    if (!mdlGlobalVars::CheckPollingComponent(qint32(winId()), errors)) return false;
    // The pass clamps copies: the stored positions stay as the settings gave them.
    qint32 posVertical = PosVerticalBar();
    qint32 posHorizontal = PosHorizontalBar();
    // Called directly because Form_Resize lays nothing out while blnStartingUp is set.
    // sizeToWorkArea has to run before it.
    if (!mdlScreenFunctions::InitControlPositions(this, posVertical, posHorizontal, errors)) return false;
    if (!mdlRegistryFunctions::CheckDataSource(mdlMain::GetDataSourceName(false), errors)) return false;
    return mdlDatabaseFunctions::OpenDatabaseConnection(errors) && InitImagesList(errors);
}

bool frmParameters::openWindowSteps(colErreurs& errors)
{
    if (!mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors)) return false;
    if (!mdlScreenFunctions::InitControlDisplayText(this, errors)) return false;

    if (!mdlScreenFunctions::InitFlexGrids(*mdlFunctions::FlexGrids(), errors)) return false;
    if (!mdlScreenFunctions::InitControlProperties(this, errors)) return false;
    if (!mdlScreenFunctions::InitToolBars(this, errors)) return false;
    // The same text is item 0 of cmbEquipmentType, so the grid shown agrees with the selection
    // made further down.
    if (!NetworkOperationsOf().DisplayFlexGridOncmbEquipmentChange(
            this, mdlResources::GetResString(sharedtexts::kEndPoints), errors))
        return false;
    if (!GridOperationsOf().DisplayAllConcentrateurs(this, errors)) return false;
    if (!GridOperationsOf().DisplayAllRootsNodarras(this, errors)) return false;
    mdlFinalModules2::InitAddedEntities();
    {
        // Its result is not tested, and what it records is not the start-up's.
        colErreurs clickErrors;
        // Runs the click handler on the first root, which exists only after the two display calls
        // above have filled the tree.
        NetworkOperationsOf().treEquipements_NodeClick(this, treEquipements->FirstRoot(), clickErrors);
    }

    if (!mdlScreenFunctions::InitBtnConcentrateurState(this, errors)) return false;
    if (!mdlScreenFunctions::InitBtnFlowMeterState(this, errors)) return false;
    if (!mdlScreenFunctions::InitBtnRepeatersState(this, errors)) return false;
    if (!mdlScreenFunctions::InitBtnNodarrasState(this, errors)) return false;

    selectFirstItem(cmbHubsConcentrateursList);
    cmbEquipmentType->setCurrentIndex(0);
    selectFirstItem(cmbFlowConcentrateursList);
    selectFirstItem(cmbRepConcentrateursList);
    tabModeChoice->setVisible(true);
    treEquipements->setVisible(true);
    fraModeNetwork->setVisible(true);
    mdlScreenFunctions::UnloadSplash();

    QString status;
    {
        colErreurs portErrors;
        // The result and portErrors are dropped: a port that does not open must not stop the
        // start. Only the status text is kept, for the tool tip.
        mdlVyxCom::OpenCom(mdlFunctions::VyxComCOMPort(), status, 0, 2000, true, portErrors);
    }
    MainWindowPortDisplay(this).SetOpenComToolTip(status);
    // Made once the port and its button's tool tip exist: it shows both.
    ConnectionWindow();
    {
        colErreurs buttonErrors;
        // A failure is shown, but the window still opens.
        if (!mdlScreenFunctions::InitBtnModeNetworkState(this, buttonErrors)) core::ShowErrors(buttonErrors);
    }
    show();
    // Started last, when the controls and the model are in place. Form_QueryUnload stops the
    // timers before that state is released.
    tmrAlarme->setEnabled(true);
    return true;
}
