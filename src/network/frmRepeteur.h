#pragma once
// The repeater property window: the user creates a repeater or edits one (its radio address,
// through the radio address editor, name, status, comment, street address, GPS coordinates, round;
// the hardware family follows from the address). OK checks the entries and writes them into the
// repeater; when the address changed (with "History update" ticked) or the repeater is saved in
// maintenance it also clears the radio levels of the repeater's hop in its path and, for a new
// address, the paired state of the end modules behind it. The window neither stores the repeater
// nor closes itself: OK raises evtCloseWindow, whose handler stores it and then closes the window
// with CloseWindow, so that a failed store leaves the user's entries in place.
#include "platform/OrderedDictionary.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsRepeteur;
class colErreurs;
class frmParameters;

namespace platform {
class ImageCombo;
class TabStrip;
} // namespace platform

class frmRepeteur : public QDialog
{
    Q_OBJECT
public:
    // The window of the main window whose network tree holds the repeaters' nodes.
    explicit frmRepeteur(frmParameters* owner);
    ~frmRepeteur() override;

    // Shows the window modally for the repeater, or for a new one with the defaults; returns when
    // it has been unloaded. False when periodic polling is on (text 20940) or the window could not
    // be prepared (it is not shown then).
    bool OpenWindow(colErreurs& errors, const std::shared_ptr<clsRepeteur>& repeater);
    // Unloads the window: it hides and lets the repeater go.
    bool CloseWindow(colErreurs& errors);

    // Esc is Cancel; the close box unloads the window.
    void reject() override;

    QLabel* lblRepeteur = nullptr;
    platform::TabStrip* tabChoice = nullptr;
    // Information tab.
    QGroupBox* fraInfoEquipement = nullptr;
    QGroupBox* fraAdressRadio = nullptr;
    QLabel* lblAdresseRadioHexaValue = nullptr;
    QLabel* lblAdresseRadioHexaCRC = nullptr;
    QLabel* lblAdresseRadioDeciValue = nullptr;
    QLabel* lblAdresseRadioDeciCRC = nullptr;
    QPushButton* cmdEditAdressRadio = nullptr;
    QCheckBox* chkUpdateHisto = nullptr;
    QLineEdit* txtNom = nullptr;
    platform::ImageCombo* ImgcboStatut = nullptr;
    QLineEdit* txtCommentaire = nullptr;
    QCheckBox* chbx_Apere = nullptr;
    QLineEdit* txtDateAperage = nullptr;
    // Address tab.
    QGroupBox* fraAdresseEquipement = nullptr;
    QLineEdit* txtNumVoie = nullptr;
    QLineEdit* txtAdresse = nullptr;
    QLineEdit* txtCodePostal = nullptr;
    platform::ImageCombo* imgcboCommune = nullptr;
    QLineEdit* txtPorteInterieure = nullptr;
    QLineEdit* txtPorte = nullptr;
    QLineEdit* txtNiveau = nullptr;
    QLineEdit* txtCodeEntree = nullptr;
    QLineEdit* txtCour = nullptr;
    // Values tab.
    QGroupBox* fraRepeteurValues = nullptr;
    QLineEdit* txtIdEquipement = nullptr;
    QLineEdit* txtCoordonneeGPSX = nullptr;
    QLineEdit* txtCoordonneeGPSY = nullptr;
    platform::ImageCombo* imgcboTournees = nullptr;
    QLineEdit* txtCreateur = nullptr;
    QLineEdit* txtModificateur = nullptr;
    platform::ImageCombo* imgcboFamilleHardware = nullptr;
    // Below the tabs.
    QLabel* lblDateCreationVal = nullptr;
    QLabel* lblDateModificationVal = nullptr;
    QPushButton* cmdValid = nullptr;
    QPushButton* cmdCancel = nullptr;

signals:
    // OK's event, after validation: the repeater carries the entries.
    void evtCloseWindow(bool& isNew, std::shared_ptr<clsRepeteur>& repeater);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* buildInformation();
    QWidget* buildAddress();
    QWidget* buildValues();

    bool InitControls(colErreurs& errors);
    bool InitFormContain(colErreurs& errors);
    bool UpdateClassValues(colErreurs& errors);
    bool CheckMandatoryFields(colErreurs& errors);
    bool TabStripActiveTab(const QString& key, colErreurs& errors);
    // The cleared radio levels of the repeater's hop (and the end modules behind a new address),
    // stored at once; what fails is shown and the rest goes on.
    void resetPath(bool addressChanged);

    void cmdEditAdressRadio_Click();
    void cmdValid_Click();
    void cmdCancel_Click();
    void tabChoice_Click();
    void Form_QueryUnload();

    QPointer<frmParameters> m_owner;
    std::shared_ptr<clsRepeteur> m_repeater;
    bool m_isNew = false;
    qint32 m_initialStatus = 1;
    // The designed text ids of the first translation: each opening translates from them anew.
    platform::OrderedDictionary m_designCaptions;
    platform::OrderedDictionary m_designToolTips;
    bool m_translated = false;
};
