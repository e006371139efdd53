#pragma once
// The slider indicator: a vertical column filled from the bottom up to the value on a scale
// from the minimum to the maximum, with a marker at the level. It shows a value; the user does
// not move it. A value beyond the scale holds the level at that end; the value is kept as set.
#include "platform/VbError.h"

#include <QWidget>

namespace platform {

class GSlider : public QWidget
{
    Q_OBJECT
public:
    explicit GSlider(QWidget* parent = nullptr);

    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    // A minimum not below the maximum is error 380 and changes nothing.
    bool SetRange(double minimum, double maximum, vb::Err* err = nullptr);
    double Value() const { return m_value; }
    void SetValue(double value);

    // What the slider shows: the column and the height of the level in it.
    QRect ColumnRect() const;
    int LevelY() const;

    QSize sizeHint() const override { return QSize(40, 160); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_minimum = 0;
    double m_maximum = 100;
    double m_value = 0;
};

} // namespace platform
