#pragma once
// The concentrator property window: the user creates a concentrator or edits one (identity and
// radio address, postal address, SIM and allowed phone numbers, reference values, GPRS settings),
// on five pages chosen by the tab strip. The window never writes the database: OK runs the field
// checks, refuses a radio address another equipment carries (the concentrator's own unchanged
// address passes), appends the replaced address to the address history when "History update" is
// ticked, copies the controls into the concentrator and raises evtCloseWindow. The main window's
// handler stores it and closes the window with CloseWindow; when anything fails the window stays
// open with the user's entries. An existing concentrator is the very object of the global
// collection: a copy refused half-way (a GPS coordinate that is no number, a pasted PIN that is
// no number) leaves the members copied before it changed.
//
// The SIM PIN and the GPRS passwords are typed in masked boxes and never shown in clear.
//
// Split: frmConcentrateur.cpp (layout), frmConcentrateurEdit.cpp (opening, filling, OK and the
// copy, the address button, the status question, the pages), frmConcentrateurFields.cpp (the
// parameter fields: key filters, normalisations, the two checks and the SMS/GPRS mode).
#include "network/PropertyWindowBase.h"

#include <QList>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsConcentrateur;
class colErreurs;

namespace platform {
class ImageCombo;
class ImageList;
class Toolbar;
class ToolbarButton;
} // namespace platform

class frmConcentrateur : public PropertyWindowBase
{
    Q_OBJECT
public:
    explicit frmConcentrateur(QWidget* parent = nullptr);
    ~frmConcentrateur() override;

    // Shows the window modally for the concentrator, or for a new one with its defaults, and
    // returns True once it has closed. False without a window while periodic polling runs (text
    // 20940 shown, no record), or when it could not be prepared (the reason in errors).
    bool OpenWindow(colErreurs& errors, const std::shared_ptr<clsConcentrateur>& concentrator);

    // --- The parameter fields ---
    // Both stop at the first rule that fails: its message box is shown with the box concerned red
    // (back colour 255) while it is up, and valid becomes False. They return valid.
    bool CheckMandatoryFields(bool& valid, colErreurs& errors);
    bool CheckGPRSFields(bool& valid, colErreurs& errors);
    // Empty, or "+" at most at the start and digits, 16 characters at most.
    bool CheckPhoneNumber(QLineEdit* box) const;
    // A phone number; without "+", 16 characters or more only as one hexadecimal number of 16.
    bool CheckGsmNumber(QLineEdit* box) const;
    // Four groups of at most three digits, each at most 255 (an empty group counts 0), the first
    // not 0; a valid box is rewritten with every group left-filled to three digits.
    bool CheckIPAddress(QLineEdit* box) const;
    // At most five digits, at most 65535, empty only when allowed; a valid box is rewritten
    // left-filled to five digits.
    bool CheckIPPort(QLineEdit* box, bool emptyRefused) const;
    // Shows the mode and enables the service server's boxes and the gateway id in GPRS mode.
    void DisplayMode(bool gprsOn);
    // The mode the window shows now, which the GPRS rules read.
    bool GprsMode() const { return m_gprsMode; }

    bool blnNew = false;
    std::shared_ptr<clsConcentrateur> objConcentrateur;

    QLabel* lblConcentrateur = nullptr;
    // "Information".
    QGroupBox* fraInfoEquipement = nullptr;
    QCheckBox* chkUpdateHisto = nullptr;
    QLineEdit* txtNom = nullptr;
    QLineEdit* txtCommentaire = nullptr;
    platform::ImageCombo* ImgcboStatut = nullptr;
    platform::ImageCombo* imgcboNumClient = nullptr;
    // "Address".
    QGroupBox* fraAdresseEquipement = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtNumVoie = nullptr;
    QLineEdit* txtAdresse = nullptr;
    QLineEdit* txtCodePostal = nullptr;
    platform::ImageCombo* imgcboCommune = nullptr;
    // "Phone".
    QGroupBox* fraTelephones = nullptr;
    QLineEdit* txtNumGsm = nullptr;
    QLabel* lblCodePin = nullptr;
    QLineEdit* txtCodePin = nullptr;
    QList<QLineEdit*> txtNumTel; // allowed numbers 1 to 8
    QLabel* lblFormatSaisie = nullptr;
    // "Values".
    QGroupBox* fraValeurs = nullptr;
    platform::ImageCombo* imgcboFamilleHardware = nullptr;
    QList<QRadioButton*> optRemonteeAutomatiqueAlarme; // 0 "Enable" (tag "-1"), 1 "Disable" (tag "0")
    // "GPRS".
    QGroupBox* fraGPRS = nullptr;
    QList<QRadioButton*> optMode; // 0 "GPRS mode ON", 1 "GPRS mode OFF (SMS mode)"
    platform::Toolbar* tlbMode = nullptr;
    platform::ImageList* imglstMode = nullptr;
    QGroupBox* fraServeurService = nullptr;
    QLineEdit* txtAccessPointSS = nullptr;
    QLineEdit* txtIPAddressSS = nullptr;
    QLineEdit* txtIPPortSS = nullptr;
    QLineEdit* txtUserIDSS = nullptr;
    QLineEdit* txtPasswordSS = nullptr;
    QGroupBox* fraServeurMaintenance = nullptr;
    QLineEdit* txtAccessPointSM = nullptr;
    QLineEdit* txtIPAddressSM = nullptr;
    QLineEdit* txtIPPortSM = nullptr;
    QLineEdit* txtUserIDSM = nullptr;
    QLineEdit* txtPasswordSM = nullptr;
    QLineEdit* txtIDTeloma = nullptr;
    // Below the pages.
    QLabel* lblDateCreationVal = nullptr;
    QLabel* lblDateModificationVal = nullptr;
    QLabel* lblDateDerniereConfigVal = nullptr;

signals:
    // OK's event, after every check passed and the controls were copied into the concentrator.
    void evtCloseWindow(bool& isNew, std::shared_ptr<clsConcentrateur>& concentrator);

private:
    // --- Layout (frmConcentrateur.cpp) ---
    void build();
    void buildInformation();
    void buildAddress();
    void buildPhones();
    void buildValues();
    void buildGprs();

    // --- Opening, filling, OK (frmConcentrateurEdit.cpp) ---
    void GiveDefaults();
    bool Prepare(colErreurs& errors) override;
    void ReleaseDevice() override;
    bool InitControls(colErreurs& errors);
    bool InitFormContain(colErreurs& errors);
    bool UpdateClassValues(colErreurs& errors);
    void cmdValid_Click() override;
    void cmdEditAdressRadio_Click() override;
    void ImgcboStatut_Click();

    // --- Fields (frmConcentrateurFields.cpp) ---
    void InstallKeyFilters();
    // Digits only, with the letters of extraAllowed; "+" too, at the very start of a box that
    // does not begin with one yet, when plusAtStart.
    static void FilterKey(QLineEdit* box, qint16& keyAscii, const QString& extraAllowed, bool plusAtStart);
    void txtCodePin_LostFocus();
    // A refusal: the box's page brought forward, the box red while the message box is up, then
    // its previous colour.
    void Refuse(QLineEdit* box, const QString& message);
    void tlbMode_ButtonClick(platform::ToolbarButton* button);
    // The PIN and the GSM number as stored; False when the text breaks their rule.
    bool PinCode(QString& pin) const;
    bool GsmNumber(QString& number) const;

    bool m_gprsMode = false;
};
