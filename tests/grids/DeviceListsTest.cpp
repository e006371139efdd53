// The concentrator and hub lists filled from the network model: each value under its header, the
// filter combos and the tree's roots.
#include "GridsFixture.h"

#include "support/FakePromptService.h"
#include "support/StatementCount.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctions.h"
#include "grids/frmFlexGridColumns.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace gridtest {
namespace {

using mdlScreenFunctions::FilterCombos;

// Fixture for the list tests: objects put in the network model through the helpers are shown by
// the mdlScreenFunctions calls, and the tests read the result back from the grids, the three
// combos and the tree. Status and town are shared by the devices the concentrator and hub helpers
// make, and toolbarRefreshes counts the calls of the refresh callback handed to the display
// functions.
class DeviceLists : public GridsTest
{
protected:
    void SetUp() override
    {
        // The base set-up and layOut come before the rest, because the combos and the tree are
        // built on host() and the grids are looked up by name.
        GridsTest::SetUp();
        layOut();
        status = std::make_shared<clsStatut>();
        status->strStatutLibelle = QStringLiteral("Active");
        town = std::make_shared<clsCommune>();
        town->strCommuneLibelle = QStringLiteral("Lyon");
        combos.cmbRepConcentrateursList = new platform::ImageCombo(&host());
        combos.cmbFlowConcentrateursList = new platform::ImageCombo(&host());
        combos.cmbHubsConcentrateursList = new platform::ImageCombo(&host());
        tree = new platform::TreeView(&host());
        concentrators = grid("msgConcentrateurs");
        hubs = grid("msgNodarras");
    }

    // Gives the new concentrator the shared status and town, so a test that needs one of them
    // absent sets it to null on the returned object before it displays the list.
    std::shared_ptr<clsConcentrateur> concentrator(qint32 id, const QString& address, const QString& name)
    {
        auto added = addConcentrateur(id, address, name);
        added->Statut = status;
        added->Commune = town;
        return added;
    }

    // The address is ten fixed characters followed by the id in decimal, padded to two digits: id
    // 31 gives 0A1B2C3D4E31. Ids above 99 would make it longer than twelve characters. Status and
    // town go on the hub's Equipement(), not on the hub itself.
    std::shared_ptr<clsNodarraDB> hub(qint32 id, const QString& name, bool root)
    {
        auto added = addHub(id, QStringLiteral("0A1B2C3D4E%1").arg(id, 2, 10, QLatin1Char('0')), name, root);
        added->Equipement()->Statut = status;
        added->Equipement()->Commune = town;
        return added;
    }

    bool displayConcentrators(colErreurs& errors)
    {
        return mdlScreenFunctions::DisplayAllConcentrateurs(concentrators, combos, tree, toolbar(), errors);
    }

    // The callback reports success and counts itself, so a test can tell how many times a display
    // function asked for a refresh. It captures this and must not be called after the fixture is
    // gone.
    mdlScreenFunctions::ToolbarRefresh toolbar()
    {
        return [this](colErreurs&) {
            ++toolbarRefreshes;
            return true;
        };
    }

    // Finds the column by its name at the time of the call, so the check still holds after a
    // column has been moved. Rows 0 and 1 are fixed; the first device is in row 2.
    static QString cell(platform::FlexGrid* grid, int row, const char* name)
    {
        return grid->TextMatrix(row, columnOf(grid, QString::fromLatin1(name)));
    }

    static QStringList texts(platform::ImageCombo* combo)
    {
        // Combo items are numbered from 1, and the group entries such as "Unassigned" are returned
        // along with the devices.
        QStringList all;
        for (int i = 1; i <= combo->ItemCount(); ++i)
            all.append(combo->ItemText(i));
        return all;
    }

    QStringList roots() const
    {
        QStringList all;
        // Walks from the first root to its next siblings without going down into children, so the
        // result holds the top-level nodes in tree order.
        for (platform::TreeNode node = tree->FirstRoot(); !node.isNull(); node = node.Next())
            all.append(node.Text());
        return all;
    }

    // A path of the root ending at the device, through the relays.
    static std::shared_ptr<clsCheminReseau> path(const ObjectRef& end, const QList<EquipementRef>& relays)
    {
        auto made = std::make_shared<clsCheminReseau>();
        made->setEquipementFinal(end);
        made->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
        // The relays get the ids 1, 2 and so on in the order of the list given, so {Relay, Ending}
        // becomes hop 1 and hop 2.
        qint32 id = 1;
        for (const EquipementRef& relay : relays) {
            auto hop = std::make_shared<clsCheminRepeteur>();
            hop->setObjEquipement(relay);
            EXPECT_TRUE(made->CheminRepeteurs->InsertWithId(hop, id++));
        }
        return made;
    }

    std::shared_ptr<clsStatut> status;
    std::shared_ptr<clsCommune> town;
    FilterCombos combos;
    platform::TreeView* tree = nullptr;
    platform::FlexGrid* concentrators = nullptr;
    platform::FlexGrid* hubs = nullptr;
    int toolbarRefreshes = 0;
};

TEST_F(DeviceLists, EachConcentratorIsOneRowWithEachValueUnderItsHeader)
{
    // The first concentrator carries the values whose display has a rule: a lower-case address is
    // shown in upper case, a PIN as four stars, a client number of 0 as "0" rather than blank, and
    // the spaces around a description are kept.
    auto first = concentrator(7, QStringLiteral("0a12000000AB"), QStringLiteral("North"));
    first->strCodePin = QStringLiteral("1234");
    first->strNumeroTel3 = QStringLiteral("0612");
    first->intNumeroClient = 0;
    first->blnMisAJour = true;
    first->strDescription = QStringLiteral(" spaced ");
    auto second = concentrator(9, QStringLiteral("0A1200000001"), QStringLiteral("North"));
    // A missing town is allowed and gives an empty cell, whereas a missing status stops the list,
    // as a later test checks.
    second->Commune = nullptr;

    // The user moves the name column in front of the address with the column chooser.
    const int nameBefore = columnOf(concentrators, QStringLiteral("EQP_NOM"));
    bool opened = false;
    // The answer has to be registered before the double click, since the chooser is modal and is
    // driven from inside this callback. A window of another type returns 0 and leaves opened
    // false, which the assertion after the click then catches.
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* frm = qobject_cast<frmFlexGridColumns*>(window);
        if (!frm) return 0;
        opened = true;
        frm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frm));
        const auto found = frm->lstColumnHeaders->findItems(QStringLiteral("Name"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // Move Up acts on the current item, so "Name" is selected first; one click shifts it by
        // one place, and OK closes the window with the new order.
        frm->lstColumnHeaders->setCurrentItem(found.value(0));
        frm->cmdMoveUp->click();
        frm->cmdOK->click();
        return frm->result();
    });
    doubleClick(concentrators, cellPoint(concentrators, 0, 1));
    ASSERT_TRUE(opened);
    // The index is read again, as the one taken before the move is now out of date: a name column
    // at index 4, for example, would now be at 3.
    const int nameColumn = columnOf(concentrators, QStringLiteral("EQP_NOM"));
    ASSERT_EQ(nameColumn, nameBefore - 1) << "the name moved";

    colErreurs errors;
    ASSERT_TRUE(displayConcentrators(errors)) << errors.GetString().toStdString();
    // Two fixed rows and two concentrators make four.
    ASSERT_EQ(concentrators->Rows(), 4);
    const struct
    {
        const char* column;
        const char* first;
        const char* second;
    } expected[] = {
        {"EQP_ID", "7", "9"},          {"EQP_ADRESSE_RADIO", "0A12000000AB", "0A1200000001"},
        {"EQP_NOM", "North", "North"}, {"STA_LIBELLE", "Active", "Active"},
        {"COM_LIBELLE", "Lyon", ""},   {"CCR_CODE_PIN", "****", ""},
        {"CCR_NUM_3", "0612", ""},     {"CCR_NUM_CLIENT", "0", "0"},
        {"CCR_MAJ", "True", "False"},  {"CCR_DESCRIPTION", " spaced ", ""},
    };
    // Rows 2 and 3 hold the concentrators in the order they were added; the column name is printed
    // on failure to tell which pair did not match.
    for (const auto& row : expected) {
        EXPECT_EQ(cell(concentrators, 2, row.column), QString::fromLatin1(row.first)) << row.column;
        EXPECT_EQ(cell(concentrators, 3, row.column), QString::fromLatin1(row.second)) << row.column;
    }
    EXPECT_EQ(concentrators->TextMatrix(0, nameColumn), QStringLiteral("Name"));
    EXPECT_EQ(concentrators->TextMatrix(2, nameColumn), QStringLiteral("North"));
    // The name changed places with the column just before it, so Status now stands at the name's
    // former index, with both its header and its data moved.
    EXPECT_EQ(concentrators->TextMatrix(0, nameBefore), QStringLiteral("Status"));
    EXPECT_EQ(concentrators->TextMatrix(2, nameBefore), QStringLiteral("Active"));
    EXPECT_EQ(columnTexts(concentrators, 1), (QStringList{"1", "2"})) << "the rows are numbered";
    EXPECT_TRUE(concentrators->isVisible());
    EXPECT_EQ(toolbarRefreshes, 1);
    for (platform::ImageCombo* combo : {combos.cmbRepConcentrateursList, combos.cmbFlowConcentrateursList,
                                        combos.cmbHubsConcentrateursList}) {
        // The combos list the unassigned group, the concentrators, then the group of all. Both
        // concentrators are called North, so the keys of items 2 and 3 are what tells them apart.
        EXPECT_EQ(texts(combo), (QStringList{"Unassigned", "North", "North", "All concentrators"}));
        EXPECT_EQ(combo->SelectedKey(), QStringLiteral("NO_CONCENTRATOR"));
        EXPECT_NE(combo->ItemKey(2), combo->ItemKey(3)) << "two concentrators of one name";
    }
    // The tree has a root for the unassigned group and one for each of the two concentrators; "All
    // concentrators" is an entry of the combos and adds no root.
    EXPECT_EQ(roots().size(), 3);
    EXPECT_EQ(roots().value(0), QStringLiteral("Unassigned"));
    shot(*concentrators, QStringLiteral("concentrator-list"));
}

TEST_F(DeviceLists, TwoCallsListEachConcentratorOnce)
{
    concentrator(7, QStringLiteral("0A12000000AB"), QStringLiteral("North"));
    colErreurs errors;
    ASSERT_TRUE(displayConcentrators(errors));
    // The test empties the tree between the calls but leaves the grid and the combos as they are,
    // so the second call has to replace their contents: the grid stays at 2 + 1 = 3 rows and the
    // combos at three entries.
    tree->Clear();
    ASSERT_TRUE(displayConcentrators(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(concentrators->Rows(), 3);
    EXPECT_EQ(texts(combos.cmbHubsConcentrateursList),
              (QStringList{"Unassigned", "North", "All concentrators"}));
}

TEST_F(DeviceLists, WithoutConcentratorOnlyTheFixedRowsAndTheTwoGroups)
{
    colErreurs errors;
    ASSERT_TRUE(displayConcentrators(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(concentrators->Rows(), 2);
    for (platform::ImageCombo* combo : {combos.cmbRepConcentrateursList, combos.cmbFlowConcentrateursList,
                                        combos.cmbHubsConcentrateursList}) {
        EXPECT_EQ(texts(combo), (QStringList{"Unassigned", "All concentrators"}));
        // The first entry, "Unassigned", is selected even when there is no concentrator to choose.
        EXPECT_EQ(combo->SelectedItem(), 1);
    }
    EXPECT_EQ(roots(), QStringList{"Unassigned"});
}

TEST_F(DeviceLists, TheDecimalDisplayConvertsEachAddressAndAFailureLeavesItsCellEmpty)
{
    mdlFunctions::DisplayDecimalAdress = true;
    // The first address can be converted and "ZZ" cannot, being no hexadecimal number. The call
    // then returns false and records an error, yet the bad row is still added with its name and an
    // empty address.
    concentrator(7, QStringLiteral("0A12000000AB"), QStringLiteral("Good"));
    concentrator(8, QStringLiteral("ZZ"), QStringLiteral("Bad"));
    colErreurs errors;
    EXPECT_FALSE(displayConcentrators(errors));
    // The flag is global, so it is put back before the first ASSERT, which could leave the test
    // early and pass the decimal display on to later tests.
    mdlFunctions::DisplayDecimalAdress = false;
    ASSERT_EQ(concentrators->Rows(), 4) << "the filling goes on";
    EXPECT_FALSE(cell(concentrators, 2, "EQP_ADRESSE_RADIO").isEmpty());
    EXPECT_NE(cell(concentrators, 2, "EQP_ADRESSE_RADIO"), QStringLiteral("0A12000000AB"));
    EXPECT_EQ(cell(concentrators, 3, "EQP_ADRESSE_RADIO"), QString());
    EXPECT_EQ(cell(concentrators, 3, "EQP_NOM"), QStringLiteral("Bad"));
    EXPECT_GE(errors.Count(), 1);
    // The closing entry is in the combo, which shows that the list ran to its end in spite of the
    // failure.
    EXPECT_EQ(texts(combos.cmbRepConcentrateursList).last(), QStringLiteral("All concentrators"));
}

TEST_F(DeviceLists, AConcentratorWithoutStatusStopsTheListWithARecord)
{
    concentrator(7, QStringLiteral("0A12000000AB"), QStringLiteral("North"));
    // Unlike an address that cannot be converted, a null status ends the filling: North keeps its
    // row, South gets none, which makes 2 + 1 = 3 rows. The final "All concentrators" entry is not
    // reached either.
    concentrator(8, QStringLiteral("0A12000000AC"), QStringLiteral("South"))->Statut = nullptr;
    colErreurs errors;
    EXPECT_FALSE(displayConcentrators(errors));
    EXPECT_EQ(concentrators->Rows(), 3) << "the rows before stay";
    EXPECT_TRUE(concentrators->isVisible());
    // One record is expected, carrying the name of the display function itself.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("DisplayAllConcentrateurs"));
    EXPECT_FALSE(texts(combos.cmbHubsConcentrateursList).contains(QStringLiteral("All concentrators")));
}

TEST_F(DeviceLists, AHubEndingOnePathAndRelayingOnAnotherIsListedOnce)
{
    auto ending = hub(31, QStringLiteral("Ending"), false);
    auto relaying = hub(32, QStringLiteral("Relay"), false);
    auto module = addModule(41, QStringLiteral("0A3400000001"), QStringLiteral("Meter"));
    auto paths = std::make_shared<colCheminReseaux>();
    // The first path ends at the hub Ending. The second ends at a meter and passes through Relay
    // and then Ending, so Ending is met twice and must give one row.
    ASSERT_TRUE(paths->Add(ending, nullptr, QString(), false, 0, 1));
    auto relayed = path(module, {relaying->Equipement(), ending->Equipement()});
    relayed->intChrId = 2;
    ASSERT_TRUE(paths->Insert(relayed));

    const struct
    {
        bool relaysOnly;
        // The order follows the paths. With ends included, the first path gives Ending, the second
        // adds Relay, and Ending is skipped as already listed. With relays only, the first path
        // gives nothing and the second gives Relay, then Ending. The meter is no hub and appears
        // in neither.
        QStringList names;
    } cases[] = {{false, {"Ending", "Relay"}}, {true, {"Relay", "Ending"}}};
    // Both cases fill the same grid without clearing it in between, so the second also checks that
    // the rows of the first are replaced.
    for (const auto& row : cases) {
        colErreurs errors;
        EXPECT_TRUE(
            mdlScreenFunctions::DisplayAllNodarras(hubs, 5, paths, toolbar(), errors, false, row.relaysOnly))
            << errors.GetString().toStdString();
        EXPECT_EQ(columnTexts(hubs, columnOf(hubs, QStringLiteral("EQP_NOM"))), row.names) << row.relaysOnly;
    }
    // The window must be back to the normal arrow pointer once the lists are filled.
    EXPECT_EQ(hubs->window()->cursor().shape(), Qt::ArrowCursor);

    // Relays only: a hub that only ends a path is not listed.
    auto onlyEnding = std::make_shared<colCheminReseaux>();
    ASSERT_TRUE(onlyEnding->Add(ending, nullptr, QString(), false, 0, 3));
    colErreurs errors;
    EXPECT_TRUE(mdlScreenFunctions::DisplayAllNodarras(hubs, 5, onlyEnding, toolbar(), errors, false, true));
    // Two rows are the fixed ones alone, so the hub that ends the path was left out.
    EXPECT_EQ(hubs->Rows(), 2);
}

TEST_F(DeviceLists, AHubRowShowsItsScheduleInTheUsersSeparator)
{
    auto relaying = hub(32, QStringLiteral("Relay"), false);
    // A period with a fraction beside whole hours and days shows both forms: 1.5 is written with
    // the separator, while 6 and 2 appear without decimals.
    relaying->sinLecturePeriode = 1.5f;
    relaying->sinLectureHeure = 6;
    relaying->sinLectureJour = 2;
    relaying->blnConfMaj = true;
    relaying->blnMisAJour = true;
    relaying->strDateDerniereConfig = QStringLiteral("2024-01-01");
    auto module = addModule(41, QStringLiteral("0A3400000001"), QStringLiteral("Meter"));
    auto paths = std::make_shared<colCheminReseaux>();
    ASSERT_TRUE(paths->Insert(path(module, {relaying->Equipement()})));
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::DisplayAllNodarras(hubs, 5, paths, toolbar(), errors, false, false))
        << errors.GetString().toStdString();
    ASSERT_EQ(hubs->Rows(), 3);
    // The expected text is built from the system locale, so the test passes with a comma as well
    // as with a point.
    const QString separator = QLocale::system().decimalPoint();
    EXPECT_EQ(cell(hubs, 2, "NQZ_LECTURE_PERIODE"), QStringLiteral("1") + separator + QStringLiteral("5"));
    EXPECT_EQ(cell(hubs, 2, "NQZ_LECTURE_HEURE"), QStringLiteral("6"));
    EXPECT_EQ(cell(hubs, 2, "NQZ_LECTURE_JOUR"), QStringLiteral("2"));
    EXPECT_EQ(cell(hubs, 2, "NQZ_CONF_MAJ"), QStringLiteral("True"));
    // The update flag and the date of the last configuration are set on the hub above, yet this
    // list leaves both cells empty, while NQZ_CONF_MAJ is filled.
    EXPECT_EQ(cell(hubs, 2, "NQZ_MAJ"), QString());
    EXPECT_EQ(cell(hubs, 2, "NQZ_DATE_MAJ"), QString());
    EXPECT_EQ(cell(hubs, 2, "STA_LIBELLE"), QStringLiteral("Active"));
    EXPECT_EQ(columnTexts(hubs, 1), QStringList{"1"});
    EXPECT_EQ(toolbarRefreshes, 1);
    shot(*hubs, QStringLiteral("hub-list"));
}

TEST_F(DeviceLists, ARootWithoutHubsLeavesTheFixedRowsAndNoRefresh)
{
    auto paths = std::make_shared<colCheminReseaux>();
    colErreurs errors;
    EXPECT_TRUE(mdlScreenFunctions::DisplayAllNodarras(hubs, 5, paths, toolbar(), errors, false, false));
    EXPECT_EQ(hubs->Rows(), 2);
    // An empty collection of paths counts as success but asks for no toolbar refresh, unlike the
    // list of root hubs, which refreshes even when it is empty.
    EXPECT_EQ(toolbarRefreshes, 0);
}

// The root hubs against the database's network paths.
class RootHubLists : public DeviceLists
{
protected:
    void SetUp() override
    {
        DeviceLists::SetUp();
        // The database state is reset before the delivered database is installed and opened, so
        // that no connection or state of an earlier test is carried over. A failed ASSERT here
        // keeps the test body from running.
        mdlDatabaseFunctions::ResetState();
        databasePath = testsupport::installDeliveredDatabase();
        ASSERT_FALSE(databasePath.isEmpty());
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
    }
    void TearDown() override
    {
        // The database state is dropped before the base fixture takes down what it set up, the
        // reverse of the order in SetUp.
        mdlDatabaseFunctions::ResetState();
        DeviceLists::TearDown();
    }

    // A network path from the concentrator to the device, written through a connection of its own.
    void storePath(qint32 concentratorId, qint32 endId)
    {
        {
            // The connection has its own name, so the program's connection is not replaced. The
            // inner block destroys the query and the database object before removeDatabase, since
            // Qt requires that nothing still uses a connection when it is removed.
            QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("paths"));
            side.setDatabaseName(databasePath);
            ASSERT_TRUE(side.open());
            QSqlQuery q(side);
            q.prepare(
                QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID) VALUES (?, ?)"));
            q.addBindValue(concentratorId);
            q.addBindValue(endId);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            q.finish();
            side.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("paths"));
    }

    // Adds to the combos and the tree that displayConcentrators has filled, so the tests call that
    // one first. It does not empty them: the hubs come after "All concentrators".
    bool displayRoots(colErreurs& errors)
    {
        return mdlScreenFunctions::DisplayAllRootsNodarras(hubs, combos, tree, toolbar(), errors);
    }

    QString databasePath;
};

TEST_F(RootHubLists, ARootHubEndingAPathIsInTheCombosWithoutRowOrNode)
{
    concentrator(7, QStringLiteral("0A12000000AB"), QStringLiteral("North"));
    hub(31, QStringLiteral("Free hub"), true);
    hub(32, QStringLiteral("Attached hub"), true);
    // The stored path makes hub 32 the end of a path from concentrator 7, while hub 31 ends none.
    // Both are root hubs in the model, so the database path alone makes the difference.
    storePath(7, 32);
    colErreurs errors;
    ASSERT_TRUE(displayConcentrators(errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(displayRoots(errors)) << errors.GetString().toStdString();

    EXPECT_EQ(columnTexts(hubs, columnOf(hubs, QStringLiteral("EQP_NOM"))), QStringList{"Free hub"});
    EXPECT_EQ(columnTexts(hubs, 1), QStringList{""}) << "the hub rows are not numbered";
    EXPECT_TRUE(hubs->isVisible());
    for (platform::ImageCombo* combo : {combos.cmbRepConcentrateursList, combos.cmbFlowConcentrateursList,
                                        combos.cmbHubsConcentrateursList}) {
        EXPECT_EQ(texts(combo),
                  (QStringList{"Unassigned", "North", "All concentrators", "Free hub", "Attached hub"}));
        EXPECT_EQ(combo->SelectedItem(), 1);
    }
    EXPECT_EQ(roots().size(), 3) << "Unassigned, the concentrator and the free hub";
    EXPECT_TRUE(roots().value(2).startsWith(QStringLiteral("Free hub"))) << roots().value(2).toStdString();
    // One refresh comes from the concentrator list and one from the root hub list.
    EXPECT_EQ(toolbarRefreshes, 2);
}

TEST_F(RootHubLists, NoRootHubLeavesTheFixedRowsAndStillRefreshes)
{
    colErreurs errors;
    ASSERT_TRUE(displayConcentrators(errors));
    ASSERT_TRUE(displayRoots(errors)) << errors.GetString().toStdString();
    EXPECT_EQ(hubs->Rows(), 2);
    EXPECT_EQ(texts(combos.cmbHubsConcentrateursList), (QStringList{"Unassigned", "All concentrators"}));
    EXPECT_EQ(toolbarRefreshes, 2);
}

// Which root hubs end a path is read once for all of them: the statements do not grow with the
// hubs, in the root list as in the unassigned group.
TEST_F(RootHubLists, ThePathsAreReadOnceHoweverManyRootHubsThereAre)
{
    // Both ways of listing the free root hubs are put behind one signature, so that the same
    // measurement runs on each.
    const std::function<bool(colErreurs&)> lists[] = {
        [this](colErreurs& errors) { return displayRoots(errors); },
        [this](colErreurs& errors) {
            return mdlScreenFunctions::DisplayAllNodarras(hubs, 0, std::make_shared<colCheminReseaux>(),
                                                          toolbar(), errors, false, false);
        }};
    int stored = 0;
    // The variable stored outlives the call, so asking for 3 and then for 30 adds hubs 0 to 2 and
    // then 3 to 29, with ids 50 to 79 and no duplicates.
    const auto statementsWith = [&](int count) {
        for (; stored < count; ++stored)
            hub(50 + stored, QStringLiteral("Hub %1").arg(stored), true);
        std::vector<int> counts;
        for (const auto& list : lists) {
            colErreurs errors;
            EXPECT_TRUE(displayConcentrators(errors)) << "the combos emptied";
            // Counting starts after the concentrator list has run, so the statements belong to the
            // measured list alone.
            testsupport::StatementCount statements;
            EXPECT_TRUE(list(errors)) << errors.GetString().toStdString();
            // Hub 50 ends the stored path and gets no row: 3 hubs give 2 + 3 - 1 = 4 rows and 30
            // give 31.
            EXPECT_EQ(hubs->Rows(), 2 + count - 1) << count << " hubs, the first ending a path";
            counts.push_back(statements.count);
        }
        return counts;
    };
    storePath(7, 50);
    const std::vector<int> few = statementsWith(3);
    // A count above zero shows that statements are really being counted; without it, two counts of
    // zero would pass as equal.
    EXPECT_GT(few.front(), 0);
    // The vectors are compared item by item, so each list is held to its own count with 3 hubs.
    EXPECT_EQ(statementsWith(30), few);
}

TEST_F(RootHubLists, TheUnassignedGroupListsTheFreeRootHubsAndItsRelays)
{
    hub(31, QStringLiteral("Free hub"), true);
    hub(32, QStringLiteral("Attached hub"), true);
    auto relaying = hub(33, QStringLiteral("Relay"), false);
    storePath(7, 32);
    auto module = addModule(41, QStringLiteral("0A3400000001"), QStringLiteral("Meter"));
    auto paths = std::make_shared<colCheminReseaux>();
    ASSERT_TRUE(paths->Insert(path(module, {relaying->Equipement()})));
    // With id 0 the call lists the unassigned group: first the root hubs that end no stored path,
    // then the relays of the given paths. Relays only drops the root hubs, and the attached hub is
    // in neither result.
    const struct
    {
        bool relaysOnly;
        QStringList names;
    } cases[] = {{false, {"Free hub", "Relay"}}, {true, {"Relay"}}};
    for (const auto& row : cases) {
        colErreurs errors;
        EXPECT_TRUE(
            mdlScreenFunctions::DisplayAllNodarras(hubs, 0, paths, toolbar(), errors, false, row.relaysOnly));
        EXPECT_EQ(columnTexts(hubs, columnOf(hubs, QStringLiteral("EQP_NOM"))), row.names) << row.relaysOnly;
    }
}

} // namespace
} // namespace gridtest
