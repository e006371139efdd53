/*
 * Checks the writers that insert, update, detach and remove a network path with its hops, by
 * reading the rows back. Hop and Path build objects in memory, Stored sends a path through the
 * insert writer, and PathRow, HopRow and Hops look at the tables. The writers treat an open
 * transaction differently: insert and remove join it and leave it open, while the path update
 * commits it. Failure tests take a Snapshot once their rows are in place and expect the same
 * content after the refused write.
 */
#include "WriterFixture.h"

#include "database/CheminReseauWriters.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"

using dbtest::Column;
using dbtest::WriterTest;
namespace db = mdlDatabaseFunctions;

namespace {

class PathWritersTest : public WriterTest
{
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        concentrator = StoredConcentrator(QStringLiteral("0A0100000001"));
        module = Device<clsModuleFinal>(2, QStringLiteral("0A6000000001"));
        // CheminReseauUpdate takes the path's parent from the module, whereas the insert gets the
        // concentrator's id as an argument.
        module->ParentConcentrateur = concentrator;
        repeater = Device<clsRepeteur>(3, QStringLiteral("0A6600000001"));
        relay = Device<clsRepeteur>(3, QStringLiteral("0A6600000002"));
        hub = clsNodarraDB::Create();
        // The id is set on the hub's equipment object, and the tests read it back through
        // hub->lngEquipementId().
        hub->Equipement()->lngEquipementId = InsertDevice(4, QStringLiteral("0A4400000001"));
    }

    // Stores a device row and gives its id to a new object of class T. Nothing here ties kind to
    // T: the calls in these tests pair 2 with clsModuleFinal and 3 with clsRepeteur, and a new
    // call has to keep to that.
    template <typename T> std::shared_ptr<T> Device(qint32 kind, const QString& address)
    {
        auto device = std::make_shared<T>();
        device->lngEquipementId = InsertDevice(kind, address);
        device->setStrAdresseRadio(address);
        return device;
    }
    // A null device is accepted, which the tests use to make the hop writers fail.
    static CheminRepeteurRef Hop(const ObjectRef& device, qint16 level, float rssi = 0)
    {
        auto hop = std::make_shared<clsCheminRepeteur>();
        hop->setObjEquipement(device);
        hop->intNiveau = level;
        hop->sinRSSI = rssi;
        return hop;
    }
    static CheminReseauRef Path(const ObjectRef& end, const QList<CheminRepeteurRef>& hops)
    {
        auto path = std::make_shared<clsCheminReseau>();
        path->setEquipementFinal(end);
        // With no hops the collection stays null instead of empty, so every Path(x, {}) also
        // checks that the writers cope with a path that has no collection.
        if (!hops.isEmpty()) {
            path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
            for (const auto& hop : hops)
                EXPECT_TRUE(path->CheminRepeteurs->Insert(hop));
        }
        return path;
    }
    // A path stored through the writer.
    CheminReseauRef Stored(const ObjectRef& end, const QList<CheminRepeteurRef>& hops)
    {
        auto path = Path(end, hops);
        colErreurs errors;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. If
        // the insert fails, the test goes on with a path that has no row.
        EXPECT_TRUE(db::CheminReseauInsert(concentrator->lngEquipementId, path, errors))
            << errors.GetString().toStdString();
        return path;
    }
    Recordset PathRow(qint32 id)
    {
        return Query(QStringLiteral("SELECT * FROM CHEMIN_RESEAU WHERE CHR_ID=?"), {Param(adInteger, id)});
    }
    // Comes back at Eof when the device is not a hop of that path.
    Recordset HopRow(qint32 path, qint32 device)
    {
        return Query(QStringLiteral("SELECT * FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID=? AND CRP_EQP_ID=?"),
                     {Param(adInteger, path), Param(adInteger, device)});
    }
    qint32 Hops(qint32 path)
    {
        return Count(QStringLiteral("CHEMIN_REPETEUR"), QStringLiteral("CRP_CHR_ID=?"),
                     {Param(adInteger, path)});
    }

    std::shared_ptr<clsConcentrateur> concentrator;
    std::shared_ptr<clsModuleFinal> module;
    std::shared_ptr<clsRepeteur> repeater;
    std::shared_ptr<clsRepeteur> relay;
    std::shared_ptr<clsNodarraDB> hub;
};

} // namespace

// Parent id 0 stands for the pseudo parent here. The path only gets an id in memory, one above the
// highest id held there and at least 1: -1, -2 and 7 give 8, while -1 and -3 give 1 because
// negative ids do not count.
TEST_F(PathWritersTest, APathUnderUnassignedIsNeverWrittenAndTakesTheNextIdAboveThePseudoParents)
{
    struct Case
    {
        const char* what;
        QList<qint32> held; // path ids of the pseudo parent; empty list: no collection at all
        // Tells an empty collection from a missing one, since held is empty in both cases.
        bool collection;
        qint32 expected;
    };
    const QList<Case> cases = {
        {"ids -1, -2 and 7", {-1, -2, 7}, true, 8},
        {"negative ids only", {-1, -3}, true, 1},
        {"empty collection", {}, true, 1},
        {"no collection", {}, false, 1},
    };
    for (const Case& c : cases) {
        auto pseudo = Unassigned();
        if (c.collection) {
            pseudo->CheminsReseaux = std::make_shared<colCheminReseaux>();
            for (qint32 id : c.held) {
                auto held = std::make_shared<clsCheminReseau>();
                held->intChrId = id;
                ASSERT_TRUE(pseudo->CheminsReseaux->Insert(held));
            }
        }
        auto path = Path(module, {Hop(repeater, 1)});
        colErreurs errors;
        EXPECT_TRUE(db::CheminReseauInsert(0, path, errors)) << c.what;
        EXPECT_EQ(path->intChrId, c.expected) << c.what;
    }
    // Even without a pseudo parent the insert succeeds and numbering starts at 1. The two counts
    // below cover every insert of this test, so none of them may have left a row.
    mdlFunctions::UnassignedConcentrator = nullptr;
    auto path = Path(module, {});
    colErreurs errors;
    EXPECT_TRUE(db::CheminReseauInsert(0, path, errors));
    EXPECT_EQ(path->intChrId, 1);
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU")), 0);
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR")), 0);
}

TEST_F(PathWritersTest, InsertWritesThePathRowItsNewIdAndEveryHopColumnByColumn)
{
    // 55.5 and 44.25 are exact in binary, so the float written and the double expected compare
    // equal. A value such as 0.1 would differ between the two types.
    auto first = Hop(repeater, 1, 55.5f);
    first->blnRSSiMAJ = true;
    // The month comes first in these strings: 6/7/2010 is expected back as 7 June.
    first->strDateRSSIMAJ = QStringLiteral("6/7/2010 8:09:00 AM");
    auto second = Hop(hub->Equipement(), 2); // a hub relays through its face
    auto path = Path(module, {first, second});
    path->sinRSSIMf = 44.25f;
    path->blnRSSIMajMf = true;
    path->strDateRSSIMajMf = QStringLiteral("6/7/2010 9:10:00 AM");
    colErreurs errors;
    ASSERT_TRUE(db::CheminReseauInsert(concentrator->lngEquipementId, path, errors))
        << errors.GetString().toStdString();
    EXPECT_EQ(path->intChrId, Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt());
    // With no transaction open beforehand, the writer starts its own and has to end it before
    // returning.
    EXPECT_FALSE(db::InTransaction());

    ExpectColumns(PathRow(path->intChrId), {{"CHR_CCR_EQP_ID", concentrator->lngEquipementId},
                                            {"CHR_MFX_EQP_ID", module->lngEquipementId},
                                            {"CHR_RSSI_MF", 44.25},
                                            {"CHR_RSSI_MAJ_MF", true},
                                            {"CHR_DATE_RSSI_MAJ_MF", At(2010, 6, 7, 9, 10)}});
    ExpectColumns(HopRow(path->intChrId, repeater->lngEquipementId),
                  {{"CRP_RSSI", 55.5},
                   {"CRP_RSSI_MAJ", true},
                   {"CRP_DATE_RSSI_MAJ", At(2010, 6, 7, 8, 9)},
                   {"CRP_NIVEAU", 1}},
                  "first hop");
    // Nothing was set on the second hop but its device and level, and a date that was never set is
    // stored as Null, not as some zero date.
    ExpectColumns(
        HopRow(path->intChrId, hub->lngEquipementId()),
        {{"CRP_RSSI", 0.0}, {"CRP_RSSI_MAJ", false}, {"CRP_DATE_RSSI_MAJ", vb::Null()}, {"CRP_NIVEAU", 2}},
        "second hop");
    EXPECT_EQ(Hops(path->intChrId), 2);

    // A path that ends at a relay has no end equipment.
    auto open = Path(nullptr, {Hop(relay, 1)});
    ASSERT_TRUE(db::CheminReseauInsert(concentrator->lngEquipementId, open, errors));
    ExpectColumns(PathRow(open->intChrId), {{"CHR_MFX_EQP_ID", vb::Null()},
                                            {"CHR_RSSI_MF", 0.0},
                                            {"CHR_RSSI_MAJ_MF", false},
                                            {"CHR_DATE_RSSI_MAJ_MF", vb::Null()}});
}

TEST_F(PathWritersTest, AnInsertWhoseHopFailsStoresNothingOfThePath)
{
    const QStringList before = Snapshot();
    // Refusing the middle one of three hops makes the insert fail while other parts of the path
    // are acceptable, so a row left behind would show up in the Snapshot.
    FailOn(QStringLiteral("NO_LEVEL_2"), QStringLiteral("BEFORE INSERT"), QStringLiteral("CHEMIN_REPETEUR"),
           QStringLiteral("NEW.CRP_NIVEAU = 2"));
    auto path = Path(module, {Hop(repeater, 1), Hop(relay, 2), Hop(hub, 3)});
    // A recognisable id that the writer must leave alone: the new id may reach the object only
    // when the whole insert has succeeded.
    path->intChrId = -5;
    colErreurs errors;
    EXPECT_FALSE(db::CheminReseauInsert(concentrator->lngEquipementId, path, errors));
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("ExecuteQueryString")));
    EXPECT_EQ(Snapshot(), before) << "neither the path row nor the other hops stay";
    EXPECT_EQ(path->intChrId, -5);
    EXPECT_FALSE(db::InTransaction());

    // A hop without device is a run-time error of the hop writer; nothing stays either.
    auto noDevice = Path(module, {});
    noDevice->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    // The hop has no device, so it goes in under the made-up key "x".
    ASSERT_TRUE(
        noDevice->CheminRepeteurs->InsertWithKey(std::make_shared<clsCheminRepeteur>(), QStringLiteral("x")));
    // Clears the errors of the first failure, so that the next check can only match the second
    // one.
    errors.RemoveAll();
    EXPECT_FALSE(db::CheminReseauInsert(concentrator->lngEquipementId, noDevice, errors));
    EXPECT_TRUE(Has(errors, vb::errObjectNotSet, vb::errorDescription(vb::errObjectNotSet),
                    QStringLiteral("CheminRepeteurInsert")));
    EXPECT_EQ(Snapshot(), before);
}

// Inside a caller's transaction neither writer commits or rolls back. The caller keeps control,
// and one rollback undoes both inserts and the remove together.
TEST_F(PathWritersTest, InsertAndRemoveJoinACallersTransactionWithoutEndingIt)
{
    const QStringList before = Snapshot();
    colErreurs errors;
    ASSERT_TRUE(db::BeginTransaction(errors));
    auto path = Path(module, {Hop(repeater, 1)});
    ASSERT_TRUE(db::CheminReseauInsert(concentrator->lngEquipementId, path, errors));
    EXPECT_TRUE(db::InTransaction());
    auto other = Path(nullptr, {Hop(relay, 1)});
    ASSERT_TRUE(db::CheminReseauInsert(concentrator->lngEquipementId, other, errors));
    ASSERT_TRUE(db::CheminReseauRemove(path, errors));
    EXPECT_TRUE(db::InTransaction());
    ASSERT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(Snapshot(), before) << "the caller's rollback took every path write back";
}

TEST_F(PathWritersTest, HopInsertAndRemoveTouchOneHopRow)
{
    auto path = Stored(module, {Hop(repeater, 1)});
    colErreurs errors;
    // A null hop is not an error: the writer returns true and adds no row.
    EXPECT_TRUE(db::CheminRepeteurInsert(path->intChrId, nullptr, errors));
    EXPECT_EQ(Hops(path->intChrId), 1);
    ASSERT_TRUE(db::CheminRepeteurInsert(path->intChrId, Hop(relay, 2, 12.5f), errors));
    ExpectColumns(HopRow(path->intChrId, relay->lngEquipementId), {{"CRP_RSSI", 12.5}, {"CRP_NIVEAU", 2}});

    // The device id comes first and the path id second, the reverse of CheminRepeteurInsert and
    // HopRow. Both are qint32, so swapped arguments would compile without a warning.
    ASSERT_TRUE(db::CheminRepeteurRemove(repeater->lngEquipementId, path->intChrId, errors));
    EXPECT_EQ(Hops(path->intChrId), 1);
    EXPECT_FALSE(HopRow(path->intChrId, relay->lngEquipementId).Eof());
    EXPECT_EQ(errors.Count(), 0);

    // Removing a hop that is no longer there fails with text 2007. CheminReseauRemove differs: it
    // accepts a path id without rows.
    EXPECT_FALSE(db::CheminRepeteurRemove(repeater->lngEquipementId, path->intChrId, errors));
    EXPECT_TRUE(Has(errors, 0, Text(2007), QStringLiteral("CheminRepeteurRemove")));
    EXPECT_EQ(Hops(path->intChrId), 1);
}

// The hop update selects rows by device, not by path. Writing one hop object of path one therefore
// also changes the repeater's row in path two, which is what callers must expect when they set an
// RSSI on a single path.
TEST_F(PathWritersTest, HopUpdateWritesTheDevicesRssiInEveryPathWhereItRelays)
{
    auto module2 = Device<clsModuleFinal>(2, QStringLiteral("0A6000000002"));
    module2->ParentConcentrateur = concentrator;
    // The relay is only there to show that hops of other devices in the same path are left as they
    // were.
    auto one = Stored(module, {Hop(repeater, 1), Hop(relay, 2)});
    auto two = Stored(module2, {Hop(repeater, 1)});
    auto hop = one->CheminRepeteurs->GetCheminRepeteurByIdEquipement(repeater->lngEquipementId);
    hop->sinRSSI = 80.5f;
    hop->blnRSSiMAJ = true;
    hop->strDateRSSIMAJ = QStringLiteral("1/2/2012 3:04:00 PM");
    hop->HasChanged = true;
    colErreurs errors;
    ASSERT_TRUE(db::CheminRepeteurUpdate(hop, errors)) << errors.GetString().toStdString();
    EXPECT_FALSE(hop->HasChanged);
    for (qint32 pathId : {one->intChrId, two->intChrId})
        ExpectColumns(HopRow(pathId, repeater->lngEquipementId),
                      {{"CRP_RSSI", 80.5},
                       {"CRP_RSSI_MAJ", true},
                       {"CRP_DATE_RSSI_MAJ", At(2012, 1, 2, 15, 4)},
                       {"CRP_NIVEAU", 1}});
    ExpectColumns(HopRow(one->intChrId, relay->lngEquipementId),
                  {{"CRP_RSSI", 0.0}, {"CRP_RSSI_MAJ", false}});

    FailOn(QStringLiteral("NO_HOP_UPDATE"), QStringLiteral("BEFORE UPDATE"),
           QStringLiteral("CHEMIN_REPETEUR"));
    // The successful update cleared the flag, so it is raised again. It must survive the failure,
    // or the next path update would skip this hop and the new value would never be stored.
    hop->HasChanged = true;
    EXPECT_FALSE(db::CheminRepeteurUpdate(hop, errors));
    EXPECT_TRUE(hop->HasChanged);
    errors.RemoveAll();
    EXPECT_FALSE(db::CheminRepeteurUpdate(Hop(nullptr, 1), errors));
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("CheminRepeteurUpdate")));
}

// One call writes three things: the path row, the end equipment's RSSI into the hop rows where
// that equipment relays for others, and those hops of the path whose HasChanged is set.
TEST_F(PathWritersTest, PathUpdateWritesTheRowTheEndsRssiAndOnlyTheChangedHops)
{
    // The module also relays in a path of its own neighbour.
    auto neighbour = Device<clsModuleFinal>(2, QStringLiteral("0A6000000003"));
    neighbour->ParentConcentrateur = concentrator;
    auto relayed = Stored(neighbour, {Hop(module, 1)});
    auto path = Stored(module, {Hop(repeater, 1), Hop(relay, 2)});

    // The parent comes from the module, not from the stored row.
    auto second = StoredConcentrator(QStringLiteral("0A0100000002"));
    // Memory and row now disagree about the parent, and the update must store the second
    // concentrator's id.
    module->ParentConcentrateur = second;
    path->sinRSSIMf = 66.5f;
    path->blnRSSIMajMf = true;
    path->strDateRSSIMajMf = QStringLiteral("9/9/2019 9:09:00 AM");
    auto changed = path->CheminRepeteurs->GetCheminRepeteurByIdEquipement(repeater->lngEquipementId);
    changed->sinRSSI = 33.5f;
    changed->HasChanged = true;
    auto unchanged = path->CheminRepeteurs->GetCheminRepeteurByIdEquipement(relay->lngEquipementId);
    // Changed without raising HasChanged, so the new value stays in memory and the row keeps 0.
    unchanged->sinRSSI = 99;
    colErreurs errors;
    ASSERT_TRUE(db::CheminReseauUpdate(path, errors)) << errors.GetString().toStdString();
    EXPECT_FALSE(db::InTransaction());

    ExpectColumns(PathRow(path->intChrId), {{"CHR_CCR_EQP_ID", second->lngEquipementId},
                                            {"CHR_MFX_EQP_ID", module->lngEquipementId},
                                            {"CHR_RSSI_MF", 66.5},
                                            {"CHR_RSSI_MAJ_MF", true},
                                            {"CHR_DATE_RSSI_MAJ_MF", At(2019, 9, 9, 9, 9)}});
    ExpectColumns(HopRow(relayed->intChrId, module->lngEquipementId),
                  {{"CRP_RSSI", 66.5}, {"CRP_RSSI_MAJ", true}, {"CRP_DATE_RSSI_MAJ", At(2019, 9, 9, 9, 9)}},
                  "the end's hop elsewhere");
    ExpectColumns(HopRow(path->intChrId, repeater->lngEquipementId), {{"CRP_RSSI", 33.5}}, "changed hop");
    ExpectColumns(HopRow(path->intChrId, relay->lngEquipementId), {{"CRP_RSSI", 0.0}}, "unchanged hop");
    EXPECT_FALSE(changed->HasChanged);
}

// A path update is all or nothing, for the rows as well as for the flags in memory.
TEST_F(PathWritersTest, APathUpdateThatFailsChangesNeitherRowsNorHopFlags)
{
    auto path = Stored(module, {Hop(repeater, 1), Hop(relay, 2)});
    // Both hops are flagged but only the relay's row will be refused. The repeater's flag must
    // stay up too: its write is rolled back with the rest, so clearing it early would lose the
    // value.
    for (const auto& hop : path->CheminRepeteurs->NewEnum()) {
        hop->sinRSSI = 20;
        hop->HasChanged = true;
    }
    path->sinRSSIMf = 10;
    FailOn(QStringLiteral("NO_RELAY"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("CHEMIN_REPETEUR"),
           QStringLiteral("NEW.CRP_EQP_ID = ") + QString::number(relay->lngEquipementId));
    // Taken after the path is stored and the refusal installed. The cases further down compare
    // with it again, because none of them may change anything either.
    const QStringList before = Snapshot();
    colErreurs errors;
    EXPECT_FALSE(db::CheminReseauUpdate(path, errors));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(db::InTransaction());
    for (const auto& hop : path->CheminRepeteurs->NewEnum())
        EXPECT_TRUE(hop->HasChanged) << "still to write";
    // The refusal is lifted so that each case below fails for its own reason.
    StopFailing(QStringLiteral("NO_RELAY"));

    // A path id that is not stored, no path, an end equipment without parent member.
    struct Case
    {
        const char* what;
        CheminReseauRef path;
        qint32 number;
        QString description;
    };
    auto missing = Path(module, {});
    missing->intChrId = 987654;
    auto toRepeater = Path(repeater, {});
    // Borrows an id that is stored, so this case cannot fail as "not stored"; what stops it is
    // that a repeater has no parent concentrator member.
    toRepeater->intChrId = path->intChrId;
    const QList<Case> cases = {
        {"not stored", missing, 0, Text(2007)},
        {"no path", nullptr, 0, Text(2000)},
        {"end without parent", toRepeater, vb::errNoSuchMember, vb::errorDescription(vb::errNoSuchMember)},
        {"no end equipment", Path(nullptr, {}), vb::errObjectNotSet,
         vb::errorDescription(vb::errObjectNotSet)},
    };
    // Each error must carry the name CheminReseauUpdate, whether it is a reported text with number
    // 0 or a run-time error with its own number.
    for (const Case& c : cases) {
        colErreurs caseErrors;
        EXPECT_FALSE(db::CheminReseauUpdate(c.path, caseErrors)) << c.what;
        EXPECT_TRUE(Has(caseErrors, c.number, c.description, QStringLiteral("CheminReseauUpdate")))
            << c.what << ": " << caseErrors.GetString().toStdString();
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_FALSE(db::InTransaction()) << c.what;
    }
}

// Unlike insert and remove, the path update ends the transaction it finds open and commits
// whatever the caller wrote before it. A caller who needs to undo several writes together cannot
// put this one among them.
TEST_F(PathWritersTest, APathUpdateInsideACallersTransactionCommitsItWithItsOwn)
{
    auto path = Stored(module, {});
    colErreurs errors;
    ASSERT_TRUE(db::BeginTransaction(errors));
    ASSERT_TRUE(db::CheminRepeteurInsert(path->intChrId, Hop(repeater, 1), errors)); // the caller's own write
    path->sinRSSIMf = 77;
    ASSERT_TRUE(db::CheminReseauUpdate(path, errors));
    EXPECT_FALSE(db::InTransaction());
    // Succeeds although no transaction is open any more, and there is nothing left for it to undo:
    // the hop is still there.
    EXPECT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(Hops(path->intChrId), 1) << "committed by the inner writer";
    ExpectColumns(PathRow(path->intChrId), {{"CHR_RSSI_MF", 77.0}});
}

// Detaching sets the module to Null, the RSSI to 0 and its date to Null. The updated flag stays
// true, so a row may carry the flag without a date, and code reading it must allow for that.
TEST_F(PathWritersTest, DetachingTheEndKeepsTheParentTheHopsAndTheUpdatedFlag)
{
    auto path = Path(module, {Hop(repeater, 1)});
    path->sinRSSIMf = 50;
    path->blnRSSIMajMf = true;
    path->strDateRSSIMajMf = QStringLiteral("1/1/2015 1:00:00 AM");
    colErreurs errors;
    ASSERT_TRUE(db::CheminReseauInsert(concentrator->lngEquipementId, path, errors));
    ASSERT_TRUE(db::CheminReseauSetModuleFinalToNull(path->intChrId, errors));
    ExpectColumns(PathRow(path->intChrId), {{"CHR_CCR_EQP_ID", concentrator->lngEquipementId},
                                            {"CHR_MFX_EQP_ID", vb::Null()},
                                            {"CHR_RSSI_MF", 0.0},
                                            {"CHR_RSSI_MAJ_MF", true},
                                            {"CHR_DATE_RSSI_MAJ_MF", vb::Null()}});
    EXPECT_EQ(Hops(path->intChrId), 1);
    // An unknown path id counts as success here, whereas CheminReseauUpdate reports text 2007 for
    // one.
    EXPECT_TRUE(db::CheminReseauSetModuleFinalToNull(555555, errors)) << "a path that is not stored";
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(PathWritersTest, RemoveDeletesThePathsHopsThenItsRowAndNothingElse)
{
    auto doomed = Stored(module, {Hop(repeater, 1), Hop(relay, 2)});
    // Uses the same repeater as the doomed path, so a delete by device instead of by path would
    // show in its hop count.
    auto kept = Stored(nullptr, {Hop(repeater, 1)});
    colErreurs errors;
    ASSERT_TRUE(db::CheminReseauRemove(doomed, errors));
    EXPECT_TRUE(PathRow(doomed->intChrId).Eof());
    EXPECT_EQ(Hops(doomed->intChrId), 0);
    EXPECT_FALSE(PathRow(kept->intChrId).Eof());
    EXPECT_EQ(Hops(kept->intChrId), 1);
    EXPECT_TRUE(doomed->CheminRepeteurs) << "the objects are the caller's";

    // A path without hops is removed as well: finding no hop rows to delete is no failure.
    auto bare = Stored(module, {});
    EXPECT_TRUE(db::CheminReseauRemove(bare, errors));
    EXPECT_TRUE(db::CheminReseauRemove(Path(module, {}), errors)) << "an id without rows";
    EXPECT_EQ(errors.Count(), 0);
    // A missing path object is an error with text 2000, unlike an id that has no rows.
    EXPECT_FALSE(db::CheminReseauRemove(nullptr, errors));
    EXPECT_TRUE(Has(errors, 0, Text(2000), QStringLiteral("CheminReseauRemove")));

    // The path row refused: its hops are not lost.
    auto guarded = Stored(module, {Hop(relay, 1)});
    FailOn(QStringLiteral("KEEP_PATH"), QStringLiteral("BEFORE DELETE"), QStringLiteral("CHEMIN_RESEAU"));
    // Taken with the refusal in place and the path and its hop stored. The failed remove must end
    // its own transaction and give back anything it had deleted, so that no path is left without
    // its hops.
    const QStringList before = Snapshot();
    EXPECT_FALSE(db::CheminReseauRemove(guarded, errors));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Hops(guarded->intChrId), 1);
    EXPECT_FALSE(db::InTransaction());
}
