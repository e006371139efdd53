// The button states of the five built toolbars, as a user sees them, over the demo network with
// the modem port opened (or closed) on the demo radio field.
#include "MainWindowFixture.h"

#include "core/mdlResources.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/MainWindowPortDisplay.h"
#include "mainwindow/NetworkTreeDisplayMainWindow.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"
#include "support/FakeErrorDisplay.h"
#include "support/RadioFieldSupport.h"

#include "core/mdlMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTreeWidgetItemIterator>

namespace mainwindowtest {
namespace {

// The tree keys are built by the same key maker the model offers for its collections, so a number
// such as 9302 gives one key for the tree node, the filter combo's item and the entry in
// ops.network. Writing a key as literal text would break that match as soon as the key format
// changed.
QString buttonStatesTestKey(qint32 id)
{
    return mdlCollectionsFunctions::MakeCollectionKey(id);
}

// The tree of the tests: the "Unassigned" folder, the PC modem, a gateway and a box concentrator
// at the top; a synchronizable repeater (type 0x61) below the gateway with an end module of type
// 0x50 and its hand-held viewer behind it; a hub ending a path with a pulse meter; a repeater of
// type 0x65 in "Unassigned".
const QString kUnassigned = buttonStatesTestKey(0);
// The ids run in ranges by kind: 93xx for the roots, 90xx for repeaters, 91xx for end modules and
// 92xx for the hub. addDevices and the end-module test give model devices these same numbers, so
// an id changed here has to change there too.
const QString kModem = buttonStatesTestKey(9301);
const QString kGateway = buttonStatesTestKey(9302);
const QString kBox = buttonStatesTestKey(9303);
const QString kRepeater = buttonStatesTestKey(9001);
const QString kUnassignedRepeater = buttonStatesTestKey(9003);
const QString kModule = buttonStatesTestKey(9101);
// The viewer has no equipment id of its own: its key is the key of the module it belongs to,
// followed by the viewer's radio address.
const QString kViewer = buttonStatesTestKey(9101) + QStringLiteral("001D39000001");
const QString kHub = buttonStatesTestKey(9201);
const QString kHubModule = buttonStatesTestKey(9102);

// The first four hex digits of an address carry the device type, as in 00613C009001 for type 0x61.
// The concentrator cases depend on it: the PC modem, the gateway and the box can all be in SMS
// mode there, and the address is what makes their buttons differ.
const QString kModemAddress = QStringLiteral("001B2A0C4D5E");
const QString kGatewayAddress = QStringLiteral("00143A000101");
const QString kBoxAddress = QStringLiteral("00543A000901");

// Names the list that the device-type combo stands for. ShowType turns it into a combo index, and
// the network test also uses it to choose which of the two grids receives a case's marked rows.
enum class Grid { None, Repeaters, Modules };

// A test brings the window into a situation with SetPort, Activate, ShowType, withFilter and the
// Mark functions, calls one of the InitBtn procedures, and compares what Enabled reads back from
// the toolbar. The window, its tree and its toolbars are the real ones; the radio behind the port
// is the demo field.
class ButtonStates : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // Both modules keep global state that outlives a test, so it is reset here as well as in
        // TearDown; a test that ended early elsewhere then leaves nothing behind for this one.
        mdlDatabaseFunctions::ResetState();
        mdlVyxCom::ResetState();
        // The database copy has to be in place before OpenDatabaseConnection opens it, and
        // loadDemoNetwork reads the network over that connection, so these steps cannot change
        // places.
        ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
        MainWindowTest::SetUp();
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(testsupport::loadDemoNetwork(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(testsupport::installDriverConfigurations());
        CreateLorvane(testsupport::installDemoField());

        ASSERT_NO_FATAL_FAILURE(SetUpControls());
        // Each display keeps the raw window pointer and each seam the raw display pointer, so the
        // order is window, display, seam. The port and tree seams are how the radio layer and the
        // ActiveNode assignment reach this window. TearDown removes the seams before the base
        // class takes the window down.
        port = std::make_unique<MainWindowPortDisplay>(frm.get());
        installedPort = std::make_unique<testsupport::InstalledSeam<MainWindowPort>>(port.get());
        tree = std::make_unique<NetworkTreeDisplayMainWindow>(frm.get());
        installedTree = std::make_unique<testsupport::InstalledSeam<NetworkTreeDisplay>>(tree.get());
        buildTree();
        addDevices();
    }

    void TearDown() override
    {
        // Cleared first, while the tree seam is still installed: an assignment to ActiveNode also
        // updates the tree and the network toolbar, and the item it points at belongs to the
        // window's tree.
        mdlFunctions::ActiveNode = nullptr;
        installedTree.reset();
        installedPort.reset();
        // A test may end with the port open; it is closed here before the radio object created
        // over the demo field is released.
        mdlVyxCom::CloseCom();
        ReleaseLorvane();
        mdlVyxCom::ResetState();
        mdlFunctions::ReleaseGlobalCollections();
        mdlDatabaseFunctions::ResetState();
        MainWindowTest::TearDown();
    }

    void addNode(const QString& parent, const QString& nodeKey, const QString& tag)
    {
        platform::TreeNode node;
        // Relation 4 adds the node as a child of the given parent, like tvwChild of the VB
        // TreeView, while a root passes an empty parent and 0. The parent has to be in the tree
        // already. The key also serves as the text, which the screenshot test later replaces with
        // readable names.
        ASSERT_TRUE(frm->treEquipements->Add(parent, parent.isEmpty() ? 0 : 4, nodeKey, nodeKey, &node));
        node.SetTag(tag);
    }

    // Parents are added before their children because addNode looks them up by key. The tag tells
    // the kind of device behind a node, which the key alone does not.
    void buildTree()
    {
        addNode(QString(), kUnassigned, QStringLiteral("CONCENTRATEUR"));
        addNode(kUnassigned, kUnassignedRepeater, QStringLiteral("REPETEUR"));
        addNode(QString(), kModem, QStringLiteral("CONCENTRATEUR"));
        addNode(QString(), kGateway, QStringLiteral("CONCENTRATEUR"));
        addNode(kGateway, kRepeater, QStringLiteral("REPETEUR"));
        addNode(kRepeater, kModule, QStringLiteral("MODULEFINAL"));
        addNode(kModule, kViewer, QStringLiteral("ZENTOR"));
        addNode(kGateway, kHub, QStringLiteral("NODARRA"));
        addNode(kHub, kHubModule, QStringLiteral("MODULEFINAL"));
        addNode(QString(), kBox, QStringLiteral("CONCENTRATEUR"));
        // The PC modem, the gateway and the box each go into the list of a different family, and
        // "Unassigned" goes into none. The network cases for the roots differ by this: with a
        // module row marked, the gateway enables cmdRSSIConcentrateur and the box does not.
        ops.network.modari = {kModem};
        ops.network.teloma = {kGateway};
        ops.network.kubra = {kBox};
    }

    // Device comes first among the template parameters so that a caller names it and lets the
    // collection's type be deduced from the argument.
    template <typename Device, typename Collection>
    static void add(Collection& collection, qint32 id, const QString& address)
    {
        auto device = std::make_shared<Device>();
        device->lngEquipementId = id;
        device->setStrAdresseRadio(address);
        ASSERT_TRUE(collection.Insert(device));
    }

    void addDevices()
    {
        // The ids repeat those of the tree keys, so an active node leads to its device, and the
        // address gives the device its type: 0061 and 0065 for the two repeaters, 0050 and 0016
        // for the two end modules.
        add<clsRepeteur>(*mdlFunctions::Repeteurs(), 9001, QStringLiteral("00613C009001"));
        add<clsRepeteur>(*mdlFunctions::Repeteurs(), 9003, QStringLiteral("00653C009003"));
        add<clsModuleFinal>(*mdlFunctions::ModulesFinaux(), 9101, QStringLiteral("00502A109101"));
        add<clsModuleFinal>(*mdlFunctions::ModulesFinaux(), 9102, QStringLiteral("00162A109102"));
        // Not in the tree: a repeater of a type no synchronization takes.
        add<clsRepeteur>(*mdlFunctions::Repeteurs(), 9004, QStringLiteral("00583C009004"));
    }

    // The grid's data rows as a filler writes them, one a device id (column 2), each marked as a
    // click marks it (a back colour in column 3); no id leaves the header rows alone.
    static void MarkRows(platform::FlexGrid* grid, const QList<qint32>& ids)
    {
        // Columns 2 and 3 are written below, so the grid needs at least four columns; a wider grid
        // keeps its width. An ASSERT leaves this function alone and not the test, which is why
        // callers that must stop wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(grid->SetCols(std::max(grid->Cols(), 4)));
        // Cutting the grid back to its two header rows first throws away the rows of the case
        // before, with their colours. Going straight to the new row count would leave old marks in
        // the rows that survive.
        ASSERT_TRUE(grid->SetRows(2));
        ASSERT_TRUE(grid->SetRows(2 + int(ids.size())));
        for (int i = 0; i < ids.size(); ++i) {
            ASSERT_TRUE(grid->SetTextMatrix(2 + i, 2, QString::number(ids.at(i))));
            // SetCellBackColor works on the current cell, so the row and column are selected
            // first. For the ids {9001} the grid ends with three rows, "9001" in row 2, column 2,
            // and the colour in row 2, column 3.
            ASSERT_TRUE(grid->SetRow(2 + i));
            ASSERT_TRUE(grid->SetCol(3));
            grid->SetCellBackColor(0xFFFF);
        }
    }

    // MarkDevices needs one spelling for the id of different classes. Repeaters, concentrators and
    // end modules expose it as a field and use this template; the hub exposes it as a function,
    // and the plain overload below wins over the template for it.
    template <typename Device> static qint32 IdOf(const std::shared_ptr<Device>& device)
    {
        return device->lngEquipementId;
    }
    static qint32 IdOf(const std::shared_ptr<clsNodarraDB>& hub) { return hub->lngEquipementId(); }

    // The devices in the model's collection (once), their rows marked in the grid.
    template <typename Collection, typename Device>
    static void MarkDevices(Collection& collection, platform::FlexGrid* grid, const QList<Device>& devices)
    {
        QList<qint32> ids;
        for (const Device& device : devices) {
            const qint32 id = IdOf(device);
            // Several cases use the same id, so a device goes into the collection just the first
            // time and the first object stays. A later case that builds a new object with that id
            // still gets the earlier one's address and mode; devices that differ therefore need
            // different ids.
            if (!collection.Item(QString::number(id))) {
                ASSERT_TRUE(collection.Insert(device));
            }
            ids.append(id);
        }
        // The ids go in the order of the given list, so the first device is in row 2. An empty
        // list leaves the two header rows, which is how a case says that nothing is selected.
        MarkRows(grid, ids);
    }
    void MarkConcentrators(const QList<std::shared_ptr<clsConcentrateur>>& devices)
    {
        MarkDevices(*mdlFunctions::Concentrateurs(), frm->msgConcentrateurs, devices);
    }
    void MarkRepeaters(const QList<std::shared_ptr<clsRepeteur>>& devices)
    {
        MarkDevices(*mdlFunctions::Repeteurs(), frm->msgRepeteurs, devices);
    }
    void MarkModules(const QList<std::shared_ptr<clsModuleFinal>>& devices)
    {
        MarkDevices(*mdlFunctions::ModulesFinaux(), frm->msgFlowMeters, devices);
    }
    void MarkHubs(const QList<std::shared_ptr<clsNodarraDB>>& devices)
    {
        MarkDevices(*mdlFunctions::Nodarras(), frm->msgNodarras, devices);
    }

    // The device type the network page's combo shows: end modules, repeaters or another text.
    void ShowType(Grid type)
    {
        QComboBox* combo = frm->cmbEquipmentType;
        // Called once a case, so the items of the call before are cleared first. The order of the
        // added items has to match the indexes chosen below: 0 is the end-module text, 1 the
        // repeater text and 2 a text that is neither.
        combo->clear();
        combo->addItems(
            {mdlResources::GetResString(10110), mdlResources::GetResString(10111), QStringLiteral("none")});
        combo->setCurrentIndex(type == Grid::Modules ? 0 : type == Grid::Repeaters ? 1 : 2);
    }

    void SetPort(bool open)
    {
        // A case that wants the state the port already has does nothing, so a run of cases with an
        // open port opens it once. The state is asked from mdlVyxCom rather than remembered here,
        // because that is also what the toolbar procedures are expected to follow.
        if (mdlVyxCom::IsComOpen() == open) return;
        if (!open) {
            mdlVyxCom::CloseCom();
            return;
        }
        QString message;
        colErreurs errors;
        ASSERT_TRUE(mdlVyxCom::OpenCom(1, message, 0, 2000, true, errors)) << message.toStdString();
        ASSERT_TRUE(mdlVyxCom::IsComOpen());
    }

    void Activate(const QString& nodeKey)
    {
        // An empty key clears the active node. The assignment is more than a store: it moves the
        // bold and the selection in the tree and refreshes the network toolbar, so a test that
        // needs known button states must call SetAll after Activate and not before.
        const platform::TreeNode node = frm->treEquipements->Node(nodeKey);
        mdlFunctions::ActiveNode = nodeKey.isEmpty() ? nullptr : node.Item();
        ASSERT_TRUE(nodeKey.isEmpty() || node);
    }

    static platform::ImageCombo* withFilter(platform::ImageCombo* combo, const QString& filterKey)
    {
        // The combo is rebuilt for each call, so a case does not depend on the one before. Items
        // count from 1 and selecting 0 leaves none chosen, which is the "no filter chosen"
        // situation. The hub is among the filters because it can be the root of a path like a
        // concentrator.
        combo->ClearItems();
        for (const QString& k :
             {QStringLiteral("NO_CONCENTRATOR"), kGateway, kBox, kHub, QStringLiteral("ALL_CONCENTRATORS")})
            combo->AddItem(0, k, k);
        combo->SetSelectedItem(filterKey.isEmpty() ? 0 : combo->ItemIndex(filterKey));
        return combo;
    }

    // The enabled flags of the keys, as the toolbar shows them.
    static QMap<QString, bool> Enabled(const platform::Toolbar* toolbar)
    {
        // Buttons are numbered from 1. Those with an empty key are left out, since they would all
        // fall on one map entry. The map sorts by key, and the expected lists of the screenshot
        // test rely on that order. A key that is not in the map reads as false through value().
        QMap<QString, bool> out;
        for (int i = 1; i <= toolbar->ButtonCount(); ++i)
            if (!toolbar->Button(i)->Key().isEmpty())
                out.insert(toolbar->Button(i)->Key(), toolbar->Button(i)->Enabled());
        return out;
    }

    // The buttons shown in a page: the keys of its toolbars' buttons, then the names of its push
    // buttons, each "+" when enabled and "-" when not.
    QStringList ShownButtons(const QWidget* page) const
    {
        QStringList shown;
        for (const platform::Toolbar* toolbar : page->findChildren<platform::Toolbar*>()) {
            // isVisibleTo asks whether a hidden ancestor stands between the toolbar and the
            // window, so the answer does not depend on the window itself being on screen. The
            // toolbars of hidden frames inside the page drop out here.
            if (!toolbar->isVisibleTo(frm.get())) continue;
            const QMap<QString, bool> states = Enabled(toolbar);
            for (auto it = states.begin(); it != states.end(); ++it)
                shown << (it.value() ? QLatin1Char('+') : QLatin1Char('-')) + it.key();
        }
        for (const QPushButton* button : page->findChildren<QPushButton*>())
            if (button->isVisibleTo(frm.get()))
                shown << (button->isEnabled() ? QLatin1Char('+') : QLatin1Char('-')) + button->objectName();
        return shown;
    }

    // Gives a toolbar a known start, without which a button that a procedure leaves alone could
    // not be told from one it sets to the value it already had.
    static void SetAll(platform::Toolbar* toolbar, bool enabled)
    {
        for (int i = 1; i <= toolbar->ButtonCount(); ++i)
            toolbar->Button(i)->setEnabled(enabled);
    }

    static QString Image(const platform::Toolbar* toolbar, const char* buttonKey)
    {
        return toolbar->Button(QString::fromLatin1(buttonKey))->Image().toString();
    }

    std::unique_ptr<MainWindowPortDisplay> port;
    std::unique_ptr<testsupport::InstalledSeam<MainWindowPort>> installedPort;
    std::unique_ptr<NetworkTreeDisplayMainWindow> tree;
    std::unique_ptr<testsupport::InstalledSeam<NetworkTreeDisplay>> installedTree;
    // Collects the records that would open the error window. Tests read its list to tell a record
    // shown at once from one handed back through the errors argument.
    testsupport::FakeErrorDisplay display;
};

// --- Network toolbar ---

const char* const kButtonStatesTestNetworkKeys[] = {
    "cmdAffecRep",          "cmdDesaffectEqp",   "cmdApereEquipements",  "cmdEditEquipement",
    "cmdRSSIConcentrateur", "cmdRSSIEquipement", "cmdManualSynchronize", "cmdSynchronizeStatus",
    "cmdDesynchronizeOnly", "cmdSDPActivation",  "cmdSynchronize",       "cmdDesynchronize"};
constexpr int K = -1; // keeps its state

// One line of the truth table. The port, the active node and the marked rows go in and the twelve
// button states come out. The marked ids refer to the repeaters or to the end modules according to
// typeGrid.
struct NetworkCase
{
    const char* situation;
    bool portOpen;
    QString node;
    Grid typeGrid;
    QList<qint32> marked; // the ids of the rows marked in the type's grid
    int expected[12];     // in the order of kButtonStatesTestNetworkKeys: 1 enabled, 0 disabled, K kept
};

// With no active node the first four buttons go off and the other eight are kept; the viewer's
// node turns off the first six and keeps the rest; the remaining rows settle all twelve. On the
// gateway, marking repeater 9001 (type 0x61) instead of 9004 (type 0x58) changes just the seventh
// to ninth, the manual synchronization group. The table must stay below the key constants, because
// globals of one source file are initialized in the order they are written.
const NetworkCase kNetworkCases[] = {
    {"port closed, a repeater below a gateway",
     false,
     kRepeater,
     Grid::Modules,
     {},
     {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"no active node", true, QString(), Grid::Modules, {}, {0, 0, 0, 0, K, K, K, K, K, K, K, K}},
    {"a hand-held viewer node", true, kViewer, Grid::Modules, {}, {0, 0, 0, 0, 0, 0, K, K, K, K, K, K}},
    {"a synchronizable repeater inside Unassigned",
     true,
     kUnassignedRepeater,
     Grid::Modules,
     {},
     {0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1}},
    {"the PC modem's root", true, kModem, Grid::Modules, {}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
    {"a gateway's root, no row marked",
     true,
     kGateway,
     Grid::Modules,
     {},
     {1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1}},
    {"a gateway's root, synchronizable repeaters marked",
     true,
     kGateway,
     Grid::Repeaters,
     {9001},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"a gateway's root, repeaters marked that cannot be synchronized",
     true,
     kGateway,
     Grid::Repeaters,
     {9004},
     {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1}},
    {"a gateway's root, end modules marked",
     true,
     kGateway,
     Grid::Modules,
     {9101},
     {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1}},
    {"a synchronizable repeater below a gateway",
     true,
     kRepeater,
     Grid::Modules,
     {},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"an end module of type 0x50 with its viewers",
     true,
     kModule,
     Grid::Modules,
     {},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"a pulse meter behind a hub", true, kHubModule, Grid::Modules, {}, {1, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}},
    {"the hub ending a path", true, kHub, Grid::Modules, {}, {1, 1, 0, 1, 0, 1, 0, 0, 0, 1, 1, 1}},
    {"a box concentrator's root", true, kBox, Grid::Modules, {}, {1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1}},
    {"a box concentrator's root with rows marked",
     true,
     kBox,
     Grid::Modules,
     {9101},
     {1, 1, 0, 1, 0, 1, 0, 0, 0, 1, 1, 1}},
};

TEST_F(ButtonStates, TheNetworkToolbarFollowsEverySituation)
{
    for (const NetworkCase& c : kNetworkCases) {
        SCOPED_TRACE(c.situation);
        ASSERT_NO_FATAL_FAILURE(SetPort(c.portOpen));
        ShowType(c.typeGrid);
        // Both grids are written in each case, the one that is not the case's type with no rows;
        // otherwise marks from an earlier case would stay in it.
        ASSERT_NO_FATAL_FAILURE(
            MarkRows(frm->msgRepeteursAffectes, c.typeGrid == Grid::Repeaters ? c.marked : QList<qint32>()));
        ASSERT_NO_FATAL_FAILURE(
            MarkRows(frm->msgFlowMetersAffectes, c.typeGrid == Grid::Modules ? c.marked : QList<qint32>()));
        ASSERT_NO_FATAL_FAILURE(Activate(c.node));
        // Twice, from all enabled and from all disabled, so that a kept state shows.
        for (const bool before : {true, false}) {
            SetAll(frm->tlbModeNetwork, before);
            colErreurs errors;
            ASSERT_TRUE(mdlScreenFunctions::InitBtnModeNetworkState(frm.get(), errors))
                << errors.GetString().toStdString();
            const QMap<QString, bool> shown = Enabled(frm->tlbModeNetwork);
            for (int i = 0; i < 12; ++i) {
                // A kept button must come out as it went in. For "no active node",
                // cmdRSSIConcentrateur is K: it is expected enabled in the pass that starts from
                // all enabled and disabled in the other. A button with 0 or 1 must reach the same
                // state from both starts.
                const bool expected = c.expected[i] == K ? before : c.expected[i] == 1;
                EXPECT_EQ(shown.value(QString::fromLatin1(kButtonStatesTestNetworkKeys[i])), expected)
                    << kButtonStatesTestNetworkKeys[i] << " from " << (before ? "enabled" : "disabled");
            }
            // Never touched: import and export, the port button.
            EXPECT_EQ(shown.value(QStringLiteral("cmdImportExport")), before);
            EXPECT_EQ(shown.value(QStringLiteral("cmdOpenCom")), before);
            // The port button's enabled flag is left alone, but its picture is not: it follows the
            // port in each case.
            EXPECT_EQ(Image(frm->tlbModeNetwork, "cmdOpenCom"),
                      c.portOpen ? QStringLiteral("COMOK") : QStringLiteral("COMNOK"));
        }
    }
}

TEST_F(ButtonStates, AFailingGridChoiceOrReaderIsReported)
{
    SetPort(true);
    Activate(kGateway);
    // A window without its device-type combo has no grid to choose.
    frm->cmbEquipmentType->setObjectName(QStringLiteral("renamed"));
    colErreurs errors;
    EXPECT_FALSE(mdlScreenFunctions::InitBtnModeNetworkState(frm.get(), errors));
    // The procedure finds the combo by its object name, so the name is put back before the second
    // half of the test, which needs the combo to choose the repeater grid.
    frm->cmbEquipmentType->setObjectName(QStringLiteral("cmbEquipmentType"));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 91);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitBtnModeNetworkState"));

    // A marked repeater with no repeaters loaded to find it in.
    ShowType(Grid::Repeaters);
    MarkRows(frm->msgRepeteursAffectes, {9001});
    // The row in the grid stays marked while the collection it refers to is gone, so the reader
    // finds an id and has nowhere to look it up.
    mdlFunctions::Repeteurs = nullptr;
    // Emptied so that the count below covers the second call alone.
    errors.RemoveAll();
    EXPECT_FALSE(mdlScreenFunctions::InitBtnModeNetworkState(frm.get(), errors));
    ASSERT_EQ(errors.Count(), 1) << "the reader's record alone";
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 91);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("FlexGridGetSelRepeteurs"));
    // The buttons still follow: nothing could be synchronized.
    EXPECT_FALSE(Enabled(frm->tlbModeNetwork).value(QStringLiteral("cmdManualSynchronize")));
    // cmdApereEquipements goes by the mark and does not need the repeater object: in the table the
    // gateway has it off without a marked row and on with one, and here the marked row is still
    // there.
    EXPECT_TRUE(Enabled(frm->tlbModeNetwork).value(QStringLiteral("cmdApereEquipements")));
}

TEST_F(ButtonStates, WithoutAWindowNothingChanges)
{
    colErreurs errors;
    using Procedure = bool (*)(frmParameters*, colErreurs&);
    // The five procedures share one signature, so one loop can call them through a function
    // pointer. A null window counts as success and not as an error: the result is true, no record
    // is added and no window operation is called.
    for (const Procedure procedure :
         {mdlScreenFunctions::InitBtnModeNetworkState, mdlScreenFunctions::InitBtnConcentrateurState,
          mdlScreenFunctions::InitBtnRepeatersState, mdlScreenFunctions::InitBtnFlowMeterState,
          mdlScreenFunctions::InitBtnNodarrasState})
        EXPECT_TRUE(procedure(nullptr, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(ops.calls.isEmpty());
}

// --- Concentrator toolbar ---

std::shared_ptr<clsConcentrateur> concentrator(qint32 id, const QString& address, const QString& mode)
{
    auto c = std::make_shared<clsConcentrateur>();
    c->lngEquipementId = id;
    c->setStrAdresseRadio(address);
    // An empty mode leaves the object with the mode it was constructed with, which gives the case
    // of a gateway that is in none of the SMS, PZ and GPRS modes.
    if (!mode.isEmpty()) c->setStrMode(mode);
    return c;
}

// These seven commands share one expected value, the radio flag of a case. They are on just for a
// single selected gateway with the port open, whatever its mode, and off for the PC modem, the
// box, several concentrators or none.
const char* const kRadioCommands[] = {"cmdDelTable",       "cmdWriteParameters", "cmdDownloadBDModules",
                                      "cmdReadParameters", "cmdReadErrorTable",  "cmdReadE2prom",
                                      "cmdWriteE2Prom"};

struct ConcentratorCase
{
    const char* situation;
    bool portOpen;
    QList<std::shared_ptr<clsConcentrateur>> selected;
    // remove holds for one or more concentrators unless the PC modem is among them. properties
    // needs exactly one that is not the PC modem. changeMode needs in addition an open port and a
    // known mode, and holds for the box too.
    bool radio, remove, changeMode, properties;
    const char* image;
    // Null means that the button keeps its earlier picture and tip, and image is then not looked
    // at, even where a row fills it in. An empty text means that the tip is cleared. "GPRS" and
    // "SMS" choose the question for the mode the button would switch to.
    const char* toolTip;
};

TEST_F(ButtonStates, TheConcentratorToolbarFollowsTheSelectionThePortAndTheMode)
{
    // Four gateways share an address and differ in mode, so each has its own id: MarkDevices keeps
    // the first object inserted for an id, and a shared id would show the first one's mode in all
    // four cases.
    const auto gatewaySms = concentrator(9401, kGatewayAddress, QStringLiteral("SMS"));
    const auto gatewayPz = concentrator(9402, kGatewayAddress, QStringLiteral("PZ"));
    const auto gatewayGprs = concentrator(9403, kGatewayAddress, QStringLiteral("GPRS"));
    const auto gatewayNoMode = concentrator(9404, kGatewayAddress, QString());
    const auto modem = concentrator(9405, kModemAddress, QStringLiteral("SMS"));
    const auto box = concentrator(9406, kBoxAddress, QStringLiteral("SMS"));
    // The picture shows the present mode and the tip asks about the other one, so a gateway in SMS
    // or PZ mode gets the GPRS question and one in GPRS mode the SMS question.
    const QString toGprs = QStringLiteral("Do you want to switch to GPRS mode?");
    const QString toSms = QStringLiteral("Do you want to switch to SMS mode?");
    const ConcentratorCase cases[] = {
        {"port closed, one gateway", false, {gatewaySms}, false, true, false, true, "CHANGEMODESMS", nullptr},
        {"one gateway in SMS mode", true, {gatewaySms}, true, true, true, true, "CHANGEMODESMS", "GPRS"},
        {"one gateway in PZ mode", true, {gatewayPz}, true, true, true, true, "CHANGEMODESMS", "GPRS"},
        {"one gateway in GPRS mode", true, {gatewayGprs}, true, true, true, true, "CHANGEMODEGPRS", "SMS"},
        {"one gateway of another mode", true, {gatewayNoMode}, true, true, false, true, "CHANGEMODESMS", ""},
        {"two concentrators", true, {gatewaySms, gatewayGprs}, false, true, false, false, nullptr, nullptr},
        {"two with the PC modem", true, {gatewaySms, modem}, false, false, false, false, nullptr, nullptr},
        {"the PC modem", true, {modem}, false, false, false, false, nullptr, nullptr},
        {"a box concentrator", true, {box}, false, true, true, true, "CHANGEMODESMS", "GPRS"},
        {"nothing selected", true, {}, false, false, false, false, nullptr, nullptr},
    };
    for (const ConcentratorCase& c : cases) {
        SCOPED_TRACE(c.situation);
        ASSERT_NO_FATAL_FAILURE(SetPort(c.portOpen));
        ASSERT_NO_FATAL_FAILURE(MarkConcentrators(c.selected));
        // An earlier look that a disabled button keeps.
        platform::ToolbarButton* mode = frm->tlbConcentrateurs->Button(QStringLiteral("cmdChangeMode"));
        mode->setImage(QStringLiteral("CHANGEMODEGPRS"));
        mode->setToolTipText(QStringLiteral("earlier"));
        colErreurs errors;
        ASSERT_TRUE(mdlScreenFunctions::InitBtnConcentrateurState(frm.get(), errors));
        const QMap<QString, bool> shown = Enabled(frm->tlbConcentrateurs);
        for (const char* command : kRadioCommands)
            EXPECT_EQ(shown.value(QString::fromLatin1(command)), c.radio) << command;
        EXPECT_EQ(shown.value(QStringLiteral("cmdDelConcentrateur")), c.remove);
        EXPECT_EQ(shown.value(QStringLiteral("cmdChangeMode")), c.changeMode);
        EXPECT_EQ(shown.value(QStringLiteral("cmdProperties")), c.properties);
        EXPECT_TRUE(shown.value(QStringLiteral("cmdNewConcentrateurs")));
        // For the gateway in PZ mode the tip is "GPRS", so the earlier picture must have become
        // CHANGEMODESMS and the tip the GPRS question. For two concentrators it is null, so
        // CHANGEMODEGPRS and "earlier" must have survived the call. The gateway of another mode is
        // off as well, yet its look is rewritten and its tip emptied.
        if (c.toolTip) {
            EXPECT_EQ(mode->Image().toString(), QString::fromLatin1(c.image));
            const QString expected = QString::fromLatin1(c.toolTip);
            EXPECT_EQ(mode->ToolTipText(), expected == QLatin1String("GPRS")  ? toGprs
                                           : expected == QLatin1String("SMS") ? toSms
                                                                              : QString());
        } else {
            EXPECT_EQ(mode->Image().toString(), QStringLiteral("CHANGEMODEGPRS")) << "kept";
            EXPECT_EQ(mode->ToolTipText(), QStringLiteral("earlier"));
        }
    }
    // The hidden time button follows the change-mode rule.
    SetPort(true);
    // One gateway in SMS mode with the port open is a case where change-mode is on, so the time
    // button has to be on too.
    MarkConcentrators({gatewaySms});
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitBtnConcentrateurState(frm.get(), errors));
    EXPECT_TRUE(Enabled(frm->tlbConcentrateurs).value(QStringLiteral("cmdUpdateTime")));
}

TEST_F(ButtonStates, UnreadableConcentratorsChangeNoButton)
{
    // All buttons start disabled, so one found enabled would show that the procedure went on to
    // set states after the reader had failed. Id 9499 is written to the grid alone and not to the
    // collection, which is what makes the reader fail.
    SetAll(frm->tlbConcentrateurs, false);
    // A marked row that is no loaded concentrator.
    MarkRows(frm->msgConcentrateurs, {9499});
    colErreurs errors;
    EXPECT_FALSE(mdlScreenFunctions::InitBtnConcentrateurState(frm.get(), errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("FlexGridGetSelectedConcentrateurs"));
    for (const bool enabled : Enabled(frm->tlbConcentrateurs))
        EXPECT_FALSE(enabled);
}

// --- Repeater toolbar ---

std::shared_ptr<clsRepeteur> repeater(qint32 id, const QString& address)
{
    auto r = std::make_shared<clsRepeteur>();
    r->lngEquipementId = id;
    r->setStrAdresseRadio(address);
    return r;
}

TEST_F(ButtonStates, TheRepeaterToolbarFollowsTheFilterTheMarksAndTheRepeatersType)
{
    const struct
    {
        const char* situation;
        QString filter;
        bool marked;
        QList<std::shared_ptr<clsRepeteur>> selected;
        // create is off just under the "all concentrators" filter. remove needs the "Unassigned"
        // filter and a marked row. properties needs exactly one repeater, and mode in addition a
        // type other than 0x56, the KEPL case. sdp needs a marked row, however many there are.
        bool create, remove, properties, mode, sdp;
    } cases[] = {
        {"Unassigned, no row",
         QStringLiteral("NO_CONCENTRATOR"),
         false,
         {},
         true,
         false,
         false,
         false,
         false},
        {"Unassigned, one NBX2 repeater",
         QStringLiteral("NO_CONCENTRATOR"),
         true,
         {repeater(9501, QStringLiteral("00613C000001"))},
         true,
         true,
         true,
         true,
         true},
        {"a gateway, one 25 mW repeater",
         kGateway,
         true,
         {repeater(9502, QStringLiteral("00653C000002"))},
         true,
         false,
         true,
         true,
         true},
        {"a gateway, one KEPL repeater",
         kGateway,
         true,
         {repeater(9503, QStringLiteral("00563C000003"))},
         true,
         false,
         true,
         false,
         true},
        {"a hub, two repeaters",
         kHub,
         true,
         {repeater(9501, QStringLiteral("00613C000001")), repeater(9502, QStringLiteral("00653C000002"))},
         true,
         false,
         false,
         false,
         true},
        {"all concentrators",
         QStringLiteral("ALL_CONCENTRATORS"),
         true,
         {repeater(9501, QStringLiteral("00613C000001"))},
         false,
         false,
         true,
         true,
         true},
        {"no filter chosen", QString(), false, {}, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        withFilter(frm->cmbRepConcentrateursList, c.filter);
        ASSERT_NO_FATAL_FAILURE(MarkRepeaters(c.marked ? c.selected : QList<std::shared_ptr<clsRepeteur>>()));
        colErreurs errors;
        ASSERT_TRUE(mdlScreenFunctions::InitBtnRepeatersState(frm.get(), errors));
        const QMap<QString, bool> shown = Enabled(frm->tlbRepeteurs);
        EXPECT_EQ(shown.value(QStringLiteral("cmdNewRepeteur")), c.create);
        EXPECT_EQ(shown.value(QStringLiteral("cmdDelRepeteur")), c.remove);
        EXPECT_EQ(shown.value(QStringLiteral("cmdProperties")), c.properties);
        EXPECT_EQ(shown.value(QStringLiteral("cmdRepeaterMode")), c.mode);
        EXPECT_EQ(shown.value(QStringLiteral("cmdSDP")), c.sdp);
    }
    // Repeaters that cannot be read: properties and mode off, the rest as the marks say.
    MarkRepeaters({repeater(9501, QStringLiteral("00613C000001"))});
    // The collection is dropped after MarkRepeaters, which dereferences it. The mark stays in the
    // grid, so the buttons that go by marks and filter can still be decided, while those that need
    // the repeater itself cannot.
    mdlFunctions::Repeteurs = nullptr;
    withFilter(frm->cmbRepConcentrateursList, QStringLiteral("NO_CONCENTRATOR"));
    colErreurs errors;
    // Unlike on the concentrator toolbar, a failed reading does not end this procedure: it returns
    // true and still sets the buttons. Delete is on because "Unassigned" with a marked row is
    // enough for it.
    EXPECT_TRUE(mdlScreenFunctions::InitBtnRepeatersState(frm.get(), errors));
    const QMap<QString, bool> shown = Enabled(frm->tlbRepeteurs);
    EXPECT_FALSE(shown.value(QStringLiteral("cmdProperties")));
    EXPECT_FALSE(shown.value(QStringLiteral("cmdRepeaterMode")));
    EXPECT_TRUE(shown.value(QStringLiteral("cmdDelRepeteur")));
}

TEST_F(ButtonStates, ARepeaterToolbarWithoutItsButtonsShowsItsRecordAtOnce)
{
    frm->tlbRepeteurs->ClearButtons();
    colErreurs errors;
    EXPECT_FALSE(mdlScreenFunctions::InitBtnRepeatersState(frm.get(), errors));
    // With its buttons gone the procedure shows the record itself, where the other failures of
    // these tests are read from the errors argument.
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown.at(0).last().procedure, QStringLiteral("InitBtnRepeatersState"));
    EXPECT_EQ(display.shown.at(0).last().number, 35601);
}

// --- End-module toolbar ---

std::shared_ptr<clsNodarraDB> hubOf(qint32 id)
{
    auto h = clsNodarraDB::Create();
    h->Equipement()->lngEquipementId = id;
    // The id fills the last four digits, padded with zeros, so 9201 gives 001C3B009201, the
    // address the screenshot test writes beside the hub. An id above 9999 would make the address
    // longer than its twelve digits.
    h->Equipement()->setStrAdresseRadio(QStringLiteral("001C3B00%1").arg(id, 4, 10, QLatin1Char('0')));
    return h;
}

std::shared_ptr<clsModuleFinal> module(qint32 id)
{
    auto m = std::make_shared<clsModuleFinal>();
    m->lngEquipementId = id;
    // Built like the hub's address: 9700 gives 00162A109700, an end module of the same type as the
    // pulse meter behind the hub in the tree.
    m->setStrAdresseRadio(QStringLiteral("00162A10%1").arg(id, 4, 10, QLatin1Char('0')));
    return m;
}

TEST_F(ButtonStates, TheEndModuleToolbarFollowsTheFilterTheMarksTheRootAndThePort)
{
    // The filter's roots as the model holds them.
    mdlFunctions::Concentrateurs()->Insert(concentrator(9302, kGatewayAddress, QStringLiteral("SMS")));
    // The ids 9302, 9303 and 9201 belong to the keys kGateway, kBox and kHub that withFilter
    // offers, so the chosen filter leads to a root of a known type. The gateway and box cases with
    // one marked row and an open port differ in nothing but that root, and configure is on for the
    // gateway alone.
    mdlFunctions::Concentrateurs()->Insert(concentrator(9303, kBoxAddress, QStringLiteral("SMS")));
    mdlFunctions::Nodarras()->Insert(hubOf(9201));
    const struct
    {
        const char* situation;
        bool portOpen;
        QString filter;
        int selected; // marked rows, each one end module
        // create is off just under "all concentrators". remove needs "Unassigned" and a marked
        // row. configure needs an open port, a marked row and a gateway or hub as the filter's
        // root. properties needs exactly one row, so the case with two has it off.
        bool create, remove, configure, properties;
    } cases[] = {
        {"a box concentrator, rows marked, port open", true, kBox, 1, true, false, false, true},
        {"a gateway, rows marked, port open", true, kGateway, 1, true, false, true, true},
        {"a gateway, rows marked, port closed", false, kGateway, 2, true, false, false, false},
        {"a hub, rows marked, port open", true, kHub, 1, true, false, true, true},
        {"a gateway, no row", true, kGateway, 0, true, false, false, false},
        {"Unassigned, rows marked", true, QStringLiteral("NO_CONCENTRATOR"), 1, true, true, false, true},
        {"all concentrators, rows marked", true, QStringLiteral("ALL_CONCENTRATORS"), 1, false, false, false,
         true},
        {"all concentrators, no row", true, QStringLiteral("ALL_CONCENTRATORS"), 0, false, false, false,
         false},
        {"no filter chosen, rows marked", true, QString(), 1, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        ASSERT_NO_FATAL_FAILURE(SetPort(c.portOpen));
        withFilter(frm->cmbFlowConcentrateursList, c.filter);
        QList<std::shared_ptr<clsModuleFinal>> modules;
        for (int i = 0; i < c.selected; ++i)
            modules.append(module(9700 + i));
        ASSERT_NO_FATAL_FAILURE(MarkModules(modules));
        colErreurs errors;
        ASSERT_TRUE(mdlScreenFunctions::InitBtnFlowMeterState(frm.get(), errors))
            << errors.GetString().toStdString();
        const QMap<QString, bool> shown = Enabled(frm->tlbFlowMeter);
        EXPECT_EQ(shown.value(QStringLiteral("cmdNewFlowMeter")), c.create);
        EXPECT_EQ(shown.value(QStringLiteral("cmdDelFlowMeter")), c.remove);
        EXPECT_EQ(shown.value(QStringLiteral("cmdAddConfiguration")), c.configure);
        EXPECT_EQ(shown.value(QStringLiteral("cmdDelConfiguration")), c.configure);
        EXPECT_EQ(shown.value(QStringLiteral("cmdProperties")), c.properties);
        // Has no column in the table because it follows from the number of marked rows: one is
        // enough, under any of the filters and with the port open or closed.
        EXPECT_EQ(shown.value(QStringLiteral("cmdSDP")), c.selected > 0);
    }
}

// --- Hub toolbar ---

TEST_F(ButtonStates, TheHubToolbarFollowsTheFilterTheMarksAndThePort)
{
    const struct
    {
        const char* situation;
        bool portOpen;
        QString filter;
        int selected;
        // radio needs an open port and exactly one hub and does not depend on the filter.
        // properties needs the one hub and no port. create is off just under "all concentrators",
        // and remove needs "Unassigned" and a marked row.
        bool radio, properties, create, remove;
    } cases[] = {
        {"Unassigned, one hub, port open", true, QStringLiteral("NO_CONCENTRATOR"), 1, true, true, true,
         true},
        {"Unassigned, one hub, port closed", false, QStringLiteral("NO_CONCENTRATOR"), 1, false, true, true,
         true},
        {"a gateway, two hubs", true, kGateway, 2, false, false, true, false},
        {"all concentrators, one hub", true, QStringLiteral("ALL_CONCENTRATORS"), 1, true, true, false,
         false},
        {"all concentrators, none", true, QStringLiteral("ALL_CONCENTRATORS"), 0, false, false, false, false},
        {"Unassigned, none", true, QStringLiteral("NO_CONCENTRATOR"), 0, false, false, true, false},
        {"no filter chosen, one hub", true, QString(), 1, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        ASSERT_NO_FATAL_FAILURE(SetPort(c.portOpen));
        withFilter(frm->cmbHubsConcentrateursList, c.filter);
        QList<std::shared_ptr<clsNodarraDB>> hubs;
        for (int i = 0; i < c.selected; ++i)
            hubs.append(hubOf(9800 + i));
        ASSERT_NO_FATAL_FAILURE(MarkHubs(hubs));
        colErreurs errors;
        ASSERT_TRUE(mdlScreenFunctions::InitBtnNodarrasState(frm.get(), errors));
        const QMap<QString, bool> shown = Enabled(frm->tlbNodarras);
        for (const char* command :
             {"cmdClearNQZTable", "cmdWriteNQZParams", "cmdReadNQZParams", "cmdUpdateNQZDateTime"})
            EXPECT_EQ(shown.value(QString::fromLatin1(command)), c.radio) << command;
        EXPECT_EQ(shown.value(QStringLiteral("cmdProperties")), c.properties);
        EXPECT_EQ(shown.value(QStringLiteral("cmdNewNodarra")), c.create);
        EXPECT_EQ(shown.value(QStringLiteral("cmdDelNodarra")), c.remove);
    }
    // Hubs that cannot be read leave every button as it was, and that is no failure.
    SetAll(frm->tlbNodarras, false);
    MarkHubs({hubOf(9800)});
    // Dropped after MarkHubs, which needs the collection. With the port open and one row marked, a
    // readable hub would turn the radio commands on; since the buttons start disabled, their
    // staying off shows that nothing was set.
    mdlFunctions::Nodarras = nullptr;
    colErreurs errors;
    EXPECT_TRUE(mdlScreenFunctions::InitBtnNodarrasState(frm.get(), errors));
    for (const bool enabled : Enabled(frm->tlbNodarras))
        EXPECT_FALSE(enabled);
}

// --- The port closed on every toolbar at once ---

TEST_F(ButtonStates, WithThePortClosedEveryRadioCommandIsOffWhileTheOtherRulesHold)
{
    SetPort(false);
    // With the port open this node has its twelve network commands enabled, so the ones found off
    // below are off because of the port.
    Activate(kRepeater);
    MarkConcentrators({concentrator(9401, kGatewayAddress, QStringLiteral("SMS"))});
    MarkHubs({hubOf(9800)});
    MarkModules({module(9700)});
    // The root behind the kGateway filter. With one end module marked under a gateway, the closed
    // port is the one condition left that keeps cmdAddConfiguration off.
    mdlFunctions::Concentrateurs()->Insert(concentrator(9302, kGatewayAddress, QStringLiteral("SMS")));
    withFilter(frm->cmbFlowConcentrateursList, kGateway);
    // The "Unassigned" filter with a marked hub turns its delete button on, so this toolbar has to
    // show both sides at once: delete enabled and the radio commands off.
    withFilter(frm->cmbHubsConcentrateursList, QStringLiteral("NO_CONCENTRATOR"));
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitBtnModeNetworkState(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitBtnConcentrateurState(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitBtnFlowMeterState(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitBtnNodarrasState(frm.get(), errors));
    const QMap<QString, bool> network = Enabled(frm->tlbModeNetwork);
    for (const char* off : {"cmdApereEquipements", "cmdRSSIConcentrateur", "cmdRSSIEquipement",
                            "cmdManualSynchronize", "cmdSynchronizeStatus", "cmdDesynchronizeOnly"})
        EXPECT_FALSE(network.value(QString::fromLatin1(off))) << off;
    EXPECT_EQ(Image(frm->tlbModeNetwork, "cmdOpenCom"), QStringLiteral("COMNOK"));
    for (const char* command : kRadioCommands)
        EXPECT_FALSE(Enabled(frm->tlbConcentrateurs).value(QString::fromLatin1(command))) << command;
    EXPECT_FALSE(Enabled(frm->tlbNodarras).value(QStringLiteral("cmdReadNQZParams")));
    EXPECT_FALSE(Enabled(frm->tlbFlowMeter).value(QStringLiteral("cmdAddConfiguration")));
    // Properties, create and delete follow their own rules.
    EXPECT_TRUE(Enabled(frm->tlbConcentrateurs).value(QStringLiteral("cmdProperties")));
    EXPECT_TRUE(Enabled(frm->tlbConcentrateurs).value(QStringLiteral("cmdDelConcentrateur")));
    EXPECT_TRUE(Enabled(frm->tlbNodarras).value(QStringLiteral("cmdDelNodarra")));
    EXPECT_TRUE(Enabled(frm->tlbFlowMeter).value(QStringLiteral("cmdNewFlowMeter")));
    EXPECT_TRUE(Enabled(frm->tlbFlowMeter).value(QStringLiteral("cmdProperties")));
}

// --- The port button through the modem port's side of the window ---

TEST_F(ButtonStates, OpeningThePortShowsItsMessageAndPictureOnThePortButton)
{
    SetPort(true);
    const platform::ToolbarButton* button = frm->tlbModeNetwork->Button(QStringLiteral("cmdOpenCom"));
    // OpenCom hands its message back through an argument and does not write it on the button, so
    // after SetPort the tip is still the one from the button's creation.
    EXPECT_EQ(button->ToolTipText(), QStringLiteral("Communication"))
        << "the start-up puts the message there";
    // The mainWindowPort functions take no window: they reach it through the seam installed in
    // SetUp, the way the radio layer does. The tip is read back both from the button and through
    // the same port side.
    EXPECT_TRUE(mainWindowPort::SetOpenComToolTip(QStringLiteral("Modari connected on COM1")));
    EXPECT_EQ(button->ToolTipText(), QStringLiteral("Modari connected on COM1"));
    EXPECT_EQ(mainWindowPort::OpenComToolTip(), QStringLiteral("Modari connected on COM1"));
    EXPECT_TRUE(mainWindowPort::SetOpenComImage(QStringLiteral("COMOK")));
    EXPECT_EQ(button->Image().toString(), QStringLiteral("COMOK"));
    EXPECT_TRUE(mainWindowPort::SetMousePointer(mainWindowPort::vbHourglass));
    // The pointer is kept as its VB number, 11 for the hourglass, and also applied as a Qt cursor,
    // so both are checked.
    EXPECT_EQ(frm->MousePointer(), 11);
    EXPECT_EQ(frm->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(mainWindowPort::SetMousePointer(mainWindowPort::vbDefault));
    EXPECT_EQ(frm->MousePointer(), 0);
}

TEST_F(ButtonStates, TheRadioLayerRefreshesTheConcentratorToolbarThroughThePortSide)
{
    SetPort(true);
    colErreurs errors;
    SetAll(frm->tlbConcentrateurs, true);
    ASSERT_TRUE(mdlScreenFunctions::InitBtnConcentrateurState(frm.get(), errors));
    const QMap<QString, bool> expected = Enabled(frm->tlbConcentrateurs);
    // The comparison at the end would prove little if the refresh left the whole toolbar enabled,
    // so at least one button must be off.
    ASSERT_TRUE(expected.values().contains(false)) << "no concentrator selected";
    // Put back to all enabled, so that the second refresh has to turn the same buttons off itself
    // instead of finding them already so.
    SetAll(frm->tlbConcentrateurs, true);
    EXPECT_TRUE(mainWindowPort::InitBtnConcentrateurState(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(Enabled(frm->tlbConcentrateurs), expected);
}

} // namespace
} // namespace mainwindowtest

namespace mainwindowtest {
namespace {

// --- The active node through the global state ---

bool anyBold(const platform::TreeView* tree)
{
    // The iterator visits the items at each depth, collapsed ones included. Its constructor wants
    // a non-const tree, hence the cast; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<platform::TreeView*>(tree)); *it; ++it)
        if (tree->NodeOf(*it).Bold()) return true;
    return false;
}

TEST_F(ButtonStates, SettingTheActiveNodeShowsItBoldSelectedAndVisibleWithItsButtons)
{
    // The window is shown and laid out because the test later asks for the item's rectangle in the
    // viewport, which depends on the tree having a real size.
    ShowWithClientArea(9600, 7200);
    colErreurs errors;
    qint32 pv = 5000, ph = 4000;
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), pv, ph, errors));
    // Opened before a node is activated: the assignment refreshes the network toolbar by itself
    // and the test makes no refresh call of its own, so the port's state at that moment decides
    // the buttons.
    SetPort(true);
    platform::TreeView* treeView = frm->treEquipements;
    // Collapsed so that the gateway found expanded below was expanded by the activation.
    // Activating the gateway first also gives the tree an old bold node to lose.
    treeView->collapseAll();
    Activate(kGateway);
    ASSERT_TRUE(treeView->Node(kGateway).Bold());

    Activate(kRepeater);
    const platform::TreeNode node = treeView->Node(kRepeater);
    EXPECT_TRUE(node.Bold());
    EXPECT_FALSE(treeView->Node(kGateway).Bold()) << "the node active before loses its bold";
    EXPECT_EQ(treeView->SelectedItem(), node);
    EXPECT_TRUE(treeView->Node(kGateway).Expanded()) << "its parents are expanded";
    EXPECT_FALSE(treeView->visualItemRect(node.Item()).isEmpty());
    // The network toolbar shows a synchronizable repeater's states.
    for (const bool enabled : Enabled(frm->tlbModeNetwork))
        EXPECT_TRUE(enabled);
    // An assignment has no errors argument to return records in, so the error display is where a
    // failure would be seen.
    EXPECT_TRUE(display.shown.isEmpty());

    mdlFunctions::ActiveNode = nullptr;
    EXPECT_FALSE(anyBold(treeView));
    // These are the states of the "no active node" case: the first four commands go off and the
    // others keep what the repeater had given them.
    const QMap<QString, bool> shown = Enabled(frm->tlbModeNetwork);
    for (const char* off : {"cmdAffecRep", "cmdDesaffectEqp", "cmdApereEquipements", "cmdEditEquipement"})
        EXPECT_FALSE(shown.value(QString::fromLatin1(off))) << off;
    EXPECT_TRUE(shown.value(QStringLiteral("cmdRSSIEquipement"))) << "kept from the repeater";
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(ButtonStates, TheTreesSideIgnoresANodeOfAnotherTree)
{
    platform::TreeNode other;
    // The other tree's node has the key of a node in the main tree. A display that went by key
    // would mark the main tree's gateway; it has to recognize that the item itself is not in its
    // tree.
    ASSERT_TRUE(frm->treTmpEquipement->Add(QString(), 0, kGateway, QStringLiteral("moving"), &other));
    NetworkTreeDisplayMainWindow side(frm.get());
    side.SetNodeBold(other.Item(), true);
    side.SelectNode(other.Item());
    side.EnsureNodeVisible(other.Item());
    EXPECT_FALSE(other.Bold());
    EXPECT_FALSE(frm->treEquipements->Node(kGateway).Bold());
    // No node was activated in this test, so the main tree starts with no selection and must still
    // have none.
    EXPECT_FALSE(frm->treEquipements->SelectedItem());
}

} // namespace
} // namespace mainwindowtest

namespace mainwindowtest {
namespace {

// --- What a user sees: each mode page, saved beside the test executable ---

TEST_F(ButtonStates, EachModePageAsShown)
{
    ShowWithClientArea(18000, 11400);
    SetPort(true);
    // The tree as the network builders leave it, with the pictures of its nodes.
    const struct
    {
        QString key;
        const char* text;
        const char* image;
    } nodes[] = {
        {kUnassigned, "Unassigned", "DOSSIER"},
        {kUnassignedRepeater, "Spare (00653C009003)", "REPETEUR"},
        {kModem, "PC modem (001B2A0C4D5E)", "MODARI"},
        {kGateway, "Gateway North (00143A000101)", "CONCENTRATEUR"},
        {kRepeater, "Tower (00613C009001)", "REPETEUR"},
        {kModule, "Meter Church* (00502A109101)", "MODULEFINAL"},
        {kViewer, "001D39000001", "ZENTOR"},
        {kHub, "Root hub (001C3B009201)", "NODARRA"},
        {kHubModule, "Pump (00162A109102)", "MODULEFINAL"},
        {kBox, "Box (00543A000901)", "INACTIF"},
    };
    for (const auto& n : nodes) {
        // The node is a handle on the tree's item, so the text and picture set on this local
        // object appear in the tree itself.
        platform::TreeNode node = frm->treEquipements->Node(n.key);
        node.SetText(QString::fromLatin1(n.text));
        node.SetImage(QString::fromLatin1(n.image));
    }
    frm->treEquipements->expandAll();
    frm->cmbEquipmentType->addItems({mdlResources::GetResString(10110), mdlResources::GetResString(10111)});
    for (platform::ImageCombo* filter :
         {frm->cmbRepConcentrateursList, frm->cmbFlowConcentrateursList, frm->cmbHubsConcentrateursList}) {
        // One item, selected as number 1. With "Unassigned" chosen and no row marked, the repeater
        // toolbar offers just the new button, as the update page's list below expects.
        filter->AddItem(0, QStringLiteral("NO_CONCENTRATOR"), mdlResources::GetResString(119));
        filter->SetSelectedItem(1);
    }
    colErreurs errors;
    qint32 pv = 5000, ph = 6000;
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), pv, ph, errors));
    // Done with the port already open. The assignment refreshes the network toolbar, so just the
    // other four toolbars are refreshed by the calls that follow.
    Activate(kRepeater);
    ASSERT_TRUE(mdlScreenFunctions::InitBtnConcentrateurState(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitBtnRepeatersState(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitBtnFlowMeterState(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitBtnNodarrasState(frm.get(), errors));
    frm->lblImportExportInfo->setText(QStringLiteral("Import: 7/1/2009 9:00 AM\r\nExport: "));

    // Each mode's buttons as shown: "+" enabled, "-" disabled; the network commands all enabled
    // for the active synchronizable repeater with the port open, only "new" in the repeater list
    // with none marked, the data panel idle.
    const struct
    {
        QGroupBox* frame;
        const char* shot;
        // The whole list is compared, in the order ShownButtons gives: the toolbar's keys sorted,
        // then the push buttons by object name. That is why cmdSQL stands after
        // cmdSynchronizeStatus. A button added to a page needs its entry here.
        QStringList buttons;
    } modes[] = {
        {frm->fraModeNetwork,
         "mainwindow_network",
         {"+cmdAffecRep", "+cmdApereEquipements", "+cmdDesaffectEqp", "+cmdDesynchronize",
          "+cmdDesynchronizeOnly", "+cmdEditEquipement", "+cmdImportExport", "+cmdManualSynchronize",
          "+cmdOpenCom", "+cmdRSSIConcentrateur", "+cmdRSSIEquipement", "+cmdSDPActivation",
          "+cmdSynchronize", "+cmdSynchronizeStatus", "+cmdSQL"}},
        {frm->fraModeUpdate,
         "mainwindow_update",
         {"-cmdDelRepeteur", "+cmdNewRepeteur", "-cmdProperties", "-cmdRepeaterMode", "-cmdSDP"}},
        {frm->fraModeStatistics,
         "mainwindow_statistics",
         {"+cmdStaticticsExecute", "+cmdStatisticsClearResult", "+cmdStatisticsSaveResult"}},
        {frm->fraDataManagement,
         "mainwindow_data",
         {"+btnRZQ_StartPoll", "-btnRZQ_StopPoll", "-btnRZQ_RealTimeGraph", "+btnRZQ_PollModule",
          "+btnRZQ_SelectAll", "+btnRZQ_DeSelectAll", "+btnRZQ_ShowLastRecords", "+btnRZQ_ReportGraph",
          "+btnRZQ_ShowCounter", "+btnRZQ_HideCounter", "+btnRZQ_RunFilterPattern"}},
        {frm->fraTester,
         "mainwindow_tester",
         {"+tlbTesterClear", "+tlbTesterListen", "+tlbTesterLog", "+tlbTesterNew", "+cmdTesterLog"}},
    };
    // The update page holds the lists of several device kinds. The repeater frame is shown and the
    // concentrator frame hidden by hand to match tab 2; a toolbar in a hidden frame does not count
    // as shown, so the expected list has the repeater buttons alone.
    frm->tabEquipmentChoice->SetSelectedItem(2);
    frm->fraRepeteurs->setVisible(true);
    frm->fraConcentrateurs->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        // The frames are switched here directly: the current one is made visible, the other four
        // hidden, and the current one raised to the top, so that neither the picture nor the
        // button list mixes two pages.
        for (const auto& mode : modes)
            mode.frame->setVisible(mode.frame == modes[i].frame);
        modes[i].frame->raise();
        // Tabs are numbered from 1, so entry i of the table goes with tab i + 1 and the entries
        // must stay in the order of the tabs.
        frm->tabModeChoice->SetSelectedItem(i + 1);
        EXPECT_TRUE(SaveShot(frm.get(), QString::fromLatin1(modes[i].shot)));
        EXPECT_EQ(ShownButtons(modes[i].frame), modes[i].buttons) << modes[i].shot;
    }
}

} // namespace
} // namespace mainwindowtest
