/*
 * Keeps a grid's cells by storage slot rather than by shown column: m_stored maps a shown column
 * to its slot in every row, and the colour counts and text stamps go by slot, while widths,
 * alignments and column data go by shown column. Moving columns therefore rewrites only the map,
 * and a change in the number of columns first lays the cells back in shown order. Changes to texts
 * or rows draw a new stamp, which Generation hands out. Setters check their arguments before they
 * change anything, so a failed call leaves the grid as it was.
 */
#include "platform/ui/FlexGridModel.h"

#include "platform/Vb.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

struct SortKind
{
    int code;
    bool numeric;
    bool descending;
};

// sortNone has no entry because Sort deals with it before the lookup; a code missing here ends as
// error 380.
constexpr SortKind kSortKinds[] = {
    {FlexGridModel::sortNumericAscending, true, false},
    {FlexGridModel::sortNumericDescending, true, true},
    {FlexGridModel::sortStringNoCaseAscending, false, false},
    {FlexGridModel::sortStringNoCaseDescending, false, true},
};

const SortKind* sortKindOf(int code)
{
    for (const SortKind& kind : kSortKinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

// isNumber and number are filled only for a numeric sort; a text sort compares text alone.
struct SortKey
{
    bool isNumber = false;
    double number = 0;
    QString text;
};

// Negative, 0 or positive as a sorts before, with or after b in ascending order.
int compareKeys(const SortKey& a, const SortKey& b, bool numeric)
{
    if (!numeric) return QString::compare(a.text, b.text, Qt::CaseInsensitive);
    // In ascending order a text that is no number sorts before one that is.
    if (a.isNumber != b.isNumber) return a.isNumber ? 1 : -1;
    // Two texts that are no numbers count as equal, so the stable sort leaves them in their order.
    if (!a.isNumber || a.number == b.number) return 0;
    return a.number < b.number ? -1 : 1;
}

// Returns false in every case, so that a caller can raise the error and leave in one statement;
// err may be null.
bool fail(vb::Err* err, int number)
{
    if (err) err->raise(number);
    return false;
}

} // namespace

FlexGridModel::FlexGridModel(int defaultRowHeight, int defaultColWidth)
    : m_defaultRowHeight(defaultRowHeight), m_defaultColWidth(defaultColWidth)
{
    // The columns come first, since newRow sizes its cells by Cols(). The three lists after them
    // need one entry per column.
    m_cols = {Column{defaultColWidth}, Column{defaultColWidth}};
    m_stored = {0, 1};
    m_rows = {newRow(), newRow()};
    m_textStamps = {0, 0};
    m_coloured = {0, 0};
    // Makes the first stamp nonzero, which keeps 0 for a column outside the grid.
    textsChanged(-1);
}

FlexGridModel::Row FlexGridModel::newRow() const
{
    Row row;
    row.cells.resize(Cols());
    row.height = m_defaultRowHeight;
    return row;
}

bool FlexGridModel::checkRow(int row, vb::Err* err) const
{
    return IsRow(row) || fail(err, vb::errInvalidPropertyIndex);
}

bool FlexGridModel::checkCol(int col, vb::Err* err) const
{
    return IsCol(col) || fail(err, vb::errInvalidPropertyIndex);
}

void FlexGridModel::textsChanged(int storedCol)
{
    // One counter for every grid: a stamp is never seen twice, not even in another grid.
    static quint64 s_stamps = 0;
    if (storedCol < 0)
        m_rowsStamp = ++s_stamps;
    else
        m_textStamps[storedCol] = ++s_stamps;
}

// The later of the two stamps counts. With a rows stamp of 5 and a text stamp of 8 the column
// gives 8; a sort that then draws 9 makes every column give 9.
quint64 FlexGridModel::Generation(int col) const
{
    return IsCol(col) ? std::max(m_rowsStamp, m_textStamps.at(stored(col))) : 0;
}

bool FlexGridModel::SetRows(int count, vb::Err* err)
{
    if (count < 1 || count < m_fixedRows) return fail(err, vb::errInvalidPropertyValue);
    if (count != Rows()) textsChanged(-1);
    // The coloured cells of the rows to be dropped leave the counts while those rows can still be
    // read. Added rows have no colours and need no counting.
    for (int r = count; r < Rows(); ++r)
        for (int s = 0; s < Cols(); ++s)
            if (m_rows.at(r).cells.at(s).backColor) --m_coloured[s];
    if (count < Rows()) m_rows.resize(count);
    while (Rows() < count)
        m_rows.append(newRow());
    return true;
}

// Columns come and go at the end of what is shown: the cells are first laid in that order.
void FlexGridModel::storeInOrder()
{
    bool inOrder = true;
    for (int c = 0; c < Cols() && inOrder; ++c)
        inOrder = m_stored.at(c) == c;
    if (inOrder) return;
    // The text stamps are not rearranged with the cells. This new rows stamp is higher than all of
    // them, so Generation does not depend on their places.
    textsChanged(-1);
    for (Row& row : m_rows) {
        QList<FlexGridCell> cells(Cols());
        for (int c = 0; c < Cols(); ++c)
            cells[c] = std::move(row.cells[m_stored.at(c)]);
        row.cells = std::move(cells);
    }
    QList<int> coloured(Cols());
    for (int c = 0; c < Cols(); ++c)
        coloured[c] = m_coloured.at(m_stored.at(c));
    m_coloured = std::move(coloured);
    std::iota(m_stored.begin(), m_stored.end(), 0);
}

bool FlexGridModel::SetCols(int count, vb::Err* err)
{
    if (count < 1 || count < m_fixedCols) return fail(err, vb::errInvalidPropertyValue);
    if (count != Cols()) textsChanged(-1);
    // Must come before any resizing, which cuts slots off the end. With m_stored {2, 0, 1},
    // cutting to two columns at once would lose slot 2, the cells shown in column 0.
    storeInOrder();
    m_cols.resize(count, Column{m_defaultColWidth});
    m_stored.resize(count);
    std::iota(m_stored.begin(), m_stored.end(), 0);
    m_textStamps.resize(count);
    for (Row& row : m_rows)
        for (int c = count; c < row.cells.size(); ++c)
            if (row.cells.at(c).backColor) --m_coloured[c];
    m_coloured.resize(count);
    for (Row& row : m_rows)
        row.cells.resize(count);
    return true;
}

bool FlexGridModel::SetFixedRows(int count, vb::Err* err)
{
    if (count < 0 || count > Rows()) return fail(err, vb::errInvalidPropertyValue);
    // No text moves, but the line between fixed and data rows does, so every column gets a new
    // stamp.
    if (count != m_fixedRows) textsChanged(-1);
    m_fixedRows = count;
    return true;
}

bool FlexGridModel::SetFixedCols(int count, vb::Err* err)
{
    if (count < 0 || count > Cols()) return fail(err, vb::errInvalidPropertyValue);
    m_fixedCols = count;
    return true;
}

const FlexGridCell* FlexGridModel::Cell(int row, int col, vb::Err* err) const
{
    if (!IsCell(row, col)) {
        fail(err, vb::errInvalidPropertyIndex);
        return nullptr;
    }
    return &m_rows.at(row).cells.at(stored(col));
}

// A text or back colour written through this pointer passes by the stamp and the colour count; use
// SetTextMatrix and SetBackColor for those. The pointer holds only until rows or columns change.
FlexGridCell* FlexGridModel::Cell(int row, int col, vb::Err* err)
{
    if (!IsCell(row, col)) {
        fail(err, vb::errInvalidPropertyIndex);
        return nullptr;
    }
    return &m_rows[row].cells[stored(col)];
}

bool FlexGridModel::SetBackColor(int row, int col, quint32 colour, vb::Err* err)
{
    FlexGridCell* cell = Cell(row, col, err);
    if (!cell) return false;
    // The count changes only when a cell gains or loses its colour: 0 to 255 adds one, 255 to 128
    // nothing, 128 to 0 takes one off. The old colour must still be in the cell here.
    if (!cell->backColor != !colour) m_coloured[stored(col)] += colour ? 1 : -1;
    cell->backColor = colour;
    return true;
}

int FlexGridModel::BackColoredCells(int col) const
{
    return IsCol(col) ? m_coloured.at(stored(col)) : 0;
}

QString FlexGridModel::TextMatrix(int row, int col, vb::Err* err) const
{
    const FlexGridCell* cell = Cell(row, col, err);
    return cell ? cell->text : QString();
}

bool FlexGridModel::SetTextMatrix(int row, int col, const QString& text, vb::Err* err)
{
    FlexGridCell* cell = Cell(row, col, err);
    if (!cell) return false;
    // Writing the same text again keeps the stamp, so results worked out from the column stay
    // usable.
    if (cell->text != text) textsChanged(stored(col));
    cell->text = text;
    return true;
}

int FlexGridModel::RowHeight(int row, vb::Err* err) const
{
    return checkRow(row, err) ? m_rows.at(row).height : 0;
}

bool FlexGridModel::SetRowHeight(int row, int twips, vb::Err* err)
{
    if (!checkRow(row, err)) return false;
    if (twips < -1) return fail(err, vb::errInvalidPropertyValue);
    m_rows[row].height = twips == -1 ? m_defaultRowHeight : twips;
    return true;
}

int FlexGridModel::ColWidth(int col, vb::Err* err) const
{
    return checkCol(col, err) ? m_cols.at(col).width : 0;
}

bool FlexGridModel::SetColWidth(int col, int twips, vb::Err* err)
{
    if (!checkCol(col, err)) return false;
    if (twips < -1) return fail(err, vb::errInvalidPropertyValue);
    // Indexed by the shown column, without stored(), so a width stays in place when MoveCols
    // brings in other cells.
    m_cols[col].width = twips == -1 ? m_defaultColWidth : twips;
    return true;
}

int FlexGridModel::ColAlignment(int col, vb::Err* err) const
{
    return checkCol(col, err) ? m_cols.at(col).alignment : 0;
}

bool FlexGridModel::SetColAlignment(int col, int alignment, vb::Err* err)
{
    if (!checkCol(col, err)) return false;
    if (alignment < alignLeftTop || alignment > alignGeneral) return fail(err, vb::errInvalidPropertyValue);
    m_cols[col].alignment = alignment;
    return true;
}

qint32 FlexGridModel::ColData(int col, vb::Err* err) const
{
    return checkCol(col, err) ? m_cols.at(col).data : 0;
}

bool FlexGridModel::SetColData(int col, qint32 data, vb::Err* err)
{
    if (!checkCol(col, err)) return false;
    m_cols[col].data = data;
    return true;
}

qint32 FlexGridModel::RowData(int row, vb::Err* err) const
{
    return checkRow(row, err) ? m_rows.at(row).data : 0;
}

bool FlexGridModel::SetRowData(int row, qint32 data, vb::Err* err)
{
    if (!checkRow(row, err)) return false;
    m_rows[row].data = data;
    return true;
}

void FlexGridModel::AddItem(const QString& item)
{
    textsChanged(-1);
    Row row = newRow();
    const QStringList texts = item.split(QLatin1Char('\t'));
    // With fewer texts than columns the remaining cells stay empty.
    for (int c = 0; c < Cols() && c < texts.size(); ++c)
        row.cells[stored(c)].text = texts.at(c);
    m_rows.append(std::move(row));
}

void FlexGridModel::AddRow(const QStringList& cells)
{
    // A tab inside a text shifts the later ones: "a, tab, b" followed by "c" fills columns 0, 1
    // and 2.
    for (const QString& cell : cells)
        if (cell.contains(QLatin1Char('\t'))) return AddItem(cells.join(QLatin1Char('\t')));
    textsChanged(-1);
    Row row = newRow();
    for (int c = 0; c < Cols() && c < cells.size(); ++c)
        row.cells[stored(c)].text = cells.at(c);
    m_rows.append(std::move(row));
}

bool FlexGridModel::MoveCols(const QList<int>& sources, vb::Err* err)
{
    if (sources.size() != Cols()) return fail(err, vb::errInvalidPropertyValue);
    // The right length, with no source out of range or named twice, means that each column is
    // named exactly once.
    QList<bool> named(Cols(), false);
    for (int source : sources) {
        if (!IsCol(source) || named.at(source)) return fail(err, vb::errInvalidPropertyValue);
        named[source] = true;
    }
    // Built apart because m_stored is still being read. From m_stored {2, 0, 1}, sources {1, 0, 2}
    // give {0, 2, 1}. Stamps and colour counts follow, as they are looked up by slot.
    QList<int> moved(Cols());
    for (int c = 0; c < Cols(); ++c)
        moved[c] = m_stored.at(sources.at(c));
    m_stored = std::move(moved);
    return true;
}

bool FlexGridModel::Sort(int code, int col, vb::Err* err)
{
    // Even a sort that does nothing fails on a column outside the grid.
    if (code == sortNone) return checkCol(col, err);
    const SortKind* kind = sortKindOf(code);
    if (!kind) return fail(err, vb::errInvalidPropertyValue);
    if (!checkCol(col, err)) return false;
    const int first = m_fixedRows;
    const int count = Rows() - first;
    if (count < 2) return true;
    textsChanged(-1);

    // Each key is worked out once per row, not at every comparison.
    QList<SortKey> keys(count);
    for (int i = 0; i < count; ++i) {
        SortKey& key = keys[i];
        key.text = m_rows.at(first + i).cells.at(stored(col)).text;
        if (kind->numeric) key.isNumber = vb::CDbl(QVariant(key.text), key.number, nullptr);
    }
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Sorts row offsets, not rows. Descending tests for greater instead of reversing the result,
    // so equal keys keep their order: 5, empty, 5, 2 gives offsets 1, 3, 0, 2 ascending and 0, 2,
    // 3, 1 descending.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compareKeys(keys.at(a), keys.at(b), kind->numeric);
        return kind->descending ? c > 0 : c < 0;
    });
    QList<Row> sorted;
    sorted.reserve(count);
    // Each row is moved out once, as order holds each offset once; the rows in m_rows must not be
    // read until they are moved back.
    for (int i : order)
        sorted.append(std::move(m_rows[first + i]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    return true;
}

} // namespace platform
