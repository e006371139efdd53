#include "dialogs/frmNodarra.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsNodarraDB.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colCommunes.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/PropertyWindow.h"
#include "network/frmUpdateAdressRadio.h"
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
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString kWindow = QStringLiteral("frmNodarra");
const QString kInformation = QStringLiteral("fraInfoEquipement");
const QString kAddress = QStringLiteral("fraAdresseEquipement");
const QString kValues = QStringLiteral("fraNodarraValues");
const QString kScheduler = QStringLiteral("fraScheduler");

constexpr qint32 kKindHub = 4;
constexpr qint32 kTypeHub = 4;
constexpr quint8 kRoot = 1;

// The layout, in twips: the tabs' frames lie on top of each other under the tab strip.
constexpr float kFrameLeft = 120;
constexpr float kFrameTop = 1320;
constexpr float kFrameWidth = 10800;
constexpr float kFrameHeight = 4440;
constexpr float kLabelLeft = 120;
constexpr float kLabelWidth = 3000;
constexpr float kEntryLeft = 3200;
constexpr float kEntryWidth = 5700;
constexpr float kRowHeight = 380;

// The combo filled in collection order, one item a record keyed by its id, then left without
// selection.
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

float rowTop(int row)
{
    return 240 + row * kRowHeight;
}

void rowLabel(QWidget* frame, const char* name, int captionId, int row)
{
    design::Label(frame, QString::fromLatin1(name), design::Id(captionId), kLabelLeft, rowTop(row) + 30,
                  kLabelWidth, design::kLabelHeight, false);
}

QLineEdit* entry(QWidget* frame, const char* labelName, int captionId, const char* name, int row,
                 int maxLength)
{
    rowLabel(frame, labelName, captionId, row);
    QLineEdit* box = design::TextBox(frame, QString::fromLatin1(name), kEntryLeft, rowTop(row), kEntryWidth);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

platform::ImageCombo* choice(QWidget* frame, const char* labelName, int captionId, const char* name, int row)
{
    rowLabel(frame, labelName, captionId, row);
    return design::ImageCombo(frame, QString::fromLatin1(name), kEntryLeft, rowTop(row), kEntryWidth);
}

} // namespace

frmNodarra::frmNodarra(frmParameters* owner)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_owner(owner)
{
    setObjectName(kWindow);
    build();
}

frmNodarra::~frmNodarra() = default;

// --- Layout ---

void frmNodarra::build()
{
    setWindowTitle(design::Id(8));
    lblNodarra =
        design::Label(this, QStringLiteral("lblNodarra"), design::Id(8), 120, 120, kFrameWidth, 360, false);
    QFont bold = lblNodarra->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    lblNodarra->setFont(bold);

    // Created on, modified on and the previous configuration on one line.
    const struct
    {
        const char* label;
        int captionId;
        float labelWidth;
        QLabel** value;
        const char* valueName;
    } dates[] = {
        {"lblCreationDate", 336, 1150, &lblCreationDateVal, "lblCreationDateVal"},
        {"lblModificationDate", 337, 1250, &lblModificationDateVal, "lblModificationDateVal"},
        {"lblLastConfugurationDate", 338, 2200, &lblLastConfugurationDateVal, "lblLastConfugurationDateVal"},
    };
    float left = 120;
    for (const auto& date : dates) {
        design::Label(this, QString::fromLatin1(date.label), design::Id(date.captionId), left, 560,
                      date.labelWidth, design::kLabelHeight, false);
        *date.value = propertywindow::ValueLabel(this, date.valueName, left + date.labelWidth, 530, 2000);
        left += date.labelWidth + 2100;
    }

    tabChoice = design::TabStrip(this, QStringLiteral("tabChoice"), 120, 920, kFrameWidth, 360);
    tabChoice->AddTab(0, kInformation, design::Id(503));
    tabChoice->AddTab(0, kAddress, design::Id(504));
    tabChoice->AddTab(0, kValues, design::Id(505));
    tabChoice->AddTab(0, kScheduler, design::Id(30014));
    connect(tabChoice, &platform::TabStrip::Click, this, &frmNodarra::tabChoice_Click);
    buildInformation();
    buildAddress();
    buildValues();
    buildScheduler();

    cmdValid = design::Button(this, QStringLiteral("cmdValid"), QString(), 8940, 5880, 900, 600);
    cmdValid->setToolTip(design::Id(107));
    cmdCancel = design::Button(this, QStringLiteral("cmdCancel"), QString(), 10020, 5880, 900, 600);
    cmdCancel->setToolTip(design::Id(108));
    connect(cmdValid, &QPushButton::clicked, this, &frmNodarra::cmdValid_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNodarra::cmdCancel_Click);

    twips::SetClientSize(this, 11040, 6600);
    twips::CentreOnScreen(this);
}

void frmNodarra::buildInformation()
{
    QGroupBox* frame = fraInfoEquipement =
        design::Frame(this, kInformation, QString(), kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    txtNom = entry(frame, "lblNom", 361, "txtNom", 0, 50);
    tbxFriendlyName = entry(frame, "lblFriendlyName", 2141, "tbxFriendlyName", 1, 50);
    txtCommentaire = entry(frame, "lblCommentaire", 373, "txtCommentaire", 2, 100);
    ImgcboStatut = choice(frame, "lblStatut", 385, "ImgcboStatut", 3);
    chkRole = propertywindow::CheckBox(frame, "chkRole", 30013, kEntryLeft, rowTop(4), 2000);

    fraAdressRadio = design::Frame(frame, QStringLiteral("fraAdressRadio"), design::Id(360), 120, rowTop(5),
                                   kFrameWidth - 240, 1140);
    design::Label(fraAdressRadio, QStringLiteral("lblAdresseRadioHexa"), design::Id(380), kLabelLeft, 330,
                  1300, design::kLabelHeight, false);
    lblAdresseRadioHexaValue =
        propertywindow::ValueLabel(fraAdressRadio, "lblAdresseRadioHexaValue", 1500, 300, 2400);
    lblAdresseRadioHexaCRC =
        propertywindow::ValueLabel(fraAdressRadio, "lblAdresseRadioHexaCRC", 4000, 300, 800);
    design::Label(fraAdressRadio, QStringLiteral("lblAdresseRadioDeci"), design::Id(381), kLabelLeft, 730,
                  1300, design::kLabelHeight, false);
    lblAdresseRadioDeciValue =
        propertywindow::ValueLabel(fraAdressRadio, "lblAdresseRadioDeciValue", 1500, 700, 2400);
    lblAdresseRadioDeciCRC =
        propertywindow::ValueLabel(fraAdressRadio, "lblAdresseRadioDeciCRC", 4000, 700, 800);
    cmdEditAdressRadio = design::Button(fraAdressRadio, QStringLiteral("cmdEditAdressRadio"),
                                        QStringLiteral("...."), 4960, 300, 600, 285);
    connect(cmdEditAdressRadio, &QPushButton::clicked, this, &frmNodarra::cmdEditAdressRadio_Click);
    chkUpdateHisto = propertywindow::CheckBox(fraAdressRadio, "chkUpdateHisto", 10103, 5760, 300, 2600);

    const float sdpTop = rowTop(5) + 1260;
    chbx_SDPUpdated =
        propertywindow::CheckBox(frame, "chbx_SDPUpdated", 2129, kLabelLeft, sdpTop, kLabelWidth);
    Label30 = design::Label(frame, QStringLiteral("Label30"), design::Id(400), kEntryLeft, sdpTop + 30, 2000,
                            design::kLabelHeight, false);
    Text1 = design::TextBox(frame, QStringLiteral("Text1"), kEntryLeft + 2100, sdpTop, kEntryWidth - 2100);
    lblFamiID = design::Label(frame, QStringLiteral("lblFamiID"), QString(), kLabelLeft, sdpTop + 420, 800,
                              design::kLabelHeight, false);
    lblFamiID->setVisible(false);
}

void frmNodarra::buildAddress()
{
    QGroupBox* frame = fraAdresseEquipement =
        design::Frame(this, kAddress, QString(), kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    txtCodeEntree = entry(frame, "lblCodeEntree", 344, "txtCodeEntree", 0, 12);
    txtCour = entry(frame, "lblCour", 345, "txtCour", 1, 12);
    txtNiveau = entry(frame, "lblNiveau", 346, "txtNiveau", 2, 12);
    txtPorte = entry(frame, "lblPorte", 347, "txtPorte", 3, 12);
    txtPorteInterieure = entry(frame, "lblPorteInterieure", 348, "txtPorteInterieure", 4, 12);
    txtNumVoie = entry(frame, "lblNumVoie", 319, "txtNumVoie", 5, 10);
    txtAdresse = entry(frame, "lblAdresse", 320, "txtAdresse", 6, 100);
    txtCodePostal = entry(frame, "lblCodePostal", 321, "txtCodePostal", 7, 10);
    imgcboCommune = choice(frame, "lblCommune", 322, "imgcboCommune", 8);
    txtDescription = entry(frame, "lblDescription", 312, "txtDescription", 9, 50);
}

void frmNodarra::buildValues()
{
    QGroupBox* frame = fraNodarraValues =
        design::Frame(this, kValues, QString(), kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    tbxHardwareFamily = entry(frame, "lblHardwareFamily", 234, "tbxHardwareFamily", 0, 0);
    tbxHardwareFamily->setEnabled(false);
    txtCoordonneeGPSX = entry(frame, "lblCoordonneeGPSX", 512, "txtCoordonneeGPSX", 1, 14);
    txtCoordonneeGPSY = entry(frame, "lblCoordonneeGPSY", 513, "txtCoordonneeGPSY", 2, 14);
    imgcboTournees = choice(frame, "lblTournees", 514, "imgcboTournees", 3);
    txtCreateur = entry(frame, "lblCreateur", 515, "txtCreateur", 4, 0);
    txtCreateur->setEnabled(false);
    txtModificateur = entry(frame, "lblModificateur", 516, "txtModificateur", 5, 0);
    txtModificateur->setEnabled(false);
    design::Label(frame, QStringLiteral("lblInformation"), design::Id(30024), kLabelLeft, rowTop(6) + 30,
                  kLabelWidth, design::kLabelHeight, false);
    tbxInformation = design::RichText(frame, QStringLiteral("tbxInformation"), kLabelLeft, rowTop(7),
                                      kFrameWidth - 2 * kLabelLeft, 1100);
}

// --- Opening and closing ---

bool frmNodarra::OpenWindow(colErreurs& errors, const ObjectRef& parent,
                            const std::shared_ptr<clsNodarraDB>& hub)
{
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return false;
    if (hub) {
        m_hub = hub;
        m_isNew = false;
        // Any status a stored hub is saved with counts as a change from 1.
        m_openStatusId = 1;
    } else {
        m_hub = clsNodarraDB::Create();
        clsEquipement& e = *m_hub->Equipement();
        e.strDateCreation = vb::FormatGeneralDate(platform::clock().Now());
        e.strUserCreateur = mdlMain::GetProductName();
        if (const auto towns = mdlFunctions::Communes()) e.Commune = towns->ItemById(0);
        if (const auto sectors = mdlFunctions::Secteurs()) e.Secteur = sectors->ItemAt(1);
        if (const auto types = mdlFunctions::TypesEquipements()) e.TypeEquipement = types->ItemById(kTypeHub);
        if (const auto statuses = mdlFunctions::Statuts()) e.Statut = statuses->ItemAt(1);
        if (const auto rounds = mdlFunctions::Tournees()) e.Tournee = rounds->ItemAt(1);
        m_hub->ParentConcentrateur = parent;
        m_isNew = true;
        m_openStatusId = e.Statut ? e.Statut->lngStatutId : 0;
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

bool frmNodarra::CloseWindow(colErreurs&)
{
    Form_QueryUnload();
    if (isVisible()) QDialog::done(QDialog::Accepted);
    return true;
}

bool frmNodarra::NodarraRoleChanged() const
{
    return m_hub && m_hub->intRole != m_openRole;
}

void frmNodarra::reject()
{
    cmdCancel_Click();
}

void frmNodarra::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    QDialog::closeEvent(event);
}

void frmNodarra::Form_QueryUnload()
{
    m_hub.reset();
}

void frmNodarra::cmdCancel_Click()
{
    colErreurs errors;
    if (!CloseWindow(errors)) propertywindow::ShowErrors(errors);
}

// --- Set-up and loading ---

bool frmNodarra::InitControls(colErreurs& errors)
{
    cmdValid->setToolTip(mdlResources::GetResString(107));
    cmdValid->setDefault(true);
    cmdCancel->setToolTip(mdlResources::GetResString(108));
    cmdCancel->setAutoDefault(false);
    vb::Err err;
    if (!fill(imgcboCommune, mdlFunctions::Communes(), &clsCommune::lngCommuneId,
              &clsCommune::strCommuneLibelle, err) ||
        !fill(ImgcboStatut, mdlFunctions::Statuts(), &clsStatut::lngStatutId, &clsStatut::strStatutLibelle,
              err) ||
        !fill(imgcboTournees, mdlFunctions::Tournees(), &clsTournee::lngTrnId, &clsTournee::strTrnLibelle,
              err)) {
        errors.AddRuntime(err, kWindow, QStringLiteral("InitControls"));
        return false;
    }
    lblFamiID->clear();
    tbxHardwareFamily->clear();
    chkUpdateHisto->setChecked(true);
    for (QWidget* sdp : {static_cast<QWidget*>(chbx_SDPUpdated), static_cast<QWidget*>(Label30),
                         static_cast<QWidget*>(Text1)})
        sdp->setEnabled(false);
    Text1->clear();
    InitScheduler();
    return true;
}

void frmNodarra::ShowAddress(const QString& address, const QString& checksum, const QString& decimal)
{
    lblAdresseRadioHexaValue->setText(address);
    lblAdresseRadioDeciValue->setText(decimal);
    lblAdresseRadioHexaCRC->setText(checksum);
    // The checksum's decimal form, without leading zeros.
    lblAdresseRadioDeciCRC->setText(QString::number(checksum.toUInt(nullptr, 16)));
}

bool frmNodarra::InitFormContain(colErreurs& errors)
{
    const clsNodarraDB& h = *m_hub;
    const clsEquipement& e = *h.Equipement();
    mdlScreenFunctions::DisplayChamp(lblCreationDateVal, e.strDateCreation, errors);
    mdlScreenFunctions::DisplayChamp(lblModificationDateVal, e.strDateModification, errors);
    mdlScreenFunctions::DisplayChamp(lblLastConfugurationDateVal, h.strDateConfMaj, errors);

    const QString address = h.strAdresseRadio();
    QString checksum;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(address, 1, checksum, errors)) return false;
    QString decimal;
    colErreurs noDecimal;
    mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, noDecimal);
    ShowAddress(address, checksum, decimal);

    const std::pair<QLineEdit*, QString> first[] = {
        {txtNom, e.strNom},
        {txtCodeEntree, h.strCodeEntree},
        {txtCour, h.strCour},
        {txtNiveau, h.strNiveau},
        {txtPorte, h.strPorte},
        {txtPorteInterieure, h.strPorteInterieure},
        {tbxFriendlyName, h.strFriendlyName},
        {txtDescription, h.strDescription},
    };
    for (const auto& [box, value] : first)
        mdlScreenFunctions::DisplayChamp(box, value, errors);

    chkRole->setChecked(h.intRole == kRoot);
    EnableRole();
    m_openRole = h.intRole;

    LoadScheduler(errors);

    const std::pair<QLineEdit*, QString> second[] = {
        {txtNumVoie, e.strNumeroVoie},    {txtAdresse, e.strAdresse},
        {txtCodePostal, e.strCodePostal}, {txtCommentaire, e.strCommentaire},
        {txtCoordonneeGPSX, e.strXGPS()}, {txtCoordonneeGPSY, e.strYGPS()},
        {txtCreateur, e.strUserCreateur}, {txtModificateur, e.strUserModificateur},
    };
    for (const auto& [box, value] : second)
        mdlScreenFunctions::DisplayChamp(box, value, errors);
    chbx_SDPUpdated->setChecked(e.blnSdpMaJ);

    if (e.Commune)
        mdlScreenFunctions::DisplayChamp(imgcboCommune, QString::number(e.Commune->lngCommuneId), errors);
    if (e.Statut)
        mdlScreenFunctions::DisplayChamp(ImgcboStatut, QString::number(e.Statut->lngStatutId), errors);
    if (h.FamilleHardware) {
        tbxHardwareFamily->setText(h.FamilleHardware->strFamilleLibelle);
        lblFamiID->setText(QString::number(h.FamilleHardware->lngFamilleID));
    }
    if (e.Tournee)
        mdlScreenFunctions::DisplayChamp(imgcboTournees, QString::number(e.Tournee->lngTrnId), errors);
    return true;
}

// A stored hub changes role only while nothing hangs under its node and the node is a root or sits
// directly under "Unassigned"; a hub the tree does not show keeps its role.
void frmNodarra::EnableRole()
{
    if (m_hub->lngEquipementId() == 0) {
        chkRole->setEnabled(true);
        return;
    }
    platform::TreeView* tree = m_owner ? m_owner->treEquipements : nullptr;
    const platform::TreeNode node =
        tree ? tree->Node(mdlCollectionsFunctions::MakeCollectionKey(m_hub->lngEquipementId()))
             : platform::TreeNode();
    const bool free =
        node && node.Children() == 0 &&
        (!node.Parent() || node.Parent().Key() == mdlCollectionsFunctions::MakeCollectionKey(0));
    chkRole->setEnabled(free);
}

// --- Tabs ---

bool frmNodarra::TabStripActiveTab(const QString& key, colErreurs&)
{
    const QList<QGroupBox*> frames = {fraInfoEquipement, fraAdresseEquipement, fraNodarraValues,
                                      fraScheduler};
    bool named = false;
    for (QGroupBox* frame : frames)
        named = named || frame->objectName() == key;
    if (!named) return true;
    for (QGroupBox* frame : frames)
        frame->setVisible(key == frame->objectName());
    return true;
}

void frmNodarra::tabChoice_Click()
{
    colErreurs errors;
    if (!TabStripActiveTab(tabChoice->TabKey(tabChoice->SelectedItem()), errors))
        propertywindow::ShowErrors(errors);
}

// --- Radio address ---

void frmNodarra::cmdEditAdressRadio_Click()
{
    colErreurs errors;
    frmUpdateAdressRadio editor(this);
    QString current = lblAdresseRadioHexaValue->text();
    qint32 kind = kKindHub;
    QString address;
    bool changed = false;
    if (!editor.ChangeAdressRadio(current, kind, address, changed, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    if (!changed) return;
    FamilleHardwareRef family;
    if (!mdlAdressRadioFunctions::GetFamilleHardware(address, kKindHub, family, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    const auto* hubFamily = std::get_if<std::shared_ptr<clsFamilleNodarra>>(&family);
    lblAdresseRadioHexaValue->setText(address);
    QString checksum;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(address, 1, checksum, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    if (hubFamily && *hubFamily) lblFamiID->setText(QString::number((*hubFamily)->lngFamilleID));
    lblAdresseRadioHexaCRC->setText(checksum);
    lblAdresseRadioDeciCRC->setText(QString::number(checksum.toUInt(nullptr, 16)));
    QString decimal;
    if (mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, errors))
        lblAdresseRadioDeciValue->setText(decimal);
    propertywindow::ShowErrors(errors);
}
