#pragma once
// The hub panel of the main window frmParameters: the toolbar tlbNodarras, whose click runs the
// command of the button's key (exact comparison) with an error list of its own and shows that list
// when the command fails, the filter combo cmbHubsConcentrateursList and the events of the grid
// msgNodarras. Create and delete are refused while periodic polling is on for any family (text
// 20940) and, once they succeed, have the data-management panels rebuilt at their next showing.
// The radio commands keep to the radio-command guard (see frmParametersConcentrateurs.h) and act
// on exactly one selected hub.
//
// The panel keeps the hub property window gMyFrmNodarra for the main window's whole run; the
// window's OK reaches gMyFrmNodarra_evtCloseWindow, which stores the hub and closes the window.
//
// Split: frmParametersNodarras.cpp (dispatch, filter, grid events, the refills of the grid),
// frmParametersNodarrasEdit.cpp (create, delete, properties and the property window's result),
// frmParametersNodarrasRadio.cpp (the radio commands).
#include "model/clsObject.h"

#include <QObject>
#include <QPointer>

#include <memory>

class clsNodarraDB;
class colErreurs;
class colNodarrasBD;
class frmNodarra;
class frmParameters;

namespace platform {
class ToolbarButton;
}

class frmParametersNodarras : public QObject
{
    Q_OBJECT
public:
    // The panel's handlers of the window with the hub property window, made on the first call;
    // owned by the window.
    static frmParametersNodarras* Attach(frmParameters* frm);
    ~frmParametersNodarras() override;

    frmNodarra* gMyFrmNodarra() const { return m_frmNodarra.get(); }

    // --- Events ---
    void tlbNodarras_ButtonClick(platform::ToolbarButton* button);
    // The dispatch by key, as a click on a button of that key.
    void ButtonClick(const QString& key);
    // The buttons follow the filter, then the grid lists the hubs of the filter's parent.
    void cmbHubsConcentrateursList_Click();
    void msgNodarras_Click();
    void msgNodarras_DblClick();
    void msgNodarras_MouseMove(int button, int shift, float x, float y);

    // --- Commands (each False with its records in errors when it failed) ---
    // The property window for a new hub under the filter's parent; nothing on "All concentrators".
    bool cmdNewNodarraClick(colErreurs& errors);
    // The selected hubs that no path of a real parent holds, after the user's OK: from the
    // database, the paths in memory, the hub collections and the tree; then the grid refilled.
    bool cmdDelNodarraClick(colErreurs& errors);
    // The property window of the topmost selected hub.
    bool cmdDisplayNodarraProperties(colErreurs& errors);
    bool cmdDelNQZTableClick(colErreurs& errors);
    bool cmdWriteNQZParametersClick(colErreurs& errors);
    bool cmdReadNQZParametersClick(colErreurs& errors);
    bool cmdUpdateNQZDateTimeClick(colErreurs& errors);

    // The property window's OK: a new hub stored as a root or under the filter's parent, an edited
    // one updated (the whole model reloaded when its role changed); the lists and the tree drawn
    // again and the window closed once everything succeeded, else the list is shown and the
    // window stays open with the user's entries.
    void gMyFrmNodarra_evtCloseWindow(bool isNew, const std::shared_ptr<clsNodarraDB>& hub);

private:
    explicit frmParametersNodarras(frmParameters* frm);

    // The three ways the grid is filled again for the filter's key (frmParametersNodarras.cpp).
    enum class Refill { FilterClick, AfterDelete, AfterStore };
    bool RefillGrid(const QString& key, Refill kind, colErreurs& errors);
    bool Display(const ObjectRef& root, bool all, colErreurs& errors);

    // The one selected hub, or nothing for any other count (a failed read leaves its record).
    std::shared_ptr<clsNodarraDB> SelectedNodarra(colErreurs& errors) const;
    bool deleteHubs(const colNodarrasBD& selection, colErreurs& errors);
    // The hub taken out of the paths in memory, the hub collections and the tree.
    bool forgetHub(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);
    // Steps of the property window's result (frmParametersNodarrasEdit.cpp); each False once
    // something failed, with its records.
    bool storeNewHub(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);
    bool reloadAfterRoleChange(const std::shared_ptr<clsNodarraDB>& hub);
    bool redrawAfterStore(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);

    QPointer<frmParameters> m_frm;
    std::unique_ptr<frmNodarra> m_frmNodarra;
};
