/*
 * Turns a measured radio level into the value, percentage and date cells of a grid row and then
 * colours them. A filler first calls Write on the row image, adds that row to the grid, and passes
 * the percentage it got back to Colour, which works on the grid's last row. Scaling, percentages
 * and colour settings come from mdlFunctions; the formatting is done here.
 */
#include "grids/RSSICells.h"

#include "grids/GridRowImage.h"
#include "grids/core/mdlFunctionsGridSelection.h"

#include "core/mdlLanguageForms.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

#include <cmath>

namespace RSSICells {

namespace {

constexpr float kLowLimit = 10;
const char kValueColumn[] = "EQP_RSSI";
const char kPercentColumn[] = "EQP_RSSI_%";
const char kDateColumn[] = "EQP_RSSI_DATE";

// At least two integer digits: 7 as "07", 123 as "123", -3 as "-03".
QString twoDigits(qint64 whole, bool negative)
{
    const QString digits = QString::number(whole).rightJustified(2, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

// Roots are fixed at 1 by their tag; the level is asked from the tree only for other nodes.
qint16 RoutePosition(const platform::TreeNode& node)
{
    const QString tag = node.Tag();
    if (tag == QLatin1String(mdlTreeViewFonctions::kTagConcentrateur) ||
        tag == QLatin1String(mdlTreeViewFonctions::kTagNodarra))
        return 1;
    return mdlTreeViewFonctions::TreeViewGetNodeLevel(node, false);
}

bool IsViewerNode(const platform::TreeNode& node)
{
    const QString tag = node.Tag();
    return tag == QLatin1String(mdlTreeViewFonctions::kTagZentor) ||
           tag == QLatin1String(mdlTreeViewFonctions::kTagZentorRep);
}

QString ValueText(float scaled)
{
    // Two decimals first, so that 9.999 carries into the integer part as the pattern does.
    const qint64 hundredths = qint64(std::llround(std::fabs(double(scaled)) * 100));
    // The sign is judged after rounding, so -0.004 gives "00.00" and not "-00.00", while -3.456
    // gives "-03.46".
    const bool negative = scaled < 0 && hundredths != 0;
    const QString decimals = QString::number(hundredths % 100).rightJustified(2, QLatin1Char('0'));
    return twoDigits(hundredths / 100, negative) + platform::decimalSeparator() + decimals;
}

QString PercentText(float percent)
{
    // Only an exact zero takes this path: 0.3 goes on, rounds to 0 and reads "00".
    if (percent == 0) return QStringLiteral("0");
    qint32 rounded = 0;
    vb::CLng(QVariant(percent), rounded, nullptr);
    // Widened before abs, since the lowest qint32 has no positive counterpart in 32 bits.
    return twoDigits(std::abs(qint64(rounded)), rounded < 0);
}

QString DateText(const QString& date)
{
    const QVariant text(date);
    QDateTime when;
    // An empty or unreadable date is not an error: the cell stays empty and Write goes on.
    if (date.isEmpty() || !vb::IsDate(text) || !vb::CDate(text, when, nullptr)) return QString();
    return mdlLanguageForms::DateText(when);
}

quint32 Colour(float percent)
{
    // The limits themselves fall to the lower class: exactly 10 is low and exactly 0 is critical.
    if (percent > kLowLimit) return mdlFunctions::CorrectRSSIColor();
    if (percent > 0) return mdlFunctions::LowRSSIColor();
    return mdlFunctions::CriticalRSSIColor();
}

bool Write(GridRowImage& row, const Level& level, float& percent, vb::Err* err)
{
    qint16 internal = 0;
    // Converted before anything is written, so an internal level that does not fit a qint16 leaves
    // both row and percent untouched.
    if (!vb::CInt(QVariant(level.internal), internal, err)) return false;
    const float scaled = mdlFunctions::ScaleRSSIValue(level.value, level.address, internal);
    percent = mdlFunctions::RSSIToPercent(level.value, level.address, internal);
    // The first failing column stops the chain; cells set before it keep their text, and percent
    // is already assigned.
    return row.Set(kValueColumn, ValueText(scaled), err) &&
           row.Set(kPercentColumn, PercentText(percent), err) &&
           row.Set(kDateColumn, DateText(level.date), err);
}

bool Colour(platform::FlexGrid* grid, const GridColumnMap& columns, float percent, bool& allColoured,
            colErreurs& errors, vb::Err* err)
{
    const quint32 colour = Colour(percent);
    // The row must already be in the grid, otherwise the colour lands on the row before it.
    const int row = grid->Rows() - 1;
    for (const char* name : {kPercentColumn, kValueColumn, kDateColumn}) {
        const auto column = columns.Column(name, err);
        if (!column) return false;
        // A failure here does not end the loop. allColoured is only ever cleared, so the caller
        // must set it to true before the first row.
        if (!mdlFunctions::FlexGridSetForeColor(grid, row, column->intPosColumn, colour, errors))
            allColoured = false;
    }
    return true;
}

void SetBusy(platform::FlexGrid* grid, bool busy)
{
    // The cursor is set on the top-level window, not just on the grid. Calls do not nest: one
    // SetBusy(false) ends the busy state however many came before.
    QWidget* form = grid ? grid->window() : nullptr;
    if (!form) return;
    if (busy)
        form->setCursor(Qt::WaitCursor);
    else
        form->unsetCursor();
}

} // namespace RSSICells
