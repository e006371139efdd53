/*
 * Builds the hub window once, in the constructor, and loads a hub into it at each opening.
 * OpenWindow settles which record is edited, and Prepare then fills the choice lists before it
 * shows the record's values, because those are selected by id. The role and status at opening are
 * kept beside the record, so a later change can be told from the start. Editing the radio address
 * changes only controls here, not the hub.
 */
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

const QString kFrmNodarraWindow = QStringLiteral("frmNodarra");
// The role a ticked chkRole stands for; a hub with any other value is shown unticked.
constexpr quint8 kFrmNodarraRoot = 1;

// The layout, in twips: the tabs' frames lie on top of each other under the tab strip.
constexpr float kFrameLeft = 120;
constexpr float kFrameTop = 1320;
constexpr float kFrameWidth = 10800;
constexpr float kFrameHeight = 4440;
constexpr float kLabelLeft = 120;
constexpr float kLabelWidth = 3000;
constexpr float kEntryLeft = 3200;
constexpr float kEntryWidth = 5700;
// Labels end at 120 + 3000 = 3120 twips, so 80 remain before the entries at 3200. The entries end
// at 8900, inside the frame width of 10800.
const propertywindow::Columns kColumns{kLabelLeft, kEntryLeft, kEntryWidth, kLabelWidth};
const propertywindow::Area kPage{kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight};

float rowTop(int row)
{
    return propertywindow::RowTop(row);
}

} // namespace

// The controls are created here, so they exist before OpenWindow is first called. The owner is
// held in a QPointer, which turns null if the main window is destroyed first.
frmNodarra::frmNodarra(frmParameters* owner)
    : PropertyWindowBase(kFrmNodarraWindow, nullptr, kColumns), m_owner(owner)
{
    build();
}

frmNodarra::~frmNodarra() = default;

// --- Layout ---

void frmNodarra::build()
{
    lblNodarra = Heading("lblNodarra", 8, kFrameWidth);

    // Created on, modified on and the previous configuration on one line.
    const struct
    {
        const char* label;
        int captionId;
        float labelWidth;
        // The address of the member, so that the loop below can create the label and store it in
        // the window's own field.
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
        // The value is 2000 wide and 100 stay free before the next label. The labels thus start at
        // 120, 120 + 1150 + 2100 = 3370 and 3370 + 1250 + 2100 = 6720, and the last value ends at
        // 6720 + 2200 + 2000 = 10920, within the window's 11040.
        left += date.labelWidth + 2100;
    }

    Tabs(920, kFrameWidth,
         {{"fraInfoEquipement", 503},
          {"fraAdresseEquipement", 504},
          {"fraNodarraValues", 505},
          {"fraScheduler", 30014}});
    buildInformation();
    buildAddress();
    buildValues();
    buildScheduler();

    OkCancel(8940, 5880);

    // 11040 is the frame width of 10800 plus the left margin of 120 on both sides. The size is set
    // before centring, which depends on it.
    twips::SetClientSize(this, 11040, 6600);
    twips::CentreOnScreen(this);
}

void frmNodarra::buildInformation()
{
    QGroupBox* frame = fraInfoEquipement = Page("fraInfoEquipement", kPage);
    txtNom = Entry(frame, "lblNom", 361, "txtNom", 0, 50);
    tbxFriendlyName = Entry(frame, "lblFriendlyName", 2141, "tbxFriendlyName", 1, 50);
    txtCommentaire = Entry(frame, "lblCommentaire", 373, "txtCommentaire", 2, 100);
    ImgcboStatut = Choice(frame, "lblStatut", 385, "ImgcboStatut", 3);
    chkRole = propertywindow::CheckBox(frame, "chkRole", 30013, kEntryLeft, rowTop(4), 2000);

    RadioAddress(frame, rowTop(5), kFrameWidth - 240, {1300, 1500, 4000, 4960});
    // This box is a child of the radio address group, so its position counts from the corner of
    // that group and not from the tab's frame.
    chkUpdateHisto = propertywindow::CheckBox(fraAdressRadio, "chkUpdateHisto", 10103, 5760, 300, 2600);

    // The SDP line starts 1260 twips below the top of the address group, to stay clear of it;
    // moving the group moves this line and the hidden label with it.
    const float sdpTop = rowTop(5) + 1260;
    chbx_SDPUpdated =
        propertywindow::CheckBox(frame, "chbx_SDPUpdated", 2129, kLabelLeft, sdpTop, kLabelWidth);
    Label30 = design::Label(frame, QStringLiteral("Label30"), design::Id(400), kEntryLeft, sdpTop + 30, 2000,
                            design::kLabelHeight, false);
    Text1 = design::TextBox(frame, QStringLiteral("Text1"), kEntryLeft + 2100, sdpTop, kEntryWidth - 2100);
    lblFamiID = design::Label(frame, QStringLiteral("lblFamiID"), QString(), kLabelLeft, sdpTop + 420, 800,
                              design::kLabelHeight, false);
    // The label stays hidden and merely carries the family id as text: loading writes it, and so
    // does the address edit.
    lblFamiID->setVisible(false);
}

void frmNodarra::buildAddress()
{
    QGroupBox* frame = fraAdresseEquipement = Page("fraAdresseEquipement", kPage);
    txtCodeEntree = Entry(frame, "lblCodeEntree", 344, "txtCodeEntree", 0, 12);
    txtCour = Entry(frame, "lblCour", 345, "txtCour", 1, 12);
    txtNiveau = Entry(frame, "lblNiveau", 346, "txtNiveau", 2, 12);
    txtPorte = Entry(frame, "lblPorte", 347, "txtPorte", 3, 12);
    txtPorteInterieure = Entry(frame, "lblPorteInterieure", 348, "txtPorteInterieure", 4, 12);
    txtNumVoie = Entry(frame, "lblNumVoie", 319, "txtNumVoie", 5, 10);
    txtAdresse = Entry(frame, "lblAdresse", 320, "txtAdresse", 6, 100);
    txtCodePostal = Entry(frame, "lblCodePostal", 321, "txtCodePostal", 7, 10);
    imgcboCommune = Choice(frame, "lblCommune", 322, "imgcboCommune", 8);
    txtDescription = Entry(frame, "lblDescription", 312, "txtDescription", 9, 50);
}

void frmNodarra::buildValues()
{
    QGroupBox* frame = fraNodarraValues = Page("fraNodarraValues", kPage);
    tbxHardwareFamily = Entry(frame, "lblHardwareFamily", 234, "tbxHardwareFamily", 0, 0);
    tbxHardwareFamily->setEnabled(false);
    ValueRows(frame, 1, 14, 515);
    design::Label(frame, QStringLiteral("lblInformation"), design::Id(30024), kLabelLeft, rowTop(6) + 30,
                  kLabelWidth, design::kLabelHeight, false);
    // The box keeps the label margin on both sides: 10800 - 2 * 120 = 10560 twips wide.
    tbxInformation = design::RichText(frame, QStringLiteral("tbxInformation"), kLabelLeft, rowTop(7),
                                      kFrameWidth - 2 * kLabelLeft, 1100);
}

// --- Opening and closing ---

bool frmNodarra::OpenWindow(colErreurs& errors, const ObjectRef& parent,
                            const std::shared_ptr<clsNodarraDB>& hub)
{
    // This comes before anything is assigned, so a refused opening leaves the window's record and
    // its flags as they were.
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return false;
    if (hub) {
        m_hub = hub;
        m_isNew = false;
        // Any status a stored hub is saved with counts as a change from 1.
        m_openStatusId = 1;
    } else {
        m_hub = clsNodarraDB::Create();
        clsEquipement& e = *m_hub->Equipement();
        // The defaults must be given before the status is read below, or the opening status would
        // not be that of the new hub. A new hub without a status opens with 0.
        propertywindow::GiveDefaults(e, clsTypeEquipement::kHub);
        // The parent counts for a new hub only; with a stored hub the argument is ignored.
        m_hub->ParentConcentrateur = parent;
        m_isNew = true;
        m_openStatusId = e.Statut ? e.Statut->lngStatutId : 0;
    }
    return Present(errors);
}

// The order matters: InitControls fills the lists and empties the fields, and InitFormContain then
// selects and writes the values. The other way round, the set-up would wipe what was loaded. If
// the lists fail, nothing is loaded.
bool frmNodarra::Prepare(colErreurs& errors)
{
    return InitControls(errors) && InitFormContain(errors);
}

// Compares with the role kept at loading, so it must be asked while the window still holds the
// hub: after ReleaseDevice the answer is false.
bool frmNodarra::NodarraRoleChanged() const
{
    return m_hub && m_hub->intRole != m_openRole;
}

void frmNodarra::ReleaseDevice()
{
    // Gives up only the window's share of the record; the hub lives on as long as another holder
    // keeps it.
    m_hub.reset();
}

// --- Set-up and loading ---

bool frmNodarra::InitControls(colErreurs& errors)
{
    vb::Err err;
    using propertywindow::Fill;
    // Each list takes the id and the caption from the members named here. The chain ends at the
    // first list that fails, and its error is the one reported.
    if (!Fill(imgcboCommune, mdlFunctions::Communes(), &clsCommune::lngCommuneId,
              &clsCommune::strCommuneLibelle, err) ||
        !Fill(ImgcboStatut, mdlFunctions::Statuts(), &clsStatut::lngStatutId, &clsStatut::strStatutLibelle,
              err) ||
        !Fill(imgcboTournees, mdlFunctions::Tournees(), &clsTournee::lngTrnId, &clsTournee::strTrnLibelle,
              err)) {
        errors.AddRuntime(err, kFrmNodarraWindow, QStringLiteral("InitControls"));
        return false;
    }
    // Cleared because loading writes these two only for a hub with a family; otherwise the family
    // of the previously shown hub would remain.
    lblFamiID->clear();
    tbxHardwareFamily->clear();
    chkUpdateHisto->setChecked(true);
    // These three are for display: the tick comes from the record at loading, and the user cannot
    // change it here.
    for (QWidget* sdp : {static_cast<QWidget*>(chbx_SDPUpdated), static_cast<QWidget*>(Label30),
                         static_cast<QWidget*>(Text1)})
        sdp->setEnabled(false);
    Text1->clear();
    InitScheduler();
    return true;
}

bool frmNodarra::InitFormContain(colErreurs& errors)
{
    // The record and its equipment part are used without a test; OpenWindow sets the record before
    // it calls Present.
    const clsNodarraDB& h = *m_hub;
    const clsEquipement& e = *h.Equipement();
    ShowDates({{lblCreationDateVal, e.strDateCreation},
               {lblModificationDateVal, e.strDateModification},
               {lblLastConfugurationDateVal, h.strDateConfMaj}},
              errors);

    // Takes a separate set of messages from the address display. It ends with this method, so
    // those messages do not reach the caller as errors does.
    colErreurs noDecimal;
    // Only a failure here ends the loading with false. Trouble with the fields further down is
    // collected in errors while the rest is still shown.
    if (!ShowStoredAddress(h.strAdresseRadio(), errors, noDecimal)) return false;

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

    chkRole->setChecked(h.intRole == kFrmNodarraRoot);
    EnableRole();
    // The reference value for NodarraRoleChanged, taken from the record and not from the check
    // box, so a role other than 0 or 1 is kept exactly.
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

    // The commune, status and round are selected by id, passed as text. A hub without one of them
    // skips the step, and the list stays as the set-up left it.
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
    // Id 0 is a hub not yet stored: it has no node to look for, and its role is free.
    if (m_hub->lngEquipementId() == 0) {
        chkRole->setEnabled(true);
        return;
    }
    // Without a main window or a tree the node stays empty, which makes the test below false and
    // locks the role.
    platform::TreeView* tree = m_owner ? m_owner->treEquipements : nullptr;
    const platform::TreeNode node =
        tree ? tree->Node(mdlCollectionsFunctions::MakeCollectionKey(m_hub->lngEquipementId()))
             : platform::TreeNode();
    // The node is tested first, since the other conditions read from it. A childless hub under key
    // 0 is free; with one child, or under a parent with another key, it is not.
    const bool free =
        node && node.Children() == 0 &&
        (!node.Parent() || node.Parent().Key() == mdlCollectionsFunctions::MakeCollectionKey(0));
    chkRole->setEnabled(free);
}

// --- Radio address ---

void frmNodarra::cmdEditAdressRadio_Click()
{
    QString address;
    if (!AskRadioAddress(clsTypeEquipement::kHub, address)) return;
    colErreurs errors;
    FamilleHardwareRef family;
    // The family is looked up before the label changes, so an address without a usable family
    // leaves the shown address in place.
    if (!mdlAdressRadioFunctions::GetFamilleHardware(address, clsTypeEquipement::kHub, family, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    // The lookup can return families of several device types. get_if gives null when it is not a
    // hub's, and the pointer inside can be null too, hence the double test further down.
    const auto* hubFamily = std::get_if<std::shared_ptr<clsFamilleNodarra>>(&family);
    lblAdresseRadioHexaValue->setText(address);
    QString checksum;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(address, 1, checksum, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    if (hubFamily && *hubFamily) lblFamiID->setText(QString::number((*hubFamily)->lngFamilleID));
    ShowChecksum(checksum);
    ShowDecimal(address, errors);
    // The decimal form adds its messages to the same collection, so they are shown last, with the
    // new address already on display.
    ShowErrors(errors);
}
