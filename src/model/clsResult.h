#pragma once
// One stored value (RESULTATS).
#include "platform/KeyedList.h"

#include <QString>

#include <memory>

class clsResult
{
public:
    qint32 RES_LRS_ID = 0;  // LRS_ID of the owning list, set when the list is saved
    qint16 RES_TDL_ID = 0;  // origin: 1 a device reading, 0 an alarm
    qint16 RES_TDV_ID = 0;  // -1111 for a device reading, the alarm code for an alarm
    QString RES_SUFFIXE;    // date and time of the value as text
    qint16 RES_EST_TVL = 0; // an alarm that reported an input without value: 1
    // A reading: a number with "." as decimal separator, or "L_" and the data-logger channel
    // states in hexadecimal; an alarm: an item of its value text or its date text.
    QString RES_VALEUR;
};

// Results in the order they were produced, as a result list and a sensor hold them.
using ResultCollection = platform::KeyedList<std::shared_ptr<clsResult>>;
