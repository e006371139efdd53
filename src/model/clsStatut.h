#pragma once
#include <QString>

// An equipment status (STATUTS_EQUIPEMENT); 2 is "in maintenance".
class clsStatut
{
public:
    QString strStatutLibelle; // STA_LIBELLE
    qint32 lngStatutId = 0;   // STA_ID
};
