#pragma once
#include <QString>

// An equipment kind (TYPES_EQUIPEMENT): 1 concentrator, 2 end module, 3 repeater, 4 hub.
class clsTypeEquipement
{
public:
    qint32 lngTypeEquipementId = 0;   // TEQ_ID
    QString strTypeEquipementLibelle; // TEQ_LIBELLE
};
