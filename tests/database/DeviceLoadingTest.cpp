/*
 * Checks how device rows become objects. A test writes rows through the fixture's helpers, calls a
 * loader and compares the objects, the returned flag and the collected errors with what was
 * stored. The bulk loaders fill collections reached through mdlFunctions, while the single loaders
 * hand one object back through the caller's shared pointer. Some tests also look at the prompts,
 * the displayed error lists and the progress record that a load leaves behind. Rows, and the
 * answers to expected prompts, must be in place before the loader runs.
 */
#include "NetworkFixture.h"

#include "platform/Vb.h"

#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsStatutMateriel.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colConcentrateurs.h"
#include "model/colMateriels.h"
#include "model/colNodarrasBD.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

class DeviceLoading : public NetworkTest
{
protected:
    // Runs an UPDATE on the row with this id. The values must come in the order of the question
    // marks in assignments; the id is appended to a copy of them because its question mark, in the
    // WHERE clause, comes last.
    void Update(const QString& table, const QString& assignments, const QString& key, qint32 id,
                const CommandParameters& values)
    {
        CommandParameters all = values;
        all.append(Param(adInteger, id));
        Exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments +
                 QStringLiteral(" WHERE ") + key + QStringLiteral("=?"),
             all);
    }
};

TEST_F(DeviceLoading, ConcentratorsLoadEveryColumnThroughTheirSettersInRowOrder)
{
    // The address goes in with small letters and is expected back in capitals, so the loaded text
    // isn't a plain copy of the column.
    const qint32 first = AddConcentrateur(QStringLiteral("01aabbccddee"), QStringLiteral("North"));
    // The text east isn't a number and is expected to load as an empty X, while 48.5 comes back
    // unchanged as Y.
    Update(QStringLiteral("EQUIPEMENTS"),
           QStringLiteral("EQP_X_GPS=?, EQP_Y_GPS=?, EQP_DATE_CRE=?, EQP_SDP_MAX_HOP=?, EQP_SDP_MAJ=?"),
           QStringLiteral("EQP_ID"), first,
           {Param(adChar, QStringLiteral("east")), Param(adChar, QStringLiteral("48.5")),
            Param(adDBTimeStamp, QStringLiteral("12/15/2008 10:30:00 AM")), Param(adInteger, 3),
            Param(adBoolean, true)});
    // The two ports show the five-character form: 80 loads as 00080, and 1234567 is cut to 12345
    // after a message. The mode gprs keeps its small letters.
    Update(
        QStringLiteral("CONCENTRATEURS"),
        QStringLiteral("CCR_NUM_GSM=?, CCR_NUM_8=?, CCR_NUM_CLIENT=?, CCR_MAJ=?, CCR_IPA_SS=?, CCR_IPP_SS=?, "
                       "CCR_IPP_SM=?, CCR_MODE=?, CCR_PSW_SM=?"),
        QStringLiteral("CCR_EQP_ID"), first,
        {Param(adChar, QStringLiteral("+33600000001")), Param(adChar, QStringLiteral("0800")),
         Param(adInteger, 1234), Param(adBoolean, true), Param(adChar, QStringLiteral("192.168.1.20")),
         Param(adChar, QStringLiteral("80")), Param(adChar, QStringLiteral("1234567")),
         Param(adChar, QStringLiteral("gprs")), Param(adChar, QStringLiteral("secret"))});
    // A device of kind 1 without its concentrator row, and devices of the other kinds.
    const qint32 bare = AddEquipement(1, QStringLiteral("01FFFFFFFFFF"), QStringLiteral("Bare"));
    AddModule(QStringLiteral("0360000000A1"), QStringLiteral("module"));
    AddHub(QStringLiteral("011C00000001"), QStringLiteral("hub"), 1);
    testsupport::prompts().answerMsgBox(platform::vbOK); // the port longer than 5 characters

    colErreurs errors;
    ASSERT_TRUE(db::GetAllConcentrateurs(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    const auto concentrators = mdlFunctions::Concentrateurs();
    // These are North and the bare device; the module and the hub stay out. ItemAt counts from 1,
    // and the positions follow the order in which the rows were added.
    ASSERT_EQ(concentrators->Count(), 2);
    const auto north = concentrators->ItemAt(1);
    EXPECT_EQ(north->lngEquipementId, first);
    EXPECT_EQ(concentrators->ItemById(first), north);
    EXPECT_EQ(north->strAdresseRadio(), QStringLiteral("01AABBCCDDEE"));
    EXPECT_EQ(north->strNom, QStringLiteral("North"));
    EXPECT_TRUE(north->strXGPS().isEmpty());
    EXPECT_EQ(north->strYGPS(), QStringLiteral("48.5"));
    EXPECT_EQ(north->strDateCreation, QStringLiteral("12/15/2008 10:30:00 AM"));
    EXPECT_EQ(north->intSdpMaxHop, 3);
    EXPECT_TRUE(north->blnSdpMaJ);
    EXPECT_EQ(north->strNumeroGsm, QStringLiteral("+33600000001"));
    EXPECT_EQ(north->strNumeroTel8, QStringLiteral("0800"));
    EXPECT_EQ(north->intNumeroClient, 1234);
    EXPECT_TRUE(north->blnMisAJour);
    EXPECT_EQ(north->strIPAddressSS(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(north->strIPPortSS(), QStringLiteral("00080"));
    EXPECT_EQ(north->strIPPortSM(), QStringLiteral("12345"));
    EXPECT_EQ(north->strMode(), QStringLiteral("gprs"));
    EXPECT_EQ(north->strPasswordSM, QStringLiteral("secret"));
    EXPECT_FALSE(north->blnHasChanged);
    EXPECT_FALSE(north->CheminsReseaux);
    ASSERT_TRUE(north->FamilleHardware);
    EXPECT_EQ(north->FamilleHardware->lngFamilleID, 1);
    ASSERT_TRUE(north->Commune && north->Secteur && north->Statut && north->TypeEquipement && north->Tournee);
    EXPECT_EQ(north->TypeEquipement->lngTypeEquipementId, 1);
    EXPECT_EQ(testsupport::prompts().messages().size(), 1);

    const auto bareOne = concentrators->ItemAt(2);
    EXPECT_EQ(bareOne->lngEquipementId, bare);
    // The missing concentrator row doesn't drop the device or raise an error: it is loaded from
    // its equipment row, and the concentrator fields stay empty or zero.
    EXPECT_FALSE(bareOne->FamilleHardware);
    EXPECT_TRUE(bareOne->strMode().isEmpty());
    EXPECT_EQ(bareOne->intNumeroClient, 0);

    ASSERT_EQ(progress.treatments.size(), 1);
    const auto& shown = *progress.treatments.first();
    EXPECT_EQ(shown.name, mdlResources::GetResString(4005));
    // One range of 2 and two steps: progress counts the concentrators, the bare one included, but
    // not the module or the hub.
    EXPECT_EQ(shown.ranges, QList<qint32>({2}));
    EXPECT_EQ(shown.steps, 2);
    EXPECT_TRUE(shown.ended);
}

TEST_F(DeviceLoading, AnUnsupportedModeIsShownAndLoadsAsSmsWithoutStoppingTheLoad)
{
    const qint32 id = AddConcentrateur(QStringLiteral("01AABBCCDDEE"), QStringLiteral("North"));
    Update(QStringLiteral("CONCENTRATEURS"), QStringLiteral("CCR_MODE=?"), QStringLiteral("CCR_EQP_ID"), id,
           {Param(adChar, QStringLiteral("XYZ"))});
    AddConcentrateur(QStringLiteral("01AABBCCDDEF"), QStringLiteral("South"));
    colErreurs errors;
    // A replaced mode isn't a failure: the call returns true, and South, the row after it, is
    // loaded too.
    EXPECT_TRUE(db::GetAllConcentrateurs(errors));
    EXPECT_EQ(mdlFunctions::Concentrateurs()->Count(), 2);
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemAt(1)->strMode(), QStringLiteral("SMS"));
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_TRUE(display.shown.first().first().description.contains(QStringLiteral("XYZ")));
}

TEST_F(DeviceLoading, ACustomerNumberBeyondSixteenBitsFailsItsRowShowsTheListAndKeepsTheRowsBefore)
{
    AddConcentrateur(QStringLiteral("01AABBCCDDE1"), QStringLiteral("first"));
    const qint32 second = AddConcentrateur(QStringLiteral("01AABBCCDDE2"), QStringLiteral("second"));
    AddConcentrateur(QStringLiteral("01AABBCCDDE3"), QStringLiteral("third"));
    // 33000 is above 32767, the largest signed 16-bit value. The column stores it without trouble;
    // the failure comes when the row is loaded.
    Update(QStringLiteral("CONCENTRATEURS"), QStringLiteral("CCR_NUM_CLIENT=?"), QStringLiteral("CCR_EQP_ID"),
           second, {Param(adInteger, 33000)});

    colErreurs errors;
    EXPECT_FALSE(db::GetAllConcentrateurs(errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errOverflow);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("GetAllConcentrateurs"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlDatabaseFunctions"));
    EXPECT_EQ(display.shown.size(), 1);
    // Loading stops at the failing row: the first device stays in the collection, the second isn't
    // added and the third isn't loaded either.
    ASSERT_EQ(mdlFunctions::Concentrateurs()->Count(), 1);
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemAt(1)->strNom, QStringLiteral("first"));
    EXPECT_TRUE(progress.treatments.first()->ended);
}

TEST_F(DeviceLoading, OnlyRootHubsLoadAtStartUpAndASecondRunFailsOnItsFirstRow)
{
    // Of the devices added here only this one has role 1. The others have role 0, no role, no hub
    // row or another kind, and each of them has to stay out.
    const qint32 root = AddHub(QStringLiteral("011caabbccdd"), QStringLiteral("Root"), 1);
    AddHub(QStringLiteral("011C00000002"), QStringLiteral("Relay"), 0);
    AddHub(QStringLiteral("011C00000003"), QStringLiteral("No role"), vb::Null());
    AddEquipement(4, QStringLiteral("011C00000004"), QStringLiteral("No hub row"));
    AddRepeater(QStringLiteral("0315000000A1"), QStringLiteral("repeater"));
    // Empties optional columns and points the family at id 9, which is expected to resolve to no
    // family. The load must still succeed: the empty type ids become -1, the empty RSSI becomes 0
    // and the family pointer stays null.
    Exec(QStringLiteral(
             "UPDATE NODARRAS SET NQZ_TPR_ID=NULL, NQZ_TCD_ID=NULL, NQZ_INTERN_RSSI=NULL, NQZ_FMN_ID=9 "
             "WHERE NQZ_EQP_ID=?"),
         {Param(adInteger, root)});
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_TRN_ID=NULL WHERE EQP_ID=?"), {Param(adInteger, root)});

    colErreurs errors;
    ASSERT_TRUE(db::GetAllNodarras(errors)) << errors.GetString().toStdString();
    const auto hubs = mdlFunctions::Nodarras();
    ASSERT_EQ(hubs->Count(), 1);
    const auto hub = hubs->ItemById(root);
    ASSERT_TRUE(hub);
    // A hub keeps its address's letter case.
    EXPECT_EQ(hub->strAdresseRadio(), QStringLiteral("011caabbccdd"));
    EXPECT_EQ(hub->Equipement()->strNom, QStringLiteral("Root"));
    EXPECT_EQ(hub->intRole, 1);
    EXPECT_EQ(hub->lngTypePeriodeID, -1);
    EXPECT_EQ(hub->lngTypeCommandID, -1);
    EXPECT_EQ(hub->sinInterRSSI, 0.0f);
    EXPECT_FALSE(hub->FamilleHardware);
    EXPECT_FALSE(hub->Equipement()->Tournee);
    EXPECT_TRUE(hub->Equipement()->Commune);
    EXPECT_TRUE(hub->Equipement()->Statut);
    EXPECT_TRUE(hub->Equipement()->Secteur);
    EXPECT_EQ(progress.treatments.first()->name, mdlResources::GetResString(30096));

    // The collection isn't emptied between runs, so the root hub's key is already there when its
    // row comes round again. The add fails with the duplicate-key error and the count stays at 1.
    colErreurs again;
    EXPECT_FALSE(db::GetAllNodarras(again));
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Item(1)->lNumErreur(), vb::errDuplicateKey);
    EXPECT_EQ(again.Item(1)->szFonction(), QStringLiteral("GetAllNodarras"));
    EXPECT_EQ(hubs->Count(), 1);
    // Unlike the overflow in the concentrator load, this failure is only handed back in the error
    // list and isn't put on the display.
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(DeviceLoading, AnEndModuleLoadsItsRowsReferencesAndMetersInTheirOrder)
{
    const qint32 id = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("Module"));
    Exec(QStringLiteral(
             "UPDATE MODULES_FINAUX SET MFX_RSSI=?, MFX_OP_MODE=?, MFX_DATALOG_PERIOD=?, MFX_PROFILE=?, "
             "MFX_APERE=? WHERE MFX_EQP_ID=?"),
         {Param(adDouble, 41.5), Param(adChar, QStringLiteral("01100000")), Param(adInteger, 15),
          Param(adChar, QStringLiteral("02")), Param(adBoolean, true), Param(adInteger, id)});
    // B goes in before A, so the lookups by index below don't rest on insertion order. Its address
    // of three blanks must come back as stored, not trimmed to nothing.
    AddMeter(id, QStringLiteral("B"), QStringLiteral("ref-b"), QStringLiteral("   "));
    AddMeter(id, QStringLiteral("A"), QStringLiteral("ref-a"), QStringLiteral("0550AABBCCDD"));
    // The condition names no module; B is matched by its index alone, which works while the
    // database holds a single B meter. Status 9 leaves that meter without a Statut, and the load
    // still succeeds.
    Exec(QStringLiteral("UPDATE MATERIELS SET MTS_POIDS_IMPULSION=?, MTS_STM_ID=9 WHERE MTS_INDEX='B'"),
         {Param(adDouble, 0.25)});

    colErreurs errors;
    std::shared_ptr<clsModuleFinal> module;
    ASSERT_TRUE(db::GetModuleFinalFromDb(id, module, errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->lngEquipementId, id);
    EXPECT_EQ(module->strAdresseRadio(), QStringLiteral("0360ABCDEF01"));
    EXPECT_EQ(module->sinRSSI, 41.5f);
    EXPECT_EQ(module->strOperationMode, QStringLiteral("01100000"));
    EXPECT_EQ(module->intDatalogPeriod, 15);
    EXPECT_EQ(module->strProfile, QStringLiteral("02"));
    EXPECT_TRUE(module->blnApere);
    ASSERT_TRUE(module->FamilleHardware && module->emplacement && module->AccessLevel);
    EXPECT_EQ(module->FamilleHardware->lngFamilleID, 3);
    EXPECT_FALSE(module->ParentConcentrateur);
    EXPECT_FALSE(module->blnHasChanged);
    EXPECT_TRUE(module->blnHasZentors);
    ASSERT_TRUE(module->Materiels);
    ASSERT_EQ(module->Materiels->Count(), 2);
    const auto a = module->Materiels->Item(QStringLiteral("A"));
    const auto b = module->Materiels->Item(QStringLiteral("B"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Reference, QStringLiteral("ref-a"));
    // The meter refers back to its module through a weak pointer; as the module holds its meters,
    // a shared pointer here would keep both alive for good.
    EXPECT_EQ(a->ParentModuleFinal.lock(), module);
    EXPECT_TRUE(a->Statut);
    EXPECT_FALSE(b->Statut);
    EXPECT_EQ(b->PoidsImpulsion, 0.25);
    EXPECT_EQ(b->strZentorRadioAddress, QStringLiteral("   "));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(DeviceLoading, AStoredDateKeepsItsTextEvenAtAnHourTheLocalClockSkips)
{
    const qint32 id = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("Module"));
    // The dates are written as literal text, so no parameter conversion touches them. 2:30 on 29
    // March 2009 didn't exist in Paris, and a load that went through local time could shift it by
    // an hour. The second date is an ordinary one: 14:03:09 has to read 2:03:09 PM.
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_DATE_CRE='2009-03-29 02:30:00', "
                        "EQP_DATE_MODIF='2009-07-05 14:03:09' WHERE EQP_ID=?"),
         {Param(adInteger, id)});
    // Clocks in Paris went from 2:00 to 3:00 that night.
    platform::pinLocale(QStringLiteral("en_US"), "Europe/Paris");
    colErreurs errors;
    std::shared_ptr<clsModuleFinal> module;
    ASSERT_TRUE(db::GetModuleFinalFromDb(id, module, errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->strDateCreation, QStringLiteral("3/29/2009 2:30:00 AM"));
    EXPECT_EQ(module->strDateModification, QStringLiteral("7/5/2009 2:03:09 PM"));
}

TEST_F(DeviceLoading, EachSingleLoaderGivesNoObjectForAnIdWithoutARowOfItsKind)
{
    const qint32 concentrator = AddConcentrateur(QStringLiteral("01AABBCCDDEE"), QStringLiteral("c"));
    const qint32 module = AddModule(QStringLiteral("0360000000A1"), QStringLiteral("m"));
    const qint32 repeater = AddRepeater(QStringLiteral("0315000000A1"), QStringLiteral("r"));
    const qint32 hub = AddHub(QStringLiteral("011C00000001"), QStringLiteral("h"), 0);
    // Each id is tried with the three loaders. The concentrator's id and 9999 must give nothing
    // from any of them; the others match one loader alone.
    for (const qint32 id : {concentrator, module, repeater, hub, 9999}) {
        colErreurs errors;
        // The pointers start out holding objects, so a null afterwards proves that the loader
        // cleared them and didn't just leave them untouched.
        auto m = std::make_shared<clsModuleFinal>();
        auto r = std::make_shared<clsRepeteur>();
        auto h = clsNodarraDB::Create();
        // Finding no row isn't a failure: the call returns true and adds no error. A caller has to
        // test the pointer as well as the result.
        EXPECT_TRUE(db::GetModuleFinalFromDb(id, m, errors));
        EXPECT_TRUE(db::GetRepeteurFromDb(id, r, errors));
        EXPECT_TRUE(db::GetNodarraFromDb(id, h, errors));
        EXPECT_EQ(bool(m), id == module) << id;
        EXPECT_EQ(bool(r), id == repeater) << id;
        EXPECT_EQ(bool(h), id == hub) << id;
        EXPECT_EQ(errors.Count(), 0) << id;
    }
}

TEST_F(DeviceLoading, TimeOfUseBucketsAreReadUpToTheStoredCount)
{
    // One case: what is stored, then what has to come back. Six loaded values are compared
    // although only the first three bucket columns are written; the rest are expected as 0.
    struct Row
    {
        const char* what;
        QVariant count;
        QVariantList buckets; // N1 to N3
        bool ok;
        qint16 loadedCount;
        QList<qint16> loaded; // buckets 1 to 6
    };
    // The count decides how many buckets are read. Without one, 5, 6 and 7 are ignored; with 2,
    // the Null becomes 0 and the 7 in the third column is passed over. With 7, the first three
    // buckets still load and the count is kept, but the call fails.
    const QList<Row> rows = {
        {"no count", vb::Null(), {5, 6, 7}, true, 0, {0, 0, 0, 0, 0, 0}},
        {"count 2 with a Null", 2, {10, vb::Null(), 7}, true, 2, {10, 0, 0, 0, 0, 0}},
        {"count 3", 3, {1, 2, 3}, true, 3, {1, 2, 3, 0, 0, 0}},
        {"count 7", 7, {1, 2, 3}, false, 7, {1, 2, 3, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        const qint32 id = AddModule(QStringLiteral("0360000000A1"), QString::fromLatin1(row.what));
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_NB_TOU_BUCKETS=?, MFX_TOU_BUCKET_N1=?, "
                            "MFX_TOU_BUCKET_N2=?, MFX_TOU_BUCKET_N3=?, MFX_PROFILE='01' WHERE MFX_EQP_ID=?"),
             {Param(adInteger, row.count), Param(adInteger, row.buckets[0]), Param(adInteger, row.buckets[1]),
              Param(adInteger, row.buckets[2]), Param(adInteger, id)});
        AddMeter(id, QStringLiteral("A"), QStringLiteral("ref"));
        colErreurs errors;
        std::shared_ptr<clsModuleFinal> module;
        EXPECT_EQ(db::GetModuleFinalFromDb(id, module, errors), row.ok) << row.what;
        // Required in the failing case too: the loader hands back the partly filled object along
        // with false.
        ASSERT_TRUE(module) << row.what;
        EXPECT_EQ(module->intTOUBucketsNr, row.loadedCount) << row.what;
        for (int i = 1; i <= 6; ++i) {
            // -1 is none of the expected values, so an accessor that writes nothing can't pass as
            // a bucket of 0.
            qint16 value = -1;
            module->intTOUBucket(i, value);
            EXPECT_EQ(value, row.loaded[i - 1]) << row.what << " bucket " << i;
        }
        if (row.ok) {
            EXPECT_EQ(module->strProfile, QStringLiteral("01")) << row.what;
            EXPECT_EQ(errors.Count(), 0) << row.what;
        } else {
            // Nothing after the buckets is read.
            EXPECT_TRUE(module->strProfile.isEmpty());
            EXPECT_FALSE(module->Materiels);
            ASSERT_EQ(errors.Count(), 1);
            EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("GetModuleFinalFromDb"));
        }
    }
}

TEST_F(DeviceLoading, HubAndRepeaterRowsLoadWithTheirDefaultsAndARoleBeyondAByteFails)
{
    // The empty role loads as 0 here, although the start-up load leaves such a hub out.
    const qint32 relay = AddHub(QStringLiteral("011c00000001"), QStringLiteral("relay"), vb::Null());
    Exec(QStringLiteral(
             "UPDATE NODARRAS SET NQZ_TPR_ID=NULL, NQZ_TCD_ID=NULL, NQZ_LECTURE_HEURE=? WHERE NQZ_EQP_ID=?"),
         {Param(adDouble, 6.5), Param(adInteger, relay)});
    // A hub row under an equipment row of another kind loads as a hub all the same.
    const qint32 odd = AddEquipement(3, QStringLiteral("011C00000002"), QStringLiteral("odd"));
    // 300 is beyond 255, the largest byte value, so reading the role overflows.
    Exec(QStringLiteral("INSERT INTO NODARRAS (NQZ_EQP_ID, NQZ_ROLE) VALUES (?, 300)"),
         {Param(adInteger, odd)});
    const qint32 repeater = AddRepeater(QStringLiteral("0315aa0000a1"), QStringLiteral("rep"));
    Exec(QStringLiteral("UPDATE REPETEURS SET RPT_INTERN_RSSI=?, RPT_FRIENDLY_NAME=? WHERE RPT_EQP_ID=?"),
         {Param(adDouble, 20.0), Param(adChar, QStringLiteral("hall")), Param(adInteger, repeater)});

    colErreurs errors;
    std::shared_ptr<clsNodarraDB> hub;
    ASSERT_TRUE(db::GetNodarraFromDb(relay, hub, errors));
    EXPECT_EQ(hub->intRole, 0);
    EXPECT_EQ(hub->lngTypePeriodeID, -1);
    EXPECT_EQ(hub->lngTypeCommandID, -1);
    EXPECT_EQ(hub->sinLectureHeure, 6.5f);
    EXPECT_EQ(hub->strAdresseRadio(), QStringLiteral("011c00000001"));
    ASSERT_TRUE(hub->FamilleHardware);
    EXPECT_FALSE(hub->ParentConcentrateur);

    std::shared_ptr<clsNodarraDB> oddHub;
    // The same error list served the successful load above, so a count of 1 also shows that load
    // added none.
    EXPECT_FALSE(db::GetNodarraFromDb(odd, oddHub, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errOverflow);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("GetNodarraFromDb"));
    ASSERT_TRUE(oddHub);
    EXPECT_EQ(oddHub->Equipement()->strNom, QStringLiteral("odd")); // filled up to the role

    std::shared_ptr<clsRepeteur> rep;
    colErreurs repErrors;
    ASSERT_TRUE(db::GetRepeteurFromDb(repeater, rep, repErrors));
    // A repeater's address is turned into capitals, whereas the hub's above kept its small
    // letters.
    EXPECT_EQ(rep->strAdresseRadio(), QStringLiteral("0315AA0000A1"));
    EXPECT_EQ(rep->sinInterRSSI, 20.0f);
    EXPECT_EQ(rep->strFriendlyName, QStringLiteral("hall"));
    EXPECT_FALSE(rep->blnApere);
    EXPECT_TRUE(rep->strCodeEntree.isEmpty());
    ASSERT_TRUE(rep->FamilleHardware && rep->Secteur && rep->TypeEquipement);
    EXPECT_FALSE(rep->blnHasChanged);

    // A failed query leaves the caller's object alone.
    Exec(QStringLiteral("DROP TABLE REPETEURS"));
    colErreurs failed;
    const auto kept = rep;
    // With the table gone the query itself fails, before there is any row to look for. That
    // differs from a missing row, which sets the pointer to null: here rep must still be the
    // object loaded earlier.
    EXPECT_FALSE(db::GetRepeteurFromDb(repeater, rep, failed));
    EXPECT_EQ(rep, kept);
    ASSERT_EQ(failed.Count(), 1);
    EXPECT_EQ(failed.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
}
