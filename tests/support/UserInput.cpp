/*
 * Turns a cell, tab, tree node or text field into the pixel where it is drawn and sends Qt test
 * events there. Where a target may need scrolling, the scroll is done first and the event queue
 * run, so that the position is taken from the settled layout. The clicks on cells, tabs and nodes
 * run the queue once more, so the caller sees their queued effects.
 */
#include "UserInput.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

namespace testsupport {

void clickCell(platform::FlexGrid* grid, int row, int col, bool twice)
{
    if (!grid->ColIsVisible(col)) {
        grid->SetLeftCol(col);
        QApplication::processEvents();
    }
    // Sums the sizes in twips and converts once, so rounding does not add up over the columns.
    // With two visible columns of 1000 before a column of 600, x is 2000 + 300 = 2300. Columns and
    // rows that are not visible take no space. Rows are not scrolled, so the row must already be
    // in view.
    int x = 0, y = 0;
    for (int c = 0; c < col; ++c)
        if (grid->ColIsVisible(c)) x += grid->ColWidth(c);
    for (int r = 0; r < row; ++r)
        if (grid->RowIsVisible(r)) y += grid->RowHeight(r);
    const QPoint at(twips::ToPixels(x + grid->ColWidth(col) / 2),
                    twips::ToPixels(y + grid->RowHeight(row) / 2));
    QWindow* window = grid->window()->windowHandle();
    const QPoint inWindow = grid->viewport()->mapTo(grid->window(), at);
    // The first move goes one pixel aside, so the second is a real change of position even if the
    // mouse already rested on the cell.
    QTest::mouseMove(window, inWindow + QPoint(1, 1));
    QTest::mouseMove(window, inWindow);
    if (twice)
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    else
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    QApplication::processEvents();
}

void clickTab(QTabBar* tabs, int index)
{
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    QApplication::processEvents();
}

void clickTab(QTabWidget* tabs, int index)
{
    clickTab(tabs->tabBar(), index);
}

void clickNode(const platform::TreeNode& node)
{
    QTreeWidgetItem* item = node.Item();
    if (!item || !item->treeWidget()) return;
    QTreeWidget* tree = item->treeWidget();
    // An item below a collapsed parent has no rectangle to click, so the whole chain up to the top
    // level is opened before scrolling.
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree->scrollToItem(item);
    QApplication::processEvents();
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseMove(tree->viewport(), at);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

void retype(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    // Selected after the click, because a click sets the cursor and drops a selection. The
    // separate Delete matters for an empty text, which types no key and must still clear the
    // field.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace testsupport
