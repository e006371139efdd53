#include "NetworkFixture.h"

#include "core/colErreurs.h"
#include "database/DatabaseConnection.h"
#include "database/StartupLoadCheck.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "support/OtherProgramCommit.h"

#include <memory>

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

namespace {

// When the other program commits: at the first statement of the program whose text holds this,
// once a statement holding after (when given) has run.
struct Moment
{
    const char* name;
    const char* statementText;
    const char* after = nullptr;
};
// Inside the collections' load (after the reference lists, before the end modules) and inside a
// parent's paths (after its rows, before the end modules they name).
const Moment kMoments[] = {
    {"the collections, before the end modules", "FROM ZENTORS"},
    {"a parent's paths, before their end modules", "MFX_EQP_ID IN (SELECT value FROM json_each",
     "FROM (CHEMIN_RESEAU AS CHR"},
};
// The check takes the end modules the collections read for the paths: inside a parent's paths it
// reads their repeaters.
const Moment kCheckMoments[] = {
    kMoments[0],
    {"a parent's paths, at their repeaters", "AND EQP_ID IN (SELECT value FROM json_each",
     "FROM (CHEMIN_RESEAU AS CHR"},
};

} // namespace

class OneStateLoad : public NetworkTest, public ::testing::WithParamInterface<Moment>
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        LoadReferenceLists();
        m_concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
        const qint32 repeater = AddRepeater(QStringLiteral("031500000001"), QStringLiteral("R1"));
        for (int i = 0; i < 3; ++i) {
            const qint32 module =
                AddModule(QStringLiteral("03600000000%1").arg(i), QStringLiteral("M%1").arg(i));
            AddMeter(module, QStringLiteral("A"), QStringLiteral("ref"));
            AddHop(AddPath(m_concentrator, module), repeater, 1);
        }
        m_gone = AddModule(QStringLiteral("036000000009"), QStringLiteral("deleted meanwhile"));
        AddMeter(m_gone, QStringLiteral("A"), QStringLiteral("ref"));
        const qint32 relayed = AddModule(QStringLiteral("036000000008"), QStringLiteral("behind"));
        // The module to be deleted relays for another one, and is reached through the repeater.
        AddHop(AddPath(m_concentrator, m_gone), repeater, 1);
        const qint32 behind = AddPath(m_concentrator, relayed);
        AddHop(behind, repeater, 1);
        AddHop(behind, m_gone, 2);
        m_repeater = repeater;
    }
    void TearDown() override
    {
        DatabaseConnection::SetStatementObserver(nullptr);
        NetworkTest::TearDown();
    }

    // What the other program does: pairs a new module on a path through the repeater, and deletes
    // the relaying module with its paths, its hops and its meter.
    QStringList PairingAndDeletion() const
    {
        return testsupport::PairingAndDeletion(QString::number(m_gone), 9000, QStringLiteral("036000000777"),
                                               QStringLiteral("paired meanwhile"));
    }

    // The other program commits at the first statement of the program of the moment.
    void CommitAt(testsupport::OtherProgramCommit& other, const Moment& moment)
    {
        const QString wanted = QLatin1String(moment.statementText);
        const QString after = QLatin1String(moment.after);
        auto seen = std::make_shared<bool>(after.isEmpty());
        DatabaseConnection::SetStatementObserver(
            [&other, wanted, after, seen](const QString& sql, const QVariantList&, bool) {
                if (!*seen) {
                    *seen = sql.contains(after);
                    return;
                }
                if (!other.Started() && sql.contains(wanted)) other.Start();
            });
    }

    // The start-up's load: the collections, then every parent's paths.
    static bool LoadAll(colErreurs& errors)
    {
        mdlFunctions::CreateGlobalCollections();
        colFlexGrids grids;
        if (!mdlCollectionsFunctions::InitAllCollections(grids, errors)) return false;
        bool ok = true;
        for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
            ok = db::GetAllCheminsReseaux(concentrator, errors) && ok;
        return db::GetAllCheminsReseaux(mdlFunctions::UnassignedConcentrator(), errors) && ok;
    }

    // The end modules of the concentrator's paths, by name.
    QStringList PathEnds() const
    {
        QStringList names;
        const auto concentrator = mdlFunctions::Concentrateurs()->ItemById(m_concentrator);
        if (!concentrator || !concentrator->CheminsReseaux) return names;
        for (const auto& path : concentrator->CheminsReseaux->NewEnum())
            if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(path->GetEquipementFinalReal()))
                names.append(module->strNom);
        return names;
    }
    static QStringList ListedModules()
    {
        QStringList names;
        for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
            names.append(module->strNom);
        return names;
    }

    qint32 m_concentrator = 0;
    qint32 m_repeater = 0;
    qint32 m_gone = 0;
};

// The same network, for a load run once.
class OneStateLoadAlone : public OneStateLoad
{
};

// The same network, for the check before an import's commit.
class OneStateCheck : public OneStateLoad
{
};

// Another program pairs and deletes between two statements of a load: its commit goes through at
// once, without waiting for the load, the load reads the state before it whole, and the next load
// the state after it.
TEST_P(OneStateLoad, AnotherProgramsCommitFallsAfterTheLoadNeverWithinIt)
{
    const QStringList before = {QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2"),
                                QStringLiteral("deleted meanwhile"), QStringLiteral("behind")};
    const Moment& moment = GetParam();
    {
        testsupport::OtherProgramCommit other(path, PairingAndDeletion());
        CommitAt(other, moment);
        colErreurs errors;
        const bool collections = [&] {
            mdlFunctions::CreateGlobalCollections();
            colFlexGrids grids;
            return mdlCollectionsFunctions::InitAllCollections(grids, errors);
        }();
        ASSERT_TRUE(collections) << errors.GetString().toStdString();
        const QStringList listed = ListedModules();
        const auto concentrator = mdlFunctions::Concentrateurs()->ItemById(m_concentrator);
        ASSERT_TRUE(concentrator);
        ASSERT_TRUE(db::GetAllCheminsReseaux(concentrator, errors)) << errors.GetString().toStdString();
        DatabaseConnection::SetStatementObserver(nullptr);
        ASSERT_TRUE(other.Started());
        EXPECT_FALSE(other.Waited());
        EXPECT_EQ(other.Finish(), QStringLiteral("committed"));
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        EXPECT_TRUE(display.shown.isEmpty());
        // The load that the commit met read the state before it.
        if (moment.statementText == kMoments[0].statementText) {
            EXPECT_TRUE(listed.contains(QStringLiteral("deleted meanwhile")));
            EXPECT_FALSE(listed.contains(QStringLiteral("paired meanwhile")));
        } else {
            EXPECT_EQ(PathEnds(), before);
        }

        // The next start reads the state after it.
        colErreurs next;
        ASSERT_TRUE(LoadAll(next)) << next.GetString().toStdString();
        EXPECT_EQ(next.Count(), 0) << next.GetString().toStdString();
        EXPECT_EQ(PathEnds(), QStringList({QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2"),
                                           QStringLiteral("behind"), QStringLiteral("paired meanwhile")}));
        EXPECT_FALSE(ListedModules().contains(QStringLiteral("deleted meanwhile")));
    }
}

// The check before an import's commit loads inside the import's write transaction: it begins no
// transaction of its own, the other program's commit waits for the import's, and the check reads
// the state that the import is about to commit.
TEST_P(OneStateCheck, TheCheckLoadsInsideTheImportsTransaction)
{
    const Moment& moment = GetParam();
    {
        testsupport::OtherProgramCommit other(path, PairingAndDeletion());
        vb::Err err;
        ASSERT_TRUE(db::BeginWriteTransaction(&err)) << err.description.toStdString();
        CommitAt(other, moment);
        colErreurs errors;
        EXPECT_TRUE(db::LoadsAsAtStart(errors)) << errors.GetString().toStdString();
        DatabaseConnection::SetStatementObserver(nullptr);
        ASSERT_TRUE(other.Started());
        EXPECT_TRUE(other.Waited());
        EXPECT_TRUE(db::InTransaction());
        ASSERT_TRUE(db::CommitTransaction(errors));
        EXPECT_EQ(other.Finish(), QStringLiteral("committed"));
        EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        EXPECT_TRUE(display.shown.isEmpty());
    }
}

// The end-module list loaded by itself (the data-management filter, the tabs): another program's
// commit after the list's first statement goes through at once, and the list holds the state
// before it, the deleted module with its meter.
TEST_F(OneStateLoadAlone, TheEndModuleListAloneReadsOneState)
{
    colErreurs errors;
    ASSERT_TRUE(LoadAll(errors)) << errors.GetString().toStdString();
    testsupport::OtherProgramCommit other(path, PairingAndDeletion());
    int statements = 0;
    DatabaseConnection::SetStatementObserver(
        [&other, &statements](const QString&, const QVariantList&, bool) {
            if (++statements == 2) other.Start();
        });
    const bool loaded = db::LoadAllModulesFinaux(QString());
    DatabaseConnection::SetStatementObserver(nullptr);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(other.Started());
    EXPECT_FALSE(other.Waited());
    EXPECT_EQ(other.Finish(), QStringLiteral("committed"));
    EXPECT_TRUE(display.shown.isEmpty());
    const QStringList listed = ListedModules();
    EXPECT_TRUE(listed.contains(QStringLiteral("deleted meanwhile"))) << listed.join(',').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("paired meanwhile")));
    for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
        if (module->strNom == QLatin1String("deleted meanwhile")) {
            EXPECT_EQ(module->Materiels ? module->Materiels->Count() : 0, 1);
        }

    // The next list reads the state after it.
    ASSERT_TRUE(db::LoadAllModulesFinaux(QString()));
    EXPECT_FALSE(ListedModules().contains(QStringLiteral("deleted meanwhile")));
    EXPECT_TRUE(ListedModules().contains(QStringLiteral("paired meanwhile")));
}

INSTANTIATE_TEST_SUITE_P(Moments, OneStateLoad, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return info.index == 0 ? "InTheCollections" : "InAParentsPaths";
                         });
INSTANTIATE_TEST_SUITE_P(Moments, OneStateCheck, ::testing::ValuesIn(kCheckMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return info.index == 0 ? "InTheCollections" : "InAParentsPaths";
                         });
