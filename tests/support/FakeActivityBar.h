#pragma once
// A progress bar for code that moves one: its range, its value, and every value it was given.
#include "model/ActivityBar.h"

#include <QList>

namespace testsupport {

class FakeActivityBar : public ActivityBar
{
public:
    explicit FakeActivityBar(float min = 0, float max = 100, float value = 0)
        : m_min(min), m_max(max), m_value(value)
    {
    }
    float Min() const override { return m_min; }
    float Max() const override { return m_max; }
    float Value() const override { return m_value; }
    void setValue(float value) override
    {
        m_value = value;
        values.append(value);
    }

    QList<float> values;

private:
    float m_min, m_max, m_value;
};

} // namespace testsupport
