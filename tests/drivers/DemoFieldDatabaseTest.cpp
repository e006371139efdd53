/*
 * Checks that the demo field, once written to the delivered database, comes back from SQL as the
 * field file describes it: the number of devices in each table, their families, and the parent and
 * hops of each module. The fixture prepares an open connection but writes no devices; each test
 * first calls writeDemoFieldToDatabase and then queries through Rows or Count. The fixture's own
 * field is loaded separately from the file and serves as the expected side. The set-up has a fixed
 * order: language modules, then the installed database, then the connection.
 */
#include "FieldFixture.h"

#include "core/colErreurs.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/mdlFunctions.h"

namespace drvtest {
namespace {

class DemoFieldDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database module keeps its state outside the fixture, so it is reset here as well as
        // in TearDown; otherwise one test could start with the connection of another.
        mdlDatabaseFunctions::ResetState();
        // The writer loads the reference lists as the start-up does, with their texts.
        ASSERT_TRUE(testsupport::registerLanguageModules());
        // The file has to be in place before the connection is opened below.
        ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        field.SetFile(testsupport::sourceDir() + QStringLiteral("/data/field/demo-field.xml"));
        QString problem;
        ASSERT_TRUE(field.Load(problem)) << problem.toStdString();
    }
    void TearDown() override
    {
        mdlFunctions::ReleaseGlobalCollections();
        mdlDatabaseFunctions::ResetState();
    }

    // Runs a query and returns its rows with the values in column order. An address, when given,
    // is bound to the ? of the statement; a statement without ? is called without one.
    QList<QVariantList> Rows(const QString& sql, const QString& address = QString())
    {
        colErreurs errors;
        Recordset rs;
        Command command;
        if (!address.isEmpty())
            mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("A"), adChar, adParamInput,
                                                      address);
        EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs, &command.Parameters))
            << errors.GetString().toStdString();
        QList<QVariantList> rows;
        // The body is skipped for an empty result. Otherwise the first record is read where the
        // set already stands, and Eof is asked after each move, so the position past the last
        // record is not read as a row.
        for (bool more = rs.RecordCount() > 0; more; more = rs.MoveNext() && !rs.Eof()) {
            QVariantList row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row.append(rs.Fields(i));
            rows.append(row);
        }
        return rows;
    }
    // value(0) gives an empty default where there is no row or column, so a query that finds
    // nothing yields 0 and does not fail on the index.
    qint32 Count(const QString& sql) { return Rows(sql).value(0).value(0).toInt(); }

    drivers::RadioField field;
};

TEST_F(DemoFieldDatabaseTest, WritesEveryDeviceWithTheFamilyOfItsAddress)
{
    colErreurs errors;
    ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    // the modem, two gateways and the box concentrator; the hand-held viewers are no devices
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONCENTRATEURS")), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM NODARRAS")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM REPETEURS")), 8);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX")), 27);
    // a repeater the field gives a temporary address is stored under it
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM REPETEURS INNER JOIN EQUIPEMENTS ON RPT_EQP_ID = EQP_ID "
                             "WHERE EQP_ADRESSE_RADIO = '011699000314'")),
        1);
    // This one reads a column and does not count: the role stored for that address must be 1. A
    // missing row would give 0 and fail.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT NQZ_ROLE FROM NODARRAS INNER JOIN EQUIPEMENTS ON NQZ_EQP_ID = EQP_ID "
                             "WHERE EQP_ADRESSE_RADIO = '001C3B000201'")),
        1);
    // the family byte picks the family: the USB modem is family 2, a plain pulse meter family 3
    struct FamilyCase
    {
        const char* address;
        const char* sql;
        qint32 family;
    };
    // Family numbers belong to their own table, so 2 stands for one family among the concentrators
    // and for another in NODARRAS. The three modules have the same third byte, 2A, and differ in
    // the second: 16, 3A and 67 give the families 3, 15 and 20.
    const FamilyCase cases[] = {
        {"001B2A0C4D5E",
         "SELECT CCR_FMC_ID FROM CONCENTRATEURS INNER JOIN EQUIPEMENTS ON CCR_EQP_ID = EQP_ID WHERE "
         "EQP_ADRESSE_RADIO = ?",
         2},
        {"00143A000101",
         "SELECT CCR_FMC_ID FROM CONCENTRATEURS INNER JOIN EQUIPEMENTS ON CCR_EQP_ID = EQP_ID WHERE "
         "EQP_ADRESSE_RADIO = ?",
         1},
        {"00553B000202",
         "SELECT NQZ_FMN_ID FROM NODARRAS INNER JOIN EQUIPEMENTS ON NQZ_EQP_ID = EQP_ID WHERE "
         "EQP_ADRESSE_RADIO = ?",
         2},
        {"00613C000303",
         "SELECT RPT_FMR_ID FROM REPETEURS INNER JOIN EQUIPEMENTS ON RPT_EQP_ID = EQP_ID WHERE "
         "EQP_ADRESSE_RADIO = ?",
         3},
        {"00162A100001",
         "SELECT MFX_FMF_ID FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS ON MFX_EQP_ID = EQP_ID WHERE "
         "EQP_ADRESSE_RADIO = ?",
         3},
        {"003A2A100006",
         "SELECT MFX_FMF_ID FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS ON MFX_EQP_ID = EQP_ID WHERE "
         "EQP_ADRESSE_RADIO = ?",
         15},
        {"00672A100014",
         "SELECT MFX_FMF_ID FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS ON MFX_EQP_ID = EQP_ID WHERE "
         "EQP_ADRESSE_RADIO = ?",
         20},
    };
    for (const FamilyCase& c : cases)
        EXPECT_EQ(Rows(QString::fromLatin1(c.sql), QString::fromLatin1(c.address)).value(0).value(0).toInt(),
                  c.family)
            << c.address;
}

TEST_F(DemoFieldDatabaseTest, EveryModulesPathIsItsRouteInTheField)
{
    colErreurs errors;
    ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors)) << errors.GetString().toStdString();
    for (const QString& address : field.Addresses()) {
        if (field.KindOf(address) != QLatin1String("module")) continue;
        // EQUIPEMENTS is joined twice, as M for the module and as P for its parent. The second
        // column, CHR_ID, is the key for the query of the hops below.
        const QList<QVariantList> parent =
            Rows(QStringLiteral(
                     "SELECT P.EQP_ADRESSE_RADIO, CHR_ID FROM CHEMIN_RESEAU INNER JOIN EQUIPEMENTS M ON "
                     "CHR_MFX_EQP_ID = M.EQP_ID INNER JOIN EQUIPEMENTS P ON CHR_CCR_EQP_ID = P.EQP_ID "
                     "WHERE M.EQP_ADRESSE_RADIO = ?"),
                 address);
        // Two stored paths fail here just as none does, and first() is then sure to have a row.
        ASSERT_EQ(parent.size(), 1) << address.toStdString();
        EXPECT_EQ(parent.first().at(0).toString(), field.ParentOf(address));
        QStringList hops;
        // The path number is put into the text because Rows binds nothing but an address. Ordering
        // by CRP_NIVEAU matters, as the hops are compared with the route in sequence; a module
        // reached directly has an empty list on both sides.
        for (const QVariantList& row :
             Rows(QStringLiteral("SELECT EQP_ADRESSE_RADIO FROM CHEMIN_REPETEUR INNER JOIN EQUIPEMENTS ON "
                                 "CRP_EQP_ID = EQP_ID WHERE CRP_CHR_ID = %1 ORDER BY CRP_NIVEAU")
                      .arg(parent.first().at(1).toInt())))
            hops.append(row.at(0).toString());
        EXPECT_EQ(hops, field.RouteOf(address)) << address.toStdString();
    }
    // relays have their own path under their parent, with themselves as the one hop
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID IS NULL")), 9);
}

TEST_F(DemoFieldDatabaseTest, LeavesTheModemOutWhenAsked)
{
    colErreurs errors;
    // The second argument leaves the modem out, so there is one concentrator fewer than the 4 of
    // the full write.
    ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors, false)) << errors.GetString().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONCENTRATEURS")), 3);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '001B2A0C4D5E'")),
        0);
    // the modem's modules then have no stored parent and no path
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID IS NOT NULL")),
              21);
}

} // namespace
} // namespace drvtest
