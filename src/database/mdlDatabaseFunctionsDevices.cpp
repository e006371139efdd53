/*
 * Loads devices from the database into model objects, either as whole lists or one device by its
 * id. The list loaders add to the program's shared collections and drive a progress display; the
 * single loaders hand a new object back through their reference argument. In both cases the
 * executor runs the query, the column positions are worked out once, and a RowFiller passes the
 * current row to the devicerows functions that set the fields. Conversion and cursor failures
 * gather in one vb::Err, which the public function records under its own name, while the executor
 * records its own failures.
 */
#include "database/mdlDatabaseFunctionsNetwork.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/DatabaseTexts.h"
#include "database/DeviceRows.h"
#include "database/LoadProgress.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsConcentrateur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"

namespace mdlDatabaseFunctions {

namespace {

const QString kDevicesModule = QStringLiteral("mdlDatabaseFunctions");

constexpr qint32 kTextInitializeNodarras = 30096;

// The LEFT JOIN keeps an equipment of type 1 that has no CONCENTRATEURS row; its CCR_ columns then
// come back Null.
const QString kConcentrateursSql = QStringLiteral(
    "SELECT EQP_ID,EQP_SCT_ID,EQP_TEQ_ID,EQP_COM_ID,EQP_STA_ID,EQP_TRN_ID,EQP_ADRESSE_RADIO,EQP_NOM,"
    "EQP_NUM_VOIE,EQP_ADRESSE,EQP_CODE_POSTAL,EQP_X_GPS,EQP_Y_GPS,EQP_COMM,EQP_DATE_CRE,EQP_DATE_MODIF,"
    "EQP_USER_CRE,EQP_USER_MODIF,EQP_SDP_INIT_SEARCH, EQP_SDP_F_MIN_QoS,EQP_SDP_F_MAX_TRY,"
    "EQP_SDP_F_RSSI_STEP, EQP_SDP_U_MIN_QoS, EQP_SDP_U_MAX_TRY, EQP_SDP_U_RSSI_STEP, EQP_SDP_MAX_HOP, "
    "EQP_SDP_MAX_ROUT_DEV,EQP_SDP_CHK_ALIVE_PER, EQP_SDP_CLS_DEVICE,EQP_SDP_MAJ,EQP_SDP_DATE_MAJ,"
    "CCR_FMC_ID,CCR_NUM_GSM,CCR_CODE_PIN,CCR_NUM_1,CCR_NUM_2,CCR_NUM_3,CCR_NUM_4,CCR_NUM_5,CCR_NUM_6,"
    "CCR_NUM_7,CCR_NUM_8,CCR_NUM_CLIENT,CCR_DESCRIPTION,CCR_MAJ,CCR_DATE_MAJ,CCR_ALARME,CCR_APN_SS,"
    "CCR_IPA_SS,CCR_IPP_SS,CCR_USR_SS,CCR_PSW_SS,CCR_APN_SM,CCR_IPA_SM,CCR_IPP_SM,CCR_USR_SM,CCR_PSW_SM,"
    "CCR_ID_TQ,CCR_MODE FROM EQUIPEMENTS LEFT JOIN CONCENTRATEURS ON "
    "EQUIPEMENTS.EQP_ID=CONCENTRATEURS.CCR_EQP_ID WHERE EQP_TEQ_ID=1");

// The condition on NQZ_ROLE undoes the LEFT JOIN for equipment without a NODARRAS row: its role is
// Null, Null=1 is not true, and the row is dropped.
const QString kNodarrasSql =
    QStringLiteral("SELECT * FROM EQUIPEMENTS LEFT JOIN NODARRAS ON EQUIPEMENTS.EQP_ID=NODARRAS.NQZ_EQP_ID "
                   "WHERE EQP_TEQ_ID=4 AND NQZ_ROLE=1");

// Needs a row in both tables, so an equipment id without a MODULES_FINAUX row gives no row and
// counts as not found.
const QString kModuleFinalSql =
    QStringLiteral("SELECT * FROM EQUIPEMENTS, MODULES_FINAUX WHERE EQP_ID=MFX_EQP_ID AND EQP_ID=?");

// There is no ORDER BY, so the meters of a module have no guaranteed order.
const QString kMaterielsSql = QStringLiteral(
    "SELECT MTS_ID,MTS_STM_ID,MTS_REF, MTS_LIBELLE, MTS_INDEX, MTS_APPAIRE,MTS_DATE_APPAIRAGE,"
    "MTS_POIDS_IMPULSION,MTS_TRN_ID,MTS_ELECTROVANNE,MTS_ELECTROVANNE_GAZ,MTS_TEN_ID,MTS_EUD_ID,"
    "MTS_ORDER_NUMBER,ZQK_RADIO_ADDRESS,ZQK_NB_REPETEURS,ZQK_REPEATER_1,ZQK_REPEATER_2,ZQK_REPEATER_3,"
    "MTS_ZQK_INDEX FROM MATERIELS WHERE MTS_MFX_EQP_ID = ?");

// Unlike the list query this tests neither the equipment type nor the role, so a row whose
// NQZ_ROLE is not 1 can be loaded by its id.
const QString kNodarraSql =
    QStringLiteral("SELECT * FROM EQUIPEMENTS, NODARRAS WHERE EQP_ID=NQZ_EQP_ID AND EQP_ID=?");

// The shared text must end inside its WHERE clause for this AND to be valid. It is built during
// static initialization, so RepeteurRowsSql must not rely on static objects of another source
// file.
const QString kRepeteurSql = devicerows::RepeteurRowsSql() + QStringLiteral(" AND EQP_ID=?");

// The fill functions test this before MoveFirst, so an empty result is a success and not a cursor
// error.
bool HasRow(const Recordset& rs)
{
    return !rs.Bof() && !rs.Eof();
}

// Returns false in every case, so that a caller can record and leave in one return statement.
bool Failed(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kDevicesModule, procedure);
    return false;
}

// Returns false with the cause in err and records nothing itself. Concentrators inserted before a
// failing row stay in the collection, and the recordset is closed here only after the last row.
bool FillConcentrateurs(Recordset& rs, LoadProgress& progress, vb::Err& err)
{
    if (!HasRow(rs)) return true;
    progress.InitPrgBar(rs.RecordCount());
    if (!rs.MoveFirst(&err)) return false;
    // Worked out once before the loop, since the columns are the same for every row.
    const ColumnPositions columns = devicerows::ConcentrateurColumns(rs);
    const std::shared_ptr<colConcentrateurs> concentrators = mdlFunctions::Concentrateurs();
    while (!rs.Eof() && !rs.Bof()) {
        auto concentrator = std::make_shared<clsConcentrateur>();
        RowFiller row(rs, columns, err);
        devicerows::FillEquipementId(*concentrator, row, devicerows::IdRule::Trimmed);
        devicerows::FillEquipementScalars(*concentrator, row);
        devicerows::FillConcentrateurColumns(*concentrator, row);
        // A concentrator just read from its row must not count as modified.
        concentrator->blnHasChanged = false;
        devicerows::FillEquipementReferences(*concentrator, row, devicerows::ReferenceOrder::TownFirst);
        devicerows::FillConcentrateurFamily(*concentrator, row);
        // One test covers all the fills above, and it comes before Insert so that a partly filled
        // concentrator never enters the collection.
        if (!row.ok()) return false;
        // Tested inside the loop, so a missing collection is an error only when there is a row to
        // put in it.
        if (!concentrators) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        if (!concentrators->Insert(concentrator, &err)) return false;
        if (!rs.MoveNext(&err)) return false;
        progress.IncTreatment();
    }
    rs.Close();
    return true;
}

// Follows the same pattern as the concentrators, but the equipment fields are written through the
// hub's Equipement() object, and the town is also checked by RequireHubTown before the hub's own
// columns are read.
bool FillNodarras(Recordset& rs, LoadProgress& progress, vb::Err& err)
{
    if (!HasRow(rs)) return true;
    progress.InitPrgBar(rs.RecordCount());
    if (!rs.MoveFirst(&err)) return false;
    const ColumnPositions columns = devicerows::NodarraColumns(rs);
    const std::shared_ptr<colNodarrasBD> hubs = mdlFunctions::Nodarras();
    while (!rs.Eof()) {
        auto hub = clsNodarraDB::Create();
        RowFiller row(rs, columns, err);
        devicerows::FillEquipementId(*hub->Equipement(), row, devicerows::IdRule::Trimmed);
        devicerows::FillEquipementScalars(*hub->Equipement(), row);
        devicerows::FillEquipementReferences(*hub->Equipement(), row, devicerows::ReferenceOrder::TownFirst);
        devicerows::RequireHubTown(*hub->Equipement(), row);
        devicerows::FillNodarraColumns(*hub, row);
        devicerows::FillNodarraFamily(*hub, row);
        if (!row.ok()) return false;
        hub->blnHasChanged = false;
        if (!hubs) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        if (!hubs->Insert(hub, &err)) return false;
        if (!rs.MoveNext(&err)) return false;
        progress.IncTreatment();
    }
    rs.Close();
    return true;
}

// The meter rows of one module, in the order they came.
bool FillMateriels(const std::shared_ptr<clsModuleFinal>& module, Recordset& rs, vb::Err& err)
{
    if (!HasRow(rs)) return true;
    if (!rs.MoveFirst(&err)) return false;
    const ColumnPositions columns = devicerows::MaterielColumns(rs);
    while (!rs.Eof()) {
        auto meter = std::make_shared<clsMateriel>();
        RowFiller row(rs, columns, err);
        devicerows::FillMateriel(*meter, module, row);
        // The short circuit keeps a meter whose row failed to convert out of the module.
        if (!row.ok() || !devicerows::AddMateriel(*module, meter, err)) return false;
        if (!rs.MoveNext(&err)) return false;
    }
    return true;
}

// The single-device loaders' query: its one parameter is the id.
bool QueryById(const QString& sql, qint32 id, Recordset& rs, colErreurs& errors, vb::Err& err)
{
    // False has two meanings that callers tell apart by err: when it is set, the parameter could
    // not be built and nothing is recorded yet; when it is clear, the executor failed and has
    // already added its record.
    Command command;
    if (!AddCommandParameter(command, QStringLiteral("EQP_ID"), adInteger, adParamInput, id, &err))
        return false;
    return ExecuteQueryString(sql, errors, &rs, &command.Parameters);
}

} // namespace

bool GetAllConcentrateurs(colErreurs& errors)
{
    bool result = true;
    LoadProgress progress(mdlResources::GetResString(databasetexts::kInitializeCities));
    Recordset rs;
    // A failed query is already in errors and is not displayed here, whereas a failed fill is
    // recorded and displayed at once.
    if (!ExecuteQueryString(kConcentrateursSql, errors, &rs)) {
        result = false;
    } else {
        vb::Err err;
        if (!FillConcentrateurs(rs, progress, err)) {
            errors.AddRuntime(err, kDevicesModule, QStringLiteral("GetAllConcentrateurs"));
            core::ShowErrors(errors);
            result = false;
        }
    }
    // Runs on success and failure alike, so the progress display is always ended.
    progress.EndTreatment();
    return result;
}

bool GetAllNodarras(colErreurs& errors)
{
    bool result = false;
    LoadProgress progress(mdlResources::GetResString(kTextInitializeNodarras));
    Recordset rs;
    if (ExecuteQueryString(kNodarrasSql, errors, &rs)) {
        vb::Err err;
        // A failed fill is only recorded here; displaying it is left to the caller, unlike in
        // GetAllConcentrateurs.
        if (FillNodarras(rs, progress, err))
            result = true;
        else
            errors.AddRuntime(err, kDevicesModule, QStringLiteral("GetAllNodarras"));
    }
    progress.EndTreatment();
    return result;
}

bool GetModuleFinalFromDb(qint32 id, std::shared_ptr<clsModuleFinal>& module, colErreurs& errors)
{
    const QString procedure = QStringLiteral("GetModuleFinalFromDb");
    vb::Err err;
    Recordset rs;
    // Records only when err is set; otherwise the executor's failure would be recorded twice.
    if (!QueryById(kModuleFinalSql, id, rs, errors, err)) return err ? Failed(errors, err, procedure) : false;
    // An unknown id is not a failure: the result is true and the pointer is null, so callers must
    // test both.
    if (rs.Bof() || rs.Eof()) {
        module = nullptr;
        return true;
    }
    if (!rs.MoveFirst(&err)) return Failed(errors, err, procedure);
    // The caller's pointer is replaced before the row is read, so after a false result it may hold
    // a partly filled module.
    module = std::make_shared<clsModuleFinal>();
    const ColumnPositions columns = devicerows::ModuleFinalColumns(rs);
    RowFiller row(rs, columns, err);
    devicerows::FillModuleFinal(*module, row);
    if (!row.ok()) return Failed(errors, err, procedure);

    Command command;
    // Uses the id just read into the module, so FillModuleFinal must have succeeded first. The
    // parameter's name differs from the column in the query, which does not matter because binding
    // is by position.
    if (!AddCommandParameter(command, QStringLiteral("MTS_ID"), adInteger, adParamInput,
                             module->lngEquipementId, &err))
        return Failed(errors, err, procedure);
    Recordset meters;
    if (!ExecuteQueryString(kMaterielsSql, errors, &meters, &command.Parameters)) return false;
    if (!FillMateriels(module, meters, err)) return Failed(errors, err, procedure);
    return true;
}

bool GetNodarraFromDb(qint32 id, std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    const QString procedure = QStringLiteral("GetNodarraFromDb");
    vb::Err err;
    Recordset rs;
    if (!QueryById(kNodarraSql, id, rs, errors, err)) return err ? Failed(errors, err, procedure) : false;
    if (rs.Eof() || rs.Bof()) {
        hub = nullptr;
        return true;
    }
    if (!rs.MoveFirst(&err)) return Failed(errors, err, procedure);
    hub = clsNodarraDB::Create();
    const ColumnPositions columns = devicerows::NodarraColumns(rs);
    RowFiller row(rs, columns, err);
    clsEquipement& face = *hub->Equipement();
    // The id is read with the Straight rule, where the list loader uses Trimmed. The references
    // are also filled before the scalars, and RequireHubTown is not called.
    devicerows::FillEquipementId(face, row, devicerows::IdRule::Straight);
    devicerows::FillEquipementReferences(face, row, devicerows::ReferenceOrder::TownFirst);
    devicerows::FillEquipementScalars(face, row);
    devicerows::FillNodarraFamily(*hub, row);
    devicerows::FillNodarraColumns(*hub, row);
    return row.ok() ? true : Failed(errors, err, procedure);
}

bool GetRepeteurFromDb(qint32 id, std::shared_ptr<clsRepeteur>& repeater, colErreurs& errors)
{
    const QString procedure = QStringLiteral("GetRepeteurFromDb");
    vb::Err err;
    Recordset rs;
    if (!QueryById(kRepeteurSql, id, rs, errors, err)) return err ? Failed(errors, err, procedure) : false;
    if (rs.Eof() || rs.Bof()) {
        repeater = nullptr;
        return true;
    }
    if (!rs.MoveFirst(&err)) return Failed(errors, err, procedure);
    repeater = std::make_shared<clsRepeteur>();
    const ColumnPositions columns = devicerows::RepeteurColumns(rs);
    RowFiller row(rs, columns, err);
    // One call fills the whole repeater, and row.ok() then decides between success and a record
    // under this function's name.
    devicerows::FillRepeteur(*repeater, row);
    return row.ok() ? true : Failed(errors, err, procedure);
}

} // namespace mdlDatabaseFunctions
