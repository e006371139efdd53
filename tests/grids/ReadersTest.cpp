// The devices of the rows a user marked, read back for the commands; hop levels from the
// assigned grids; the assigned grid of the chosen device type.
#include "NetworkRows.h"

#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "platform/KeyedList.h"

#include <QComboBox>

using namespace gridtest;
using mdlFunctions::SelectedEquipements;

namespace {

// Gathers the ids in the order the collection enumerates them, so a comparison with a list checks
// the order as well as the content. It reads lngEquipementId as a field; a collection whose
// devices offer it as a call needs hubIds instead.
template <typename Collection> QList<qint32> idsOf(const Collection& collection)
{
    QList<qint32> ids;
    for (const auto& device : collection.NewEnum())
        ids.append(device->lngEquipementId);
    return ids;
}

// Counterpart of idsOf for hubs, whose id is reached through a call and not a field, so the
// template would not compile for them.
QList<qint32> hubIds(const colNodarrasBD& hubs)
{
    QList<qint32> ids;
    for (const auto& hub : hubs.NewEnum())
        ids.append(hub->lngEquipementId());
    return ids;
}

// The addresses are the keys of the list. KeyAt counts from 1, hence the loop from 1 up to and
// including Count().
QStringList addressesOf(const mdlFunctions::SynchDevices& devices)
{
    QStringList addresses;
    for (int i = 1; i <= devices.Count(); ++i)
        addresses.append(devices.KeyAt(i));
    return addresses;
}

// Adds nothing to the fixture and only gives these tests their suite name. A new instance is built
// for each test.
class Readers : public NetworkGridsTest
{
};

} // namespace

// showRows puts the first listed device on row 2, so gateway B is on row 2 and gateway A on row 4.
// They are clicked in the opposite order, 4 then 2, and the expected B, A shows that the result
// follows the rows and not the clicks.
TEST_F(Readers, MarkedConcentratorsComeInRowOrderHiddenRowsIncluded)
{
    platform::FlexGrid* grid = this->grid("msgConcentrateurs");
    showRows(grid, {kGatewayB, kModem, kGatewayA});
    clickRow(grid, 4); // gateway A
    clickRow(grid, 2); // gateway B
    // A filter on the name hides gateway B's row; it stays marked and is read.
    filterRowsByName(grid, QStringLiteral("Gateway A"));
    // Without this check the test would still pass if the filter hid nothing, and would say
    // nothing about hidden rows.
    ASSERT_EQ(grid->RowHeight(2), 0);
    colConcentrateurs result;
    colErreurs errors;
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelectedConcentrateurs(grid, result, errors));
    EXPECT_EQ(idsOf(result), (QList<qint32>{kGatewayB, kGatewayA}));
    EXPECT_EQ(errors.Count(), 0);
}

// The repeater sits on row 3, between two marked gateways. Reading stops there: gateway A from row
// 2 is kept, gateway B on row 4 is never added, and one error 91 is recorded under the reader's
// own name.
TEST_F(Readers, AMarkedRowThatIsNoConcentratorIsARecordedFailure)
{
    platform::FlexGrid* grid = this->grid("msgConcentrateurs");
    showRows(grid, {kGatewayA, kRepeater50, kGatewayB});
    for (int row : {2, 3, 4})
        clickRow(grid, row);
    colConcentrateurs result;
    colErreurs errors;
    EXPECT_FALSE(mdlFunctions::FlexGridGetSelectedConcentrateurs(grid, result, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 91);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("FlexGridGetSelectedConcentrateurs"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlFunctions"));
    EXPECT_EQ(idsOf(result), QList<qint32>{kGatewayA}) << "what was found before stays";
}

TEST_F(Readers, EachKindIsLookedUpInItsOwnCollection)
{
    platform::FlexGrid* hubs = grid("msgNodarras");
    showRows(hubs, {kRootHub, kRelayHub});
    colErreurs errors;
    // Starts out holding a collection on purpose: ending as monostate proves that the reader
    // clears an earlier result when no row is marked.
    SelectedEquipements none = std::make_shared<colRepeteurs>();
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelEquipements(hubs, 4, none, errors));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(none)) << "no marked row: nothing";

    // Both hubs are marked, the root on row 2 and the relay on row 3, so a missing root in the
    // next result comes from the lookup and not from the marks.
    clickRow(hubs, 2);
    clickRow(hubs, 3);
    SelectedEquipements relays;
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelEquipements(hubs, 4, relays, errors));
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<colNodarrasBD>>(relays));
    EXPECT_EQ(hubIds(*std::get<std::shared_ptr<colNodarrasBD>>(relays)), QList<qint32>{kRelayHub})
        << "kind 4 looks only among the relaying hubs";
    // The hub reader finds the root hub first, the relaying one among the relays.
    std::shared_ptr<colNodarrasBD> found;
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelNodarras(hubs, found, errors));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(hubIds(*found), (QList<qint32>{kRootHub, kRelayHub}));

    platform::FlexGrid* modules = grid("msgFlowMeters");
    showRows(modules, {kModule50, kModule70, kRepeater50});
    // Row 2 is module 50 and row 4 is the repeater; module 70 on row 3 stays unmarked and must not
    // appear.
    for (int row : {2, 4})
        clickRow(modules, row);
    SelectedEquipements endModules;
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelEquipements(modules, 2, endModules, errors));
    EXPECT_EQ(idsOf(*std::get<std::shared_ptr<colModulesFinaux>>(endModules)), QList<qint32>{kModule50})
        << "a row that is no end module is skipped";
    // The same two marks read as kind 1 match no device, and the result is then monostate, not an
    // empty collection.
    SelectedEquipements concentrators;
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelEquipements(modules, 1, concentrators, errors));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(concentrators)) << "none of them is a concentrator";
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(Readers, AResultThatWasNothingStaysNothingWithoutMarks)
{
    platform::FlexGrid* repeaters = grid("msgRepeteurs");
    showRows(repeaters, {kRepeater50, kRepeater52});
    colErreurs errors;
    std::shared_ptr<colRepeteurs> foundRepeaters;
    std::shared_ptr<colModulesFinaux> foundModules;
    std::shared_ptr<colNodarrasBD> foundHubs;
    // All three readers run on the same unmarked grid and succeed, yet leave their null pointers
    // null. Callers therefore have to test the pointer before using it, even after a success.
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelRepeteurs(repeaters, foundRepeaters, errors));
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelModulesFinaux(repeaters, foundModules, errors));
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelNodarras(repeaters, foundHubs, errors));
    EXPECT_EQ(foundRepeaters, nullptr);
    EXPECT_EQ(foundModules, nullptr);
    EXPECT_EQ(foundHubs, nullptr);

    // A marked row creates the result even when its device is not of the kind.
    clickRow(repeaters, 3);
    // Row 3 holds repeater 52, so the module reader creates a collection and leaves it empty.
    // FlexGridGetSelEquipements differs here: it gives monostate when no marked device matches.
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelModulesFinaux(repeaters, foundModules, errors));
    ASSERT_NE(foundModules, nullptr);
    EXPECT_EQ(foundModules->Count(), 0);
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelRepeteurs(repeaters, foundRepeaters, errors));
    EXPECT_EQ(idsOf(*foundRepeaters), QList<qint32>{kRepeater52});
}

TEST_F(Readers, TheSynchronizationReadersKeepEachAddressOnceAndOnlyTheirTypes)
{
    platform::FlexGrid* repeaters = grid("msgRepeteurs");
    showRows(repeaters, {kRepeater50, kRepeater52, kRepeaterTemporary, kRepeater61, kRepeater66});
    // Five rows are marked and four addresses are expected, in row order.
    for (int row : {2, 3, 4, 5, 6})
        clickRow(repeaters, row);
    std::shared_ptr<mdlFunctions::SynchDevices> synch;
    colErreurs errors;
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelRepeteursSynch(repeaters, synch, errors));
    ASSERT_NE(synch, nullptr);
    EXPECT_EQ(addressesOf(*synch),
              (QStringList{"0050AABBCC11", "011699CC1313", "0061AABBCC14", "0066AABBCC15"}))
        << "type 0x52 takes no part; a temporary address and the power-selectable 0x66 do";

    // A second grid read into the same result adds no address twice.
    platform::FlexGrid* assigned = grid("msgRepeteursAffectes");
    // Both repeaters are already in synch. The count has to stay 4: 6 would mean duplicates, 2
    // would mean that the list was replaced instead of extended.
    showRows(assigned, {kRepeater61, kRepeater50});
    clickRow(assigned, 2);
    clickRow(assigned, 3);
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelRepeteursSynch(assigned, synch, errors));
    EXPECT_EQ(synch->Count(), 4);

    platform::FlexGrid* modules = grid("msgFlowMeters");
    showRows(modules, {kModule70, kModule60, kModule50});
    // Three marked modules give two addresses, in row order: module 70 on row 2 is left out.
    for (int row : {2, 3, 4})
        clickRow(modules, row);
    std::shared_ptr<mdlFunctions::SynchDevices> modulesSynch;
    ASSERT_TRUE(mdlFunctions::FlexGridGetSelModulesSynch(modules, modulesSynch, errors));
    EXPECT_EQ(addressesOf(*modulesSynch), (QStringList{"0060AABBCC23", "0050AABBCC21"}));
    EXPECT_EQ(errors.Count(), 0);

    // A failing reader adds nothing and fails the synchronization reader.
    std::shared_ptr<mdlFunctions::SynchDevices> failed;
    // The list is created even though the reading fails, so a non-null result is no sign of
    // success; only the return value and the recorded error are.
    EXPECT_FALSE(mdlFunctions::FlexGridGetSelModulesSynch(nullptr, failed, errors));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Count(), 0);
    EXPECT_EQ(errors.Count(), 1);
}

// The expected level is 2 plus the number of filled REPETEUR columns: repeater 50 has one and
// gives 3, repeater 61 has two and gives 4, the temporary one has none and gives 2. Repeater 52
// has no row in the assigned grid and gives 0, still with a successful return.
TEST_F(Readers, TheHopLevelComesFromTheAssignedGridOfTheDevicesKind)
{
    platform::FlexGrid* assigned = grid("msgRepeteursAffectes");
    const int first = columnOf(assigned, QStringLiteral("REPETEUR1"));
    const int second = columnOf(assigned, QStringLiteral("REPETEUR2"));
    fill(assigned, {{{QStringLiteral("EQP_ID"), QString::number(kRepeater50)},
                     {QStringLiteral("REPETEUR1"), QStringLiteral("R1")}},
                    {{QStringLiteral("EQP_ID"), QString::number(kRepeater61)},
                     {QStringLiteral("REPETEUR1"), QStringLiteral("R1")},
                     {QStringLiteral("REPETEUR2"), QStringLiteral("R2")}},
                    {{QStringLiteral("EQP_ID"), QString::number(kRepeaterTemporary)}}});
    // The expected levels rest on both hop columns being present in the grid.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const struct
    {
        qint32 id;
        qint16 level;
    } cases[] = {{kRepeater50, 3}, {kRepeater61, 4}, {kRepeaterTemporary, 2}, {kRepeater52, 0}};
    colErreurs errors;
    for (const auto& c : cases) {
        // No case expects -1, so a reader that leaves the level untouched is noticed, even for the
        // case that expects 0.
        qint16 level = -1;
        ASSERT_TRUE(mdlFunctions::FlexGridGetLevelRepeteur(
            mdlFunctions::Repeteurs()->Item(QString::number(c.id)), level, errors));
        EXPECT_EQ(level, c.level) << c.id;
    }
    // A hub's level is read from the assigned hub grid.
    platform::FlexGrid* hubs = grid("msgNodarrasAffectes");
    // One filled hop column gives 2 + 1 = 3, as for the repeaters.
    fill(hubs, {{{QStringLiteral("EQP_ID"), QString::number(kRelayHub)},
                 {QStringLiteral("REPETEUR1"), QStringLiteral("R1")}}});
    qint16 level = 0;
    ASSERT_TRUE(mdlFunctions::FlexGridGetLevelRepeteur(
        mdlFunctions::NodarrasRep()->Item(QString::number(kRelayHub)), level, errors));
    EXPECT_EQ(level, 3);
    EXPECT_EQ(errors.Count(), 0);

    // The level still holds 3 from the hub, so the 0 checked next shows that a null device resets
    // it.
    EXPECT_FALSE(mdlFunctions::FlexGridGetLevelRepeteur(nullptr, level, errors));
    EXPECT_EQ(level, 0);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid object !"));
}

TEST_F(Readers, TheChosenDeviceTypeNamesItsAssignedGrid)
{
    QComboBox* combo = host().cmbEquipmentType;
    // Entry i is checked against expected[i], so both lists must keep the same order. addItems
    // appends, so the indexes match only if the combo was empty before.
    combo->addItems({QStringLiteral("End-points"), QStringLiteral("Repeaters"), QStringLiteral("Nodarras"),
                     QStringLiteral("Concentrators")});
    const char* const expected[] = {"msgFlowMetersAffectes", "msgRepeteursAffectes", "msgNodarrasAffectes",
                                    nullptr};
    for (int i = 0; i < 4; ++i) {
        combo->setCurrentIndex(i);
        // A new Err for each entry keeps an error of one round from showing up in the next.
        vb::Err err;
        EXPECT_EQ(mdlFunctions::GetEquipmentTypeGrid(&host(), &err),
                  expected[i] ? grid(expected[i]) : nullptr)
            << i;
        // Concentrators have no assigned grid: the null returned for index 3 is a regular answer
        // and comes without an error.
        EXPECT_FALSE(err);
    }
    // A plain widget has no device type combo. The result is null as for concentrators, and only
    // error 91 tells the two apart.
    QWidget bare;
    vb::Err err;
    EXPECT_EQ(mdlFunctions::GetEquipmentTypeGrid(&bare, &err), nullptr);
    EXPECT_EQ(err.number, 91);
}
