#pragma once
// What a user does in a window, for the tests that act as one: a click or double click on a grid
// cell (its column scrolled into view when it lies beyond the grid's right edge, the mouse moved
// onto the middle of the cell, then pressed and released), a click on a tree node or a tab where
// it is drawn, and a text field typed over.
class QLineEdit;
class QString;
class QTabBar;
class QTabWidget;

namespace platform {
class FlexGrid;
class TreeNode;
} // namespace platform

namespace testsupport {

void clickCell(platform::FlexGrid* grid, int row, int col, bool twice = false);
// The node's parents expanded and the node scrolled into view, then a click on its text.
void clickNode(const platform::TreeNode& node);
// A click on the tab (from 0) where its bar draws it.
void clickTab(QTabBar* tabs, int index);
void clickTab(QTabWidget* tabs, int index);
// A click into the field, its text selected and deleted, then the new text typed key by key.
void retype(QLineEdit* field, const QString& text);
// A click into the field, its text selected, then the text pasted over it with Ctrl+V: a filter that
// judges the whole text sees it arrive at once, as a user's paste makes it.
void paste(QLineEdit* field, const QString& text);

} // namespace testsupport
