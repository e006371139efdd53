// The network analysis page as the user sees it: the report of stored networks, drawn by the
// refresh button, and the reload question when the page is entered after a change.
#include "StatisticsFixture.h"

#include "core/mdlLog.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"

#include <QFile>
#include <QGroupBox>
#include <QTextEdit>

namespace mainwindowtest {
namespace {

QString Blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// One expected report line: tree level, address, nodes below, name, model, level text.
struct Expected
{
    // Depth in the tree, 0 for a root; each step indents the address by 6 blanks.
    int level;
    const char* address;
    // Counts the nodes at every depth below this one, not just its children; 0 prints no count.
    int below;
    const char* name;
    const char* model;
    const char* percent; // "" when no level shows
};

// The line as the report's columns lay it out: address part padded to 37, name to the width, model
// to 25, the level on the left to 7.
QString Line(const Expected& e, int nameWidth)
{
    // Level 1 with 2 nodes below gives 6 blanks, 12 digits and " (2)", 22 characters, so 15 blanks
    // follow to reach 37.
    QString address = Blanks(6 * e.level) + QLatin1String(e.address);
    if (e.below > 0) address += QStringLiteral(" (%1)").arg(e.below);
    // leftJustified pads but does not cut, so a longer text pushes the rest of its line to the
    // right. "Temporary NBX2 Vocan address" has 28 characters and takes three more than the model
    // column.
    QString line = address.leftJustified(37) + QString::fromUtf8(e.name).leftJustified(nameWidth) +
                   QLatin1Char(' ') + QString::fromLatin1(e.model).leftJustified(25) + QLatin1Char(' ');
    // "50.00%" gets one blank in front, "100.00%" fills the 7 places. Without a level nothing is
    // added, so the line ends with the blank after the model column.
    if (*e.percent) line += QString::fromLatin1(e.percent).rightJustified(7) + QLatin1Char(' ');
    return line + kCrLf;
}

// The rows of a network case. Levels are numbers, Null, or a text stored as it stands.
struct DeviceRow
{
    // A label used only inside its case; Build maps it to the id the database gave the device, and
    // the paths and hops refer to devices by it.
    const char* tag;
    qint32 kind;
    const char* address;
    const char* name;
};
struct HopRow
{
    // Tag of the relaying device. Its place in the list of hops is its distance from the parent,
    // the first being 1.
    const char* relay;
    QVariant level;
};
struct PathRow
{
    const char* parent;
    const char* end; // null: no end equipment
    // A number or Null goes in with the path; a text made by Text() is written afterwards by an
    // UPDATE of its own.
    QVariant level;
    QList<HopRow> hops;
};
struct NetworkCase
{
    const char* name;
    QList<DeviceRow> devices;
    QList<PathRow> paths;
    // Length of the longest name in the case, which AnalyseNetwork must find by itself.
    int nameWidth;
    // Expected lines from top to bottom: each node is followed by all that lies below it before
    // its next sibling comes.
    QList<Expected> lines;
};

// Has to stay above kNetworkCases. Objects of one source file are initialised in the order of
// their definitions, and the table copies this value while it is being built.
const QVariant kNone = vb::Null();
// Gives a QVariant of string type, and that type is how Build tells a text level from a number,
// even when the text is empty.
QVariant Text(const char* stored)
{
    return QString::fromLatin1(stored);
}

const DeviceRow kGatewayRow{"C", kConcentrator, "0A1400000001", "Gateway"};
const DeviceRow kRelay1{"R1", kRepeater, "0A6600000001", "Relay 1"};
const DeviceRow kRelay2{"R2", kRepeater, "0A6600000002", "Relay 2"};
const DeviceRow kRelay3{"R3", kRepeater, "0A6600000003", "Relay 3"};
const DeviceRow kMeter1{"M1", kEndModule, "0A6000000001", "Meter 1"};
const DeviceRow kMeter2{"M2", kEndModule, "0A6000000002", "Meter 2"};
const DeviceRow kMeter3{"M3", kEndModule, "0A6000000003", "Meter 3"};

// Levels are percentages of 32. In the first case Meter 1 reads 24, so 75.00%, and Meter 2 reads
// 8, so 25.00%. Relay 1 lies on both paths with 16 and 20, yet it appears once, with the 50.00% of
// the earlier path. The gateway counts 3 nodes: the repeater and both meters. Null, empty text,
// text that is no number, zero and negative values leave the level out. Roots follow the order of
// the paths, not of the devices, and a path with neither end equipment nor relays still prints its
// parent.
const NetworkCase kNetworkCases[] = {
    {"TwoPathsThroughOneRepeater",
     {kGatewayRow, kRelay1, kMeter1, kMeter2},
     {{"C", "M1", 24, {{"R1", 16}}}, {"C", "M2", 8, {{"R1", 20}}}},
     7,
     {{0, "0A1400000001", 3, "Gateway", "Teloma", ""},
      {1, "0A6600000001", 2, "Relay 1", "Vocan II", "50.00%"},
      {2, "0A6000000001", 0, "Meter 1", "Rivlo NBX2", "75.00%"},
      {2, "0A6000000002", 0, "Meter 2", "Rivlo NBX2", "25.00%"}}},
    {"PathWithoutRelays",
     {kGatewayRow, kRelay1, kMeter1, kMeter2},
     {{"C", "M1", 32, {}}, {"C", "M2", 40, {{"R1", 8}}}},
     7,
     {{0, "0A1400000001", 3, "Gateway", "Teloma", ""},
      {1, "0A6000000001", 0, "Meter 1", "Rivlo NBX2", "100.00%"},
      {1, "0A6600000001", 1, "Relay 1", "Vocan II", "25.00%"},
      {2, "0A6000000002", 0, "Meter 2", "Rivlo NBX2", "100.00%"}}},
    {"LevelsThatShowNothing",
     {kGatewayRow,
      kRelay1,
      {"A", kEndModule, "0A6000000010", "Shown"},
      {"B", kEndModule, "0A6000000011", "Null"},
      {"D", kEndModule, "0A6000000012", "Empty"},
      {"E", kEndModule, "0A6000000013", "Text"},
      {"F", kEndModule, "0A6000000014", "Zero"},
      {"G", kEndModule, "0A6000000015", "Negative"},
      {"H", kEndModule, "0A0500000016", "Older line"},
      {"I", kEndModule, "0A6000000017", "Below relay"}},
     {{"C", "A", 5, {}},
      {"C", "B", kNone, {}},
      {"C", "D", Text(""), {}},
      {"C", "E", Text("abc"), {}},
      {"C", "F", 0, {}},
      {"C", "G", -4, {}},
      {"C", "H", 16, {}},
      {"C", "I", Text("x1"), {{"R1", kNone}}}},
     11,
     {{0, "0A1400000001", 9, "Gateway", "Teloma", ""},
      {1, "0A6000000010", 0, "Shown", "Rivlo NBX2", "15.63%"},
      {1, "0A6000000011", 0, "Null", "Rivlo NBX2", ""},
      {1, "0A6000000012", 0, "Empty", "Rivlo NBX2", ""},
      {1, "0A6000000013", 0, "Text", "Rivlo NBX2", ""},
      {1, "0A6000000014", 0, "Zero", "Rivlo NBX2", ""},
      {1, "0A6000000015", 0, "Negative", "Rivlo NBX2", ""},
      // The report measures every level on the full scale, the older line's too: 16 of 32.
      {1, "0A0500000016", 0, "Older line", "VyxFlowmeter", "50.00%"},
      {1, "0A6600000001", 1, "Relay 1", "Vocan II", ""},
      {2, "0A6000000017", 0, "Below relay", "Rivlo NBX2", ""}}},
    {"RootHubRelayingAnotherRootsPath",
     {kGatewayRow, {"H", kHub, "0A1C00000001", "Hub"}, kMeter1, kMeter2, kMeter3},
     {{"C", "M1", 16, {{"H", 8}}}, {"H", "M2", 24, {}}, {"H", "M3", kNone, {{"M1", 4}}}},
     7,
     {{0, "0A1400000001", 4, "Gateway", "Teloma", ""},
      {1, "0A1C00000001", 3, "Hub", "Nodarra", "25.00%"},
      {2, "0A6000000001", 1, "Meter 1", "Rivlo NBX2", "50.00%"},
      {3, "0A6000000003", 0, "Meter 3", "Rivlo NBX2", ""},
      {2, "0A6000000002", 0, "Meter 2", "Rivlo NBX2", "75.00%"}}},
    {"ParentsInPathOrderAddressesUpperCased",
     {{"C2", kConcentrator, "0a1400000009", "Second"}, kGatewayRow, kMeter1, kMeter2},
     {{"C2", "M1", kNone, {}}, {"C", "M2", kNone, {}}, {"C2", nullptr, kNone, {}}},
     7,
     {{0, "0A1400000009", 1, "Second", "Teloma", ""},
      {1, "0A6000000001", 0, "Meter 1", "Rivlo NBX2", ""},
      {0, "0A1400000001", 1, "Gateway", "Teloma", ""},
      {1, "0A6000000002", 0, "Meter 2", "Rivlo NBX2", ""}}},
    {"PathsWithoutEndEquipment",
     {kGatewayRow, {"C2", kConcentrator, "0A1400000002", "Lone"}, kRelay1, kRelay2},
     {{"C", nullptr, kNone, {{"R1", 12}, {"R2", kNone}}}, {"C2", nullptr, kNone, {}}},
     7,
     {{0, "0A1400000001", 2, "Gateway", "Teloma", ""},
      {1, "0A6600000001", 1, "Relay 1", "Vocan II", "37.50%"},
      {2, "0A6600000002", 0, "Relay 2", "Vocan II", ""},
      {0, "0A1400000002", 0, "Lone", "Teloma", ""}}},
    {"ModelNamesOfEveryLength",
     {kGatewayRow,
      {"T", kRepeater, "011699000001", "Temporary"},
      {"P", kRepeater, "0A5200000001", "Plakon"},
      {"U", kEndModule, "0AEE00000001", "Unknown"}},
     {{"C", "U", 3.2, {{"T", kNone}, {"P", kNone}}}},
     9,
     {{0, "0A1400000001", 3, "Gateway", "Teloma", ""},
      {1, "011699000001", 2, "Temporary", "Temporary NBX2 Vocan address", ""},
      {2, "0A5200000001", 1, "Plakon", "Plakon_500mW_Halvern_KEPL", ""},
      {3, "0AEE00000001", 0, "Unknown", "Unknown Module", "10.00%"}}},
    {"ThreeLevelsDeepWithTwoDigitCount",
     {kGatewayRow,
      kRelay1,
      kRelay2,
      kRelay3,
      kMeter1,
      kMeter2,
      kMeter3,
      {"M4", kEndModule, "0A6000000004", "Meter 4"},
      {"M5", kEndModule, "0A6000000005", "Meter 5"},
      {"M6", kEndModule, "0A6000000006", "Meter 6"},
      {"M7", kEndModule, "0A6000000007", "Meter 7"},
      {"M8", kEndModule, "0A6000000008", "Meter 8"},
      {"M9", kEndModule, "0A6000000009", "Meter 9"},
      {"MA", kEndModule, "0A600000000A", "Meter A"}},
     {{"C", "M1", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "M2", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "M3", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "M4", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "M5", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "M6", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "M7", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "M8", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "M9", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}},
      {"C", "MA", kNone, {{"R1", kNone}, {"R2", kNone}, {"R3", kNone}}}},
     7,
     {{0, "0A1400000001", 13, "Gateway", "Teloma", ""},
      {1, "0A6600000001", 12, "Relay 1", "Vocan II", ""},
      {2, "0A6600000002", 11, "Relay 2", "Vocan II", ""},
      {3, "0A6600000003", 10, "Relay 3", "Vocan II", ""},
      {4, "0A6000000001", 0, "Meter 1", "Rivlo NBX2", ""},
      {4, "0A6000000002", 0, "Meter 2", "Rivlo NBX2", ""},
      {4, "0A6000000003", 0, "Meter 3", "Rivlo NBX2", ""},
      {4, "0A6000000004", 0, "Meter 4", "Rivlo NBX2", ""},
      {4, "0A6000000005", 0, "Meter 5", "Rivlo NBX2", ""},
      {4, "0A6000000006", 0, "Meter 6", "Rivlo NBX2", ""},
      {4, "0A6000000007", 0, "Meter 7", "Rivlo NBX2", ""},
      {4, "0A6000000008", 0, "Meter 8", "Rivlo NBX2", ""},
      {4, "0A6000000009", 0, "Meter 9", "Rivlo NBX2", ""},
      {4, "0A600000000A", 0, "Meter A", "Rivlo NBX2", ""}}},
};

// Adds ways to store a network to the statistics fixture. Tests either press the page's refresh
// button as a user would, or call AnalyseNetwork directly with the results box.
class NetworkAnalysis : public StatisticsTest
{
protected:
    void Build(const NetworkCase& c)
    {
        // All devices are stored before the first path, since a path needs their ids. QHash::value
        // gives 0 for a tag it doesn't hold, the same value that stands for no end equipment, so a
        // mistyped tag raises no error here.
        QHash<QString, qint32> ids;
        for (const DeviceRow& d : c.devices)
            ids.insert(QLatin1String(d.tag),
                       Device(d.kind, QLatin1String(d.address), QString::fromUtf8(d.name)));
        for (const PathRow& p : c.paths) {
            // A text level is stored in two steps: the path goes in with Null, then the UPDATE
            // puts the text into the column as it stands. This covers path levels only; a hop's
            // level is handed to Hop unchanged.
            const bool textLevel = p.level.typeId() == QMetaType::QString;
            const qint32 path =
                Path(ids.value(QLatin1String(p.parent)), p.end ? ids.value(QLatin1String(p.end)) : 0,
                     textLevel ? kNone : p.level);
            if (textLevel)
                Exec(QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_RSSI_MF = '%1' WHERE CHR_ID = %2")
                         .arg(p.level.toString())
                         .arg(path));
            // Hop levels start at 1, so the list index is raised by one.
            for (int level = 0; level < p.hops.size(); ++level)
                Hop(path, ids.value(QLatin1String(p.hops.at(level).relay)), level + 1,
                    p.hops.at(level).level);
        }
    }

    // A gateway, a repeater and an end module: the network most tests start from.
    void BuildSmallNetwork()
    {
        const qint32 c = Device(kConcentrator, QStringLiteral("0A1400000001"), QStringLiteral("Gateway"));
        const qint32 r = Device(kRepeater, QStringLiteral("0A6600000001"), QStringLiteral("Relay 1"));
        const qint32 m = Device(kEndModule, QStringLiteral("0A6000000001"), QStringLiteral("Meter"));
        // The meter's own level is 24 and the repeater's 16, which the report shows as 75.00% and
        // 50.00% of 32.
        Hop(Path(c, m, 24), r, 1, 16);
    }

    void ClickRefresh() { ClickButton(frm->tlbNetworkAnalyse, "btnRefresh"); }
};

// Spells the report out blank by blank instead of using Line(), so a mistake in that helper cannot
// hide one in the report.
TEST_F(NetworkAnalysis, ReportLinesHaveTheirColumns)
{
    BuildSmallNetwork();
    ShowStatistics();
    ClickStatisticsTab(1);
    // The report is drawn by the button; opening the page with an empty box does not draw it.
    ClickRefresh();

    // Address part 37 wide, names 7 wide (the longest), models 25, levels 7, one blank after each.
    const QString expected = QStringLiteral("0A1400000001 (2)") + Blanks(21) + QStringLiteral("Gateway ") +
                             QStringLiteral("Teloma") + Blanks(20) + kCrLf + Blanks(6) +
                             QStringLiteral("0A6600000001 (1)") + Blanks(15) + QStringLiteral("Relay 1 ") +
                             QStringLiteral("Vocan II") + Blanks(18) + QStringLiteral(" 50.00% ") + kCrLf +
                             Blanks(12) + QStringLiteral("0A6000000001") + Blanks(13) +
                             QStringLiteral("Meter   ") + QStringLiteral("Rivlo NBX2") + Blanks(16) +
                             QStringLiteral(" 75.00% ") + kCrLf;
    // The address parts add up to 37 each: 16 + 21, then 6 + 16 + 15, then 12 + 12 + 13. The model
    // column and its blank make 26: 6 + 20, 8 + 18 and 10 + 16.
    EXPECT_EQ(mdlAnalyseNetwork::NetworkReport(), expected);
    // The report's lines end in CR LF, which a QTextEdit does not give back as such, so the box is
    // compared with the form AsShown returns.
    EXPECT_EQ(ReportShown(), AsShown(expected));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(NetworkAnalysis, ReportsOfStoredNetworks)
{
    // RootHubRelayingAnotherRootsPath is the case hardest to follow. The hub first enters the tree
    // as a relay below the gateway, so its own two paths hang there instead of starting a second
    // root. Meter 1 is an end equipment with 16 and later a relay with 4; it keeps its first
    // 50.00% and gets Meter 3 below it.
    for (const NetworkCase& c : kNetworkCases) {
        SCOPED_TRACE(c.name);
        // Hops refer to paths and paths to devices, so the rows are removed in that order.
        Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR"));
        Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU"));
        Exec(QStringLiteral("DELETE FROM EQUIPEMENTS"));
        // The name width outlives an analysis. Without this reset the 11 of LevelsThatShowNothing
        // would still hold in the next case, which expects 7.
        mdlAnalyseNetwork::ResetState();
        Build(c);
        // Raised on purpose, so that finding it lowered below shows that the analysis itself
        // cleared it.
        mdlAnalyseNetwork::NetworkChanged = true;

        ASSERT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
        QString expected;
        for (const Expected& e : c.lines)
            expected += Line(e, c.nameWidth);
        EXPECT_EQ(mdlAnalyseNetwork::NameWidth(), c.nameWidth);
        EXPECT_EQ(mdlAnalyseNetwork::NetworkReport(), expected);
        EXPECT_EQ(ReportShown(), AsShown(expected));
        EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(NetworkAnalysis, AddressBeyondItsColumnPushesTheOthers)
{
    // Level 4 with a node below: 24 blanks, 12 digits and " (1)" are 40 characters.
    const qint32 c = Device(kConcentrator, QStringLiteral("0A1400000001"), QStringLiteral("Gateway"));
    const qint32 m = Device(kEndModule, QStringLiteral("0A6000000001"), QStringLiteral("Meter"));
    const qint32 path = Path(c, m);
    // Each relay hangs below the one before it, so relay 4 is at level 4 and the meter, as the
    // path's end, at level 5.
    for (int level = 1; level <= 4; ++level)
        Hop(path,
            Device(kRepeater, QStringLiteral("0A660000000%1").arg(level),
                   QStringLiteral("Relay %1").arg(level)),
            level);
    ASSERT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
    const QStringList lines = mdlAnalyseNetwork::NetworkReport().split(kCrLf);
    // The gateway, four relays and the meter make the six lines; split adds an empty last piece.
    ASSERT_EQ(lines.size(), 7); // six lines and what follows the last CR LF
    // The last level that still fits: 18 blanks, 12 digits and " (2)" are 34 characters, so 3
    // blanks remain before the name.
    EXPECT_EQ(lines.at(3), Blanks(18) + QStringLiteral("0A6600000003 (2)") + Blanks(3) +
                               QStringLiteral("Relay 3 ") + QStringLiteral("Vocan II") + Blanks(18));
    // With 40 characters the name follows at once, without a blank between, and everything after
    // it stands 3 places further right than in the other lines.
    EXPECT_EQ(lines.at(4), Blanks(24) + QStringLiteral("0A6600000004 (1)Relay 4 ") +
                               QStringLiteral("Vocan II") + Blanks(18));
}

TEST_F(NetworkAnalysis, LongerNameWidensThisAndLaterAnalyses)
{
    BuildSmallNetwork();
    ASSERT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
    // "Gateway" and "Relay 1" are the longest names, 7 characters each.
    EXPECT_EQ(mdlAnalyseNetwork::NameWidth(), 7);

    // The gateway is the first device BuildSmallNetwork stores, so the test takes the lowest id to
    // be the gateway's.
    const qint32 c = Scalar(QStringLiteral("SELECT MIN(EQP_ID) FROM EQUIPEMENTS")).toInt();
    const QString longName = QStringLiteral("Meter in the far cellar");
    const qint32 path = Path(c, Device(kEndModule, QStringLiteral("0A6000000002"), longName));
    ASSERT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
    // The new name has 23 characters, and the gateway's line is padded to that width as well.
    EXPECT_EQ(mdlAnalyseNetwork::NameWidth(), longName.size());
    const QString gatewayLine = QStringLiteral("0A1400000001 (3)") + Blanks(21) +
                                QStringLiteral("Gateway").leftJustified(longName.size()) +
                                QStringLiteral(" Teloma");
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkReport().startsWith(gatewayLine));

    // The device is gone, its width stays.
    Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_ID = %1").arg(path));
    // Only the path row was deleted. The device is still in EQUIPEMENTS, but no path leads to it,
    // so the report leaves it out while the column stays 23 wide.
    ASSERT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
    EXPECT_EQ(mdlAnalyseNetwork::NameWidth(), longName.size());
    const QString report = mdlAnalyseNetwork::NetworkReport();
    EXPECT_FALSE(report.contains(longName));
    EXPECT_TRUE(report.startsWith(QStringLiteral("0A1400000001 (2)") + Blanks(21) +
                                  QStringLiteral("Gateway").leftJustified(longName.size()) +
                                  QStringLiteral(" Teloma")));
}

TEST_F(NetworkAnalysis, LevelsTakeTheLocaleDecimalSeparator)
{
    // The locale is pinned before the analysis, because the separator is already part of the
    // report's text: 5 of 32 is 15.625%, shown as 15,63%.
    platform::pinLocale(QStringLiteral("fr_FR"));
    const qint32 c = Device(kConcentrator, QStringLiteral("0A1400000001"), QStringLiteral("Gateway"));
    Path(c, Device(kEndModule, QStringLiteral("0A6000000001"), QStringLiteral("Meter")), 5);
    ASSERT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkReport().endsWith(QStringLiteral(" 15,63% \r\n")))
        << mdlAnalyseNetwork::NetworkReport().toStdString();
}

// A failed query counts as an empty network here: the analysis still returns true, empties the
// box, clears the change flag and shows no error. Only the log tells the cases apart.
TEST_F(NetworkAnalysis, NetworkWithoutPathsOrQueryThatFailsGivesAnEmptyReport)
{
    // The renaming case has to stay last. It doesn't put the table's name back, and every round
    // begins by deleting from CHEMIN_REPETEUR.
    const struct
    {
        const char* name;
        const char* statement; // what the database holds then
        bool logged;           // the query's failure reaches the log
    } kCases[] = {
        {"devices without paths", "DELETE FROM CHEMIN_RESEAU", false},
        {"paths without parent", "UPDATE CHEMIN_RESEAU SET CHR_CCR_EQP_ID = NULL", false},
        {"query that fails", "ALTER TABLE CHEMIN_REPETEUR RENAME TO CHEMIN_REPETEUR_OLD", true},
    };
    // The log switch is shared by the whole process, so its former value is kept and put back
    // after the loop.
    const bool errorLog = mdlLog::blnErrorLog;
    mdlLog::blnErrorLog = true;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR"));
        Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU"));
        Exec(QStringLiteral("DELETE FROM EQUIPEMENTS"));
        BuildSmallNetwork();
        ASSERT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
        // The box must hold a report first, otherwise finding it empty later would prove nothing.
        ASSERT_FALSE(ReportShown().isEmpty());

        Exec(QString::fromLatin1(c.statement));
        // Removed after the statement has run, so that what the log holds afterwards comes from
        // the analysis and not from the preparation.
        QFile::remove(mdlLog::LogFilePath());
        mdlAnalyseNetwork::NetworkChanged = true;
        EXPECT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
        EXPECT_EQ(ReportShown(), QString());
        EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);
        EXPECT_TRUE(display.shown.isEmpty());
        EXPECT_EQ(testsupport::readFile(mdlLog::LogFilePath()).contains("ExecuteQueryString"), c.logged);
    }
    mdlLog::blnErrorLog = errorLog;
}

// Unlike a failed query, a run-time error makes the analysis return false; the old report stays on
// screen and the flag stays up, so the change is not forgotten.
TEST_F(NetworkAnalysis, RunTimeFailureKeepsTheShownReportAndTheFlag)
{
    BuildSmallNetwork();
    ASSERT_TRUE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
    const QString shown = ReportShown();
    // The name column's width is 16-bit: a longer name overflows.
    const qint32 c = Scalar(QStringLiteral("SELECT MIN(EQP_ID) FROM EQUIPEMENTS")).toInt();
    // 32768 characters are one more than a signed 16-bit number can hold.
    Path(c, Device(kEndModule, QStringLiteral("0A6000000002"), QString(32768, QLatin1Char('N'))));
    mdlAnalyseNetwork::NetworkChanged = true;

    EXPECT_FALSE(mdlAnalyseNetwork::AnalyseNetwork(frm->rtbNetworkAnalyseResults));
    EXPECT_EQ(ReportShown(), shown);
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);
    const QList<testsupport::ShownError> records = display.records();
    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_EQ(records.size(), 1);
    // Number 6 is Visual Basic's run-time error for an overflow. The record names ReadNetwork, the
    // step that builds the report before the box is touched.
    EXPECT_EQ(records.at(0).number, 6);
    EXPECT_EQ(records.at(0).module, QStringLiteral("mdlAnalyseNetwork"));
    EXPECT_EQ(records.at(0).procedure, QStringLiteral("ReadNetwork"));
}

// The index in fraStatistics is the tab's zero-based position, and just one of the two frames may
// be visible at a time.
TEST_F(NetworkAnalysis, PageSwitchShowsTheFrameOfThePage)
{
    ShowStatistics();
    EXPECT_TRUE(frm->fraStatistics.at(0)->isVisible());
    EXPECT_FALSE(frm->fraStatistics.at(1)->isVisible());
    ClickStatisticsTab(1);
    EXPECT_FALSE(frm->fraStatistics.at(0)->isVisible());
    EXPECT_TRUE(frm->fraStatistics.at(1)->isVisible());
    ClickStatisticsTab(0);
    EXPECT_TRUE(frm->fraStatistics.at(0)->isVisible());
    EXPECT_FALSE(frm->fraStatistics.at(1)->isVisible());
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(NetworkAnalysis, EnteringTheAnalysisPageAfterAChangeOffersToReload)
{
    // The question needs both a report in the box and a raised flag. Answering No lowers the flag
    // although the old report stays, so the same change is not asked about twice. With an empty
    // box the flag is left raised.
    const struct
    {
        const char* name;
        bool reportShown;
        bool changed;
        int answer; // 0: no question expected
        bool redrawn;
        bool changedAfter;
    } kCases[] = {
        {"Yes draws the report again", true, true, platform::vbYes, true, false},
        {"No only clears the flag", true, true, platform::vbNo, false, false},
        {"no change, no question", true, false, 0, false, false},
        {"no report shown, no question", false, true, 0, false, true},
    };
    ShowStatistics();
    BuildSmallNetwork();
    const qint32 c = Scalar(QStringLiteral("SELECT MIN(EQP_ID) FROM EQUIPEMENTS")).toInt();
    // Numbers the added meters from 1, so each round stores a different address, 0A6000000101
    // being the first.
    int added = 0;
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        testsupport::prompts().clear();
        // Empties what the round before left in the box; the case without a report depends on it.
        frm->rtbNetworkAnalyseResults->clear();
        if (k.reportShown) {
            ClickStatisticsTab(1);
            ClickRefresh();
        }
        const QString before = ReportShown();
        // The page has to be left first, because the question is tied to entering it.
        ClickStatisticsTab(0);
        // The network changes while another page is shown.
        Path(c, Device(kEndModule, QStringLiteral("0A600000010%1").arg(++added), QStringLiteral("New")));
        // Set after the refresh above, which would clear it, and just before the page is entered
        // again.
        mdlAnalyseNetwork::NetworkChanged = k.changed;
        // An answer is queued only where a question is due, so none is left over for a later
        // round.
        if (k.answer) testsupport::prompts().answerMsgBox(k.answer);

        ClickStatisticsTab(1);
        const QList<testsupport::ShownPrompt> shown = testsupport::prompts().shown();
        if (k.answer) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.at(0).kind, QStringLiteral("MsgBox"));
            EXPECT_EQ(shown.at(0).text, QStringLiteral("Network has changed. Do you want to reload it?"));
            EXPECT_EQ(shown.at(0).style, platform::vbYesNo);
            EXPECT_EQ(shown.at(0).title, QStringLiteral("Orvalis Monitor"));
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        if (k.redrawn) {
            // Reading the network again builds the report from the rows as they are now without
            // drawing it. The box must already match that text and differ from the one before,
            // which shows that Yes drew the added meter.
            ASSERT_TRUE(mdlAnalyseNetwork::ReadNetwork());
            EXPECT_EQ(ReportShown(), AsShown(mdlAnalyseNetwork::NetworkReport()));
            EXPECT_NE(ReportShown(), before);
        } else {
            EXPECT_EQ(ReportShown(), before);
        }
        EXPECT_EQ(mdlAnalyseNetwork::NetworkChanged, k.changedAfter);
    }
    // Leaving the analysis page never asks.
    testsupport::prompts().clear();
    // A report is in no way needed for this check: going to the other page neither asks nor lowers
    // the flag.
    mdlAnalyseNetwork::NetworkChanged = true;
    ClickStatisticsTab(0);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);
}

TEST_F(NetworkAnalysis, PageWithAReportShown)
{
    const qint32 c = Device(kConcentrator, QStringLiteral("0A1400000001"), QStringLiteral("Gateway North"));
    const qint32 r = Device(kRepeater, QStringLiteral("0A6600000001"), QStringLiteral("Relay mill"));
    const qint32 h = Device(kHub, QStringLiteral("0A1C00000001"), QStringLiteral("Hub square"));
    Hop(Path(c, Device(kEndModule, QStringLiteral("0A6000000001"), QStringLiteral("Meter 12")), 20), r, 1,
        28);
    Hop(Path(c, Device(kEndModule, QStringLiteral("0A6000000002"), QStringLiteral("Meter 14")), 12), r, 1,
        28);
    Path(c, Device(kEndModule, QStringLiteral("0A2800000001"), QStringLiteral("Boiler")), 31);
    // A path without end equipment places the hub below the gateway. The hub's own path on the
    // next line then continues from there, which makes the pressure device a level 2 node.
    Hop(Path(c, 0), h, 1, 10);
    Path(h, Device(kEndModule, QStringLiteral("0A2200000001"), QStringLiteral("Pressure")), 18);
    ShowStatistics();
    ClickStatisticsTab(1);
    ClickRefresh();
    // The gateway's six devices below it, each level the path's read over 32, names 13 wide.
    const Expected lines[] = {
        {0, "0A1400000001", 6, "Gateway North", "Teloma", ""},
        {1, "0A6600000001", 2, "Relay mill", "Vocan II", "87.50%"},
        {2, "0A6000000001", 0, "Meter 12", "Rivlo NBX2", "62.50%"},
        {2, "0A6000000002", 0, "Meter 14", "Rivlo NBX2", "37.50%"},
        {1, "0A2800000001", 0, "Boiler", "Calden PT1000", "96.88%"},
        {1, "0A1C00000001", 1, "Hub square", "Nodarra", "31.25%"},
        {2, "0A2200000001", 0, "Pressure", "Presko 0-5 V", "56.25%"},
    };
    QString expected;
    // 13 is the length of "Gateway North", the longest name. The levels are rounded to two
    // decimals: the boiler's 31 of 32 is 96.875% and shows as 96.88%.
    for (const Expected& e : lines)
        expected += Line(e, 13);
    EXPECT_EQ(ReportShown(), AsShown(expected));
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_TRUE(SaveShot(frm.get(), QStringLiteral("mainwindow_statistics_analysis")));
}

} // namespace
} // namespace mainwindowtest
