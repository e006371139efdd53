// The stored paths of a build read at once: every module's hops the very ones its single reads
// give (levels, measures, relays of each kind, the order of two hops on one level), a module on no
// path or on two, a relay that no loader knows, a failed read declining to the single reads; and
// a fixed number of statements however many modules ask.
#include "NetworkFixture.h"

#include "database/DatabaseCheminRepeteurs.h"
#include "database/StoredPathsBatch.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/mdlFinalModules.h"
#include "support/InstalledSeam.h"
#include "support/StatementCount.h"

#include <array>

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

namespace {

// Each hop as text: level, measure, updated flag, date, the relay's kind, id and address.
QStringList HopTexts(const std::shared_ptr<ColCheminRepeteurs>& hops)
{
    // A missing collection gets a text of its own, so it cannot compare equal to a path that has
    // no hops, which gives an empty list.
    if (!hops) return {QStringLiteral("<nothing>")};
    QStringList texts;
    for (const auto& hop : hops->NewEnum()) {
        // The relay's kind is found by casting the real object, while its id and address come from
        // the equipment face below; -1 and an empty address stand for a hop without one.
        const ObjectRef& relay = hop->objEquipementReal();
        const char* kind = std::dynamic_pointer_cast<clsRepeteur>(relay)      ? "repeater"
                           : std::dynamic_pointer_cast<clsModuleFinal>(relay) ? "module"
                           : std::dynamic_pointer_cast<clsNodarraDB>(relay)   ? "hub"
                                                                              : "?";
        const auto face = hop->objEquipement();
        texts.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(hop->intNiveau)
                         .arg(double(hop->sinRSSI))
                         .arg(hop->blnRSSiMAJ)
                         .arg(hop->strDateRSSIMAJ)
                         .arg(QLatin1String(kind))
                         .arg(face ? face->lngEquipementId : -1)
                         .arg(face ? face->strAdresseRadio() : QString()));
    }
    return texts;
}

// Only the id is filled in, so the reads under test have nothing else to find the module by.
std::shared_ptr<clsModuleFinal> Probe(qint32 id)
{
    auto probe = std::make_shared<clsModuleFinal>();
    probe->lngEquipementId = id;
    return probe;
}

} // namespace

class StoredPathsBatchTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the concentrator added below needs the fixture's
        // database.
        NetworkTest::SetUp();
        LoadReferenceLists();
        concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    }

    // A module under the concentrator with a path of hops (relay, level, measure).
    qint32 ModuleWithHops(const QString& address, const QList<std::array<qint32, 3>>& hops)
    {
        const qint32 module = AddModule(address, address);
        // The path is added even when the list of hops is empty, which gives a module that is on a
        // path but has no relays.
        const qint32 path = AddPath(concentrator, module);
        for (const auto& hop : hops)
            AddHop(path, hop[0], hop[1], hop[2]);
        return module;
    }

    qint32 concentrator = 0;
};

TEST_F(StoredPathsBatchTest, EveryModuleGetsTheHopsOfItsSingleReads)
{
    const qint32 near = AddRepeater(QStringLiteral("0315000000A1"), QStringLiteral("near"));
    const qint32 far = AddRepeater(QStringLiteral("0315000000A2"), QStringLiteral("far"));
    const qint32 hub = AddHub(QStringLiteral("011c000000b2"), QStringLiteral("hub"), 0);
    // Created ahead of the list because a later module uses its id as a relay. It has a path and a
    // meter of its own, so an end module is covered both as a relay and as a module asked for.
    const qint32 relayModule = ModuleWithHops(QStringLiteral("036000000010"), {{near, 1, 40}});
    AddMeter(relayModule, QStringLiteral("A"), QStringLiteral("relay meter"));
    QList<qint32> modules = {
        relayModule,
        ModuleWithHops(QStringLiteral("036000000001"), {{far, 2, 53}, {near, 1, 52}}),
        ModuleWithHops(QStringLiteral("036000000002"), {{relayModule, 1, 30}, {hub, 2, 31}, {far, 3, 32}}),
        // Two hops on one level, the later device id first in the text's level.
        ModuleWithHops(QStringLiteral("036000000003"), {{far, 1, 10}, {near, 1, 11}}),
        ModuleWithHops(QStringLiteral("036000000004"), {}),
        AddModule(QStringLiteral("036000000005"), QStringLiteral("no path")),
    };
    // A module on two paths: the first one counts.
    const qint32 twice = ModuleWithHops(QStringLiteral("036000000006"), {{near, 1, 20}});
    AddHop(AddPath(concentrator, twice), far, 1, 21);
    modules.append(twice);
    // Changes just the hops relayed by "far", so updated and untouched hops stand side by side and
    // a flag or date put on the wrong hop shows up.
    Exec(QStringLiteral("UPDATE CHEMIN_REPETEUR SET CRP_RSSI_MAJ=1, CRP_DATE_RSSI_MAJ='2024-03-05 10:20:30' "
                        "WHERE CRP_EQP_ID=?"),
         {Param(adInteger, far)});

    // One batch serves all the modules, so rows handed to the wrong module would differ from that
    // module's single read.
    StoredPathsBatch batch;
    for (const qint32 module : modules) {
        // The two flags start out opposite, so the comparison fails if neither read sets its flag.
        bool singleOnPath = false;
        bool batchOnPath = true;
        const auto single = db::getCheminRepeteurs(Probe(module), singleOnPath);
        const auto batched = db::getCheminRepeteurs(Probe(module), batchOnPath, &batch);
        EXPECT_EQ(batchOnPath, singleOnPath) << module;
        EXPECT_EQ(HopTexts(batched), HopTexts(single)) << module;
    }
    // Neither way of reading may have shown an error for these modules.
    EXPECT_TRUE(display.shown.isEmpty());

    // The path texts through the installed reader's batch.
    DatabaseCheminRepeteurs source;
    // The source is declared before the object that installs it, so it is destroyed after it.
    testsupport::InstalledSeam<CheminRepeteursSource> installed(&source);
    mdlFunctions::UseRepeaters = true;
    QStringList singleTexts;
    QStringList batchTexts;
    // The first pass runs without a batch scope and the second inside one. The scope is local to
    // the loop body, so it lasts for the whole second pass and ends with it.
    for (QStringList* texts : {&singleTexts, &batchTexts}) {
        std::unique_ptr<CheminRepeteursBatch> scope;
        if (texts == &batchTexts) scope = std::make_unique<CheminRepeteursBatch>();
        for (const qint32 module : modules) {
            // The starting text makes a call that leaves its output alone visible in the result.
            QString text = QStringLiteral("before");
            const bool ok = mdlFinalModules::InitializeCheminsRepeteur(Probe(module), text);
            texts->append(QString::number(ok) + QLatin1Char(' ') + text);
        }
    }
    EXPECT_EQ(batchTexts, singleTexts);
    // Entry 1 is module 036000000001, whose hops were added as far at level 2, then near at level
    // 1. The leading "1 " is the success flag, and after "02" the addresses follow the levels:
    // near (A1), then far (A2).
    EXPECT_EQ(batchTexts.at(1),
              QStringLiteral("1 02") + QStringLiteral("0315000000A1") + QStringLiteral("0315000000A2"));
}

TEST_F(StoredPathsBatchTest, ARelayNoLoaderKnowsShowsItsErrorsAsTheSingleReadsDo)
{
    // No equipment is created with id 99999, so the hop names a relay that cannot be loaded.
    const qint32 module = ModuleWithHops(QStringLiteral("036000000001"), {{99999, 1, 0}});
    StoredPathsBatch batch;
    bool onPath = false;
    EXPECT_FALSE(db::getCheminRepeteurs(Probe(module), onPath, &batch));
    // The count runs on across both reads: one error shown after the batched read, two after the
    // single one, so each way shows exactly one.
    EXPECT_EQ(display.shown.size(), 1);
    EXPECT_FALSE(db::getCheminRepeteurs(Probe(module), onPath));
    EXPECT_EQ(display.shown.size(), 2);
}

TEST_F(StoredPathsBatchTest, ABatchWhoseReadFailsLeavesEveryModuleToItsSingleReads)
{
    const qint32 repeater = AddRepeater(QStringLiteral("0315000000A1"), QStringLiteral("near"));
    const qint32 module = ModuleWithHops(QStringLiteral("036000000001"), {{repeater, 1, 0}});
    StoredPathsBatch batch;
    bool onPath = false;
    bool declinedOnPath = true;
    QList<QVariantList> rows;
    // The batch's reads run at the first request; a table it cannot read makes it decline.
    SideStatement(QStringLiteral("ALTER TABLE CHEMIN_RESEAU RENAME TO CHEMIN_RESEAU_AWAY"));
    // This first request has to fall between the two renames, because it is what triggers the
    // batch's reads while the table is away.
    EXPECT_FALSE(batch.ModulePath(module, declinedOnPath, rows));
    SideStatement(QStringLiteral("ALTER TABLE CHEMIN_RESEAU_AWAY RENAME TO CHEMIN_RESEAU"));
    // The table is back by now and the declined batch is passed in again; the module must still be
    // reported as on its path.
    const auto hops = db::getCheminRepeteurs(Probe(module), onPath, &batch);
    EXPECT_TRUE(onPath);
    EXPECT_EQ(HopTexts(hops).size(), 1);
}

TEST_F(StoredPathsBatchTest, ItsStatementsDoNotGrowWithTheModules)
{
    const qint32 repeater = AddRepeater(QStringLiteral("0315000000A1"), QStringLiteral("near"));
    const qint32 relayModule = ModuleWithHops(QStringLiteral("036000000100"), {});
    QList<qint32> modules;
    // Tops the list up to the count asked for, then reads every module through a new batch and
    // returns the number of statements. The second call keeps the first 5 modules and adds 45.
    const auto statementsFor = [&](int count) {
        // The list's size, padded to five digits, makes the address: 036000000000 for the first
        // module, 036000000049 for the fiftieth. The relay module holds 036000000100, so a count
        // above 100 would repeat its address.
        while (modules.size() < count)
            modules.append(
                ModuleWithHops(QStringLiteral("0360000%1").arg(modules.size(), 5, 10, QLatin1Char('0')),
                               {{repeater, 1, 0}, {relayModule, 2, 0}}));
        // Created after the modules are added, so that their inserts stay out of the count.
        testsupport::StatementCount statements;
        StoredPathsBatch batch;
        for (const qint32 module : modules) {
            bool onPath = false;
            EXPECT_EQ(HopTexts(db::getCheminRepeteurs(Probe(module), onPath, &batch)).size(), 2);
        }
        return statements.count;
    };
    const int few = statementsFor(5);
    // A count of zero would let the comparison below pass without having measured anything.
    EXPECT_GT(few, 0);
    // Ten times the modules must cost the same number of statements; one extra read per module
    // would add at least 45.
    EXPECT_EQ(statementsFor(50), few);
}
