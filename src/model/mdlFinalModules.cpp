/*
 * Turns the relays on a device's stored path into the text that driver operations take.
 * InitializeCheminsRepeteur checks the UseRepeaters setting, asks the installed
 * CheminRepeteursSource for the hops and passes them to CheminRepeteurText, which only formats.
 * Errors from the formatter come back in a vb::Err and are shown by the caller.
 */
#include "model/mdlFinalModules.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/CheminRepeteursSource.h"
#include "model/ColCheminRepeteurs.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "platform/Vb.h"

CheminRepeteursSource::~CheminRepeteursSource() = default;

namespace mdlFinalModules {

namespace {
constexpr int kMdlFinalModulesAddressLength = 12;
constexpr qint32 kTextEndPointPathFailed = 2111; // "Error reading Network path end-point"
} // namespace

// Relays are placed by level, not by their order in the collection, and a later hop of the same
// level replaces the earlier one. Two relays with 12-character addresses give 24 / 12 = 2, so "02"
// and then the 24 characters.
QString CheminRepeteurText(const ColCheminRepeteurs& hops, vb::Err* err)
{
    QString byLevel[3];
    for (const CheminRepeteurRef& hop : hops.NewEnum()) {
        // Hops of other levels are passed over before their device is looked at, so a missing
        // device there is no error.
        if (hop->intNiveau < 1 || hop->intNiveau > 3) continue;
        const EquipementRef relay = hop->objEquipement();
        if (!relay) {
            if (err) err->raise(vb::errObjectNotSet);
            return QString();
        }
        byLevel[hop->intNiveau - 1] = relay->strAdresseRadio();
    }
    const QString s = byLevel[0] + byLevel[1] + byLevel[2];
    if (s.isEmpty()) return QString();
    // The count is the length over the address length as a number, so addresses of another
    // length show in it instead of being rounded away.
    return QStringLiteral("0") + vb::CStr(double(s.size()) / kMdlFinalModulesAddressLength) + s;
}

// The setting is tested before the device, so with repeaters off even a null device succeeds with
// an empty text. Until the hops are read, a failure leaves text as the caller gave it; a failure
// while formatting leaves it empty.
bool InitializeCheminsRepeteur(const ObjectRef& device, QString& text, bool sayOffPath)
{
    if (!mdlFunctions::UseRepeaters) {
        text.clear();
        return true;
    }
    const QString procedure = QStringLiteral("InitializeCheminsRepeteur");
    if (!device) {
        colErreurs errors;
        errors.Add(1, mdlResources::GetResString(30105), mdlResources::GetResString(3), procedure, NowText());
        core::ShowErrors(errors);
        return false;
    }
    CheminRepeteursSource* source = CheminRepeteursSeam::get();
    if (!source) {
        colErreurs errors;
        const EquipementRef face = mdlLorvane::EquipementOf(device);
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet, QStringLiteral("No path reader is installed")),
                          face ? face->strNom : QString(), procedure);
        core::ShowErrors(errors);
        return false;
    }
    const std::shared_ptr<ColCheminRepeteurs> hops = source->getCheminRepeteurs(device);
    // Null means no stored path and fails; a collection without relays goes on and succeeds with
    // an empty text.
    if (!hops) {
        if (sayOffPath) {
            const EquipementRef face = mdlLorvane::EquipementOf(device);
            colErreurs errors;
            errors.AddBusiness(mdlResources::GetResString(kTextEndPointPathFailed) + QLatin1Char(' ') +
                                   (face ? face->strAdresseRadio() : QString()),
                               face ? face->strNom : QString(), procedure);
            core::ShowErrors(errors);
        }
        return false;
    }
    text.clear();
    vb::Err err;
    const QString built = CheminRepeteurText(*hops, &err);
    if (err) {
        colErreurs errors;
        const EquipementRef face = mdlLorvane::EquipementOf(device);
        errors.AddRuntime(err, face ? face->strNom : QString(), procedure);
        core::ShowErrors(errors);
        return false;
    }
    text = built;
    return true;
}

} // namespace mdlFinalModules
