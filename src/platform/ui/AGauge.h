#pragma once
// The analogue gauge: a needle over a 270-degree scale from the minimum (lower left) to the
// maximum (lower right), the caption under the pivot, below the values at the scale's ends. A needle value
// beyond the scale holds the needle at that end; the value itself is kept as set.
#include "platform/VbError.h"

#include <QList>
#include <QWidget>

namespace platform {

class AGauge : public QWidget
{
    Q_OBJECT
public:
    explicit AGauge(QWidget* parent = nullptr);

    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    // A minimum not below the maximum is error 380 and changes nothing.
    bool SetRange(double minimum, double maximum, vb::Err* err = nullptr);
    double NeedleValue() const { return m_value; }
    void SetNeedleValue(double value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    // Where the needle points: its angle in degrees (counter-clockwise from three o'clock) and
    // its tip in the widget.
    double NeedleAngle() const;
    QPointF NeedleTip() const;
    // Where the scale's values and the caption are written; the caption sits below the values at
    // the scale's ends, in the gap the scale leaves at the bottom.
    QStringList ScaleTexts() const;
    QList<QRectF> ScaleRects() const;
    QRectF CaptionRect() const;

    QSize sizeHint() const override { return QSize(160, 160); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF pivot() const;
    double radius() const;
    double angleOf(double value) const;
    QFont textFont() const;

    double m_minimum = 0;
    double m_maximum = 100;
    double m_value = 0;
    QString m_caption;
};

} // namespace platform
