#pragma once
// A network path: from its parent (the owner of the collection holding it) through ordered hops
// to an end equipment (an end module or a hub; empty while the path ends at a relay).
#include "model/ColCheminRepeteurs.h"
#include "model/HeldDate.h"

class colErreurs;

class clsCheminReseau : public std::enable_shared_from_this<clsCheminReseau>
{
public:
    bool HasChanged = false;                             // not stored
    qint32 intChrId = 0;                                 // CHR_ID
    float sinRSSIMf = 0;                                 // CHR_RSSI_MF
    bool blnRSSIMajMf = false;                           // CHR_RSSI_MAJ_MF
    HeldDate strDateRSSIMajMf;                           // CHR_DATE_RSSI_MAJ_MF
    std::shared_ptr<ColCheminRepeteurs> CheminRepeteurs; // rows of CHEMIN_REPETEUR; empty without relay

    // CHR_MFX_EQP_ID: a hub through its clsEquipement face, any other device as stored.
    EquipementRef EquipementFinal() const;
    const ObjectRef& GetEquipementFinalReal() const { return m_equipementFinal; }
    void setEquipementFinal(const ObjectRef& device) { m_equipementFinal = device; }

    // Whether the path depends on equipment in maintenance (status 2): the end equipment, or the
    // given device's hop and those after it (every hop when no device is given).
    bool UseEquipemenentEnMaintenance(const ObjectRef& device) const;
    // Whether the device is the end equipment or a hop; without end equipment error 91.
    bool UseEquipement(const ObjectRef& device, vb::Err* err = nullptr) const;
    // The part of the path that leads to the device (the path itself when it is the end equipment).
    bool CopyCheminToEquipement(const ObjectRef& device, std::shared_ptr<clsCheminReseau>& path,
                                colErreurs& errors) const;

private:
    ObjectRef m_equipementFinal;
};
using CheminReseauRef = std::shared_ptr<clsCheminReseau>;
