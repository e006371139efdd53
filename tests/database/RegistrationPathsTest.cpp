/*
 * Checks how a device is taken out of the stored network and how the paths it leaves behind are
 * put in order again. Removal takes three calls in a fixed order: GetEntityCheminsReseaux()
 * collects the paths the device relays, RemoveEntityFromNetwork() deletes its rows, and
 * CorrectCheminsReseaux() renumbers the collected paths. The tests build paths with AddPath() and
 * AddHop() and read the result back as text through Network() or Hops(). Unpairing a module and
 * naming virtual meters are tested as well.
 */
#include "RegistrationFixture.h"

#include "core/mdlMain.h"
#include "platform/PromptService.h"

#include <algorithm>

using dbtest::kC1;
using dbtest::kM1;
using dbtest::kM2;
using dbtest::kM3;
using dbtest::kR1;
using dbtest::kR2;
using dbtest::kR3;
namespace reg = mdlFinalModules2;

namespace {

class RegistrationPathsTest : public dbtest::RegistrationTest
{
protected:
    // The hops of one path as "device@level", in level order.
    QStringList Hops(qint32 path)
    {
        // The left join keeps a hop whose device row is gone, and Label() then shows it as "-".
        // Hops that share a level come in the order of the device id, so the result is repeatable.
        QStringList hops;
        Recordset rs =
            Query(QStringLiteral("SELECT E.EQP_ADRESSE_RADIO, H.CRP_NIVEAU FROM CHEMIN_REPETEUR H LEFT "
                                 "JOIN EQUIPEMENTS E ON E.EQP_ID=H.CRP_EQP_ID WHERE H.CRP_CHR_ID=? "
                                 "ORDER BY H.CRP_NIVEAU, H.CRP_EQP_ID"),
                  {Param(adInteger, path)});
        for (; !rs.Eof(); rs.MoveNext())
            hops.append(Label(rs.Fields(0)) + QLatin1Char('@') + rs.Fields(1).toString());
        return hops;
    }
    // Makes two comma-separated id lists comparable whatever their order. The sort is by text, so
    // "10" comes before "9", which does no harm as both sides are sorted alike.
    static QStringList Sorted(const QString& list)
    {
        QStringList ids = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(RegistrationPathsTest, RemovingARepeaterFromThePathsItRelaysRenumbersTheHopsBehindIt)
{
    const qint32 r = AddRepeater(kR1, QStringLiteral("R"));
    const qint32 x = AddRepeater(kR2, QStringLiteral("X"));
    const qint32 z = AddRepeater(kR3, QStringLiteral("Z"));
    const qint32 m1 = AddModule(kM1, QStringLiteral("M1"));
    const qint32 m2 = AddModule(kM2, QStringLiteral("M2"));
    const qint32 m3 = AddModule(kM3, QStringLiteral("M3"));
    // Four positions of the repeater are covered: the sole hop before a module, the first of two,
    // the middle of three, and the sole hop of a path created with 0 in place of an end module.
    const qint32 alone = AddPath(c1, m1);
    AddHop(alone, r, 1);
    const qint32 first = AddPath(c1, m2);
    AddHop(first, r, 1);
    AddHop(first, x, 2);
    const qint32 middle = AddPath(c1, m3);
    AddHop(middle, x, 1);
    AddHop(middle, r, 2);
    AddHop(middle, z, 3);
    const qint32 own = AddPath(c1, 0);
    AddHop(own, r, 1);

    QString paths;
    // Has to come before the removal. Afterwards the hops that tie the repeater to its paths are
    // gone, and the list could no longer be gathered from them.
    ASSERT_TRUE(reg::GetEntityCheminsReseaux(kR1, r, paths));
    EXPECT_FALSE(paths.contains(QLatin1Char(' ')));
    EXPECT_EQ(Sorted(paths),
              Sorted(QStringLiteral("%1,%2,%3,%4").arg(alone).arg(first).arg(middle).arg(own)));

    // Deletes the repeater's hops but leaves the gaps: the middle path now has levels 1 and 3, and
    // the path that began with the repeater starts at 2.
    ASSERT_TRUE(reg::RemoveEntityFromNetwork(kR1, r));
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR"), QStringLiteral("CRP_EQP_ID=?"), {Param(adInteger, r)}),
              0);
    // Closes the gaps, so 1 and 3 become 1 and 2, and deletes the two paths left without hops.
    // Network() labels devices by address, so X appears as R2 and Z as R3.
    EXPECT_TRUE(reg::CorrectCheminsReseaux(paths));
    // The path whose only hop was the repeater goes, also an end module's.
    EXPECT_EQ(Network(),
              (QStringList{QStringLiteral("C1: R2@1 > M2"), QStringLiteral("C1: R2@1 R3@2 > M3")}));
    // The device itself stays stored with its kind; it has merely lost its place in the network.
    EXPECT_EQ(KindOf(kR1), 3);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(RegistrationPathsTest, RemovingAnEndModuleDeletesItsOwnPathAndItsHopsElsewhere)
{
    const qint32 r = AddRepeater(kR1, QStringLiteral("R"));
    const qint32 m1 = AddModule(kM1, QStringLiteral("M1"));
    const qint32 m2 = AddModule(kM2, QStringLiteral("M2"));
    AddHop(AddPath(c1, m1), r, 1);
    const qint32 relayed = AddPath(c1, m2);
    AddHop(relayed, m1, 1);
    AddHop(relayed, r, 2);

    QString paths;
    ASSERT_TRUE(reg::GetEntityCheminsReseaux(kM1, m1, paths));
    // The list names the paths the module relays. The path that ends at the module is not among
    // them, because the removal deletes it whole.
    EXPECT_EQ(paths, QString::number(relayed));
    ASSERT_TRUE(reg::RemoveEntityFromNetwork(kM1, m1));
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C1: R1@2 > M2")});
    ASSERT_TRUE(reg::CorrectCheminsReseaux(paths));
    // The repeater moved up from level 2 to 1 only with the correction; the removal alone had left
    // it at 2.
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C1: R1@1 > M2")});
}

TEST_F(RegistrationPathsTest, EveryDeleteRunsAfterOneFailedAndEachFailureIsRecorded)
{
    const qint32 r = AddRepeater(kR1, QStringLiteral("R"));
    const qint32 m1 = AddModule(kM1, QStringLiteral("M1"));
    const qint32 m2 = AddModule(kM2, QStringLiteral("M2"));
    AddHop(AddPath(c1, m1), r, 1);
    AddHop(AddPath(c1, m2), m1, 1);
    // Set after the paths are built. From here on a delete of hops is refused, while the path rows
    // can still be deleted.
    FailOn(QStringLiteral("keep_hops"), QStringLiteral("BEFORE DELETE"), QStringLiteral("CHEMIN_REPETEUR"));
    // False as soon as one delete failed, although the remaining ones were still carried out.
    EXPECT_FALSE(reg::RemoveEntityFromNetwork(kM1, m1));
    // The path row went although its hops could not.
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU")), 1);
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR")), 2);
    ASSERT_EQ(display.shown.size(), 1);
    const QStringList records = display.descriptions().first();
    // The list is searched for whole entries, so the singular and the plural text are two separate
    // records, one for each refused delete of hops. The delete of the path succeeded and leaves no
    // record.
    EXPECT_TRUE(records.contains(QStringLiteral("Delete CheminRepeteur")));
    EXPECT_TRUE(records.contains(QStringLiteral("Delete CheminRepeteurs")));
    EXPECT_FALSE(records.contains(QStringLiteral("Delete CheminReseau")));
}

TEST_F(RegistrationPathsTest, LevelsAreRenumberedInOrderOfLevelThenDevice)
{
    const qint32 r1 = AddRepeater(kR1, QStringLiteral("R1"));
    const qint32 r2 = AddRepeater(kR2, QStringLiteral("R2"));
    const qint32 r3 = AddRepeater(kR3, QStringLiteral("R3"));
    struct Hop
    {
        qint32 device;
        qint32 level;
    };
    struct Case
    {
        const char* what;
        QList<Hop> hops;
        QStringList expected;
    };
    // In the third case both hops are at level 2 and the later device is added first. The tie is
    // settled by device, so R1 gets 1 and R2 gets 2.
    const Case cases[] = {
        {"a gap is closed", {{r1, 1}, {r3, 3}}, {QStringLiteral("R1@1"), QStringLiteral("R3@2")}},
        {"a path left starting at level 2",
         {{r2, 2}, {r3, 3}},
         {QStringLiteral("R2@1"), QStringLiteral("R3@2")}},
        {"two hops of one level are ordered by device",
         {{r2, 2}, {r1, 2}},
         {QStringLiteral("R1@1"), QStringLiteral("R2@2")}},
        {"in order already",
         {{r1, 1}, {r2, 2}, {r3, 3}},
         {QStringLiteral("R1@1"), QStringLiteral("R2@2"), QStringLiteral("R3@3")}},
    };
    for (const Case& c : cases) {
        // A new path for each case, so hops from the case before cannot mix in; the three
        // repeaters are shared by all of them.
        const qint32 path = AddPath(c1, 0);
        for (const Hop& hop : c.hops)
            AddHop(path, hop.device, hop.level);
        EXPECT_TRUE(reg::CorrectCheminsReseaux(QString::number(path))) << c.what;
        EXPECT_EQ(Hops(path), c.expected) << c.what;
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(RegistrationPathsTest, OnlyTheListedPathsChangeAndAnEmptyOneGoes)
{
    const qint32 r1 = AddRepeater(kR1, QStringLiteral("R1"));
    const qint32 r2 = AddRepeater(kR2, QStringLiteral("R2"));
    const qint32 r3 = AddRepeater(kR3, QStringLiteral("R3"));
    const qint32 a = AddPath(c1, 0);
    AddHop(a, r1, 1);
    AddHop(a, r3, 3);
    const qint32 b = AddPath(c1, 0);
    AddHop(b, r1, 1);
    AddHop(b, r3, 3);
    const qint32 empty = AddPath(c1, 0);
    const qint32 untouched = AddPath(c1, 0);
    Q_UNUSED(r2);

    const QStringList before = FullSnapshot();
    // An empty list means no path at all, not all paths: the whole database stays as it was.
    EXPECT_TRUE(reg::CorrectCheminsReseaux(QString()));
    EXPECT_EQ(FullSnapshot(), before);

    // Path b has the same gap as a, and the untouched path is as empty as the deleted one. Neither
    // is listed, so b keeps level 3 and the untouched path remains.
    EXPECT_TRUE(reg::CorrectCheminsReseaux(QStringLiteral("%1,%2").arg(a).arg(empty)));
    EXPECT_EQ(Hops(a), (QStringList{QStringLiteral("R1@1"), QStringLiteral("R3@2")}));
    EXPECT_EQ(Hops(b), (QStringList{QStringLiteral("R1@1"), QStringLiteral("R3@3")}));
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_ID=?"), {Param(adInteger, empty)}),
              0);
    EXPECT_EQ(
        Count(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_ID=?"), {Param(adInteger, untouched)}), 1);
}

TEST_F(RegistrationPathsTest, PathsInOrderAreNotRewritten)
{
    const qint32 r1 = AddRepeater(kR1, QStringLiteral("R1"));
    const qint32 r2 = AddRepeater(kR2, QStringLiteral("R2"));
    const qint32 path = AddPath(c1, 0);
    AddHop(path, r1, 1);
    AddHop(path, r2, 2);
    // With the trigger any update of a hop would fail. Success without a message therefore shows
    // that no update was sent for levels that were already right.
    FailOn(QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("CHEMIN_REPETEUR"));
    EXPECT_TRUE(reg::CorrectCheminsReseaux(QString::number(path)));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(RegistrationPathsTest, AnUnpairedModuleLosesItsPathAndKeepsEverythingElse)
{
    const qint32 r = AddRepeater(kR1, QStringLiteral("R"));
    const qint32 m1 = AddModule(kM1, QStringLiteral("M1"));
    const qint32 m2 = AddModule(kM2, QStringLiteral("M2"));
    AddMeter(m1, QStringLiteral("A"), QStringLiteral("meter"));
    const qint32 own = AddPath(c1, m1);
    AddHop(own, r, 1);
    const qint32 relayed = AddPath(c1, m2);
    AddHop(relayed, r, 1);
    AddHop(relayed, m1, 2);

    // Deletes the path that ends at the module, together with its hop. Unlike a removal, it leaves
    // the module's own hop in the path to M2.
    EXPECT_TRUE(reg::UnpairModule(kM1, kC1));
    // M1 now hangs under "Unassigned"; where it relays stays as it was.
    EXPECT_EQ(Network(), QStringList{QStringLiteral("C1: R1@1 M1@2 > M2")});
    EXPECT_EQ(KindOf(kM1), 2);
    // The module's row and its meter must outlast the unpairing, since the device stays known and
    // can be paired again.
    EXPECT_EQ(Count(QStringLiteral("MODULES_FINAUX"), QStringLiteral("MFX_EQP_ID=?"), {Param(adInteger, m1)}),
              1);
    EXPECT_EQ(Count(QStringLiteral("MATERIELS")), 1);

    // Unpaired again: no path left, nothing to do.
    const QStringList before = FullSnapshot();
    EXPECT_TRUE(reg::UnpairModule(kM1, kC1));
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(RegistrationPathsTest, UnpairingWhatIsNoStoredEndModuleFails)
{
    const qint32 r = AddRepeater(kR1, QStringLiteral("R"));
    AddHop(AddPath(c1, 0), r, 1);
    const QStringList before = FullSnapshot();

    // The repeater is stored but is not an end module: the call fails quietly.
    EXPECT_FALSE(reg::UnpairModule(kR1, kC1));
    EXPECT_TRUE(display.shown.isEmpty());

    // This address is not stored at all, so the failure also shows one message, made of the
    // resource text followed by the address.
    EXPECT_FALSE(reg::UnpairModule(kM1, kC1));
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.descriptions().first(), QStringList{Text(2110) + kM1});
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// The search starts at the number of stored meters and counts up to the first unused name. With
// five meters, Device_5 is tried first. In the second case 5 and 6 are taken, so the answer is
// Device_7, and Device_8 is not reached.
TEST_F(RegistrationPathsTest, VirtualMeterNamesTakeTheFirstFreeNumberFromTheMeterCount)
{
    const qint32 module = AddModule(kM1, QStringLiteral("M1"));
    struct Case
    {
        QStringList references;
        const char* expected;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d", "e"}, "Device_5"},
        {{"a", "b", "Device_5", "Device_6", "Device_8"}, "Device_7"},
    };
    for (const Case& c : cases) {
        // The number of meters sets the starting point, so meters left from the case before would
        // shift the result.
        Exec(QStringLiteral("DELETE FROM MATERIELS"));
        const QString letters = QStringLiteral("ABCDE");
        // Gives each meter a letter of its own. There are five letters, so a case with more
        // references needs a longer string.
        for (int i = 0; i < c.references.size(); ++i)
            AddMeter(module, letters.mid(i, 1), c.references.at(i));
        EXPECT_EQ(reg::getLastVirtualDeviceName(), QLatin1String(c.expected));
    }
}

} // namespace
