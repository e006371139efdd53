#pragma once
// One meter wired to an input of an end module (MATERIELS), with its hand-held viewer route.
#include "model/HeldDate.h"

#include <QString>

#include <memory>

class clsModuleFinal;
class clsStatutMateriel;

class clsMateriel
{
public:
    qint16 lngTypeEnergie = 0;                       // MTS_TNG_ID
    HeldDate Date_Appairage;                         // MTS_DATE_APPAIRAGE
    bool Appaire = false;                            // MTS_APPAIRE
    QString Index;                                   // MTS_INDEX: the input letter, "A" first
    QString Libelle;                                 // MTS_LIBELLE
    QString Reference;                               // MTS_REF
    std::weak_ptr<clsModuleFinal> ParentModuleFinal; // MTS_MFX_EQP_ID; the module owns its meters
    std::shared_ptr<clsStatutMateriel> Statut;       // MTS_STM_ID
    qint32 Identifiant = 0;                          // MTS_ID
    double PoidsImpulsion = 0;                       // MTS_POIDS_IMPULSION
    qint32 TourneeID = 0;                            // MTS_TRN_ID
    QString strElectrovanneEau;                      // MTS_ELECTROVANNE
    QString strElectrovanneGaz;                      // MTS_ELECTROVANNE_GAZ
    qint32 lngTypeEncoderID = 0;                     // MTS_TEN_ID
    qint32 lngEncoderUnitID = 0;                     // MTS_EUD_ID
    qint32 intOrderNumber = 0;                       // MTS_ORDER_NUMBER
    qint16 intZentorNbRepeaters = 0;                 // ZQK_NB_REPETEURS
    QString strZentorRadioAddress;                   // ZQK_RADIO_ADDRESS
    QString strZentorRepeater1;                      // ZQK_REPEATER_1
    QString strZentorRepeater2;                      // ZQK_REPEATER_2
    QString strZentorRepeater3;                      // ZQK_REPEATER_3
    QString ZentorIndex;                             // MTS_ZQK_INDEX
};
