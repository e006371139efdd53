/*
 * Answers a double click on a grid according to where the mouse lies: it fits a column, passes the
 * click to the column filter, shows the grid's column window or opens the property window of a
 * row's device. FlexGridDblClick drops clicks beyond the shown cells, then the descriptor's first
 * column decides whether the left strip holds row numbers. To edit a row, its key is looked up in
 * the model collections listed for that grid, and the type of the object found picks the window.
 * Failures are added to the caller's list and returned as false; a click with nothing to do
 * returns true.
 */
#include "grids/mdlFunctionsGridDoubleClick.h"

#include "core/colErreurs.h"
#include "dialogs/frmConcentrateur.h"
#include "dialogs/frmModuleFinal.h"
#include "dialogs/frmNodarra.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "dialogs/frmParametersDeviceWindows.h"
#include "dialogs/frmParametersNodarras.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/GridHost.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "grids/frmFlexGridColumns.h"
#include "mainwindow/frmParameters.h"
#include "model/clsConcentrateur.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGridColumns.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersLists.h"
#include "network/frmRepeteur.h"
#include "platform/ui/FlexGrid.h"

#include <cmath>

namespace mdlFunctions {

namespace {

const QString kMdlFunctionsModule = QStringLiteral("mdlFunctions");
// The text of this column is the key handed to the model collections, so a grid listed in
// kEditSources must keep its row key here.
constexpr int kMdlFunctionsGridDoubleClickIdCol = 2;
// A fitted column gets this much room beside its widest text.
constexpr int kFitPadding = 100;
// The share of a header cell, next to its left border, that belongs to the border.
constexpr double kBorderShare = 0.1;

// Returns false so that a caller can record the error and leave in one statement.
bool mdlFunctionsGridDoubleClickFail(colErreurs& errors, const vb::Err& err, const char* procedure)
{
    errors.AddRuntime(err, kMdlFunctionsModule, QString::fromLatin1(procedure));
    return false;
}

// The model's collections a grid's rows are looked up in.
enum class Source { None, Concentrateurs, Repeteurs, ModulesFinaux, Nodarras, NodarrasRep };

// The grid name is compared with the widget's objectName, so renaming a grid widget without
// changing this table makes its rows open nothing. The second source is asked only when the first
// finds nothing and raises no error.
struct EditSources
{
    const char* grid;
    Source first;
    Source second;
};

// An end module that relays is listed among the repeaters too.
constexpr EditSources kEditSources[] = {
    {"msgConcentrateurs", Source::Concentrateurs, Source::None},
    {"msgRepeteurs", Source::Repeteurs, Source::ModulesFinaux},
    {"msgRepeteursAffectes", Source::Repeteurs, Source::ModulesFinaux},
    {"msgFlowMeters", Source::ModulesFinaux, Source::None},
    {"msgFlowMetersAffectes", Source::ModulesFinaux, Source::None},
    {"msgNodarras", Source::Nodarras, Source::NodarrasRep},
    {"msgNodarrasAffectes", Source::Nodarras, Source::NodarrasRep},
};

// An absent collection is an error, unlike a key without a match. The template also brings each
// collection's own item type to the common ObjectRef.
template <typename Collection>
ObjectRef findIn(const std::shared_ptr<Collection>& collection, const QString& key, vb::Err& err)
{
    if (!collection) {
        err.raise(vb::errObjectNotSet);
        return nullptr;
    }
    return collection->Item(key);
}

ObjectRef findIn(Source source, const QString& key, vb::Err& err)
{
    switch (source) {
    case Source::Concentrateurs:
        return findIn(Concentrateurs(), key, err);
    case Source::Repeteurs:
        return findIn(Repeteurs(), key, err);
    case Source::ModulesFinaux:
        return findIn(ModulesFinaux(), key, err);
    case Source::Nodarras:
        return findIn(Nodarras(), key, err);
    case Source::NodarrasRep:
        return findIn(NodarrasRep(), key, err);
    case Source::None:
        break;
    }
    // Source::None ends here with null and no error, so a key missing from a single-source grid
    // counts as not found rather than as a failure.
    return nullptr;
}

// For a relaying end module in msgRepeteurs, the repeaters give null and the end modules are then
// searched. A grid outside the table gives null without an error.
ObjectRef deviceOfRow(const QString& gridName, const QString& key, vb::Err& err)
{
    for (const EditSources& sources : kEditSources) {
        if (gridName != QLatin1String(sources.grid)) continue;
        ObjectRef device = findIn(sources.first, key, err);
        if (!device && !err) device = findIn(sources.second, key, err);
        return device;
    }
    return nullptr;
}

// Recorded under FlexGridEditRow, the public call that led here, and used as well when the
// attached panel has no hub window to offer.
bool noMainWindow(colErreurs& errors)
{
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kMdlFunctionsModule,
                      QStringLiteral("FlexGridEditRow"));
    return false;
}

// The property windows are the main window's, kept by the handlers attached to it.
bool openPropertyWindow(frmParameters* frm, const ObjectRef& device, colErreurs& errors)
{
    if (auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(device)) {
        // The PC radio modem is stored as a concentrator but has no properties to edit.
        if (mdlAdressRadioFunctions::isModari(concentrator->strAdresseRadio())) return true;
        frmParametersConcentrateurs* panel = frmParametersConcentrateurs::Attach(frm);
        return panel ? panel->gMyFrmConcentrateur()->OpenWindow(errors, concentrator) : noMainWindow(errors);
    }
    if (auto repeater = std::dynamic_pointer_cast<clsRepeteur>(device)) {
        frmParametersLists* lists = frmParametersLists::Attach(frm);
        return lists ? lists->gMyFrmRepeteur()->OpenWindow(errors, repeater) : noMainWindow(errors);
    }
    // The object's type decides, not the grid: a row of msgRepeteurs that was found among the end
    // modules opens the end module window.
    if (auto module = std::dynamic_pointer_cast<clsModuleFinal>(device)) {
        frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
        return windows ? windows->gMyFrmModuleFinal()->OpenWindow(errors, module->ParentConcentrateur, module)
                       : noMainWindow(errors);
    }
    if (auto hub = std::dynamic_pointer_cast<clsNodarraDB>(device)) {
        frmParametersNodarras* panel = frmParametersNodarras::Attach(frm);
        if (!panel || !panel->gMyFrmNodarra()) return noMainWindow(errors);
        return panel->gMyFrmNodarra()->OpenWindow(errors, hub->ParentConcentrateur, hub);
    }
    return true;
}

// The column a double click on a header cell fits: the one under the mouse, or the shown column
// left of it when the click lies in the first tenth of the cell.
int columnToFit(platform::FlexGrid* grid, int col)
{
    // Adds up the widths of the visible columns before col to find its left border. With visible
    // columns of 300 and 500 before a column of 1000, the border is at 800 and its zone ends at
    // 900: a click at 850 fits the neighbour, one at 950 fits col. With no visible column to the
    // left, neighbour stays -1 and col is fitted.
    int left = 0;
    int neighbour = -1;
    for (int c = 0; c < col; ++c) {
        if (!grid->ColIsVisible(c)) continue;
        left += grid->ColWidth(c);
        neighbour = c;
    }
    // Only a column the user sees: the hidden column 0 and EQP_ID stay hidden.
    if (neighbour >= 0 && GridMouseX() < left + kBorderShare * grid->ColWidth(col)) return neighbour;
    return col;
}

bool dblClickOnColumns(platform::FlexGrid* grid, const clsFlexGrid& descriptor, colErreurs& errors)
{
    vb::Err err;
    const int header = grid->RowHeight(0);
    // A grid with a header only has no row 1 to measure; the zero height then leaves the filter
    // band empty.
    const int filter = grid->Rows() > 1 ? grid->RowHeight(1) : 0;
    if (GridMouseY() < header) {
        const qint16 col = FlexGridColAtX(grid, GridMouseX(), &err);
        if (err) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridDblClick");
        return FlexGridResizeCol(grid, columnToFit(grid, col), errors);
    }
    if (descriptor.HasFilterRow && header < GridMouseY() && GridMouseY() < header + filter) {
        const qint16 col = FlexGridColAtX(grid, GridMouseX(), &err);
        if (err) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridDblClick");
        return FlexGridFilterColumn(grid, col, errors);
    }
    // Clicks on data cells outside the row-number strip end here and change nothing.
    return true;
}

bool dblClickOnRowNumbers(platform::FlexGrid* grid, colErreurs& errors)
{
    vb::Err err;
    // The height must be read before err is tested, which the left-to-right order of && ensures; a
    // failed read skips the block and is reported below it. With two rows of 300, a click at 700
    // edits a row, while one at 600 or less goes on to the column window.
    if (GridMouseY() > grid->RowHeight(0) + grid->RowHeight(1, &err) && !err) {
        const qint16 row = FlexGridRowAtY(grid, GridMouseY(), &err);
        if (err) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridDblClick");
        return FlexGridEditRow(grid, row, errors);
    }
    if (err) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridDblClick");
    // The top-left cell.
    if (!frmFlexGridColumns::Display(grid, &err))
        return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridDblClick");
    return true;
}

} // namespace

bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors)
{
    if (!grid) return true;
    // Coordinates start at 0, so a click exactly at the summed height or width is already outside
    // the cells.
    if (GridMouseY() >= FlexGridVisibleRowsHeight(grid) || GridMouseX() >= FlexGridVisibleColsWidth(grid))
        return true;
    vb::Err err;
    const auto descriptor = GridDescriptor::Of(grid, &err);
    if (!descriptor) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridDblClick");
    const auto first = descriptor->colColumns->ItemAt(1, &err);
    if (!first) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridDblClick");
    const bool hasRowNumbers = first->blnIsSelectColumn;
    // The strip is taken to run from 0 to the width of column 1, which holds while column 0 is
    // hidden and takes no room.
    if (!hasRowNumbers || GridMouseX() > grid->ColWidth(1))
        return dblClickOnColumns(grid, *descriptor, errors);
    return dblClickOnRowNumbers(grid, errors);
}

bool FlexGridResizeCol(platform::FlexGrid* grid, int col, colErreurs& errors)
{
    if (!grid)
        return mdlFunctionsGridDoubleClickFail(errors, vb::makeErr(vb::errObjectNotSet), "FlexGridResizeCol");
    vb::Err err;
    const GridHost::TextMeasure measure(grid->font());
    float widest = 0;
    for (int r = 0; r < grid->Rows(); ++r) {
        // Rows of zero height are hidden and must not widen the column for text nobody sees. The
        // header is measured like the other rows.
        if (grid->RowHeight(r) <= 0) continue;
        const QString text = FlexGridGetCell(grid, r, col, &err);
        if (err) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridResizeCol");
        widest = qMax(widest, measure.Width(text));
    }
    // The width is set once, after all rows are read, so a cell that fails leaves the column as it
    // was. A widest text of 812.4 gives 912; a column with no text gets the padding alone, 100.
    if (!grid->SetColWidth(col, int(std::lrint(double(widest) + kFitPadding)), &err))
        return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridResizeCol");
    return true;
}

bool FlexGridEditRow(platform::FlexGrid* grid, int row, colErreurs& errors)
{
    if (!grid) return true;
    vb::Err err;
    const QString key = FlexGridGetCell(grid, row, kMdlFunctionsGridDoubleClickIdCol, &err);
    if (err) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridEditRow");
    // The error is tested before the null device, because null alone means only that the grid or
    // key has no match, which is not a failure.
    const ObjectRef device = deviceOfRow(grid->objectName(), key, err);
    if (err) return mdlFunctionsGridDoubleClickFail(errors, err, "FlexGridEditRow");
    if (!device) return true;
    // The cast gives null when the grid sits in a window other than frmParameters; the Attach
    // calls receive that null, and a null panel from them is reported through noMainWindow.
    return openPropertyWindow(qobject_cast<frmParameters*>(grid->window()), device, errors);
}

} // namespace mdlFunctions
