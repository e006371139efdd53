// The grid routines as the folders below reach them: nothing pretends to work before the
// routines are installed, and once installed every call reaches them.
#include "NetworkRows.h"

#include "support/InstalledSeam.h"

#include "core/colErreurs.h"
#include "grids/GridRoutines.h"
#include "grids/GridRoutinesForwarder.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"

#include <QComboBox>

using namespace gridtest;

namespace {

// An empty subclass gives these tests their own suite name on top of the NetworkGridsTest set-up.
class Routines : public NetworkGridsTest
{
};

} // namespace

// No seam is installed here, so GridRoutinesOf() still returns an object that can be called. The
// test pins down how it fails: false or null, with error 91 reported through whichever error
// argument the call takes.
TEST_F(Routines, WithNothingInstalledEachCallSaysSoAndFails)
{
    ASSERT_FALSE(GridRoutinesSeam::installed());
    GridRoutines& routines = GridRoutinesOf();
    platform::FlexGrid* concentrators = grid("msgConcentrateurs");
    colErreurs errors;
    colConcentrateurs found;
    mdlFunctions::SelectedEquipements equipments;
    std::shared_ptr<colRepeteurs> repeaters;
    // Starts at a value other than 0, so the later check for 0 proves that the failing call wrote
    // its output.
    qint16 level = 7;
    // The elements of a braced list are evaluated from left to right, so the errors are recorded
    // in the order of these calls.
    const bool results[] = {
        routines.InitFlexGrids(*mdlFunctions::FlexGrids(), errors),
        routines.InitFlexGrid(*mdlFunctions::FlexGrids(), concentrators, errors),
        routines.TranslateFlexGrids(*mdlFunctions::FlexGrids(), errors),
        routines.FlexGridClick(concentrators, errors),
        routines.FlexGridDblClick(concentrators, errors),
        routines.FlexGridRowClicked(concentrators, errors),
        routines.FlexGridClearBackColor(concentrators, errors),
        routines.FlexGridGetSelectedConcentrateurs(concentrators, found, errors),
        routines.FlexGridGetSelEquipements(concentrators, 1, equipments, errors),
        routines.FlexGridGetSelRepeteurs(concentrators, repeaters, errors),
        routines.FlexGridGetLevelRepeteur(nullptr, level, errors),
    };
    for (bool result : results)
        EXPECT_FALSE(result);
    // Eleven calls must leave eleven records: a call that fails silently or reports twice breaks
    // the count.
    ASSERT_EQ(errors.Count(), int(std::size(results)));
    for (const auto& record : errors.NewEnum()) {
        EXPECT_EQ(record->lNumErreur(), 91);
        EXPECT_EQ(record->szDescription(), QStringLiteral("No grid routines are installed"));
        EXPECT_EQ(record->szModule(), QStringLiteral("GridRoutines"));
    }
    // Item counts from 1, and FlexGridClick is the fourth call in the list above.
    EXPECT_EQ(errors.Item(4)->szFonction(), QStringLiteral("FlexGridClick"));
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(routines.FlexGridHasSelectedObjects(concentrators));
    vb::Err err;
    EXPECT_FALSE(routines.FlexGridRestoreSelection(concentrators, false, &err));
    EXPECT_EQ(err.number, 91);
    EXPECT_EQ(routines.GetEquipmentTypeGrid(&host(), &err), nullptr);
    // The width is read before the long text goes in, so any sizing by SizeColumns would show as a
    // difference.
    const int width = concentrators->ColWidth(3);
    concentrators->SetTextMatrix(2, 3, QStringLiteral("a text much wider than the column is"));
    routines.SizeColumns(concentrators, false, 3, 2);
    EXPECT_EQ(concentrators->ColWidth(3), width) << "nothing sized";
}

TEST_F(Routines, InstalledTheCallsReachTheGridRoutines)
{
    // Declared before the holder below, so it is destroyed after it and the pointer passed in
    // stays valid for as long as the holder lives.
    GridRoutinesForwarder forwarder;
    testsupport::InstalledSeam<GridRoutines> installed(&forwarder);
    GridRoutines& routines = GridRoutinesOf();
    // Comparing addresses proves that the calls below go to this very object.
    ASSERT_EQ(&routines, &forwarder);

    colErreurs errors;
    ASSERT_TRUE(routines.InitFlexGrids(*mdlFunctions::FlexGrids(), errors));
    platform::FlexGrid* concentrators = grid("msgConcentrateurs");
    showRows(concentrators, {kGatewayA, kGatewayB});
    // Data rows start at row 2, so row 3 is the second one, which is why kGatewayB is expected.
    clickRow(concentrators, 3);
    EXPECT_TRUE(routines.FlexGridHasSelectedObjects(concentrators));
    colConcentrateurs found;
    ASSERT_TRUE(routines.FlexGridGetSelectedConcentrateurs(concentrators, found, errors));
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.ItemAt(1)->lngEquipementId, kGatewayB);
    vb::Err err;
    ASSERT_TRUE(routines.FlexGridRestoreSelection(concentrators, true, &err));
    // Column 1 holds the row's number: the second data row still shows 2 after the selection is
    // restored.
    EXPECT_EQ(concentrators->TextMatrix(3, 1), QStringLiteral("2"));
    ASSERT_TRUE(routines.FlexGridClearBackColor(concentrators, errors));
    EXPECT_FALSE(routines.FlexGridHasSelectedObjects(concentrators));
    // Qt makes the first item added to an empty combo box current, so no index has to be set
    // before the lookup.
    host().cmbEquipmentType->addItem(QStringLiteral("Repeaters"));
    EXPECT_EQ(routines.GetEquipmentTypeGrid(&host(), &err), grid("msgRepeteursAffectes"));
    EXPECT_EQ(errors.Count(), 0);
}
