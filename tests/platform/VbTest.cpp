/*
 * Exercises the vb conversions and formatters with tables of inputs and expected results, among
 * them numbers, hex text, day counts and dates written in several locales. The vb calls take no
 * locale argument. They follow the one last set through platform::pinLocale, which makes that
 * setting state shared by the whole run. A test whose results depend on the locale either pins one
 * first or relies on the one in force when it starts. Most tables loop over their rows with a
 * trace naming the row, and compare both the value and the error number, where 0 is success, 6
 * overflow, 13 type mismatch and 94 invalid use of Null.
 */
#include "platform/Vb.h"
#include "platform/SystemLocale.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QVariantList>

#include <cmath>

namespace {

// The two locales disagree on the decimal separator, the day and month order and the 12- or
// 24-hour clock, so a row with an en and an fr column shows whether a conversion really consults
// the locale. The order matters too: a loop over this array leaves fr_FR pinned, and
// GeneralDateFormat goes on to check French results straight after its loop.
const char* const kLocales[] = {"en_US", "fr_FR"};

// The time arguments default to zero, so at(2009, 7, 5) is midnight. Midnight is a case of its own
// for the formatters, which then show the date without a time.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Decodes as UTF-8 so that the no-break spaces in some rows arrive as single characters. Building
// the QString here also fixes the variant's type as text.
QVariant text(const char* s)
{
    return QVariant(QString::fromUtf8(s));
}

} // namespace

// Empty and Null are two distinct states. Empty converts quietly to the zero of the target type:
// an empty string, 0.0 or the zero date. Null is refused with error 94. A variant that holds a
// null QString is neither of them, because it already has a type, text.
TEST(Vb, EmptyAndNullStayApart)
{
    EXPECT_TRUE(vb::IsEmpty(vb::Empty()));
    EXPECT_FALSE(vb::IsNull(vb::Empty()));
    EXPECT_TRUE(vb::IsNull(vb::Null()));
    EXPECT_FALSE(vb::IsEmpty(vb::Null()));
    EXPECT_FALSE(vb::IsNull(QVariant(QString())));
    EXPECT_FALSE(vb::IsEmpty(QVariant(QString())));

    EXPECT_EQ(vb::CStr(vb::Empty()), QString());
    // Starts with other text so that the check after the Empty conversion proves the string was
    // overwritten and not merely left empty.
    QString s = QStringLiteral("unchanged");
    vb::Err err;
    EXPECT_TRUE(vb::CStrChecked(vb::Empty(), s, &err));
    EXPECT_EQ(s, QString());
    EXPECT_FALSE(vb::CStrChecked(vb::Null(), s, &err));
    EXPECT_EQ(err.number, vb::errInvalidUseOfNull);
    EXPECT_EQ(err.description, QStringLiteral("Invalid use of Null"));

    EXPECT_TRUE(vb::IsNumeric(vb::Empty()));
    EXPECT_FALSE(vb::IsNumeric(vb::Null()));
    EXPECT_FALSE(vb::IsDate(vb::Empty()));
    EXPECT_FALSE(vb::IsDate(vb::Null()));

    double d = 1;
    EXPECT_TRUE(vb::CDbl(vb::Empty(), d, nullptr));
    EXPECT_EQ(d, 0.0);
    QDateTime date;
    EXPECT_TRUE(vb::CDate(vb::Empty(), date, nullptr));
    EXPECT_EQ(date, vb::ZeroDateTime());

    // Every conversion refuses Null with 94, and tolerates a null Err.
    qint32 l = 0;
    qint16 i = 0;
    quint8 b = 0;
    bool flag = false;
    // Runs one conversion with a fresh Err and folds the result into a single number. Success
    // returns -1, so a conversion that accepted Null could not pass for the expected 94, whatever
    // it had left in the Err.
    const auto nullError = [](auto convert) {
        vb::Err e;
        const bool ok = convert(&e);
        return ok ? -1 : e.number;
    };
    EXPECT_EQ(nullError([&](vb::Err* e) { return vb::CDbl(vb::Null(), d, e); }), 94);
    EXPECT_EQ(nullError([&](vb::Err* e) { return vb::CLng(vb::Null(), l, e); }), 94);
    EXPECT_EQ(nullError([&](vb::Err* e) { return vb::CInt(vb::Null(), i, e); }), 94);
    EXPECT_EQ(nullError([&](vb::Err* e) { return vb::CByte(vb::Null(), b, e); }), 94);
    EXPECT_EQ(nullError([&](vb::Err* e) { return vb::CBool(vb::Null(), flag, e); }), 94);
    EXPECT_EQ(nullError([&](vb::Err* e) { return vb::CDate(vb::Null(), date, e); }), 94);
    EXPECT_FALSE(vb::CLng(vb::Null(), l, nullptr));
}

// The test is on the stored type, not on whether the value could be converted. True and the text
// "1" both convert to numbers through CDbl, yet neither is a number type here, and Empty is not
// one either although IsNumeric accepts it.
TEST(Vb, NumberTypesExcludeBooleansAndText)
{
    EXPECT_TRUE(vb::IsNumberType(QVariant(1)));
    EXPECT_TRUE(vb::IsNumberType(QVariant(qlonglong(1))));
    EXPECT_TRUE(vb::IsNumberType(QVariant(1.5)));
    EXPECT_TRUE(vb::IsNumberType(QVariant(1.5f)));
    EXPECT_TRUE(vb::IsNumberType(QVariant::fromValue<quint8>(3)));
    EXPECT_FALSE(vb::IsNumberType(QVariant(true)));
    EXPECT_FALSE(vb::IsNumberType(text("1")));
    EXPECT_FALSE(vb::IsNumberType(vb::Empty()));
    EXPECT_FALSE(vb::IsNumberType(vb::Null()));
}

// Doubles are shown with up to 15 significant digits and floats with up to 7, which is why 0.1 +
// 0.2 reads 0.3. Rounding comes before the choice of notation: 999999999999999.9 becomes
// 1000000000000000 at 15 digits, one digit too many for plain notation, and so reads 1E+15. At the
// small end 0.0001 stays plain while 0.00001 turns into 1E-05. Exponents have a sign and at least
// two digits, and negative zero loses its sign.
TEST(Vb, CStrGivesTheRunTimeTextForms)
{
    struct Row
    {
        QVariant value;
        const char* en;
        const char* fr;
    };
    const Row rows[] = {
        {0.1 + 0.2, "0.3", "0,3"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
        {2.0 / 3, "0.666666666666667", "0,666666666666667"},
        {-2.5, "-2.5", "-2,5"},
        {1234567.0, "1234567", "1234567"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {1e16, "1E+16", "1E+16"},
        {1.23456789012345678e19, "1.23456789012346E+19", "1,23456789012346E+19"},
        {1e100, "1E+100", "1E+100"},
        {999999999999999.9, "1E+15", "1E+15"},
        {0.0001, "0.0001", "0,0001"},
        {0.00001, "1E-05", "1E-05"},
        {1.5e-7, "1.5E-07", "1,5E-07"},
        {-1.5e-7, "-1.5E-07", "-1,5E-07"},
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {100.0, "100", "100"},
        {0.1f, "0.1", "0,1"},
        {1.0f / 3, "0.3333333", "0,3333333"},
        {3.14159274f, "3.141593", "3,141593"},
        {1234567.0f, "1234567", "1234567"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {32767, "32767", "32767"},
        {-32768, "-32768", "-32768"},
        {qlonglong(-5000000000), "-5000000000", "-5000000000"},
        {4000000000u, "4000000000", "4000000000"},
        {true, "True", "True"},
        {false, "False", "False"},
        {text("abc"), "abc", "abc"},
        {at(2009, 7, 5, 8, 3, 9), "7/5/2009 8:03:09 AM", "05/07/2009 08:03:09"},
        {QDate(2009, 7, 5), "7/5/2009", "05/07/2009"},
        {QTime(20, 3, 9), "8:03:09 PM", "20:03:09"},
    };
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        // Wrapping the pointer in a QByteArray makes this a comparison of the characters.
        // Comparing the two const char pointers directly would compare addresses.
        const bool french = QByteArray(locale) == "fr_FR";
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << locale << " " << testing::PrintToString(r.value));
            QString out;
            vb::Err err;
            EXPECT_TRUE(vb::CStrChecked(r.value, out, &err));
            EXPECT_EQ(out, QString::fromUtf8(french ? r.fr : r.en));
            // CStr has no way to report an error, so it is held to the same text as the checked
            // form for values that do convert.
            EXPECT_EQ(vb::CStr(r.value), out);
        }
    }
    // A list has no text form and is a type mismatch. The pinned locale plays no part in this
    // outcome, so it is checked once after the loop.
    QString out;
    vb::Err err;
    EXPECT_FALSE(vb::CStrChecked(QVariant(QVariantList{1, 2}), out, &err));
    EXPECT_EQ(err.number, vb::errTypeMismatch);
}

// The first two checks come before this test pins anything and expect a decimal point, so they
// depend on the locale in force on entry. After the pin the same value must show a comma, and that
// character must agree with what platform::decimalSeparator reports.
TEST(Vb, GeneralNumberFormatUsesTheLocaleSeparator)
{
    EXPECT_EQ(vb::FormatGeneralNumber(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(vb::StrDouble(1.5), QStringLiteral("1.5"));
    platform::pinLocale(QStringLiteral("fr_FR"));
    EXPECT_EQ(vb::FormatGeneralNumber(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(vb::FormatGeneralNumber(1.5).at(1), platform::decimalSeparator());
    EXPECT_EQ(vb::StrSingle(2.5f), QStringLiteral("2,5"));
}

// The same text can be valid in both locales with different values. The en_US reading drops group
// commas without checking that they stand at thousands, so "1,2,3" is 123, yet a comma that leads,
// trails or is doubled is refused. French groups with a plain or a no-break space, which makes "1
// 2" equal 12, and it refuses a point. Too large a number is error 6, while one too small, such as
// 1E-400, becomes 0 without an error.
TEST(Vb, TextToDoubleFollowsTheLocale)
{
    constexpr int ok = 0;
    struct Row
    {
        const char* text;
        int enError;
        double en;
        int frError;
        double fr;
    };
    // Hex and octal text is read as a signed value of the smallest width that holds it. &HFFFF
    // fits 16 bits and gives -1, &H10000 needs 32 bits and gives 65536, and &HFFFFFFFF is -1
    // again. Leading zeros do not count towards the width, so &H00000000FF is 255, whereas
    // &H100000000 needs a 33rd bit and overflows. An ampersand without a letter means octal: &17
    // is 8 + 7 = 15.
    const Row rows[] = {
        {"12.5", ok, 12.5, 13, 0},
        {"12,5", ok, 125, ok, 12.5}, // a group separator in en_US, as the run time reads it
        {"1,234.5", ok, 1234.5, 13, 0},
        {"1\u202F234,5", 13, 0, ok, 1234.5},
        {"1\u00A0234,5", 13, 0, ok, 1234.5},
        {"1 234,5", 13, 0, ok, 1234.5},
        {"  -3.25\t", ok, -3.25, 13, 0},
        {"  -3,25 ", ok, -325, ok, -3.25},
        {"+7", ok, 7, ok, 7},
        {"-0", ok, 0, ok, 0},
        {".5", ok, 0.5, 13, 0},
        {",5", 13, 0, ok, 0.5},
        {"5.", ok, 5, 13, 0},
        {"1E3", ok, 1000, ok, 1000},
        {"1.5e-3", ok, 0.0015, 13, 0},
        {"2D2", ok, 200, ok, 200},
        {"-1e+2", ok, -100, ok, -100},
        {"&HFF", ok, 255, ok, 255},
        {"&hff", ok, 255, ok, 255},
        {" &H7FFF ", ok, 32767, ok, 32767},
        {"&HFFFF", ok, -1, ok, -1},
        {"&H8000", ok, -32768, ok, -32768},
        {"&H10000", ok, 65536, ok, 65536},
        {"&H7FFFFFFF", ok, 2147483647, ok, 2147483647},
        {"&HFFFFFFFF", ok, -1, ok, -1},
        {"&H00000000FF", ok, 255, ok, 255},
        {"&H100000000", 6, 0, 6, 0},
        {"&O17", ok, 15, ok, 15},
        {"&17", ok, 15, ok, 15},
        {"1E400", 6, 0, 6, 0},
        {"-1E400", 6, 0, 6, 0},
        {"1E-400", ok, 0, ok, 0},
        {"4.9E-324", ok, 4.9e-324, 13, 0},
        {"0.1000000000000000055511151231257827021181583404541015625000000000001", ok, 0.1, 13, 0},
        {"", 13, 0, 13, 0},
        {"   ", 13, 0, 13, 0},
        {"abc", 13, 0, 13, 0},
        {"12abc", 13, 0, 13, 0},
        {"1.2.3", 13, 0, 13, 0},
        {"1,2,3", ok, 123, 13, 0},
        {".", 13, 0, 13, 0},
        {"-", 13, 0, 13, 0},
        {"- 5", 13, 0, 13, 0},
        {"1,,2", 13, 0, 13, 0},
        {"1,", 13, 0, ok, 1},
        {"1.5,2", 13, 0, 13, 0},
        {"1E", 13, 0, 13, 0},
        {"1E+", 13, 0, 13, 0},
        {"&H", 13, 0, 13, 0},
        {"&HG", 13, 0, 13, 0},
        {"&O8", 13, 0, 13, 0},
        {"-&HFF", 13, 0, 13, 0},
        {"1 2", 13, 0, ok, 12},
    };
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        const bool french = QByteArray(locale) == "fr_FR";
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << locale << " \"" << r.text << '"');
            const int expectedError = french ? r.frError : r.enError;
            // No successful row yields -99, so a conversion that reports success without writing
            // its result is caught by the value check.
            double d = -99;
            vb::Err err;
            EXPECT_EQ(vb::CDbl(text(r.text), d, &err), expectedError == ok);
            EXPECT_EQ(err.number, expectedError);
            if (expectedError == ok) {
                EXPECT_DOUBLE_EQ(d, french ? r.fr : r.en);
            }
            // IsNumeric on text must agree with CDbl, overflow included: "1E400" has the form of a
            // number but is not numeric, because the conversion fails.
            EXPECT_EQ(vb::IsNumeric(text(r.text)), expectedError == ok);
        }
    }
}

// True counts as -1 and a date as its day number, with noon adding one half: 2009-07-05 12:00 is
// 39999.5. The row built from 2 to the 53rd plus 1 is an integer that no double can hold, and it
// has to convert to a neighbouring double without an error.
TEST(Vb, CDblOfOtherKinds)
{
    struct Row
    {
        QVariant value;
        int error;
        double expected;
    };
    const Row rows[] = {
        {vb::Empty(), 0, 0},
        {true, 0, -1},
        {false, 0, 0},
        {42, 0, 42},
        {0.5f, 0, 0.5},
        {QVariant::fromValue<quint8>(200), 0, 200},
        {qlonglong(-5000000000), 0, -5000000000.0},
        {(qlonglong(1) << 53) + 1, 0, 9007199254740992.0},
        {-2147483647 - 1, 0, -2147483648.0},
        {qulonglong(18446744073709551615ull), 0, 18446744073709551615.0},
        {at(2009, 7, 5, 12), 0, 39999.5},
        {QDate(1899, 12, 31), 0, 1},
        {vb::Null(), 94, 0},
        {QVariant(QVariantList{1}), 13, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.value));
        double d = -99;
        vb::Err err;
        EXPECT_EQ(vb::CDbl(r.value, d, &err), r.error == 0);
        EXPECT_EQ(err.number, r.error);
        if (r.error == 0) {
            EXPECT_DOUBLE_EQ(d, r.expected);
        }
    }
    EXPECT_TRUE(vb::IsNumeric(true));
    EXPECT_TRUE(vb::IsNumeric(2.5));
    // CDbl accepts a date, but IsNumeric does not. A successful conversion therefore does not
    // imply that a value is numeric, even though the two agree on text.
    EXPECT_FALSE(vb::IsNumeric(at(2009, 7, 5)));
    EXPECT_FALSE(vb::IsNumeric(QVariant(QVariantList{1})));
}

TEST(Vb, WholeNumbersRoundHalfToEvenAndOverflow)
{
    constexpr int ok = 0;
    struct Row
    {
        QVariant value;
        int lngError;
        qint32 lng;
        int intError;
        qint16 integer;
        int byteError;
        quint8 byte;
    };
    // Text and dates go through their numeric value first, then through the same rounding and
    // range check. 2009-07-05 18:00 is 39999.75, which rounds to 40000: valid for CLng, too large
    // for CInt. &HFFFF is already -1 when the range is checked, so it suits CInt and overflows
    // CByte, whereas &H18000 is wider than 16 bits and stays 98304.
    const Row rows[] = {
        {2.5, ok, 2, ok, 2, ok, 2},
        {3.5, ok, 4, ok, 4, ok, 4},
        {-2.5, ok, -2, ok, -2, 6, 0},
        {0.5, ok, 0, ok, 0, ok, 0},
        {1.5, ok, 2, ok, 2, ok, 2},
        {-0.5, ok, 0, ok, 0, ok, 0},
        {-0.4, ok, 0, ok, 0, ok, 0},
        {2.5000001, ok, 3, ok, 3, ok, 3},
        {254.5, ok, 254, ok, 254, ok, 254},
        {255.5, ok, 256, ok, 256, 6, 0},
        {255, ok, 255, ok, 255, ok, 255},
        {256, ok, 256, ok, 256, 6, 0},
        {-1, ok, -1, ok, -1, 6, 0},
        {32767, ok, 32767, ok, 32767, 6, 0},
        {32767.5, ok, 32768, 6, 0, 6, 0},
        {32768, ok, 32768, 6, 0, 6, 0},
        {-32768, ok, -32768, ok, -32768, 6, 0},
        {-32768.5, ok, -32768, ok, -32768, 6, 0},
        {-32769, ok, -32769, 6, 0, 6, 0},
        {2147483647.0, ok, 2147483647, 6, 0, 6, 0},
        {2147483647.5, 6, 0, 6, 0, 6, 0},
        {2147483648.0, 6, 0, 6, 0, 6, 0},
        {-2147483648.0, ok, -2147483647 - 1, 6, 0, 6, 0},
        {-2147483648.5, ok, -2147483647 - 1, 6, 0, 6, 0},
        {-2147483649.0, 6, 0, 6, 0, 6, 0},
        {qlonglong(1) << 40, 6, 0, 6, 0, 6, 0},
        {qlonglong(2147483647), ok, 2147483647, 6, 0, 6, 0},
        {qlonglong(2147483648), 6, 0, 6, 0, 6, 0},
        {qlonglong(-2147483647 - 1), ok, -2147483647 - 1, 6, 0, 6, 0},
        {qlonglong(-2147483649), 6, 0, 6, 0, 6, 0},
        {qlonglong(255), ok, 255, ok, 255, ok, 255},
        {qlonglong(-1), ok, -1, ok, -1, 6, 0},
        {-2147483647 - 1, ok, -2147483647 - 1, 6, 0, 6, 0},
        {2147483647, ok, 2147483647, 6, 0, 6, 0},
        {-32769, ok, -32769, 6, 0, 6, 0},
        {std::nan(""), 6, 0, 6, 0, 6, 0},
        {true, ok, -1, ok, -1, 6, 0},
        {false, ok, 0, ok, 0, ok, 0},
        {vb::Empty(), ok, 0, ok, 0, ok, 0},
        {vb::Null(), 94, 0, 94, 0, 94, 0},
        {text("2.5"), ok, 2, ok, 2, ok, 2},
        {text(" 3.5 "), ok, 4, ok, 4, ok, 4},
        {text("&HFFFF"), ok, -1, ok, -1, 6, 0},
        {text("&HFF"), ok, 255, ok, 255, ok, 255},
        {text("&H8000"), ok, -32768, ok, -32768, 6, 0},
        {text("&H18000"), ok, 98304, 6, 0, 6, 0},
        {text("40000"), ok, 40000, 6, 0, 6, 0},
        {text("abc"), 13, 0, 13, 0, 13, 0},
        {text(""), 13, 0, 13, 0, 13, 0},
        {at(2009, 7, 5, 18), ok, 40000, 6, 0, 6, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.value));
        // The targets start at 7 and must still be 7 after a failure: a refused conversion leaves
        // the caller's variable alone. Each conversion also has its own Err, because one row can
        // succeed for CLng and overflow for CInt.
        qint32 l = 7;
        qint16 i = 7;
        quint8 b = 7;
        vb::Err lErr, iErr, bErr;
        EXPECT_EQ(vb::CLng(r.value, l, &lErr), r.lngError == ok);
        EXPECT_EQ(lErr.number, r.lngError);
        EXPECT_EQ(l, r.lngError == ok ? r.lng : 7);
        EXPECT_EQ(vb::CInt(r.value, i, &iErr), r.intError == ok);
        EXPECT_EQ(iErr.number, r.intError);
        EXPECT_EQ(i, r.intError == ok ? r.integer : 7);
        EXPECT_EQ(vb::CByte(r.value, b, &bErr), r.byteError == ok);
        EXPECT_EQ(bErr.number, r.byteError);
        EXPECT_EQ(b, r.byteError == ok ? r.byte : 7);
    }
    vb::Err err;
    qint16 i = 0;
    vb::CInt(32768, i, &err);
    EXPECT_EQ(err.description, QStringLiteral("Overflow"));
}

// Shows that the whole-number conversions read text by the pinned locale too. "2,5" is two and a
// half and rounds to the even 2, and "32 767" with a narrow no-break space is one grouped number
// just inside the range. "2.5", which en_US accepts, is a type mismatch here.
TEST(Vb, WholeNumbersOfFrenchText)
{
    platform::pinLocale(QStringLiteral("fr_FR"));
    const struct
    {
        const char* text;
        int error;
        qint16 value;
    } rows[] = {
        {"2,5", 0, 2},   {"3,5", 0, 4},  {"-2,5", 0, -2}, {"32\u202F767", 0, 32767},
        {"32768", 6, 0}, {"2.5", 13, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        qint16 i = 0;
        vb::Err err;
        EXPECT_EQ(vb::CInt(text(r.text), i, &err), r.error == 0);
        EXPECT_EQ(err.number, r.error);
        if (r.error == 0) {
            EXPECT_EQ(i, r.value);
        }
    }
}

TEST(Vb, CBoolReadsWordsAndNumbers)
{
    struct Row
    {
        QVariant value;
        int error;
        bool expected;
    };
    const Row rows[] = {
        {text("True"), 0, true},   {text("true"), 0, true},   {text("FALSE"), 0, false},
        {text(" True "), 0, true}, {text("0"), 0, false},     {text("-1"), 0, true},
        {text("0.5"), 0, true},    {text("&H0"), 0, false},   {text("yes"), 13, false},
        {text(""), 13, false},     {text("Vrai"), 13, false}, {2, 0, true},
        {0.0, 0, false},           {-0.0001, 0, true},        {true, 0, true},
        {vb::Empty(), 0, false},   {vb::Null(), 94, false},   {QVariant(QVariantList{}), 13, false},
        {1ll << 40, 0, true},      {0ll, 0, false},           {std::nan(""), 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.value));
        // Starts as the opposite of the expected answer, so a conversion that succeeds without
        // storing its result fails the check below.
        bool out = !r.expected;
        vb::Err err;
        EXPECT_EQ(vb::CBool(r.value, out, &err), r.error == 0);
        EXPECT_EQ(err.number, r.error);
        if (r.error == 0) {
            EXPECT_EQ(out, r.expected);
        }
    }
    platform::pinLocale(QStringLiteral("fr_FR"));
    bool out = false;
    EXPECT_TRUE(vb::CBool(text("0,5"), out, nullptr));
    EXPECT_TRUE(out);
    EXPECT_TRUE(vb::CBool(text("false"), out, nullptr));
    EXPECT_FALSE(out);
}

// Val reports no error. It reads as much of the start as forms a number and returns 0 when nothing
// does. Spaces are skipped even between digits, so "1615 198th Street" gives 1615198. The decimal
// separator is a point whatever the locale, which makes "1,5" stop at 1 in both. An incomplete
// exponent is dropped, so "1e+" is 1, and numbers too large to hold, such as 1e999 or nine hex
// digits, give 0.
TEST(Vb, ValReadsTheLeadingNumberWithAPoint)
{
    const struct
    {
        const char* text;
        double expected;
    } rows[] = {
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {" 1 2 3", 123},
        {"1615 198th Street N.E.", 1615198},
        {"\t-3.5x", -3.5},
        {"- 5", -5},
        {"+.5", 0.5},
        {"1.2.3", 1.2},
        {"1,5", 1},
        {"1e3", 1000},
        {"2.5E-1kg", 0.25},
        {"1e", 1},
        {"1e+", 1},
        {"-", 0},
        {"&HFF", 255},
        {"&hffzz", 255},
        {"&HFFFF", -1},
        {"&H1G", 1},
        {"&HG", 0},
        {"&O17", 15},
        {"&O19", 1},
        {"&17", 15},
        {"&H123456789", 0},
        {"1e999", 0},
    };
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << locale << " \"" << r.text << '"');
            EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(r.text)), r.expected);
        }
    }
}

// Negative values that fit 32 bits are written as eight digits of two's complement, so -256 is
// FFFFFF00, and lower ones need sixteen. As a result -1 and 4294967295 share the text FFFFFFFF,
// and the sign cannot be recovered from it.
TEST(Vb, HexTextBothWays)
{
    const struct
    {
        qint64 value;
        const char* hex;
    } hexRows[] = {
        {0, "0"},
        {10, "A"},
        {255, "FF"},
        {65535, "FFFF"},
        {-1, "FFFFFFFF"},
        {-256, "FFFFFF00"},
        {-2147483647 - 1, "80000000"},
        {4294967295, "FFFFFFFF"},
        {0x1FFFFFFFFll, "1FFFFFFFF"},
        {-4294967296ll, "FFFFFFFF00000000"},
    };
    for (const auto& r : hexRows)
        EXPECT_EQ(vb::Hex(r.value), QString::fromLatin1(r.hex)) << r.value;
    // HexByte pads to two digits but does not cut: 10 gives 0A, while 256 keeps its three digits.
    // A caller that needs exactly two characters has to keep its value between 0 and 255.
    const struct
    {
        qint64 value;
        const char* hex;
    } byteRows[] = {{0, "00"}, {10, "0A"}, {255, "FF"}, {256, "100"}, {0x12345, "12345"}};
    for (const auto& r : byteRows)
        EXPECT_EQ(vb::HexByte(r.value), QString::fromLatin1(r.hex)) << r.value;

    // HexValue takes bare digits without the &H prefix. A trailing space is tolerated, a leading
    // or inner one is not. The limit is on the value and not on the length: nine digits that begin
    // with zeros are accepted, 100000000 is not. On failure the target keeps its earlier value.
    const struct
    {
        const char* text;
        bool ok;
        quint32 value;
    } valueRows[] = {
        {"FF", true, 255},      {"ff", true, 255},  {"FFFF", true, 65535},   {"FFFFFFFF", true, 0xFFFFFFFFu},
        {"000000001", true, 1}, {"FF ", true, 255}, {"100000000", false, 0}, {"", false, 0},
        {"G1", false, 0},       {" FF", false, 0},  {"1 2", false, 0},       {"&HFF", false, 0},
    };
    for (const auto& r : valueRows) {
        SCOPED_TRACE(r.text);
        quint32 v = 12345;
        EXPECT_EQ(vb::HexValue(QString::fromLatin1(r.text), v), r.ok);
        EXPECT_EQ(v, r.ok ? r.value : 12345u);
    }
}

// Day 0 is 1899-12-30. The whole part counts days and the fraction is the time of day, added away
// from zero on negative days. 1899-12-29 06:00 is therefore day -1 with a quarter, written -1.25,
// and not -0.75. For an ordinary date, 8:03:09 is 28800 + 180 + 9 = 28989 seconds, divided by
// 86400. The first and last days that can be represented are -657434 and 2958465.
TEST(Vb, OleDatesCountDaysWithTheTimeAsFraction)
{
    EXPECT_EQ(vb::ZeroDateTime(), at(1899, 12, 30));
    const struct
    {
        QDateTime date;
        double days;
    } rows[] = {
        {at(1899, 12, 30), 0},
        {at(1899, 12, 30, 6), 0.25},
        {at(1899, 12, 31), 1},
        {at(1900, 1, 1), 2},
        {at(1899, 12, 29), -1},
        {at(1899, 12, 29, 6), -1.25},
        {at(1899, 12, 28, 18), -2.75},
        {at(2009, 7, 5), 39999},
        {at(2009, 7, 5, 8, 3, 9), 39999 + 28989.0 / 86400},
        {at(100, 1, 1), -657434},
        {at(9999, 12, 31, 23, 59, 59), 2958465 + 86399.0 / 86400},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.date));
        EXPECT_NEAR(vb::ToOleDate(r.date), r.days, 1e-9);
        EXPECT_EQ(vb::FromOleDate(r.days), r.date);
        QDateTime viaCDate;
        EXPECT_TRUE(vb::CDate(r.days, viaCDate, nullptr));
        EXPECT_EQ(viaCDate, r.date);
    }
}

TEST(Vb, OleDatesRoundTripToTheSecond)
{
    // Days across the whole range with a time that moves through the day.
    for (qint64 day = -657434; day <= 2958465; day += 7919) {
        // The remainder of a negative number is negative in C++, so 86400 is added and the
        // remainder taken again. For day -657434 the first remainder is -77794, which becomes
        // 8606, or 02:23:26. The day has to be 64 bits wide because the product exceeds 32 bits.
        const int seconds = int((day * 7541 % 86400 + 86400) % 86400);
        const QDateTime d(QDate(1899, 12, 30).addDays(day), QTime::fromMSecsSinceStartOfDay(seconds * 1000));
        const QDateTime back = vb::FromOleDate(vb::ToOleDate(d));
        ASSERT_EQ(back, d) << day;
    }
}

// Both directions round to the nearest second, and the carry may change the day. 0.9999999 of a
// day is 86399.99 seconds, which rounds to a full day and gives 1899-12-31. With -1.9999999 the
// day is 1899-12-29 and its time rounds up to midnight of the 30th, so the result moves forward in
// time although the number is negative.
TEST(Vb, OleDatesRoundToTheNearestSecond)
{
    EXPECT_EQ(vb::FromOleDate(0.5 + 0.4 / 86400), at(1899, 12, 30, 12));
    EXPECT_EQ(vb::FromOleDate(0.5 + 0.6 / 86400), at(1899, 12, 30, 12, 0, 1));
    EXPECT_EQ(vb::FromOleDate(0.9999999), at(1899, 12, 31));
    EXPECT_EQ(vb::FromOleDate(-1.9999999), at(1899, 12, 30));
    EXPECT_NEAR(vb::ToOleDate(at(2009, 7, 5, 8, 3, 9, 600)), 39999 + 28990.0 / 86400, 1e-9);
    EXPECT_NEAR(vb::ToOleDate(at(2009, 7, 5, 23, 59, 59, 500)), 40000, 1e-9);
    EXPECT_EQ(vb::ToOleDate(QDateTime()), 0.0);

    // One day beyond either end of the range, a huge number and NaN give an invalid QDateTime.
    // FromOleDate has no other signal, so its callers must test isValid. CDate turns the same
    // condition into an overflow error.
    EXPECT_FALSE(vb::FromOleDate(-657435).isValid());
    EXPECT_FALSE(vb::FromOleDate(2958466).isValid());
    EXPECT_FALSE(vb::FromOleDate(1e300).isValid());
    EXPECT_FALSE(vb::FromOleDate(std::nan("")).isValid());
    QDateTime d;
    vb::Err err;
    EXPECT_FALSE(vb::CDate(3e6, d, &err));
    EXPECT_EQ(err.number, vb::errOverflow);
}

// The locale's order is tried first, so "7/5/2009" is July in en_US and May in fr_FR. A leading
// four-digit year is read as year, month, day in both. Two-digit years up to 29 belong to the
// 2000s and 30 starts the 1900s. A time alone falls on 1899-12-30. An hour without minutes needs a
// marker, so "8 AM" is a time but "7/5/2009 8" is refused, as are mixed separators, a bare number
// and years outside 100 to 9999.
TEST(Vb, CDateReadsTheLocaleOrder)
{
    struct Row
    {
        const char* text;
        QDateTime en; // invalid: error 13
        QDateTime fr;
    };
    // A default QDateTime is invalid, and the loop takes an invalid expectation to mean that the
    // text must be refused with a type mismatch.
    const QDateTime bad;
    const Row rows[] = {
        {"7/5/2009", at(2009, 7, 5), at(2009, 5, 7)},
        {" 7/5/2009 ", at(2009, 7, 5), at(2009, 5, 7)},
        {"7/5/2009 8:03:09 AM", at(2009, 7, 5, 8, 3, 9), at(2009, 5, 7, 8, 3, 9)},
        {"7/5/2009 8:03 pm", at(2009, 7, 5, 20, 3), at(2009, 5, 7, 20, 3)},
        {"05/07/2009 08:03:09", at(2009, 5, 7, 8, 3, 9), at(2009, 7, 5, 8, 3, 9)},
        {"05-07-2009", at(2009, 5, 7), at(2009, 7, 5)},
        {"05.07.2009", at(2009, 5, 7), at(2009, 7, 5)},
        // The other order is tried when the locale's gives no date.
        {"25/06/2024 10:30", at(2024, 6, 25, 10, 30), at(2024, 6, 25, 10, 30)},
        {"6/25/2024", at(2024, 6, 25), at(2024, 6, 25)},
        {"6/25/2024 12:00:00 AM", at(2024, 6, 25), at(2024, 6, 25)},
        {"25/06/2024 1:00:00 PM", at(2024, 6, 25, 13), at(2024, 6, 25, 13)},
        {"31/12/2009 23:59:59", at(2009, 12, 31, 23, 59, 59), at(2009, 12, 31, 23, 59, 59)},
        {"7/5/2009 12:30:00 PM", at(2009, 7, 5, 12, 30), at(2009, 5, 7, 12, 30)},
        {"7/5/2009 0:30:00 AM", at(2009, 7, 5, 0, 30), at(2009, 5, 7, 0, 30)},
        {"7/5/2009 8:03:09 pm", at(2009, 7, 5, 20, 3, 9), at(2009, 5, 7, 20, 3, 9)},
        {"05/07/2009 00:00:00", at(2009, 5, 7), at(2009, 7, 5)},
        {"2009-07-05", at(2009, 7, 5), at(2009, 7, 5)},
        {"2009-07-05 14:30:15", at(2009, 7, 5, 14, 30, 15), at(2009, 7, 5, 14, 30, 15)},
        {"2009-07-05T14:30:15", at(2009, 7, 5, 14, 30, 15), at(2009, 7, 5, 14, 30, 15)},
        {"2009/7/5", at(2009, 7, 5), at(2009, 7, 5)},
        {"7/5/09", at(2009, 7, 5), at(2009, 5, 7)},
        {"7/5/29", at(2029, 7, 5), at(2029, 5, 7)},
        {"7/5/30", at(1930, 7, 5), at(1930, 5, 7)},
        {"2/29/2008", at(2008, 2, 29), at(2008, 2, 29)},
        {"14:30", at(1899, 12, 30, 14, 30), at(1899, 12, 30, 14, 30)},
        {"2:30:15 PM", at(1899, 12, 30, 14, 30, 15), at(1899, 12, 30, 14, 30, 15)},
        {"12:00 AM", at(1899, 12, 30), at(1899, 12, 30)},
        {"12:00 PM", at(1899, 12, 30, 12), at(1899, 12, 30, 12)},
        {"8 AM", at(1899, 12, 30, 8), at(1899, 12, 30, 8)},
        {"0:00:00", at(1899, 12, 30), at(1899, 12, 30)},
        {"", bad, bad},
        {"abc", bad, bad},
        {"12", bad, bad},
        {"7/5", bad, bad},
        {"13/13/2009", bad, bad},
        {"2/30/2009", bad, bad},
        {"2/29/2009", bad, bad},
        {"7/5-2009", bad, bad},
        {"7/5/2009x", bad, bad},
        {"7/5/2009 25:00", bad, bad},
        {"7/5/2009 13:00 PM", bad, bad},
        {"7/5/2009 13:00:00 PM", bad, bad},
        {"7/5/2009 8:03:09 PM ", at(2009, 7, 5, 20, 3, 9), at(2009, 5, 7, 20, 3, 9)},
        {"7/5/2009 8:03:099", bad, bad},
        {"7/5/2009  8:03:09", at(2009, 7, 5, 8, 3, 9), at(2009, 5, 7, 8, 3, 9)},
        {"7/5/2009 8", bad, bad},
        {"8:60", bad, bad},
        {"8:30:60", bad, bad},
        {"2009-07-05 14:30 xyz", bad, bad},
        {"2009-13-05", bad, bad},
        {"1/1/10000", bad, bad},
        {"1/1/0099", bad, bad},
    };
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        const bool french = QByteArray(locale) == "fr_FR";
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << locale << " \"" << r.text << '"');
            const QDateTime& expected = french ? r.fr : r.en;
            QDateTime d;
            vb::Err err;
            EXPECT_EQ(vb::CDate(text(r.text), d, &err), expected.isValid());
            EXPECT_EQ(vb::IsDate(text(r.text)), expected.isValid());
            if (expected.isValid()) {
                EXPECT_EQ(d, expected);
            } else
                EXPECT_EQ(err.number, vb::errTypeMismatch);
            // The same reading as parts, without a QDateTime.
            QDate date;
            QTime time;
            vb::Err partsErr;
            EXPECT_EQ(vb::CDateText(QString::fromLatin1(r.text), date, time, &partsErr), expected.isValid());
            if (expected.isValid()) {
                EXPECT_EQ(date, expected.date());
                EXPECT_EQ(time, expected.time());
            } else
                EXPECT_EQ(partsErr.number, vb::errTypeMismatch);
        }
    }
}

// Numbers convert through the day count, so True, being -1, is the day before the zero date.
// IsDate is stricter than CDate: 39999.5 converts to a date but is not one, and a variant holding
// an invalid QDateTime does not count either.
TEST(Vb, CDateOfOtherKinds)
{
    QDateTime d;
    EXPECT_TRUE(vb::CDate(39999.5, d, nullptr));
    EXPECT_EQ(d, at(2009, 7, 5, 12));
    EXPECT_TRUE(vb::CDate(true, d, nullptr));
    EXPECT_EQ(d, at(1899, 12, 29));
    EXPECT_TRUE(vb::CDate(QDate(2009, 7, 5), d, nullptr));
    EXPECT_EQ(d, at(2009, 7, 5));
    EXPECT_TRUE(vb::CDate(at(2009, 7, 5, 1, 2, 3), d, nullptr));
    EXPECT_EQ(d, at(2009, 7, 5, 1, 2, 3));
    vb::Err err;
    EXPECT_FALSE(vb::CDate(QVariant(QVariantList{}), d, &err));
    EXPECT_EQ(err.number, vb::errTypeMismatch);

    EXPECT_TRUE(vb::IsDate(at(2009, 7, 5)));
    EXPECT_TRUE(vb::IsDate(QDate(2009, 7, 5)));
    EXPECT_FALSE(vb::IsDate(39999.5));
    EXPECT_FALSE(vb::IsDate(QDateTime()));
}

TEST(Vb, GeneralDateFormat)
{
    struct Row
    {
        QDateTime date;
        const char* en;
        const char* fr;
    };
    const Row rows[] = {
        {at(2009, 7, 5, 8, 3, 9), "7/5/2009 8:03:09 AM", "05/07/2009 08:03:09"},
        {at(2009, 7, 5, 20, 3, 9), "7/5/2009 8:03:09 PM", "05/07/2009 20:03:09"},
        {at(2009, 12, 25, 12), "12/25/2009 12:00:00 PM", "25/12/2009 12:00:00"},
        {at(2009, 12, 25, 0, 0, 1), "12/25/2009 12:00:01 AM", "25/12/2009 00:00:01"},
        {at(2009, 7, 5), "7/5/2009", "05/07/2009"},
        {at(2009, 7, 5, 0, 0, 0, 400), "7/5/2009", "05/07/2009"},
        {at(2009, 7, 5, 23, 59, 59, 600), "7/6/2009", "06/07/2009"},
        {at(1899, 12, 30, 8, 3, 9), "8:03:09 AM", "08:03:09"},
        {at(1899, 12, 30), "12:00:00 AM", "00:00:00"},
        {at(1899, 12, 29, 6), "12/29/1899 6:00:00 AM", "29/12/1899 06:00:00"},
        {QDateTime(), "", ""},
    };
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        const bool french = QByteArray(locale) == "fr_FR";
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << locale << " " << testing::PrintToString(r.date));
            EXPECT_EQ(vb::FormatGeneralDate(r.date), QString::fromUtf8(french ? r.fr : r.en));
        }
    }
    // These two checks rely on fr_FR still being pinned from the last pass of the loop. The en_US
    // checks that follow need a pin of their own.
    EXPECT_EQ(vb::FormatShortDate(QDate(2009, 7, 5)), QStringLiteral("05/07/2009"));
    EXPECT_EQ(vb::FormatLongTime(QTime(0, 0, 5)), QStringLiteral("00:00:05"));
    platform::pinLocale(QStringLiteral("en_US"));
    EXPECT_EQ(vb::FormatShortDate(QDate(2009, 7, 5)), QStringLiteral("7/5/2009"));
    EXPECT_EQ(vb::FormatLongTime(QTime(0, 0, 5)), QStringLiteral("12:00:05 AM"));
    EXPECT_EQ(vb::FormatLongTime(QTime(12, 30)), QStringLiteral("12:30:00 PM"));
}

// The overload for separate parts has to carry a rounded-up second into the date itself.
// 23:59:59.500 on 2009-12-31 becomes 1/1/2010, and the same time on 1899-12-29 lands on the zero
// day, so it shows as a bare midnight. An invalid time counts as midnight, while an invalid date
// gives an empty text. The QDateTime overload must produce the same results.
TEST(Vb, GeneralDateOfTheDateAndTimeApart)
{
    struct Row
    {
        QDate date;
        QTime time;
        const char* en;
        const char* fr;
    };
    const Row rows[] = {
        {QDate(2009, 7, 5), QTime(20, 3, 9), "7/5/2009 8:03:09 PM", "05/07/2009 20:03:09"},
        {QDate(2009, 7, 5), QTime(12, 0, 0, 499), "7/5/2009 12:00:00 PM", "05/07/2009 12:00:00"},
        {QDate(2009, 7, 5), QTime(0, 0, 0, 500), "7/5/2009 12:00:01 AM", "05/07/2009 00:00:01"},
        {QDate(2009, 7, 5), QTime(0, 0), "7/5/2009", "05/07/2009"},
        {QDate(2009, 7, 5), QTime(), "7/5/2009", "05/07/2009"},
        {QDate(2009, 7, 5), QTime(23, 59, 59, 600), "7/6/2009", "06/07/2009"},
        {QDate(2009, 12, 31), QTime(23, 59, 59, 500), "1/1/2010", "01/01/2010"},
        {QDate(1899, 12, 30), QTime(8, 3, 9), "8:03:09 AM", "08:03:09"},
        {QDate(1899, 12, 30), QTime(0, 0), "12:00:00 AM", "00:00:00"},
        {QDate(1899, 12, 29), QTime(23, 59, 59, 500), "12:00:00 AM", "00:00:00"},
        {QDate(1899, 12, 30), QTime(23, 59, 59, 700), "12/31/1899", "31/12/1899"},
        {QDate(), QTime(8, 0), "", ""},
        {QDate(2009, 2, 30), QTime(8, 0), "", ""},
    };
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        const bool french = QByteArray(locale) == "fr_FR";
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << locale << " " << testing::PrintToString(r.date) << " "
                                            << testing::PrintToString(r.time));
            const QString expected = QString::fromUtf8(french ? r.fr : r.en);
            EXPECT_EQ(vb::FormatGeneralDate(r.date, r.time), expected);
            EXPECT_EQ(vb::FormatGeneralDate(QDateTime(r.date, r.time)), expected);
        }
    }
}

// What FormatGeneralDate writes, CDate must read back under the same locale. The dates cover the
// three shapes of the text: date with time, date alone at midnight, and time alone on the zero
// day. They are whole seconds because the text carries nothing finer.
TEST(Vb, GeneralDateTextReadsBack)
{
    const QDateTime dates[] = {at(2009, 7, 5, 8, 3, 9),  at(2009, 7, 5, 20, 3, 9),
                               at(2009, 12, 25),         at(1899, 12, 30, 23, 59, 59),
                               at(2024, 2, 29, 0, 0, 1), at(1999, 1, 31, 12, 0, 0)};
    // sv_SE has no row of Windows patterns: Qt's, without the time zone, serve. The POSIX locale
    // takes en_US's.
    for (const char* locale : {"en_US", "fr_FR", "sv_SE", "C"}) {
        platform::pinLocale(QString::fromLatin1(locale));
        for (const QDateTime& d : dates) {
            SCOPED_TRACE(testing::Message() << locale << " " << testing::PrintToString(d));
            const QString shown = vb::FormatGeneralDate(d);
            QDateTime back;
            ASSERT_TRUE(vb::CDate(shown, back, nullptr)) << shown.toStdString();
            EXPECT_EQ(back, d);
            EXPECT_EQ(vb::CStr(d), shown);
        }
    }
    platform::pinLocale(QStringLiteral("sv_SE"));
    EXPECT_EQ(vb::FormatGeneralDate(at(2009, 7, 5, 8, 3, 9)), QStringLiteral("2009-07-05 08:03:09"));
}

// Every locale row's general date, those with the marker first or a trailing separator too, reads
// back to its moment: at midnight (the date alone), at noon and around it, with seconds.
TEST(Vb, GeneralDateTextsOfEveryLocaleReadBackAsParts)
{
    // The first moment is ambiguous on purpose: 2 January read in the wrong order is 1 February, a
    // valid date, so only the comparison of the parts exposes the mistake. The moments just after
    // midnight, at noon and at 12:59:59 test the hours that a 12-hour clock writes as 12.
    const QDateTime moments[] = {at(2009, 1, 2, 13, 4, 5),    at(2009, 7, 5, 8, 3, 9),
                                 at(2009, 7, 5, 0, 0, 1),     at(2009, 7, 5, 12, 0, 0),
                                 at(2009, 7, 5, 12, 59, 59),  at(2009, 12, 25),
                                 at(2009, 12, 25, 23, 59, 59)};
    for (const char* locale : {"en_US", "fr_FR", "de_DE", "nl_NL", "cs_CZ", "hu_HU", "el_GR", "ar_EG",
                               "vi_VN", "ja_JP", "zh_TW", "ko_KR", "fr_CA", "sv_SE", "C"}) {
        platform::pinLocale(QString::fromLatin1(locale));
        for (const QDateTime& d : moments) {
            const QString shown = vb::FormatGeneralDate(d);
            SCOPED_TRACE(testing::Message() << locale << " \"" << shown.toStdString() << '"');
            QDate date;
            QTime time;
            ASSERT_TRUE(vb::CDateText(shown, date, time, nullptr));
            EXPECT_EQ(date, d.date());
            EXPECT_EQ(time, d.time());
        }
    }
}

// Runs of letters longer than a known field fall back to the longest form, so ddddd is the full
// day name. y and yy take the year modulo 100, without and with a leading zero: 105 gives 5 and
// 05. A marker anywhere in the pattern switches h to the 12-hour clock, even when it comes first,
// so the whole pattern has to be examined before an hour is written.
TEST(Vb, DatePatternsOfEveryField)
{
    struct Row
    {
        const char* pattern;
        QDateTime date;
        const char* en;
        const char* fr;
    };
    // In a marker the case of the first letter decides the case of the output, so Ap gives AM and
    // aP gives am. An A takes the P right after it, which makes "AAP" two markers, A and AP. Two
    // quotes outside quoted text stand for one quote, but inside it they close and reopen the text
    // and show nothing. An unclosed quote runs to the end of the pattern.
    const Row rows[] = {
        {"d/M/yy", at(2009, 7, 5), "5/7/09", "5/7/09"},
        {"dd-MM-yyyy", at(2009, 7, 5), "05-07-2009", "05-07-2009"},
        {"ddd dddd ddddd", at(2009, 7, 5), "Sun Sunday Sunday", "dim. dimanche dimanche"},
        {"MMM MMMM MMMMM", at(2009, 2, 5), "Feb February February", "févr. février février"},
        {"y yy yyy yyyy", at(2009, 7, 5), "9 09 2009 2009", "9 09 2009 2009"},
        {"y yy yyyy", at(987, 7, 5), "87 87 0987", "87 87 0987"},
        {"y yy yyyy", at(105, 7, 5), "5 05 0105", "5 05 0105"},
        {"y yy yyyy", at(5, 7, 5), "5 05 0005", "5 05 0005"},
        {"H:m:s HH:mm:ss", at(2009, 7, 5, 8, 3, 9), "8:3:9 08:03:09", "8:3:9 08:03:09"},
        // Without a marker h is the 24-hour clock; with one, 12-hour (0 and 12 as 12).
        {"h hh hhh", at(2009, 7, 5, 20, 3), "20 20 20", "20 20 20"},
        {"h:mm:ss AP", at(2009, 7, 5, 0, 5, 7), "12:05:07 AM", "12:05:07 AM"},
        {"hh:mm ap", at(2009, 7, 5, 13, 4), "01:04 pm", "01:04 pm"},
        {"HH h A", at(2009, 7, 5, 12), "12 12 PM", "12 12 PM"},
        {"h a", at(2009, 7, 5, 20), "8 pm", "8 pm"},
        {"Ap aP", at(2009, 7, 5, 9), "AM am", "AM am"},
        {"AAP", at(2009, 7, 5, 9), "AMAM", "AMAM"},
        {"t tt ttt h", at(2009, 7, 5, 20), "P PM PM 8", "P PM PM 8"},
        // Quoted text, '' as a quote; quoted marker letters neither show nor switch the clock.
        {"'at' h 'h' mm", at(2009, 7, 5, 20, 3), "at 20 h 03", "at 20 h 03"},
        {"h''mm", at(2009, 7, 5, 20, 3), "20'03", "20'03"},
        {"'o''clock' h", at(2009, 7, 5, 20, 3), "oclock 20", "oclock 20"},
        {"''", at(2009, 7, 5), "'", "'"},
        {"H 'open", at(2009, 7, 5, 20), "20 open", "20 open"},
        {"P xPx, yyyy.MM.dd.", at(2009, 7, 5), "P xPx, 2009.07.05.", "P xPx, 2009.07.05."},
        {"", at(2009, 7, 5), "", ""},
    };
    for (const char* locale : kLocales) {
        platform::pinLocale(QString::fromLatin1(locale));
        const bool french = QByteArray(locale) == "fr_FR";
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message()
                         << locale << " \"" << r.pattern << "\" " << testing::PrintToString(r.date));
            EXPECT_EQ(vb::FormatDatePattern(QString::fromUtf8(r.pattern), r.date.date(), r.date.time()),
                      QString::fromUtf8(french ? r.fr : r.en));
        }
    }
}

TEST(Vb, GeneralDateOfTheLocaleRows)
{
    // Patterns with the marker first, a 12-hour "hh", a trailing separator and a marker that has case.
    const struct
    {
        const char* locale;
        const char* text;
    } rows[] = {
        {"ko_KR", "2009-07-05 오후 8:03:09"}, {"zh_TW", "2009/7/5 下午 08:03:09"},
        {"ar_EG", "05/07/2009 08:03:09 م"},   {"hu_HU", "2009.07.05. 20:03:09"},
        {"el_GR", "5/7/2009 8:03:09 Μ.Μ."},   {"fr_CA", "2009-07-05 20:03:09"},
    };
    // An evening hour is used because it tells the clocks apart: 20 has to appear as 8 or 08 with
    // an afternoon marker in the 12-hour locales, and as 20 without one in hu_HU and fr_CA.
    for (const auto& r : rows) {
        platform::pinLocale(QString::fromLatin1(r.locale));
        EXPECT_EQ(vb::FormatGeneralDate(at(2009, 7, 5, 20, 3, 9)), QString::fromUtf8(r.text)) << r.locale;
    }
}
