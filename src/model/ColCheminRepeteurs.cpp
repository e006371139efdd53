/*
 * Files the hops of a path under their device's id: Add fills a hop and passes it to Insert, which
 * reads the key from the device.
 */
#include "model/ColCheminRepeteurs.h"

bool ColCheminRepeteurs::Insert(const Ptr& hop, vb::Err* err)
{
    const EquipementRef device = hop->objEquipement();
    // Without a device there is no id to use as key; a caller that passes no err sees only false.
    if (!device) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    return InsertWithId(hop, device->lngEquipementId, err);
}

ColCheminRepeteurs::Ptr ColCheminRepeteurs::Add(qint16 level, const QString& updateDate, bool updated,
                                                float rssi, const ObjectRef& device, vb::Err* err)
{
    auto hop = std::make_shared<clsCheminRepeteur>();
    hop->intNiveau = level;
    hop->strDateRSSIMAJ = updateDate;
    hop->blnRSSiMAJ = updated;
    hop->sinRSSI = rssi;
    hop->setObjEquipement(device);
    // A refused hop is dropped here and the caller gets null.
    return Insert(hop, err) ? hop : nullptr;
}

ColCheminRepeteurs::Ptr ColCheminRepeteurs::GetCheminRepeteurByIdEquipement(qint32 id) const
{
    Ptr found;
    // Tests the device each hop holds now, not its key, and skips hops without one.
    for (const Ptr& hop : NewEnum())
        if (const EquipementRef device = hop->objEquipement(); device && device->lngEquipementId == id)
            found = hop;
    return found;
}

void ColCheminRepeteurs::RemoveAll()
{
    KeyedCollection::RemoveAll([](const Ptr& hop) { hop->setObjEquipement(nullptr); });
}
