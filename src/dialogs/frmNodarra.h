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
#include "platform/OrderedDictionary.h"

#include "model/clsObject.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class clsNodarraDB;
class colErreurs;
class frmParameters;

namespace platform {
class ImageCombo;
class TabStrip;
} // namespace platform

class frmNodarra : public QDialog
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
    // Unloads the window: it hides and lets the hub go.
    bool CloseWindow(colErreurs& errors);
    // Whether the hub's role now differs from the one the window loaded.
    bool NodarraRoleChanged() const;

    // Esc is Cancel.
    void reject() override;

    QLabel* lblNodarra = nullptr;
    QLabel* lblCreationDateVal = nullptr;
    QLabel* lblModificationDateVal = nullptr;
    QLabel* lblLastConfugurationDateVal = nullptr;
    platform::TabStrip* tabChoice = nullptr;
    // Information tab.
    QGroupBox* fraInfoEquipement = nullptr;
    QLineEdit* txtNom = nullptr;
    QLineEdit* tbxFriendlyName = nullptr;
    QLineEdit* txtCommentaire = nullptr;
    platform::ImageCombo* ImgcboStatut = nullptr;
    QCheckBox* chkRole = nullptr;
    QGroupBox* fraAdressRadio = nullptr;
    QLabel* lblAdresseRadioHexaValue = nullptr;
    QLabel* lblAdresseRadioHexaCRC = nullptr;
    QLabel* lblAdresseRadioDeciValue = nullptr;
    QLabel* lblAdresseRadioDeciCRC = nullptr;
    QPushButton* cmdEditAdressRadio = nullptr;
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
    QLineEdit* txtCoordonneeGPSX = nullptr;
    QLineEdit* txtCoordonneeGPSY = nullptr;
    platform::ImageCombo* imgcboTournees = nullptr;
    QLineEdit* txtCreateur = nullptr;
    QLineEdit* txtModificateur = nullptr;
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
    // Below the tabs.
    QPushButton* cmdValid = nullptr;
    QPushButton* cmdCancel = nullptr;

signals:
    // OK's event, after validation: the hub record carries the entries.
    void evtCloseWindow(bool isNew, const std::shared_ptr<clsNodarraDB>& hub);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildInformation();
    void buildAddress();
    void buildValues();
    void buildScheduler();

    bool InitControls(colErreurs& errors);
    bool InitFormContain(colErreurs& errors);
    void EnableRole();
    bool TabStripActiveTab(const QString& key, colErreurs& errors);
    void ShowAddress(const QString& address, const QString& checksum, const QString& decimal);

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

    void cmdEditAdressRadio_Click();
    void cmdValid_Click();
    void cmdCancel_Click();
    void tabChoice_Click();
    void Form_QueryUnload();

    QPointer<frmParameters> m_owner;
    std::shared_ptr<clsNodarraDB> m_hub;
    bool m_isNew = false;
    qint32 m_openStatusId = 1;
    quint8 m_openRole = 0;
    // The designed text ids of the first translation: each opening translates from them anew.
    platform::OrderedDictionary m_designCaptions;
    platform::OrderedDictionary m_designToolTips;
    bool m_translated = false;
};
