/*
 * Checks the application-wide state: the global collections, the reading and repeater texts built
 * from global settings, the active tree node with the drag state, the stop flag and the title
 * prefix. Most of these globals are assigned like variables and read by calling them, and
 * assigning ActiveNode also drives the tree display. CreateGlobalCollections and
 * ReleaseGlobalCollections bracket the life of the collections, while ReleaseInteractionState lets
 * the node and the drag go. As this state outlives a single test, what a test leaves set is seen
 * by the next one. Fakes receive the calls that would otherwise reach the tree, the error display
 * or the stored paths.
 */
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/mdlStopRequest.h"
#include "model/ColCheminRepeteurs.h"
#include "model/GlobalStateCoreGlobals.h"
#include "model/NetworkTreeDisplay.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/colAccessLevels.h"
#include "model/colCheminReseaux.h"
#include "model/colCommunes.h"
#include "model/colConcentrateurs.h"
#include "model/colEmplacements.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colPulseWeightValues.h"
#include "model/colRepeteurs.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colStatutsMateriel.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/colZentors.h"
#include "model/mdlFinalModules.h"
#include "model/mdlFunctions.h"
#include "support/FakeCheminRepeteursSource.h"
#include "support/FakeErrorDisplay.h"
#include "support/FakeNetworkTreeDisplay.h"
#include "support/TestEnvironment.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;

namespace {

// Tests that read user texts register the language modules and forget the language afterwards.
class GlobalStateWithTexts : public ::testing::Test
{
protected:
    // Runs even when an ASSERT ends a test early, so neither collections nor a changed language
    // reach the next test.
    void TearDown() override
    {
        mdlFunctions::ReleaseGlobalCollections();
        mdlResources::ResetState();
    }
};

// Counts of each collection, -1 for one that was not created.
template <typename Collection> int countOf(const std::shared_ptr<Collection>& collection)
{
    // Keeps a collection that was never created apart from one that is merely empty, and avoids
    // following a null pointer.
    return collection ? collection->Count() : -1;
}

} // namespace

TEST_F(GlobalStateWithTexts, StartUpCreatesTheCollectionsAndTheUnassignedConcentrator)
{
    // Set to something other than 0 first, so the check for 0 further down proves that creating
    // the collections resets it.
    mdlFunctions::DragState = -1;
    mdlFunctions::CreateGlobalCollections();
    using namespace mdlFunctions;
    const int counts[] = {
        countOf(Concentrateurs()),    countOf(Repeteurs()),
        countOf(ModulesFinaux()),     countOf(Nodarras()),
        countOf(NodarrasRep()),       countOf(Zentors()),
        countOf(Secteurs()),          countOf(Communes()),
        countOf(Emplacements()),      countOf(Tournees()),
        countOf(Statuts()),           countOf(StatutsMateriel()),
        countOf(TypesEquipements()),  countOf(AccessLevels()),
        countOf(PulseWeightValues()), countOf(FamillesConcentrateur()),
        countOf(FamillesRepeteur()),  countOf(FamillesModFinaux()),
        countOf(FamillesNodarras()),
    };
    for (int i = 0; i < int(std::size(counts)); ++i)
        EXPECT_EQ(counts[i], 0) << "collection " << i;
    // Two separate collections of hubs: one object serving both would also pass the count check
    // above, but would mix their entries.
    EXPECT_NE(Nodarras(), NodarrasRep());
    EXPECT_FALSE(AllModulesFinaux()); // the end-module loader makes it
    ASSERT_TRUE(UnassignedConcentrator());
    // The unassigned concentrator is ready right after creation, with id 0, although the list of
    // concentrators itself is still empty.
    EXPECT_EQ(UnassignedConcentrator()->lngEquipementId, 0);
    EXPECT_EQ(UnassignedConcentrator()->strNom, QStringLiteral("Unassigned"));
    EXPECT_EQ(DragState(), 0);

    // a reload makes new collections; what the old ones hold goes with them
    const std::weak_ptr<colSecteurs> before = Secteurs();
    // The weak pointer does not keep the old list alive, so its expiry shows that nothing else
    // held on to the list after the reload.
    Secteurs()->Add(1, QStringLiteral("North"), QString());
    CreateGlobalCollections();
    EXPECT_TRUE(before.expired());
    EXPECT_EQ(Secteurs()->Count(), 0);

    ReleaseGlobalCollections();
    EXPECT_FALSE(Concentrateurs());
    EXPECT_FALSE(UnassignedConcentrator());
    EXPECT_FALSE(FamillesNodarras());
}

TEST_F(GlobalStateWithTexts, ShutDownReleasesModulesThatHoldTheirParents)
{
    using namespace mdlFunctions;
    CreateGlobalCollections();
    // Each parent's path holds its end module, which holds the parent back; a relay hub holds its
    // parent too.
    auto concentrator = std::make_shared<clsConcentrateur>();
    // Shared pointers form rings here: concentrator to path, path to module, module back to
    // concentrator, and the same through the hops and the relay hub. Such a ring does not free
    // itself when the collections go, so the release has to break it.
    concentrator->lngEquipementId = 5;
    auto hub = clsNodarraDB::Create();
    hub->Equipement()->lngEquipementId = 6;
    auto relayHub = clsNodarraDB::Create();
    relayHub->Equipement()->lngEquipementId = 7;
    relayHub->ParentConcentrateur = concentrator;
    auto relay = std::make_shared<clsRepeteur>();
    relay->lngEquipementId = 8;
    auto hops = std::make_shared<ColCheminRepeteurs>();
    hops->Add(1, QString(), false, 0, relay);
    hops->Add(2, QString(), false, 0, relayHub);

    QList<std::weak_ptr<clsObject>> records;
    // Adds an end module below a parent and a path from that parent to it. The path list is taken
    // by reference because a parent may not have one yet, in which case it is created here. Only a
    // weak pointer to the module is kept for the check.
    auto pathTo = [&](const ObjectRef& parent, std::shared_ptr<colCheminReseaux>& paths, qint32 id,
                      const std::shared_ptr<ColCheminRepeteurs>& through) {
        auto module = std::make_shared<clsModuleFinal>();
        module->lngEquipementId = id;
        module->ParentConcentrateur = parent;
        ModulesFinaux()->Insert(module);
        if (!paths) paths = std::make_shared<colCheminReseaux>();
        paths->Add(module, through, QString(), false, 0, id);
        records.append(module);
    };
    pathTo(concentrator, concentrator->CheminsReseaux, 11, hops);
    pathTo(hub, hub->CheminsReseaux, 12, nullptr);
    // The unassigned concentrator is in no collection, so its ring has to be broken separately.
    pathTo(UnassignedConcentrator(), UnassignedConcentrator()->CheminsReseaux, -1, nullptr);
    Concentrateurs()->Insert(concentrator);
    Nodarras()->Insert(hub);
    NodarrasRep()->Insert(relayHub);
    Repeteurs()->Insert(relay);
    // The three modules come first in the records, as 0 to 2, followed by these five, which tells
    // which object a failing index means.
    records << concentrator << hub << relayHub << relay << UnassignedConcentrator();
    // The test's own references have to go before the release, or they would keep the objects
    // alive and every expiry check on them would fail. The hops are dropped too, since they hold
    // the relay and the relay hub.
    concentrator.reset();
    hub.reset();
    relayHub.reset();
    relay.reset();
    hops.reset();

    ReleaseGlobalCollections();
    for (int i = 0; i < records.size(); ++i)
        EXPECT_TRUE(records.at(i).expired()) << "record " << i;
}

TEST_F(GlobalStateWithTexts, TheUnassignedConcentratorIsNamedInTheCurrentLanguage)
{
    // Chosen before the collections are created, because that is when the name is filled in.
    mdlResources::lngLanguageID = 1036;
    mdlFunctions::CreateGlobalCollections();
    EXPECT_EQ(mdlFunctions::UnassignedConcentrator()->strNom, QStringLiteral("Non affectés"));
}

TEST_F(GlobalStateWithTexts, ReadingModeTextFollowsTheUpdateFlagAndTheStatus)
{
    auto status = [](qint32 id) {
        auto s = std::make_shared<clsStatut>();
        s->lngStatutId = id;
        return s;
    };
    struct Row
    {
        bool confMaj;
        qint32 statusId; // 0: no status at all
        // The status picks the text and the flag decides between readable and not: status 1 gives
        // "GSM read" with the flag and "Not readable" without. Status 3 and a missing status both
        // give an empty text.
        const char* expected;
    } rows[] = {
        {true, 1, "GSM read"},
        {true, 2, "Walk-by read"},
        {false, 1, "Not readable"},
        {false, 2, "Not readable"},
        {true, 3, ""},
        {false, 0, ""},
    };
    for (const Row& row : rows) {
        auto module = std::make_shared<clsModuleFinal>();
        module->blnConfMaj = row.confMaj;
        // For 0 the status pointer stays null, which the function has to accept.
        if (row.statusId) module->Statut = status(row.statusId);
        EXPECT_EQ(mdlFunctions::GetModeReleveText(module), QString::fromUtf8(row.expected))
            << "module " << row.confMaj << " " << row.statusId;

        auto hub = clsNodarraDB::Create();
        hub->blnConfMaj = row.confMaj;
        // A hub keeps its status on its equipment and the flag on itself, whereas a module has
        // both. Each row must give the same text for either.
        if (row.statusId) hub->Equipement()->Statut = status(row.statusId);
        EXPECT_EQ(mdlFunctions::GetModeReleveText(hub), QString::fromUtf8(row.expected))
            << "hub " << row.confMaj << " " << row.statusId;
    }
    // texts 389 and 390 read the same in English but are two texts
    mdlResources::lngLanguageID = 1036;
    // The rows above cannot show which of the two texts was used, so the check is repeated in a
    // language where they differ. The flag is left at its default here.
    auto walkBy = std::make_shared<clsModuleFinal>();
    walkBy->Statut = status(2);
    EXPECT_EQ(mdlFunctions::GetModeReleveText(walkBy), mdlResources::GetResString(390));

    // Objects that are neither end module nor hub get an empty text even with a known status, and
    // so does a null reference.
    auto repeater = std::make_shared<clsRepeteur>();
    repeater->Statut = status(1);
    EXPECT_EQ(mdlFunctions::GetModeReleveText(repeater), QString());
    EXPECT_EQ(mdlFunctions::GetModeReleveText(nullptr), QString());
}

TEST(GlobalState, RepeaterPathTextFollowsUseRepeaters)
{
    // Nothing passes this reader on; having it in scope is enough for the path lookup to reach it.
    testsupport::FakeCheminRepeteursSource reader;
    auto relay = std::make_shared<clsRepeteur>();
    relay->setStrAdresseRadio(QStringLiteral("0a6600000001"));
    reader.hops = std::make_shared<ColCheminRepeteurs>();
    reader.hops->Add(1, QString(), false, 0, relay);
    auto module = std::make_shared<clsModuleFinal>();

    QString text;
    mdlFunctions::UseRepeaters = true;
    ASSERT_TRUE(mdlFinalModules::InitializeCheminsRepeteur(module, text));
    // The address is written in upper case after a leading 01, although it was set in lower case.
    EXPECT_EQ(text, QStringLiteral("010A6600000001"));

    // With repeaters off the call still succeeds, and it empties the text left over from the call
    // before.
    mdlFunctions::UseRepeaters = false;
    EXPECT_FALSE(mdlFunctions::UseRepeaters());
    ASSERT_TRUE(mdlFinalModules::InitializeCheminsRepeteur(module, text));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(reader.calls, 1); // off: the stored path is not even read

    mdlFunctions::UseRepeaters = true;
    ASSERT_TRUE(mdlFinalModules::InitializeCheminsRepeteur(module, text));
    EXPECT_EQ(text, QStringLiteral("010A6600000001"));
}

namespace {

using FakeTree = testsupport::FakeNetworkTreeDisplay;

} // namespace

TEST(ActiveNode, SettingItMovesTheBoldSelectedNodeAndRecomputesTheToolbar)
{
    // The items are declared before the fake tree, so they outlive it.
    QTreeWidgetItem a(QStringList{QStringLiteral("a")}), b(QStringList{QStringLiteral("b")});
    FakeTree tree;

    mdlFunctions::ActiveNode = &a;
    EXPECT_EQ(mdlFunctions::ActiveNode(), &a);
    EXPECT_EQ(tree.calls, (QStringList{"show a", "bold a", "select a", "toolbar"}));

    // The old node loses its bold face before the new one is shown, made bold and selected; the
    // toolbar comes last, once the new node is in place.
    tree.calls.clear();
    mdlFunctions::ActiveNode = &b;
    EXPECT_EQ(tree.calls, (QStringList{"plain a", "show b", "bold b", "select b", "toolbar"}));

    // the node already active ends bold again
    tree.calls.clear();
    // The order matters most here: if the old node were made plain after the new one was made
    // bold, setting the same node again would leave it plain.
    mdlFunctions::ActiveNode = &b;
    EXPECT_EQ(tree.calls, (QStringList{"plain b", "show b", "bold b", "select b", "toolbar"}));

    tree.calls.clear();
    // With no new node there is nothing to show or select, but the toolbar is still recomputed.
    mdlFunctions::ActiveNode = nullptr;
    EXPECT_EQ(mdlFunctions::ActiveNode(), nullptr);
    EXPECT_EQ(tree.calls, (QStringList{"plain b", "toolbar"}));
}

TEST(ActiveNode, ToolbarFailureIsShownAndTheNodeStaysActive)
{
    QTreeWidgetItem a(QStringList{QStringLiteral("a")});
    FakeErrorDisplay display;
    FakeTree tree;
    tree.toolbarFails = true;
    // The node is stored despite the failing toolbar, and the error ends in the display instead of
    // reaching the code that made the assignment.
    mdlFunctions::ActiveNode = &a;
    EXPECT_EQ(mdlFunctions::ActiveNode(), &a);
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.records().first().description, QStringLiteral("no toolbar"));
    tree.toolbarFails = false;
}

TEST(ActiveNode, WithoutATreeNoNodeIsHeldAndTheMissingTreeShown)
{
    QTreeWidgetItem a(QStringList{QStringLiteral("a")});
    {
        FakeErrorDisplay display;
        // No fake tree exists yet, so the assignment is refused: the node is not kept, and an
        // "object not set" error naming ActiveNode is shown.
        mdlFunctions::ActiveNode = &a;
        EXPECT_EQ(mdlFunctions::ActiveNode(), nullptr);
        ASSERT_EQ(display.records().size(), 1);
        EXPECT_EQ(display.records().first().number, vb::errObjectNotSet);
        EXPECT_EQ(display.records().first().procedure, QStringLiteral("ActiveNode"));
    }
    // Had the refused node been kept, clearing it now would first ask the tree to make it plain.
    FakeTree tree;
    mdlFunctions::ActiveNode = nullptr;
    EXPECT_EQ(tree.calls, (QStringList{"toolbar"})) << "no node was held to un-bold";
}

// The node is found again by its key: once its item is gone, with its node or with its whole
// tree, it reads as none, and the next setting touches no item that is gone.
TEST(ActiveNode, ANodeGoneWithItsItemOrItsTreeIsNoNode)
{
    // The fake only records the calls. The items below belong to a real TreeView, which is what
    // makes them disappear.
    FakeTree display;
    auto tree = std::make_unique<platform::TreeView>();
    platform::TreeNode a, b;
    ASSERT_TRUE(
        tree->Add(QString(), platform::TreeView::tvwLast, QStringLiteral("K1"), QStringLiteral("a"), &a));
    ASSERT_TRUE(
        tree->Add(QString(), platform::TreeView::tvwLast, QStringLiteral("K2"), QStringLiteral("b"), &b));

    mdlFunctions::ActiveNode = a.Item();
    EXPECT_EQ(mdlFunctions::ActiveNode(), a.Item());
    // Removing the node deletes its item, so the pointer assigned above must not be used again.
    // Reading ActiveNode has to notice this by itself, as nobody sets it to null.
    ASSERT_TRUE(tree->Remove(a));
    EXPECT_EQ(mdlFunctions::ActiveNode(), nullptr);

    mdlFunctions::ActiveNode = b.Item();
    // The same with the whole tree gone at once, without a removal of each node.
    tree.reset();
    EXPECT_EQ(mdlFunctions::ActiveNode(), nullptr);
    display.calls.clear();
    QTreeWidgetItem c(QStringList{QStringLiteral("c")});
    mdlFunctions::ActiveNode = &c;
    // The list does not start with "plain b": the lost node is treated as no node, so its deleted
    // item is not touched.
    EXPECT_EQ(display.calls, (QStringList{"show c", "bold c", "select c", "toolbar"}));
}

TEST(ActiveNode, TheShutDownLetsTheNodeAndTheDragGoWithoutTouchingTheTree)
{
    QTreeWidgetItem a(QStringList{QStringLiteral("a")});
    FakeTree tree;
    mdlFunctions::ActiveNode = &a;
    mdlFunctions::DragState = -1;
    mdlFunctions::DragSourceObject = std::make_shared<mdlFunctions::DragCollection>();
    // Drops the calls made by setting the node, leaving only what the release does.
    tree.calls.clear();

    // Differs from assigning null, which would make the node plain and recompute the toolbar. At
    // shut-down the tree may no longer take such calls, so the state is cleared silently.
    mdlFunctions::ReleaseInteractionState();
    EXPECT_EQ(mdlFunctions::ActiveNode(), nullptr);
    EXPECT_EQ(mdlFunctions::DragState(), 0);
    EXPECT_EQ(mdlFunctions::DragSourceObject(), nullptr);
    EXPECT_TRUE(tree.calls.isEmpty()) << tree.calls.join(", ").toStdString();
}

TEST(GlobalState, StopRequestIsCoresFlagAndStaysUntilCleared)
{
    // Both names stand for one flag: set through one, it is seen through the other. Reading it
    // does not reset it, so an operation that can be stopped has to clear it before it starts.
    mdlFunctions::StopRequested = true;
    EXPECT_TRUE(mdlStopRequest::StopRequested);
    EXPECT_TRUE(mdlFunctions::StopRequested());
    mdlStopRequest::StopRequested = false; // the next operation that offers Stop
    EXPECT_FALSE(mdlFunctions::StopRequested());
}

TEST(GlobalState, CoreSeesTheFirstSectorAsTheTitlePrefix)
{
    GlobalStateCoreGlobals globals;
    // Declared after the globals object it points to, so it is destroyed before that object.
    testsupport::InstalledSeam<CoreGlobals> installed(&globals);
    const QString product = QStringLiteral("Orvalis Monitor");
    EXPECT_EQ(mdlMain::GetAppTitle(), product); // no sector list yet

    // An empty list counts like no list: the label request returns false and leaves the caller's
    // text alone, and the title stays without a prefix.
    mdlFunctions::Secteurs = std::make_shared<colSecteurs>();
    QString label = QStringLiteral("kept");
    EXPECT_FALSE(globals.FirstSectorLabel(label));
    EXPECT_EQ(label, QStringLiteral("kept"));
    EXPECT_EQ(mdlMain::GetAppTitle(), product);

    // The ids are out of order on purpose: the first sector is the one added first, id 9, not the
    // one with the lowest id.
    mdlFunctions::Secteurs()->Add(9, QStringLiteral("North"), QString());
    mdlFunctions::Secteurs()->Add(2, QStringLiteral("South"), QString());
    EXPECT_EQ(mdlMain::GetAppTitle(), QStringLiteral("North - ") + product);

    // This test does not use the fixture with the clean-up, so it has to remove its sector list
    // itself; otherwise a later test would find one.
    mdlFunctions::Secteurs = nullptr;
}
