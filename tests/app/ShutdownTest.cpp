// The main window's shut-down, clearing and reloading, offscreen on the program's own wiring: what
// the end of the program writes and the next start reads, what clearing empties and releases, what
// a reload shows, and what a start-up that stops leaves in the registry.
#include "AppFixture.h"

#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ConcentrateurWriters.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsZentor.h"
#include "model/colAccessLevels.h"
#include "model/colCheminReseaux.h"
#include "model/colCommunes.h"
#include "model/colConcentrateurs.h"
#include "model/colEmplacements.h"
#include "model/colFlexGrids.h"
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
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "radio/mdlVyxCom.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using apptest::setting;
using apptest::store;

// A test installs the seams before its first start(), since Main runs on whatever operations are
// in place by then. Settings written with store() before start() are what that start-up reads. The
// ClearMemory test with a missing collection does without start() and builds the window directly.
class ShutdownTest : public apptest::AppFixture
{
protected:
    // Main on the program's own operations; the window, or null when the start-up ended.
    frmParameters* start()
    {
        mdlMain::Main();
        return mdlMain::MainWindow();
    }

    // The combos whose first item the start-up and the reload select.
    static QList<platform::ImageCombo*> filterCombos(frmParameters* frm)
    {
        // The reload test first moves these to their last item, so that finding the first one
        // selected afterwards is the reload's doing.
        return {frm->cmbFlowConcentrateursList, frm->cmbRepConcentrateursList,
                frm->cmbHubsConcentrateursList};
    }
};

// --- The end of the program ---

struct EndRequest
{
    // The request is a plain function pointer, so the lambdas given for it cannot capture
    // anything; the window comes in as the argument.
    const char* name;
    void (*request)(frmParameters* frm);
};

class EndRequestTest : public ShutdownTest, public ::testing::WithParamInterface<EndRequest>
{
};

// One run goes through two lives of the program on the same registry: the first changes values in
// memory and ends, the second starts and must find them. Checking the registry in between tells a
// value that was not written from one that was not read.
TEST_P(EndRequestTest, WritesTheSettingsClosesThePortAndTheNextStartReadsThem)
{
    installSeams();
    // A QPointer becomes null when its object is destroyed, so it can be tested after the end of
    // the program, where a plain pointer would dangle.
    QPointer<frmParameters> frm = start();
    ASSERT_TRUE(frm) << "the start-up ended";
    ASSERT_TRUE(mdlVyxCom::IsComOpen()) << "the demo modem answers on port 1";
    ASSERT_EQ(setting("LanguageID"), QString()) << "only the shut-down writes it";
    // The values differ from the 5000 and 4000 that other tests here find after a start with
    // nothing stored, so defaults written back cannot pass for them.
    frm->setPosVerticalBar(6100);
    frm->setPosHorizontalBar(3200);
    mdlFunctions::VyxComLog = true;
    mdlFunctions::VyxComNbRetry = 2;
    // As the language switch leaves it.
    mdlResources::lngLanguageID = 1036;

    GetParam().request(frm);
    // The window is released by a deferred delete, which is normally carried out by a running
    // event loop. The test runs none, so the posted deletions are delivered by hand; without this
    // the window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm) << "the window is still loaded";
    EXPECT_EQ(mdlMain::MainWindow(), nullptr);
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    // A null collection pointer is stricter than an empty collection: the end of the program has
    // to let go of the global objects themselves.
    EXPECT_EQ(mdlFunctions::Concentrateurs(), nullptr) << "the global state was not released";
    EXPECT_EQ(mdlFunctions::FlexGrids(), nullptr);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_EQ(setting("POSVERTICALBAR"), QStringLiteral("6100"));
    EXPECT_EQ(setting("POSHORIZONTALBAR"), QStringLiteral("3200"));
    EXPECT_EQ(setting("VyxComCOMPort"), QStringLiteral("1"));
    EXPECT_EQ(setting("VyxComNbRetry"), QStringLiteral("2"));
    // A true flag is stored as -1 and a false one as 0, as the test that closes the port first
    // shows for the default.
    EXPECT_EQ(setting("VyxComLog"), QStringLiteral("-1"));
    EXPECT_EQ(setting("VyxComCallInterval"), QStringLiteral("2000"));
    EXPECT_EQ(setting("LanguageID"), QStringLiteral("1036"));

    // From here on the registry is the only thing that carries the values over; the in-memory ones
    // are expected to come from reading it.
    restart();
    frmParameters* next = start();
    ASSERT_NE(next, nullptr) << "the second start ended";
    EXPECT_EQ(next->PosVerticalBar(), 6100);
    EXPECT_EQ(next->PosHorizontalBar(), 3200);
    EXPECT_TRUE(mdlFunctions::VyxComLog());
    EXPECT_EQ(mdlFunctions::VyxComNbRetry(), 2);
    EXPECT_EQ(mdlResources::lngLanguageID, 1036);
    EXPECT_TRUE(next->mnuToolsFrench->isChecked());
    // The French module names the pseudo concentrator.
    const QString unassigned = next->treEquipements->FirstRoot().Text();
    // Both checks are needed. The first compares with the text of the current language and would
    // also pass if that text were still the English one; the second rules this out.
    EXPECT_EQ(unassigned, mdlResources::GetResString(121));
    EXPECT_NE(unassigned, QStringLiteral("Unassigned"));
}

// Both ways to end must leave the same registry and the same released state, so they share one
// test body. The second ignores the window and goes through mdlMain.
INSTANTIATE_TEST_SUITE_P(
    Requests, EndRequestTest,
    ::testing::Values(EndRequest{"WindowClosed", [](frmParameters* frm) { frm->close(); }},
                      // The desktop's request to end (SIGTERM) reaches the program as this call.
                      EndRequest{"RequestToEnd", [](frmParameters*) { mdlMain::RequestClose(); }}),
    [](const ::testing::TestParamInfo<EndRequest>& info) { return std::string(info.param.name); });

TEST_F(ShutdownTest, ClosingWithThePortClosedLeavesItClosed)
{
    installSeams();
    QPointer<frmParameters> frm = start();
    ASSERT_TRUE(frm);
    // The port is closed behind the window's back, so the shut-down meets a port that is already
    // closed and must neither fail nor open it again.
    mdlVyxCom::CloseCom();
    frm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm);
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    // Nothing was changed in this run, so the shut-down writes the defaults: no log, and language
    // 1033.
    EXPECT_EQ(setting("VyxComLog"), QStringLiteral("0"));
    EXPECT_EQ(setting("LanguageID"), QStringLiteral("1033"));
    EXPECT_TRUE(display->shown.isEmpty());
}

// Positions below the clamps lay the window out at the clamps and are kept as stored.
TEST_F(ShutdownTest, StoredSplitterPositionsReadBackUnchangedAfterAStartAndAnEnd)
{
    // Both values lie under the smallest positions the layout accepts: 300 is laid out at 500 and
    // 1500 at 2000.
    store("POSVERTICALBAR", "300");
    store("POSHORIZONTALBAR", "1500");
    installSeams();
    QPointer<frmParameters> frm = start();
    ASSERT_TRUE(frm) << "the start-up ended";
    // The properties give the stored numbers, while the two labels below stand at the clamped
    // positions converted from twips to pixels. The clamp therefore must not be applied to the
    // property itself.
    EXPECT_EQ(frm->PosVerticalBar(), 300);
    EXPECT_EQ(frm->PosHorizontalBar(), 1500);
    EXPECT_EQ(frm->lblResizeVertical->x(), twips::ToPixels(500)) << "the layout takes the clamped copy";
    EXPECT_EQ(frm->lblResizeHorizontal->y(), twips::ToPixels(2000));
    frm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frm);
    // Writing 500 and 2000 here would mean that merely starting and ending the program changes the
    // user's settings.
    EXPECT_EQ(setting("POSVERTICALBAR"), QStringLiteral("300"));
    EXPECT_EQ(setting("POSHORIZONTALBAR"), QStringLiteral("1500"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// --- A start-up that stops ---

struct Unreadable
{
    // The name is both the registry value to spoil and the name of the test case, so it has to be
    // a valid test name.
    const char* name;
    const char* value;
    const char* horizontal; // POSHORIZONTALBAR after the end: read before the failure or not
};

class UnreadableSettingTest : public ShutdownTest, public ::testing::WithParamInterface<Unreadable>
{
};

// The settings are read in a fixed order and the first unreadable one stops the start-up. The end
// that follows may write back only what had been read by then; writing the rest would replace
// stored settings by values nobody chose.
TEST_P(UnreadableSettingTest, StopsTheStartUpAndNothingUnreadIsWrittenBack)
{
    const Unreadable& row = GetParam();
    store(row.name, row.value);
    installSeams();
    EXPECT_EQ(start(), nullptr) << "the start-up went on";
    // One window with one record: the failure is reported once, by the step that opens the window,
    // and not again while the program ends.
    ASSERT_EQ(display->shown.size(), 1);
    ASSERT_EQ(display->shown[0].size(), 1);
    EXPECT_EQ(display->shown[0][0].module, QStringLiteral("frmParameters"));
    EXPECT_EQ(display->shown[0][0].procedure, QStringLiteral("OpenWindow"));
    // The bad text itself has to survive, not a default put in its place.
    EXPECT_EQ(setting(row.name), QString::fromLatin1(row.value)) << "the stored value changed";
    EXPECT_EQ(setting("POSHORIZONTALBAR"), QString::fromLatin1(row.horizontal));
    // The link values after the failing one were neither read nor written at the end.
    EXPECT_EQ(setting("VyxComCallInterval"), QString());
    // This value lies in a section of its own, named by the second argument.
    EXPECT_EQ(setting("URssiStep", "SDPSettings"), QString());
    // The language is written even after a failed start, unlike the link values above.
    EXPECT_EQ(setting("LanguageID"), QStringLiteral("1033"));
}

// With "abc" as the vertical position the reading stops before the horizontal one, which stays
// unwritten. With "maybe" as the log flag both positions have been read already, so the horizontal
// one is written as its default of 4000.
INSTANTIATE_TEST_SUITE_P(Values, UnreadableSettingTest,
                         ::testing::Values(Unreadable{"POSVERTICALBAR", "abc", ""},
                                           Unreadable{"VyxComLog", "maybe", "4000"}),
                         [](const ::testing::TestParamInfo<Unreadable>& info) {
                             return std::string(info.param.name);
                         });

// The failures of several steps are gathered in one list and shown together when the start-up
// gives up, so the user meets a single window instead of one for each record.
TEST_F(ShutdownTest, ThreeRecordsOfTheStartUpShowInOneErrorWindow)
{
    apptest::StartupOperations operations;
    operations.gridFailures = 3;
    installSeams(&operations.table);
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(display->shown.size(), 1);
    // A step after the load failed: the way on closes the list.
    const QStringList shown = display->descriptions()[0];
    // Three grid records and the closing one, in the order in which they arose.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.mid(0, 3),
              (QStringList{QStringLiteral("grid 1"), QStringLiteral("grid 2"), QStringLiteral("grid 3")}));
    // Only the fixed beginning is compared; the message continues after it.
    EXPECT_TRUE(shown.at(3).startsWith(QStringLiteral("The program cannot start on its database ")))
        << shown.at(3).toStdString();
    // The positions were read before the load failed, so the end writes the default one.
    EXPECT_EQ(setting("POSVERTICALBAR"), QStringLiteral("5000"));
}

TEST_F(ShutdownTest, WithoutAModemOnThePortTheWindowRunsAndTheToolTipSaysWhy)
{
    // The demo modem answers on port 1, so opening port 7 finds nothing.
    store("VyxComCOMPort", "7");
    installSeams();
    frmParameters* frm = start();
    ASSERT_NE(frm, nullptr);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    // The failure shows on the toolbar button alone, by its picture and its tool tip. A missing
    // modem does not count as an error of the start-up, hence the empty display at the end.
    const platform::ToolbarButton* port = frm->tlbModeNetwork->Button(QStringLiteral("cmdOpenCom"));
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(port->ToolTipText().isEmpty());
    EXPECT_EQ(port->Image().toString(), QStringLiteral("COMNOK"));
    EXPECT_TRUE(display->shown.isEmpty());
}

// --- Clearing and reloading ---

// A path of the modem's concentrator through a repeater to an end module that names the
// concentrator as its parent, as the loader links them: each holds the other.
struct LinkedPath
{
    // Weak pointers observe the four objects without keeping them alive, so after clearing they
    // tell whether anything else still does.
    std::weak_ptr<clsCheminReseau> path;
    std::weak_ptr<clsCheminRepeteur> hop;
    std::weak_ptr<clsRepeteur> repeater;
    std::weak_ptr<clsModuleFinal> module;
};

// The ring runs from the concentrator to its paths, from a path to the end module, and from the
// module back to the concentrator. Shared pointers in such a ring never reach zero by themselves,
// so emptying the global lists is not enough: one link has to be cut.
LinkedPath addLinkedPath(const std::shared_ptr<clsConcentrateur>& concentrator)
{
    auto repeater = std::make_shared<clsRepeteur>();
    repeater->lngEquipementId = 9001;
    auto module = std::make_shared<clsModuleFinal>();
    module->lngEquipementId = 9002;
    module->ParentConcentrateur = concentrator;
    auto hops = std::make_shared<ColCheminRepeteurs>();
    // A concentrator's paths are read at its first click.
    if (!concentrator->CheminsReseaux) concentrator->CheminsReseaux = std::make_shared<colCheminReseaux>();
    const auto hop = hops->Add(1, QString(), false, 0, repeater);
    const auto path = concentrator->CheminsReseaux->Add(module, hops, QString(), false, 0, 9003);
    // The repeater and the module also go into the global lists, as loaded ones do. Once this
    // function returns, the lists and the path are their only owners.
    mdlFunctions::Repeteurs()->Insert(repeater);
    mdlFunctions::ModulesFinaux()->Insert(module);
    return {path, hop, repeater, module};
}

TEST_F(ShutdownTest, ClearMemoryEmptiesEachCollectionAndReleasesHopsAndEndEquipment)
{
    installSeams();
    frmParameters* frm = start();
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(mdlFunctions::Concentrateurs()->Count(), 1);
    const LinkedPath linked = addLinkedPath(mdlFunctions::Concentrateurs()->ItemAt(1));
    // Without this check the expired pointers at the end would prove nothing, as the module might
    // never have been held.
    ASSERT_FALSE(linked.module.expired());
    // One entry is added to the collection that clearing must leave alone, so that its count of 1
    // differs from an empty list.
    mdlFunctions::Zentors()->Add(QStringLiteral("0E1100000001"));
    // The pointer is kept to tell emptying in place from replacement by a new, equally empty
    // collection. Code that holds the collection goes on seeing the current one.
    const auto concentrators = mdlFunctions::Concentrateurs();

    colErreurs errors;
    ASSERT_TRUE(frm->ClearMemory(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(mdlFunctions::Concentrateurs(), concentrators) << "emptied in place, not replaced";
    using namespace mdlFunctions;
    // The counts are taken while this table is built, so it has to stand after the call to
    // ClearMemory. A collection added to the clearing needs a row here to be covered.
    const struct
    {
        const char* name;
        int count;
    } emptied[] = {
        {"FlexGrids", FlexGrids()->Count()},
        {"FamillesConcentrateur", FamillesConcentrateur()->Count()},
        {"FamillesRepeteur", FamillesRepeteur()->Count()},
        {"FamillesModFinaux", FamillesModFinaux()->Count()},
        {"FamillesNodarras", FamillesNodarras()->Count()},
        {"TypesEquipements", TypesEquipements()->Count()},
        {"Emplacements", Emplacements()->Count()},
        {"PulseWeightValues", PulseWeightValues()->Count()},
        {"Secteurs", Secteurs()->Count()},
        {"Communes", Communes()->Count()},
        {"Concentrateurs", Concentrateurs()->Count()},
        {"Repeteurs", Repeteurs()->Count()},
        {"ModulesFinaux", ModulesFinaux()->Count()},
        {"Nodarras", Nodarras()->Count()},
        {"NodarrasRep", NodarrasRep()->Count()},
        {"Statuts", Statuts()->Count()},
        {"StatutsMateriel", StatutsMateriel()->Count()},
        {"Tournees", Tournees()->Count()},
        {"UnassignedConcentrator paths", UnassignedConcentrator()->CheminsReseaux->Count()},
        {"AccessLevels", AccessLevels()->Count()},
    };
    for (const auto& collection : emptied)
        EXPECT_EQ(collection.count, 0) << collection.name;
    EXPECT_EQ(Zentors()->Count(), 1) << "the hand-held viewers are kept";
    // The path and hop must go as well as the equipment: either of them left alive would keep its
    // repeater or module.
    EXPECT_TRUE(linked.path.expired());
    EXPECT_TRUE(linked.hop.expired());
    EXPECT_TRUE(linked.repeater.expired());
    EXPECT_TRUE(linked.module.expired()) << "the end module and its parent keep each other";
}

// The window is built without a start-up, on collections made by hand, so that one of them can be
// taken away. One entry on each side of the gap shows where the clearing stops.
TEST_F(ShutdownTest, ClearMemoryWithoutACollectionFailsAfterEmptyingThoseBeforeIt)
{
    mdlFunctions::CreateGlobalCollections();
    mdlFunctions::Secteurs()->InsertWithId(std::make_shared<clsSecteur>(), 1);
    mdlFunctions::Repeteurs()->InsertWithId(std::make_shared<clsRepeteur>(), 2);
    // Taking the pointer away, and not just the contents, is what makes the clearing fail at this
    // collection.
    mdlFunctions::Concentrateurs = nullptr;
    frmParameters frm;
    colErreurs errors;
    EXPECT_FALSE(frm.ClearMemory(errors));
    ASSERT_EQ(errors.Count(), 1);
    // The missing object is reported as error 91 in the caller's list, together with the module
    // and function, and ClearMemory returns false.
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 91);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("frmParameters"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ClearMemory"));
    // These two counts fix the order: the sectors are emptied before the concentrators are
    // reached, the repeaters after them. Nothing is undone on failure, so the caller is left with
    // partly cleared collections.
    EXPECT_EQ(mdlFunctions::Secteurs()->Count(), 0);
    EXPECT_EQ(mdlFunctions::Repeteurs()->Count(), 1) << "emptied after the missing collection";
    // The collections are global and were created here without a program run to release them, so
    // the test does it.
    mdlFunctions::ReleaseGlobalCollections();
}

TEST_F(ShutdownTest, ReloadMemoryAfterAConcentratorWasAddedShowsItsRootAndFiltersOnTheFirstItem)
{
    installSeams();
    frmParameters* frm = start();
    ASSERT_NE(frm, nullptr);
    const auto modem = mdlFunctions::Concentrateurs()->ItemAt(1);
    ASSERT_NE(modem, nullptr);
    // The copy takes over the modem's fields, among them the shared pointer to its paths. It gets
    // a path collection of its own at once; otherwise the two concentrators would share one list.
    auto added = std::make_shared<clsConcentrateur>(*modem);
    added->CheminsReseaux = std::make_shared<colCheminReseaux>();
    // The id is zero until the concentrator is stored. The combo check further down makes its key
    // from the id the object holds after ConcentrateursAddNew.
    added->lngEquipementId = 0;
    added->strNom = QStringLiteral("Added gateway");
    added->setStrAdresseRadio(QStringLiteral("0A1400000001"));
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::ConcentrateursAddNew(added, errors))
        << errors.GetString().toStdString();
    // The selection is moved to the end of each list, away from the first item wherever there is
    // more than one.
    for (platform::ImageCombo* combo : filterCombos(frm))
        combo->SetSelectedItem(combo->ItemCount());

    // Clearing comes before reloading, as the reload reads the database anew and is to show the
    // added concentrator beside the modem. Both calls collect into the same error list, which must
    // still be empty after them.
    ASSERT_TRUE(frm->ClearMemory(errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(frm->ReloadMemory(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();

    ASSERT_EQ(mdlFunctions::Concentrateurs()->Count(), 2);
    // Two concentrators, and two rows more than that in the grid.
    EXPECT_EQ(frm->msgConcentrateurs->Rows(), 2 + 2);
    const platform::TreeNode first = frm->treEquipements->FirstRoot();
    EXPECT_EQ(first.Text(), QStringLiteral("Unassigned"));
    EXPECT_EQ(mdlFunctions::ActiveNode(), first.Item()) << "the first root is the active node";
    QStringList roots;
    // The walk begins after the first root, so "Unassigned" is not counted and two roots remain:
    // the modem's and the added one.
    for (platform::TreeNode root = first.Next(); root; root = root.Next())
        roots.append(root.Text());
    EXPECT_EQ(roots.size(), 2) << roots.join("; ").toStdString();
    EXPECT_EQ(roots.filter(QStringLiteral("Added gateway")).size(), 1) << roots.join("; ").toStdString();
    for (platform::ImageCombo* combo : filterCombos(frm)) {
        // Items are numbered from 1, so 1 is the first, and a key that is found gives an index
        // above 0.
        EXPECT_EQ(combo->SelectedItem(), 1) << combo->objectName().toStdString();
        EXPECT_EQ(combo->ItemText(1), QStringLiteral("Unassigned"));
        EXPECT_GT(combo->ItemIndex(mdlCollectionsFunctions::MakeCollectionKey(added->lngEquipementId)), 0);
    }
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Default Sector - Orvalis Monitor"));
}

// Called without ClearMemory first, the reload makes new collections instead of filling the old
// ones. A pointer to a collection taken before it therefore goes on showing the old contents.
TEST_F(ShutdownTest, ReloadMemoryAloneReplacesTheCollections)
{
    installSeams();
    frmParameters* frm = start();
    ASSERT_NE(frm, nullptr);
    // Holding the old collection keeps it alive, so the new one cannot reuse its address and its
    // count can still be compared.
    const auto before = mdlFunctions::Concentrateurs();
    colErreurs errors;
    ASSERT_TRUE(frm->ReloadMemory(errors)) << errors.GetString().toStdString();
    EXPECT_NE(mdlFunctions::Concentrateurs(), before);
    EXPECT_EQ(mdlFunctions::Concentrateurs()->Count(), before->Count());
    EXPECT_EQ(frm->treEquipements->FirstRoot().Text(), QStringLiteral("Unassigned"));
    EXPECT_EQ(mdlFunctions::UnassignedConcentrator()->strNom, QStringLiteral("Unassigned"));
}

// --- contains ---

struct Containment
{
    const char* name;
    QStringList array;
    const char* value;
    bool contained;
};

// The function is static and works on its arguments alone, so no program or fixture is set up.
class ContainsTest : public ::testing::TestWithParam<Containment>
{
};

TEST_P(ContainsTest, ComparesExactly)
{
    EXPECT_EQ(frmParameters::contains(GetParam().array, QString::fromLatin1(GetParam().value)),
              GetParam().contained);
}

// The cases exclude looser comparisons: the second element shows that the search goes past the
// first, "0b5600000ffa" that case counts, and "0A140000000", one character short of the stored
// address, that a prefix is no match.
INSTANTIATE_TEST_SUITE_P(
    Arrays, ContainsTest,
    ::testing::Values(Containment{"TheSecondElement", {"0A1400000001", "0B5600000FFA"}, "0B5600000FFA", true},
                      Containment{
                          "LowerCaseLetters", {"0A1400000001", "0B5600000FFA"}, "0b5600000ffa", false},
                      Containment{"APrefixOnly", {"0A1400000001"}, "0A140000000", false},
                      Containment{"AnEmptyArray", {}, "", false}),
    [](const ::testing::TestParamInfo<Containment>& info) { return std::string(info.param.name); });

} // namespace
