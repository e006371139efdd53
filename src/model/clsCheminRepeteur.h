#pragma once
// One hop of a network path: a relay device at a level (1 next to the parent).
#include "model/HeldDate.h"
#include "model/clsEquipement.h"

#include <QString>

class clsCheminRepeteur
{
public:
    bool HasChanged = false; // not stored
    float sinRSSI = 0;       // CRP_RSSI
    bool blnRSSiMAJ = false; // CRP_RSSI_MAJ
    HeldDate strDateRSSIMAJ; // CRP_DATE_RSSI_MAJ
    qint16 intNiveau = 0;    // CRP_NIVEAU

    // CRP_EQP_ID: a hub is returned through its clsEquipement face, any other device as stored.
    EquipementRef objEquipement() const;
    const ObjectRef& objEquipementReal() const { return m_equipement; }
    void setObjEquipement(const ObjectRef& device) { m_equipement = device; }

private:
    ObjectRef m_equipement;
};
using CheminRepeteurRef = std::shared_ptr<clsCheminRepeteur>;
