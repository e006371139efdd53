// Deleting and opening devices from the update page's lists: what a deletion takes from the
// database, the paths in memory, the tree and the list, what it refuses, and which device the
// properties command opens.
#include "ListsFixture.h"

#include "database/CheminReseauWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "network/frmRepeteur.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace liststest {
namespace {

using ListCommands = ListsTest;

// Follows one deletion through the places that hold the device: two database tables, the paths in
// memory, the global collection, the tree and the list. Spare A starts as a child of tree node 0,
// where devices without a concentrator hang.
TEST_F(ListCommands, AnEndModuleDeletedUnderUnassignedLeavesEverywhere)
{
    ShowEndModules();
    // The id is read before the deletion because Id searches by name and would report a failure
    // once the row is gone.
    const qint32 id = Id(QStringLiteral("Spare A"));
    ASSERT_TRUE(Children(0).contains(QStringLiteral("Spare A")));
    ClickRows(frm->msgFlowMeters, {QStringLiteral("Spare A")});
    ASSERT_TRUE(Enabled(frm->tlbFlowMeter, "cmdDelFlowMeter"));
    // The answer has to be queued before the press, since the question is asked while the command
    // runs.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbFlowMeter, "cmdDelFlowMeter");

    EXPECT_EQ(testsupport::prompts().messages(), QStringList({"Are you sure you want to delete end-point"}));
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ID = ?"), {id}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"), {id}), 0);
    EXPECT_FALSE(MemoryPaths(mdlFunctions::UnassignedConcentrator()).contains(QStringLiteral("> Spare A")));
    EXPECT_FALSE(mdlFunctions::ModulesFinaux()->ItemById(id));
    EXPECT_FALSE(Children(0).contains(QStringLiteral("Spare A")));
    // The remaining rows are compared in order. The devices were added as A, B, C, so this also
    // pins that the list does not follow insertion order.
    EXPECT_EQ(Names(frm->msgFlowMeters), QStringList({"Spare C", "Spare B"}));
    // SetUp clears this flag as one of its last steps, so finding it true here comes from what the
    // test did.
    EXPECT_TRUE(frm->blnDMReloadPending);
    EXPECT_EQ(frm->MousePointer(), 0);
}

// A refusal concerns one device and does not stop the loop: of three marked modules one stays, two
// go, and one error is shown.
TEST_F(ListCommands, OfThreeMarkedModulesTheOneOnAPathIsRefusedOnce)
{
    ShowEndModules();
    // The rows are marked before the path is created, so the list still offers Spare B although it
    // is about to be in use.
    ClickRows(frm->msgFlowMeters,
              {QStringLiteral("Spare A"), QStringLiteral("Spare B"), QStringLiteral("Spare C")});
    // Meanwhile Spare B joined a path of Gateway North.
    const auto north = mdlFunctions::Concentrateurs()->ItemById(Id(QStringLiteral("Gateway North")));
    colErreurs errors;
    // North's paths are read first because the new path is then inserted into that same
    // collection.
    ASSERT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(north, errors));
    const auto spareB = Module(QStringLiteral("Spare B"));
    auto path = std::make_shared<clsCheminReseau>();
    path->setEquipementFinal(spareB);
    // The path is stored in the database and then added to memory, and the module gets its new
    // parent, so both sides agree that Spare B is in use when the command runs.
    ASSERT_TRUE(mdlDatabaseFunctions::CheminReseauInsert(north->lngEquipementId, path, errors));
    north->CheminsReseaux->Insert(path);
    spareB->ParentConcentrateur = north;

    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbFlowMeter, "cmdDelFlowMeter");
    EXPECT_EQ(Shown(),
              QStringList({"0 Impossible to delete this device because it is part of a network path! "
                           "(cmdDelFlowMeterClick)"}));
    for (const char* name : {"Spare A", "Spare C"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM = ?"),
                        {QLatin1String(name)}),
                  0)
            << name;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM = 'Spare B'")), 1);
    EXPECT_TRUE(mdlFunctions::ModulesFinaux()->ItemById(spareB->lngEquipementId));
}

// Goes through Cancel for both kinds of device, then checks that the rows are still stored and the
// repeater is still marked.
TEST_F(ListCommands, CancelDeletesNothing)
{
    ShowEndModules();
    ClickRows(frm->msgFlowMeters, {QStringLiteral("Spare C")});
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    Press(frm->tlbFlowMeter, "cmdDelFlowMeter");
    ShowRepeaters();
    ClickRows(frm->msgRepeteurs, {QStringLiteral("Loose Kepl")});
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    Press(frm->tlbRepeteurs, "cmdDelRepeteur");
    // The recorded messages add up over the test, so the two presses leave two entries, and the
    // last check below expects that number not to grow.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList({"Are you sure you want to delete end-point",
                           "Are you sure you want to delete the repeater"}));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM IN ('Spare C', 'Loose Kepl')")),
        2);
    EXPECT_EQ(Marked(frm->msgRepeteurs), QStringList({"Loose Kepl"}));
    EXPECT_EQ(Shown(), QStringList());

    // Without a marked row nothing is asked.
    colErreurs errors;
    // Clicking a marked row again removes its mark. The command is then called directly, and it
    // succeeds without asking or deleting.
    ClickRows(frm->msgRepeteurs, {QStringLiteral("Loose Kepl")});
    EXPECT_TRUE(lists->cmdDelRepeteurClick(errors));
    EXPECT_EQ(testsupport::prompts().messages().size(), 2);
}

// A repeater may be a hop in paths of several parents. The test puts the same one under a
// concentrator and a root hub, besides its place under Unassigned, and expects a single deletion
// to clear the three.
TEST_F(ListCommands, ADeletedRepeatersHopLeavesEveryPathInMemory)
{
    ShowRepeaters();
    ClickRows(frm->msgRepeteurs, {QStringLiteral("Loose Vocan")});
    // Meanwhile Loose Vocan became a relay on a path of Gateway North and of the root hub.
    colErreurs errors;
    const auto loose = Repeater(QStringLiteral("Loose Vocan"));
    const auto north = mdlFunctions::Concentrateurs()->ItemById(Id(QStringLiteral("Gateway North")));
    const auto hub = mdlFunctions::Nodarras()->ItemById(Id(QStringLiteral("Root hub")));
    for (const ObjectRef& parent : {ObjectRef(north), ObjectRef(hub)}) {
        ASSERT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(parent, errors))
            << errors.GetString().toStdString();
        // The two parents have different types, so the collection is taken from the typed pointer
        // that matches the reference in this pass.
        const auto paths = parent == north ? north->CheminsReseaux : hub->CheminsReseaux;
        // ItemAt counts from 1, so the index Count gives the last path; the parent must have at
        // least one.
        const auto path = paths->ItemAt(paths->Count());
        if (!path->CheminRepeteurs) path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
        // The hop goes to the end of the path: with two relays already there it gets number 3, and
        // with a fresh collection number 1.
        const auto hop = path->CheminRepeteurs->Add(qint16(path->CheminRepeteurs->Count() + 1), QString(),
                                                    false, 0, loose);
        ASSERT_TRUE(hop);
        // The hop row refers to its path by intChrId, which is why a path already read from the
        // database is extended here.
        ASSERT_TRUE(mdlDatabaseFunctions::CheminRepeteurInsert(path->intChrId, hop, errors));
    }
    // Matches the name anywhere in a path's line, so a hop is found whatever its position.
    const auto holds = [](const QStringList& paths) {
        return !paths.filter(QStringLiteral("Loose Vocan")).isEmpty();
    };
    // Without this check the three negative ones after the deletion could pass on paths that never
    // held the repeater.
    ASSERT_TRUE(holds(MemoryPaths(north)) && holds(MemoryPaths(hub)) &&
                holds(MemoryPaths(mdlFunctions::UnassignedConcentrator())));

    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbRepeteurs, "cmdDelRepeteur");
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_FALSE(holds(MemoryPaths(north)));
    EXPECT_FALSE(holds(MemoryPaths(hub)));
    EXPECT_FALSE(holds(MemoryPaths(mdlFunctions::UnassignedConcentrator())));
    // The test's own pointer keeps the object alive, so its id can still be read after the
    // collections have dropped it.
    EXPECT_FALSE(mdlFunctions::Repeteurs()->ItemById(loose->lngEquipementId));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID = ?"),
                    {loose->lngEquipementId}),
              0);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ID = ?"), {loose->lngEquipementId}),
        0);
    EXPECT_FALSE(Children(0).contains(QStringLiteral("Loose Vocan")));
    EXPECT_EQ(Names(frm->msgRepeteurs), QStringList({"Loose Kepl"}));
}

// With several rows marked, the position in the list decides which device is opened, not the order
// of the clicks.
TEST_F(ListCommands, PropertiesOpensTheWindowOfTheUpperMarkedRow)
{
    ShowRepeaters();
    ChooseFilter(frm->cmbRepConcentrateursList, QStringLiteral("Box Plaza"));
    const QStringList names = Names(frm->msgRepeteurs);
    ASSERT_GE(names.size(), 2);
    // The lower row is clicked first, so a command that took the first click would open the wrong
    // device.
    ClickRows(frm->msgRepeteurs, {names.at(1), names.at(0)});
    // With two marked rows the button is disabled; the command itself takes the upper one.
    EXPECT_FALSE(Enabled(frm->tlbRepeteurs, "cmdProperties"));
    QString opened;
    // The handler runs while the modal window is open: it notes the name shown there and leaves
    // through Cancel. The cast is unchecked and relies on the repeater window being the one that
    // opens.
    testsupport::prompts().answerModal([&opened](QWidget* window) {
        auto& form = static_cast<frmRepeteur&>(*window);
        opened = form.txtNom->text();
        QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        return 0;
    });
    colErreurs errors;
    EXPECT_TRUE(lists->cmdDisplayRepeaterProperties(errors));
    EXPECT_EQ(opened, names.at(0));

    // The end-module window opens for the upper module with its own parent.
    ShowEndModules();
    ChooseFilter(frm->cmbFlowConcentrateursList, QStringLiteral("Gateway South"));
    // Greenhouse is clicked first and Meter Station is expected, so again the upper row wins over
    // the first click.
    ClickRows(frm->msgFlowMeters, {QStringLiteral("Greenhouse"), QStringLiteral("Meter Station")});
    EXPECT_TRUE(lists->cmdDisplayFlowMeterProperties(errors));
    // The trailing blank in the filter matters: it keeps the opening entries and leaves out
    // CloseModuleFinal, which has no blank after it.
    EXPECT_EQ(operations.calls.filter(QStringLiteral("ModuleFinal ")),
              QStringList({"ModuleFinal Gateway South Meter Station"}));
}

} // namespace
} // namespace liststest
