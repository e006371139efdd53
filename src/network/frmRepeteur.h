#pragma once
// The repeater property window: the user creates a repeater or edits one (its radio address,
// through the radio address editor, name, status, comment, street address, GPS coordinates, round;
// the hardware family follows from the address). OK checks the entries and writes them into the
// repeater; when the address changed (with "History update" ticked) or the repeater is saved in
// maintenance it also clears the radio levels of the repeater's hop in its path and, for a new
// address, the paired state of the end modules behind it. The window neither stores the repeater
// nor closes itself: OK raises evtCloseWindow, whose handler stores it and then closes the window
// with CloseWindow, so that a failed store leaves the user's entries in place.
#include "network/PropertyWindowBase.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class clsRepeteur;
class colErreurs;
class frmParameters;

namespace platform {
class ImageCombo;
} // namespace platform

class frmRepeteur : public PropertyWindowBase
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

    QLabel* lblRepeteur = nullptr;
    // Information tab.
    QGroupBox* fraInfoEquipement = nullptr;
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
    platform::ImageCombo* imgcboFamilleHardware = nullptr;
    // Below the tabs.
    QLabel* lblDateCreationVal = nullptr;
    QLabel* lblDateModificationVal = nullptr;

signals:
    // OK's event, after validation: the repeater carries the entries.
    void evtCloseWindow(bool& isNew, std::shared_ptr<clsRepeteur>& repeater);

private:
    void build();
    void buildInformation();
    void buildAddress();
    void buildValues();

    bool Prepare(colErreurs& errors) override;
    void ReleaseDevice() override;
    void ShowErrors(colErreurs& errors) override;
    bool InitControls(colErreurs& errors);
    bool InitFormContain(colErreurs& errors);
    bool UpdateClassValues(colErreurs& errors);
    bool CheckMandatoryFields(colErreurs& errors);
    // The cleared radio levels of the repeater's hop (and the end modules behind a new address),
    // stored at once; what fails is shown and the rest goes on.
    void resetPath(bool addressChanged);

    void cmdEditAdressRadio_Click() override;
    void cmdValid_Click() override;

    QPointer<frmParameters> m_owner;
    std::shared_ptr<clsRepeteur> m_repeater;
    bool m_isNew = false;
    qint32 m_initialStatus = 1;
};
