#pragma once
// The flex grid of every list: a widget of our own over FlexGridModel, with the fixed rows and
// columns frozen at the top and left while the others scroll. Sizes and positions are in twips,
// colours COLORREF values (0x00BBGGRR). The current cell (Row, Col) and the range a click or drag
// reaches (RowSel, ColSel) are plain state: the grid draws no highlight and no focus mark of its
// own, so the program's own cell colours are the only marks a user sees. A row or column outside
// the grid is error 381 and changes nothing.
#include "platform/VbError.h"

#include <QAbstractScrollArea>
#include <QStringList>

#include <memory>

class QPixmap;

namespace platform {

class DoubleClickWatch;
class FlexGridModel;

class FlexGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int Rows() const;
    int Cols() const;
    int FixedRows() const;
    int FixedCols() const;
    bool SetRows(int count, vb::Err* err = nullptr); // at least 1 and FixedRows, else 380
    bool SetCols(int count, vb::Err* err = nullptr);
    bool SetFixedRows(int count, vb::Err* err = nullptr); // 0 to Rows, else 380
    bool SetFixedCols(int count, vb::Err* err = nullptr);

    // Setting Row (Col) also sets RowSel (ColSel) to it, so that the range is the cell alone
    // until RowSel (ColSel) is set after it.
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    bool SetRow(int row, vb::Err* err = nullptr);
    bool SetCol(int col, vb::Err* err = nullptr);
    bool SetRowSel(int row, vb::Err* err = nullptr);
    bool SetColSel(int col, vb::Err* err = nullptr);

    // The first scrollable row (column) shown after the fixed ones. Setting it scrolls as far as
    // the grid can: never past the place where the last row (column) is fully shown.
    int TopRow() const;
    int LeftCol() const;
    bool SetTopRow(int row, vb::Err* err = nullptr);
    bool SetLeftCol(int col, vb::Err* err = nullptr);
    // Whether the row (column) is shown, even in part, at the current scroll position: fixed
    // rows always, scrollable rows from TopRow on as far as the grid reaches; a hidden row
    // (height 0) never.
    bool RowIsVisible(int row, vb::Err* err = nullptr) const;
    bool ColIsVisible(int col, vb::Err* err = nullptr) const;

    // The current cell.
    QString Text() const;
    void SetText(const QString& text);
    quint32 CellBackColor() const; // 0: the grid's own background
    void SetCellBackColor(quint32 colour);
    // FlexGridModel::BackColoredCells: the column's cells with a back colour of their own.
    int BackColoredCells(int col) const;
    quint32 CellForeColor() const; // 0: the grid's own text colour
    void SetCellForeColor(quint32 colour);
    bool CellFontBold() const;
    void SetCellFontBold(bool bold);
    // The current cell's picture (an image list's), null for none.
    std::shared_ptr<const QPixmap> CellPicture() const;
    void SetCellPicture(std::shared_ptr<const QPixmap> picture);

    QString TextMatrix(int row, int col, vb::Err* err = nullptr) const;
    bool SetTextMatrix(int row, int col, const QString& text, vb::Err* err = nullptr);
    // In twips; -1 sets the default size, a row of height 0 is hidden.
    int ColWidth(int col, vb::Err* err = nullptr) const;
    bool SetColWidth(int col, int twips, vb::Err* err = nullptr);
    int RowHeight(int row, vb::Err* err = nullptr) const;
    bool SetRowHeight(int row, int twips, vb::Err* err = nullptr);
    // 0 to 9 (FlexGridModel::Alignment): 1 left-centre, 7 right-centre, 9 general.
    int ColAlignment(int col, vb::Err* err = nullptr) const;
    bool SetColAlignment(int col, int alignment, vb::Err* err = nullptr);
    qint32 ColData(int col, vb::Err* err = nullptr) const;
    bool SetColData(int col, qint32 data, vb::Err* err = nullptr);
    // A data word of each row, 0 for a new row; it moves with its row in a sort.
    qint32 RowData(int row, vb::Err* err = nullptr) const;
    bool SetRowData(int row, qint32 data, vb::Err* err = nullptr);

    // Sorts the data rows by the column Col: 3 and 4 numeric, 5 and 6 text ignoring case,
    // ascending and descending; 0 sorts nothing, any other code is error 380. The fixed rows
    // stay; each row moves whole (texts, colours, bold, height). Row and Col keep their numbers.
    bool SetSort(int code, vb::Err* err = nullptr);
    // Column c shows the cells that column sources[c] showed, in every row; widths, alignments
    // and data words stay with their columns. Error 380 unless sources names each column once.
    bool MoveCols(const QList<int>& sources, vb::Err* err = nullptr);
    // Appends a row of tab-separated texts, column 0 first.
    void AddItem(const QString& item);
    // AddItem of the texts joined with tabs.
    void AddRow(const QStringList& cells);
    // FlexGridModel::Generation: a stamp of the column's texts in their rows.
    quint64 Generation(int col) const;

    // False suspends drawing until it is set True again.
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool redraw);
    // The colours of a built-in highlight, kept as set; this grid draws none.
    quint32 BackColorSel() const { return m_backColorSel; }
    void SetBackColorSel(quint32 colour) { m_backColorSel = colour; }
    quint32 ForeColorSel() const { return m_foreColorSel; }
    void SetForeColorSel(quint32 colour) { m_foreColorSel = colour; }
    bool Visible() const;
    void SetVisible(bool visible);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);

signals:
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips from the
    // grid's top-left corner inside its border. MouseMove carries the buttons held down.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    // Any button released over the grid, before the Click a left release may give.
    void MouseUp(int button, int shift, float x, float y);
    // A left click (after its release) and a left double click; the second press of a double
    // click gives no MouseDown and no Click, as on the original platform.
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Band
    {
        int index;
        int start; // twips from the top (left) of the viewport
        int size;
    };
    // The rows and columns on screen, worked out again only after a change of layout, scroll
    // position or viewport size: the visibility tests ask for them once a row or column.
    const QList<Band>& shownRows() const;
    const QList<Band>& shownCols() const;
    void workOutShown() const;
    int maxTopRow() const;
    int maxLeftCol() const;
    bool cellAt(const QPoint& pixel, int& row, int& col) const;
    void cellsChanged();
    void cellChanged(int row, int col);
    void layoutChanged();
    void syncScrollBars();
    void scrolled();
    enum class MouseKind { Down, Move, Up };
    void emitMouse(MouseKind kind, const QMouseEvent* event);

    std::unique_ptr<FlexGridModel> m_model;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    int m_topRow = 1;
    int m_leftCol = 1;
    bool m_redraw = true;
    bool m_layoutPending = true; // a layout change not yet shown (drawing off or hidden)
    bool m_cellsPending = false; // the same for a change of cells
    bool m_syncing = false;
    quint32 m_backColorSel;
    quint32 m_foreColorSel;
    // A left press that may still become a Click, and a drag that extends RowSel and ColSel.
    bool m_clickPending = false;
    bool m_selecting = false;
    std::unique_ptr<DoubleClickWatch> m_doubleClick;
    mutable QList<Band> m_shownRows;
    mutable QList<Band> m_shownCols;
    mutable bool m_shownValid = false;
    mutable QSize m_shownViewport;
};

} // namespace platform
