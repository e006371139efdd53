#pragma once
// The header of one stored reading or alarm of a device (LISTES_DE_RESULTATS), with its results.
#include "model/clsResult.h"

#include <QDateTime>

class clsResultList
{
public:
    clsResultList();

    qint32 LRS_ID = 0;            // set when the list is saved
    qint32 LRS_TRES_ID = 0;       // 3 a device reading, 5 an alarm
    qint32 LRS_ORD_ID = 0;        // 0 for both kinds
    QString LRS_NUM_GSM;          // GSM number of the concentrator above the device, if any
    qint32 LRS_ID_EQUIPEMENT = 0; // equipment id of the end module
    QString LRS_INDEX_MATERIEL;   // "A" to "D"; empty for alarm results of the whole module
    QDateTime LRS_DATE_CRE;       // saving time of a reading, the alarm's own date for an alarm
    // The results in production order, without keys; never missing.
    std::shared_ptr<ResultCollection> Results;
};
