#pragma once
// One repeater (EQUIPEMENTS kind 3 joined with REPETEURS).
#include "model/HeldDate.h"
#include "model/clsDevice.h"

class clsFamilleRepeteur;

class clsRepeteur : public clsDevice
{
public:
    bool blnApere = false;                               // RPT_APERE
    HeldDate strDateApere;                               // RPT_DATE_APERAGE
    std::shared_ptr<clsFamilleRepeteur> FamilleHardware; // RPT_FMR_ID
    QString strCodeEntree;                               // RPT_CODE
    QString strCour;                                     // RPT_COUR
    QString strNiveau;                                   // RPT_NIVEAU
    QString strPorte;                                    // RPT_PORTE
    QString strPorteInterieure;                          // RPT_PORTE_INT
    float sinInterRSSI = 0;                              // RPT_INTERN_RSSI
    bool blnIntRSSIMaj = false;                          // RPT_INT_RSSI_MAJ
    HeldDate strDateRSSIMAJ;                             // RPT_DATE_RSSI_MAJ
    bool blnHasChanged = false;                          // not stored
    QString strIdEquipement;                             // RPT_ID_EQUIPEMENT
    QString strFriendlyName;                             // RPT_FRIENDLY_NAME

    // Whether the model of the type code can be paired (the model table of mdlFunctions).
    bool CanBePaired() const;
};
