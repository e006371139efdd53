#pragma once
// What the grids of the devices below the active tree node share: the route position of the
// selected node, the three radio-level cells of a row (value, percentage, date) and their colour,
// and the busy pointer of the grid's window.
#include "platform/VbError.h"

#include <QString>

class GridColumnMap;
class GridRowImage;
class colErreurs;

namespace platform {
class FlexGrid;
class TreeNode;
} // namespace platform

namespace RSSICells {

// 1 for a root node (Tag "CONCENTRATEUR" or "NODARRA"), else the node's level below its nearest
// concentrator or hub: hop k of a path stands at position k + 1.
qint16 RoutePosition(const platform::TreeNode& node);
// A hand-held viewer node (Tag "ZENTOR" or "ZENTORREP").
bool IsViewerNode(const platform::TreeNode& node);

struct Level
{
    float value = 0;    // the radio level measured
    QString address;    // the row device's radio address
    float internal = 0; // the row device's internal level
    QString date;       // when it was measured, as stored
};

// "00.00" of the scaled level in the user's decimal separator.
QString ValueText(float scaled);
// "0" for exactly 0, else the percentage rounded (halves to even) as "00".
QString PercentText(float percent);
// The date in the language's form when the text reads as a date, else empty.
QString DateText(const QString& date);
// The colour setting of a percentage: above 10 correct, above 0 low, else critical.
quint32 Colour(float percent);

// Writes EQP_RSSI, EQP_RSSI_% and EQP_RSSI_DATE into the row and gives the unrounded percentage.
bool Write(GridRowImage& row, const Level& level, float& percent, vb::Err* err);
// Colours the three cells of the grid's last row (percentage, value, date, in this order); a cell
// that cannot be coloured leaves its record and clears allColoured. False only for a column the
// descriptor lacks (err).
bool Colour(platform::FlexGrid* grid, const GridColumnMap& columns, float percent, bool& allColoured,
            colErreurs& errors, vb::Err* err);

// The hourglass over the grid's window while a filler works, the default pointer after.
void SetBusy(platform::FlexGrid* grid, bool busy);

} // namespace RSSICells
