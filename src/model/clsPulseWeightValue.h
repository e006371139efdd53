#pragma once
#include <QString>

// One selectable pulse-weight value (POIDS_IMPULSION).
class clsPulseWeightValue
{
public:
    qint32 ID = 0;     // POI_ID
    double Value = 0;  // POI_VALEUR; compared exactly with module values
    qint32 PWType = 0; // POI_TYPE; 0 for the values the program adds itself

    // Its key in colPulseWeightValues: "pw" and the id (pw12).
    QString CollectionKey() const { return QStringLiteral("pw") + QString::number(ID); }
};
