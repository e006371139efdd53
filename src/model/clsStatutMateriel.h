#pragma once
#include <QString>

// A meter status (STATUTS_MATERIEL).
class clsStatutMateriel
{
public:
    qint32 Identifiant = 0; // STM_ID
    QString Libelle;        // STM_LIBELLE
};
