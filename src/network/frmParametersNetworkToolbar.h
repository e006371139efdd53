#pragma once
// The network toolbar of the main window frmParameters (tlbModeNetwork) and the commands it runs:
// associating devices with the active root and dissociating them through two dialogs, the
// property window of the active device (also the tree's double click), the radio level test, the
// alarm-relay pairing, the port window, the XML window and the synchronization wizard. Split:
// frmParametersNetworkToolbar.cpp (the dispatch, the port window, the dialogs' opening, editing,
// the drop), frmParametersNetworkToolbarRSSI.cpp (the radio level test),
// frmParametersNetworkToolbarPairing.cpp (the pairing), frmParametersNetworkToolbarAssign.cpp (what
// the two dialogs hand back).
//
// Every command takes the click's error list and returns False when something failed; the
// dispatch then shows the list. The two radio commands hold blnRadioBusy from their start to
// every exit and do nothing while another command holds it.
#include "mainwindow/MainWindowOperations.h"
#include "model/clsObject.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class colCheminReseaux;
class colErreurs;
class frmAddRepeteur;
class frmParameters;
class frmRemoveEquipement;

namespace platform {
class ToolbarButton;
}

class frmParametersNetworkToolbar : public QObject
{
    Q_OBJECT
public:
    // The handlers of the window's network toolbar and the tree's double click, with the two
    // dialogs they keep for the whole run; owned by the window.
    static frmParametersNetworkToolbar* Attach(frmParameters* frm);
    // The window's handlers, or null before Attach.
    static frmParametersNetworkToolbar* Of(const frmParameters* frm);
    ~frmParametersNetworkToolbar() override;

    frmAddRepeteur* gMyFrmAddRepeteur() const { return m_frmAddRepeteur.get(); }
    frmRemoveEquipement* gMyFrmRemoveEquipement() const { return m_frmRemoveEquipement.get(); }

    // The command of the clicked button's key, compared exactly.
    void tlbModeNetwork_ButtonClick(platform::ToolbarButton* button);
    // A tree node dropped on the toolbar: the drag only ends.
    void tlbModeNetwork_DragDrop();
    // The property window of the active node's device, when the pointer is over that node.
    void treEquipements_DblClick();

    bool cmdAffecRepClick(colErreurs& errors);
    bool cmdDesaffectEqpClick(colErreurs& errors);
    bool cmdEditEquipementClick(colErreurs& errors);

    // The radio levels of the devices marked in the assigned list, or else of the active node's
    // device, read through the owning concentrator or root hub or measured over the radio (the
    // reference device chosen by the two flags), stored on the paths and shown again.
    bool cmdTestRSSIClick(bool blnFromRoot, bool blnFromActiveNode, colErreurs& errors);
    // The path of each device under the parent appended to paths (created when nothing): an end
    // module's own path, for a relay the hops that lead to it. Once a path is not found the result
    // is False and no later device's path is added.
    bool GetCheminReseauForEquipements(const ObjectRef& parent, const QList<ObjectRef>& devices,
                                       std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors);
    // The alarm relay routes of the marked (or active) end modules and repeaters that can be
    // paired, written into the owning concentrator after the user's OK; the changed devices stored.
    bool cmdApereEquipement(colErreurs& errors);

    // What the association and dissociation dialogs' OK hands over: each device's node moved below
    // the active node, or below "Unassigned"; the dialog closed first.
    void gMyFrmAddRepeteur_evtCloseWindow(const SelectedDevices& objects);
    void gMyFrmRemoveEquipement_evtCloseWindow(const SelectedDevices& objects);

private:
    explicit frmParametersNetworkToolbar(frmParameters* frm);
    void portWindow();
    bool synchronize(qint16 mode, colErreurs& errors);
    void moveDevices(const SelectedDevices& objects, bool toActiveNode, const QString& procedure);

    QPointer<frmParameters> m_frm;
    std::unique_ptr<frmAddRepeteur> m_frmAddRepeteur;
    std::unique_ptr<frmRemoveEquipement> m_frmRemoveEquipement;
};
