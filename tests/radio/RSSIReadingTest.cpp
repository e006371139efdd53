// The RSSI test on the demo field: through a gateway or a root hub (the groups by route, the calls
// of at most 14 - relays devices, refused calls, the devices a concentrator cannot measure), or
// directly (each family's driver, the internal level first where the family asks for it, the
// repeater path from the start equipment); the levels stored on the paths, hops and end modules.
#include "NetworkCommandsFixture.h"

#include "core/mdlLog.h"
#include "drivers/XmlText.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsStatut.h"
#include "model/mdlFunctions.h"
#include "radio/mdlVyxComRSSI.h"
#include "radio/mdlVyxComRoutes.h"

#include <QFile>

namespace radiotest {
namespace {

const QString kSchool = QStringLiteral("00052A100007");   // North, direct, level 196
const QString kPlant = QStringLiteral("00302A100009");    // North, behind Bridge, level 170
const QString kCellar = QStringLiteral("00282A10000B");   // North, behind Bridge, level 161
const QString kOven = QStringLiteral("00292A10000C");     // North, behind Bridge and Tower, level 139
const QString kChurch = QStringLiteral("00162A100001");   // modem, direct, pulse meter, level 184
const QString kColdRoom = QStringLiteral("00192A100002"); // modem, direct, temperature, level 177
const QString kPump = QStringLiteral("00222A100003");     // modem, behind Mill, sensor, level 166
const QString kTank = QStringLiteral("003A2A100006");     // modem, behind Mill, Bridge, Tower
const QString kHarbour = QStringLiteral("00602A100013");  // root hub, direct, level 173
const QString kQuay = QStringLiteral("00672A100014");     // root hub, behind the relay hub, level 159

// Serves modules, relays and hubs alike, because the type of the parameter collection is deduced
// from the family's own colParams pointer. The collection is created even when nothing goes into
// it, so a default-constructed QVariant gives a family with no RSSICONST parameter at all.
template <typename Family> std::shared_ptr<Family> FamilyWith(const QVariant& rssiConst)
{
    auto family = std::make_shared<Family>();
    family->colParams = std::make_shared<typename decltype(family->colParams)::element_type>();
    // QVariant(false) is valid, so the flag is then stored and switched off. That is a different
    // case from a missing flag, which ends a direct reading with error 91.
    if (rssiConst.isValid()) {
        EXPECT_TRUE(family->colParams->Add(1, QStringLiteral("Constant RSSI"), QStringLiteral("RSSICONST"),
                                           QStringLiteral("Bool\u00e9en"), rssiConst));
    }
    return family;
}

// The bool always becomes a valid variant, so a family made here carries the flag. The name ends
// in the last two characters of the address: kChurch gives "Module 01", the name the expected
// failure texts contain.
std::shared_ptr<clsModuleFinal> Device(const QString& address, qint32 id, bool rssiConst = false)
{
    auto module = Module(address, id);
    module->strNom = QStringLiteral("Module ") + address.right(2);
    module->FamilleHardware = FamilyWith<clsFamilleModFinaux>(rssiConst);
    return module;
}
// The relay counterpart of Device. The fixture's own relays leave the flag off, so a level
// measured for one of them is stored as it was received, such as 171 for Bridge; a relay with the
// flag on and no internal level stores 0.
std::shared_ptr<clsRepeteur> Relay(const QString& address, qint32 id, bool rssiConst = false)
{
    auto repeater = Repeater(address, id);
    repeater->strNom = QStringLiteral("Relay ") + address.right(2);
    repeater->FamilleHardware = FamilyWith<clsFamilleRepeteur>(rssiConst);
    return repeater;
}
std::shared_ptr<clsNodarraDB> HubOfRole(const QString& address, quint8 role, qint32 id,
                                        bool rssiConst = false)
{
    // Identity and name go on the face returned by Equipement(), role and family on the hub
    // itself. The role decides the way of reading: 1 asks the hub for the values, 0 reads the
    // devices directly, and 2 sends nothing.
    auto hub = Hub(address);
    hub->Equipement()->lngEquipementId = id;
    hub->Equipement()->strNom = QStringLiteral("Hub ") + address.right(2);
    hub->intRole = role;
    hub->FamilleHardware = FamilyWith<clsFamilleNodarra>(rssiConst);
    return hub;
}
void InMaintenance(clsEquipement& equipment)
{
    // The status object is replaced, so the change reaches whatever path already holds this
    // equipment. Status id 2 is enough to have a path through a relay left out of a reading.
    equipment.Statut = std::make_shared<clsStatut>();
    equipment.Statut->lngStatutId = 2;
}

// "level updated dated changed" of a path's end or last hop.
QString Level(const CheminReseauRef& path)
{
    // An end module takes precedence over the hops: a path with both reports the level of its end,
    // and the change flag is then the path's own. Whole levels print without decimals, so 196.0f
    // reads "196".
    if (path->EquipementFinal())
        return QStringLiteral("%1 %2 %3 %4")
            .arg(double(path->sinRSSIMf))
            .arg(path->blnRSSIMajMf ? "updated" : "-", path->strDateRSSIMajMf.isEmpty() ? "-" : "dated",
                 path->HasChanged ? "changed" : "unchanged");
    // The collection counts from 1, so the last hop sits at Count(). A path given here without an
    // end module must have at least one relay. Level, date and change flag are then the hop's and
    // not the path's.
    const auto hop = path->CheminRepeteurs->ItemAt(path->CheminRepeteurs->Count());
    return QStringLiteral("hop %1 %2 %3 %4")
        .arg(double(hop->sinRSSI))
        .arg(hop->blnRSSiMAJ ? "updated" : "-", hop->strDateRSSIMAJ.isEmpty() ? "-" : "dated",
             hop->HasChanged ? "changed" : "unchanged");
}

class RSSIReading : public NetworkCommandsTest
{
protected:
    // Relay use is a global setting that one test switches off, so it is set here rather than
    // assumed. The link's lists are emptied so that request counts start at zero in the test body;
    // AnswerValues picks its answer by that count.
    void SetUp() override
    {
        NetworkCommandsTest::SetUp();
        mdlFunctions::UseRepeaters = true;
        link->requests.clear();
        link->exchanges.clear();
    }
    // Both settings outlive the fixture object. Left as a test set them, they would change the
    // paths sent, or keep the information log on, in the tests that run afterwards.
    void TearDown() override
    {
        mdlFunctions::UseRepeaters = true;
        mdlLog::blnInfoLog = false;
        NetworkCommandsTest::TearDown();
    }

    // Passes the fixture's own window and error collection, so a test can look at record and
    // errors afterwards. Errors add up over several calls in one test, which is why tests that
    // read more than once and count them clear the collection in between.
    bool Read(ObjectRef equipment, const QList<CheminReseauRef>& paths)
    {
        return mdlVyxCom::ReadRSSIValues(treatment, equipment, Paths(paths), errors);
    }

    // The concentrator calls as "concentrator|modules|route".
    QStringList ConcentratorCalls() const
    {
        // Other operations are skipped, so the size of the list is the number of calls for values.
        // The modules are joined by commas, and a text that ends in a bar means an empty route:
        // the devices are reached without a relay.
        QStringList calls;
        for (const drivers::DeviceRequest& request : link->requests)
            if (request.operation == QLatin1String("GetRSSIValues"))
                calls.append(request.address + QLatin1Char('|') +
                             drivers::RootAttribute(request.request, QStringLiteral("Modules")) +
                             QLatin1Char('|') +
                             drivers::RootAttribute(request.request, QStringLiteral("Route")));
        return calls;
    }
    // The direct requests as "driver.operation address|path".
    QStringList DeviceCalls() const
    {
        // Nothing is filtered here: internal level reads and the calls for a concentrator's values
        // are listed too. Comparing the whole list therefore also proves that no other request was
        // sent. The path is a two-digit relay count followed by the relay addresses, "01" and
        // kMill for one relay.
        QStringList calls;
        for (const drivers::DeviceRequest& request : link->requests)
            calls.append(request.driver + QLatin1Char('.') + request.operation + QLatin1Char(' ') +
                         request.address + QLatin1Char('|') + request.path);
        return calls;
    }
    // The concentrator's values told by the test, one text a call; a call past them fails.
    void AnswerValues(const QStringList& answers)
    {
        // The request being answered is already in the list, so the first call sees a size of 1
        // and takes answer 0. A test that sets answers again in a loop must empty link->requests
        // first, or the index starts too high. The answers are captured by copy because the
        // function outlives this call.
        link->answerWhen = [this, answers](const drivers::DeviceRequest&, QString& answer) {
            const int call = int(link->requests.size()) - 1;
            if (call >= answers.size()) return false;
            answer = QStringLiteral("<RSSI Values=\"%1\" />").arg(answers.at(call));
            return true;
        };
    }

    std::shared_ptr<clsConcentrateur> north = Gateway(kGatewayNorth);
    std::shared_ptr<clsRepeteur> bridge = Relay(kBridge, 52);
    std::shared_ptr<clsRepeteur> tower = Relay(kTower, 53);
    std::shared_ptr<clsRepeteur> mill = Relay(kMill, 51);
    // Declared before treatment because members are initialised in declaration order and treatment
    // takes this pointer. The test keeps its own hold on the record and can read the steps and the
    // end of the window after the reading.
    std::shared_ptr<testsupport::Treatment> record = std::make_shared<testsupport::Treatment>();
    testsupport::FakeProgressTreatment treatment{record};
    colErreurs errors;
};

// Five paths give two routes. The school and the bridge itself are reached directly, since a relay
// that ends its path is the target and not part of the route; the other three go through the
// bridge. The levels must still land on their own paths, although the bridge stands between the
// plant and the cellar in the list.
TEST_F(RSSIReading, AGatewayGivesTheLevelOfEachDeviceGroupByRoute)
{
    const auto school = Device(kSchool, 1);
    const auto plant = Device(kPlant, 2);
    const auto cellar = Device(kCellar, 3);
    const auto oven = Device(kOven, 4);
    const QList<CheminReseauRef> paths = {Path(school), Path(plant, {bridge}), Path(nullptr, {bridge}),
                                          Path(cellar, {bridge}), Path(oven, {bridge})};
    EXPECT_TRUE(Read(north, paths));
    EXPECT_EQ(ConcentratorCalls(),
              (QStringList{kGatewayNorth + "|" + kSchool + "," + kBridge + "|",
                           kGatewayNorth + "|" + kPlant + "," + kCellar + "," + kOven + "|" + kBridge}));
    QStringList levels;
    for (const auto& path : paths)
        levels.append(Level(path));
    EXPECT_EQ(levels, (QStringList{"196 updated dated changed", "170 updated dated changed",
                                   "hop 171 updated dated changed", "161 updated dated changed",
                                   "139 updated dated changed"}));
    // The end modules take their level; the relay hops on the way keep theirs.
    EXPECT_EQ(school->sinRSSI, 196.0f);
    EXPECT_TRUE(school->blnHasChanged);
    EXPECT_EQ(oven->sinRSSI, 139.0f);
    EXPECT_EQ(paths.at(1)->CheminRepeteurs->ItemAt(1)->sinRSSI, 0.0f);
    EXPECT_EQ(bridge->blnHasChanged, false);
    EXPECT_TRUE(Records(errors).isEmpty());
    // Two calls are made here, and the window gets a range of 3 and three steps before it ends.
    EXPECT_EQ(record->log, (QStringList{"Init:3", "Inc", "Inc", "Inc", "End"}));
    // The hourglass meanwhile, the default pointer after.
    ASSERT_FALSE(mainWindow.pointers.isEmpty());
    EXPECT_EQ(mainWindow.pointers.first(), 11);
    EXPECT_EQ(mainWindow.pointers.last(), 0);
}

TEST_F(RSSIReading, TheConcentratorsValuesBecomeStoredLevels)
{
    // A value is two hexadecimal digits in either letter case: 4B is 4 * 16 + 11 = 75. FF, 00 and
    // whatever falls outside two digits store 0. With the family flag on, a level counts only if
    // the internal level is not zero, but that level is not added in: 4B with 92 stays 75.
    const struct
    {
        const char* value;
        bool rssiConst;
        float interRSSI;
        float stored;
    } rows[] = {
        {"FF", false, 0, 0}, {"00", false, 0, 0},   {"4B", false, 0, 75}, {"4b", false, 0, 75},
        {"01", false, 0, 1}, {"FE", false, 0, 254}, {"4B", true, 0, 0},   {"4B", true, 92, 75},
        {"FF", true, 92, 0}, {"100", false, 0, 0},  {"0", false, 0, 0},   {"C4", true, 1, 196},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // AnswerValues counts the requests in this list, so without this the second row would look
        // for an answer at index 1 and find none.
        link->requests.clear();
        AnswerValues({QLatin1String(row.value)});
        const auto school = Device(kSchool, 1, row.rssiConst);
        // Marks the internal level as known, so that a module whose family needs it is asked at
        // all. The row with the flag on and an internal level of 0 then reaches the conversion and
        // stores 0, instead of being left out before the call.
        school->blnIntRSSIMaj = true;
        school->sinInterRSSI = row.interRSSI;
        const auto path = Path(school);
        colErreurs rowErrors;
        testsupport::FakeProgressTreatment rowTreatment;
        EXPECT_TRUE(
            mdlVyxCom::ReadRSSIValuesFromConcentrateur(rowTreatment, north, Paths({path}), rowErrors));
        EXPECT_EQ(path->sinRSSIMf, row.stored);
        EXPECT_EQ(school->sinRSSI, row.stored);
        EXPECT_TRUE(path->blnRSSIMajMf);
        EXPECT_EQ(rowErrors.Count(), 0);
    }
}

// Three outcomes side by side: a device without its needed internal level, one behind a relay in
// maintenance, and one that can be measured. The reading goes on past the first two but returns
// false because of them.
TEST_F(RSSIReading, DevicesTheConcentratorCannotMeasureAreRecordedAndLeftOut)
{
    // Never queried directly though its family needs the internal level; in maintenance; fine.
    const auto plant = Device(kPlant, 2, true);
    const auto cellar = Device(kCellar, 3);
    const auto school = Device(kSchool, 1, true);
    school->blnIntRSSIMaj = true;
    school->sinInterRSSI = 80;
    InMaintenance(*bridge);
    const QList<CheminReseauRef> paths = {Path(plant, {bridge}), Path(cellar, {bridge}), Path(school)};
    EXPECT_FALSE(Read(north, paths));
    const QString procedure = QStringLiteral("ReadRSSIValuesFromConcentrateur");
    // Text 5017 has no place for the address in either language.
    const QList<Record> records = Records(errors);
    // Two records for two devices, although the plant fails both conditions: it is behind the
    // bridge in maintenance as well. The missing internal level is what gets recorded for it, and
    // nothing further is added.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).number, 0);
    EXPECT_EQ(
        records.at(0).description,
        QStringLiteral("Impossible to read RSSI level for device starting with the concentrator. Before "
                       "testing RSSI on this device starting with the concentrator, you should query it "
                       "directly"));
    EXPECT_EQ(records.at(0).module, QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(records.at(0).procedure, procedure);
    EXPECT_EQ(records.at(1).number, 0);
    EXPECT_EQ(records.at(1).description, QStringLiteral("Impossible to read device RSSI level!"));
    EXPECT_EQ(records.at(1).module, QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(records.at(1).procedure, procedure);
    // Only the school was asked, and only its path changed.
    EXPECT_EQ(ConcentratorCalls(), QStringList{kGatewayNorth + "|" + kSchool + "|"});
    // A device left out keeps its path exactly as it was, with no date and no change. This differs
    // from a device whose call failed, which stores 0 and counts as updated.
    EXPECT_EQ(Level(paths.at(0)), QStringLiteral("0 - - unchanged"));
    EXPECT_EQ(Level(paths.at(1)), QStringLiteral("0 - - unchanged"));
    EXPECT_EQ(Level(paths.at(2)), QStringLiteral("196 updated dated changed"));

    // Nothing left to ask: no call, no progress range, the window closed all the same.
    link->requests.clear();
    errors.RemoveAll();
    testsupport::FakeProgressTreatment second;
    EXPECT_FALSE(mdlVyxCom::ReadRSSIValuesFromConcentrateur(second, north, Paths({paths.at(0)}), errors));
    EXPECT_TRUE(link->requests.isEmpty());
}

// A call carries at most 14 addresses, relays included. With one relay on the route 13 are left
// for devices, so 30 devices need three calls: 13, 13 and 4.
TEST_F(RSSIReading, ThirtyDevicesBehindOneRelayAreAskedThirteenAtATime)
{
    QList<CheminReseauRef> paths;
    QList<std::shared_ptr<clsModuleFinal>> modules;
    for (int i = 0; i < 30; ++i) {
        modules.append(Device(QStringLiteral("00302A1001%1").arg(i, 2, 10, QLatin1Char('0')), 100 + i));
        paths.append(Path(modules.last(), {bridge}));
    }
    // Each answer must hold as many values as its call has devices, because a missing value ends
    // the reading with an error. The sizes here therefore follow the expected split.
    const QStringList thirteen(13, QStringLiteral("4B"));
    const QStringList four(4, QStringLiteral("4B"));
    AnswerValues({thirteen.join(','), thirteen.join(','), four.join(',')});
    // The clock counts over the whole life of the test, so the waiting time is taken as a
    // difference between two readings.
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    EXPECT_TRUE(Read(north, paths));
    const QStringList calls = ConcentratorCalls();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(0).split('|').at(1).split(',').size(), 13);
    EXPECT_EQ(calls.at(1).split('|').at(1).split(',').size(), 13);
    // The last call holds the devices at positions 26 to 29 in list order, which shows that
    // splitting a group neither reorders nor drops its members.
    EXPECT_EQ(calls.at(2).split('|').at(1),
              modules.at(26)->strAdresseRadio() + "," + modules.at(27)->strAdresseRadio() + "," +
                  modules.at(28)->strAdresseRadio() + "," + modules.at(29)->strAdresseRadio());
    for (const auto& path : paths)
        EXPECT_EQ(path->sinRSSIMf, 75.0f);
    // One second of waiting for each of the three calls, 3000 ms in all.
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 3 * 1000);
}

TEST_F(RSSIReading, ACallRefusedTwiceShowsOneMessageAndGivesTheWholeGroupNoLevel)
{
    QList<CheminReseauRef> paths;
    for (int i = 0; i < 30; ++i)
        paths.append(
            Path(Device(QStringLiteral("00302A1001%1").arg(i, 2, 10, QLatin1Char('0')), 100 + i), {bridge}));
    const auto school = Device(kSchool, 1);
    paths.append(Path(school));
    const QString thirteen = QStringList(13, QStringLiteral("4B")).join(',');
    // The first group's second call is refused at both attempts.
    int call = 0;
    // The counter advances per attempt, not per call, so refusing attempts 3 and 4 refuses one
    // call and its repeat. Both functions share the counter by reference, and requests of other
    // operations do not move it.
    link->failWhen = [&call](const drivers::DeviceRequest& request, QString& error) {
        if (request.operation != QLatin1String("GetRSSIValues")) return false;
        ++call;
        if (call != 3 && call != 4) return false;
        error = QStringLiteral("gateway busy");
        return true;
    };
    link->answerWhen = [&call, thirteen](const drivers::DeviceRequest& request, QString& answer) {
        if (request.address != kGatewayNorth || call > 6) return false;
        // The answer is shaped by the request: twelve commas mean 13 devices and get 13 values,
        // otherwise four are sent. The number has to match, or the reading would stop with an
        // error of its own and hide the refusal being tested.
        const QString modules = drivers::RootAttribute(request.request, QStringLiteral("Modules"));
        answer = modules.startsWith(kSchool)
                     ? QStringLiteral("<RSSI Values=\"C4\" />")
                     : QStringLiteral("<RSSI Values=\"%1\" />")
                           .arg(modules.count(',') == 12 ? thirteen : QStringLiteral("4B,4B,4B,4B"));
        return true;
    };
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    EXPECT_FALSE(Read(north, paths));
    // Two groups: the school alone, the thirty behind the bridge in calls of 13 (refused twice), 13, 4.
    EXPECT_EQ(ConcentratorCalls().size(), 5);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{QStringLiteral("gateway busy")});
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().first().title, QStringLiteral("Error"));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbExclamation);
    // The thirty devices share one route, so a single refused call costs all of them their level,
    // including those whose own call was answered. They store 0 as a new, dated level; the school
    // has another route and keeps its 196.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Level(paths.at(i)), QStringLiteral("0 updated dated changed")) << i;
    EXPECT_EQ(Level(paths.at(30)), QStringLiteral("196 updated dated changed"));
    // A refused call gets no record of its own: the message box told it.
    EXPECT_TRUE(Records(errors).isEmpty());
    // Four different calls wait one second each, and each of the two refused attempts adds five
    // seconds: 4000 + 10000 = 14000 ms. The repeat does not add another one-second wait.
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 4 * 1000 + 2 * 5000);
}

TEST_F(RSSIReading, ARejectedCallIsRecordedByTheArgumentAndItsMembersGetNoLevel)
{
    const auto plant = Device(kPlant, 2);
    const auto cellar = Device(kCellar, 3);
    const auto school = Device(kSchool, 1);
    // A relay whose address the driver cannot send: argument 3, the route.
    const auto odd = Relay(QStringLiteral("00563C00030Z"), 60);
    const QList<CheminReseauRef> paths = {Path(plant, {odd}), Path(cellar, {odd}), Path(school)};
    EXPECT_FALSE(Read(north, paths));
    const QList<Record> records = Records(errors);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).number, 0x303);
    EXPECT_EQ(records.at(0).description, mdlVyxCom::DriverParameterErrorText(0x303));
    EXPECT_EQ(records.at(0).module, QStringLiteral("mdlVyxCom"));
    // The record names the gateway, one device and the route. Of the two devices in the group it
    // gives the second, the cellar, although both lose their level.
    EXPECT_EQ(records.at(0).procedure, QStringLiteral("ReadRSSIValuesFromConcentrateur('") + kGatewayNorth +
                                           "', '" + kCellar + "', '00563C00030Z')");
    EXPECT_EQ(Level(paths.at(0)), QStringLiteral("0 updated dated changed"));
    EXPECT_EQ(Level(paths.at(1)), QStringLiteral("0 updated dated changed"));
    EXPECT_EQ(Level(paths.at(2)), QStringLiteral("196 updated dated changed"));
}

TEST_F(RSSIReading, ValuesThatDoNotFitEndTheReadingAndAreShownAtOnce)
{
    // The first group has two devices, so two values are due. One value alone leaves the second
    // device without any and gives error 9; a second value that is not a number, or is empty,
    // gives error 13.
    const struct
    {
        const char* values;
        qint32 number;
    } rows[] = {{"C4", 9}, {"C4,ZZ", 13}, {"C4,", 13}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.values);
        link->requests.clear();
        // The second answer is there for the bridge's group. If the reading went on after the bad
        // values, the plant's path would be marked as updated and a second call would show in the
        // list.
        AnswerValues({QLatin1String(row.values), QStringLiteral("AA")});
        errorWindow.shown.clear();
        colErreurs rowErrors;
        const auto school = Device(kSchool, 1);
        const auto plant = Device(kPlant, 2);
        const QList<CheminReseauRef> paths = {Path(school), Path(Device(kColdRoom, 3)),
                                              Path(plant, {bridge})};
        std::shared_ptr<testsupport::Treatment> rowRecord = std::make_shared<testsupport::Treatment>();
        testsupport::FakeProgressTreatment rowTreatment{rowRecord};
        EXPECT_FALSE(
            mdlVyxCom::ReadRSSIValuesFromConcentrateur(rowTreatment, north, Paths(paths), rowErrors));
        const QList<Record> records = Records(rowErrors);
        // Unlike a refused or rejected call, values that do not fit stop the whole reading: one
        // record and one error window, and no attempt at the next route.
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.at(0).number, row.number);
        EXPECT_EQ(records.at(0).procedure, QStringLiteral("ReadRSSIValuesFromConcentrateur"));
        EXPECT_EQ(errorWindow.shown.size(), 1);
        // The group after it is not read; the window is closed.
        EXPECT_EQ(ConcentratorCalls().size(), 1);
        EXPECT_EQ(paths.at(2)->blnRSSIMajMf, false);
        EXPECT_TRUE(rowRecord->ended);
    }
}

TEST_F(RSSIReading, TheEquipmentChoosesTheWay)
{
    const auto harbour = Device(kHarbour, 1);
    // The face knows its hub only while the hub lives.
    const auto root = HubOfRole(kRootHub, 1, 801);
    const struct
    {
        const char* what;
        // A function rather than an object, so that the row makes its hub when it is read. The row
        // for the face needs a hub that lives elsewhere, which is why it captures root.
        std::function<ObjectRef()> equipment;
        // A null pointer here means that no request at all is expected.
        const char* call; // the first request
        bool read;
    } rows[] = {
        {"a root hub through itself", [] { return ObjectRef(HubOfRole(kRootHub, 1, 801)); },
         "Teloma.GetRSSIValues 001C3B000201|", true},
        {"a root hub by its face", [&root] { return ObjectRef(root->Equipement()); },
         "Teloma.GetRSSIValues 001C3B000201|", true},
        {"a relay hub directly", [] { return ObjectRef(HubOfRole(kRelayHub, 0, 802)); },
         "Rivlo.GetRSSI 00602A100013|", true},
        {"a hub of another role not at all", [] { return ObjectRef(HubOfRole(kRootHub, 2, 801)); }, nullptr,
         false},
        {"nothing directly", [] { return ObjectRef(); }, "Rivlo.GetRSSI 00602A100013|", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        link->requests.clear();
        errors.RemoveAll();
        const auto path = Path(harbour);
        // Gives the path a known start, so that in the row where nothing is read a level of 0
        // without the updated mark can only mean it was left alone.
        path->sinRSSIMf = 0;
        path->blnRSSIMajMf = false;
        // True for a hub of another role as well: nothing is asked, nothing is recorded, and the
        // result is still success. A caller cannot tell from it that levels were read.
        EXPECT_TRUE(Read(row.equipment(), {path}));
        const QStringList calls = DeviceCalls();
        if (row.call) {
            ASSERT_FALSE(calls.isEmpty());
            EXPECT_EQ(calls.first(), QLatin1String(row.call));
        } else {
            EXPECT_TRUE(calls.isEmpty());
        }
        EXPECT_EQ(path->blnRSSIMajMf, row.read);
        EXPECT_EQ(path->sinRSSIMf, row.read ? 173.0f : 0.0f);
        EXPECT_EQ(errors.Count(), 0);
    }
}

// No start equipment means direct reading, one request per path in list order. The pump is sent
// with its relay as the path, but when the mill is itself the target its path is empty, because a
// relay does not count as a step towards itself.
TEST_F(RSSIReading, EachDeviceIsAskedDirectlyByTheDriverOfItsFamily)
{
    const auto church = Device(kChurch, 1);
    const auto coldRoom = Device(kColdRoom, 2);
    const auto pump = Device(kPump, 3);
    const QList<CheminReseauRef> paths = {Path(church), Path(coldRoom), Path(pump, {mill}),
                                          Path(nullptr, {mill})};
    EXPECT_TRUE(Read(nullptr, paths));
    EXPECT_EQ(DeviceCalls(),
              (QStringList{"Rivlo.GetRSSI " + kChurch + "|", "Calden.GetRSSI " + kColdRoom + "|",
                           "Presko.GetRSSI " + kPump + "|01" + kMill, "Vocan.GetRSSI " + kMill + "|"}));
    QStringList levels;
    for (const auto& path : paths)
        levels.append(Level(path));
    EXPECT_EQ(levels, (QStringList{"184 updated dated changed", "177 updated dated changed",
                                   "166 updated dated changed", "hop 192 updated dated changed"}));
    EXPECT_EQ(church->sinRSSI, 184.0f);
    EXPECT_TRUE(Records(errors).isEmpty());
    // Paths + 3 steps; for each path a step, the message with its address, and a step after the read.
    EXPECT_EQ(record->ranges, QList<qint32>{7});
    EXPECT_EQ(record->renames, (QStringList{"Read RSSI\r\n" + kChurch, "Read RSSI\r\n" + kColdRoom,
                                            "Read RSSI\r\n" + kPump, "Read RSSI\r\n" + kMill}));
    EXPECT_EQ(record->steps, 8);
    EXPECT_TRUE(record->ended);
}

// The path text begins at the start relay, which is included, and the count is adapted: from
// bridge on mill, bridge, tower it is "02" with bridge and tower. No start equipment, or one that
// is not on the path, gives the full text.
TEST_F(RSSIReading, TheRepeaterPathStartsAtTheStartEquipment)
{
    const auto tank = Device(kTank, 1);
    const auto oven = Device(kOven, 2);
    const QString all = "03" + kMill + kBridge + kTower;
    const struct
    {
        const char* what;
        bool useRepeaters;
        ObjectRef start;
        CheminReseauRef path;
        QString pathText; // from the start equipment
        QString sent;     // with the request
    } rows[] = {
        {"from the parent", true, nullptr, Path(tank, {mill, bridge, tower}), all, all},
        {"from level 2 of three", true, bridge, Path(tank, {mill, bridge, tower}), "02" + kBridge + kTower,
         "02" + kBridge + kTower},
        {"from the last relay", true, tower, Path(tank, {mill, bridge, tower}), "01" + kTower, "01" + kTower},
        {"from a device not on the path", true, Relay(QStringLiteral("00153C0003FF"), 70),
         Path(tank, {mill, bridge, tower}), all, all},
        {"no relay", true, nullptr, Path(oven), QString(), QString()},
        {"relays off", false, nullptr, Path(tank, {mill, bridge, tower}), all, QString()},
        {"relays off from level 2", false, bridge, Path(tank, {mill, bridge, tower}), "02" + kBridge + kTower,
         QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The text does not depend on the relay setting, which acts only when the request is sent.
        // The last row shows it: the setting is still off from the row before, and the path from
        // level 2 comes out in full all the same.
        EXPECT_EQ(mdlVyxCom::GetCheminRepeteurPathFrom(row.start, row.path), row.pathText);
        mdlFunctions::UseRepeaters = row.useRepeaters;
        link->requests.clear();
        testsupport::FakeProgressTreatment rowTreatment;
        colErreurs rowErrors;
        mdlVyxCom::ReadEquipementRSSIValues(rowTreatment, row.start, Paths({row.path}), rowErrors);
        // The modules' families do not need the internal level, so no read of it comes first and
        // the single request is the one whose path is checked.
        ASSERT_EQ(link->requests.size(), 1);
        EXPECT_EQ(link->requests.first().path, row.sent);
    }
}

TEST_F(RSSIReading, AFailedDeviceStoresNoLevelAndTheNextPathIsRead)
{
    const auto church = Device(kChurch, 1);
    const auto coldRoom = Device(kColdRoom, 2);
    // An earlier level, so that the 0 found after the failure proves the old value was overwritten
    // and not just never set.
    church->sinRSSI = 120;
    // Must succeed, or the device would answer and the rest of the test would check nothing. One
    // silent device makes the result false but does not keep the cold room from being read.
    ASSERT_TRUE(field->SetSilent(kChurch, true));
    const QList<CheminReseauRef> paths = {Path(church), Path(coldRoom)};
    EXPECT_FALSE(Read(nullptr, paths));
    const QList<Record> records = Records(errors);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).number, 666);
    // The driver's failure in the language's words, as every other path shows it.
    EXPECT_EQ(records.at(0).description,
              QStringLiteral("Device is not responding or weak connection for \"Module 01\""));
    EXPECT_EQ(records.at(0).module, QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(records.at(0).procedure, QStringLiteral("GetRSSI('") + kChurch + "', '')");
    EXPECT_EQ(Level(paths.at(0)), QStringLiteral("0 updated dated changed"));
    EXPECT_EQ(church->sinRSSI, 0.0f);
    EXPECT_EQ(Level(paths.at(1)), QStringLiteral("177 updated dated changed"));
}

TEST_F(RSSIReading, TheFirstNumberOfTheDevicesAnswerIsItsLevel)
{
    // The first number wins: 42 is taken and the 7 behind it ignored. A number without a valid
    // level, 0 or 255, is stored as level 0 with the updated mark. Text without a number stores
    // nothing, so the mark stays off and tells the two zeros apart.
    const struct
    {
        const char* answer;
        bool stored;
        float level;
    } rows[] = {
        {"level 42 dBm, 7 tries", true, 42},
        {"<RSSI Value=\"99\" />", true, 99},
        {"255", true, 0},
        {"0", true, 0},
        {"none", false, 0},
        {"", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        // Returning false for other addresses leaves the cold room to the demo field, whose 177
        // shows that the next path is unaffected.
        link->answerWhen = [&row](const drivers::DeviceRequest& request, QString& answer) {
            if (request.address != kChurch) return false;
            answer = QLatin1String(row.answer);
            return true;
        };
        const auto church = Device(kChurch, 1);
        const auto coldRoom = Device(kColdRoom, 2);
        const QList<CheminReseauRef> paths = {Path(church), Path(coldRoom)};
        colErreurs rowErrors;
        testsupport::FakeProgressTreatment rowTreatment;
        // True even for an answer without a number. The failure shows in the error record and in
        // the missing updated mark, not in the result.
        EXPECT_EQ(mdlVyxCom::ReadEquipementRSSIValues(rowTreatment, nullptr, Paths(paths), rowErrors), true);
        EXPECT_EQ(paths.at(0)->blnRSSIMajMf, row.stored);
        EXPECT_EQ(paths.at(0)->sinRSSIMf, row.level);
        const QList<Record> records = Records(rowErrors);
        if (row.stored) {
            EXPECT_TRUE(records.isEmpty());
        } else {
            ASSERT_EQ(records.size(), 1);
            EXPECT_EQ(records.at(0).number, 666);
            EXPECT_EQ(
                records.at(0).description,
                QStringLiteral("Incorrect RSSI XML string format: '%1'! ").arg(QLatin1String(row.answer)));
            EXPECT_EQ(records.at(0).procedure,
                      QStringLiteral(
                          "ReadEquipementRSSIValues, mdlFunctions.getFirstNumberOccurenceFromString(...)"));
        }
        // The next path is read all the same.
        EXPECT_EQ(paths.at(1)->sinRSSIMf, 177.0f);
    }
}

TEST_F(RSSIReading, TheInternalLevelIsReadFirstWhereTheFamilyAsksForIt)
{
    // A temperature module whose family needs it, one whose internal level is known, a repeater
    // whose family needs it (a repeater reads none), and a pulse meter with no frame engine.
    const auto coldRoom = Device(kColdRoom, 1, true);
    // The same address as the first module, so the field gives both the same level. They differ in
    // whether the internal level is already known, which saves the second one the extra request.
    const auto boiler = Device(kColdRoom, 2, true);
    boiler->blnIntRSSIMaj = true;
    boiler->sinInterRSSI = 90;
    const auto needy = Relay(kMill, 3, true);
    const auto church = Device(kChurch, 4, true);
    const QList<CheminReseauRef> paths = {Path(coldRoom), Path(boiler), Path(nullptr, {needy}), Path(church)};
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    EXPECT_FALSE(Read(nullptr, paths));
    EXPECT_EQ(DeviceCalls(),
              (QStringList{"Calden.GetInternalRSSI " + kColdRoom + "|", "Calden.GetRSSI " + kColdRoom + "|",
                           "Calden.GetRSSI " + kColdRoom + "|", "Vocan.GetRSSI " + kMill + "|"}));
    // The internal level lands on the module and marks it as known, so a later reading need not
    // ask again. It only makes the measured level valid: the path stores 177 as received, not a
    // sum or difference with 168.
    EXPECT_EQ(coldRoom->sinInterRSSI, 168.0f);
    EXPECT_TRUE(coldRoom->blnIntRSSIMaj);
    EXPECT_FALSE(coldRoom->strDateRSSIMAJ.isEmpty());
    EXPECT_TRUE(coldRoom->blnHasChanged);
    EXPECT_EQ(Level(paths.at(0)), QStringLiteral("177 updated dated changed"));
    EXPECT_EQ(Level(paths.at(1)), QStringLiteral("177 updated dated changed"));
    // The repeater's internal level was never read: its level is not valid.
    EXPECT_EQ(Level(paths.at(2)), QStringLiteral("hop 0 updated dated changed"));
    EXPECT_FALSE(needy->blnIntRSSIMaj);
    // The pulse meter's internal level cannot be asked: recorded, no level, nothing more sent.
    const QList<Record> records = Records(errors);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).number, 666);
    EXPECT_EQ(records.at(0).description, QStringLiteral("No frame engine is installed Module 01"));
    EXPECT_EQ(records.at(0).procedure, QStringLiteral("GetFlowMeterInternalRSSI('") + kChurch + "', '')");
    EXPECT_EQ(Level(paths.at(3)), QStringLiteral("0 updated dated changed"));
    // 200 ms before each device, 2 s after an internal level read.
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 4 * 200 + 2000);
    // Steps: paths + 3 at most; each path two, the internal read or the reader without one a third.
    EXPECT_EQ(record->steps, 3 + 2 + 3 + 2);
}

TEST_F(RSSIReading, MaintenanceUnknownTypesAndFamiliesWithoutTheFlag)
{
    // A path through a relay in maintenance from the start on is left out with its record.
    const auto pump = Device(kPump, 1);
    InMaintenance(*mill);
    const auto unknown = Device(QStringLiteral("00FF2A100099"), 2);
    link->answerWhen = [](const drivers::DeviceRequest& request, QString& answer) {
        if (request.address != QLatin1String("00FF2A100099")) return false;
        answer = QStringLiteral("<RSSI Value=\"88\" />");
        return true;
    };
    const QList<CheminReseauRef> paths = {Path(pump, {mill}), Path(unknown)};
    EXPECT_FALSE(Read(nullptr, paths));
    QList<Record> records = Records(errors);
    ASSERT_EQ(records.size(), 1);
    // The concentrator's reading gives the same text with number 0; the direct reading keeps 7014.
    // Code that looks at the number must know which of the two ways was taken.
    EXPECT_EQ(records.at(0).number, 7014);
    EXPECT_EQ(records.at(0).description, QStringLiteral("Impossible to read device RSSI level!"));
    EXPECT_EQ(records.at(0).procedure, QStringLiteral("ReadEquipementRSSIValues"));
    EXPECT_EQ(Level(paths.at(0)), QStringLiteral("0 - - unchanged"));
    // A type the program does not know is told and read as a pulse meter.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Unknown end-point type detected. Will be considered as Rivlo.")});
    EXPECT_EQ(DeviceCalls(), QStringList{QStringLiteral("Rivlo.GetRSSI 00FF2A100099|")});
    EXPECT_EQ(paths.at(1)->sinRSSIMf, 88.0f);

    // A family without the flag ends the reading with a run-time record; the paths after it wait.
    errors.RemoveAll();
    link->requests.clear();
    const auto bare = Module(kChurch, 3);
    // The parameter collection exists but lacks RSSICONST. Nothing has been sent when this is
    // noticed, and unlike a silent device it stops the paths behind it too, so the request list
    // stays empty while the window is still closed.
    bare->FamilleHardware = FamilyWith<clsFamilleModFinaux>(QVariant());
    const auto after = Device(kColdRoom, 4, true);
    std::shared_ptr<testsupport::Treatment> second = std::make_shared<testsupport::Treatment>();
    testsupport::FakeProgressTreatment secondTreatment{second};
    EXPECT_FALSE(mdlVyxCom::ReadEquipementRSSIValues(secondTreatment, nullptr,
                                                     Paths({Path(bare), Path(after)}), errors));
    records = Records(errors);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).number, 91);
    EXPECT_EQ(records.at(0).module, QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(records.at(0).procedure, QStringLiteral("ReadEquipementRSSIValues"));
    EXPECT_TRUE(link->requests.isEmpty());
    EXPECT_TRUE(second->ended);
}

TEST_F(RSSIReading, StoringAndConvertingFollowTheFamilyAndThePathsEnd)
{
    // Levels from 1 to 254 are kept; 0, 255, negative numbers and 256 or more become 0. With the
    // flag on, 75 needs an internal level other than zero: 0 gives 0, 40 gives 75 unchanged.
    const struct
    {
        qint32 raw;
        bool rssiConst;
        float interRSSI;
        float level;
    } rows[] = {
        {75, false, 0, 75}, {255, false, 0, 0},   {0, false, 0, 0}, {-3, false, 0, 0},  {256, false, 0, 0},
        {1, false, 0, 1},   {254, false, 0, 254}, {75, true, 0, 0}, {75, true, 40, 75}, {255, true, 40, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.raw);
        const auto module = Device(kSchool, 1, row.rssiConst);
        module->sinInterRSSI = row.interRSSI;
        EXPECT_EQ(mdlVyxCom::ConvertRSSIValue(row.raw, module), row.level);
        // A relay that is an end module takes the level of the hop.
        const auto relayModule = Device(kPlant, 2, row.rssiConst);
        relayModule->sinInterRSSI = row.interRSSI;
        // There is no end module, so the second hop is the end. Storing sets that hop and the
        // module it holds, and leaves the bridge before it without an updated mark.
        const auto path = Path(nullptr, {bridge, relayModule});
        mdlVyxCom::StoreRSSIValue(row.raw, path);
        EXPECT_EQ(Level(path), QStringLiteral("hop %1 updated dated changed").arg(double(row.level)));
        EXPECT_EQ(relayModule->sinRSSI, row.level);
        EXPECT_TRUE(relayModule->blnHasChanged);
        EXPECT_EQ(path->CheminRepeteurs->ItemAt(1)->blnRSSiMAJ, false);
    }
    // No equipment, a gateway, and a module that got no family here give 0 without an error,
    // whereas the direct reading stops on a family that lacks the flag.
    EXPECT_EQ(mdlVyxCom::ConvertRSSIValue(75, nullptr), 0.0f);
    EXPECT_EQ(mdlVyxCom::ConvertRSSIValue(75, north), 0.0f);
    const auto bare = Module(kSchool, 3);
    EXPECT_EQ(mdlVyxCom::ConvertRSSIValue(75, bare), 0.0f);
    // A hub at the end, through either face.
    const auto hub = HubOfRole(kRelayHub, 0, 5);
    // The number must come out the same whether the hub or its face is passed, so the conversion
    // has to find the family from the face. The local variable keeps the hub alive for that.
    EXPECT_EQ(mdlVyxCom::ConvertRSSIValue(163, hub), 163.0f);
    EXPECT_EQ(mdlVyxCom::ConvertRSSIValue(163, hub->Equipement()), 163.0f);
}

TEST_F(RSSIReading, APathIsFoundByItsEndOrByItsLastHop)
{
    const auto school = Device(kSchool, 1);
    const auto plant = Device(kPlant, 2);
    const auto first = Path(school);
    const auto second = Path(school);
    const auto relayEnd = Path(nullptr, {bridge});
    const auto throughBridge = Path(plant, {bridge});
    const auto paths = Paths({throughBridge, first, second, relayEnd});
    // With two paths to the same end the earlier one is returned.
    EXPECT_EQ(mdlVyxCom::FindCheminByEquipement(school, paths), first);
    // The first path in the list also has the bridge as its last hop, but it ends in a module and
    // is passed over. The last hop counts only where a path has no end module.
    EXPECT_EQ(mdlVyxCom::FindCheminByEquipement(bridge, paths), relayEnd);
    EXPECT_EQ(mdlVyxCom::FindCheminByEquipement(plant, paths), throughBridge);
    // A hub keeps the letter case of its address, and the comparison counts it.
    const auto hub = HubOfRole(kRelayHub, 0, 5);
    const auto hubPath = Path(hub);
    const auto withHub = Paths({hubPath});
    EXPECT_EQ(mdlVyxCom::FindCheminByEquipement(hub->Equipement(), withHub), hubPath);
    EXPECT_EQ(mdlVyxCom::FindCheminByEquipement(HubOfRole(kRelayHub.toLower(), 0, 5), withHub), nullptr);
    EXPECT_EQ(mdlVyxCom::FindCheminByEquipement(Device(kCellar, 9), paths), nullptr);
    // A missing collection gives no path, the same result as a device that is not found.
    EXPECT_EQ(mdlVyxCom::FindCheminByEquipement(school, nullptr), nullptr);
}

TEST_F(RSSIReading, TheInformationLogTellsEachAttemptAndEachDirectRead)
{
    mdlLog::blnInfoLog = true;
    // Lines left by an earlier run could match the expected ones, so the file has to start afresh.
    QFile::remove(mdlLog::LogFilePath());
    EXPECT_TRUE(Read(north, {Path(Device(kSchool, 1))}));
    EXPECT_TRUE(Read(nullptr, {Path(Device(kChurch, 2))}));
    QFile file(mdlLog::LogFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(file.readAll());
    const QStringList expected = {
        "---- basicReadRSSIValuesFromConcentrateur ----",
        "MyConcentrateur.strAdresseRadio   : " + kGatewayNorth,
        "ModulesString                     : " + kSchool,
        "getPathCheminRepeteur             : ",
        "RSSIValuesString                  : ",
        "sError                            : ",
        "RSSIValuesString                  : C4",
        "sError                            : ",
        "bSucces                           : True",
        "--- ReadEquipementRSSIValues ----",
        "SubModule is NOT Rivlo",
        "equipement.strAdresseRadio        : " + kChurch,
        "path                              : ",
        "Value                             : <RSSI Value='184' />",
        "sError                            : ",
    };
    // Each search starts behind the previous match, so the order of the lines counts and other
    // lines may stand between them. Repeated labels need this: the values are logged empty before
    // the call and as C4 after it, and both must be found in turn.
    qsizetype from = 0;
    for (const QString& line : expected) {
        const qsizetype at = log.indexOf(line, from);
        EXPECT_GE(at, 0) << line.toStdString();
        // A line that is not found leaves the position where it was, so one missing line is
        // reported by itself and does not make the lines after it fail too.
        if (at >= 0) from = at + line.size();
    }
}

} // namespace
} // namespace radiotest
