#pragma once
// The percentage gauge: a bar filled from the left to its value, 0 to 100, with the value shown
// as a whole percentage in its middle.
#include "platform/VbError.h"

#include <QWidget>

namespace platform {

class Percent : public QWidget
{
    Q_OBJECT
public:
    explicit Percent(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    // A value outside 0 to 100 is error 380 and changes nothing.
    bool SetValue(double value, vb::Err* err = nullptr);

    // What the gauge shows: the bar inside its border, the filled part of it, the text.
    QRect BarRect() const;
    QRect FilledRect() const;
    QString Text() const;

    QSize sizeHint() const override { return QSize(200, 22); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
};

} // namespace platform
