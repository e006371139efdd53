/*
 * Checks the conversion between the raw text of a frame and typed values in both directions, with
 * most cases held in tables. Type, size and numeric base together decide how a text is read or
 * written; dates have their own functions, which are also tested directly. The two directions
 * report failures differently: GetNormalValueFromFrame opens the error window and returns an empty
 * value, while GetFrameFromNormalValue fills a vb::Err or, for an unknown base, opens a message
 * box. The zero date stands for no date throughout.
 */
#include "core/mdlDate.h"
#include "core/mdlResources.h"
#include "model/FieldValue.h"
#include "model/mdlKEPL.h"
#include "platform/Vb.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;

namespace {

// A Wednesday. Its frame 0F060B030E1E2D reads day 15, month 6, year 11, weekday 3 counted from
// Sunday as 0, then 14, 30 and 45.
const QDateTime kJune15 = QDateTime(QDate(2011, 6, 15), QTime(14, 30, 45));

struct RawCase
{
    const char* raw;
    qint32 type;
    quint8 size;
    qint16 base;
    // The type of the value matters as much as the value, so write a new row with the exact
    // integer width.
    QVariant expected;
};

// For type 2 the size picks the result type: 1 gives quint8, 2 and 3 give qint32, 4 gives double.
// Type 4 reads binary digits whatever the base says, so 11 is 3 even with base 16. Types -1 and
// 100 pass the text through, and 0 and 7 give an empty value.
const RawCase kRawCases[] = {
    {"FF", 2, 1, 16, QVariant::fromValue<quint8>(255)},
    {"0100", 2, 2, 16, QVariant::fromValue<qint32>(256)},
    {"010000", 2, 3, 16, QVariant::fromValue<qint32>(65536)},
    {"00000001", 2, 4, 16, 1.0},
    {"101", 2, 3, 2, QVariant::fromValue<qint32>(5)},
    {"1", 2, 1, 2, QVariant::fromValue<quint8>(1)},
    {"00", 1, 1, 16, false},
    {"01", 1, 1, 16, true},
    {"11", 4, 1, 16, QVariant::fromValue<qint16>(3)},
    {"11", 4, 2, 2, QVariant::fromValue<qint16>(3)},
    {"0F060B030E1E", 3, 6, 16, QDateTime(QDate(2011, 6, 15), QTime(14, 30))},
    {"A5", -1, 1, 16, QStringLiteral("A5")},
    {"A5", 100, 1, 16, QStringLiteral("A5")},
    {"A5", 0, 1, 16, QVariant()},
    {"A5", 7, 1, 16, QVariant()},
};

struct FrameCase
{
    QVariant normal;
    qint32 type;
    quint8 size;
    qint16 base;
    const char* raw;
};

// The size sets a least width and does not cut: 10 with size 2 gives 000A, while 300 with size 1
// gives 12C. Base 2 writes one digit per unit of size, so 5 with size 4 gives 0101. Booleans
// ignore the size. A date needs size 6 or 7; size 8 gives an empty text, and so does type 5.
const FrameCase kFrameCases[] = {
    {10, 2, 2, 16, "000A"},
    {300, 2, 1, 16, "12C"},
    {5, 2, 4, 2, "0101"},
    {QVariant::fromValue<quint8>(255), 2, 1, 16, "FF"},
    {true, 1, 1, 16, "1"},
    {false, 1, 4, 16, "0"},
    {3, 4, 4, 16, "0011"},
    {3, 4, 1, 2, "11"},
    {QStringLiteral("free text"), -1, 1, 16, "free text"},
    {QStringLiteral("A5"), 100, 1, 16, "A5"},
    {kJune15, 3, 7, 16, "0F060B030E1E2D"},
    {kJune15, 3, 6, 16, "0F060B030E1E"},
    {kJune15, 3, 8, 16, ""},
    {QStringLiteral("Date not initialized"), 3, 7, 16, "1E0C6306000000"},
    {7, 5, 1, 16, ""},
    {7, 0, 1, 16, ""},
    {7, 9, 1, 16, ""},
};

} // namespace

TEST(FieldConversion, RawToNormalByTypeSizeAndBase)
{
    FakeErrorDisplay errors;
    for (const RawCase& c : kRawCases) {
        SCOPED_TRACE(testing::Message()
                     << c.raw << " type " << c.type << " size " << int(c.size) << " base " << c.base);
        // The last argument is the type of the items in an array. No row here is an array, hence
        // the -1.
        const QVariant normal =
            mdlKEPL::GetNormalValueFromFrame(QString::fromLatin1(c.raw), c.type, c.size, c.base, -1);
        // QVariant compares numbers across integer types, so equality alone would let a qint32 255
        // pass for a quint8 255.
        EXPECT_EQ(normal.metaType(), c.expected.metaType());
        EXPECT_EQ(normal, c.expected);
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST(FieldConversion, AnArrayIsACollectionOfItemsKeyedByPosition)
{
    // Type 5 cuts the text into items of the given size, here one byte, and converts each as type
    // 2. 0A0B0C becomes 10, 11 and 12 under the keys 1 to 3.
    const QVariant normal = mdlKEPL::GetNormalValueFromFrame(QStringLiteral("0A0B0C"), 5, 1, 16, 2);
    const FieldValueListRef items = fieldvalue::ToList(normal);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->Count(), 3);
    const char* keys[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items->KeyAt(i + 1), QString::fromLatin1(keys[i]));
        EXPECT_EQ(items->at(i + 1), QVariant::fromValue<quint8>(quint8(10 + i)));
    }
}

TEST(FieldConversion, FailuresAreShownAndGiveEmpty)
{
    struct Case
    {
        const char* raw;
        qint32 type;
        quint8 size;
        int number;
    };
    // 13 is a type mismatch, 6 an overflow and 9 a subscript out of range. 0A is neither 0 nor 1,
    // 1FF is 511 and does not fit one byte, an empty text holds no array items, and G is no
    // hexadecimal digit.
    const Case cases[] = {{"0A", 1, 1, 13}, {"1FF", 2, 1, 6}, {"", 5, 1, 9}, {"0G060B030E1E", 3, 6, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        FakeErrorDisplay errors;
        EXPECT_FALSE(
            mdlKEPL::GetNormalValueFromFrame(QString::fromLatin1(c.raw), c.type, c.size, 16, 2).isValid());
        const auto records = errors.records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.at(0).number, c.number);
        EXPECT_EQ(records.at(0).module, QStringLiteral("mdlKEPL"));
        EXPECT_EQ(records.at(0).procedure, QStringLiteral("GetNormalValueFromFrame"));
    }
}

TEST(FieldConversion, AFailingArrayItemIsEmptyAndTheOthersAreConverted)
{
    FakeErrorDisplay errors;
    const FieldValueListRef items =
        fieldvalue::ToList(mdlKEPL::GetNormalValueFromFrame(QStringLiteral("000A01"), 5, 1, 16, 1));
    ASSERT_TRUE(items);
    // The bad item 0A keeps its place as an empty value. Were it dropped, the item after it would
    // move from position 3 to 2.
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->at(1), QVariant(false));
    EXPECT_FALSE(items->at(2).isValid());
    EXPECT_EQ(items->at(3), QVariant(true));
    EXPECT_EQ(errors.records().size(), 1);
}

TEST(FieldConversion, NormalToRawByTypeSizeAndBase)
{
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " size " << int(c.size) << " base " << c.base);
        vb::Err err;
        EXPECT_EQ(mdlKEPL::GetFrameFromNormalValue(c.normal, c.type, c.size, c.base, &err),
                  QString::fromLatin1(c.raw));
        // This holds for the rows with an empty text as well: an unsupported type or date size is
        // answered with an empty frame and no error.
        EXPECT_FALSE(err.isSet());
    }
}

TEST(FieldConversion, NormalToRawFailures)
{
    testsupport::prompts().answerMsgBox(platform::vbOK);
    // Base 10 is neither 2 nor 16. The outcome is a critical message box and an empty frame, so
    // the answer has to be queued beforehand.
    EXPECT_EQ(mdlKEPL::GetFrameFromNormalValue(10, 2, 1, 10), QString());
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().at(0).text,
              QStringLiteral("Unknown NumericBase for a Numeric Type! GetFrameFromNormalValue(mdlKEPL)!"));
    EXPECT_EQ(testsupport::prompts().shown().at(0).style, platform::vbCritical);

    vb::Err err;
    // Text is accepted as a date when it can be read as one or is the not-initialized text; this
    // is neither, so the frame is empty and the error is 13.
    EXPECT_EQ(mdlKEPL::GetFrameFromNormalValue(QStringLiteral("no date"), 3, 7, 16, &err), QString());
    EXPECT_EQ(err.number, 13);
    err.clear();
    mdlKEPL::GetFrameFromNormalValue(QStringLiteral("maybe"), 1, 1, 16, &err);
    EXPECT_EQ(err.number, 13);
}

TEST(FieldConversion, FrameDatesToDateTimes)
{
    const QDateTime zero = mdlDate::ZeroDate();
    struct Case
    {
        const char* frame;
        QDateTime expected;
    };
    // Two-digit years turn at 30: 1D is 29 and gives 2029, 1E is 30 and gives 1930. Months and
    // days beyond their range roll over, but a year byte of FF makes the whole frame no date.
    const Case cases[] = {
        {"0F060B030E1E", QDateTime(QDate(2011, 6, 15), QTime(14, 30))},
        {"0F060B030E1E2D", kJune15},
        {"0F060B000E1E2D", kJune15}, // the day of the week is not read
        {"01011D00000100", QDateTime(QDate(2029, 1, 1), QTime(0, 1))},
        {"01011E00000100", QDateTime(QDate(1930, 1, 1), QTime(0, 1))},
        {"1F0D0B030101", QDateTime(QDate(2012, 1, 31), QTime(1, 1))},   // month 13 moves on a year
        {"000C0B031700", QDateTime(QDate(2011, 11, 30), QTime(23, 0))}, // day 0 is the month's last
        {"0F060B03181E", QDateTime(QDate(2011, 6, 16), QTime(0, 30))},  // hour 24 is the next day
        {"FFFFFFFFFFFF", zero},
        {"000000000000", zero},
        {"0F06FF030E1E", zero},
        // Sunday 19 June 2011 at midnight: with its seconds it holds eight zeros and reads as no date.
        {"13060B000000", QDateTime(QDate(2011, 6, 19), QTime(0, 0))},
        {"13060B00000000", zero},
        // The zero date's own frames, while 30 December 1999, a Thursday, is a date.
        {"1E0C6306000000", zero},
        {"1E0C63060000", zero},
        {"1E0C6304000000", QDateTime(QDate(1999, 12, 30), QTime(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        vb::Err err;
        EXPECT_EQ(mdlKEPL::HexToDate(QString::fromLatin1(c.frame), &err), c.expected);
        // Frames that hold no date give the zero date without an error.
        EXPECT_FALSE(err.isSet());
    }
    vb::Err err;
    // An unreadable digit gives the zero date as well, so err is what tells a broken frame from an
    // empty one.
    EXPECT_EQ(mdlKEPL::HexToDate(QStringLiteral("0F0G0B030E1E"), &err), zero);
    EXPECT_EQ(err.number, 13);
}

TEST(FieldConversion, DateTimesToFrameDates)
{
    struct Case
    {
        QDateTime date;
        bool withSeconds;
        const char* frame;
    };
    // The weekday byte is computed from the date, with Sunday as 0: 19 June 2011 gets 00 and
    // Tuesday 29 February 2000 gets 02. The zero date is written with year 63, which is 99, and
    // weekday 06.
    const Case cases[] = {
        {kJune15, true, "0F060B030E1E2D"},
        {kJune15, false, "0F060B030E1E"},
        {mdlDate::ZeroDate(), true, "1E0C6306000000"},
        {mdlDate::ZeroDate(), false, "1E0C63060000"},
        {QDateTime(QDate(2011, 6, 19), QTime(23, 59, 59)), true, "13060B00173B3B"}, // a Sunday
        {QDateTime(QDate(2000, 2, 29), QTime(8, 5, 1)), false, "1D0200020805"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(mdlKEPL::DateToFrame(c.date, c.withSeconds), QString::fromLatin1(c.frame));
        const QDateTime back = mdlKEPL::HexToDate(QString::fromLatin1(c.frame));
        // A frame without seconds cannot return them, so 8:05:01 comes back as 8:05:00.
        EXPECT_EQ(back, c.withSeconds ? c.date : c.date.addSecs(-c.date.time().second()));
    }
}

TEST(FieldConversion, DatePartsToFrame)
{
    vb::Err err;
    // Empty seconds give the six-byte frame and filled ones the seven-byte frame. The year may
    // have four digits or two: 2011 and 11 both become 0B.
    EXPECT_EQ(mdlKEPL::DatePartsToFrame(QStringLiteral("15"), QStringLiteral("6"), QStringLiteral("2011"),
                                        QStringLiteral("14"), QStringLiteral("30"), QString(), &err),
              QStringLiteral("0F060B030E1E"));
    EXPECT_EQ(mdlKEPL::DatePartsToFrame(QStringLiteral("15"), QStringLiteral("6"), QStringLiteral("11"),
                                        QStringLiteral("14"), QStringLiteral("30"), QStringLiteral("45"),
                                        &err),
              QStringLiteral("0F060B030E1E2D"));
    EXPECT_FALSE(err.isSet());
    // The month has to be a number. A name gives an empty frame and a type mismatch.
    EXPECT_EQ(mdlKEPL::DatePartsToFrame(QStringLiteral("15"), QStringLiteral("June"), QStringLiteral("2011"),
                                        QStringLiteral("14"), QStringLiteral("30"), QString(), &err),
              QString());
    EXPECT_EQ(err.number, 13);
}

TEST(FieldConversion, DisplayTextOfDates)
{
    EXPECT_EQ(mdlKEPL::DateToDisplayText(mdlDate::ZeroDate()), QStringLiteral("Date not initialized"));
    EXPECT_EQ(mdlKEPL::DateToDisplayText(kJune15), vb::FormatGeneralDate(kJune15));
    EXPECT_EQ(mdlKEPL::DateToDisplayText(kJune15), QStringLiteral("6/15/2011 2:30:45 PM"));

    // 1036 is the Windows language id of French. The setting is global, so the checks below it run
    // in a French session.
    mdlResources::lngLanguageID = 1036;
    EXPECT_EQ(mdlKEPL::DateToDisplayText(mdlDate::ZeroDate()), QStringLiteral("Date non initialisée"));
    // A French session on an English system shows the date as France writes it.
    EXPECT_EQ(mdlKEPL::DateToDisplayText(kJune15), QStringLiteral("15/06/2011 14:30:45"));
    // The French text stands for the zero date in a French session.
    EXPECT_EQ(mdlKEPL::GetFrameFromNormalValue(QStringLiteral("Date non initialisée"), 3, 6, 16),
              QStringLiteral("1E0C63060000"));
}
