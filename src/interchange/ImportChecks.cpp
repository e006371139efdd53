#include "interchange/ImportChecks.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ColumnKinds.h"
#include "database/Command.h"
#include "database/InsertStatementCheck.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/mdlKEPL.h"
#include "platform/Vb.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <cfloat>

namespace ImportChecks {

namespace {

const QString kFrmImportExportXMLModule = QStringLiteral("frmImportExportXML");
const QString kImportChecksProcedure = QStringLiteral("ImportXMLData");

constexpr qint32 kTextKeyRange = 41402;
constexpr qint32 kTextValueRange = 41403;
constexpr qint32 kTextRadioAddressForm = 41404;
constexpr qint32 kTextRadioAddressTaken = 41405;
constexpr qint32 kTextHopDevice = 41406;
constexpr qint32 kTextNoSuchInput = 41426;

QString Text(qint32 id)
{
    return mdlResources::GetResString(id);
}

// The carried tables with the column that names a row in a message. Every name here is the
// program's own: they are pasted into the checks' statements, never taken from the file.
struct ImportChecksTable
{
    const char* name;
    const char* key;
    qint64 lowestKey; // 0 for the lists whose row 0 stands for "none"; no key check when -1
};
const ImportChecksTable kTables[] = {
    {"TOURNEES", "TRN_ID", 1},
    {"TYPES_EQUIPEMENT", "TEQ_ID", 1},
    {"SECTEURS", "SCT_ID", 1},
    {"COMMUNES", "COM_ID", 0},
    {"EMPLACEMENTS", "EPL_ID", 0},
    {"FAM_CONCENTRATEURS", "FMC_ID", 1},
    {"PARAM_FAM_CONCENTRATEURS", "PFC_ID", 1},
    {"FAM_NODARRAS", "FMN_ID", 1},
    {"PARAM_FAM_NODARRAS", "QFX_ID", 1},
    {"FAM_REPETEURS", "FMR_ID", 1},
    {"PARAM_FAM_REPETEURS", "PFR_ID", 1},
    {"FAM_MOD_FINAUX", "FMF_ID", 1},
    {"PARAM_FAM_MOD_FINAUX", "PFF_ID", 1},
    {"STATUTS_EQUIPEMENT", "STA_ID", 1},
    {"STATUTS_MATERIEL", "STM_ID", 1},
    {"CIVILITES", "CIV_ID", 1},
    {"TYPES_ENERGIE", "TNG_ID", 1},
    {"MODELES_MATERIEL", "MMA_ID", 1},
    {"ACCESS_LEVELS", "ACCES_LEVEL_ID", 1},
    {"EQUIPEMENTS", "EQP_ID", 1},
    {"HISTORIQUES", "HIS_ID", 1},
    {"CONCENTRATEURS", "CCR_EQP_ID", 1},
    {"NODARRAS", "NQZ_EQP_ID", 1},
    {"ZENTORS", "ZQK_RADIO_ADDRESS", -1},
    {"MODULES_FINAUX", "MFX_EQP_ID", 1},
    {"MATERIELS", "MTS_ID", 1},
    {"REPETEURS", "RPT_EQP_ID", 1},
    {"CHEMIN_RESEAU", "CHR_ID", 1},
    {"CHEMIN_REPETEUR", "CRP_CHR_ID", -1},
    {"POIDS_IMPULSION", "POI_ID", 1},
};

// The integer columns the model holds in fewer than 32 bits or in a narrower range, and the real
// ones it holds as single precision. Every other integer column is held in 32 bits.
struct Narrow
{
    const char* column;
    double lowest;
    double highest;
};
constexpr double kInt16Low = -32768;
constexpr double kInt16High = 32767;
const Narrow kNarrowColumns[] = {
    {"CCR_NUM_CLIENT", kInt16Low, kInt16High},
    {"EQP_SDP_F_MIN_QoS", kInt16Low, kInt16High},
    {"EQP_SDP_F_MAX_TRY", kInt16Low, kInt16High},
    {"EQP_SDP_F_RSSI_STEP", kInt16Low, kInt16High},
    {"EQP_SDP_U_MIN_QoS", kInt16Low, kInt16High},
    {"EQP_SDP_U_MAX_TRY", kInt16Low, kInt16High},
    {"EQP_SDP_U_RSSI_STEP", kInt16Low, kInt16High},
    {"EQP_SDP_MAX_HOP", kInt16Low, kInt16High},
    {"EQP_SDP_MAX_ROUT_DEV", kInt16Low, kInt16High},
    {"EQP_SDP_CHK_ALIVE_PER", kInt16Low, kInt16High},
    {"MFX_DATALOG_PERIOD", kInt16Low, kInt16High},
    {"MFX_DATALOG_START_HOUR", kInt16Low, kInt16High},
    {"MFX_DATALOG_START_MINUTE", kInt16Low, kInt16High},
    {"MFX_DATALOG_DAY", kInt16Low, kInt16High},
    {"MFX_DATALOG_TIME", kInt16Low, kInt16High},
    {"MFX_NB_TOU_BUCKETS", 0, 6}, // a module holds six buckets
    {"MFX_TOU_BUCKET_N1", kInt16Low, kInt16High},
    {"MFX_TOU_BUCKET_N2", kInt16Low, kInt16High},
    {"MFX_TOU_BUCKET_N3", kInt16Low, kInt16High},
    {"MFX_TOU_BUCKET_N4", kInt16Low, kInt16High},
    {"MFX_TOU_BUCKET_N5", kInt16Low, kInt16High},
    {"MFX_TOU_BUCKET_N6", kInt16Low, kInt16High},
    {"ZQK_NB_REPETEURS", kInt16Low, kInt16High},
    {"CRP_NIVEAU", kInt16Low, kInt16High},
    {"RADIO_RANGE", kInt16Low, kInt16High},
    {"NQZ_ROLE", 0, 255},
    {"NQZ_INTERN_RSSI", -FLT_MAX, FLT_MAX},
    {"NQZ_LECTURE_PERIODE", -FLT_MAX, FLT_MAX},
    {"NQZ_LECTURE_HEURE", -FLT_MAX, FLT_MAX},
    {"NQZ_LECTURE_JOUR", -FLT_MAX, FLT_MAX},
    {"RPT_INTERN_RSSI", -FLT_MAX, FLT_MAX},
    {"MFX_RSSI", -FLT_MAX, FLT_MAX},
    {"MFX_INTERN_RSSI", -FLT_MAX, FLT_MAX},
    {"CHR_RSSI_MF", -FLT_MAX, FLT_MAX},
    {"CRP_RSSI", -FLT_MAX, FLT_MAX},
};
constexpr double kInt32Low = -2147483648.0;
constexpr double kInt32High = 2147483647.0;

// The ids the loaders follow: each must name a row of its target. The rows read by kind must stand
// on a device of that kind, and a path must end where the path loader takes it: on an end module
// or a hub. An empty id is refused where the program always writes one (the loaders would leave a
// row without its module, family, sector or parent); it is kept where the program itself stores
// none or starts without one; and it is left to the start where the start's own rule refuses it
// by its row.
enum class EmptyId { Refused, Kept, StartRefuses };
struct Reference
{
    const char* table;
    const char* column;
    const char* target; // the SELECT of the ids it may name
    qint32 reason;      // the text saying that none of them is imported
    EmptyId empty;
};
constexpr qint32 kNoFamily = 41410;
constexpr qint32 kNoSector = 41411;
constexpr qint32 kNoTown = 41412;
constexpr qint32 kNoStatus = 41413;
constexpr qint32 kNoRound = 41414;
constexpr qint32 kNoDevice = 41415;
constexpr qint32 kNoConcentratorDevice = 41416;
constexpr qint32 kNoEndModuleDevice = 41417;
constexpr qint32 kNoSite = 41418;
constexpr qint32 kNoEndModule = 41419;
constexpr qint32 kNoMeterStatus = 41420;
constexpr qint32 kNoRepeaterDevice = 41421;
constexpr qint32 kNoParent = 41422;
constexpr qint32 kNoEndModuleOrHub = 41423;
constexpr qint32 kNoPath = 41424;
constexpr qint32 kNoHubDevice = 41431;
constexpr qint32 kNoDeviceKind = 41432;
constexpr qint32 kNoEnergyType = 41433;
constexpr EmptyId kRefused = EmptyId::Refused;
const Reference kReferences[] = {
    {"PARAM_FAM_CONCENTRATEURS", "PFC_FMC_ID", "SELECT FMC_ID FROM FAM_CONCENTRATEURS", kNoFamily, kRefused},
    {"PARAM_FAM_NODARRAS", "QFX_FMN_ID", "SELECT FMN_ID FROM FAM_NODARRAS", kNoFamily, kRefused},
    {"PARAM_FAM_REPETEURS", "PFR_FMR_ID", "SELECT FMR_ID FROM FAM_REPETEURS", kNoFamily, kRefused},
    {"PARAM_FAM_MOD_FINAUX", "PFF_FMF_ID", "SELECT FMF_ID FROM FAM_MOD_FINAUX", kNoFamily, kRefused},
    {"EQUIPEMENTS", "EQP_SCT_ID", "SELECT SCT_ID FROM SECTEURS", kNoSector, kRefused},
    {"EQUIPEMENTS", "EQP_TEQ_ID", "SELECT TEQ_ID FROM TYPES_EQUIPEMENT", kNoDeviceKind, kRefused},
    {"EQUIPEMENTS", "EQP_COM_ID", "SELECT COM_ID FROM COMMUNES", kNoTown, kRefused},
    {"EQUIPEMENTS", "EQP_STA_ID", "SELECT STA_ID FROM STATUTS_EQUIPEMENT", kNoStatus, EmptyId::StartRefuses},
    {"EQUIPEMENTS", "EQP_TRN_ID", "SELECT TRN_ID FROM TOURNEES", kNoRound, kRefused},
    {"HISTORIQUES", "HIS_EQP_ID", "SELECT EQP_ID FROM EQUIPEMENTS", kNoDevice, kRefused},
    {"CONCENTRATEURS", "CCR_EQP_ID", "SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_TEQ_ID = 1",
     kNoConcentratorDevice, kRefused},
    {"CONCENTRATEURS", "CCR_FMC_ID", "SELECT FMC_ID FROM FAM_CONCENTRATEURS", kNoFamily, kRefused},
    {"NODARRAS", "NQZ_EQP_ID", "SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_TEQ_ID = 4", kNoHubDevice, kRefused},
    {"NODARRAS", "NQZ_FMN_ID", "SELECT FMN_ID FROM FAM_NODARRAS", kNoFamily, kRefused},
    {"MODULES_FINAUX", "MFX_EQP_ID", "SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_TEQ_ID = 2",
     kNoEndModuleDevice, kRefused},
    {"MODULES_FINAUX", "MFX_FMF_ID", "SELECT FMF_ID FROM FAM_MOD_FINAUX", kNoFamily, kRefused},
    {"MODULES_FINAUX", "MFX_EPL_ID", "SELECT EPL_ID FROM EMPLACEMENTS", kNoSite, kRefused},
    {"MATERIELS", "MTS_MFX_EQP_ID", "SELECT MFX_EQP_ID FROM MODULES_FINAUX", kNoEndModule, kRefused},
    // The meter list reads a meter without status as one of no status: the program starts on it
    // and exports it empty.
    {"MATERIELS", "MTS_STM_ID", "SELECT STM_ID FROM STATUTS_MATERIEL", kNoMeterStatus, EmptyId::Kept},
    // A meter's site and town are its module's: the program stores none of its own, and an id
    // given names a row all the same. Its energy and round are written 0 where it has none.
    {"MATERIELS", "MTS_EPL_ID", "SELECT EPL_ID FROM EMPLACEMENTS", kNoSite, EmptyId::Kept},
    {"MATERIELS", "MTS_COM_ID", "SELECT COM_ID FROM COMMUNES", kNoTown, EmptyId::Kept},
    {"MATERIELS", "MTS_TNG_ID", "SELECT TNG_ID FROM TYPES_ENERGIE UNION SELECT 0", kNoEnergyType,
     EmptyId::Kept},
    {"MATERIELS", "MTS_TRN_ID", "SELECT TRN_ID FROM TOURNEES UNION SELECT 0", kNoRound, EmptyId::Kept},
    {"REPETEURS", "RPT_EQP_ID", "SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_TEQ_ID = 3", kNoRepeaterDevice,
     kRefused},
    {"REPETEURS", "RPT_FMR_ID", "SELECT FMR_ID FROM FAM_REPETEURS", kNoFamily, EmptyId::StartRefuses},
    {"CHEMIN_RESEAU", "CHR_CCR_EQP_ID",
     "SELECT CCR_EQP_ID FROM CONCENTRATEURS UNION SELECT NQZ_EQP_ID FROM NODARRAS", kNoParent, kRefused},
    // A path keeps its parent when its end is taken from it: the writers clear the end to Null.
    {"CHEMIN_RESEAU", "CHR_MFX_EQP_ID",
     "SELECT MFX_EQP_ID FROM MODULES_FINAUX UNION SELECT NQZ_EQP_ID FROM NODARRAS", kNoEndModuleOrHub,
     EmptyId::Kept},
    {"CHEMIN_REPETEUR", "CRP_CHR_ID", "SELECT CHR_ID FROM CHEMIN_RESEAU", kNoPath, kRefused},
    {"CHEMIN_REPETEUR", "CRP_EQP_ID", "SELECT EQP_ID FROM EQUIPEMENTS", kNoDevice, kRefused},
};

// The values a row cannot do without that no reference above names: a hand-held viewer is known
// by its radio address alone, and the loaders read a device kind's label and a pulse weight's
// value and type into members that hold no Null.
struct RequiredValue
{
    const char* table;
    const char* column;
};
const RequiredValue kRequiredValues[] = {
    {"ZENTORS", "ZQK_RADIO_ADDRESS"},
    {"TYPES_EQUIPEMENT", "TEQ_LIBELLE"},
    {"POIDS_IMPULSION", "POI_VALEUR"},
    {"POIDS_IMPULSION", "POI_TYPE"},
};

// A text of the language module with its placeholders filled.
QString Filled(qint32 id, const QList<QPair<const char*, QString>>& values)
{
    QString text = Text(id);
    for (const auto& [name, value] : values)
        text.replace(QLatin1Char('%') + QLatin1String(name) + QLatin1Char('%'), value);
    return text;
}

class Checker
{
public:
    explicit Checker(colErreurs& errors) : m_errors(errors) {}
    bool Run();

private:
    // The first row the query gives (its key, the value and, where the key may be empty, its
    // rowid) is refused with the reason.
    bool NoRow(const QString& sql, const ImportChecksTable& table, const QString& column,
               const QString& reason);
    bool CheckKeys(const ImportChecksTable& table);
    bool CheckRanges(const ImportChecksTable& table);
    bool CheckReference(const Reference& reference);
    bool CheckRequired(const RequiredValue& required);
    bool CheckRadioAddresses();
    bool CheckHopDevices();
    bool CheckMeterInputs();
    // One refused value: the table's row, the column and the value, and why. A row whose key is
    // empty is named by its position in its table, as the file gave it (rowid >= 0).
    bool Refuse(const ImportChecksTable& table, const QVariant& key, const QString& column,
                const QString& value, const QString& reason, qint64 rowid = -1);
    QString RowAt(const ImportChecksTable& table, qint64 rowid);
    const ImportChecksTable& TableNamed(const char* name) const;

    colErreurs& m_errors;
};

const ImportChecksTable& Checker::TableNamed(const char* name) const
{
    for (const ImportChecksTable& table : kTables)
        if (qstrcmp(table.name, name) == 0) return table;
    return kTables[0];
}

bool Checker::NoRow(const QString& sql, const ImportChecksTable& table, const QString& column,
                    const QString& reason)
{
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, m_errors, &rs)) return false;
    if (rs.Eof()) return true;
    const qint64 rowid = rs.FieldCount() > 2 ? rs.Fields(2).toLongLong() : -1;
    const QVariant value = rs.Fields(1);
    return Refuse(table, rs.Fields(0), column, vb::IsNull(value) ? QString() : vb::CStr(value), reason,
                  rowid);
}

QString Checker::RowAt(const ImportChecksTable& table, qint64 rowid)
{
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rowid <= %2")
                                                      .arg(QLatin1String(table.name))
                                                      .arg(rowid),
                                                  m_errors, &rs) ||
        rs.Eof())
        return QString();
    return mdlDatabaseFunctions::RowAtPositionText(vb::CStr(rs.Fields(0)).toInt());
}

bool Checker::Refuse(const ImportChecksTable& table, const QVariant& key, const QString& column,
                     const QString& value, const QString& reason, qint64 rowid)
{
    const QString row = vb::IsNull(key) && rowid >= 0
                            ? RowAt(table, rowid)
                            : QLatin1String(table.key) + QLatin1Char(' ') + vb::CStr(key);
    m_errors.Add(
        vb::errInvalidPropertyValue,
        mdlDatabaseFunctions::RefusedRowValueText(QLatin1String(table.name), row, column, value, reason),
        kFrmImportExportXMLModule, kImportChecksProcedure, NowText());
    return false;
}

bool Checker::CheckKeys(const ImportChecksTable& table)
{
    if (table.lowestKey < 0) return true;
    const QString key = QLatin1String(table.key);
    return NoRow(QStringLiteral("SELECT %1, %1 FROM %2 WHERE typeof(%1) <> 'integer' OR %1 < %3 OR %1 > %4")
                     .arg(key, QLatin1String(table.name))
                     .arg(table.lowestKey)
                     .arg(kMaxImportedKey),
                 table, key,
                 Filled(kTextKeyRange, {{"Low", QString::number(table.lowestKey)},
                                        {"High", QString::number(kMaxImportedKey)}}));
}

bool Checker::CheckRanges(const ImportChecksTable& table)
{
    Command command;
    vb::Err err;
    if (!mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("name"), adChar, adParamInput,
                                                   QString::fromLatin1(table.name), &err)) {
        m_errors.AddRuntime(err, kFrmImportExportXMLModule, kImportChecksProcedure);
        return false;
    }
    Recordset info;
    if (!mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), m_errors, &info,
            &command.Parameters))
        return false;
    QList<QPair<QString, ColumnKind>> columns;
    for (; !info.Eof(); info.MoveNext())
        columns.append({vb::CStr(info.Fields(0)), KindFromDeclaredType(vb::CStr(info.Fields(1)))});
    struct Range
    {
        QString column;
        double lowest;
        double highest;
    };
    QList<Range> ranges;
    for (const auto& [column, kind] : columns) {
        if (kind != ColumnKind::Integer && kind != ColumnKind::Real) continue;
        double lowest = kind == ColumnKind::Integer ? kInt32Low : -DBL_MAX;
        double highest = kind == ColumnKind::Integer ? kInt32High : DBL_MAX;
        for (const Narrow& narrow : kNarrowColumns)
            if (column.compare(QLatin1String(narrow.column), Qt::CaseInsensitive) == 0) {
                lowest = narrow.lowest;
                highest = narrow.highest;
            }
        if (lowest != -DBL_MAX) ranges.append({column, lowest, highest});
    }
    auto outside = [](const Range& range) {
        return QStringLiteral("(%1 IS NOT NULL AND (%1 < %2 OR %1 > %3))")
            .arg(range.column, QString::number(range.lowest, 'g', 17),
                 QString::number(range.highest, 'g', 17));
    };
    // One pass over the table tells whether any value lies outside its range; only then is each
    // column read on its own, to name the first one refused.
    QStringList conditions;
    for (const Range& range : ranges)
        conditions.append(outside(range));
    if (conditions.isEmpty()) return true;
    Recordset any;
    if (!mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                .arg(QLatin1String(table.name), conditions.join(QStringLiteral(" OR "))),
            m_errors, &any))
        return false;
    if (any.Eof()) return true;
    for (const Range& range : ranges) {
        if (!NoRow(
                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                    .arg(QLatin1String(table.key), range.column, QLatin1String(table.name), outside(range)),
                table, range.column,
                Filled(kTextValueRange, {{"Low", QString::number(range.lowest, 'g', 10)},
                                         {"High", QString::number(range.highest, 'g', 10)}})))
            return false;
    }
    return true;
}

bool Checker::CheckReference(const Reference& reference)
{
    const ImportChecksTable& table = TableNamed(reference.table);
    const QString column = QLatin1String(reference.column);
    const QString rows = QStringLiteral("SELECT %1, %2, rowid FROM %3 WHERE ")
                             .arg(QLatin1String(table.key), column, QLatin1String(table.name));
    if (reference.empty == EmptyId::Refused && !CheckRequired({reference.table, reference.column}))
        return false;
    return NoRow(
        rows +
            QStringLiteral("%1 IS NOT NULL AND %1 NOT IN (%2)").arg(column, QLatin1String(reference.target)),
        table, column, Text(reference.reason));
}

bool Checker::CheckRequired(const RequiredValue& required)
{
    const ImportChecksTable& table = TableNamed(required.table);
    const QString column = QLatin1String(required.column);
    return NoRow(QStringLiteral("SELECT %1, %2, rowid FROM %3 WHERE %2 IS NULL ORDER BY rowid LIMIT 1")
                     .arg(QLatin1String(table.key), column, QLatin1String(table.name)),
                 table, column, Text(sharedtexts::kNoValue));
}

// A device is reached by its radio address, stored as 12 hexadecimal digits and nothing around
// them: any other text names no device the radio finds.
bool Checker::CheckRadioAddresses()
{
    return NoRow(QStringLiteral(
                     "SELECT EQP_ID, EQP_ADRESSE_RADIO FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO IS NULL "
                     "OR length(EQP_ADRESSE_RADIO) <> 12 OR EQP_ADRESSE_RADIO GLOB '*[^0-9A-Fa-f]*' "
                     "ORDER BY EQP_ID LIMIT 1"),
                 TableNamed("EQUIPEMENTS"), QStringLiteral("EQP_ADRESSE_RADIO"),
                 Text(kTextRadioAddressForm)) &&
           NoRow(
               QStringLiteral("SELECT e.EQP_ID, e.EQP_ADRESSE_RADIO FROM EQUIPEMENTS e WHERE "
                              "e.EQP_ADRESSE_RADIO IS NOT NULL AND e.EQP_ADRESSE_RADIO <> '' AND EXISTS "
                              "(SELECT 1 FROM EQUIPEMENTS o WHERE o.EQP_ADRESSE_RADIO = e.EQP_ADRESSE_RADIO "
                              "AND o.EQP_ID < e.EQP_ID)"),
               TableNamed("EQUIPEMENTS"), QStringLiteral("EQP_ADRESSE_RADIO"), Text(kTextRadioAddressTaken));
}

// A hop's device relays: a repeater, a hub or an end module (one relays for the modules of its
// parent), and never the path's own end equipment. A hop on any other device, a concentrator say,
// names a relay that the path loader cannot place and the radio never goes through.
bool Checker::CheckHopDevices()
{
    return NoRow(
        QStringLiteral("SELECT c.CRP_CHR_ID, c.CRP_EQP_ID FROM (CHEMIN_REPETEUR AS c INNER JOIN "
                       "EQUIPEMENTS AS e ON e.EQP_ID = c.CRP_EQP_ID) INNER JOIN CHEMIN_RESEAU AS r ON "
                       "r.CHR_ID = c.CRP_CHR_ID WHERE e.EQP_TEQ_ID NOT IN (2, 3, 4) OR "
                       "c.CRP_EQP_ID = r.CHR_MFX_EQP_ID ORDER BY c.CRP_CHR_ID, c.CRP_EQP_ID LIMIT 1"),
        TableNamed("CHEMIN_REPETEUR"), QStringLiteral("CRP_EQP_ID"), Text(kTextHopDevice));
}

// A pulse meter's stored operation mode (eight binary digits, the last two its number of inputs
// less one) says which inputs it has: a meter on an input past them is shown on an input the
// module lacks. The editions' longer operation modes, and the other families', say nothing of it.
bool Checker::CheckMeterInputs()
{
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral(
                "SELECT m.MTS_ID, m.MTS_INDEX, e.EQP_ADRESSE_RADIO, f.MFX_OP_MODE FROM (MATERIELS AS "
                "m INNER JOIN MODULES_FINAUX AS f ON f.MFX_EQP_ID = m.MTS_MFX_EQP_ID) INNER JOIN "
                "EQUIPEMENTS AS e ON e.EQP_ID = m.MTS_MFX_EQP_ID WHERE length(f.MFX_OP_MODE) = 8 AND "
                "NOT f.MFX_OP_MODE GLOB '*[^01]*' ORDER BY m.MTS_ID"),
            m_errors, &rs))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString input = vb::CStr(rs.Fields(1));
        if (input.size() != 1 || !mdlKEPL::isRivlo(vb::CStr(rs.Fields(2)))) continue;
        const QString mode = vb::CStr(rs.Fields(3));
        const int inputs = mode.right(2).toInt(nullptr, 2) + 1;
        if (input.at(0) >= QLatin1Char('A') && input.at(0).unicode() < 'A' + inputs) continue;
        return Refuse(TableNamed("MATERIELS"), vb::CStr(rs.Fields(0)), QStringLiteral("MTS_INDEX"), input,
                      Filled(kTextNoSuchInput, {{"Input", input},
                                                {"Count", QString::number(inputs)},
                                                {"Last", QString(QChar('A' + inputs - 1))}}));
    }
    return true;
}

bool Checker::Run()
{
    for (const ImportChecksTable& table : kTables)
        if (!CheckKeys(table) || !CheckRanges(table)) return false;
    for (const Reference& reference : kReferences)
        if (!CheckReference(reference)) return false;
    for (const RequiredValue& required : kRequiredValues)
        if (!CheckRequired(required)) return false;
    return CheckRadioAddresses() && CheckHopDevices() && CheckMeterInputs();
}

} // namespace

bool CheckImportedDatabase(colErreurs& errors)
{
    return Checker(errors).Run();
}

} // namespace ImportChecks
