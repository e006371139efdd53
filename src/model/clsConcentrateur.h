#pragma once
// One concentrator (EQUIPEMENTS kind 1 joined with CONCENTRATEURS) and the paths that start at it.
#include "model/HeldDate.h"
#include "model/clsDevice.h"
#include "platform/VbError.h"

#include <QVariant>

class clsFamilleConcentrateur;
class colCheminReseaux;

class clsConcentrateur : public clsDevice
{
public:
    clsConcentrateur();

    bool blnRemonteAutomatiqueAlarme = false;                 // CCR_ALARME
    bool blnIsSelected = false;                               // not stored
    std::shared_ptr<clsFamilleConcentrateur> FamilleHardware; // CCR_FMC_ID
    std::shared_ptr<colCheminReseaux> CheminsReseaux;         // paths whose parent is this concentrator
    QString strNumeroGsm;                                     // CCR_NUM_GSM
    QString strCodePin;                                       // CCR_CODE_PIN
    QString strNumeroTel1, strNumeroTel2, strNumeroTel3, strNumeroTel4; // CCR_NUM_1 to CCR_NUM_4
    QString strNumeroTel5, strNumeroTel6, strNumeroTel7, strNumeroTel8; // CCR_NUM_5 to CCR_NUM_8
    qint16 intNumeroClient = 0;                                         // CCR_NUM_CLIENT
    QString strDescription;                                             // CCR_DESCRIPTION
    bool blnMisAJour = false;                                           // CCR_MAJ
    HeldDate strDateDerniereConfig;                                     // CCR_DATE_MAJ
    bool blnHasChanged = false;                                         // not stored
    QString strUserIDSS;                                                // CCR_USR_SS
    QString strUserIDSM;                                                // CCR_USR_SM
    QString strPasswordSS;                                              // CCR_PSW_SS
    QString strPasswordSM;                                              // CCR_PSW_SM
    QString strFirmware; // last read over the radio; not stored

    // Coordinates: only a numeric text is stored; anything else keeps the previous value.
    void setStrXGPS(const QString& value) override;
    void setStrYGPS(const QString& value) override;

    QString strAccessPointSS() const { return m_strAccessPointSS; } // CCR_APN_SS
    void setStrAccessPointSS(const QString& value);                 // cut to 50, silently
    QString strAccessPointSM() const { return m_strAccessPointSM; } // CCR_APN_SM
    void setStrAccessPointSM(const QString& value);
    QString strIPAddressSS() const { return m_strIPAddressSS; } // CCR_IPA_SS
    void setStrIPAddressSS(const QString& value);               // formatted
    QString strIPAddressSM() const { return m_strIPAddressSM; } // CCR_IPA_SM
    void setStrIPAddressSM(const QString& value);
    QString strIPPortSS() const { return m_strIPPortSS; } // CCR_IPP_SS
    void setStrIPPortSS(const QString& value);            // 5 digits, warns when cut
    QString strIPPortSM() const { return m_strIPPortSM; } // CCR_IPP_SM
    void setStrIPPortSM(const QString& value);
    QString strIDTeloma() const { return m_strIDTeloma; } // CCR_ID_TQ
    void setStrIDTeloma(const QString& value);            // 10 characters, warns when cut
    QString strMode() const { return m_strMode; }         // CCR_MODE
    void setStrMode(const QString& value);                // "SMS", "GPRS" or "PZ"

    // The smallest path id, at most 0; without a path collection error 91.
    bool MinIntChrId(qint32& id, vb::Err* err = nullptr) const;
    qint32 MinIntChrId() const;

    // Where a GPRS setting lives in the gateway's E2PROM: part 1 the address text, 2 the number 1,
    // 3 the length, 4 whether the gateway needs it; a bad part or key gives a message text.
    QVariant ParametersGPRS(const QString& key, quint8 part) const;

private:
    static QString shapePort(const QString& value);
    QString m_strAccessPointSS, m_strAccessPointSM;
    QString m_strIPAddressSS, m_strIPAddressSM;
    QString m_strIPPortSS, m_strIPPortSM;
    QString m_strIDTeloma;
    QString m_strMode;
};
