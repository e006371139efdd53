/*
 * Gives the tree procedures one way to record a failure and one way to get from a node or root
 * object to the model behind it. The Fail functions add an error under the shared module name and
 * return false, so a caller can record and leave in a single return statement. The lookups record
 * nothing: a miss is an empty reference, a null pointer or -1, which the caller has to test.
 */
#include "network/mdlTreeViewFonctionsSupport.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/mdlTreeViewFonctions.h"

namespace mdlTreeViewFonctions::detail {

const QString kModule = QStringLiteral("mdlTreeViewFonctions");

bool FailInvalidObject(colErreurs& errors, const QString& procedure)
{
    errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidObject), kModule, procedure);
    return false;
}

bool FailRuntime(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kModule, procedure);
    return false;
}

bool FailText(colErreurs& errors, qint32 textId, const QString& procedure)
{
    errors.AddBusiness(mdlResources::GetResString(textId), kModule, procedure);
    return false;
}

bool IsParentTag(const QString& tag)
{
    return tag == QLatin1String(kTagConcentrateur) || tag == QLatin1String(kTagNodarra);
}

bool IsZentorTag(const QString& tag)
{
    return tag == QLatin1String(kTagZentor) || tag == QLatin1String(kTagZentorRep);
}

bool IsRelayTag(const QString& tag)
{
    return tag == QLatin1String(kTagRepeteur) || tag == QLatin1String(kTagNodarraRep);
}

namespace {

// A null collection gives an empty reference instead of being dereferenced.
template <typename Collection>
ObjectRef Held(const std::shared_ptr<Collection>& collection, const QString& key)
{
    return collection ? ObjectRef(collection->Item(key)) : ObjectRef();
}

} // namespace

// Hubs and relay hubs come from separate collections, so the Tag decides which one is searched for
// the key.
ObjectRef DeviceOfNode(const QString& tag, const QString& key)
{
    if (tag == QLatin1String(kTagRepeteur)) return Held(mdlFunctions::Repeteurs(), key);
    if (tag == QLatin1String(kTagNodarraRep)) return Held(mdlFunctions::NodarrasRep(), key);
    if (tag == QLatin1String(kTagModuleFinal)) return Held(mdlFunctions::ModulesFinaux(), key);
    if (tag == QLatin1String(kTagNodarra)) return Held(mdlFunctions::Nodarras(), key);
    return ObjectRef();
}

// Hands out the address of the object's own member, so a caller can also put another collection in
// its place. The pointer does not keep the object alive: root must be held for as long as it is
// used.
std::shared_ptr<colCheminReseaux>* PathsOfRoot(const ObjectRef& root)
{
    if (const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(root))
        return &concentrator->CheminsReseaux;
    if (const auto hub = mdlLorvane::AsNodarraDB(root)) return &hub->CheminsReseaux;
    return nullptr;
}

qint32 RootId(const ObjectRef& root)
{
    if (const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(root))
        return concentrator->lngEquipementId;
    if (const auto hub = mdlLorvane::AsNodarraDB(root)) return hub->lngEquipementId();
    return -1;
}

} // namespace mdlTreeViewFonctions::detail
