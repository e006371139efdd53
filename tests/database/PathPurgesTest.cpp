/*
 * Runs the two purges of a concentrator's stored paths, and the storing of a modem through
 * AddModariToDb, then compares the tables with the objects in memory. PathPurges writes its rows
 * first and loads the concentrators afterwards, so each test starts with model objects whose paths
 * are still unloaded. A fake reload counts how often the model is asked to reload and can be made
 * to refuse. What reached the user is read from display, where each showing is a list of errors.
 */
#include "DeviceWriterFixture.h"
#include "NetworkFixture.h"

#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlDatabaseFunctionsPurges.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "support/FakeMemoryReload.h"

namespace db = mdlDatabaseFunctions;

namespace {

// A concentrator with five stored paths (each with one hop) beside a second one with one path.
class PathPurges : public dbtest::NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        parent = AddConcentrateur(QStringLiteral("0A0100000001"), QStringLiteral("C1"));
        other = AddConcentrateur(QStringLiteral("0A0100000002"), QStringLiteral("C2"));
        empty = AddConcentrateur(QStringLiteral("0A0100000003"), QStringLiteral("C3"));
        const qint32 repeater = AddRepeater(QStringLiteral("0A1500000001"), QStringLiteral("R"));
        // The one-digit suffix keeps every address at twelve characters: i = 3 gives 0A6000000003
        // and M3. Suffix 9 is taken by the module of the second concentrator below, so the loop
        // has to stay under it.
        for (int i = 1; i <= 5; ++i) {
            const qint32 module =
                AddModule(QStringLiteral("0A600000000%1").arg(i), QStringLiteral("M%1").arg(i));
            paths.append(AddPath(parent, module));
            // All five paths share one repeater, so hops have to be counted by path id, not by
            // device.
            AddHop(paths.last(), repeater, 1);
        }
        otherPath = AddPath(other, AddModule(QStringLiteral("0A6000000009"), QStringLiteral("M9")));
        // Loading comes last because Concentrator() looks in the in-memory collection, which must
        // be filled from rows that already exist. This call does not load the paths:
        // CheminsReseaux is still null after it.
        colErreurs errors;
        ASSERT_TRUE(db::GetAllConcentrateurs(errors)) << errors.GetString().toStdString();
    }
    static std::shared_ptr<clsConcentrateur> Concentrator(qint32 id)
    {
        return mdlFunctions::Concentrateurs()->ItemById(id);
    }
    qint32 StoredPaths(qint32 concentrator)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID=?"),
                      {Param(adInteger, concentrator)})
            .toInt();
    }
    qint32 StoredHops(qint32 path)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID=?"),
                      {Param(adInteger, path)})
            .toInt();
    }
    bool Stored(qint32 path)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_ID=?"),
                      {Param(adInteger, path)})
                   .toInt() == 1;
    }
    // Makes the database refuse to delete this one path row; the condition is on OLD, the row
    // about to go, so the other paths can still be deleted. The refusal lasts until StopFailing is
    // called with the same name, "refuse".
    void RefuseDeleting(qint32 path)
    {
        FailOn(QStringLiteral("refuse"), QStringLiteral("BEFORE DELETE"), QStringLiteral("CHEMIN_RESEAU"),
               QStringLiteral("OLD.CHR_ID=%1").arg(path));
    }

    qint32 parent = 0, other = 0, empty = 0, otherPath = 0;
    // Path ids in the order they were stored. The failure tests count on the purge taking them in
    // this order.
    QList<qint32> paths;
    // Belongs to the fixture object, which is new for each test, so every count starts at zero.
    testsupport::FakeMemoryReload reload;
};

} // namespace

// This purge fetches the paths itself when they are not in memory, deletes their rows and leaves
// the objects alone. It neither empties the collection nor reloads the model, unlike
// DeleteCheminsReseaux.
TEST_F(PathPurges, DeleteAllLoadsThePathsRemovesTheirRowsAndKeepsThemInMemory)
{
    const auto concentrator = Concentrator(parent);
    // Without this the test would not show that the purge does the loading.
    ASSERT_FALSE(concentrator->CheminsReseaux);
    colErreurs errors;
    EXPECT_TRUE(db::DeleteAllCheminsReseau(concentrator, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(StoredPaths(parent), 0);
    for (qint32 path : paths)
        EXPECT_EQ(StoredHops(path), 0);
    ASSERT_TRUE(concentrator->CheminsReseaux);
    EXPECT_EQ(concentrator->CheminsReseaux->Count(), 5) << "the caller rebuilds the paths";
    EXPECT_TRUE(Stored(otherPath));
    EXPECT_EQ(reload.reloads, 0);
    EXPECT_TRUE(display.shown.isEmpty());
}

// The deletions are not undone as a group. With the third of five refused, the first two stay
// deleted, and the purge stops there: paths four and five remain although nothing protects them.
// The errors are shown once and also stay in the caller's list.
TEST_F(PathPurges, AFailureOnTheThirdPathLeavesTheFirstTwoDeletedAndShowsTheList)
{
    RefuseDeleting(paths[2]);
    colErreurs errors;
    EXPECT_FALSE(db::DeleteAllCheminsReseau(Concentrator(parent), errors));
    EXPECT_FALSE(Stored(paths[0]));
    EXPECT_FALSE(Stored(paths[1]));
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(Stored(paths[i])) << i;
    EXPECT_EQ(display.shown.size(), 1);
    EXPECT_GT(errors.Count(), 0);
}

TEST_F(PathPurges, AConcentratorWithoutPathsDeletesNothingAndTheSecondPurgeStillReloads)
{
    colErreurs errors;
    EXPECT_TRUE(db::DeleteAllCheminsReseau(Concentrator(empty), errors));
    EXPECT_EQ(reload.reloads, 0);
    // The reload does not depend on whether there was anything to delete, so the count goes from 0
    // to 1 here.
    EXPECT_TRUE(db::DeleteCheminsReseaux(Concentrator(empty)));
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_EQ(StoredPaths(parent), 5);
    EXPECT_TRUE(Stored(otherPath));
}

// DeleteCheminsReseaux works from the collection in memory and never loads it. A caller who skips
// GetAllCheminsReseaux gets true and a reload while all five rows are still stored.
TEST_F(PathPurges, DeleteCheminsReseauxRemovesOnlyThePathsInMemoryThenEmptiesThemAndReloads)
{
    const auto concentrator = Concentrator(parent);
    EXPECT_TRUE(db::DeleteCheminsReseaux(concentrator)) << "paths never loaded: nothing removed";
    EXPECT_EQ(StoredPaths(parent), 5);
    EXPECT_EQ(reload.reloads, 1);

    colErreurs errors;
    ASSERT_TRUE(db::GetAllCheminsReseaux(concentrator, errors));
    EXPECT_TRUE(db::DeleteCheminsReseaux(concentrator));
    EXPECT_EQ(StoredPaths(parent), 0);
    // The collection is emptied, not dropped, so the pointer can still be used after the purge.
    EXPECT_EQ(concentrator->CheminsReseaux->Count(), 0);
    EXPECT_EQ(reload.reloads, 2);
    EXPECT_TRUE(display.shown.isEmpty());
}

// The steps run as rows, then collection, then reload, and a refused row stops the purge before
// the last two.
TEST_F(PathPurges, DeleteCheminsReseauxFailsOnARefusedPathOrAFailedReload)
{
    const auto concentrator = Concentrator(parent);
    colErreurs errors;
    ASSERT_TRUE(db::GetAllCheminsReseaux(concentrator, errors));
    RefuseDeleting(paths[1]);
    EXPECT_FALSE(db::DeleteCheminsReseaux(concentrator));
    EXPECT_EQ(concentrator->CheminsReseaux->Count(), 5) << "kept while the rows are not all gone";
    EXPECT_EQ(reload.reloads, 0);
    EXPECT_EQ(display.shown.size(), 1);

    // All five objects are still in the collection, so a second call can finish the deletion. Now
    // only the reload fails: the rows stay deleted, yet the result is false.
    StopFailing(QStringLiteral("refuse"));
    reload.fail = true;
    EXPECT_FALSE(db::DeleteCheminsReseaux(concentrator));
    EXPECT_EQ(StoredPaths(parent), 0);
    ASSERT_EQ(display.shown.size(), 2);
    // The second showing belongs to the second call, and its last error is the one raised by the
    // reload.
    EXPECT_EQ(display.shown.last().last().description, QStringLiteral("reload refused by the test"));
}

TEST_F(PathPurges, WithNoReloadInstalledThePurgeSaysSo)
{
    // Replaces the fake with nothing. The concentrator used has no paths, so the missing reload is
    // the only possible cause of the failure.
    MemoryReloadSeam::install(nullptr);
    EXPECT_FALSE(db::DeleteCheminsReseaux(Concentrator(empty)));
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown[0][0].description, QStringLiteral("No memory reload is installed"));
    EXPECT_EQ(display.shown[0][0].procedure, QStringLiteral("DeleteCheminsReseaux"));
}

TEST_F(PathPurges, NoConcentratorIsARuntimeErrorOfTheProcedure)
{
    colErreurs errors;
    EXPECT_FALSE(db::DeleteAllCheminsReseau(nullptr, errors));
    EXPECT_FALSE(db::DeleteCheminsReseaux(nullptr));
    EXPECT_FALSE(db::AddModariToDb(nullptr, 0));
    // One showing per call, in call order, which is why procedures can be indexed with the same i.
    // ASSERT stops the test before the loop would read past the end.
    ASSERT_EQ(display.shown.size(), 3);
    const QStringList procedures{QStringLiteral("DeleteAllCheminsReseau"),
                                 QStringLiteral("DeleteCheminsReseaux"), QStringLiteral("AddModariToDb")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(display.shown[i][0].number, vb::errObjectNotSet);
        EXPECT_EQ(display.shown[i][0].procedure, procedures[i]);
    }
}

namespace {

class ModariStore : public dbtest::DeviceWriterTest
{
protected:
    testsupport::FakeMemoryReload reload;
};

} // namespace

// The family argument ends up in CCR_FMC_ID, and the writer puts the new id on the modem object,
// which the query then uses to find the row.
TEST_F(ModariStore, TheModemIsStoredWithTheGivenFamilyAndTheModelReloaded)
{
    auto modem = NewConcentrator(QStringLiteral("0A1B2C3D4E5F"));
    EXPECT_TRUE(db::AddModariToDb(modem, 7));
    EXPECT_GT(modem->lngEquipementId, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CCR_FMC_ID FROM CONCENTRATEURS WHERE CCR_EQP_ID=?"),
                     {Param(adInteger, modem->lngEquipementId)})
                  .toInt(),
              7);
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_TRUE(display.shown.isEmpty());
}

// The opposite choice to DeleteCheminsReseaux: once the row is stored, a failed reload is shown to
// the user but does not turn the result into false.
TEST_F(ModariStore, AFailedReloadIsShownButTheStoredModemIsStillASuccess)
{
    reload.fail = true;
    auto modem = NewConcentrator(QStringLiteral("0A1B2C3D4E5F"));
    EXPECT_TRUE(db::AddModariToDb(modem, 0));
    EXPECT_EQ(Count(QStringLiteral("CONCENTRATEURS")), 1);
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown[0].last().description, QStringLiteral("reload refused by the test"));
}

TEST_F(ModariStore, ARefusedInsertStoresNothingAndDoesNotReload)
{
    // No condition is given, so every insert into CONCENTRATEURS is refused.
    FailOn(QStringLiteral("refuse"), QStringLiteral("BEFORE INSERT"), QStringLiteral("CONCENTRATEURS"));
    const QStringList before = Snapshot();
    EXPECT_FALSE(db::AddModariToDb(NewConcentrator(QStringLiteral("0A1B2C3D4E5F")), 0));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(reload.reloads, 0);
    EXPECT_EQ(display.shown.size(), 1);
}
