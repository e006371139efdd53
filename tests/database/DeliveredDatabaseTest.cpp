/*
 * Opens the database through the fixture and queries it with SQL to pin down its schema and the
 * rows it must start with. The schema test compares table names and column types, the next ones
 * count reference rows and pairing parameters, and the last loads the four family kinds with their
 * parameters and cross-checks them in memory. SetUp opens the database before a test body runs,
 * and the tests read without writing, so none depends on another.
 */
#include "DatabaseFixture.h"

#include "platform/Vb.h"

#include <QMap>
#include <QSet>

using dbtest::DatabaseTest;

namespace {

// One family row with its parameter rows folded into two maps keyed by the same codes.
// QMap::insert replaces an existing key, so if a code came twice for a family only the later row
// would remain.
struct Family
{
    int id = 0;
    QString label;
    QMap<QString, QString> values; // code -> value
    QMap<QString, QString> types;  // code -> type name
};

} // namespace

class DeliveredDatabase : public DatabaseTest
{
protected:
    // The base set-up has to run before Open. A failed ASSERT here is fatal in GoogleTest, which
    // then skips the test body, so no test queries a database that didn't open.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(Open());
    }

    // The families of one kind with their parameters.
    QList<Family> Families(const QString& table, const QString& prefix, const QString& paramTable,
                           const QString& paramPrefix)
    {
        QList<Family> families;
        // Table and column names can't be bound as SQL parameters, so they are pasted into the
        // text: prefix FMC with table FAM_CONCENTRATEURS gives SELECT FMC_ID, FMC_LIBELLE FROM
        // FAM_CONCENTRATEURS ORDER BY FMC_ID.
        Recordset rs =
            Query(QStringLiteral("SELECT %1_ID, %1_LIBELLE FROM %2 ORDER BY %1_ID").arg(prefix, table));
        for (; !rs.Eof(); rs.MoveNext()) {
            Family f;
            f.id = rs.Fields(0).toInt();
            f.label = rs.Fields(1).toString();
            // The column that points to the family joins both prefixes: PFC and FMC give
            // PFC_FMC_ID. This runs one query per family while the outer recordset stays on its
            // row.
            Recordset p = Query(QStringLiteral("SELECT %1_CODE, %1_VALUE, %1_TYPE FROM %2 WHERE %1_%3_ID = ?")
                                    .arg(paramPrefix, paramTable, prefix),
                                {Param(adInteger, f.id)});
            for (; !p.Eof(); p.MoveNext()) {
                f.values.insert(p.Fields(0).toString(), p.Fields(1).toString());
                f.types.insert(p.Fields(0).toString(), p.Fields(2).toString());
            }
            families.append(f);
        }
        return families;
    }
};

TEST_F(DeliveredDatabase, HoldsTheThirtyThreeTablesWithOnlyTheFiveKinds)
{
    // The list must stay in alphabetical order, because the query sorts by name and QStringList
    // equality compares position by position. A new table goes at its sorted place, not at the
    // end.
    const QStringList expected = {
        QStringLiteral("ACCESS_LEVELS"),
        QStringLiteral("CHEMIN_REPETEUR"),
        QStringLiteral("CHEMIN_RESEAU"),
        QStringLiteral("CIVILITES"),
        QStringLiteral("COMMUNES"),
        QStringLiteral("CONCENTRATEURS"),
        QStringLiteral("EMPLACEMENTS"),
        QStringLiteral("EQUIPEMENTS"),
        QStringLiteral("FAM_CONCENTRATEURS"),
        QStringLiteral("FAM_MOD_FINAUX"),
        QStringLiteral("FAM_NODARRAS"),
        QStringLiteral("FAM_REPETEURS"),
        QStringLiteral("HISTORIQUES"),
        QStringLiteral("LISTES_DE_RESULTATS"),
        QStringLiteral("MATERIELS"),
        QStringLiteral("MODELES_MATERIEL"),
        QStringLiteral("MODULES_FINAUX"),
        QStringLiteral("NODARRAS"),
        QStringLiteral("PARAM_FAM_CONCENTRATEURS"),
        QStringLiteral("PARAM_FAM_MOD_FINAUX"),
        QStringLiteral("PARAM_FAM_NODARRAS"),
        QStringLiteral("PARAM_FAM_REPETEURS"),
        QStringLiteral("POIDS_IMPULSION"),
        QStringLiteral("REPETEURS"),
        QStringLiteral("RESULTATS"),
        QStringLiteral("SECTEURS"),
        QStringLiteral("STATUTS_EQUIPEMENT"),
        QStringLiteral("STATUTS_MATERIEL"),
        QStringLiteral("TOURNEES"),
        QStringLiteral("TYPES_ENCODER"),
        QStringLiteral("TYPES_ENERGIE"),
        QStringLiteral("TYPES_EQUIPEMENT"),
        QStringLiteral("ZENTORS"),
    };
    QStringList tables;
    Recordset rs = Query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    for (; !rs.Eof(); rs.MoveNext())
        tables.append(rs.Fields(0).toString());
    EXPECT_EQ(tables, expected);

    const QSet<QString> kinds = {QStringLiteral("INTEGER"), QStringLiteral("REAL"), QStringLiteral("TEXT"),
                                 QStringLiteral("BOOLEAN"), QStringLiteral("DATETIME")};
    Recordset columns = Query(QStringLiteral(
        "SELECT m.name, p.name, p.type FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'"));
    // The total catches a column added or dropped with a permitted type, which the type check
    // below would let through. A deliberate schema change has to update this number.
    EXPECT_EQ(columns.RecordCount(), 285);
    for (; !columns.Eof(); columns.MoveNext())
        EXPECT_TRUE(kinds.contains(columns.Fields(2).toString()))
            << columns.Fields(0).toString().toStdString() << "."
            << columns.Fields(1).toString().toStdString();

    // Text compares without letter case; every text column is declared so.
    const QString create = Scalar(QStringLiteral("SELECT group_concat(sql, ' ') FROM sqlite_master "
                                                 "WHERE type = 'table'"))
                               .toString();
    // sqlite_master holds the text of the CREATE statements. A TEXT followed at once by a comma or
    // line break is a column with no collation clause after its type, so neither form may occur.
    EXPECT_EQ(create.count(QStringLiteral(" TEXT,")) + create.count(QStringLiteral(" TEXT\n")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPES_EQUIPEMENT WHERE TEQ_LIBELLE = 'NODARRA'")),
              QVariant(1));
}

TEST_F(DeliveredDatabase, HoldsTheFixedCodesAndTheDefaultReferenceRows)
{
    // Each query is paired with the count it must give. Some work together: four equipment types
    // with ids 1 to 4 and four in total leave no type outside that range, and two towns in total
    // with one match each for ids 0 and 1 leave no third.
    const QList<QPair<QString, int>> counts = {
        {QStringLiteral("SELECT COUNT(*) FROM TYPES_EQUIPEMENT WHERE TEQ_ID BETWEEN 1 AND 4"), 4},
        {QStringLiteral("SELECT COUNT(*) FROM TYPES_EQUIPEMENT"), 4},
        {QStringLiteral("SELECT COUNT(*) FROM STATUTS_EQUIPEMENT WHERE STA_ID IN (1, 2)"), 2},
        {QStringLiteral("SELECT COUNT(*) FROM STATUTS_MATERIEL WHERE STM_ID = 1"), 1},
        {QStringLiteral("SELECT COUNT(*) FROM TYPES_ENERGIE WHERE TNG_ID = 1"), 1},
        {QStringLiteral("SELECT COUNT(*) FROM SECTEURS"), 1},
        // The town and the site of id 0 that new devices take, beside those of id 1.
        {QStringLiteral("SELECT COUNT(*) FROM COMMUNES"), 2},
        // Told apart in the City list by their labels.
        {QStringLiteral(
             "SELECT COUNT(*) FROM COMMUNES WHERE COM_ID = 0 AND COM_LIBELLE = 'Commune par defaut'"),
         1},
        {QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID = 1 AND COM_LIBELLE = 'Commune 1'"), 1},
        {QStringLiteral("SELECT COUNT(*) FROM EMPLACEMENTS"), 2},
        {QStringLiteral("SELECT COUNT(*) FROM EMPLACEMENTS WHERE EPL_ID = 0 AND "
                        "EPL_LIBELLE = 'Emplacement par defaut'"),
         1},
        {QStringLiteral(
             "SELECT COUNT(*) FROM EMPLACEMENTS WHERE EPL_ID = 1 AND EPL_LIBELLE = 'Emplacement 1'"),
         1},
        {QStringLiteral("SELECT COUNT(*) FROM TOURNEES"), 1},
        {QStringLiteral("SELECT COUNT(*) FROM POIDS_IMPULSION WHERE POI_TYPE = 1 AND POI_VALEUR > 0"), 16},
        {QStringLiteral("SELECT COUNT(*) FROM TYPES_ENCODER"), 5},
        // The encoder model text of code 3 is the program's fallback.
        {QStringLiteral("SELECT COUNT(*) FROM TYPES_ENCODER WHERE TEN_ID = 3 OR TEN_ID >= 512"), 0},
        // The program writes these itself.
        {QStringLiteral("SELECT COUNT(*) FROM ACCESS_LEVELS"), 0},
        {QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS"), 0},
    };
    for (const auto& [sql, count] : counts)
        EXPECT_EQ(Scalar(sql), QVariant(count)) << sql.toStdString();
}

TEST_F(DeliveredDatabase, EveryEndModuleFamilyTellsWhetherItsAlarmsCanBePaired)
{
    // No family may lack an APERAGE parameter. With the next check, that there are as many such
    // rows as families, this leaves exactly one per family: with 10 families, a second row for one
    // would make 11.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM FAM_MOD_FINAUX WHERE FMF_ID NOT IN (SELECT PFF_FMF_ID "
                              "FROM PARAM_FAM_MOD_FINAUX WHERE PFF_CODE = 'APERAGE')")),
        QVariant(0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PARAM_FAM_MOD_FINAUX WHERE PFF_CODE = 'APERAGE'")),
              Scalar(QStringLiteral("SELECT COUNT(*) FROM FAM_MOD_FINAUX")));
    // Besides being present, the parameter must hold the text False with the type name Booléen; a
    // row that differs in either is counted.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM PARAM_FAM_MOD_FINAUX WHERE PFF_CODE = 'APERAGE' AND "
                              "(PFF_TYPE <> 'Booléen' OR PFF_VALUE <> 'False')")),
        QVariant(0));
}

TEST_F(DeliveredDatabase, TheFamiliesRecogniseEveryDeviceTypeByte)
{
    // The device type codes with a model name, as hexadecimal text (the temporary prefix 011699 is
    // no family byte).
    const QStringList codes = {
        QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("12"), QStringLiteral("14"),
        QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("19"), QStringLiteral("1A"),
        QStringLiteral("1B"), QStringLiteral("1C"), QStringLiteral("1E"), QStringLiteral("22"),
        QStringLiteral("23"), QStringLiteral("28"), QStringLiteral("29"), QStringLiteral("2E"),
        QStringLiteral("2F"), QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("33"),
        QStringLiteral("34"), QStringLiteral("36"), QStringLiteral("37"), QStringLiteral("39"),
        QStringLiteral("3A"), QStringLiteral("4B"), QStringLiteral("50"), QStringLiteral("51"),
        QStringLiteral("52"), QStringLiteral("53"), QStringLiteral("54"), QStringLiteral("55"),
        QStringLiteral("56"), QStringLiteral("60"), QStringLiteral("61"), QStringLiteral("62"),
        QStringLiteral("63"), QStringLiteral("64"), QStringLiteral("65"), QStringLiteral("66"),
        QStringLiteral("67"),
    };
    const QList<Family> concentrators =
        Families(QStringLiteral("FAM_CONCENTRATEURS"), QStringLiteral("FMC"),
                 QStringLiteral("PARAM_FAM_CONCENTRATEURS"), QStringLiteral("PFC"));
    const QList<Family> repeaters = Families(QStringLiteral("FAM_REPETEURS"), QStringLiteral("FMR"),
                                             QStringLiteral("PARAM_FAM_REPETEURS"), QStringLiteral("PFR"));
    const QList<Family> modules = Families(QStringLiteral("FAM_MOD_FINAUX"), QStringLiteral("FMF"),
                                           QStringLiteral("PARAM_FAM_MOD_FINAUX"), QStringLiteral("PFF"));
    const QList<Family> hubs = Families(QStringLiteral("FAM_NODARRAS"), QStringLiteral("FMN"),
                                        QStringLiteral("PARAM_FAM_NODARRAS"), QStringLiteral("QFX"));

    // Counts the families per VALOCTET text across the four kinds, so a byte claimed by two
    // families, even of different kinds, shows up as 2.
    QMap<QString, int> byByte;
    for (const QList<Family>* kind : {&concentrators, &repeaters, &modules, &hubs})
        for (const Family& f : *kind) {
            // QMap::value gives an empty string for a code that isn't there, so this fails for a
            // missing parameter as well as for a wrong one.
            EXPECT_EQ(f.values.value(QStringLiteral("POSOCTET")), QStringLiteral("2"))
                << f.label.toStdString();
            EXPECT_EQ(f.types.value(QStringLiteral("POSOCTET")), QStringLiteral("Entier"))
                << f.label.toStdString();
            quint32 value = 0;
            // VALOCTET has to parse as hexadecimal, for instance 1E as 30, and mustn't be zero.
            // The counting below uses the stored text rather than this number, so 1E and 1e would
            // be different keys.
            EXPECT_TRUE(vb::HexValue(f.values.value(QStringLiteral("VALOCTET")), value))
                << f.label.toStdString();
            EXPECT_NE(value, 0u);
            ++byByte[f.values.value(QStringLiteral("VALOCTET"))];
            // Concentrator and repeater codes are compared as stored: capitals throughout.
            for (const QString& code : f.values.keys())
                EXPECT_EQ(code, code.toUpper());
        }
    for (const QString& code : codes)
        EXPECT_EQ(byByte.value(code), 1) << code.toStdString();
    // With one family found for each listed code, equal sizes rule out a byte that isn't in the
    // list, so a new family needs its code added above.
    EXPECT_EQ(byByte.size(), codes.size());

    for (const Family& f : modules) {
        bool ok = false;
        const int inputs = f.values.value(QStringLiteral("MAXMATERIELS")).toInt(&ok);
        EXPECT_TRUE(ok && inputs >= 1 && inputs <= 8) << f.label.toStdString();
        EXPECT_EQ(f.types.value(QStringLiteral("MAXMATERIELS")), QStringLiteral("Entier"));
    }
    // Concentrator families are left out, so they may lack RSSICONST. For the others only the
    // conversion to a flag is tested; either value passes.
    for (const QList<Family>* kind : {&repeaters, &modules, &hubs})
        for (const Family& f : *kind) {
            EXPECT_EQ(f.types.value(QStringLiteral("RSSICONST")), QStringLiteral("Booléen"))
                << f.label.toStdString();
            bool flag = false;
            EXPECT_TRUE(vb::CBool(f.values.value(QStringLiteral("RSSICONST")), flag, nullptr));
        }

    // An unknown id gives an empty Family, so the checks below fail on an empty text instead of
    // reading an invalid element.
    auto family = [](const QList<Family>& list, int id) {
        for (const Family& f : list)
            if (f.id == id) return f;
        return Family();
    };
    // The data logger is family 7 and the PC radio modem's concentrator family is 2.
    EXPECT_EQ(family(modules, 7).values.value(QStringLiteral("VALOCTET")), QStringLiteral("1E"));
    EXPECT_EQ(family(concentrators, 2).values.value(QStringLiteral("VALOCTET")), QStringLiteral("1B"));
    // The statistics name the older line by these labels.
    EXPECT_EQ(family(modules, 1).label, QStringLiteral("VyxFlowmeter"));
    EXPECT_EQ(family(modules, 2).label, QStringLiteral("VyxThermeter"));
}
