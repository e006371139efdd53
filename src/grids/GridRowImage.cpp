#include "grids/GridRowImage.h"

#include "core/mdlAdressRadioFunctions.h"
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
    for (int i = 0; i <= columns; ++i)
        m_cells.append(QString());
}

bool GridRowImage::Set(const QString& columnName, const QString& text, vb::Err* err)
{
    if (!m_descriptor.colColumns) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    const auto column = m_descriptor.colColumns->Item(columnName, err);
    if (!column) return false;
    const int position = column->intPosColumn;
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
    return vb::BoolText(value);
}

bool EmptyDataRows(platform::FlexGrid* grid, vb::Err* err)
{
    if (!grid) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    return grid->SetRows(kFixedRows, err);
}
