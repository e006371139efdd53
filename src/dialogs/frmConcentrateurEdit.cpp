// frmConcentrateur: opening and filling the window, OK with the copy into the concentrator, the
// radio address button, the status question and the pages.
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/RepeteurWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "dialogs/frmConcentrateur.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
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
#include "platform/ui/TabStrip.h"
#include "radio/mdlGlobalVars.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kFrmConcentrateurEditWindow = QStringLiteral("frmConcentrateur");

// One value for both uses: cmdEditAdressRadio_Click asks for an address of this kind and then
// looks up the family for the same kind, so the two calls have to agree.
constexpr qint32 kKindConcentrator = 1;
constexpr qint16 kClientNumbers = 8;

// Each field's box and its maximum length.
struct Limit
{
    QLineEdit* frmConcentrateur::*box;
    int length;
};

// The table names members rather than boxes, so one constant list serves whichever window runs
// InitControls. The GSM box and the allowed-number boxes are not in it: CheckGsmNumber and
// CheckPhoneNumber test their length on OK instead.
const Limit kLimits[] = {
    {&frmConcentrateur::txtAdresse, 100},
    {&frmConcentrateur::txtCodePostal, 10},
    {&frmConcentrateur::txtCommentaire, 100},
    {&frmConcentrateur::txtDescription, 100},
    {&frmConcentrateur::txtNom, 50},
    {&frmConcentrateur::txtNumVoie, 10},
    {&frmConcentrateur::txtCoordonneeGPSX, 14},
    {&frmConcentrateur::txtCoordonneeGPSY, 14},
    {&frmConcentrateur::txtCodePin, 4},
    {&frmConcentrateur::txtAccessPointSS, 50},
    {&frmConcentrateur::txtAccessPointSM, 50},
    {&frmConcentrateur::txtIPAddressSS, 15},
    {&frmConcentrateur::txtIPAddressSM, 15},
    {&frmConcentrateur::txtIPPortSS, 5},
    {&frmConcentrateur::txtIPPortSM, 5},
    {&frmConcentrateur::txtUserIDSS, 40},
    {&frmConcentrateur::txtUserIDSM, 40},
    {&frmConcentrateur::txtPasswordSS, 40},
    {&frmConcentrateur::txtPasswordSM, 40},
    {&frmConcentrateur::txtIDTeloma, 10},
};

// Reading through GetChamp lets one call serve edit boxes, the address label and the client number
// list alike; UpdateClassValues uses it for all three.
QString text(QWidget* control)
{
    return mdlScreenFunctions::GetChamp(control).toString();
}

} // namespace

// --- Opening and closing ---

bool frmConcentrateur::OpenWindow(colErreurs& errors, const std::shared_ptr<clsConcentrateur>& concentrator)
{
    // Periodic polling has to be stopped before anything is prepared. This refusal adds no record
    // to errors, so a caller sees only the false result.
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return false;
    if (concentrator) {
        // The window works on the caller's own object, not on a copy: what UpdateClassValues
        // writes is at once visible to the other holders of the pointer.
        objConcentrateur = concentrator;
        blnNew = false;
    } else {
        objConcentrateur = std::make_shared<clsConcentrateur>();
        blnNew = true;
        GiveDefaults();
    }
    return Present(errors);
}

// The lists come first because InitFormContain selects entries in them by id. When a list cannot
// be filled, the fields are left as they were.
bool frmConcentrateur::Prepare(colErreurs& errors)
{
    return InitControls(errors) && InitFormContain(errors);
}

// Needs objConcentrateur to be set already. The alarm flag is written after the shared defaults,
// so a new concentrator starts with it off whatever they give.
void frmConcentrateur::GiveDefaults()
{
    clsConcentrateur& c = *objConcentrateur;
    propertywindow::GiveDefaults(c, clsTypeEquipement::kConcentrator);
    c.blnRemonteAutomatiqueAlarme = false;
}

// What was typed is lost; an existing concentrator stays in its collection.
void frmConcentrateur::ReleaseDevice()
{
    // Only this window's reference goes. The null pointer it leaves is what cmdValid_Click and
    // ImgcboStatut_Click test before they do anything.
    objConcentrateur.reset();
}

// --- Preparing and filling ---

bool frmConcentrateur::InitControls(colErreurs& errors)
{
    vb::Err err;
    // The chain stops at the first list that fails, so err describes that one list and the lists
    // after it are not filled.
    if (!propertywindow::Fill(imgcboCommune, mdlFunctions::Communes(), &clsCommune::lngCommuneId,
                              &clsCommune::strCommuneLibelle, err) ||
        !propertywindow::Fill(ImgcboStatut, mdlFunctions::Statuts(), &clsStatut::lngStatutId,
                              &clsStatut::strStatutLibelle, err) ||
        !propertywindow::Fill(imgcboTournees, mdlFunctions::Tournees(), &clsTournee::lngTrnId,
                              &clsTournee::strTrnLibelle, err) ||
        !propertywindow::Fill(imgcboFamilleHardware, mdlFunctions::FamillesConcentrateur(),
                              &clsFamilleConcentrateur::lngFamilleID,
                              &clsFamilleConcentrateur::strFamilleLibelle, err)) {
        errors.AddRuntime(err, kFrmConcentrateurEditWindow, QStringLiteral("InitControls"));
        return false;
    }
    // The family follows from the radio address alone.
    imgcboFamilleHardware->setEnabled(false);
    imgcboNumClient->ClearItems();
    // Offers the numbers 0 to 7. The shown text is the number itself, which is why
    // UpdateClassValues can turn the selected text straight back into an integer.
    for (qint16 n = 0; n < kClientNumbers; ++n)
        if (!imgcboNumClient->AddItem(0, mdlCollectionsFunctions::MakeCollectionKey(n), QString::number(n),
                                      QString(), &err)) {
            errors.AddRuntime(err, kFrmConcentrateurEditWindow, QStringLiteral("InitControls"));
            return false;
        }
    imgcboNumClient->setCurrentIndex(-1);
    for (const Limit& limit : kLimits)
        (this->*limit.box)->setMaxLength(limit.length);
    lblFormatSaisie->setText(mdlResources::GetResString(309));
    // Hiding the PIN box does not take it out of the exchange: InitFormContain still fills it and
    // UpdateClassValues still reads and tests it.
    const bool pinShown = mdlFunctions::NumeroGSM() == QLatin1String("SMS");
    txtCodePin->setVisible(pinShown);
    lblCodePin->setVisible(pinShown);
    // The history is on each time the controls are prepared; cmdValid_Click passes the state of
    // this box to WriteAddressHistory.
    chkUpdateHisto->setChecked(true);
    return true;
}

// Only a failure to show the stored address makes this return false. The calls after it put their
// failures in errors and the filling goes on, so a true result does not mean that errors is empty.
bool frmConcentrateur::InitFormContain(colErreurs& errors)
{
    const clsConcentrateur& c = *objConcentrateur;
    ShowDates({{lblDateCreationVal, c.strDateCreation},
               {lblDateModificationVal, c.strDateModification},
               {lblDateDerniereConfigVal, c.strDateDerniereConfig}},
              errors);

    // A failed decimal form leaves its record in the list.
    if (!ShowStoredAddress(c.strAdresseRadio(), errors, errors)) return false;

    // The eight allowed numbers are separate members: box 0 shows strNumeroTel1 and box 7 shows
    // strNumeroTel8. UpdateClassValues writes them back with the same pairing, so a change of
    // order here has to be made there too.
    const std::pair<QLineEdit*, QString> boxes[] = {
        {txtNom, c.strNom},
        {txtDescription, c.strDescription},
        {txtNumVoie, c.strNumeroVoie},
        {txtAdresse, c.strAdresse},
        {txtCodePostal, c.strCodePostal},
        {txtNumGsm, c.strNumeroGsm},
        {txtCodePin, c.strCodePin},
        {txtNumTel.at(0), c.strNumeroTel1},
        {txtNumTel.at(1), c.strNumeroTel2},
        {txtNumTel.at(2), c.strNumeroTel3},
        {txtNumTel.at(3), c.strNumeroTel4},
        {txtNumTel.at(4), c.strNumeroTel5},
        {txtNumTel.at(5), c.strNumeroTel6},
        {txtNumTel.at(6), c.strNumeroTel7},
        {txtNumTel.at(7), c.strNumeroTel8},
        {txtCommentaire, c.strCommentaire},
        {txtCoordonneeGPSX, c.strXGPS()},
        {txtCoordonneeGPSY, c.strYGPS()},
        {txtCreateur, c.strUserCreateur},
        {txtModificateur, c.strUserModificateur},
        {txtAccessPointSS, c.strAccessPointSS()},
        {txtIPAddressSS, c.strIPAddressSS()},
        {txtIPPortSS, c.strIPPortSS()},
        {txtUserIDSS, c.strUserIDSS},
        {txtPasswordSS, c.strPasswordSS},
        {txtAccessPointSM, c.strAccessPointSM()},
        {txtIPAddressSM, c.strIPAddressSM()},
        {txtIPPortSM, c.strIPPortSM()},
        {txtUserIDSM, c.strUserIDSM},
        {txtPasswordSM, c.strPasswordSM},
        {txtIDTeloma, c.strIDTeloma()},
    };
    for (const auto& [box, value] : boxes)
        mdlScreenFunctions::DisplayChamp(box, value, errors);
    mdlScreenFunctions::DisplayChamp(imgcboNumClient, QString::number(c.intNumeroClient), errors);
    // The two option buttons are handled as one control that takes the flag as text;
    // UpdateClassValues reads the same control array back through CBool.
    mdlScreenFunctions::DisplayChamp(
        mdlScreenFunctions::ControlArray(this, QStringLiteral("optRemonteeAutomatiqueAlarme")),
        vb::CStr(QVariant(c.blnRemonteAutomatiqueAlarme)), errors);

    propertywindow::Show(ImgcboStatut, c.Statut, &clsStatut::lngStatutId, errors);
    propertywindow::Show(imgcboCommune, c.Commune, &clsCommune::lngCommuneId, errors);
    propertywindow::Show(imgcboTournees, c.Tournee, &clsTournee::lngTrnId, errors);
    propertywindow::Show(imgcboFamilleHardware, c.FamilleHardware, &clsFamilleConcentrateur::lngFamilleID,
                         errors);
    // "PZ", like any mode but "GPRS", shows as the SMS mode.
    DisplayMode(c.strMode() == QLatin1String("GPRS"));
    return true;
}

// --- Status ---

void frmConcentrateur::ImgcboStatut_Click()
{
    // The comparison is with the status held by the object, not with the previous selection, and a
    // Yes stores nothing until OK. Example: the object holds A, the user picks B and answers Yes,
    // then picks C and answers No: the list goes back to A, not to B. Choosing A again by hand
    // asks nothing, and a concentrator without a status is not asked about either.
    if (!objConcentrateur || !objConcentrateur->Statut) return;
    const QString stored = mdlCollectionsFunctions::MakeCollectionKey(objConcentrateur->Statut->lngStatutId);
    if (ImgcboStatut->SelectedKey() == stored) return;
    if (platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kConfirmChangeStatus),
                                   platform::vbYesNo | platform::vbQuestion,
                                   mdlResources::GetResString(sharedtexts::kConfirmation)) == platform::vbYes)
        return;
    colErreurs errors;
    propertywindow::Show(ImgcboStatut, objConcentrateur->Statut, &clsStatut::lngStatutId, errors);
}

// --- Radio address ---

void frmConcentrateur::cmdEditAdressRadio_Click()
{
    QString newAddress;
    if (!AskRadioAddress(kKindConcentrator, newAddress)) return;
    colErreurs errors;
    // Until OK the new address lives in this label alone: CheckMandatoryFields tests it here and
    // UpdateClassValues copies it from here. It stays shown even when the checksum or the family
    // below cannot be found.
    lblAdresseRadioHexaValue->setText(newAddress);
    QString checksum;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(newAddress, 1, checksum, errors)) {
        propertywindow::ShowErrors(errors);
    } else {
        FamilleHardwareRef family;
        // The lookup can return another kind of family in the variant. get_if gives null for that
        // case, and the test below also refuses an empty pointer, so only a real concentrator
        // family reaches the list.
        const auto* found =
            mdlAdressRadioFunctions::GetFamilleHardware(newAddress, kKindConcentrator, family, errors)
                ? std::get_if<std::shared_ptr<clsFamilleConcentrateur>>(&family)
                : nullptr;
        if (found && *found) {
            propertywindow::Show(imgcboFamilleHardware, *found, &clsFamilleConcentrateur::lngFamilleID,
                                 errors);
            ShowChecksum(checksum);
        } else {
            propertywindow::ShowErrors(errors);
        }
    }
    // A list of its own, which is not displayed: an address without a decimal form raises no
    // message here.
    colErreurs conversion;
    ShowDecimal(newAddress, conversion);
}

// --- OK ---

void frmConcentrateur::cmdValid_Click()
{
    if (!objConcentrateur) return;
    colErreurs errors;
    bool valid = true;
    // Each check reports through its result and through valid, and both have to be good. The GPRS
    // check does not run after a refusal by the first, so the user meets one message at a time.
    if (!CheckMandatoryFields(valid, errors) || !valid || !CheckGPRSFields(valid, errors) || !valid) {
        propertywindow::ShowErrors(errors);
        return;
    }
    // The address held before the copy. It has to be read now, because UpdateClassValues
    // overwrites it with the one in the label.
    const QString current = objConcentrateur->strAdresseRadio();
    // Starts as true, so the address counts as taken until AddressInUse clears the flag.
    bool inUse = true;
    if (!AddressInUse(current, inUse, errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    if (inUse) {
        platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kAddressInUse),
                                   platform::vbExclamation, mdlResources::GetResString(sharedtexts::kError));
        return;
    }
    // Written before the copy: an OK refused by the copy keeps its history row.
    bool written = false;
    if (!WriteAddressHistory(objConcentrateur->lngEquipementId, current, chkUpdateHisto->isChecked(), written,
                             errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    if (UpdateClassValues(errors)) {
        // The handler may close the window: nothing here touches a control after it.
        bool isNew = blnNew;
        // The local pointer keeps the concentrator alive while the handler runs, even if
        // ReleaseDevice drops the window's own reference meanwhile.
        std::shared_ptr<clsConcentrateur> concentrator = objConcentrateur;
        emit evtCloseWindow(isNew, concentrator);
    } else {
        platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kCheckParameters),
                                   platform::vbExclamation, mdlResources::GetResString(sharedtexts::kError));
    }
    propertywindow::ShowErrors(errors);
}

// Writes straight into the shared object and undoes nothing on failure. A false result therefore
// means "partly copied": the window stays open with its boxes as typed, and a corrected OK writes
// the members again.
bool frmConcentrateur::UpdateClassValues(colErreurs&)
{
    clsConcentrateur& c = *objConcentrateur;
    // Only an existing concentrator gets a modification date and user; a new one is left without
    // these stamps.
    if (!blnNew) {
        c.strDateModification = vb::FormatGeneralDate(platform::clock().Now());
        c.strUserModificateur = mdlMain::GetProductName();
    }
    c.setStrAdresseRadio(text(lblAdresseRadioHexaValue));
    c.strNom = text(txtNom);
    c.strCommentaire = text(txtCommentaire);
    c.strDescription = text(txtDescription);
    c.strNumeroVoie = text(txtNumVoie);
    c.strAdresse = text(txtAdresse);
    c.strCodePostal = text(txtCodePostal);
    // Each list is resolved against the collection that InitControls filled it from, so both
    // places have to name the same one.
    propertywindow::Take(imgcboCommune, mdlFunctions::Communes(), c.Commune);
    propertywindow::Take(ImgcboStatut, mdlFunctions::Statuts(), c.Statut);
    propertywindow::Take(imgcboTournees, mdlFunctions::Tournees(), c.Tournee);
    propertywindow::Take(imgcboFamilleHardware, mdlFunctions::FamillesConcentrateur(), c.FamilleHardware);
    bool alarm = false;
    vb::CBool(mdlScreenFunctions::GetChamp(
                  mdlScreenFunctions::ControlArray(this, QStringLiteral("optRemonteeAutomatiqueAlarme"))),
              alarm, nullptr);
    c.blnRemonteAutomatiqueAlarme = alarm;

    // A number that breaks its rule is not taken; the copy goes on and fails at its end.
    bool copied = true;
    QString value;
    if (GsmNumber(value))
        c.strNumeroGsm = value;
    else
        copied = false;
    // The checks of OK do not look at the PIN, so this is where a pasted one such as "12a4" is
    // caught. The GSM number above has already passed CheckMandatoryFields.
    if (PinCode(value))
        c.strCodePin = value;
    else
        copied = false;
    QString* const numbers[] = {&c.strNumeroTel1, &c.strNumeroTel2, &c.strNumeroTel3, &c.strNumeroTel4,
                                &c.strNumeroTel5, &c.strNumeroTel6, &c.strNumeroTel7, &c.strNumeroTel8};
    for (int i = 0; i < 8; ++i)
        *numbers[i] = text(txtNumTel.at(i));
    // Without a selected entry the client number becomes 0; with "5" selected it becomes 5.
    c.intNumeroClient = imgcboNumClient->SelectedItem() > 0 ? qint16(text(imgcboNumClient).toInt()) : 0;

    // A coordinate that is no number ends the copy: the members before it keep their new values.
    for (const auto& [box, setter] : {std::pair{txtCoordonneeGPSX, &clsConcentrateur::setStrXGPS},
                                      std::pair{txtCoordonneeGPSY, &clsConcentrateur::setStrYGPS}}) {
        // An empty box is valid and clears the stored coordinate. X is handled before Y, so a bad
        // Y leaves the new X in the object.
        const QString coordinate = text(box);
        if (!coordinate.isEmpty() && !vb::IsNumeric(QVariant(coordinate))) return false;
        (c.*setter)(coordinate);
    }
    // The checks have rewritten the addresses and ports in their normal forms.
    c.setStrAccessPointSS(text(txtAccessPointSS));
    c.setStrIPAddressSS(text(txtIPAddressSS));
    c.setStrIPPortSS(text(txtIPPortSS));
    c.strUserIDSS = text(txtUserIDSS);
    c.strPasswordSS = text(txtPasswordSS);
    c.setStrAccessPointSM(text(txtAccessPointSM));
    c.setStrIPAddressSM(text(txtIPAddressSM));
    c.setStrIPPortSM(text(txtIPPortSM));
    c.strUserIDSM = text(txtUserIDSM);
    c.strPasswordSM = text(txtPasswordSM);
    c.setStrIDTeloma(text(txtIDTeloma));
    // The mode is stored as one of two values: a concentrator that held "PZ" and was shown as SMS
    // is stored as "SMS" after OK.
    c.setStrMode(m_gprsMode ? QStringLiteral("GPRS") : QStringLiteral("SMS"));
    // Reached only when both coordinates are good; a refused GSM number or PIN does not prevent
    // it.
    c.blnHasChanged = true;
    return copied;
}
