#pragma once
// The end-module property window: the operator creates an end module or edits one (name, status,
// radio address with its checksum and history, postal address and site, GPS position, round and
// access level) and the meters wired to its inputs A to D and outputs E to H, one row each. The
// family's MAXMATERIELS says how many rows the module has; a data logger gets a second tab for its
// outputs. OK validates, copies the controls into the module (the very object the caller passed)
// and raises evtCloseWindow; the main window's handler stores it and closes the window with
// CloseWindow, so a failed store leaves the window open with every entry.
//
// The window writes three things itself: the address-history row of a changed address (before
// the copy, so that an OK refused afterwards has written it), the reset radio levels of the
// module's path after a change to maintenance or of address (before the handler stores the
// module), and the meter a Remove button deletes at once (Cancel does not bring it back).
//
// Split: frmModuleFinal.cpp (layout), frmModuleFinalEdit.cpp (opening, filling, the address
// button, OK and the copy of the module), frmModuleFinalMeters.cpp (the meter rows).
#include "model/clsObject.h"
#include "network/PropertyWindowBase.h"

#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsFamilleModFinaux;
class clsModuleFinal;
class colErreurs;
class colMateriels;

namespace platform {
class ImageCombo;
} // namespace platform

class frmModuleFinal : public PropertyWindowBase
{
    Q_OBJECT
public:
    explicit frmModuleFinal(QWidget* parent = nullptr);
    ~frmModuleFinal() override;

    // Shows the window modally for the module, or for a new one under the parent with its
    // defaults, and returns True once it has closed. False without a window while periodic
    // polling runs (text 20940 shown, no record) or when it could not be filled (records in errors).
    bool OpenWindow(colErreurs& errors, const ObjectRef& parent,
                    const std::shared_ptr<clsModuleFinal>& module);
    // True when every reference box, shown or not, is empty.
    bool LessThanOneMaterialChoosed() const;

    std::shared_ptr<clsModuleFinal> ModuleFinal;
    bool IsNew = false;
    qint32 OpenStatusId = 1;

    QLabel* lblFlowMeter = nullptr;
    // "Information".
    QGroupBox* fraInfoEquipement = nullptr;
    QCheckBox* chkUpdateHisto = nullptr;
    QLineEdit* txtNom = nullptr;
    QLineEdit* txtCommentaire = nullptr;
    platform::ImageCombo* ImgcboStatut = nullptr;
    QLabel* lblModuleType = nullptr;
    QLineEdit* tbxModuleType = nullptr;
    QLabel* lblFamiID = nullptr;
    QLineEdit* txtModeReleve = nullptr;
    QCheckBox* chbx_Apere = nullptr;
    QLineEdit* txtDateAperage = nullptr;
    QCheckBox* chbx_SDPUpdated = nullptr;
    // "Address".
    QGroupBox* fraAdresseEquipement = nullptr;
    QLineEdit* txtNumVoie = nullptr;
    QLineEdit* txtAdresse = nullptr;
    QLineEdit* txtCodePostal = nullptr;
    platform::ImageCombo* imgcboCommune = nullptr;
    platform::ImageCombo* imgcboEmplacement = nullptr;
    QLineEdit* txtCodeEntree = nullptr;
    QLineEdit* txtCour = nullptr;
    QLineEdit* txtNiveau = nullptr;
    QLineEdit* txtPorte = nullptr;
    QLineEdit* txtPorteInterieure = nullptr;
    platform::ImageCombo* imgcboAccessibility = nullptr;
    // "Values".
    QGroupBox* fraFlowMeterValues = nullptr;
    QLineEdit* txtEquipementAJour = nullptr;
    QLineEdit* txtIdEquipement = nullptr;
    // "Devices": the eight meter rows, A to H; rows E to H take the places of A to D.
    QGroupBox* fraMateriels = nullptr;
    QList<QGroupBox*> fraMateriel;
    QList<QLineEdit*> txtReference;
    QList<QLineEdit*> txtLibelle;
    QList<QLineEdit*> txtOrder;
    QList<QComboBox*> cbxStatus;
    QList<QComboBox*> cbxAppaire;
    QList<QLineEdit*> txtDateAppairage;
    QList<QPushButton*> btnMateriel;
    // Below the pages.
    QLabel* lblDateCreationVal = nullptr;
    QLabel* lblDateModificationVal = nullptr;
    QLabel* lblDateDerniereConfigVal = nullptr;

signals:
    // OK's event: the module carries the entries; the window stays open until the handler closes it.
    void evtCloseWindow(bool& isNew, std::shared_ptr<clsModuleFinal>& module);

private:
    // --- Layout (frmModuleFinal.cpp) ---
    void build();
    void buildInformation();
    void buildAddress();
    void buildValues();
    void buildMeters();
    void Form_Load();

    // --- The module (frmModuleFinalEdit.cpp) ---
    void GiveDefaults(const ObjectRef& parent);
    bool Prepare(colErreurs& errors) override;
    void ReleaseDevice() override;
    bool InitControls(colErreurs& errors);
    bool InitFormContain(colErreurs& errors);
    bool TabStripActiveTab(const QString& key, colErreurs& errors) override;
    bool CheckMandatoryFields(bool& valid, colErreurs& errors);
    bool CheckFamilleHardwareAndMateriels(const std::shared_ptr<clsFamilleModFinaux>& family,
                                          const std::shared_ptr<colMateriels>& meters, colErreurs& errors);
    bool UpdateClassValues(colErreurs& errors);
    // The module's path to its parent without radio levels, written at once; with a new address
    // also without configuration, and the modules behind it unpaired. What fails is shown.
    void ResetPath(bool addressChanged);
    void cmdValid_Click() override;
    void cmdEditAdressRadio_Click() override;

    // --- The meters (frmModuleFinalMeters.cpp) ---
    bool InitMaterialValues(colErreurs& errors);
    bool DisplayRowEquipement(const std::shared_ptr<clsFamilleModFinaux>& family, colErreurs& errors);
    // The outputs tab, and the inputs caption of the devices tab, for a data logger.
    void AddOutputsTab();
    void ShowInputs();
    void ShowOutputs();
    void ShowMeterRows(bool outputs, const QString& procedure);
    void btnMateriel_Click(int index);
    bool ConsiderElectrovannePresence(const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors);
    bool TestKEPLMateriels();
    bool CheckMaterialRefference() const;
    // The meter part of the copy: rows A up to the family's number of meters.
    bool UpdateMeters(colErreurs& errors);
    // The captions of the rows and the Remove buttons of the meters the module has.
    void ShowMeterButtons();
};
