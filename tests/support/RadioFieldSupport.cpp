#include "RadioFieldSupport.h"

#include "TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "database/Command.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>

namespace testsupport {

namespace {

CommandParameters bind(std::initializer_list<std::pair<qint32, QVariant>> values)
{
    Command command;
    for (const auto& [type, value] : values)
        mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("P"), type, adParamInput, value);
    return command.Parameters;
}

bool exec(const QString& sql, const CommandParameters& parameters, colErreurs& errors)
{
    return mdlDatabaseFunctions::ExecuteQueryString(sql, errors, nullptr, &parameters);
}

bool scalar(const QString& sql, const CommandParameters& parameters, QVariant& value, colErreurs& errors)
{
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs, &parameters)) return false;
    if (rs.Eof()) return false;
    value = rs.Fields(0);
    return true;
}

// The family tables of each kind: the family id column of the parameter table, which carries the
// family byte as "VALOCTET".
struct KindTables
{
    const char* kind;
    qint32 equipmentType;
    const char* familyQuery;
};

constexpr KindTables kKinds[] = {
    {"modem", 1,
     "SELECT PFC_FMC_ID FROM PARAM_FAM_CONCENTRATEURS WHERE PFC_CODE = 'VALOCTET' AND PFC_VALUE = ?"},
    {"gateway", 1,
     "SELECT PFC_FMC_ID FROM PARAM_FAM_CONCENTRATEURS WHERE PFC_CODE = 'VALOCTET' AND PFC_VALUE = ?"},
    {"hub", 4, "SELECT QFX_FMN_ID FROM PARAM_FAM_NODARRAS WHERE QFX_CODE = 'VALOCTET' AND QFX_VALUE = ?"},
    {"repeater", 3,
     "SELECT PFR_FMR_ID FROM PARAM_FAM_REPETEURS WHERE PFR_CODE = 'VALOCTET' AND PFR_VALUE = ?"},
    {"module", 2,
     "SELECT PFF_FMF_ID FROM PARAM_FAM_MOD_FINAUX WHERE PFF_CODE = 'VALOCTET' AND PFF_VALUE = ?"},
};

const KindTables* tablesOf(const QString& kind)
{
    for (const KindTables& entry : kKinds)
        if (kind == QLatin1String(entry.kind)) return &entry;
    return nullptr;
}

class FieldWriter
{
public:
    FieldWriter(const drivers::RadioField& field, colErreurs& errors) : m_field(field), m_errors(errors) {}

    bool device(const QString& address)
    {
        const KindTables* tables = tablesOf(m_field.KindOf(address));
        QVariant family;
        if (!tables || !scalar(QString::fromLatin1(tables->familyQuery), bind({{adChar, address.mid(2, 2)}}),
                               family, m_errors))
            return fail(QStringLiteral("no family for ") + address);
        QString name = m_field.NameOf(address);
        if (name.isEmpty()) name = address;
        if (!exec(QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, "
                                 "EQP_TRN_ID, EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, ?, 1, 1, 1, ?, ?)"),
                  bind({{adInteger, tables->equipmentType}, {adChar, address}, {adChar, name}}), m_errors))
            return false;
        QVariant id;
        if (!scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS"), {}, id, m_errors)) return false;
        m_ids.insert(address, id.toInt());
        const CommandParameters keys = bind({{adInteger, id}, {adInteger, family}});
        switch (tables->equipmentType) {
        case 1:
            return exec(
                QStringLiteral(
                    "INSERT INTO CONCENTRATEURS (CCR_EQP_ID, CCR_FMC_ID, CCR_MODE) VALUES (?, ?, 'SMS')"),
                keys, m_errors);
        case 2:
            return exec(QStringLiteral("INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, "
                                       "MFX_ACCESS_LEVEL_ID) VALUES (?, ?, 1, 2)"),
                        keys, m_errors);
        case 3:
            return exec(QStringLiteral("INSERT INTO REPETEURS (RPT_EQP_ID, RPT_FMR_ID) VALUES (?, ?)"), keys,
                        m_errors);
        default:
            return exec(
                QStringLiteral("INSERT INTO NODARRAS (NQZ_EQP_ID, NQZ_FMN_ID, NQZ_ROLE) VALUES (?, ?, ?)"),
                keys + bind({{adInteger, m_field.IsRootHub(address) ? 1 : 0}}), m_errors);
        }
    }

    // An end module's path carries its route; a relay's own path ends at no equipment and has
    // the relay as its one hop.
    bool path(const QString& address)
    {
        const QString parent = m_field.ParentOf(address);
        if (parent.isEmpty() || !m_ids.contains(parent)) return true;
        const QString kind = m_field.KindOf(address);
        const bool relay = kind == QLatin1String("repeater") || kind == QLatin1String("hub");
        const QVariant end = relay ? QVariant() : QVariant(m_ids.value(address));
        if (!exec(QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF) "
                                 "VALUES (?, ?, ?)"),
                  bind({{adInteger, m_ids.value(parent)},
                        {adInteger, end},
                        {adDouble, relay ? 0 : m_field.LevelOf(address)}}),
                  m_errors))
            return false;
        QVariant pathId;
        if (!scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU"), {}, pathId, m_errors))
            return false;
        const QStringList hops = relay ? QStringList{address} : m_field.RouteOf(address);
        for (qsizetype level = 0; level < hops.size(); ++level) {
            if (!exec(QStringLiteral(
                          "INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_NIVEAU, CRP_RSSI) "
                          "VALUES (?, ?, ?, ?)"),
                      bind({{adInteger, m_ids.value(hops.at(level))},
                            {adInteger, pathId},
                            {adInteger, qint32(level + 1)},
                            {adDouble, m_field.LevelOf(hops.at(level))}}),
                      m_errors))
                return false;
        }
        return true;
    }

private:
    bool fail(const QString& text)
    {
        m_errors.Add(1, text, QStringLiteral("RadioFieldSupport"), QStringLiteral("writeDemoFieldToDatabase"),
                     QString(), false);
        return false;
    }

    const drivers::RadioField& m_field;
    colErreurs& m_errors;
    QHash<QString, qint32> m_ids;
};

// Every test starts from a field that names no file and sleeps no latency, so nothing a test did
// to the process's field reaches the next one.
const bool kFieldReset = atEveryTestStart([] {
    const std::shared_ptr<drivers::RadioField> field = drivers::RadioField::Instance();
    field->SetFile(QString());
    field->SetLatency(0);
});

} // namespace

QString fieldFilePath()
{
    return mdlMain::GetInstallFolder() + QLatin1Char('/') + QLatin1String(drivers::RadioField::kFileName);
}

QByteArray demoFieldText()
{
    return readFile(sourceDir() + QStringLiteral("/data/field/demo-field.xml"));
}

std::shared_ptr<drivers::RadioField> installField(const QByteArray& content)
{
    const std::shared_ptr<drivers::RadioField> field = drivers::RadioField::Instance();
    field->SetFile(writeFile(fieldFilePath(), content));
    field->SetLatency(0);
    return field;
}

std::shared_ptr<drivers::RadioField> installDemoField()
{
    const QByteArray text = demoFieldText();
    if (text.isEmpty()) ADD_FAILURE() << "the demo field is missing from data/field";
    return installField(text);
}

bool writeDemoFieldToDatabase(colErreurs& errors, bool withModem)
{
    return writeFieldToDatabase(sourceDir() + QStringLiteral("/data/field/demo-field.xml"), errors,
                                withModem);
}

bool writeFieldToDatabase(const QString& fieldFile, colErreurs& errors, bool withModem)
{
    drivers::RadioField field;
    field.SetFile(fieldFile);
    QString problem;
    if (!field.Load(problem)) {
        errors.Add(53, problem, QStringLiteral("RadioFieldSupport"),
                   QStringLiteral("writeDemoFieldToDatabase"), QString(), false);
        return false;
    }
    FieldWriter writer(field, errors);
    QStringList addresses = field.Addresses();
    if (withModem) addresses.prepend(field.ModemAddress());
    // Concentrators and relays first, so every path finds the rows it names.
    std::stable_sort(addresses.begin(), addresses.end(), [&](const QString& a, const QString& b) {
        return (field.KindOf(a) == QLatin1String("module")) < (field.KindOf(b) == QLatin1String("module"));
    });
    for (const QString& address : addresses)
        if (!writer.device(address)) return false;
    for (const QString& address : addresses)
        if (!writer.path(address)) return false;
    return true;
}

bool installEditionFiles()
{
    QDir().mkpath(platform::programFolder());
    for (const char* name : {"rivloKEPL.xml", "rivloNBX2.xml", "rivlo.xml"}) {
        const QString target = platform::programFile(QLatin1String(name));
        QFile::remove(target);
        if (!QFile::copy(sourceDir() + QStringLiteral("/data/frames/") + QLatin1String(name), target))
            return false;
    }
    return true;
}

} // namespace testsupport
