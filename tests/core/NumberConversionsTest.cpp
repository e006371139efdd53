// Numbers typed with either decimal separator, hexadecimal input, day-first dates and small numbers
// picked out of texts, under the locales the program meets.
#include "support/TestEnvironment.h"

#include "core/mdlFunctions.h"
#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

#include <optional>

// The text is passed by reference and rewritten, and the same text is also returned; both are
// checked.
TEST(NumberConversionsTest, ReplaceAnyOfChangesTheCallersText)
{
    struct Row
    {
        const char* text;
        const char* characters;
        const char* replacement;
        bool firstOnly;
        const char* expected;
    };
    // The characters are tried in the order given. With firstOnly the work ends after one
    // replacement that really changes the text: "1.5,2" becomes "1;5,2", but with "." as the
    // replacement the dot changes nothing, so the comma is replaced and "1.5.2" results. Replaced
    // text isn't searched again, or "." to ".." would not end at "a..b".
    const Row rows[] = {
        {"1.5,2", ".,", ";", true, "1;5,2"}, {"1.5,2", ".,", ";", false, "1;5;2"},
        {"1,5,2", ".,", ";", true, "1;5,2"}, // "." is absent, so "," gets its turn
        {"1.5,2", ".,", ".", true, "1.5.2"}, // a replacement that changes nothing does not stop
        {"1.5.2", "", ";", false, "1.5.2"},  {"aAa", "a", "x", false, "xAx"}, // letter case counts
        {"a.b", ".", "", true, "ab"},        {"a.b", ".", "..", false, "a..b"},
        {"", ".,", ";", false, ""},
    };
    for (const Row& r : rows) {
        QString text = QString::fromLatin1(r.text);
        const QString result = mdlFunctions::ReplaceAnyOf(text, QString::fromLatin1(r.characters),
                                                          QString::fromLatin1(r.replacement), r.firstOnly);
        EXPECT_EQ(result, QString::fromLatin1(r.expected))
            << r.text << " " << r.characters << " " << r.firstOnly;
        EXPECT_EQ(text, result) << r.text;
    }
}

// The whole replacement goes in for each character that isn't a hexadecimal digit, so the length
// can shrink or grow: with "0", "12-AB-zz" gives 12, 0, AB, 0, 0, 0, and with "--" the two odd
// characters of "aF9 g" become four dashes. Digits keep their letter case.
TEST(NumberConversionsTest, FilterHexCharsReplacesEveryOtherCharacter)
{
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"12-AB-zz", "", "12AB"},
        {"12-AB-zz", "0", "120AB000"},
        {"", "0", ""},
        {"aF9 g", "--", "aF9----"},
        {"0123456789abcdefABCDEF", "", "0123456789abcdefABCDEF"}};
    for (const auto& [text, replacement, expected] : rows)
        EXPECT_EQ(mdlFunctions::FilterHexChars(QString::fromLatin1(text), QString::fromLatin1(replacement)),
                  QString::fromLatin1(expected))
            << text;
}

TEST(NumberConversionsTest, GetDecimalSeparatorFollowsTheLocale)
{
    // Nothing is pinned yet, so this relies on the test environment starting with a locale whose
    // separator is a dot.
    EXPECT_EQ(mdlFunctions::GetDecimalSeparator(), QStringLiteral("."));
    platform::pinLocale(QStringLiteral("fr_FR"));
    EXPECT_EQ(mdlFunctions::GetDecimalSeparator(), QStringLiteral(","));
    platform::pinLocale(QStringLiteral("de_DE"));
    EXPECT_EQ(mdlFunctions::GetDecimalSeparator(), QStringLiteral(","));
}

TEST(NumberConversionsTest, ToDoubleAcceptsEitherSeparator)
{
    struct Row
    {
        const char* locale;
        const char* text;
        bool useDot;
        std::optional<double> expected; // none: error 13
        const char* textAfter;
    };
    // With useDot the text is turned to a dot instead of the locale's separator, so "12,5" ends as
    // "12.5" even under fr_FR. Spaces around the number are accepted and left in the text.
    const Row rows[] = {
        {"fr_FR", "12.5", false, 12.5, "12,5"},
        {"fr_FR", "12,5", false, 12.5, "12,5"},
        {"en_US", "12,5", false, 12.5, "12.5"},
        {"en_US", "12.5", false, 12.5, "12.5"},
        {"fr_FR", "12,5", true, 12.5, "12.5"}, // the dot is read as the decimal point in any locale
        {"en_US", "12,5", true, 12.5, "12.5"},
        {"fr_FR", "-0.25", false, -0.25, "-0,25"},
        {"en_US", " 7 ", false, 7.0, " 7 "},
        {"en_US", "1.2.3", false, std::nullopt, "1.2.3"},
        {"fr_FR", "1,2.3", false, std::nullopt, "1,2,3"},
        {"en_US", "abc", false, std::nullopt, "abc"},
        {"fr_FR", "", false, std::nullopt, ""},
    };
    for (const Row& r : rows) {
        platform::pinLocale(QString::fromLatin1(r.locale));
        QString text = QString::fromLatin1(r.text);
        // No row expects -1, so a call that reports success without storing a number is noticed.
        double value = -1;
        vb::Err err;
        EXPECT_EQ(mdlFunctions::ToDouble(text, r.useDot, value, &err), r.expected.has_value())
            << r.locale << " " << r.text;
        if (r.expected) {
            EXPECT_DOUBLE_EQ(value, *r.expected) << r.locale << " " << r.text;
        } else {
            EXPECT_EQ(err.number, vb::errTypeMismatch) << r.locale << " " << r.text;
        }
        EXPECT_EQ(text, QString::fromLatin1(r.textAfter)) << r.locale << " " << r.text;
    }
}

TEST(NumberConversionsTest, IsNumericTextWorksOnACopy)
{
    struct Row
    {
        const char* locale;
        const char* text;
        bool useDot;
        bool expected;
    };
    const Row rows[] = {
        {"en_US", "", false, false},      {"fr_FR", "", false, false},    {"en_US", "1.2.3", false, false},
        {"fr_FR", "1.2.3", false, false}, {"en_US", "abc", false, false}, {"fr_FR", "12a", false, false},
        {"en_US", "12,5", false, true},   {"fr_FR", "12.5", false, true}, {"fr_FR", "12.5", true, true},
        {"fr_FR", "12,5", true, true},    {"en_US", "-3", false, true},   {"en_US", "1,2,3", true, false},
    };
    for (const Row& r : rows) {
        platform::pinLocale(QString::fromLatin1(r.locale));
        const QString text = QString::fromLatin1(r.text);
        EXPECT_EQ(mdlFunctions::IsNumericText(text, r.useDot), r.expected) << r.locale << " " << r.text;
        EXPECT_EQ(text, QString::fromLatin1(r.text));
    }
}

// The input is read day first whatever the locale, while the result is written in the locale's own
// form: "05/06/2024" is 5 June, shown as 6/5/2024 under en_US. A time is optional and a two-digit
// year is completed, 24 to 2024.
TEST(NumberConversionsTest, ParseSlashDateReadsDayFirstInAnyLocale)
{
    struct Row
    {
        const char* locale;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"en_US", "05/06/2024 10:30:00", "6/5/2024 10:30:00 AM"},
        {"fr_FR", "05/06/2024 10:30:00", "05/06/2024 10:30:00"},
        {"en_US", "25/12/2024", "12/25/2024"},
        {"fr_FR", "25/12/2024 23:59:58", "25/12/2024 23:59:58"},
        {"en_US", "5/6/24", "6/5/2024"},
        {"en_US", "2024-06-05", "2024-06-05"}, // no "/": as it is
        {"fr_FR", "05/06", "05/06"},           // one "/" only
        {"en_US", "", ""},
    };
    for (const Row& r : rows) {
        platform::pinLocale(QString::fromLatin1(r.locale));
        // A text with fewer than two slashes also succeeds and is copied to the result. The
        // starting value shows that the result is written even for an empty input, which must give
        // an empty text.
        QString out = QStringLiteral("before");
        vb::Err err;
        EXPECT_TRUE(mdlFunctions::ParseSlashDate(QString::fromLatin1(r.text), out, &err))
            << r.locale << " " << r.text << ": " << err.description.toStdString();
        EXPECT_EQ(out, QString::fromLatin1(r.expected)) << r.locale << " " << r.text;
    }
}

TEST(NumberConversionsTest, ParseSlashDateHandsUnreadableDatesBack)
{
    // A day that the month doesn't have is refused and not carried over into March, and an hour of
    // 99 spoils the whole date.
    const char* const rows[] = {"ab/cd/2024", "05/06/2024 99:00", "31/02/2024", "05/x/2024"};
    for (const char* text : rows) {
        QString out = QStringLiteral("before");
        vb::Err err;
        EXPECT_FALSE(mdlFunctions::ParseSlashDate(QString::fromLatin1(text), out, &err)) << text;
        EXPECT_TRUE(err.isSet()) << text;
        // On failure the output keeps what the caller had in it, so the caller may set a fallback
        // beforehand.
        EXPECT_EQ(out, QStringLiteral("before")) << text;
    }
}

// A false result has two meanings that only the error tells apart: no digits at all leaves it at
// 0, while a run above 32767 sets an overflow. A minus sign is not part of the run, so
// "RSSI=-47dB" gives 47.
TEST(NumberConversionsTest, FirstNumberOccurenceTakesTheFirstRunOfDigits)
{
    struct Row
    {
        const char* text;
        bool found;
        qint16 number;
        int error;
    };
    // The last row has more digits than any qint16 but the value 1: the size is judged by the
    // value, not by the length of the run.
    const Row rows[] = {
        {"RSSI=-47dB", true, 47, 0},
        {"a12b34", true, 12, 0},
        {"007", true, 7, 0},
        {"x32767", true, 32767, 0},
        {"no digits", false, 0, 0},
        {"", false, 0, 0},
        {"99999", false, 0, vb::errOverflow},
        {"L=32768;", false, 0, vb::errOverflow},
        {"000000000000000000001", true, 1, 0},
    };
    for (const Row& r : rows) {
        // The sign is never read, so -5 can't be a result; finding it afterwards proves that the
        // number was left untouched.
        qint16 number = -5;
        vb::Err err;
        EXPECT_EQ(mdlFunctions::getFirstNumberOccurenceFromString(QString::fromLatin1(r.text), number, &err),
                  r.found)
            << r.text;
        EXPECT_EQ(number, r.found ? r.number : qint16(-5)) << r.text;
        EXPECT_EQ(err.number, r.error) << r.text;
    }
}

// A qint16 reaches from -32768 to 32767, so the lowest value has no positive counterpart and must
// raise an overflow instead of wrapping round to itself.
TEST(NumberConversionsTest, AbsIntOverflowsOnlyOnTheLowestValue)
{
    const std::pair<qint16, qint16> rows[] = {{-1, 1}, {0, 0}, {1, 1}, {-32767, 32767}, {32767, 32767}};
    for (const auto& [value, expected] : rows) {
        vb::Err err;
        EXPECT_EQ(mdlFunctions::AbsInt(value, &err), expected) << value;
        EXPECT_FALSE(err.isSet());
    }
    vb::Err err;
    // Only the error is checked here; what the call returns on overflow is not fixed by this test.
    mdlFunctions::AbsInt(-32768, &err);
    EXPECT_EQ(err.number, vb::errOverflow);
}
