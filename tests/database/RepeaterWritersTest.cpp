/*
 * Exercises the writers that add, update and remove a repeater, and the one that records a
 * replaced radio address. A repeater is spread over EQUIPEMENTS and REPETEURS, while its place in
 * the network lies in CHEMIN_RESEAU, one row per path, and CHEMIN_REPETEUR, one row per hop. The
 * tests build objects with the fixture, call a writer with an error collector, then read the
 * tables directly and check the objects in memory. For the failing cases a snapshot of the
 * database taken beforehand must match the one taken afterwards.
 */
#include "DeviceWriterFixture.h"

#include "database/RepeteurWriters.h"
#include "model/ColCheminRepeteurs.h"

using dbtest::Column;
namespace db = mdlDatabaseFunctions;

namespace {

// Supplies the expected REPETEURS row and a ready stored repeater for the tests below.
class RepeaterWritersTest : public dbtest::DeviceWriterTest
{
protected:
    // These values mirror what NewRepeater puts in the object, so the two have to change together.
    // A test that alters the object first patches this list by column name.
    static QList<Column> RepeaterColumns(qint32 id)
    {
        return {{"RPT_EQP_ID", id},
                {"RPT_FMR_ID", 4},
                {"RPT_CODE", QStringLiteral("rep code")},
                {"RPT_COUR", QStringLiteral("rep court")},
                {"RPT_NIVEAU", QStringLiteral("rep level")},
                {"RPT_PORTE", QStringLiteral("rep door")},
                {"RPT_PORTE_INT", QStringLiteral("rep inner door")},
                {"RPT_INTERN_RSSI", 30.5},
                {"RPT_INT_RSSI_MAJ", true},
                {"RPT_DATE_RSSI_MAJ", At(2012, 5, 6, 7, 8)},
                {"RPT_ID_EQUIPEMENT", QStringLiteral("R-ID")},
                {"RPT_FRIENDLY_NAME", QStringLiteral("rep friendly")},
                {"RPT_APERE", true},
                {"RPT_DATE_APERAGE", At(2012, 5, 7, 8, 9)}};
    }

    std::shared_ptr<clsRepeteur> Stored(const QString& address, const ObjectRef& parent)
    {
        // The set-up goes through RepeteurAddNew itself. The check is an EXPECT because the ASSERT
        // macros return without a value and cannot be used in a function that returns one; after a
        // failed add the test therefore goes on with an object that was not stored.
        auto r = NewRepeater(address);
        colErreurs errors;
        EXPECT_TRUE(db::RepeteurAddNew(r, parent, errors)) << errors.GetString().toStdString();
        return r;
    }
};

} // namespace

TEST_F(RepeaterWritersTest, AddingUnderAConcentratorWritesBothRowsColumnByColumnAndItsOwnPath)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000001"));
    // The concentrator already holds a path list, here with id 4, so the add has to extend that
    // list instead of starting one.
    concentrator->CheminsReseaux = PathsWithIds({4});
    auto repeater = NewRepeater(QStringLiteral("0a6600000001"));
    colErreurs errors;
    ASSERT_TRUE(db::RepeteurAddNew(repeater, concentrator, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    const qint32 id = repeater->lngEquipementId;
    // The repeater is the last device inserted, so the key put in the object must be the highest
    // in the table.
    EXPECT_EQ(id, Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt());
    EXPECT_TRUE(repeater->blnHasChanged) << "the add leaves the flag as it was";

    // The repeater upper-cases its address; the name keeps what it was given.
    QList<Column> device = InsertedDeviceColumns(3, QStringLiteral("0A6600000001"));
    for (Column& column : device)
        if (qstrcmp(column.name, "EQP_NOM") == 0) column.value = QStringLiteral("Name 0a6600000001");
    device.append({"EQP_ID", id});
    ExpectWholeRow(Row(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), id), device, "device row",
                   NewDeviceDefaults());
    ExpectWholeRow(Row(QStringLiteral("REPETEURS"), QStringLiteral("RPT_EQP_ID"), id), RepeaterColumns(id),
                   "repeater row");

    // The writer hands back no path key, so it is read as the highest one right after the add.
    const qint32 pathId = Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
    // The repeater's own path hangs on the concentrator and has a single hop, the repeater itself
    // at level 1. RSSI values start at zero and are not marked as updated.
    ExpectWholeRow(Row(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_ID"), pathId),
                   {{"CHR_ID", pathId},
                    {"CHR_CCR_EQP_ID", concentrator->lngEquipementId},
                    {"CHR_RSSI_MF", 0.0},
                    {"CHR_RSSI_MAJ_MF", false}},
                   "path row");
    ExpectWholeRow(Row(QStringLiteral("CHEMIN_REPETEUR"), QStringLiteral("CRP_CHR_ID"), pathId),
                   {{"CRP_EQP_ID", id},
                    {"CRP_CHR_ID", pathId},
                    {"CRP_RSSI", 0.0},
                    {"CRP_RSSI_MAJ", false},
                    {"CRP_NIVEAU", 1}},
                   "hop row");
    // The path must also be in memory under its database key, and the list marked as changed.
    EXPECT_TRUE(concentrator->CheminsReseaux->HasChanged);
    const auto path = concentrator->CheminsReseaux->ItemById(pathId);
    ASSERT_TRUE(path);
    ASSERT_TRUE(path->CheminRepeteurs);
    ASSERT_EQ(path->CheminRepeteurs->Count(), 1);
    // The comparison is between pointers, so the hop has to refer to the very object that was
    // added, not to a copy. Positions count from 1.
    EXPECT_EQ(path->CheminRepeteurs->ItemAt(1)->objEquipementReal(), repeater);
    EXPECT_EQ(path->CheminRepeteurs->ItemAt(1)->intNiveau, 1);
}

TEST_F(RepeaterWritersTest, AddingUnderUnassignedWritesNoPathAndTakesTheNextTemporaryId)
{
    // A concentrator that was never stored plays the unassigned parent. It is given no path list
    // here; one must exist after the first add.
    auto pseudo = std::make_shared<clsConcentrateur>();
    const qint32 paths = Count(QStringLiteral("CHEMIN_RESEAU"));
    // Temporary path ids count down from -1, so the second repeater added to the same list gets
    // -2.
    for (qint32 expected : {-1, -2}) {
        auto repeater = Stored(QStringLiteral("0A6600000002"), pseudo);
        ASSERT_TRUE(pseudo->CheminsReseaux);
        const auto path = pseudo->CheminsReseaux->ItemById(expected);
        ASSERT_TRUE(path) << expected;
        // Hops are found by the device id of the repeater, which is a real key even though the
        // path is only in memory.
        EXPECT_TRUE(path->CheminRepeteurs->ItemById(repeater->lngEquipementId));
    }
    // Nothing was written for these paths, so unlike under a real concentrator the list does not
    // count as changed.
    EXPECT_FALSE(pseudo->CheminsReseaux->HasChanged);
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU")), paths);
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR")), 0);
}

TEST_F(RepeaterWritersTest, AnAddWithAnUnsetReferenceOrParentRecordsTheErrorAndWritesNothing)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000003"));
    // Taken once the concentrator is stored, so that only the refused calls could make a
    // difference.
    const QStringList before = FullSnapshot();
    auto withoutSector = NewRepeater(QStringLiteral("0A6600000003"));
    withoutSector->Secteur.reset();
    auto withoutFamily = NewRepeater(QStringLiteral("0A6600000004"));
    withoutFamily->FamilleHardware.reset();
    // Each case lacks one reference and has a valid parent, so the error can come only from the
    // reference.
    struct Case
    {
        std::shared_ptr<clsRepeteur> repeater;
        ObjectRef parent;
    };
    for (const Case& c : {Case{withoutSector, concentrator}, Case{withoutFamily, concentrator}}) {
        colErreurs errors;
        EXPECT_FALSE(db::RepeteurAddNew(c.repeater, c.parent, errors));
        EXPECT_TRUE(Has(errors, vb::errObjectNotSet, vb::errorDescription(vb::errObjectNotSet),
                        QStringLiteral("RepeteurAddNew")))
            << errors.GetString().toStdString();
        // The id must still be 0 after the failure, or the object would look as if it had a row.
        EXPECT_EQ(c.repeater->lngEquipementId, 0);
    }
    // From here one collector gathers the records of several calls. A null parent or a null
    // repeater is reported with number 0 and message 2000, whereas an unset reference above gave
    // the object-not-set error.
    colErreurs errors;
    const auto orphan = NewRepeater(QStringLiteral("0A6600000005"));
    EXPECT_FALSE(db::RepeteurAddNew(orphan, nullptr, errors));
    EXPECT_TRUE(Has(errors, 0, Text(2000), QStringLiteral("RepeteurAddNew")));
    EXPECT_EQ(orphan->lngEquipementId, 0);
    EXPECT_FALSE(db::RepeteurAddNew(nullptr, concentrator, errors));
    EXPECT_FALSE(db::RepeteurUpdate(nullptr, errors));
    EXPECT_FALSE(db::RepeteurRemove(nullptr, errors));
    for (const char* procedure : {"RepeteurAddNew", "RepeteurUpdate", "RepeteurRemove"})
        EXPECT_TRUE(Has(errors, 0, Text(2000), QLatin1String(procedure))) << procedure;
    EXPECT_EQ(FullSnapshot(), before);
    // Even the list in memory must not have been created by the refused adds.
    EXPECT_FALSE(concentrator->CheminsReseaux);
    EXPECT_FALSE(db::InTransaction());
}

TEST_F(RepeaterWritersTest, UpdateRewritesBothRowsClearsTheFlagAndLeavesThePathsAlone)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000006"));
    auto repeater = Stored(QStringLiteral("0A6600000006"), concentrator);
    const qint32 id = repeater->lngEquipementId;
    // Keeps the snapshot lines starting with CHEMIN_, the prefix shared by the path table and the
    // hop table.
    const QStringList pathsBefore = FullSnapshot().filter(QRegularExpression(QStringLiteral("^CHEMIN_")));
    repeater->strFriendlyName = QStringLiteral("renamed");
    repeater->blnApere = false;
    repeater->strDateApere.clear();
    // 12.25 has an exact binary form, so the single-precision member and the double expected below
    // compare equal without a tolerance.
    repeater->sinInterRSSI = 12.25f;
    repeater->Secteur->lngSecteurId = 90;
    repeater->strNom = QStringLiteral("new name");
    colErreurs errors;
    ASSERT_TRUE(db::RepeteurUpdate(repeater, errors)) << errors.GetString().toStdString();
    // Only a successful update clears the flag; the refused ones further down must leave it set.
    EXPECT_FALSE(repeater->blnHasChanged);

    // Starts from the row of an unaltered repeater and replaces just the four columns changed
    // above, so an unintended change to another column is caught. The cleared date has to be
    // stored as Null and not as empty text.
    QList<Column> expected = RepeaterColumns(id);
    for (Column& column : expected) {
        if (qstrcmp(column.name, "RPT_FRIENDLY_NAME") == 0) column.value = QStringLiteral("renamed");
        if (qstrcmp(column.name, "RPT_APERE") == 0) column.value = false;
        if (qstrcmp(column.name, "RPT_DATE_APERAGE") == 0) column.value = vb::Null();
        if (qstrcmp(column.name, "RPT_INTERN_RSSI") == 0) column.value = 12.25;
    }
    ExpectWholeRow(Row(QStringLiteral("REPETEURS"), QStringLiteral("RPT_EQP_ID"), id), expected,
                   "repeater row");
    // The sector id was set to 90 in the object, yet EQP_SCT_ID must read 11, while the new name
    // must be written.
    ExpectColumns(Row(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), id),
                  {{"EQP_NOM", QStringLiteral("new name")}, {"EQP_SCT_ID", 11}, {"EQP_SDP_MAX_HOP", 27}});
    EXPECT_EQ(FullSnapshot().filter(QRegularExpression(QStringLiteral("^CHEMIN_"))), pathsBefore);
}

TEST_F(RepeaterWritersTest, AnUpdateThatHitsNoRowIsRefusedWithTheDeviceRowUnchanged)
{
    // This object claims key 999, for which the test stores no device.
    auto unstored = NewRepeater(QStringLiteral("0A6600000007"));
    unstored->lngEquipementId = 999;
    // Here only the REPETEURS row is taken away. The device row is still there to be updated, so a
    // change made to it has to be undone once the repeater row turns out to be missing.
    auto withoutRepeaterRow = Stored(QStringLiteral("0A6600000008"), std::make_shared<clsConcentrateur>());
    Exec(QStringLiteral("DELETE FROM REPETEURS WHERE RPT_EQP_ID=?"),
         {Param(adInteger, withoutRepeaterRow->lngEquipementId)});
    // Without a changed name, a device row written by mistake would look the same in the snapshot.
    withoutRepeaterRow->strNom = QStringLiteral("not stored");
    const QStringList before = FullSnapshot();
    for (const auto& repeater : {unstored, withoutRepeaterRow}) {
        colErreurs errors;
        EXPECT_FALSE(db::RepeteurUpdate(repeater, errors));
        EXPECT_TRUE(Has(errors, 0, Text(2007), QStringLiteral("RepeteurUpdate")))
            << errors.GetString().toStdString();
        // The flag stays set, so the object still counts as not saved.
        EXPECT_TRUE(repeater->blnHasChanged);
        EXPECT_EQ(FullSnapshot(), before);
        EXPECT_FALSE(db::InTransaction());
    }
}

TEST_F(RepeaterWritersTest, RemovingARelayDeletesItsHopsEverywhereItsOwnPathItsRowsAndItsHistory)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000009"));
    auto repeater = Stored(QStringLiteral("0A6600000009"), concentrator);
    const qint32 id = repeater->lngEquipementId;
    // Must be read before the AddPath calls below, as each of them adds a path with a key of its
    // own.
    const qint32 ownPath = Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
    const qint32 other = InsertDevice(3, QStringLiteral("0A660000000A"));
    // The removed repeater comes before the other relay in this path and after it in the next, so
    // its hop goes once from the front and once from the end.
    const qint32 first =
        AddPath(concentrator->lngEquipementId, InsertDevice(2, QStringLiteral("0A600000000A")));
    AddHop(first, id, 1);
    AddHop(first, other, 2);
    const qint32 second =
        AddPath(concentrator->lngEquipementId, InsertDevice(2, QStringLiteral("0A600000000B")));
    AddHop(second, other, 1);
    AddHop(second, id, 2);
    // A path without end whose last relay is another one is not the repeater's own.
    const qint32 relayPath = AddPath(concentrator->lngEquipementId, vb::Null());
    AddHop(relayPath, id, 1);
    AddHop(relayPath, other, 2);
    // One history row for each relay, under keys 41 and 42, shows whether the removal keeps to its
    // own device.
    AddHistory(id, 41);
    AddHistory(other, 42);

    colErreurs errors;
    ASSERT_TRUE(db::RepeteurRemove(repeater, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(CountWhere("EQUIPEMENTS", "EQP_ID", id), 0);
    EXPECT_EQ(CountWhere("REPETEURS", "RPT_EQP_ID", id), 0);
    EXPECT_EQ(CountWhere("HISTORIQUES", "HIS_EQP_ID", id), 0);
    EXPECT_EQ(CountWhere("CHEMIN_REPETEUR", "CRP_EQP_ID", id), 0);
    EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_ID", ownPath), 0);
    // These paths lose a hop but must themselves survive, unlike the repeater's own path.
    for (qint32 path : {first, second, relayPath})
        EXPECT_EQ(CountWhere("CHEMIN_RESEAU", "CHR_ID", path), 1);
    // The other relay keeps its level in each path.
    Recordset hops =
        Query(QStringLiteral("SELECT CRP_CHR_ID, CRP_NIVEAU FROM CHEMIN_REPETEUR ORDER BY CRP_CHR_ID"));
    // Levels are not renumbered: when level 1 leaves the first path, the remaining hop stays at 2.
    // The rows are sorted by path key, and the three paths were created in the order expected.
    QList<QPair<int, int>> levels;
    for (; !hops.Eof(); hops.MoveNext())
        levels.append({hops.Fields(0).toInt(), hops.Fields(1).toInt()});
    EXPECT_EQ(levels, (QList<QPair<int, int>>{{first, 2}, {second, 1}, {relayPath, 2}}));
    EXPECT_EQ(CountWhere("HISTORIQUES", "HIS_EQP_ID", other), 1);
    EXPECT_EQ(CountWhere("EQUIPEMENTS", "EQP_ID", other), 1);
}

TEST_F(RepeaterWritersTest, AWriterThatFailsPartWayLeavesTheDatabaseAndTheObjectsAsTheyWere)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A140000000B"));
    auto stored = Stored(QStringLiteral("0A660000000B"), concentrator);
    // Gives the removal a history row to delete, so that the trigger on HISTORIQUES has something
    // to stop.
    AddHistory(stored->lngEquipementId, 1);
    // Replaces the list that the add above extended. The failing adds are then measured against
    // one path and a clear HasChanged flag.
    concentrator->CheminsReseaux = PathsWithIds({3});
    // Makes the one writer call that a case should break and checks the objects it was given. The
    // trigger name is added to each message to tell the cases apart.
    const auto run = [&](const FailureCase& c, colErreurs& errors) {
        switch (c.writer) {
        case Writer::Add: {
            // A new object for each case, so its id starts at 0 and must end there.
            auto fresh = NewRepeater(QStringLiteral("0A660000000C"));
            EXPECT_FALSE(db::RepeteurAddNew(fresh, concentrator, errors)) << c.trigger;
            EXPECT_EQ(fresh->lngEquipementId, 0) << c.trigger;
            EXPECT_EQ(concentrator->CheminsReseaux->Count(), 1) << c.trigger;
            EXPECT_FALSE(concentrator->CheminsReseaux->HasChanged) << c.trigger;
            break;
        }
        case Writer::Update:
            stored->strNom = QStringLiteral("not stored");
            // Set by hand, because the check after the call means something only if the flag was
            // up before it.
            stored->blnHasChanged = true;
            EXPECT_FALSE(db::RepeteurUpdate(stored, errors)) << c.trigger;
            EXPECT_TRUE(stored->blnHasChanged) << c.trigger;
            break;
        case Writer::Remove:
            EXPECT_FALSE(db::RepeteurRemove(stored, errors)) << c.trigger;
            break;
        }
    };
    // Each case gives a trigger, its event, its table and the writer it has to stop. Adding and
    // removing are each stopped at two different tables, so the failure comes at different points
    // of the work.
    ExpectFailuresWriteNothing({{"no_repeater_row", "BEFORE INSERT", "REPETEURS", Writer::Add},
                                {"no_own_path", "BEFORE INSERT", "CHEMIN_RESEAU", Writer::Add},
                                {"no_repeater_update", "BEFORE UPDATE", "REPETEURS", Writer::Update},
                                {"no_history_delete", "BEFORE DELETE", "HISTORIQUES", Writer::Remove},
                                {"no_device_delete", "BEFORE DELETE", "EQUIPEMENTS", Writer::Remove}},
                               run);
}

TEST_F(RepeaterWritersTest, TheHistoryRecordsAReplacedAddressUnderTheNextKey)
{
    // HIS_DATE is compared exactly, so the clock is pinned first.
    testsupport::clock().setNow(At(2013, 6, 7, 8, 9));
    struct Case
    {
        QList<qint32> keys;
        qint32 expected;
    };
    // The next key is the highest plus one, or 1 for an empty table. With 41 and 7 stored it must
    // be 42, which tells it apart from the row count plus one, 3, and from the last key inserted
    // plus one, 8.
    for (const Case& c : {Case{{}, 1}, Case{{41, 7}, 42}}) {
        // Clears the row written by the previous case, which would otherwise raise the next key.
        Exec(QStringLiteral("DELETE FROM HISTORIQUES"));
        for (qint32 key : c.keys)
            AddHistory(500, key);
        colErreurs errors;
        ASSERT_TRUE(db::HistoriqueAdressRadioInsert(12, QStringLiteral("0A6600000099"), errors))
            << errors.GetString().toStdString();
        EXPECT_EQ(errors.Count(), 0);
        ExpectWholeRow(Row(QStringLiteral("HISTORIQUES"), QStringLiteral("HIS_ID"), c.expected),
                       {{"HIS_ID", c.expected},
                        {"HIS_EQP_ID", 12},
                        {"HIS_ADRESSE_RADIO", QStringLiteral("0A6600000099")},
                        {"HIS_DATE", At(2013, 6, 7, 8, 9)}},
                       "history row");
        EXPECT_EQ(Count(QStringLiteral("HISTORIQUES")), c.keys.size() + 1);
    }
}

TEST_F(RepeaterWritersTest, TheHistoryWritesNothingWithoutAddressOrDeviceAndReportsAFailedInsert)
{
    const QStringList before = FullSnapshot();
    colErreurs errors;
    // A missing address or a device id of 0 means there is nothing to record, which counts as
    // success and leaves no error.
    EXPECT_TRUE(db::HistoriqueAdressRadioInsert(12, QString(), errors));
    EXPECT_TRUE(db::HistoriqueAdressRadioInsert(0, QStringLiteral("0A6600000099"), errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(FullSnapshot(), before);

    FailOn(QStringLiteral("no_history"), QStringLiteral("BEFORE INSERT"), QStringLiteral("HISTORIQUES"));
    EXPECT_FALSE(db::HistoriqueAdressRadioInsert(12, QStringLiteral("0A6600000099"), errors));
    // The record is looked for under the procedure that ran the statement, not under the history
    // writer.
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("ExecuteQueryString")));
    EXPECT_EQ(FullSnapshot(), before);

    // Inside a caller's transaction it opens none of its own and ends none.
    errors.RemoveAll();
    // The trigger has to go before the insert can succeed, and the collector was emptied because
    // it still held the failure.
    Exec(QStringLiteral("DROP TRIGGER no_history"));
    ASSERT_TRUE(db::BeginTransaction(errors));
    EXPECT_TRUE(db::HistoriqueAdressRadioInsert(12, QStringLiteral("0A6600000099"), errors));
    EXPECT_TRUE(db::InTransaction());
    // The insert succeeded, so a snapshot equal to the first one after the rollback shows that the
    // row belonged to the caller's transaction.
    EXPECT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(FullSnapshot(), before);
}
