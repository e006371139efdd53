/*
 * Tests the paths that link an end device to its relays, and the text form in which such a path is
 * written. A path holds its end device and a collection of hops, and a hop holds a level and a
 * relay. The first group covers keys, the release of shared objects on removal, questions about
 * the devices on a path and partial copies. The second group builds the relay text from hops
 * directly and then through InitializeCheminsRepeteur, which reads them from a fake source and
 * reports errors to a fake display.
 */
#include "core/colErreurs.h"
#include "model/clsEquipementsGroup.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFinalModules.h"
#include "model/mdlFunctions.h"
#include "support/FakeCheminRepeteursSource.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Without an address the id is padded to eight digits behind a fixed prefix, so id 7 gives
// "0A6600000007". That makes twelve characters, the length on which the relay count of the path
// text is based.
std::shared_ptr<clsRepeteur> repeater(qint32 id, const QString& address = QString())
{
    auto r = std::make_shared<clsRepeteur>();
    r->lngEquipementId = id;
    r->setStrAdresseRadio(address.isEmpty() ? QStringLiteral("0A66%1").arg(id, 8, 10, QLatin1Char('0'))
                                            : address);
    return r;
}

// Works like repeater with another prefix: id 9 gives "0A6000000009".
std::shared_ptr<clsModuleFinal> module(qint32 id)
{
    auto m = std::make_shared<clsModuleFinal>();
    m->lngEquipementId = id;
    m->setStrAdresseRadio(QStringLiteral("0A60%1").arg(id, 8, 10, QLatin1Char('0')));
    return m;
}

// A path to end with the given relays at levels 1, 2, 3...
CheminReseauRef pathTo(const ObjectRef& end, const QList<ObjectRef>& relays, qint32 id = 1)
{
    auto path = std::make_shared<clsCheminReseau>();
    path->intChrId = id;
    path->setEquipementFinal(end);
    // With no relays the path gets no hop collection from here. That is a different state from an
    // empty collection, which a test below sets up by hand.
    if (!relays.isEmpty()) {
        path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
        // Raised before use, so the first relay is at level 1.
        qint16 level = 0;
        for (const ObjectRef& r : relays)
            path->CheminRepeteurs->Add(++level, QString(), false, 0, r);
    }
    return path;
}

} // namespace

// Pseudo paths take ids below the smallest one in use. With 12 and -3 held, the next is -3 - 1 =
// -4, which then becomes the new minimum.
TEST(NetworkPaths, IdsBoundTheNextPseudoPath)
{
    colCheminReseaux paths;
    EXPECT_EQ(paths.MaxintChrId(), 0);
    paths.Add(nullptr, nullptr, QString(), false, 0, 12);
    paths.Add(nullptr, nullptr, QString(), false, 0, -3);
    EXPECT_EQ(paths.MaxintChrId(), 12);
    EXPECT_EQ(paths.MinIntChrId(), -3);
    auto pseudo = std::make_shared<clsCheminReseau>();
    pseudo->intChrId = paths.MinIntChrId() - 1;
    EXPECT_EQ(paths.Insert(pseudo), pseudo);
    EXPECT_EQ(paths.MinIntChrId(), -4);
    // a second path under a known id is dropped silently
    auto twin = std::make_shared<clsCheminReseau>();
    twin->intChrId = 12;
    // Insert signals the refusal by returning null, without an error; the count stays at the three
    // paths already held.
    EXPECT_EQ(paths.Insert(twin), nullptr);
    EXPECT_EQ(paths.Count(), 3);
}

// Removing a path empties its hop collection, which others may share, and does not merely drop the
// reference to it.
TEST(NetworkPaths, RemoveEmptiesTheHopsShared)
{
    auto r1 = repeater(1);
    auto path = pathTo(module(9), {r1});
    colCheminReseaux paths;
    paths.Insert(path);
    auto hops = path->CheminRepeteurs;
    // The key is the path id as text; pathTo gives 1 unless told otherwise.
    paths.Remove(QStringLiteral("1"));
    EXPECT_EQ(paths.Count(), 0);
    EXPECT_EQ(hops->Count(), 0);
    vb::Err err;
    ColCheminRepeteurs twice;
    twice.Add(1, QString(), false, 0, r1);
    // A relay may occur once in a hop collection. Level 2 differs from level 1, but the device is
    // the same, so the key is already taken.
    EXPECT_FALSE(twice.Add(2, QString(), false, 0, r1, &err));
    EXPECT_EQ(err.number, vb::errDuplicateKey);
}

// Watches the end devices through weak pointers while holding on to the hop collections, to
// separate what must be destroyed from what must be emptied.
TEST(NetworkPaths, RemoveAllLetsGoOfEveryHopAndEndDeviceAndTheKeysServeAgain)
{
    auto r1 = repeater(1);
    colCheminReseaux paths;
    std::weak_ptr<clsModuleFinal> ends[3];
    QList<std::shared_ptr<ColCheminRepeteurs>> hops;
    for (qint32 id = 1; id <= 3; ++id) {
        // The local pointers end with each turn of the loop. After it the collection is the last
        // owner of the path and, through it, of the end device.
        auto end = module(id);
        ends[id - 1] = end;
        auto path = pathTo(end, {r1}, id);
        hops.append(path->CheminRepeteurs);
        paths.Insert(path);
    }
    paths.RemoveAll();
    EXPECT_EQ(paths.Count(), 0);
    for (const auto& end : ends)
        EXPECT_TRUE(end.expired());
    for (const auto& pathHops : hops)
        EXPECT_EQ(pathHops->Count(), 0);
    // Emptied at once, the collection keys its next elements as a new one would.
    auto again = pathTo(module(4), {r1}, 2);
    // Id 2 was in use before RemoveAll. Were its key still registered, this insert would return
    // null as for a twin.
    EXPECT_EQ(paths.Insert(again), again);
    EXPECT_EQ(paths.Item(QStringLiteral("2")), again);
    EXPECT_EQ(paths.Count(), 1);
}

// The harder case for RemoveAll: paths and hops survive because the test holds them, so their
// links must be cut explicitly and cannot just fall away with the last owner.
TEST(NetworkPaths, RemoveAllEmptiesThePathsAndHopsSomeoneStillHolds)
{
    // Thirty paths with two relays make 60 hops, and each relay is held by 30 of them. At the end
    // the use count must be back at 1, the local variable alone.
    auto r1 = repeater(1), r2 = repeater(2);
    colCheminReseaux paths;
    QList<CheminReseauRef> kept;
    QList<CheminRepeteurRef> keptHops;
    for (qint32 id = 1; id <= 30; ++id) {
        auto path = pathTo(module(id), {r1, r2}, id);
        kept.append(path);
        // Copies the hop pointers out of the collection, so the hops stay alive after it has been
        // emptied.
        keptHops.append(path->CheminRepeteurs->NewEnum());
        paths.Insert(path);
    }
    paths.RemoveAll();
    EXPECT_EQ(paths.Count(), 0);
    for (const auto& path : kept) {
        EXPECT_FALSE(path->GetEquipementFinalReal());
        EXPECT_EQ(path->CheminRepeteurs->Count(), 0);
        // The lookup by equipment id must be emptied along with the list, or it would still lead
        // to a hop.
        EXPECT_FALSE(path->CheminRepeteurs->GetCheminRepeteurByIdEquipement(1));
    }
    for (const auto& hop : keptHops)
        EXPECT_FALSE(hop->objEquipementReal());
    // No hop holds a relay any more.
    EXPECT_EQ(r1.use_count(), 1);
    EXPECT_EQ(r2.use_count(), 1);
}

// The search starts at the given device, includes it and runs on to the end device; null means the
// whole path. Status id 2 is the one that counts as maintenance.
TEST(NetworkPaths, MaintenanceCountsFromTheGivenDeviceOnwards)
{
    auto maintenance = std::make_shared<clsStatut>();
    maintenance->lngStatutId = 2;
    auto r1 = repeater(1), r2 = repeater(2), r3 = repeater(3);
    r2->Statut = maintenance;
    auto end = module(9);
    auto path = pathTo(end, {r1, r2});
    EXPECT_TRUE(path->UseEquipemenentEnMaintenance(nullptr));
    EXPECT_TRUE(path->UseEquipemenentEnMaintenance(r1));
    EXPECT_TRUE(path->UseEquipemenentEnMaintenance(r2));
    // r3 is not on this path, so no relay is counted, not even r2.
    EXPECT_FALSE(path->UseEquipemenentEnMaintenance(r3));
    end->Statut = maintenance;
    // The end device is counted even when the starting device is not on the path.
    EXPECT_TRUE(path->UseEquipemenentEnMaintenance(r3));
}

// A device is in use when it is a relay or the end device. The end device has to be set: without
// one the question fails, even for a relay that is on the path.
TEST(NetworkPaths, UseEquipementNeedsAnEndEquipment)
{
    auto r1 = repeater(1);
    auto end = module(9);
    EXPECT_TRUE(pathTo(end, {r1})->UseEquipement(r1));
    EXPECT_TRUE(pathTo(end, {r1})->UseEquipement(end));
    EXPECT_FALSE(pathTo(end, {r1})->UseEquipement(repeater(5)));
    vb::Err err;
    EXPECT_FALSE(pathTo(nullptr, {r1})->UseEquipement(r1, &err));
    EXPECT_EQ(err.number, vb::errObjectNotSet);
}

// The result depends on where the device stands. For the end device it is the path itself, for a
// relay a new path that stops there, and for null a success without a result.
TEST(NetworkPaths, CopyToADeviceKeepsTheHopsUpToIt)
{
    auto r1 = repeater(1), r2 = repeater(2), r3 = repeater(3);
    auto end = module(9);
    auto path = pathTo(end, {r1, r2, r3});
    colErreurs errors;

    CheminReseauRef out;
    ASSERT_TRUE(path->CopyCheminToEquipement(end, out, errors));
    EXPECT_EQ(out, path);

    // Cleared before each call so that a result from the previous one cannot pass for a new one.
    out.reset();
    ASSERT_TRUE(path->CopyCheminToEquipement(r2, out, errors));
    ASSERT_TRUE(out && out->CheminRepeteurs);
    // The copy needs its own collection because it is shorter: two hops, while the source keeps
    // three. The hop objects inside are the same.
    EXPECT_NE(out->CheminRepeteurs, path->CheminRepeteurs);
    ASSERT_EQ(out->CheminRepeteurs->Count(), 2);
    EXPECT_EQ(out->CheminRepeteurs->ItemAt(2)->objEquipement(), r2);
    EXPECT_EQ(out->CheminRepeteurs->ItemAt(1), path->CheminRepeteurs->ItemAt(1)); // hops are shared
    EXPECT_FALSE(out->EquipementFinal());

    out.reset();
    ASSERT_TRUE(path->CopyCheminToEquipement(r3, out, errors));
    // r3 is the last relay, so nothing has to be cut off and the copy shares the whole collection.
    // Emptying it through one path would empty it for the other.
    EXPECT_EQ(out->CheminRepeteurs, path->CheminRepeteurs);

    out.reset();
    EXPECT_TRUE(path->CopyCheminToEquipement(nullptr, out, errors));
    EXPECT_FALSE(out);

    // A path whose hop collection exists but is empty cannot lead to r1, which is reported as an
    // error.
    auto broken = pathTo(end, {});
    broken->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    EXPECT_FALSE(broken->CopyCheminToEquipement(r1, out, errors));
    // A count of one also shows that the earlier calls, including the one with null, recorded
    // nothing.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("clsCheminReseau"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("CopyCheminToEquipement"));
}

// A call has room for 14 devices less one for each relay, so three relays leave 11. The number of
// calls is the device count divided by that room and rounded up.
TEST(NetworkPaths, DevicesPerCallAndCalls)
{
    clsEquipementsGroup group;
    EXPECT_EQ(group.GetNbCall(), 0);
    for (int hops = 0; hops <= 3; ++hops) {
        group.CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
        for (int i = 1; i <= hops; ++i)
            group.CheminRepeteurs->Add(qint16(i), QString(), false, 0, repeater(i));
        EXPECT_EQ(group.GetNbEquipementByCall(), 14 - hops);
    }
    // Without a hop collection the full 14 applies: 28 devices fit exactly into 2 calls, and the
    // 29th needs a third.
    group.CheminRepeteurs.reset();
    for (int i = 0; i < 28; ++i)
        group.Equipements().append(module(i + 1));
    EXPECT_EQ(group.GetNbCall(), 2);
    group.Equipements().append(module(99));
    EXPECT_EQ(group.GetNbCall(), 3);
}

// The text is the relay count in two digits followed by the addresses in level order; a path
// without relays gives an empty text and not "00".
TEST(RepeaterPathText, ZeroToThreeRelays)
{
    const QString a1 = QStringLiteral("0A6600000001"), a2 = QStringLiteral("0A6600000002"),
                  a3 = QStringLiteral("0A6600000003");
    auto hub = clsNodarraDB::Create();
    hub->Equipement()->setStrAdresseRadio(QStringLiteral("0b5500000002"));
    struct Row
    {
        QList<ObjectRef> relays;
        QString expected;
    } rows[] = {
        {{}, QString()},
        {{repeater(1, a1)}, QStringLiteral("01") + a1},
        {{repeater(1, a1), repeater(2, a2)}, QStringLiteral("02") + a1 + a2},
        {{repeater(1, a1), repeater(2, a2), repeater(3, a3)}, QStringLiteral("03") + a1 + a2 + a3},
        {{repeater(1, a1), hub},
         QStringLiteral("02") + a1 + QStringLiteral("0b5500000002")}, // a hub keeps its case
    };
    for (const Row& row : rows) {
        ColCheminRepeteurs hops;
        qint16 level = 0;
        for (const ObjectRef& r : row.relays)
            hops.Add(++level, QString(), false, 0, r);
        EXPECT_EQ(mdlFinalModules::CheminRepeteurText(hops), row.expected);
    }
    // levels outside 1 to 3 are skipped; a later hop of a level replaces an earlier one
    ColCheminRepeteurs odd;
    // Of these four hops one counts: levels 0 and 4 are skipped, and at level 1 the address a2
    // replaces a1. The leading count is therefore 01.
    odd.Add(0, QString(), false, 0, repeater(7));
    odd.Add(1, QString(), false, 0, repeater(1, a1));
    odd.Add(1, QString(), false, 0, repeater(2, a2));
    odd.Add(4, QString(), false, 0, repeater(3, a3));
    EXPECT_EQ(mdlFinalModules::CheminRepeteurText(odd), QStringLiteral("01") + a2);
}

// The count is derived from the length of the joined addresses and not from the number of hops.
// Lengths 12 and 10 give 22 / 12 = 1.83333333333333, and a single address of 24 characters counts
// as 2.
TEST(RepeaterPathText, TheRelayCountIsTheLengthOverTwelve)
{
    // Addresses of another length give a count that is not whole, as the division shows it.
    const struct
    {
        QStringList addresses;
        QString count;
    } rows[] = {
        {{QStringLiteral("0A6600000001"), QStringLiteral("0A66000002")}, QStringLiteral("1.83333333333333")},
        {{QStringLiteral("0A6600000001"), QStringLiteral("0A6600")}, QStringLiteral("1.5")},
        {{QStringLiteral("0A6600")}, QStringLiteral("0.5")},
        {{QStringLiteral("0A66000000010A6600000002")}, QStringLiteral("2")},
    };
    for (const auto& row : rows) {
        ColCheminRepeteurs hops;
        qint16 level = 0;
        for (const QString& address : row.addresses) {
            ++level;
            hops.Add(level, QString(), false, 0, repeater(level, address));
        }
        // The "0" in front is fixed, so a fraction follows it directly: one address of six
        // characters starts with "00.5".
        EXPECT_EQ(mdlFinalModules::CheminRepeteurText(hops),
                  QStringLiteral("0") + row.count + row.addresses.join(QString()))
            << row.count.toStdString();
    }
}

// The error is shown by InitializeCheminsRepeteur itself and names the end device in the module
// field, so the user can see which meter is concerned.
TEST(RepeaterPathText, AHopWithoutDeviceIsAnErrorShownAtOnce)
{
    mdlFunctions::UseRepeaters = true;
    testsupport::FakeErrorDisplay display;
    testsupport::FakeCheminRepeteursSource reader;
    reader.hops = std::make_shared<ColCheminRepeteurs>();
    reader.hops->Add(1, QString(), false, 0, repeater(1, QStringLiteral("0A6600000001")));
    // The hop is added with a device, which is taken away afterwards; level 2 is one that the text
    // has to read.
    reader.hops->Add(2, QString(), false, 0, repeater(2))->setObjEquipement(nullptr);
    auto end = module(9);
    end->strNom = QStringLiteral("Meter 9");
    QString text = QStringLiteral("old");
    EXPECT_FALSE(mdlFinalModules::InitializeCheminsRepeteur(end, text));
    // The old text is cleared on this failure. When the path cannot be read at all, the text is
    // left as it was.
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_EQ(display.shown.first().size(), 1);
    const testsupport::ShownError& shown = display.shown.first().first();
    EXPECT_EQ(shown.number, vb::errObjectNotSet);
    EXPECT_EQ(shown.description, vb::errorDescription(vb::errObjectNotSet));
    EXPECT_EQ(shown.module, QStringLiteral("Meter 9"));
    EXPECT_EQ(shown.procedure, QStringLiteral("InitializeCheminsRepeteur"));

    // A hop without device at a level the text skips is no error.
    reader.hops = std::make_shared<ColCheminRepeteurs>();
    reader.hops->Add(1, QString(), false, 0, repeater(1, QStringLiteral("0A6600000001")));
    reader.hops->Add(4, QString(), false, 0, repeater(4))->setObjEquipement(nullptr);
    EXPECT_TRUE(mdlFinalModules::InitializeCheminsRepeteur(end, text));
    EXPECT_EQ(text, QStringLiteral("010A6600000001"));
    EXPECT_EQ(display.shown.size(), 1);
}

// UseRepeaters must be true on entry, as the first call is expected to read the stored path.
TEST(RepeaterPathText, ReadsTheStoredPathOnlyWhenRepeatersAreUsed)
{
    testsupport::FakeCheminRepeteursSource reader;
    reader.hops = std::make_shared<ColCheminRepeteurs>();
    reader.hops->Add(1, QString(), false, 0, repeater(1, QStringLiteral("0A6600000001")));
    QString text = QStringLiteral("old");
    ASSERT_TRUE(mdlFinalModules::InitializeCheminsRepeteur(module(9), text));
    EXPECT_EQ(text, QStringLiteral("010A6600000001"));

    // The flag is global, so it is set back right after the call, before the checks, to leave
    // later tests with relays in use.
    mdlFunctions::UseRepeaters = false;
    EXPECT_TRUE(mdlFinalModules::InitializeCheminsRepeteur(module(9), text));
    mdlFunctions::UseRepeaters = true;
    EXPECT_TRUE(text.isEmpty());
    // Still one read: with the flag off the call succeeds with an empty text and does not touch
    // the source.
    EXPECT_EQ(reader.calls, 1);

    // A source that delivers no collection is a failure, unlike a path without relays, and the
    // caller's text stays unchanged.
    reader.hops.reset();
    text = QStringLiteral("kept");
    EXPECT_FALSE(mdlFinalModules::InitializeCheminsRepeteur(module(9), text));
    EXPECT_EQ(text, QStringLiteral("kept"));
}

// Without an end device the call reports error 1 at once and returns before changing the caller's
// text.
TEST(RepeaterPathText, NoDeviceIsShownAtOnce)
{
    testsupport::FakeErrorDisplay display;
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(mdlFinalModules::InitializeCheminsRepeteur(nullptr, text));
    EXPECT_EQ(text, QStringLiteral("kept"));
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().number, 1);
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("InitializeCheminsRepeteur"));
}
