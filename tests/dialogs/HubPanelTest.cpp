// The hub panel as the user meets it: the filter chooses which hubs the grid lists, the toolbar
// follows the filter and the selection at once, create and delete are refused while periodic
// polling is on, and delete takes the hubs out of the database, the model and the tree.
#include "HubFixture.h"

#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colNodarrasBD.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "support/TestArtifacts.h"

#include <algorithm>

namespace dialogstest {
namespace {

// Ids passed to Text(), so the checks follow the loaded wording instead of repeating it.
constexpr qint32 kTextStopPolling = 20940;
constexpr qint32 kTextConfirmDelete = 30010;
constexpr qint32 kTextInPath = 2013;

// These four buttons are checked as a group: they are enabled with exactly one hub selected and
// the port open, as the tests below show.
const char* const kRadioKeys[] = {"cmdClearNQZTable", "cmdWriteNQZParams", "cmdReadNQZParams",
                                  "cmdUpdateNQZDateTime"};

// Works on its own copy, so the caller's list keeps its order. Duplicates survive sorting, so a
// hub listed twice still makes two lists differ.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

using HubPanel = HubTest;

// The keys come from KeyOf, so the table is built inside the test, once the database is loaded.
// Row order is not part of the rule: both sides are sorted before they are compared.
TEST_F(HubPanel, EachFilterListsItsHubsOnceEach)
{
    const struct
    {
        const char* what;
        QString key;
        QStringList hubs;
    } cases[] = {
        {"Unassigned: the root hubs that end no path and the relays of its paths",
         kNoConcentrator,
         {kRootHub, kFreeHub, kSpareRootHub}},
        {"a concentrator: the hubs ending and relaying in its paths",
         KeyOf(kGatewayNorth),
         {kNorthRelayHub, kNorthRootHub}},
        {"a concentrator without hubs", KeyOf(kGatewaySouth), {}},
        {"a root hub: its relay, in three of its paths", KeyOf(kRootHub), {kRelayHub}},
        {"All concentrators: the hubs of the concentrators' paths",
         kAllConcentrators,
         {kNorthRelayHub, kNorthRootHub}},
    };
    for (const auto& c : cases) {
        ChooseFilter(c.key);
        QStringList listed = ListedHubs();
        EXPECT_EQ(sorted(listed), sorted(c.hubs)) << c.what;
        // removeDuplicates returns how many entries it took out and changes the list, so it runs
        // after the comparison. The relay hub sits in three paths of the root hub; one row for
        // each path would give 2 here instead of 0.
        EXPECT_EQ(listed.removeDuplicates(), 0) << c.what;
    }
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

// Walks one panel through no, one and two selected hubs, then through other filters. Each step
// starts from the state the last one left, so the order of the clicks matters.
TEST_F(HubPanel, TheButtonsFollowTheFilterAndTheSelection)
{
    ChooseFilter(kNoConcentrator);
    EXPECT_TRUE(HubButtonEnabled("cmdNewNodarra"));
    EXPECT_FALSE(HubButtonEnabled("cmdDelNodarra")) << "nothing selected";
    EXPECT_FALSE(HubButtonEnabled("cmdProperties"));
    for (const char* key : kRadioKeys)
        EXPECT_FALSE(HubButtonEnabled(key)) << key;

    // A click on a data row toggles it and the buttons follow at once.
    ClickHub(kFreeHub);
    EXPECT_TRUE(HubSelected(kFreeHub));
    EXPECT_TRUE(HubButtonEnabled("cmdDelNodarra"));
    EXPECT_TRUE(HubButtonEnabled("cmdProperties"));
    for (const char* key : kRadioKeys)
        EXPECT_TRUE(HubButtonEnabled(key)) << key;
    testsupport::saveArtifact(frm.get(), QStringLiteral("dialogs-hub-panel"));

    // The second click adds to the selection. Delete accepts several hubs, while the properties
    // and the radio commands need exactly one.
    ClickHub(kRootHub);
    EXPECT_TRUE(HubButtonEnabled("cmdDelNodarra")) << "two selected";
    EXPECT_FALSE(HubButtonEnabled("cmdProperties"));
    for (const char* key : kRadioKeys)
        EXPECT_FALSE(HubButtonEnabled(key)) << key << " with two hubs";
    // Both hubs are clicked again to bring the selection back to none, which must disable delete
    // once more.
    ClickHub(kRootHub);
    ClickHub(kFreeHub);
    EXPECT_FALSE(HubSelected(kFreeHub));
    EXPECT_FALSE(HubButtonEnabled("cmdDelNodarra"));

    ChooseFilter(KeyOf(kGatewayNorth));
    ClickHub(kNorthRelayHub);
    EXPECT_TRUE(HubButtonEnabled("cmdNewNodarra"));
    // One hub is selected, yet delete stays off because it depends on the filter as well. Reading
    // depends on the selection and stays available.
    EXPECT_FALSE(HubButtonEnabled("cmdDelNodarra")) << "only under Unassigned";
    EXPECT_TRUE(HubButtonEnabled("cmdReadNQZParams"));

    ChooseFilter(kAllConcentrators);
    ClickHub(kNorthRelayHub);
    // This filter refuses create too, unlike a single concentrator.
    EXPECT_FALSE(HubButtonEnabled("cmdNewNodarra"));
    EXPECT_FALSE(HubButtonEnabled("cmdDelNodarra"));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(HubPanel, AFilterChangeWithThePortClosedDisablesTheRadioButtonsAndRefillsTheGrid)
{
    ChooseFilter(kNoConcentrator);
    ClickHub(kFreeHub);
    // Proves that the radio buttons were on before the port closes, so finding them off later can
    // be put down to the port.
    ASSERT_TRUE(HubButtonEnabled("cmdReadNQZParams"));
    mdlVyxCom::CloseCom();
    ChooseFilter(KeyOf(kRootHub));
    EXPECT_EQ(ListedHubs(), QStringList{kRelayHub});
    // With the port open, this single selection would enable the radio buttons. Only the closed
    // port keeps them off, and the properties button does not depend on it.
    ClickHub(kRelayHub);
    for (const char* key : kRadioKeys)
        EXPECT_FALSE(HubButtonEnabled(key)) << key;
    EXPECT_TRUE(HubButtonEnabled("cmdProperties"));
}

TEST_F(HubPanel, AFilterKeyThatNamesNoParentIsAnInvalidObject)
{
    // The filter is chosen while the gateway still exists, so the combo goes on holding its key
    // after the gateway has left the collection.
    ChooseFilter(KeyOf(kGatewaySouth));
    // The gateway's paths hold the devices under it, which hold the gateway: they go before it.
    const QString south = QString::number(IdOf(kGatewaySouth));
    if (const auto gone = mdlFunctions::Concentrateurs()->Item(south); gone && gone->CheminsReseaux)
        gone->CheminsReseaux->RemoveAll();
    mdlFunctions::Concentrateurs()->Remove(south);
    // The handler is called directly because the combo's choice stays the same; only the object
    // behind its key is gone.
    hubs().cmbHubsConcentrateursList_Click();
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_EQ(errorWindow.records().first().description, Text(2000));
}

// The selection is made before polling starts, so delete has a hub to act on and its refusal is
// due to polling alone.
TEST_F(HubPanel, WhilePeriodicPollingIsOnCreateAndDeleteAreRefused)
{
    ChooseFilter(kNoConcentrator);
    SelectHubs({kFreeHub});
    StartPeriodicPolling(false);
    // Cleared after polling has started, so the check at the end sees only what the two refused
    // commands do.
    frm->blnDMReloadPending = false;
    for (const char* key : {"cmdNewNodarra", "cmdDelNodarra"}) {
        // Emptied for each command, so the box found afterwards is that command's own. ButtonClick
        // goes straight to the handler, which must refuse whatever the state of the toolbar
        // button.
        ClearPrompts();
        hubs().ButtonClick(QLatin1String(key));
        EXPECT_EQ(Boxes(), QStringList{Text(kTextStopPolling)}) << key;
    }
    EXPECT_NE(Hub(kFreeHub), nullptr) << "nothing deleted";
    EXPECT_FALSE(frm->blnDMReloadPending);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

// --- Delete ---

class HubDelete : public HubTest
{
protected:
    // The base fixture comes first, since the filter and the tree need its panel. The reload flag
    // is cleared last, so that each test reads the outcome of its own delete. If the node is
    // absent, the assertion stops the test before its body runs.
    void SetUp() override
    {
        HubTest::SetUp();
        ChooseFilter(kNoConcentrator);
        // The free hub's node, which the deletion takes out of the tree.
        ClickNode(0);
        ASSERT_TRUE(HasNode(kFreeHub));
        frm->blnDMReloadPending = false;
    }
    // Counts equipment rows with that address: 1 while the hub is stored, 0 once it is deleted.
    qint32 Stored(const QString& address)
    {
        return StoredCount(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                           address);
    }
};

TEST_F(HubDelete, ARootHubEndingAConcentratorsPathIsRefusedAndTheOtherHubIsDeletedEverywhere)
{
    // The selection must come before the insert below: once the root hub ends a path of Gateway
    // North, the refilled grid no longer offers it under "Unassigned".
    SelectHubs({kFreeHub, kRootHub});
    // Meanwhile the root hub went to the end of a path of Gateway North.
    Exec(QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID) VALUES (?, ?)"),
         {Param(adInteger, IdOf(kGatewayNorth)), Param(adInteger, IdOf(kRootHub))});
    const auto north = Concentrator(kGatewayNorth);
    // The loaded paths are dropped and read again, so the model learns of the inserted row. That
    // gives the root hub its new parent, on which the refusal rests.
    north->CheminsReseaux.reset();
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(north, errors))
        << errors.GetString().toStdString();
    ASSERT_EQ(Hub(kRootHub)->ParentConcentrateur, ObjectRef(north));
    // Taken before the delete, because afterwards the address leads to no record while the id is
    // still needed to search the collections, paths and tree.
    const qint32 freeId = IdOf(kFreeHub);

    ASSERT_TRUE(ClickHubButton("cmdDelNodarra"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmDelete)}) << "one confirmation for both";
    ASSERT_EQ(errorWindow.shown.size(), 1) << "the refusal, after the grid was refilled";
    EXPECT_EQ(errorWindow.records().first().description, Text(kTextInPath));
    EXPECT_EQ(Stored(kRootHub), 1);
    EXPECT_EQ(Stored(kFreeHub), 0);
    EXPECT_EQ(Hub(kFreeHub), nullptr);
    EXPECT_FALSE(mdlFunctions::NodarrasRep()->ItemById(freeId)) << "the relay hubs' collection too";
    EXPECT_FALSE(mdlFunctions::Nodarras()->ItemById(freeId));
    // A path may have no relay list, hence the check before the lookup. A deleted hub left in one
    // would still be reached through the path.
    for (const auto& path : mdlFunctions::UnassignedConcentrator()->CheminsReseaux->NewEnum())
        EXPECT_FALSE(path->CheminRepeteurs && path->CheminRepeteurs->GetCheminRepeteurByIdEquipement(freeId));
    EXPECT_FALSE(frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(freeId)));
    EXPECT_NE(Hub(kRootHub), nullptr);
    // The root hub is still stored but now belongs to Gateway North, and the free hub is gone, so
    // the spare one is all that remains here.
    EXPECT_EQ(sorted(ListedHubs()), sorted({kSpareRootHub})) << "refilled for Unassigned";
    EXPECT_EQ(FilterKey(), kNoConcentrator);
    // One refused hub makes the whole command count as failed, even though the other was deleted.
    EXPECT_FALSE(frm->blnDMReloadPending) << "the command failed";
}

TEST_F(HubDelete, ARootHubUnderNoConcentratorLeavesTheCombosAndTheFilterOnUnassigned)
{
    // A root hub is also a filter item of its own. This check keeps the later one, that the item
    // is gone, from passing for an item that was not there.
    ASSERT_TRUE(FilterKeys().contains(KeyOf(kSpareRootHub)));
    SelectHubs({kSpareRootHub});
    const qint32 id = IdOf(kSpareRootHub);
    ASSERT_TRUE(ClickHubButton("cmdDelNodarra"));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_EQ(Stored(kSpareRootHub), 0);
    EXPECT_FALSE(mdlFunctions::Nodarras()->ItemById(id));
    EXPECT_FALSE(FilterKeys().contains(mdlCollectionsFunctions::MakeCollectionKey(id)));
    EXPECT_FALSE(frm->cmbFlowConcentrateursList->count() == 0);
    EXPECT_EQ(FilterKey(), kNoConcentrator);
    EXPECT_EQ(sorted(ListedHubs()), sorted({kRootHub, kFreeHub}));
    // Rows() includes the header rows, so they are subtracted to compare data rows with
    // concentrators.
    EXPECT_EQ(frm->msgConcentrateurs->Rows() - frm->msgConcentrateurs->FixedRows(),
              mdlFunctions::Concentrateurs()->Count());
    EXPECT_TRUE(frm->blnDMReloadPending);
}

TEST_F(HubDelete, CancelDeletesNothingAndStillHasThePanelsRebuilt)
{
    SelectHubs({kFreeHub});
    // The answer is queued before the click, since the question is asked and answered during it.
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    ASSERT_TRUE(ClickHubButton("cmdDelNodarra"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmDelete)});
    EXPECT_EQ(Stored(kFreeHub), 1);
    EXPECT_NE(Hub(kFreeHub), nullptr);
    // Cancelling is not a failure: the flag is set as after a successful delete, unlike after a
    // refused one.
    EXPECT_TRUE(frm->blnDMReloadPending);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

} // namespace
} // namespace dialogstest
