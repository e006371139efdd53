// Padding, dates, bases, hexadecimal text, IP addresses, slicing and pulse weights.
#include "support/FakeErrorDisplay.h"
#include "support/RegisteredTexts.h"
#include "support/TestEnvironment.h"

#include "core/mdlConversionFunctions.h"
#include "core/mdlDate.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlResources.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;

namespace {

// The language id is program-wide; each test that sets it puts it back.
class LanguageGuard
{
public:
    // The initializer list runs before the constructor body, so m_saved takes the old id before
    // the next statement overwrites it. Moving the save after the assignment would store the new
    // id and lose the old one.
    explicit LanguageGuard(qint32 id) : m_saved(mdlResources::lngLanguageID)
    {
        mdlResources::lngLanguageID = id;
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT, so
    // a failure cannot pass its language on to the next test.
    ~LanguageGuard() { mdlResources::lngLanguageID = m_saved; }

private:
    qint32 m_saved;
};

} // namespace

// The length is a minimum width: "1234" padded to 3 stays whole, and a negative length changes
// nothing. Only the first fill character is repeated, so "A" padded right to 3 with "*-" gives
// "A**", not "A*-". An empty fill leaves the text as it is.
TEST(StringHelpersTest, PaddingNeverCutsAndUsesTheFirstFillCharacter)
{
    struct Row
    {
        bool left;
        const char* text;
        qint16 length;
        const char* fill;
        const char* expected;
    };
    const Row rows[] = {
        {true, "7", 3, "0", "007"},    {true, "1234", 3, "0", "1234"}, {true, "abc", 3, "0", "abc"},
        {true, "", 2, "xy", "xx"},     {true, "5", 4, "", "5"},        {true, "5", -1, "0", "5"},
        {false, "AB", 4, "#", "AB##"}, {false, "AB", 1, "#", "AB"},    {false, "A", 3, "*-", "A**"},
    };
    for (const Row& r : rows) {
        const QString text = QString::fromUtf8(r.text);
        const QString fill = QString::fromUtf8(r.fill);
        const QString got = r.left ? mdlFunctionsStrings::PadLeft(text, r.length, fill)
                                   : mdlFunctionsStrings::PadRight(text, r.length, fill);
        EXPECT_EQ(got, QString::fromUtf8(r.expected)) << r.text << " " << r.length << " " << r.fill;
    }
}

// The remaining characters are lower-cased, not left alone: "eXAMPLE" becomes "Example". This
// still happens when the first character has no case, so "1ABC" gives "1abc". The accented row
// shows that case mapping goes beyond ASCII.
TEST(StringHelpersTest, CapitalizeUpperCasesOnlyTheFirstCharacter)
{
    const std::pair<const char*, const char*> rows[] = {
        {"eXAMPLE", "Example"}, {"", ""}, {"a", "A"}, {"éCOLE", "École"}, {"1ABC", "1abc"}};
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(mdlFunctionsStrings::Capitalize(QString::fromUtf8(text)), QString::fromUtf8(expected))
            << text;
}

// A character missing from the locale's code page comes back as "?", one for one, so the text
// keeps its length. The same letter can survive or not depending on the locale: Ж is lost under
// en_US and kept under ru_RU, while é does the reverse.
TEST(StringHelpersTest, ToAnsiTextKeepsWhatTheLocaleCodePageHolds)
{
    struct Row
    {
        const char* locale;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"en_US", "café €5", "café €5"},
        {"en_US", "Ωmega Ж", "?mega ?"},
        {"ru_RU", "Жук é", "Жук ?"},
        {"fr_FR", "", ""},
    };
    for (const Row& r : rows) {
        // The locale has to be pinned before the call, because the result depends on the code page
        // in force at that moment.
        platform::pinLocale(QString::fromLatin1(r.locale));
        EXPECT_EQ(mdlFunctionsStrings::ToAnsiText(QString::fromUtf8(r.text)), QString::fromUtf8(r.expected))
            << r.locale << " " << r.text;
    }
}

TEST(StringHelpersTest, ZeroDateIsTheLastDaysOf1899)
{
    // This is the day numbered zero in OLE Automation dates, at midnight, so it is 30 December and
    // not the 31st or 1 January 1900.
    EXPECT_EQ(mdlDate::ZeroDate(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

// The language id picks the layout: 1036 gives padded day before month with a 24-hour clock, the
// other ids used here give unpadded month before day with am/pm. The locale only supplies the date
// separator, and only the 1036 rows show it changing. Midnight and noon are both written as hour
// 12: 00:05 gives "12:05 am" and 12:00 gives "12:00 pm".
TEST(StringHelpersTest, FormatDateByLanguageFollowsLanguageAndLocaleSeparators)
{
    struct Row
    {
        qint32 language;
        const char* locale;
        QDateTime date;
        const char* expected;
    };
    // Day 5 and month 7 differ, so a swapped order shows up. Hour 14 separates the two clocks,
    // minute 3 shows the padding, and 59 seconds prove that seconds are dropped and not rounded up
    // to 14:04.
    const QDateTime afternoon(QDate(2009, 7, 5), QTime(14, 3, 59));
    const Row rows[] = {
        {1036, "fr_FR", afternoon, "05/07/2009 14:03"},
        {1036, "en_US", afternoon, "05/07/2009 14:03"},
        {1033, "en_US", afternoon, "7/5/2009 02:03 pm"},
        {1033, "fr_FR", afternoon, "7/5/2009 02:03 pm"},
        {0, "en_US", afternoon, "7/5/2009 02:03 pm"}, // not read yet: not French
        {1033, "en_US", QDateTime(QDate(2020, 12, 31), QTime(0, 5)), "12/31/2020 12:05 am"},
        {1033, "en_US", QDateTime(QDate(2020, 1, 2), QTime(12, 0)), "1/2/2020 12:00 pm"},
        {1036, "fr_FR", QDateTime(QDate(2020, 1, 2), QTime(9, 7)), "02/01/2020 09:07"},
        {1036, "de_DE", afternoon, "05.07.2009 14:03"}, // the locale's own date separator
    };
    for (const Row& r : rows) {
        // The guard lives for one pass of the loop, so each row starts again from the id that was
        // set before the test.
        const LanguageGuard language(r.language);
        platform::pinLocale(QString::fromLatin1(r.locale));
        EXPECT_EQ(mdlDate::FormatDateByLanguage(r.date), QString::fromLatin1(r.expected))
            << r.language << " " << r.locale;
    }
}

// Key parts carry no leading zeros, so keys do not sort as text in date order: "2009-10-..." comes
// before "2009-7-...". Anything finer than a second has no place in the key and would not survive
// the round trip.
TEST(StringHelpersTest, DateKeyRoundTripsToTheSecond)
{
    EXPECT_EQ(mdlDate::DateToKey(QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9))),
              QStringLiteral("2009-7-5-8-3-9"));
    const QDateTime dates[] = {
        QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0)),
        QDateTime(QDate(1899, 12, 30), QTime(12, 30, 1)),
    };
    for (const QDateTime& d : dates) {
        QDateTime back;
        vb::Err err;
        // ASSERT stops the test here, since comparing the date after a failed conversion would
        // only add a misleading second failure.
        ASSERT_TRUE(mdlDate::KeyToDate(mdlDate::DateToKey(d), back, &err)) << err.description.toStdString();
        EXPECT_EQ(back, d);
    }
}

// The error number tells the kind of fault: missing parts give errSubscript, a part that is not a
// number errTypeMismatch, and a number too large to read errOverflow. Parts that read well but
// form no real date or time, such as 30 February or hour 25, give errInvalidCall.
TEST(StringHelpersTest, KeyToDateHandsBadKeysBack)
{
    const std::pair<const char*, int> rows[] = {
        {"2009-7-5-8-3", vb::errSubscript},      {"", vb::errSubscript},
        {"2009-x-5-8-3-9", vb::errTypeMismatch}, {"2009-7-5-8-3-99999", vb::errOverflow},
        {"2009-2-30-0-0-0", vb::errInvalidCall}, {"2009-7-5-25-0-0", vb::errInvalidCall},
    };
    for (const auto& [key, number] : rows) {
        // The output starts as a valid, unrelated date, so the last check would notice a failed
        // call that overwrote it, even with a null date.
        const QDateTime before(QDate(2001, 1, 1), QTime(1, 1));
        QDateTime out = before;
        vb::Err err;
        EXPECT_FALSE(mdlDate::KeyToDate(QString::fromLatin1(key), out, &err)) << key;
        EXPECT_EQ(err.number, number) << key;
        EXPECT_EQ(out, before) << key;
    }
}

// Bases 2 to 36 are the usable range, and those outside it give "N/A". A character that is no
// digit of the source base counts as zero but keeps its place: "1G" in base 16 is 1 * 16 + 0 = 16.
// "ZZ" in base 36 is 35 * 36 + 35 = 1295. Input may be in either case, while output digits are
// upper case. An empty number reads as zero.
TEST(StringHelpersTest, ConvertBaseReadsOnlyDigitsOfTheSourceBase)
{
    struct Row
    {
        const char* number;
        qint16 from;
        qint16 to;
        const char* expected;
    };
    const Row rows[] = {
        {"FF", 16, 10, "255"},
        {"ff", 16, 2, "11111111"},
        {"255", 10, 16, "FF"},
        {"0", 16, 2, "0"},
        {"00", 16, 2, "0"},
        {"", 16, 2, "0"},
        {"12", 40, 10, "N/A"},
        {"12", 10, 37, "N/A"},
        {"0", 40, 10, "0"}, // "0" is answered before the bases are looked at
        {"1G", 16, 10, "16"},
        {"ZZ", 36, 10, "1295"},
        {"1295", 10, 36, "ZZ"},
        {"FFFFFFFFFFFF", 16, 10, "281474976710655"},
        {"9007199254740992", 10, 16, "20000000000000"},
        {"7", 10, 2, "111"},
        {"10", 10, 1, "N/A"}, // would never end
        {"10", 0, 10, "N/A"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(mdlConversionFunctions::ConvertBase(QString::fromLatin1(r.number), r.from, r.to),
                  QString::fromLatin1(r.expected))
            << r.number << " " << r.from << "->" << r.to;
    // A value beyond the range of a double cannot be written in any base.
    EXPECT_EQ(mdlConversionFunctions::ConvertBase(QString(400, QLatin1Char('Z')), 36, 10),
              QStringLiteral("N/A"));
}

// Pairs are taken from the left, and a last single digit counts as the low half of its own byte.
// "a5c" is read as a5 and 0c, giving 10100101 then 00001100. ConvertHexaToText treats an odd last
// digit differently and drops it.
TEST(StringHelpersTest, HexToBitsGivesEightBitsPerPair)
{
    const std::pair<const char*, const char*> rows[] = {
        {"0A", "00001010"}, {"A", "00001010"}, {"FF01", "1111111100000001"},
        {"", ""},           {"8", "00001000"}, {"a5c", "1010010100001100"}};
    for (const auto& [hex, bits] : rows)
        EXPECT_EQ(mdlConversionFunctions::HexToBits(QString::fromLatin1(hex)), QString::fromLatin1(bits))
            << hex;
}

// Pairs are read until 0D or the end. With the blank flag set, a result made only of FF or 00
// bytes becomes empty, but one real character keeps the padding too: FF41 gives "ÿA". A malformed
// pair yields the value of its leading valid digits, so "4G" is 4 and "G1" is 0, and reading goes
// on.
TEST(StringHelpersTest, ConvertHexaToTextStopsAtCarriageReturnAndBlanksPadding)
{
    struct Row
    {
        const char* hexa;
        bool blank;
        QString expected;
    };
    const Row rows[] = {
        {"41420D43", false, QStringLiteral("AB")},
        {"41420d43", false, QStringLiteral("AB")},
        {"FFFF", true, QString()},
        {"ffff", true, QString()},
        {"FF00", true, QString()},
        {"", true, QString()},
        {"0D41", true, QString()}, // nothing read before the stop counts as padding
        {"FFFF", false, QStringLiteral("ÿÿ")},
        {"4142", true, QStringLiteral("AB")},
        {"FF41", true, QStringLiteral("ÿA")},
        {"414", false, QStringLiteral("A")}, // a last single digit is ignored
        {"4G41", false, QStringLiteral("\x04") + QStringLiteral("A")},
        {"G141", false, QString(QChar(0)) + QStringLiteral("A")},
        {"80E9", false, QStringLiteral("€é")}, // codes of the ANSI code page
    };
    FakeErrorDisplay display;
    for (const Row& r : rows)
        EXPECT_EQ(mdlFunctions::ConvertHexaToText(QString::fromLatin1(r.hexa), r.blank), r.expected)
            << r.hexa << " " << r.blank;
    // Malformed pairs and odd lengths are accepted quietly, so none of the rows may raise a
    // message.
    EXPECT_TRUE(display.shown.isEmpty());
}

// The flag appends a carriage return code, written "0d" in lower case although the character codes
// use upper-case letters, as in "80E9". Code that compares such strings must therefore allow for
// both cases. Codes below 16 keep their leading zero, so a tab gives "09" and each byte stays two
// digits wide.
TEST(StringHelpersTest, ConvertTextToHexaWritesAnsiCodes)
{
    struct Row
    {
        QString text;
        bool cr;
        const char* expected;
    };
    const Row rows[] = {
        {QStringLiteral("AB"), true, "41420d"},
        {QStringLiteral("AB"), false, "4142"},
        {QStringLiteral("\t"), false, "09"},
        {QString(QChar(16)), false, "10"},
        {QStringLiteral("€é"), false, "80E9"},
        {QStringLiteral("Ω"), false, "3F"}, // not in the code page: its substitute
        {QString(), false, ""},
        {QString(), true, "0d"},
    };
    FakeErrorDisplay display;
    for (const Row& r : rows)
        EXPECT_EQ(mdlFunctions::ConvertTextToHexa(r.text, r.cr), QString::fromLatin1(r.expected))
            << r.text.toStdString() << " " << r.cr;
    EXPECT_TRUE(display.shown.isEmpty());
    // Text and hexadecimal forms are each other's inverse for what the code page holds.
    const QString text = QStringLiteral("Compteur n°12");
    // The appended 0d is what ends the reading, so it does not come back as part of the text.
    EXPECT_EQ(mdlFunctions::ConvertHexaToText(mdlFunctions::ConvertTextToHexa(text, true), false), text);
}

// Only the double-byte character takes four digits: "A" gives 41 and "あ" gives 82A0. The length of
// the hexadecimal text therefore does not tell the number of characters under such a code page.
TEST(StringHelpersTest, DoubleByteCodePageGivesFourDigitsPerCharacter)
{
    platform::pinLocale(QStringLiteral("ja_JP"));
    EXPECT_EQ(mdlFunctions::ConvertTextToHexa(QStringLiteral("Aあ"), false), QStringLiteral("4182A0"));
}

// Blanks around the address are trimmed, but the parts are not rewritten: "002" keeps its zeros.
TEST(StringHelpersTest, FormatIPAddressAcceptsFourPartsUpTo255)
{
    const std::pair<const char*, const char*> rows[] = {
        {"  192.168.1.10  ", "192.168.1.10"},
        {"10.0.0.1", "10.0.0.1"},
        {"1.002.03.255", "1.002.03.255"}, // given back as typed, no padding
        {"255.255.255.255", "255.255.255.255"},
    };
    FakeErrorDisplay display;
    for (const auto& [address, expected] : rows)
        EXPECT_EQ(mdlFunctions::FormatIPAddress(QString::fromLatin1(address)), QString::fromLatin1(expected))
            << address;
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST(StringHelpersTest, FormatIPAddressFallsBackToLoopbackAfterTheMessage)
{
    const char* const rows[] = {"192.168.1.256", "0.1.1.1", "1.2.3",    "1.2.3.4444", "",        "1.2.3.4.5",
                                "1..2.3",        "1.2.3.x", "1.-2.3.4", "1.2.3. 4",   "1.2.3.4a"};
    const testsupport::RegisteredTexts texts;
    for (const char* address : rows) {
        // A new display for each row makes the count of one below belong to this address alone.
        FakeErrorDisplay display;
        const QString given = QString::fromLatin1(address);
        EXPECT_EQ(mdlFunctions::FormatIPAddress(given), QStringLiteral("127.000.000.001")) << address;
        // Both size checks are ASSERTs because the lines after them index into the lists, which
        // must not happen when they are empty.
        ASSERT_EQ(display.shown.size(), 1) << address;
        ASSERT_EQ(display.shown.at(0).size(), 1) << address;
        const testsupport::ShownError& e = display.shown.at(0).at(0);
        EXPECT_EQ(e.number, 666);
        EXPECT_EQ(e.module, QStringLiteral("mdlFunctions"));
        EXPECT_EQ(e.procedure, QStringLiteral("FormatIPAddress"));
        // The expected text is built from the same resource with the address as given, so
        // rewording the resource does not break the test.
        EXPECT_EQ(e.description, mdlResources::GetResString(20852, {QStringLiteral("%ipText%")}, {given}));
    }
}

// The match is exact on the full English name, and -1 means no match. Callers must check for it
// before using the result as an index.
TEST(StringHelpersTest, GetWeekDayIndexComparesWithLetterCase)
{
    const std::pair<const char*, qint16> rows[] = {
        {"Sunday", 0},   {"Monday", 1},  {"Tuesday", 2}, {"Wednesday", 3}, {"Thursday", 4}, {"Friday", 5},
        {"Saturday", 6}, {"sunday", -1}, {"SUNDAY", -1}, {"", -1},         {"Sun", -1}};
    for (const auto& [name, index] : rows)
        EXPECT_EQ(mdlFunctions::GetWeekDayIndex(QString::fromLatin1(name)), index) << name;
}

// The count goes in as a number of items and comes out as a number of characters: 2 items of size
// 2 give 4. It is updated even when the text is too short, as 3 * 2 = 6 shows for "0102". In that
// case the slice is empty, the rest is untouched and no error is set. A count of zero also gives
// an empty slice, but the rest then receives the whole text.
TEST(StringHelpersTest, SliceStringTakesCountTimesSizeCharacters)
{
    struct Row
    {
        const char* text;
        quint8 count;
        quint8 size;
        bool fromRight;
        const char* expected;
        const char* rest; // what the rest holds afterwards ("unchanged" when the slice was too long)
        quint8 countAfter;
    };
    const Row rows[] = {
        {"0102A0FF", 2, 2, false, "0102", "A0FF", 4}, {"0102A0FF", 2, 2, true, "A0FF", "0102", 4},
        {"0102a0ff", 1, 4, true, "A0FF", "0102", 4}, // the slice is upper-cased,
        {"0a0b0c", 1, 2, false, "0A", "0b0c", 2},    // the rest keeps its case
        {"0102", 2, 2, false, "0102", "", 4},         {"0102", 3, 2, false, "", "unchanged", 6},
        {"0102", 0, 2, true, "", "0102", 0},          {"AB", 255, 1, false, "", "unchanged", 255},
    };
    for (const Row& r : rows) {
        QString rest = QStringLiteral("unchanged");
        // The call changes its count argument, so it gets a copy and the row stays as written.
        quint8 count = r.count;
        vb::Err err;
        EXPECT_EQ(
            mdlFunctions::SliceString(QString::fromLatin1(r.text), rest, count, r.size, r.fromRight, &err),
            QString::fromLatin1(r.expected))
            << r.text << " " << int(r.count) << "x" << int(r.size);
        EXPECT_EQ(rest, QString::fromLatin1(r.rest)) << r.text;
        EXPECT_EQ(count, r.countAfter) << r.text;
        EXPECT_FALSE(err.isSet());
    }
}

// 16 * 16 = 256 is one more than a quint8 holds. The text has 300 characters, so length is not the
// cause of the failure. Unlike a slice that is merely too long, an overflow sets the error and
// leaves the count as it was.
TEST(StringHelpersTest, SliceStringCountProductAbove255Overflows)
{
    QString rest = QStringLiteral("before");
    quint8 count = 16;
    vb::Err err;
    EXPECT_EQ(mdlFunctions::SliceString(QString(300, QLatin1Char('A')), rest, count, 16, false, &err),
              QString());
    EXPECT_EQ(err.number, vb::errOverflow);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(rest, QStringLiteral("before"));
}

// A found pair satisfies weight = value * 10^(exponent - 6), with values accepted up to 15. For
// 0.001 that is 10 * 10^-4, hence 10 and 2. The smallest exponent wins, so 1 gives 10 and 5, not 1
// and 6. 2.5 fails because exponent 5 would need 25 and exponent 6 is not whole; 1e11 would need
// 100 at exponent 15.
TEST(StringHelpersTest, SplitPulseWeightFindsTheSmallestExponent)
{
    struct Row
    {
        double weight;
        bool found;
        quint8 value;
        quint8 exponent;
    };
    const Row rows[] = {
        {0.001, true, 10, 2}, {1, true, 10, 5},        {10, true, 10, 6},      {0.5, true, 5, 5},
        {2.5, false, 0, 0},   {0.000015, true, 15, 0}, {0.000001, true, 1, 0}, {0, true, 0, 0},
        {0.07, true, 7, 4},   {1e9, true, 10, 14},     {1e10, true, 10, 15},   {1e11, false, 0, 0},
        {16, false, 0, 0},    {-1, false, 0, 0}, // the value byte cannot hold a negative weight
    };
    for (const Row& r : rows) {
        // No row expects 99, so the checks below can tell that an unsuccessful split left both
        // outputs alone.
        quint8 value = 99;
        quint8 exponent = 99;
        EXPECT_EQ(mdlFunctions::SplitPulseWeight(r.weight, value, exponent), r.found) << r.weight;
        EXPECT_EQ(value, r.found ? r.value : 99) << r.weight;
        EXPECT_EQ(exponent, r.found ? r.exponent : 99) << r.weight;
    }
}

// Pieces are cut from the left, so only the last can be short. A size of zero or less gives an
// empty list, the same answer as for empty text, so the caller cannot tell the two apart from the
// result.
TEST(StringHelpersTest, SplitStringBySizeLeavesTheShortPieceLast)
{
    struct Row
    {
        const char* text;
        qint16 size;
        QStringList expected;
    };
    const Row rows[] = {
        {"ABCDEFGH", 3, {"ABC", "DEF", "GH"}},
        {"ABCD", 2, {"AB", "CD"}},
        {"A", 5, {"A"}},
        {"", 3, {}},
        {"AB", 0, {}},
        {"AB", -2, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(mdlFunctions::SplitStringBySize(QString::fromLatin1(r.text), r.size), r.expected)
            << r.text << " " << r.size;
}

// Empty text passes because no character fails, so a caller that needs digits must check the
// length itself. Both letter cases are accepted, blanks and the &H prefix are not. The two long
// rows differ only in their last character, which proves the check runs to the end.
TEST(StringHelpersTest, IsHexStringChecksEveryCharacter)
{
    const std::pair<const char*, bool> rows[] = {{"0A1B2C3D4E5F", true},
                                                 {"0A1B2C3D4E5G", false},
                                                 {"", true},
                                                 {"abcdef", true},
                                                 {"0123456789ABCDEF0123456789abcdef", true},
                                                 {"0123456789ABCDEF0123456789abcdeg", false},
                                                 {"12 4", false},
                                                 {"&H12", false}};
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(mdlFunctions::IsHexString(QString::fromLatin1(text)), expected) << text;
}

// The first six characters form one half and up to twelve more form the other. Both must be
// hexadecimal and the second must not be empty, so "012345" fails and "0123456" passes. Characters
// from the 19th on are not looked at: "zz" there is accepted, while a "z" in 17th place is
// refused. A true result therefore does not prove that the address has twelve digits.
TEST(StringHelpersTest, IsHexRadioAddressReadsTwoHexadecimalHalves)
{
    const std::pair<const char*, bool> rows[] = {
        {"0123456789AB", true},
        {"0123456789ab", true},
        {"0123456789AG", false},
        {"G123456789AB", false},
        {"012345", false},            // no second half
        {"0123456", true},            // the length matters no further
        {"0123456789ABCDEF01", true}, // characters 7 to 18
        {"0123456789ABCDEF01zz", true},
        {"0123456789ABCDEFz1", false},
        {"01234 6789AB", false},
        {"", false},
    };
    for (const auto& [address, expected] : rows)
        EXPECT_EQ(mdlFunctions::IsHexRadioAddress(QString::fromLatin1(address)), expected) << address;
}
