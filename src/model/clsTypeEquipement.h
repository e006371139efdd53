#pragma once
#include <QString>

// An equipment kind (TYPES_EQUIPEMENT): 1 concentrator, 2 end module, 3 repeater, 4 hub.
class clsTypeEquipement
{
public:
    // The kinds' ids.
    static constexpr qint32 kConcentrator = 1;
    static constexpr qint32 kEndModule = 2;
    static constexpr qint32 kRepeater = 3;
    static constexpr qint32 kHub = 4;

    qint32 lngTypeEquipementId = 0;   // TEQ_ID
    QString strTypeEquipementLibelle; // TEQ_LIBELLE
};
