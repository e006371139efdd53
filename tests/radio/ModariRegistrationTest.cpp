// The PC radio modem's registration against the field's modem: the wake-up settings of its type,
// the record kept, re-addressed or erased and added, and every way it stops.
#include "RadioFixture.h"

#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlFunctions.h"
#include "radio/clsLorvane.h"
#include "radio/mdlFunctionsModari.h"
#include "radio/mdlVyxCom.h"

namespace radiotest {
namespace {

// Runs AddOrUpdateModari and ExistsModari against the stored network and a simulated modem. Most
// tests put a modem in the field with FieldModem, queue the answers to the message boxes, make the
// call and compare rows, loaded records, settings written, redraws and reloads. An address already
// stored leads to wake-up settings alone. With another one, Yes re-addresses the first stored
// modem, while No, or not asking, erases the stored modems and adds a new record. Rows changed by
// direct SQL need LoadModel before the call, because they go past the loaded collections.
const QString kNewModem = QStringLiteral("0A1B2C3D4E5F"); // decimal form 02587-44-04017759
// Follows from kNewModem: 0A1B is 2587, 2C is 44 and 3D4E5F is 4017759, filled up to 04017759. The
// three parts are joined behind a plus sign, without the leading zero of 02587.
const QString kNewModemGsm = QStringLiteral("+25874404017759");
const QString kQuestion = QStringLiteral("Radio address of Modari connected to the application is different");

// One concentrator joined from its two tables. An id of 0 means that no record was found, and an
// empty date stands for NULL.
struct StoredConcentrator
{
    qint32 id = 0;
    QString address;
    QString name;
    QString gsm;
    qint32 family = 0;
    QString created;
    QString modified;
};

class ModariRegistration : public RadioTest
{
protected:
    // The id is looked up while the modem still has its demo address; later tests change the
    // address and follow the record by id. With an id of 0, checks that rows are gone could pass
    // for nothing, so the test ends here.
    void SetUp() override
    {
        RadioTest::SetUp();
        OpenNetwork();
        demoModemId = IdOf(kDemoModem);
        ASSERT_GT(demoModemId, 0);
    }

    // The field's modem at that address, its port open through the holder.
    void FieldModem(const QString& address, const QHash<QString, QString>& values = {})
    {
        // Writes made while the port opens are dropped, so link->writes holds those of the call
        // under test. A failed assertion leaves this helper alone; the test goes on, already
        // marked as failed.
        UseField(FieldWithModem(address, kDemoBaud, values));
        ASSERT_TRUE(OpenHolderPort());
        link->writes.clear();
    }

    qint32 IdOf(const QString& address)
    {
        return Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                      {Param(adChar, address)})
            .toInt();
    }

    // The inner join finds an address only when both rows exist, so an equipment row without its
    // concentrator row counts as not stored.
    StoredConcentrator Stored(const QString& address)
    {
        Recordset rs =
            Query(QStringLiteral("SELECT EQP_ID, EQP_ADRESSE_RADIO, EQP_NOM, CCR_NUM_GSM, CCR_FMC_ID, "
                                 "EQP_DATE_CRE, EQP_DATE_MODIF FROM EQUIPEMENTS INNER JOIN "
                                 "CONCENTRATEURS ON CCR_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
                  {Param(adChar, address)});
        StoredConcentrator row;
        if (rs.Eof()) return row;
        row.id = rs.Fields(0).toInt();
        row.address = rs.Fields(1).toString();
        row.name = rs.Fields(2).toString();
        row.gsm = rs.Fields(3).toString();
        row.family = rs.Fields(4).toInt();
        row.created = vb::IsNull(rs.Fields(5)) ? QString() : rs.Fields(5).toString();
        row.modified = vb::IsNull(rs.Fields(6)) ? QString() : rs.Fields(6).toString();
        return row;
    }

    qint32 Count(const QString& sql, qint32 id) { return Scalar(sql, {Param(adInteger, id)}).toInt(); }
    qint32 PathsOf(qint32 concentrator)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID=?"),
                     concentrator);
    }
    // Counts the concentrators outside families 1, 10 and 13; the boxes added in the ExistsModari
    // test are of family 10. A record without a family is not counted either, since NOT IN over
    // NULL is not true.
    qint32 StoredModems()
    {
        return Scalar(
                   QStringLiteral("SELECT COUNT(*) FROM CONCENTRATEURS WHERE CCR_FMC_ID NOT IN (1, 10, 13)"))
            .toInt();
    }

    // A second modem record of the given family, with one path to an end module of its own.
    qint32 AddStoredModem(const QString& address, qint32 family)
    {
        Exec(QStringLiteral(
                 "INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, EQP_TRN_ID, "
                 "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, 1, 1, 1, 1, ?, ?)"),
             {Param(adChar, address), Param(adChar, QStringLiteral("Old modem ") + address)});
        // The highest id is that of the row just inserted, provided ids rise and nothing else
        // writes in between. The concentrator row needs this id, so it comes second.
        const qint32 id = Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt();
        Exec(QStringLiteral(
                 "INSERT INTO CONCENTRATEURS (CCR_EQP_ID, CCR_FMC_ID, CCR_MODE) VALUES (?, ?, 'SMS')"),
             {Param(adInteger, id), Param(adInteger, family)});
        // The module's address is the modem's with 162A in the place of digits 3 to 6:
        // 00122A000001 gives 00162A000001.
        Exec(QStringLiteral(
                 "INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, EQP_TRN_ID, "
                 "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, 2, 1, 1, 1, ?, 'Its module')"),
             {Param(adChar, address.left(2) + QStringLiteral("162A") + address.right(6))});
        const qint32 module = Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt();
        Exec(QStringLiteral(
                 "INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, MFX_ACCESS_LEVEL_ID) "
                 "VALUES (?, 1, 1, 2)"),
             {Param(adInteger, module)});
        AddPath(id, module);
        // The rows were written past the model, which knows the second modem only after a new
        // load.
        colErreurs errors;
        EXPECT_TRUE(LoadModel(errors)) << errors.GetString().toStdString();
        return id;
    }

    qint32 demoModemId = 0;
};

// The stored demo modem first gets the address the field's modem will report, so the two agree and
// no question comes. The cases differ in the second byte of the address, the modem's type: 1B is
// 27, 12 is 18, 62 is 98.
TEST_F(ModariRegistration, AModemStoredAlreadyChangesNothingStoredButGetsTheWakeUpOfItsType)
{
    struct Case
    {
        const char* what;
        QString address;
        QStringList writes;
    };
    const QString doubleWakeUp1 = QStringLiteral("PhysicalConfiguration1=00b6");
    const QString doubleWakeUp2 = QStringLiteral("SecondaryPhysicalConfigurationEnabled=1");
    const QString parameter0Kepl = QStringLiteral("Parameter0=01");
    const QString parameter0Nbx2 = QStringLiteral("Parameter0=0A");
    const QString parameter14 = QStringLiteral("Parameter14=00");
    // The lists are compared whole, so the order of the writes counts. For type 82 Parameter0=01
    // is expected twice in a row, once for the wake-up and once for the parameter itself.
    const Case cases[] = {
        {"USB modem, type 27: only the double wake-up, which it keeps", QStringLiteral("001B2A0C4D5E"), {}},
        {"type 26: the same", QStringLiteral("001A2A0C4D5E"), {}},
        {"RS232 modem, type 18: double wake-up and parameter 14",
         QStringLiteral("00122A0C4D5E"),
         {doubleWakeUp1, doubleWakeUp2, parameter14}},
        {"type 98: parameter 0 = 0A before parameter 14",
         QStringLiteral("00622A0C4D5E"),
         {doubleWakeUp1, doubleWakeUp2, parameter0Nbx2, parameter14}},
        {"type 99: the same",
         QStringLiteral("00632A0C4D5E"),
         {doubleWakeUp1, doubleWakeUp2, parameter0Nbx2, parameter14}},
        {"KEPL modem, type 82: KEPL wake-up, parameter 0 = 01 and 14",
         QStringLiteral("00522A0C4D5E"),
         {parameter0Kepl, parameter0Kepl, parameter14}},
        {"type 46, any other: double wake-up and parameter 14",
         QStringLiteral("002E2A0C4D5E"),
         {doubleWakeUp1, doubleWakeUp2, parameter14}},
    };
    QString stored = kDemoModem;
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_ADRESSE_RADIO=? WHERE EQP_ID=?"),
             {Param(adChar, c.address), Param(adInteger, demoModemId)});
        colErreurs errors;
        // Without this the loaded record would keep the address of the round before and no longer
        // match the field's modem.
        ASSERT_TRUE(LoadModel(errors));
        FieldModem(c.address);
        // Taken after the address update and the opening of the port, so that a difference can
        // come only from the call.
        const QStringList before = FullSnapshot();

        mdlFunctions::AddOrUpdateModari(true);
        EXPECT_EQ(link->writes, c.writes) << c.what;
        EXPECT_EQ(FullSnapshot(), before) << c.what;
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty()) << c.what;
        EXPECT_EQ(reload.reloads, 0) << c.what;
        stored = c.address;
    }
    // stored is the address of the last case, whose modem is still the one in the field.
    EXPECT_EQ(field->Held(stored, QStringLiteral("Parameter14")), QStringLiteral("00"));
}

// On Yes the record is changed in place: id, name, family and paths stay, while address, number
// and modification date change.
TEST_F(ModariRegistration, YesReaddressesTheStoredModemAndKeepsItsIdAndPaths)
{
    const StoredConcentrator before = Stored(kDemoModem);
    const qint32 paths = PathsOf(demoModemId);
    ASSERT_GT(paths, 0);
    FieldModem(kNewModem);
    testsupport::prompts().answerMsgBox(platform::vbYes);

    mdlFunctions::AddOrUpdateModari(true);

    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    const testsupport::ShownPrompt question = testsupport::prompts().shown().first();
    EXPECT_TRUE(question.text.startsWith(kQuestion)) << question.text.toStdString();
    EXPECT_EQ(question.title, QStringLiteral("Warning"));
    EXPECT_EQ(question.style, platform::vbYesNo | platform::vbExclamation);

    const StoredConcentrator after = Stored(kNewModem);
    EXPECT_EQ(after.id, demoModemId);
    EXPECT_EQ(after.gsm, kNewModemGsm);
    EXPECT_EQ(after.name, before.name) << "the name is kept";
    EXPECT_EQ(after.family, before.family);
    EXPECT_FALSE(after.modified.isEmpty()) << "the modification date is set";
    // An id of 0: nothing is left under the old address, so the record was moved and not copied.
    EXPECT_EQ(Stored(kDemoModem).id, 0);
    EXPECT_EQ(PathsOf(demoModemId), paths);
    EXPECT_EQ(StoredModems(), 1);

    // The loaded record has to change along with the row, because no reload follows here that
    // would bring the new address in.
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemById(demoModemId)->strAdresseRadio(), kNewModem);
    EXPECT_EQ(redraw.concentratorRedraws, 1);
    EXPECT_EQ(redraw.hubRedraws, 1);
    EXPECT_TRUE(redraw.dmReloadPending);
    EXPECT_TRUE(redraw.networkChanged);
    EXPECT_EQ(reload.reloads, 0);
    EXPECT_TRUE(display.shown.isEmpty());
}

// One way to the erasing: asked or not, with one or two stored modems. The text in what also
// becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct ErasingCase
{
    const char* what;
    bool ask;
    bool secondModem;
};

// GoogleTest finds this function through the namespace of ErasingCase, so the two have to stay
// together. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ErasingCase& c, std::ostream* out)
{
    *out << c.what;
}

class ModariErasing : public ModariRegistration, public ::testing::WithParamInterface<ErasingCase>
{
};

// Erasing takes the equipment rows and the paths of the old modems, but not the end modules the
// paths led to. The new record has an id, a name and a creation date of its own and starts without
// paths.
TEST_P(ModariErasing, EveryStoredModemGoesWithItsPathsAndModariIsAdded)
{
    const ErasingCase& c = GetParam();
    QList<qint32> old = {demoModemId};
    if (c.secondModem) old.append(AddStoredModem(QStringLiteral("00122A000001"), 3));
    // Counted after the second modem is added, because the module that came with it has to survive
    // too.
    const qint32 modules = Scalar(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX")).toInt();
    FieldModem(kNewModem);
    if (c.ask) testsupport::prompts().answerMsgBox(platform::vbNo);

    mdlFunctions::AddOrUpdateModari(c.ask);

    EXPECT_EQ(testsupport::prompts().shown().size(), c.ask ? 1 : 0);
    for (const qint32 id : old) {
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ID=?"), id), 0) << id;
        EXPECT_EQ(PathsOf(id), 0) << id;
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX")).toInt(), modules)
        << "their end modules stay, unassigned";
    EXPECT_EQ(StoredModems(), 1);

    const StoredConcentrator added = Stored(kNewModem);
    EXPECT_GT(added.id, 0);
    EXPECT_EQ(added.name, QStringLiteral("Modari"));
    EXPECT_EQ(added.gsm, kNewModemGsm);
    // The second byte of kNewModem is 1B, which is 27, the type of the USB modem in the wake-up
    // cases.
    EXPECT_EQ(added.family, 2) << "the USB modem's family";
    EXPECT_FALSE(added.created.isEmpty());
    EXPECT_TRUE(added.modified.isEmpty());
    EXPECT_EQ(PathsOf(added.id), 0);
    EXPECT_TRUE(redraw.dmReloadPending);
    EXPECT_TRUE(redraw.networkChanged);
    // One old modem gives 2 reloads, two give 3.
    EXPECT_EQ(reload.reloads, int(old.size()) + 1) << "each purge, then the store";
    // The last reload holds the new modem.
    ASSERT_NE(mdlFunctions::Concentrateurs()->ItemById(added.id), nullptr);
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemById(added.id)->strAdresseRadio(), kNewModem);
    EXPECT_TRUE(display.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(NoOrNotAsked, ModariErasing,
                         ::testing::Values(ErasingCase{"AskedNo", true, false},
                                           ErasingCase{"AskedNoWithTwoStoredModems", true, true},
                                           ErasingCase{"NotAsked", false, false},
                                           ErasingCase{"NotAskedWithTwoStoredModems", false, true}),
                         [](const ::testing::TestParamInfo<ErasingCase>& info) {
                             return std::string(info.param.what);
                         });

// Yes saves one record: the first stored modem takes the new address, and the second is erased
// with its paths, as it would be on No.
TEST_F(ModariRegistration, TwoOldModemsWithYesReaddressTheFirstAndEraseTheSecond)
{
    const qint32 second = AddStoredModem(QStringLiteral("00122A000001"), 3);
    FieldModem(kNewModem);
    testsupport::prompts().answerMsgBox(platform::vbYes);

    mdlFunctions::AddOrUpdateModari(true);

    EXPECT_EQ(Stored(kNewModem).id, demoModemId);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ID=?"), second), 0);
    EXPECT_EQ(PathsOf(second), 0);
    EXPECT_GT(PathsOf(demoModemId), 0);
    EXPECT_EQ(StoredModems(), 1);
    EXPECT_EQ(reload.reloads, 1) << "the second one's purge";
    // The grids show the record that reload made, re-addressed too.
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemById(demoModemId)->strAdresseRadio(), kNewModem);
    EXPECT_EQ(mdlFunctions::Concentrateurs()->ItemById(demoModemId)->strNumeroGsm, kNewModemGsm);
    EXPECT_EQ(redraw.concentratorRedraws, 1);
}

// 0x64 is 100 and needs three digits, but the middle part of the decimal form has two, as 44 in
// 02587-44-04017759. The conversion fails, so no number can be formed and no record is added.
TEST_F(ModariRegistration, AThirdByteOf0x64HasNoDecimalFormAndStoresNothing)
{
    const QString modem = QStringLiteral("001B640C4D5E");
    // Without an old modem nothing changes; with one, it is erased first and no new record comes.
    Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT CHR_ID FROM CHEMIN_RESEAU "
                        "WHERE CHR_CCR_EQP_ID=?)"),
         {Param(adInteger, demoModemId)});
    // The rows go in the order of their dependence: repeaters of the paths, paths, concentrator,
    // equipment. The other way round, rows would point at a record that is gone, or foreign keys
    // would refuse the delete.
    Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID=?"), {Param(adInteger, demoModemId)});
    Exec(QStringLiteral("DELETE FROM CONCENTRATEURS WHERE CCR_EQP_ID=?"), {Param(adInteger, demoModemId)});
    Exec(QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ID=?"), {Param(adInteger, demoModemId)});
    colErreurs errors;
    ASSERT_TRUE(LoadModel(errors));
    FieldModem(modem);
    const QStringList before = FullSnapshot();

    mdlFunctions::AddOrUpdateModari(true);
    EXPECT_EQ(FullSnapshot(), before);
    ASSERT_EQ(display.shown.size(), 1) << "the conversion's failure";
    EXPECT_EQ(display.shown.first().first().procedure, QStringLiteral("ConvertAdressRadio"));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// The old modem is erased before the new one is stored, and this is not undone when the store
// fails. The call can therefore end with no modem in the database.
TEST_F(ModariRegistration, AnOldModemIsErasedEvenWhenTheNewAddressCannotBeStored)
{
    FieldModem(QStringLiteral("001B640C4D5E"));
    mdlFunctions::AddOrUpdateModari(false);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ID=?"), demoModemId), 0);
    EXPECT_EQ(StoredModems(), 0);
    EXPECT_EQ(display.shown.size(), 1);
}

// A failed read of the address ends the call before any setting is written and closes the port,
// both for mdlVyxCom and in the field.
TEST_F(ModariRegistration, AnAddressThatCannotBeReadClosesThePort)
{
    QString message;
    colErreurs errors;
    ASSERT_TRUE(mdlVyxCom::OpenCom(kDemoPort, message, 4, 2000, false, errors));
    ASSERT_TRUE(mdlVyxCom::IsComOpen());
    link->failingReads.insert(QStringLiteral("RadioAddress"));
    link->writes.clear();
    const QStringList before = FullSnapshot();
    testsupport::prompts().answerMsgBox(platform::vbOK);

    mdlFunctions::AddOrUpdateModari(true);
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().first().text, QStringLiteral("Unable to read Modari address!"));
    EXPECT_EQ(testsupport::prompts().shown().first().title, QStringLiteral("Error"));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbCritical);
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    EXPECT_FALSE(field->IsPortOpen());
    EXPECT_TRUE(link->writes.isEmpty());
    EXPECT_EQ(FullSnapshot(), before);
}

// An address that can be read but has 10 digits instead of 12 also ends the call without a write,
// yet the port stays open, unlike after a failed read.
TEST_F(ModariRegistration, AnAddressOfAnotherLengthIsShownAndThePortStaysOpen)
{
    FieldModem(kDemoModem);
    link->answers.insert(QStringLiteral("RadioAddress"), QStringLiteral("0A1B2C3D4E"));
    const QStringList before = FullSnapshot();
    testsupport::prompts().answerMsgBox(platform::vbOK);

    mdlFunctions::AddOrUpdateModari(true);
    EXPECT_EQ(
        testsupport::prompts().messages(),
        QStringList{QStringLiteral("Radio address should consist of 12 digits (0-9 and A-Z) (0A1B2C3D4E).")});
    EXPECT_TRUE(field->IsPortOpen());
    EXPECT_TRUE(link->writes.isEmpty()) << "no wake-up settings";
    EXPECT_EQ(FullSnapshot(), before);
}

// Type byte 44 fits no stored family, so a new one is made, and the two digits are kept as its
// VALOCTET parameter. The demo modem is erased as with a known type.
TEST_F(ModariRegistration, AModemNoFamilyRecognisesGetsAFamilyOfItsOwn)
{
    const QString modem = QStringLiteral("00442A0C4D5E");
    FieldModem(modem);
    mdlFunctions::AddOrUpdateModari(false);
    const StoredConcentrator added = Stored(modem);
    ASSERT_GT(added.id, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FMC_LIBELLE FROM FAM_CONCENTRATEURS WHERE FMC_ID=?"),
                     {Param(adInteger, added.family)})
                  .toString(),
              QStringLiteral("Modari Unknown"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PFC_VALUE FROM PARAM_FAM_CONCENTRATEURS WHERE PFC_FMC_ID=? AND "
                                    "PFC_CODE='VALOCTET'"),
                     {Param(adInteger, added.family)})
                  .toString(),
              QStringLiteral("44"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ID=?"), demoModemId), 0);
}

// Here the database refuses the change after the user has said Yes. The record keeps its old
// address, nothing is redrawn, and a second box tells of the failure, which is why two answers are
// queued.
TEST_F(ModariRegistration, AReaddressedRecordThatCannotBeStoredShowsText12063)
{
    FieldModem(kNewModem);
    // The refusal is on CONCENTRATEURS, while the address is in EQUIPEMENTS. Finding the record
    // under its old address shows that the address was not changed on its own.
    FailOn(QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("CONCENTRATEURS"));
    testsupport::prompts().answerMsgBox(platform::vbYes);
    testsupport::prompts().answerMsgBox(platform::vbOK);

    mdlFunctions::AddOrUpdateModari(true);
    ASSERT_EQ(testsupport::prompts().shown().size(), 2);
    EXPECT_EQ(testsupport::prompts().shown().last().text, QStringLiteral("Failed to change Modari address!"));
    EXPECT_EQ(testsupport::prompts().shown().last().style, platform::vbCritical);
    EXPECT_EQ(Stored(kDemoModem).id, demoModemId) << "stored as it was";
    EXPECT_EQ(redraw.concentratorRedraws, 0);
}

// The redraw comes after the store, so the new address is kept when no redraw is installed. The
// failure is shown in one list that holds the same text twice.
TEST_F(ModariRegistration, WithoutRedrawsInstalledTheReaddressSaysSo)
{
    NetworkRedrawSeam::install(nullptr);
    FieldModem(kNewModem);
    testsupport::prompts().answerMsgBox(platform::vbYes);
    mdlFunctions::AddOrUpdateModari(true);
    EXPECT_EQ(Stored(kNewModem).id, demoModemId);
    ASSERT_EQ(display.descriptions().size(), 1);
    EXPECT_EQ(display.descriptions().first(),
              QStringList(2, QStringLiteral("No network redraw is installed")));
}

// Goes through three states: true with the demo modem, false with gateways and boxes alone, and
// false with an error shown once the collections are released.
TEST_F(ModariRegistration, ExistsModariTellsModemsFromGatewaysAndBoxes)
{
    EXPECT_TRUE(mdlFunctions::ExistsModari());
    // The demo modem stops being a concentrator, but its equipment row stays, turned into type 2,
    // the type AddStoredModem gives its end module. Rows that refer to the equipment id keep their
    // target.
    Exec(QStringLiteral("DELETE FROM CONCENTRATEURS WHERE CCR_EQP_ID=?"), {Param(adInteger, demoModemId)});
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_TEQ_ID=2 WHERE EQP_ID=?"),
         {Param(adInteger, demoModemId)});
    for (const char* box : {"00542A000001", "00642A000002"}) {
        Exec(QStringLiteral(
                 "INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, EQP_TRN_ID, "
                 "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, 1, 1, 1, 1, ?, 'Box')"),
             {Param(adChar, QString::fromLatin1(box))});
        // Runs right after each equipment insert, so MAX(EQP_ID) is the id of that box. After both
        // inserts it would give the two rows the same id.
        Exec(QStringLiteral("INSERT INTO CONCENTRATEURS (CCR_EQP_ID, CCR_FMC_ID) SELECT MAX(EQP_ID), 10 FROM "
                            "EQUIPEMENTS"));
    }
    colErreurs errors;
    ASSERT_TRUE(LoadModel(errors)) << errors.GetString().toStdString();
    // Makes sure the boxes were loaded, so that the false below comes from their kind and not from
    // an empty collection.
    ASSERT_EQ(mdlFunctions::Concentrateurs()->Count(), 5) << "two gateways, the demo box, two boxes";
    EXPECT_FALSE(mdlFunctions::ExistsModari());

    mdlFunctions::ReleaseGlobalCollections();
    // Without collections the function answers false and shows its error. The single list shown
    // also proves that the two calls before showed none.
    EXPECT_FALSE(mdlFunctions::ExistsModari());
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown.first().first().module, QStringLiteral("mdlFunctions"));
    EXPECT_EQ(display.shown.first().first().procedure, QStringLiteral("ExistsModari"));
}

} // namespace
} // namespace radiotest
