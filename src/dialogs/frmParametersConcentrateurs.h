#pragma once
// The concentrator panel of the main window frmParameters: the toolbar tlbConcentrateurs, whose
// click runs the command of the button's key (exact comparison) with an error list of its own and
// shows that list when the command fails, and the events of the grid msgConcentrateurs. Create,
// delete, change mode, update time and the module-database download are refused while periodic
// polling is on for any family (text 20940); the other commands only wait for a running pass.
//
// Every radio command keeps to the radio-command guard (radio/RadioCommandGuard.h): dropped
// without a word while the radio is busy, else run after a running poll pass with the radio-busy
// flag held to its end; a window it opens modally keeps the flag held until it closes. A command
// meant for one concentrator acts only when exactly one row is selected and otherwise ends
// silently with success.
//
// Split: frmParametersConcentrateursRadio.cpp (parameters, error table, mode, clock, network
// table), frmParametersConcentrateursEdit.cpp (create, delete, properties and the property
// window's result), frmParametersConcentrateursE2Prom.cpp (the E2PROM windows' commands),
// frmParametersDownload.cpp (the module-database download). The property window itself is
// frmConcentrateur.
#include <QObject>
#include <QPointer>

#include <memory>

class clsConcentrateur;
class colErreurs;
class frmConcentrateur;
class frmDisplayValues;
class frmParameters;

namespace platform {
class ToolbarButton;
}

class frmParametersConcentrateurs : public QObject
{
    Q_OBJECT
public:
    // The panel's handlers of the window, created on the first call; owned by the window.
    static frmParametersConcentrateurs* Attach(frmParameters* frm);

    // --- Events ---
    void tlbConcentrateurs_ButtonClick(platform::ToolbarButton* button);
    // The dispatch by key, as a click on a button of that key.
    void ButtonClick(const QString& key);
    // A click toggles the selection of the rows clicked (a header click sorts), then the buttons
    // follow the selection.
    void msgConcentrateurs_Click();
    void msgConcentrateurs_DblClick();
    // The pointer's place over the grid, whole twips, for the shared click handlers.
    void msgConcentrateurs_MouseMove(int button, int shift, float x, float y);

    // --- Commands (each False with its records in errors when it failed) ---
    bool cmdNewConcentrateursClick(colErreurs& errors);
    bool cmdDelConcentrateurClick(colErreurs& errors);
    bool cmdDisplayConcentratorProperties(colErreurs& errors);
    bool cmdDelTableClick(colErreurs& errors);
    bool cmdWriteParametersClick(colErreurs& errors);
    bool cmdReadParametersClick(colErreurs& errors);
    bool cmdReadErrorTableClick(colErreurs& errors);
    bool cmdReadE2promClick(colErreurs& errors);
    bool cmdWriteE2PromClick(colErreurs& errors);
    bool cmdChangeModeClick(colErreurs& errors);
    bool cmdDownloadBDModulesClick(colErreurs& errors);
    bool cmdUpdateTimeClick(colErreurs& errors);

    // The property window's OK: a new concentrator (isNew) stored and listed, an edited one
    // updated; the window is closed once everything succeeded, else the list is shown and it
    // stays open with the user's entries.
    void gMyFrmConcentrateur_evtCloseWindow(bool isNew,
                                            const std::shared_ptr<clsConcentrateur>& concentrator);

    // The value window the main window shares between its radio reads.
    frmDisplayValues& DisplayValues();
    // The concentrator property window, made on first use; its OK reaches
    // gMyFrmConcentrateur_evtCloseWindow.
    frmConcentrateur* gMyFrmConcentrateur();

private:
    explicit frmParametersConcentrateurs(frmParameters* frm);

    // The one selected concentrator, or nothing for any other count (a failed read of the
    // selection leaves its record in errors).
    std::shared_ptr<clsConcentrateur> SelectedConcentrateur(colErreurs& errors) const;
    // The value window shown with the text of a successful read of the one selected concentrator.
    bool ShowValues(bool kind, bool (*read)(const std::shared_ptr<clsConcentrateur>&, QString&, colErreurs&),
                    colErreurs& errors);
    void SetMousePointer(qint32 pointer);

    QPointer<frmParameters> m_frm;
    QPointer<frmConcentrateur> m_frmConcentrateur;
};
