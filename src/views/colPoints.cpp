#include "views/colPoints.h"

#include "core/ErrorDisplay.h"

namespace {

const QString kColPointsModule = QStringLiteral("colPoints");

} // namespace

PointRef colPoints::Insert(const PointRef& point)
{
    vb::Err err;
    if (!m_points.Add(point, QString(), 0, &err))
        core::ShowRuntimeError(err, kColPointsModule, QStringLiteral("Insert"));
    return nullptr;
}

PointRef colPoints::Item(int position) const
{
    vb::Err err;
    PointRef point;
    if (!m_points.ItemChecked(position, point, &err)) {
        core::ShowRuntimeError(err, kColPointsModule, QStringLiteral("Item"));
        return nullptr;
    }
    return point;
}
