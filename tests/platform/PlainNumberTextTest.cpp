/*
 * Holds the shortcuts for plain number texts against the general conversions CDbl, Val and CStr,
 * which serve as the reference. A shortcut may refuse an input, and the comparison is then
 * skipped; when it accepts one, its result must match. Each comparison runs under both locales,
 * pinned before any conversion is called. Fixed examples at the end of each test state what has to
 * be accepted or refused, since agreement alone would also hold for a shortcut that refused
 * everything.
 */
#include "platform/PlainNumberText.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// French writes a decimal comma where US English writes a point, so a separator fixed in the code
// would show up as a difference.
const char* const kLocales[] = {"en_US", "fr_FR"};

// Texts the shortcuts take, and texts they must leave to the general conversions.
const char* const kTexts[] = {"0",
                              "-0",
                              "7",
                              "-7",
                              "007",
                              "1234",
                              "-1234",
                              "999999999999999",
                              "-999999999999999",
                              "1000000000000000",
                              "9007199254740993",
                              "123456.25",
                              "-123456.25",
                              "0.5",
                              "-0.5",
                              "0.0001",
                              "0.00001",
                              "0.000123",
                              "1.10",
                              "1.",
                              ".5",
                              "01.5",
                              "12345678901234.5",
                              "1234567890123.45",
                              "0.123456789012345",
                              "0.1234567890123456",
                              "1e5",
                              "1E+05",
                              "+5",
                              " 5",
                              "5 ",
                              "1,5",
                              "&H10",
                              "",
                              "-",
                              "abc",
                              "12abc",
                              "1.2.3",
                              "1 234",
                              "\xd9\xa3"};

} // namespace

TEST(PlainNumberText, WholeTextsReadAsTheConversionsReadThem)
{
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        for (const char* raw : kTexts) {
            const QString text = QString::fromUtf8(raw);
            SCOPED_TRACE(testing::Message() << locale << " \"" << raw << '"');
            double plain = 0;
            // A refusal is no failure here: such a text is simply left to the general conversion.
            if (!platform::ReadPlainWhole(text, plain)) continue;
            double converted = 0;
            vb::Err err;
            ASSERT_TRUE(vb::CDbl(QVariant(text), converted, &err));
            EXPECT_EQ(plain, converted);
            // 0.0 and -0.0 compare equal, so a sign lost while reading "-0" would pass the check
            // above unnoticed.
            EXPECT_EQ(std::signbit(plain), std::signbit(converted));
            EXPECT_EQ(plain, vb::Val(text));
            EXPECT_EQ(std::signbit(plain), std::signbit(vb::Val(text)));
        }
    }
    double value = 0;
    EXPECT_TRUE(platform::ReadPlainWhole(u"-1234", value));
    EXPECT_EQ(value, -1234.0);
    // The long text has sixteen digits, one more than the longest run of nines in the table.
    for (const char* refused : {"", "-", "1000000000000000", "1.5", " 5", "+5", "1e5"})
        EXPECT_FALSE(platform::ReadPlainWhole(QString::fromLatin1(refused), value)) << refused;
}

TEST(PlainNumberText, WholeNumbersWriteAsCStrWritesThem)
{
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        for (const double value :
             {0.0, -0.0, 1.0, -1.0, 1000.0, 123456.0, 999999999999999.0, -999999999999999.0, 1e15, 1.5, -0.25,
              1e300, std::nan(""), std::numeric_limits<double>::infinity()}) {
            SCOPED_TRACE(testing::Message() << locale << " " << value);
            // A marker that shows whether a refused call wrote to its output; the text must come
            // back untouched.
            QString text = QStringLiteral("unchanged");
            if (platform::WritePlainWhole(value, text))
                EXPECT_EQ(text, vb::CStr(QVariant(value)));
            else
                EXPECT_EQ(text, QStringLiteral("unchanged"));
        }
    }
    QString text;
    // Negative zero is accepted but loses its sign in the text.
    EXPECT_TRUE(platform::WritePlainWhole(-0.0, text));
    EXPECT_EQ(text, QStringLiteral("0"));
    EXPECT_FALSE(platform::WritePlainWhole(1e15, text));
    EXPECT_FALSE(platform::WritePlainWhole(0.5, text));
}

TEST(PlainNumberText, PlainDecimalsShowAsCStrOfValShowsThem)
{
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        // Counts the accepted texts per locale, so that the loop cannot pass by skipping nearly
        // everything.
        int taken = 0;
        for (const char* raw : kTexts) {
            const QString text = QString::fromUtf8(raw);
            SCOPED_TRACE(testing::Message() << locale << " \"" << raw << '"');
            QString shown;
            if (!platform::ShowPlainDecimal(text, platform::decimalSeparator(), shown)) continue;
            ++taken;
            EXPECT_EQ(shown, vb::CStr(QVariant(vb::Val(text))));
        }
        EXPECT_GT(taken, 10);
        // A sweep over the digits of the stored indexes: every fraction of two digits.
        for (const qint64 whole : {0LL, 1LL, 9LL, 10LL, 123456LL, 9999999999999LL}) {
            // Starts at 1 because 0 would be cut down to a text like "1.", which is refused.
            for (int hundredths = 1; hundredths < 100; ++hundredths) {
                // Padding keeps the place value: 5 becomes "05" and gives "0.05", while 50 gives
                // "0.50", cut to "0.5" below.
                QString text = QString::number(whole) + QLatin1Char('.') +
                               QString::number(hundredths).rightJustified(2, QLatin1Char('0'));
                // A closing zero has to go, as texts like "1.10" are refused. The loop ends before
                // the point because at least one decimal is not zero.
                while (text.endsWith(QLatin1Char('0')))
                    text.chop(1);
                QString shown;
                // Unlike the table above, every text built here must be accepted, so a refusal
                // ends the test.
                ASSERT_TRUE(platform::ShowPlainDecimal(text, platform::decimalSeparator(), shown))
                    << qPrintable(text);
                EXPECT_EQ(shown, vb::CStr(QVariant(vb::Val(text)))) << qPrintable(text);
            }
        }
    }
    QString shown;
    // Some of these are valid numbers whose own spelling is not the one to show: "-0" is written
    // as "0", and "1.10" has a spare zero. "1,5" is refused because the input must use a point,
    // whichever separator is passed for the output.
    for (const char* refused : {"-0", "0.00001", "1.10", "1.", ".5", "01.5", "1,5", "0.1234567890123456",
                                "1234567890123456", "1e5", "+5", " 5"})
        EXPECT_FALSE(platform::ShowPlainDecimal(QString::fromLatin1(refused), QLatin1Char('.'), shown))
            << refused;
}
