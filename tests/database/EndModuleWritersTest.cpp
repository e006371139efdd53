/*
 * Checks how an end module is added, updated and removed together with its device row, its path,
 * its meters and the objects that stay in memory. Successful writes are compared column by column.
 * For failures a trigger refuses one statement, and a snapshot taken before the writer must equal
 * the one taken after it, which shows that the writer's steps form one transaction. The later
 * tests show how that transaction behaves inside a caller's own one and inside a WriteGroup, where
 * the commit is left to the group. The last test reaches the writer through the installed seam
 * instead of calling it directly.
 */
#include "WriterFixture.h"

#include "database/DatabaseModuleFinalWriter.h"
#include "database/ModuleFinalWriters.h"
#include "database/WriteGroup.h"
#include "model/ModuleFinalWriter.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"

using dbtest::Column;
using dbtest::WriterTest;
namespace db = mdlDatabaseFunctions;

namespace {

// Tests that need a stored module get it from StoredModule, so they rely on ModuleFinalAddNew
// working; a failure there shows up in them too.
class EndModuleWritersTest : public WriterTest
{
protected:
    // Replaces whatever meter collection the module had. The check inside ends this helper at the
    // first refused meter, not the calling test.
    static void AddMeters(clsModuleFinal& m, const QList<std::shared_ptr<clsMateriel>>& meters)
    {
        m.Materiels = std::make_shared<colMateriels>();
        for (const auto& meter : meters)
            ASSERT_TRUE(m.Materiels->AddElement(meter));
    }
    Recordset ModuleRow(qint32 id)
    {
        return Query(QStringLiteral("SELECT * FROM MODULES_FINAUX WHERE MFX_EQP_ID=?"),
                     {Param(adInteger, id)});
    }
    Recordset DeviceRow(qint32 id)
    {
        return Query(QStringLiteral("SELECT * FROM EQUIPEMENTS WHERE EQP_ID=?"), {Param(adInteger, id)});
    }
    qint32 Rows(const char* table, const char* column, qint32 id)
    {
        return Count(QLatin1String(table), QLatin1String(column) + QStringLiteral("=?"),
                     {Param(adInteger, id)});
    }
    // The key is one above the highest in the table, and IFNULL covers the empty table: the first
    // row gets 0 + 1 = 1, the next one 2. Repeated calls therefore do not collide.
    void AddHistory(qint32 device)
    {
        Exec(QStringLiteral("INSERT INTO HISTORIQUES (HIS_ID, HIS_EQP_ID, HIS_ADRESSE_RADIO) "
                            "VALUES ((SELECT IFNULL(MAX(HIS_ID), 0) + 1 FROM HISTORIQUES), ?, 'OLD')"),
             {Param(adInteger, device)});
    }
    void AddResult(qint32 device)
    {
        Exec(QStringLiteral("INSERT INTO LISTES_DE_RESULTATS (LRS_ID_EQUIPEMENT) VALUES (?)"),
             {Param(adInteger, device)});
    }
    // A stored module with two meters, through the writer itself.
    std::shared_ptr<clsModuleFinal> StoredModule(const ObjectRef& parent, const QString& address)
    {
        auto m = NewModule(parent, address);
        // Both meters get a reference made from the address, because a meter without one is not
        // stored.
        AddMeters(*m, {NewMeter(QStringLiteral("A"), address + QStringLiteral("-A")),
                       NewMeter(QStringLiteral("B"), address + QStringLiteral("-B"))});
        colErreurs errors;
        // The check does not stop the helper, so the module is returned even when the add failed;
        // the message then carries the reason.
        EXPECT_TRUE(db::ModuleFinalAddNew(m, errors)) << errors.GetString().toStdString();
        return m;
    }
};

} // namespace

// Follows a complete add from the object to the device row, the module row, the path row and the
// meter rows, and then to the parent's path collection in memory.
TEST_F(EndModuleWritersTest, AddNewUnderAConcentratorStoresEveryColumnItsPathAndItsMeters)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A0100000001"));
    // The address is given in lower case on purpose: the row below holds it in upper case, while
    // the name built from it keeps its case.
    auto m = NewModule(concentrator, QStringLiteral("0a6000000001"));
    AddMeters(*m, {NewMeter(QStringLiteral("A"), QStringLiteral("REF-A")),
                   NewMeter(QStringLiteral("C"), QString())});
    colErreurs errors;
    ASSERT_TRUE(db::ModuleFinalAddNew(m, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    // A successful add clears the changed flag. After a failed one it stays set, as a later test
    // checks.
    EXPECT_FALSE(m->blnHasChanged);
    // The writer puts the new device id into the object, and the queries below rely on it.
    const qint32 id = m->lngEquipementId;
    EXPECT_EQ(id, Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt());

    // An insert fills the creation columns and leaves the modification columns Null; the update
    // test shows those being filled.
    ExpectColumns(DeviceRow(id), {{"EQP_SCT_ID", 11},
                                  {"EQP_TEQ_ID", 2},
                                  {"EQP_COM_ID", 13},
                                  {"EQP_STA_ID", 14},
                                  {"EQP_TRN_ID", 15},
                                  {"EQP_ADRESSE_RADIO", QStringLiteral("0A6000000001")},
                                  {"EQP_NOM", QStringLiteral("Name 0a6000000001")},
                                  {"EQP_COMM", QStringLiteral("a comment")},
                                  {"EQP_DATE_CRE", At(2008, 12, 15, 10, 30)},
                                  {"EQP_USER_CRE", QStringLiteral("creator")},
                                  {"EQP_DATE_MODIF", vb::Null()},
                                  {"EQP_USER_MODIF", vb::Null()},
                                  {"EQP_SDP_F_MIN_QoS", vb::Null()},
                                  {"EQP_SDP_DATE_MAJ", vb::Null()}});
    ExpectColumns(ModuleRow(id), {
                                     {"MFX_EQP_ID", id},
                                     {"MFX_FMF_ID", 31},
                                     {"MFX_EPL_ID", 32},
                                     {"MFX_CODE", QStringLiteral("code")},
                                     {"MFX_COUR", QStringLiteral("court")},
                                     {"MFX_NIVEAU", QStringLiteral("level")},
                                     {"MFX_PORTE", QStringLiteral("door")},
                                     {"MFX_PORTE_INT", QStringLiteral("inner door")},
                                     {"MFX_RSSI", 61.5},
                                     {"MFX_INTERN_RSSI", 62.25},
                                     {"MFX_INT_RSSI_MAJ", true},
                                     {"MFX_DATE_RSSI_MAJ", At(2009, 2, 3, 8, 0)},
                                     {"MFX_CONF_MAJ", true},
                                     {"MFX_DATE_CONF_MAJ", At(2009, 2, 4, 9, 0)},
                                     {"MFX_ID_EQUIPEMENT", QStringLiteral("00A1")},
                                     {"MFX_APERE", true},
                                     {"MFX_DATE_APERAGE", At(2009, 2, 5, 10, 0)},
                                     {"MFX_OP_MODE", QStringLiteral("0101")},
                                     {"MFX_NB_TOU_BUCKETS", 6},
                                     {"MFX_TOU_BUCKET_N1", 41},
                                     {"MFX_TOU_BUCKET_N2", 42},
                                     {"MFX_TOU_BUCKET_N3", 43},
                                     {"MFX_TOU_BUCKET_N4", 44},
                                     {"MFX_TOU_BUCKET_N5", 45},
                                     {"MFX_TOU_BUCKET_N6", 46},
                                     {"MFX_PROFILE", QStringLiteral("01")},
                                     {"MFX_ACCESS_LEVEL_ID", 3},
                                     {"MFX_ALARMS_TIME_AFFECTATION", QStringLiteral("alarm times")},
                                     {"MFX_FRIENDLY_NAME", QStringLiteral("friendly")},
                                     {"MFX_ALARM_STATUS", QStringLiteral("status")},
                                     {"MFX_DATALOG_PERIOD", 51},
                                     {"MFX_DATALOG_START_HOUR", 52},
                                     {"MFX_DATALOG_START_MINUTE", 53},
                                     {"MFX_DATALOG_DAY", 54},
                                     {"MFX_DATALOG_TIME", 55},
                                 });

    // One path row, joined to the parent, without hops; the same path in the parent's collection.
    Recordset path =
        Query(QStringLiteral("SELECT * FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?"), {Param(adInteger, id)});
    // Exactly one row, so the first record is the path and its id can be taken from it.
    ASSERT_EQ(path.RecordCount(), 1);
    ExpectColumns(path, {{"CHR_CCR_EQP_ID", concentrator->lngEquipementId},
                         {"CHR_RSSI_MF", 0.0},
                         {"CHR_RSSI_MAJ_MF", false},
                         {"CHR_DATE_RSSI_MAJ_MF", vb::Null()}});
    const qint32 pathId = path.Fields(QStringLiteral("CHR_ID")).toInt();
    // A module directly under its parent has no relay, so its path has no hop rows. In memory this
    // shows as a null hop list, not an empty one.
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR")), 0);
    // The writer makes the parent's path collection when there is none yet. The path in it is
    // found by the id the database gave, so the row and the object name the same path.
    ASSERT_TRUE(concentrator->CheminsReseaux);
    ASSERT_EQ(concentrator->CheminsReseaux->Count(), 1);
    const auto inMemory = concentrator->CheminsReseaux->ItemById(pathId);
    ASSERT_TRUE(inMemory);
    EXPECT_EQ(inMemory->GetEquipementFinalReal(), ObjectRef(m));
    EXPECT_FALSE(inMemory->CheminRepeteurs);

    // The meter with a reference is stored; the one without is not.
    EXPECT_EQ(Rows("MATERIELS", "MTS_MFX_EQP_ID", id), 1);
    // The meter without a reference stays in the object's collection although it has no row.
    EXPECT_EQ(m->Materiels->Count(), 2);
}

TEST_F(EndModuleWritersTest, AddNewUnderARootHubJoinsTheHubsPaths)
{
    auto hub = clsNodarraDB::Create();
    // The hub gets its id from a bare device row. With the role set below, that is enough for it
    // to serve as a parent.
    hub->Equipement()->lngEquipementId = InsertDevice(4, QStringLiteral("0A4400000001"));
    hub->intRole = 1;
    auto m = NewModule(hub, QStringLiteral("0A6000000002"));
    colErreurs errors;
    ASSERT_TRUE(db::ModuleFinalAddNew(m, errors)) << errors.GetString().toStdString();
    // The path column that holds a concentrator's id holds the hub's id in the same way.
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_CCR_EQP_ID=? AND CHR_MFX_EQP_ID=?"),
                    {Param(adInteger, hub->lngEquipementId()), Param(adInteger, m->lngEquipementId)}),
              1);
    // The hub came without a path collection, so the writer has made one for it as it does for a
    // concentrator.
    ASSERT_TRUE(hub->CheminsReseaux);
    EXPECT_EQ(hub->CheminsReseaux->Count(), 1);
}

TEST_F(EndModuleWritersTest, AddNewUnderUnassignedWritesNoPathAndNumbersTemporaryPathsDownwards)
{
    // Both modules go under the same pseudo parent, so the second one continues the numbering of
    // the first.
    auto pseudo = Unassigned();
    colErreurs errors;
    auto first = NewModule(pseudo, QStringLiteral("0A6000000003"));
    auto second = NewModule(pseudo, QStringLiteral("0A6000000004"));
    ASSERT_TRUE(db::ModuleFinalAddNew(first, errors));
    ASSERT_TRUE(db::ModuleFinalAddNew(second, errors));
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU")), 0);
    ASSERT_TRUE(pseudo->CheminsReseaux);
    ASSERT_EQ(pseudo->CheminsReseaux->Count(), 2);
    // Paths without a row need ids that cannot meet those of the database, so they count down from
    // -1: the first module's path gets -1, the second one's -2.
    EXPECT_EQ(pseudo->CheminsReseaux->ItemById(-1)->GetEquipementFinalReal(), ObjectRef(first));
    EXPECT_EQ(pseudo->CheminsReseaux->ItemById(-2)->GetEquipementFinalReal(), ObjectRef(second));
}

// The two statements treat a missing access level differently: the insert writes 1, the update
// writes 0. The same module therefore changes from 1 to 0 although nobody touched its level.
TEST_F(EndModuleWritersTest, AModuleWithoutAccessLevelIsInsertedWithLevelOneAndUpdatedToLevelZero)
{
    auto m = NewModule(Unassigned(), QStringLiteral("0A6000000005"));
    // NewModule gives the module an access level, so it has to be taken away first.
    m->AccessLevel.reset();
    colErreurs errors;
    ASSERT_TRUE(db::ModuleFinalAddNew(m, errors));
    ExpectColumns(ModuleRow(m->lngEquipementId), {{"MFX_ACCESS_LEVEL_ID", 1}}, "insert");
    ASSERT_TRUE(db::ModuleFinalUpdate(m, errors));
    ExpectColumns(ModuleRow(m->lngEquipementId), {{"MFX_ACCESS_LEVEL_ID", 0}}, "update");
}

// Changes nearly every member and checks both rows afterwards. The meters go through the three
// possible outcomes in one call: one is updated, one deleted and one inserted.
TEST_F(EndModuleWritersTest, UpdateRewritesBothRowsAndSavesInsertsOrDeletesEachMeter)
{
    auto m = StoredModule(Unassigned(), QStringLiteral("0A6000000006"));
    const qint32 id = m->lngEquipementId;
    m->Secteur->lngSecteurId = 99; // never written by an update
    m->strNom = QStringLiteral("renamed");
    m->strDateModification = QStringLiteral("3/3/2011 3:03:00 PM");
    m->FamilleHardware = Ref<clsFamilleModFinaux>([](clsFamilleModFinaux& f) { f.lngFamilleID = 131; });
    m->emplacement = Ref<clsEmplacement>([](clsEmplacement& e) { e.lngEmplacementId = 132; });
    m->AccessLevel = Ref<clsAccessLevel>([](clsAccessLevel& a) { a.lngAccessLevelId = 4; });
    m->strCodeEntree = QStringLiteral("code2");
    m->strCour = QStringLiteral("court2");
    m->strNiveau = QStringLiteral("level2");
    m->strPorte = QStringLiteral("door2");
    // An emptied text is stored as Null, not as an empty string; the emptied date below is treated
    // the same way.
    m->strPorteInterieure.clear();
    m->sinRSSI = 71.5f;
    m->sinInterRSSI = 72.25f;
    m->blnIntRSSIMaj = false;
    m->strDateRSSIMAJ.clear();
    m->blnConfMaj = false;
    m->strDateConfMaj = QStringLiteral("4/4/2012 4:00:00 AM");
    m->strIdEquipement = QStringLiteral("00B2");
    m->blnApere = false;
    m->strDateApere = QStringLiteral("5/5/2013 5:00:00 AM");
    m->strOperationMode = QStringLiteral("1111");
    m->intTOUBucketsNr = 2;
    // The bucket count is 2, but all six values are given and all six are expected in the row: the
    // count does not limit what is written.
    for (int i = 1; i <= 6; ++i)
        m->setIntTOUBucket(i, qint16(140 + i));
    m->strProfile = QStringLiteral("02");
    m->strAlarmsTimeAffectation = QStringLiteral("t2");
    m->strFriendlyName = QStringLiteral("f2");
    m->strAlarmStatus = QStringLiteral("s2");
    m->intDatalogPeriod = 151;
    m->intDatalogStartHour = 152;
    m->intDatalogStartMinute = 153;
    m->intDatalogDay = 154;
    m->intDatalogTime = 155;
    // Meter A changes, B's reference is emptied, D is new.
    m->Materiels->Item(QStringLiteral("A"))->Libelle = QStringLiteral("changed A");
    // Emptying the reference is how a stored meter is removed: the update deletes its row and
    // takes it out of the collection.
    m->Materiels->Item(QStringLiteral("B"))->Reference.clear();
    ASSERT_TRUE(m->Materiels->AddElement(NewMeter(QStringLiteral("D"), QStringLiteral("REF-D"))));
    // Set here so that the check after the update shows the writer clearing it.
    m->blnHasChanged = true;

    colErreurs errors;
    ASSERT_TRUE(db::ModuleFinalUpdate(m, errors)) << errors.GetString().toStdString();
    EXPECT_FALSE(m->blnHasChanged);
    // The sector is still 11 although the object now holds 99: the update leaves that column
    // alone. The modification date and user are filled here.
    ExpectColumns(DeviceRow(id), {{"EQP_SCT_ID", 11},
                                  {"EQP_TEQ_ID", 2},
                                  {"EQP_NOM", QStringLiteral("renamed")},
                                  {"EQP_DATE_MODIF", At(2011, 3, 3, 15, 3)},
                                  {"EQP_USER_MODIF", QStringLiteral("modifier")},
                                  {"EQP_SDP_MAX_HOP", 27}});
    ExpectColumns(ModuleRow(id), {
                                     {"MFX_FMF_ID", 131},
                                     {"MFX_EPL_ID", 132},
                                     {"MFX_CODE", QStringLiteral("code2")},
                                     {"MFX_COUR", QStringLiteral("court2")},
                                     {"MFX_NIVEAU", QStringLiteral("level2")},
                                     {"MFX_PORTE", QStringLiteral("door2")},
                                     {"MFX_PORTE_INT", vb::Null()},
                                     {"MFX_RSSI", 71.5},
                                     {"MFX_INTERN_RSSI", 72.25},
                                     {"MFX_INT_RSSI_MAJ", false},
                                     {"MFX_DATE_RSSI_MAJ", vb::Null()},
                                     {"MFX_CONF_MAJ", false},
                                     {"MFX_DATE_CONF_MAJ", At(2012, 4, 4, 4, 0)},
                                     {"MFX_ID_EQUIPEMENT", QStringLiteral("00B2")},
                                     {"MFX_APERE", false},
                                     {"MFX_DATE_APERAGE", At(2013, 5, 5, 5, 0)},
                                     {"MFX_OP_MODE", QStringLiteral("1111")},
                                     {"MFX_NB_TOU_BUCKETS", 2},
                                     {"MFX_TOU_BUCKET_N1", 141},
                                     {"MFX_TOU_BUCKET_N2", 142},
                                     {"MFX_TOU_BUCKET_N3", 143},
                                     {"MFX_TOU_BUCKET_N4", 144},
                                     {"MFX_TOU_BUCKET_N5", 145},
                                     {"MFX_TOU_BUCKET_N6", 146},
                                     {"MFX_PROFILE", QStringLiteral("02")},
                                     {"MFX_ACCESS_LEVEL_ID", 4},
                                     {"MFX_ALARMS_TIME_AFFECTATION", QStringLiteral("t2")},
                                     {"MFX_FRIENDLY_NAME", QStringLiteral("f2")},
                                     {"MFX_ALARM_STATUS", QStringLiteral("s2")},
                                     {"MFX_DATALOG_PERIOD", 151},
                                     {"MFX_DATALOG_START_HOUR", 152},
                                     {"MFX_DATALOG_START_MINUTE", 153},
                                     {"MFX_DATALOG_DAY", 154},
                                     {"MFX_DATALOG_TIME", 155},
                                 });
    // A and D are stored, B is gone.
    EXPECT_EQ(Rows("MATERIELS", "MTS_MFX_EQP_ID", id), 2);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT MTS_LIBELLE FROM MATERIELS WHERE MTS_MFX_EQP_ID=? AND MTS_INDEX='A'"),
               {Param(adInteger, id)}),
        QVariant(QStringLiteral("changed A")));
    EXPECT_EQ(Count(QStringLiteral("MATERIELS"), QStringLiteral("MTS_MFX_EQP_ID=? AND MTS_INDEX='D'"),
                    {Param(adInteger, id)}),
              1);
    // Two meters plus the new one, less the deleted one, leaves two, in step with the rows.
    EXPECT_EQ(m->Materiels->Count(), 2);
    // Asking for an index that is not there gives null.
    EXPECT_FALSE(m->Materiels->Item(QStringLiteral("B")));
}

// An UPDATE that matches no row is no error for the database. The writer itself has to notice that
// nothing was hit, report it and undo what it had begun.
TEST_F(EndModuleWritersTest, AnUpdateThatHitsNoRowIsRefusedAndChangesNothing)
{
    auto m = StoredModule(Unassigned(), QStringLiteral("0A6000000007"));
    m->strNom = QStringLiteral("never stored");
    struct Case
    {
        const char* what;
        const char* drop; // the row taken away before the update
    };
    for (const Case& c : {Case{"no device row", "DELETE FROM EQUIPEMENTS WHERE EQP_ID=?"},
                          Case{"no end-module row", "DELETE FROM MODULES_FINAUX WHERE MFX_EQP_ID=?"}}) {
        Exec(QLatin1String(c.drop), {Param(adInteger, m->lngEquipementId)});
        // Taken after the row was removed, so the comparison is about the update alone.
        const QStringList before = Snapshot();
        colErreurs errors;
        EXPECT_FALSE(db::ModuleFinalUpdate(m, errors)) << c.what;
        // The error has number 0 and names the writer, which shows that it was raised there and
        // not by a failing statement.
        EXPECT_TRUE(Has(errors, 0, Text(2007), QStringLiteral("ModuleFinalUpdate"))) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_FALSE(db::InTransaction());
    }
}

// Five refused calls in all, three with a null module and two with a module whose parent is null,
// are measured against one snapshot taken at the start.
TEST_F(EndModuleWritersTest, ANullModuleOrAnUnsetParentIsRefusedBeforeAnythingIsWritten)
{
    const QStringList before = Snapshot();
    for (const char* procedure : {"ModuleFinalAddNew", "ModuleFinalUpdate", "ModuleFinalRemove"}) {
        colErreurs errors;
        const QString name = QLatin1String(procedure);
        // A null module is answered with a message from the resource texts under the name of the
        // procedure called, not with a crash.
        const bool ok = name == QLatin1String("ModuleFinalAddNew")   ? db::ModuleFinalAddNew(nullptr, errors)
                        : name == QLatin1String("ModuleFinalUpdate") ? db::ModuleFinalUpdate(nullptr, errors)
                                                                     : db::ModuleFinalRemove(nullptr, errors);
        EXPECT_FALSE(ok) << procedure;
        EXPECT_TRUE(Has(errors, 0, Text(2000), name)) << procedure;
    }
    for (const char* procedure : {"ModuleFinalAddNew", "ModuleFinalRemove"}) {
        // Adding and removing both depend on the parent, so its absence ends them with Visual
        // Basic's error for an object that is not set.
        auto orphan = NewModule(nullptr, QStringLiteral("0A6000000008"));
        colErreurs errors;
        const bool ok = QLatin1String(procedure) == QLatin1String("ModuleFinalAddNew")
                            ? db::ModuleFinalAddNew(orphan, errors)
                            : db::ModuleFinalRemove(orphan, errors);
        EXPECT_FALSE(ok) << procedure;
        EXPECT_TRUE(Has(errors, vb::errObjectNotSet, vb::errorDescription(vb::errObjectNotSet),
                        QLatin1String(procedure)))
            << errors.GetString().toStdString();
        EXPECT_FALSE(db::InTransaction()) << procedure;
    }
    EXPECT_EQ(Snapshot(), before);
    // The errors go into the caller's collection; the writers show nothing to the user themselves.
    EXPECT_TRUE(display.shown.isEmpty());
}

// Each statement of the add made to fail in turn: nothing of the module stays, in the database
// or in its parent's paths.
TEST_F(EndModuleWritersTest, AnAddThatFailsPartWayLeavesTheDatabaseAndTheParentAsTheyWere)
{
    struct Case
    {
        const char* what;
        const char* event;
        const char* table;
        const char* when;
    };
    // One case for each table an add writes to. The last one refuses just the meter with index B,
    // so the failure comes when other rows of the same add are already written.
    const QList<Case> cases = {
        {"device row", "BEFORE INSERT", "EQUIPEMENTS", ""},
        {"end-module row", "BEFORE INSERT", "MODULES_FINAUX", ""},
        {"path row", "BEFORE INSERT", "CHEMIN_RESEAU", ""},
        {"second meter", "BEFORE INSERT", "MATERIELS", "NEW.MTS_INDEX = 'B'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each round has its own concentrator, module address and trigger name. The counter is
        // padded to two digits, so the first round uses 0A0100000001.
        auto concentrator =
            StoredConcentrator(QStringLiteral("0A01000000%1").arg(++n, 2, 10, QLatin1Char('0')));
        const QString trigger = QStringLiteral("FAIL_%1").arg(n);
        FailOn(trigger, QLatin1String(c.event), QLatin1String(c.table), QLatin1String(c.when));
        // The snapshot comes after the concentrator is stored, since its rows are not part of the
        // add being tested.
        const QStringList before = Snapshot();
        auto m = NewModule(concentrator, QStringLiteral("0A60000001%1").arg(n, 2, 10, QLatin1Char('0')));
        AddMeters(*m, {NewMeter(QStringLiteral("A"), QStringLiteral("RA")),
                       NewMeter(QStringLiteral("B"), QStringLiteral("RB"))});

        colErreurs errors;
        EXPECT_FALSE(db::ModuleFinalAddNew(m, errors)) << c.what;
        // The error comes from the routine that runs the statements, so it was the trigger that
        // stopped the add and not an earlier check.
        EXPECT_TRUE(HasProcedure(errors, QStringLiteral("ExecuteQueryString"))) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_FALSE(db::InTransaction()) << c.what;
        // The module still counts as changed, so a failed add is not mistaken for a saved one.
        EXPECT_TRUE(m->blnHasChanged) << c.what;
        EXPECT_FALSE(concentrator->CheminsReseaux) << c.what << ": the parent was not loaded and stays so";
        // The trigger has to go before the next round, or that round would fail at this table
        // again and not at its own.
        StopFailing(trigger);
    }

    // A parent that holds paths keeps exactly those; the path id handed out by the rolled-back add
    // comes back with the next add, whose path must then be the one in memory.
    auto concentrator = StoredConcentrator(QStringLiteral("0A0100000099"));
    // An empty collection stands for a parent whose paths are loaded, in contrast to the null of
    // the rounds above.
    concentrator->CheminsReseaux = std::make_shared<colCheminReseaux>();
    FailOn(QStringLiteral("FAIL_METER"), QStringLiteral("BEFORE INSERT"), QStringLiteral("MATERIELS"));
    auto failed = NewModule(concentrator, QStringLiteral("0A6000000198"));
    AddMeters(*failed, {NewMeter(QStringLiteral("A"), QStringLiteral("RA"))});
    colErreurs errors;
    EXPECT_FALSE(db::ModuleFinalAddNew(failed, errors));
    // The path of the failed module must not stay behind. Left there, it could meet the next path
    // under the same id.
    EXPECT_EQ(concentrator->CheminsReseaux->Count(), 0);
    StopFailing(QStringLiteral("FAIL_METER"));
    auto next = NewModule(concentrator, QStringLiteral("0A6000000199"));
    ASSERT_TRUE(db::ModuleFinalAddNew(next, errors)) << errors.GetString().toStdString();
    ASSERT_EQ(concentrator->CheminsReseaux->Count(), 1);
    // ItemAt counts from 1. The single path must lead to the second module, not to the one whose
    // add was rolled back.
    EXPECT_EQ(concentrator->CheminsReseaux->ItemAt(1)->GetEquipementFinalReal(), ObjectRef(next));

    // Under "Unassigned" the temporary path goes too.
    auto pseudo = Unassigned();
    FailOn(QStringLiteral("FAIL_METER2"), QStringLiteral("BEFORE INSERT"), QStringLiteral("MATERIELS"));
    auto unassigned = NewModule(pseudo, QStringLiteral("0A6000000197"));
    AddMeters(*unassigned, {NewMeter(QStringLiteral("A"), QStringLiteral("RA"))});
    EXPECT_FALSE(db::ModuleFinalAddNew(unassigned, errors));
    // The pseudo parent had no collection before the add, and after the failure it has none again.
    EXPECT_FALSE(pseudo->CheminsReseaux);
}

// The same changed module is sent to the writer four times, each time with another statement
// refused, and then once without a trigger. The object keeps its edits in between, so the last
// call shows that the failures have not spoiled it.
TEST_F(EndModuleWritersTest, AnUpdateThatFailsPartWayLeavesTheRowsAndTheMetersAsTheyWere)
{
    struct Case
    {
        const char* what;
        const char* event;
        const char* table;
    };
    const QList<Case> cases = {
        {"end-module row", "BEFORE UPDATE", "MODULES_FINAUX"},
        {"meter update", "BEFORE UPDATE", "MATERIELS"},
        {"meter delete", "BEFORE DELETE", "MATERIELS"},
        {"new meter", "BEFORE INSERT", "MATERIELS"},
    };
    auto m = StoredModule(Unassigned(), QStringLiteral("0A6000000009"));
    int n = 0;
    for (const Case& c : cases) {
        const QString trigger = QStringLiteral("FAIL_%1").arg(++n);
        FailOn(trigger, QLatin1String(c.event), QLatin1String(c.table));
        const QStringList before = Snapshot();
        m->strNom = QStringLiteral("not stored");
        m->strCour = QStringLiteral("not stored");
        m->Materiels->Item(QStringLiteral("A"))->Libelle = QStringLiteral("not stored");
        m->Materiels->Item(QStringLiteral("B"))->Reference.clear();
        // The meter is added in the first round and stays in the collection through the failures,
        // so later rounds must not add it again.
        if (!m->Materiels->Item(QStringLiteral("E"))) {
            ASSERT_TRUE(m->Materiels->AddElement(NewMeter(QStringLiteral("E"), QStringLiteral("RE"))));
        }
        m->blnHasChanged = true;

        colErreurs errors;
        EXPECT_FALSE(db::ModuleFinalUpdate(m, errors)) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_FALSE(db::InTransaction()) << c.what;
        EXPECT_TRUE(m->blnHasChanged) << c.what;
        // B leaves the collection when the update succeeds, not before. If it were dropped in a
        // failed round, the object would no longer know a meter whose row still exists.
        EXPECT_TRUE(m->Materiels->Item(QStringLiteral("B"))) << c.what << ": the meter is still stored";
        StopFailing(trigger);
    }
    colErreurs errors;
    // With no trigger left, the same edits go through, and B disappears from the collection and
    // the table together.
    ASSERT_TRUE(db::ModuleFinalUpdate(m, errors)) << errors.GetString().toStdString();
    EXPECT_FALSE(m->Materiels->Item(QStringLiteral("B")));
    EXPECT_EQ(Count(QStringLiteral("MATERIELS"), QStringLiteral("MTS_MFX_EQP_ID=? AND MTS_INDEX='B'"),
                    {Param(adInteger, m->lngEquipementId)}),
              0);
}

// Surrounds the module with rows that must go and rows that must stay: it has a path of its own,
// is a relay on a neighbour's path and is also the end of a path under another concentrator.
TEST_F(EndModuleWritersTest, RemoveDeletesTheModuleWithItsPathAndLeavesNoRowNamingIt)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A0100000010"));
    auto other = StoredConcentrator(QStringLiteral("0A0100000011"));
    const qint32 repeater = InsertDevice(3, QStringLiteral("0A6600000001"));
    // A path without an end module, used by the repeater itself. It must survive although it runs
    // from the same concentrator.
    const qint32 repeaterOwnPath = AddPath(concentrator->lngEquipementId, vb::Null());
    AddHop(repeaterOwnPath, repeater, 1);

    auto m = StoredModule(concentrator, QStringLiteral("0A6000000010"));
    auto neighbour = StoredModule(concentrator, QStringLiteral("0A6000000011"));
    const qint32 id = m->lngEquipementId;
    // Read before the removal, because afterwards no row would lead from the module to its path
    // id.
    const qint32 ownPath = Scalar(QStringLiteral("SELECT CHR_ID FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?"),
                                  {Param(adInteger, id)})
                               .toInt();
    const qint32 neighbourPath =
        Scalar(QStringLiteral("SELECT CHR_ID FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?"),
               {Param(adInteger, neighbour->lngEquipementId)})
            .toInt();
    AddHop(ownPath, repeater, 1);
    AddHop(neighbourPath, repeater, 1);
    AddHop(neighbourPath, id, 2);                                 // the module relays for its neighbour
    const qint32 stalePath = AddPath(other->lngEquipementId, id); // a path to it under another parent
    AddHop(stalePath, repeater, 1);
    AddHistory(id);
    AddHistory(neighbour->lngEquipementId);
    AddResult(id);

    colErreurs errors;
    ASSERT_TRUE(db::ModuleFinalRemove(m, errors)) << errors.GetString().toStdString();
    EXPECT_FALSE(db::InTransaction());

    // Gone: every row of the module, its path with that path's hops.
    EXPECT_EQ(Rows("EQUIPEMENTS", "EQP_ID", id), 0);
    EXPECT_EQ(Rows("MODULES_FINAUX", "MFX_EQP_ID", id), 0);
    EXPECT_EQ(Rows("MATERIELS", "MTS_MFX_EQP_ID", id), 0);
    EXPECT_EQ(Rows("HISTORIQUES", "HIS_EQP_ID", id), 0);
    EXPECT_EQ(Rows("CHEMIN_RESEAU", "CHR_ID", ownPath), 0);
    EXPECT_EQ(Rows("CHEMIN_REPETEUR", "CRP_CHR_ID", ownPath), 0);
    // Gone too: the rows that would name a device that no longer exists.
    EXPECT_EQ(Rows("CHEMIN_REPETEUR", "CRP_EQP_ID", id), 0);
    EXPECT_EQ(Rows("CHEMIN_RESEAU", "CHR_MFX_EQP_ID", id), 0);
    // The hop on this path names the repeater, not the module, so it has to be found through its
    // path. Otherwise it would stay behind without a path.
    EXPECT_EQ(Rows("CHEMIN_REPETEUR", "CRP_CHR_ID", stalePath), 0);

    // Kept: the neighbour and its path (without the removed relay), the repeater's own path, the
    // stored results, the in-memory objects.
    EXPECT_EQ(Rows("EQUIPEMENTS", "EQP_ID", neighbour->lngEquipementId), 1);
    EXPECT_EQ(Rows("MODULES_FINAUX", "MFX_EQP_ID", neighbour->lngEquipementId), 1);
    EXPECT_EQ(Rows("MATERIELS", "MTS_MFX_EQP_ID", neighbour->lngEquipementId), 2);
    EXPECT_EQ(Rows("HISTORIQUES", "HIS_EQP_ID", neighbour->lngEquipementId), 1);
    EXPECT_EQ(Rows("CHEMIN_RESEAU", "CHR_ID", neighbourPath), 1);
    // The neighbour's path keeps the repeater at level 1; just the hop at level 2, which named the
    // removed module, is gone.
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR"), QStringLiteral("CRP_CHR_ID=? AND CRP_EQP_ID=?"),
                    {Param(adInteger, neighbourPath), Param(adInteger, repeater)}),
              1);
    EXPECT_EQ(Rows("CHEMIN_REPETEUR", "CRP_CHR_ID", repeaterOwnPath), 1);
    EXPECT_EQ(Rows("EQUIPEMENTS", "EQP_ID", repeater), 1);
    EXPECT_EQ(Rows("LISTES_DE_RESULTATS", "LRS_ID_EQUIPEMENT", id), 1);
    // The removal works on rows. The module still has its two meters, and the concentrator still
    // holds both paths in memory.
    EXPECT_EQ(m->Materiels->Count(), 2);
    EXPECT_EQ(concentrator->CheminsReseaux->Count(), 2);
}

TEST_F(EndModuleWritersTest, RemoveUnderUnassignedDeletesTheModulesRowsAndNoPath)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A0100000012"));
    auto kept = StoredModule(concentrator, QStringLiteral("0A6000000012"));
    auto m = StoredModule(Unassigned(), QStringLiteral("0A6000000013"));
    AddHistory(m->lngEquipementId);
    // The module under "Unassigned" has no path row, so the number of paths must be the same
    // before and after. The other module's path is there to be counted.
    const qint32 paths = Count(QStringLiteral("CHEMIN_RESEAU"));
    colErreurs errors;
    ASSERT_TRUE(db::ModuleFinalRemove(m, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(Rows("EQUIPEMENTS", "EQP_ID", m->lngEquipementId), 0);
    EXPECT_EQ(Rows("MODULES_FINAUX", "MFX_EQP_ID", m->lngEquipementId), 0);
    EXPECT_EQ(Rows("MATERIELS", "MTS_MFX_EQP_ID", m->lngEquipementId), 0);
    EXPECT_EQ(Rows("HISTORIQUES", "HIS_EQP_ID", m->lngEquipementId), 0);
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU")), paths);
    // The stored neighbour's meters show that the deletes are limited to the module's own id.
    EXPECT_EQ(Rows("MATERIELS", "MTS_MFX_EQP_ID", kept->lngEquipementId), 2);
}

// A removal deletes from six tables, and each of them in turn refuses the delete. Whatever was
// deleted before that point must come back.
TEST_F(EndModuleWritersTest, ARemovalThatFailsPartWayDeletesNothing)
{
    const QList<std::pair<const char*, const char*>> cases = {
        {"CHEMIN_REPETEUR", "hops"}, {"CHEMIN_RESEAU", "path"},  {"MATERIELS", "meters"},
        {"MODULES_FINAUX", "row"},   {"HISTORIQUES", "history"}, {"EQUIPEMENTS", "device row"},
    };
    auto concentrator = StoredConcentrator(QStringLiteral("0A0100000013"));
    auto m = StoredModule(concentrator, QStringLiteral("0A6000000014"));
    const qint32 repeater = InsertDevice(3, QStringLiteral("0A6600000002"));
    // The trigger fires for a deleted row, so the hop and the history row have to exist; without
    // them their two cases would find nothing to refuse.
    AddHop(concentrator->CheminsReseaux->ItemAt(1)->intChrId, repeater, 1);
    AddHistory(m->lngEquipementId);
    int n = 0;
    // One module serves all six rounds, since each failed removal must leave it complete for the
    // next one.
    for (const auto& [table, what] : cases) {
        const QString trigger = QStringLiteral("FAIL_%1").arg(++n);
        FailOn(trigger, QStringLiteral("BEFORE DELETE"), QLatin1String(table));
        const QStringList before = Snapshot();
        colErreurs errors;
        EXPECT_FALSE(db::ModuleFinalRemove(m, errors)) << what;
        EXPECT_EQ(Snapshot(), before) << what;
        EXPECT_FALSE(db::InTransaction()) << what;
        StopFailing(trigger);
    }
}

// The one-level transaction: a writer called inside a caller's transaction joins it, and its own
// commit or rollback ends it for the caller too.
TEST_F(EndModuleWritersTest, AWriterInsideACallersTransactionEndsItWithItsOwnCommitOrRollback)
{
    colErreurs errors;
    // No device has this number. It marks history rows that the test writes itself, to show what
    // happens to a caller's rows.
    const qint32 marker = 4242;
    ASSERT_TRUE(db::BeginTransaction(errors));
    AddHistory(marker);
    ASSERT_TRUE(db::ModuleFinalAddNew(NewModule(Unassigned(), QStringLiteral("0A6000000015")), errors));
    EXPECT_FALSE(db::InTransaction()) << "the writer's commit ended the caller's transaction";
    // A rollback without an open transaction succeeds and does nothing, so the marker row, already
    // committed, is still there afterwards.
    EXPECT_TRUE(db::RollBackTransaction(errors)) << "nothing left to roll back";
    EXPECT_EQ(Rows("HISTORIQUES", "HIS_EQP_ID", marker), 1) << "committed with the writer's rows";

    FailOn(QStringLiteral("FAIL_ROW"), QStringLiteral("BEFORE INSERT"), QStringLiteral("MODULES_FINAUX"));
    ASSERT_TRUE(db::BeginTransaction(errors));
    // The second marker, 4243, keeps this row apart from the one committed above.
    AddHistory(marker + 1);
    EXPECT_FALSE(db::ModuleFinalAddNew(NewModule(Unassigned(), QStringLiteral("0A6000000016")), errors));
    EXPECT_FALSE(db::InTransaction()) << "the writer's rollback ended the caller's transaction";
    // The commit also succeeds with nothing open. A caller cannot learn from its result that its
    // own row was lost with the writer's rollback.
    EXPECT_TRUE(db::CommitTransaction(errors)) << "nothing left to commit";
    EXPECT_EQ(Rows("HISTORIQUES", "HIS_EQP_ID", marker + 1), 0) << "rolled back with the writer's rows";
}

// A write group: the writers inside it join its transaction and leave the commit to it; one
// writer's failure rolls back what the others wrote, and no writer writes after it.
TEST_F(EndModuleWritersTest, AWriteGroupStoresItsWritersTogetherOrNothingOfThem)
{
    colErreurs errors;
    const qint32 marker = 4252;
    {
        // The block limits the life of the group, so the checks after it see the state once the
        // group is gone.
        db::WriteGroup group(errors);
        ASSERT_TRUE(group.Begin());
        AddHistory(marker);
        ASSERT_TRUE(db::ModuleFinalAddNew(NewModule(Unassigned(), QStringLiteral("0A6000000025")), errors));
        EXPECT_TRUE(db::InTransaction()) << "the writer left the commit to the group";
        ASSERT_TRUE(db::ModuleFinalAddNew(NewModule(Unassigned(), QStringLiteral("0A6000000026")), errors));
        // Until this call neither module is committed. It stores the marker row and both modules
        // together.
        EXPECT_TRUE(group.Commit());
    }
    EXPECT_FALSE(db::InTransaction());
    EXPECT_EQ(Rows("HISTORIQUES", "HIS_EQP_ID", marker), 1);

    const qint32 modules = Count(QStringLiteral("MODULES_FINAUX"));
    // The condition lets one more module in and refuses the next. With 2 modules stored, the first
    // insert finds 2 > 2 false and passes; the second finds 3 > 2 true and fails.
    FailOn(QStringLiteral("FAIL_SECOND"), QStringLiteral("BEFORE INSERT"), QStringLiteral("MODULES_FINAUX"),
           QStringLiteral("(SELECT COUNT(*) FROM MODULES_FINAUX) > %1").arg(modules));
    {
        db::WriteGroup group(errors);
        ASSERT_TRUE(group.Begin());
        AddHistory(marker + 1);
        ASSERT_TRUE(db::ModuleFinalAddNew(NewModule(Unassigned(), QStringLiteral("0A6000000027")), errors));
        // Emptied so that the count of 1 below belongs to the failing writer alone.
        errors.RemoveAll();
        EXPECT_FALSE(db::ModuleFinalAddNew(NewModule(Unassigned(), QStringLiteral("0A6000000028")), errors));
        ASSERT_EQ(errors.Count(), 1) << "the failure says why";
        // The state is asked of the class, not of the group object, so a writer can see it without
        // being handed the group.
        EXPECT_TRUE(db::WriteGroup::IsBroken());
        // With the trigger gone, the next insert could succeed. That it is still refused must
        // therefore come from the broken group.
        StopFailing(QStringLiteral("FAIL_SECOND"));
        EXPECT_FALSE(db::ModuleFinalAddNew(NewModule(Unassigned(), QStringLiteral("0A6000000029")), errors))
            << "nothing is written on its own after the failure";
        // The refused writer adds no error of its own, so the collection still holds just the
        // cause.
        EXPECT_EQ(errors.Count(), 1);
        // A broken group cannot be committed, and the result tells the caller so.
        EXPECT_FALSE(group.Commit());
    }
    EXPECT_FALSE(db::WriteGroup::IsOpen());
    // The marker row and the first module had been written without an error, yet both are gone
    // with the writer that failed after them.
    EXPECT_EQ(Rows("HISTORIQUES", "HIS_EQP_ID", marker + 1), 0);
    EXPECT_EQ(Count(QStringLiteral("MODULES_FINAUX")), modules) << "nothing of the group";
    EXPECT_TRUE(db::ModuleFinalAddNew(NewModule(Unassigned(), QStringLiteral("0A600000002A")), errors))
        << "outside a group the writers commit again";
}

TEST_F(EndModuleWritersTest, TheProfilesStoreUpdatesThroughTheInstalledWriter)
{
    DatabaseModuleFinalWriter writer;
    // ModuleFinalStore reaches the database through whatever writer is installed here, so this has
    // to come before the update below.
    ModuleFinalWriterSeam::install(&writer);
    auto m = StoredModule(Unassigned(), QStringLiteral("0A6000000017"));
    m->strOperationMode = QStringLiteral("0011");
    colErreurs errors;
    EXPECT_TRUE(
        ModuleFinalStore::Update(*m, errors, QStringLiteral("clsMdlOperationMode"), QStringLiteral("Save")));

    // A record that no shared pointer holds is written all the same.
    clsModuleFinal copy = *m;
    copy.strOperationMode = QStringLiteral("1100");
    EXPECT_TRUE(writer.ModuleFinalUpdate(copy, errors)) << errors.GetString().toStdString();
    // The writer is a local object. It is taken out again so that the seam does not point to it
    // after the test has ended.
    ModuleFinalWriterSeam::install(nullptr);
    // The row was first written with 0011 and then through the copy with 1100, so the last value
    // shows that the second update arrived.
    ExpectColumns(ModuleRow(m->lngEquipementId), {{"MFX_OP_MODE", QStringLiteral("1100")}});
}
