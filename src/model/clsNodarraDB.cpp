/*
 * Builds a hub around an inner equipment record that points back to it, and reads the lowest path
 * id, with or without an error for a missing path collection.
 */
#include "model/clsNodarraDB.h"

#include "model/colCheminReseaux.h"

std::shared_ptr<clsNodarraDB> clsNodarraDB::Create()
{
    auto hub = std::make_shared<clsNodarraDB>(Token{});
    // The back link waits until here because no shared pointer to the hub exists while its
    // constructor runs.
    hub->m_inner->m_ownerHub = hub;
    return hub;
}

clsNodarraDB::clsNodarraDB(Token) : m_inner(std::make_shared<clsEquipement>()) {}

bool clsNodarraDB::MinIntChrId(qint32& id, vb::Err* err) const
{
    if (!CheminsReseaux) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    id = CheminsReseaux->MinIntChrId();
    return true;
}

qint32 clsNodarraDB::MinIntChrId() const
{
    // Gives 0 both for no collection and for one without negative ids; the other overload tells
    // them apart.
    return CheminsReseaux ? CheminsReseaux->MinIntChrId() : 0;
}
