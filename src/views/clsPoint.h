#pragma once
// One point of a graph curve: X the date and time of the reading (as its text), Y the value. Both
// start Empty and take any value.
#include <QVariant>

#include <memory>
#include <utility>

class clsPoint
{
public:
    clsPoint() = default;
    clsPoint(QVariant x, QVariant y) : m_x(std::move(x)), m_y(std::move(y)) {}

    const QVariant& X() const { return m_x; }
    void setX(const QVariant& value) { m_x = value; }
    const QVariant& Y() const { return m_y; }
    void setY(const QVariant& value) { m_y = value; }

private:
    QVariant m_x;
    QVariant m_y;
};

using PointRef = std::shared_ptr<clsPoint>;
