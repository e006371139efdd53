/*
 * Builds the windows that the grid tests act on and drives them with synthetic mouse input. SetUp
 * creates the global collections, two concentrator families and the grid descriptors, and then
 * shows the host window; TearDown removes the window before the collections its handlers work
 * with. A mouse move stores its position in GridMouseX and GridMouseY, so the mouse helpers move
 * the pointer before they press, and that position is current when the click handlers run. Object
 * names tie the parts together: they select the handlers, find a grid in its window and lead
 * columnOf to the grid's descriptor.
 */
#include "GridsFixture.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "grids/mdlFunctionsGridDoubleClick.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <cmath>

namespace gridtest {

namespace {

// The name becomes the grid's object name, so it must match the name of a descriptor for columnOf
// to work.
struct Placed
{
    const char* name;
    int x, y, width, height; // pixels
};

// Two columns of grids. msgFlowMeters is narrower than its columns at 240 twips each; the spare
// width of msgRepeteurs is 122.5 twips a column.
constexpr Placed kGrids[] = {
    {"msgConcentrateurs", 10, 10, 600, 170},
    {"msgRepeteurs", 620, 10, 403, 170},
    {"msgFlowMeters", 10, 190, 380, 170},
    {"msgNodarras", 620, 190, 600, 170},
    {"msgNodarrasAffectes", 10, 370, 600, 170},
    {"msgFlowMetersAffectes", 620, 370, 600, 170},
    {"msgRepeteursAffectes", 10, 550, 600, 170},
    {"msgInfoEquipement", 620, 550, 600, 170},
    {"msgTester", 10, 730, 600, 170},
};

// Mouse events are sent to the top-level window, so a viewport pixel has to be translated by the
// offset of the grid and its frame.
QPoint inWindow(platform::FlexGrid* grid, QPoint at)
{
    return grid->viewport()->mapTo(grid->window(), at);
}

// The handle exists only once the native window has been created, so the window must be shown
// before a mouse helper is used on one of its grids.
QWindow* windowOf(platform::FlexGrid* grid)
{
    return grid->window()->windowHandle();
}

// The pointer comes from beside the point: a move to where it already is reaches no widget.
void moveTo(platform::FlexGrid* grid, QPoint at)
{
    // For a target of (50, 20) the pointer goes to (51, 21) first, so the second move is a real
    // one even when the last click was on the same spot.
    QTest::mouseMove(windowOf(grid), inWindow(grid, at + QPoint(1, 1)));
    QTest::mouseMove(windowOf(grid), inWindow(grid, at));
}

// The start and end pixels of the index-th shown column (row), as the grid paints them.
struct Span
{
    // The value -1 marks a column or row that is not shown; cellPoint checks for it.
    int from = -1;
    int to = -1;
};

// Sizes are summed in twips and only the sums are converted, so rounding does not build up: after
// three columns of 100 twips the next starts at ToPixels(300), not at three times ToPixels(100).
template <typename IsVisible, typename SizeOf> Span spanOf(int index, IsVisible isVisible, SizeOf sizeOf)
{
    if (!isVisible(index)) return {};
    int start = 0;
    for (int i = 0; i < index; ++i)
        if (isVisible(i)) start += sizeOf(i);
    return {twips::ToPixels(start), twips::ToPixels(start + sizeOf(index))};
}

// A family of the concentrator kind recognised by byte 2 of the address.
void addConcentratorFamily(qint32 id, const char* value)
{
    // Parameter ids derive from the family id: family 1 gets 11 and 12, family 2 gets 21 and 22,
    // so the two sets do not collide.
    auto family = mdlFunctions::FamillesConcentrateur()->Add(id, QStringLiteral("F%1").arg(id), QString());
    family->colParams->Add(id * 10 + 1, QStringLiteral("byte"), QStringLiteral("POSOCTET"),
                           QStringLiteral("Entier"), QStringLiteral("2"));
    family->colParams->Add(id * 10 + 2, QStringLiteral("value"), QStringLiteral("VALOCTET"),
                           QStringLiteral("Texte"), QString::fromLatin1(value));
}

} // namespace

void handleAsTheMainWindowDoes(platform::FlexGrid* grid)
{
    // The grid is also the context object of the connections, so Qt drops them when the grid is
    // destroyed.
    QObject::connect(grid, &platform::FlexGrid::MouseMove, grid, [](int, int, float x, float y) {
        // lrint rounds to the nearest whole twip, and by default a half goes to the even
        // neighbour: 122.5 becomes 122.
        mdlFunctions::GridMouseX = qint32(std::lrint(x));
        mdlFunctions::GridMouseY = qint32(std::lrint(y));
    });
    // The name is read once, here, so it must be set before this function is called; a grid named
    // later would get the ordinary Click handler.
    const QString name = grid->objectName();
    if (name == QLatin1String("msgTester")) {
        // The tester selects on the press of the left button and picks its row on the right one.
        QObject::connect(grid, &platform::FlexGrid::MouseDown, grid, [grid](int button, int, float, float) {
            colErreurs errors;
            // Column 2 is made current only after the click routine has succeeded.
            if (button == 1 && mdlFunctions::FlexGridClick(grid, errors)) grid->SetCol(2);
            if (button == 2) mdlFunctions::FlexGridRowClicked(grid, errors);
            // One check serves both buttons, and it looks at the recorded errors rather than at
            // the returned value.
            if (errors.Count() > 0) core::ShowErrors(errors);
        });
    } else if (name != QLatin1String("msgInfoEquipement")) {
        QObject::connect(grid, &platform::FlexGrid::Click, grid, [grid] {
            colErreurs errors;
            if (!mdlFunctions::FlexGridClick(grid, errors)) core::ShowErrors(errors);
        });
    }
    // Connected for every grid passed in, msgInfoEquipement included.
    QObject::connect(grid, &platform::FlexGrid::DblClick, grid, [grid] {
        colErreurs errors;
        if (!mdlFunctions::FlexGridDblClick(grid, errors)) core::ShowErrors(errors);
    });
}

// The grids and the combo box are children of the window, so Qt deletes them with it.
HostWindow::HostWindow()
{
    setObjectName(QStringLiteral("frmParameters"));
    setWindowTitle(QStringLiteral("Grids"));
    for (const Placed& placed : kGrids) {
        auto* grid = new platform::FlexGrid(this);
        // The name comes before handleAsTheMainWindowDoes, which chooses the handlers by it.
        grid->setObjectName(QString::fromLatin1(placed.name));
        grid->setGeometry(placed.x, placed.y, placed.width, placed.height);
        handleAsTheMainWindowDoes(grid);
    }
    cmbEquipmentType = new QComboBox(this);
    cmbEquipmentType->setObjectName(QStringLiteral("cmbEquipmentType"));
    cmbEquipmentType->setGeometry(620, 730, 200, 24);
    // The outermost grids end at x = 1220 and y = 900, so this size leaves 10 pixels around them
    // and no grid is clipped.
    resize(1230, 910);
}

// Returns null when no grid has that name, so a misspelt name shows up as a null pointer in the
// test.
platform::FlexGrid* HostWindow::grid(const char* name) const
{
    return findChild<platform::FlexGrid*>(QString::fromLatin1(name));
}

// The dialog neither shows itself nor lays out its grid; a test does both before it uses the mouse
// on it.
PairingDialog::PairingDialog()
{
    setObjectName(QStringLiteral("frmPairing"));
    msgRepeteursNoAffected = new platform::FlexGrid(this);
    msgRepeteursNoAffected->setObjectName(QStringLiteral("msgRepeteursNoAffected"));
    msgRepeteursNoAffected->setGeometry(10, 10, 600, 170);
    handleAsTheMainWindowDoes(msgRepeteursNoAffected);
    resize(620, 190);
}

// The collections come first because the families and descriptors are stored in them. If an
// assertion fails here, GoogleTest skips the test body but still runs TearDown.
void GridsTest::SetUp()
{
    mdlFunctions::CreateGlobalCollections();
    mdlFunctions::SelectedColor = kSelected;
    addConcentratorFamily(1, "12"); // the PC radio modem
    addConcentratorFamily(2, "14"); // cellular gateways
    colErreurs errors;
    ASSERT_TRUE(mdlCollectionsFunctions::InitFlexGridsCollections(*mdlFunctions::FlexGrids(), errors))
        << errors.GetString().toStdString();
    m_host = std::make_unique<HostWindow>();
    m_host->show();
    // Synthetic mouse input needs a window that is really on screen, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
}

// A failed assertion leaves this helper but not the calling test, which runs on with the failure
// recorded.
void GridsTest::layOut()
{
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitFlexGrids(*mdlFunctions::FlexGrids(), errors))
        << errors.GetString().toStdString();
    // Checked as well as the result, so that an error recorded by a successful call is not missed.
    ASSERT_EQ(errors.Count(), 0);
}

// m_host may still be null if SetUp stopped early, and reset() accepts that. The mouse position is
// global, so it is zeroed to keep one test's last pointer position out of the next.
void GridsTest::TearDown()
{
    m_host.reset();
    mdlFunctions::ReleaseGlobalCollections();
    mdlFunctions::GridMouseX = 0;
    mdlFunctions::GridMouseY = 0;
    QApplication::processEvents();
}

// An unknown grid or column fails the test and gives -1. fill uses the result as a list index, so
// its names must exist in the descriptor.
int GridsTest::columnOf(platform::FlexGrid* grid, const QString& name)
{
    const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
    const auto column = descriptor ? descriptor->colColumns->Item(name) : nullptr;
    EXPECT_NE(column, nullptr) << name.toStdString();
    return column ? column->intPosColumn : -1;
}

void GridsTest::fill(platform::FlexGrid* grid, const QList<RowValues>& rows)
{
    // Cutting the grid down to its fixed rows drops the old data rows and keeps the headings.
    ASSERT_TRUE(grid->SetRows(grid->FixedRows()));
    for (const RowValues& row : rows) {
        // One empty text per grid column, so columns that the row does not name stay blank.
        QStringList image(grid->Cols());
        for (auto it = row.begin(); it != row.end(); ++it)
            image[columnOf(grid, it.key())] = it.value();
        // The cells travel as one text split at tabs, so a value must not contain a tab. With four
        // columns and "x" at position 2 the line is two tabs, x and one tab.
        grid->AddItem(image.join(QLatin1Char('\t')));
    }
    vb::Err err;
    // Runs after the last row is in, so that the numbering covers the whole grid.
    ASSERT_TRUE(mdlFunctions::FlexGridRestoreSelection(grid, false, &err)) << err.description.toStdString();
}

// The id is set before Insert because the collection finds its devices by it. A refused insert,
// such as one for an id already taken, fails the test, yet the object is still returned.
std::shared_ptr<clsConcentrateur> GridsTest::addConcentrateur(qint32 id, const QString& address,
                                                              const QString& name)
{
    auto concentrator = std::make_shared<clsConcentrateur>();
    concentrator->lngEquipementId = id;
    concentrator->setStrAdresseRadio(address);
    concentrator->strNom = name;
    EXPECT_TRUE(mdlFunctions::Concentrateurs()->Insert(concentrator));
    return concentrator;
}

std::shared_ptr<clsRepeteur> GridsTest::addRepeteur(qint32 id, const QString& address, const QString& name)
{
    auto repeater = std::make_shared<clsRepeteur>();
    repeater->lngEquipementId = id;
    repeater->setStrAdresseRadio(address);
    repeater->strNom = name;
    EXPECT_TRUE(mdlFunctions::Repeteurs()->Insert(repeater));
    return repeater;
}

std::shared_ptr<clsModuleFinal> GridsTest::addModule(qint32 id, const QString& address, const QString& name)
{
    auto module = std::make_shared<clsModuleFinal>();
    module->lngEquipementId = id;
    module->setStrAdresseRadio(address);
    module->strNom = name;
    EXPECT_TRUE(mdlFunctions::ModulesFinaux()->Insert(module));
    return module;
}

// The device data sit on the hub's Equipement(), while the role sits on the hub itself. The root
// flag sets both the role and the collection, so the two agree: 1 goes to Nodarras, 0 to
// NodarrasRep.
std::shared_ptr<clsNodarraDB> GridsTest::addHub(qint32 id, const QString& address, const QString& name,
                                                bool root)
{
    auto hub = clsNodarraDB::Create();
    hub->Equipement()->lngEquipementId = id;
    hub->Equipement()->setStrAdresseRadio(address);
    hub->Equipement()->strNom = name;
    hub->intRole = root ? 1 : 0;
    EXPECT_TRUE((root ? mdlFunctions::Nodarras() : mdlFunctions::NodarrasRep())->Insert(hub));
    return hub;
}

QPoint GridsTest::cellPoint(platform::FlexGrid* grid, int row, int col, double fx)
{
    // A column beyond the grid's right edge is scrolled into view first, as the user would.
    if (col >= grid->FixedCols() && !grid->ColIsVisible(col)) {
        grid->SetLeftCol(col);
        QApplication::processEvents();
    }
    // Columns scrolled out on the left are not visible and add nothing, so the sum matches the
    // painted position.
    const Span x = spanOf(
        col, [grid](int c) { return grid->ColIsVisible(c); }, [grid](int c) { return grid->ColWidth(c); });
    const Span y = spanOf(
        row, [grid](int r) { return grid->RowIsVisible(r); }, [grid](int r) { return grid->RowHeight(r); });
    EXPECT_GE(x.from, 0) << "column " << col << " is shown";
    EXPECT_GE(y.from, 0) << "row " << row << " is shown";
    const int px = x.from + qBound(0, int(std::floor((x.to - x.from) * fx)), x.to - x.from - 1);
    return {px, (y.from + y.to) / 2};
}

void GridsTest::click(platform::FlexGrid* grid, QPoint at)
{
    moveTo(grid, at);
    QTest::mouseClick(windowOf(grid), Qt::LeftButton, Qt::NoModifier, inWindow(grid, at));
    // Lets events queued by the click run before the test looks at the grid.
    QApplication::processEvents();
}

void GridsTest::doubleClick(platform::FlexGrid* grid, QPoint at)
{
    moveTo(grid, at);
    QTest::mouseDClick(windowOf(grid), Qt::LeftButton, Qt::NoModifier, inWindow(grid, at));
    QApplication::processEvents();
}

// The pointer jumps to the end in a single move while the button is down, so the grid sees no
// positions in between.
void GridsTest::drag(platform::FlexGrid* grid, QPoint from, QPoint to)
{
    moveTo(grid, from);
    QTest::mousePress(windowOf(grid), Qt::LeftButton, Qt::NoModifier, inWindow(grid, from));
    QTest::mouseMove(windowOf(grid), inWindow(grid, to));
    QTest::mouseRelease(windowOf(grid), Qt::LeftButton, Qt::NoModifier, inWindow(grid, to));
    QApplication::processEvents();
}

// CellBackColor speaks for the current cell, so the current cell is moved to the row and put back
// afterwards; otherwise the check itself would change what the test sees as selected.
bool GridsTest::marked(platform::FlexGrid* grid, int row)
{
    const int savedRow = grid->Row();
    const int savedCol = grid->Col();
    grid->SetRow(row);
    grid->SetCol(3);
    // Zero stands for no colour of its own; any other value counts, not just kSelected.
    const bool result = grid->CellBackColor() != 0;
    grid->SetRow(savedRow);
    grid->SetCol(savedCol);
    return result;
}

// Scans from kFirstDataRow, whereas columnTexts and fill go by the grid's own FixedRows().
QList<int> GridsTest::markedRows(platform::FlexGrid* grid)
{
    QList<int> rows;
    for (int r = kFirstDataRow; r < grid->Rows(); ++r)
        if (marked(grid, r)) rows.append(r);
    return rows;
}

QStringList GridsTest::columnTexts(platform::FlexGrid* grid, int col)
{
    QStringList texts;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        texts.append(grid->TextMatrix(r, col));
    return texts;
}

// Pending events are handled first so that the picture shows the latest state. The name is part of
// the file name, so a second shot with the same name replaces the first.
QImage GridsTest::shot(QWidget& widget, const QString& name)
{
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/grids-") + name +
               QStringLiteral(".png"));
    return image;
}

} // namespace gridtest
