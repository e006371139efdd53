/*
 * Shows a table of cells held by a FlexGridModel, with fixed rows and columns that stay put while
 * the rest scrolls. Setters hand a change to the model, then report it through layoutChanged when
 * places may move, or through cellsChanged or cellChanged when only contents do. Those put the
 * work off while the drawing is off or the grid is not visible, and SetRedraw or showEvent makes
 * up for it. Painting and mouse hits read the same cached bands of shown rows and columns,
 * measured in twips and turned into pixels only at the end.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/ColorRef.h"
#include "platform/ui/Twips.h"

#include "platform/Vb.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/VbMouse.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

using colorref::ToQColor;
using twips::kTwipsPerPixel;
using twips::ToPixels;

// The grid's own colours, those of a new grid on the original platform.
constexpr quint32 kBackColor = 0xFFFFFF;
constexpr quint32 kForeColor = 0x000000;
constexpr quint32 kBackColorFixed = 0xD8D8D8;
constexpr quint32 kBackColorBkg = 0x808080;
constexpr quint32 kGridColor = 0xC0C0C0;
constexpr quint32 kGridColorFixed = 0x808080;
// The system's highlight colours, the defaults of BackColorSel and ForeColorSel.
constexpr quint32 kSystemHighlight = 0x8000000D;
constexpr quint32 kSystemHighlightText = 0x8000000E;
// The default column width, and the room a row needs above and below its text.
constexpr int kDefaultColWidth = 960;
constexpr int kRowPadding = 3;
constexpr int kTextMargin = 2;

// One entry for each alignment number, used as the index: 7 is right and vertically centred.
struct AlignmentFlags
{
    Qt::Alignment horizontal;
    Qt::Alignment vertical;
};

// Alignments 0 to 8; 9 (general) is decided by the text.
constexpr AlignmentFlags kAlignments[] = {
    {Qt::AlignLeft, Qt::AlignTop},        {Qt::AlignLeft, Qt::AlignVCenter},
    {Qt::AlignLeft, Qt::AlignBottom},     {Qt::AlignHCenter, Qt::AlignTop},
    {Qt::AlignHCenter, Qt::AlignVCenter}, {Qt::AlignHCenter, Qt::AlignBottom},
    {Qt::AlignRight, Qt::AlignTop},       {Qt::AlignRight, Qt::AlignVCenter},
    {Qt::AlignRight, Qt::AlignBottom},
};

Qt::Alignment alignmentFlags(int alignment, const QString& text)
{
    // Any number outside 0 to 8, not just 9, falls through to the general rule: text that converts
    // to a number goes right, other text left.
    if (alignment >= 0 && alignment < int(std::size(kAlignments)))
        return kAlignments[alignment].horizontal | kAlignments[alignment].vertical;
    double number = 0;
    const bool numeric = vb::CDbl(QVariant(text), number, nullptr);
    return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Returns false so that a caller can report and refuse in one statement; err may be null when only
// the result matters.
bool flexGridFail(vb::Err* err, int number)
{
    if (err) err->raise(number);
    return false;
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QAbstractScrollArea(parent), m_backColorSel(kSystemHighlight), m_foreColorSel(kSystemHighlightText)
{
    // Font height plus padding on both sides: a font 14 pixels high gives rows of 20 pixels,
    // stored in twips.
    const int rowHeight = (fontMetrics().height() + 2 * kRowPadding) * kTwipsPerPixel;
    m_model = std::make_unique<FlexGridModel>(rowHeight, kDefaultColWidth);
    m_doubleClick = std::make_unique<DoubleClickWatch>();
    // Without tracking, Qt sends moves only while a button is down, and MouseMove would be silent
    // otherwise.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
}

// Defined here because unique_ptr needs the complete types of the model and the double-click watch
// to delete them.
FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const
{
    return m_model->Rows();
}

int FlexGrid::Cols() const
{
    return m_model->Cols();
}

int FlexGrid::FixedRows() const
{
    return m_model->FixedRows();
}

int FlexGrid::FixedCols() const
{
    return m_model->FixedCols();
}

bool FlexGrid::SetRows(int count, vb::Err* err)
{
    if (!m_model->SetRows(count, err)) return false;
    // Runs only once the model has accepted the count. Shrinking to 4 rows with row 8 current
    // makes row 3 current; growing leaves the row alone.
    m_row = std::min(m_row, count - 1);
    m_rowSel = std::min(m_rowSel, count - 1);
    layoutChanged();
    return true;
}

bool FlexGrid::SetCols(int count, vb::Err* err)
{
    if (!m_model->SetCols(count, err)) return false;
    m_col = std::min(m_col, count - 1);
    m_colSel = std::min(m_colSel, count - 1);
    layoutChanged();
    return true;
}

// A grid not scrolled stays so: its first scrollable row (column) follows the fixed count.
bool FlexGrid::SetFixedRows(int count, vb::Err* err)
{
    // Read before the change, as FixedRows() gives the new count afterwards.
    const int before = FixedRows();
    if (!m_model->SetFixedRows(count, err)) return false;
    if (m_topRow == before) m_topRow = count;
    layoutChanged();
    return true;
}

bool FlexGrid::SetFixedCols(int count, vb::Err* err)
{
    const int before = FixedCols();
    if (!m_model->SetFixedCols(count, err)) return false;
    if (m_leftCol == before) m_leftCol = count;
    layoutChanged();
    return true;
}

bool FlexGrid::SetRow(int row, vb::Err* err)
{
    if (!m_model->IsRow(row)) return flexGridFail(err, vb::errInvalidPropertyIndex);
    // Collapses the range to this row, so a caller that wants a range sets the row first and
    // RowSel after it.
    m_row = m_rowSel = row;
    return true;
}

bool FlexGrid::SetCol(int col, vb::Err* err)
{
    if (!m_model->IsCol(col)) return flexGridFail(err, vb::errInvalidPropertyIndex);
    m_col = m_colSel = col;
    return true;
}

bool FlexGrid::SetRowSel(int row, vb::Err* err)
{
    if (!m_model->IsRow(row)) return flexGridFail(err, vb::errInvalidPropertyIndex);
    m_rowSel = row;
    return true;
}

bool FlexGrid::SetColSel(int col, vb::Err* err)
{
    if (!m_model->IsCol(col)) return flexGridFail(err, vb::errInvalidPropertyIndex);
    m_colSel = col;
    return true;
}

// The smallest top row from which the remaining rows fit below the fixed ones.
int FlexGrid::maxTopRow() const
{
    const int fixed = FixedRows();
    int fixedHeight = 0;
    for (int r = 0; r < fixed; ++r)
        fixedHeight += m_model->RowHeight(r, nullptr);
    const int room = viewport()->height() * kTwipsPerPixel - fixedHeight;
    int top = -1;
    int used = 0;
    // Walks up from the last row while the rows still fit. With room for 100 and last rows of 40
    // each, two fit (80) and a third would need 120, so the top row is the last but one.
    for (int r = Rows() - 1; r >= fixed; --r) {
        const int h = m_model->RowHeight(r, nullptr);
        // Hidden rows take no room and are never chosen as the top row.
        if (h == 0) continue;
        // The first row found is accepted even when it is taller than the room, so the end of the
        // grid can still be reached in a very low viewport.
        if (top >= 0 && used + h > room) break;
        used += h;
        top = r;
    }
    // With every scrollable row hidden, or none there, the answer is the fixed count.
    return top < 0 ? fixed : top;
}

// The same walk as maxTopRow, over column widths and the viewport's width.
int FlexGrid::maxLeftCol() const
{
    const int fixed = FixedCols();
    int fixedWidth = 0;
    for (int c = 0; c < fixed; ++c)
        fixedWidth += m_model->ColWidth(c, nullptr);
    const int room = viewport()->width() * kTwipsPerPixel - fixedWidth;
    int left = -1;
    int used = 0;
    for (int c = Cols() - 1; c >= fixed; --c) {
        const int w = m_model->ColWidth(c, nullptr);
        if (w == 0) continue;
        if (left >= 0 && used + w > room) break;
        used += w;
        left = c;
    }
    return left < 0 ? fixed : left;
}

int FlexGrid::TopRow() const
{
    // The stored row can be out of reach while layout work is put off, so it is limited on each
    // read: with one fixed row and a largest top row of 6, a stored 9 reads as 6. std::clamp needs
    // an upper bound not below the lower one.
    return std::clamp(m_topRow, FixedRows(), std::max(FixedRows(), maxTopRow()));
}

int FlexGrid::LeftCol() const
{
    return std::clamp(m_leftCol, FixedCols(), std::max(FixedCols(), maxLeftCol()));
}

bool FlexGrid::SetTopRow(int row, vb::Err* err)
{
    if (!m_model->IsRow(row)) return flexGridFail(err, vb::errInvalidPropertyIndex);
    if (row == m_topRow) return true;
    // Any existing row is taken, even a fixed one or one too far down; layoutChanged or TopRow
    // then brings it within reach.
    m_topRow = row;
    layoutChanged();
    return true;
}

bool FlexGrid::SetLeftCol(int col, vb::Err* err)
{
    if (!m_model->IsCol(col)) return flexGridFail(err, vb::errInvalidPropertyIndex);
    if (col == m_leftCol) return true;
    m_leftCol = col;
    layoutChanged();
    return true;
}

// The rows and columns on screen, fixed ones first, each with its place in twips; hidden rows and
// columns are left out.
void FlexGrid::workOutShown() const
{
    const QSize viewportSize = viewport()->size();
    // layoutChanged and scrolled clear the flag. The size is compared as well, so a viewport that
    // has changed size never gets the old bands.
    if (m_shownValid && viewportSize == m_shownViewport) return;
    auto bandsOf = [](int fixed, int first, int count, int limit, auto sizeOf) {
        QList<Band> bands;
        int at = 0;
        auto add = [&](int i) {
            const int size = sizeOf(i);
            // A hidden row or column gets no band, so the indexes in the list can have gaps.
            if (size > 0) bands.append({i, at, size});
            at += size;
        };
        // Both loops share the running position, so the scrolled part starts right where the fixed
        // part ends. With one fixed row, top row 5 and heights of 300, the bands are row 0 at 0,
        // row 5 at 300 and row 6 at 600. The last band may reach past the limit and is then partly
        // cut off.
        for (int i = 0; i < fixed && at < limit; ++i)
            add(i);
        for (int i = first; i < count && at < limit; ++i)
            add(i);
        return bands;
    };
    m_shownRows = bandsOf(FixedRows(), TopRow(), Rows(), viewportSize.height() * kTwipsPerPixel,
                          [this](int r) { return m_model->RowHeight(r, nullptr); });
    m_shownCols = bandsOf(FixedCols(), LeftCol(), Cols(), viewportSize.width() * kTwipsPerPixel,
                          [this](int c) { return m_model->ColWidth(c, nullptr); });
    m_shownViewport = viewportSize;
    m_shownValid = true;
}

const QList<FlexGrid::Band>& FlexGrid::shownRows() const
{
    workOutShown();
    return m_shownRows;
}

const QList<FlexGrid::Band>& FlexGrid::shownCols() const
{
    workOutShown();
    return m_shownCols;
}

// A row that is only partly on screen counts as visible. False also stands for a bad index, which
// only err tells apart.
bool FlexGrid::RowIsVisible(int row, vb::Err* err) const
{
    if (!m_model->IsRow(row)) return flexGridFail(err, vb::errInvalidPropertyIndex);
    const QList<Band> bands = shownRows();
    return std::any_of(bands.begin(), bands.end(), [row](const Band& b) { return b.index == row; });
}

bool FlexGrid::ColIsVisible(int col, vb::Err* err) const
{
    if (!m_model->IsCol(col)) return flexGridFail(err, vb::errInvalidPropertyIndex);
    const QList<Band> bands = shownCols();
    return std::any_of(bands.begin(), bands.end(), [col](const Band& b) { return b.index == col; });
}

QString FlexGrid::Text() const
{
    return m_model->TextMatrix(m_row, m_col, nullptr);
}

void FlexGrid::SetText(const QString& text)
{
    m_model->SetTextMatrix(m_row, m_col, text, nullptr);
    cellsChanged();
}

// The current cell has to exist, as the model's pointer is used untested. SetRow and SetCol check
// the index, and SetRows and SetCols pull it back when the grid shrinks.
quint32 FlexGrid::CellBackColor() const
{
    return m_model->Cell(m_row, m_col, nullptr)->backColor;
}

void FlexGrid::SetCellBackColor(quint32 colour)
{
    // Setting the colour a cell already has costs no repaint, which matters to a pass that marks
    // many cells.
    if (CellBackColor() == colour) return;
    // Goes through the model's own setter, unlike the other cell properties here, which are
    // written straight into the cell; the model also answers BackColoredCells.
    m_model->SetBackColor(m_row, m_col, colour, nullptr);
    cellChanged(m_row, m_col);
}

int FlexGrid::BackColoredCells(int col) const
{
    return m_model->BackColoredCells(col);
}

quint32 FlexGrid::CellForeColor() const
{
    return m_model->Cell(m_row, m_col, nullptr)->foreColor;
}

void FlexGrid::SetCellForeColor(quint32 colour)
{
    m_model->Cell(m_row, m_col, nullptr)->foreColor = colour;
    cellsChanged();
}

bool FlexGrid::CellFontBold() const
{
    return m_model->Cell(m_row, m_col, nullptr)->bold;
}

void FlexGrid::SetCellFontBold(bool bold)
{
    m_model->Cell(m_row, m_col, nullptr)->bold = bold;
    cellsChanged();
}

std::shared_ptr<const QPixmap> FlexGrid::CellPicture() const
{
    return m_model->Cell(m_row, m_col, nullptr)->picture;
}

// The pixmap is shared, so many cells can show one picture without copies; a null pointer leaves
// the cell without one.
void FlexGrid::SetCellPicture(std::shared_ptr<const QPixmap> picture)
{
    m_model->Cell(m_row, m_col, nullptr)->picture = std::move(picture);
    cellsChanged();
}

QString FlexGrid::TextMatrix(int row, int col, vb::Err* err) const
{
    return m_model->TextMatrix(row, col, err);
}

bool FlexGrid::SetTextMatrix(int row, int col, const QString& text, vb::Err* err)
{
    if (!m_model->SetTextMatrix(row, col, text, err)) return false;
    cellsChanged();
    return true;
}

int FlexGrid::ColWidth(int col, vb::Err* err) const
{
    return m_model->ColWidth(col, err);
}

bool FlexGrid::SetColWidth(int col, int twips, vb::Err* err)
{
    const int before = m_model->ColWidth(col, nullptr);
    if (!m_model->SetColWidth(col, twips, err)) return false;
    // Compares what the model holds before and after, not the argument, so the layout is redone
    // only when the stored width really changed.
    if (m_model->ColWidth(col, nullptr) != before) layoutChanged();
    return true;
}

int FlexGrid::RowHeight(int row, vb::Err* err) const
{
    return m_model->RowHeight(row, err);
}

bool FlexGrid::SetRowHeight(int row, int twips, vb::Err* err)
{
    if (!m_model->SetRowHeight(row, twips, err)) return false;
    layoutChanged();
    return true;
}

int FlexGrid::ColAlignment(int col, vb::Err* err) const
{
    return m_model->ColAlignment(col, err);
}

bool FlexGrid::SetColAlignment(int col, int alignment, vb::Err* err)
{
    const int before = m_model->ColAlignment(col, nullptr);
    if (!m_model->SetColAlignment(col, alignment, err)) return false;
    if (alignment != before) cellsChanged();
    return true;
}

qint32 FlexGrid::ColData(int col, vb::Err* err) const
{
    return m_model->ColData(col, err);
}

bool FlexGrid::SetColData(int col, qint32 data, vb::Err* err)
{
    return m_model->SetColData(col, data, err);
}

qint32 FlexGrid::RowData(int row, vb::Err* err) const
{
    return m_model->RowData(row, err);
}

bool FlexGrid::SetRowData(int row, qint32 data, vb::Err* err)
{
    return m_model->SetRowData(row, data, err);
}

bool FlexGrid::SetSort(int code, vb::Err* err)
{
    // The current column is passed as the key, so it has to be set before the sort.
    if (!m_model->Sort(code, m_col, err)) return false;
    layoutChanged();
    return true;
}

bool FlexGrid::MoveCols(const QList<int>& sources, vb::Err* err)
{
    if (!m_model->MoveCols(sources, err)) return false;
    cellsChanged();
    return true;
}

void FlexGrid::AddItem(const QString& item)
{
    m_model->AddItem(item);
    layoutChanged();
}

void FlexGrid::AddRow(const QStringList& cells)
{
    m_model->AddRow(cells);
    layoutChanged();
}

quint64 FlexGrid::Generation(int col) const
{
    return m_model->Generation(col);
}

// Switched on again, the grid places its scroll bars only when its layout changed while off: a
// pass that marks rows one at a time, switching the drawing off around each, does not walk every
// row for the scroll bars at each one.
void FlexGrid::SetRedraw(bool redraw)
{
    m_redraw = redraw;
    if (!redraw) return;
    // The layout goes first because its repaint covers changed cells too. On a grid that is still
    // not visible, both calls just set their flag again and showEvent finishes the work.
    if (m_layoutPending)
        layoutChanged();
    else if (m_cellsPending)
        cellsChanged();
}

bool FlexGrid::Visible() const
{
    // Tells the grid's own setting: it can be true while the parent window is not on screen, where
    // isVisible() is false.
    return !isHidden();
}

void FlexGrid::SetVisible(bool visible)
{
    setVisible(visible);
}

QString FlexGrid::ToolTipText() const
{
    return toolTip();
}

void FlexGrid::SetToolTipText(const QString& text)
{
    setToolTip(text);
}

// Cells changed while the drawing is off are drawn, all at once, when it is switched on again.
void FlexGrid::cellsChanged()
{
    // Also clears the flag when drawing is possible, as the whole viewport is then repainted.
    m_cellsPending = !m_redraw || !isVisible();
    if (!m_cellsPending) viewport()->update();
}

// Only the cell's own place is drawn again, and nothing when it is off screen.
void FlexGrid::cellChanged(int row, int col)
{
    // Returns before the bands are asked for, so marking cells with the drawing off does not work
    // them out.
    if (!m_redraw || !isVisible()) {
        m_cellsPending = true;
        return;
    }
    // The bands lie in index order: the fixed ones, then the scrolled ones from the first shown.
    const auto place = [](const QList<Band>& bands, int index) {
        // A binary search works because the first scrolled index is never below the fixed count.
        // It finds the first band not before the index, which may be a later one when the row is
        // hidden or scrolled away, hence the test for equality.
        const auto at = std::lower_bound(bands.begin(), bands.end(), index,
                                         [](const Band& b, int i) { return b.index < i; });
        // An empty span, which the check before the update turns into no repaint.
        if (at == bands.end() || at->index != index) return std::make_pair(0, 0);
        // Both edges are converted, as paintEvent does it, so the region matches the painted cell
        // to the pixel.
        return std::make_pair(ToPixels(at->start), ToPixels(at->start + at->size));
    };
    const auto [top, bottom] = place(shownRows(), row);
    const auto [left, right] = place(shownCols(), col);
    if (bottom > top && right > left) viewport()->update(QRect(left, top, right - left, bottom - top));
}

// While the grid is drawn, keeps the scroll position where the grid can show it and brings the
// scroll bars and the picture up to date. Hidden or not drawn, that waits for the next drawing
// (TopRow and LeftCol are kept within reach when read meanwhile), so that a pass over every row
// of a large grid, one row height at a time, does not walk the rows again at each step.
void FlexGrid::layoutChanged()
{
    // Cleared even when the rest is put off, so that RowIsVisible and the like work from the new
    // layout meanwhile.
    m_shownValid = false;
    m_layoutPending = !m_redraw || !isVisible();
    if (m_layoutPending) return;
    // The full repaint below covers any cells still waiting.
    m_cellsPending = false;
    // Stores the limited positions, so that a row out of reach does not come back when the grid
    // grows later.
    m_topRow = TopRow();
    m_leftCol = LeftCol();
    // A new range can show or hide a bar, which resizes the viewport and leads back here through
    // resizeEvent.
    syncScrollBars();
    viewport()->update();
}

// Each scroll bar counts the scrollable rows (columns) that are not hidden.
void FlexGrid::syncScrollBars()
{
    auto sync = [this](QScrollBar* bar, int first, int count, int start, int last, auto sizeOf) {
        int value = 0;
        int maximum = 0;
        // The value counts the shown rows before the top row, the maximum those before the largest
        // top row. With one fixed row, row 3 hidden, top row 5 and largest top row 7, the value is
        // 3 (rows 1, 2, 4) and the maximum 5 (rows 1, 2, 4, 5, 6).
        for (int i = first; i < count; ++i) {
            if (sizeOf(i) == 0) continue;
            value += i < start ? 1 : 0;
            maximum += i < last ? 1 : 0;
        }
        // Setting the bar emits valueChanged; the flag makes scrolled ignore it, as the position
        // comes from the grid here and not from the user.
        m_syncing = true;
        // The range comes first, because setValue limits the value to the range in force.
        bar->setRange(0, maximum);
        bar->setValue(value);
        m_syncing = false;
    };
    sync(verticalScrollBar(), FixedRows(), Rows(), TopRow(), maxTopRow(),
         [this](int r) { return m_model->RowHeight(r, nullptr); });
    sync(horizontalScrollBar(), FixedCols(), Cols(), LeftCol(), maxLeftCol(),
         [this](int c) { return m_model->ColWidth(c, nullptr); });
}

void FlexGrid::scrolled()
{
    if (m_syncing) return;
    // The reverse of the count in syncScrollBars: with row 3 hidden and one fixed row, a bar value
    // of 3 passes rows 1, 2 and 4 and gives row 5. If the rows run out, the first scrollable one
    // is taken.
    auto nth = [](int first, int count, int n, auto sizeOf) {
        for (int i = first; i < count; ++i) {
            if (sizeOf(i) == 0) continue;
            if (n-- == 0) return i;
        }
        return first;
    };
    // Both positions are read again, since the signal handler is not told which bar moved.
    m_topRow = nth(FixedRows(), Rows(), verticalScrollBar()->value(),
                   [this](int r) { return m_model->RowHeight(r, nullptr); });
    m_leftCol = nth(FixedCols(), Cols(), horizontalScrollBar()->value(),
                    [this](int c) { return m_model->ColWidth(c, nullptr); });
    // Scrolling changes no sizes and no bar ranges, so only the bands are dropped and
    // layoutChanged is not needed.
    m_shownValid = false;
    viewport()->update();
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The viewport's size decides how many rows and columns fit, and with that the bars' maxima.
    layoutChanged();
}

void FlexGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Makes up for the layout and cell changes put off while the grid was hidden.
    layoutChanged();
}

// Only the cells that meet the region to draw.
void FlexGrid::paintEvent(QPaintEvent* event)
{
    const QRect region = event->rect();
    QPainter painter(viewport());
    // Painted first, this colour stays visible where no row or column reaches.
    painter.fillRect(region, ToQColor(kBackColorBkg));
    const QList<Band> rows = shownRows();
    const QList<Band> cols = shownCols();
    // Made once for the whole paint, not for each bold cell.
    QFont bold = font();
    bold.setBold(true);
    for (const Band& rb : rows) {
        const int top = ToPixels(rb.start);
        // Taken as the difference of two converted edges, so neighbouring rows share an edge and
        // rounding leaves neither gap nor overlap.
        const int height = ToPixels(rb.start + rb.size) - top;
        // QRect::bottom() is the last pixel inside, while top + height is the first one past the
        // row, hence the different comparisons. For a region from 20 to 29, a row starting at 30
        // is skipped, and so is one whose last pixel is 19.
        if (top > region.bottom() || top + height <= region.top()) continue;
        for (const Band& cb : cols) {
            const int left = ToPixels(cb.start);
            const QRect rect(left, top, ToPixels(cb.start + cb.size) - left, height);
            if (rect.isEmpty() || !rect.intersects(region)) continue;
            const FlexGridCell& cell = *m_model->Cell(rb.index, cb.index, nullptr);
            const bool fixed = rb.index < FixedRows() || cb.index < FixedCols();
            // A cell colour of 0 means none was set. One that is set wins over the fixed colour as
            // well.
            painter.fillRect(rect, ToQColor(cell.backColor ? cell.backColor
                                            : fixed        ? kBackColorFixed
                                                           : kBackColor));
            painter.setPen(ToQColor(fixed ? kGridColorFixed : kGridColor));
            // Each cell draws only its right and bottom line; its neighbours supply the other two,
            // so lines are never doubled.
            painter.drawLine(rect.topRight(), rect.bottomRight());
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            if (cell.picture) {
                QRect at = cell.picture->rect();
                // Centred at its own size, not scaled; the text is drawn over it.
                at.moveCenter(rect.center());
                painter.drawPixmap(at.topLeft(), *cell.picture);
            }
            if (cell.text.isEmpty()) continue;
            painter.setPen(ToQColor(cell.foreColor ? cell.foreColor : kForeColor));
            painter.setFont(cell.bold ? bold : font());
            // The extra pixel on the right and at the bottom keeps the text off the grid lines.
            const QRect textRect = rect.adjusted(kTextMargin, 0, -kTextMargin - 1, -1);
            painter.drawText(textRect,
                             int(alignmentFlags(m_model->ColAlignment(cb.index, nullptr), cell.text)),
                             cell.text);
        }
    }
}

bool FlexGrid::cellAt(const QPoint& pixel, int& row, int& col) const
{
    auto find = [](const QList<Band>& bands, int at, int& index) {
        for (const Band& b : bands)
            if (at >= ToPixels(b.start) && at < ToPixels(b.start + b.size)) {
                index = b.index;
                return true;
            }
        return false;
    };
    // A point below the last row or beyond the last column gives false. The row may be written by
    // then, so callers use both values only on true.
    return find(shownRows(), pixel.y(), row) && find(shownCols(), pixel.x(), col);
}

void FlexGrid::emitMouse(MouseKind kind, const QMouseEvent* event)
{
    const VbMouseArgs args = vbMouseArgs(event);
    switch (kind) {
    case MouseKind::Down:
        emit MouseDown(args.button, args.shift, args.x, args.y);
        break;
    case MouseKind::Move:
        emit MouseMove(args.button, args.shift, args.x, args.y);
        break;
    case MouseKind::Up:
        emit MouseUp(args.button, args.shift, args.x, args.y);
        break;
    }
}

// A left press on a scrollable cell makes it the current cell (with Shift, the end of the range);
// presses on fixed cells leave the current cell where it is.
void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // A press the watch takes for the second of a double click neither moves the current cell nor
    // emits MouseDown.
    const bool second = m_doubleClick->isSecondPress(event);
    if (event->button() == Qt::LeftButton) {
        // Set wherever the left press lands, so Click also follows a press on a fixed cell or on
        // the empty background.
        m_clickPending = true;
        int row = 0;
        int col = 0;
        if (!second && cellAt(event->position().toPoint(), row, col) && row >= FixedRows() &&
            col >= FixedCols()) {
            // Shift moves only the far end of the range; the current cell stays as its anchor.
            if (event->modifiers() & Qt::ShiftModifier) {
                m_rowSel = row;
                m_colSel = col;
            } else {
                m_row = m_rowSel = row;
                m_col = m_colSel = col;
            }
            // Set only by a press on a scrollable cell, so a drag begun on a fixed cell selects
            // nothing.
            m_selecting = true;
        }
    }
    if (!second) emitMouse(MouseKind::Down, event);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    int row = 0;
    int col = 0;
    // Over a fixed cell or outside the cells, the range keeps the end it last had.
    if (m_selecting && (event->buttons() & Qt::LeftButton) && cellAt(event->position().toPoint(), row, col) &&
        row >= FixedRows() && col >= FixedCols()) {
        m_rowSel = row;
        m_colSel = col;
    }
    emitMouse(MouseKind::Move, event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // MouseUp goes out before Click, and for every button; the rest concerns the left one alone.
    emitMouse(MouseKind::Up, event);
    if (event->button() != Qt::LeftButton) return;
    m_selecting = false;
    if (!m_clickPending) return;
    // Cleared before the signal, so a handler that runs its own event loop finds no click still
    // waiting.
    m_clickPending = false;
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // The release that ends the double click then emits MouseUp but no further Click.
    m_clickPending = false;
    emit DblClick();
}

} // namespace platform
