/*
 * Fills the reference collections by running one SELECT per table through LoadAllRows, which hands
 * each row to a lambda. The lambda converts the fields, checks that the collection is there and
 * stores the record, stopping at the first step that fails; its false result and the vb::Err it
 * filled are how a bad row ends the load. Tables with just an id and a label share LoadIdAndLabel,
 * where the collection builds the record. The wider tables build a model object per row and pass
 * its shared pointer to the collection.
 */
#include "database/mdlDatabaseFunctionsReferenceLists.h"

#include "core/colErreurs.h"
#include "database/DatabaseTexts.h"
#include "database/Recordset.h"
#include "database/RowLoader.h"
#include "model/clsAccessLevel.h"
#include "model/clsPulseWeightValue.h"
#include "model/clsSecteur.h"
#include "model/clsTournee.h"
#include "model/clsZentor.h"
#include "model/colAccessLevels.h"
#include "model/colCommunes.h"
#include "model/colEmplacements.h"
#include "model/colPulseWeightValues.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colStatutsMateriel.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/colZentors.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"

namespace mdlDatabaseFunctions {

namespace {

// Resource text numbers handed to LoadAllRows for its progress display. GetAllPulseWeightValues
// passes 0 instead, and GetAllCommunes takes its number from databasetexts.
constexpr qint32 kTextDeviceTypes = 4002;
constexpr qint32 kTextSites = 4003;
constexpr qint32 kTextSectors = 4004;
constexpr qint32 kTextStatuses = 4018; // equipment and meter statuses alike
constexpr qint32 kTextRounds = 4020;
constexpr qint32 kTextAccessLevels = 20884;
constexpr qint32 kTextZentors = 20885;

// The collections are created by the main window before every loading; reaching one that is
// not there is the run time's "object variable not set".
template <typename Collection> Collection* Target(const std::shared_ptr<Collection>& collection, vb::Err* err)
{
    // With the error set, the null pointer returned below makes the calling lambda give false, so
    // callers must test the result before using it.
    if (!collection) err->raise(vb::errObjectNotSet);
    return collection.get();
}

// The five lists whose collection creates the record from its id and label.
template <typename Collection>
bool LoadIdAndLabel(const QString& procedure, qint32 progressText, const QString& sql, const char* idColumn,
                    const char* labelColumn, const std::shared_ptr<Collection>& collection,
                    colErreurs& errors)
{
    // Both column names are converted once per load, not once per row.
    const QString id = QString::fromLatin1(idColumn);
    const QString label = QString::fromLatin1(labelColumn);
    // The captures are references to this call's locals and arguments, so the lambda must not be
    // kept beyond LoadAllRows.
    return LoadAllRows(procedure, progressText, sql, errors, [&](const Recordset& rs, vb::Err* err) {
        qint32 idValue = 0;
        QString labelValue;
        // Neither column may be Null here, unlike the labels the wider loaders read through
        // ReadUnlessNull. The || chain stops at the first failure, so err describes that field.
        if (!ReadLong(rs.Fields(id, err), idValue, err) || !ReadText(rs.Fields(label, err), labelValue, err))
            return false;
        Collection* target = Target(collection, err);
        // Add answers with the new record, or null when it refuses the row, for instance because
        // the id is already held; null becomes false and ends the load.
        return target && target->Add(idValue, labelValue, err) != nullptr;
    });
}

} // namespace

bool GetAllTypeEquipements(colErreurs& errors)
{
    // The ORDER BY makes the records enter the collection by ascending id.
    return LoadIdAndLabel(QStringLiteral("GetAllTypeEquipements"), kTextDeviceTypes,
                          QStringLiteral("SELECT TEQ_ID,TEQ_LIBELLE FROM TYPES_EQUIPEMENT ORDER BY TEQ_ID"),
                          "TEQ_ID", "TEQ_LIBELLE", mdlFunctions::TypesEquipements(), errors);
}

bool GetAllEmplacements(colErreurs& errors)
{
    // No order is asked for, so the records enter the collection as the engine returns them; code
    // that needs them sorted must sort them itself. GetAllCommunes does the same.
    return LoadIdAndLabel(QStringLiteral("GetAllEmplacements"), kTextSites,
                          QStringLiteral("SELECT EPL_ID,EPL_LIBELLE FROM EMPLACEMENTS"), "EPL_ID",
                          "EPL_LIBELLE", mdlFunctions::Emplacements(), errors);
}

bool GetAllStatutsEquipement(colErreurs& errors)
{
    // Equipment statuses go to Statuts() and meter statuses to StatutsMateriel(), so the same id
    // can occur in both tables without a clash.
    return LoadIdAndLabel(QStringLiteral("GetAllStatutsEquipement"), kTextStatuses,
                          QStringLiteral("SELECT STA_ID,STA_LIBELLE FROM STATUTS_EQUIPEMENT ORDER BY STA_ID"),
                          "STA_ID", "STA_LIBELLE", mdlFunctions::Statuts(), errors);
}

bool GetAllStatutsMateriel(colErreurs& errors)
{
    return LoadIdAndLabel(QStringLiteral("GetAllStatutsMateriel"), kTextStatuses,
                          QStringLiteral("SELECT STM_ID,STM_LIBELLE FROM STATUTS_MATERIEL ORDER BY STM_ID"),
                          "STM_ID", "STM_LIBELLE", mdlFunctions::StatutsMateriel(), errors);
}

bool GetAllCommunes(colErreurs& errors)
{
    return LoadIdAndLabel(QStringLiteral("GetAllCommunes"), databasetexts::kInitializeCities,
                          QStringLiteral("SELECT COM_ID,COM_LIBELLE FROM COMMUNES"), "COM_ID", "COM_LIBELLE",
                          mdlFunctions::Communes(), errors);
}

bool GetAllPulseWeightValues(colErreurs& errors)
{
    // This copy of the shared pointer keeps the collection alive for the whole load, even if the
    // global one is replaced meanwhile. A missing collection raises its error only when a first
    // row arrives.
    const auto values = mdlFunctions::PulseWeightValues();
    // Selecting every column is enough because the fields are fetched by name; their order in the
    // table does not matter.
    return LoadAllRows(QStringLiteral("GetAllPulseWeightValues"), 0,
                       QStringLiteral("SELECT * FROM POIDS_IMPULSION ORDER BY POI_ID"), errors,
                       [&](const Recordset& rs, vb::Err* err) {
                           // Each row needs an object of its own, since the collection is given
                           // the pointer and not the values.
                           auto value = std::make_shared<clsPulseWeightValue>();
                           // All three columns must hold a value: a Null in any of them ends the
                           // load.
                           if (!ReadLong(rs.Fields(QStringLiteral("POI_ID"), err), value->ID, err) ||
                               !ReadDouble(rs.Fields(QStringLiteral("POI_VALEUR"), err), value->Value, err) ||
                               !ReadLong(rs.Fields(QStringLiteral("POI_TYPE"), err), value->PWType, err))
                               return false;
                           colPulseWeightValues* target = Target(values, err);
                           if (!target) return false;
                           // This Add takes no err, unlike Insert in the other loaders, so a row
                           // that could be read counts as stored.
                           target->Add(value);
                           return true;
                       });
}

bool GetAllSecteurs(colErreurs& errors)
{
    const auto sectors = mdlFunctions::Secteurs();
    return LoadAllRows(
        QStringLiteral("GetAllSecteurs"), kTextSectors,
        QStringLiteral("SELECT SCT_ID,SCT_LIBELLE,SCT_COMM FROM SECTEURS"), errors,
        [&](const Recordset& rs, vb::Err* err) {
            auto sector = std::make_shared<clsSecteur>();
            // Only the id must hold a value; a Null label or comment does not end the load.
            if (!ReadLong(rs.Fields(QStringLiteral("SCT_ID"), err), sector->lngSecteurId, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("SCT_LIBELLE"), err), sector->strSecteurLibelle,
                                &ReadText, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("SCT_COMM"), err), sector->strSecteurCommentaire,
                                &ReadText, err))
                return false;
            colSecteurs* target = Target(sectors, err);
            // The && keeps Insert from being called through a null pointer; in that case Target
            // has already set err.
            return target && target->Insert(sector, err);
        });
}

bool GetAllTournees(colErreurs& errors)
{
    const auto rounds = mdlFunctions::Tournees();
    return LoadAllRows(
        QStringLiteral("GetAllTournees"), kTextRounds,
        QStringLiteral(" SELECT TRN_ID , TRN_LIBELLE, TRN_EXPORT, TRN_USER_EXPORT, TRN_DATE_EXPORT, "
                       "TRN_USER_IMPORT, TRN_DATE_IMPORT FROM TOURNEES"),
        errors, [&](const Recordset& rs, vb::Err* err) {
            auto round = std::make_shared<clsTournee>();
            // Only TRN_ID is required, so a round whose export or import columns are Null still
            // loads. The reader passed to ReadUnlessNull has to fit the member: ReadBool for the
            // flag, ReadDate for the dates, ReadText for the names.
            if (!ReadLong(rs.Fields(QStringLiteral("TRN_ID"), err), round->lngTrnId, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("TRN_LIBELLE"), err), round->strTrnLibelle,
                                &ReadText, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("TRN_EXPORT"), err), round->blnTrnExport, &ReadBool,
                                err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("TRN_USER_EXPORT"), err), round->strTrnUserExport,
                                &ReadText, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("TRN_DATE_EXPORT"), err), round->datTrnDateExport,
                                &ReadDate, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("TRN_USER_IMPORT"), err), round->strTrnUserImport,
                                &ReadText, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("TRN_DATE_IMPORT"), err), round->datTrnDateImport,
                                &ReadDate, err))
                return false;
            colTournees* target = Target(rounds, err);
            return target && target->Insert(round, err);
        });
}

bool GetAllAccessLevels(colErreurs& errors)
{
    const auto levels = mdlFunctions::AccessLevels();
    return LoadAllRows(
        QStringLiteral("GetAllAccessLevels"), kTextAccessLevels,
        QStringLiteral(
            "SELECT ACCES_LEVEL_ID,ACCES_LEVEL_LIBELLE,RADIO_RANGE,SIGNAL_ATTENUATION FROM ACCESS_LEVELS"),
        errors, [&](const Recordset& rs, vb::Err* err) {
            // The id is fetched once as a variant because it serves twice: as text for the lookup
            // and as a number for the member. An id of 3 is looked up as "3"; when it is held, the
            // row counts as done and its other columns are not read.
            const QVariant id = rs.Fields(QStringLiteral("ACCES_LEVEL_ID"), err);
            // Tested before the lookup, as a field that could not be fetched gives no usable key.
            if (err->isSet()) return false;
            // A level already held is left as it is: the start-up reads the table a second time
            // after writing the default levels.
            if (mdlCollectionsFunctions::ExistsInCollection(levels.get(), vb::CStr(id))) return true;
            // Created after the lookup, so a skipped row costs no object.
            auto level = std::make_shared<clsAccessLevel>();
            if (!ReadLong(id, level->lngAccessLevelId, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("ACCES_LEVEL_LIBELLE"), err),
                                level->strAccessLevelLibelle, &ReadText, err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("RADIO_RANGE"), err), level->intRadioRange, &ReadInt,
                                err) ||
                !ReadUnlessNull(rs.Fields(QStringLiteral("SIGNAL_ATTENUATION"), err),
                                level->dblSignalAttenuation, &ReadDouble, err))
                return false;
            colAccessLevels* target = Target(levels, err);
            return target && target->Insert(level, err);
        });
}

bool GetAllZentors(colErreurs& errors)
{
    const auto viewers = mdlFunctions::Zentors();
    return LoadAllRows(QStringLiteral("GetAllZentors"), kTextZentors, QStringLiteral("SELECT * FROM ZENTORS"),
                       errors, [&](const Recordset& rs, vb::Err* err) {
                           auto viewer = std::make_shared<clsZentor>();
                           // Neither column is required, as this table is read without a numeric
                           // id. Two rows that end up with the same address meet as a duplicate
                           // key in Insert, which ends the load.
                           if (!ReadUnlessNull(rs.Fields(QStringLiteral("ZQK_RADIO_ADDRESS"), err),
                                               viewer->strZentorRadioAddress, &ReadText, err) ||
                               !ReadUnlessNull(rs.Fields(QStringLiteral("ZQK_REFERENCE"), err),
                                               viewer->strZentorReference, &ReadText, err))
                               return false;
                           colZentors* target = Target(viewers, err);
                           return target && target->Insert(viewer, err);
                       });
}

} // namespace mdlDatabaseFunctions
