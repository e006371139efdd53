#pragma once
#include <QString>

// An access level of an end module's installation place (ACCESS_LEVELS).
class clsAccessLevel
{
public:
    qint32 lngAccessLevelId = 0;     // ACCES_LEVEL_ID
    QString strAccessLevelLibelle;   // ACCES_LEVEL_LIBELLE
    qint16 intRadioRange = 0;        // RADIO_RANGE
    double dblSignalAttenuation = 0; // SIGNAL_ATTENUATION
};
