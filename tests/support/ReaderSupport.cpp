/*
 * Finds a stored module by its radio address and turns a reader's channels and a module's stored
 * readings into lists of short texts that a test can compare at once. The modules come from the
 * program's global collection, so the network must be loaded first; the readings come straight
 * from the open database.
 */
#include "ReaderSupport.h"

#include "core/colErreurs.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFunctions.h"

namespace testsupport {

std::shared_ptr<clsModuleFinal> ReaderSupport::Module(const QString& address)
{
    for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
        if (module->strAdresseRadio() == address) return module;
    ADD_FAILURE() << "no module " << address.toStdString();
    return nullptr;
}

QStringList ReaderSupport::Channels(const std::shared_ptr<colSensors>& sensors)
{
    QStringList channels;
    // The marker keeps a missing list apart from a list without channels, which gives an empty
    // result.
    if (!sensors) return {QStringLiteral("<nothing>")};
    for (const SensorRef& sensor : sensors->NewEnum())
        channels.append(sensor->Name + QLatin1Char('=') + sensor->Value);
    return channels;
}

QStringList ReaderSupport::Stored(const std::shared_ptr<clsModuleFinal>& module)
{
    const QString sql = QStringLiteral("SELECT LRS_INDEX_MATERIEL, RES_VALEUR FROM LISTES_DE_RESULTATS "
                                       "INNER JOIN RESULTATS ON LRS_ID = RES_LRS_ID "
                                       "WHERE LRS_ID_EQUIPEMENT = ? ORDER BY RES_ID");
    Command command;
    colErreurs errors;
    Recordset rs;
    // A null module is bound as equipment 0. A failed query gives an empty list, as a module
    // without readings does, but with a test failure recorded.
    if (!mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("P"), adInteger, adParamInput,
                                                   module ? module->lngEquipementId : 0) ||
        !mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs, &command.Parameters)) {
        ADD_FAILURE() << sql.toStdString() << ": " << errors.GetString().toStdString();
        return {};
    }
    QStringList values;
    for (; !rs.Eof(); rs.MoveNext())
        values.append(rs.Fields(0).toString() + QLatin1Char('=') + rs.Fields(1).toString());
    return values;
}

} // namespace testsupport
