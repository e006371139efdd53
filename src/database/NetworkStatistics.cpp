/*
 * Turns the stored network into six text reports, each made by running SQL into a Recordset,
 * walking its rows and joining the fields with resource texts. Field reads and conversions put
 * failures in a vb::Err, which ends the walk and is then added to errors through Record. The
 * caller's text is assigned only once a report is complete, so a failure leaves it as it was. Most
 * of the data comes from the queries; the report per hub also looks names up in the shared
 * Nodarras collection, and the two level reports convert through RSSIToPercent.
 */
#include "database/NetworkStatistics.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsNodarraDB.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace mdlDatabaseFunctions {

namespace {

const QString kModule = QStringLiteral("mdlDatabaseFunctions");
const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// The older product line measures its level against the module's internal level.
const QString kOlderFlowmeter = QStringLiteral("VyxFlowmeter");
// The two labels split the families between the level queries: kMinimumOtherFamilies excludes both
// and kOlderLineLevels takes only these, so a changed label moves modules from one query to the
// other.
const QString kOlderThermeter = QStringLiteral("VyxThermeter");

// Takes the lowest level measured at modules acting as relays and the lowest at path ends, then
// the lower of the two: 40 and 25 give 25. Only levels flagged as up to date count. Without such a
// level the result is still one row, holding Null. Taking the minimum before the conversion relies
// on the percentage not falling as the level rises.
const QString kMinimumOtherFamilies = QStringLiteral(
    "SELECT min(RSSIVUE.RSSI) AS RSSI FROM (SELECT Min(CRP_RSSI) AS RSSI FROM FAM_MOD_FINAUX AS FMF "
    "INNER JOIN "
    "((EQUIPEMENTS AS EQP INNER JOIN MODULES_FINAUX AS MFX ON EQP.EQP_ID = MFX.MFX_EQP_ID) INNER JOIN "
    "CHEMIN_REPETEUR AS CRP ON EQP.EQP_ID = CRP.CRP_EQP_ID) ON FMF.FMF_ID = MFX.MFX_FMF_ID WHERE "
    "((FMF.FMF_LIBELLE<>?) And (FMF.FMF_LIBELLE<>?) AND (CRP.CRP_RSSI_MAJ=True)) UNION SELECT "
    "Min(CHR_RSSI_MF) AS "
    "RSSI FROM FAM_MOD_FINAUX AS FMF INNER JOIN ((EQUIPEMENTS AS EQP INNER JOIN CHEMIN_RESEAU AS CHR ON "
    "EQP.EQP_ID = CHR.CHR_MFX_EQP_ID) INNER JOIN MODULES_FINAUX AS MFX ON EQP.EQP_ID = MFX.MFX_EQP_ID) ON "
    "FMF.FMF_ID = MFX.MFX_FMF_ID WHERE ((FMF.FMF_LIBELLE<>?) And (FMF.FMF_LIBELLE<>?) AND "
    "(CHR.CHR_RSSI_MAJ_MF=True))) AS RSSIVUE");
// Returns the levels themselves and not their minimum, because each percentage depends on that
// module's own internal level: the lowest raw level need not give the lowest percentage. Both the
// measured and the internal level must be flagged as up to date. Union drops equal rows, which
// cannot change a minimum.
const QString kOlderLineLevels = QStringLiteral(
    "SELECT CRP_RSSI AS RSSI, EQP.EQP_ADRESSE_RADIO As RadioAddress, MFX.MFX_INTERN_RSSI As ModuleRSSI FROM "
    "FAM_MOD_FINAUX AS FMF INNER JOIN ((EQUIPEMENTS AS EQP INNER JOIN MODULES_FINAUX AS MFX ON EQP.EQP_ID = "
    "MFX.MFX_EQP_ID) INNER JOIN CHEMIN_REPETEUR AS CRP ON EQP.EQP_ID = CRP.CRP_EQP_ID) ON FMF.FMF_ID = "
    "MFX.MFX_FMF_ID WHERE (((FMF.FMF_LIBELLE=?) Or (FMF.FMF_LIBELLE=?)) AND (CRP.CRP_RSSI_MAJ=True) AND "
    "(MFX.MFX_INT_RSSI_MAJ=True)) Union SELECT CHR_RSSI_MF AS RSSI,EQP.EQP_ADRESSE_RADIO As RadioAddress, "
    "MFX.MFX_INTERN_RSSI As ModuleRSSI FROM FAM_MOD_FINAUX AS FMF INNER JOIN ((EQUIPEMENTS AS EQP INNER JOIN "
    "CHEMIN_RESEAU AS CHR ON EQP.EQP_ID = CHR.CHR_MFX_EQP_ID) INNER JOIN MODULES_FINAUX AS MFX ON "
    "EQP.EQP_ID = "
    "MFX.MFX_EQP_ID) ON FMF.FMF_ID = MFX.MFX_FMF_ID WHERE (((FMF.FMF_LIBELLE=?) Or (FMF.FMF_LIBELLE=?)) AND "
    "(CHR.CHR_RSSI_MAJ_MF=True) AND (MFX.MFX_INT_RSSI_MAJ=True))");
// A path is direct when no hop row names it, and the parent is a concentrator when it is not
// listed in NODARRAS. There is no GROUP BY, so a network without such modules gives a row holding
// 0.
const QString kDirectToConcentrator = QStringLiteral(
    "SELECT COUNT(*) AS NOMBRE FROM MODULES_FINAUX AS MFX INNER JOIN CHEMIN_RESEAU AS CHR ON "
    "MFX.MFX_EQP_ID=CHR.CHR_MFX_EQP_ID WHERE (CHR_ID NOT IN (SELECT CRP_CHR_ID FROM CHEMIN_REPETEUR)) AND "
    "(CHR_CCR_EQP_ID NOT IN (SELECT NQZ_EQP_ID FROM NODARRAS))");
// Grouped by parent, so a hub without a direct path gives no row and does not appear in the
// report; a network without any gives no rows at all.
const QString kDirectToHub = QStringLiteral(
    "SELECT CHR_CCR_EQP_ID AS NQZ, COUNT(CHR_MFX_EQP_ID) AS NB_MODULES FROM CHEMIN_RESEAU AS CHR INNER JOIN "
    "NODARRAS AS NQZ ON CHR.CHR_CCR_EQP_ID=NQZ.NQZ_EQP_ID WHERE CHR_ID NOT IN (SELECT CRP_CHR_ID FROM "
    "CHEMIN_REPETEUR)GROUP BY CHR_CCR_EQP_ID");
// Reads levels at path ends only, not those of relays. There is one row per measured path, so a
// module that ends two such paths appears twice.
const QString kMeasuredEndLevels = QStringLiteral(
    "SELECT EQP.EQP_ADRESSE_RADIO As RadioAddress, EQP.EQP_NOM As NameEquip, CHR.CHR_RSSI_MF As RSSI, "
    "MFX.MFX_INTERN_RSSI As IntRSSI, MFX.MFX_INT_RSSI_MAJ As IntRSSI_MAJ, FMF.FMF_LIBELLE As "
    "EquipmentType FROM "
    "(EQUIPEMENTS AS EQP INNER JOIN (MODULES_FINAUX AS MFX INNER JOIN CHEMIN_RESEAU AS CHR ON "
    "MFX.MFX_EQP_ID=CHR.CHR_MFX_EQP_ID) ON EQP.EQP_ID=MFX.MFX_EQP_ID) INNER JOIN FAM_MOD_FINAUX AS FMF ON "
    "MFX.MFX_FMF_ID=FMF.FMF_ID WHERE (CHR.CHR_RSSI_MAJ_MF=True)");
// The highest CRP_NIVEAU in a path stands for its number of relays, which holds while levels count
// up from 1: hops 1, 2 and 3 give 3. Paths without hops have no row to take a maximum from, so the
// second half adds them with 0. Paths with 0, 0 and 2 relays end up as the rows (0, 2) and (2, 1).
const QString kRelaysPerPath = QStringLiteral("SELECT NOMBRE AS NOMBRE_REPETEURS, COUNT(CHEMIN) AS "
                                              "NOMBRE_MODULES FROM (SELECT MAX (CRP_NIVEAU) AS NOMBRE, "
                                              "CRP_CHR_ID AS CHEMIN FROM CHEMIN_REPETEUR AS CRP INNER JOIN "
                                              "CHEMIN_RESEAU AS CHR ON CRP.CRP_CHR_ID=CHR.CHR_ID "
                                              "Where CHR_MFX_EQP_ID Is Not Null GROUP BY CRP_CHR_ID Union "
                                              "All SELECT 0 AS NOMBRE, CHR_ID AS CHEMIN From "
                                              "CHEMIN_RESEAU Where CHR_MFX_EQP_ID Is Not Null AND CHR_ID NOT "
                                              "IN (SELECT CRP_CHR_ID FROM CHEMIN_REPETEUR)) AS "
                                              "VUENOMBRE GROUP BY NOMBRE");
// Unlike kDirectToConcentrator this includes modules reached through relays, since only hubs count
// as depth.
const QString kModulesUnderNoHub = QStringLiteral(
    "SELECT COUNT(CHR_MFX_EQP_ID) AS NB_MODULES FROM CHEMIN_RESEAU AS CHR INNER JOIN MODULES_FINAUX AS "
    "MFX ON "
    "CHR.CHR_MFX_EQP_ID=MFX.MFX_EQP_ID WHERE CHR_CCR_EQP_ID NOT IN (SELECT NQZ_EQP_ID FROM NODARRAS)");
// Picks hubs that end a path of a parent which is no hub, and hubs that are parents without ending
// a path themselves. The IS NOT NULL matters: a single Null in that list would keep NOT IN from
// ever being true, and the hubs of the second kind would be lost.
const QString kFirstHubLevel = QStringLiteral("SELECT NQZ_EQP_ID AS NQZ_EQP FROM NODARRAS WHERE NQZ_EQP_ID "
                                              "IN (SELECT CHR_MFX_EQP_ID FROM CHEMIN_RESEAU "
                                              "WHERE CHR_CCR_EQP_ID NOT IN (SELECT NQZ_EQP_ID FROM "
                                              "NODARRAS)) OR NQZ_EQP_ID IN (SELECT CHR_CCR_EQP_ID FROM "
                                              "CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID NOT IN (SELECT "
                                              "CHR_MFX_EQP_ID FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID IS "
                                              "NOT NULL))");
// Ends at IN: the caller appends the bracketed ids, such as (3,7).
const QString kModulesUnderHubs = QStringLiteral("SELECT COUNT(CHR_MFX_EQP_ID) AS NB_MODULES FROM "
                                                 "CHEMIN_RESEAU AS CHR INNER JOIN MODULES_FINAUX AS MFX ON "
                                                 "CHR.CHR_MFX_EQP_ID=MFX.MFX_EQP_ID WHERE CHR_CCR_EQP_ID IN");
// Completed the same way, it gives the hubs that end paths of the listed hubs. A hub reached by
// two paths comes back twice, which is harmless in the next IN list.
const QString kNextHubLevel =
    QStringLiteral("SELECT NQZ_EQP_ID AS NQZ_EQP FROM NODARRAS AS NQZ INNER JOIN CHEMIN_RESEAU AS CHR ON "
                   "NQZ.NQZ_EQP_ID=CHR.CHR_MFX_EQP_ID WHERE CHR.CHR_CCR_EQP_ID IN");

QString Text(qint32 id)
{
    return mdlResources::GetResString(id);
}

// Supplies the module name, so that callers give only their procedure.
void Record(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kModule, procedure);
}

// A field of the current row as text; Null gives an empty text.
bool FieldText(const Recordset& rs, const QString& name, QString& text, vb::Err& err)
{
    const QVariant value = rs.Fields(name, &err);
    if (err.isSet()) return false;
    text = vb::CStr(value);
    return true;
}

// Present and not empty.
bool HasValue(const QVariant& value)
{
    return !vb::IsNull(value) && !vb::IsEmpty(value) && !vb::CStr(value).isEmpty();
}

// Converts through double and then narrows. On failure out keeps its value and the reason is in
// err, which callers check once they have left their loop.
bool ToSingle(const QVariant& value, float& out, vb::Err& err)
{
    double d = 0;
    if (!vb::CDbl(value, d, &err)) return false;
    out = float(d);
    return true;
}

// The pattern "00": a whole number of at least two digits, halves away from zero.
QString FormatTwoDigits(float value)
{
    const double rounded = std::floor(std::fabs(double(value)) + 0.5);
    const QString digits = QString::number(qint64(rounded)).rightJustified(2, QLatin1Char('0'));
    // The sign is dropped when the value rounds to zero: -0.4 gives 00, while -7.5 gives -08 and
    // 123.4 gives 123.
    return (value < 0 && rounded != 0) ? QLatin1Char('-') + digits : digits;
}

// Decides by the type held in the radio address, whereas the SQL in this file decides by family
// label.
bool IsOlderLine(const QString& address)
{
    const qint32 code = mdlFunctions::GetTypeFromRadioAddress(address);
    return code == 5 || code == 6;
}

} // namespace

bool NiveauRSSIMinimal(colErreurs& errors, QString& text)
{
    const QString procedure = QStringLiteral("NiveauRSSIMinimal");
    vb::Err err;
    Command command;
    // Each half of the two union queries has a marker for either label, flowmeter first. That
    // makes four values, and the same list serves both queries.
    for (const QString& family : {kOlderFlowmeter, kOlderThermeter, kOlderFlowmeter, kOlderThermeter})
        if (!AddCommandParameter(command, QStringLiteral("FAM_MOD_FINAUX.FMF_LIBELLE"), adChar, adParamInput,
                                 family, &err)) {
            Record(errors, err, procedure);
            return false;
        }

    float minimum = 0;
    // Kept apart from minimum because 0 is a possible percentage and cannot stand for "nothing
    // measured".
    bool known = false;
    Recordset rs;
    // A failure here only leaves the other families out; its record stays in the list.
    if (ExecuteQueryString(kMinimumOtherFamilies, errors, &rs, &command.Parameters) && !rs.Eof()) {
        const QVariant value = rs.Fields(QStringLiteral("RSSI"), &err);
        float level = 0;
        // The Null of an empty minimum is passed over here and leaves known false.
        if (!err.isSet() && HasValue(value) && ToSingle(value, level, err)) {
            minimum = mdlFunctions::RSSIToPercent(level, QString(), 0);
            known = true;
        }
        // Unlike a failed query, a value that cannot be read or converted ends the report.
        if (err.isSet()) {
            Record(errors, err, procedure);
            return false;
        }
    }

    // The same parameters and Recordset are used again, but here a failed query does end the
    // report.
    if (!ExecuteQueryString(kOlderLineLevels, errors, &rs, &command.Parameters)) return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant level = rs.Fields(QStringLiteral("RSSI"), &err);
        const QVariant address = rs.Fields(QStringLiteral("RadioAddress"), &err);
        const QVariant internal = rs.Fields(QStringLiteral("ModuleRSSI"), &err);
        if (err.isSet()) break;
        // A row lacking one of the three values gives no usable percentage and is skipped, not
        // treated as an error.
        if (!HasValue(level) || !HasValue(address) || !HasValue(internal)) continue;
        float value = 0;
        qint16 internalLevel = 0;
        if (!ToSingle(level, value, err) || !vb::CInt(internal, internalLevel, &err)) break;
        const float percent = mdlFunctions::RSSIToPercent(value, vb::CStr(address), internalLevel);
        // The minimum of the other families takes part in the comparison: with 40 from there and
        // 55 and 32 here, the result is 32.
        if (!known || percent < minimum) minimum = percent;
        known = true;
    }
    if (err.isSet()) {
        Record(errors, err, procedure);
        return false;
    }

    // An exact zero is written 0, where the two-digit pattern would give 00; 3.2 becomes 03.
    if (known)
        text = Text(7000) + (minimum == 0 ? QStringLiteral("0") : FormatTwoDigits(minimum)) +
               QStringLiteral(" %");
    else
        text = Text(7001);
    return true;
}

bool NbModulesReliesAuConcentrateur(colErreurs& errors, QString& text)
{
    const QString procedure = QStringLiteral("NbModulesReliesAuConcentrateur");
    Recordset rs;
    if (!ExecuteQueryString(kDirectToConcentrator, errors, &rs)) return false;
    if (rs.Eof()) {
        text = Text(7004);
        return true;
    }
    vb::Err err;
    QString count;
    if (!FieldText(rs, QStringLiteral("NOMBRE"), count, err)) {
        Record(errors, err, procedure);
        return false;
    }
    text = Text(7002) + count + Text(7003);
    return true;
}

bool NbModulesReliesAuNodarra(colErreurs& errors, QString& text)
{
    const QString procedure = QStringLiteral("NbModulesReliesAuNodarra");
    Recordset rs;
    if (!ExecuteQueryString(kDirectToHub, errors, &rs)) return false;
    if (rs.Eof()) {
        text = Text(30099);
        return true;
    }
    QString report = Text(30097) + kCrLf + kCrLf + Text(sharedtexts::kNodarraType) + kTab + kTab + kTab +
                     Text(30098) + kCrLf;
    vb::Err err;
    // The collection may be null; a null hub then results below, so this case and an unknown id
    // end in the same error.
    const std::shared_ptr<colNodarrasBD>& hubs = mdlFunctions::Nodarras();
    for (; !rs.Eof(); rs.MoveNext()) {
        QString id, count;
        if (!FieldText(rs, QStringLiteral("NQZ"), id, err) ||
            !FieldText(rs, QStringLiteral("NB_MODULES"), count, err))
            break;
        // A parent hub that the model does not hold is a failure, not a line without a name.
        const std::shared_ptr<clsNodarraDB> hub = hubs ? hubs->Item(id) : nullptr;
        if (!hub) {
            err.raise(vb::errObjectNotSet);
            break;
        }
        report += hub->Equipement()->strNom + QStringLiteral(" (") + hub->strAdresseRadio() +
                  QLatin1Char(')') + kTab + count + kCrLf;
    }
    if (err.isSet()) {
        Record(errors, err, procedure);
        return false;
    }
    // Reached only after a full walk, so a report cut short by an error is never handed over.
    text = report;
    return true;
}

// The percentage is worked out per row and compared here, not in SQL, because the formula depends
// on the product line. The threshold is taken by reference but only read.
bool ListEuipementsParRSSI(qint16& threshold, colErreurs& errors, QString& text)
{
    const QString procedure = QStringLiteral("ListEuipementsParRSSI");
    Recordset rs;
    if (!ExecuteQueryString(kMeasuredEndLevels, errors, &rs)) return false;
    const QString limit = QString::number(threshold);
    QString report;
    if (!rs.Eof())
        report =
            Text(7006) + QLatin1Char(' ') + limit + QLatin1Char('%') + kCrLf + kCrLf + Text(7007) + kCrLf;
    // Rows may exist and still all be skipped or lie above the threshold; the heading already in
    // report is then dropped for the "none" text.
    bool listed = false;
    vb::Err err;
    for (; !rs.Eof(); rs.MoveNext()) {
        QString address, name, family;
        if (!FieldText(rs, QStringLiteral("RadioAddress"), address, err) ||
            !FieldText(rs, QStringLiteral("NameEquip"), name, err) ||
            !FieldText(rs, QStringLiteral("EquipmentType"), family, err))
            break;
        const QVariant level = rs.Fields(QStringLiteral("RSSI"), &err);
        float value = 0;
        if (err.isSet() || !ToSingle(level, value, err)) break;
        float percent = 0;
        if (IsOlderLine(address)) {
            // Against an internal level that is not up to date the percentage means nothing.
            bool internalUpToDate = false;
            const QVariant flag = rs.Fields(QStringLiteral("IntRSSI_MAJ"), &err);
            if (err.isSet() || !vb::CBool(flag, internalUpToDate, &err)) break;
            // Tested before the internal level is read, so a value that cannot be converted does
            // no harm when it is out of date.
            if (!internalUpToDate) continue;
            qint16 internal = 0;
            const QVariant internalLevel = rs.Fields(QStringLiteral("IntRSSI"), &err);
            if (err.isSet() || !vb::CInt(internalLevel, internal, &err)) break;
            percent = mdlFunctions::RSSIToPercent(value, address, internal);
        } else {
            percent = mdlFunctions::RSSIToPercent(value, QString(), 0);
        }
        // Whole as the run time rounds: halves to the even neighbour.
        qint16 whole = 0;
        if (!vb::CInt(QVariant(double(percent)), whole, &err)) break;
        // The rounded value is compared, the same one that is printed: with a threshold of 20, a
        // level of 20.4 is listed as 20, while 20.6 becomes 21 and is left out.
        if (whole > threshold) continue;
        report += name + kTab + kTab + address + kTab + kTab + family + kTab + kTab + QString::number(whole) +
                  kCrLf;
        listed = true;
    }
    if (err.isSet()) {
        Record(errors, err, procedure);
        return false;
    }
    text = listed ? report : Text(7005) + QLatin1Char(' ') + limit + QStringLiteral(" %") + kCrLf;
    return true;
}

bool NbModulesReliesADesRepeteurs(colErreurs& errors, QString& text)
{
    const QString procedure = QStringLiteral("NbModulesReliesADesRepeteurs");
    Recordset rs;
    if (!ExecuteQueryString(kRelaysPerPath, errors, &rs)) return false;
    QString report = Text(7008) + kCrLf + kCrLf + Text(7009) + kCrLf;
    // Without a path the headings are kept and this text takes the place of the lines.
    if (rs.Eof()) report += Text(7010);
    vb::Err err;
    for (; !rs.Eof(); rs.MoveNext()) {
        QString relays, paths;
        if (!FieldText(rs, QStringLiteral("NOMBRE_REPETEURS"), relays, err) ||
            !FieldText(rs, QStringLiteral("NOMBRE_MODULES"), paths, err)) {
            Record(errors, err, procedure);
            return false;
        }
        report += relays + kTab + kTab + paths + kCrLf;
    }
    text = report;
    return true;
}

// Walks the hubs level by level: kFirstHubLevel gives depth 1, and each level's ids select the
// next through kNextHubLevel until a level is empty. If hubs 3 and 7 come first, the modules under
// (3,7) are counted at depth 1 and the hubs under (3,7) form depth 2.
bool NbModulesReliesADesNodarras(colErreurs& errors, QString& text)
{
    const QString procedure = QStringLiteral("NbModulesReliesADesNodarras");
    const QString tabs = kTab + kTab + kTab;
    QString report;
    vb::Err err;
    Recordset rs;
    // A count that fails leaves its line out; the walk goes on.
    if (ExecuteQueryString(kModulesUnderNoHub, errors, &rs) && !rs.Eof()) {
        QString count;
        if (!FieldText(rs, QStringLiteral("NB_MODULES"), count, err)) {
            Record(errors, err, procedure);
            return false;
        }
        // Depth 0 is for modules with no hub above them; its line is written even for a count of
        // 0.
        report += QStringLiteral("0") + tabs + count + kCrLf;
    }

    // The ids pasted into the next statements are the stored record ids, read back as numbers.
    QString selection = kFirstHubLevel;
    qint16 depth = 0;
    for (;;) {
        // Tested before the increment, so depth cannot overflow and a loop among the hubs ends in
        // an error instead of running on.
        if (depth == std::numeric_limits<qint16>::max()) {
            // Only hubs that end each other's paths in a loop get this deep.
            Record(errors, vb::makeErr(vb::errOverflow), procedure);
            return false;
        }
        ++depth;
        // A failure here ends the report, as the deeper levels cannot be found without these ids.
        if (!ExecuteQueryString(selection, errors, &rs)) return false;
        QStringList ids;
        for (; !rs.Eof(); rs.MoveNext()) {
            qint32 id = 0;
            const QVariant value = rs.Fields(QStringLiteral("NQZ_EQP"), &err);
            if (err.isSet() || !vb::CLng(value, id, &err)) {
                Record(errors, err, procedure);
                return false;
            }
            ids.append(QString::number(id));
        }
        // Ends the walk, and also keeps an empty pair of brackets out of the next statement.
        if (ids.isEmpty()) break;
        const QString list = QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
        Recordset counted;
        if (ExecuteQueryString(kModulesUnderHubs + list, errors, &counted) && !counted.Eof()) {
            qint32 count = 0;
            const QVariant value = counted.Fields(QStringLiteral("NB_MODULES"), &err);
            if (err.isSet() || !vb::CLng(value, count, &err)) {
                Record(errors, err, procedure);
                return false;
            }
            // A level without modules gives no line but still counts as depth: if only the second
            // level has modules, its line reads 2.
            if (count > 0) report += QString::number(depth) + tabs + QString::number(count) + kCrLf;
        }
        selection = kNextHubLevel + list;
    }
    // The headings go in front only when there is a line to head; otherwise the text is empty and
    // the call still succeeds.
    if (!report.isEmpty())
        report = Text(30100) + kCrLf + kCrLf + Text(30101) + kTab + Text(30098) + kCrLf + report;
    text = report;
    return true;
}

} // namespace mdlDatabaseFunctions
