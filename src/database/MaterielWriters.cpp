/*
 * Writes, updates and deletes one meter's row with statements whose markers are filled by
 * position. Each function checks the meter, collects its values in a ParameterList, stops with a
 * recorded error when the list is not ok, and only then hands statement and list to Execute.
 * MaterielUpdate turns to MaterielInsert when it matched no row, so one call serves both new and
 * known meters. Failures go into the caller's colErreurs as well as the result.
 */
#include "database/MaterielWriters.h"

#include "core/colErreurs.h"
#include "database/DateTextColumns.h"
#include "database/WriterSupport.h"
#include "model/clsMateriel.h"
#include "model/clsStatutMateriel.h"

namespace mdlDatabaseFunctions {

using namespace dbwriter;

namespace {

// The 21 markers take the twelve values MaterielInsert adds itself, then the nine of
// AddEncoderAndViewer. A new column needs its marker and its value at the same place in that
// order.
const QString kInsert = QStringLiteral(
    "INSERT INTO MATERIELS (MTS_STM_ID,MTS_MFX_EQP_ID,MTS_REF,MTS_LIBELLE,MTS_INDEX,MTS_APPAIRE,"
    "MTS_DATE_APPAIRAGE,MTS_TNG_ID,MTS_POIDS_IMPULSION,MTS_TRN_ID,MTS_ELECTROVANNE,MTS_ELECTROVANNE_GAZ,"
    "MTS_TEN_ID,MTS_EUD_ID,MTS_ORDER_NUMBER,ZQK_RADIO_ADDRESS,ZQK_NB_REPETEURS,ZQK_REPEATER_1,ZQK_REPEATER_2,"
    "ZQK_REPEATER_3,MTS_ZQK_INDEX) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// The 20 markers take nine values, the nine of AddEncoderAndViewer, then the module id and the
// index. Those last two find the row and are not themselves changed.
const QString kUpdate = QStringLiteral(
    "UPDATE MATERIELS SET MTS_REF=?, MTS_LIBELLE=?, MTS_APPAIRE=?, MTS_STM_ID=?, MTS_DATE_APPAIRAGE=?, "
    "MTS_POIDS_IMPULSION=?, MTS_TRN_ID=?, MTS_ELECTROVANNE=?, "
    "MTS_ELECTROVANNE_GAZ=?,MTS_TEN_ID=?,MTS_EUD_ID=?,"
    "MTS_ORDER_NUMBER=?,ZQK_RADIO_ADDRESS=?,ZQK_NB_REPETEURS=?,ZQK_REPEATER_1=?,ZQK_REPEATER_2=?,"
    "ZQK_REPEATER_3=?,MTS_ZQK_INDEX=? WHERE MTS_MFX_EQP_ID=? AND MTS_INDEX=?");

const QString kDelete = QStringLiteral("DELETE FROM MATERIELS WHERE MTS_MFX_EQP_ID=? AND MTS_INDEX=?");

vb::Err NoStatus()
{
    return vb::makeErr(vb::errObjectNotSet, QStringLiteral("The meter has no status."));
}

// The hand-held viewer route and the columns after the valves, in the order both statements share.
void AddEncoderAndViewer(ParameterList& p, const clsMateriel& m)
{
    // These nine follow the gas valve value in both statements, so reordering the calls here means
    // reordering the columns of kInsert and kUpdate alike.
    p.Integer(QStringLiteral("MTS_TEN_ID"), m.lngTypeEncoderID);
    p.Integer(QStringLiteral("MTS_EUD_ID"), m.lngEncoderUnitID);
    p.Integer(QStringLiteral("MTS_ORDER_NUMBER"), m.intOrderNumber);
    p.Text(QStringLiteral("ZQK_RADIO_ADDRESS"), m.strZentorRadioAddress);
    p.Integer(QStringLiteral("ZQK_NB_REPETEURS"), m.intZentorNbRepeaters);
    p.Text(QStringLiteral("ZQK_REPEATER_1"), m.strZentorRepeater1);
    p.Text(QStringLiteral("ZQK_REPEATER_2"), m.strZentorRepeater2);
    p.Text(QStringLiteral("ZQK_REPEATER_3"), m.strZentorRepeater3);
    p.Text(QStringLiteral("MTS_ZQK_INDEX"), m.ZentorIndex);
}

} // namespace

bool MaterielInsert(qint32 moduleId, const clsMateriel* meter, colErreurs& errors)
{
    const QString procedure = QStringLiteral("MaterielInsert");
    if (!meter) {
        AddRuntime(errors, vb::makeErr(vb::errObjectNotSet), procedure);
        return false;
    }
    // Tested before the status, so a meter with neither reference nor status counts as success and
    // leaves no record.
    if (meter->Reference.isEmpty()) return true;
    if (!meter->Statut) {
        AddRuntime(errors, NoStatus(), procedure);
        return false;
    }
    const clsMateriel& m = *meter;
    ParameterList p;
    p.Integer(QStringLiteral("MTS_STM_ID"), m.Statut->Identifiant);
    p.Integer(QStringLiteral("MTS_EQP_ID"), moduleId);
    p.Text(QStringLiteral("MTS_REF"), m.Reference);
    p.Text(QStringLiteral("MTS_LIBELLE"), m.Libelle);
    p.Text(QStringLiteral("MTS_INDEX"), m.Index);
    p.Boolean(QStringLiteral("MTS_APPAIRE"), m.Appaire);
    // A text column: a pairing date goes in the stored date form, any other text as it is.
    p.Text(QStringLiteral("MTS_DATE_APPAIRAGE"), DateTextColumns::ToStored(m.Date_Appairage));
    p.Integer(QStringLiteral("MTS_TNG_ID"), m.lngTypeEnergie);
    p.Double(QStringLiteral("MTS_POIDS_IMPULSION"), m.PoidsImpulsion);
    p.Integer(QStringLiteral("MTS_TRN_ID"), m.TourneeID);
    p.Text(QStringLiteral("MTS_ELECTROVANNE"), m.strElectrovanneEau);
    p.Text(QStringLiteral("MTS_ELECTROVANNE_GAZ"), m.strElectrovanneGaz);
    AddEncoderAndViewer(p, m);
    // One check covers all the values added above, and nothing has been sent to the database yet.
    if (!p.ok()) {
        AddRuntime(errors, p.error(), procedure);
        return false;
    }
    return Execute(kInsert, p, errors);
}

bool MaterielUpdate(qint32 moduleId, const clsMateriel* meter, colErreurs& errors)
{
    const QString procedure = QStringLiteral("MaterielUpdate");
    // A row stored earlier for this meter stays as it is when the reference is now empty; removing
    // it takes MaterielDelete.
    if (!meter || meter->Reference.isEmpty()) return true;
    if (!meter->Statut) {
        AddRuntime(errors, NoStatus(), procedure);
        return false;
    }
    const clsMateriel& m = *meter;
    ParameterList p;
    p.Text(QStringLiteral("MTS_REF"), m.Reference);
    p.Text(QStringLiteral("MTS_LIBELLE"), m.Libelle);
    p.Boolean(QStringLiteral("MTS_APPAIRE"), m.Appaire);
    p.Integer(QStringLiteral("MTS_STM_ID"), m.Statut->Identifiant);
    p.Text(QStringLiteral("MTS_DATE_APPAIRAGE"), DateTextColumns::ToStored(m.Date_Appairage));
    p.Double(QStringLiteral("MTS_POIDS_IMPULSION"), m.PoidsImpulsion);
    p.Integer(QStringLiteral("MTS_TRN_ID"), m.TourneeID);
    p.Text(QStringLiteral("MTS_ELECTROVANNE"), m.strElectrovanneEau);
    p.Text(QStringLiteral("MTS_ELECTROVANNE_GAZ"), m.strElectrovanneGaz);
    AddEncoderAndViewer(p, m);
    // The key values are added last because the WHERE clause holds the last two markers.
    p.Integer(QStringLiteral("MTS_MFX_EQP_ID"), moduleId);
    p.Text(QStringLiteral("MTS_INDEX"), m.Index);
    if (!p.ok()) {
        AddRuntime(errors, p.error(), procedure);
        return false;
    }
    qint32 rows = 0;
    if (!Execute(kUpdate, p, errors, &rows)) return false;
    // SQLite counts a matched row even when its new values equal the old ones, so 0 means that no
    // row has this module id and index.
    if (rows == 0) return MaterielInsert(moduleId, meter, errors);
    return true;
}

bool MaterielDelete(qint32 moduleId, const clsMateriel* meter, colErreurs& errors)
{
    const QString procedure = QStringLiteral("MaterielDelete");
    if (!meter) {
        AddRuntime(errors, vb::makeErr(vb::errObjectNotSet), procedure);
        return false;
    }
    // Neither reference nor status matters here: the module id and the index are enough to find
    // the row.
    ParameterList p;
    p.Integer(QStringLiteral("CTP_EQP_ID"), moduleId);
    p.Text(QStringLiteral("CTP_INDEX"), meter->Index);
    if (!p.ok()) {
        AddRuntime(errors, p.error(), procedure);
        return false;
    }
    // The number of rows is not asked for, so a delete that matches nothing looks the same to the
    // caller as one that removes a row.
    return Execute(kDelete, p, errors);
}

} // namespace mdlDatabaseFunctions
