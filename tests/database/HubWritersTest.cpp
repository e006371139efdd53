/*
 * Runs the add, update and remove writers for hubs against a test database, then compares the
 * stored rows, the error list and the in-memory objects with what is expected. A hub is built in
 * memory, handed to a writer (with its parent when it is added) and read back by its device id.
 * The role decides the path work: role 1 is stored without a path, while role 0 also gets a path
 * that holds the hub as its one hop. Refused calls are checked against a snapshot taken
 * beforehand, so a partial write shows up as a difference.
 */
#include "DeviceWriterFixture.h"

#include "database/NodarraWriters.h"
#include "model/ColCheminRepeteurs.h"
#include "model/mdlLorvane.h"

using dbtest::Column;
namespace db = mdlDatabaseFunctions;

namespace {

// A stored hub is two rows under one id, EQP_ID in EQUIPEMENTS and NQZ_EQP_ID in NODARRAS, so a
// check of one row alone says nothing about the other.
class HubWritersTest : public dbtest::DeviceWriterTest
{
protected:
    // These values must match what NewHub puts into a hub; a change there has to be repeated here.
    // The readings, such as 20.5 and 2.25, are exact in binary, so a float stored and read back as
    // a double still compares equal.
    static QList<Column> HubColumns(qint32 id, qint32 role)
    {
        return {{"NQZ_EQP_ID", id},
                {"NQZ_FMN_ID", 2},
                {"NQZ_CODE", QStringLiteral("hub code")},
                {"NQZ_COUR", QStringLiteral("hub court")},
                {"NQZ_NIVEAU", QStringLiteral("hub level")},
                {"NQZ_PORTE", QStringLiteral("hub door")},
                {"NQZ_PORTE_INT", QStringLiteral("hub inner door")},
                {"NQZ_INTERN_RSSI", 20.5},
                {"NQZ_INT_RSSI_MAJ", true},
                {"NQZ_DATE_RSSI_MAJ", At(2011, 4, 5, 6, 7)},
                {"NQZ_CONF_MAJ", true},
                {"NQZ_DATE_CONF_MAJ", At(2011, 4, 6, 7, 8)},
                {"NQZ_OP_MODE", QStringLiteral("0110")},
                {"NQZ_TPR_ID", 8},
                {"NQZ_TCD_ID", 9},
                {"NQZ_FRIENDLY_NAME", QStringLiteral("hub friendly")},
                {"NQZ_LECTURE_PERIODE", 1.5},
                {"NQZ_LECTURE_HEURE", 2.25},
                {"NQZ_LECTURE_JOUR", 3.75},
                {"NQZ_START_LECTURE_DATE", At(2011, 4, 7, 8, 9)},
                {"NQZ_DESCRIPTION", QStringLiteral("hub description")},
                {"NQZ_MAJ", true},
                {"NQZ_DATE_MAJ", At(2011, 4, 8, 9, 10)},
                {"NQZ_ROLE", role}};
    }

    // A failed add is recorded with EXPECT_TRUE because the ASSERT macros need a function that
    // returns void. The caller therefore carries on with the returned hub even if it was not
    // stored.
    std::shared_ptr<clsNodarraDB> Stored(quint8 role, const QString& address, const ObjectRef& parent)
    {
        auto hub = NewHub(role, address);
        colErreurs errors;
        EXPECT_TRUE(db::NodarraAddNew(hub, errors, parent)) << errors.GetString().toStdString();
        return hub;
    }
};

} // namespace

// The parent is a real stored concentrator, so the absence of a path follows from role 1 and not
// from a missing parent.
TEST_F(HubWritersTest, AddingARootHubWritesItsTwoRowsColumnByColumnAndNoPath)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000001"));
    const qint32 pathsBefore = Count(QStringLiteral("CHEMIN_RESEAU"));
    auto hub = NewHub(1, QStringLiteral("0a1c00000001"));
    colErreurs errors;
    ASSERT_TRUE(db::NodarraAddNew(hub, errors, concentrator)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    const qint32 id = hub->lngEquipementId();
    // Read straight after the insert, the highest device id belongs to the new row, which ties the
    // id put into the object to the database.
    EXPECT_EQ(id, Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt());
    EXPECT_FALSE(hub->blnHasChanged);

    // A hub keeps its address's letter case.
    QList<Column> device = InsertedDeviceColumns(4, QStringLiteral("0a1c00000001"));
    // The id is appended here because it is known only once the add has run.
    device.append({"EQP_ID", id});
    ExpectWholeRow(Row(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), id), device, "device row",
                   NewDeviceDefaults());
    ExpectWholeRow(Row(QStringLiteral("NODARRAS"), QStringLiteral("NQZ_EQP_ID"), id), HubColumns(id, 1),
                   "hub row");
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU")), pathsBefore);
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR")), 0);
    // The parent's path collection must still be null: adding a root hub may not even create an
    // empty one.
    EXPECT_FALSE(concentrator->CheminsReseaux);
}

TEST_F(HubWritersTest, AddingARelayHubUnderAConcentratorStoresItsOwnPathWithItsOneHop)
{
    struct Case
    {
        const char* what;
        bool parentHasPaths;
    };
    // Both cases run in one test, so rows from the first are still there during the second. The
    // checks below therefore select by pathId instead of counting whole tables.
    for (const Case& c : {Case{"parent with paths", true}, Case{"parent without path collection", false}}) {
        auto concentrator = StoredConcentrator(QStringLiteral("0A1400000002"));
        if (c.parentHasPaths) concentrator->CheminsReseaux = PathsWithIds({5});
        auto hub = NewHub(0, QStringLiteral("0A1C00000002"));
        colErreurs errors;
        ASSERT_TRUE(db::NodarraAddNew(hub, errors, concentrator))
            << c.what << errors.GetString().toStdString();
        // This has to be read before anything else adds a path, since it relies on the newest path
        // having the highest CHR_ID.
        const qint32 pathId = Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
        // The path starts at the concentrator and has a null end device, because the relay hub is
        // a hop on it and not its end.
        ExpectWholeRow(Row(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_ID"), pathId),
                       {{"CHR_ID", pathId},
                        {"CHR_CCR_EQP_ID", concentrator->lngEquipementId},
                        {"CHR_MFX_EQP_ID", vb::Null()},
                        {"CHR_RSSI_MF", 0.0},
                        {"CHR_RSSI_MAJ_MF", false},
                        {"CHR_DATE_RSSI_MAJ_MF", vb::Null()}},
                       c.what);
        ExpectWholeRow(Row(QStringLiteral("CHEMIN_REPETEUR"), QStringLiteral("CRP_CHR_ID"), pathId),
                       {{"CRP_EQP_ID", hub->lngEquipementId()},
                        {"CRP_CHR_ID", pathId},
                        {"CRP_RSSI", 0.0},
                        {"CRP_RSSI_MAJ", false},
                        {"CRP_DATE_RSSI_MAJ", vb::Null()},
                        {"CRP_NIVEAU", 1}},
                       c.what);
        EXPECT_EQ(CountWhere("CHEMIN_REPETEUR", "CRP_CHR_ID", pathId), 1) << c.what;

        ASSERT_TRUE(concentrator->CheminsReseaux) << c.what;
        // A collection that was already there is marked as changed by the new path, while one the
        // writer had to create is left unmarked. The expected flag thus equals parentHasPaths in
        // both cases.
        EXPECT_EQ(concentrator->CheminsReseaux->HasChanged, c.parentHasPaths) << c.what;
        const auto path = concentrator->CheminsReseaux->ItemById(pathId);
        ASSERT_TRUE(path) << c.what;
        EXPECT_FALSE(path->GetEquipementFinalReal());
        ASSERT_TRUE(path->CheminRepeteurs);
        ASSERT_EQ(path->CheminRepeteurs->Count(), 1);
        // Hops are looked up by the device id of the hub, not by an id of their own.
        const auto hop = path->CheminRepeteurs->ItemById(hub->lngEquipementId());
        ASSERT_TRUE(hop);
        EXPECT_EQ(hop->intNiveau, 1);
        // This compares pointers: the hop must refer to the very hub object that was added, not to
        // a copy with equal values.
        EXPECT_EQ(mdlLorvane::AsNodarraDB(hop->objEquipementReal()), hub);
    }
}

// A parent that was never stored gets the path in memory only, under a negative id. The three
// cases agree with taking the lower of zero and the smallest existing id, then subtracting one: no
// ids give -1, -1 and -3 give -4, and 2 and 4 give -1.
TEST_F(HubWritersTest, ARelayHubUnderUnassignedGetsTheNextTemporaryPathAndNoPathRow)
{
    struct Case
    {
        QList<qint32> existing;
        qint32 expected;
    };
    for (const Case& c : {Case{{}, -1}, Case{{-1, -3}, -4}, Case{{2, 4}, -1}}) {
        auto pseudo = std::make_shared<clsConcentrateur>();
        // For the empty case the collection is left as constructed, so the add is also tried on a
        // parent that was given no paths.
        if (!c.existing.isEmpty()) pseudo->CheminsReseaux = PathsWithIds(c.existing);
        const qint32 paths = Count(QStringLiteral("CHEMIN_RESEAU"));
        auto hub = NewHub(0, QStringLiteral("0A1C00000003"));
        colErreurs errors;
        ASSERT_TRUE(db::NodarraAddNew(hub, errors, pseudo)) << errors.GetString().toStdString();
        EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU")), paths);
        EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR")), 0);
        ASSERT_TRUE(pseudo->CheminsReseaux);
        // Unlike under a stored concentrator, the collection stays unmarked here even when it
        // already held paths.
        EXPECT_FALSE(pseudo->CheminsReseaux->HasChanged);
        const auto path = pseudo->CheminsReseaux->ItemById(c.expected);
        ASSERT_TRUE(path) << c.expected;
        ASSERT_TRUE(path->CheminRepeteurs);
        EXPECT_TRUE(path->CheminRepeteurs->ItemById(hub->lngEquipementId()));
    }
}

// The hub is stored as a relay and then updated to role 1. The new role goes into its row, but the
// path and hop written by the add must survive, as an update does not touch the path tables.
TEST_F(HubWritersTest, UpdateRewritesBothRowsAndLeavesThePathsAlone)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000004"));
    auto hub = Stored(0, QStringLiteral("0A1C00000004"), concentrator);
    // The pattern keeps the snapshot lines that begin with CHEMIN_, which covers both
    // CHEMIN_RESEAU and CHEMIN_REPETEUR.
    const QStringList pathsBefore = FullSnapshot().filter(QRegularExpression(QStringLiteral("^CHEMIN_")));
    const qint32 id = hub->lngEquipementId();
    hub->intRole = 1;
    hub->strCodeEntree = QStringLiteral("new code");
    hub->sinLectureJour = 9.5f;
    // The two special values are stored differently: -1 is written as it stands, whereas the
    // emptied date on the next line becomes a null column.
    hub->lngTypePeriodeID = -1;
    hub->strDateConfMaj.clear();
    hub->Equipement()->strNom = QStringLiteral("renamed hub");
    hub->blnHasChanged = true;
    colErreurs errors;
    ASSERT_TRUE(db::NodarraUpdate(hub, errors)) << errors.GetString().toStdString();
    EXPECT_FALSE(hub->blnHasChanged);

    // Starting from the full original row and patching just the edited columns also proves that
    // the untouched ones keep their values. The role needs no patch because it is passed as 1.
    QList<Column> expected = HubColumns(id, 1);
    for (Column& column : expected) {
        if (qstrcmp(column.name, "NQZ_CODE") == 0) column.value = QStringLiteral("new code");
        if (qstrcmp(column.name, "NQZ_LECTURE_JOUR") == 0) column.value = 9.5;
        if (qstrcmp(column.name, "NQZ_TPR_ID") == 0) column.value = -1;
        if (qstrcmp(column.name, "NQZ_DATE_CONF_MAJ") == 0) column.value = vb::Null();
    }
    ExpectWholeRow(Row(QStringLiteral("NODARRAS"), QStringLiteral("NQZ_EQP_ID"), id), expected, "hub row");
    ExpectColumns(
        Row(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), id),
        {{"EQP_NOM", QStringLiteral("renamed hub")}, {"EQP_USER_MODIF", QStringLiteral("modifier")}});
    EXPECT_EQ(FullSnapshot().filter(QRegularExpression(QStringLiteral("^CHEMIN_"))), pathsBefore);
}

// The two hubs fail at different depths. The first has no device row, so the device update refuses
// it; the second has a device row but no hub row, so the refusal comes from the hub update and the
// new device name must not remain.
TEST_F(HubWritersTest, AnUpdateWhoseRowsAreMissingIsRefusedAndChangesNothing)
{
    auto unstored = NewHub(1, QStringLiteral("0A1C00000005"));
    unstored->Equipement()->lngEquipementId = 999;
    auto withoutHubRow = Stored(1, QStringLiteral("0A1C00000006"), nullptr);
    // Only the hub row goes; the device row stays, which lets the update get past its device step.
    Exec(QStringLiteral("DELETE FROM NODARRAS WHERE NQZ_EQP_ID=?"),
         {Param(adInteger, withoutHubRow->lngEquipementId())});
    withoutHubRow->Equipement()->strNom = QStringLiteral("not stored");
    withoutHubRow->blnHasChanged = true;
    // Taken after the delete, so the comparison is with the state that already lacks the hub row.
    const QStringList before = FullSnapshot();

    colErreurs errors;
    EXPECT_FALSE(db::NodarraUpdate(unstored, errors));
    EXPECT_TRUE(Has(errors, vb::vbObjectError + 2, Text(2007), QStringLiteral("EquipementUpdate")));
    // Without this, entries from the first refusal would still be in the list when the second is
    // checked.
    errors.RemoveAll();
    EXPECT_FALSE(db::NodarraUpdate(withoutHubRow, errors));
    EXPECT_TRUE(Has(errors, 0, Text(2007), QStringLiteral("NodarraUpdate")))
        << errors.GetString().toStdString();
    EXPECT_TRUE(withoutHubRow->blnHasChanged);
    EXPECT_EQ(FullSnapshot(), before);
    // A refused writer must also end its transaction, otherwise later statements would run inside
    // it.
    EXPECT_FALSE(db::InTransaction());
}

TEST_F(HubWritersTest, RemoveIsRefusedWhileAPathStartsAtTheHub)
{
    auto root = Stored(1, QStringLiteral("0A1C00000007"), nullptr);
    // The hub is the starting device of this path, the place a concentrator normally takes, and
    // that blocks the removal.
    AddPath(root->lngEquipementId(), InsertDevice(2, QStringLiteral("0A6000000007")));
    const QStringList before = FullSnapshot();
    colErreurs errors;
    EXPECT_FALSE(db::NodarraRemove(root, errors));
    EXPECT_TRUE(
        Has(errors, 0, Text(2006) + QStringLiteral("(Name 0A1C00000007)"), QStringLiteral("NodarraRemove")))
        << errors.GetString().toStdString();
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_FALSE(db::InTransaction());
}

// Rows that name the hub go, but a path between two other devices survives the loss of a hop. A
// path is deleted if it ends at the hub or if, like the hub's own path, it has no end device and
// loses its last hop.
TEST_F(HubWritersTest, RemovingARelayHubDeletesItsHopsEverywhereAndTheRowsThatNameIt)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000008"));
    auto hub = Stored(0, QStringLiteral("0A1C00000008"), concentrator); // with its own path
    const qint32 hubId = hub->lngEquipementId();
    // This must come before the AddPath calls below, after which the highest id would belong to
    // another path.
    const qint32 ownPath = Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
    const qint32 repeater = InsertDevice(3, QStringLiteral("0A6600000008"));
    const qint32 moduleA = InsertDevice(2, QStringLiteral("0A600000000A"));
    const qint32 moduleB = InsertDevice(2, QStringLiteral("0A600000000B"));
    // Two paths through the hub, one that ends at it, and one that does not touch it.
    const qint32 throughA = AddPath(concentrator->lngEquipementId, moduleA);
    AddHop(throughA, repeater, 1);
    AddHop(throughA, hubId, 2);
    const qint32 throughB = AddPath(concentrator->lngEquipementId, moduleB);
    AddHop(throughB, hubId, 1);
    const qint32 endingAtHub = AddPath(concentrator->lngEquipementId, hubId);
    AddHop(endingAtHub, repeater, 1);
    const qint32 untouched =
        AddPath(concentrator->lngEquipementId, InsertDevice(2, QStringLiteral("0A600000000C")));
    AddHop(untouched, repeater, 1);
    AddHistory(hubId, 1);
    AddHistory(repeater, 2);

    colErreurs errors;
    ASSERT_TRUE(db::NodarraRemove(hub, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    for (const char* table : {"EQUIPEMENTS", "NODARRAS"})
        EXPECT_EQ(CountWhere(table, qstrcmp(table, "NODARRAS") == 0 ? "NQZ_EQP_ID" : "EQP_ID", hubId), 0)
            << table;
    EXPECT_EQ(CountWhere("HISTORIQUES", "HIS_EQP_ID", hubId), 0);
    EXPECT_EQ(CountWhere("CHEMIN_REPETEUR", "CRP_EQP_ID", hubId), 0);
    EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_MFX_EQP_ID", hubId), 0);
    EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_ID", ownPath), 0) << "its own path, now empty";
    // This path's remaining hop is the repeater, not the hub, so it shows that deleting a path
    // takes its other hops along.
    EXPECT_EQ(CountWhere("CHEMIN_REPETEUR", "CRP_CHR_ID", endingAtHub), 0);
    // What does not name the hub stays, levels unchanged.
    EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_ID", throughA), 1);
    // Path B loses its single hop yet stays, since it still leads from the concentrator to module
    // B.
    EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_ID", throughB), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CRP_NIVEAU FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID=?"),
                     {Param(adInteger, throughA)}),
              QVariant(1));
    EXPECT_EQ(CountWhere("CHEMIN_REPETEUR", "CRP_CHR_ID", untouched), 1);
    EXPECT_EQ(CountWhere("HISTORIQUES", "HIS_EQP_ID", repeater), 1);
    EXPECT_EQ(CountWhere("EQUIPEMENTS", "EQP_ID", concentrator->lngEquipementId), 1);
    // The concentrator may now be removed: no empty path of the hub is left under it.
    EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_CCR_EQP_ID", concentrator->lngEquipementId), 3);
}

TEST_F(HubWritersTest, AWriterThatFailsPartWayLeavesTheDatabaseAndTheObjectsAsTheyWere)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000009"));
    // The role must be 0 here: a delete trigger on CHEMIN_REPETEUR fires only if a hop row is
    // really deleted, and a root hub would have none.
    auto stored = Stored(0, QStringLiteral("0A1C00000009"), concentrator);
    // Replaces the collection that the add above filled, giving the Add cases a known start of one
    // path and no change mark.
    concentrator->CheminsReseaux = PathsWithIds({3});
    const auto run = [&](const FailureCase& c, colErreurs& errors) {
        switch (c.writer) {
        case Writer::Add: {
            // Role 0 makes the add reach the hop insert; a root hub would never fire the trigger
            // on CHEMIN_REPETEUR. After the failure the id must be 0 again and the parent's
            // collection must not have gained a path.
            auto fresh = NewHub(0, QStringLiteral("0A1C0000000A"));
            EXPECT_FALSE(db::NodarraAddNew(fresh, errors, concentrator)) << c.trigger;
            EXPECT_EQ(fresh->lngEquipementId(), 0) << c.trigger;
            EXPECT_TRUE(fresh->blnHasChanged) << c.trigger;
            EXPECT_EQ(concentrator->CheminsReseaux->Count(), 1) << c.trigger;
            EXPECT_FALSE(concentrator->CheminsReseaux->HasChanged) << c.trigger;
            break;
        }
        case Writer::Update:
            stored->Equipement()->strNom = QStringLiteral("not stored");
            // Set by hand so that the check after the call can tell whether a failed update
            // wrongly cleared it.
            stored->blnHasChanged = true;
            EXPECT_FALSE(db::NodarraUpdate(stored, errors)) << c.trigger;
            EXPECT_TRUE(stored->blnHasChanged) << c.trigger;
            break;
        case Writer::Remove:
            EXPECT_FALSE(db::NodarraRemove(stored, errors)) << c.trigger;
            break;
        }
    };
    // The triggers stop the writers at different tables, so earlier writes of the same call have
    // to be undone too. An add that fails on the hop, for instance, must leave neither a device
    // nor a hub row.
    ExpectFailuresWriteNothing({{"no_hub_row", "BEFORE INSERT", "NODARRAS", Writer::Add},
                                {"no_own_hop", "BEFORE INSERT", "CHEMIN_REPETEUR", Writer::Add},
                                {"no_hub_update", "BEFORE UPDATE", "NODARRAS", Writer::Update},
                                {"no_hop_delete", "BEFORE DELETE", "CHEMIN_REPETEUR", Writer::Remove},
                                {"no_device_delete", "BEFORE DELETE", "EQUIPEMENTS", Writer::Remove}},
                               run);
}

TEST_F(HubWritersTest, NoHubOrAMissingReferenceWritesNothing)
{
    const QStringList before = FullSnapshot();
    colErreurs errors;
    EXPECT_FALSE(db::NodarraAddNew(nullptr, errors, nullptr));
    EXPECT_FALSE(db::NodarraUpdate(nullptr, errors));
    EXPECT_FALSE(db::NodarraRemove(nullptr, errors));
    // The three calls share one error list, and each entry is told apart by the procedure name it
    // carries.
    for (const char* procedure : {"NodarraAddNew", "NodarraUpdate", "NodarraRemove"})
        EXPECT_TRUE(Has(errors, 0, Text(2000), QLatin1String(procedure))) << procedure;

    auto withoutFamily = NewHub(1, QStringLiteral("0A1C0000000B"));
    withoutFamily->FamilleHardware.reset();
    auto relayWithoutParent = NewHub(0, QStringLiteral("0A1C0000000C"));
    // Both hubs are added with a null parent. That is acceptable for role 1, so the first fails
    // solely for its missing family, while the second, a relay, fails for the parent.
    for (const auto& hub : {withoutFamily, relayWithoutParent}) {
        errors.RemoveAll();
        EXPECT_FALSE(db::NodarraAddNew(hub, errors, nullptr));
        // A missing reference is reported as the object-not-set error with its own number, whereas
        // a null hub gives code 0 with text 2000.
        EXPECT_TRUE(Has(errors, vb::errObjectNotSet, vb::errorDescription(vb::errObjectNotSet),
                        QStringLiteral("NodarraAddNew")))
            << errors.GetString().toStdString();
        EXPECT_EQ(hub->lngEquipementId(), 0);
    }
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_FALSE(db::InTransaction());
}
