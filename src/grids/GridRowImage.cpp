/*
 * Builds the cells of one grid row by column name: the name leads to a column of the descriptor,
 * and the column's intPosColumn gives the cell to write. Rows made from a GridColumnMap share its
 * lookups, while rows made from the descriptor alone ask it each time. Descriptor and map are held
 * by reference or pointer, so both must outlive the rows.
 */
#include "grids/GridRowImage.h"

#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlLanguageForms.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"

namespace {

constexpr qint32 kHexadecimalToDecimal = 2;
constexpr int kFixedRows = 2;

} // namespace

GridRowImage::GridRowImage(const clsFlexGrid& descriptor) : m_descriptor(descriptor)
{
    const int columns = descriptor.colColumns ? descriptor.colColumns->Count() : 0;
    // One cell more than there are columns, because positions start at 1: three columns give cells
    // 0 to 3.
    m_cells.resize(columns + 1);
}

GridRowImage::GridRowImage(const GridColumnMap& columns) : GridRowImage(columns.Descriptor())
{
    m_columns = &columns;
}

std::shared_ptr<clsFlexGridColumn> GridColumnMap::Column(const char* name, vb::Err* err) const
{
    // The hash is keyed by the pointer, not by the characters. The same name at another address
    // only costs a second lookup.
    const auto known = m_columns.constFind(name);
    if (known != m_columns.constEnd()) return *known;
    if (!m_descriptor.colColumns) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    auto column = m_descriptor.colColumns->Item(QLatin1String(name), err);
    // Only columns that were found are kept, so a missing name raises its error again for each
    // row.
    if (column) m_columns.insert(name, column);
    return column;
}

bool GridRowImage::Set(const char* columnName, const QString& text, vb::Err* err)
{
    if (!m_columns) return Set(QLatin1String(columnName), text, err);
    const auto column = m_columns->Column(columnName, err);
    return column && place(*column, text, err);
}

bool GridRowImage::Set(const QString& columnName, const QString& text, vb::Err* err)
{
    if (!m_descriptor.colColumns) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    const auto column = m_descriptor.colColumns->Item(columnName, err);
    return column && place(*column, text, err);
}

bool GridRowImage::place(const clsFlexGridColumn& column, const QString& text, vb::Err* err)
{
    const int position = column.intPosColumn;
    // Position 0 belongs to the hidden column and is refused like one past the end; with four
    // cells, 1 to 3 pass.
    if (position < 1 || position >= m_cells.size()) {
        if (err) err->raise(vb::errSubscript);
        return false;
    }
    m_cells[position] = text;
    return true;
}

bool GridRowImage::AddressText(const QString& address, QString& text, colErreurs& errors)
{
    text.clear();
    if (!mdlFunctions::DisplayDecimalAdress()) {
        text = address;
        return true;
    }
    return mdlAdressRadioFunctions::ConvertAdressRadio(address, kHexadecimalToDecimal, text, errors);
}

QString GridRowImage::SingleText(float value)
{
    return vb::CStr(QVariant(value));
}

QString GridRowImage::BooleanText(bool value)
{
    return mdlLanguageForms::BooleanText(value);
}

bool EmptyDataRows(platform::FlexGrid* grid, vb::Err* err)
{
    if (!grid) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    // Shrinking to the two fixed rows drops the data rows in one step.
    return grid->SetRows(kFixedRows, err);
}
