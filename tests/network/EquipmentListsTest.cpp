// The end-module and repeater lists of the update page as a user works them: the filter items and
// what each lists, the toolbar buttons each filter leaves usable, the dispatch of the two toolbars,
// the device-type choice of the network page and the devices chosen for synchronization.
#include "ListsFixture.h"

#include "core/mdlResources.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/KeyedList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeObjectFactory.h"
#include "support/TestArtifacts.h"

#include <QComboBox>

namespace liststest {
namespace {

// "Unassigned" lists its devices in the order of their radio addresses.
const QStringList kSpares = {QStringLiteral("Spare A"), QStringLiteral("Spare C"), QStringLiteral("Spare B")};
// Given in the order the list shows them, as one test compares them unsorted; a name added here
// has to go in at its place in the list.
const QStringList kNorthModules = {QStringLiteral("Meter School"), QStringLiteral("Boiler room"),
                                   QStringLiteral("Meter Plant"),  QStringLiteral("Meter Farm"),
                                   QStringLiteral("Cellar"),       QStringLiteral("Oven"),
                                   QStringLiteral("Meter Reef")};
const QStringList kModemModules = {QStringLiteral("Meter Church"),  QStringLiteral("Cold room"),
                                   QStringLiteral("Pressure pump"), QStringLiteral("Flow probe"),
                                   QStringLiteral("Valve logger"),  QStringLiteral("Tank Hill")};
const QStringList kSouthModules = {QStringLiteral("Meter Station"), QStringLiteral("Encoder Square"),
                                   QStringLiteral("Encoder Park"),  QStringLiteral("Greenhouse"),
                                   QStringLiteral("Level probe"),   QStringLiteral("Spare input"),
                                   QStringLiteral("Encoder Mill"),  QStringLiteral("Encoder Dock")};

// Takes a copy, so the caller's list keeps its order. Used on both sides where only the set of
// names matters.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

using EquipmentLists = ListsTest;

TEST_F(EquipmentLists, EachFilterItemListsTheEndModulesOfItsParent)
{
    ShowEndModules();
    platform::ImageCombo* filter = frm->cmbFlowConcentrateursList;
    QStringList items;
    // Items are counted from 1, so the loop runs up to and including ItemCount.
    for (int i = 1; i <= filter->ItemCount(); ++i)
        items.append(filter->ItemText(i));
    EXPECT_EQ(items, QStringList({"Unassigned", "PC modem", "Gateway North", "Gateway South", "Box Plaza",
                                  "All concentrators", "Root hub"}));
    EXPECT_EQ(Names(frm->msgFlowMeters), kSpares) << "the first item is chosen by the fill";
    ASSERT_TRUE(testsupport::saveArtifact(frm.get(), QStringLiteral("equipment-lists-end-modules")));

    struct Case
    {
        const char* item;
        QStringList names;
    };
    // "All concentrators" comes to 22 names: 6 of the PC modem, 7 of Gateway North, 8 of Gateway
    // South and Meter Plaza.
    const Case cases[] = {
        {"Gateway North", kNorthModules},
        {"Root hub", {"Meter Harbour", "Meter Dune", "Meter Lagoon", "Meter Quay", "Dock pressure"}},
        // Every concentrator's, the PC modem's among them; neither "Unassigned" nor the root hub.
        {"All concentrators", kModemModules + kNorthModules + kSouthModules + QStringList{"Meter Plaza"}},
        {"Unassigned", kSpares},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared before the choice, so that a CloseModuleFinal seen below belongs to this filter.
        operations.calls.clear();
        ChooseFilter(filter, QLatin1String(c.item));
        EXPECT_EQ(sorted(Names(frm->msgFlowMeters)), sorted(c.names));
        // Only "All concentrators" closes the end-module window.
        EXPECT_EQ(operations.calls.contains(QStringLiteral("CloseModuleFinal")),
                  QByteArray(c.item) == "All concentrators");
    }
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(EquipmentLists, AFilterClickWithoutSelectedItemChangesNothingInTheEndModuleList)
{
    ShowEndModules();
    ChooseFilter(frm->cmbFlowConcentrateursList, QStringLiteral("Gateway North"));
    ClickRows(frm->msgFlowMeters, {QStringLiteral("Oven")});
    // An empty name leaves the filter without a selected item. The mark on Oven is the proof that
    // the list was not filled again, since a refill would drop it.
    ChooseFilter(frm->cmbFlowConcentrateursList, QString());
    EXPECT_EQ(Names(frm->msgFlowMeters), kNorthModules);
    EXPECT_EQ(Marked(frm->msgFlowMeters), QStringList({"Oven"}));

    // The repeater list's buttons are refreshed all the same.
    ShowRepeaters();
    ChooseFilter(frm->cmbRepConcentrateursList, kAll);
    // Starts from a disabled button, so that finding it enabled below shows the refresh ran,
    // though the rows remain those of "All concentrators".
    ASSERT_FALSE(Enabled(frm->tlbRepeteurs, "cmdNewRepeteur"));
    const QStringList shown = Names(frm->msgRepeteurs);
    ChooseFilter(frm->cmbRepConcentrateursList, QString());
    EXPECT_TRUE(Enabled(frm->tlbRepeteurs, "cmdNewRepeteur"));
    EXPECT_EQ(Names(frm->msgRepeteurs), shown);
}

// Creating is offered where a single parent is chosen, "Unassigned" and the root hub included;
// "All concentrators" names no single one.
TEST_F(EquipmentLists, TheRepeaterFilterLeavesCreatingAndDeletingToOneParent)
{
    ShowRepeaters();
    struct Case
    {
        const char* item;
        QStringList names;
        bool create;
    };
    const Case cases[] = {
        {"All concentrators",
         {"Repeater Mill", "Repeater Bridge", "Repeater Tower", "Repeater Plaza", "Repeater Arcade",
          "Repeater Belfry", "Repeater Orchard", "Repeater Gate"},
         false},
        {"Gateway North", {"Repeater Bridge"}, true},
        {"Root hub", {}, true},
        {"Unassigned", {"Loose Vocan", "Loose Kepl"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ChooseFilter(frm->cmbRepConcentrateursList, QLatin1String(c.item));
        EXPECT_EQ(sorted(Names(frm->msgRepeteurs)), sorted(c.names));
        EXPECT_EQ(Enabled(frm->tlbRepeteurs, "cmdNewRepeteur"), c.create);
        // No row is marked right after a filter is chosen, so deleting is off even under
        // "Unassigned".
        EXPECT_FALSE(Enabled(frm->tlbRepeteurs, "cmdDelRepeteur"));
    }
    // Deleting takes a marked row under "Unassigned".
    ClickRows(frm->msgRepeteurs, {QStringLiteral("Loose Kepl")});
    EXPECT_TRUE(Enabled(frm->tlbRepeteurs, "cmdDelRepeteur"));
    EXPECT_TRUE(Enabled(frm->tlbRepeteurs, "cmdProperties"));
    // The second click on the row takes its mark off, and the button goes with it.
    ClickRows(frm->msgRepeteurs, {QStringLiteral("Loose Kepl")});
    EXPECT_FALSE(Enabled(frm->tlbRepeteurs, "cmdDelRepeteur"));

    // A disabled button does nothing: under "All concentrators" no window opens.
    ChooseFilter(frm->cmbRepConcentrateursList, kAll);
    Press(frm->tlbRepeteurs, "cmdNewRepeteur");
    EXPECT_EQ(testsupport::prompts().shown().size(), 0);
    colErreurs errors;
    // Goes past the disabled button: the command returns true and opens nothing, so it does not
    // rely on the toolbar alone.
    EXPECT_TRUE(lists->cmdNewRepeteurClick(errors)) << "nor does the command there";
    EXPECT_EQ(testsupport::prompts().shown().size(), 0);
}

TEST_F(EquipmentLists, AFilterKeyOfNoParentIsAnInvalidObject)
{
    ShowEndModules();
    for (platform::ImageCombo* filter : {frm->cmbFlowConcentrateursList, frm->cmbRepConcentrateursList}) {
        // An item whose key belongs to no parent, added to both filters by hand. The errors of
        // both clicks gather in the window, which is why two are expected, each naming its
        // handler.
        ASSERT_TRUE(
            filter->AddItem(0, mdlCollectionsFunctions::MakeCollectionKey(987654), QStringLiteral("Gone")));
        ChooseFilter(filter, QStringLiteral("Gone"));
    }
    EXPECT_EQ(Shown(), QStringList({"0 Invalid object ! (cmbFlowConcentrateursList_Click)",
                                    "0 Invalid object ! (cmbRepConcentrateursList_Click)"}));
}

TEST_F(EquipmentLists, CreatingAnEndPointWaitsForPeriodicPollingToStop)
{
    ShowEndModules();
    // An object in this slot is what the command takes for polling in progress; ResetState below
    // clears it.
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden) =
        std::make_shared<testsupport::FakeObjectFactory>();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbFlowMeter, "cmdNewFlowMeter");
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList({"Please stop periodic polling before this operation."}));
    EXPECT_EQ(operations.calls, QStringList());
    // Refused before anything was opened, so neither the panels nor the network analysis are told
    // of a change.
    EXPECT_FALSE(frm->blnDMReloadPending);
    EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);

    mdlGlobalVars::ResetState();
    Press(frm->tlbFlowMeter, "cmdNewFlowMeter");
    EXPECT_EQ(operations.calls, QStringList({"ModuleFinal Unassigned new"}));
    // Both flags are set by the command itself: nothing is stored here, as no hook hands a module
    // over while the window is open.
    EXPECT_TRUE(frm->blnDMReloadPending);
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);

    // Under a root hub the window opens for that parent; under "All concentrators" it does not.
    operations.calls.clear();
    ChooseFilter(frm->cmbFlowConcentrateursList, QStringLiteral("Root hub"));
    Press(frm->tlbFlowMeter, "cmdNewFlowMeter");
    ChooseFilter(frm->cmbFlowConcentrateursList, kAll);
    // Choosing "All concentrators" records this call; it is taken out so that just the window
    // openings are compared.
    operations.calls.removeAll(QStringLiteral("CloseModuleFinal"));
    colErreurs errors;
    EXPECT_TRUE(lists->cmdNewFlowMeterClick(errors));
    EXPECT_EQ(operations.calls, QStringList({"ModuleFinal Root hub new"}));
}

TEST_F(EquipmentLists, TheToolbarsRunTheCommandOfTheKeyPressed)
{
    ShowEndModules();
    ChooseFilter(frm->cmbFlowConcentrateursList, QStringLiteral("Gateway North"));
    ClickRows(frm->msgFlowMeters, {QStringLiteral("Meter Farm")});
    Press(frm->tlbFlowMeter, "cmdProperties");
    // Meter Farm is still marked from before, so the SDP command gets both modules, in list order
    // (School, Farm) and not in the order of the clicks.
    ClickRows(frm->msgFlowMeters, {QStringLiteral("Meter School")});
    Press(frm->tlbFlowMeter, "cmdSDP");
    ShowRepeaters();
    ChooseFilter(frm->cmbRepConcentrateursList, QStringLiteral("Gateway South"));
    ClickRows(frm->msgRepeteurs, {QStringLiteral("Repeater Tower")});
    // Tower is of type 0x61: its mode can be switched.
    Press(frm->tlbRepeteurs, "cmdRepeaterMode");
    Press(frm->tlbRepeteurs, "cmdSDP");
    EXPECT_EQ(operations.calls,
              QStringList({"ModuleFinal Gateway North Meter Farm", "SDP Meter School Meter Farm",
                           "RepeaterMode Repeater Tower", "SDP Repeater Tower"}));

    // Without a marked row the SDP command opens nothing and says nothing.
    operations.calls.clear();
    // A second click unmarks Repeater Tower, leaving the repeater list without a marked row.
    ClickRows(frm->msgRepeteurs, {QStringLiteral("Repeater Tower")});
    colErreurs errors;
    EXPECT_TRUE(lists->cmdSDPClick(errors, true));
    EXPECT_EQ(operations.calls, QStringList());
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(EquipmentLists, TheDeviceTypeChoiceShowsItsGridOfAssignedDevices)
{
    frm->cmbEquipmentType->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for the user's choice,
    // so the test emits it.
    emit frm->cmbEquipmentType->activated(1);
    EXPECT_FALSE(frm->msgRepeteursAffectes->isHidden());
    EXPECT_TRUE(frm->msgFlowMetersAffectes->isHidden());
    EXPECT_TRUE(frm->msgNodarrasAffectes->isHidden());
    frm->cmbEquipmentType->setCurrentIndex(0);
    emit frm->cmbEquipmentType->activated(0);
    EXPECT_FALSE(frm->msgFlowMetersAffectes->isHidden());
    EXPECT_TRUE(frm->msgRepeteursAffectes->isHidden());
    colErreurs errors;
    // A text that stands for none of the three grids hides them all and still counts as success.
    EXPECT_TRUE(lists->DisplayFlexGridOncmbEquipmentChange(QStringLiteral("Meters"), errors));
    EXPECT_TRUE(frm->msgFlowMetersAffectes->isHidden() && frm->msgRepeteursAffectes->isHidden() &&
                frm->msgNodarrasAffectes->isHidden());
}

TEST_F(EquipmentLists, TheDevicesForSynchronizationComeFromTheActiveNodeWithoutMarkedRow)
{
    colErreurs errors;
    // "Unassigned" is active after the start-up's click: no device.
    std::shared_ptr<SynchDevices> devices;
    // The pointer goes in empty and the call has to create the collection, hence the assertion
    // before it is used.
    EXPECT_TRUE(lists->GetSelectedVocans(devices, errors));
    ASSERT_TRUE(devices);
    EXPECT_EQ(devices->Count(), 0);

    // A concentrator as active node gives an empty collection as well.
    const platform::TreeNode north =
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id("Gateway North")));
    tree->NodeClick(north, errors);
    // Dropped, so the empty collection checked next must come from the second call and not be left
    // over from the first.
    devices.reset();
    EXPECT_TRUE(lists->GetSelectedVocans(devices, errors));
    EXPECT_EQ(devices->Count(), 0);

    // A repeater node gives that repeater, without key.
    tree->NodeClick(
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id("Repeater Bridge"))), errors);
    EXPECT_TRUE(lists->GetSelectedVocans(devices, errors));
    ASSERT_EQ(devices->Count(), 1);
    // Items count from 1. Both sides are pointers, so this asks for the very same repeater object
    // and not for an equal copy.
    EXPECT_EQ(*devices->Item(1), Repeater(QStringLiteral("Repeater Bridge")));
    // One collection was passed to every call of the test, so this check covers the node clicks
    // too.
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
}

} // namespace
} // namespace liststest
