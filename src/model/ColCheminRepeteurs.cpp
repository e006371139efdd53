#include "model/ColCheminRepeteurs.h"

namespace {
qint32 deviceId(const CheminRepeteurRef& hop)
{
    auto device = hop->objEquipement();
    return device ? device->lngEquipementId : 0;
}
} // namespace

bool ColCheminRepeteurs::Insert(const Ptr& hop, vb::Err* err)
{
    if (!hop->objEquipement()) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    return InsertWithId(hop, deviceId(hop), err);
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
    return Insert(hop, err) ? hop : nullptr;
}

ColCheminRepeteurs::Ptr ColCheminRepeteurs::GetCheminRepeteurByIdEquipement(qint32 id) const
{
    Ptr found;
    for (const Ptr& hop : NewEnum())
        if (hop->objEquipement() && deviceId(hop) == id) found = hop;
    return found;
}

void ColCheminRepeteurs::RemoveAll()
{
    KeyedCollection::RemoveAll([](const Ptr& hop) { hop->setObjEquipement(nullptr); });
}
