#pragma once
#include <QString>

// A kind of place where an end module is installed (EMPLACEMENTS).
class clsEmplacement
{
public:
    QString strEmplacementLibelle; // EPL_LIBELLE
    qint32 lngEmplacementId = 0;   // EPL_ID
};
