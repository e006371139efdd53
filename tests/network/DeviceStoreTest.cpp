// What the main window does with an end module the end-module window's OK hands over (the window
// itself is a stand-in here): the module stored, listed for the filter, its viewer nodes drawn
// again and the window closed; and what it refuses, leaving the window open with nothing redrawn.
#include "ListsFixture.h"

#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

namespace liststest {
namespace {

// Hands modules straight to the handler that takes the window's OK, and reads from the recorded
// calls whether the main window then closed it.
class DeviceStore : public ListsTest
{
protected:
    // A new end module under the parent, its references those of Spare A.
    static std::shared_ptr<clsModuleFinal> NewModule(const QString& name, const QString& address,
                                                     const ObjectRef& parent)
    {
        // No id is set here: the module is new and has one only once stored. The parent is the
        // caller's and not Spare A's; everything else it refers to is borrowed.
        const auto model = Module(QStringLiteral("Spare A"));
        auto module = std::make_shared<clsModuleFinal>();
        module->strNom = name;
        module->setStrAdresseRadio(address);
        module->Statut = model->Statut;
        module->Secteur = model->Secteur;
        module->Commune = model->Commune;
        module->Tournee = model->Tournee;
        module->TypeEquipement = model->TypeEquipement;
        module->FamilleHardware = model->FamilleHardware;
        module->emplacement = model->emplacement;
        module->AccessLevel = model->AccessLevel;
        module->ParentConcentrateur = parent;
        return module;
    }
    void Store(bool isNew, std::shared_ptr<clsModuleFinal> module)
    {
        lists->gMyFrmModuleFinal_evtCloseWindow(isNew, module);
    }
    // Looks through the calls recorded since the last clear, so a test must clear them if
    // something earlier could have closed the window.
    bool Closed() const { return operations.calls.contains(QStringLiteral("CloseModuleFinal")); }
};

TEST_F(DeviceStore, ANewModuleFromTheWindowIsStoredListedAndShownInTheTree)
{
    ShowEndModules();
    // The hook runs while the window is open, so the module is stored before the command that
    // opened the window has returned.
    operations.whileModuleOpen = [this](const ObjectRef& parent, const std::shared_ptr<clsModuleFinal>&) {
        Store(true, NewModule(QStringLiteral("Spare D"), QStringLiteral("00162A2000A9"), parent));
    };
    Press(frm->tlbFlowMeter, "cmdNewFlowMeter");
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(operations.calls, QStringList({"ModuleFinal Unassigned new", "CloseModuleFinal"}));
    // The id is looked up by name after storing, and must be found both in the table and in the
    // collection in memory.
    const qint32 id = Id(QStringLiteral("Spare D"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"), {id}), 1);
    EXPECT_TRUE(mdlFunctions::ModulesFinaux()->ItemById(id));
    // The order follows the radio address and not the name, so Spare D with its A9 at the end goes
    // last.
    EXPECT_EQ(Names(frm->msgFlowMeters), QStringList({"Spare A", "Spare C", "Spare B", "Spare D"}));
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Spare D")));
    EXPECT_TRUE(frm->blnDMReloadPending);
}

TEST_F(DeviceStore, WithAllConcentratorsTheListHoldsTheUnassignedModulesToo)
{
    ShowEndModules();
    ChooseFilter(frm->cmbFlowConcentrateursList, kAll);
    // Shows that the filter alone leaves the unassigned modules out; their presence afterwards is
    // then due to the storing.
    ASSERT_FALSE(Names(frm->msgFlowMeters).contains(QStringLiteral("Spare A")));
    // Choosing "All concentrators" records a CloseModuleFinal of its own, which would satisfy
    // Closed() below whatever the storing did.
    operations.calls.clear();
    Store(true, NewModule(QStringLiteral("Spare D"), QStringLiteral("00162A2000A9"),
                          mdlFunctions::UnassignedConcentrator()));
    const QStringList names = Names(frm->msgFlowMeters);
    for (const char* name : {"Spare A", "Spare B", "Spare C", "Spare D", "Meter School", "Meter Station"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(names.contains(QStringLiteral("Meter Harbour"))) << "the root hub's are not";
    EXPECT_TRUE(Closed());
}

TEST_F(DeviceStore, AnEditedModuleHasItsViewerNodesDrawnAgain)
{
    // Meter Station's meter reports a hand-held viewer; Gateway South is shown to its first level.
    const qint32 station = Id(QStringLiteral("Meter Station"));
    Exec(QStringLiteral(
             "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, ZQK_RADIO_ADDRESS) "
             "VALUES (?, 'A', 'W-1', 1, '001D39000001')"),
         {Param(adInteger, station)});
    colErreurs errors;
    // Meter Station lies under Gateway South, so the concentrator's node is opened first and the
    // module's after it.
    tree->NodeClick(
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id("Gateway South"))), errors);
    tree->NodeClick(frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(station)), errors);
    ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    ASSERT_EQ(Children(station), QStringList()) << "viewers are not displayed yet";
    // Switched on only now, after the node was opened without viewers, so a viewer node can only
    // come from the redraw during Store. It is a global setting, hence switched off again right
    // after, before the checks.
    mdlFunctions::DisplayZentors = true;
    const auto module = Module(QStringLiteral("Meter Station"));
    module->strCommentaire = QStringLiteral("checked");
    Store(false, module);
    mdlFunctions::DisplayZentors = false;
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Children(station), QStringList({"001D39000001"}));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ID = ? AND EQP_COMM = 'checked'"),
              {station}),
        1);
    EXPECT_TRUE(Closed());
}

TEST_F(DeviceStore, WithNoFilterItemTheListStaysButTheTreeIsRefreshed)
{
    ShowEndModules();
    ChooseFilter(frm->cmbFlowConcentrateursList, QString());
    const auto spare = Module(QStringLiteral("Spare B"));
    spare->strNom = QStringLiteral("Spare B2");
    Store(false, spare);
    EXPECT_EQ(Shown(), QStringList());
    // The list still shows the old name because there is no filter to fill it by, while the
    // database and the tree have Spare B2.
    EXPECT_EQ(Names(frm->msgFlowMeters), QStringList({"Spare A", "Spare C", "Spare B"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM = 'Spare B2'")), 1);
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Spare B2")));
    EXPECT_TRUE(Closed());
}

// Three modules are turned away as invalid, each with a single error; a fourth is valid, but the
// database refuses its update.
TEST_F(DeviceStore, WhatIsRefusedIsShownOnceAndLeavesTheWindowOpen)
{
    ShowEndModules();
    struct Case
    {
        const char* what;
        bool isNew;
        // A function rather than a finished module: each one is built when its case comes up, not
        // while the table is being set up.
        std::function<std::shared_ptr<clsModuleFinal>()> module;
        QStringList shown;
    };
    const Case cases[] = {
        {"no module",
         false,
         [] { return std::shared_ptr<clsModuleFinal>(); },
         {"0 Invalid object ! (gMyFrmModuleFinal_evtCloseWindow)"}},
        {"a new module whose id is known already",
         true,
         [] {
             // The copy keeps Spare C's id, which is what gets it refused; since it is a copy,
             // renaming it does not touch Spare C.
             auto copy = std::make_shared<clsModuleFinal>(*Module(QStringLiteral("Spare C")));
             copy->strNom = QStringLiteral("Twin");
             return copy;
         },
         {"0 Invalid object ! (gMyFrmModuleFinal_evtCloseWindow)"}},
        {"an edited module without parent",
         false,
         [] {
             auto module = Module(QStringLiteral("Spare C"));
             module->ParentConcentrateur = nullptr;
             module->strNom = QStringLiteral("Orphan");
             return module;
         },
         {"0 Invalid object ! (gMyFrmModuleFinal_evtCloseWindow)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errorWindow.shown.clear();
        operations.calls.clear();
        Store(c.isNew, c.module());
        EXPECT_EQ(errorWindow.shown.size(), 1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(Closed());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM = 'Twin'")), 0);
    }

    // An update that fails: its errors once, the list and the tree as they were.
    errorWindow.shown.clear();
    operations.calls.clear();
    // Reset so that the last check proves the failed update set it.
    frm->blnDMReloadPending = false;
    FailOn(QStringLiteral("no_module_update"), QStringLiteral("BEFORE UPDATE"),
           QStringLiteral("MODULES_FINAUX"));
    const auto spare = Module(QStringLiteral("Spare A"));
    // A valid parent rules out the refusal tested above, so the failure has to come from the
    // update itself.
    spare->ParentConcentrateur = mdlFunctions::UnassignedConcentrator();
    spare->strNom = QStringLiteral("Spare A2");
    const QStringList listed = Names(frm->msgFlowMeters);
    Store(false, spare);
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_TRUE(
        errorWindow.shown.first().first().description.contains(QStringLiteral("refused by the test")));
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Names(frm->msgFlowMeters), listed);
    // The old name is still in the tree although the object handed over already reads Spare A2.
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Spare A")));
    EXPECT_TRUE(frm->blnDMReloadPending) << "set even when storing failed";
}

// Unlike an end module, a repeater is stored without setting the reload flag; the change itself
// still reaches the database.
TEST_F(DeviceStore, ARepeaterEditLeavesTheDataManagementPanelsAlone)
{
    ShowRepeaters();
    auto repeater = Repeater(QStringLiteral("Loose Kepl"));
    repeater->strCommentaire = QStringLiteral("seen");
    bool isNew = false;
    lists->gMyFrmRepeteur_evtCloseWindow(isNew, repeater);
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_FALSE(frm->blnDMReloadPending);
    EXPECT_EQ(Count(QStringLiteral(
                  "SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM = 'Loose Kepl' AND EQP_COMM = 'seen'")),
              1);
}

} // namespace
} // namespace liststest
