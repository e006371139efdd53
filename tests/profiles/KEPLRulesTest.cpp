// The rules of the KEPL-edition editor that need no window: the period texts, the time-of-use
// buckets' rows, order and scaling, the alarm configuration's check and the encoder
// initialisation report, and the stored binding fragments.
#include "core/mdlResources.h"
#include "platform/XmlDom.h"
#include "profiles/KEPLChecks.h"
#include "profiles/KEPLControlFragments.h"
#include "profiles/KEPLPeriods.h"
#include "profiles/TOUBuckets.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace profiles;

class KEPLRules : public ::testing::Test
{
protected:
    void TearDown() override { mdlResources::lngLanguageID = 1033; }
};

TEST_F(KEPLRules, APeriodIsTheUnitTimesTheCoefficientInMinutesOrHoursAndMinutes)
{
    const struct
    {
        int position;
        const char* coefficient;
        qint32 multiple;
        const char* text;
    } rows[] = {
        {2, "12", 1, "3 h 00 min."},
        {0, "59", 1, "59 min."},
        {0, "59", 2, "1 h 58 min."},
        {1, "9", 1, "45 min."},
        {3, "4", 1, "2 h 00 min."},
        {1, "25", 1, "2 h 05 min."},
        {4, "12", 1, ""},
        {-1, "12", 1, ""},
        {0, "ab", 1, ""},
        {0, "", 1, ""},
    };
    for (const auto& row : rows) {
        const qint32 coefficient = KEPLCoefficient(KEPLCutCoefficient(QLatin1String(row.coefficient)));
        const qint32 minutes = KEPLPeriodUnitMinutes(row.position);
        const qint32 shown = coefficient == -1 ? -1 : row.multiple * coefficient;
        EXPECT_EQ(KEPLPeriodText(minutes, shown), QLatin1String(row.text))
            << row.position << " " << row.coefficient << " x" << row.multiple;
    }
}

TEST_F(KEPLRules, ACoefficientTypedWithThreeDigitsKeepsItsFirstTwo)
{
    EXPECT_EQ(KEPLCutCoefficient(QStringLiteral("123")), QStringLiteral("12"));
    EXPECT_EQ(KEPLCutCoefficient(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(KEPLCoefficient(QStringLiteral("12")), 12);
    EXPECT_EQ(KEPLCoefficient(QStringLiteral("x")), -1);
}

TEST_F(KEPLRules, TheFrenchPeriodTextTakesTheFrenchWord)
{
    mdlResources::lngLanguageID = 1036;
    EXPECT_EQ(KEPLPeriodText(15, 12), QLatin1String("3 h 00 ") + mdlResources::GetResString(20675));
}

TEST_F(KEPLRules, TheCountShowsTwoToSixBucketsAndSizesTheFrame)
{
    const struct
    {
        int position, rows, height;
    } rows[] = {{-1, 0, 1000}, {0, 2, 300 + 50 + 1000}, {2, 4, 3 * 350 + 1000}, {4, 6, 5 * 350 + 1000}};
    for (const auto& row : rows) {
        EXPECT_EQ(TOUBucketRowsShown(row.position), row.rows) << row.position;
        EXPECT_EQ(TOUBucketFrameHeight(300, row.position), row.height) << row.position;
    }
    EXPECT_EQ(TOUBucketCountPosition(6), 4);
    EXPECT_EQ(TOUBucketCountPosition(2), 0);
    EXPECT_EQ(TOUBucketCountPosition(1), -1);
    EXPECT_EQ(TOUBucketCountPosition(0), -1);
}

TEST_F(KEPLRules, StartHoursMustIncreaseFromTheFirstBucket)
{
    const struct
    {
        QList<int> hours;
        int position, bad;
    } rows[] = {
        {{0, 6, 12, 18, 20, 22}, 4, 0}, {{0, 6, 6, 18, 20, 22}, 4, 3},  {{0, 6, 6, 0, 0, 0}, 0, 0},
        {{5, 5, 0, 0, 0, 0}, 0, 2},     {{0, 6, 12, 18, 20, 19}, 4, 6}, {{9, 1, 0, 0, 0, 0}, -1, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TOUBucketOutOfOrder(row.hours, row.position), row.bad) << row.position;
}

TEST_F(KEPLRules, TheActivationBoxFollowsTheSixthCharacterOfTheOperationMode)
{
    EXPECT_EQ(TOUBucketsActivation(QString()), Qt::PartiallyChecked);
    EXPECT_EQ(TOUBucketsActivation(QStringLiteral(" 00000 ")), Qt::PartiallyChecked);
    EXPECT_EQ(TOUBucketsActivation(QStringLiteral("000001")), Qt::Checked);
    EXPECT_EQ(TOUBucketsActivation(QStringLiteral("00000100")), Qt::Checked);
    EXPECT_EQ(TOUBucketsActivation(QStringLiteral("000000")), Qt::Unchecked);
}

TEST_F(KEPLRules, BucketCountsAreScaledAndEmptyCellsStayEmpty)
{
    EXPECT_EQ(ScaledBucketText(QStringLiteral("10"), 0.01), QStringLiteral("0.1"));
    EXPECT_EQ(ScaledBucketText(QStringLiteral("1500"), 0.001), QStringLiteral("1.5"));
    EXPECT_EQ(ScaledBucketText(QString(), 0.01), QString());
    EXPECT_EQ(ScaledBucketText(QStringLiteral("abc"), 0.01), QStringLiteral("abc"));
}

AlarmConfigurationInput goodAlarm()
{
    AlarmConfigurationInput input;
    input.flags = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked};
    input.repeaterCounts = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                            QStringLiteral("3")};
    input.repeaterCount = QStringLiteral("1");
    input.repeaters[0] = QStringLiteral("00613C000303");
    input.repeaters[1] = input.repeaters[2] = QStringLiteral("000000000000");
    input.target = QStringLiteral("00143A000102");
    input.calls = QStringLiteral("3");
    input.lags = QStringLiteral("60");
    return input;
}

TEST_F(KEPLRules, AnAlarmConfigurationWithEveryValuePasses)
{
    QList<CheckMessage> messages;
    EXPECT_TRUE(KEPLAlarmConfigurationValid(goodAlarm(), messages));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(KEPLRules, BadAlarmConfigurationsNameTheirFaultAndAreRefused)
{
    const QString target = mdlResources::GetResString(20051);
    const QString repeater2 =
        mdlResources::GetResString(20044, {QStringLiteral("%nr%")}, {QStringLiteral("2")});
    const struct
    {
        const char* why;
        std::function<void(AlarmConfigurationInput&)> change;
        QStringList messages;
    } rows[] = {
        {"count 0 and no target",
         [](AlarmConfigurationInput& a) {
             a.repeaterCount = QStringLiteral("0");
             a.target.clear();
         },
         {}},
        {"a grayed flag", [](AlarmConfigurationInput& a) { a.flags[1] = Qt::PartiallyChecked; }, {}},
        {"a grayed backflow box shown",
         [](AlarmConfigurationInput& a) {
             a.reverseLeakVisible = true;
             a.reverseLeak = Qt::PartiallyChecked;
         },
         {}},
        {"a bad target with a repeater",
         [](AlarmConfigurationInput& a) { a.target = QStringLiteral("0014"); },
         {target}},
        {"a bad second repeater used",
         [](AlarmConfigurationInput& a) {
             a.repeaterCount = QStringLiteral("2");
             a.repeaters[1] = QStringLiteral("XYZ");
         },
         {repeater2}},
        {"a bad second repeater unused",
         [](AlarmConfigurationInput& a) { a.repeaters[1] = QStringLiteral("1"); },
         {}},
        {"no call count", [](AlarmConfigurationInput& a) { a.calls = QStringLiteral("x"); }, {}},
    };
    for (const auto& row : rows) {
        AlarmConfigurationInput input = goodAlarm();
        row.change(input);
        QList<CheckMessage> messages;
        EXPECT_FALSE(KEPLAlarmConfigurationValid(input, messages)) << row.why;
        QStringList texts;
        for (const CheckMessage& message : messages)
            texts.append(message.text);
        EXPECT_EQ(texts, row.messages) << row.why;
    }
    // The backflow box hidden counts as cleared, whatever it holds.
    AlarmConfigurationInput hidden = goodAlarm();
    hidden.reverseLeak = Qt::PartiallyChecked;
    QList<CheckMessage> messages;
    EXPECT_TRUE(KEPLAlarmConfigurationValid(hidden, messages));
}

TEST_F(KEPLRules, AnEncoderThatDidNotInitialiseIsReportedByItsInput)
{
    const QString a = QStringLiteral("Encoder initialization error on index A");
    const QString b = QStringLiteral("Encoder initialization error on index B");
    EXPECT_EQ(KEPLEncoderInitialisationReport(QStringLiteral("FF"), QStringLiteral("00"), 1), a);
    EXPECT_EQ(KEPLEncoderInitialisationReport(QStringLiteral("ff"), QStringLiteral("00"), 1), a);
    EXPECT_EQ(KEPLEncoderInitialisationReport(QStringLiteral("FF"), QStringLiteral("FF"), 1),
              a + QStringLiteral("\r\n") + b);
    EXPECT_EQ(KEPLEncoderInitialisationReport(QStringLiteral("00"), QStringLiteral("ff"), 1), b);
    // A one-input module never reports encoder B.
    EXPECT_EQ(KEPLEncoderInitialisationReport(QStringLiteral("00"), QStringLiteral("FF"), 0), QString());
    EXPECT_EQ(KEPLEncoderInitialisationReport(QStringLiteral("00"), QStringLiteral("00"), 1), QString());
    mdlResources::lngLanguageID = 1036;
    EXPECT_EQ(KEPLEncoderInitialisationReport(QStringLiteral("FF"), QString(), 0),
              QStringLiteral("Erreur d'initialisation de l'encodeur sur l'index A"));
}

QString fragmentOf(const char* control, int index = -1)
{
    for (const ControlFragment& row : KEPLControlFragments())
        if (row.index == index && QLatin1String(row.control) == QLatin1String(control))
            return QString::fromUtf8(row.fragment);
    return QString();
}

TEST_F(KEPLRules, EveryStoredFragmentIsAnIdElementButTheTwoBrokenOnes)
{
    QStringList broken;
    const QList<ControlFragment> rows = KEPLControlFragments();
    for (const ControlFragment& row : rows) {
        platform::XmlDocument document;
        if (!document.loadXML(QString::fromUtf8(row.fragment)) ||
            document.documentElement().baseName() != QLatin1String("id"))
            broken.append(QLatin1String(row.control) + QStringLiteral("(%1)").arg(row.index));
    }
    EXPECT_EQ(broken, QStringList({QStringLiteral("Label12(-1)"), QStringLiteral("ListView1(2)")}));
    EXPECT_EQ(rows.size(), 132);
    EXPECT_EQ(fragmentOf("Label12"), fragmentOf("Text6") + "\\");
    EXPECT_EQ(fragmentOf("ListView1", 2), QStringLiteral("`<id old=\"LeakEventTable\" />"));
    EXPECT_EQ(fragmentOf("cmbNbCounters"),
              QStringLiteral("<id old=\"NbCounters\" pulse=\"NbCounters\" encoder=\"NbCounters\"/>"));
    EXPECT_EQ(
        fragmentOf("cmbCoefPulse", 3),
        QStringLiteral("<id pulse=\"ValueD\" encoder=\"ValueD\" old=\"ValueD\" forceVisibility=\"True\" />"));
    EXPECT_EQ(KEPLBucketRowTag(2),
              QStringLiteral("<id old=\"\" pulse=\"StartHour3\" encoder=\"StartHour3\" />"));
    EXPECT_EQ(fragmentOf("cmdInitEncoder"), QString());
}

} // namespace
