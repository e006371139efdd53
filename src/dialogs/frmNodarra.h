#pragma once
// The hub property window: the user creates a hub or edits one (its radio address, through the
// radio address editor, name, friendly name, status, role, street address, GPS coordinates, round
// and reading schedule; the hardware family follows from the address). The window edits the hub
// record of the global collections itself, not a copy, and copies its controls into it only on
// OK. OK checks the entries, refuses an address that another device carries, records a replaced
// address, clears the radio levels of the hub's path when it goes into maintenance or gets a new
// address, and raises evtCloseWindow; it neither stores the hub nor closes itself, so that a failed
// store leaves the user's entries in place. Cancel, Esc and the close box raise nothing.
//
// Split: frmNodarra.cpp (layout, opening, loading, the address edit, the tabs, closing),
// frmNodarraScheduler.cpp (the Scheduler tab), frmNodarraValid.cpp (OK).
#include "model/clsObject.h"
#include "network/PropertyWindowBase.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class clsNodarraDB;
class colErreurs;
class frmParameters;

namespace platform {
class ImageCombo;
} // namespace platform

class frmNodarra : public PropertyWindowBase
{
    Q_OBJECT
public:
    // The window of the main window whose network tree holds the hubs' nodes.
    explicit frmNodarra(frmParameters* owner);
    ~frmNodarra() override;

    // Shows the window modally for the hub, or for a new one under the parent (a concentrator, a
    // root hub or "Unassigned") with the defaults; returns once it has been unloaded. False when
    // periodic polling is on (text 20940) or the window could not be prepared (it is not shown).
    bool OpenWindow(colErreurs& errors, const ObjectRef& parent, const std::shared_ptr<clsNodarraDB>& hub);
    // Whether the hub's role now differs from the one the window loaded.
    bool NodarraRoleChanged() const;

    QLabel* lblNodarra = nullptr;
    QLabel* lblCreationDateVal = nullptr;
    QLabel* lblModificationDateVal = nullptr;
    QLabel* lblLastConfugurationDateVal = nullptr;
    // Information tab.
    QGroupBox* fraInfoEquipement = nullptr;
    QLineEdit* txtNom = nullptr;
    QLineEdit* tbxFriendlyName = nullptr;
    QLineEdit* txtCommentaire = nullptr;
    platform::ImageCombo* ImgcboStatut = nullptr;
    QCheckBox* chkRole = nullptr;
    QCheckBox* chkUpdateHisto = nullptr;
    QCheckBox* chbx_SDPUpdated = nullptr;
    QLabel* Label30 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* lblFamiID = nullptr;
    // Address tab.
    QGroupBox* fraAdresseEquipement = nullptr;
    QLineEdit* txtCodeEntree = nullptr;
    QLineEdit* txtCour = nullptr;
    QLineEdit* txtNiveau = nullptr;
    QLineEdit* txtPorte = nullptr;
    QLineEdit* txtPorteInterieure = nullptr;
    QLineEdit* txtNumVoie = nullptr;
    QLineEdit* txtAdresse = nullptr;
    QLineEdit* txtCodePostal = nullptr;
    platform::ImageCombo* imgcboCommune = nullptr;
    QLineEdit* txtDescription = nullptr;
    // Values tab.
    QGroupBox* fraNodarraValues = nullptr;
    QLineEdit* tbxHardwareFamily = nullptr;
    QTextEdit* tbxInformation = nullptr;
    // Scheduler tab.
    QGroupBox* fraScheduler = nullptr;
    QComboBox* cboPeriodType = nullptr;
    QLabel* lblReadingPeriod = nullptr;
    QLineEdit* txtReadingPeriod = nullptr;
    QLabel* lblReadingHour = nullptr;
    QLineEdit* txtReadingHour = nullptr;
    QLabel* lblReadingDay = nullptr;
    QLineEdit* txtReadingDay = nullptr;
    QDateTimeEdit* DTPStartDate = nullptr;
    QDateTimeEdit* DTPStartHour = nullptr;
    QComboBox* cboInterrogationType = nullptr;

signals:
    // OK's event, after validation: the hub record carries the entries.
    void evtCloseWindow(bool isNew, const std::shared_ptr<clsNodarraDB>& hub);

private:
    void build();
    void buildInformation();
    void buildAddress();
    void buildValues();
    void buildScheduler();

    bool Prepare(colErreurs& errors) override;
    void ReleaseDevice() override;
    bool InitControls(colErreurs& errors);
    bool InitFormContain(colErreurs& errors);
    void EnableRole();

    // Scheduler tab (frmNodarraScheduler.cpp).
    void InitScheduler();
    void LoadScheduler(colErreurs& errors);
    bool CheckScheduler() const;
    void StoreScheduler();
    void cboPeriodType_Change();

    // OK (frmNodarraValid.cpp).
    bool CheckMandatoryFields(colErreurs& errors);
    // The coordinate boxes that hold neither nothing nor a number: 20926 for the first one.
    bool CheckGPS(colErreurs& errors);
    bool UpdateClassValues(colErreurs& errors);
    void ResetPath(bool addressChanged);
    void ResetRelayPath();
    void ResetRootPath(bool addressChanged);

    void cmdEditAdressRadio_Click() override;
    void cmdValid_Click() override;

    QPointer<frmParameters> m_owner;
    std::shared_ptr<clsNodarraDB> m_hub;
    bool m_isNew = false;
    qint32 m_openStatusId = 1;
    quint8 m_openRole = 0;
};
