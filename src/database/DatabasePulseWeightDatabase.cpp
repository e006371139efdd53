/*
 * Serves the pulse-weight code's two database calls by passing them on to mdlDatabaseFunctions,
 * after turning name and text pairs into the parameters of a command.
 */
#include "database/DatabasePulseWeightDatabase.h"

#include "core/colErreurs.h"
#include "database/Command.h"
#include "database/MaterielWriters.h"
#include "database/mdlDatabaseFunctions.h"

bool DatabasePulseWeightDatabase::ExecuteQueryString(const QString& sql,
                                                     const QList<TextParameter>& parameters,
                                                     colErreurs& errors)
{
    Command command;
    for (const TextParameter& parameter : parameters) {
        vb::Err err;
        // Each value goes in as an adChar input, in list order. The first one that fails ends the
        // call before the statement runs, with the error added to errors.
        if (!mdlDatabaseFunctions::AddCommandParameter(command, parameter.Name, adChar, adParamInput,
                                                       parameter.Value, &err)) {
            errors.AddRuntime(err, QStringLiteral("mdlDatabaseFunctions"),
                              QStringLiteral("ExecuteQueryString"));
            return false;
        }
    }
    // The parameters belong to the local command, so this pointer holds only until the call
    // returns.
    return mdlDatabaseFunctions::ExecuteQueryString(sql, errors, nullptr, &command.Parameters);
}

bool DatabasePulseWeightDatabase::MaterielUpdate(qint32 moduleEquipmentId, clsMateriel& meter,
                                                 colErreurs& errors)
{
    return mdlDatabaseFunctions::MaterielUpdate(moduleEquipmentId, &meter, errors);
}
