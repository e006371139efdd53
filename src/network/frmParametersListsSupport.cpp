/*
 * Turns a filter key into the object whose paths a device list shows, records refusals and marks
 * the radio busy. ParentOfFilterKey settles the two fixed keys itself and leaves the others to
 * RootOfKey; the object found can then be given to PathsOf or IdOf. Refusals return false so that
 * a caller can return them directly, and their records wait in the list until Show.
 */
#include "network/frmParametersListsSupport.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colConcentrateurs.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "radio/mdlGlobalVars.h"

namespace frmparameterslists {

const QString kModule = QStringLiteral("frmParameters");
const QString kNoConcentrator = QStringLiteral("NO_CONCENTRATOR");
const QString kAllConcentrators = QStringLiteral("ALL_CONCENTRATORS");

// The flag is a plain on/off value, not a count: if two holders overlapped, the first to end would
// clear it for both.
RadioHeld::RadioHeld()
{
    mdlGlobalVars::blnRadioBusy() = true;
}

RadioHeld::~RadioHeld()
{
    mdlGlobalVars::blnRadioBusy() = false;
}

void Show(colErreurs& errors)
{
    if (errors.Count() == 0) return;
    core::ShowErrors(errors);
    errors.RemoveAll();
}

bool InvalidObject(colErreurs& errors, const QString& procedure)
{
    return Refusal(errors, sharedtexts::kInvalidObject, procedure);
}

bool Refusal(colErreurs& errors, qint32 textId, const QString& procedure)
{
    errors.AddBusiness(mdlResources::GetResString(textId), kModule, procedure);
    return false;
}

ObjectRef RootOfKey(const QString& key)
{
    if (const auto concentrators = mdlFunctions::Concentrateurs())
        if (auto concentrator = concentrators->Item(key)) return concentrator;
    if (const auto hubs = mdlFunctions::Nodarras())
        if (auto hub = hubs->Item(key)) return hub;
    return nullptr;
}

ObjectRef ParentOfFilterKey(const QString& key)
{
    if (key == kNoConcentrator) return mdlFunctions::UnassignedConcentrator();
    // No single parent stands for this key; RefillByRule handles it before it asks for one.
    if (key == kAllConcentrators) return nullptr;
    return RootOfKey(key);
}

std::shared_ptr<colCheminReseaux> PathsOf(const ObjectRef& parent)
{
    // Null comes from two cases: the object has no paths member, or its member holds no
    // collection.
    std::shared_ptr<colCheminReseaux>* paths = mdlTreeViewFonctions::detail::PathsOfRoot(parent);
    return paths ? *paths : nullptr;
}

qint32 IdOf(const ObjectRef& parent)
{
    return mdlTreeViewFonctions::detail::RootId(parent);
}

} // namespace frmparameterslists
