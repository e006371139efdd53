// The demo network as the build makes it: written into a copy of the delivered database of the
// test's installation from the demo field, through the program's writers and readers. The file is
// sound, names no missing row, loads without an error record and comes out the same row for row
// when built twice; the network and the field name the same devices; every input has its paired
// meter; the readings span the days before the end and agree with what the field answers.
#include "app/demo/DemoNetwork.h"

#include "support/BuildPaths.h"
#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "drivers/RadioField.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"

#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// The end date handed to the writer in each Build. It is fixed, so the readings do not depend on
// the day the tests run. It is also the last reading instant, stored as 2026-12-14 00:00:00.
const QDateTime kEnd(QDate(2026, 12, 14), QTime(0, 0));
// Qt keeps connections in one registry by name. This name of its own keeps the checks' reads apart
// from the connection the program opens for itself.
const QString kConnection = QStringLiteral("demo-network-check");
// Dates are stored as text and compared as text in the queries, so an instant must be written in
// exactly this form to match LRS_DATE_CRE.
const QString kStoredForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Every row of the query, each value as text.
QList<QStringList> rowsOf(const QString& file, const QString& sql)
{
    // A failed open or query is recorded as a failure but does not stop the test; the caller then
    // gets an empty list.
    QList<QStringList> rows;
    {
        // The inner block ends the life of the query and the database handle before removeDatabase
        // runs; Qt warns and leaves queries unusable when a connection is removed while still in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        while (query.next()) {
            QStringList row;
            // A null becomes the text <null>, so that a row comparison tells it from an empty
            // string.
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
            rows.append(row);
        }
    }
    QSqlDatabase::removeDatabase(kConnection);
    return rows;
}

// Each test builds its own database file and compares it with a field loaded separately from the
// XML. Files are read through rowsOf over a plain SQLite connection, so the checks do not lean on
// the program's readers, except where a test loads the network on purpose.
class DemoNetworkTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, while TearDown still runs;
    // TearDown must therefore cope with a half-made set-up.
    void SetUp() override
    {
        mdlDatabaseFunctions::ResetState();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        ASSERT_TRUE(testsupport::installInstallationFiles());
        ASSERT_TRUE(testsupport::installEditionFiles());
        // The writer is not handed this object. It is the expected side of the comparisons, read
        // from the source tree's field description.
        field.SetFile(testsupport::sourceDir() + QStringLiteral("/data/field/demo-field.xml"));
        QString problem;
        ASSERT_TRUE(field.Load(problem)) << problem.toStdString();
    }
    void TearDown() override
    {
        // rowsOf removes its connection itself; for a name that is not registered this call does
        // nothing.
        QSqlDatabase::removeDatabase(kConnection);
        colErreurs errors;
        // The loading test leaves the program's connection open, so it is closed here. The error
        // list only satisfies the call and is not checked.
        mdlDatabaseFunctions::CloseDatabaseConnection(errors);
        mdlFunctions::ReleaseGlobalCollections();
        mdlDatabaseFunctions::ResetState();
    }

    // The demo network in a new copy of the delivered database, closed and copied under the name.
    QString Build(const QString& name)
    {
        // Each call starts from a newly installed database, so nothing a former Build wrote is
        // carried into the next one.
        const QString installed = testsupport::installDeliveredDatabase();
        colErreurs errors;
        EXPECT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        EXPECT_TRUE(demonetwork::WriteDemoNetwork(kEnd, errors)) << errors.GetString().toStdString();
        // The count is checked beside the returned results, so an error recorded during a call
        // that reports success fails the test too.
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        // The file is copied only once the program has closed it, so the copy is not taken from a
        // database still being written.
        EXPECT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
        const QString copy = testsupport::tempDir() + QLatin1Char('/') + name;
        // QFile::copy does not overwrite and returns false when the target exists, so an earlier
        // file of that name must go first.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(installed, copy));
        return copy;
    }

    static QList<QStringList> Rows(const QString& file, const QString& sql) { return rowsOf(file, sql); }
    // First column of the first row. With no row at all, value(0) falls back to an empty string,
    // which differs from both "0" and the <null> of a null value.
    static QString Value(const QString& file, const QString& sql)
    {
        return Rows(file, sql).value(0).value(0);
    }
    // Makes an SQL text literal. Apostrophes inside are not doubled, so the text must hold none.
    static QString Quoted(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

    // Every row of every table, in key order.
    static QList<QStringList> Dump(const QString& file)
    {
        QList<QStringList> dump;
        for (const QStringList& table : Rows(
                 file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
            // The table's name goes in as a row of its own, so an empty table still shows in the
            // dump and rows cannot pass for those of another table.
            dump.append({table.at(0)});
            // Ordering by rowid gives a fixed order without knowing each table's key; it needs
            // every table to have a rowid.
            dump += Rows(file, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.at(0)));
        }
        return dump;
    }

    // The addresses the database knows the field's devices by: a repeater the field gives a
    // temporary address under it; the hand-held viewers are no devices of the network.
    QString StoredAddressOf(const QString& address) const
    {
        // An empty answer means the field gives no temporary address, and the device's own one is
        // used. Upper case makes the result comparable with the UPPER() query and the sets below.
        const QString temporary = field.Held(address, QStringLiteral("TemporaryAddress"));
        return (temporary.isEmpty() ? address : temporary).toUpper();
    }
    QStringList NetworkAddresses() const
    {
        // These are the addresses as the field knows them, the form KindOf and NameOf are asked
        // with. They go through StoredAddressOf only where the database is compared.
        QStringList addresses{field.ModemAddress()};
        for (const QString& address : field.Addresses())
            if (field.KindOf(address) != QLatin1String("viewer")) addresses.append(address);
        return addresses;
    }
    QSet<QString> FieldAddresses() const
    {
        QSet<QString> addresses;
        for (const QString& address : NetworkAddresses())
            addresses.insert(StoredAddressOf(address));
        return addresses;
    }

    // Loaded once in SetUp. Measured values it answers depend on the test clock, so a test sets
    // the clock before asking for the value of an instant.
    drivers::RadioField field;
};

// Checks the file in two stages: first by plain SQL for damage and dangling references, then by
// loading the network through the program's own functions and looking at the errors they record.
TEST_F(DemoNetworkTest, IsSoundNamesNoMissingRowAndLoadsWithoutAnErrorRecord)
{
    const QString file = Build(QStringLiteral("demo.mdb"));
    EXPECT_EQ(Value(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // One rule: each non-null value of column in table must occur as key in target.
    struct Reference
    {
        const char* table;
        const char* column;
        const char* target;
        const char* key;
    };
    // Meters and result lists are checked against MODULES_FINAUX rather than EQUIPEMENTS, which is
    // stricter: a row hanging on a repeater or a gateway would fail.
    const Reference references[] = {
        {"EQUIPEMENTS", "EQP_SCT_ID", "SECTEURS", "SCT_ID"},
        {"EQUIPEMENTS", "EQP_TEQ_ID", "TYPES_EQUIPEMENT", "TEQ_ID"},
        {"EQUIPEMENTS", "EQP_COM_ID", "COMMUNES", "COM_ID"},
        {"EQUIPEMENTS", "EQP_STA_ID", "STATUTS_EQUIPEMENT", "STA_ID"},
        {"EQUIPEMENTS", "EQP_TRN_ID", "TOURNEES", "TRN_ID"},
        {"CONCENTRATEURS", "CCR_EQP_ID", "EQUIPEMENTS", "EQP_ID"},
        {"CONCENTRATEURS", "CCR_FMC_ID", "FAM_CONCENTRATEURS", "FMC_ID"},
        {"NODARRAS", "NQZ_EQP_ID", "EQUIPEMENTS", "EQP_ID"},
        {"NODARRAS", "NQZ_FMN_ID", "FAM_NODARRAS", "FMN_ID"},
        {"REPETEURS", "RPT_EQP_ID", "EQUIPEMENTS", "EQP_ID"},
        {"REPETEURS", "RPT_FMR_ID", "FAM_REPETEURS", "FMR_ID"},
        {"MODULES_FINAUX", "MFX_EQP_ID", "EQUIPEMENTS", "EQP_ID"},
        {"MODULES_FINAUX", "MFX_FMF_ID", "FAM_MOD_FINAUX", "FMF_ID"},
        {"MODULES_FINAUX", "MFX_EPL_ID", "EMPLACEMENTS", "EPL_ID"},
        {"MODULES_FINAUX", "MFX_ACCESS_LEVEL_ID", "ACCESS_LEVELS", "ACCES_LEVEL_ID"},
        {"MATERIELS", "MTS_MFX_EQP_ID", "MODULES_FINAUX", "MFX_EQP_ID"},
        {"MATERIELS", "MTS_STM_ID", "STATUTS_MATERIEL", "STM_ID"},
        {"MATERIELS", "MTS_TNG_ID", "TYPES_ENERGIE", "TNG_ID"},
        {"MATERIELS", "MTS_TRN_ID", "TOURNEES", "TRN_ID"},
        {"CHEMIN_RESEAU", "CHR_CCR_EQP_ID", "EQUIPEMENTS", "EQP_ID"},
        {"CHEMIN_RESEAU", "CHR_MFX_EQP_ID", "EQUIPEMENTS", "EQP_ID"},
        {"CHEMIN_REPETEUR", "CRP_EQP_ID", "EQUIPEMENTS", "EQP_ID"},
        {"CHEMIN_REPETEUR", "CRP_CHR_ID", "CHEMIN_RESEAU", "CHR_ID"},
        {"LISTES_DE_RESULTATS", "LRS_ID_EQUIPEMENT", "MODULES_FINAUX", "MFX_EQP_ID"},
        {"RESULTATS", "RES_LRS_ID", "LISTES_DE_RESULTATS", "LRS_ID"},
    };
    for (const Reference& r : references) {
        // The first entry becomes: count the EQUIPEMENTS rows whose EQP_SCT_ID is not null and is
        // not among the SCT_ID values of SECTEURS. Nulls are left out because a reference may be
        // unset.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND %2 NOT IN "
                                           "(SELECT %4 FROM %3)")
                                .arg(QLatin1String(r.table), QLatin1String(r.column), QLatin1String(r.target),
                                     QLatin1String(r.key));
        EXPECT_EQ(Value(file, sql), QStringLiteral("0")) << r.table << '.' << r.column;
        // Without this a column holding only nulls would pass the check above with nothing
        // examined. Each reference must be used by at least one row.
        EXPECT_NE(Value(file, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL")
                                  .arg(QLatin1String(r.table), QLatin1String(r.column))),
                  QStringLiteral("0"))
            << r.table << '.' << r.column << " names nothing";
    }

    // the network loads as the start-up loads it, with the paths of every parent
    colErreurs errors;
    // No path is given, as in Build: the program opens its own installed database, the one Build
    // filled and copied, not the copy named by file.
    ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
    // The collections must exist before the next call, which dereferences FlexGrids().
    mdlFunctions::CreateGlobalCollections();
    ASSERT_TRUE(mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors))
        << errors.GetString().toStdString();
    // Paths are loaded parent by parent, so both kinds of parent are walked: the concentrators
    // here and the hubs in the next loop.
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        EXPECT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(concentrator, errors));
    for (const auto& hub : mdlFunctions::Nodarras()->NewEnum())
        EXPECT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(hub, errors));
    // The same error list has gone through opening, loading and the path reads, so this one count
    // covers all of them.
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    // the modem, the two gateways and the box concentrator
    EXPECT_EQ(mdlFunctions::Concentrateurs()->Count(), 4);
    EXPECT_EQ(mdlFunctions::Nodarras()->Count(), 1);
}

// Both builds get the same end date and a fresh delivered database, so a value that changes from
// run to run would show up as a differing row.
TEST_F(DemoNetworkTest, BuiltTwiceIsTheSameRowForRow)
{
    const QList<QStringList> first = Dump(Build(QStringLiteral("first.mdb")));
    const QList<QStringList> second = Dump(Build(QStringLiteral("second.mdb")));
    // Guards against two dumps that agree because both are nearly empty. The table name rows count
    // here too.
    EXPECT_GT(first.size(), 1000);
    // Fatal, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(first.size(), second.size());
    // Stops at the first differing row, since one shifted row would make the rest differ as well.
    // The row number reported counts the table name rows.
    for (qsizetype i = 0; i < first.size(); ++i)
        ASSERT_EQ(first.at(i), second.at(i)) << "row " << i;
}

// Compares in both directions: each device of the field must be stored under its kind and name,
// and the database may hold no other. Then the addresses mentioned inside the field's own data
// must be stored ones.
TEST_F(DemoNetworkTest, TheNetworkAndTheFieldNameTheSameDevices)
{
    const QString file = Build(QStringLiteral("demo.mdb"));
    // each device of the field in the table of its kind, with its name
    struct Kind
    {
        const char* kind;
        const char* table;
        const char* key;
    };
    // The modem and the gateways share a table. Viewers need no entry because NetworkAddresses
    // leaves them out.
    const Kind kinds[] = {{"modem", "CONCENTRATEURS", "CCR_EQP_ID"},
                          {"gateway", "CONCENTRATEURS", "CCR_EQP_ID"},
                          {"hub", "NODARRAS", "NQZ_EQP_ID"},
                          {"repeater", "REPETEURS", "RPT_EQP_ID"},
                          {"module", "MODULES_FINAUX", "MFX_EQP_ID"}};
    for (const QString& address : NetworkAddresses()) {
        const QString kind = field.KindOf(address);
        const Kind* table = nullptr;
        for (const Kind& k : kinds)
            if (kind == QLatin1String(k.kind)) table = &k;
        // Fatal, because table is dereferenced next. A new kind of device in the field stops here
        // until it gets an entry in kinds.
        ASSERT_TRUE(table) << address.toStdString() << " is a " << kind.toStdString();
        // Expecting a list of exactly one row catches three cases at once: no row when the device
        // is missing or in another kind's table, a wrong name, and two rows when it is stored
        // twice. The stored address must already be in upper case to match.
        EXPECT_EQ(
            Rows(file, QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS INNER JOIN %1 ON %2 = EQP_ID WHERE "
                                      "EQP_ADRESSE_RADIO = %3")
                           .arg(QLatin1String(table->table), QLatin1String(table->key),
                                Quoted(StoredAddressOf(address)))),
            QList<QStringList>{{field.NameOf(address)}})
            << address.toStdString();
    }
    // no stored device the field does not have
    QSet<QString> stored;
    for (const QStringList& row :
         Rows(file, QStringLiteral("SELECT UPPER(EQP_ADRESSE_RADIO) FROM EQUIPEMENTS")))
        stored.insert(row.at(0));
    // Sets hide duplicates, but the one-row check above has already ruled those out for the
    // field's devices.
    EXPECT_EQ(stored, FieldAddresses());

    // what the field tells names stored devices: the pending alarms, the concentrators' network
    // tables with their relays, the gateways' alarm routes
    QStringList named;
    // The names are gathered in one list with repeats, since only membership in stored matters.
    for (const drivers::ModemAlarm& alarm : field.PendingAlarms())
        named.append(alarm.address);
    // Keeps the alarm part of the check from passing on an empty list.
    EXPECT_EQ(field.PendingAlarms().size(), 4);
    for (const QString& address : field.Addresses()) {
        for (const drivers::NetworkTableEntry& entry : field.NetworkTable(address))
            named << entry.address << entry.relays;
        // Each pair of devices is tried in turn, and HasAlarmRoute picks those that have a route.
        // A route is one text of addresses parted by spaces; empty parts are dropped so that a
        // double space does not yield an empty address.
        for (const QString& module : field.Addresses())
            if (field.HasAlarmRoute(address, module))
                named += field.AlarmRouteOf(address, module).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // These addresses are not put through StoredAddressOf, so a repeater with a temporary address
    // must be named by that address in the field's tables and routes.
    for (const QString& address : named)
        EXPECT_TRUE(stored.contains(address.toUpper())) << address.toStdString();
}

// Checks the list of inputs and their paired flag for each listed module, but weight and unit for
// input A only.
TEST_F(DemoNetworkTest, EveryInputHasAPairedMeterWithThePulseWeightOfTheField)
{
    const QString file = Build(QStringLiteral("demo.mdb"));
    // A pulse meter has the unit the pairing window gives it and the field's weight in that unit:
    // 2003 (the weight times 10^3 in cubic metres), a KEPL module's pulse profile 1000.
    struct Case
    {
        const char* address;
        const char* inputs;
        double weightA; // 0: the field gives none
        qint32 unitA;
    };
    // For 00052A100007 the check expects the single input A with weight 0.1 in unit 2003;
    // 00192A100002 has inputs A and B and neither weight nor unit, written as 0 and 0.
    const Case cases[] = {
        {"00162A100001", "AB", 10, 2003},    {"00192A100002", "AB", 0, 0},
        {"00222A100003", "A", 0, 0},         {"001E2A100005", "ABCD", 0, 0},
        {"003A2A100006", "A", 0, 0},         {"00052A100007", "A", 0.1, 2003},
        {"00302A100009", "ABCD", 100, 2003}, {"00292A10000C", "A", 0, 0},
        {"00602A100013", "ABCD", 1, 2003},   {"00672A100014", "AB", 10, 2003},
        {"00502A10000E", "A", 1, 1000},
    };
    for (const Case& c : cases) {
        // A bracketed subquery that stands for the module's equipment id, put into each of the
        // three queries below.
        const QString module =
            QStringLiteral("(SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1')")
                .arg(QLatin1String(c.address));
        // The input letters are joined in index order, so rows A and B give "AB". A missing, extra
        // or doubled meter changes the text.
        QString inputs;
        for (const QStringList& row :
             Rows(file, QStringLiteral(
                            "SELECT MTS_INDEX, MTS_APPAIRE FROM MATERIELS WHERE MTS_MFX_EQP_ID = %1 ORDER BY "
                            "MTS_INDEX")
                            .arg(module))) {
            inputs += row.at(0);
            EXPECT_EQ(row.at(1), QStringLiteral("1")) << c.address << ' ' << row.at(0).toStdString();
        }
        EXPECT_EQ(inputs, QLatin1String(c.inputs)) << c.address;
        // IFNULL turns an absent weight into 0, the table's mark for none. The inputs check above
        // tells that case from a missing meter row. The comparison allows for rounding, as 0.1 has
        // no exact binary form.
        EXPECT_DOUBLE_EQ(
            Value(file, QStringLiteral("SELECT IFNULL(MTS_POIDS_IMPULSION, 0) FROM MATERIELS WHERE "
                                       "MTS_MFX_EQP_ID = %1 AND MTS_INDEX = 'A'")
                            .arg(module))
                .toDouble(),
            c.weightA)
            << c.address;
        EXPECT_EQ(Value(file, QStringLiteral("SELECT IFNULL(MTS_EUD_ID, 0) FROM MATERIELS WHERE "
                                             "MTS_MFX_EQP_ID = %1 AND MTS_INDEX = 'A'")
                                  .arg(module))
                      .toInt(),
                  c.unitA)
            << c.address;
    }
    // every end module has its meters
    EXPECT_EQ(
        Value(file, QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX WHERE MFX_EQP_ID NOT IN (SELECT "
                                   "MTS_MFX_EQP_ID FROM MATERIELS)")),
        QStringLiteral("0"));
}

// First counts the instants for each module over the whole span, then compares sample values at
// three instants with the field's answers.
TEST_F(DemoNetworkTest, ReadingsSpanTheDaysBeforeTheEndAndAgreeWithTheField)
{
    const QString file = Build(QStringLiteral("demo.mdb"));
    // The expected instants come from the program's own function, so the number of readings a day
    // can change without touching this test. The code below needs at least eight of them.
    const QList<QDateTime> instants = demonetwork::ReadingInstants(kEnd);
    ASSERT_GE(instants.first().daysTo(instants.last()), 2);
    EXPECT_EQ(instants.last(), kEnd);
    // every module read at every instant
    const QList<QStringList> spans = Rows(
        file, QStringLiteral("SELECT EQP_ADRESSE_RADIO, COUNT(DISTINCT LRS_DATE_CRE), MIN(LRS_DATE_CRE), "
                             "MAX(LRS_DATE_CRE) FROM EQUIPEMENTS LEFT JOIN LISTES_DE_RESULTATS ON "
                             "LRS_ID_EQUIPEMENT = EQP_ID WHERE EQP_TEQ_ID = 2 GROUP BY EQP_ADRESSE_RADIO"));
    // The LEFT JOIN keeps a module without any stored reading as a row with count 0, so all 27
    // modules appear, the spare input included.
    EXPECT_EQ(spans.size(), 27);
    for (const QStringList& span : spans) {
        // the spare input has no sensor: its reads give nothing to store
        if (span.at(0) == QLatin1String("00372A100012")) {
            EXPECT_EQ(span.at(1), QStringLiteral("0"));
            continue;
        }
        // Compares the number of distinct instants with the first and the last one. DISTINCT is
        // needed because a module with several inputs has a list for each input at the same
        // instant.
        EXPECT_EQ(span.mid(1),
                  (QStringList{QString::number(instants.size()), instants.first().toString(kStoredForm),
                               kEnd.toString(kStoredForm)}))
            << span.at(0).toStdString();
    }

    // the value stored at an instant is what the field answers then
    struct Case
    {
        // The channel is the input letter stored with the result list; held is the name under
        // which the field keeps the same value. The two differ by module, as with A and Temp0.
        const char* address;
        const char* channel;
        const char* held;
    };
    const Case cases[] = {{"00162A100001", "A", "IndexA"}, {"00162A100001", "B", "IndexB"},
                          {"00302A100009", "C", "IndexC"}, {"00192A100002", "A", "Temp0"},
                          {"00222A100003", "A", "Value"},  {"003A2A100006", "A", "Value"}};
    // The first, the eighth and the last instant, so that a value that moves with time is compared
    // at the ends and in between.
    for (const QDateTime& instant : {instants.first(), instants.at(7), kEnd}) {
        // Must come before Held is asked: the field answers for the clock's present time, and the
        // stored value belongs to this instant.
        testsupport::clock().setNow(instant);
        for (const Case& c : cases) {
            const QString stored = Value(
                file,
                QStringLiteral(
                    "SELECT RES_VALEUR FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON RES_LRS_ID = "
                    "LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = EQP_ID WHERE "
                    "EQP_ADRESSE_RADIO = '%1' AND LRS_INDEX_MATERIEL = '%2' AND LRS_DATE_CRE = '%3'")
                    .arg(QLatin1String(c.address), QLatin1String(c.channel), instant.toString(kStoredForm)));
            // Both sides are compared as numbers, so a different spelling such as 1 and 1.0 does
            // not fail.
            EXPECT_DOUBLE_EQ(stored.toDouble(),
                             field.Held(QLatin1String(c.address), QLatin1String(c.held)).toDouble())
                << c.address << ' ' << c.channel << ' ' << instant.toString().toStdString();
        }
    }
}

TEST_F(DemoNetworkTest, TheFieldsLevelsAreTheMeasuredRadioLevels)
{
    const QString file = Build(QStringLiteral("demo.mdb"));
    for (const QString& address : field.Addresses()) {
        // The kind decides where the level is stored: a module's in its own network path, a
        // repeater's or a non-root hub's in the repeater rows of the paths. Other devices are not
        // compared here.
        const QString kind = field.KindOf(address);
        const QString level = QString::number(field.LevelOf(address));
        if (kind == QLatin1String("module")) {
            // Expects exactly one path for a module, with the field's level and its
            // CHR_RSSI_MAJ_MF flag set to 1.
            EXPECT_EQ(Rows(file, QStringLiteral(
                                     "SELECT CHR_RSSI_MF, CHR_RSSI_MAJ_MF FROM CHEMIN_RESEAU INNER JOIN "
                                     "EQUIPEMENTS ON CHR_MFX_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO = %1")
                                     .arg(Quoted(address))),
                      (QList<QStringList>{{level, QStringLiteral("1")}}))
                << address.toStdString();
        } else if (kind == QLatin1String("repeater") ||
                   (kind == QLatin1String("hub") && !field.IsRootHub(address))) {
            // A repeater can stand in the paths of several modules, so it may have many rows, and
            // each must carry the same level.
            for (const QStringList& hop :
                 Rows(file, QStringLiteral(
                                "SELECT CRP_RSSI FROM CHEMIN_REPETEUR INNER JOIN EQUIPEMENTS ON CRP_EQP_ID = "
                                "EQP_ID WHERE EQP_ADRESSE_RADIO = %1")
                                .arg(Quoted(address))))
                EXPECT_EQ(hop.at(0), level) << address.toStdString();
        }
    }
}

// A gateway's modules stand in its table with the indexes its E2PROM 3 gives them; a module of
// any other parent is in no table. Each gateway holds the numbers and the service server the
// field's gateway holds.
TEST_F(DemoNetworkTest, TheGatewaysHoldTheTablesNumbersAndServersOfTheFieldsGateways)
{
    const QString file = Build(QStringLiteral("demo.mdb"));
    struct Module
    {
        const char* name;
        const char* table; // MFX_CONF_MAJ, MFX_ID_EQUIPEMENT
    };
    // "1 0001" is the flag 1, a space and the index 0001. "0 " is the flag 0, a space and nothing,
    // for a module whose index is null or empty.
    const Module modules[] = {
        {"Meter School", "1 0001"}, {"Boiler room", "1 0002"}, {"Meter Plant", "1 0003"},
        {"Meter Farm", "1 0004"},   {"Cellar", "1 0005"},      {"Oven", "1 0006"},
        {"Meter Reef", "1 0007"},   {"Meter Church", "0 "},    {"Meter Harbour", "0 "},
    };
    for (const Module& m : modules)
        EXPECT_EQ(Value(file, QStringLiteral("SELECT MFX_CONF_MAJ || ' ' || COALESCE(MFX_ID_EQUIPEMENT, '') "
                                             "FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS ON MFX_EQP_ID = "
                                             "EQP_ID WHERE EQP_NOM = %1")
                                  .arg(Quoted(QLatin1String(m.name)))),
                  QLatin1String(m.table))
            << m.name;
    // the first upload's indexes of the South gateway start at 0001 too
    EXPECT_EQ(
        Value(file, QStringLiteral("SELECT MIN(MFX_ID_EQUIPEMENT) FROM MODULES_FINAUX INNER JOIN "
                                   "CHEMIN_RESEAU ON CHR_MFX_EQP_ID = MFX_EQP_ID INNER JOIN EQUIPEMENTS "
                                   "ON CHR_CCR_EQP_ID = EQP_ID WHERE EQP_NOM = 'Gateway South'")),
        QStringLiteral("0001"));

    // In SQLite joining a null with || makes the whole result null, so each of the nine columns is
    // first turned into an empty text. The bars keep the columns apart, so a value in the wrong
    // column shows.
    const QString columns = QStringLiteral(
        "COALESCE(CCR_NUM_GSM, '') || '|' || COALESCE(CCR_CODE_PIN, '') || '|' || COALESCE(CCR_NUM_1, '') || "
        "'|' || COALESCE(CCR_NUM_2, '') || '|' || COALESCE(CCR_NUM_3, '') || '|' || COALESCE(CCR_APN_SS, '') "
        "|| '|' || COALESCE(CCR_IPA_SS, '') || '|' || COALESCE(CCR_IPP_SS, '') || '|' || "
        "COALESCE(CCR_ID_TQ, '')");
    const auto gateway = [&](const char* name) {
        return Value(file,
                     QStringLiteral("SELECT %1 FROM CONCENTRATEURS INNER JOIN EQUIPEMENTS ON CCR_EQP_ID = "
                                    "EQP_ID WHERE EQP_NOM = %2")
                         .arg(columns, Quoted(QLatin1String(name))));
    };
    // The two bars in a row after the second number stand for an empty CCR_NUM_3.
    EXPECT_EQ(
        gateway("Gateway North"),
        QStringLiteral("+33612345678|3947|+33698765432|0612345678||internet|192.168.010.020|08080|NORTH01"));
    // Nine empty columns leave the eight bars between them. A gateway that is not stored would
    // give an empty string instead, so this also proves that the row exists.
    EXPECT_EQ(gateway("Gateway South"), QStringLiteral("||||||||"));
}

} // namespace

namespace {

// The build's own file, as the run script lays it: sound, with the field's devices and readings.
TEST(DemoDatabaseTest, TheBuildsFileIsTheDemoNetwork)
{
    // This file is read in place and not rebuilt, so the fixture and its set-up are not needed.
    const QString file = testsupport::demoDatabasePath();
    // Fatal, because SQLite by default creates a missing file when opening it, which would leave
    // an empty database at the build's path.
    ASSERT_TRUE(QFile::exists(file));
    auto value = [&](const QString& sql) { return rowsOf(file, sql).value(0).value(0); };
    EXPECT_EQ(value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS")), QStringLiteral("41"));
    // One fewer than the 27 modules: the spare input without a sensor has no stored list.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT LRS_ID_EQUIPEMENT) FROM LISTES_DE_RESULTATS")),
              QStringLiteral("26"));
}

} // namespace
