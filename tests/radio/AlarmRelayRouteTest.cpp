// The alarm relay route of a demo gateway's devices: the groups by route and their calls, the
// codes sent, the paired flags written from the answers, refused calls and rejected arguments.
#include "NetworkCommandsFixture.h"

#include "core/mdlResources.h"
#include "drivers/XmlText.h"
#include "radio/mdlVyxComAlarmRoute.h"

namespace radiotest {
namespace {

// The third and fourth digits of an address carry the device type. EachDeviceIsWrittenByItsAnswer
// relies on this when it builds a data logger's address with 1E and an end module's with 30.
const QString kSchool = QStringLiteral("00052A100007");
const QString kPlant = QStringLiteral("00302A100009");
const QString kAlarmRelayRouteTestCellar = QStringLiteral("00282A10000B");
const QString kOven = QStringLiteral("00292A10000C");
const QString kLogger = QStringLiteral("001E2A100005");

// Runs the command for Gateway North and keeps its surroundings in members: link holds the calls
// made, progress the steps shown, errors the records. The members live for a whole test, so a test
// that loops over several cases empties errors and link->requests between them.
class AlarmRelayRoute : public NetworkCommandsTest
{
protected:
    void SetUp() override
    {
        NetworkCommandsTest::SetUp();
        north = Gateway(kGatewayNorth);
        // Emptied last, so that Calls() and the call index in Answer() count from the first call
        // of the test body.
        link->requests.clear();
    }

    bool Pair(const QList<CheminReseauRef>& paths)
    {
        return mdlVyxCom::SetAlarmRelayRouteFromConcentrateur(progress, north, Paths(paths), errors);
    }

    // Each call as "modules|route|codes".
    QStringList Calls() const
    {
        // Refused tries are in link->requests too, so a call tried twice gives two entries. A
        // request of another operation or to another gateway fails the test here, whatever the
        // caller goes on to compare.
        QStringList calls;
        for (const drivers::DeviceRequest& request : link->requests) {
            EXPECT_EQ(request.operation, QStringLiteral("SetAlarmRelayRoute"));
            EXPECT_EQ(request.address, kGatewayNorth);
            calls.append(drivers::RootAttribute(request.request, QStringLiteral("Modules")) +
                         QLatin1Char('|') + drivers::RootAttribute(request.request, QStringLiteral("Route")) +
                         QLatin1Char('|') + drivers::RootAttribute(request.request, QStringLiteral("Codes")));
        }
        return calls;
    }
    // The gateway's answers told by the test, one list a call.
    void Answer(const QStringList& answers)
    {
        // The request being answered is already in link->requests, hence size - 1: the first call
        // has index 0. A test that sets new answers must empty link->requests first, or the index
        // starts too high. Once the list is used up the function returns false and the answer is
        // left to the field.
        link->answerWhen = [this, answers](const drivers::DeviceRequest&, QString& answer) {
            const int call = int(link->requests.size()) - 1;
            if (call >= answers.size()) return false;
            answer = QStringLiteral("<AlarmRoute Answers=\"%1\" />").arg(answers.at(call));
            return true;
        };
    }

    std::shared_ptr<clsConcentrateur> north;
    testsupport::FakeProgressTreatment progress;
    colErreurs errors;
};

// "paired date changed" of an end module or repeater.
template <typename Device> QString StateOf(const Device& device)
{
    // "dated" only says that the date text is not empty; a test that cares about the date itself
    // compares strDateApere.
    return QStringLiteral("%1 %2 %3")
        .arg(device.blnApere ? "paired" : "unpaired", device.strDateApere.isEmpty() ? "-" : "dated",
             device.blnHasChanged ? "changed" : "unchanged");
}

// Five paths make three groups, because devices are grouped by equal route and not by their place
// in the list: cellar comes last but joins plant behind bridge. A path without end module pairs
// its last repeater, so bridge itself is reached directly and joins school under the empty route.
// Groups go out in the order in which their routes first appear.
TEST_F(AlarmRelayRoute, TheGatewaysDevicesArePairedGroupByGroup)
{
    const auto school = Module(kSchool, 1);
    const auto plant = Module(kPlant, 2);
    const auto cellar = Module(kAlarmRelayRouteTestCellar, 3);
    const auto oven = Module(kOven, 4);
    const auto bridge = Repeater(kBridge, 5);
    const auto tower = Repeater(kTower, 6);
    // Read before Pair, since the checks below compare differences: the time slept in all and the
    // date written after the first call.
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    const QDateTime start = testsupport::clock().Now();
    // Tower relays for Gateway South: a path of North through it reaches nothing.
    EXPECT_TRUE(Pair({Path(school), Path(plant, {bridge}), Path(nullptr, {bridge}),
                      Path(oven, {bridge, tower}), Path(cellar, {bridge})}));
    // Several relays of one route are written one after the other without a separator, and each
    // device has its own FF in the codes, in the order of the modules.
    EXPECT_EQ(Calls(), QStringList({kSchool + "," + kBridge + "||FF,FF",
                                    kPlant + "," + kAlarmRelayRouteTestCellar + "|" + kBridge + "|FF,FF",
                                    kOven + "|" + kBridge + kTower + "|FF"}));
    for (const auto& module : {school, plant, cellar})
        EXPECT_EQ(StateOf(*module), QStringLiteral("paired dated changed"))
            << module->strAdresseRadio().toStdString();
    // The call for oven went through and its answer was no pairing, so it is marked changed but
    // stays unpaired and without a date.
    EXPECT_EQ(StateOf(*oven), QStringLiteral("unpaired - changed"));
    EXPECT_EQ(StateOf(*bridge), QStringLiteral("paired dated changed"));
    // One second after the start is the length of the first call's pause, so the date is taken
    // after that pause and not when the command begins.
    EXPECT_EQ(school->strDateApere, vb::FormatGeneralDate(start.addSecs(1))) << "as its call ended";
    EXPECT_EQ(StateOf(*tower), QStringLiteral("unpaired - unchanged")) << "a relay only";
    EXPECT_EQ(field->AlarmRouteOf(kGatewayNorth, kOven), QString());
    EXPECT_EQ(field->AlarmRouteOf(kGatewayNorth, kPlant), kBridge);
    EXPECT_TRUE(field->HasAlarmRoute(kGatewayNorth, kBridge));
    EXPECT_EQ(errors.Count(), 0);
    // Three groups: four steps, one at the start and one after each group.
    EXPECT_EQ(progress.shown().log, QStringList({"Init:4", "Inc", "Inc", "Inc", "Inc", "End"}));
    EXPECT_EQ(mainWindow.pointers, QList<qint32>({mainWindowPort::vbHourglass, mainWindowPort::vbDefault}));
    // A second's pause after each call.
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 3000);
}

// A group too long for one call is split at 13 modules: 20 gives 13 and 7. The relay is the same
// for all of them, so the route alone would make a single group.
TEST_F(AlarmRelayRoute, TwentyModulesBehindOneRelayGoInCallsOf13And7)
{
    const auto bridge = Repeater(kBridge, 5);
    QList<CheminReseauRef> paths;
    QList<std::shared_ptr<clsModuleFinal>> modules;
    for (int i = 1; i <= 20; ++i) {
        // The number is written in decimal with two digits, so module 14, the first of the second
        // call, has the address ending in 14 that is checked below.
        modules.append(Module(QStringLiteral("00302A2000%1").arg(i, 2, 10, QLatin1Char('0')), 100 + i));
        paths.append(Path(modules.last(), {bridge}));
    }
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    EXPECT_TRUE(Pair(paths));
    const QStringList calls = Calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(0).section(QLatin1Char('|'), 0, 0).split(QLatin1Char(',')).size(), 13);
    EXPECT_EQ(calls.at(1).section(QLatin1Char('|'), 0, 0).split(QLatin1Char(',')).size(), 7);
    EXPECT_TRUE(calls.at(1).startsWith(QLatin1String("00302A200014,")));
    EXPECT_EQ(calls.at(1).section(QLatin1Char('|'), 2),
              QStringList(7, QStringLiteral("FF")).join(QLatin1Char(',')));
    // Progress counts groups and not calls: one group gives Init:2 although two calls are made.
    // The pause counts calls, which is why 2000 milliseconds are expected below.
    EXPECT_EQ(progress.shown().log, QStringList({"Init:2", "Inc", "Inc", "End"}));
    // None of them is in the field: each call went through, every module answered nothing.
    for (const auto& module : modules)
        EXPECT_EQ(StateOf(*module), QStringLiteral("unpaired - changed"));
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 2000);
}

// Devices of one case are all reached directly, so they share the empty route and go in one call.
// The rules fixed here: A3 pairs in either letter case; a repeater is also paired by 00 and A300,
// an end module by neither; a data logger keeps its place in the codes with an empty entry, as in
// "FF,,FF".
TEST_F(AlarmRelayRoute, EachDeviceIsWrittenByItsAnswer)
{
    struct Case
    {
        const char* what;
        QStringList devices; // "M" an end module, "R" a repeater, "L" a data logger
        const char* answers;
        const char* codes;
        // "unpaired - changed" means an answer was read and did not pair the device; "unpaired -
        // unchanged" means no answer was there for it, so it was not touched.
        QStringList states;
    };
    const Case cases[] = {
        {"A3, A0 and a3",
         {"M", "M", "M"},
         "A3,A0,a3",
         "FF,FF,FF",
         {"paired dated changed", "unpaired - changed", "paired dated changed"}},
        {"a repeater and an end module answering 00",
         {"R", "M"},
         "00,00",
         "FF,FF",
         {"paired dated changed", "unpaired - changed"}},
        {"a repeater answering A300 and A3",
         {"R", "R"},
         "A300,a3",
         "FF,FF",
         {"paired dated changed", "paired dated changed"}},
        {"an end module answering A300", {"M"}, "A300", "FF", {"unpaired - changed"}},
        {"a data logger between two modules",
         {"M", "L", "M"},
         "A3,A3,A3",
         "FF,,FF",
         {"paired dated changed", "paired dated changed", "paired dated changed"}},
        {"fewer answers than devices",
         {"M", "M"},
         "A3",
         "FF,FF",
         {"paired dated changed", "unpaired - unchanged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link->requests.clear();
        errors.RemoveAll();
        QList<std::shared_ptr<clsModuleFinal>> modules;
        QList<std::shared_ptr<clsRepeteur>> repeaters;
        QList<CheminReseauRef> paths;
        QStringList states;
        // Counts modules and repeaters together, so the number in each address is the device's
        // place in the case.
        int n = 0;
        for (const QString& kind : c.devices) {
            ++n;
            if (kind == QLatin1String("R")) {
                repeaters.append(Repeater(QStringLiteral("00563C0003%1").arg(n, 2, 10, QLatin1Char('0')), n));
                paths.append(Path(nullptr, {repeaters.last()}));
            } else {
                const QString type = kind == QLatin1String("L") ? QStringLiteral("1E") : QStringLiteral("30");
                modules.append(Module(QStringLiteral("00") + type +
                                          QStringLiteral("2A1000%1").arg(n, 2, 10, QLatin1Char('0')),
                                      n));
                paths.append(Path(modules.last()));
            }
        }
        Answer({QLatin1String(c.answers)});
        EXPECT_TRUE(Pair(paths));
        ASSERT_EQ(Calls().size(), 1);
        EXPECT_EQ(Calls().first().section(QLatin1Char('|'), 2), QLatin1String(c.codes));
        // Modules and repeaters were kept in two lists, so each needs its own index to bring the
        // states back into the order of the devices. For R, M the first state comes from
        // repeaters.at(0) and the second from modules.at(0).
        int m = 0, r = 0;
        for (const QString& kind : c.devices)
            states.append(kind == QLatin1String("R") ? StateOf(*repeaters.at(r++))
                                                     : StateOf(*modules.at(m++)));
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(errors.Count(), 0);
    }
}

TEST_F(AlarmRelayRoute, ACallRefusedTwiceIsShownAndLeavesItsDevices)
{
    const auto school = Module(kSchool, 1);
    const auto boiler = Module(QStringLiteral("00062A100008"), 2);
    // Paired and dated beforehand, so that the test would notice a refused call that unpaired the
    // module or wiped its date.
    school->blnApere = true;
    school->strDateApere = QStringLiteral("1/7/2009");
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, true));
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    EXPECT_TRUE(Pair({Path(school), Path(boiler)})) << "a refused call does not make the result False";
    EXPECT_EQ(Calls().size(), 2);
    // Two tries, one message: the user is told once, after the second refusal.
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    // the driver's failure in the language's words
    EXPECT_EQ(testsupport::prompts().shown().first().text, mdlResources::GetResString(20022));
    EXPECT_EQ(testsupport::prompts().shown().first().title, QStringLiteral("Error"));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbCritical);
    EXPECT_EQ(StateOf(*school), QStringLiteral("paired dated unchanged"));
    EXPECT_EQ(StateOf(*boiler), QStringLiteral("unpaired - unchanged"));
    EXPECT_EQ(errors.Count(), 0);
    // Each try waits for the gateway (the field's 5 seconds), then 5 seconds; the call then 1.
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 2 * (5000 + 5000) + 1000);

    // Accepted at the second try: no message.
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, false));
    // The function below recognises the first try by a request count of 1, so the requests of the
    // silent gateway have to go first; the old message would spoil the check for no prompt.
    testsupport::prompts().clear();
    link->requests.clear();
    link->failWhen = [this](const drivers::DeviceRequest&, QString& error) {
        if (link->requests.size() != 1) return false;
        error = kRadioError;
        return true;
    };
    EXPECT_TRUE(Pair({Path(boiler)}));
    EXPECT_EQ(Calls().size(), 2);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_EQ(StateOf(*boiler), QStringLiteral("paired dated changed"));
}

TEST_F(AlarmRelayRoute, ARejectedArgumentIsRecordedAndTheNextGroupGoesOn)
{
    const auto plant = Module(kPlant, 2);
    const auto oven = Module(kOven, 4);
    const auto school = Module(kSchool, 1);
    // A relay whose address lost a digit makes a route the driver rejects.
    const auto broken = Repeater(QStringLiteral("00563C00030"), 7);
    // plant and oven share the broken route and so form one group, which gives one record for
    // both. The result is False even though school's group is handled afterwards.
    EXPECT_FALSE(Pair({Path(plant, {broken}), Path(oven, {broken}), Path(school)}));
    ASSERT_EQ(Records(errors).size(), 1);
    const Record record = Records(errors).first();
    EXPECT_EQ(record.number, 0x203);
    EXPECT_EQ(record.description, QStringLiteral("Invalid repeater path"));
    EXPECT_EQ(record.module, QStringLiteral("mdlVyxCom"));
    // The record names the gateway, a device and the route. For this group of two the device is
    // oven, the last one, and not plant.
    EXPECT_EQ(
        record.procedure,
        QStringLiteral("SetAlarmRelayRouteFromConcentrateur('00143A000101', '00292A10000C', '00563C00030')"));
    EXPECT_EQ(StateOf(*plant), QStringLiteral("unpaired - unchanged"));
    EXPECT_EQ(StateOf(*school), QStringLiteral("paired dated changed")) << "the next group was handled";
    EXPECT_EQ(Calls(), QStringList({kSchool + "||FF"})) << "the rejected call never reached the radio";

    // Each kind of argument by its own text; an answer list longer than the call ends the group.
    struct Case
    {
        const char* what;
        QString device;
        const char* answers; // nullptr: the field's
        qint32 number;
        const char* description;
    };
    // With "A3,A3" for a single module the module stays unpaired although its own answer was A3,
    // so a surplus answer stops the group before any device is written. Too few answers, by
    // contrast, are accepted without a record.
    const Case cases[] = {
        {"a device address the driver rejects", QStringLiteral("00302A10000"), nullptr, 0x202,
         "Invalid device address"},
        {"more answers than devices", kPlant, "A3,A3", 9, "Param 9: unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.RemoveAll();
        link->requests.clear();
        // Takes away the answers of the case before; a case with nullptr would otherwise still get
        // them.
        link->answerWhen = nullptr;
        if (c.answers) Answer({QLatin1String(c.answers)});
        const auto module = Module(c.device, 9);
        EXPECT_FALSE(Pair({Path(module)}));
        ASSERT_EQ(Records(errors).size(), 1);
        EXPECT_EQ(Records(errors).first().number, c.number);
        EXPECT_EQ(Records(errors).first().description, QLatin1String(c.description));
        EXPECT_EQ(
            Records(errors).first().procedure,
            QStringLiteral("SetAlarmRelayRouteFromConcentrateur('00143A000101', '%1', '')").arg(c.device));
        EXPECT_EQ(StateOf(*module), QStringLiteral("unpaired - unchanged"));
    }

    // The paths missing altogether: the run-time record of the command itself.
    errors.RemoveAll();
    // A fresh progress, so that ended can only come from this call: the window must be closed even
    // when the command fails on its missing paths.
    testsupport::FakeProgressTreatment none;
    EXPECT_FALSE(mdlVyxCom::SetAlarmRelayRouteFromConcentrateur(none, north, nullptr, errors));
    ASSERT_EQ(Records(errors).size(), 1);
    EXPECT_EQ(Records(errors).first().number, 91);
    // The module name is spelt here with another letter case than in the records of a group above.
    // QString compares with regard to case, so both spellings are fixed by this test.
    EXPECT_EQ(Records(errors).first().module, QStringLiteral("mdlVyxcom"));
    EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("SetAlarmRelayRouteFromConcentrateur"));
    EXPECT_TRUE(none.shown().ended);
}

} // namespace
} // namespace radiotest
