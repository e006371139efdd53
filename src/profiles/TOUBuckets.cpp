/*
 * Works out how many bucket rows to show, how tall their frame is, whether the start hours
 * increase, and how raw counts and the operation mode are displayed. The functions keep no state
 * and share the count position, where -1 means no selection.
 */
#include "profiles/TOUBuckets.h"

#include "platform/Vb.h"

namespace profiles {

namespace {

constexpr int kTOUBucketsRowGap = 50;
constexpr int kFrameBase = 1000;
constexpr int kFewestBuckets = 2;
constexpr int kActivationCharacter = 5; // the sixth

} // namespace

int TOUBucketRowsShown(int position)
{
    return position < 0 ? 0 : qMin(position + kFewestBuckets, kTOUBucketRows);
}

int TOUBucketFrameHeight(int pickerHeight, int position)
{
    if (position < 0) return kFrameBase;
    return (pickerHeight + kTOUBucketsRowGap) * (position + 1) + kFrameBase;
}

int TOUBucketCountPosition(qint32 count)
{
    // A stored 2 gives position 0; a stored 9 is capped at 6 and gives position 4.
    return count >= kFewestBuckets ? qMin(count, kTOUBucketRows) - kFewestBuckets : -1;
}

int TOUBucketOutOfOrder(const QList<int>& hours, int position)
{
    if (position < 0) return 0;
    // Position 1 counts three buckets, so hours 0, 6, 6 fail at k = 2 and return 3. The size test
    // ends the scan early on a shorter list.
    for (int k = 1; k <= position + 1 && k < hours.size(); ++k)
        if (hours.at(k) <= hours.at(k - 1)) return k + 1;
    return 0;
}

Qt::CheckState TOUBucketsActivation(const QString& operationMode)
{
    const QString mode = operationMode.trimmed();
    if (mode.size() <= kActivationCharacter) return Qt::PartiallyChecked;
    return mode.at(kActivationCharacter) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked;
}

QString ScaledBucketText(const QString& raw, double factor)
{
    if (raw.isEmpty()) return raw;
    double count = 0;
    vb::Err err;
    if (!vb::IsNumeric(raw) || !vb::CDbl(raw, count, &err)) return raw;
    return vb::CStr(count * factor);
}

} // namespace profiles
