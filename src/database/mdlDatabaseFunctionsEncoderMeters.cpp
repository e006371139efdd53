/*
 * Finds the meters attached to encoder end modules, sets their pulse weight to 0 or lists their
 * ids, and turns an encoder type code into a model name. The update and the list share one join
 * and one condition, so both always select the same meters. Statements run directly and not
 * through the executor, so each function records its own failure.
 */
#include "database/mdlDatabaseFunctionsEncoderMeters.h"

#include "core/colErreurs.h"
#include "database/Command.h"
#include "database/DatabaseConnection.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/Vb.h"

#include <QStringList>

namespace mdlDatabaseFunctions {

namespace {

const QString kEncoderMetersModule = QStringLiteral("mdlDatabaseFunctions");
// Codes from this one on are the SENSUS protocol's, numbered from it.
constexpr qint32 kFirstSensusCode = 512;

// The meters of end modules of the encoder families, written once for both statements.
const QString kEncoderMeterJoins = QStringLiteral(
    "MATERIELS INNER JOIN (MODULES_FINAUX INNER JOIN (FAM_MOD_FINAUX INNER JOIN PARAM_FAM_MOD_FINAUX ON "
    "FAM_MOD_FINAUX.FMF_ID=PARAM_FAM_MOD_FINAUX.PFF_FMF_ID) ON "
    "MODULES_FINAUX.MFX_FMF_ID=FAM_MOD_FINAUX.FMF_ID) "
    "ON MATERIELS.MTS_MFX_EQP_ID=MODULES_FINAUX.MFX_EQP_ID");
// The IS NULL test is needed because Null <> '01' is not true in SQL: a module without a profile
// would otherwise be left out. Profile '01' is excluded even when its VALOCTET is '50' or '51'.
const QString kEncoderMeterCondition =
    QStringLiteral("(MODULES_FINAUX.MFX_PROFILE IS NULL OR MODULES_FINAUX.MFX_PROFILE <> '01') AND "
                   "(PARAM_FAM_MOD_FINAUX.PFF_CODE='VALOCTET' AND (PARAM_FAM_MOD_FINAUX.PFF_VALUE='50' OR "
                   "PARAM_FAM_MOD_FINAUX.PFF_VALUE='51'))");

// Pads on the left and never cuts: 18 on 4 digits gives "0012", and a longer number keeps all its
// digits.
QString PaddedHex(qint64 value, int digits)
{
    return vb::Hex(value).rightJustified(digits, QLatin1Char('0'));
}

} // namespace

bool SetEncoderMaterialsPulseWeight(colErreurs& errors)
{
    if (!HasConnection()) return true;
    vb::Err err;
    if (!ExecuteDirect(QStringLiteral("UPDATE ") + kEncoderMeterJoins +
                           QStringLiteral(" SET MTS_POIDS_IMPULSION=0 WHERE ") + kEncoderMeterCondition,
                       nullptr, &err)) {
        errors.AddRuntime(err, kEncoderMetersModule, QStringLiteral("SetEncoderMaterialsPulseWeight"));
        return false;
    }
    return true;
}

QVariant GetEncoderMaterialsIDs(colErreurs& errors, DatabaseConnection* from)
{
    // The held connection matters only when the caller passes none of its own.
    if (!from && !HasConnection()) return vb::Empty();
    vb::Err err;
    Recordset rs;
    QStringList ids;
    const QString sql = QStringLiteral("SELECT MTS_ID FROM ") + kEncoderMeterJoins +
                        QStringLiteral(" WHERE ") + kEncoderMeterCondition +
                        QStringLiteral(" ORDER BY MATERIELS.MTS_ID");
    if (from ? from->Execute(sql, nullptr, &rs, nullptr, &err) : ExecuteDirect(sql, &rs, &err)) {
        if (!rs.Bof() && !rs.Eof()) rs.MoveFirst(&err);
        while (!err && !rs.Eof()) {
            QString id;
            // A failed conversion ends the loop with err set, and the ids gathered so far are then
            // discarded.
            if (!vb::CStrChecked(rs.Fields(QStringLiteral("MTS_ID"), &err), id, &err)) break;
            ids.append(id);
            rs.MoveNext(&err);
        }
        rs.Close();
    }
    if (err) {
        errors.AddRuntime(err, kEncoderMetersModule, QStringLiteral("GetEncoderMaterialsIDs"));
        return vb::Empty();
    }
    // No match gives Empty and not an empty list, the same value as after a failure; only errors
    // tells the two apart.
    return ids.isEmpty() ? vb::Empty() : QVariant(ids);
}

QString GetEncoderModel(qint32 encoderTypeCode, colErreurs& errors)
{
    // These codes need no database: 530 is 512 + 18, and 18 is hexadecimal 12, so the name is
    // "SENSUS 12".
    if (encoderTypeCode >= kFirstSensusCode)
        return QStringLiteral("SENSUS ") + PaddedHex(qint64(encoderTypeCode) - kFirstSensusCode, 2);
    // This fallback is returned without a connection or when TYPES_ENCODER has no row for the
    // code; 18 gives "unknown model - 0012". A database error gives an empty text instead.
    QString model = QStringLiteral("unknown model - ") + PaddedHex(encoderTypeCode, 4);
    if (!HasConnection()) return model;

    Command command;
    vb::Err err;
    Recordset rs;
    if (AddCommandParameter(command, QStringLiteral("TEN_ID"), adInteger, adParamInput, encoderTypeCode,
                            &err) &&
        ExecuteDirect(QStringLiteral("SELECT TEN_LIBELLE FROM TYPES_ENCODER WHERE TEN_ID=?"), &rs, &err,
                      &command.Parameters)) {
        if (!rs.Bof() && !rs.Eof() && rs.MoveFirst(&err))
            vb::CStrChecked(rs.Fields(QStringLiteral("TEN_LIBELLE"), &err), model, &err);
        rs.Close();
    }
    if (err) {
        errors.AddRuntime(err, kEncoderMetersModule, QStringLiteral("GetEncoderModel"));
        return QString();
    }
    return model;
}

} // namespace mdlDatabaseFunctions
