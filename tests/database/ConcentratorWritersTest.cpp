/*
 * Tests adding, updating and removing a concentrator, which is stored as two rows sharing one id:
 * one in EQUIPEMENTS and one in CONCENTRATEURS. The tests build an object, call a writer and then
 * compare whole rows, or a snapshot of the database, with what is expected. Both rows have to
 * change together, so the failure tests require the snapshot to be unchanged and no transaction to
 * be left open. Removal reaches further, to the history and to the result lists tied by GSM
 * number, and paths can forbid it. Triggers, deleted rows and unset references provoke the
 * failures.
 */
#include "DeviceWriterFixture.h"

#include "database/ConcentrateurWriters.h"

using dbtest::Column;
namespace db = mdlDatabaseFunctions;

namespace {

// Adds to the device fixture what is particular to concentrators: the expected row, a stored
// object to start from, and result lists that hang on a GSM number.
class ConcentratorWritersTest : public dbtest::DeviceWriterTest
{
protected:
    // Gives the full row that an unchanged object from NewConcentrator must produce. The GSM
    // number is made from the address, so two concentrators with different addresses never share
    // result lists. The ports are texts with a leading zero, which storing them as numbers would
    // lose.
    static QList<Column> ConcentratorColumns(qint32 id, qint32 family, const QString& address)
    {
        return {{"CCR_EQP_ID", id},
                {"CCR_FMC_ID", family},
                {"CCR_NUM_GSM", QStringLiteral("GSM ") + address},
                {"CCR_CODE_PIN", QStringLiteral("1234")},
                {"CCR_NUM_1", QStringLiteral("tel1")},
                {"CCR_NUM_2", QStringLiteral("tel2")},
                {"CCR_NUM_3", QStringLiteral("tel3")},
                {"CCR_NUM_4", QStringLiteral("tel4")},
                {"CCR_NUM_5", QStringLiteral("tel5")},
                {"CCR_NUM_6", QStringLiteral("tel6")},
                {"CCR_NUM_7", QStringLiteral("tel7")},
                {"CCR_NUM_8", QStringLiteral("tel8")},
                {"CCR_NUM_CLIENT", 77},
                {"CCR_DESCRIPTION", QStringLiteral("gateway")},
                {"CCR_MAJ", true},
                {"CCR_DATE_MAJ", At(2010, 3, 4, 5, 6)},
                {"CCR_ALARME", true},
                {"CCR_APN_SS", QStringLiteral("apn.ss")},
                {"CCR_IPA_SS", QStringLiteral("10.1.2.3")},
                {"CCR_IPP_SS", QStringLiteral("08080")},
                {"CCR_USR_SS", QStringLiteral("user ss")},
                {"CCR_PSW_SS", QStringLiteral("pass ss")},
                {"CCR_APN_SM", QStringLiteral("apn.sm")},
                {"CCR_IPA_SM", QStringLiteral("10.4.5.6")},
                {"CCR_IPP_SM", QStringLiteral("09090")},
                {"CCR_USR_SM", QStringLiteral("user sm")},
                {"CCR_PSW_SM", QStringLiteral("pass sm")},
                {"CCR_ID_TQ", QStringLiteral("TQ42")},
                {"CCR_MODE", QStringLiteral("GPRS")}};
    }

    // Adds a concentrator and returns the object, which then carries the id of its new rows. The
    // check is an EXPECT because gtest's fatal ASSERT cannot be used in a function that returns a
    // value.
    std::shared_ptr<clsConcentrateur> Stored(const QString& address)
    {
        auto c = NewConcentrator(address);
        colErreurs errors;
        EXPECT_TRUE(db::ConcentrateursAddNew(c, errors)) << errors.GetString().toStdString();
        return c;
    }

    // Creates one result list for a GSM number, or for none when given null, and puts the wanted
    // number of results in it.
    void AddResultList(const QVariant& gsm, int results)
    {
        if (vb::IsNull(gsm))
            Exec(QStringLiteral("INSERT INTO LISTES_DE_RESULTATS (LRS_NUM_GSM) VALUES (NULL)"));
        else
            Exec(QStringLiteral("INSERT INTO LISTES_DE_RESULTATS (LRS_NUM_GSM) VALUES (?)"),
                 {Param(adChar, gsm)});
        // The list just inserted has the highest id, which ties the results below to it.
        const qint32 list = Scalar(QStringLiteral("SELECT MAX(LRS_ID) FROM LISTES_DE_RESULTATS")).toInt();
        for (int i = 0; i < results; ++i)
            Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) VALUES (?, 'v')"),
                 {Param(adInteger, list)});
    }
};

} // namespace

TEST_F(ConcentratorWritersTest, AddNewWritesExactlyTheColumnsOfBothRowsAndTheFamilyArgumentWins)
{
    struct Case
    {
        qint32 familyArgument;
        qint32 stored;
    };
    // An argument of 0 leaves the choice to the object, whose family is 3; with 7 the argument
    // replaces it.
    for (const Case& c : {Case{0, 3}, Case{7, 7}}) {
        // The argument is padded to two digits, giving 0A1400000000 and 0A1400000007, so the two
        // rounds do not share an address.
        const QString address = QStringLiteral("0A14000000%1").arg(c.familyArgument, 2, 10, QLatin1Char('0'));
        auto concentrator = NewConcentrator(address);
        concentrator->blnHasChanged = true;
        colErreurs errors;
        ASSERT_TRUE(db::ConcentrateursAddNew(concentrator, errors, c.familyArgument))
            << errors.GetString().toStdString();
        EXPECT_EQ(errors.Count(), 0);
        const qint32 id = concentrator->lngEquipementId;
        // The object must receive the id of the row just added, which is the highest in the table.
        EXPECT_EQ(id, Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt());
        EXPECT_TRUE(concentrator->blnHasChanged) << "the add clears no flag";

        // The id is known only after the insert and is therefore appended to the expected device
        // columns.
        QList<Column> device = InsertedDeviceColumns(1, address);
        device.append({"EQP_ID", id});
        ExpectWholeRow(Row(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), id), device, "device row",
                       NewDeviceDefaults());
        ExpectWholeRow(Row(QStringLiteral("CONCENTRATEURS"), QStringLiteral("CCR_EQP_ID"), id),
                       ConcentratorColumns(id, c.stored, address), "concentrator row");
    }
}

TEST_F(ConcentratorWritersTest, EmptyGsmAndGprsFieldsAreStoredAsNull)
{
    auto c = NewConcentrator(QStringLiteral("0A1400000001"));
    // Empties the GSM number, the whole SS group and the configuration date. The SM group stays
    // filled for comparison.
    c->strNumeroGsm.clear();
    c->setStrAccessPointSS(QString());
    c->setStrIPAddressSS(QString());
    c->setStrIPPortSS(QString());
    c->strUserIDSS.clear();
    c->strPasswordSS.clear();
    c->strDateDerniereConfig.clear();
    colErreurs errors;
    ASSERT_TRUE(db::ConcentrateursAddNew(c, errors)) << errors.GetString().toStdString();
    // An empty text must arrive as null, not as an empty string. The SM access point shows that a
    // filled field beside them is still written.
    ExpectColumns(Row(QStringLiteral("CONCENTRATEURS"), QStringLiteral("CCR_EQP_ID"), c->lngEquipementId),
                  {{"CCR_NUM_GSM", vb::Null()},
                   {"CCR_APN_SS", vb::Null()},
                   {"CCR_IPA_SS", vb::Null()},
                   {"CCR_IPP_SS", vb::Null()},
                   {"CCR_USR_SS", vb::Null()},
                   {"CCR_PSW_SS", vb::Null()},
                   {"CCR_DATE_MAJ", vb::Null()},
                   {"CCR_APN_SM", QStringLiteral("apn.sm")}});
}

TEST_F(ConcentratorWritersTest, UpdateRewritesBothRowsButNeverTheSectorKindOrCreation)
{
    auto c = Stored(QStringLiteral("0A1400000002"));
    const qint32 id = c->lngEquipementId;
    // The sector, the kind, the creation date and the creator are changed on the object but must
    // not reach the row: it keeps sector 11 and kind 1, together with its creation columns.
    c->Secteur->lngSecteurId = 91;
    c->TypeEquipement->lngTypeEquipementId = 2;
    c->strDateCreation = QStringLiteral("1/1/2001");
    c->strUserCreateur = QStringLiteral("someone else");
    // From here on the changes are ones the update must store. The address is given in lower case
    // and expected back in upper case.
    c->Commune->lngCommuneId = 93;
    c->setStrAdresseRadio(QStringLiteral("0a14000000ff"));
    c->strNom = QStringLiteral("renamed");
    c->FamilleHardware->lngFamilleID = 12;
    c->strNumeroGsm = QStringLiteral("0600000000");
    c->setStrMode(QStringLiteral("PZ"));
    c->blnMisAJour = false;
    c->blnHasChanged = true;
    colErreurs errors;
    ASSERT_TRUE(db::ConcentrateurUpdate(c, errors)) << errors.GetString().toStdString();
    EXPECT_TRUE(c->blnHasChanged) << "the update clears no flag";

    // The sector and kind are the values of the first insert, while town, address and name are the
    // new ones. The columns an update leaves alone are added at the end, so the whole row is
    // covered.
    const QList<Column> device = QList<Column>{{"EQP_ID", id},
                                               {"EQP_SCT_ID", 11},
                                               {"EQP_TEQ_ID", 1},
                                               {"EQP_COM_ID", 93},
                                               {"EQP_STA_ID", 14},
                                               {"EQP_TRN_ID", 15},
                                               {"EQP_ADRESSE_RADIO", QStringLiteral("0A14000000FF")},
                                               {"EQP_NOM", QStringLiteral("renamed")},
                                               {"EQP_NUM_VOIE", QStringLiteral("12 bis")},
                                               {"EQP_ADRESSE", QStringLiteral("rue des Lilas")},
                                               {"EQP_CODE_POSTAL", QStringLiteral("75011")},
                                               {"EQP_X_GPS", QStringLiteral("2.35")},
                                               {"EQP_Y_GPS", QStringLiteral("48.85")},
                                               {"EQP_COMM", QStringLiteral("a comment")}} +
                                 ColumnsAnUpdateKeeps();
    ExpectWholeRow(Row(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), id), device, "device row");
    // Built with the old address because the GSM text is derived from it. The loop then replaces
    // the three columns that were changed, and the family 12 is passed in directly.
    QList<Column> expected = ConcentratorColumns(id, 12, QStringLiteral("0A1400000002"));
    for (Column& column : expected) {
        if (qstrcmp(column.name, "CCR_NUM_GSM") == 0) column.value = QStringLiteral("0600000000");
        if (qstrcmp(column.name, "CCR_MODE") == 0) column.value = QStringLiteral("PZ");
        if (qstrcmp(column.name, "CCR_MAJ") == 0) column.value = false;
    }
    ExpectWholeRow(Row(QStringLiteral("CONCENTRATEURS"), QStringLiteral("CCR_EQP_ID"), id), expected,
                   "concentrator row");
}

// The update used to report success for a concentrator whose rows are gone, though nothing was
// saved; each row must now be stored.
TEST_F(ConcentratorWritersTest, AnUpdateThatStoresNoRowIsRefusedAndChangesNothing)
{
    auto kept = Stored(QStringLiteral("0A1400000003"));
    // Two ways to have nothing to update: this one has no row under id 999, while the next keeps
    // its device row and loses its concentrator row.
    auto missing = NewConcentrator(QStringLiteral("0A1400000004"));
    missing->lngEquipementId = 999;
    auto halfStored = Stored(QStringLiteral("0A1400000005"));
    Exec(QStringLiteral("DELETE FROM CONCENTRATEURS WHERE CCR_EQP_ID=?"),
         {Param(adInteger, halfStored->lngEquipementId)});
    // The device row of this one exists and could take the new name. The snapshot shows that it
    // does not keep it once the second row turns out to be missing.
    halfStored->strNom = QStringLiteral("must not be stored");
    const QStringList before = FullSnapshot();

    for (const auto& c : {missing, halfStored}) {
        colErreurs errors;
        EXPECT_FALSE(db::ConcentrateurUpdate(c, errors));
        // Both cases give the same record, signed by the update and with error number 0.
        EXPECT_TRUE(Has(errors, 0, Text(2007), QStringLiteral("ConcentrateurUpdate")))
            << errors.GetString().toStdString();
        EXPECT_EQ(FullSnapshot(), before);
        EXPECT_FALSE(db::InTransaction());
    }
    colErreurs errors;
    // Without an object the update fails silently, unlike the add and the remove, which record an
    // error for it.
    EXPECT_FALSE(db::ConcentrateurUpdate(nullptr, errors));
    EXPECT_EQ(errors.Count(), 0);
    // An intact concentrator can still be updated after the refusals.
    EXPECT_TRUE(db::ConcentrateurUpdate(kept, errors));
}

TEST_F(ConcentratorWritersTest, RemoveIsRefusedWhileAnyPathStartsAtTheConcentrator)
{
    // The two flags choose what the path has besides its start: an end module, a hop, or neither.
    // The last case shows that the start alone is enough to forbid removal.
    struct Case
    {
        const char* what;
        bool endModule;
        bool hop;
    };
    for (const Case& c :
         {Case{"a path to an end module", true, false}, Case{"a repeater's own path", false, true},
          Case{"a path without end equipment or hop", false, false}}) {
        // The refused concentrator of the round before is still stored, so each round adds another
        // one with the same address and tests it by its own id.
        auto concentrator = Stored(QStringLiteral("0A1400000010"));
        const qint32 path =
            AddPath(concentrator->lngEquipementId,
                    c.endModule ? QVariant(InsertDevice(2, QStringLiteral("0A60"))) : vb::Null());
        if (c.hop) AddHop(path, InsertDevice(3, QStringLiteral("0A66")), 1);
        // Taken after the path and the hop are in place, so it covers them as well as the
        // concentrator.
        const QStringList before = FullSnapshot();
        colErreurs errors;
        EXPECT_FALSE(db::ConcentrateurRemove(concentrator, errors)) << c.what;
        // The message carries the concentrator's name in brackets, so the user can tell which one
        // was refused.
        EXPECT_TRUE(Has(errors, 0, Text(2006) + QStringLiteral("(Name 0A1400000010)"),
                        QStringLiteral("ConcentrateurRemove")))
            << c.what << ": " << errors.GetString().toStdString();
        EXPECT_EQ(errors.Count(), 1) << c.what;
        EXPECT_EQ(FullSnapshot(), before) << c.what;
        EXPECT_FALSE(db::InTransaction()) << c.what;
    }
}

TEST_F(ConcentratorWritersTest, RemoveDeletesTheResultsOfItsGsmNumberItsRowsAndItsHistoryOnly)
{
    // Three concentrators: the one to remove, one that must stay untouched, and one without a GSM
    // number.
    auto gone = Stored(QStringLiteral("0A1400000020"));
    auto other = Stored(QStringLiteral("0A1400000021"));
    auto withoutGsm = NewConcentrator(QStringLiteral("0A1400000022"));
    withoutGsm->strNumeroGsm.clear();
    colErreurs errors;
    ASSERT_TRUE(db::ConcentrateursAddNew(withoutGsm, errors));
    AddResultList(gone->strNumeroGsm.toLower(), 2); // the engine's "=" ignores letter case
    // With this there are two lists for the removed number, holding 2 + 1 results. The other
    // number gets 3 and the list without a number 1, so 4 lists and 7 results stand before the
    // removal.
    AddResultList(gone->strNumeroGsm, 1);
    AddResultList(other->strNumeroGsm, 3);
    AddResultList(vb::Null(), 1);
    AddHistory(gone->lngEquipementId, 1);
    AddHistory(other->lngEquipementId, 2);
    // A path that starts at another concentrator must not stand in the way of this removal.
    AddPath(other->lngEquipementId, vb::Null());

    ASSERT_TRUE(db::ConcentrateurRemove(gone, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(CountWhere("EQUIPEMENTS", "EQP_ID", gone->lngEquipementId), 0);
    EXPECT_EQ(CountWhere("CONCENTRATEURS", "CCR_EQP_ID", gone->lngEquipementId), 0);
    EXPECT_EQ(CountWhere("HISTORIQUES", "HIS_EQP_ID", gone->lngEquipementId), 0);
    // Two of the 4 lists go with their 3 results, which leaves 2 lists and 7 - 3 = 4 results.
    EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 2);
    EXPECT_EQ(Count(QStringLiteral("RESULTATS")), 4);
    EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS"), QStringLiteral("LRS_NUM_GSM IS NULL")), 1);

    // A concentrator without GSM number matches no list, not even those without one.
    ASSERT_TRUE(db::ConcentrateurRemove(withoutGsm, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 2);
    EXPECT_EQ(Count(QStringLiteral("RESULTATS")), 4);
    EXPECT_EQ(CountWhere("EQUIPEMENTS", "EQP_ID", other->lngEquipementId), 1);
    EXPECT_EQ(CountWhere("HISTORIQUES", "HIS_EQP_ID", other->lngEquipementId), 1);
}

TEST_F(ConcentratorWritersTest, AWriterThatFailsPartWayLeavesTheDatabaseAndTheObjectAsTheyWere)
{
    // Stored before the triggers exist, since the insert trigger would refuse it.
    auto stored = Stored(QStringLiteral("0A1400000030"));
    AddResultList(stored->strNumeroGsm, 2);
    // The triggers block one statement of each writer: the concentrator insert, the concentrator
    // update and the device delete. The insert and update triggers are on the second table, so a
    // device row already written has to be taken back.
    FailOn(QStringLiteral("no_ccr_insert"), QStringLiteral("BEFORE INSERT"),
           QStringLiteral("CONCENTRATEURS"));
    FailOn(QStringLiteral("no_ccr_update"), QStringLiteral("BEFORE UPDATE"),
           QStringLiteral("CONCENTRATEURS"));
    FailOn(QStringLiteral("no_eqp_delete"), QStringLiteral("BEFORE DELETE"), QStringLiteral("EQUIPEMENTS"));
    // Taken with the triggers in place and after the set-up rows, and compared once after all
    // three failed calls.
    const QStringList before = FullSnapshot();

    auto fresh = NewConcentrator(QStringLiteral("0A1400000031"));
    colErreurs errors;
    EXPECT_FALSE(db::ConcentrateursAddNew(fresh, errors));
    // The object must not keep an id for a row that was taken back; 0 is what it had before the
    // add.
    EXPECT_EQ(fresh->lngEquipementId, 0);
    // The record comes from the function that runs the statements, as the refusal is the
    // database's own.
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("ExecuteQueryString")));

    // A changed name makes a device update that was not undone visible in the snapshot.
    stored->strNom = QStringLiteral("not stored");
    EXPECT_FALSE(db::ConcentrateurUpdate(stored, errors));
    EXPECT_FALSE(db::ConcentrateurRemove(stored, errors));
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_FALSE(db::InTransaction());
}

TEST_F(ConcentratorWritersTest, NoObjectOrAnUnsetReferenceWritesNothing)
{
    const QStringList before = FullSnapshot();
    colErreurs errors;
    // Both errors gather in one list and are told apart by the procedure named in the record.
    EXPECT_FALSE(db::ConcentrateursAddNew(nullptr, errors));
    EXPECT_FALSE(db::ConcentrateurRemove(nullptr, errors));
    EXPECT_TRUE(Has(errors, 0, Text(2000), QStringLiteral("ConcentrateursAddNew")));
    EXPECT_TRUE(Has(errors, 0, Text(2000), QStringLiteral("ConcentrateurRemove")));

    // The object exists here but one of its references does not: the family for the first, the
    // sector for the second.
    auto withoutFamily = NewConcentrator(QStringLiteral("0A1400000040"));
    withoutFamily->FamilleHardware.reset();
    auto withoutSector = NewConcentrator(QStringLiteral("0A1400000041"));
    withoutSector->Secteur.reset();
    for (const auto& c : {withoutFamily, withoutSector}) {
        // Emptied for each object, since both give the same record and the first could otherwise
        // stand in for the second.
        errors.RemoveAll();
        EXPECT_FALSE(db::ConcentrateursAddNew(c, errors));
        EXPECT_TRUE(Has(errors, vb::errObjectNotSet, vb::errorDescription(vb::errObjectNotSet),
                        QStringLiteral("ConcentrateursAddNew")))
            << errors.GetString().toStdString();
    }
    // Covers the missing objects and the unset references together: none of the four calls may
    // leave a row.
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_FALSE(db::InTransaction());

    // Without a family of its own the modem's concentrator stores the family it was given.
    errors.RemoveAll();
    // The same object that failed above now succeeds, because the argument 5 makes its own family
    // unnecessary.
    EXPECT_TRUE(db::ConcentrateursAddNew(withoutFamily, errors, 5)) << errors.GetString().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CCR_FMC_ID FROM CONCENTRATEURS WHERE CCR_EQP_ID=?"),
                     {Param(adInteger, withoutFamily->lngEquipementId)}),
              QVariant(5));
}
