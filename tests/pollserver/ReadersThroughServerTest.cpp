/*
 * Follows module readings from the readers through the factory to the stored results, first with
 * the server program, then with a scripted server that misbehaves on purpose. A family's factory
 * is put in its slot, readers asked for a read register with it and return kPending, and StartPoll
 * runs the pass. Each answer reaches its reader by event, then the reader's poll master, whose
 * onResult stores it. The master therefore has to be set before StartPoll. At the end the readers
 * release their poll objects before the factory is dropped.
 */
#include "ScriptedPassServer.h"
#include "ServerFixture.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/DatabaseCheminRepeteurs.h"
#include "database/DatabaseFixture.h"
#include "database/DatabaseModuleFinalWriter.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "drivers/Calden.h"
#include "drivers/Datrix.h"
#include "drivers/Presko.h"
#include "drivers/Rivlo.h"
#include "drivers/Vasko.h"
#include "model/clsModuleFinal.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/EndModuleReader.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsLorvane.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsRivlo.h"
#include "radio/clsVasko.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "support/BuildPaths.h"
#include "support/FakeMainWindowPort.h"
#include "support/FakePollMaster.h"
#include "support/FakeProgressDisplay.h"
#include "support/ReaderSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace globals = mdlGlobalVars;
using globals::PollFamily;

namespace pstest {
namespace {

// The readers of the demo network's stored modules, their reads handed to the server program.
class ReadersThroughServer : public dbtest::DatabaseTest, protected testsupport::ReaderSupport
{
protected:
    // Builds the surroundings from the bottom up: database and language, configuration files,
    // field and drivers, the network loaded from the opened database, the modem's port, and last
    // the server program the factories connect to.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        // Communication and polling state is global to the process, so whatever an earlier test
        // left is cleared before anything is opened.
        mdlVyxCom::ResetState();
        globals::ResetState();
        for (int i = 0; i < clsLorvane::kFamilyCount; ++i) {
            // One file per family. QFile::copy does not overwrite, so the assertion also fails if
            // the install folder already holds a file of that name; mkpath does no harm when
            // repeated.
            const QString file = clsLorvane::ConfigurationFile(clsLorvane::Family(i));
            QDir().mkpath(mdlMain::GetInstallFolder());
            ASSERT_TRUE(QFile::copy(testsupport::installDir() + QLatin1Char('/') + file,
                                    mdlMain::GetInstallFolder() + QLatin1Char('/') + file));
        }
        field = testsupport::installDemoField();
        CreateLorvane(field);
        ASSERT_TRUE(Open());
        colErreurs errors;
        ASSERT_TRUE(testsupport::loadDemoNetwork(errors)) << errors.GetString().toStdString();
        QString message;
        ASSERT_TRUE(mdlVyxCom::OpenCom(1, message, 0, 2000, true, errors)) << message.toStdString();
        ASSERT_TRUE(InstallServerProgram());
        ASSERT_TRUE(RegisterServerProgram());
    }
    void TearDown() override
    {
        // Emptying the slots drops the factories' connections, which is what lets the servers end.
        // The wait follows, and only then are the drivers and the field's state released, so no
        // server is still calling them.
        globals::ResetState();
        // An EXPECT and not an ASSERT, so that the rest of the clean-up runs even if a server
        // lingers.
        EXPECT_TRUE(WaitUntil([] { return pollclient::RunningServers() == 0; }));
        ReleaseLorvane();
        mdlVyxCom::ResetState();
        mdlFunctions::ReleaseGlobalCollections();
        DatabaseTest::TearDown();
    }

    // The temperature family's factory, made of the scripted server once it listens.
    static std::shared_ptr<pollclient::RemoteObjectFactory> CaldenFactoryOf(ScriptedPassServer& server,
                                                                            vb::Err& err)
    {
        server.start();
        // Blocks until the scripted server accepts connections; a creation attempted earlier could
        // find nobody listening.
        server.listening.acquire();
        auto factory = std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(CreateObjectFactory(&err));
        // The readers find their factory through this slot, so it has to be filled before a read
        // is requested. On failure it holds null, and the caller's assertion reports err.
        globals::objPollFactory(PollFamily::Calden) = factory;
        return factory;
    }

    // A reader as the table below takes it, behind the readers' base.
    template <typename Reader> static std::unique_ptr<EndModuleReader> AnyReader(const QString& address)
    {
        // Turns a pointer to one reader class into a pointer to the common base, which gives all
        // the instantiations one signature that fits a table column.
        return MakeReader<Reader>(address);
    }

    std::shared_ptr<drivers::RadioField> field;
    // Declared before the seam that points to it. Members are destroyed in reverse order, so the
    // seam is undone while the creator still exists; the path source and the writer below follow
    // the same pattern.
    pollclient::PollServerCreator creator;
    testsupport::InstalledSeam<ObjectFactoryCreator> installedCreator{&creator};
    DatabaseCheminRepeteurs paths;
    DatabaseModuleFinalWriter writer;
    testsupport::InstalledSeam<CheminRepeteursSource> installedPaths{&paths};
    testsupport::InstalledSeam<ModuleFinalWriter> installedWriter{&writer};
    testsupport::FakeMainWindowPort mainWindow;
    testsupport::FakeProgressDisplay progress;
};

// The seven rows cover six slots, the pulse meters having two rows: one with two inputs and one
// with four.
struct ReaderCase
{
    const char* what;
    // Called twice in each case, once for a reader read directly and once for the polled one, so
    // neither sees values held by the other.
    std::unique_ptr<EndModuleReader> (*make)(const QString&);
    QString address;
    PollFamily family;
    // the driver the family's panel hands to StartPoll, and the modem for the pulse meters
    std::function<Lorvane::FamilyDriver*()> driver;
    bool withModem;
    // the rows the reading adds to the module's results
    QStringList stored;
};

} // namespace

// The expected channels come from a synchronous read of the same module, while the expected rows
// are written out in the table. The polled answer is thus checked both against the direct way and
// against fixed values.
TEST_F(ReadersThroughServer, AReadIsPendingThenItsAnswerComesByEventAndIsStored)
{
    const ReaderCase cases[] = {
        {"0-5 V",
         &ReadersThroughServer::AnyReader<clsPresko05>,
         QStringLiteral("00222A100003"),
         PollFamily::Presko05,
         [] { return gLorvane().Sense().get(); },
         false,
         {"A=3.4"}},
        {"4-20 mA",
         &ReadersThroughServer::AnyReader<clsPresko420>,
         QStringLiteral("00232A100004"),
         PollFamily::Presko420,
         [] { return gLorvane().Sense().get(); },
         false,
         {"A=12.97"}},
        {"temperature",
         &ReadersThroughServer::AnyReader<clsCalden>,
         QStringLiteral("00192A100002"),
         PollFamily::Calden,
         [] { return gLorvane().Therm().get(); },
         false,
         {"A=5.8", "B=4.2"}},
        {"tank",
         &ReadersThroughServer::AnyReader<clsVasko>,
         QStringLiteral("003A2A100006"),
         PollFamily::Vasko,
         [] { return gLorvane().Tank().get(); },
         false,
         {"A=79.9"}},
        {"data logger",
         &ReadersThroughServer::AnyReader<clsDatrix>,
         QStringLiteral("001E2A100005"),
         PollFamily::Datrix,
         [] { return gLorvane().Log().get(); },
         false,
         {"A=L_9A"}},
        {"pulse meter, two inputs",
         &ReadersThroughServer::AnyReader<clsRivlo>,
         QStringLiteral("00162A100001"),
         PollFamily::Rivlo,
         [] { return gLorvane().Flow().get(); },
         true,
         {"A=124041", "B=9216"}},
        {"pulse meter, four inputs",
         &ReadersThroughServer::AnyReader<clsRivlo>,
         QStringLiteral("00302A100009"),
         PollFamily::Rivlo,
         [] { return gLorvane().Flow().get(); },
         true,
         {"A=1002586", "B=78872", "C=5508", "D=12"}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the slots and the error collections, so the count of zero errors at the end of a
        // case concerns that case alone.
        globals::ResetState();
        vb::Err err;
        auto factory = std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(CreateObjectFactory(&err));
        ASSERT_TRUE(factory) << err.description.toStdString();
        globals::objPollFactory(c.family) = factory;

        // what a synchronous read of the same module gives at the same time
        const std::unique_ptr<EndModuleReader> direct = c.make(c.address);
        ASSERT_EQ(direct->ReadDataFromEquipement(nullptr, false), QString());
        const QStringList expected = Channels(direct->SensorList());
        // Without this, two empty channel lists would compare as equal and the case would prove
        // nothing.
        ASSERT_FALSE(expected.isEmpty());

        const std::unique_ptr<EndModuleReader> reader = c.make(c.address);
        // Taken before the poll so that the new rows can be cut off afterwards: with 2 rows before
        // and 3 after, mid(2) leaves the one that was added.
        const QStringList before = Stored(reader->ModuleFinal());
        // The second argument selects the polled way. kPending says that the module is registered
        // with the factory and that its values are still to come.
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        // the monitoring object stores the reading once it is told, as the panels' objects do
        testsupport::FakePollMaster master;
        QStringList told;
        // Runs while the pass is delivering the answer. The channels are copied at that moment,
        // which shows that the reader already holds its values when its master is told.
        master.onResult = [&] {
            told = Channels(reader->SensorList());
            EXPECT_TRUE(mdlDatabaseFunctions::SaveDeviceResultsToDB(reader.get()));
        };
        reader->setPollMaster(&master);
        factory->StartPoll(c.driver(), c.withModem ? gLorvane().Port().get() : nullptr);
        ASSERT_TRUE(WaitUntil([&] { return factory->PassesEnded() == 1; }));

        // A list with one empty string is one notification without an error; an empty list would
        // mean the master was never told.
        EXPECT_EQ(master.results, QStringList{QString()});
        EXPECT_EQ(told, expected);
        const QStringList stored = Stored(reader->ModuleFinal());
        EXPECT_EQ(stored.mid(before.size()), c.stored) << "the answer is stored as results";
        EXPECT_EQ(globals::colPollErreurs(c.family).Count(), 0);
        reader->ReleasePollObject();
    }
}

// One failure takes two ways: the master is told the text in the program's language, and the
// family's error collection gets a record.
TEST_F(ReadersThroughServer, AModuleThatDoesNotAnswerReachesItsReaderAsAPollError)
{
    vb::Err err;
    auto factory = std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(CreateObjectFactory(&err));
    ASSERT_TRUE(factory);
    globals::objPollFactory(PollFamily::Calden) = factory;
    const QString address = QStringLiteral("00192A100002");
    const std::unique_ptr<EndModuleReader> reader = MakeReader<clsCalden>(address);
    ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
    testsupport::FakePollMaster master;
    reader->setPollMaster(&master);
    // Silenced only once the read is pending, so the failure can come from nowhere but the pass.
    ASSERT_TRUE(field->SetSilent(address, true));
    factory->StartPoll(gLorvane().Therm().get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return factory->PassesEnded() == 1; }));
    EXPECT_EQ(master.results, QStringList{mdlResources::GetResString(20022)})
        << "the time-out in the language's words";
    const colErreurs& errors = globals::colPollErreurs(PollFamily::Calden);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 123);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("m_objPoll_PollingError"));
    reader->ReleasePollObject();
}

} // namespace pstest

namespace pstest {
namespace {

// One script and its expected effects. `readings` and `heard` have one entry per module, in the
// order in which the test asks for them: the cold room, then the boiler room.
struct RefusedCase
{
    const char* what;
    QList<ScriptedEvent> events;
    QList<int> readings;        // stored of each module
    QList<QStringList> heard;   // what each module's monitoring object was told
    QString firstRefused;       // the address the pass's one record names first, if any
    int refusals = 0;           // the answers that record counts
    // Left empty where the value is not checked, as in the poll call rows whose answer is the
    // field's own.
    QString firstModuleHolds{}; // the first input the first module's reader holds at the end
};

// A faulty server that makes up an address for every answer it sends.
QList<ScriptedEvent> Flood(int count, const QString& value)
{
    QList<ScriptedEvent> events;
    // Writes i as eight hexadecimal digits after 00FF: 0 gives 00FF00000000 and 999 gives
    // 00FF000003E7. No address repeats, so each event counts as one more refusal.
    for (int i = 0; i < count; ++i)
        events.append({0, true, value, QStringLiteral("00FF%1").arg(i, 8, 16, QLatin1Char('0')).toUpper()});
    return events;
}

// A poll call of the module's driver, whose answer is the event's value.
ScriptedEvent polled(int module, const QString& address = QString(), bool afterThePass = false,
                     bool earlierPass = false)
{
    // Filled by position, with an empty value because the answer will come from the driver call.
    // The false before earlierPass is the field that another test sets to raise an event under an
    // unknown poll id.
    ScriptedEvent event{module, true, QString(), address, afterThePass, false, earlierPass};
    event.polled = true;
    return event;
}

// A poll call sent ahead of the answers of those before it.
ScriptedEvent ahead(int module, const QString& address = QString())
{
    ScriptedEvent event = polled(module, address);
    event.ahead = true;
    return event;
}

} // namespace

// A faulty server's answers, two temperature modules asked: whatever more comes for a module (a
// second answer, an error after its answer, an answer once the pass has ended, an answer of the
// pass before), or for a module the pass did not ask, reaches no reader: at most one reading a
// module is stored, the module's monitoring object hears of its first answer of this pass only,
// and one record a pass names the first refused answer and counts them all.
TEST_F(ReadersThroughServer, AnswersThePassDidNotAskForAreRefusedWithOneRecordAPass)
{
    const QString coldRoom = QStringLiteral("00192A100002");
    const QString boilerRoom = QStringLiteral("00062A100008");
    const QString cellar = QStringLiteral("00282A10000B");
    const QString first = QStringLiteral("<Temperature Temp0='4.5' Temp1='-2.0' />");
    const QString second = QStringLiteral("<Temperature Temp0='9.5' Temp1='1.0' />");
    const QString failed = QStringLiteral("radio communication error");
    // One notification without an error, the most a module's master should hear in a pass however
    // many answers are sent.
    const QStringList told{QString()};
    const int flooded = 1000;
    // The first scripted row and the first row that opens with a poll call must be the faultless
    // ones, because they set the row counts by which later rows are measured. Where an answer goes
    // out under the cellar's address, the first module gets none: 0 readings and nothing heard.
    const RefusedCase cases[] = {
        {"one answer each", {{0, true, first}, {1, true, first}}, {1, 1}, {told, told}, {}, 0, "A=4.5"},
        {"twice for one module",
         {{0, true, first}, {0, true, second}, {1, true, first}},
         {1, 1},
         {told, told},
         coldRoom,
         1,
         "A=4.5"},
        {"for a module not asked",
         {{0, true, first, cellar}, {1, true, first}},
         {0, 1},
         {{}, told},
         cellar,
         1},
        {"after the pass has ended",
         {{0, true, first}, {1, true, first}, {0, true, second, QString(), true}},
         {1, 1},
         {told, told},
         coldRoom,
         1,
         "A=4.5"},
        {"an answer, then an error",
         {{0, true, first}, {0, false, failed}, {1, true, first}},
         {1, 1},
         {told, told},
         coldRoom,
         1},
        {"three times for one module",
         {{0, true, first}, {0, true, second}, {0, false, failed}, {1, true, first}},
         {1, 1},
         {told, told},
         coldRoom,
         2},
        {"replayed from the pass before, then this pass's",
         {{0, true, first, QString(), false, false, true}, {0, true, second}, {1, true, first}},
         {1, 1},
         {told, told},
         coldRoom,
         1,
         "A=9.5"},
        // the same faults in poll calls, which carry the event with the driver's call
        {"a poll call each", {polled(0), polled(1)}, {1, 1}, {told, told}, {}, 0},
        {"a poll call twice for one module",
         {polled(0), polled(0), polled(1)},
         {1, 1},
         {told, told},
         coldRoom,
         1},
        {"a poll call for a module not asked", {polled(0, cellar), polled(1)}, {0, 1}, {{}, told}, cellar, 1},
        {"a poll call after the pass has ended",
         {polled(0), polled(1), polled(0, QString(), true)},
         {1, 1},
         {told, told},
         coldRoom,
         1},
        {"a poll call of the pass before, then this pass's answer",
         {polled(0, QString(), false, true), {0, true, second}, polled(1)},
         {1, 1},
         {told, told},
         coldRoom,
         1,
         "A=9.5"},
        // and poll calls sent ahead of the answers of those before them
        {"poll calls ahead, one each", {ahead(0), ahead(1)}, {1, 1}, {told, told}, {}, 0},
        {"poll calls ahead, twice for one module",
         {ahead(0), ahead(0), ahead(1)},
         {1, 1},
         {told, told},
         coldRoom,
         1},
        {"a poll call ahead for a module not asked",
         {ahead(0, cellar), ahead(1)},
         {0, 1},
         {{}, told},
         cellar,
         1},
        {"a flood under addresses never given",
         Flood(flooded, first) + QList<ScriptedEvent>{{0, true, second}, {1, true, first}},
         {1, 1},
         {told, told},
         QStringLiteral("00FF00000000"),
         flooded,
         "A=9.5"},
    };
    // The position in this list is the module number the scripts use.
    const QStringList modules{coldRoom, boilerRoom};
    // rows of a scripted reading, and of the field's own through a poll call
    QList<int> rowsOfAReading;
    // Kept apart from the scripted count because the field's own answer need not store the same
    // number of rows.
    QList<int> rowsOfAPolledReading;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Also empties the family's error collection, on which the "one record a pass" check
        // depends.
        globals::ResetState();
        ScriptedPassServer server(c.events);
        vb::Err err;
        auto factory = CaldenFactoryOf(server, err);
        ASSERT_TRUE(factory) << err.description.toStdString();
        std::vector<std::unique_ptr<EndModuleReader>> readers;
        std::vector<std::unique_ptr<testsupport::FakePollMaster>> masters;
        QList<int> before;
        for (const QString& address : modules) {
            readers.push_back(MakeReader<clsCalden>(address));
            EndModuleReader* reader = readers.back().get();
            before.append(Stored(reader->ModuleFinal()).size());
            ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
            masters.push_back(std::make_unique<testsupport::FakePollMaster>());
            // stored as the panels' monitoring objects store a reading
            masters.back()->onResult = [reader, master = masters.back().get()] {
                // An empty last result means success. After an error there is no reading to store.
                if (master->results.last().isEmpty()) {
                    EXPECT_TRUE(mdlDatabaseFunctions::SaveDeviceResultsToDB(reader));
                }
            };
            reader->setPollMaster(masters.back().get());
        }
        factory->StartPoll(gLorvane().Therm().get(), nullptr);
        // the script's last event acknowledged, and the pass's end read
        ASSERT_TRUE(WaitUntil([&] {
            return server.passesEnded.available() == 1 && factory->PassesEnded() == 1;
        })) << "the script ran";
        // Refusing an answer leaves the connection in use, unlike an event under an unknown poll
        // id, which loses the pass.
        EXPECT_FALSE(factory->IsLost());

        for (int m = 0; m < modules.size(); ++m) {
            SCOPED_TRACE(modules[m].toStdString());
            const int rows = Stored(readers[m]->ModuleFinal()).size() - before[m];
            // The kind of a case is read off its first event, so a case that mixes both kinds is
            // measured by the poll call counts if it opens with a poll call.
            QList<int>& rowsEach = c.events.first().polled ? rowsOfAPolledReading : rowsOfAReading;
            // Fills the measure once per module: in the first case the list has 0 entries at m = 0
            // and 1 entry at m = 1, so both are appended; in later cases it has 2 and is left
            // alone.
            if (rowsEach.size() <= m) {
                ASSERT_GT(rows, 0) << "the first case of each kind stores one reading of each module";
                rowsEach.append(rows);
            }
            // If a reading of this module stores 2 rows, 1 expected reading means 2 new rows and 0
            // means none. A second stored answer would show up as 4.
            EXPECT_EQ(rows, c.readings[m] * rowsEach[m]);
            EXPECT_EQ(masters[m]->results, c.heard[m]);
        }
        // Shows which of several answers the reader kept: A=4.5 is the first one, A=9.5 the one
        // that came after a refused replay or flood.
        if (!c.firstModuleHolds.isEmpty()) {
            EXPECT_EQ(Channels(readers[0]->SensorList()).value(0), c.firstModuleHolds);
        }
        const colErreurs& records = globals::colPollErreurs(PollFamily::Calden);
        ASSERT_EQ(records.Count(), c.refusals > 0 ? 1 : 0) << "one record a pass";
        if (c.refusals > 0) {
            const QString said = records.Item(1)->szDescription();
            // The address is filled in and %Reason% is left standing; the text before it is what
            // the record must begin with. The reason itself is not compared.
            const QString named =
                mdlResources::GetResString(41131, {QStringLiteral("%Address%")}, {c.firstRefused})
                    .section(QStringLiteral("%Reason%"), 0, 0);
            EXPECT_TRUE(said.startsWith(named)) << said.toStdString();
            // With an empty %First% this gives only the ending that follows the first refusal's
            // text.
            const QString counted = mdlResources::GetResString(
                41136, {QStringLiteral("%First%"), QStringLiteral("%Count%")}, {QString(), c.refusals});
            // The count is added from the second refusal on. A single refusal must not carry it,
            // so the comparison works both ways: true for 2 or 1000 refusals, false for 1.
            EXPECT_EQ(said.endsWith(counted), c.refusals > 1) << said.toStdString();
        }
        for (const auto& reader : readers)
            reader->ReleasePollObject();
        // The slot and the local pointer both own the factory. Both are dropped before the wait,
        // so the scripted server is not waited for while the client still holds the connection.
        globals::objPollFactory(PollFamily::Calden).reset();
        factory.reset();
        server.wait();
    }
}

// A server replaced after its pass: the old server's answer replayed into the new connection under
// its own pass's number is refused, and only the new pass's answer is stored.
TEST_F(ReadersThroughServer, APassReplayedFromAReplacedServerIsRefusedInTheNewConnection)
{
    const QString coldRoom = QStringLiteral("00192A100002");
    const QString first = QStringLiteral("<Temperature Temp0='4.5' Temp1='-2.0' />");
    const QString replayed = QStringLiteral("<Temperature Temp0='9.5' Temp1='1.0' />");
    const QString own = QStringLiteral("<Temperature Temp0='6.5' Temp1='0.5' />");
    // One pass through a server, its reading stored; the rows it stored, and the pass's number.
    const auto passThrough = [&](const QList<ScriptedEvent>& events, int& rows, qint32& pass) {
        globals::ResetState();
        ScriptedPassServer server(events);
        vb::Err err;
        auto factory = CaldenFactoryOf(server, err);
        ASSERT_TRUE(factory) << err.description.toStdString();
        const std::unique_ptr<EndModuleReader> reader = MakeReader<clsCalden>(coldRoom);
        const int before = Stored(reader->ModuleFinal()).size();
        ASSERT_EQ(reader->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        testsupport::FakePollMaster master;
        master.onResult = [&] {
            if (master.results.last().isEmpty()) {
                EXPECT_TRUE(mdlDatabaseFunctions::SaveDeviceResultsToDB(reader.get()));
            }
        };
        reader->setPollMaster(&master);
        factory->StartPoll(gLorvane().Therm().get(), nullptr);
        ASSERT_TRUE(
            WaitUntil([&] { return server.passesEnded.available() == 1 && factory->PassesEnded() == 1; }));
        EXPECT_EQ(master.results, QStringList{QString()});
        rows = Stored(reader->ModuleFinal()).size() - before;
        reader->ReleasePollObject();
        globals::objPollFactory(PollFamily::Calden).reset();
        factory.reset();
        server.wait();
        // Read after wait(), when the scripted server has finished and no longer changes the
        // number.
        pass = server.lastPass();
    };
    int rowsOfAReading = 0;
    qint32 lostPass = 0;
    // The first run gives both the measure of one stored reading and the pass number to be
    // replayed.
    passThrough({{0, true, first}}, rowsOfAReading, lostPass);
    ASSERT_GT(rowsOfAReading, 0);
    ASSERT_GT(lostPass, 0);

    int rows = 0;
    qint32 renewedPass = 0;
    ScriptedEvent replay{0, true, replayed};
    // The new server sends the old answer under the old number, ahead of its own answer, so a
    // client that took the first answer to arrive would store A=9.5.
    replay.passNumber = lostPass;
    passThrough({replay, {0, true, own}}, rows, renewedPass);
    // Numbers must not start over with a new connection; if they did, the replayed answer would
    // look like one of the current pass.
    EXPECT_NE(renewedPass, lostPass);
    EXPECT_EQ(rows, rowsOfAReading) << "the new pass's reading only";
    const std::unique_ptr<EndModuleReader> reader = MakeReader<clsCalden>(coldRoom);
    const QStringList stored = Stored(reader->ModuleFinal());
    EXPECT_FALSE(stored.contains(QStringLiteral("A=9.5"))) << "nothing of the replayed answer is stored";
    EXPECT_TRUE(stored.contains(QStringLiteral("A=6.5")));
    // The records are still those of the second run, because passThrough clears them at its start
    // and not at its end.
    const colErreurs& records = globals::colPollErreurs(PollFamily::Calden);
    ASSERT_EQ(records.Count(), 1);
    const QString said = records.Item(1)->szDescription();
    EXPECT_TRUE(said.contains(mdlResources::GetResString(
        41135, {QStringLiteral("%Pass%"), QStringLiteral("%Current%")}, {lostPass, renewedPass})))
        << said.toStdString();
}

} // namespace pstest

namespace pstest {

// A server that answers one module, then raises an event under a poll id the program never gave,
// is lost in that pass: the module it answered is known as answered, the other not.
TEST_F(ReadersThroughServer, APassLostAfterOneAnswerKnowsWhichModuleWasAnswered)
{
    const QString coldRoom = QStringLiteral("00192A100002");
    const QString boilerRoom = QStringLiteral("00062A100008");
    const QString reading = QStringLiteral("<Temperature Temp0='4.5' Temp1='-2.0' />");
    // The last true of the second event makes it use a poll id the client does not know. Its
    // address and value are otherwise ordinary, so the id alone loses the pass.
    ScriptedPassServer server({{0, true, reading}, {1, true, reading, QString(), false, true}});
    vb::Err err;
    auto factory = CaldenFactoryOf(server, err);
    ASSERT_TRUE(factory) << err.description.toStdString();
    std::vector<std::unique_ptr<EndModuleReader>> readers;
    testsupport::FakePollMaster master;
    for (const QString& address : {coldRoom, boilerRoom}) {
        readers.push_back(MakeReader<clsCalden>(address));
        ASSERT_EQ(readers.back()->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        readers.back()->setPollMaster(&master);
    }
    bool lost = false;
    // Signals the loss directly. The test waits on this flag and not on PassesEnded, since the
    // pass does not come to a regular end.
    factory->setPassLostHandler([&lost] { lost = true; });
    factory->StartPoll(gLorvane().Therm().get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return lost; })) << "the unknown id loses the pass";
    EXPECT_TRUE(factory->IsLost());
    // Asked before ReleasePollObject, while the readers still hold the poll objects that identify
    // them to the factory.
    EXPECT_TRUE(factory->AnsweredInPass(*readers[0]->PollObject()));
    EXPECT_FALSE(factory->AnsweredInPass(*readers[1]->PollObject()));
    for (const auto& reader : readers)
        reader->ReleasePollObject();
    globals::objPollFactory(PollFamily::Calden).reset();
    factory.reset();
    server.wait();
}

} // namespace pstest

namespace pstest {

// A stop taken in the first module's handler, with the pass's other poll calls already sent ahead:
// none of them is made (each is answered as not made), no other reader hears of the pass, and the
// pass ends as the server ends it.
TEST_F(ReadersThroughServer, AStopWithPollCallsInFlightMakesNoneOfThem)
{
    const QStringList modules{QStringLiteral("00192A100002"), QStringLiteral("00062A100008")};
    // The third call repeats the first module, so after the stop there are two calls in flight:
    // one for a module not yet heard and one for a module already answered.
    ScriptedPassServer server({ahead(0), ahead(1), ahead(0)});
    vb::Err err;
    auto factory = CaldenFactoryOf(server, err);
    ASSERT_TRUE(factory) << err.description.toStdString();
    std::vector<std::unique_ptr<EndModuleReader>> readers;
    std::vector<std::unique_ptr<testsupport::FakePollMaster>> masters;
    for (const QString& address : modules) {
        readers.push_back(MakeReader<clsCalden>(address));
        ASSERT_EQ(readers.back()->ReadDataFromEquipement(nullptr, true), EndModuleReader::kPending);
        masters.push_back(std::make_unique<testsupport::FakePollMaster>());
        readers.back()->setPollMaster(masters.back().get());
    }
    // Set while the first answer is being delivered, before the client turns to the calls queued
    // behind it.
    masters[0]->onResult = [&] { factory->setStopPolling(true); };
    factory->StartPoll(gLorvane().Therm().get(), nullptr);
    ASSERT_TRUE(
        WaitUntil([&] { return server.passesEnded.available() == 1 && factory->PassesEnded() == 1; }));
    EXPECT_FALSE(factory->IsLost());
    EXPECT_EQ(masters[0]->results, QStringList{QString()});
    EXPECT_TRUE(masters[1]->results.isEmpty());
    // The repeated call for the first module would otherwise be refused with a record; as a call
    // stopped before being made it leaves none.
    EXPECT_EQ(globals::colPollErreurs(PollFamily::Calden).Count(), 0);
    for (const auto& reader : readers)
        reader->ReleasePollObject();
    globals::objPollFactory(PollFamily::Calden).reset();
    factory.reset();
    server.wait();
    // Read once the server has finished. Each of the three calls got exactly one reply, a result
    // for the first and a "stopped" for the other two, so the server is not left waiting for an
    // answer.
    EXPECT_EQ(server.answers, QList<pollchannel::MessageKind>({pollchannel::MessageKind::DriverReply,
                                                               pollchannel::MessageKind::CallStopped,
                                                               pollchannel::MessageKind::CallStopped}));
}

} // namespace pstest
