/*
 * Sets up a small radio network in the test database, loads it into the global collections and
 * gives each test an empty tree view to fill. SetUp writes all the rows before LoadNetwork reads
 * them, and keeps the ids in members for the tests to use. A test then calls BuildConcentrator,
 * which reads a concentrator's paths and adds its nodes to the tree, and compares the result as
 * text through Outline.
 */
#include "NetworkTreeFixture.h"

#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colNodarrasBD.h"
#include "model/mdlCollectionsFunctions.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsBuild.h"

#include <QPainter>
#include <QPixmap>

namespace treetest {

using platform::TreeNode;

// Stands in for the program's pictures with a coloured square bearing the key's first letter. The
// colour comes from the key's place in kTreeImageKeys, in hue steps of 36 degrees: the third key
// has index 2 and hue 72. The hues repeat after ten keys.
std::function<QIcon(const QString&)> PlainTreeImages()
{
    return [](const QString& key) {
        int index = 0;
        // A key that is not in the list leaves the index at the list's length, so it still gets a
        // picture.
        for (const char* known : mdlTreeViewFonctions::kTreeImageKeys) {
            if (key == QLatin1String(known)) break;
            ++index;
        }
        QPixmap picture(16, 16);
        picture.fill(QColor::fromHsv(index * 36 % 360, 160, 210));
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        // A one-pixel outline reaches x + width, so 15 draws the frame on the last row and column
        // of the 16-pixel square.
        painter.drawRect(0, 0, 15, 15);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignCenter, key.left(1));
        return QIcon(picture);
    };
}

namespace {

// Writes a node, then everything below it, then its next sibling. An empty node ends the loop, so
// a leaf adds nothing more. Each level indents by two spaces: a node at depth 2 gives four spaces,
// its text, then its tag and image key in brackets.
void OutlineBelow(const TreeNode& first, int depth, QStringList& lines)
{
    for (TreeNode node = first; node; node = node.Next()) {
        lines << QString(depth * 2, QLatin1Char(' ')) + node.Text() + QStringLiteral(" [") + node.Tag() +
                     QLatin1Char(' ') + node.Image() + QLatin1Char(']');
        OutlineBelow(node.Child(), depth + 1, lines);
    }
}

} // namespace

QString Outline(const platform::TreeView& tree, const TreeNode& node)
{
    QStringList lines;
    // Without a node the whole tree is listed from its first root. With one, only what lies below
    // it is listed, starting at depth 0; the node itself is left out.
    OutlineBelow(node ? node.Child() : tree.FirstRoot(), 0, lines);
    return lines.join(QLatin1Char('\n'));
}

void NetworkTreeTest::SetUp()
{
    NetworkTest::SetUp();
    gateway = AddConcentrateur(QStringLiteral("011400000001"), QStringLiteral("Gateway"));
    modem = AddConcentrateur(QStringLiteral("011B00000001"), QStringLiteral("PC modem"));
    box = AddConcentrateur(QStringLiteral("015400000001"), QStringLiteral("Box"));
    oldGateway = AddConcentrateur(QStringLiteral("011400000002"), QStringLiteral("Old gateway"));
    SetStatus(modem, mdlTreeViewFonctions::kStatusMaintenance);
    SetStatus(oldGateway, mdlTreeViewFonctions::kStatusMaintenance);

    r1 = AddRepeater(QStringLiteral("031500000001"), QStringLiteral("R1"));
    r2 = AddRepeater(QStringLiteral("031500000002"), QStringLiteral("R2"));
    r3 = AddRepeater(QStringLiteral("031500000003"), QStringLiteral("R3"));
    r4 = AddRepeater(QStringLiteral("031500000004"), QStringLiteral("R4"));
    // On no path, like the spare meter further down: these two are the devices without a parent.
    freeRepeater = AddRepeater(QStringLiteral("031500000009"), QStringLiteral("Spare relay"));
    SetStatus(r3, mdlTreeViewFonctions::kStatusMaintenance);

    m0 = AddModule(QStringLiteral("036000000000"), QStringLiteral("M0"));
    m1 = AddModule(QStringLiteral("036000000001"), QStringLiteral("M1"));
    m2 = AddModule(QStringLiteral("036000000002"), QStringLiteral("M2"));
    m3 = AddModule(QStringLiteral("036000000003"), QStringLiteral("M3"));
    vm = AddModule(QStringLiteral("036000000010"), QStringLiteral("VM"));
    hm1 = AddModule(QStringLiteral("036000000011"), QStringLiteral("HM1"));
    hm2 = AddModule(QStringLiteral("036000000012"), QStringLiteral("HM2"));
    freeModule = AddModule(QStringLiteral("036000000020"), QStringLiteral("Spare meter"));
    hub = AddHub(QStringLiteral("011C00000001"), QStringLiteral("H"), 1);

    // The gateway's paths share their first hops: M0 is reached directly, M1 through R1, M2
    // through R1 and R2, M3 through R1, R2 and R3. This lets a test see whether a common repeater
    // is shown once with the rest below it.
    p0 = AddPath(gateway, m0);
    p1 = AddPath(gateway, m1);
    AddHop(p1, r1, 1);
    p2 = AddPath(gateway, m2);
    AddHop(p2, r1, 1);
    AddHop(p2, r2, 2);
    p3 = AddPath(gateway, m3);
    AddHop(p3, r1, 1);
    AddHop(p3, r2, 2);
    AddHop(p3, r3, 3);
    // The hub is the end of one path, behind R1, and the parent of two others: HM1 through R4 and
    // HM2 directly. R4 serves no path of the gateway.
    pHub = AddPath(gateway, hub);
    AddHop(pHub, r1, 1);
    pViewers = AddPath(gateway, vm);
    AddHop(pViewers, r1, 1);
    AddHop(AddPath(hub, hm1), r4, 1);
    AddPath(hub, hm2);

    // Viewer 1 alone; viewer 2 behind two repeaters; viewer 3 behind five of which three are
    // named; viewer 1 again by another route.
    AddMeter(vm, QStringLiteral("A"), QStringLiteral("kitchen tap"), QStringLiteral("0A3900000001"));
    AddMeter(vm, QStringLiteral("B"), QStringLiteral("garden tap"), QStringLiteral("0A3900000002"));
    AddMeter(vm, QStringLiteral("C"), QStringLiteral("cellar tap"), QStringLiteral("0A3900000003"));
    AddMeter(vm, QStringLiteral("D"), QStringLiteral("yard tap"), QStringLiteral("0A3900000001"));
    AddMeter(vm, QStringLiteral("E"), QStringLiteral("no viewer"));
    SetViewerRoute(vm, QStringLiteral("B"), 2,
                   {QStringLiteral("0315000000A1"), QStringLiteral("0315000000A2")});
    SetViewerRoute(
        vm, QStringLiteral("C"), 5,
        {QStringLiteral("0315000000A3"), QStringLiteral("0315000000A4"), QStringLiteral("0315000000A5")});
    SetViewerRoute(vm, QStringLiteral("D"), 1, {QStringLiteral("0315000000A6")});
    // Only the first two viewers get a record with a reference. The third, 0A3900000003, is known
    // by the address on its meter alone.
    auto addViewer = [this](const QString& address, const QString& reference) {
        Exec(QStringLiteral("INSERT INTO ZENTORS (ZQK_RADIO_ADDRESS, ZQK_REFERENCE) VALUES (?, ?)"),
             {Param(adChar, address), Param(adChar, reference)});
    };
    addViewer(QStringLiteral("0A3900000001"), QStringLiteral("Kitchen"));
    addViewer(QStringLiteral("0A3900000002"), QStringLiteral("Garden"));

    // Comes after the last insert and status change, since the collections are filled from the
    // rows present at this moment.
    LoadNetwork();
    tree = std::make_unique<platform::TreeView>();
    tree->resize(420, 640);
    tree->SetImageLookup(PlainTreeImages());
    treeDisplay = std::make_unique<testsupport::FakeNetworkTreeDisplay>();
}

void NetworkTreeTest::TearDown()
{
    treeDisplay.reset(); // the active node goes before its tree
    tree.reset();
    NetworkTest::TearDown();
}

// Creates the collections anew before filling them. The grid collection is there only because the
// loader takes one; it starts empty and is dropped afterwards.
void NetworkTreeTest::LoadNetwork()
{
    mdlFunctions::CreateGlobalCollections();
    colFlexGrids grids;
    colErreurs errors;
    ASSERT_TRUE(mdlCollectionsFunctions::InitAllCollections(grids, errors))
        << errors.GetString().toStdString();
}

// Id 0 stands for the "unassigned" concentrator, which is fetched separately and not looked up in
// the collection.
std::shared_ptr<clsConcentrateur> NetworkTreeTest::Concentrator(qint32 id) const
{
    return id == 0 ? mdlFunctions::UnassignedConcentrator() : mdlFunctions::Concentrateurs()->ItemById(id);
}

std::shared_ptr<clsNodarraDB> NetworkTreeTest::RootHub(qint32 id) const
{
    return mdlFunctions::Nodarras()->ItemById(id);
}

// The paths have to be read before the nodes are added. If reading them fails, the tree is left as
// it was and the errors stay with the caller.
bool NetworkTreeTest::BuildConcentrator(qint32 id, qint16 depth, colErreurs& errors)
{
    const auto concentrator = Concentrator(id);
    if (!mdlDatabaseFunctions::GetAllCheminsReseaux(concentrator, errors)) return false;
    return mdlTreeViewFonctions::TreeViewAddConcentrateur(*tree, concentrator, depth, errors);
}

// For tests that expect success: a recorded error fails the test even when the build returns true.
bool NetworkTreeTest::BuildConcentrator(qint32 id, qint16 depth)
{
    colErreurs errors;
    const bool built = BuildConcentrator(id, depth, errors);
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    return built;
}

TreeNode NetworkTreeTest::Node(qint32 id) const
{
    return tree->Node(Key(id));
}

// Nodes are looked up by the collection key made from the device's id, so an id kept by SetUp is
// enough to find its node.
QString NetworkTreeTest::Key(qint32 id) const
{
    return mdlCollectionsFunctions::MakeCollectionKey(id);
}

// The repeater count and the addresses are stored independently: meter C has a count of 5 with
// three addresses. A shorter route is allowed, as value() gives an empty text past its end; meter
// D fills the first column and leaves the other two without an address.
void NetworkTreeTest::SetViewerRoute(qint32 module, const QString& index, qint16 repeaters,
                                     const QStringList& route)
{
    Exec(QStringLiteral("UPDATE MATERIELS SET ZQK_NB_REPETEURS=?, ZQK_REPEATER_1=?, ZQK_REPEATER_2=?, "
                        "ZQK_REPEATER_3=? WHERE MTS_MFX_EQP_ID=? AND MTS_INDEX=?"),
         {Param(adInteger, repeaters), Param(adChar, route.value(0)), Param(adChar, route.value(1)),
          Param(adChar, route.value(2)), Param(adInteger, module), Param(adChar, index)});
}

// Changes the database row only. SetUp calls it before loading, so the collections are filled with
// the new status.
void NetworkTreeTest::SetStatus(qint32 id, qint32 status)
{
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_STA_ID=? WHERE EQP_ID=?"),
         {Param(adInteger, status), Param(adInteger, id)});
}

} // namespace treetest
