#pragma once
// The odometer: a decimal value shown on counter wheels, the whole digits light on dark and the
// decimals light on red, with a set number of decimals and the locale's decimal separator.
#include "platform/VbError.h"

#include <QWidget>

namespace platform {

class Odometer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxDecimals = 10;

    explicit Odometer(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    void SetValue(double value);
    int Decimals() const { return m_decimals; }
    // Decimals outside 0 to kMaxDecimals are error 380 and change nothing.
    bool SetDecimals(int decimals, vb::Err* err = nullptr);

    // The text on the wheels: the value rounded to the decimals, without group separators.
    QString Text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    int m_decimals = 0;
};

} // namespace platform
