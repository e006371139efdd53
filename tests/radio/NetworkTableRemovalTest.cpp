// End modules taken out of the network table of the demo root hub (raw frames) or of a demo
// gateway (its driver), and whole tables erased: what is sent, what the modules hold afterwards,
// the message boxes and the records.
#include "NetworkCommandsFixture.h"

#include "drivers/Modari.h"
#include "drivers/XmlText.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "radio/mdlVyxComRemove.h"
#include "radio/mdlVyxComRoutes.h"

namespace radiotest {
namespace {

// A module to remove: its address, its index, and whose it is.
struct Entry
{
    const char* address;
    // Removal names a module by this index. A blank one such as " " makes a hub pair fail before
    // any frame is sent.
    const char* index;
    const char* parent; // "root", "other" or "none"
};

// A test scripts the hub's answers with AnswerFrames, runs the command, and then compares the
// frames sent, the modules' fields, the boxes and the error records. Frames without a scripted
// answer go on to the demo field.
class NetworkTableRemoval : public NetworkCommandsTest
{
protected:
    // Answers the frames numbered (from 1) in the map from the test: "answer" or "answer<error>".
    void AnswerFrames(const QHash<int, QString>& answers)
    {
        // The map is captured by value because the hook outlives this call. The current call is
        // already in modemCalls when the hook runs, so the size is its number and counting
        // restarts only when that list is cleared. Returning false leaves the answer to the field.
        link->modemWhen = [this, answers](const drivers::ModemCall&, QString& answer, QString& error) {
            const int number = int(link->modemCalls.size());
            if (!answers.contains(number)) return false;
            const QString given = answers.value(number);
            const qsizetype open = given.indexOf(QLatin1Char('<'));
            answer = open < 0 ? given : given.left(open);
            // With "A500<radio communication error>" the bracket is at 4 and the size is 31, so
            // the answer is "A500" and the error is the 25 characters from position 5. Text that
            // begins with the bracket gives an empty answer.
            if (open >= 0) error = given.mid(open + 1, given.size() - open - 2);
            return true;
        };
    }

    // The message boxes shown, each as "title|style|text".
    static QStringList Boxes()
    {
        // A box without text still ends with the bar, so a failed pair without a driver's text
        // reads "Error|16|".
        QStringList boxes;
        for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown())
            if (prompt.kind == QLatin1String("MsgBox"))
                boxes.append(prompt.title + QLatin1Char('|') + QString::number(prompt.style) +
                             QLatin1Char('|') + prompt.text);
        return boxes;
    }
};

// Modules go out in pairs, and an odd last one goes alone. A pair that fails while being sent, or
// for want of an index, shows a box and adds a record. A failing single module, a wrong first
// parent and an empty list add only the record.
TEST_F(NetworkTableRemoval, ModulesLeaveTheTableTwoAtATime)
{
    struct Case
    {
        const char* what;
        const char* root; // "hub" or "north"
        QList<Entry> modules;
        QHash<int, QString> answers; // by frame number
        bool silent;                 // the root out of reach
        QStringList sent;            // hub frames, or the gateway driver's "Module1+Module2"
        bool result;
        QStringList records; // "number|description"
        QStringList boxes;
        // One flag per module, in the order of the list.
        QList<bool> removed;
    };
    const QString error = QStringLiteral("Error|16|");
    // A hub frame is 25, the number of modules and their indexes: 2001 and 2002 give 250220012002,
    // and 2003 alone gives 25012003. Pairs already removed stay removed when a later one fails,
    // and nothing is sent after the failure. A foreign parent at the very start is an error, but
    // at position 5, after two good pairs, it ends the run with success and leaves modules 5 to 7
    // untouched.
    const Case cases[] = {
        {"three modules from a hub",
         "hub",
         {{"00602A100013", "2001", "root"},
          {"00672A100014", "2002", "root"},
          {"00222A100015", "2003", "root"}},
         {},
         false,
         {"250220012002", "25012003"},
         true,
         {},
         {},
         {true, true, true}},
        {"a hub pair with a module without index",
         "hub",
         {{"00602A100013", "2001", "root"}, {"00672A100014", " ", "root"}},
         {},
         false,
         {},
         false,
         {"666|"},
         {error},
         {false, false}},
        {"the first module of another concentrator",
         "hub",
         {{"00602A100013", "2001", "other"}, {"00672A100014", "2002", "root"}},
         {},
         false,
         {},
         false,
         {"666|"},
         {},
         {false, false}},
        {"a module without parent in a pair",
         "hub",
         {{"00602A100013", "2001", "root"}, {"00672A100014", "2002", "none"}},
         {},
         false,
         {},
         false,
         {"666|"},
         {},
         {false, false}},
        {"the same module in position 5 after two good pairs",
         "hub",
         {{"00602A100013", "2001", "root"},
          {"00672A100014", "2002", "root"},
          {"00222A100015", "2003", "root"},
          {"00372A100012", "2004", "root"},
          {"00332A100010", "2005", "other"},
          {"00602A200001", "2006", "root"},
          {"00602A200002", "2007", "root"}},
         {},
         false,
         {"250220012002", "250220032004"},
         true,
         {},
         {},
         {true, true, true, true, false, false, false}},
        {"a single last module that fails",
         "hub",
         {{"00602A100013", "2001", "root"},
          {"00672A100014", "2002", "root"},
          {"00222A100015", "2003", "root"}},
         {{2, "<" + kRadioError + ">"}},
         false,
         {"250220012002", "25012003"},
         false,
         {"666|" + kShownRadioError},
         {},
         {true, true, false}},
        {"a hub pair refused: the removal ends there",
         "hub",
         {{"00602A100013", "2001", "root"},
          {"00672A100014", "2002", "root"},
          {"00222A100015", "2003", "root"},
          {"00372A100012", "2004", "root"},
          {"00332A100010", "2005", "root"}},
         {{2, "A501"}},
         false,
         {"250220012002", "250220032004"},
         false,
         {"666|"},
         {error},
         {true, true, false, false, false}},
        {"a hub answering A500 with an error text",
         "hub",
         {{"00602A100013", "2001", "root"}, {"00672A100014", "2002", "root"}},
         {{1, "A500<" + kRadioError + ">"}},
         false,
         {"250220012002"},
         false,
         {"666|" + kShownRadioError},
         {error + kShownRadioError},
         {false, false}},
        {"an empty list", "hub", {}, {}, false, {}, false, {"666|"}, {}, {}},
        {"three modules from a gateway",
         "north",
         {{"00052A100007", "2001", "root"},
          {"00062A100008", "2002", "root"},
          {"00302A100009", "2003", "root"}},
         {},
         false,
         {"00052A100007+00062A100008", "00302A100009+"},
         true,
         {},
         {},
         {true, true, true}},
        {"a gateway out of reach",
         "north",
         {{"00052A100007", "2001", "root"}, {"00062A100008", "2002", "root"}},
         {},
         true,
         {"00052A100007+00062A100008"},
         false,
         {"666|" + kShownRadioError},
         {error + kShownRadioError},
         {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool hub = QByteArray(c.root) == "hub";
        // The type of the root decides the route: a hub gets raw frames through the modem, a
        // gateway gets requests to its driver. That is why the sent data is collected in two ways
        // below.
        const ObjectRef root = hub ? ObjectRef(Hub(kRootHub)) : ObjectRef(Gateway(kGatewayNorth));
        const ObjectRef other = Gateway(kGatewaySouth);
        QList<std::shared_ptr<clsModuleFinal>> modules;
        for (const Entry& e : c.modules) {
            auto module = Module(QLatin1String(e.address), 100 + int(modules.size()));
            module->strIdEquipement = QLatin1String(e.index);
            // Each module starts as configured, with an old date, so that both a removal and its
            // absence can be seen afterwards.
            module->blnConfMaj = true;
            module->strDateConfMaj = QStringLiteral("1/7/2009");
            const QByteArray parent = e.parent;
            module->ParentConcentrateur = parent == "root" ? root : parent == "other" ? other : nullptr;
            modules.append(module);
        }
        // This must come before the command runs, because the scripted answers are numbered by the
        // size of modemCalls. Calls left from the previous case would shift them.
        link->modemCalls.clear();
        link->requests.clear();
        testsupport::prompts().clear();
        AnswerFrames(c.answers);
        // The field is shared by all cases, so the silence is set in both directions; otherwise
        // the root would stay out of reach once a case had silenced it.
        ASSERT_TRUE(field->SetSilent(mdlVyxCom::GetAdresseRadio(root), c.silent));
        testsupport::FakeProgressTreatment progress;
        colErreurs errors;
        mainWindow.pointers.clear();

        EXPECT_EQ(mdlVyxCom::RemoveModule(progress, root, Modules(modules), errors), c.result);
        QStringList sent;
        if (hub) {
            sent = Frames();
            for (const drivers::ModemCall& call : link->modemCalls)
                EXPECT_EQ(call.arguments.mid(2), QVariantList({QString(), 16000}));
        } else {
            // A single last module leaves Module2 empty, which gives "00302A100009+" for the third
            // of three.
            for (const drivers::DeviceRequest& request : link->requests) {
                EXPECT_EQ(request.operation, QStringLiteral("RemoveModule"));
                EXPECT_EQ(request.address, kGatewayNorth);
                sent.append(drivers::RootAttribute(request.request, QStringLiteral("Module1")) +
                            QLatin1Char('+') +
                            drivers::RootAttribute(request.request, QStringLiteral("Module2")));
            }
        }
        EXPECT_EQ(sent, c.sent);
        QStringList records;
        for (const Record& record : Records(errors)) {
            records.append(QString::number(record.number) + QLatin1Char('|') + record.description);
            EXPECT_EQ(record.module, QStringLiteral("mdlVyxCom"));
            EXPECT_EQ(record.procedure, QStringLiteral("RemoveModule"));
        }
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(Boxes(), c.boxes);
        QList<bool> removed;
        for (const auto& module : modules) {
            // The cleared flag marks a module as removed, and the other fields must agree with it:
            // no index, the changed flag set and the date renewed. A module that stays keeps all
            // four as they were. The date can be compared exactly because Now() reads the test
            // clock.
            const bool gone = !module->blnConfMaj;
            removed.append(gone);
            EXPECT_EQ(module->strIdEquipement.isEmpty(), gone);
            EXPECT_EQ(module->blnHasChanged, gone);
            EXPECT_EQ(module->strDateConfMaj, gone ? Now() : QStringLiteral("1/7/2009"));
        }
        EXPECT_EQ(removed, c.removed);
        // The progress window must be ended and the pointer set back on every way out, including
        // an empty list and a refused pair.
        EXPECT_TRUE(progress.shown().ended);
        EXPECT_EQ(mainWindow.pointers,
                  QList<qint32>({mainWindowPort::vbHourglass, mainWindowPort::vbDefault}));
        link->modemWhen = nullptr;
    }
}

TEST_F(NetworkTableRemoval, TheProgressWindowCountsThePairsAndTheLastModule)
{
    const auto root = Hub(kRootHub);
    QList<std::shared_ptr<clsModuleFinal>> modules;
    for (const char* index : {"2001", "2002", "2003"}) {
        // The size is read before the append, so the addresses end in 1, 2 and 3 and the ids run
        // from 100 to 102.
        modules.append(
            Module(QStringLiteral("00602A20000%1").arg(modules.size() + 1), 100 + int(modules.size())));
        modules.last()->strIdEquipement = QLatin1String(index);
        modules.last()->ParentConcentrateur = root;
    }
    testsupport::FakeProgressTreatment progress;
    colErreurs errors;
    EXPECT_TRUE(mdlVyxCom::RemoveModule(progress, root, Modules(modules), errors));
    // The steps are frames and not modules: three modules make one pair and one single, hence
    // Init:2 and two increments.
    EXPECT_EQ(progress.shown().log,
              QStringList({"Start:Remove end-points from Teloma/Nodarra", "Init:2", "Inc", "Inc", "End"}));

    // No list at all: nothing sent, the window never opened.
    testsupport::FakeProgressTreatment none;
    // Without a list the command fails before it starts the progress window, yet it still ends it,
    // so End must be harmless without a Start.
    EXPECT_FALSE(mdlVyxCom::RemoveModule(none, root, nullptr, errors));
    EXPECT_EQ(none.shown().log, QStringList({"End"}));
    ASSERT_EQ(Records(errors).size(), 1);
    EXPECT_EQ(Records(errors).first().number, 666);

    // A last module without parent ends the removal as a run-time failure.
    errors.RemoveAll();
    // The first removal emptied the indexes. They are filled again so that the missing parent of
    // the last module is the only thing that can fail.
    for (const auto& module : modules)
        module->strIdEquipement = QStringLiteral("2001");
    modules.last()->ParentConcentrateur = nullptr;
    EXPECT_FALSE(mdlVyxCom::RemoveModule(progress, root, Modules(modules), errors));
    ASSERT_EQ(Records(errors).size(), 1);
    // A missing parent inside a pair is reported as 666, but for the single last module it
    // surfaces as run-time error 91, the number for an object that is not set.
    EXPECT_EQ(Records(errors).first().number, 91);
    EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("RemoveModule"));
}

TEST_F(NetworkTableRemoval, AGatewaysTableIsErasedThroughItsDriver)
{
    const QString frame = QStringLiteral("6019110901010220010000052A10000720020000062A100008");
    QString error;
    // Two entries are written first, since erasing a table that is already empty would prove
    // nothing. The size check on the next line confirms that the write arrived.
    gLorvane().Port()->RadioExchangeEcho(kGatewayNorth, frame, QString(), 40000, 0, true, error);
    ASSERT_EQ(Table(kGatewayNorth).size(), 2);
    const auto north = Gateway(kGatewayNorth);
    colErreurs errors;
    EXPECT_TRUE(mdlVyxCom::EraseNetworkTable(north, errors));
    EXPECT_TRUE(Table(kGatewayNorth).isEmpty());
    EXPECT_EQ(errors.Count(), 0);
    // A successful erase of a gateway's table tells the user with a box, while a failed one leaves
    // only a record.
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().first().text,
              QStringLiteral("Radio command executed successfully"));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbInformation);
    EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault);

    // Out of reach: a record with the driver's text, no box.
    testsupport::prompts().clear();
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, true));
    EXPECT_FALSE(mdlVyxCom::EraseNetworkTable(north, errors));
    ASSERT_EQ(Records(errors).size(), 1);
    EXPECT_EQ(Records(errors).first().number, 666);
    EXPECT_EQ(Records(errors).first().description, kShownRadioError);
    EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("EraseNetworkTable"));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    // A gateway whose address the driver rejects: the run-time record.
    errors.RemoveAll();
    // The address has ten digits instead of twelve, so the driver refuses the parameter. The
    // record then carries the driver's own number and text instead of 666.
    EXPECT_FALSE(mdlVyxCom::EraseNetworkTable(Gateway(QStringLiteral("00143A0001")), errors));
    ASSERT_EQ(Records(errors).size(), 1);
    EXPECT_EQ(Records(errors).first().number, 0x201);
    EXPECT_EQ(Records(errors).first().description, QStringLiteral("Param 1: invalid parameter length"));
}

// The hub's erase stores the hub record.
class HubTableErase : public NetworkTableRemoval
{
protected:
    void SetUp() override
    {
        NetworkTableRemoval::SetUp();
        OpenNetwork();
        // The hub is taken from the loaded list and not built by hand, because the erase stores it
        // and needs a record that has a row in NODARRAS.
        for (const auto& candidate : mdlFunctions::Nodarras()->NewEnum())
            if (candidate->strAdresseRadio() == kRootHub) hub = candidate;
        ASSERT_NE(hub, nullptr);
        // Calls made while the network was opened must not count as frames of the erase.
        link->modemCalls.clear();
    }

    // The column name is joined into the statement as text, so pass only fixed names. The value is
    // read straight from the database, which shows what was stored independently of the object in
    // memory.
    QVariant Stored(const char* column)
    {
        return Scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                          QStringLiteral(" FROM NODARRAS INNER JOIN EQUIPEMENTS ON NQZ_EQP_ID = EQP_ID "
                                         "WHERE EQP_ADRESSE_RADIO=?"),
                      {Param(adChar, kRootHub)});
    }

    std::shared_ptr<clsNodarraDB> hub;
};

TEST_F(HubTableErase, AHubsTableIsErasedByItsFrame)
{
    struct Case
    {
        const char* what;
        const char* answer; // "answer" or "answer<error>"; nullptr: the hub's own
        bool erased;
        const char* description;
    };
    // Success takes the answer A400, in upper or lower case, and no error text; the first case has
    // the right answer and still fails. An empty string scripts an empty answer, whereas nullptr
    // installs no script and lets the demo hub reply.
    const Case cases[] = {
        {"an answer with an error text", "A400<radio communication error>", false,
         "Device is not responding or weak connection"},
        {"another answer", "A401", false, ""},
        {"no answer and no error text", "", false, ""},
        {"its own answer", nullptr, true, ""},
        {"in lower case", "a400", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        // The entry is written while no script is installed, so it reaches the field. Scripted
        // cases never erase it there, and writing the same entry again still leaves one row.
        const QString entry = QStringLiteral("2601200100602A1000138000") + QString(36, QLatin1Char('0'));
        gLorvane().Port()->RadioExchange(kRootHub, entry, QString(), 16000, error);
        ASSERT_EQ(Table(kRootHub).size(), 1);
        // Row and object are both reset, because a case that succeeded before would otherwise
        // leave the very values that this one checks for.
        Exec(QStringLiteral("UPDATE NODARRAS SET NQZ_MAJ = 0, NQZ_DATE_MAJ = NULL"));
        hub->blnMisAJour = false;
        hub->strDateDerniereConfig.clear();
        // Clearing after the entry was written makes the erase frame number 1, the number the
        // script answers.
        link->modemCalls.clear();
        if (c.answer) AnswerFrames({{1, QLatin1String(c.answer)}});
        colErreurs errors;

        EXPECT_EQ(mdlVyxCom::EraseNQZNetworkTable(hub, errors), c.erased);
        // Exactly one frame goes out whatever the answer is, so a failure is not tried again.
        EXPECT_EQ(Frames(), QStringList({"24"}));
        EXPECT_EQ(link->modemCalls.first().arguments,
                  QVariantList({kRootHub, QStringLiteral("24"), QString(), 16000}));
        EXPECT_EQ(hub->blnMisAJour, c.erased);
        EXPECT_EQ(hub->strDateDerniereConfig, c.erased ? Now() : QString());
        // The object and the row must change together: both are marked up to date after an erase,
        // and both stay as they were after a failure.
        EXPECT_EQ(Stored("NQZ_MAJ").toInt(), c.erased ? 1 : 0);
        EXPECT_EQ(Stored("NQZ_DATE_MAJ").isNull(), !c.erased);
        if (c.erased) {
            EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        } else {
            ASSERT_EQ(Records(errors).size(), 1);
            EXPECT_EQ(Records(errors).first().number, 666);
            EXPECT_EQ(Records(errors).first().description, QLatin1String(c.description));
            EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("EraseNQZNetworkTable"));
        }
        // Only here did the frame reach the demo hub. A scripted a400 counts as success for the
        // command but leaves the field's table filled.
        if (!c.answer) {
            EXPECT_TRUE(Table(kRootHub).isEmpty());
        }
        link->modemWhen = nullptr;
    }
}

} // namespace
} // namespace radiotest
