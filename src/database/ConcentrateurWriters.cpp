/*
 * Adds, updates and deletes the rows of a concentrator, which is spread over a general device row
 * and a CONCENTRATEURS row. Each writer opens a WriterTransaction, fills a ParameterList, runs its
 * statements in a fixed order and commits last; a failing step returns before the commit. The
 * values are bound by position, so the SQL texts and AddConcentratorValues must list the columns
 * in the same order.
 */
#include "database/ConcentrateurWriters.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "database/EquipementRow.h"
#include "database/WriterSupport.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"

namespace mdlDatabaseFunctions {

using namespace dbwriter;

namespace {

// The 29 columns are the device id, the family id and then the 27 values of AddConcentratorValues.
// A new column needs its marker here, its place in the update and its line in that function; two
// values swapped would go into each other's columns without a count error.
const QString kConcentratorInsert = QStringLiteral(
    "INSERT INTO CONCENTRATEURS "
    "(CCR_EQP_ID,CCR_FMC_ID,CCR_NUM_GSM,CCR_CODE_PIN,CCR_NUM_1,CCR_NUM_2,CCR_NUM_3,"
    "CCR_NUM_4,CCR_NUM_5,CCR_NUM_6,CCR_NUM_7,CCR_NUM_8,CCR_NUM_CLIENT,CCR_DESCRIPTION,CCR_MAJ,CCR_DATE_MAJ,"
    "CCR_ALARME,CCR_APN_SS,CCR_IPA_SS,CCR_IPP_SS,CCR_USR_SS,CCR_PSW_SS,CCR_APN_SM,CCR_IPA_SM,CCR_IPP_SM,"
    "CCR_USR_SM,CCR_PSW_SM,CCR_ID_TQ,CCR_MODE) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
// The same columns as the insert, except that the device id is bound last, because its marker
// stands in the WHERE clause.
const QString kConcentratorUpdate = QStringLiteral(
    "UPDATE CONCENTRATEURS SET CCR_FMC_ID=?,CCR_NUM_GSM=?,CCR_CODE_PIN=?,CCR_NUM_1=?,CCR_NUM_2=?,CCR_NUM_3=?,"
    "CCR_NUM_4=?,CCR_NUM_5=?,CCR_NUM_6=?,CCR_NUM_7=?,CCR_NUM_8=?,CCR_NUM_CLIENT=?,CCR_DESCRIPTION=?,"
    "CCR_MAJ=?,"
    "CCR_DATE_MAJ=?,CCR_ALARME=?,CCR_APN_SS=?,CCR_IPA_SS=?,CCR_IPP_SS=?,CCR_USR_SS=?,CCR_PSW_SS=?,"
    "CCR_APN_SM=?,"
    "CCR_IPA_SM=?,CCR_IPP_SM=?,CCR_USR_SM=?,CCR_PSW_SM=?,CCR_ID_TQ=?,CCR_MODE=?  WHERE CCR_EQP_ID=?");

// The result rows go before their lists, and both before the CONCENTRATEURS row: the lists are
// found through that row's GSM number.
const QStringList kRemoveStatements = {
    QStringLiteral("DELETE FROM RESULTATS WHERE RES_LRS_ID IN ( SELECT LRS_ID FROM LISTES_DE_RESULTATS,"
                   "CONCENTRATEURS WHERE CCR_EQP_ID = ? AND LRS_NUM_GSM = CCR_NUM_GSM)"),
    QStringLiteral("DELETE FROM LISTES_DE_RESULTATS WHERE LRS_ID IN (SELECT LRS_ID FROM LISTES_DE_RESULTATS,"
                   "CONCENTRATEURS WHERE CCR_EQP_ID = ? AND LRS_NUM_GSM = CCR_NUM_GSM)"),
    QStringLiteral("DELETE FROM CONCENTRATEURS WHERE CCR_EQP_ID=?"),
    QStringLiteral("DELETE FROM HISTORIQUES WHERE HIS_EQP_ID =? "),
    QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ID=?"),
};

// CCR_NUM_GSM to CCR_MODE, in the order both statements share.
void AddConcentratorValues(ParameterList& p, const clsConcentrateur& c)
{
    p.Text(QStringLiteral("CCR_NUM_GSM"), c.strNumeroGsm);
    p.Text(QStringLiteral("CCR_CODE_PIN"), c.strCodePin);
    const QString* phones[] = {&c.strNumeroTel1, &c.strNumeroTel2, &c.strNumeroTel3, &c.strNumeroTel4,
                               &c.strNumeroTel5, &c.strNumeroTel6, &c.strNumeroTel7, &c.strNumeroTel8};
    // The index is one behind the column number: phones[0] goes to CCR_NUM_1 and phones[7] to
    // CCR_NUM_8.
    for (int i = 0; i < 8; ++i)
        p.Text(QStringLiteral("CCR_NUM_%1").arg(i + 1), *phones[i]);
    p.Integer(QStringLiteral("CCR_NUM_CLIENT"), c.intNumeroClient);
    p.Text(QStringLiteral("CCR_DESCRIPTION"), c.strDescription);
    p.Boolean(QStringLiteral("CCR_MAJ"), c.blnMisAJour);
    p.Date(QStringLiteral("CCR_DATE_MAJ"), c.strDateDerniereConfig);
    p.Boolean(QStringLiteral("CCR_ALARME"), c.blnRemonteAutomatiqueAlarme);
    p.Text(QStringLiteral("CCR_APN_SS"), c.strAccessPointSS());
    p.Text(QStringLiteral("CCR_IPA_SS"), c.strIPAddressSS());
    p.Text(QStringLiteral("CCR_IPP_SS"), c.strIPPortSS());
    p.Text(QStringLiteral("CCR_USR_SS"), c.strUserIDSS);
    p.Text(QStringLiteral("CCR_PSW_SS"), c.strPasswordSS);
    p.Text(QStringLiteral("CCR_APN_SM"), c.strAccessPointSM());
    p.Text(QStringLiteral("CCR_IPA_SM"), c.strIPAddressSM());
    p.Text(QStringLiteral("CCR_IPP_SM"), c.strIPPortSM());
    p.Text(QStringLiteral("CCR_USR_SM"), c.strUserIDSM);
    p.Text(QStringLiteral("CCR_PSW_SM"), c.strPasswordSM);
    p.Text(QStringLiteral("CCR_ID_TQ"), c.strIDTeloma());
    p.Text(QStringLiteral("CCR_MODE"), c.strMode());
}

} // namespace

// The device row is inserted first because the CONCENTRATEURS row needs the id it yields. That id
// is held in newId, and the object is changed only once both rows are committed.
bool ConcentrateursAddNew(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors,
                          qint32 familyId)
{
    const QString procedure = QStringLiteral("ConcentrateursAddNew");
    if (!concentrator) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    qint32 newId = 0;
    if (!InsertDeviceRow(*concentrator, errors, procedure, newId)) return false;
    ParameterList p;
    // The id comes from newId, since the object does not carry the new one yet. This value and the
    // family must precede AddConcentratorValues, as in the column list.
    p.Integer(QStringLiteral("CCR_EQP_ID"), newId);
    p.Integer(QStringLiteral("CCR_FMC_ID"),
              familyId != 0
                  ? familyId
                  : ReferenceId(p, concentrator->FamilleHardware, &clsFamilleConcentrateur::lngFamilleID));
    AddConcentratorValues(p, *concentrator);
    // The commit is tried only when the insert succeeded, and a failed commit also returns before
    // the object gets its id.
    if (!Run(kConcentratorInsert, p, errors, procedure) || !transaction.Commit()) return false;
    // Only a committed id: a rolled-back add must not leave the object naming a row that another
    // device may get next.
    concentrator->lngEquipementId = newId;
    return true;
}

// Updates the device row, then the CONCENTRATEURS row, with one parameter list used twice. The
// commit comes only after RunOneRow has accepted both, so a missing second row also keeps the
// first change from being committed.
bool ConcentrateurUpdate(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ConcentrateurUpdate");
    if (!concentrator) return false;
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    ParameterList p;
    AddDeviceRowUpdateParameters(p, *concentrator);
    // A concentrator whose rows are gone is not saved: that is a failure to report, not a success.
    if (!RunOneRow(kDeviceRowUpdate, p, errors, procedure)) return false;
    // Without this the device row's values would stay in front and shift each value of the second
    // statement to a wrong marker.
    p.Clear();
    // The family goes as its id's text; the engine stores it as the number.
    const qint32 family =
        ReferenceId(p, concentrator->FamilleHardware, &clsFamilleConcentrateur::lngFamilleID);
    p.Text(QStringLiteral("CCR_FMC_ID"), QString::number(family));
    AddConcentratorValues(p, *concentrator);
    // Added after all the others to match the marker in the WHERE clause.
    p.Integer(QStringLiteral("CCR_EQP_ID"), concentrator->lngEquipementId);
    if (!RunOneRow(kConcentratorUpdate, p, errors, procedure)) return false;
    return transaction.Commit();
}

// The path check runs inside the transaction and before the first delete, so a refusal comes while
// nothing has been removed.
bool ConcentrateurRemove(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ConcentrateurRemove");
    if (!concentrator) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    if (!NoPathStartsAt(concentrator->lngEquipementId, concentrator->strNom, errors, procedure)) return false;
    ParameterList p;
    // One list serves all the statements of kRemoveStatements, because each has exactly one marker
    // and takes the device id there. The name is only a label, so it need not match the columns
    // they compare. A statement with a second marker would need a list of its own.
    p.Integer(QStringLiteral("CHR_CCR_EQP_ID"), concentrator->lngEquipementId);
    for (const QString& sql : kRemoveStatements)
        if (!Run(sql, p, errors, procedure)) return false;
    // Reached only when every delete ran; a failure halfway returns from the loop without
    // committing.
    return transaction.Commit();
}

} // namespace mdlDatabaseFunctions
