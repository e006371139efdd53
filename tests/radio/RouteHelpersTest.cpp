// The route helpers of the concentrator commands: a path's end equipment, relays and route text,
// the grouping of paths by route, the devices a call carries, the wait on the clock, and the
// wording of a driver's rejected argument.
#include "NetworkCommandsFixture.h"

#include "drivers/DriverErrorText.h"
#include "radio/mdlVyxComRoutes.h"

#include <QTimer>

namespace radiotest {
namespace {

using RouteHelpers = NetworkCommandsTest;

// The demo field's relays and modules by a short name.
struct Devices
{
    std::shared_ptr<clsRepeteur> r1 = Repeater(kBridge, 11);
    std::shared_ptr<clsRepeteur> r2 = Repeater(kTower, 12);
    std::shared_ptr<clsRepeteur> r3 = Repeater(kMill, 13);
    std::shared_ptr<clsRepeteur> other = Repeater(QStringLiteral("00153C0003FF"), 14);
    std::shared_ptr<clsModuleFinal> m = Module(QStringLiteral("00292A10000C"), 21);

    // An unknown name gives null, and so does the empty one: this is how the cases below say "no
    // end module" and "no start".
    ObjectRef byName(const QString& name) const
    {
        if (name == QLatin1String("R1")) return r1;
        if (name == QLatin1String("R2")) return r2;
        if (name == QLatin1String("R3")) return r3;
        if (name == QLatin1String("X")) return other;
        if (name == QLatin1String("M")) return m;
        return nullptr;
    }
    // The reverse of byName for the comparisons: "-" stands for no device and "?" for one that is
    // not among the five, so a wrong result stays readable in a failure.
    QString nameOf(const ObjectRef& device) const
    {
        for (const char* name : {"R1", "R2", "R3", "X", "M"})
            if (byName(QLatin1String(name)) == mdlLorvane::StoredObjectOf(device)) return QLatin1String(name);
        return device ? QStringLiteral("?") : QStringLiteral("-");
    }
};

TEST_F(RouteHelpers, APathGivesItsEndEquipmentRelaysAndRoute)
{
    struct Case
    {
        const char* what;
        const char* end; // "" for none
        QStringList hops;
        bool hopList; // a hop list, possibly empty
        const char* start;
        const char* endFound; // "-" for nothing
        QStringList relays;
        // Each relay adds its address of 12 characters to the route, so three relays make 36.
        int routeLength;
    };
    // Without an end module the last hop is the end equipment and is no longer counted as a relay:
    // R1, R2 gives end R2 and relay R1. A start on the path keeps the relays from that one on,
    // itself included, so R2 of three leaves R2 and R3, 24 characters. A start that is not on the
    // path changes nothing.
    const Case cases[] = {
        {"an end module behind three relays", "M", {"R1", "R2", "R3"}, true, "", "M", {"R1", "R2", "R3"}, 36},
        {"two repeaters without end module", "", {"R1", "R2"}, true, "", "R2", {"R1"}, 12},
        {"neither end module nor hops", "", {}, false, "", "-", {}, 0},
        {"an empty hop list", "", {}, true, "", "-", {}, 0},
        {"an end module reached directly", "M", {}, false, "", "M", {}, 0},
        {"from level 2 of three", "M", {"R1", "R2", "R3"}, true, "R2", "M", {"R2", "R3"}, 24},
        {"from level 1 of three", "M", {"R1", "R2", "R3"}, true, "R1", "M", {"R1", "R2", "R3"}, 36},
        {"from a device not on the path", "M", {"R1", "R2", "R3"}, true, "X", "M", {"R1", "R2", "R3"}, 36},
        {"from the relay that ends the path", "", {"R1", "R2"}, true, "R2", "R2", {}, 0},
    };
    const Devices d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<ObjectRef> hops;
        for (const QString& hop : c.hops)
            hops.append(d.byName(hop));
        const CheminReseauRef path = Path(d.byName(QLatin1String(c.end)), hops);
        // Path without hops is turned into one with no list at all, so that the null list and the
        // empty list are both tried. Either way the relays found must be an empty list and not
        // null.
        if (!c.hopList) path->CheminRepeteurs.reset();
        EXPECT_EQ(d.nameOf(mdlVyxCom::GetCheminEquipementFinal(path)), QLatin1String(c.endFound));
        const auto relays = mdlVyxCom::GetCheminRepeteursFrom(d.byName(QLatin1String(c.start)), path);
        ASSERT_NE(relays, nullptr);
        QStringList names, route;
        for (const auto& hop : relays->NewEnum()) {
            names.append(d.nameOf(hop->objEquipement()));
            route.append(hop->objEquipement()->strAdresseRadio());
            // The hops are the path's own, not copies.
            EXPECT_TRUE(path->CheminRepeteurs->NewEnum().contains(hop));
        }
        EXPECT_EQ(names, c.relays);
        EXPECT_EQ(mdlVyxCom::getPathCheminRepeteur(relays), route.join(QString()));
        EXPECT_EQ(mdlVyxCom::getPathCheminRepeteur(relays).size(), c.routeLength);
        // GetCheminRouteText takes no start device and gives the route of the whole path, so it
        // can be compared only where the case names no start.
        if (!*c.start) {
            EXPECT_EQ(mdlVyxCom::GetCheminRouteText(path), route.join(QString()));
        }
    }
    EXPECT_EQ(mdlVyxCom::getPathCheminRepeteur(nullptr), QString());
    EXPECT_EQ(mdlVyxCom::GetAdresseRadio(nullptr), QString());
    EXPECT_EQ(mdlVyxCom::GetAdresseRadio(Hub(QStringLiteral("001c3b000201"))), QStringLiteral("001c3b000201"))
        << "a hub keeps its letter case";
    EXPECT_EQ(mdlVyxCom::GetCheminEquipementFinal(nullptr), nullptr);
    // A null path gives an empty text, and a caller that passes an Err also gets number 91 in it.
    vb::Err err;
    EXPECT_EQ(mdlVyxCom::GetCheminRouteText(nullptr, &err), QString());
    EXPECT_EQ(err.number, 91);
}

TEST_F(RouteHelpers, PathsAreGroupedByTheirRouteInTheOrderFirstMet)
{
    const Devices d;
    const auto a = Module(QStringLiteral("00302A100009"), 31);
    const auto b = Module(QStringLiteral("00052A100007"), 32);
    const auto c = Module(QStringLiteral("00282A10000B"), 33);
    struct Case
    {
        const char* what;
        QList<CheminReseauRef> paths;
        QStringList groups; // "route: members"
    };
    // The groups are compared in order, and so are their members. A device reached directly has an
    // empty route, which is why its group's text begins with the colon. In the repeater case the
    // path R1, R2 ends at R2 behind relay R1, so it shares a group with module A behind R1. The
    // order of the relays is part of the route: R1, R2 and R2, R1 make two groups.
    const Case cases[] = {
        {"A and C behind the same relays, B direct",
         {Path(a, {d.r1, d.r2}), Path(b), Path(c, {d.r1, d.r2})},
         {kBridge + kTower + QStringLiteral(": 00302A100009 00282A10000B"),
          QStringLiteral(": 00052A100007")}},
        {"a path with neither end nor hops is skipped",
         {Path(nullptr), Path(b)},
         {QStringLiteral(": 00052A100007")}},
        {"a repeater path groups its last repeater",
         {Path(nullptr, {d.r1, d.r2}), Path(a, {d.r1})},
         {kBridge + QStringLiteral(": 00613C000303 00302A100009")}},
        {"the same relays in another order",
         {Path(a, {d.r1, d.r2}), Path(c, {d.r2, d.r1})},
         {kBridge + kTower + QStringLiteral(": 00302A100009"),
          kTower + kBridge + QStringLiteral(": 00282A10000B")}},
        {"no path", {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        mdlVyxCom::EquipementsGroups groups;
        vb::Err err;
        mdlVyxCom::GroupEquipementsByRoute(Paths(test.paths), groups, err);
        EXPECT_FALSE(err);
        QStringList shown;
        for (const auto& group : groups) {
            QStringList members;
            for (const ObjectRef& member : group->Equipements())
                members.append(mdlVyxCom::GetAdresseRadio(member));
            shown.append(mdlVyxCom::getPathCheminRepeteur(group->CheminRepeteurs) + QStringLiteral(": ") +
                         members.join(QLatin1Char(' ')));
        }
        EXPECT_EQ(shown, test.groups);
    }

    // The list is added to, not emptied first; a missing list or path is error 91.
    mdlVyxCom::EquipementsGroups groups;
    vb::Err err;
    mdlVyxCom::GroupEquipementsByRoute(Paths({Path(a, {d.r1})}), groups, err);
    // C joins the group that the first call made for R1, and B opens a second one with an empty
    // route, so two groups remain, the first with two members.
    mdlVyxCom::GroupEquipementsByRoute(Paths({Path(c, {d.r1}), Path(b)}), groups, err);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.first()->Equipements().size(), 2);
    mdlVyxCom::GroupEquipementsByRoute(nullptr, groups, err);
    EXPECT_EQ(err.number, 91);
    // The error of the call before is cleared, so the 91 expected below can come only from the
    // missing path.
    err.clear();
    // The valid path comes before the null one. A is reached directly and joins B's group before
    // the error stops the work, so the last group grows to two members while the number of groups
    // stays the same.
    auto broken = Paths({Path(a)});
    broken->InsertWithOutKey(nullptr);
    mdlVyxCom::GroupEquipementsByRoute(broken, groups, err);
    EXPECT_EQ(err.number, 91);
    EXPECT_EQ(groups.size(), 2) << "the groups made stay";
    EXPECT_EQ(groups.last()->Equipements().size(), 2);
}

TEST_F(RouteHelpers, AGroupGoesInCallsOfFourteenLessItsRelays)
{
    struct Case
    {
        int relays; // -1: no relay list at all
        int members;
        int perCall;
        int calls;
    };
    // A call holds 14 devices less the relays, and the number of calls is rounded up: with two
    // relays 12 fit, so 24 members need two calls and 25 need three. An empty group needs none. A
    // missing relay list counts as no relays.
    const Case cases[] = {
        {1, 30, 13, 3}, {-1, 14, 14, 1}, {0, 15, 14, 2}, {2, 24, 12, 2},
        {2, 25, 12, 3}, {3, 11, 11, 1},  {3, 0, 11, 0},
    };
    const Devices d;
    const QList<ObjectRef> relays = {d.r1, d.r2, d.r3};
    for (const Case& c : cases) {
        clsEquipementsGroup group;
        // The end module is given so that each relay stays a relay; without it the last one would
        // be the end of the path.
        if (c.relays >= 0) group.CheminRepeteurs = Path(d.m, relays.mid(0, c.relays))->CheminRepeteurs;
        if (c.relays == 0) group.CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
        // The same module is added again and again, since the count goes by entries and not by
        // different devices.
        for (int i = 0; i < c.members; ++i)
            group.Equipements().append(d.m);
        EXPECT_EQ(group.GetNbEquipementByCall(), c.perCall) << c.relays;
        EXPECT_EQ(group.GetNbCall(), c.calls) << c.relays << " " << c.members;
    }
}

TEST_F(RouteHelpers, AWaitLastsItsTimeOnTheClockAndLetsEventsRun)
{
    struct Case
    {
        qint64 ticksBefore; // where the tick counter stands
        qint32 milliseconds;
    };
    const qint64 wrap = qint64(1) << 32;
    // A start of 300 before the wrap with a wait of 1000 ends at 700 on the restarted counter. A
    // wait that compared the plain tick values would end too early or not at all there.
    const Case cases[] = {{0, 1000}, {wrap - 300, 1000}, {wrap - 1, 5000}, {12345, 0}, {0, 7}};
    for (const Case& c : cases) {
        // Moves the clock forward to the wanted counter position, as it cannot go back. Adding
        // wrap before the last remainder keeps the distance from being negative: from 1000 to 0 it
        // is wrap - 1000.
        testsupport::clock().advance((c.ticksBefore - testsupport::clock().TickCount() % wrap + wrap) % wrap);
        ASSERT_EQ(testsupport::clock().TickCount() % wrap, c.ticksBefore);
        int ran = 0;
        // A timer of 0 milliseconds fires only when the event loop runs, so it shows that Wait
        // processes events, even for a wait of 0.
        QTimer::singleShot(0, [&ran] { ++ran; });
        const qint64 slept = testsupport::clock().sleptMilliseconds();
        mdlVyxCom::Wait(c.milliseconds);
        EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, c.milliseconds) << c.ticksBefore;
        EXPECT_EQ(ran, 1) << "the window events ran meanwhile";
    }
}

TEST_F(RouteHelpers, ARejectedArgumentIsWordedByItsLowByte)
{
    struct Case
    {
        // Unsigned, because 0x80070057 does not fit a signed 32-bit number; the cast in the call
        // gives the driver's negative value.
        quint32 number;
        const char* text;
    };
    // The low byte tells which argument was rejected: 0x303 and 0x203 both end in 3 and give the
    // same text. E_INVALIDARG is recognised as a whole number, since its low byte would otherwise
    // be taken for parameter 87.
    const Case cases[] = {
        {0x201, "Invalid concentrator radio address"},
        {0x102, "Invalid device address"},
        {0x303, "Invalid repeater path"},
        {0x203, "Invalid repeater path"},
        {0x204, "Param 4: invalid parameter length"},
        {0x80070057, "invalid argument E_INVALIDARG"},
        {9, "Param 9: unknown error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdlVyxCom::DriverParameterErrorText(qint32(c.number)), QLatin1String(c.text)) << c.number;
}

} // namespace
} // namespace radiotest
