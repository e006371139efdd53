/*
 * Checks how an equipment object is written to the EQUIPEMENTS table by EquipementAddNew and
 * EquipementUpdate. A test fills an object, adds it, reads the new key with LastId and puts it
 * into the object by hand, since the update finds its row by that key. The stored row is then
 * compared column by column. Refusals are checked through the error list and an unchanged snapshot
 * of the database, and the last test shows that both writers leave the caller's transaction open.
 */
#include "WriterFixture.h"

#include "database/EquipementRow.h"
#include "model/clsNodarraDB.h"
#include "model/mdlLorvane.h"

using dbtest::Column;
using dbtest::WriterTest;
namespace db = mdlDatabaseFunctions;

namespace {

class EquipmentRowTest : public WriterTest
{
protected:
    // Builds a filled equipment of kind 3 with the given radio address; tests then change single
    // members to reach the case they need.
    std::shared_ptr<clsEquipement> NewEquipment(const QString& address)
    {
        auto e = std::make_shared<clsEquipement>();
        FillEquipment(*e, 3, address);
        return e;
    }
    Recordset RowOf(qint32 id)
    {
        return Query(QStringLiteral("SELECT * FROM EQUIPEMENTS WHERE EQP_ID=?"), {Param(adInteger, id)});
    }
    // Takes the largest key as that of the row just added, which holds while new keys grow and
    // nothing else inserts in between. An empty table gives Null, read here as 0.
    qint32 LastId() { return Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt(); }
};

} // namespace

TEST_F(EquipmentRowTest, AddNewWritesItsFifteenColumnsAndLeavesModificationAndRoutingColumnsToTheTable)
{
    // The address is given in lower case and expected back in lower case, so a writer that changed
    // its case would fail here.
    auto e = NewEquipment(QStringLiteral("0a1b2c3d4e5f"));
    colErreurs errors;
    ASSERT_TRUE(db::EquipementAddNew(e, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(e->lngEquipementId, 0) << "the caller reads the new key itself";

    // Starts from the columns that the insert fills and adds those it leaves out, so the
    // comparison also catches a writer that begins to set one of the latter.
    QList<Column> expected = InsertedDeviceColumns(3, QStringLiteral("0a1b2c3d4e5f"));
    // not written: the table's own values
    expected += {
        {"EQP_DATE_MODIF", vb::Null()},       {"EQP_USER_MODIF", vb::Null()},
        {"EQP_SDP_INIT_SEARCH", false},       {"EQP_SDP_F_MIN_QoS", vb::Null()},
        {"EQP_SDP_F_MAX_TRY", vb::Null()},    {"EQP_SDP_F_RSSI_STEP", vb::Null()},
        {"EQP_SDP_U_MIN_QoS", vb::Null()},    {"EQP_SDP_U_MAX_TRY", vb::Null()},
        {"EQP_SDP_U_RSSI_STEP", vb::Null()},  {"EQP_SDP_MAX_HOP", vb::Null()},
        {"EQP_SDP_MAX_ROUT_DEV", vb::Null()}, {"EQP_SDP_CHK_ALIVE_PER", vb::Null()},
        {"EQP_SDP_CLS_DEVICE", vb::Null()},   {"EQP_SDP_MAJ", false},
        {"EQP_SDP_DATE_MAJ", vb::Null()},
    };
    ExpectColumns(RowOf(LastId()), expected);
}

TEST_F(EquipmentRowTest, UpdateRewritesTwentySixColumnsAndNeverTheSectorKindOrCreation)
{
    auto e = NewEquipment(QStringLiteral("0A0000000001"));
    colErreurs errors;
    ASSERT_TRUE(db::EquipementAddNew(e, errors));
    // The add leaves the member at 0, so the key is set by hand; without it the update would find
    // no row.
    e->lngEquipementId = LastId();

    // Every member changes, the four that the update leaves included.
    e->Secteur->lngSecteurId = 91;
    e->TypeEquipement->lngTypeEquipementId = 4;
    e->strDateCreation = QStringLiteral("1/1/2001 1:00:00 AM");
    e->strUserCreateur = QStringLiteral("someone else");
    // A fresh object replaces each reference, and the row must then hold the key of the new one,
    // such as 113 for the town.
    e->Commune = Ref<clsCommune>([](clsCommune& c) { c.lngCommuneId = 113; });
    e->Statut = Ref<clsStatut>([](clsStatut& s) { s.lngStatutId = 114; });
    e->Tournee = Ref<clsTournee>([](clsTournee& t) { t.lngTrnId = 115; });
    e->setStrAdresseRadio(QStringLiteral("0B0000000002"));
    e->strNom = QStringLiteral("new name");
    e->strNumeroVoie = QStringLiteral("3");
    e->strAdresse = QStringLiteral("avenue");
    e->strCodePostal = QStringLiteral("69001");
    e->setStrXGPS(QStringLiteral("4.8"));
    e->setStrYGPS(QStringLiteral("45.7"));
    e->strCommentaire = QStringLiteral("changed");
    ASSERT_TRUE(db::EquipementUpdate(e, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);

    ExpectColumns(RowOf(e->lngEquipementId), QList<Column>{
                                                 {"EQP_SCT_ID", 11},
                                                 {"EQP_TEQ_ID", 3},
                                                 {"EQP_COM_ID", 113},
                                                 {"EQP_STA_ID", 114},
                                                 {"EQP_TRN_ID", 115},
                                                 {"EQP_ADRESSE_RADIO", QStringLiteral("0B0000000002")},
                                                 {"EQP_NOM", QStringLiteral("new name")},
                                                 {"EQP_NUM_VOIE", QStringLiteral("3")},
                                                 {"EQP_ADRESSE", QStringLiteral("avenue")},
                                                 {"EQP_CODE_POSTAL", QStringLiteral("69001")},
                                                 {"EQP_X_GPS", QStringLiteral("4.8")},
                                                 {"EQP_Y_GPS", QStringLiteral("45.7")},
                                                 {"EQP_COMM", QStringLiteral("changed")},
                                             } + ColumnsAnUpdateKeeps());
}

TEST_F(EquipmentRowTest, EmptyTextsAndDatesAreStoredAsNull)
{
    // Begins with a fully filled object and clears its texts one by one, so each Null found in the
    // row comes from an empty member and not from one that was left unset.
    auto e = NewEquipment(QStringLiteral("0A0000000003"));
    e->strNom.clear();
    e->strNumeroVoie.clear();
    e->strAdresse.clear();
    e->strCodePostal.clear();
    e->setStrXGPS(QString());
    e->setStrYGPS(QString());
    e->strCommentaire.clear();
    e->strDateCreation.clear();
    e->strUserCreateur.clear();
    colErreurs errors;
    ASSERT_TRUE(db::EquipementAddNew(e, errors));
    e->lngEquipementId = LastId();
    const QList<Column> nulls = {
        {"EQP_NOM", vb::Null()},         {"EQP_NUM_VOIE", vb::Null()}, {"EQP_ADRESSE", vb::Null()},
        {"EQP_CODE_POSTAL", vb::Null()}, {"EQP_X_GPS", vb::Null()},    {"EQP_Y_GPS", vb::Null()},
        {"EQP_COMM", vb::Null()},        {"EQP_DATE_CRE", vb::Null()}, {"EQP_USER_CRE", vb::Null()}};
    ExpectColumns(RowOf(e->lngEquipementId), nulls, "add");

    // The insert does not write these four columns, so their empty values can be checked only
    // after an update.
    e->strDateModification.clear();
    e->strUserModificateur.clear();
    e->strSdpClsDevice.clear();
    e->strSdpDateMaJ.clear();
    ASSERT_TRUE(db::EquipementUpdate(e, errors));
    ExpectColumns(RowOf(e->lngEquipementId),
                  {{"EQP_COMM", vb::Null()},
                   {"EQP_DATE_MODIF", vb::Null()},
                   {"EQP_USER_MODIF", vb::Null()},
                   {"EQP_SDP_CLS_DEVICE", vb::Null()},
                   {"EQP_SDP_DATE_MAJ", vb::Null()}},
                  "update");
}

// The writers take an equipment, so a hub is passed through AsEquipement. The add and the update
// must both act on the data held inside the hub, not on a detached copy.
TEST_F(EquipmentRowTest, AHubIsWrittenThroughItsEquipmentFace)
{
    auto hub = clsNodarraDB::Create();
    FillEquipment(*hub->Equipement(), 4, QStringLiteral("0a4400000001"));
    colErreurs errors;
    ASSERT_TRUE(db::EquipementAddNew(mdlLorvane::AsEquipement(hub), errors));
    // The key is set on the inner equipment and read back below through the hub itself, which
    // shows that both give the same key.
    hub->Equipement()->lngEquipementId = LastId();
    hub->Equipement()->strNom = QStringLiteral("renamed hub");
    ASSERT_TRUE(db::EquipementUpdate(mdlLorvane::AsEquipement(hub), errors));
    ExpectColumns(RowOf(hub->lngEquipementId()), {{"EQP_TEQ_ID", 4},
                                                  {"EQP_ADRESSE_RADIO", QStringLiteral("0a4400000001")},
                                                  {"EQP_NOM", QStringLiteral("renamed hub")}});
}

TEST_F(EquipmentRowTest, RefusalsRecordTheirNumberTextAndProcedureAndWriteNothing)
{
    const QStringList before = Snapshot();
    // vbObjectError is -2147221504, so adding 1 gives -2147221503. The add reports this number and
    // the update the next one, which tells their refusals apart.
    const int objectError1 = vb::vbObjectError + 1;
    const int objectError2 = vb::vbObjectError + 2;
    ASSERT_EQ(objectError1, -2147221503);
    // Pins the message texts themselves; the checks below compare with Text and would pass even if
    // a wrong text were returned on both sides.
    ASSERT_EQ(Text(2000), QStringLiteral("Invalid object !"));
    ASSERT_EQ(Text(2007), QStringLiteral("You may only select one line"));

    colErreurs errors;
    EXPECT_FALSE(db::EquipementAddNew(nullptr, errors));
    EXPECT_TRUE(Has(errors, objectError1, Text(2000), QStringLiteral("EquipementAddNew")));
    errors.RemoveAll();
    EXPECT_FALSE(db::EquipementUpdate(nullptr, errors));
    EXPECT_TRUE(Has(errors, objectError2, Text(2000), QStringLiteral("EquipementUpdate")));

    // A key that no row has: zero rows changed.
    errors.RemoveAll();
    auto missing = NewEquipment(QStringLiteral("0A0000000009"));
    // The statement itself succeeds here and changes zero rows, so the writer has to look at the
    // number of rows to notice that the key does not exist.
    missing->lngEquipementId = 999999;
    EXPECT_FALSE(db::EquipementUpdate(missing, errors));
    EXPECT_TRUE(Has(errors, objectError2, Text(2007), QStringLiteral("EquipementUpdate")));
    EXPECT_EQ(errors.Count(), 1);

    // A reference that is not set is a run-time error of the writer.
    errors.RemoveAll();
    auto noSector = NewEquipment(QStringLiteral("0A0000000008"));
    // The sector's key is read while the insert is prepared, so a missing object must end as a
    // recorded error and not as a crash.
    noSector->Secteur.reset();
    EXPECT_FALSE(db::EquipementAddNew(noSector, errors));
    EXPECT_TRUE(Has(errors, vb::errObjectNotSet, vb::errorDescription(vb::errObjectNotSet),
                    QStringLiteral("EquipementAddNew")));

    // A creation date that is no date.
    errors.RemoveAll();
    auto badDate = NewEquipment(QStringLiteral("0A0000000007"));
    badDate->strDateCreation = QStringLiteral("tomorrow");
    EXPECT_FALSE(db::EquipementAddNew(badDate, errors));
    // Only the procedure is checked, which leaves the number and text of the conversion error
    // open.
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("EquipementAddNew")));

    // Compared once at the end, so it covers all the refusals above together.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(display.shown.isEmpty()) << "the writers show nothing";
}

TEST_F(EquipmentRowTest, BothRunInsideTheCallersTransactionAndEndNone)
{
    const QStringList before = Snapshot();
    colErreurs errors;
    ASSERT_TRUE(db::BeginTransaction(errors));
    auto e = NewEquipment(QStringLiteral("0A0000000004"));
    ASSERT_TRUE(db::EquipementAddNew(e, errors));
    e->lngEquipementId = LastId();
    ASSERT_TRUE(db::EquipementUpdate(e, errors));
    // Still open after two successful writers, which shows that neither committed it; the rollback
    // then has to undo both the insert and the update.
    EXPECT_TRUE(db::InTransaction());
    ASSERT_TRUE(db::RollBackTransaction(errors));
    EXPECT_EQ(Snapshot(), before);
}
