/*
 * Answers questions about one network path and cuts it short at a given device. Stored and given
 * references are first turned into their clsEquipement face and then matched by lngEquipementId,
 * so two objects for the same row count as one device. Hops are walked in collection order, and a
 * path without a hop collection is treated as having no relay.
 */
#include "model/clsCheminReseau.h"

#include "core/colErreurs.h"
#include "model/clsStatut.h"
#include "model/mdlLorvane.h"

namespace {

constexpr qint32 kStatusMaintenance = 2;

// A missing device or a missing status counts as not in maintenance.
bool inMaintenance(const EquipementRef& device)
{
    return device && device->Statut && device->Statut->lngStatutId == kStatusMaintenance;
}

} // namespace

EquipementRef clsCheminReseau::EquipementFinal() const
{
    return mdlLorvane::EquipementOf(m_equipementFinal);
}

bool clsCheminReseau::UseEquipemenentEnMaintenance(const ObjectRef& device) const
{
    if (inMaintenance(EquipementFinal())) return true;
    if (!CheminRepeteurs) return false;
    const EquipementRef given = mdlLorvane::EquipementOf(device);
    // With hops A, B, C and B given, A is skipped while B and C are tested; a device that is no
    // hop leaves only the end equipment to decide.
    bool inRange = !given;
    for (const CheminRepeteurRef& hop : CheminRepeteurs->NewEnum()) {
        const EquipementRef relay = hop->objEquipement();
        if (!relay) continue;
        if (!inRange && relay->lngEquipementId == given->lngEquipementId) inRange = true;
        if (inRange && inMaintenance(relay)) return true;
    }
    return false;
}

bool clsCheminReseau::UseEquipement(const ObjectRef& device, vb::Err* err) const
{
    const EquipementRef end = EquipementFinal();
    const EquipementRef given = mdlLorvane::EquipementOf(device);
    if (!end || !given) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    if (end->lngEquipementId == given->lngEquipementId) return true;
    if (!CheminRepeteurs) return false;
    for (const CheminRepeteurRef& hop : CheminRepeteurs->NewEnum())
        if (auto relay = hop->objEquipement(); relay && relay->lngEquipementId == given->lngEquipementId)
            return true;
    return false;
}

bool clsCheminReseau::CopyCheminToEquipement(const ObjectRef& device, std::shared_ptr<clsCheminReseau>& path,
                                             colErreurs& errors) const
{
    const EquipementRef given = mdlLorvane::EquipementOf(device);
    // Without a device there is nothing to cut, and path stays as the caller had it.
    if (!given) return true;
    const EquipementRef end = EquipementFinal();
    if (end && end->lngEquipementId == given->lngEquipementId) {
        // The path itself: the caller shares it.
        path = std::const_pointer_cast<clsCheminReseau>(weak_from_this().lock());
        return true;
    }
    // The copy receives hops only; its id, RSSI members and end equipment keep their defaults.
    auto copy = std::make_shared<clsCheminReseau>();
    if (CheminRepeteurs) {
        const int count = CheminRepeteurs->Count();
        auto last = CheminRepeteurs->ItemAt(count);
        if (!last) {
            errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("clsCheminReseau"),
                              QStringLiteral("CopyCheminToEquipement"));
            return false;
        }
        auto lastDevice = last->objEquipement();
        if (lastDevice && lastDevice->lngEquipementId == given->lngEquipementId) {
            // The hop collection itself is shared here, so a later change to it shows in both
            // paths.
            copy->CheminRepeteurs = CheminRepeteurs;
        } else {
            copy->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
            for (const CheminRepeteurRef& hop : CheminRepeteurs->NewEnum()) {
                vb::Err err;
                if (!copy->CheminRepeteurs->Insert(hop, &err)) {
                    errors.AddRuntime(err, QStringLiteral("clsCheminReseau"),
                                      QStringLiteral("CopyCheminToEquipement"));
                    return false;
                }
                auto relay = hop->objEquipement();
                // Leaving after the insert keeps the device's own hop: A, B, C cut at B gives A,
                // B. A device that is no hop gets all of them.
                if (relay && relay->lngEquipementId == given->lngEquipementId) break;
            }
        }
    }
    // Set only once the copy is complete, so a failure above leaves the caller's path untouched.
    path = copy;
    return true;
}
