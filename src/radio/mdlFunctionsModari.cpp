/*
 * Brings the stored modems into line with the one on the radio port. AddOrUpdateModari reads the
 * port's address, writes the wake-up settings that suit its type, and stops there if the address
 * is already registered. Otherwise it erases the other stored modems, then either gives the one
 * kept the new address or adds a new record with default values. The order matters because each
 * purge reloads the model: the local list keeps the old records alive, while later steps must
 * fetch the current ones again.
 */
#include "radio/mdlFunctionsModari.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/ConcentrateurWriters.h"
#include "database/mdlDatabaseFunctionsFamilies.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlDatabaseFunctionsPurges.h"
#include "drivers/Modari.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "radio/NetworkRedraw.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"

namespace mdlFunctions {

namespace {

const QString kMdlFunctionsModule = QStringLiteral("mdlFunctions");

constexpr qint32 kTextRadioAddressLength = 2011;
constexpr qint32 kTextUnreadableAddress = 20041;
constexpr qint32 kTextChangeOrErase = 20099;
constexpr qint32 kTextNoModariFamily = 20851;
constexpr qint32 kTextWarningFamily = 20549;
constexpr qint32 kTextReaddressFailed = 12063;

constexpr qint32 kAddressLength = 12;
// The GSM number is "+" and the decimal form's last 14 digits.
constexpr qint32 kGsmDigits = 14;
constexpr qint32 kConcentratorType = 1;

// What a modem of some type codes needs written for its wake-up, in call order: the KEPL wake-up,
// the double wake-up (always), parameter 0 and parameter 14 = "00".
struct WakeUpSettings
{
    // Either code selects the row, so two modem types share one set of settings.
    qint32 codes[2];
    bool kepl;
    const char* parameter0; // nullptr: not written
    bool parameter14;
};

// Type 83 gets all four writes, with parameter 0 at "01"; type 27 gets the double wake-up alone.
constexpr WakeUpSettings kWakeUpByType[] = {
    {{82, 83}, true, "01", true},
    {{98, 99}, false, "0A", true},
    {{26, 27}, false, nullptr, false},
};
// Used for a type that no row lists: the double wake-up and parameter 14. Its codes are never
// compared.
constexpr WakeUpSettings kWakeUpOther = {{0, 0}, false, nullptr, true};

const WakeUpSettings& wakeUpOf(qint32 typeCode)
{
    for (const WakeUpSettings& settings : kWakeUpByType)
        if (settings.codes[0] == typeCode || settings.codes[1] == typeCode) return settings;
    return kWakeUpOther;
}

// Each call reports its own failure.
void writeWakeUpSettings(const QString& address)
{
    clsLorvane& holder = gLorvane();
    // The type is taken from the address as the port gave it, before the caller puts it in upper
    // case.
    const WakeUpSettings& settings = wakeUpOf(GetTypeFromRadioAddress(address));
    if (settings.kepl) holder.SetPortWakeUpKEPL(address);
    holder.SetDoubleWakeUp(address);
    if (settings.parameter0)
        holder.SetPortWakeParameter(address, 0, QString::fromLatin1(settings.parameter0));
    if (settings.parameter14) holder.SetPortWakeParameter(address, 14, QStringLiteral("00"));
}

QString now()
{
    return vb::FormatGeneralDate(platform::clock().Now());
}

void showCritical(const QString& text)
{
    platform::prompts().MsgBox(text, platform::vbCritical, mdlResources::GetResString(sharedtexts::kError));
}

void failRuntime(const vb::Err& err, const QString& procedure)
{
    core::ShowRuntimeError(err, kMdlFunctionsModule, procedure);
}

// The comparison is case-sensitive, so the caller passes the address already in upper case.
bool isRegistered(const colConcentrateurs& concentrators, const QString& address)
{
    for (const auto& concentrator : concentrators.NewEnum())
        if (concentrator->strAdresseRadio() == address) return true;
    return false;
}

// First in the collection's order; null when no stored address passes the modem test.
std::shared_ptr<clsConcentrateur> firstModari(const colConcentrateurs& concentrators)
{
    for (const auto& concentrator : concentrators.NewEnum())
        if (mdlAdressRadioFunctions::isModari(concentrator->strAdresseRadio())) return concentrator;
    return nullptr;
}

// Erases every stored modem but the one kept (none: every one), each with its paths. The list is
// the one of the start: the purges reload the model, which replaces the global list meanwhile.
bool eraseOldModaris(const QList<std::shared_ptr<clsConcentrateur>>& concentrators,
                     const std::shared_ptr<clsConcentrateur>& kept)
{
    for (const auto& concentrator : concentrators) {
        if (!mdlAdressRadioFunctions::isModari(concentrator->strAdresseRadio())) continue;
        // The kept modem is recognised by its address, not by its pointer.
        if (kept && concentrator->strAdresseRadio() == kept->strAdresseRadio()) continue;
        colErreurs errors;
        // The paths are loaded first and deleted before their modem. A failure at any step ends
        // the loop, and modems erased in earlier turns stay erased.
        if (!mdlDatabaseFunctions::GetAllCheminsReseaux(concentrator, errors)) {
            core::ShowErrors(errors);
            return false;
        }
        // Marked before the deletions, so the network counts as changed even if one of them then
        // fails.
        networkRedraw::MarkNetworkChanged();
        if (!mdlDatabaseFunctions::DeleteCheminsReseaux(concentrator)) return false;
        if (!mdlDatabaseFunctions::ConcentrateurRemove(concentrator, errors)) {
            core::ShowErrors(errors);
            return false;
        }
    }
    return true;
}

// The family the address's byte test recognises; a family made for the modem when none does.
// False once the failure is shown.
bool modariFamily(const QString& address, std::shared_ptr<clsFamilleConcentrateur>& family,
                  qint32& newFamilyId)
{
    FamilleHardwareRef found;
    colErreurs errors;
    // A false return with no errors listed means that no family was recognised, which is not a
    // failure: the code goes on to make one.
    if (!mdlAdressRadioFunctions::GetFamilleHardware(address, mdlAdressRadioFunctions::kKindConcentrateur,
                                                     found, errors) &&
        errors.Count() > 0) {
        core::ShowErrors(errors);
        return false;
    }
    if (const auto* recognised = std::get_if<std::shared_ptr<clsFamilleConcentrateur>>(&found))
        family = *recognised;
    if (family) return true;
    // Here family stays null and the new family is known only by newFamilyId, so addNewModari
    // hands both on to the database.
    if (mdlDatabaseFunctions::AddFamConcOfModariToDB(address, newFamilyId)) return true;
    platform::prompts().MsgBox(mdlResources::GetResString(kTextNoModariFamily), platform::vbExclamation,
                               mdlResources::GetResString(kTextWarningFamily));
    return false;
}

void setAddress(clsConcentrateur& record, const QString& address, const QString& decimalForm)
{
    record.setStrAdresseRadio(address);
    // The hyphens go before the digits are counted: "123-45-67-89012345" becomes 123456789012345,
    // whose last 14 digits give "+23456789012345". The copy leaves the caller's text unchanged.
    record.strNumeroGsm = QLatin1Char('+') + QString(decimalForm).remove(QLatin1Char('-')).right(kGsmDigits);
}

bool addNewModari(const QString& address, const QString& decimalForm,
                  const std::shared_ptr<clsFamilleConcentrateur>& family, qint32 newFamilyId)
{
    auto record = std::make_shared<clsConcentrateur>();
    setAddress(*record, address, decimalForm);
    record->strNom = QStringLiteral("Modari");
    record->strDateCreation = now();
    record->Commune = getDefaultCommune();
    record->Secteur = getDefaultSector();
    record->Statut = getDefaultStatus();
    record->Tournee = getDefaultTournee();
    record->TypeEquipement = getTypeEquipement(kConcentratorType);
    record->FamilleHardware = family;
    return mdlDatabaseFunctions::AddModariToDb(record, newFamilyId);
}

void readdressModari(const std::shared_ptr<clsConcentrateur>& old, const QString& address,
                     const QString& decimalForm)
{
    // An erased modem's purge reloaded the model: the grids show the record the reload made.
    std::shared_ptr<clsConcentrateur> shown = old;
    // The global list is fetched again here, since the one the caller holds may predate a reload.
    // The record is found by its equipment id, as its address is about to change; if it isn't
    // found, the old record is updated instead.
    if (Concentrateurs())
        if (auto reloaded = Concentrateurs()->ItemById(old->lngEquipementId)) shown = reloaded;
    setAddress(*shown, address, decimalForm);
    shown->strDateModification = now();
    colErreurs errors;
    if (!mdlDatabaseFunctions::ConcentrateurUpdate(shown, errors)) {
        platform::prompts().MsgBox(mdlResources::GetResString(kTextReaddressFailed),
                                   platform::vbCritical | platform::vbOKOnly, mdlMain::GetAppTitle());
        return;
    }
    // Both redraws run before either result is tested, so a failure in the first does not skip the
    // second, and their errors are shown together.
    colErreurs redrawErrors;
    const bool concentrators = networkRedraw::DisplayAllConcentrateurs(redrawErrors);
    const bool hubs = networkRedraw::DisplayAllRootsNodarras(redrawErrors);
    if (!concentrators || !hubs) core::ShowErrors(redrawErrors);
    networkRedraw::MarkNetworkChanged();
}

} // namespace

// A missing list is reported as a runtime error and answered with false, the same answer as for a
// list without a modem.
bool ExistsModari()
{
    const auto concentrators = Concentrateurs();
    if (!concentrators) {
        failRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("ExistsModari"));
        return false;
    }
    return firstModari(*concentrators) != nullptr;
}

void AddOrUpdateModari(bool ask)
{
    const QString procedure = QStringLiteral("AddOrUpdateModari");
    QString address;
    if (!gLorvane().Port()->GetRadioAddress(address)) {
        showCritical(mdlResources::GetResString(kTextUnreadableAddress));
        mdlVyxCom::CloseCom();
        return;
    }
    if (address.size() != kAddressLength) {
        // The refused address is added to the message so that the user sees what was read.
        showCritical(mdlResources::GetResString(kTextRadioAddressLength) + QStringLiteral(" (") + address +
                     QStringLiteral(")."));
        return;
    }
    // Written on each run that gets a 12-character address, even when the modem is already
    // registered and nothing else changes.
    writeWakeUpSettings(address);
    address = address.toUpper();

    // This reference keeps the starting list alive while the purges replace the global one.
    const auto concentrators = Concentrateurs();
    if (!concentrators) return failRuntime(vb::makeErr(vb::errObjectNotSet), procedure);
    if (isRegistered(*concentrators, address)) return;

    std::shared_ptr<clsConcentrateur> old;
    // Only a yes sets old and so keeps the first modem for readdressing. With ask false, or on a
    // no, old stays null, every stored modem is erased and a new record is added.
    if (ExistsModari()) {
        if (ask &&
            platform::prompts().MsgBox(mdlResources::GetResString(kTextChangeOrErase),
                                       platform::vbYesNo | platform::vbExclamation,
                                       mdlResources::GetResString(sharedtexts::kWarning)) == platform::vbYes)
            old = firstModari(*concentrators);
        if (!eraseOldModaris(concentrators->NewEnum(), old)) return;
    }

    std::shared_ptr<clsFamilleConcentrateur> family;
    qint32 newFamilyId = 0;
    if (!modariFamily(address, family, newFamilyId)) return;

    QString decimalForm;
    colErreurs errors;
    // The decimal form is needed by both branches below, as setAddress derives the GSM number from
    // it.
    if (!mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimalForm, errors)) {
        core::ShowErrors(errors);
        return;
    }
    if (old)
        readdressModari(old, address, decimalForm);
    else
        addNewModari(address, decimalForm, family, newFamilyId);
}

} // namespace mdlFunctions
