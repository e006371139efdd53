/*
 * Checks three helpers of mdlFunctions: the conversion of a radio level, the stepping of an
 * activity marker and the test for a paired module. The level helpers choose between two scales by
 * the device type in the address, and the older line also needs the internal level. The marker and
 * pairing tests cover missing objects as well, where the result is either a plain answer or a
 * reported error.
 */
#include "model/ActivityBar.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/mdlFunctions.h"
#include "support/FakeActivityBar.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The type is the third and fourth character of the address. Types 05 and 06 are measured on the
// older scale, and the lower-case "0a" of the thermeter makes no difference.
const QString kPulseMeter = QStringLiteral("0A1600000001"); // type 0x16
const QString kOlderFlowmeter = QStringLiteral("0A0500000001");
const QString kOlderThermeter = QStringLiteral("0a0600000001");

// The first three fields go into both functions; display is expected from ScaleRSSIValue and
// percent from RSSIToPercent.
struct LevelRow
{
    float level;
    QString address;
    qint16 internal;
    float display;
    float percent;
};

} // namespace

TEST(RadioLevel, DisplayValueAndPercentAtTheLimitsOfEachRange)
{
    // Level 20 gives 20 * 1.5 = 30 and 20 / 32 = 62.5 %. On the older line, level 30 against 80
    // gives (80 - 30) * 0.588 = 29.4 and 30 / 80 = 37.5 %. There the percentage stops at 100 while
    // the display value goes on below zero, and an internal level of 0 gives 0 % instead of a
    // division by zero. Negative levels are not cut off on either scale.
    const LevelRow rows[] = {
        // other devices: 1.5 per level up to 48 at level 32, a percentage of 32
        {0, kPulseMeter, 0, 0, 0},
        {20, kPulseMeter, 0, 30, 62.5f},
        {16, QString(), 0, 24, 50},
        {32, kPulseMeter, 0, 48, 100},
        {32.5f, kPulseMeter, 0, 48, 100},
        {40, kPulseMeter, 80, 48, 100},
        {-4, kPulseMeter, 0, -6, -12.5f},
        {20, QStringLiteral("0A0700000001"), 80, 30, 62.5f}, // type 7 is not of the older line
        // older line: against the internal level
        {30, kOlderFlowmeter, 80, float(50 * 0.588), 37.5f},
        {40, kOlderThermeter, 80, float(40 * 0.588), 50},
        {80, kOlderFlowmeter, 80, 0, 100},
        {100, kOlderFlowmeter, 80, float(-20 * 0.588), 100},
        {0, kOlderFlowmeter, 80, 0, 0},
        {30, kOlderFlowmeter, 0, float(-30 * 0.588), 0},
        {-10, kOlderFlowmeter, 80, float(90 * 0.588), -12.5f},
    };
    for (const LevelRow& row : rows) {
        EXPECT_FLOAT_EQ(mdlFunctions::ScaleRSSIValue(row.level, row.address, row.internal), row.display)
            << row.level << " " << row.address.toStdString() << " " << row.internal;
        EXPECT_FLOAT_EQ(mdlFunctions::RSSIToPercent(row.level, row.address, row.internal), row.percent)
            << row.level << " " << row.address.toStdString() << " " << row.internal;
    }
    EXPECT_FLOAT_EQ(mdlFunctions::ScaleRSSIValue(30, kOlderFlowmeter, 80), 29.4f);
}

TEST(RadioLevel, ActivityMarkerStepsOnAndStartsAgainFromTheMinimum)
{
    const struct
    {
        float min, max, value;
        qint16 step;
        float expected;
    } rows[] = {
        {0, 100, 90, 15, 5},  {0, 100, 0, 5, 5},     {0, 100, 95, 5, 0}, {0, 100, 50, 50, 0},
        {0, 10, 0, 5, 0},     {0, 10, 1, 5, 2},      // 0.5 and 2.5 round to the even neighbour
        {0, 200, 150, 25, 0}, {10, 100, 10, 20, 40}, // from the minimum on: 10 + (30 mod 100)
    };
    for (const auto& row : rows) {
        testsupport::FakeActivityBar bar(row.min, row.max, row.value);
        vb::Err err;
        EXPECT_TRUE(mdlFunctions::AdvanceActivityMarker(&bar, row.step, &err));
        EXPECT_FLOAT_EQ(bar.Value(), row.expected)
            << row.min << " " << row.max << " " << row.value << " " << row.step;
    }
    // Without a bar there is nothing to move, and that counts as success.
    EXPECT_TRUE(mdlFunctions::AdvanceActivityMarker(nullptr, 15));

    // A maximum of 0 leads to error 11, division by zero, and the bar's value stays as it was.
    testsupport::FakeActivityBar empty(0, 0, 0);
    vb::Err err;
    EXPECT_FALSE(mdlFunctions::AdvanceActivityMarker(&empty, 15, &err));
    EXPECT_EQ(err.number, 11);
    EXPECT_FLOAT_EQ(empty.Value(), 0);
}

namespace {

std::shared_ptr<clsMateriel> meter(const char* input, bool paired)
{
    auto m = std::make_shared<clsMateriel>();
    m->Index = QString::fromLatin1(input);
    m->Appaire = paired;
    return m;
}

} // namespace

TEST(RadioLevel, PairedWhenAnyMeterIsPaired)
{
    // No module, no list and an empty list are plain answers of false; one paired meter among
    // unpaired ones is enough for true.
    EXPECT_FALSE(mdlFunctions::isPaired(nullptr));
    auto module = std::make_shared<clsModuleFinal>();
    EXPECT_FALSE(mdlFunctions::isPaired(module)); // no meter list
    module->Materiels = std::make_shared<colMateriels>();
    EXPECT_FALSE(mdlFunctions::isPaired(module));
    module->Materiels->AddElement(meter("A", false));
    EXPECT_FALSE(mdlFunctions::isPaired(module));
    module->Materiels->AddElement(meter("B", true));
    EXPECT_TRUE(mdlFunctions::isPaired(module));
}

TEST(RadioLevel, AMissingMeterIsShownAndIsNotPaired)
{
    auto module = std::make_shared<clsModuleFinal>();
    module->Materiels = std::make_shared<colMateriels>();
    // The null entry is given its key by hand, as it has no Index to take one from. It stands
    // before the paired meter B, so the false result shows that the search ends at the error
    // instead of going on to B.
    module->Materiels->InsertWithKey(nullptr, QStringLiteral("A"));
    module->Materiels->AddElement(meter("B", true));
    testsupport::FakeErrorDisplay display;
    EXPECT_FALSE(mdlFunctions::isPaired(module));
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().module, QStringLiteral("mdlFunctions"));
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("isPaired"));
}
