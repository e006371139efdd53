#pragma once
// The slider indicator: a vertical column filled from the bottom up to the value on a scale
// from the minimum to the maximum, with a marker at the level, the scale's values beside the
// column and the value itself as text above it. It shows a value; the user does not move it. A
// value beyond the scale holds the level at that end; the value is kept as set and shown as set.
#include "platform/VbError.h"

#include <QList>
#include <QWidget>

namespace platform {

class GSlider : public QWidget
{
    Q_OBJECT
public:
    // The scale is marked at both ends and at the quarters between them.
    static constexpr int kScaleDivisions = 4;

    explicit GSlider(QWidget* parent = nullptr);

    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    // A minimum not below the maximum is error 380 and changes nothing.
    bool SetRange(double minimum, double maximum, vb::Err* err = nullptr);
    double Value() const { return m_value; }
    void SetValue(double value);

    // What the slider shows: the value's text and where it stands, the column and the height of
    // the level in it, and the scale's texts (minimum first) with their places.
    QString ValueText() const;
    QRect ValueRect() const;
    QRect ColumnRect() const;
    int LevelY() const;
    QStringList ScaleTexts() const;
    QList<QRect> ScaleRects() const;

    QSize sizeHint() const override { return QSize(60, 160); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;
    double scaleValue(int division) const;
    int yOf(double value) const;

    double m_minimum = 0;
    double m_maximum = 100;
    double m_value = 0;
};

} // namespace platform
