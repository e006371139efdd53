#pragma once
// One graph curve: its points in the order they were inserted, without keys. The list holds the
// points themselves, so a point changed after Insert changes in the list, and one point inserted
// twice counts twice.
#include "views/clsPoint.h"

#include <QList>

class colPoints
{
public:
    using Points = QList<PointRef>;

    // Appends the point; the result is always the empty reference.
    PointRef Insert(const PointRef& point);
    // The point at a 1-based position; a position outside 1 to Count is shown at once as an
    // error of "Item", with the empty reference as result.
    PointRef Item(int position) const;
    // The points themselves, in insertion order (from 0).
    const Points& points() const { return m_points; }
    int Count() const { return int(m_points.size()); }
    QList<PointRef> NewEnum() const { return m_points; }

private:
    Points m_points;
};

using CurveRef = std::shared_ptr<colPoints>;
