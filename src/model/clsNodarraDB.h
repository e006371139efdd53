#pragma once
// One hub (EQUIPEMENTS kind 4 joined with NODARRAS). Its equipment members live in an inner
// clsEquipement, reached through mdlLorvane::AsEquipement; its address keeps its letter case.
#include "model/HeldDate.h"
#include "model/clsEquipement.h"
#include "platform/VbError.h"

class clsFamilleNodarra;
class colCheminReseaux;

class clsNodarraDB : public clsObject
{
    struct Token
    {
    };

public:
    // Hubs are always made here: the inner record must know its hub.
    static std::shared_ptr<clsNodarraDB> Create();
    explicit clsNodarraDB(Token);

    std::shared_ptr<clsFamilleNodarra> FamilleHardware; // NQZ_FMN_ID
    QString strCodeEntree;                              // NQZ_CODE
    QString strCour;                                    // NQZ_COUR
    QString strNiveau;                                  // NQZ_NIVEAU
    QString strPorte;                                   // NQZ_PORTE
    QString strPorteInterieure;                         // NQZ_PORTE_INT
    float sinInterRSSI = 0;                             // NQZ_INTERN_RSSI
    bool blnIntRSSIMaj = false;                         // NQZ_INT_RSSI_MAJ
    HeldDate strDateRSSIMAJ;                            // NQZ_DATE_RSSI_MAJ
    bool blnConfMaj = false;                            // NQZ_CONF_MAJ
    HeldDate strDateConfMaj;                            // NQZ_DATE_CONF_MAJ
    QString strOperationMode;                           // NQZ_OP_MODE
    qint32 lngTypePeriodeID = -1;                       // NQZ_TPR_ID
    qint32 lngTypeCommandID = -1;                       // NQZ_TCD_ID
    QString strFriendlyName;                            // NQZ_FRIENDLY_NAME
    float sinLecturePeriode = 0;                        // NQZ_LECTURE_PERIODE
    float sinLectureHeure = 0;                          // NQZ_LECTURE_HEURE
    float sinLectureJour = 0;                           // NQZ_LECTURE_JOUR
    HeldDate strStartLectureDate;                       // NQZ_START_LECTURE_DATE
    QString strDescription;                             // NQZ_DESCRIPTION
    bool blnMisAJour = false;                           // NQZ_MAJ
    HeldDate strDateDerniereConfig;                     // NQZ_DATE_MAJ
    quint8 intRole = 0;                                 // NQZ_ROLE: 1 root, 0 relay
    ObjectRef ParentConcentrateur;                      // a relay hub's parent; not stored
    std::shared_ptr<colCheminReseaux> CheminsReseaux;   // a root hub's paths
    bool blnHasChanged = false;                         // not stored

    bool MinIntChrId(qint32& id, vb::Err* err = nullptr) const;
    qint32 MinIntChrId() const;
    qint32 lngEquipementId() const { return m_inner->lngEquipementId; }
    QString strAdresseRadio() const { return m_inner->strAdresseRadio(); }

    // The clsEquipement face.
    const EquipementRef& Equipement() const { return m_inner; }

private:
    EquipementRef m_inner;
};
