// The clock frame's routines on boxes of their own: the lists, the weekday that follows the date,
// the PC's clock copied in, the Set request and a Read answer in each of the three readings.
#include "profiles/ModuleClock.h"
#include "platform/SystemLocale.h"
#include "profiles/ProfileLists.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

using profiles::ClockBoxes;
using profiles::DateReading;

class ModuleClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto& box : boxes) {
            box = std::make_unique<QComboBox>();
            box->setEditable(true);
        }
        lastRead = std::make_unique<QLineEdit>();
        profiles::FillClockLists(Boxes());
    }
    ClockBoxes Boxes() const
    {
        return {boxes[0].get(), boxes[1].get(), boxes[2].get(), boxes[3].get(),
                boxes[4].get(), boxes[5].get(), lastRead.get()};
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& box : boxes)
            texts.append(box->currentText());
        return texts;
    }
    void Choose(const QStringList& texts)
    {
        for (int i = 0; i < 6; ++i)
            boxes[i]->setEditText(texts.at(i));
    }
    std::unique_ptr<QComboBox> boxes[6]; // weekday, day, month, year, hour, minute
    std::unique_ptr<QLineEdit> lastRead;
};

TEST_F(ModuleClock, TheListsHoldTheLocaleNamesAndTheNumbersEachBoxEmpty)
{
    EXPECT_EQ(boxes[0]->itemText(0), QStringLiteral("Monday"));
    EXPECT_EQ(boxes[0]->itemText(6), QStringLiteral("Sunday"));
    EXPECT_EQ(boxes[1]->count(), 31);
    EXPECT_EQ(boxes[1]->itemText(4), QStringLiteral("05"));
    EXPECT_EQ(boxes[2]->itemText(2), QStringLiteral("March"));
    EXPECT_EQ(boxes[3]->count(), 51);
    EXPECT_EQ(boxes[3]->itemText(50), QStringLiteral("2050"));
    EXPECT_EQ(boxes[4]->count(), 24);
    EXPECT_EQ(boxes[5]->itemText(59), QStringLiteral("59"));
    EXPECT_EQ(Texts(), QStringList({"", "", "", "", "", ""}));
}

TEST_F(ModuleClock, TheWeekdayFollowsADateOfExactEntriesOnly)
{
    Choose({"", "15", "March", "2010", "", ""});
    profiles::VerifySetDayWeek(Boxes());
    EXPECT_EQ(boxes[0]->currentText(), QStringLiteral("Monday"));
    // 31 April is the 1st of May, a Saturday.
    Choose({"Monday", "31", "April", "2010", "", ""});
    profiles::VerifySetDayWeek(Boxes());
    EXPECT_EQ(boxes[0]->currentText(), QStringLiteral("Saturday"));
    // "5" is no entry: nothing changes.
    Choose({"Saturday", "5", "March", "2010", "", ""});
    profiles::VerifySetDayWeek(Boxes());
    EXPECT_EQ(boxes[0]->currentText(), QStringLiteral("Saturday"));
}

TEST_F(ModuleClock, SetNowThenTheRequestCarriesThePcClock)
{
    testsupport::clock().setNow(QDateTime(QDate(2010, 3, 7), QTime(9, 5)));
    profiles::SetNowTime(Boxes());
    EXPECT_EQ(Texts(), QStringList({"Sunday", "7", "March", "2010", "9", "5"}));
    QString request;
    ASSERT_TRUE(profiles::SetDateRequest(Boxes(), request));
    EXPECT_EQ(request, QStringLiteral("<Date Date='3/7/2010 09:05' DayOfWeek='Sunday' DayNumber='0' />"));
}

TEST_F(ModuleClock, ARequestNeedsEveryBoxResolvedAndADayOfTheMonth)
{
    const QStringList refused[] = {
        {"", "15", "March", "2010", "14", "05"},
        {"Monday", "", "March", "2010", "14", "05"},
        {"Monday", "15", "march", "2010", "14", "05"},
        {"Monday", "15", "March", "2051", "14", "05"},
        {"Monday", "32", "March", "2010", "14", "05"},
        {"Friday", "31", "April", "2010", "14", "05"},
        {"Monday", "29", "February", "2010", "1", "1"},
        // An hour or minute without a leading number is no time the user typed, in either convention.
        {"Monday", "5", "March", "2010", "", "05"},
        {"Monday", "5", "March", "2010", "14", ""},
        {"Monday", "5", "March", "2010", "ab", "05"},
        {"Monday", "5", "March", "2010", "14", "ab"},
        {"Monday", "5", "March", "2010", "25", "05"},
        {"Monday", "5", "March", "2010", "14", "75"},
    };
    for (const QStringList& texts : refused) {
        for (const auto numbers :
             {profiles::DateNumbers::WithoutNumberIsZero, profiles::DateNumbers::WithoutNumberIsNone}) {
            Choose(texts);
            QString request = QStringLiteral("untouched");
            EXPECT_FALSE(profiles::SetDateRequest(Boxes(), request, numbers))
                << texts.join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(request, QStringLiteral("untouched"));
        }
    }
    // "5" resolves to "05", "0" to "00".
    Choose({"Monday", "5", "March", "2010", "0", "5"});
    QString request;
    ASSERT_TRUE(profiles::SetDateRequest(Boxes(), request));
    EXPECT_EQ(request, QStringLiteral("<Date Date='3/5/2010 00:05' DayOfWeek='Monday' DayNumber='1' />"));
}

TEST_F(ModuleClock, AReadAnswerInEachReading)
{
    struct Row
    {
        DateReading reading;
        const char* locale;
        QString answer;
        QStringList texts; // the six boxes after the read
        QString lastRead;
        bool fails;
    };
    const QString plain = QStringLiteral("<Date Date='05/03/2010 14:07' DayOfWeek='Friday' DayNumber='5' />");
    const QString blanks =
        QStringLiteral("<Date Date = '05/03/2010 14:07' DayOfWeek = 'Friday' DayNumber = '5' />");
    const QString noWeekday = QStringLiteral("<Date Date='05/03/2010 14:07' DayNumber='5' />");
    const QString december =
        QStringLiteral("<Date Date='18/12/2026 04:45' DayOfWeek='Friday' DayNumber='5' />");
    const Row rows[] = {
        {DateReading::ByPosition,
         "en_US",
         plain,
         {"Friday", "05", "March", "2010", "14", "07"},
         "Friday 05 March 2010 14H07",
         false},
        {DateReading::WeekdayByAttribute,
         "en_US",
         blanks,
         {"Friday", "05", "March", "2010", "14", "07"},
         "Friday 05 March 2010 14H07",
         false},
        {DateReading::WeekdayByAttribute,
         "en_US",
         noWeekday,
         {"", "05", "March", "2010", "14", "07"},
         " 05 March 2010 14H07",
         false},
        // Month first: the 3rd of May in the boxes, the characters' March in "Last read".
        {DateReading::DateInLocale,
         "en_US",
         plain,
         {"Friday", "03", "May", "2010", "14", "07"},
         "Friday 05 March 2010 14H07",
         false},
        {DateReading::DateInLocale,
         "fr_FR",
         plain,
         {"vendredi", "05", "mars", "2010", "14", "07"},
         "Friday 05 mars 2010 14H07",
         false},
        // A day beyond 12 cannot lead a month-first date: the lenient conversion reads it day
        // first, as the module wrote it.
        {DateReading::DateInLocale,
         "en_US",
         december,
         {"Friday", "18", "December", "2026", "04", "45"},
         "Friday 18 December 2026 04H45",
         false},
        {DateReading::DateInLocale,
         "fr_FR",
         december,
         {"vendredi", "18", "décembre", "2026", "04", "45"},
         "Friday 18 décembre 2026 04H45",
         false},
        {DateReading::DateInLocale, "en_US", noWeekday, {"", "", "", "", "", ""}, "", true},
        {DateReading::ByPosition,
         "en_US",
         QStringLiteral("<Date Date='05/03/2051 14:07' DayOfWeek='Friday' DayNumber='5' />"),
         {"", "05", "March", "", "", ""},
         "",
         true},
    };
    for (const Row& row : rows) {
        platform::pinLocale(QString::fromLatin1(row.locale));
        SetUp();
        vb::Err err;
        profiles::ApplyDateAnswer(Boxes(), row.answer, row.reading, err);
        EXPECT_EQ(bool(err), row.fails) << row.answer.toStdString();
        EXPECT_EQ(Texts(), row.texts) << row.answer.toStdString();
        EXPECT_EQ(lastRead->text(), row.lastRead) << row.answer.toStdString();
    }
}

TEST_F(ModuleClock, WeekdayCodesRunFromSundayZero)
{
    EXPECT_EQ(profiles::WeekdayOfCode(0), QStringLiteral("Sunday"));
    EXPECT_EQ(profiles::WeekdayOfCode(3), QStringLiteral("Wednesday"));
    EXPECT_EQ(profiles::CodeOfWeekday(QStringLiteral("Wednesday")), QStringLiteral("3"));
    EXPECT_EQ(profiles::CodeOfWeekday(QStringLiteral("Sunday")), QStringLiteral("0"));
    EXPECT_EQ(profiles::CodeOfWeekday(QStringLiteral("sunday")), QString());
}

} // namespace
