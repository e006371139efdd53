#pragma once
// The time-of-use buckets of a KEPL-edition module as its profile editor shows them: two to six
// buckets, each from its start hour to the next one's. The count list's position p stands for
// p + 2 buckets; -1 is no selection. Heights are in twips.
#include <QList>
#include <QString>

#include <Qt>

namespace profiles {

constexpr int kTOUBucketRows = 6;

// The bucket rows shown for a count position: p + 2, none without a selection.
int TOUBucketRowsShown(int position);
// The height of the frame holding the rows: one picker and 50 twips a bucket past the first,
// plus 1000 twips.
int TOUBucketFrameHeight(int pickerHeight, int position);
// The count position a stored bucket count selects; -1 (no selection) below 2.
int TOUBucketCountPosition(qint32 count);
// The number (2 to 6) of the first bucket whose start hour does not come after the one before
// it, among the buckets the position counts; 0 when they increase, or without a selection.
int TOUBucketOutOfOrder(const QList<int>& hours, int position);
// The activation box's state from the module's operation-mode text: grayed while it has fewer
// than six characters, ticked when the sixth is "1", else cleared.
Qt::CheckState TOUBucketsActivation(const QString& operationMode);
// A raw bucket count times the input's factor, as the shortest decimal text; an empty cell stays
// empty, and a cell that is no number is kept as it is.
QString ScaledBucketText(const QString& raw, double factor);

} // namespace profiles
