/*
 * Checks what registering a reported radio device does to the network database: most tests pass
 * Register an address, the relays in route order and a parent, then compare the stored rows, the
 * route text from Network(), the prompts shown and the record kept in reg::AddedEntities(). Tests
 * of refusals take a FullSnapshot() first and expect it unchanged, while tests of partial failures
 * spell out what stays behind. The prompts, the test clock and the added-entities record are
 * shared and live on between calls. An answer therefore has to be queued before the call that
 * asks, and InitAddedEntities() has to run before a device is reported differently.
 */
#include "RegistrationFixture.h"

#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/mdlLorvane.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"

using dbtest::kC1;
using dbtest::kC2;
using dbtest::kH1;
using dbtest::kM1;
using dbtest::kM2;
using dbtest::kM3;
using dbtest::kR1;
using dbtest::kR2;
using dbtest::kR3;
namespace reg = mdlFinalModules2;

namespace {

// Takes the name of its base class in dbtest, which the anonymous namespace keeps apart; the
// qualified base name is needed for that reason. It adds only column readers and a prompt check.
class RegistrationTest : public dbtest::RegistrationTest
{
protected:
    // What the test clock stamps: 5 July 2009, 8:03:09.
    static QDateTime Now() { return QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)); }

    // The column name is joined into the SQL because a placeholder can stand only for a value,
    // while the address is bound. The inner join means that a device without a MODULES_FINAUX row
    // yields no value here, even if its EQUIPEMENTS row exists.
    QVariant ModuleColumn(const char* column, const QString& address)
    {
        return Column(QStringLiteral("SELECT ") + QLatin1String(column) +
                          QStringLiteral(" FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS ON EQP_ID=MFX_EQP_ID "
                                         "WHERE EQP_ADRESSE_RADIO=?"),
                      address);
    }
    QVariant DeviceColumn(const char* column, const QString& address)
    {
        return Column(QStringLiteral("SELECT ") + QLatin1String(column) +
                          QStringLiteral(" FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                      address);
    }

    // The one prompt shown: its text, style and title.
    static void ExpectOnePrompt(const QString& text, int style, const QString& title)
    {
        const auto& shown = testsupport::prompts().shown();
        // An ASSERT in a helper leaves only the helper, so it keeps first() from being called on
        // an empty list, but the calling test carries on after the failure.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, text);
        EXPECT_EQ(shown.first().style, style);
        EXPECT_EQ(shown.first().title, title);
    }
};

// Follows one add from end to end. Two relays in front of the module put it at level 3, and the
// relays get levels 1 and 2 from their places in the route.
TEST_F(RegistrationTest, NewModuleThroughTwoNewRepeatersTakesItsParentsRowAndGetsItsPathAndHops)
{
    // Four different values on the parent make a swapped or defaulted column visible: 5, 6, 2 and
    // 7 must turn up again in the matching columns of the new module.
    Exec(QStringLiteral(
             "UPDATE EQUIPEMENTS SET EQP_SCT_ID=5, EQP_COM_ID=6, EQP_STA_ID=2, EQP_TRN_ID=7 WHERE EQP_ID=?"),
         {Param(adInteger, c1)});

    ObjectRef entity;
    ASSERT_TRUE(Register(kM1, {kR1, kR2}, kC1, QStringLiteral("00A7"), &entity));

    // A route reads as parent, relays with their positions, then the device at the end. A dash
    // after the arrow, in later tests, is a path that ends at no module.
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C1: R1@1 R2@2 > M1")});
    const qint32 id = IdOf(kM1);
    ASSERT_TRUE(entity);
    EXPECT_EQ(mdlLorvane::EquipementOf(entity)->lngEquipementId, id);

    Recordset device =
        Query(QStringLiteral("SELECT * FROM EQUIPEMENTS WHERE EQP_ID=?"), {Param(adInteger, id)});
    EXPECT_EQ(device.Fields(QStringLiteral("EQP_NOM")).toString(), QStringLiteral("End-point_1"));
    EXPECT_EQ(device.Fields(QStringLiteral("EQP_TEQ_ID")).toInt(), 2);
    EXPECT_EQ(device.Fields(QStringLiteral("EQP_SCT_ID")).toInt(), 5);
    EXPECT_EQ(device.Fields(QStringLiteral("EQP_COM_ID")).toInt(), 6);
    EXPECT_EQ(device.Fields(QStringLiteral("EQP_STA_ID")).toInt(), 2);
    EXPECT_EQ(device.Fields(QStringLiteral("EQP_TRN_ID")).toInt(), 7);
    EXPECT_EQ(device.Fields(QStringLiteral("EQP_DATE_CRE")).toDateTime(), Now());

    Recordset module =
        Query(QStringLiteral("SELECT * FROM MODULES_FINAUX WHERE MFX_EQP_ID=?"), {Param(adInteger, id)});
    EXPECT_EQ(module.Fields(QStringLiteral("MFX_FMF_ID")).toInt(), 3); // the pulse-meter family of byte 16
    EXPECT_EQ(module.Fields(QStringLiteral("MFX_EPL_ID")).toInt(), 1);
    // The level is the number of relays plus one: R1 and R2 in front give 3.
    EXPECT_EQ(module.Fields(QStringLiteral("MFX_NIVEAU")).toString(), QStringLiteral("3"));
    EXPECT_EQ(module.Fields(QStringLiteral("MFX_ID_EQUIPEMENT")).toString(), QStringLiteral("00A7"));
    EXPECT_EQ(module.Fields(QStringLiteral("MFX_APERE")), QVariant(true));
    EXPECT_EQ(module.Fields(QStringLiteral("MFX_CONF_MAJ")), QVariant(true));
    EXPECT_EQ(module.Fields(QStringLiteral("MFX_DATE_APERAGE")).toDateTime(), Now());

    // No meter was reported, yet adding the module must also create one paired placeholder row,
    // which takes the concentrator's 7 as its MTS_TRN_ID just as the device row does.
    Recordset meter =
        Query(QStringLiteral("SELECT * FROM MATERIELS WHERE MTS_MFX_EQP_ID=?"), {Param(adInteger, id)});
    ASSERT_EQ(meter.RecordCount(), 1);
    EXPECT_EQ(meter.Fields(QStringLiteral("MTS_REF")).toString(), QStringLiteral("Device_0"));
    EXPECT_EQ(meter.Fields(QStringLiteral("MTS_LIBELLE")).toString(), QStringLiteral("Device_0"));
    EXPECT_EQ(meter.Fields(QStringLiteral("MTS_INDEX")).toString(), QStringLiteral("A"));
    EXPECT_EQ(meter.Fields(QStringLiteral("MTS_APPAIRE")), QVariant(true));
    EXPECT_EQ(meter.Fields(QStringLiteral("MTS_STM_ID")).toInt(), 1);
    EXPECT_EQ(meter.Fields(QStringLiteral("MTS_TNG_ID")).toInt(), 1);
    EXPECT_EQ(meter.Fields(QStringLiteral("MTS_TRN_ID")).toInt(), 7);
    // This date is compared as text, so its exact format is part of the check, unlike the two
    // dates above that are compared as date values.
    EXPECT_EQ(meter.Fields(QStringLiteral("MTS_DATE_APPAIRAGE")).toString(),
              QStringLiteral("2009-07-05 08:03:09"));

    // The relays are bare repeaters of the byte-15 family at their levels, without paths of their own.
    for (const auto& [address, name, level] :
         {std::tuple{kR1, "Repeater_1", "1"}, std::tuple{kR2, "Repeater_2", "2"}}) {
        EXPECT_EQ(KindOf(address), 3);
        EXPECT_EQ(DeviceColumn("EQP_NOM", address).toString(), QLatin1String(name));
        EXPECT_EQ(Column(QStringLiteral("SELECT RPT_NIVEAU FROM REPETEURS INNER JOIN EQUIPEMENTS ON "
                                        "EQP_ID=RPT_EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
                         address)
                      .toString(),
                  QLatin1String(level));
        EXPECT_EQ(Column(QStringLiteral("SELECT RPT_FMR_ID FROM REPETEURS INNER JOIN EQUIPEMENTS ON "
                                        "EQP_ID=RPT_EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
                         address)
                      .toInt(),
                  1);
    }
    // The record lists the relays in route order and the reported module last, keyed by address.
    EXPECT_EQ(reg::AddedEntities().Keys(), (QStringList{kR1, kR2, kM1}));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

// Repeats both reports within the same batch, without resetting the added-entities record. An
// identical report must succeed and hand back the stored device; only a differing one is a
// conflict, as a later test shows.
TEST_F(RegistrationTest, TheSameReportAgainChangesNothing)
{
    ASSERT_TRUE(Register(kM1, {kR1, kR2}, kC1));
    ASSERT_TRUE(Register(kM2, {kR1, kR2}, kC1));
    // Taken after both modules are in, so that the comparison covers nothing but the repeated
    // calls.
    const QStringList before = FullSnapshot();
    for (const QString& module : {kM1, kM2}) {
        ObjectRef entity;
        EXPECT_TRUE(Register(module, {kR1, kR2}, kC1, QString(), &entity));
        ASSERT_TRUE(entity);
        EXPECT_EQ(mdlLorvane::EquipementOf(entity)->lngEquipementId, IdOf(module));
    }
    EXPECT_EQ(FullSnapshot(), before);
    // A relay that stands in the routes of several devices is stored once.
    EXPECT_EQ(Network(),
              (QStringList{QStringLiteral("C1: R1@1 R2@2 > M1"), QStringLiteral("C1: R1@1 R2@2 > M2")}));
    EXPECT_EQ(Count(QStringLiteral("REPETEURS")), 2);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// The parent a new module was given held the module's path, and the module held the parent: the
// pair, the path and its relays outlived every reference the caller had.
TEST_F(RegistrationTest, ANewModuleAndItsParentGoWithTheCallersLastReference)
{
    struct Case
    {
        const char* what;
        QString address;
        QStringList relays;
    };
    // The two cases cover a path without hops and one whose relays are of three kinds, including
    // an end module that relays for another.
    const QList<Case> cases = {
        {"straight under the concentrator", kM1, {}},
        {"through a repeater, a hub and a relaying module", kM2, {kR1, kH1, kM3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectRef entity;
        ASSERT_TRUE(Register(c.address, c.relays, kC1, QString(), &entity));
        // This cast makes a second owning pointer to the same object, so both it and entity have
        // to be dropped before expiry can be tested.
        auto module = std::dynamic_pointer_cast<clsModuleFinal>(entity);
        ASSERT_TRUE(module && module->ParentConcentrateur);
        EXPECT_EQ(mdlLorvane::EquipementOf(module->ParentConcentrateur)->lngEquipementId, c1);
        // Weak pointers watch the two objects without keeping them alive. If module and parent
        // still owned each other, directly or through the path, neither would expire after the
        // resets below.
        const std::weak_ptr<clsObject> watchedModule = entity;
        const std::weak_ptr<clsObject> watchedParent = module->ParentConcentrateur;
        entity.reset();
        module.reset();
        EXPECT_TRUE(watchedModule.expired());
        EXPECT_TRUE(watchedParent.expired());
    }
}

TEST_F(RegistrationTest, TheAddRoadChoosesTheDeviceByItsTypeCode)
{
    // The last case uses this repeater as a parent, so it must be stored before the table runs.
    // The short names given next are the labels by which Network() is expected to show these
    // addresses.
    AddRepeater(QStringLiteral("0A1500000099"), QStringLiteral("relay parent"));
    Name(QStringLiteral("0A1500000099"), QStringLiteral("RP"));
    Name(QStringLiteral("011699000061"), QStringLiteral("T1"));
    struct Case
    {
        const char* what;
        QString address;
        QStringList relays;
        QString parent;
        qint32 kind;
        const char* nameColumn;
        const char* name;
        QString levelQuery;
        const char* level;
        QStringList network;
        int pauses; // one after each device added: a relay found stored adds none
    };
    const QString moduleLevel = QStringLiteral("SELECT MFX_NIVEAU FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS "
                                               "ON EQP_ID=MFX_EQP_ID WHERE EQP_ADRESSE_RADIO=?");
    const QString repeaterLevel = QStringLiteral("SELECT RPT_NIVEAU FROM REPETEURS INNER JOIN EQUIPEMENTS ON "
                                                 "EQP_ID=RPT_EQP_ID WHERE EQP_ADRESSE_RADIO=?");
    // The role, flag and family conditions sit in the WHERE clause, so a hub stored with other
    // values gives no row and fails the level comparison.
    const QString hubLevel = QStringLiteral("SELECT NQZ_NIVEAU FROM NODARRAS INNER JOIN EQUIPEMENTS ON "
                                            "EQP_ID=NQZ_EQP_ID WHERE EQP_ADRESSE_RADIO=? "
                                            "AND NQZ_ROLE=0 AND NQZ_CONF_MAJ=1 AND NQZ_FMN_ID=1");
    // The cases share one database and must stay in this order: each expected network also
    // contains the routes of the earlier cases, and the numbered names count on, as with
    // End-point_1, _2 and _3. Routes are listed in text order rather than by age, which is why the
    // hub's route stands before the older one through R2. Note that R3 is expected as Repeater_2
    // although two relays precede it, so the number does not follow its place in the route.
    const Case cases[] = {
        {"an end module reached directly",
         kM1,
         {},
         kC1,
         2,
         "EQP_NOM",
         "End-point_1",
         moduleLevel,
         "1",
         {QStringLiteral("C1: > M1")},
         1},
        {"a repeater through two relays gets its own path",
         kR3,
         {kR1, kR2},
         kC2,
         3,
         "EQP_NOM",
         "Repeater_2",
         repeaterLevel,
         "3",
         {QStringLiteral("C1: > M1"), QStringLiteral("C2: R1@1 R2@2 R3@3 > -")},
         3},
        {"a hub is stored in relay role",
         kH1,
         {kR1},
         kC2,
         4,
         "EQP_NOM",
         "Nodarra_1",
         hubLevel,
         "2",
         {QStringLiteral("C1: > M1"), QStringLiteral("C2: R1@1 H1@2 > -"),
          QStringLiteral("C2: R1@1 R2@2 R3@3 > -")},
         1},
        {"a temporary address is an end module",
         QStringLiteral("011699000061"),
         {},
         kC1,
         2,
         "EQP_NOM",
         "End-point_2",
         moduleLevel,
         "1",
         {QStringLiteral("C1: > M1"), QStringLiteral("C1: > T1"), QStringLiteral("C2: R1@1 H1@2 > -"),
          QStringLiteral("C2: R1@1 R2@2 R3@3 > -")},
         1},
        {"a parent of any kind is taken",
         kM2,
         {},
         QStringLiteral("0A1500000099"),
         2,
         "EQP_NOM",
         "End-point_3",
         moduleLevel,
         "1",
         {QStringLiteral("C1: > M1"), QStringLiteral("C1: > T1"), QStringLiteral("C2: R1@1 H1@2 > -"),
          QStringLiteral("C2: R1@1 R2@2 R3@3 > -"), QStringLiteral("RP: > M2")},
         1},
    };
    for (const Case& c : cases) {
        testsupport::clock().advance(1000);
        // The slept total keeps growing over the cases, so only the difference belongs to this
        // call. R3 with new relays R1 and R2 makes three adds, hence 3 * 200 = 600 ms; the hub
        // behind the already stored R1 makes one, hence 200 ms.
        const qint64 sleptBefore = testsupport::clock().sleptMilliseconds();
        ASSERT_TRUE(Register(c.address, c.relays, c.parent)) << c.what;
        EXPECT_EQ(KindOf(c.address), c.kind) << c.what;
        EXPECT_EQ(DeviceColumn(c.nameColumn, c.address).toString(), QLatin1String(c.name)) << c.what;
        EXPECT_EQ(Column(c.levelQuery, c.address).toString(), QLatin1String(c.level)) << c.what;
        EXPECT_EQ(Network(), c.network) << c.what;
        EXPECT_EQ(testsupport::clock().sleptMilliseconds() - sleptBefore, 200 * c.pauses) << c.what;
    }
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// The second report uses the same route for another module. The hub must be found by its address
// and reused, so one NODARRAS row serves both paths.
TEST_F(RegistrationTest, AHubInARouteIsStoredBareInRelayRoleAndFoundAgainByTheNextRoute)
{
    ASSERT_TRUE(Register(kM1, {kH1, kR1}, kC1));
    ASSERT_TRUE(Register(kM2, {kH1, kR1}, kC1));
    EXPECT_EQ(Network(),
              (QStringList{QStringLiteral("C1: H1@1 R1@2 > M1"), QStringLiteral("C1: H1@1 R1@2 > M2")}));
    EXPECT_EQ(KindOf(kH1), 4);
    EXPECT_EQ(
        Column(QStringLiteral("SELECT NQZ_ROLE FROM NODARRAS INNER JOIN EQUIPEMENTS ON EQP_ID=NQZ_EQP_ID "
                              "WHERE EQP_ADRESSE_RADIO=?"),
               kH1)
            .toInt(),
        0);
    EXPECT_EQ(Count(QStringLiteral("NODARRAS")), 1);
}

// Rewrites a stored repeater, then a stored hub, from a path of its own under C1 to one under C2.
// The device is the last hop of its own path: behind R1@1 and R2@2 it stands at position 3.
TEST_F(RegistrationTest, ARepeaterOrHubRewrittenGetsItsOwnPathWithItselfBehindTheRelays)
{
    AddRepeater(kR1, QStringLiteral("R1"));
    AddRepeater(kR2, QStringLiteral("R2"));
    struct Case
    {
        QString address;
        bool hub;
        QString expected;
    };
    const Case cases[] = {
        {kR3, false, QStringLiteral("C2: R1@1 R2@2 R3@3 > -")},
        {kH1, true, QStringLiteral("C2: R1@1 R2@2 H1@3 > -")},
    };
    for (const Case& c : cases) {
        const qint32 device = c.hub ? AddHub(c.address, QStringLiteral("stored hub"), 0)
                                    : AddRepeater(c.address, QStringLiteral("stored repeater"));
        // A module id of 0 makes a path that ends at no module. The device is then put in as its
        // hop 1, which is how a repeater or hub reached directly is stored.
        const qint32 own = AddPath(c1, 0);
        AddHop(own, device, 1);
        // Starts a new batch, so that neither the setup nor the previous case counts as an earlier
        // report. The clock then moves on a minute to set the new stamp apart from older ones.
        reg::InitAddedEntities();
        testsupport::clock().advance(60000);
        const QDateTime before = testsupport::clock().Now();
        // No question: no path ends at a repeater or hub.
        ASSERT_TRUE(Register(c.address, {kR1, kR2}, kC2)) << c.address.toStdString();
        // Looks for the one route instead of comparing the whole list, because the path from the
        // first case is still there during the second.
        EXPECT_TRUE(Network().contains(c.expected)) << Network().join(QLatin1Char('\n')).toStdString();
        // The old path must be gone under its own id, which shows that it was replaced and not
        // merely left beside the new one.
        EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_ID=?"), {Param(adInteger, own)}),
                  0);
        EXPECT_EQ(DeviceColumn("EQP_NOM", c.address).toString(),
                  c.hub ? QStringLiteral("stored hub") : QStringLiteral("stored repeater"));
        // Stamped once the old path is gone, after the pauses between the steps.
        const QDateTime stamp = DeviceColumn("EQP_DATE_MODIF", c.address).toDateTime();
        // The lower bound drops the milliseconds, since a stamp kept in whole seconds would
        // otherwise seem too early: with a start at 09.400, a stamp of 09 is still accepted.
        EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
        EXPECT_LE(stamp, testsupport::clock().Now());
    }
    EXPECT_EQ(
        Column(QStringLiteral("SELECT NQZ_CONF_MAJ FROM NODARRAS INNER JOIN EQUIPEMENTS ON EQP_ID=NQZ_EQP_ID "
                              "WHERE EQP_ADRESSE_RADIO=?"),
               kH1),
        QVariant(true));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(RegistrationTest, DevicePrefixesComeFromTheLanguageModule)
{
    // 1036 is the Windows language identifier for French (France). The setting has to be saved
    // before the resource state is reset, and both must come before Register, which takes the name
    // prefixes from there.
    ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(QStringLiteral("LanguageID"), QStringLiteral("1036"),
                                                  QStringLiteral("Settings")));
    mdlResources::ResetState();
    ASSERT_TRUE(Register(kM1, {kR1}, kC1));
    EXPECT_EQ(DeviceColumn("EQP_NOM", kM1).toString(), QStringLiteral("Module_final_1"));
    EXPECT_EQ(DeviceColumn("EQP_NOM", kR1).toString(), QStringLiteral("Répéteur_1"));
}

// A refused add must leave no trace: no rows, not even for the device itself, and no entry in the
// added-entities record.
TEST_F(RegistrationTest, AnUnknownFamilyOrParentStopsTheAddWithItsMessageAndWritesNothing)
{
    struct Case
    {
        QString address;
        QString parent;
        QString message;
    };
    // Type code 102 takes the end-module road, where no family has its byte (a repeater family has).
    const Case cases[] = {
        {QStringLiteral("0A7700000041"), kC1, Text(2139) + QStringLiteral("0A7700000041")},
        {QStringLiteral("0A6600000051"), kC1, Text(2139) + QStringLiteral("0A6600000051")},
        {kM1, QStringLiteral("0A14000000FF"), Text(2121) + QStringLiteral("0A14000000FF")},
        {kR1, QStringLiteral("0A14000000FF"), Text(2121) + QStringLiteral("0A14000000FF")},
    };
    const QStringList before = FullSnapshot();
    for (const Case& c : cases) {
        // Clearing first lets ExpectOnePrompt count only this case's prompt. The answer is queued
        // ahead because the prompt comes up inside Register.
        testsupport::prompts().clear();
        testsupport::prompts().answerMsgBox(platform::vbOK);
        EXPECT_FALSE(Register(c.address, {}, c.parent)) << c.address.toStdString();
        ExpectOnePrompt(c.message, platform::vbExclamation, mdlMain::GetAppTitle());
        EXPECT_EQ(FullSnapshot(), before);
    }
    EXPECT_EQ(reg::AddedEntities().Count(), 0);
}

// A bad relay in the middle does not undo the rest. R3 keeps position 3 from the reported route,
// so the stored hops read 1 and 3 with a gap. Register still returns false, and M1 is missing from
// the record although its path was stored.
TEST_F(RegistrationTest, ARelayThatCannotBeRegisteredLeavesItsHopOutAndTheOthersIn)
{
    const QString unknown = QStringLiteral("0A7700000041");
    Name(unknown, QStringLiteral("X"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(Register(kM1, {kR1, unknown, kR3}, kC1));
    ExpectOnePrompt(Text(2139) + unknown, platform::vbExclamation, mdlMain::GetAppTitle());
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C1: R1@1 R3@3 > M1")});
    EXPECT_EQ(reg::AddedEntities().Keys(), (QStringList{kR1, kR3}));
}

TEST_F(RegistrationTest, AKnownModuleUnderAnotherConcentratorMovesOnlyWhenTheUserSaysYes)
{
    const qint32 module = AddModule(kM1, QStringLiteral("my module"));
    AddMeter(module, QStringLiteral("A"), QStringLiteral("meter A"));
    AddPath(c1, module);
    const QString question =
        QStringLiteral("End-point ") + kM1 + QStringLiteral(" is already paired to the concentrator ") + kC1 +
        QStringLiteral(". Do you want to pair it to concentrator ") + kC2 + QStringLiteral("?");
    // Cancel must act like No: the call returns false and the old pairing under C1 stays
    // untouched.
    for (const int answer : {platform::vbNo, platform::vbCancel}) {
        const QStringList before = FullSnapshot();
        testsupport::prompts().clear();
        testsupport::prompts().answerMsgBox(answer);
        EXPECT_FALSE(Register(kM1, {}, kC2));
        ExpectOnePrompt(question, platform::vbYesNo | platform::vbExclamation, Text(20089));
        EXPECT_EQ(FullSnapshot(), before);
    }

    testsupport::prompts().clear();
    testsupport::prompts().answerMsgBox(platform::vbYes);
    // Measured from here because the move sleeps between its steps; the pauses expected below add
    // up to 500 ms.
    const qint64 sleptBefore = testsupport::clock().sleptMilliseconds();
    ASSERT_TRUE(Register(kM1, {}, kC2, QStringLiteral("  ")));
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - sleptBefore, 100 + 100 + 200 + 100);
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C2: > M1")});
    // The record keeps what it had; a blank identifier leaves the stored one.
    EXPECT_EQ(DeviceColumn("EQP_NOM", kM1).toString(), QStringLiteral("my module"));
    EXPECT_EQ(DeviceColumn("EQP_DATE_MODIF", kM1).toDateTime(), Now());
    EXPECT_EQ(ModuleColumn("MFX_CONF_MAJ", kM1), QVariant(true));
    EXPECT_TRUE(vb::IsNull(ModuleColumn("MFX_ID_EQUIPEMENT", kM1)));
    // A rewrite keeps the meter that was there and adds no placeholder meter, unlike the add of a
    // new module.
    EXPECT_EQ(Count(QStringLiteral("MATERIELS")), 1);
}

TEST_F(RegistrationTest, ARewriteStoresTheDownloadedIdentifierAndTheNewRoute)
{
    const qint32 module = AddModule(kM1, QStringLiteral("my module"));
    const qint32 r1 = AddRepeater(kR1, QStringLiteral("R1"));
    // AddPath returns the path id that AddHop needs, so this stores the route C1: R1@1 > M1 that
    // the report then lengthens by R2.
    AddHop(AddPath(c1, module), r1, 1);
    // Through a new relay under the same concentrator: no question.
    ASSERT_TRUE(Register(kM1, {kR1, kR2}, kC1, QStringLiteral("01F3")));
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C1: R1@1 R2@2 > M1")});
    EXPECT_EQ(ModuleColumn("MFX_ID_EQUIPEMENT", kM1).toString(), QStringLiteral("01F3"));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// Shows how loosely a report may match before a rewrite is due. In all the cases the stored device
// is returned and recorded, and the database stays as it was.
TEST_F(RegistrationTest, AStoredPathWithTheReportedParentAndRelaysIsLeftAsItIs)
{
    const qint32 module = AddModule(kM1, QStringLiteral("M1"));
    const qint32 r1 = AddRepeater(kR1, QStringLiteral("R1"));
    const qint32 r2 = AddRepeater(kR2, QStringLiteral("R2"));
    const qint32 r3 = AddRepeater(kR3, QStringLiteral("R3"));
    // The setup holds two routes under C1: R1@1 R2@2 > M1, and R2@1 R3@2 > - as R3's own. R3
    // reported behind R2 matches the second, since its own hop is at 2; R1 reported directly
    // matches its hop 1 in M1's route.
    const qint32 modulePath = AddPath(c1, module);
    AddHop(modulePath, r1, 1);
    AddHop(modulePath, r2, 2);
    const qint32 ownPath = AddPath(c1, 0);
    AddHop(ownPath, r2, 1);
    AddHop(ownPath, r3, 2);
    struct Case
    {
        QString address;
        QStringList relays;
        qint32 id;
    };
    const Case cases[] = {
        {kM1, {kR1, kR2}, module},
        {kM1, {}, module},    // a module reported directly matches any path that ends at it
        {kM1, {kR1}, module}, // relays behind the reported ones are not looked at
        {kR3, {kR2}, r3},     // a repeater by its own hop behind the relays
        {kR1, {}, r1},        // whatever the path ends at
    };
    const QStringList before = FullSnapshot();
    for (const Case& c : cases) {
        // Needed because M1 is reported three times with two, no and one relay, that is at levels
        // 3, 1 and 2. Without a reset the differing levels would count as a conflict within one
        // batch.
        reg::InitAddedEntities();
        ObjectRef entity;
        EXPECT_TRUE(Register(c.address, c.relays, kC1, QString(), &entity)) << c.address.toStdString();
        ASSERT_TRUE(entity);
        EXPECT_EQ(mdlLorvane::EquipementOf(entity)->lngEquipementId, c.id);
        // Recorded although nothing was written.
        EXPECT_EQ(reg::AddedEntities().Keys(), QStringList{c.address});
        EXPECT_EQ(FullSnapshot(), before);
    }
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// Within a batch the first report of a device wins. M1 comes in directly at level 1, then again
// behind R1; one relay plus one gives level 2, the number at the end of the message.
TEST_F(RegistrationTest, ASecondDifferentReportInOneBatchIsALevelConflict)
{
    ASSERT_TRUE(Register(kM1, {}, kC1));
    ASSERT_TRUE(Register(kR1, {}, kC1));
    const QStringList before = FullSnapshot();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_FALSE(Register(kM1, {kR1}, kC1));
    ExpectOnePrompt(Text(11055) + kM1 + Text(11056) + QStringLiteral("2"), platform::vbCritical, Text(9000));
    EXPECT_EQ(FullSnapshot(), before);

    // After a reset the same report is applied.
    reg::InitAddedEntities();
    EXPECT_TRUE(Register(kM1, {kR1}, kC1));
    // M1's direct path has been replaced by the one through R1. The other entry is R1's own path
    // from its direct report, which the rewrite leaves alone.
    EXPECT_EQ(Network(), (QStringList{QStringLiteral("C1: R1@1 > -"), QStringLiteral("C1: R1@1 > M1")}));
}

// A relay has one place in the network, so reporting R1 behind R3 moves it from position 1 to 2
// and takes it out of the older routes. M2's route R1@1 R2@2 loses its first hop, and R2 moves up
// to 1.
TEST_F(RegistrationTest, ARelayMovedBehindAnotherLeavesThePathsItRelayedRenumbered)
{
    const qint32 r1 = AddRepeater(kR1, QStringLiteral("R1"));
    const qint32 r2 = AddRepeater(kR2, QStringLiteral("R2"));
    const qint32 m1 = AddModule(kM1, QStringLiteral("M1"));
    const qint32 m2 = AddModule(kM2, QStringLiteral("M2"));
    AddHop(AddPath(c1, m1), r1, 1);
    const qint32 p2 = AddPath(c1, m2);
    AddHop(p2, r1, 1);
    AddHop(p2, r2, 2);

    // M3 is new and reaches C1 through a new repeater R3, then R1.
    ASSERT_TRUE(Register(kM3, {kR3, kR1}, kC1));
    // R1 left M1's path, which then had no hop and went: M1 is unassigned.
    EXPECT_EQ(Network(),
              (QStringList{QStringLiteral("C1: R2@1 > M2"), QStringLiteral("C1: R3@1 R1@2 > M3")}));
    // Only the path went; M1's device record is still stored as an end module and can be paired
    // again.
    EXPECT_EQ(KindOf(kM1), 2);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// Rewriting is stricter about the parent than adding. A stored repeater serves as parent for a new
// device, but here M1 under R1 is refused with the same message as under an address that is not
// stored.
TEST_F(RegistrationTest, KnownDevicesThatCannotBeRewrittenAreRefusedWithTheirMessage)
{
    const qint32 module = AddModule(kM1, QStringLiteral("M1"));
    AddPath(c1, module);
    AddRepeater(kR1, QStringLiteral("R1"));
    struct Case
    {
        QString address;
        QString parent;
        QString message;
        int style;
        QString title;
    };
    const Case cases[] = {
        // A stored concentrator reported as a device takes the end-module rewrite.
        {kC2, kC1, Text(11007), platform::vbCritical, Text(9000)},
        {kM1, kR1, Text(2108) + kR1, platform::vbExclamation, mdlMain::GetAppTitle()},
        {kM1, QStringLiteral("0A14000000FF"), Text(2108) + QStringLiteral("0A14000000FF"),
         platform::vbExclamation, mdlMain::GetAppTitle()},
    };
    const QStringList before = FullSnapshot();
    for (const Case& c : cases) {
        testsupport::prompts().clear();
        testsupport::prompts().answerMsgBox(platform::vbOK);
        EXPECT_FALSE(Register(c.address, {}, c.parent)) << c.message.toStdString();
        ExpectOnePrompt(c.message, c.style, c.title);
        EXPECT_EQ(FullSnapshot(), before);
    }
}

// Pins down how far a rewrite gets when the insert of the new path is refused: the steps before it
// stand, and the module is left without any path.
TEST_F(RegistrationTest, ARewriteWhosePathCannotBeStoredLeavesTheModuleUnassigned)
{
    const qint32 module = AddModule(kM1, QStringLiteral("M1"));
    AddPath(c1, module);
    // Has to come after AddPath, because the setup inserts into the same table and would be
    // refused as well.
    FailOn(QStringLiteral("no_path"), QStringLiteral("BEFORE INSERT"), QStringLiteral("CHEMIN_RESEAU"));
    // M1 is stored under C1 and reported under C2, so the move asks first; without a Yes the
    // failing insert would not be reached.
    testsupport::prompts().answerMsgBox(platform::vbYes);
    EXPECT_FALSE(Register(kM1, {}, kC2));
    // The old path is gone and the record rewritten; nothing runs in one transaction.
    EXPECT_TRUE(Network().isEmpty());
    EXPECT_EQ(DeviceColumn("EQP_DATE_MODIF", kM1).toDateTime(), Now());
    EXPECT_FALSE(reg::AddedEntities().Exists(kM1));
}

// When the module row itself is refused, nothing remains, not even its EQUIPEMENTS row or the
// relay R1. The failure goes to the error display and not to a message prompt.
TEST_F(RegistrationTest, AFailedWriterShowsItsRecordsUnderTheAddMessageAndStoresNothing)
{
    FailOn(QStringLiteral("no_module"), QStringLiteral("BEFORE INSERT"), QStringLiteral("MODULES_FINAUX"));
    const QStringList before = FullSnapshot();
    EXPECT_FALSE(Register(kM1, {kR1}, kC1));
    EXPECT_EQ(FullSnapshot(), before);
    ASSERT_EQ(display.shown.size(), 1);
    const QStringList records = display.descriptions().first();
    // At least two records are expected, with the add message in the last one. That record must
    // also carry the text of the refused insert, so the cause is not lost on the way up.
    ASSERT_GE(records.size(), 2);
    EXPECT_TRUE(records.last().startsWith(Text(11016)));
    EXPECT_TRUE(records.last().contains(QStringLiteral("refused by the test")));
}

// Here the failure comes later than in the test above, once module, path and relay are stored, and
// they stay. Register returns false and only R1 is recorded, since M1 was not finished.
TEST_F(RegistrationTest, AHopThatCannotBeStoredLeavesTheModuleWithItsBarePath)
{
    FailOn(QStringLiteral("no_hop"), QStringLiteral("BEFORE INSERT"), QStringLiteral("CHEMIN_REPETEUR"));
    EXPECT_FALSE(Register(kM1, {kR1}, kC1));
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C1: > M1")});
    EXPECT_EQ(KindOf(kR1), 3);
    EXPECT_EQ(reg::AddedEntities().Keys(), QStringList{kR1});
}

// The result has three values, so it must not be read as a plain yes or no: -1, a failed lookup,
// would also count as true.
TEST_F(RegistrationTest, TheStoredCheckAnswersOneZeroOrMinusOne)
{
    EXPECT_EQ(reg::EntityExistsInDB(kC1), 1);
    // The stored address must be found whatever the case of its letters.
    EXPECT_EQ(reg::EntityExistsInDB(kC1.toLower()), 1);
    EXPECT_EQ(reg::EntityExistsInDB(kM1), 0);

    colErreurs errors;
    // Closing the connection makes the next lookup fail, which is the only way to the -1 used
    // here. It must come after the checks that need the database.
    ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    EXPECT_EQ(reg::EntityExistsInDB(kM1), -1);
    const auto& shown = testsupport::prompts().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().text.startsWith(Text(11005) + kM1 + Text(11006)))
        << shown.first().text.toStdString();
    // The prompt must be longer than its fixed parts, which shows that some detail of the error
    // follows them without tying the test to its wording.
    EXPECT_GT(shown.first().text.size(), (Text(11005) + kM1 + Text(11006)).size());
    EXPECT_EQ(shown.first().style, platform::vbCritical);
}

} // namespace
