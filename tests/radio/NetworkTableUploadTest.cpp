// End modules uploaded into the network table of a demo gateway or the demo root hub: the frames,
// the indexes allocated and given back, the model's members, the upload trace, the failures that
// do and do not end the upload, and the modem port's rest every 25th pair.
#include "NetworkCommandsFixture.h"

#include "drivers/Modari.h"
#include "model/mdlFunctions.h"
#include "radio/mdlVyxCom.h"
#include "radio/mdlVyxComRemove.h"
#include "radio/mdlVyxComRoutes.h"
#include "radio/mdlVyxComUpload.h"
#include "radio/ui/frmTimer.h"

#include <QPushButton>

namespace radiotest {
namespace {

const QString kSouth = kGatewaySouth;
const QString kNorth = kGatewayNorth;

// An end module by its address and the relays on its way, the one next to the root first.
struct Target
{
    QString address;
    QStringList relays;
};

const Target kSchool = {QStringLiteral("00052A100007"), {}};
const Target kBoiler = {QStringLiteral("00062A100008"), {}};
const Target kPlant = {QStringLiteral("00302A100009"), {kBridge}};
const Target kFarm = {QStringLiteral("00342A10000A"), {kBridge, kMill}};
const Target kCellar = {QStringLiteral("00282A10000B"), {kBridge}};
const Target kOven = {QStringLiteral("00292A10000C"), {kBridge, kTower}};
const Target kHarbour = {QStringLiteral("00602A100013"), {}};
const Target kQuay = {QStringLiteral("00672A100014"), {kRelayHub}};
const Target kDock = {QStringLiteral("00222A100015"), {kRelayHub, kMill}};
const Target kSpare = {QStringLiteral("00372A100012"), {}};
const Target kGreenhouse = {QStringLiteral("00332A100010"), {kTower}};
const Target kTank = {QStringLiteral("003A2A100006"), {kMill, kBridge, kTower}};
const Target kPark = {QStringLiteral("00512A10000F"), {kTower, kBridge, kMill}};

// Gathers what the upload tests share: building paths to fresh modules, running the upload, and
// reading back the trace, the indexes in use and the members of the modules. The list of used
// indexes and the error list live as long as one test, so a test that uploads several times clears
// them itself where a case must start from nothing.
class NetworkTableUpload : public NetworkCommandsTest
{
protected:
    // The path to a new end module, through new repeaters; the module is kept in modules.
    CheminReseauRef PathTo(const Target& target)
    {
        // The repeaters keep the order of the target's list, and that order reaches the frame:
        // kTank and kPark go through the same three repeaters in different orders, and their
        // frames list them differently.
        QList<ObjectRef> relays;
        for (const QString& relay : target.relays)
            relays.append(Repeater(relay, m_nextId++));
        // A target with an empty address stands for a path without an end module. Its null entry
        // still goes into modules, so last() below is the right one for this path and modules
        // stays in step with the order of the upload.
        modules.append(target.address.isEmpty() ? nullptr : Module(target.address, m_nextId++));
        return Path(modules.last(), relays);
    }
    std::shared_ptr<colCheminReseaux> PathsTo(const QList<Target>& targets)
    {
        QList<CheminReseauRef> list;
        for (const Target& target : targets)
            list.append(PathTo(target));
        return Paths(list);
    }
    // n modules of the root hub, reached directly.
    std::shared_ptr<colCheminReseaux> HubPaths(int n)
    {
        QList<Target> targets;
        // The number is written as four hexadecimal digits, so module 1 is 00602A200001 and module
        // 10 is 00602A20000A. The expected trace lines are computed by the same rule, in capitals
        // as here.
        for (int i = 1; i <= n; ++i)
            targets.append({QStringLiteral("00602A20%1").arg(i, 4, 16, QLatin1Char('0')).toUpper(), {}});
        return PathsTo(targets);
    }

    bool Upload(const ObjectRef& root, const std::shared_ptr<colCheminReseaux>& paths)
    {
        // The indexes given out are added to used, and a later upload in the same test sees them
        // as taken unless the list is emptied first.
        return mdlVyxCom::AddModule(progress, root, paths, used, errors);
    }

    // The trace with each line's date and time as "T".
    static QStringList Lines()
    {
        // An end line has two fields, the time first. A frame or port line has the pair number,
        // the indexes and the addresses before its time, which makes the time field 3: "1 -> 2001
        // -> 00052A100007 -> time -> ok" splits into five fields. Lines of another shape pass
        // unchanged, so a malformed one still fails the comparison.
        QStringList lines;
        for (const QString& line : Trace()) {
            QStringList fields = line.split(QStringLiteral(" -> "));
            if (fields.size() == 2 && fields.last() == QLatin1String("upload end"))
                fields.first() = QStringLiteral("T");
            else if (fields.size() > 3)
                fields[3] = QStringLiteral("T");
            lines.append(fields.join(QStringLiteral(" -> ")));
        }
        return lines;
    }
    QStringList UsedIndexes() const
    {
        QStringList indexes;
        // The values are compared as a list by the callers, so the order in which the indexes were
        // added counts as well as their presence.
        for (const QString& index : used.values()) {
            QString key;
            mdlCollectionsFunctions::MakeCollectionKey(index, key);
            EXPECT_EQ(used.Item(key), index) << "each index under its collection key";
            indexes.append(index);
        }
        return indexes;
    }
    // The index each module holds ("-" for one not configured); a configured one has its date and
    // blnHasChanged, one left alone has neither.
    QStringList Indexes() const
    {
        QStringList indexes;
        for (const auto& module : modules) {
            // Paths without an end module leave a null here and are skipped, so the result can be
            // shorter than modules.
            if (!module) continue;
            indexes.append(module->blnConfMaj ? module->strIdEquipement : QStringLiteral("-"));
            EXPECT_EQ(module->blnHasChanged, module->blnConfMaj);
            EXPECT_EQ(module->strDateConfMaj.isEmpty(), !module->blnConfMaj);
            if (!module->blnConfMaj) {
                EXPECT_EQ(module->strIdEquipement, QString());
            }
        }
        return indexes;
    }
    // Answers the frames whose number (from 1) the answers map names, from the test instead of
    // the root; an answer in angle brackets is the error text.
    void AnswerFrames(const QHash<int, QString>& answers)
    {
        // The number is the count of recorded calls, which already includes the one being
        // answered, so the first frame is 1. A test with several cases must clear modemCalls
        // before each, or the numbers would run on. Returning false leaves the frame to the
        // simulated root. A retry is a frame of its own and takes the next number.
        link->modemWhen = [this, answers](const drivers::ModemCall&, QString& answer, QString& error) {
            const int number = int(link->modemCalls.size());
            if (!answers.contains(number)) return false;
            const QString given = answers.value(number);
            // The brackets tell an error text from an answer and are cut off here: "<abc>" gives
            // the error "abc" and leaves the answer untouched.
            if (given.startsWith(QLatin1Char('<')))
                error = given.mid(1, given.size() - 2);
            else
                answer = given;
            return true;
        };
    }

    testsupport::FakeProgressTreatment progress;
    // Filled by the upload and shrunk again when a frame fails; after a run it should hold just
    // the indexes of the configured modules.
    mdlVyxCom::UsedIndexes used;
    colErreurs errors;
    // In the order of the paths, with null for a path that has no end module. The tests clear it
    // between uploads so that Indexes() reports on the latest one.
    QList<std::shared_ptr<clsModuleFinal>> modules;

private:
    // Counts up through the whole test and is not reset between cases, so no two repeaters or
    // modules made by PathTo share an identifier.
    qint32 m_nextId = 100;
};

// The trace line of a frame that went through.
QString Ok(const QString& head)
{
    return head + QStringLiteral(" -> T -> ok");
}
QString Failed(const QString& head, const QString& what)
{
    // An empty reason still leaves the last separator, so the line ends in " -> error -> " and is
    // counted as a failure where the waiting time is worked out.
    return head + QStringLiteral(" -> T -> error -> ") + what;
}
const QString kEnd = QStringLiteral("T -> upload end");

TEST_F(NetworkTableUpload, ItSendsTheFramesOfItsRootAndConfiguresTheModules)
{
    struct Case
    {
        const char* what;
        const char* root; // "north" (customer 1), "south" (customer 7), "hub"
        QList<Target> targets;
        // For a gateway the second byte is the length of the whole frame: 10 hexadecimal, 16
        // bytes, for one direct module. After seven leading bytes each module has its index, a
        // byte that is 00, 40, 80 or C0 for no, one, two or three relays, its address, and then
        // the relays. kPlant and kOven take 15 and 21 bytes, which with the seven make 43, or 2B.
        QStringList frames;
        QStringList lines;
        QStringList table;
    };
    // A hub's frame has entries of fixed size instead: after the leading 26 comes the number of
    // modules, then for each its index, its address, 80, the number of relays and three places of
    // six bytes, the unused ones filled with zeros. Modules go two to a frame and an odd last one
    // goes alone, so five modules make three frames.
    const Case cases[] = {
        {"no module", "north", {}, {}, {kEnd}, {}},
        {"one module",
         "north",
         {kSchool},
         {"6010110901010220010000052A100007"},
         {Ok("1 -> 2001 -> 00052A100007"), kEnd},
         {"2001 00052A100007"}},
        {"two modules behind one and two relays",
         "north",
         {kPlant, kOven},
         {"602B110901010220014000302A10000900563C00030220028000292A10000C00563C00030200613C000303"},
         {Ok("1 -> 2001+2002 -> 00302A100009+00292A10000C"), kEnd},
         {"2001 00302A100009 00563C000302", "2002 00292A10000C 00563C000302 00613C000303"}},
        {"five modules",
         "north",
         {kSchool, kBoiler, kPlant, kFarm, kCellar},
         {"6019110901010220010000052A10000720020000062A100008",
          "602B110901010220034000302A10000900563C00030220048000342A10000A00563C00030200153C000301",
          "6016110901010220054000282A10000B00563C000302"},
         {Ok("1 -> 2001+2002 -> 00052A100007+00062A100008"),
          Ok("2 -> 2003+2004 -> 00302A100009+00342A10000A"), Ok("3 -> 2005 -> 00282A10000B"), kEnd},
         {"2001 00052A100007", "2002 00062A100008", "2003 00302A100009 00563C000302",
          "2004 00342A10000A 00563C000302 00153C000301", "2005 00282A10000B 00563C000302"}},
        {"two modules behind three relays, customer 7",
         "south",
         {kTank, kPark},
         {"603D1109010102E001C0003A2A10000600153C00030100563C00030200613C000303"
          "E002C000512A10000F00613C00030300563C00030200153C000301"},
         {Ok("1 -> E001+E002 -> 003A2A100006+00512A10000F"), kEnd},
         {"E001 003A2A100006 00153C000301 00563C000302 00613C000303",
          "E002 00512A10000F 00613C000303 00563C000302 00153C000301"}},
        {"five modules of the hub",
         "hub",
         {kHarbour, kQuay, kDock, kSpare, kGreenhouse},
         {"2602200100602A100013800000000000000000000000000000000000000020020067"
          "2A100014800100553B000202000000000000000000000000",
          "2602200300222A100015800200553B00020200153C0003010000000000002004003"
          "72A1000128000000000000000000000000000000000000000",
          "2601200500332A100010800100613C000303000000000000000000000000"},
         {Ok("1 -> 2001+2002 -> 00602A100013+00672A100014"),
          Ok("2 -> 2003+2004 -> 00222A100015+00372A100012"), Ok("3 -> 2005 -> 00332A100010"), kEnd},
         {"2001 00602A100013", "2002 00672A100014 00553B000202",
          "2003 00222A100015 00553B000202 00153C000301", "2004 00372A100012",
          "2005 00332A100010 00613C000303"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the recorded calls, the modules, the used indexes and
        // the progress log are emptied here. Without that the second northern case would start at
        // an index other than 2001 and compare against the frames of the case before.
        link->modemCalls.clear();
        modules.clear();
        used.RemoveAll();
        progress = testsupport::FakeProgressTreatment();
        const QString rootName = QLatin1String(c.root);
        const ObjectRef root = rootName == QLatin1String("hub")     ? ObjectRef(Hub(kRootHub))
                               : rootName == QLatin1String("south") ? ObjectRef(Gateway(kSouth, 7))
                                                                    : ObjectRef(Gateway(kNorth, 1));
        const QString rootAddress = mdlVyxCom::GetAdresseRadio(root);
        // The clock's total runs on over the cases, so the pause is measured as a difference from
        // this point.
        const qint64 slept = testsupport::clock().sleptMilliseconds();
        mainWindow.pointers.clear();

        EXPECT_TRUE(Upload(root, PathsTo(c.targets)));
        EXPECT_EQ(Frames(), c.frames);
        for (const drivers::ModemCall& call : link->modemCalls) {
            EXPECT_EQ(call.arguments.value(0).toString(), rootAddress);
            EXPECT_EQ(call.arguments.value(2).toString(), QString()) << "the root is reached directly";
        }
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Table(rootAddress), c.table);
        // The first four characters of a table row are its index. The rows stand in upload order,
        // so the same list serves for the modules and for the used indexes.
        QStringList indexes;
        for (const QString& row : c.table)
            indexes.append(row.left(4));
        EXPECT_EQ(Indexes(), indexes);
        EXPECT_EQ(UsedIndexes(), indexes);
        EXPECT_TRUE(errors.Count() == 0) << errors.GetString().toStdString();
        // A second's pause after each accepted frame.
        EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 1000 * c.frames.size());
        EXPECT_EQ(mainWindow.pointers,
                  QList<qint32>({mainWindowPort::vbHourglass, mainWindowPort::vbDefault}));
        EXPECT_EQ(progress.shown().name, QStringLiteral("Add end-points to Teloma/Nodarra"));
        // The window's range is the number of frames, not of modules: 3 for five modules. An empty
        // list of paths still opens the window, with a range of 0, whereas a null list opens none.
        EXPECT_EQ(progress.shown().ranges, QList<qint32>({qint32(c.frames.size())}));
        EXPECT_EQ(progress.shown().stops, QList<bool>({true}));
        EXPECT_EQ(progress.shown().steps, c.frames.size());
        EXPECT_TRUE(progress.shown().ended);

        // Removal and erase empty the field's table again.
        for (const auto& module : modules)
            module->ParentConcentrateur = root;
        testsupport::FakeProgressTreatment removal;
        // The northern gateway is cleared by the erase command, the southern one and the hub
        // module by module, so both ways of emptying a table are exercised. The case without
        // modules sends neither. The table must be empty afterwards, because later cases reuse the
        // same address and compare the whole table.
        if (rootName == QLatin1String("north") && !c.table.isEmpty()) {
            EXPECT_TRUE(
                mdlVyxCom::EraseNetworkTable(std::static_pointer_cast<clsConcentrateur>(root), errors));
            EXPECT_EQ(testsupport::prompts().messages().last(),
                      QStringLiteral("Radio command executed successfully"));
        } else if (!c.table.isEmpty()) {
            EXPECT_TRUE(mdlVyxCom::RemoveModule(removal, root, Modules(modules), errors));
        }
        EXPECT_EQ(Table(rootAddress), QStringList());
    }
}

TEST_F(NetworkTableUpload, TheProgressWindowNamesEachPairAsItGoes)
{
    EXPECT_TRUE(Upload(Hub(kRootHub), PathsTo({kHarbour, kQuay, kDock})));
    const QString name = QStringLiteral("Add end-points to Teloma/Nodarra");
    // The range is 2 because three modules make two frames. Each pair is named before its step is
    // counted, and the first figure is the number of modules reached with that pair: 2 of 3, then
    // 3 of 3 with a single address for the unpaired last one.
    EXPECT_EQ(progress.shown().log,
              QStringList({QStringLiteral("Start:") + name, QStringLiteral("Init:2:stop"),
                           QStringLiteral("Rename:") + name +
                               QStringLiteral("\r\n> 2 / 3 (00602A100013; 00672A100014)"),
                           QStringLiteral("Inc"),
                           QStringLiteral("Rename:") + name + QStringLiteral("\r\n> 3 / 3 (00222A100015)"),
                           QStringLiteral("Inc"), QStringLiteral("End")}));
}

TEST_F(NetworkTableUpload, IndexesAreAllocatedFromTheCustomerNumber)
{
    struct Case
    {
        const char* what;
        const char* root; // "gateway", "hub" or "repeater"
        qint16 customer;
        QStringList usedBefore;
        const char* index;
    };
    // The customer number sits above 13 bits of sequence: customer 7 gives 7 * 8192 + 1 = 57345,
    // or E001. Customer 8 would need 65536 and no longer fits four digits. The lowest free number
    // is taken, so a gap is filled first, and an index noted in lower case still counts as used. A
    // hub gets the 2000 range, and its case's customer number is not passed on.
    const Case cases[] = {
        {"customer 0", "gateway", 0, {}, "0001"},
        {"customer 1", "gateway", 1, {}, "2001"},
        {"customer 7", "gateway", 7, {}, "E001"},
        {"customer 1 with 2001 used", "gateway", 1, {"2001"}, "2002"},
        {"customer 1 with a gap", "gateway", 1, {"2001", "2003"}, "2002"},
        {"customer 7 with e001 used", "gateway", 7, {"e001"}, "E002"},
        {"a hub", "hub", 0, {}, "2001"},
        {"a hub with 2001 and 2002 used", "hub", 5, {"2001", "2002"}, "2003"},
        {"customer 8", "gateway", 8, {}, "NOT FOUND"},
        {"customer -1", "gateway", -1, {}, "NOT FOUND"},
        {"a root of another kind", "repeater", 0, {}, "NOT FOUND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mdlVyxCom::UsedIndexes list;
        for (const QString& index : c.usedBefore) {
            QString key;
            mdlCollectionsFunctions::MakeCollectionKey(index, key);
            list.Add(index, key);
        }
        const QString kind = QLatin1String(c.root);
        const ObjectRef root = kind == QLatin1String("hub")        ? ObjectRef(Hub(kRootHub))
                               : kind == QLatin1String("repeater") ? ObjectRef(Repeater(kMill, 5))
                                                                   : ObjectRef(Gateway(kNorth, c.customer));
        EXPECT_EQ(mdlVyxCom::GetNextNetworkTableIndex(root, list), QLatin1String(c.index));
        const bool found = QByteArray(c.index) != "NOT FOUND";
        // Finding an index also reserves it: the call itself adds it to the list, and adds nothing
        // when it answers NOT FOUND. A caller that doesn't use the index has to take it out again.
        EXPECT_EQ(list.Count(), c.usedBefore.size() + (found ? 1 : 0));
        if (found) {
            // Positions count from 1, so Item(Count()) is the newest entry. With 2001 and 2003
            // used, the 2002 that fills the gap therefore stands last, not in numerical order.
            EXPECT_EQ(*list.Item(list.Count()), QLatin1String(c.index));
        }
    }

    // The sequence numbers are the low 13 bits: once they are all used, the next customer's
    // indexes are not taken.
    mdlVyxCom::UsedIndexes full;
    // Fills 2001 to 3FFF, since 8192 + 8191 = 16383. Sequence number 0 is left out of the list,
    // yet customer 1 still gets NOT FOUND, so 2000 is not handed out. Customer 2 starts at 2 *
    // 8192 + 1, or 4001, untouched by the full range below it.
    for (int n = 1; n <= 8191; ++n) {
        const QString index = QStringLiteral("%1").arg(8192 + n, 4, 16, QLatin1Char('0')).toUpper();
        QString key;
        mdlCollectionsFunctions::MakeCollectionKey(index, key);
        full.Add(index, key);
    }
    EXPECT_EQ(mdlVyxCom::GetNextNetworkTableIndex(Gateway(kNorth, 1), full), QStringLiteral("NOT FOUND"));
    EXPECT_EQ(mdlVyxCom::GetNextNetworkTableIndex(Gateway(kNorth, 2), full), QStringLiteral("4001"));
}

TEST_F(NetworkTableUpload, TheTraceIsStartedAfreshAndWithoutPathsHoldsTheEndLineAlone)
{
    ASSERT_TRUE(platform::writeAnsiFile(TracePath(), QStringLiteral("an old upload\r\n")));
    EXPECT_TRUE(Upload(Gateway(kNorth), nullptr));
    // The time can be compared exactly here, without Lines(), because no frame is sent and so no
    // pause moves the clock on.
    EXPECT_EQ(Trace(), QStringList({Now() + QStringLiteral(" -> upload end")}));
    EXPECT_EQ(progress.shown().log, QStringList({QStringLiteral("End")})) << "no progress window was opened";
    EXPECT_TRUE(Frames().isEmpty());

    // The command's entry goes no further without paths: the trace stays as it was.
    ASSERT_TRUE(platform::writeAnsiFile(TracePath(), QStringLiteral("an old upload\r\n")));
    testsupport::FakeProgressTreatment other;
    mainWindow.pointers.clear();
    // A null list counts as success for the command too. The progress window is still told to end
    // and the pointer set back, although nothing was started.
    EXPECT_TRUE(mdlVyxCom::UpdateModule(other, Gateway(kNorth), nullptr, used, errors));
    EXPECT_EQ(Trace(), QStringList({QStringLiteral("an old upload")}));
    EXPECT_EQ(other.shown().log, QStringList({QStringLiteral("End")}));
    EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault);

    // With paths it is the upload's result, the progress window closed.
    EXPECT_TRUE(mdlVyxCom::UpdateModule(other, Gateway(kNorth), PathsTo({kSchool}), used, errors));
    EXPECT_EQ(Lines(), QStringList({Ok("1 -> 2001 -> 00052A100007"), kEnd}));
    EXPECT_TRUE(other.shown().ended);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(NetworkTableUpload, ATraceThatCannotBeWrittenFailsTheUpload)
{
    // A directory in the place of the trace file makes it impossible to open for writing. The
    // upload then stops before an index is given out or a frame sent, and returns False, unlike an
    // upload whose frames are refused.
    ASSERT_TRUE(QDir().mkpath(TracePath()));
    EXPECT_FALSE(Upload(Hub(kRootHub), PathsTo({kHarbour, kQuay})));
    ASSERT_EQ(Records(errors).size(), 1);
    EXPECT_EQ(Records(errors).first().number, 75);
    EXPECT_EQ(Records(errors).first().description, QStringLiteral("Path/File access error"));
    EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("AddModule"));
    EXPECT_EQ(errorWindow.shown.size(), 1);
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_EQ(Indexes(), QStringList({"-", "-"}));
    EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault);
    EXPECT_FALSE(mdlFunctions::StopRequested);
}

TEST_F(NetworkTableUpload, AFailedFrameGivesItsIndexesBackAndTheUploadGoesOn)
{
    // Each pair's line head with the indexes it was given.
    const auto pair = [](int n, int firstIndex) {
        return QStringLiteral("%1 -> %2+%3 -> 00602A20%4+00602A20%5")
            .arg(n)
            .arg(8192 + firstIndex, 4, 16, QLatin1Char('0'))
            .arg(8192 + firstIndex + 1, 4, 16, QLatin1Char('0'))
            .arg(2 * n - 1, 4, 16, QLatin1Char('0'))
            .arg(2 * n, 4, 16, QLatin1Char('0'))
            .toUpper();
    };
    struct Case
    {
        const char* what;
        int modules;
        QHash<int, QString> answers; // by frame number
        bool silent;                 // the hub out of reach
        QStringList lines;
        QStringList indexes;
        bool stopped; // by the five errors
    };
    // Each pair is tried twice with the same indexes before they are released. A success sets the
    // count of errors back, so six failures with a success after the fourth don't stop the upload.
    // With the hub out of reach the fifth error is the first try of pair 3, but its second try is
    // still made before the upload stops, leaving six lines, no end line and the seventh module
    // untried.
    const Case cases[] = {
        {"a pair answered A601 twice",
         6,
         {{2, "A60105"}, {3, "a601"}},
         false,
         {Ok(pair(1, 1)), Failed(pair(2, 3), "A60105"), Failed(pair(2, 3), "a601"), Ok(pair(3, 3)), kEnd},
         {"2001", "2002", "-", "-", "2003", "2004"},
         false},
        {"a pair taken at its second try",
         4,
         {{2, "<" + kRadioError + ">"}},
         false,
         {Ok(pair(1, 1)), Failed(pair(2, 3), kRadioError), Ok(pair(2, 3)), kEnd},
         {"2001", "2002", "2003", "2004"},
         false},
        {"an answer without error text that is no confirmation",
         2,
         {{1, ""}, {2, "A5"}},
         false,
         {Failed(pair(1, 1), ""), Failed(pair(1, 1), "A5"), kEnd},
         {"-", "-"},
         false},
        {"four failures, a success, then two more",
         8,
         {{1, "A601"}, {2, "A601"}, {3, "A601"}, {4, "A601"}, {6, "A601"}, {7, "A601"}},
         false,
         {Failed(pair(1, 1), "A601"), Failed(pair(1, 1), "A601"), Failed(pair(2, 1), "A601"),
          Failed(pair(2, 1), "A601"), Ok(pair(3, 1)), Failed(pair(4, 3), "A601"), Failed(pair(4, 3), "A601"),
          kEnd},
         {"-", "-", "-", "-", "2001", "2002", "-", "-"},
         false},
        {"the hub out of reach: five failed tries in a row",
         7,
         {},
         true,
         {Failed(pair(1, 1), kRadioError), Failed(pair(1, 1), kRadioError), Failed(pair(2, 1), kRadioError),
          Failed(pair(2, 1), kRadioError), Failed(pair(3, 1), kRadioError), Failed(pair(3, 1), kRadioError)},
         {"-", "-", "-", "-", "-", "-", "-"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modules.clear();
        used.RemoveAll();
        link->modemCalls.clear();
        errors.RemoveAll();
        errorWindow.shown.clear();
        AnswerFrames(c.answers);
        // Set for each case, also to false, so that a hub silenced by one case wouldn't stay so
        // for the next.
        ASSERT_TRUE(field->SetSilent(kRootHub, c.silent));
        const qint64 slept = testsupport::clock().sleptMilliseconds();

        // Even the stop after five errors returns True. A caller learns of it from the error list,
        // and of single failures from the trace or the modules.
        EXPECT_TRUE(Upload(Hub(kRootHub), HubPaths(c.modules))) << "failed frames leave the result True";
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Indexes(), c.indexes);
        QStringList inUse;
        for (const QString& index : c.indexes)
            if (index != QLatin1String("-")) inUse.append(index);
        EXPECT_EQ(UsedIndexes(), inUse) << "the indexes of failed frames are free again";
        if (c.stopped) {
            ASSERT_EQ(Records(errors).size(), 1);
            EXPECT_EQ(Records(errors).first().number, -2147220270);
            EXPECT_EQ(Records(errors).first().description, QStringLiteral("Five consecutive errors"));
            EXPECT_EQ(Records(errors).first().module, QStringLiteral("mdlVyxCom"));
            EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("AddModule"));
            EXPECT_EQ(errorWindow.shown.size(), 1);
        } else {
            EXPECT_EQ(errors.Count(), 0);
            EXPECT_TRUE(errorWindow.shown.isEmpty());
        }
        // Five seconds after each failed try, one after each accepted frame; the hub out of reach
        // also keeps each try waiting for its 16-second time-out.
        int failed = 0, accepted = 0;
        for (const QString& line : c.lines) {
            if (line.contains(QLatin1String(" -> error -> "))) ++failed;
            if (line.endsWith(QLatin1String(" -> ok"))) ++accepted;
        }
        // For the pair refused twice between two accepted ones this is 2 * 5000 + 2 * 1000 = 12000
        // ms. For the silent hub it is 6 * (5000 + 16000) = 126000 ms, since the sixth try also
        // waits in full.
        EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept,
                  5000 * failed + 1000 * accepted + (c.silent ? 16000 * failed : 0));
    }
}

TEST_F(NetworkTableUpload, AGatewayConfirmsByEchoingTheFrameInAnyCase)
{
    struct Case
    {
        const char* what;
        const char* answer; // nullptr: the gateway's own
        bool taken;
    };
    const QString frame = QStringLiteral("6010110901010220010000052A100007");
    // The echo is compared without regard to case, and the first byte may differ from the 60 that
    // was sent: E0 and A0 are both taken. What follows must match to the end, so another index or
    // a shortened echo is refused, although its beginning is right.
    const Case cases[] = {
        {"its own echo", nullptr, true},
        {"an echo in lower case under E0", "e010110901010220010000052a100007", true},
        {"an echo under another command byte", "A010110901010220010000052A100007", true},
        {"an echo of another index", "E010110901010220020000052A100007", false},
        {"the echo cut short", "E01011090101022001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modules.clear();
        used.RemoveAll();
        link->modemCalls.clear();
        // A refused echo is given again for the second try, which is why the expected trace holds
        // the same failure twice. The check of the arguments looks at the first call and so holds
        // for both outcomes.
        link->modemWhen = [&c](const drivers::ModemCall&, QString& answer, QString&) {
            if (!c.answer) return false;
            answer = QLatin1String(c.answer);
            return true;
        };
        EXPECT_TRUE(Upload(Gateway(kNorth), PathsTo({kSchool})));
        ASSERT_FALSE(link->modemCalls.isEmpty());
        EXPECT_EQ(link->modemCalls.first().operation, QStringLiteral("RadioExchangeEcho"));
        // The empty third argument is the route, as the root is reached directly. The fourth is
        // 40000 here, where the hub's exchange has 16000.
        EXPECT_EQ(link->modemCalls.first().arguments,
                  QVariantList({kNorth, frame, QString(), 40000, 0, true}));
        const QString head = QStringLiteral("1 -> 2001 -> 00052A100007");
        EXPECT_EQ(Lines(), c.taken ? QStringList({Ok(head), kEnd})
                                   : QStringList({Failed(head, QLatin1String(c.answer)),
                                                  Failed(head, QLatin1String(c.answer)), kEnd}));
        EXPECT_EQ(Indexes(), QStringList({c.taken ? "2001" : "-"}));
    }
    // A hub's frame goes through the plain exchange with its 16-second time-out.
    link->modemWhen = nullptr;
    link->modemCalls.clear();
    EXPECT_TRUE(Upload(Hub(kRootHub), PathsTo({kHarbour})));
    ASSERT_EQ(link->modemCalls.size(), 1);
    EXPECT_EQ(link->modemCalls.first().operation, QStringLiteral("RadioExchange"));
    EXPECT_EQ(link->modemCalls.first().arguments.mid(2), QVariantList({QString(), 16000}));
}

TEST_F(NetworkTableUpload, APairWithoutEndModuleEndsTheUploadWithoutEndLine)
{
    // The pairs are harbour and quay, dock and the path without a module, then spare alone. The
    // second pair ends the upload quietly: dock gets no index although it is valid itself, spare
    // is not reached, and the result is still True with no error recorded. Indexes() has four
    // entries because the null is skipped.
    EXPECT_TRUE(Upload(Hub(kRootHub), PathsTo({kHarbour, kQuay, kDock, {QString(), {kMill}}, kSpare})));
    EXPECT_EQ(Lines(), QStringList({Ok("1 -> 2001+2002 -> 00602A100013+00672A100014")}));
    EXPECT_EQ(Indexes(), QStringList({"2001", "2002", "-", "-"}));
    EXPECT_EQ(UsedIndexes(), QStringList({"2001", "2002"}));
    EXPECT_EQ(Frames().size(), 1);
    EXPECT_EQ(errors.Count(), 0);

    // The last, unpaired path is not looked at for its end module: the upload fails.
    modules.clear();
    used.RemoveAll();
    // Here the path without a module is the odd last one and is reached alone. The first pair's
    // frame has already been accepted by then and stays in the trace, so a False result doesn't
    // mean that nothing was configured.
    EXPECT_FALSE(Upload(Hub(kRootHub), PathsTo({kHarbour, kQuay, {QString(), {kMill}}})));
    ASSERT_EQ(Records(errors).size(), 1);
    EXPECT_EQ(Records(errors).first().number, 91);
    EXPECT_EQ(Records(errors).first().procedure, QStringLiteral("AddModule"));
    EXPECT_EQ(Lines(), QStringList({Ok("1 -> 2001+2002 -> 00602A100013+00672A100014")}));
}

TEST_F(NetworkTableUpload, ARouteOfMoreThanThreeRelaysIsNotSent)
{
    const Target far = {QStringLiteral("00602A100099"), {kMill, kBridge, kTower, kRelayHub}};
    EXPECT_TRUE(Upload(Hub(kRootHub), PathsTo({kHarbour, far, kQuay})));
    // One route with four relays holds back the whole frame, so harbour is not configured either.
    // The failure is traced once, not twice, since there is no second try for a frame that can't
    // be built. Both indexes are released, which is why quay gets 2001.
    EXPECT_EQ(Lines(),
              QStringList({Failed("1 -> 2001+2002 -> 00602A100013+00602A100099", "Invalid repeater path"),
                           Ok("2 -> 2001 -> 00672A100014"), kEnd}));
    EXPECT_EQ(Frames().size(), 1);
    EXPECT_EQ(Indexes(), QStringList({"-", "-", "2001"}));

    // Nor is a frame whose index cannot be formed.
    modules.clear();
    used.RemoveAll();
    // Customer 9 is beyond the seven that fit the index, and NOT FOUND appears in the trace both
    // in place of the index and as the reason. The text must not stay in the list of used indexes.
    EXPECT_TRUE(Upload(Gateway(kNorth, 9), PathsTo({kSchool})));
    EXPECT_EQ(Lines(), QStringList({Failed("1 -> NOT FOUND -> 00052A100007", "NOT FOUND"), kEnd}));
    EXPECT_EQ(UsedIndexes(), QStringList());
}

// The upload's rest of the modem port every 25th pair needs the stored modem, which the port's
// opening registers.
class PortRecycling : public NetworkTableUpload
{
protected:
    void SetUp() override
    {
        NetworkTableUpload::SetUp();
        OpenNetwork();
        colErreurs opening;
        QString message;
        ASSERT_TRUE(mdlVyxCom::OpenCom(kDemoPort, message, 0, 2000, false, opening));
        // The port number the upload opens again after the rest. It must match the port opened
        // above for the reopening to work; one test changes it to make that fail.
        mdlFunctions::VyxComCOMPort = kDemoPort;
        // The tests count frames from the start of the upload, so calls made while opening the
        // port must not be included.
        link->modemCalls.clear();
    }

    // The countdown: the clock runs its 30 seconds, or Stop is pressed after 10.
    void CountDown(bool stop)
    {
        // The answer is queued and used when the countdown window appears during the upload, so
        // this has to be called before Upload. The simulated clock is advanced inside the window,
        // so no real time passes.
        testsupport::prompts().answerModal([stop](QWidget* window) {
            auto* timer = qobject_cast<frmTimer*>(window);
            EXPECT_NE(timer, nullptr);
            if (!timer) return 0;
            if (stop) {
                testsupport::clock().advance(10000);
                timer->cmdStop->click();
            } else {
                testsupport::clock().advance(30000);
            }
            return timer->result();
        });
    }

    // The indexes are passed on their own because they depend on how many frames were accepted
    // before. PairHead(25, 49) is "25 -> 2031+2032 -> 00602A200031+00602A200032", as 49 is 31 in
    // hexadecimal.
    static QString PairHead(int pair, int firstIndex)
    {
        return QStringLiteral("%1 -> %2+%3 -> 00602A20%4+00602A20%5")
            .arg(pair)
            .arg(8192 + firstIndex, 4, 16, QLatin1Char('0'))
            .arg(8192 + firstIndex + 1, 4, 16, QLatin1Char('0'))
            .arg(2 * pair - 1, 4, 16, QLatin1Char('0'))
            .arg(2 * pair, 4, 16, QLatin1Char('0'))
            .toUpper();
    }
    static QStringList OkLines(int from, int to)
    {
        QStringList lines;
        // The first index is 2 * pair - 1, which holds as long as every pair before this one was
        // accepted. After a failure the indexes lag behind, and the lines have to be built with
        // PairHead instead.
        for (int pair = from; pair <= to; ++pair)
            lines.append(Ok(PairHead(pair, 2 * pair - 1)));
        return lines;
    }
};

TEST_F(PortRecycling, ThePortRestsAfterThe25thPair)
{
    CountDown(false);
    // 52 modules make 26 pairs, the fewest that show a frame going through after the rest.
    EXPECT_TRUE(Upload(Hub(kRootHub), HubPaths(52)));
    const QString head25 = PairHead(25, 49);
    // The lines for closing and opening carry the head of pair 25, the one just sent, and have
    // their time in the same field as a frame line. That is why Lines() can replace it in them
    // too.
    EXPECT_EQ(Lines(), OkLines(1, 25) +
                           QStringList({head25 + " -> T -> port close", head25 + " -> T -> port open"}) +
                           OkLines(26, 26) + QStringList({kEnd}));
    EXPECT_EQ(Table(kRootHub).size(), 52);
    EXPECT_TRUE(mdlVyxCom::IsComOpen());
    EXPECT_TRUE(gLorvane().Port()->IsPortOpen());
    EXPECT_GE(link->closes, 1);
    // No answer left over means that the countdown was shown, and with one queued it can't have
    // been shown twice.
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    EXPECT_EQ(mainWindow.pointer, mainWindowPort::vbDefault);
    EXPECT_EQ(mainWindow.pointers.mid(mainWindow.pointers.lastIndexOf(mainWindowPort::vbHourglass) + 1),
              QList<qint32>({mainWindowPort::vbDefault}))
        << "the hourglass again after the port opened";
    EXPECT_FALSE(mdlFunctions::StopRequested);
}

TEST_F(PortRecycling, StopOnTheCountdownSkipsThePairsLeft)
{
    CountDown(true);
    // 53 modules make 26 pairs and an odd last one, so the test covers both the pairs and the
    // single module that would follow them. The port is opened again even though the countdown was
    // stopped, and unlike the stop by five errors this one writes the end line.
    EXPECT_TRUE(Upload(Hub(kRootHub), HubPaths(53)));
    const QString head25 = PairHead(25, 49);
    EXPECT_EQ(Lines(), OkLines(1, 25) +
                           QStringList({head25 + " -> T -> port close", head25 + " -> T -> port open", kEnd}))
        << "neither pair 26 nor the last module";
    EXPECT_EQ(Frames().size(), 25);
    EXPECT_EQ(progress.shown().steps, 25);
    // The first 50 modules were sent in the 25 pairs; the three after them must be left untouched.
    EXPECT_EQ(Indexes().mid(50), QStringList({"-", "-", "-"}));
    EXPECT_FALSE(mdlFunctions::StopRequested) << "cleared at the end";
}

TEST_F(PortRecycling, APortThatDoesNotOpenAgainLeadsToTheFiveErrorStop)
{
    CountDown(false);
    // SetUp opened the demo port, so the upload starts well and fails just at the reopening, when
    // it asks for this other number.
    mdlFunctions::VyxComCOMPort = 7;
    EXPECT_TRUE(Upload(Hub(kRootHub), HubPaths(60)));
    const QString head25 = PairHead(25, 49);
    const QString rs232 = QStringLiteral("rs232 communication error");
    QStringList expected =
        OkLines(1, 25) + QStringList({head25 + " -> T -> port close", head25 + " -> T -> port error"});
    // Each pair is refused twice, giving two equal lines, and returns its indexes, so all three
    // start at 51, or 2033. The fifth error is the first try of pair 28, whose second try is still
    // made. Of the 30 pairs the last two are not tried, and there is no end line.
    for (int pair = 26; pair <= 28; ++pair)
        expected += QStringList(2, Failed(PairHead(pair, 51), rs232));
    EXPECT_EQ(Lines(), expected);
    EXPECT_FALSE(mdlVyxCom::IsComOpen()) << "the flag follows the port";
    // The list shown at the port error (empty), then with the five errors.
    ASSERT_EQ(errorWindow.shown.size(), 2);
    EXPECT_TRUE(errorWindow.shown.first().isEmpty());
    EXPECT_EQ(errorWindow.shown.last().last().description, QStringLiteral("Five consecutive errors"));
    EXPECT_EQ(UsedIndexes().size(), 50);
}

TEST_F(PortRecycling, NoRestAfterThreeErrorsInARow)
{
    // Pairs 24 and 25 refused twice each: four errors in a row at pair 25.
    QHash<int, QString> answers;
    // Pairs 1 to 23 take one frame each, so frames 24 and 25 are the two tries of pair 24, and 26
    // and 27 those of pair 25. Four errors in a row are enough to skip the rest but one short of
    // stopping the upload.
    for (int frame = 24; frame <= 27; ++frame)
        answers.insert(frame, QStringLiteral("A601"));
    AnswerFrames(answers);
    // 54 modules make 27 pairs, so two follow the skipped rest. They show that it is not made up
    // for later and that the indexes from 47 on, released twice, are used at last by pair 26.
    EXPECT_TRUE(Upload(Hub(kRootHub), HubPaths(54)));
    QStringList expected = OkLines(1, 23);
    expected += QStringList(2, Failed(PairHead(24, 47), "A601"));
    expected += QStringList(2, Failed(PairHead(25, 47), "A601"));
    // No countdown is queued: one shown would fail the test.
    EXPECT_EQ(Lines(), expected + QStringList({Ok(PairHead(26, 47)), Ok(PairHead(27, 49)), kEnd}));
}

} // namespace
} // namespace radiotest
