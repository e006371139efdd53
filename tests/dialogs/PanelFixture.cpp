/*
 * Builds a live parameters window over the demo network and lets tests work it with mouse events.
 * SetUp prepares the form, puts the test's own operations, grid fillers, port and tree display in
 * place of the program's, then loads the model through the same action that later reloads use.
 * TearDown takes these out again. The helpers go from an address to the concentrator in the model,
 * from its id to a grid row, and from there to pixels, so they need the model loaded and the
 * window exposed.
 */
#include "PanelFixture.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/clsImageList.h"
#include "core/ui/mdlButtonImages.h"
#include "core/ui/mdlScreenFunctions.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/MainWindowPortDisplay.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/OrderedDictionary.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include <cmath>

namespace dialogstest {

// Starts from the program's own operations and replaces the grids entry alone. That entry points
// at a member of this object, so the object must outlive the time its table is installed.
PanelOperations::PanelOperations() : table(appseams::ProgramOperations())
{
    table.grids = &grids;
}

namespace {

// Must not be 0, because RowSelectedIn takes a cell with the colour 0 for one that is not
// selected.
constexpr quint32 kSelected = 65535;

// Column positions come from the grid's descriptor, found by the grid's object name. Returns -1
// when the descriptor or the column is missing, which callers have to check.
int columnOf(platform::FlexGrid* grid, const char* name)
{
    const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
    const auto column = descriptor ? descriptor->colColumns->Item(QLatin1String(name)) : nullptr;
    return column ? column->intPosColumn : -1;
}

// The pixels of the index-th row (column) as the grid paints them, from its viewport's corner.
template <typename IsVisible, typename SizeOf>
QPair<int, int> spanOf(int index, IsVisible isVisible, SizeOf sizeOf)
{
    // Adds up in twips and converts only the two edges, so rounding does not pile up from row to
    // row. With rows of 300 twips and row 1 not visible, row 2 runs from 300 to 600 before the
    // conversion.
    int start = 0;
    for (int i = 0; i < index; ++i)
        if (isVisible(i)) start += sizeOf(i);
    return {twips::ToPixels(start), twips::ToPixels(start + sizeOf(index))};
}

// Sends the click to the top-level window at the mapped point, so Qt itself decides which widget
// receives it, as with a real mouse. The window must already have been shown, or it has no handle.
void clickAt(QWidget* viewport, QPoint at)
{
    QWindow* window = viewport->window()->windowHandle();
    const QPoint inWindow = viewport->mapTo(viewport->window(), at);
    // The pointer comes from beside the point: a move to where it already is reaches no widget.
    QTest::mouseMove(window, inWindow + QPoint(1, 1));
    QTest::mouseMove(window, inWindow);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    QApplication::processEvents();
}

} // namespace

QByteArray PanelTest::FieldText() const
{
    return testsupport::demoFieldText();
}

// Replaces each occurrence of the text, not just the first. A text that is missing fails the test,
// but the unchanged field is still returned.
QByteArray PanelTest::DemoFieldWith(const QString& before, const QString& after)
{
    QString text = QString::fromUtf8(testsupport::demoFieldText());
    if (!text.contains(before)) ADD_FAILURE() << "the demo field has no " << before.toStdString();
    return text.replace(before, after).toUtf8();
}

void PanelTest::SetUp()
{
    RadioTest::SetUp();
    // Only a field that differs from the demo one is handed to UseField.
    if (FieldText() != testsupport::demoFieldText()) UseField(FieldText());
    OpenNetwork();
    // A message box for which no answer was queued gets OK; a test that wants another answer
    // queues it first.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);

    frm = std::make_unique<frmParameters>();
    platform::OrderedDictionary captions, toolTips;
    vb::Err err;
    ASSERT_TRUE(mdlScreenFunctions::TranslateForm(frm.get(), captions, toolTips, &err));
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlDisplayText(frm.get(), errors))
        << errors.GetString().toStdString();
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors))
        << errors.GetString().toStdString();
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors)) << errors.GetString().toStdString();
    // The standard buttons of the dialogs take their pictures from this list.
    ASSERT_TRUE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));

    installedOperations =
        std::make_unique<testsupport::InstalledSeam<MainWindowOperations>>(&operations.table);
    fillers = std::make_unique<GridFillersFlexGrids>(frm.get());
    installedFillers = std::make_unique<testsupport::InstalledSeam<GridFillers>>(fillers.get());
    portDisplay = std::make_unique<MainWindowPortDisplay>(frm.get());
    installedPort = std::make_unique<testsupport::InstalledSeam<MainWindowPort>>(portDisplay.get());
    treeDisplay = std::make_unique<NetworkTreeDisplayMainWindow>(frm.get());
    installedTree = std::make_unique<testsupport::InstalledSeam<NetworkTreeDisplay>>(treeDisplay.get());
    // The main window's reload: the model anew, then its grids and tree.
    reload.action = [this](colErreurs& list) {
        // Each step runs only if the one before it succeeded, so the grids and the tree are never
        // filled from a model that failed to load.
        return LoadModel(list) && mdlScreenFunctions::InitFlexGrids(*mdlFunctions::FlexGrids(), list) &&
               operations.grids.DisplayAllConcentrateurs(frm.get(), list) &&
               operations.grids.DisplayAllRootsNodarras(frm.get(), list);
    };

    QString message;
    ASSERT_TRUE(mdlVyxCom::OpenCom(1, message, 0, 2000, false, errors)) << message.toStdString();
    ASSERT_TRUE(reload.action(errors)) << errors.GetString().toStdString();
    // The load above belongs to the preparation, so the count a test reads starts from 0.
    reload.reloads = 0;
    mdlFunctions::SelectedColor = kSelected;

    frm->show();
    frm->resize(1000, 720);
    // The other modes are hidden so that the update panel is the one shown and its controls can be
    // clicked.
    for (QGroupBox* mode :
         {frm->fraModeNetwork, frm->fraModeStatistics, frm->fraDataManagement, frm->fraTester})
        mode->setVisible(false);
    frm->fraModeUpdate->setVisible(true);
    qint32 vertical = frm->PosVerticalBar(), horizontal = frm->PosHorizontalBar();
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), vertical, horizontal, errors))
        << errors.GetString().toStdString();
    // Mouse events sent to a window that is not yet exposed may be lost, so the helpers rely on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    ASSERT_TRUE(mdlScreenFunctions::InitBtnConcentrateurState(frm.get(), errors));
    QApplication::processEvents();
    // Forgets the messages, radio traffic and errors of the preparation; a test then sees only
    // what it caused itself.
    ClearPrompts();
    link->exchanges.clear();
    link->requests.clear();
    errorWindow.shown.clear();
}

// Also runs when SetUp stopped half way, which is harmless for the pointers, as resetting an empty
// one does nothing. Each installed seam is removed before the object it refers to is destroyed,
// and that order must be kept.
void PanelTest::TearDown()
{
    mdlGlobalVars::ResetState();
    // A global pointer that would otherwise carry over into the next test.
    mdlFunctions::ActiveNode = nullptr;
    installedTree.reset();
    treeDisplay.reset();
    frm.reset();
    installedPort.reset();
    portDisplay.reset();
    installedFillers.reset();
    fillers.reset();
    installedOperations.reset();
    mdlVyxCom::CloseCom();
    mdlButtonImages::ButtonImageList().Clear();
    RadioTest::TearDown();
}

// Returns null for an address the model does not hold.
std::shared_ptr<clsConcentrateur> PanelTest::Concentrator(const QString& address)
{
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        if (concentrator->strAdresseRadio() == address) return concentrator;
    return nullptr;
}

// Column 2 holds the id as text. The search starts below the fixed header rows and gives -1 when
// the id is not listed.
int PanelTest::RowOfId(platform::FlexGrid* grid, qint32 id)
{
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, 2) == QString::number(id)) return row;
    return -1;
}

void PanelTest::ClickRowOf(platform::FlexGrid* grid, qint32 id)
{
    const int row = RowOfId(grid, id);
    const int col = columnOf(grid, "EQP_NOM");
    ASSERT_GE(row, 0) << id << " is listed";
    ASSERT_GE(col, 0);
    const auto x = spanOf(
        col, [grid](int c) { return grid->ColIsVisible(c); }, [grid](int c) { return grid->ColWidth(c); });
    const auto y = spanOf(
        row, [grid](int r) { return grid->RowIsVisible(r); }, [grid](int r) { return grid->RowHeight(r); });
    // Clicks the middle of the cell, away from the borders: a cell from 100 to 180 pixels is hit
    // at 140.
    clickAt(grid->viewport(), QPoint((x.first + x.second) / 2, (y.first + y.second) / 2));
}

bool PanelTest::RowSelectedIn(platform::FlexGrid* grid, qint32 id)
{
    const int row = RowOfId(grid, id);
    if (row < 0) return false;
    // The grid reports the colour of its current cell only, so the current cell is moved to the
    // row and put back afterwards. Otherwise asking would change the grid's state.
    const int savedRow = grid->Row(), savedCol = grid->Col();
    grid->SetRow(row);
    grid->SetCol(3);
    const bool selected = grid->CellBackColor() != 0;
    grid->SetRow(savedRow);
    grid->SetCol(savedCol);
    return selected;
}

// A button that is missing, hidden or disabled gives false instead of a failure, so a test can
// decide whether that is what it expects.
bool PanelTest::ClickButtonOf(platform::Toolbar* toolbar, const char* key)
{
    platform::ToolbarButton* button = toolbar->Button(QLatin1String(key));
    if (!button || !button->Visible() || !button->Enabled()) return false;
    QWidget* widget = toolbar->widgetForAction(button->Action());
    if (!widget) return false;
    QTest::mouseClick(widget, Qt::LeftButton);
    QApplication::processEvents();
    return true;
}

// A missing button counts as disabled. A hidden one can still count as enabled, unlike in
// ClickButtonOf.
bool PanelTest::ButtonEnabledOf(platform::Toolbar* toolbar, const char* key)
{
    platform::ToolbarButton* button = toolbar->Button(QLatin1String(key));
    return button && button->Enabled();
}

int PanelTest::RowOf(const QString& address) const
{
    const auto concentrator = Concentrator(address);
    return concentrator ? RowOfId(frm->msgConcentrateurs, concentrator->lngEquipementId) : -1;
}

void PanelTest::ClickRow(const QString& address)
{
    const auto concentrator = Concentrator(address);
    ASSERT_NE(concentrator, nullptr) << address.toStdString();
    ClickRowOf(frm->msgConcentrateurs, concentrator->lngEquipementId);
}

// Relies on a click switching the state of its own row only, and clicks just the rows that differ.
// With A and B selected and B and C wanted, it clicks A and C. An address the model does not hold
// is passed over.
void PanelTest::SelectOnly(const QStringList& addresses)
{
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        if (RowSelected(concentrator->strAdresseRadio()) !=
            addresses.contains(concentrator->strAdresseRadio()))
            ClickRow(concentrator->strAdresseRadio());
}

bool PanelTest::RowSelected(const QString& address) const
{
    const auto concentrator = Concentrator(address);
    return concentrator && RowSelectedIn(frm->msgConcentrateurs, concentrator->lngEquipementId);
}

bool PanelTest::ClickButton(const char* key)
{
    return ClickButtonOf(frm->tlbConcentrateurs, key);
}

bool PanelTest::ButtonEnabled(const char* key) const
{
    return ButtonEnabledOf(frm->tlbConcentrateurs, key);
}

// Must be called before the action that opens the window. The driver is copied, so it can outlive
// the caller's own object, but what it captures by reference must still exist when it runs.
void PanelTest::WhenModal(std::function<void(QWidget*)> driver)
{
    testsupport::prompts().answerModal([driver](QWidget* window) {
        driver(window);
        return 0;
    });
}

QStringList PanelTest::Boxes()
{
    return testsupport::prompts().messages();
}

void PanelTest::ClearPrompts()
{
    testsupport::prompts().clear();
}

QString PanelTest::Text(qint32 id)
{
    return mdlResources::GetResString(id);
}

// Puts a fake factory into the global slot and keeps it in the fixture as well; passRunning sets
// what it reports about a pass being under way.
void PanelTest::StartPeriodicPolling(bool passRunning)
{
    pollFactory = std::make_shared<testsupport::FakeObjectFactory>();
    pollFactory->polling = passRunning;
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden) = pollFactory;
}

QVariant PanelTest::StoredEquipment(const QString& address, const char* column)
{
    // The column name becomes part of the SQL, so it has to be a fixed name from the test, while
    // the address is bound. The left join keeps devices without a MODULES_FINAUX row; columns of
    // that table are then NULL.
    return Scalar(QStringLiteral("SELECT ") + QLatin1String(column) +
                      QStringLiteral(" FROM EQUIPEMENTS LEFT JOIN MODULES_FINAUX ON MFX_EQP_ID = EQP_ID "
                                     "WHERE EQP_ADRESSE_RADIO=?"),
                  {Param(adChar, address)});
}

qint32 PanelTest::PathCount(const QString& concentratorAddress)
{
    // Counts the paths that start from the concentrator's id; an unknown address joins nothing and
    // gives 0.
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU INNER JOIN EQUIPEMENTS ON "
                                 "CHR_CCR_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
                  {Param(adChar, concentratorAddress)})
        .toInt();
}

} // namespace dialogstest
