/*
 * Collects a curve's points and finds them by position, showing a bad position as an error rather
 * than passing it back.
 */
#include "views/colPoints.h"

#include "core/ErrorDisplay.h"

namespace {

const QString kColPointsModule = QStringLiteral("colPoints");

} // namespace

PointRef colPoints::Insert(const PointRef& point)
{
    m_points.append(point);
    return nullptr;
}

PointRef colPoints::Item(int position) const
{
    // On an empty curve, position 1 fails too.
    if (position < 1 || position > Count()) {
        vb::Err err;
        err.raise(vb::errSubscript);
        core::ShowRuntimeError(err, kColPointsModule, QStringLiteral("Item"));
        return nullptr;
    }
    return m_points.at(position - 1);
}
