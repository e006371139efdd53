#pragma once
// What the pulse-weight code needs of the database: one action statement with character
// parameters, and the meter write. The database layer implements it and src/app installs it;
// until then the callers show that none is installed and report failure.
#include "platform/Seam.h"

#include <QList>
#include <QString>

class clsMateriel;
class colErreurs;

// One input parameter, bound as character data (ADO type 129) whose size is the text's length.
struct TextParameter
{
    QString Name;
    QString Value;
};

class PulseWeightDatabase
{
public:
    virtual ~PulseWeightDatabase();
    // mdlDatabaseFunctions.ExecuteQueryString with the parameters bound in order to the "?"
    // markers; a failure adds its record to errors and gives False.
    virtual bool ExecuteQueryString(const QString& sql, const QList<TextParameter>& parameters,
                                    colErreurs& errors) = 0;
    // mdlDatabaseFunctions.MaterielUpdate: the meter's MATERIELS row, found by the module's
    // equipment id and the meter's input letter, inserted when none was updated.
    virtual bool MaterielUpdate(qint32 moduleEquipmentId, clsMateriel& meter, colErreurs& errors) = 0;
};
using PulseWeightDatabaseSeam = platform::Seam<PulseWeightDatabase>;
