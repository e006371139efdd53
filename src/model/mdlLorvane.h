#pragma once
// The two faces of a hub record, and the guarded forms the callers use.
#include "model/clsEquipement.h"
#include "platform/VbError.h"

class clsNodarraDB;

namespace mdlLorvane {

// A hub's clsEquipement face; an empty reference gives empty; any other object is error 13.
EquipementRef AsEquipement(const ObjectRef& object, vb::Err* err = nullptr);
// A hub face (or a hub) as the hub record; an empty reference gives empty; otherwise error 13.
std::shared_ptr<clsNodarraDB> AsNodarraDB(const ObjectRef& object, vb::Err* err = nullptr);

// A hub through its face, any other device as it is (the members of the same names).
EquipementRef EquipementOf(const ObjectRef& object);
// The stored object: a hub face back to its hub, anything else as it is.
ObjectRef StoredObjectOf(const ObjectRef& object);

} // namespace mdlLorvane
