// mdlImportExportXML: the mapping of the interchanged tables and the interchange DTD.
#include "interchange/mdlImportExportXML.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "model/clsXMLElement.h"
#include "model/colXMLElements.h"
#include "platform/VbError.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

namespace mdlImportExportXML {

namespace {

const QString kModule = QStringLiteral("mdlImportExportXML");
constexpr qint32 kTextInvalidPath = 5020;
constexpr int kFileAccessError = 75; // "Path/File access error"

// Whether a descriptor's query reads every column ("SELECT *") or the mapped ones only.
enum QueryColumns { kListed, kAll };

// One interchanged table: the file's names, the database table, and the columns written as
// attributes and as child elements, each list in the file's order.
struct InterchangeTable
{
    const char* tableElement;
    const char* rowElement;
    const char* databaseTable;
    QueryColumns columns;
    const char* attributes;
    const char* children;
};

// In the order the export writes them. The DTD declares four more tables (BUBBLEUP_CONFIGS,
// BUBBLEUP_EQUIPEMENTS, TYPES_ENCODER, ENCODER_UNITS) and the child EQP_NEXT, which nothing
// carries.
const InterchangeTable kTables[] = {
    {"TYPES_EQUIPEMENT", "TYPE_EQUIPEMENT", "TYPES_EQUIPEMENT", kListed, "TEQ_ID", "TEQ_LIBELLE"},
    {"STATUTS_EQUIPEMENT", "STATUT_EQUIPEMENT", "STATUTS_EQUIPEMENT", kListed, "STA_ID", "STA_LIBELLE"},
    {"STATUTS_MATERIEL", "STATUT_MATERIEL", "STATUTS_MATERIEL", kListed, "STM_ID", "STM_LIBELLE"},
    {"SECTEURS", "SECTEUR", "SECTEURS", kListed, "SCT_ID",
     "SCT_LIBELLE,SCT_COMM,SCT_USER_EXPORT,SCT_DATE_EXPORT,SCT_USER_IMPORT,"
     "SCT_DATE_IMPORT"},
    {"COMMUNES", "COMMUNE", "COMMUNES", kListed, "COM_ID", "COM_LIBELLE"},
    {"EMPLACEMENTS", "EMPLACEMENT", "EMPLACEMENTS", kListed, "EPL_ID", "EPL_LIBELLE"},
    {"POIDS_IMPULSIONS", "POIDS_IMPULSION", "POIDS_IMPULSION", kAll, "POI_ID", "POI_VALEUR,POI_TYPE"},
    {"FAMS_REPETEURS", "FAM_REPETEURS", "FAM_REPETEURS", kListed, "FMR_ID", "FMR_LIBELLE,FMR_COMM"},
    {"PARAMS_FAM_REPETEURS", "PARAM_FAM_REPETEUR", "PARAM_FAM_REPETEURS", kListed, "PFR_ID,PFR_FMR_ID",
     "PFR_CODE,PFR_LIBELLE,PFR_TYPE,PFR_VALUE"},
    {"FAMS_MOD_FINAUX", "FAM_MOD_FINAUX", "FAM_MOD_FINAUX", kListed, "FMF_ID", "FMF_LIBELLE,FMF_COMM"},
    {"PARAMS_FAM_MOD_FINAUX", "PARAM_FAM_MOD_FINAUX", "PARAM_FAM_MOD_FINAUX", kListed, "PFF_ID,PFF_FMF_ID",
     "PFF_CODE,PFF_LIBELLE,PFF_TYPE,PFF_VALUE"},
    {"EQUIPEMENTS", "EQUIPEMENT", "EQUIPEMENTS", kListed,
     "EQP_ID,EQP_SCT_ID,EQP_TEQ_ID,EQP_COM_ID,EQP_STA_ID,EQP_TRN_ID",
     "EQP_ADRESSE_RADIO,EQP_NOM,EQP_NUM_VOIE,EQP_ADRESSE,EQP_CODE_POSTAL,EQP_X_GPS,"
     "EQP_Y_GPS,EQP_COMM,EQP_DATE_CRE,EQP_DATE_MODIF,EQP_USER_CRE,EQP_USER_MODIF,"
     "EQP_SDP_INIT_SEARCH,EQP_SDP_F_MIN_QoS,EQP_SDP_F_MAX_TRY,EQP_SDP_F_RSSI_STEP,"
     "EQP_SDP_U_MIN_QoS,EQP_SDP_U_MAX_TRY,EQP_SDP_U_RSSI_STEP,EQP_SDP_MAX_HOP,"
     "EQP_SDP_MAX_ROUT_DEV,EQP_SDP_CHK_ALIVE_PER,EQP_SDP_CLS_DEVICE,EQP_SDP_MAJ,"
     "EQP_SDP_DATE_MAJ"},
    {"HISTORIQUES", "HISTORIQUE", "HISTORIQUES", kListed, "HIS_ID,HIS_EQP_ID", "HIS_ADRESSE_RADIO,HIS_DATE"},
    {"CONCENTRATEURS", "CONCENTRATEUR", "CONCENTRATEURS", kListed, "CCR_EQP_ID,CCR_FMC_ID",
     "CCR_NUM_GSM,CCR_CODE_PIN,CCR_NUM_1,CCR_NUM_2,CCR_NUM_3,CCR_NUM_4,CCR_NUM_5,"
     "CCR_NUM_6,CCR_NUM_7,CCR_NUM_8,CCR_NUM_CLIENT,CCR_DESCRIPTION,CCR_MAJ,"
     "CCR_DATE_MAJ,CCR_ALARME,CCR_APN_SS,CCR_APN_SM,CCR_IPA_SS,CCR_IPA_SM,CCR_IPP_SS,"
     "CCR_IPP_SM,CCR_USR_SS,CCR_USR_SM,CCR_PSW_SS,CCR_PSW_SM,CCR_ID_TQ,CCR_MODE"},
    {"NODARRAS", "NODARRA", "NODARRAS", kAll, "NQZ_EQP_ID,NQZ_FMN_ID",
     "NQZ_CODE,NQZ_COUR,NQZ_NIVEAU,NQZ_PORTE,NQZ_PORTE_INT,NQZ_INTERN_RSSI,"
     "NQZ_INT_RSSI_MAJ,NQZ_DATE_RSSI_MAJ,NQZ_CONF_MAJ,NQZ_DATE_CONF_MAJ,NQZ_OP_MODE,"
     "NQZ_TPR_ID,NQZ_TCD_ID,NQZ_FRIENDLY_NAME,NQZ_LECTURE_PERIODE,NQZ_LECTURE_HEURE,"
     "NQZ_LECTURE_JOUR,NQZ_START_LECTURE_DATE,NQZ_DESCRIPTION,NQZ_MAJ,NQZ_DATE_MAJ,"
     "NQZ_ROLE"},
    {"ZENTORS", "ZENTOR", "ZENTORS", kAll, "", "ZQK_RADIO_ADDRESS,ZQK_REFERENCE"},
    {"MODULES_FINAUX", "MODULE_FINAL", "MODULES_FINAUX", kAll,
     "MFX_EQP_ID,MFX_FMF_ID,MFX_EPL_ID,MFX_ACCESS_LEVEL_ID",
     "MFX_CODE,MFX_COUR,MFX_NIVEAU,MFX_PORTE,MFX_PORTE_INT,MFX_INTERN_RSSI,"
     "MFX_INT_RSSI_MAJ,MFX_DATE_RSSI_MAJ,MFX_CONF_MAJ,MFX_DATE_CONF_MAJ,"
     "MFX_ID_EQUIPEMENT,MFX_APERE,MFX_DATE_APERAGE,MFX_OP_MODE,MFX_NB_TOU_BUCKETS,"
     "MFX_TOU_BUCKET_N1,MFX_TOU_BUCKET_N2,MFX_TOU_BUCKET_N3,MFX_TOU_BUCKET_N4,"
     "MFX_TOU_BUCKET_N5,MFX_TOU_BUCKET_N6,MFX_RSSI,MFX_PROFILE,"
     "MFX_ALARMS_TIME_AFFECTATION,MFX_FRIENDLY_NAME,MFX_ALARM_STATUS,"
     "MFX_DATALOG_PERIOD,MFX_DATALOG_START_HOUR,MFX_DATALOG_START_MINUTE,"
     "MFX_DATALOG_DAY,MFX_DATALOG_TIME"},
    {"MATERIELS", "MATERIEL", "MATERIELS", kListed,
     "MTS_ID,MTS_MFX_EQP_ID,MTS_EPL_ID,MTS_MMA_ID,MTS_TNG_ID,MTS_CIV_ID,MTS_TRN_ID,MTS_STM_ID,MTS_COM_ID,MTS_"
     "TEN_ID,MTS_EUD_ID",
     "MTS_REF,MTS_LIBELLE,MTS_INDEX,MTS_NUM_VOIE,MTS_ADRESSE,MTS_CODE_POSTAL,MTS_COMM,"
     "MTS_CODE,MTS_COUR,MTS_NIVEAU,MTS_PORTE,MTS_PORTE_INT,MTS_X_GPS,MTS_Y_GPS,"
     "MTS_APPAIRE,MTS_DATE_APPAIRAGE,MTS_TEL,MTS_NOM_ABONNE,MTS_POIDS_IMPULSION,"
     "MTS_COURRIER_DEPOSE,MTS_INCIDENT,MTS_DATE_CRE,MTS_DATE_MODIF,MTS_USER_CRE,"
     "MTS_USER_MODIF,MTS_ELECTROVANNE,MTS_ELECTROVANNE_GAZ,MTS_ORDER_NUMBER,"
     "ZQK_RADIO_ADDRESS,ZQK_NB_REPETEURS,ZQK_REPEATER_1,ZQK_REPEATER_2,ZQK_REPEATER_3,"
     "MTS_ZQK_INDEX"},
    {"REPETEURS", "REPETEUR", "REPETEURS", kListed, "RPT_EQP_ID,RPT_FMR_ID",
     "RPT_CODE,RPT_COUR,RPT_NIVEAU,RPT_PORTE,RPT_PORTE_INT,RPT_INTERN_RSSI,"
     "RPT_INT_RSSI_MAJ,RPT_DATE_RSSI_MAJ,RPT_ID_EQUIPEMENT,RPT_FRIENDLY_NAME"},
    {"CHEMINS_RESEAUX", "CHEMIN_RESEAU", "CHEMIN_RESEAU", kListed, "CHR_ID,CHR_CCR_EQP_ID,CHR_MFX_EQP_ID",
     "CHR_RSSI_MF,CHR_RSSI_MAJ_MF,CHR_DATE_RSSI_MAJ_MF"},
    {"CHEMINS_REPETEURS", "CHEMIN_REPETEUR", "CHEMIN_REPETEUR", kListed, "CRP_EQP_ID,CRP_CHR_ID",
     "CRP_RSSI,CRP_RSSI_MAJ,CRP_DATE_RSSI_MAJ,CRP_NIVEAU"},
    {"FAMS_CONCENTRATEURS", "FAM_CONCENTRATEURS", "FAM_CONCENTRATEURS", kListed, "FMC_ID",
     "FMC_LIBELLE,FMC_COMM"},
    {"PARAMS_FAM_CONCENTRATEURS", "PARAM_FAM_CONCENTRATEUR", "PARAM_FAM_CONCENTRATEURS", kListed,
     "PFC_ID,PFC_FMC_ID", "PFC_CODE,PFC_LIBELLE,PFC_TYPE,PFC_VALUE"},
    {"FAMS_NODARRAS", "FAM_NODARRAS", "FAM_NODARRAS", kListed, "FMN_ID", "FMN_LIBELLE,FMN_COMM"},
    {"PARAMS_FAM_NODARRAS", "PARAM_FAM_NODARRA", "PARAM_FAM_NODARRAS", kListed, "QFX_ID,QFX_FMN_ID",
     "QFX_CODE,QFX_LIBELLE,QFX_TYPE,QFX_VALUE"},
    {"TOURNEES", "TOURNEE", "TOURNEES", kListed, "TRN_ID",
     "TRN_LIBELLE,TRN_EXPORT,TRN_USER_EXPORT,TRN_DATE_EXPORT,TRN_USER_IMPORT,"
     "TRN_DATE_IMPORT"},
    {"CIVILITES", "CIVILITE", "CIVILITES", kListed, "CIV_ID", "CIV_LIBELLE"},
    {"TYPES_ENERGIE", "TYPE_ENERGIE", "TYPES_ENERGIE", kListed, "TNG_ID", "TNG_LIBELLE"},
    {"MODELES_MATERIEL", "MODELE_MATERIEL", "MODELES_MATERIEL", kListed, "MMA_ID", "MMA_LIBELLE"},
    {"ACCESS_LEVELS", "ACCESS_LEVEL", "ACCESS_LEVELS", kAll, "ACCES_LEVEL_ID",
     "ACCES_LEVEL_LIBELLE,RADIO_RANGE,SIGNAL_ATTENUATION"},
};

QStringList Names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString QueryOf(const InterchangeTable& table)
{
    const QString from = QStringLiteral(" FROM ") + QLatin1String(table.databaseTable);
    if (table.columns == kAll) return QStringLiteral("SELECT *") + from;
    const QStringList columns = Names(table.attributes) + Names(table.children);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + from;
}

bool AddNames(XmlNameList& list, const char* names, vb::Err& err)
{
    for (const QString& name : Names(names))
        if (!list.Add(name, name, 0, &err)) return false;
    return true;
}

// The DTD is kept with the program (data/interchange): its lines as stored, without line ends.
bool DtdLines(QStringList& lines, vb::Err& err)
{
    QFile resource(QStringLiteral(":/interchange/interchange.dtd"));
    if (!resource.open(QIODevice::ReadOnly)) {
        err.raise(vb::errFileNotFound, QStringLiteral("The interchange DTD is missing from the program."));
        return false;
    }
    lines = QString::fromLatin1(resource.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return true;
}

} // namespace

bool InitXMLElements(colXMLElements& elements, colErreurs& errors)
{
    vb::Err err;
    for (const InterchangeTable& table : kTables) {
        const colXMLElements::Ptr element = elements.Add(QueryOf(table), QLatin1String(table.tableElement),
                                                         QLatin1String(table.rowElement), &err);
        if (!element || !AddNames(*element->colAttributes, table.attributes, err) ||
            !AddNames(*element->colElements, table.children, err)) {
            errors.AddRuntime(err, kModule, QStringLiteral("InitXMLElements"));
            return false;
        }
    }
    return true;
}

bool XMLDtdText(QByteArray& text, vb::Err& err)
{
    QStringList lines;
    if (!DtdLines(lines, err)) return false;
    text.clear();
    for (const QString& line : lines)
        text += line.toLatin1() + "\r\n";
    return true;
}

bool WriteXMLDtd(const QString& path, colErreurs& errors)
{
    const QString procedure = QStringLiteral("WriteXMLDtd");
    if (path.isEmpty()) {
        errors.Add(0, mdlResources::GetResString(kTextInvalidPath), kModule, procedure, NowText());
        return false;
    }
    vb::Err err;
    QByteArray text;
    if (!XMLDtdText(text, err)) {
        errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    // Written whole or not at all: an earlier DTD stays as it was when the disk is full.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    QString reason;
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && platform::writeAll(file, text, reason) &&
        file.commit())
        return true;
    if (reason.isEmpty()) reason = file.errorString();
    file.cancelWriting();
    err.raise(kFileAccessError, vb::errorDescription(kFileAccessError) + QStringLiteral(" '") + path +
                                    QStringLiteral("': ") + reason);
    errors.AddRuntime(err, kModule, procedure);
    return false;
}

QString GetDtdPath()
{
    return mdlMain::GetInstallFolder() + QStringLiteral("/OrvalisMonitor") + mdlMain::GetVersion(false) +
           QStringLiteral(".dtd");
}

} // namespace mdlImportExportXML

namespace mdlImportExportXML {

QString GetDtdUri()
{
    return QString::fromLatin1(QUrl::fromLocalFile(GetDtdPath()).toEncoded());
}

} // namespace mdlImportExportXML
