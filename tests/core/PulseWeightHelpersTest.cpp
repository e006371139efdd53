/*
 * Checks the arithmetic around pulse weights: decoding a weight from its stored bytes, turning an
 * index into a volume, testing a typed value against limits, and translating weights and units to
 * codes and back. Most tests walk a table of inputs and expected results, with a trace naming the
 * row that failed. Where a FakeErrorDisplay is created, it comes before the calls and collects the
 * errors they show, so a test can demand either none or exact records. Calculations that overflow
 * show error 6, and then either return zero or leave the output as it was.
 */
#include "core/mdlFunctionsPulseWeight.h"
#include "core/mdlPulseWeight.h"
#include "platform/SystemLocale.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

using testsupport::FakeErrorDisplay;

namespace {

// One call and its result; how value and unit are read depends on the module type.
struct WeightCase
{
    quint8 value;
    quint8 unit;
    qint32 moduleType;
    double expected;
};

// Type 0 is value times 10^(unit - 6): 10 with unit 3 gives 10 * 0.001 = 0.01. Type 1 takes the
// value as a code from 1 to 16 and ignores the unit: 3 gives 0.01, 16 gives 500, and 17, outside
// the table, gives 1. The type 2 rows fit 10^(value - 6), so 8 gives 100. Type 3 returns the value
// itself, and the other types tried give 0.
const WeightCase kWeightCases[] = {
    {10, 3, 0, 0.01}, {1, 6, 0, 1},   {0, 20, 0, 0},   {3, 0, 1, 0.01}, {5, 0, 1, 1}, {17, 0, 1, 1},
    {16, 9, 1, 500},  {8, 0, 2, 100}, {0, 0, 2, 1e-6}, {7, 9, 3, 7},    {9, 9, 4, 0}, {9, 9, -1, 0},
};

} // namespace

TEST(PulseWeightHelpers, CalculatePulseWeightByModuleType)
{
    FakeErrorDisplay errors;
    for (const WeightCase& c : kWeightCases) {
        // The bytes are cast to int because a quint8 would be streamed as a character.
        SCOPED_TRACE(testing::Message() << int(c.value) << ", " << int(c.unit) << ", type " << c.moduleType);
        EXPECT_DOUBLE_EQ(mdlFunctions::CalculatePulseWeight(c.value, c.unit, c.moduleType), c.expected);
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST(PulseWeightHelpers, ModuleFormIsValueTimesTenToTheUnitLessSixOverEveryUnit)
{
    FakeErrorDisplay errors;
    for (int unit = 0; unit <= 255; ++unit) {
        for (const quint8 value : {quint8(1), quint8(7), quint8(15)}) {
            SCOPED_TRACE(testing::Message() << int(value) << " unit " << unit);
            const double expected = value * std::pow(10.0, unit - 6);
            const double weight = mdlFunctions::CalculatePulseWeight(value, quint8(unit), 0);
            // The expected weights run from 1e-6 to 1.5e250, so the ratio is compared; no absolute
            // tolerance would fit both ends. Zero is not among the values, since it would be the
            // divisor here.
            EXPECT_NEAR(weight / expected, 1.0, 1e-12);
        }
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST(PulseWeightHelpers, VolumeFromIndexByMode)
{
    struct Case
    {
        double index, weight;
        qint32 mode;
        double expected;
    };
    // Modes 0 and 1 multiply: 1234 * 0.01 = 12.34. Mode 2 takes the weight as a power of ten to
    // divide by: 1234 / 10^2 = 12.34. The other modes tried give 0.
    const Case cases[] = {{1234, 0.01, 0, 12.34}, {1234, 0.01, 1, 12.34}, {1234, 2, 2, 12.34},
                          {1234, 0.01, 5, 0},     {1234, 0.01, -1, 0},    {0, 3, 2, 0}};
    FakeErrorDisplay errors;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " x " << c.weight << " mode " << c.mode);
        EXPECT_DOUBLE_EQ(mdlFunctions::GetVolumeFromIndex(c.index, c.weight, c.mode), c.expected);
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST(PulseWeightHelpers, AnOverflowingVolumeIsShownAndGivesZero)
{
    FakeErrorDisplay errors;
    // The product would be 1e318, past the largest double of about 1.8e308. The next call, in mode
    // 2, would be 5 / 10^-400 and is out of range too.
    EXPECT_EQ(mdlFunctions::GetVolumeFromIndex(1e308, 1e10, 0), 0);
    EXPECT_EQ(mdlFunctions::GetVolumeFromIndex(5, -400, 2), 0);
    const auto records = errors.records();
    ASSERT_EQ(records.size(), 2);
    for (const auto& record : records) {
        EXPECT_EQ(record.number, 6);
        EXPECT_EQ(record.module, QStringLiteral("mdlFunctions"));
        EXPECT_EQ(record.procedure, QStringLiteral("GetVolumeFromIndex"));
    }
}

TEST(PulseWeightHelpers, CheckValueLimitsIncludesBothLimitsAndTellsTheSide)
{
    struct Case
    {
        const char* text;
        bool flagBefore;
        bool result;
        bool flagAfter;
    };
    // The limits are 4 and 20. A value in range clears the flag, one above sets it and one below
    // clears it, so after a refusal the flag tells the side. Text that is no number, the empty one
    // included, is refused and leaves the flag as it came in, which is why those rows start from a
    // chosen state.
    const Case cases[] = {
        {"20", true, true, false},    {"4", true, true, false},     {"12.5", false, true, false},
        {"20,5", false, false, true}, {"20.5", false, false, true}, {"3", true, false, false},
        {"3,99", true, false, false}, {"abc", true, false, true},   {"abc", false, false, false},
        {"", true, false, true},
    };
    FakeErrorDisplay errors;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        bool tooHigh = c.flagBefore;
        EXPECT_EQ(mdlFunctions::CheckValueLimits(text, 4, 20, tooHigh), c.result);
        EXPECT_EQ(tooHigh, c.flagAfter);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST(PulseWeightHelpers, CheckValueLimitsReadsBothSeparatorsInFrench)
{
    platform::pinLocale("fr_FR");
    for (const char* text : {"20,5", "20.5"}) {
        bool tooHigh = false;
        EXPECT_FALSE(mdlFunctions::CheckValueLimits(QString::fromLatin1(text), 4, 20, tooHigh)) << text;
        EXPECT_TRUE(tooHigh) << text;
    }
}

TEST(PulseWeightCodes, EveryCodeMapsToItsWeightAndBack)
{
    // Ordered by code, so code n is at index n - 1: codes 1 to 9 are the powers of ten from 0.0001
    // to 10000, codes 10 to 16 the fives from 0.0005 to 500.
    const double weights[] = {0.0001, 0.001,  0.01,  0.1,  1,   10, 100, 1000,
                              10000,  0.0005, 0.005, 0.05, 0.5, 5,  50,  500};
    for (int code = 1; code <= 16; ++code) {
        SCOPED_TRACE(code);
        const double weight = weights[code - 1];
        EXPECT_EQ(mdlPulseWeight::PulseWeightCode(code, false), weight);
        EXPECT_EQ(mdlPulseWeight::PulseWeightCode(weight, true), code);
    }
}

TEST(PulseWeightCodes, NumbersOutsideTheTableTakeTheFallbacks)
{
    // Both fallbacks mean the same weight: an unknown code gives weight 1, and an unknown weight
    // gives code 5, the code of 1. Nothing is rounded to a neighbour, neither code 1.5 nor weight
    // 0.00010000001.
    for (const double code : {0.0, 17.0, 1.5, -1.0, 1e9})
        EXPECT_EQ(mdlPulseWeight::PulseWeightCode(code, false), 1) << code;
    for (const double weight : {0.3, 0.0, 2.0, 0.00010000001, -1.0})
        EXPECT_EQ(mdlPulseWeight::PulseWeightCode(weight, true), 5) << weight;
}

TEST(PulseWeightCodes, EveryUnitCodeMapsToItsUnitIdAndBack)
{
    const qint32 pairs[][2] = {{0, 1006}, {1, 1000}, {2, 1005}, {3, 1004}, {4, 1002}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        EXPECT_EQ(mdlPulseWeight::PulseWeightUnitCode(pair[0], false), pair[1]);
        EXPECT_EQ(mdlPulseWeight::PulseWeightUnitCode(pair[1], true), pair[0]);
    }
    // The fallbacks are the two halves of the pair {1, 1000}. Numbers from the wrong side of the
    // table, 1000 as a code or 4 as a unit, count as unknown too.
    for (const qint32 code : {5, 9, -1, 1000})
        EXPECT_EQ(mdlPulseWeight::PulseWeightUnitCode(code, false), 1000) << code;
    for (const qint32 unit : {1001, 1003, 0, 4})
        EXPECT_EQ(mdlPulseWeight::PulseWeightUnitCode(unit, true), 1) << unit;
}

TEST(PulseWeightCodes, NormalisedMantissaAndExponent)
{
    struct Case
    {
        const char* value;
        qint16 exponentIn;
        bool ok;
        qint16 mantissa;
        qint16 exponent;
    };
    // The value is moved by tens until it is a whole mantissa from 1 to 15, with the exponent
    // making up for it: 150 e0 becomes 15 e1, and 0.2 e3 becomes 2 e2. It fails when no such form
    // exists (16 would be 1.6), when the exponent would drop below 0 (0.001 e2), or when 20 would
    // need exponent 11. An exponent of 12 that needs no change is kept.
    const Case cases[] = {
        {"150", 0, true, 15, 1}, {"0.2", 3, true, 2, 2},  {"0,2", 3, true, 2, 2},   {"0.001", 3, true, 1, 0},
        {"20", 9, true, 2, 10},  {"0.07", 2, true, 7, 0}, {"5", 12, true, 5, 12},   {"15", 0, true, 15, 0},
        {"20", 10, false, 0, 0}, {"16", 0, false, 0, 0},  {"0.25", 5, false, 0, 0}, {"0.001", 2, false, 0, 0},
        {"0", 4, false, 0, 0},   {"5", -1, false, 0, 0},  {"abc", 3, false, 0, 0},  {"-2", 3, false, 0, 0},
    };
    FakeErrorDisplay errors;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " e" << c.exponentIn);
        // A value no successful row gives, so a refused call that wrote the mantissa would be
        // noticed.
        qint16 mantissa = -7;
        qint16 exponent = c.exponentIn;
        EXPECT_EQ(mdlPulseWeight::PulseWeightCorrectionNBX2(QString::fromLatin1(c.value), mantissa, exponent),
                  c.ok);
        if (c.ok) {
            EXPECT_EQ(mantissa, c.mantissa);
            EXPECT_EQ(exponent, c.exponent);
        } else {
            EXPECT_EQ(mantissa, -7);
        }
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST(PulseWeightCodes, ReExpressedInAnotherExponent)
{
    FakeErrorDisplay errors;
    double result = 0;
    // The result is the third argument times 10^(fourth - second): 2 * 10^(3 - 1) = 200, and below
    // 10 * 10^(3 - 6) = 0.01.
    EXPECT_TRUE(mdlPulseWeight::PulseWeightDBValueNBX2(result, 1, 2, 3));
    EXPECT_DOUBLE_EQ(result, 200);
    EXPECT_TRUE(mdlPulseWeight::PulseWeightDBValueNBX2(result, 4, 9, 4));
    EXPECT_EQ(result, 9);
    EXPECT_TRUE(mdlPulseWeight::PulseWeightDBValueNBX2(result, 6, 10, 3));
    EXPECT_DOUBLE_EQ(result, 0.01);
    EXPECT_TRUE(errors.shown.isEmpty());

    result = 42;
    // The power would be 10^2003. Unlike GetVolumeFromIndex, which gives zero, this call returns
    // false and keeps the caller's value.
    EXPECT_FALSE(mdlPulseWeight::PulseWeightDBValueNBX2(result, -2000, 10, 3));
    EXPECT_EQ(result, 42);
    const auto records = errors.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).number, 6);
    EXPECT_EQ(records.at(0).module, QStringLiteral("mdlPulseWeight"));
    EXPECT_EQ(records.at(0).procedure, QStringLiteral("PulseWeightDBValueNBX2"));
}
