/*
 * Checks the equipment records: the casts between a hub and its general equipment face, the
 * pairing rule, the keys of the collections, and the setters that tidy or refuse what is typed.
 * Failures are reported in three ways, and a test has to watch the right one: a vb::Err passed in,
 * a message box kept by prompts(), or an error window kept by FakeErrorDisplay. An answer is
 * queued before the setter that opens a box, and the display is created before the call it
 * observes. The tests count on an empty prompt log at their start.
 */
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlLorvane.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

} // namespace

TEST(EquipmentFaces, HubFaceAndRecordAreOneObject)
{
    auto hub = clsNodarraDB::Create();
    vb::Err err;
    // The face is a view on the hub and not a copy. What is written through it must show up in the
    // hub and in a face obtained later.
    EquipementRef face = mdlLorvane::AsEquipement(hub, &err);
    ASSERT_TRUE(face);
    face->strNom = QStringLiteral("Hub north");
    face->lngEquipementId = 41;
    EXPECT_EQ(mdlLorvane::AsEquipement(hub)->strNom, QStringLiteral("Hub north"));
    EXPECT_EQ(hub->lngEquipementId(), 41);
    // Casting back returns the same hub object, so going there and back loses nothing.
    EXPECT_EQ(mdlLorvane::AsNodarraDB(face, &err), hub);
    EXPECT_EQ(err.number, 0);
}

TEST(EquipmentFaces, CastsOfOtherRecordsAreTypeMismatches)
{
    auto repeater = std::make_shared<clsRepeteur>();
    auto concentrator = std::make_shared<clsConcentrateur>();
    vb::Err err;
    // AsEquipement refuses a repeater with a type mismatch, while EquipementOf hands back that
    // very repeater. Choose between the two by whether a record other than a hub may turn up.
    EXPECT_EQ(mdlLorvane::AsEquipement(repeater, &err), nullptr);
    EXPECT_EQ(err.number, vb::errTypeMismatch);
    EXPECT_EQ(mdlLorvane::EquipementOf(repeater), repeater); // the guarded form
    // Without this, the number left by the first cast would satisfy the next check.
    err.clear();
    EXPECT_EQ(mdlLorvane::AsNodarraDB(concentrator, &err), nullptr);
    EXPECT_EQ(err.number, vb::errTypeMismatch);
    err.clear();
    // A null pointer gives null without an error, whereas a wrong record gives null with one. The
    // result alone does not tell them apart; err.number does.
    EXPECT_EQ(mdlLorvane::AsEquipement(nullptr, &err), nullptr);
    EXPECT_EQ(mdlLorvane::AsNodarraDB(nullptr, &err), nullptr);
    EXPECT_EQ(err.number, 0);
}

TEST(EquipmentFaces, HubKeepsAddressCaseDevicesUpperCaseIt)
{
    auto hub = clsNodarraDB::Create();
    // The hub keeps the address as given and the repeater stores it in upper case. Comparing a
    // hub's address with a repeater's therefore has to ignore case.
    hub->Equipement()->setStrAdresseRadio(QStringLiteral("0a1b2c3d4e5f"));
    EXPECT_EQ(hub->strAdresseRadio(), QStringLiteral("0a1b2c3d4e5f"));
    auto repeater = std::make_shared<clsRepeteur>();
    repeater->setStrAdresseRadio(QStringLiteral("0a1b2c3d4e5f"));
    EXPECT_EQ(repeater->strAdresseRadio(), QStringLiteral("0A1B2C3D4E5F"));
}

TEST(EquipmentFaces, PairingFollowsTheTypeCode)
{
    // Characters 3-4 decide: 66 lets a repeater pair and 60 a final module, and neither code
    // serves the other class. Addresses too short to hold both digits, such as 0a6, pair with
    // nothing.
    struct Row
    {
        const char* address;
        bool repeaterPairs;
        bool modulePairs;
    } rows[] = {{"0a66ff000001", true, false},
                {"0a60ff000001", false, true},
                {"0a6", false, false},
                {"0a", false, false},
                {"", false, false}};
    for (const Row& row : rows) {
        clsRepeteur r;
        clsModuleFinal m;
        r.setStrAdresseRadio(QString::fromLatin1(row.address));
        m.setStrAdresseRadio(QString::fromLatin1(row.address));
        EXPECT_EQ(r.CanBePaired(), row.repeaterPairs) << row.address;
        EXPECT_EQ(m.CanBePaired(), row.modulePairs) << row.address;
    }
}

TEST(EquipmentRecords, NewHubDefaults)
{
    auto hub = clsNodarraDB::Create();
    // The two type ids start at -1, while the role and the record id start at 0, so a test for 0
    // does not recognise type ids that are still unset.
    EXPECT_EQ(hub->lngTypePeriodeID, -1);
    EXPECT_EQ(hub->lngTypeCommandID, -1);
    EXPECT_EQ(hub->intRole, 0);
    EXPECT_EQ(hub->lngEquipementId(), 0);
    EXPECT_TRUE(hub->Equipement()->strNom.isEmpty());
}

TEST(EquipmentRecords, HubAddUsesTheKeyUnpaddedInsertUsesTheId)
{
    colNodarrasBD hubs;
    // Add files the hub under the text as given, and Item does not find it under 7. Insert files
    // it in the form Item looks for, so hub 8 is found. Use Insert for records to be looked up by
    // id.
    hubs.Add(QStringLiteral("7"));
    EXPECT_EQ(hubs.Item(QStringLiteral("7")), nullptr);
    auto hub = clsNodarraDB::Create();
    // Set before Insert, because the key is taken from the id at that moment.
    hub->Equipement()->lngEquipementId = 8;
    ASSERT_TRUE(hubs.Insert(hub));
    EXPECT_EQ(hubs.Item(QStringLiteral("8")), hub);
    vb::Err err;
    // The id is already in the list, so the second Insert is refused with a duplicate-key error.
    EXPECT_FALSE(hubs.Insert(hub, &err));
    EXPECT_EQ(err.number, vb::errDuplicateKey);
}

TEST(EquipmentRecords, ModuleTimeOfUseBucketsRunFromOneToSix)
{
    clsModuleFinal m;
    vb::Err err;
    // Index 6 is the last valid one. Setter and getter both return whether the index was accepted,
    // and the value itself comes back through the second argument.
    EXPECT_TRUE(m.setIntTOUBucket(6, 22, &err));
    qint16 v = 0;
    EXPECT_TRUE(m.intTOUBucket(6, v, &err));
    EXPECT_EQ(v, 22);
    // The two indexes just outside the range 1 to 6. Zero is refused too, so a loop over the
    // buckets must start at 1.
    for (int bad : {0, 7}) {
        err.clear();
        EXPECT_FALSE(m.setIntTOUBucket(bad, 1, &err));
        EXPECT_EQ(err.number, vb::errSubscript);
    }
    // A new module has neither materials nor a parent concentrator until someone assigns them, so
    // both need a null check.
    EXPECT_FALSE(m.Materiels);
    EXPECT_FALSE(m.ParentConcentrateur);
}

TEST(ConcentratorSetters, PortIsPaddedOrCutWithAWarning)
{
    clsConcentrateur c;
    // The blanks go first, then zeros fill the port up to five characters.
    c.setStrIPPortSS(QStringLiteral(" 80 "));
    EXPECT_EQ(c.strIPPortSS(), QStringLiteral("00080"));
    c.setStrIPPortSS(QString());
    // An empty port stays empty and does not become 00000.
    EXPECT_EQ(c.strIPPortSS(), QString());
    // Queued before the setter runs, because the over-long port below opens a message box that
    // needs an answer.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    c.setStrIPPortSM(QStringLiteral("123456"));
    // The first five characters are kept, so the stored port is another number than the one typed;
    // hence the warning.
    EXPECT_EQ(c.strIPPortSM(), QStringLiteral("12345"));
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    const auto& shown = testsupport::prompts().shown().first();
    // The warning names both the text as typed and what is left of it.
    EXPECT_EQ(shown.text,
              mdlResources::GetResString(20847, {QStringLiteral("%Data%"), QStringLiteral("%SmallData%")},
                                         {QStringLiteral("123456"), QStringLiteral("12345")}));
    EXPECT_EQ(shown.title, mdlResources::GetResString(20549));
    // The mask 0x70 singles out the icon bits of a message box style, so the choice of buttons
    // does not affect the comparison.
    EXPECT_EQ(shown.style & 0x70, int(platform::vbExclamation));
}

TEST(ConcentratorSetters, GatewayIdIsCutToTenWithAWarning)
{
    clsConcentrateur c;
    // Exactly ten characters is the longest id that passes without a warning.
    c.setStrIDTeloma(QStringLiteral("ABCDEFGHIJ"));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    testsupport::prompts().answerMsgBox(platform::vbOK);
    c.setStrIDTeloma(QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(c.strIDTeloma(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(testsupport::prompts().shown().size(), 1);
}

TEST(ConcentratorSetters, AccessPointsAreCutSilentlyAndCoordinatesMustBeNumbersOrEmpty)
{
    clsConcentrateur c;
    c.setStrAccessPointSM(QString(60, QLatin1Char('a')));
    // Unlike the port and the gateway id, the access point is cut to 50 characters without a
    // message, as the empty prompt log at the end confirms.
    EXPECT_EQ(c.strAccessPointSM().size(), 50);
    using Setter = void (clsConcentrateur::*)(const QString&);
    using Getter = QString (clsConcentrateur::*)() const;
    // Setter and getter are paired through member pointers, so both coordinates go through the
    // very same steps.
    const struct
    {
        Setter set;
        Getter get;
    } axes[] = {{&clsConcentrateur::setStrXGPS, &clsConcentrateur::strXGPS},
                {&clsConcentrateur::setStrYGPS, &clsConcentrateur::strYGPS}};
    for (const auto& axis : axes) {
        (c.*axis.set)(QStringLiteral("12.5"));
        EXPECT_EQ((c.*axis.get)(), QStringLiteral("12.5"));
        (c.*axis.set)(QStringLiteral("north"));
        // A refused text leaves the former value in place; it neither clears it nor opens a box.
        EXPECT_EQ((c.*axis.get)(), QStringLiteral("12.5")) << "a text that is no number is refused";
        (c.*axis.set)(QStringLiteral("  "));
        // Blanks alone count as empty, not as a text that is no number.
        EXPECT_EQ((c.*axis.get)(), QString()) << "an empty coordinate clears it";
        (c.*axis.set)(QStringLiteral("-3.25"));
        (c.*axis.set)(QString());
        // The coordinate was set to -3.25 just before, so the empty text has something to clear.
        EXPECT_EQ((c.*axis.get)(), QString());
    }
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST(ConcentratorSetters, UnsupportedModeBecomesSmsAfterTheErrorWindow)
{
    testsupport::FakeErrorDisplay display;
    clsConcentrateur c;
    // The lower-case gprs is accepted and stored as typed, without being raised to upper case.
    c.setStrMode(QStringLiteral("gprs"));
    EXPECT_EQ(c.strMode(), QStringLiteral("gprs"));
    EXPECT_TRUE(display.shown.isEmpty());
    c.setStrMode(QStringLiteral("TCP"));
    // The fallback is SMS and not the mode held before, which was gprs.
    EXPECT_EQ(c.strMode(), QStringLiteral("SMS"));
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().number, 678);
    EXPECT_EQ(display.records().first().module, QStringLiteral("clsConcentrateur"));
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("strMode"));
    EXPECT_EQ(display.records().first().description,
              mdlResources::GetResString(20849, {QStringLiteral("%Data%")}, {QStringLiteral("TCP")}));
}

// Both server addresses are trimmed and kept as typed when they are addresses; anything else is
// said once and replaced by the local address. An empty text clears the address without a word.
TEST(ConcentratorSetters, ServerAddressesAreTrimmedOrReplacedAfterTheErrorWindow)
{
    using Setter = void (clsConcentrateur::*)(const QString&);
    using Getter = QString (clsConcentrateur::*)() const;
    // The other getter belongs to the address that was not set. It must stay empty, which proves
    // that the two setters write to separate fields.
    const struct
    {
        const char* name;
        Setter set;
        Getter get;
        Getter other;
    } setters[] = {
        {"first set", &clsConcentrateur::setStrIPAddressSS, &clsConcentrateur::strIPAddressSS,
         &clsConcentrateur::strIPAddressSM},
        {"second set", &clsConcentrateur::setStrIPAddressSM, &clsConcentrateur::strIPAddressSM,
         &clsConcentrateur::strIPAddressSS},
    };
    // The replacement address is written with three digits per group, unlike accepted addresses,
    // which keep the form they were typed in.
    const QString local = QStringLiteral("127.000.000.001");
    // The refused rows cover a group above 255, a first group of 0, three groups instead of four,
    // a group of four digits, and letters. 255 itself is still accepted in the last group.
    const struct
    {
        const char* typed;
        const char* stored; // nullptr: the local address, after the message
    } rows[] = {
        {" 192.168.1.10 ", "192.168.1.10"},
        {"10.0.0.255", "10.0.0.255"},
        {"", ""},
        {"   ", ""},
        {"192.168.1.256", nullptr},
        {"0.1.1.1", nullptr},
        {"1.2.3", nullptr},
        {"1.2.3.4444", nullptr},
        {"a.b.c.d", nullptr},
    };
    for (const auto& setter : setters)
        for (const auto& row : rows) {
            // A new display per row, so that the single message expected below belongs to this
            // row.
            testsupport::FakeErrorDisplay display;
            clsConcentrateur c;
            (c.*setter.set)(QStringLiteral("8.8.8.8"));
            (c.*setter.set)(QLatin1String(row.typed));
            // The address was first set to 8.8.8.8. A setter that ignored a text would leave that
            // value behind and fail the next check.
            const QString typed = QLatin1String(row.typed);
            EXPECT_EQ((c.*setter.get)(), row.stored ? QLatin1String(row.stored) : local)
                << setter.name << " '" << row.typed << "'";
            EXPECT_EQ((c.*setter.other)(), QString()) << setter.name;
            if (row.stored) {
                EXPECT_TRUE(display.shown.isEmpty()) << setter.name << " '" << row.typed << "'";
                continue;
            }
            ASSERT_EQ(display.records().size(), 1) << setter.name << " '" << row.typed << "'";
            EXPECT_EQ(display.records().first().number, 666);
            EXPECT_EQ(display.records().first().procedure, QStringLiteral("FormatIPAddress"));
            // The message quotes the text after trimming, not with the blanks as typed.
            EXPECT_EQ(display.records().first().description,
                      mdlResources::GetResString(20852, {QStringLiteral("%ipText%")}, {typed.trimmed()}));
        }
}

TEST(ConcentratorSetters, GprsTable)
{
    clsConcentrateur c;
    // The table is asked by parameter name and part number. The type of the answer depends on the
    // part: in these rows part 1 is a text, part 3 a number and part 4 a boolean.
    EXPECT_EQ(c.ParametersGPRS(QStringLiteral("IPP1"), 3), QVariant(5));
    EXPECT_EQ(c.ParametersGPRS(QStringLiteral("IDTQ"), 1), QVariant(QStringLiteral("1341")));
    EXPECT_EQ(c.ParametersGPRS(QStringLiteral("PWD1"), 1), QVariant(QStringLiteral("12BF")));
    EXPECT_EQ(c.ParametersGPRS(QStringLiteral("APN2"), 4), QVariant(false));
    EXPECT_EQ(c.ParametersGPRS(QStringLiteral("APN1"), 2).toInt(), 1);
    // Valid parts run from 1 to 4. Outside that range the answer is a message text and not an
    // invalid QVariant, so checking isValid does not reveal the mistake.
    for (quint8 part : {quint8(0), quint8(5)})
        EXPECT_EQ(c.ParametersGPRS(QStringLiteral("APN1"), part),
                  QVariant(mdlResources::GetResString(20767)));
    // An unknown name also comes back as a text, one that quotes the name.
    EXPECT_EQ(
        c.ParametersGPRS(QStringLiteral("XYZ"), 1),
        QVariant(mdlResources::GetResString(20926, {QStringLiteral("%param%")}, {QStringLiteral("XYZ")})));
}

TEST(ConcentratorRecord, MinIntChrIdAndRemoveAllEmptiesPaths)
{
    auto c = std::make_shared<clsConcentrateur>();
    vb::Err err;
    qint32 id = 1;
    // A new concentrator has no path list yet, which is an error and differs from the empty list
    // below, which gives 0.
    EXPECT_FALSE(c->MinIntChrId(id, &err));
    EXPECT_EQ(err.number, vb::errObjectNotSet);
    c->CheminsReseaux = std::make_shared<colCheminReseaux>();
    EXPECT_EQ(c->MinIntChrId(), 0);
    for (qint32 p : {12, -3, -1})
        c->CheminsReseaux->Add(nullptr, nullptr, QString(), false, 0, p);
    // The smallest of 12, -3 and -1, so ids below zero count in full.
    EXPECT_EQ(c->MinIntChrId(), -3);
    colConcentrateurs all;
    all.Insert(c);
    EXPECT_EQ(all.Item(QStringLiteral("99")), nullptr);
    all.RemoveAll();
    EXPECT_EQ(all.Count(), 0);
    // RemoveAll on the collection also empties the path list of its concentrators. It shows here
    // because the test still holds the concentrator itself.
    EXPECT_EQ(c->CheminsReseaux->Count(), 0);
}
