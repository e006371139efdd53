/*
 * Builds new records from the program's global lists and hardware families. The getDefault
 * functions hand their list to defaultRecord, which takes the id at position 1, copies the chosen
 * members and may fill in a fallback label, while getTypeEquipement copies the label for an id the
 * caller names. The two family functions look an address up through recognisedFamily and duplicate
 * what it finds with copyFamily. Failures are shown to the user on the spot, so callers see a null
 * or empty result, or from getRepeteurFamilleHardware possibly a partly filled copy.
 */
#include "model/mdlFunctions.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/colCommunes.h"
#include "model/colEmplacements.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/mdlAdressRadioFunctions.h"

namespace mdlFunctions {

namespace {

// The record at position 1 of a global list; a missing list, or an empty one, is the failure of
// reading the id of nothing (a strict list reports its own).
template <typename Collection>
typename Collection::Ptr firstRecord(const std::shared_ptr<Collection>& list, vb::Err& err)
{
    if (!list) {
        err = vb::makeErr(vb::errObjectNotSet);
        return nullptr;
    }
    auto first = list->ItemAt(1, &err);
    // Guarantees that a null result comes with a filled err, even if ItemAt recorded none, because
    // defaultRecord shows err whenever there is no first record.
    if (!first && !err) err = vb::makeErr(vb::errObjectNotSet);
    return first;
}

// A new record with the id of the list's first record and the members copy() takes from the
// record of that id; an empty label becomes defaultLabel when there is one.
template <typename Record, typename Collection, typename Copy>
std::shared_ptr<Record> defaultRecord(const std::shared_ptr<Collection>& list, qint32 Record::*id, Copy copy,
                                      QString Record::*label, const QString& defaultLabel,
                                      const QString& module, const QString& procedure)
{
    vb::Err err;
    const auto first = firstRecord(list, err);
    if (!first) {
        core::ShowRuntimeError(err, module, procedure);
        return nullptr;
    }
    // A new object, so changing it leaves the one in the list alone. Members that copy() does not
    // name keep the values they were constructed with.
    auto record = std::make_shared<Record>();
    record.get()->*id = first.get()->*id;
    // The walk does not stop at a match: where several records share the id, the last one's
    // members win, although the id came from position 1. Null entries are passed over.
    for (const auto& item : list->NewEnum())
        if (item && item.get()->*id == record.get()->*id) copy(*record, *item);
    // A null label pointer turns the fallback off. The test has to follow the copy, as an empty
    // label copied afterwards would overwrite the default.
    if (label && (record.get()->*label).isEmpty()) record.get()->*label = defaultLabel;
    return record;
}

// Copies the family's members into copy and its parameters, in order, into copy's new list.
template <typename Family> bool copyFamily(const Family& source, Family& copy, vb::Err& err)
{
    copy.lngFamilleID = source.lngFamilleID;
    copy.strFamilleCommentaire = source.strFamilleCommentaire;
    copy.strFamilleLibelle = source.strFamilleLibelle;
    // The copy gets a list of its own, of whichever class the family declares, so adding
    // parameters does not touch the source. It is created before the check below, so a copy that
    // fails there has an empty list instead of none.
    copy.colParams = std::make_shared<typename decltype(copy.colParams)::element_type>();
    if (!source.colParams) {
        err = vb::makeErr(vb::errObjectNotSet);
        return false;
    }
    for (const auto& param : source.colParams->NewEnum()) {
        if (!param) continue;
        QVariant value;
        // Reading a value and adding it can each fail. Either failure leaves the copy with the
        // parameters added so far, and the caller decides whether to keep it.
        if (!param->vrtParamValue(value, &err)) return false;
        if (!copy.colParams->Add(param->lngParamId, param->strParamLibelle, param->strParamCode,
                                 param->strParamType, value, &err))
            return false;
    }
    return true;
}

// The family that the look-up found, or nothing; the list is shown only when the look-up itself
// recorded a failure.
FamilleHardwareRef recognisedFamily(const QString& address, qint32 kind, colErreurs& errors)
{
    FamilleHardwareRef found;
    // A failed look-up and a null family are treated alike. With no recorded error the result is
    // empty and no message appears.
    if (!mdlAdressRadioFunctions::GetFamilleHardware(address, kind, found, errors) || IsNothing(found)) {
        if (errors.Count() > 0) core::ShowErrors(errors);
        return FamilleHardwareRef();
    }
    return found;
}

const QString kModule = QStringLiteral("mdlFunctions");

} // namespace

// Null when the list is missing or empty, after the error is shown. A first record with id 7 and
// an empty label gives id 7 with "Emplacement par defaut".
std::shared_ptr<clsEmplacement> getDefaultEmplacement()
{
    return defaultRecord<clsEmplacement>(
        Emplacements(), &clsEmplacement::lngEmplacementId,
        [](clsEmplacement& to, const clsEmplacement& from) {
            to.strEmplacementLibelle = from.strEmplacementLibelle;
        },
        &clsEmplacement::strEmplacementLibelle, QStringLiteral("Emplacement par defaut"), kModule,
        QStringLiteral("getDefaultEmplacement"));
}

// No label member is passed on, so an empty strTrnLibelle stays empty.
std::shared_ptr<clsTournee> getDefaultTournee()
{
    return defaultRecord<clsTournee>(
        Tournees(), &clsTournee::lngTrnId,
        [](clsTournee& to, const clsTournee& from) {
            to.blnTrnExport = from.blnTrnExport;
            to.datTrnDateExport = from.datTrnDateExport;
            to.datTrnDateImport = from.datTrnDateImport;
            to.strTrnLibelle = from.strTrnLibelle;
            to.strTrnUserExport = from.strTrnUserExport;
            to.strTrnUserImport = from.strTrnUserImport;
        },
        nullptr, QString(), kModule, QStringLiteral("getDefaultTournee"));
}

std::shared_ptr<clsStatut> getDefaultStatus()
{
    return defaultRecord<clsStatut>(
        Statuts(), &clsStatut::lngStatutId,
        [](clsStatut& to, const clsStatut& from) { to.strStatutLibelle = from.strStatutLibelle; },
        &clsStatut::strStatutLibelle, QStringLiteral("Not available"), kModule,
        QStringLiteral("getDefaultStatus"));
}

std::shared_ptr<clsCommune> getDefaultCommune()
{
    return defaultRecord<clsCommune>(
        Communes(), &clsCommune::lngCommuneId,
        [](clsCommune& to, const clsCommune& from) { to.strCommuneLibelle = from.strCommuneLibelle; },
        &clsCommune::strCommuneLibelle, QStringLiteral("Commune par defaut"), QStringLiteral("mdlFunction"),
        QStringLiteral("getDefaultCommune"));
}

// The fallback covers the label alone; an empty strSecteurCommentaire is copied as it is.
std::shared_ptr<clsSecteur> getDefaultSector()
{
    return defaultRecord<clsSecteur>(
        Secteurs(), &clsSecteur::lngSecteurId,
        [](clsSecteur& to, const clsSecteur& from) {
            to.strSecteurCommentaire = from.strSecteurCommentaire;
            to.strSecteurLibelle = from.strSecteurLibelle;
        },
        &clsSecteur::strSecteurLibelle, QStringLiteral("Default Sector"), kModule,
        QStringLiteral("getDefaultSector"));
}

// Null only when the list is missing. An id that no entry has still gives a record, with that id
// and no label copied, so a non-null result does not prove that the type exists.
std::shared_ptr<clsTypeEquipement> getTypeEquipement(qint32 id)
{
    const auto types = TypesEquipements();
    if (!types) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule,
                               QStringLiteral("getTypeEquipement"));
        return nullptr;
    }
    auto record = std::make_shared<clsTypeEquipement>();
    record->lngTypeEquipementId = id;
    for (const auto& type : types->NewEnum()) {
        if (type && type->lngTypeEquipementId == id) {
            record->strTypeEquipementLibelle = type->strTypeEquipementLibelle;
            // Unlike in defaultRecord, the first match ends the search, so a duplicate id further
            // on has no effect.
            break;
        }
    }
    return record;
}

std::shared_ptr<clsFamilleModFinaux> getModuleFamilleHardware(const QString& address)
{
    colErreurs errors;
    const FamilleHardwareRef found =
        recognisedFamily(address, mdlAdressRadioFunctions::kKindModFinal, errors);
    const auto* family = std::get_if<std::shared_ptr<clsFamilleModFinaux>>(&found);
    // A family of another class ends here with null and no message.
    if (!family) return nullptr;
    auto copy = std::make_shared<clsFamilleModFinaux>();
    vb::Err err;
    // All or nothing: one parameter that fails drops the whole copy, where
    // getRepeteurFamilleHardware returns the part already made.
    if (!copyFamily(**family, *copy, err)) {
        errors.AddRuntime(err, kModule, QStringLiteral("getModuleFamilleHardware"));
        core::ShowErrors(errors);
        return nullptr;
    }
    return copy;
}

// The class found and the kind asked for must agree: clsFamilleRepeteur with kKindRepeteur, or
// clsFamilleNodarra with kKindNodarra. A family found in another combination brings up an error
// and gives an empty result.
FamilleHardwareRef getRepeteurFamilleHardware(const QString& address, qint32 kind)
{
    colErreurs errors;
    const FamilleHardwareRef found = recognisedFamily(address, kind, errors);
    if (IsNothing(found)) return FamilleHardwareRef();
    FamilleHardwareRef result;
    vb::Err err;
    if (const auto* repeater = std::get_if<std::shared_ptr<clsFamilleRepeteur>>(&found);
        repeater && kind == mdlAdressRadioFunctions::kKindRepeteur) {
        auto copy = std::make_shared<clsFamilleRepeteur>();
        // The result holds the copy before it is filled, so when copyFamily fails the error is
        // shown below and the caller still receives what was copied up to then.
        result = copy;
        copyFamily(**repeater, *copy, err);
    } else if (const auto* hub = std::get_if<std::shared_ptr<clsFamilleNodarra>>(&found);
               hub && kind == mdlAdressRadioFunctions::kKindNodarra) {
        auto copy = std::make_shared<clsFamilleNodarra>();
        result = copy;
        copyFamily(**hub, *copy, err);
    } else {
        err = vb::makeErr(vb::errObjectNotSet); // a kind without a copy to make
    }
    if (err) {
        errors.AddRuntime(err, kModule, QStringLiteral("getRepeteurFamilleHardware"));
        core::ShowErrors(errors);
    }
    return result;
}

} // namespace mdlFunctions
