#pragma once
// The members every equipment row has (EQUIPEMENTS). Concentrators, repeaters and end modules
// carry them as their own; a hub owns one plain clsEquipement and shows it as its face.
#include "model/HeldDate.h"
#include "model/clsObject.h"

#include <QString>

class clsSecteur;
class clsTypeEquipement;
class clsCommune;
class clsStatut;
class clsTournee;
class clsNodarraDB;

class clsEquipement : public clsObject
{
public:
    qint32 lngEquipementId = 0;                        // EQP_ID
    std::shared_ptr<clsSecteur> Secteur;               // EQP_SCT_ID
    std::shared_ptr<clsTypeEquipement> TypeEquipement; // EQP_TEQ_ID
    std::shared_ptr<clsCommune> Commune;               // EQP_COM_ID
    std::shared_ptr<clsStatut> Statut;                 // EQP_STA_ID
    std::shared_ptr<clsTournee> Tournee;               // EQP_TRN_ID
    // EQP_ADRESSE_RADIO: kept as given here; the device records upper-case it.
    virtual QString strAdresseRadio() const { return m_strAdresseRadio; }
    virtual void setStrAdresseRadio(const QString& value) { m_strAdresseRadio = value; }
    QString strNom;        // EQP_NOM
    QString strNumeroVoie; // EQP_NUM_VOIE
    QString strAdresse;    // EQP_ADRESSE
    QString strCodePostal; // EQP_CODE_POSTAL
    // EQP_X_GPS, EQP_Y_GPS: the concentrator keeps only numeric text.
    QString strXGPS() const { return m_strXGPS; }
    virtual void setStrXGPS(const QString& value) { m_strXGPS = value; }
    QString strYGPS() const { return m_strYGPS; }
    virtual void setStrYGPS(const QString& value) { m_strYGPS = value; }
    QString strCommentaire;        // EQP_COMM
    HeldDate strDateCreation;      // EQP_DATE_CRE
    HeldDate strDateModification;  // EQP_DATE_MODIF
    QString strUserCreateur;       // EQP_USER_CRE
    QString strUserModificateur;   // EQP_USER_MODIF
    bool blnSdpInitSearch = false; // EQP_SDP_INIT_SEARCH
    qint16 intSdpFMinQoS = 0;      // EQP_SDP_F_MIN_QoS
    qint16 intSdpFMaxTry = 0;      // EQP_SDP_F_MAX_TRY
    qint16 intSdpFRssiStep = 0;    // EQP_SDP_F_RSSI_STEP
    qint16 intSdpUMinQoS = 0;      // EQP_SDP_U_MIN_QoS
    qint16 intSdpUMaxTry = 0;      // EQP_SDP_U_MAX_TRY
    qint16 intSdpURssiStep = 0;    // EQP_SDP_U_RSSI_STEP
    qint16 intSdpMaxHop = 0;       // EQP_SDP_MAX_HOP
    qint16 intSdpMaxRoutDev = 0;   // EQP_SDP_MAX_ROUT_DEV
    qint16 intSdpChkAlivePer = 0;  // EQP_SDP_CHK_ALIVE_PER
    QString strSdpClsDevice;       // EQP_SDP_CLS_DEVICE
    bool blnSdpMaJ = false;        // EQP_SDP_MAJ
    HeldDate strSdpDateMaJ;        // EQP_SDP_DATE_MAJ

    // The hub whose face this record is; empty for every other record.
    std::shared_ptr<clsNodarraDB> OwnerHub() const { return m_ownerHub.lock(); }

protected:
    QString m_strAdresseRadio;
    QString m_strXGPS;
    QString m_strYGPS;

private:
    friend class clsNodarraDB;
    std::weak_ptr<clsNodarraDB> m_ownerHub;
};
using EquipementRef = std::shared_ptr<clsEquipement>;
