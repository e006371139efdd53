// What the first showing of the data-management mode asks the database: the stored paths of all
// modules read at once, so that a network of 500 pulse meters runs no more statements than one of
// 50, the edition modules' dictionaries built once for all of them.
#include "DataManagementFixture.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctions.h"
#include "frames/PulseMeterFrameEngine.h"
#include "mainwindow/DataManagementOperations.h"
#include "model/mdlFunctions.h"
#include "support/FakeFrameEditions.h"
#include "support/InstalledSeam.h"
#include "support/StatementCount.h"

namespace gridtest {

class DataManagementStatements : public DataManagementTest
{
protected:
    // Stored pulse meters of that device type byte under the demo network's first concentrator,
    // each paired on A, through the demo's first repeater, until there are count of them.
    void StoreModules(const char* typeByte, int count)
    {
        const qint32 parent = Scalar(QStringLiteral("SELECT MIN(CCR_EQP_ID) FROM CONCENTRATEURS")).toInt();
        const qint32 relay = Scalar(QStringLiteral("SELECT MIN(RPT_EQP_ID) FROM REPETEURS")).toInt();
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::BeginTransaction(errors));
        for (; m_stored < count; ++m_stored) {
            const QString address = QStringLiteral("00") + QLatin1String(typeByte) +
                                    QStringLiteral("7%1").arg(m_stored, 7, 16, QLatin1Char('0')).toUpper();
            Exec(QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, "
                                "EQP_TRN_ID, EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, 2, 1, 1, 1, ?, ?)"),
                 {Param(adChar, address), Param(adChar, address)});
            const qint32 id = IdOf(address);
            Exec(QStringLiteral("INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, "
                                "MFX_ACCESS_LEVEL_ID) VALUES (?, 3, 1, 2)"),
                 {Param(adInteger, id)});
            Exec(QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID) VALUES (?, ?)"),
                 {Param(adInteger, parent), Param(adInteger, id)});
            const qint32 path = Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
            Exec(QStringLiteral("INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_NIVEAU, CRP_RSSI) "
                                "VALUES (?, ?, 1, 40)"),
                 {Param(adInteger, relay), Param(adInteger, path)});
            Pair(address);
        }
        ASSERT_TRUE(mdlDatabaseFunctions::CommitTransaction(errors));
    }

    // The statements of one first showing of the stored network, its panels checked.
    int ShowingStatements(int expectedModules)
    {
        // The repeater path of each module is asked for.
        mdlFunctions::UseRepeaters = true;
        LoadModules();
        DataManagementOperationsOf().UnloadDataManagement(frm.get());
        testsupport::StatementCount statements;
        EXPECT_TRUE(Build());
        EXPECT_EQ(panels->Objects(kPulse)->Count(), expectedModules);
        EXPECT_TRUE(ShownErrors().isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();
        return statements.count;
    }

private:
    int m_stored = 0;
};

TEST_F(DataManagementStatements, TheFirstShowingRunsAsManyStatementsForFiveHundredPulseMetersAsForFifty)
{
    // A plain pulse meter reads nothing of its own: the paths are the only reads, once for all.
    StoreModules("16", 50);
    const int fifty = ShowingStatements(50);
    StoreModules("16", 500);
    const int fiveHundred = ShowingStatements(500);
    EXPECT_GT(fifty, 0);
    EXPECT_EQ(fiveHundred, fifty);
}

TEST_F(DataManagementStatements, EditionModulesAddNoStatementOfTheirOwn)
{
    PulseMeterFrameEngine engine;
    testsupport::InstalledSeam<FrameEngine> installedEngine(&engine);
    // The editions' mappings of stored values are their own tests'; here they read nothing.
    testsupport::FakeFrameEditions editions;
    StoreModules("50", 50);
    const int fifty = ShowingStatements(50);
    StoreModules("50", 500);
    const int fiveHundred = ShowingStatements(500);
    EXPECT_GT(fifty, 0);
    EXPECT_EQ(fiveHundred, fifty);
    SaveMode(QStringLiteral("data-management-500-pulse-meters"));
}

} // namespace gridtest
