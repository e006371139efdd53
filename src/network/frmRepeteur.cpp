/*
 * Builds a three-tab editor for one repeater, fills it from the object and, on OK, writes the
 * entries back into that same object. OpenWindow picks the object and the status to compare with;
 * Prepare then loads the choice lists before the values, because values are selected in those
 * lists. Until OK the controls alone hold the edits, so the object still carries its stored
 * address and status while the checks run. OK needs its order: checks and address history first,
 * copying next, path reset after that, and the event last.
 */
#include "network/frmRepeteur.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlLanguageForms.h"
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

// Goes both to the address editor and to the family lookup, so both judge an address for the same
// kind of equipment.
constexpr qint32 kFrmRepeteurKindRepeater = 3;
// Compared with the status id after the entries are copied, to decide whether the path is reset.
constexpr qint32 kStatusMaintenance = 2;

// The layout, in twips: a label on the left of each entry, the entries on the right.
constexpr float kLabelLeft = 120;
// Labels end at 120 + 2220 = 2340, which leaves 60 twips before the entries at 2400.
constexpr float kLabelWidth = 2220;
constexpr float kEntryLeft = 2400;
constexpr float kEntryWidth = 4120;
const propertywindow::Columns kColumns{kLabelLeft, kEntryLeft, kEntryWidth, kLabelWidth};
// The page ends at 900 + 3960 = 4860, just above the date rows, which start at 4950.
const propertywindow::Area kPage{120, 900, 6660, 3960};

// Only collects the error under the window's name; the caller still has to show the collection.
void record(colErreurs& errors, qint32 textId, const QString& procedure)
{
    errors.AddBusiness(mdlResources::GetResString(textId), kWindow, procedure);
}

// Leaves the error collections alone, unlike record, so a refusal is not among the errors a caller
// shows afterwards.
void refuse(qint32 textId)
{
    propertywindow::Refuse(mdlResources::GetResString(textId));
}

// Builds the key of a record from whichever id member is passed in. A null record gives an empty
// string, so a repeater without status can still be compared with the selected key.
template <typename Record> QString keyOf(const std::shared_ptr<Record>& item, qint32 Record::*id)
{
    return item ? mdlCollectionsFunctions::MakeCollectionKey((*item).*id) : QString();
}

} // namespace

// The main window is held through a QPointer, which turns null when that window is destroyed;
// resetPath tests it before using the tree.
frmRepeteur::frmRepeteur(frmParameters* owner)
    : PropertyWindowBase(kWindow, nullptr, kColumns), m_owner(owner)
{
    build();
}

frmRepeteur::~frmRepeteur() = default;

// --- Layout ---

void frmRepeteur::build()
{
    lblRepeteur = Heading("lblRepeteur", 305, 6660);
    // The names here are the same ones the three builders below give to Page, so a frame renamed
    // in one place must be renamed in the other.
    Tabs(540, 6660, {{"fraInfoEquipement", 506}, {"fraAdresseEquipement", 501}, {"fraRepeteurValues", 508}});
    buildInformation();
    buildAddress();
    buildValues();

    // The dates are children of the window rather than of a page, so they stay visible whichever
    // tab is chosen.
    design::Label(this, QStringLiteral("lblDateCreation"), design::Id(356), kLabelLeft, 4980, kLabelWidth,
                  design::kLabelHeight, false);
    lblDateCreationVal = propertywindow::ValueLabel(this, "lblDateCreationVal", kEntryLeft, 4950, 2300);
    design::Label(this, QStringLiteral("lblDateModification"), design::Id(357), kLabelLeft, 5340, kLabelWidth,
                  design::kLabelHeight, false);
    lblDateModificationVal =
        propertywindow::ValueLabel(this, "lblDateModificationVal", kEntryLeft, 5310, 2300);

    OkCancel(4800, 5010);

    twips::SetClientSize(this, 6900, 5790);
    twips::CentreOnScreen(this);
}

void frmRepeteur::buildInformation()
{
    QGroupBox* frame = fraInfoEquipement = Page("fraInfoEquipement", kPage);
    RadioAddress(frame, 120, 6420, {1200, 1400, 3900, 4860});

    // Placed by hand at 1380, next to the address block, while the entries below it use numbered
    // rows from 4 on.
    chkUpdateHisto = propertywindow::CheckBox(frame, "chkUpdateHisto", 10103, kLabelLeft, 1380, 3000);
    txtNom = Entry(frame, "lblNom", 341, "txtNom", 4, 50);
    ImgcboStatut = Choice(frame, "lblStatut", 358, "ImgcboStatut", 5);
    txtCommentaire = Entry(frame, "lblCommentaire", 353, "txtCommentaire", 6, 100);
    chbx_Apere =
        propertywindow::CheckBox(frame, "chbx_Apere", 391, kLabelLeft, propertywindow::RowTop(7), 3000);
    // Display only: InitFormContain fills this box and the date under it, and UpdateClassValues
    // reads neither back.
    chbx_Apere->setEnabled(false);
    txtDateAperage = Entry(frame, "lblDateAperage", 394, "txtDateAperage", 8, 0);
    txtDateAperage->setEnabled(false);
}

void frmRepeteur::buildAddress()
{
    QGroupBox* frame = fraAdresseEquipement = Page("fraAdresseEquipement", kPage);
    txtNumVoie = Entry(frame, "lblNumVoie", 349, "txtNumVoie", 0, 10);
    txtAdresse = Entry(frame, "lblAdresse", 350, "txtAdresse", 1, 100);
    txtCodePostal = Entry(frame, "lblCodePostal", 351, "txtCodePostal", 2, 10);
    imgcboCommune = Choice(frame, "lblCommune", 352, "imgcboCommune", 3);
    txtPorteInterieure = Entry(frame, "lblPorteInterieure", 348, "txtPorteInterieure", 4, 12);
    txtPorte = Entry(frame, "lblPorte", 347, "txtPorte", 5, 12);
    txtNiveau = Entry(frame, "lblNiveau", 346, "txtNiveau", 6, 12);
    txtCodeEntree = Entry(frame, "lblCodeEntree", 344, "txtCodeEntree", 7, 12);
    txtCour = Entry(frame, "lblCour", 345, "txtCour", 8, 12);
}

void frmRepeteur::buildValues()
{
    QGroupBox* frame = fraRepeteurValues = Page("fraRepeteurValues", kPage);
    txtIdEquipement = Entry(frame, "lblIdEquipement", 384, "txtIdEquipement", 0, 4);
    // The user cannot edit this, yet OK copies its text back into the repeater, so it must have
    // been filled by InitFormContain first.
    txtIdEquipement->setEnabled(false);
    // Rows 1 to 5 are left to this call; the family list follows at row 6. The GPS boxes, the
    // round list and the creator and modifier boxes used further down are not members of this
    // class but come from its base.
    ValueRows(frame, 1, 14, 515);
    imgcboFamilleHardware = Choice(frame, "lblFamilleHardware", 354, "imgcboFamilleHardware", 6);
}

// --- Opening and closing ---

bool frmRepeteur::OpenWindow(colErreurs& errors, const std::shared_ptr<clsRepeteur>& repeater)
{
    // Tested before any member changes, so a refused opening leaves the window's state as it was.
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return false;
    if (repeater) {
        // The caller's object is kept, not a copy: what OK writes is visible to its other holders
        // before anything is stored.
        m_repeater = repeater;
        m_isNew = false;
        // Any status an existing repeater is saved with counts as a change from 1.
        m_initialStatus = 1;
    } else {
        m_repeater = std::make_shared<clsRepeteur>();
        // The defaults must be in place before the status is read below. If the default were
        // status 2, the comparison value would be 2 too, and saving in maintenance would not by
        // itself reset the path. Without a default status the value is 0.
        propertywindow::GiveDefaults(*m_repeater, clsTypeEquipement::kRepeater);
        m_isNew = true;
        m_initialStatus = m_repeater->Statut ? m_repeater->Statut->lngStatutId : 0;
    }
    return Present(errors);
}

// The order matters: InitFormContain selects entries by id in lists that InitControls has just
// filled. If a list cannot be filled, no value is shown and the opening fails.
bool frmRepeteur::Prepare(colErreurs& errors)
{
    return InitControls(errors) && InitFormContain(errors);
}

// Drops this window's share of the repeater. The null pointer left behind is what cmdValid_Click
// tests first.
void frmRepeteur::ReleaseDevice()
{
    m_repeater.reset();
}

void frmRepeteur::ShowErrors(colErreurs& errors)
{
    frmparameterslists::Show(errors);
}

// The four lists share one error variable. The chain stops at the first list that fails, so the
// error recorded is the one of that list.
bool frmRepeteur::InitControls(colErreurs& errors)
{
    vb::Err err;
    using propertywindow::Fill;
    if (!Fill(imgcboCommune, mdlFunctions::Communes(), &clsCommune::lngCommuneId,
              &clsCommune::strCommuneLibelle, err) ||
        !Fill(imgcboFamilleHardware, mdlFunctions::FamillesRepeteur(), &clsFamilleRepeteur::lngFamilleID,
              &clsFamilleRepeteur::strFamilleLibelle, err) ||
        !Fill(ImgcboStatut, mdlFunctions::Statuts(), &clsStatut::lngStatutId, &clsStatut::strStatutLibelle,
              err) ||
        !Fill(imgcboTournees, mdlFunctions::Tournees(), &clsTournee::lngTrnId, &clsTournee::strTrnLibelle,
              err)) {
        errors.AddRuntime(err, kWindow, QStringLiteral("InitControls"));
        return false;
    }
    // The family follows from the radio address alone.
    imgcboFamilleHardware->setEnabled(false);
    // The history is on by default: a new address counts as a change unless the user unticks this
    // box.
    chkUpdateHisto->setChecked(true);
    return true;
}

// Only an address that cannot be shown stops the filling. Errors from the other fields are
// gathered in the collection and the remaining fields are still filled.
bool frmRepeteur::InitFormContain(colErreurs& errors)
{
    const clsRepeteur& r = *m_repeater;
    ShowDates({{lblDateCreationVal, r.strDateCreation}, {lblDateModificationVal, r.strDateModification}},
              errors);
    // Takes one part of the address errors apart from the rest; what it collects is neither shown
    // nor handed to the caller here.
    colErreurs noDecimal;
    if (!ShowStoredAddress(r.strAdresseRadio(), errors, noDecimal)) return false;

    // One loop fills all these boxes. An editable text field added here also needs its line in
    // UpdateClassValues, or the user's entry is lost on OK.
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

    // A missing reference leaves its list as it is. The id goes in as a plain number, "7" for id
    // 7, and not through MakeCollectionKey.
    if (r.Commune)
        mdlScreenFunctions::DisplayChamp(imgcboCommune, QString::number(r.Commune->lngCommuneId), errors);
    if (r.FamilleHardware)
        mdlScreenFunctions::DisplayChamp(imgcboFamilleHardware,
                                         QString::number(r.FamilleHardware->lngFamilleID), errors);
    if (r.Statut)
        mdlScreenFunctions::DisplayChamp(ImgcboStatut, QString::number(r.Statut->lngStatutId), errors);
    if (r.Tournee)
        mdlScreenFunctions::DisplayChamp(imgcboTournees, QString::number(r.Tournee->lngTrnId), errors);
    // DisplayChamp is given text for each control here, so the flag is turned into text as well.
    mdlScreenFunctions::DisplayChamp(chbx_Apere, vb::CStr(QVariant(r.blnApere)), errors);
    mdlScreenFunctions::DisplayChamp(txtDateAperage, mdlLanguageForms::DateText(r.strDateApere), errors);
    return true;
}

// --- Radio address ---

void frmRepeteur::cmdEditAdressRadio_Click()
{
    QString newAddress;
    // When no address comes back the method leaves every control as it was.
    if (!AskRadioAddress(kFrmRepeteurKindRepeater, newAddress)) return;
    colErreurs errors;
    // This label is the working copy of the address: UpdateClassValues reads it on OK. The
    // repeater keeps its old address until then, which the history step needs.
    lblAdresseRadioHexaValue->setText(newAddress);
    QString checksum;
    FamilleHardwareRef family;
    // The checksum is worked out first, and the family is not looked up when that fails.
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(newAddress, 1, checksum, errors) ||
        !mdlAdressRadioFunctions::GetFamilleHardware(newAddress, kFrmRepeteurKindRepeater, family, errors)) {
        frmparameterslists::Show(errors);
        return;
    }
    // The lookup can return families of several kinds of equipment. The list changes only when the
    // result holds a repeater family that is not null; otherwise its selection stays.
    if (const auto* repeaterFamily = std::get_if<std::shared_ptr<clsFamilleRepeteur>>(&family);
        repeaterFamily && *repeaterFamily)
        mdlScreenFunctions::DisplayChamp(imgcboFamilleHardware,
                                         QString::number((*repeaterFamily)->lngFamilleID), errors);
    ShowChecksum(checksum);
    ShowDecimal(newAddress, errors);
    ShowErrors(errors);
}

// --- OK ---

bool frmRepeteur::CheckMandatoryFields(colErreurs&)
{
    if (!CheckAddressAndName(txtNom)) return false;
    // The town, status and round that the stored row names (captions "City", "Status", "Round").
    const clsRepeteur& r = *m_repeater;
    if (!propertywindow::CheckRequiredChoices({{imgcboCommune, bool(r.Commune), 352},
                                               {ImgcboStatut, bool(r.Statut), 358},
                                               {imgcboTournees, bool(r.Tournee), 514}}))
        return false;
    // The list is disabled, so the user cannot correct a missing family there. The message
    // therefore speaks of the radio address, from which the family comes.
    if (imgcboFamilleHardware->SelectedItem() == 0) {
        refuse(sharedtexts::kInvalidRadioAddress);
        return false;
    }
    return true;
}

// Writes straight into the shared repeater, without a copy to fall back on. The modification stamp
// is set for an existing repeater only; a new one keeps what its defaults gave it.
bool frmRepeteur::UpdateClassValues(colErreurs&)
{
    clsRepeteur& r = *m_repeater;
    if (!m_isNew) {
        r.strDateModification = vb::FormatGeneralDate(platform::clock().Now());
        r.strUserModificateur = mdlMain::GetProductName();
    }
    // Reads labels, boxes and lists alike through GetChamp, so the copies below need not know the
    // type of control.
    const auto text = [](QWidget* control) { return mdlScreenFunctions::GetChamp(control).toString(); };
    // From here on the former address is gone from the repeater, so whatever compares old and new
    // must already have run.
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
        // An empty box is accepted and clears the coordinate, while "abc" ends the copy. X is
        // handled before Y, so a bad Y leaves the new X already set.
        if (!value.isEmpty() && !vb::IsNumeric(QVariant(value))) return false;
        (r.*setter)(value);
    }
    r.strCommentaire = text(txtCommentaire);
    // A list without selection leaves the former reference in place instead of setting it to null.
    // The same holds for the three lists below.
    if (imgcboCommune->SelectedItem() > 0) r.Commune = mdlFunctions::Communes()->Item(text(imgcboCommune));
    if (imgcboFamilleHardware->SelectedItem() > 0)
        r.FamilleHardware = mdlFunctions::FamillesRepeteur()->Item(text(imgcboFamilleHardware));
    if (ImgcboStatut->SelectedItem() > 0) r.Statut = mdlFunctions::Statuts()->Item(text(ImgcboStatut));
    if (imgcboTournees->SelectedItem() > 0) r.Tournee = mdlFunctions::Tournees()->Item(text(imgcboTournees));
    return true;
}

// Each early return leaves the window open with the user's entries. The repeater itself is not
// written to before UpdateClassValues.
void frmRepeteur::cmdValid_Click()
{
    if (!m_repeater) return;
    const QString procedure = QStringLiteral("cmdValid_Click");
    colErreurs errors;
    // Asked before the other checks, so a user who declines the change of status gets no further
    // messages. A repeater without status is passed as an empty key.
    if (!StatusChangeAgreed(ImgcboStatut->SelectedKey(), keyOf(m_repeater->Statut, &clsStatut::lngStatutId)))
        return;
    if (!CheckMandatoryFields(errors)) {
        frmparameterslists::Show(errors);
        return;
    }
    // Starts as true, so the address counts as taken unless the check says otherwise.
    bool inUse = true;
    if (!AddressInUse(m_repeater->strAdresseRadio(), inUse, errors)) {
        frmparameterslists::Show(errors);
        return;
    }
    if (inUse) {
        record(errors, sharedtexts::kAddressInUse, procedure);
        frmparameterslists::Show(errors);
        return;
    }
    // Without "History update" a new address is taken over but counts as no change below.
    bool addressChanged = false;
    // Has to come before UpdateClassValues, which overwrites the stored address passed here.
    if (!WriteAddressHistory(m_repeater->lngEquipementId, m_repeater->strAdresseRadio(),
                             chkUpdateHisto->isChecked(), addressChanged, errors)) {
        frmparameterslists::Show(errors);
        return;
    }
    if (!UpdateClassValues(errors)) {
        platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kCheckParameters),
                                   platform::vbExclamation, mdlResources::GetResString(sharedtexts::kError));
        frmparameterslists::Show(errors);
        return;
    }
    // The status read here is already the one chosen in the window, because the entries have been
    // copied.
    const bool maintenance = m_repeater->Statut && m_repeater->Statut->lngStatutId == kStatusMaintenance;
    if ((maintenance && m_initialStatus == 1) || addressChanged) resetPath(addressChanged);
    // The handler may close the window: nothing here touches a control after it.
    bool isNew = m_isNew;
    // The signal passes references, so it gets local variables. The local pointer also keeps the
    // repeater alive if the handler closes the window and ReleaseDevice drops the member.
    std::shared_ptr<clsRepeteur> repeater = m_repeater;
    emit evtCloseWindow(isNew, repeater);
}

// Returns nothing, because a failure here does not hold up OK: errors are shown from a collection
// of its own and the event is still raised afterwards.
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
    // Leaving here also skips the end modules at the bottom, since without a node there is no root
    // to start from.
    if (!node) {
        record(errors, sharedtexts::kInvalidObject, procedure);
        frmparameterslists::Show(errors);
        return;
    }
    const QString rootKey = mdlTreeViewFonctions::TreeViewGetNodarraNode(node).Key();
    // The root is chosen by its key: the key made from id 0 means the unassigned concentrator, a
    // key found among the Nodarras gives that entry, and any other is looked up among the
    // concentrators. If that collection is missing, the root keeps its default value.
    ObjectRef root;
    if (rootKey == mdlCollectionsFunctions::MakeCollectionKey(0))
        root = mdlFunctions::UnassignedConcentrator();
    else if (mdlCollectionsFunctions::ExistsInCollection(mdlFunctions::Nodarras().get(), rootKey))
        root = mdlFunctions::Nodarras()->Item(rootKey);
    else if (const auto concentrators = mdlFunctions::Concentrateurs())
        root = concentrators->Item(rootKey);

    CheminReseauRef path;
    // Three outcomes are possible: a failed search is shown, a search without a path passes
    // silently, and a path found goes on to the clearing.
    if (!mdlTreeViewFonctions::TreeViewFindCheminReseau(m_repeater, 0, root, path, errors)) {
        frmparameterslists::Show(errors);
    } else if (path) {
        if (const CheminRepeteurRef hop = path->CheminRepeteurs
                                              ? path->CheminRepeteurs->GetCheminRepeteurByIdEquipement(id)
                                              : nullptr) {
            // The level, its flag and its date are cleared together so that no old date stays
            // beside a zero level. HasChanged marks the hop before the path is handed to
            // ApplyRSSiChange.
            hop->sinRSSI = 0;
            hop->blnRSSiMAJ = false;
            hop->strDateRSSIMAJ.clear();
            hop->HasChanged = true;
            // Only a repeater has these level members, so equipment of another type makes the cast
            // null and is skipped. The object is reached through the path and need not be the one
            // being edited.
            if (const auto relay = std::dynamic_pointer_cast<clsRepeteur>(hop->objEquipementReal())) {
                relay->sinInterRSSI = 0;
                relay->blnIntRSSIMaj = false;
                relay->strDateRSSIMAJ.clear();
                relay->blnHasChanged = true;
            }
        }
        // Called for any path found, even when it holds no hop for this repeater.
        if (!mdlFunctions::ApplyRSSiChange(root, path, errors)) frmparameterslists::Show(errors);
    }
    // Runs even if the path search failed. A repeater that only went into maintenance keeps its
    // end modules as they are.
    if (addressChanged && !mdlFunctions::RAZModulesFinauxFils(root, m_repeater, errors))
        frmparameterslists::Show(errors);
}
