// frmModuleFinal: opening and filling the window, the radio address button, OK with the copy of
// the module's own members and the reset of its path, Cancel and the pages.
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
#include "dialogs/frmModuleFinal.h"
#include "model/clsAccessLevel.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colAccessLevels.h"
#include "model/colCommunes.h"
#include "model/colEmplacements.h"
#include "model/colMateriels.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/PropertyWindow.h"
#include "network/frmUpdateAdressRadio.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/TabStrip.h"
#include "radio/mdlGlobalVars.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kWindow = QStringLiteral("frmModuleFinal");
// Must stay equal to the tab key given in build(), or the devices tab would fall through to the
// base class in TabStripActiveTab.
const QString kInputs = QStringLiteral("fraMateriels");
// A tab key without a page of its own: the output rows live on the fraMateriels page, in the same
// places as the input rows.
const QString kOutputs = QStringLiteral("fraMaterielsOutputs");

// Reported by CheckFamilleHardwareAndMateriels when there is no family at all; the next text is
// for a family with too few rows.
constexpr qint32 kTextInvalidFamily = 2027;
constexpr qint32 kTextFamilyTooSmall = 2028;
constexpr qint32 kTextPairOneDevice = 20045;
constexpr qint32 kTextSameReference = 20920;
// The same text id that buildInformation gives to lblModuleType.
constexpr qint32 kTextHardwareFamily = 354;

// Tells the address editor and the family lookup that an end module is meant. It equals the
// maintenance status below by coincidence of numbering; the two are not interchangeable.
constexpr qint32 kKindEndModule = 2;
constexpr qint32 kStatusMaintenance = 2;
// Counted from 1 in the order of the tabs in build(): information, address, values, devices.
constexpr int kMetersTab = 4;

// Builds the caption of one access level in the list: a level named "Indoor" with range 3 and
// attenuation 2 reads "Indoor 3(2)".
QString accessLevelText(const clsAccessLevel& level)
{
    return level.strAccessLevelLibelle + QLatin1Char(' ') + QString::number(level.intRadioRange) +
           QLatin1Char('(') + vb::CStr(QVariant(level.dblSignalAttenuation)) + QLatin1Char(')');
}

// The input's position counted from A; -1 for no letter.
int inputOf(const QString& letter)
{
    // "A" and "a" give 0, "H" gives 7; an empty or longer text gives -1. Other single characters
    // are not filtered out: "1" gives 49 - 65 = -16.
    return letter.size() == 1 ? letter.at(0).toUpper().unicode() - 'A' : -1;
}

} // namespace

// --- Opening and closing ---

bool frmModuleFinal::OpenWindow(colErreurs& errors, const ObjectRef& parent,
                                const std::shared_ptr<clsModuleFinal>& module)
{
    // Asked before any member is set, so a refused opening leaves the window's state as it was.
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return false;
    if (module) {
        // The window shares the caller's object and makes no copy, so whatever OK writes into it
        // is seen by the caller at once.
        ModuleFinal = module;
        // Any status a stored module is saved with counts as a change from 1.
        OpenStatusId = 1;
        IsNew = false;
    } else {
        // The new module must exist before GiveDefaults, which writes into it and also sets
        // OpenStatusId.
        ModuleFinal = std::make_shared<clsModuleFinal>();
        IsNew = true;
        GiveDefaults(parent);
    }
    return Present(errors);
}

// The order matters: InitControls fills the lists from which InitFormContain then selects the
// module's entries. The first step that fails ends the preparation.
bool frmModuleFinal::Prepare(colErreurs& errors)
{
    return InitControls(errors) && InitMaterialValues(errors) && InitFormContain(errors);
}

void frmModuleFinal::GiveDefaults(const ObjectRef& parent)
{
    clsModuleFinal& m = *ModuleFinal;
    propertywindow::GiveDefaults(m, clsTypeEquipement::kEndModule);
    // The site is looked up by its id 0, while the access level on the next line is taken by
    // position. If a collection is not there, the line leaves the member as it is.
    if (const auto sites = mdlFunctions::Emplacements()) m.emplacement = sites->ItemById(0);
    if (const auto levels = mdlFunctions::AccessLevels()) m.AccessLevel = levels->ItemAt(1);
    // cmdValid_Click compares this with 1 to recognise a change to maintenance. Without a default
    // status it is 0, and choosing maintenance then does not reset the path by itself.
    OpenStatusId = m.Statut ? m.Statut->lngStatutId : 0;
    m.ParentConcentrateur = parent;
    m.blnConfMaj = false;
    m.blnApere = false;
}

// The module keeps what an OK refused half-way had already copied into it, and the meters that
// Remove deleted.
void frmModuleFinal::ReleaseDevice()
{
    // Gives up only this window's share; the caller's pointer keeps the module alive. Until the
    // next opening sets it again, the address button and OK return at once.
    ModuleFinal.reset();
}

// --- Preparing and filling ---

bool frmModuleFinal::InitControls(colErreurs& errors)
{
    vb::Err err;
    using propertywindow::Fill;
    // Each call names the collection, the id used as key and the caption. The first list that
    // fails stops the chain, so err holds one cause and is reported once. The access levels spell
    // out the template types because their caption comes from a function, not from a member.
    if (!Fill(imgcboCommune, mdlFunctions::Communes(), &clsCommune::lngCommuneId,
              &clsCommune::strCommuneLibelle, err) ||
        !Fill(imgcboEmplacement, mdlFunctions::Emplacements(), &clsEmplacement::lngEmplacementId,
              &clsEmplacement::strEmplacementLibelle, err) ||
        !Fill(ImgcboStatut, mdlFunctions::Statuts(), &clsStatut::lngStatutId, &clsStatut::strStatutLibelle,
              err) ||
        !Fill(imgcboTournees, mdlFunctions::Tournees(), &clsTournee::lngTrnId, &clsTournee::strTrnLibelle,
              err) ||
        !Fill<colAccessLevels, clsAccessLevel, clsAccessLevel>(
            imgcboAccessibility, mdlFunctions::AccessLevels(), &clsAccessLevel::lngAccessLevelId,
            accessLevelText, err)) {
        errors.AddRuntime(err, kWindow, QStringLiteral("InitControls"));
        return false;
    }
    // InitFormContain writes these two only for a module that has a family. Left uncleared, they
    // could keep the family of an earlier opening, and OK would look up that id.
    tbxModuleType->clear();
    lblFamiID->clear();
    // Unticking the history box therefore lasts for one opening.
    chkUpdateHisto->setChecked(true);
    return true;
}

bool frmModuleFinal::InitFormContain(colErreurs& errors)
{
    const clsModuleFinal& m = *ModuleFinal;
    ShowDates({{lblDateCreationVal, m.strDateCreation},
               {lblDateModificationVal, m.strDateModification},
               {lblDateDerniereConfigVal, m.strDateConfMaj}},
              errors);
    // A stored address that cannot be shown ends the filling here, before the boxes below are
    // touched.
    if (!ShowStoredAddress(m.strAdresseRadio(), errors, errors)) return false;

    // Pairs each box with its text, so that one loop fills them all. UpdateClassValues copies the
    // editable ones back by hand: a new editable box needs a line in both places.
    const std::pair<QLineEdit*, QString> boxes[] = {
        {txtNom, m.strNom},
        {txtCommentaire, m.strCommentaire},
        {txtNumVoie, m.strNumeroVoie},
        {txtAdresse, m.strAdresse},
        {txtCodePostal, m.strCodePostal},
        {txtCodeEntree, m.strCodeEntree},
        {txtCour, m.strCour},
        {txtNiveau, m.strNiveau},
        {txtPorte, m.strPorte},
        {txtPorteInterieure, m.strPorteInterieure},
        {txtCoordonneeGPSX, m.strXGPS()},
        {txtCoordonneeGPSY, m.strYGPS()},
        {txtCreateur, m.strUserCreateur},
        {txtModificateur, m.strUserModificateur},
        {txtIdEquipement, m.strIdEquipement},
        {txtDateAperage, mdlLanguageForms::DateText(m.strDateApere)},
        {txtEquipementAJour, mdlLanguageForms::BooleanText(m.blnConfMaj)},
        // The reading mode the lists show for the module, not a fixed "Readable" that would contradict
        // them for a module that is not configured.
        {txtModeReleve, mdlFunctions::GetModeReleveText(ModuleFinal)},
    };
    for (const auto& [box, value] : boxes)
        box->setText(value);
    chbx_SDPUpdated->setChecked(m.blnSdpMaJ);
    chbx_Apere->setChecked(m.blnApere);

    using propertywindow::Show;
    // Each Show finds the module's entry in its list by id. Whatever is added to errors here does
    // not stop the filling.
    Show(imgcboEmplacement, m.emplacement, &clsEmplacement::lngEmplacementId, errors);
    Show(imgcboCommune, m.Commune, &clsCommune::lngCommuneId, errors);
    Show(ImgcboStatut, m.Statut, &clsStatut::lngStatutId, errors);
    Show(imgcboTournees, m.Tournee, &clsTournee::lngTrnId, errors);
    Show(imgcboAccessibility, m.AccessLevel, &clsAccessLevel::lngAccessLevelId, errors);
    // A module without a family keeps the empty texts that InitControls set.
    if (m.FamilleHardware) {
        tbxModuleType->setText(m.FamilleHardware->strFamilleLibelle);
        lblFamiID->setText(QString::number(m.FamilleHardware->lngFamilleID));
    }
    lblModuleType->setText(mdlResources::GetResString(kTextHardwareFamily));
    ShowMeterButtons();
    // The family may be null here. The valve check runs only when the rows could be shown.
    return DisplayRowEquipement(m.FamilleHardware, errors) &&
           ConsiderElectrovannePresence(ModuleFinal, errors);
}

// --- Pages ---

// The devices tab shows the input rows, the outputs tab of a data logger the output rows.
bool frmModuleFinal::TabStripActiveTab(const QString& key, colErreurs& errors)
{
    // Inputs and outputs share one page, so the choice between them is made here; the other keys
    // name pages of their own and go to the base class.
    if (key == kInputs)
        ShowInputs();
    else if (key == kOutputs)
        ShowOutputs();
    else
        return PropertyWindowBase::TabStripActiveTab(key, errors);
    return true;
}

// --- Radio address ---

bool frmModuleFinal::CheckFamilleHardwareAndMateriels(const std::shared_ptr<clsFamilleModFinaux>& family,
                                                      const std::shared_ptr<colMateriels>& meters,
                                                      colErreurs& errors)
{
    const QString procedure = QStringLiteral("CheckFamilleHardwareAndMateriels");
    if (!family) {
        errors.Add(kTextInvalidFamily, mdlResources::GetResString(kTextInvalidFamily), kWindow, procedure,
                   NowText());
        return false;
    }
    // A family without parameters and one without MAXMATERIELS both give null, which is reported
    // below as an object that is not set.
    const auto parameter =
        family->colParams ? family->colParams->GetParamFromCode(QStringLiteral("MAXMATERIELS")) : nullptr;
    qint32 rows = 0;
    vb::Err err;
    QVariant value;
    if (!parameter)
        err.raise(vb::errObjectNotSet);
    else if (parameter->vrtParamValue(value, &err))
        vb::CLng(value, rows, &err);
    // One test covers the missing parameter, a value that cannot be read and a value that is no
    // number.
    if (err) {
        errors.AddRuntime(err, kWindow, procedure);
        return false;
    }
    // With MAXMATERIELS 4 the last allowed position is 3: a meter on "D" (3) fits and one on "E"
    // (4) does not. The loop goes on after a misfit, so each such meter gets its own record. An
    // index that is no single letter counts as -1 and is not held against the family.
    bool fits = true;
    if (meters)
        for (const auto& meter : meters->NewEnum())
            if (meter && inputOf(meter->Index) > rows - 1) {
                errors.Add(kTextFamilyTooSmall, mdlResources::GetResString(kTextFamilyTooSmall), kWindow,
                           procedure, NowText());
                fits = false;
            }
    return fits;
}

// Changes the controls only. The module keeps its old address and family until OK copies the
// labels, so Cancel has nothing to undo in it.
void frmModuleFinal::cmdEditAdressRadio_Click()
{
    if (!ModuleFinal) return;
    QString newAddress;
    if (!AskRadioAddress(kKindEndModule, newAddress)) return;
    colErreurs errors;
    // The editor takes no address without an end-module family: none here is no message.
    FamilleHardwareRef found;
    colErreurs lookUp;
    if (!mdlAdressRadioFunctions::GetFamilleHardware(newAddress, kKindEndModule, found, lookUp)) return;
    // The lookup can return families of different kinds; get_if gives null for any other than an
    // end-module family.
    const auto* family = std::get_if<std::shared_ptr<clsFamilleModFinaux>>(&found);
    if (!family || !*family) return;
    // Checked against the meters the module holds, not against what is typed in the rows, and
    // before the address label changes, so a refused address leaves the window as it was.
    if (!CheckFamilleHardwareAndMateriels(*family, ModuleFinal->Materiels, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    lblAdresseRadioHexaValue->setText(newAddress);
    // An address of this kind has output rows as well, which need their own tab.
    if (mdlAdressRadioFunctions::isDatrix(newAddress)) AddOutputsTab();
    QString checksum;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(newAddress, 1, checksum, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    tbxModuleType->setText((*family)->strFamilleLibelle);
    // This id is what OK uses to find the new family, so it must change together with the family's
    // name.
    lblFamiID->setText(QString::number((*family)->lngFamilleID));
    if (!DisplayRowEquipement(*family, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    ShowChecksum(checksum);
    // Errors of the decimal form go to a list of their own, which is not shown.
    colErreurs conversion;
    ShowDecimal(newAddress, conversion);
}

// --- OK ---

bool frmModuleFinal::CheckMandatoryFields(bool& valid, colErreurs& errors)
{
    // The outcome is in valid, not in the return value: True means that the checks ran, even when
    // an entry was refused. The checks stop at the first refusal, so the operator sees one message
    // at a time.
    valid = true;
    // Returns True so that a check can refuse and leave in one statement.
    const auto refuse = [&valid](qint32 textId) {
        propertywindow::Refuse(mdlResources::GetResString(textId));
        valid = false;
        return true;
    };
    // Selects the devices tab and then asks for the input rows explicitly, so that rows A to D are
    // in view even if the output rows were shown before.
    const auto showMeters = [this, &errors] {
        tabChoice->SetSelectedItem(kMetersTab);
        colErreurs shown;
        if (!TabStripActiveTab(kInputs, shown)) propertywindow::ShowErrors(shown);
    };
    if (lblAdresseRadioHexaValue->text().isEmpty()) return refuse(sharedtexts::kInvalidRadioAddress);
    if (txtNom->text().isEmpty()) return refuse(sharedtexts::kNameRequired);
    // The site, town, status and round that the stored rows name (captions "Site", "City",
    // "Status", "Round").
    const clsModuleFinal& m = *ModuleFinal;
    // Each entry joins a list, whether the stored module names a value for it, and a caption id;
    // 363, 372 and 385 are the ids the rows were built with.
    if (!propertywindow::CheckRequiredChoices({{imgcboEmplacement, bool(m.emplacement), 363},
                                               {imgcboCommune, bool(m.Commune), 372},
                                               {ImgcboStatut, bool(m.Statut), 385},
                                               {imgcboTournees, bool(m.Tournee), 514}})) {
        valid = false;
        return true;
    }
    if (LessThanOneMaterialChoosed()) {
        refuse(kTextPairOneDevice);
        showMeters();
        return true;
    }
    if (!TestKEPLMateriels()) {
        valid = false;
        return true;
    }
    // The last check needs no early return: refuse has already cleared valid.
    if (!CheckMaterialRefference()) {
        refuse(kTextSameReference);
        showMeters();
    }
    return true;
}

// Agrees the status, checks the entries and the address, writes the history, copies into the
// module, resets the path and then raises the event. Each step before the reset can end the OK and
// leaves the window open.
void frmModuleFinal::cmdValid_Click()
{
    if (!ModuleFinal) return;
    const QString procedure = QStringLiteral("cmdValid_Click");
    colErreurs errors;
    // Must be read before UpdateClassValues, which replaces the module's status with the chosen
    // one. A module without a status gives an empty key.
    const QString storedStatus =
        ModuleFinal->Statut ? mdlCollectionsFunctions::MakeCollectionKey(ModuleFinal->Statut->lngStatutId)
                            : QString();
    if (!StatusChangeAgreed(ImgcboStatut->SelectedKey(), storedStatus)) return;
    bool valid = true;
    if (!CheckMandatoryFields(valid, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    if (!valid) return;
    // Kept from before the copy, because the copy overwrites the module's address and the history
    // needs the old one.
    const QString stored = ModuleFinal->strAdresseRadio();
    bool inUse = true;
    if (!AddressInUse(stored, inUse, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    if (inUse) {
        errors.Add(sharedtexts::kAddressInUse, mdlResources::GetResString(sharedtexts::kAddressInUse),
                   kWindow, procedure, NowText());
        propertywindow::ShowErrors(errors);
        return;
    }
    // Written before the copy: an OK refused by the copy keeps its history row.
    bool addressChanged = false;
    if (!WriteAddressHistory(ModuleFinal->lngEquipementId, stored, chkUpdateHisto->isChecked(),
                             addressChanged, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    if (!UpdateClassValues(errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    // Read after the copy, so this is the status the operator has just chosen.
    const bool maintenance = ModuleFinal->Statut && ModuleFinal->Statut->lngStatutId == kStatusMaintenance;
    const EquipementRef parent = mdlLorvane::EquipementOf(ModuleFinal->ParentConcentrateur);
    // A status going from 1 to 2 resets the path, and so does a new address under any status.
    // Without a parent, or with one whose id is 0, the reset is skipped. Its failures are shown
    // but do not stop OK.
    if (((maintenance && OpenStatusId == 1) || addressChanged) && parent && parent->lngEquipementId != 0)
        ResetPath(addressChanged);
    // The handler may close the window: nothing here touches a control after it.
    bool isNew = IsNew;
    // The signal passes both values by reference, and closing the window can run ReleaseDevice.
    // The local pointer keeps the module alive for the handler when the member is cleared.
    std::shared_ptr<clsModuleFinal> module = ModuleFinal;
    emit evtCloseWindow(isNew, module);
}

// Clears the levels on the path object and on the end module it leads to, marks both as changed,
// and hands the path to ApplyRSSiChange.
void frmModuleFinal::ResetPath(bool addressChanged)
{
    colErreurs errors;
    const ObjectRef parent = ModuleFinal->ParentConcentrateur;
    CheminReseauRef path;
    // The parent's paths are read once, the first time they are needed.
    if (!mdlDatabaseFunctions::GetAllCheminsReseaux(parent, errors) ||
        !mdlTreeViewFonctions::TreeViewFindCheminReseau(ModuleFinal, 0, parent, path, errors)) {
        propertywindow::ShowErrors(errors);
    } else if (path) {
        path->sinRSSIMf = 0;
        path->blnRSSIMajMf = false;
        path->strDateRSSIMajMf.clear();
        path->HasChanged = true;
        // The cast gives null if the path does not end at an end module; the path's own levels are
        // still reset then.
        if (const auto end = std::dynamic_pointer_cast<clsModuleFinal>(path->EquipementFinal())) {
            end->sinInterRSSI = 0;
            end->blnIntRSSIMaj = false;
            end->strDateRSSIMAJ.clear();
            end->blnApere = false;
            end->strDateApere.clear();
            end->blnHasChanged = true;
            // A change to maintenance keeps the configuration and the device id; only a new
            // address clears them.
            if (addressChanged) {
                end->blnConfMaj = false;
                end->strDateConfMaj.clear();
                end->strIdEquipement.clear();
            }
        }
        if (!mdlFunctions::ApplyRSSiChange(parent, path, errors)) propertywindow::ShowErrors(errors);
    }
    // A separate list, so that messages already shown above do not appear twice. This step runs
    // even if the path could not be found or written.
    colErreurs behind;
    if (addressChanged && !mdlFunctions::RAZModulesFinauxFils(parent, ModuleFinal, behind))
        propertywindow::ShowErrors(behind);
}

// Writes straight into the caller's module, with no way back: a refusal part-way leaves the
// members above it changed. The coordinates are therefore followed, not preceded, by the lists,
// the family and the meters.
bool frmModuleFinal::UpdateClassValues(colErreurs& errors)
{
    const QString procedure = QStringLiteral("UpdateClassValues");
    clsModuleFinal& m = *ModuleFinal;
    // A new module gets no modification date or modifier from here.
    if (!IsNew) {
        m.strDateModification = vb::FormatGeneralDate(platform::clock().Now());
        m.strUserModificateur = mdlMain::GetProductName();
    }
    m.setStrAdresseRadio(lblAdresseRadioHexaValue->text());
    m.strNom = txtNom->text();
    m.strCommentaire = txtCommentaire->text();
    m.strCodeEntree = txtCodeEntree->text();
    m.strCour = txtCour->text();
    m.strNiveau = txtNiveau->text();
    m.strPorte = txtPorte->text();
    m.strPorteInterieure = txtPorteInterieure->text();
    m.strNumeroVoie = txtNumVoie->text();
    m.strAdresse = txtAdresse->text();
    m.strCodePostal = txtCodePostal->text();
    // A coordinate that is no number stops here; the members copied before it keep their values.
    const struct
    {
        QLineEdit* box;
        void (clsModuleFinal::*set)(const QString&);
        const char* name;
    } coordinates[] = {{txtCoordonneeGPSX, &clsModuleFinal::setStrXGPS, "GPS X"},
                       {txtCoordonneeGPSY, &clsModuleFinal::setStrYGPS, "GPS Y"}};
    // An empty coordinate is allowed and is stored as empty; "12a" is refused. X is stored before
    // Y is checked, so a bad Y leaves the new X in the module.
    for (const auto& coordinate : coordinates) {
        const QString value = coordinate.box->text();
        if (!value.isEmpty() && !vb::IsNumeric(QVariant(value))) {
            errors.Add(sharedtexts::kInvalidParameter,
                       mdlResources::GetResString(sharedtexts::kInvalidParameter, {QStringLiteral("%param%")},
                                                  {QString::fromLatin1(coordinate.name)}),
                       kWindow, procedure, NowText());
            return false;
        }
        (m.*coordinate.set)(value);
    }
    // The result of ReadBoolean is not looked at; False is the starting value.
    bool configured = false;
    mdlLanguageForms::ReadBoolean(txtEquipementAJour->text(), configured);
    m.blnConfMaj = configured;
    m.strIdEquipement = txtIdEquipement->text();
    // Set on each copy, whether or not an entry differs from before.
    m.blnHasChanged = true;
    using propertywindow::Take;
    // Each Take turns the selection in a list back into the module's reference, using the
    // collection that filled the list in InitControls.
    Take(imgcboEmplacement, mdlFunctions::Emplacements(), m.emplacement);
    Take(imgcboCommune, mdlFunctions::Communes(), m.Commune);
    Take(ImgcboStatut, mdlFunctions::Statuts(), m.Statut);
    Take(imgcboTournees, mdlFunctions::Tournees(), m.Tournee);
    Take(imgcboAccessibility, mdlFunctions::AccessLevels(), m.AccessLevel);
    // The key is the id text in lblFamiID, which the address button may have changed since the
    // opening. If there is no collection, the module keeps its family.
    if (const auto families = mdlFunctions::FamillesModFinaux())
        m.FamilleHardware = families->Item(lblFamiID->text());
    // Comes last because the number of rows to copy depends on the family set just above.
    return UpdateMeters(errors);
}
