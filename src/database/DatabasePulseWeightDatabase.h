#pragma once
// The database's side of the pulse-weight code: the executor with text parameters and the meter
// write.
#include "model/PulseWeightDatabase.h"

class DatabasePulseWeightDatabase : public PulseWeightDatabase
{
public:
    bool ExecuteQueryString(const QString& sql, const QList<TextParameter>& parameters,
                            colErreurs& errors) override;
    bool MaterielUpdate(qint32 moduleEquipmentId, clsMateriel& meter, colErreurs& errors) override;
};
