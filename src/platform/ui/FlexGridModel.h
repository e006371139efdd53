#pragma once
// The cells behind the flex grid: rows of cells (text, colours of their own, bold font) with a
// height and a data word, columns with a width, an alignment and a data word, and the fixed rows and columns
// at the top and the left. Sizes are in twips; colours are COLORREF values, 0 meaning none of the cell's own.
// A row or column outside the grid is error 381 and changes nothing.
#include "platform/VbError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPixmap;

namespace platform {

struct FlexGridCell
{
    QString text;
    quint32 backColor = 0;
    quint32 foreColor = 0;
    bool bold = false;
    std::shared_ptr<const QPixmap> picture; // drawn centred, under the text
};

class FlexGridModel
{
public:
    // Column alignments 0 to 9: left, centre or right by three, each top, centre or bottom;
    // 9 (general) puts numbers right and other texts left, vertically centred.
    enum Alignment {
        alignLeftTop = 0,
        alignLeftCenter = 1,
        alignRightCenter = 7,
        alignGeneral = 9,
    };
    // The sort codes the grid carries out; 0 sorts nothing. Any other code is error 380.
    enum SortCode {
        sortNone = 0,
        sortNumericAscending = 3,
        sortNumericDescending = 4,
        sortStringNoCaseAscending = 5,
        sortStringNoCaseDescending = 6,
    };

    // Two rows and two columns, one of each fixed, as a new grid has them.
    FlexGridModel(int defaultRowHeight, int defaultColWidth);

    int Rows() const { return int(m_rows.size()); }
    int Cols() const { return int(m_cols.size()); }
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    // At least one row (column) and no fewer than the fixed ones, else error 380. Rows and
    // columns come and go at the end; new ones are empty, with the default size.
    bool SetRows(int count, vb::Err* err);
    bool SetCols(int count, vb::Err* err);
    // From 0 to Rows (Cols), else error 380.
    bool SetFixedRows(int count, vb::Err* err);
    bool SetFixedCols(int count, vb::Err* err);

    bool IsRow(int row) const { return row >= 0 && row < Rows(); }
    bool IsCol(int col) const { return col >= 0 && col < Cols(); }
    bool IsCell(int row, int col) const { return IsRow(row) && IsCol(col); }

    // Null for a cell outside the grid (error 381). A back colour is written through
    // SetBackColor, which keeps the column's count of coloured cells.
    const FlexGridCell* Cell(int row, int col, vb::Err* err) const;
    FlexGridCell* Cell(int row, int col, vb::Err* err);
    bool SetBackColor(int row, int col, quint32 colour, vb::Err* err);
    // How many cells of the column, fixed rows included, have a back colour of their own; each
    // count moves with its column's cells.
    int BackColoredCells(int col) const;

    QString TextMatrix(int row, int col, vb::Err* err) const;
    bool SetTextMatrix(int row, int col, const QString& text, vb::Err* err);

    // -1 gives back the default size; any other negative size is error 380. A row of height 0
    // is hidden.
    int RowHeight(int row, vb::Err* err) const;
    bool SetRowHeight(int row, int twips, vb::Err* err);
    int ColWidth(int col, vb::Err* err) const;
    bool SetColWidth(int col, int twips, vb::Err* err);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    int DefaultColWidth() const { return m_defaultColWidth; }

    int ColAlignment(int col, vb::Err* err) const;
    bool SetColAlignment(int col, int alignment, vb::Err* err); // 0 to 9, else error 380
    qint32 ColData(int col, vb::Err* err) const;
    bool SetColData(int col, qint32 data, vb::Err* err);
    qint32 RowData(int row, vb::Err* err) const;
    bool SetRowData(int row, qint32 data, vb::Err* err);

    // Appends one row whose cells take the tab-separated texts from column 0 on; texts beyond
    // the last column are dropped.
    void AddItem(const QString& item);
    // The same row from its texts as they are, without joining and splitting them; a text
    // holding a tab goes the joined way, splitting as AddItem does.
    void AddRow(const QStringList& cells);

    // Puts the cells of column sources[c] into column c, for every row at once (texts, colours,
    // bold fonts, pictures); the columns' widths, alignments and data words stay where they are.
    // sources must name each column once, else error 380 and nothing moves. The cells do not
    // move in memory: the model keeps which stored column each column shows, as a header view
    // keeps its sections.
    bool MoveCols(const QList<int>& sources, vb::Err* err);

    // Sorts the rows below the fixed ones by the texts of one column; each row moves whole,
    // with its colours, bold cells, height and data word, and rows with equal keys keep their order.
    // Numeric sorts put empty and non-numeric texts before every number (after them when
    // descending).
    bool Sort(int code, int col, vb::Err* err);

    // A stamp of the column's texts in their rows: it changes whenever a text of the column is
    // written anew or a row moves, comes or goes (the columns' own moves keep it), and no two
    // grids share one. What a caller worked out from the column holds while the stamp is the same.
    // 0 for a column outside the grid.
    quint64 Generation(int col) const;

private:
    struct Row
    {
        QList<FlexGridCell> cells;
        int height = 0;
        qint32 data = 0;
    };
    struct Column
    {
        int width = 0;
        int alignment = alignGeneral;
        qint32 data = 0;
    };
    Row newRow() const;
    int stored(int col) const { return m_stored.at(col); }
    void storeInOrder();
    // A new stamp for the stored column's texts, or (-1) for the rows' order and count.
    void textsChanged(int storedCol);
    bool checkRow(int row, vb::Err* err) const;
    bool checkCol(int col, vb::Err* err) const;

    QList<Row> m_rows;
    QList<Column> m_cols;
    // For each column, the place of its cells in every row's cells.
    QList<int> m_stored;
    // The stamps of Generation: the rows' and each stored column's texts'.
    quint64 m_rowsStamp = 0;
    QList<quint64> m_textStamps;
    // For each stored column, its cells with a back colour of their own.
    QList<int> m_coloured;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_defaultRowHeight;
    int m_defaultColWidth;
};

} // namespace platform
