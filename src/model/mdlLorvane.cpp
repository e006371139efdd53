/*
 * Moves between a hub record, which is no clsEquipement itself, and the clsEquipement face that
 * stands for it. Run-time casts tell the two apart, and a non-null OwnerHub marks a face and leads
 * back to its record. AsEquipement and AsNodarraDB refuse any other device, while EquipementOf and
 * StoredObjectOf let it through.
 */
#include "model/mdlLorvane.h"

#include "model/clsNodarraDB.h"

namespace mdlLorvane {

EquipementRef AsEquipement(const ObjectRef& object, vb::Err* err)
{
    if (!object) return nullptr;
    if (auto hub = std::dynamic_pointer_cast<clsNodarraDB>(object)) return hub->Equipement();
    // A hub face is itself a clsEquipement.
    auto face = std::dynamic_pointer_cast<clsEquipement>(object);
    // An ordinary device passes the cast too, so the owner hub has to decide.
    if (face && face->OwnerHub()) return face;
    if (err) err->raise(vb::errTypeMismatch);
    return nullptr;
}

std::shared_ptr<clsNodarraDB> AsNodarraDB(const ObjectRef& object, vb::Err* err)
{
    if (!object) return nullptr;
    if (auto hub = std::dynamic_pointer_cast<clsNodarraDB>(object)) return hub;
    if (auto face = std::dynamic_pointer_cast<clsEquipement>(object))
        if (auto hub = face->OwnerHub()) return hub;
    if (err) err->raise(vb::errTypeMismatch);
    return nullptr;
}

EquipementRef EquipementOf(const ObjectRef& object)
{
    if (!object) return nullptr;
    // Nearly every device is an equipment itself: that cast first, the hub's (which is none) after.
    if (auto face = std::dynamic_pointer_cast<clsEquipement>(object)) return face;
    if (auto hub = std::dynamic_pointer_cast<clsNodarraDB>(object)) return hub->Equipement();
    return nullptr;
}

ObjectRef StoredObjectOf(const ObjectRef& object)
{
    // An empty reference fails the cast and comes back empty.
    if (auto face = std::dynamic_pointer_cast<clsEquipement>(object))
        if (auto hub = face->OwnerHub()) return hub;
    return object;
}

} // namespace mdlLorvane
