/*
 * Checks a collection of values that can be reached by a key made of "pw" and the id or by
 * position, and that keeps the first value added for an id.
 */
#include "model/colPulseWeightValues.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<clsPulseWeightValue> value(qint32 id, double v)
{
    auto p = std::make_shared<clsPulseWeightValue>();
    p->ID = id;
    p->Value = v;
    return p;
}

} // namespace

TEST(PulseWeightValues, KeyedByPwAndTheIdExactly)
{
    colPulseWeightValues values;
    values.Add(value(12, 0.25));
    values.Add(value(3, 10));
    EXPECT_EQ(value(12, 0)->CollectionKey(), QStringLiteral("pw12"));
    ASSERT_TRUE(values.Item(QStringLiteral("pw12")));
    EXPECT_EQ(values.Item(QStringLiteral("PW12"))->Value, 0.25); // keys ignore letter case
    EXPECT_FALSE(values.Item(QStringLiteral("12")));             // no collection key is made
    EXPECT_FALSE(values.Item(QStringLiteral("pw99")));
    // Positions follow the order of adding and start at 1, not the order of the ids, so id 3 is
    // second.
    EXPECT_EQ(values.ItemAt(2)->ID, 3);
    EXPECT_FALSE(values.ItemAt(3));
}

TEST(PulseWeightValues, ASecondValueOfAnIdIsIgnoredAndClearEmpties)
{
    colPulseWeightValues values;
    values.Add(value(12, 0.25));
    // The second value for id 12 is dropped without replacing the first, and a null item is passed
    // over.
    values.Add(value(12, 7));
    values.Add(nullptr);
    ASSERT_EQ(values.Count(), 1);
    EXPECT_EQ(values.Item(QStringLiteral("pw12"))->Value, 0.25);

    const auto held = values.ItemAt(1);
    values.Clear();
    EXPECT_EQ(values.Count(), 0);
    EXPECT_EQ(held->Value, 0.25); // another holder keeps it
    // Clearing also frees the keys, so id 12 can be added again with another value.
    values.Add(value(12, 7));
    EXPECT_EQ(values.Item(QStringLiteral("pw12"))->Value, 7);
}
