/*
 * Fills the four in-memory family collections from the database and writes one new concentrator
 * family on request. The loaders differ only in query, table names, progress text and target
 * collection; they share one template that takes a joined row, finds or creates its family, then
 * adds the row's parameter to that family. Columns are read by position, so each SELECT must list
 * them in the order of FamilyField. The writing side runs in a single transaction in which each
 * step depends on the one before it, and it does not touch the collections in memory.
 */
#include "database/mdlDatabaseFunctionsFamilies.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ParameterList.h"
#include "database/Recordset.h"
#include "database/RowLoader.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"

#include <limits>

namespace mdlDatabaseFunctions {

namespace {

const QString kFamiliesModule = QStringLiteral("mdlDatabaseFunctions");

constexpr qint32 kTextConcentratorFamilies = 4021;
constexpr qint32 kTextRepeaterFamilies = 4008;
constexpr qint32 kTextEndPointFamilies = 4009; // the hub families show it too

// The columns of every family query, in this order: family id, label and comment, then the
// parameter's id, label, code, type and value.
enum FamilyField {
    FamilyId,
    FamilyLabel,
    FamilyComment,
    ParamId,
    ParamLabel,
    ParamCode,
    ParamType,
    ParamValue
};

// A family's table and its parameters' table, named when a row of theirs cannot be read.
struct FamilyTables
{
    const char* families;
    const char* parameters;
};

// The row function returns false with err set to end the load; families added by earlier rows stay
// in the collection. Collection must offer ItemById and an Add taking id, label, comment and err.
// Rows for families 5, 7 and 5 again add family 5, add family 7, then find family 5 and give it a
// second parameter, so the rows need no particular order.
template <typename Collection>
bool LoadFamilies(const QString& procedure, qint32 progressText, const FamilyTables& tables,
                  const QString& sql, const std::shared_ptr<Collection>& families, colErreurs& errors)
{
    // A text left out of an edited file reads as Null: the row and the column are said.
    auto readText = [&](const Recordset& rs, const char* table, int keyField, int field, QString& member,
                        vb::Err* err) {
        if (ReadText(rs.Fields(field, err), member, err)) return true;
        NameFailedRow(rs, table, keyField, field, err);
        return false;
    };
    return LoadAllRows(procedure, progressText, sql, errors, [&](const Recordset& rs, vb::Err* err) {
        // A missing collection is reported through err like an unreadable row, before anything
        // below dereferences it.
        if (!families) {
            err->raise(vb::errObjectNotSet);
            return false;
        }
        qint32 familyId = 0;
        if (!ReadLong(rs.Fields(FamilyId, err), familyId, err)) return false;
        // A family comes once per parameter: its label and comment are read from its first row.
        auto family = families->ItemById(familyId);
        if (!family) {
            QString label;
            // The comment may be Null and is passed on as a variant, while the label has to read
            // as text.
            const QVariant comment = rs.Fields(FamilyComment, err);
            if (!readText(rs, tables.families, FamilyId, FamilyLabel, label, err)) return false;
            family = families->Add(familyId, label, comment, err);
            if (!family) return false;
        }
        const QVariant paramIdValue = rs.Fields(ParamId, err);
        if (err->isSet()) return false;
        // The family has already been added at this point, so a row without a parameter is
        // complete and the load goes on.
        if (vb::IsNull(paramIdValue)) return true;
        qint32 paramId = 0;
        QString label;
        QString code;
        QString type;
        if (!ReadLong(paramIdValue, paramId, err) ||
            !readText(rs, tables.parameters, ParamId, ParamLabel, label, err) ||
            !readText(rs, tables.parameters, ParamId, ParamCode, code, err) ||
            !readText(rs, tables.parameters, ParamId, ParamType, type, err))
            return false;
        const QVariant value = rs.Fields(ParamValue, err);
        if (err->isSet()) return false;
        const auto param = family->colParams->Add(paramId, label, code, type, value, err);
        if (!param) return false;
        // The windows and the buttons read the byte test of every family: a value it cannot read
        // is refused here, by its row, rather than at every showing.
        if (mdlAdressRadioFunctions::CheckByteTestParam(*param, *err)) return true;
        NameFailedRow(rs, tables.parameters, ParamId, ParamValue, err);
        return false;
    });
}

// The next free id after the column's largest, 1 for an empty table.
bool NextId(const QVariant& max, qint32& next, vb::Err* err)
{
    // The maximum over an empty table is Null, not 0, so it has to be caught before the
    // conversion. A largest id of 41 gives 42; gaps left by deleted rows are not reused.
    if (vb::IsNull(max) || vb::IsEmpty(max)) {
        next = 1;
        return true;
    }
    qint32 value = 0;
    if (!vb::CLng(max, value, err)) return false;
    // Tested before the addition, because adding 1 to the largest signed value is undefined
    // behaviour in C++.
    if (value == std::numeric_limits<qint32>::max()) {
        err->raise(vb::errOverflow);
        return false;
    }
    next = value + 1;
    return true;
}

// Records the step's message after what the failing operation recorded.
void AddStepMessage(colErreurs& errors, qint32 text)
{
    errors.Add(1, mdlResources::GetResString(text), kFamiliesModule, QStringLiteral("AddFamConcOfModariToDB"),
               NowText());
}

} // namespace

bool GetAllFamillesConcentrateur(colErreurs& errors)
{
    return LoadFamilies(
        QStringLiteral("GetAllFamillesConcentrateur"), kTextConcentratorFamilies,
        {"FAM_CONCENTRATEURS", "PARAM_FAM_CONCENTRATEURS"},
        QStringLiteral("SELECT FMC_ID,FMC_LIBELLE,FMC_COMM,PFC_ID,PFC_LIBELLE,PFC_CODE,PFC_TYPE,"
                       "PFC_VALUE FROM PARAM_FAM_CONCENTRATEURS RIGHT JOIN FAM_CONCENTRATEURS ON "
                       "PARAM_FAM_CONCENTRATEURS.PFC_FMC_ID = FAM_CONCENTRATEURS.FMC_ID"),
        mdlFunctions::FamillesConcentrateur(), errors);
}

bool GetAllFamillesRepeteur(colErreurs& errors)
{
    return LoadFamilies(
        QStringLiteral("GetAllFamillesRepeteur"), kTextRepeaterFamilies,
        {"FAM_REPETEURS", "PARAM_FAM_REPETEURS"},
        QStringLiteral("SELECT FMR_ID,FMR_LIBELLE,FMR_COMM,PFR_ID,PFR_LIBELLE,PFR_CODE,PFR_TYPE,"
                       "PFR_VALUE FROM PARAM_FAM_REPETEURS RIGHT JOIN FAM_REPETEURS ON "
                       "PARAM_FAM_REPETEURS.PFR_FMR_ID = FAM_REPETEURS.FMR_ID"),
        mdlFunctions::FamillesRepeteur(), errors);
}

bool GetAllFamillesModulesFinaux(colErreurs& errors)
{
    // This query is the one with an ORDER BY: the parameters of a family arrive, and are added, in
    // the order of their codes.
    return LoadFamilies(
        QStringLiteral("GetAllFamillesModulesFinaux"), kTextEndPointFamilies,
        {"FAM_MOD_FINAUX", "PARAM_FAM_MOD_FINAUX"},
        QStringLiteral("SELECT FMF_ID,FMF_LIBELLE,FMF_COMM,PFF_ID,PFF_LIBELLE,PFF_CODE,PFF_TYPE,"
                       "PFF_VALUE FROM PARAM_FAM_MOD_FINAUX  RIGHT JOIN FAM_MOD_FINAUX       ON "
                       "PARAM_FAM_MOD_FINAUX.PFF_FMF_ID = FAM_MOD_FINAUX.FMF_ID ORDER BY FMF_ID, "
                       "PFF_CODE;"),
        mdlFunctions::FamillesModFinaux(), errors);
}

bool GetAllFamillesNodarras(colErreurs& errors)
{
    return LoadFamilies(
        QStringLiteral("GetAllFamillesNodarras"), kTextEndPointFamilies,
        {"FAM_NODARRAS", "PARAM_FAM_NODARRAS"},
        QStringLiteral("SELECT FMN_ID,FMN_LIBELLE,FMN_COMM,QFX_ID,QFX_LIBELLE,QFX_CODE,QFX_TYPE,"
                       "QFX_VALUE FROM PARAM_FAM_NODARRAS RIGHT JOIN FAM_NODARRAS ON "
                       "PARAM_FAM_NODARRAS.QFX_FMN_ID = FAM_NODARRAS.FMN_ID;"),
        mdlFunctions::FamillesNodarras(), errors);
}

// The variable ok carries the chain: once a step fails, the later ones are skipped and control
// falls through to the common failure block at the end. Both ids are read after the transaction
// has begun, and newFamilyId is written only after a successful commit.
bool AddFamConcOfModariToDB(const QString& radioAddress, qint32& newFamilyId)
{
    constexpr qint32 kTextNoFamilyId = 20916;
    constexpr qint32 kTextFamilyNotSaved = 20917;
    constexpr qint32 kTextNoParameterId = 20918;
    constexpr qint32 kTextParameterNotSaved = 20919;
    const QString insertParameter = QStringLiteral(
        "INSERT INTO PARAM_FAM_CONCENTRATEURS (PFC_ID,PFC_FMC_ID,PFC_CODE,PFC_LIBELLE,PFC_TYPE,PFC_VALUE) "
        "VALUES (?,?,?,?,?,?)");

    colErreurs errors;
    vb::Err err;
    qint32 message = 0; // the failed step's text; 0 when its own record says it all
    qint32 familyId = 0;
    // Kept apart from ok, which later steps overwrite: a transaction that never began must not be
    // rolled back.
    bool begun = false;

    // Each step runs only when the steps before it succeeded.
    bool ok = BeginTransaction(errors);
    begun = ok;
    if (ok) {
        QVariant max;
        // Two kinds of failure meet here. A failed query sets message, while an unusable maximum
        // leaves message at 0 and is described by err.
        ok = GetMaxValue(QStringLiteral("FAM_CONCENTRATEURS"), QStringLiteral("FMC_ID"), max, errors);
        if (!ok)
            message = kTextNoFamilyId;
        else
            ok = NextId(max, familyId, &err);
    }
    if (ok) {
        dbwriter::ParameterList p;
        // Parameters are bound by position, so they are added in the order of the question marks.
        // The null QString is what stores the comment as Null.
        p.Integer(QStringLiteral("FMC_ID"), familyId)
            .Text(QStringLiteral("FMC_LIBELLE"), QStringLiteral("Modari Unknown"))
            .Text(QStringLiteral("FMC_COMM"), QString());
        ok = ExecuteQueryString(
            QStringLiteral("INSERT INTO FAM_CONCENTRATEURS (FMC_ID,FMC_LIBELLE,FMC_COMM) VALUES (?,?,?)"),
            errors, nullptr, p.parameters());
        if (!ok) message = kTextFamilyNotSaved;
    }
    qint32 paramId = 0;
    if (ok) {
        QVariant max;
        ok = GetMaxValue(QStringLiteral("PARAM_FAM_CONCENTRATEURS"), QStringLiteral("PFC_ID"), max, errors);
        if (!ok)
            message = kTextNoParameterId;
        else
            ok = NextId(max, paramId, &err);
    }
    struct ParameterRow
    {
        qint32 offset;
        QString code;
        QString label;
        QString type;
        QString value;
    };
    // For an address "1a2b3c4d", mid(2, 2) gives "2b" and the stored VALOCTET is "2B". An address
    // of two characters or fewer gives an empty text, as mid does not fail beyond the end.
    const ParameterRow rows[] = {
        {0, QStringLiteral("VALOCTET"), QStringLiteral("Valeur de l'octet famille"), QStringLiteral("Hexa"),
         radioAddress.mid(2, 2).toUpper()},
        {1, QStringLiteral("POSOCTET"), QStringLiteral("Position de l'octet final"), QStringLiteral("Entier"),
         QStringLiteral("2")},
    };
    for (const ParameterRow& row : rows) {
        if (!ok) break;
        // NextId guarantees only the first id. With paramId at the largest 32-bit value the first
        // row still fits, but paramId + 1 would overflow, so the second row is refused and the
        // first one goes with the rollback.
        if (row.offset > 0 && paramId == std::numeric_limits<qint32>::max()) {
            err.raise(vb::errOverflow);
            ok = false;
            break;
        }
        dbwriter::ParameterList p;
        p.Integer(QStringLiteral("PFC_ID"), paramId + row.offset)
            .Integer(QStringLiteral("PFC_FMC_ID"), familyId)
            .Text(QStringLiteral("PFC_CODE"), row.code)
            .Text(QStringLiteral("PFC_LIBELLE"), row.label)
            .Text(QStringLiteral("PFC_TYPE"), row.type)
            .Text(QStringLiteral("PFC_VALUE"), row.value);
        ok = ExecuteQueryString(insertParameter, errors, nullptr, p.parameters());
        if (!ok) message = kTextParameterNotSaved;
    }
    // A failed commit takes the same way out as a failed insert, rollback included.
    if (ok) ok = CommitTransaction(errors);
    if (ok) {
        newFamilyId = familyId;
        return true;
    }

    // The rollback comes before the display, so that the transaction is not kept open while the
    // errors are shown.
    if (begun) RollBackTransaction(errors);
    // A run-time error takes precedence over a step message. When neither is set, as after a
    // failed begin or commit, the list is shown with what those calls recorded.
    if (err)
        errors.AddRuntime(err, kFamiliesModule, QStringLiteral("AddFamConcOfModariToDB"));
    else if (message != 0)
        AddStepMessage(errors, message);
    core::ShowErrors(errors);
    return false;
}

} // namespace mdlDatabaseFunctions
