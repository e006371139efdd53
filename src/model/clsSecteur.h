#pragma once
#include <QString>

// A sector of the network (SECTEURS).
class clsSecteur
{
public:
    QString strSecteurCommentaire; // SCT_COMM
    QString strSecteurLibelle;     // SCT_LIBELLE
    qint32 lngSecteurId = 0;       // SCT_ID
};
