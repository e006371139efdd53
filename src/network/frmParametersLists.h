#pragma once
// The equipment lists of the main window frmParameters: on the update page the end-module and
// repeater lists with their filters and toolbars, on the network page the device-type choice and
// the grids of assigned devices, and the handlers that store what the end-module and repeater
// property windows hand back. Split: frmParametersLists.cpp (filters, toolbars, device type,
// grids, the devices chosen for synchronization), frmParametersListsCommands.cpp (creating,
// opening and deleting devices, the SDP parameters), frmParametersListsConfiguration.cpp (the
// network tables of concentrators and root hubs), frmParametersListsStore.cpp (storing an edited
// device), frmParametersListsRefill.cpp (the refills of a list for its filter).
//
// Every command takes the click's error list, returns False when something failed (the toolbar
// then shows the list) and records a run-time failure under the main window's name and its own.
#include "mainwindow/MainWindowOperations.h"
#include "model/clsObject.h"
#include "radio/mdlVyxComUpload.h"

#include <QObject>
#include <QPointer>

#include <memory>

class clsModuleFinal;
class clsRepeteur;
class colCheminReseaux;
class colErreurs;
class frmParameters;
class frmRepeteur;

namespace platform {
class FlexGrid;
class ImageCombo;
class ToolbarButton;
} // namespace platform

class frmParametersLists : public QObject
{
    Q_OBJECT
public:
    // The handlers of the window's lists, connected to its controls, with the repeater property
    // window they keep for the whole run; owned by the window.
    static frmParametersLists* Attach(frmParameters* frm);
    // The window's handlers, or null before Attach.
    static frmParametersLists* Of(const frmParameters* frm);
    ~frmParametersLists() override;

    // gMyFrmRepeteur: the repeater property window, whose OK reaches gMyFrmRepeteur_evtCloseWindow.
    frmRepeteur* gMyFrmRepeteur() const { return m_frmRepeteur.get(); }

    // --- Filters and toolbars ---
    // The list of the selected filter item's devices and the toolbar's buttons; what fails is
    // shown, a failed button refresh ends the click silently.
    void cmbFlowConcentrateursList_Click();
    void cmbRepConcentrateursList_Click();
    // The command of the clicked button's key (compared exactly); the creating and deleting
    // commands refuse while periodic polling is on.
    void tlbFlowMeter_ButtonClick(platform::ToolbarButton* button);
    void tlbRepeteurs_ButtonClick(platform::ToolbarButton* button);

    // --- Network page ---
    void cmbEquipmentType_Click();
    // The combo shows the text, and the grid of assigned devices of that type alone is visible.
    bool DisplayFlexGridOncmbEquipmentChange(const QString& text, colErreurs& errors);
    // The devices the synchronization commands work on: the synchronizable repeaters and end
    // modules marked in the grid of assigned relays, keyed by radio address, or else the device of
    // the active tree node without key (nothing for a concentrator). devices is created when
    // missing.
    bool GetSelectedVocans(std::shared_ptr<SynchDevices>& devices, colErreurs& errors);

    // --- Commands ---
    bool cmdNewFlowMeterClick(colErreurs& errors);
    bool cmdNewRepeteurClick(colErreurs& errors);
    // The window of the topmost marked row; nothing without one.
    bool cmdDisplayFlowMeterProperties(colErreurs& errors);
    bool cmdDisplayRepeaterProperties(colErreurs& errors);
    bool cmdRepeaterMode(colErreurs& errors);
    // The marked devices that no path of their parent uses, after the user's OK: from the
    // database, the parents' paths in memory, the global collection and the tree; then the list
    // refilled.
    bool cmdDelFlowMeterClick(colErreurs& errors);
    bool cmdDelRepeteurClick(colErreurs& errors);
    // The SDP parameter dialog for the marked repeaters (blnRepeaters) or end modules.
    bool cmdSDPClick(colErreurs& errors, bool blnRepeaters);

    // --- Network tables ---
    // The indexes the parent's configured end modules hold, each under its collection key; left
    // as it was when the parent has no paths.
    bool GetListIdEquipements(const ObjectRef& parent, mdlVyxCom::UsedIndexes& usedIds, colErreurs& errors);
    // The marked end modules written into (removed from) the network table of the filter's
    // concentrator or root hub over the radio, stored and listed again. Both hold blnRadioBusy for
    // the whole command and do nothing while it is held.
    bool cmdAddConfigurationClick(colErreurs& errors);
    bool cmdDelConfigurationClick(colErreurs& errors);

    // --- Storing an edited device ---
    // The property windows' OK: the device stored, listed for the filter, the tree refreshed and
    // the window closed; what fails is shown once and leaves the window open.
    void gMyFrmModuleFinal_evtCloseWindow(bool& isNew, std::shared_ptr<clsModuleFinal>& module);
    void gMyFrmRepeteur_evtCloseWindow(bool& isNew, std::shared_ptr<clsRepeteur>& repeater);

private:
    explicit frmParametersLists(frmParameters* frm);
    void connectControls();
    void connectGrid(platform::FlexGrid* grid, bool (*refresh)(frmParameters*, colErreurs&), bool network);
    void gridClick(platform::FlexGrid* grid, bool (*refresh)(frmParameters*, colErreurs&), bool network);
    void gridDblClick(platform::FlexGrid* grid);

    // Which list a refill works on, and how its filter's items are read.
    enum class List { FlowMeters, Repeaters };
    enum class Refill { FilterClick, AfterDelete, AfterStore };
    // The list refilled for the filter key, the way each caller does it (see
    // frmParametersListsRefill.cpp).
    bool RefillList(List list, const QString& key, Refill kind, const QString& procedure, colErreurs& errors);
    bool Fill(List list, const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors);
    platform::ImageCombo* Filter(List list) const;

    bool configuration(bool adding, colErreurs& errors);
    bool storeModule(bool isNew, const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors);
    bool storeRepeater(bool isNew, const std::shared_ptr<clsRepeteur>& repeater, colErreurs& errors);

    QPointer<frmParameters> m_frm;
    std::unique_ptr<frmRepeteur> m_frmRepeteur;
};
