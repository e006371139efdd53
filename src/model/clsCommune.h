#pragma once
#include <QString>

// A town (COMMUNES).
class clsCommune
{
public:
    QString strCommuneLibelle; // COM_LIBELLE
    qint32 lngCommuneId = 0;   // COM_ID
};
