#pragma once
// One end module (EQUIPEMENTS kind 2 joined with MODULES_FINAUX), its meters and its path's parent.
#include "model/HeldDate.h"
#include "model/clsDevice.h"
#include "platform/VbError.h"

#include <array>

class colMateriels;
class clsFamilleModFinaux;
class clsEmplacement;
class clsAccessLevel;

class clsModuleFinal : public clsDevice
{
public:
    std::shared_ptr<colMateriels> Materiels;              // rows of MATERIELS
    std::shared_ptr<clsFamilleModFinaux> FamilleHardware; // MFX_FMF_ID
    std::shared_ptr<clsEmplacement> emplacement;          // MFX_EPL_ID
    QString strCodeEntree;                                // MFX_CODE
    QString strCour;                                      // MFX_COUR
    QString strNiveau;                                    // MFX_NIVEAU
    QString strPorte;                                     // MFX_PORTE
    QString strPorteInterieure;                           // MFX_PORTE_INT
    float sinInterRSSI = 0;                               // MFX_INTERN_RSSI
    float sinRSSI = 0;                                    // MFX_RSSI
    bool blnIntRSSIMaj = false;                           // MFX_INT_RSSI_MAJ
    HeldDate strDateRSSIMAJ;                              // MFX_DATE_RSSI_MAJ
    bool blnConfMaj = false;                              // MFX_CONF_MAJ
    bool blnApere = false;                                // MFX_APERE
    HeldDate strDateApere;                                // MFX_DATE_APERAGE
    HeldDate strDateConfMaj;                              // MFX_DATE_CONF_MAJ
    QString strOperationMode;                             // MFX_OP_MODE
    QString strIdEquipement;                              // MFX_ID_EQUIPEMENT
    // The parent of the module's path: a concentrator, a root hub, or "Unassigned" (id 0).
    ObjectRef ParentConcentrateur;
    bool blnHasChanged = false;                  // not stored
    QString strFriendlyName;                     // MFX_FRIENDLY_NAME
    qint16 intTOUBucketsNr = 0;                  // MFX_NB_TOU_BUCKETS
    QString strProfile;                          // MFX_PROFILE
    bool blnProfileRead = false;                 // not stored
    std::shared_ptr<clsAccessLevel> AccessLevel; // MFX_ACCESS_LEVEL_ID
    QString strAlarmsTimeAffectation;            // MFX_ALARMS_TIME_AFFECTATION
    QString strAlarmStatus;                      // MFX_ALARM_STATUS
    qint16 intDatalogPeriod = 0;                 // MFX_DATALOG_PERIOD
    qint16 intDatalogStartHour = 0;              // MFX_DATALOG_START_HOUR
    qint16 intDatalogStartMinute = 0;            // MFX_DATALOG_START_MINUTE
    qint16 intDatalogDay = 0;                    // MFX_DATALOG_DAY
    qint16 intDatalogTime = 0;                   // MFX_DATALOG_TIME
    bool blnHasZentors = false;                  // not stored

    // MFX_TOU_BUCKET_N1 to N6; an index outside 1 to 6 is error 9 and changes nothing.
    bool intTOUBucket(int index, qint16& value, vb::Err* err = nullptr) const;
    bool setIntTOUBucket(int index, qint16 value, vb::Err* err = nullptr);

    // Whether the model of the type code can be paired (the model table of mdlFunctions).
    bool CanBePaired() const;

private:
    std::array<qint16, 6> m_touBuckets{};
};
