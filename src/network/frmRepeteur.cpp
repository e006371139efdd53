#include "network/frmRepeteur.h"

#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/RepeteurWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFunctionsNetworkEditing.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsRepeteur.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colCommunes.h"
#include "model/colConcentrateurs.h"
#include "model/colNodarrasBD.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/PropertyWindow.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmUpdateAdressRadio.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "radio/mdlGlobalVars.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kWindow = QStringLiteral("frmRepeteur");
const QString kInformation = QStringLiteral("fraInfoEquipement");
const QString kAddress = QStringLiteral("fraAdresseEquipement");
const QString kValues = QStringLiteral("fraRepeteurValues");

constexpr qint32 kTextInvalidObject = 2000;
constexpr qint32 kTextInvalidAddress = 2020;
constexpr qint32 kTextNameRequired = 2023;
constexpr qint32 kTextAddressInUse = 2012;
constexpr qint32 kTextCheckParameters = 20048;
constexpr qint32 kTextChangeStatus = 3010;
constexpr qint32 kTextConfirmation = 3001;
constexpr qint32 kTextError = 9000;

constexpr qint32 kKindRepeater = 3;
constexpr qint32 kTypeRepeater = 3;
constexpr qint32 kStatusMaintenance = 2;

// The layout, in twips: a label on the left of each entry, the entries on the right.
constexpr float kLabelLeft = 120;
constexpr float kLabelWidth = 2100;
constexpr float kEntryLeft = 2300;
constexpr float kEntryWidth = 4220;
constexpr float kRowHeight = 380;

void record(colErreurs& errors, qint32 textId, const QString& procedure)
{
    errors.AddBusiness(mdlResources::GetResString(textId), kWindow, procedure);
}

// A message box with the stop icon, captioned with the application title.
void refuse(qint32 textId)
{
    platform::prompts().MsgBox(mdlResources::GetResString(textId), platform::vbCritical,
                               mdlMain::GetAppTitle());
}

template <typename Record> QString keyOf(const std::shared_ptr<Record>& item, qint32 Record::*id)
{
    return item ? mdlCollectionsFunctions::MakeCollectionKey((*item).*id) : QString();
}

// The combo filled in collection order, one item a record, then left without selection.
template <typename Collection, typename Record>
bool fill(platform::ImageCombo* combo, const std::shared_ptr<Collection>& records, qint32 Record::*id,
          QString Record::*label, vb::Err& err)
{
    combo->ClearItems();
    if (records)
        for (const auto& item : records->NewEnum())
            if (!combo->AddItem(0, mdlCollectionsFunctions::MakeCollectionKey((*item).*id), (*item).*label,
                                QString(), &err))
                return false;
    combo->setCurrentIndex(-1);
    return true;
}

QLineEdit* entry(QWidget* frame, const char* labelName, int captionId, const char* name, int row,
                 int maxLength)
{
    const float top = 240 + row * kRowHeight;
    design::Label(frame, QString::fromLatin1(labelName), design::Id(captionId), kLabelLeft, top + 30,
                  kLabelWidth, design::kLabelHeight, false);
    QLineEdit* box = design::TextBox(frame, QString::fromLatin1(name), kEntryLeft, top, kEntryWidth);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

platform::ImageCombo* choice(QWidget* frame, const char* labelName, int captionId, const char* name, int row)
{
    const float top = 240 + row * kRowHeight;
    design::Label(frame, QString::fromLatin1(labelName), design::Id(captionId), kLabelLeft, top + 30,
                  kLabelWidth, design::kLabelHeight, false);
    return design::ImageCombo(frame, QString::fromLatin1(name), kEntryLeft, top, kEntryWidth);
}

} // namespace

frmRepeteur::frmRepeteur(frmParameters* owner)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_owner(owner)
{
    setObjectName(kWindow);
    build();
}

frmRepeteur::~frmRepeteur() = default;

// --- Layout ---

void frmRepeteur::build()
{
    setWindowTitle(design::Id(305));
    lblRepeteur =
        design::Label(this, QStringLiteral("lblRepeteur"), design::Id(305), 120, 120, 6660, 360, false);
    QFont bold = lblRepeteur->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    lblRepeteur->setFont(bold);

    tabChoice = design::TabStrip(this, QStringLiteral("tabChoice"), 120, 540, 6660, 360);
    tabChoice->AddTab(0, kInformation, design::Id(506));
    tabChoice->AddTab(0, kAddress, design::Id(501));
    tabChoice->AddTab(0, kValues, design::Id(508));
    connect(tabChoice, &platform::TabStrip::Click, this, &frmRepeteur::tabChoice_Click);
    buildInformation();
    buildAddress();
    buildValues();

    design::Label(this, QStringLiteral("lblDateCreation"), design::Id(356), kLabelLeft, 4980, kLabelWidth,
                  design::kLabelHeight, false);
    lblDateCreationVal = propertywindow::ValueLabel(this, "lblDateCreationVal", kEntryLeft, 4950, 2300);
    design::Label(this, QStringLiteral("lblDateModification"), design::Id(357), kLabelLeft, 5340, kLabelWidth,
                  design::kLabelHeight, false);
    lblDateModificationVal =
        propertywindow::ValueLabel(this, "lblDateModificationVal", kEntryLeft, 5310, 2300);

    cmdValid = design::Button(this, QStringLiteral("cmdValid"), QString(), 4800, 5010, 900, 600);
    cmdValid->setToolTip(design::Id(107));
    cmdCancel = design::Button(this, QStringLiteral("cmdCancel"), QString(), 5880, 5010, 900, 600);
    cmdCancel->setToolTip(design::Id(108));
    connect(cmdValid, &QPushButton::clicked, this, &frmRepeteur::cmdValid_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRepeteur::cmdCancel_Click);

    twips::SetClientSize(this, 6900, 5790);
    twips::CentreOnScreen(this);
}

QWidget* frmRepeteur::buildInformation()
{
    QGroupBox* frame = fraInfoEquipement = design::Frame(this, kInformation, QString(), 120, 900, 6660, 3960);
    fraAdressRadio =
        design::Frame(frame, QStringLiteral("fraAdressRadio"), design::Id(360), 120, 120, 6420, 1140);
    design::Label(fraAdressRadio, QStringLiteral("lblAdresseRadioHexa"), design::Id(380), kLabelLeft, 330,
                  1200, design::kLabelHeight, false);
    lblAdresseRadioHexaValue =
        propertywindow::ValueLabel(fraAdressRadio, "lblAdresseRadioHexaValue", 1400, 300, 2400);
    lblAdresseRadioHexaCRC =
        propertywindow::ValueLabel(fraAdressRadio, "lblAdresseRadioHexaCRC", 3900, 300, 800);
    design::Label(fraAdressRadio, QStringLiteral("lblAdresseRadioDeci"), design::Id(381), kLabelLeft, 730,
                  1200, design::kLabelHeight, false);
    lblAdresseRadioDeciValue =
        propertywindow::ValueLabel(fraAdressRadio, "lblAdresseRadioDeciValue", 1400, 700, 2400);
    lblAdresseRadioDeciCRC =
        propertywindow::ValueLabel(fraAdressRadio, "lblAdresseRadioDeciCRC", 3900, 700, 800);
    cmdEditAdressRadio = design::Button(fraAdressRadio, QStringLiteral("cmdEditAdressRadio"),
                                        QStringLiteral("...."), 4860, 300, 600, 285);
    connect(cmdEditAdressRadio, &QPushButton::clicked, this, &frmRepeteur::cmdEditAdressRadio_Click);

    chkUpdateHisto = propertywindow::CheckBox(frame, "chkUpdateHisto", 10103, kLabelLeft, 1380, 3000);
    txtNom = entry(frame, "lblNom", 341, "txtNom", 4, 50);
    ImgcboStatut = choice(frame, "lblStatut", 358, "ImgcboStatut", 5);
    txtCommentaire = entry(frame, "lblCommentaire", 353, "txtCommentaire", 6, 100);
    chbx_Apere = propertywindow::CheckBox(frame, "chbx_Apere", 391, kLabelLeft, 240 + 7 * kRowHeight, 3000);
    chbx_Apere->setEnabled(false);
    txtDateAperage = entry(frame, "lblDateAperage", 394, "txtDateAperage", 8, 0);
    txtDateAperage->setEnabled(false);
    return frame;
}

QWidget* frmRepeteur::buildAddress()
{
    QGroupBox* frame = fraAdresseEquipement = design::Frame(this, kAddress, QString(), 120, 900, 6660, 3960);
    txtNumVoie = entry(frame, "lblNumVoie", 349, "txtNumVoie", 0, 10);
    txtAdresse = entry(frame, "lblAdresse", 350, "txtAdresse", 1, 100);
    txtCodePostal = entry(frame, "lblCodePostal", 351, "txtCodePostal", 2, 10);
    imgcboCommune = choice(frame, "lblCommune", 352, "imgcboCommune", 3);
    txtPorteInterieure = entry(frame, "lblPorteInterieure", 348, "txtPorteInterieure", 4, 12);
    txtPorte = entry(frame, "lblPorte", 347, "txtPorte", 5, 12);
    txtNiveau = entry(frame, "lblNiveau", 346, "txtNiveau", 6, 12);
    txtCodeEntree = entry(frame, "lblCodeEntree", 344, "txtCodeEntree", 7, 12);
    txtCour = entry(frame, "lblCour", 345, "txtCour", 8, 12);
    return frame;
}

QWidget* frmRepeteur::buildValues()
{
    QGroupBox* frame = fraRepeteurValues = design::Frame(this, kValues, QString(), 120, 900, 6660, 3960);
    txtIdEquipement = entry(frame, "lblIdEquipement", 384, "txtIdEquipement", 0, 4);
    txtIdEquipement->setEnabled(false);
    txtCoordonneeGPSX = entry(frame, "lblCoordonneeGPSX", 512, "txtCoordonneeGPSX", 1, 14);
    txtCoordonneeGPSY = entry(frame, "lblCoordonneeGPSY", 513, "txtCoordonneeGPSY", 2, 14);
    imgcboTournees = choice(frame, "lblTournees", 514, "imgcboTournees", 3);
    txtCreateur = entry(frame, "lblCreateur", 515, "txtCreateur", 4, 0);
    txtCreateur->setEnabled(false);
    txtModificateur = entry(frame, "lblModificateur", 516, "txtModificateur", 5, 0);
    txtModificateur->setEnabled(false);
    imgcboFamilleHardware = choice(frame, "lblFamilleHardware", 354, "imgcboFamilleHardware", 6);
    return frame;
}

// --- Opening and closing ---

bool frmRepeteur::OpenWindow(colErreurs& errors, const std::shared_ptr<clsRepeteur>& repeater)
{
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return false;
    if (repeater) {
        m_repeater = repeater;
        m_isNew = false;
        // Any status an existing repeater is saved with counts as a change from 1.
        m_initialStatus = 1;
    } else {
        m_repeater = std::make_shared<clsRepeteur>();
        m_repeater->strDateCreation = vb::FormatGeneralDate(platform::clock().Now());
        m_repeater->strUserCreateur = mdlMain::GetProductName();
        if (const auto towns = mdlFunctions::Communes()) m_repeater->Commune = towns->ItemById(0);
        if (const auto types = mdlFunctions::TypesEquipements())
            m_repeater->TypeEquipement = types->ItemById(kTypeRepeater);
        if (const auto sectors = mdlFunctions::Secteurs()) m_repeater->Secteur = sectors->ItemAt(1);
        if (const auto rounds = mdlFunctions::Tournees()) m_repeater->Tournee = rounds->ItemAt(1);
        if (const auto statuses = mdlFunctions::Statuts()) m_repeater->Statut = statuses->ItemAt(1);
        m_isNew = true;
        m_initialStatus = m_repeater->Statut ? m_repeater->Statut->lngStatutId : 0;
    }
    // A window opened before holds translated texts: its designed ids go back in first.
    if (m_translated) {
        mdlScreenFunctions::RetranslateForm(this, m_designCaptions, m_designToolTips);
        platform::OrderedDictionary captions, toolTips;
        mdlScreenFunctions::TranslateForm(this, captions, toolTips);
    } else {
        m_translated = mdlScreenFunctions::TranslateForm(this, m_designCaptions, m_designToolTips);
    }
    if (!InitControls(errors) || !InitFormContain(errors) ||
        !mdlScreenFunctions::InitImageButtons(this, errors)) {
        Form_QueryUnload();
        return false;
    }
    tabChoice->SetSelectedItem(1);
    TabStripActiveTab(kInformation, errors);
    platform::prompts().ShowModal(this);
    return true;
}

bool frmRepeteur::CloseWindow(colErreurs&)
{
    Form_QueryUnload();
    if (isVisible()) QDialog::done(QDialog::Accepted);
    return true;
}

void frmRepeteur::reject()
{
    cmdCancel_Click();
}

void frmRepeteur::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    QDialog::closeEvent(event);
}

void frmRepeteur::Form_QueryUnload()
{
    m_repeater.reset();
}

bool frmRepeteur::InitControls(colErreurs& errors)
{
    cmdValid->setToolTip(mdlResources::GetResString(107));
    cmdValid->setDefault(true);
    cmdCancel->setToolTip(mdlResources::GetResString(108));
    cmdCancel->setAutoDefault(false);
    vb::Err err;
    if (!fill(imgcboCommune, mdlFunctions::Communes(), &clsCommune::lngCommuneId,
              &clsCommune::strCommuneLibelle, err) ||
        !fill(imgcboFamilleHardware, mdlFunctions::FamillesRepeteur(), &clsFamilleRepeteur::lngFamilleID,
              &clsFamilleRepeteur::strFamilleLibelle, err) ||
        !fill(ImgcboStatut, mdlFunctions::Statuts(), &clsStatut::lngStatutId, &clsStatut::strStatutLibelle,
              err) ||
        !fill(imgcboTournees, mdlFunctions::Tournees(), &clsTournee::lngTrnId, &clsTournee::strTrnLibelle,
              err)) {
        errors.AddRuntime(err, kWindow, QStringLiteral("InitControls"));
        return false;
    }
    // The family follows from the radio address alone.
    imgcboFamilleHardware->setEnabled(false);
    chkUpdateHisto->setChecked(true);
    return true;
}

bool frmRepeteur::InitFormContain(colErreurs& errors)
{
    const clsRepeteur& r = *m_repeater;
    mdlScreenFunctions::DisplayChamp(lblDateCreationVal, r.strDateCreation, errors);
    mdlScreenFunctions::DisplayChamp(lblDateModificationVal, r.strDateModification, errors);
    const QString address = r.strAdresseRadio();
    QString checksum;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(address, 1, checksum, errors)) return false;
    QString decimal;
    colErreurs noDecimal;
    mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, noDecimal);
    mdlScreenFunctions::DisplayChamp(lblAdresseRadioHexaValue, address, errors);
    mdlScreenFunctions::DisplayChamp(lblAdresseRadioDeciValue, decimal, errors);
    mdlScreenFunctions::DisplayChamp(lblAdresseRadioHexaCRC, checksum, errors);
    mdlScreenFunctions::DisplayChamp(lblAdresseRadioDeciCRC, QString::number(checksum.toUInt(nullptr, 16)),
                                     errors);

    const std::pair<QLineEdit*, QString> boxes[] = {
        {txtNom, r.strNom},
        {txtCodeEntree, r.strCodeEntree},
        {txtCour, r.strCour},
        {txtNiveau, r.strNiveau},
        {txtPorte, r.strPorte},
        {txtPorteInterieure, r.strPorteInterieure},
        {txtNumVoie, r.strNumeroVoie},
        {txtAdresse, r.strAdresse},
        {txtCodePostal, r.strCodePostal},
        {txtCommentaire, r.strCommentaire},
        {txtCoordonneeGPSX, r.strXGPS()},
        {txtCoordonneeGPSY, r.strYGPS()},
        {txtCreateur, r.strUserCreateur},
        {txtModificateur, r.strUserModificateur},
        {txtIdEquipement, r.strIdEquipement},
    };
    for (const auto& [box, value] : boxes)
        mdlScreenFunctions::DisplayChamp(box, value, errors);

    if (r.Commune)
        mdlScreenFunctions::DisplayChamp(imgcboCommune, QString::number(r.Commune->lngCommuneId), errors);
    if (r.FamilleHardware)
        mdlScreenFunctions::DisplayChamp(imgcboFamilleHardware,
                                         QString::number(r.FamilleHardware->lngFamilleID), errors);
    if (r.Statut)
        mdlScreenFunctions::DisplayChamp(ImgcboStatut, QString::number(r.Statut->lngStatutId), errors);
    if (r.Tournee)
        mdlScreenFunctions::DisplayChamp(imgcboTournees, QString::number(r.Tournee->lngTrnId), errors);
    mdlScreenFunctions::DisplayChamp(chbx_Apere, vb::CStr(QVariant(r.blnApere)), errors);
    mdlScreenFunctions::DisplayChamp(txtDateAperage, r.strDateApere, errors);
    return true;
}

// --- Tabs ---

bool frmRepeteur::TabStripActiveTab(const QString& key, colErreurs&)
{
    for (QGroupBox* frame : {fraInfoEquipement, fraAdresseEquipement, fraRepeteurValues})
        frame->setVisible(key == frame->objectName());
    return true;
}

void frmRepeteur::tabChoice_Click()
{
    colErreurs errors;
    if (!TabStripActiveTab(tabChoice->TabKey(tabChoice->SelectedItem()), errors))
        frmparameterslists::Show(errors);
}

// --- Radio address ---

void frmRepeteur::cmdEditAdressRadio_Click()
{
    colErreurs errors;
    frmUpdateAdressRadio editor(this);
    QString address = lblAdresseRadioHexaValue->text();
    qint32 kind = kKindRepeater;
    QString newAddress;
    bool changed = false;
    if (!editor.ChangeAdressRadio(address, kind, newAddress, changed, errors)) {
        frmparameterslists::Show(errors);
        return;
    }
    if (!changed) return;
    lblAdresseRadioHexaValue->setText(newAddress);
    QString checksum;
    FamilleHardwareRef family;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(newAddress, 1, checksum, errors) ||
        !mdlAdressRadioFunctions::GetFamilleHardware(newAddress, kKindRepeater, family, errors)) {
        frmparameterslists::Show(errors);
        return;
    }
    if (const auto* repeaterFamily = std::get_if<std::shared_ptr<clsFamilleRepeteur>>(&family);
        repeaterFamily && *repeaterFamily)
        mdlScreenFunctions::DisplayChamp(imgcboFamilleHardware,
                                         QString::number((*repeaterFamily)->lngFamilleID), errors);
    lblAdresseRadioHexaCRC->setText(checksum);
    lblAdresseRadioDeciCRC->setText(QString::number(checksum.toUInt(nullptr, 16)));
    QString decimal;
    if (mdlAdressRadioFunctions::ConvertAdressRadio(newAddress, 2, decimal, errors))
        lblAdresseRadioDeciValue->setText(decimal);
    frmparameterslists::Show(errors);
}

// --- OK ---

bool frmRepeteur::CheckMandatoryFields(colErreurs&)
{
    if (lblAdresseRadioHexaValue->text().isEmpty()) {
        refuse(kTextInvalidAddress);
        return false;
    }
    if (txtNom->text().isEmpty()) {
        refuse(kTextNameRequired);
        return false;
    }
    // The town, status and round that the stored row names (captions "City", "Status", "Round").
    const clsRepeteur& r = *m_repeater;
    if (!propertywindow::CheckRequiredChoices({{imgcboCommune, bool(r.Commune), 352},
                                               {ImgcboStatut, bool(r.Statut), 358},
                                               {imgcboTournees, bool(r.Tournee), 514}}))
        return false;
    if (imgcboFamilleHardware->SelectedItem() == 0) {
        refuse(kTextInvalidAddress);
        return false;
    }
    return true;
}

bool frmRepeteur::UpdateClassValues(colErreurs&)
{
    clsRepeteur& r = *m_repeater;
    if (!m_isNew) {
        r.strDateModification = vb::FormatGeneralDate(platform::clock().Now());
        r.strUserModificateur = mdlMain::GetProductName();
    }
    const auto text = [](QWidget* control) { return mdlScreenFunctions::GetChamp(control).toString(); };
    r.setStrAdresseRadio(text(lblAdresseRadioHexaValue));
    r.strNom = text(txtNom);
    r.strCodeEntree = text(txtCodeEntree);
    r.strCour = text(txtCour);
    r.strNiveau = text(txtNiveau);
    r.strPorte = text(txtPorte);
    r.strPorteInterieure = text(txtPorteInterieure);
    r.strNumeroVoie = text(txtNumVoie);
    r.strAdresse = text(txtAdresse);
    r.strCodePostal = text(txtCodePostal);
    r.strIdEquipement = text(txtIdEquipement);
    // A coordinate that is no number stops here; the members copied before it keep their values.
    for (const auto& [box, setter] : {std::pair{txtCoordonneeGPSX, &clsRepeteur::setStrXGPS},
                                      std::pair{txtCoordonneeGPSY, &clsRepeteur::setStrYGPS}}) {
        const QString value = text(box);
        if (!value.isEmpty() && !vb::IsNumeric(QVariant(value))) return false;
        (r.*setter)(value);
    }
    r.strCommentaire = text(txtCommentaire);
    if (imgcboCommune->SelectedItem() > 0) r.Commune = mdlFunctions::Communes()->Item(text(imgcboCommune));
    if (imgcboFamilleHardware->SelectedItem() > 0)
        r.FamilleHardware = mdlFunctions::FamillesRepeteur()->Item(text(imgcboFamilleHardware));
    if (ImgcboStatut->SelectedItem() > 0) r.Statut = mdlFunctions::Statuts()->Item(text(ImgcboStatut));
    if (imgcboTournees->SelectedItem() > 0) r.Tournee = mdlFunctions::Tournees()->Item(text(imgcboTournees));
    return true;
}

void frmRepeteur::cmdValid_Click()
{
    if (!m_repeater) return;
    const QString procedure = QStringLiteral("cmdValid_Click");
    colErreurs errors;
    if (ImgcboStatut->SelectedKey() != keyOf(m_repeater->Statut, &clsStatut::lngStatutId) &&
        platform::prompts().MsgBox(mdlResources::GetResString(kTextChangeStatus),
                                   platform::vbOKCancel | platform::vbQuestion,
                                   mdlResources::GetResString(kTextConfirmation)) != platform::vbOK)
        return;
    if (!CheckMandatoryFields(errors)) {
        frmparameterslists::Show(errors);
        return;
    }
    const QString shown = lblAdresseRadioHexaValue->text();
    bool inUse = true;
    if (!mdlDatabaseFunctions::CheckIfExistAdresseRadio(shown, inUse, errors)) {
        frmparameterslists::Show(errors);
        return;
    }
    if (shown != m_repeater->strAdresseRadio() && inUse) {
        record(errors, kTextAddressInUse, procedure);
        frmparameterslists::Show(errors);
        return;
    }
    // Without "History update" a new address is taken over but counts as no change below.
    bool addressChanged = false;
    if (m_repeater->strAdresseRadio() != shown.toUpper() && chkUpdateHisto->isChecked()) {
        if (!mdlDatabaseFunctions::HistoriqueAdressRadioInsert(m_repeater->lngEquipementId,
                                                               m_repeater->strAdresseRadio(), errors)) {
            frmparameterslists::Show(errors);
            return;
        }
        addressChanged = true;
    }
    if (!UpdateClassValues(errors)) {
        platform::prompts().MsgBox(mdlResources::GetResString(kTextCheckParameters), platform::vbExclamation,
                                   mdlResources::GetResString(kTextError));
        frmparameterslists::Show(errors);
        return;
    }
    const bool maintenance = m_repeater->Statut && m_repeater->Statut->lngStatutId == kStatusMaintenance;
    if ((maintenance && m_initialStatus == 1) || addressChanged) resetPath(addressChanged);
    // The handler may close the window: nothing here touches a control after it.
    bool isNew = m_isNew;
    std::shared_ptr<clsRepeteur> repeater = m_repeater;
    emit evtCloseWindow(isNew, repeater);
}

void frmRepeteur::resetPath(bool addressChanged)
{
    const QString procedure = QStringLiteral("cmdValid_Click");
    colErreurs errors;
    const qint32 id = m_repeater->lngEquipementId;
    platform::TreeView* tree = m_owner ? m_owner->treEquipements : nullptr;
    // The tree holds nodes only as deep as it was built: a repeater without node has no path to
    // reset from here.
    const platform::TreeNode node =
        tree ? tree->Node(mdlCollectionsFunctions::MakeCollectionKey(id)) : platform::TreeNode();
    if (!node) {
        record(errors, kTextInvalidObject, procedure);
        frmparameterslists::Show(errors);
        return;
    }
    const QString rootKey = mdlTreeViewFonctions::TreeViewGetNodarraNode(node).Key();
    ObjectRef root;
    if (rootKey == mdlCollectionsFunctions::MakeCollectionKey(0))
        root = mdlFunctions::UnassignedConcentrator();
    else if (mdlCollectionsFunctions::ExistsInCollection(mdlFunctions::Nodarras().get(), rootKey))
        root = mdlFunctions::Nodarras()->Item(rootKey);
    else if (const auto concentrators = mdlFunctions::Concentrateurs())
        root = concentrators->Item(rootKey);

    CheminReseauRef path;
    if (!mdlTreeViewFonctions::TreeViewFindCheminReseau(m_repeater, 0, root, path, errors)) {
        frmparameterslists::Show(errors);
    } else if (path) {
        if (const CheminRepeteurRef hop = path->CheminRepeteurs
                                              ? path->CheminRepeteurs->GetCheminRepeteurByIdEquipement(id)
                                              : nullptr) {
            hop->sinRSSI = 0;
            hop->blnRSSiMAJ = false;
            hop->strDateRSSIMAJ.clear();
            hop->HasChanged = true;
            if (const auto relay = std::dynamic_pointer_cast<clsRepeteur>(hop->objEquipementReal())) {
                relay->sinInterRSSI = 0;
                relay->blnIntRSSIMaj = false;
                relay->strDateRSSIMAJ.clear();
                relay->blnHasChanged = true;
            }
        }
        if (!mdlFunctions::ApplyRSSiChange(root, path, errors)) frmparameterslists::Show(errors);
    }
    if (addressChanged && !mdlFunctions::RAZModulesFinauxFils(root, m_repeater, errors))
        frmparameterslists::Show(errors);
}

// --- Cancel ---

void frmRepeteur::cmdCancel_Click()
{
    colErreurs errors;
    if (!CloseWindow(errors)) frmparameterslists::Show(errors);
}
