/*
 * Checks a batch loader for end modules against the loader that reads one module at a time. Ids
 * are first announced with Want, then fetched with Take, which hands out each announced id once.
 * Take returning false means that the batch has no answer and the caller must load the module
 * itself; the separate result flag tells whether an answered load succeeded.
 */
#include "NetworkFixture.h"

#include "database/DatabaseConnection.h"
#include "database/ModuleFinalBatch.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "platform/Vb.h"

using dbtest::NetworkTest;

namespace {

// Keeps the order of the collection, so comparing two lists also compares how the meters were
// sorted. A module without a collection gives an empty list.
QStringList MeterTexts(const clsModuleFinal& module)
{
    QStringList texts;
    if (module.Materiels)
        for (const auto& meter : module.Materiels->NewEnum())
            texts.append(meter->Index + QLatin1Char('=') + meter->Reference);
    return texts;
}

} // namespace

class ModuleFinalBatchTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        LoadReferenceLists();
    }
};

TEST_F(ModuleFinalBatchTest, ABatchAnswersTheIdsNamedOnceLikeTheSingleLoaderAndDeclinesTheRest)
{
    const qint32 first = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("First"));
    AddMeter(first, QStringLiteral("B"), QStringLiteral("second"));
    AddMeter(first, QStringLiteral("A"), QStringLiteral("first"));
    const qint32 bare = AddModule(QStringLiteral("0360abcdef02"), QStringLiteral("Bare"));
    const qint32 repeater = AddRepeater(QStringLiteral("0340abcdef03"), QStringLiteral("Relay"));
    const qint32 outside = AddModule(QStringLiteral("0360abcdef04"), QStringLiteral("Outside"));

    ModuleFinalBatch batch;
    // The first id is named twice on purpose: it must still be answered just once.
    for (const qint32 id : {first, bare, repeater, first})
        batch.Want(id);
    // A Null id is ignored and must not disturb the others.
    batch.Want(vb::Null());
    colErreurs errors;
    std::shared_ptr<clsModuleFinal> module;
    bool result = false;

    ASSERT_TRUE(batch.Take(first, module, result, errors));
    ASSERT_TRUE(result && module);
    std::shared_ptr<clsModuleFinal> alone;
    ASSERT_TRUE(mdlDatabaseFunctions::GetModuleFinalFromDb(first, alone, errors));
    EXPECT_EQ(module->strNom, QStringLiteral("First"));
    EXPECT_EQ(MeterTexts(*module), MeterTexts(*alone));

    ASSERT_TRUE(batch.Take(bare, module, result, errors));
    ASSERT_TRUE(result && module);
    EXPECT_FALSE(module->Materiels) << "a module without meter rows has no meter collection";

    // A device of another kind: no module, and no error, as the single loader says.
    module = std::make_shared<clsModuleFinal>();
    ASSERT_TRUE(batch.Take(repeater, module, result, errors));
    EXPECT_TRUE(result);
    // The pointer held an object before the call, so null here proves that Take cleared it.
    EXPECT_FALSE(module);

    // Outside the list, or asked again: the caller loads it by itself.
    EXPECT_FALSE(batch.Take(outside, module, result, errors));
    EXPECT_FALSE(batch.Take(first, module, result, errors));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ModuleFinalBatchTest, ABatchWithoutNamedIdsRunsNoStatementAndDeclinesEveryId)
{
    const qint32 id = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("Module"));
    int statements = 0;
    DatabaseConnection::SetStatementObserver(
        [&](const QString&, const QVariantList&, bool) { ++statements; });
    ModuleFinalBatch batch;
    batch.Want(vb::Null());
    batch.Want(QVariant());
    colErreurs errors;
    std::shared_ptr<clsModuleFinal> module;
    bool result = false;
    EXPECT_FALSE(batch.Take(id, module, result, errors));
    // The observer captures a local counter by reference, so it has to be removed before the test
    // returns.
    DatabaseConnection::SetStatementObserver(nullptr);
    EXPECT_EQ(statements, 0);
}
