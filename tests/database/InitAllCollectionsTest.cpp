/*
 * Checks the start-up load, which fills the global collections of mdlFunctions from the database
 * one after the other and stops at the first loader that fails. Each test builds a small network,
 * runs InitAllCollections and compares nine item counts with the expected ones, position by
 * position in load order. The collections are shared global state and must be created anew before
 * a load, because a second run on filled ones is refused. Paths are not part of this load; they
 * are fetched afterwards for each parent.
 */
#include "NetworkFixture.h"

#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colAccessLevels.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/colStatuts.h"
#include "model/colZentors.h"

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

// The helpers all return nine counts in the same order, so a new collection has to be inserted at
// the same position in each of them.
class StartUpLoading : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The start-up begins from empty collections.
        mdlFunctions::CreateGlobalCollections();
    }
    // How many rows each of those collections is loaded from.
    QList<int> TableCounts(int concentrators, int roots, int allModules)
    {
        // A table name cannot be bound as an SQL parameter, so it is joined into the statement
        // text.
        auto rows = [this](const char* table) {
            return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
        };
        return {rows("STATUTS_EQUIPEMENT"),
                rows("FAM_CONCENTRATEURS"),
                concentrators,
                rows("FAM_NODARRAS"),
                roots,
                rows("FAM_REPETEURS"),
                rows("FAM_MOD_FINAUX"),
                4,
                allModules};
    }
    // The first n of them loaded, the others empty (the list of all end modules not even made).
    QList<int> LoadedUpTo(int n, int concentrators, int roots, int allModules)
    {
        QList<int> counts = TableCounts(concentrators, roots, allModules);
        // With n = 2, the first two counts stay, the next six become 0 and the last becomes -1,
        // the value Counts gives for a null collection.
        for (int i = n; i < counts.size(); ++i)
            counts[i] = i == counts.size() - 1 ? -1 : 0;
        return counts;
    }
    // How many items each loaded collection holds, in the order of the load.
    static QList<int> Counts()
    {
        // Returning -1 for a null pointer keeps a collection that was never made distinct from one
        // that is empty.
        auto count = [](const auto& collection) { return collection ? collection->Count() : -1; };
        return {count(mdlFunctions::Statuts()),           count(mdlFunctions::FamillesConcentrateur()),
                count(mdlFunctions::Concentrateurs()),    count(mdlFunctions::FamillesNodarras()),
                count(mdlFunctions::Nodarras()),          count(mdlFunctions::FamillesRepeteur()),
                count(mdlFunctions::FamillesModFinaux()), count(mdlFunctions::AccessLevels()),
                count(mdlFunctions::AllModulesFinaux())};
    }
};

TEST_F(StartUpLoading, TheWholeNetworkLoadsAndEachParentThenLoadsItsPaths)
{
    const qint32 concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 root = AddHub(QStringLiteral("011C000000A1"), QStringLiteral("H"), 1);
    const qint32 repeater = AddRepeater(QStringLiteral("031500000001"), QStringLiteral("P1"));
    const qint32 assigned = AddModule(QStringLiteral("036000000001"), QStringLiteral("M1"));
    const qint32 underHub = AddModule(QStringLiteral("036000000002"), QStringLiteral("M2"));
    const qint32 free = AddModule(QStringLiteral("036000000003"), QStringLiteral("M3"));
    // M1 is reached from C1 through P1 and M2 directly from the hub, while M3 gets no path and so
    // ends up unassigned.
    AddHop(AddPath(concentrator, assigned), repeater, 1);
    AddPath(root, underHub);

    colFlexGrids grids;
    colErreurs errors;
    ASSERT_TRUE(mdlCollectionsFunctions::InitAllCollections(grids, errors))
        << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(grids.Count(), 12);
    // Three modules exist, but two are expected in the list of all modules: M3 has no path and is
    // not counted there.
    EXPECT_EQ(Counts(), TableCounts(1, 1, 2));
    EXPECT_EQ(mdlFunctions::AllModulesFinaux()->ItemById(underHub)->ParentConcentrateur,
              mdlFunctions::Nodarras()->ItemById(root));

    // The unassigned concentrator must be among the parents, as M3 is loaded through it; that
    // brings the module count to 3.
    for (const ObjectRef& parent : {ObjectRef(mdlFunctions::Concentrateurs()->ItemById(concentrator)),
                                    ObjectRef(mdlFunctions::Nodarras()->ItemById(root)),
                                    ObjectRef(mdlFunctions::UnassignedConcentrator())})
        ASSERT_TRUE(db::GetAllCheminsReseaux(parent, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(mdlFunctions::ModulesFinaux()->Count(), 3);
    EXPECT_EQ(mdlFunctions::Repeteurs()->Count(), 1);
    EXPECT_EQ(mdlFunctions::ModulesFinaux()->ItemById(free)->ParentConcentrateur,
              mdlFunctions::UnassignedConcentrator());
}

TEST_F(StartUpLoading, TheFirstFailingLoaderEndsTheLoadAndNoLaterOneRuns)
{
    struct Case
    {
        const char* what;
        QString breaking; // the statement that makes one loader fail
        int loaded;       // how many of the counted collections load before it
        int concentrators;
        int allModules;
    };
    // The value 33000 exceeds 32767, the largest signed 16-bit number, and stops the load at the
    // third collection, so two are filled. Without the hub table the load gets through the hub
    // families, so four are filled, including one concentrator.
    const QList<Case> cases = {
        {"a concentrator row that does not convert",
         QStringLiteral("UPDATE CONCENTRATEURS SET CCR_NUM_CLIENT=33000"), 2, 0, 0},
        {"no hub table", QStringLiteral("DROP TABLE NODARRAS"), 4, 1, 0},
    };
    for (const Case& test : cases) {
        // Each case damages its database, so the next one needs a fresh copy and a newly opened
        // connection.
        mdlDatabaseFunctions::ResetState();
        ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
        ASSERT_TRUE(Open());
        const qint32 concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
        AddHub(QStringLiteral("011C000000A1"), QStringLiteral("H"), 1);
        AddPath(concentrator, AddModule(QStringLiteral("036000000001"), QStringLiteral("M1")));
        Exec(test.breaking);
        mdlFunctions::CreateGlobalCollections();
        // The expected count of -1 holds only if no list from an earlier load is left here.
        mdlFunctions::AllModulesFinaux = nullptr;
        display.shown.clear();
        // The counts can still be read after NODARRAS is dropped, because the root count is passed
        // in instead of queried. Its value of 1 has no effect, as position five is zeroed in both
        // cases.
        const QList<int> expected = LoadedUpTo(test.loaded, test.concentrators, 1, test.allModules);

        colFlexGrids grids;
        colErreurs errors;
        EXPECT_FALSE(mdlCollectionsFunctions::InitAllCollections(grids, errors)) << test.what;
        // A failure may be reported in the error list or shown on the display, so the two are
        // added up.
        EXPECT_GE(errors.Count() + display.shown.size(), 1) << test.what;
        // The grids are complete even though the load failed, since they are set up before the
        // first database loader.
        EXPECT_EQ(grids.Count(), 12) << test.what;
        EXPECT_EQ(Counts(), expected) << test.what;
    }

    // A second run on collections already filled stops at its first step.
    mdlDatabaseFunctions::ResetState();
    ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
    ASSERT_TRUE(Open());
    mdlFunctions::CreateGlobalCollections();
    colFlexGrids grids;
    colErreurs first;
    ASSERT_TRUE(mdlCollectionsFunctions::InitAllCollections(grids, first)) << first.GetString().toStdString();
    // A separate list makes the count of 1 below refer to the second run alone.
    colErreurs second;
    EXPECT_FALSE(mdlCollectionsFunctions::InitAllCollections(grids, second));
    ASSERT_EQ(second.Count(), 1);
    EXPECT_EQ(second.Item(1)->szFonction(), QStringLiteral("InitFlexGridsCollections"));
}
