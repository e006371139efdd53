#pragma once
// The column chooser: shows, hides and orders the movable columns of one grid (those after its
// fixed columns and EQP_ID). On OK it moves every cell of every row to its column's new place,
// gives the descriptor's columns their new positions and records the new order in the
// descriptor's column-order dictionary, so that later fills put each value under its own header;
// then it numbers the rows again and marks the saved rows. Cancel changes nothing. The order lives
// as long as the descriptor. The window, once made, stays with the grid's own window, hidden
// between openings; an opening after a language change shows the new language's texts.
#include "platform/OrderedDictionary.h"
#include "platform/VbError.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class QListWidget;
class QPushButton;
class clsFlexGrid;

namespace platform {
class FlexGrid;
}

class frmFlexGridColumns : public QDialog
{
    Q_OBJECT

public:
    explicit frmFlexGridColumns(QWidget* parent = nullptr);
    ~frmFlexGridColumns() override;

    // Saves the grid's selection, lists its movable columns and shows the window modally; returns
    // once it is closed. False (err set) when the grid or its descriptor cannot be read.
    static bool Display(platform::FlexGrid* grid, vb::Err* err = nullptr);
    // The window Display shows for the grid: the one its own window keeps, made on first use.
    static frmFlexGridColumns* KeptFor(platform::FlexGrid* grid);

    // One entry per movable column: its header, ticked while the column is shown; the item data
    // (Qt::UserRole) is the grid column the entry had when the window opened.
    QListWidget* lstColumnHeaders;
    QPushButton* cmdMoveUp;
    QPushButton* cmdMoveDown;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    bool Fill(platform::FlexGrid* grid, vb::Err* err);
    void translate();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void exchangeEntries(int from, int to);
    bool apply(vb::Err& err);

    QPointer<platform::FlexGrid> m_grid;
    std::shared_ptr<clsFlexGrid> m_descriptor;
    int m_firstCol = 0;
    // Per movable grid column as the window opened: the database column shown there, its width.
    QStringList m_columnNames;
    QList<int> m_widths;
    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
    bool m_translated = false;
    qint32 m_languageID = 0; // the language of the texts shown
};
