// The graph windows' chart ticks at round times and values, written in the language's date and
// time forms and with the locale's separators.
#include "core/mdlResources.h"
#include "platform/SystemLocale.h"
#include "platform/ui/Strip.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "views/GraphMachinery.h"

#include <QGroupBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The Windows language identifiers of US English and of French as used in France.
constexpr qint32 kEnglish = 1033;
constexpr qint32 kFrench = 1036;

QDateTime At(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2009, 7, day), QTime(hour, minute, second));
}

// The system's locale and the program's language are separate settings, so a test can pair them
// freely, even a French program on an English system.
struct Language
{
    const char* locale;
    qint32 id;
};
const Language kLanguages[] = {{"en_US", kEnglish}, {"fr_FR", kFrench}};

class GraphAxes : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Both settings are global to the process; without this reset a test that ends in French
        // would change the texts the next one expects.
        mdlResources::lngLanguageID = kEnglish;
        platform::pinLocale(QStringLiteral("en_US"));
    }

    // The chart as the graph windows design it, without their legend.
    platform::Strip* Chart(QWidget& window)
    {
        // The legend is hidden and the size fixed, so that every test gives the ticks the same
        // room. The controls structure is only a set of pointers here: the chart is used after it
        // is gone, as long as the window lives.
        const GraphControls controls = GraphControls::Design(&window);
        controls.fraLegends->hide();
        controls.grpGraphic->resize(700, 400);
        return controls.grpGraphic;
    }

    void Use(const Language& language)
    {
        platform::pinLocale(QString::fromLatin1(language.locale));
        mdlResources::lngLanguageID = language.id;
    }
};

} // namespace

// Ticks stand on round clock times, not at the ends of the span: 6:00 to 18:00 of the next day
// gives noon, midnight, noon. The first label carries the date on a second line, and a later one
// only where the day changes. From four days on the labels are dates alone. July 2009 begins on a
// Wednesday, so the month's first Monday tick is the 6th.
TEST_F(GraphAxes, TimeTicksCarryTheResolutionTheSpanNeeds)
{
    const struct
    {
        const char* span;
        QDateTime from, to;
        QStringList english, french;
    } cases[] = {
        {"a minute: every 15 seconds",
         At(5, 14, 30),
         At(5, 14, 31),
         {"2:30:00 PM\n7/5/2009", "2:30:15 PM", "2:30:30 PM", "2:30:45 PM", "2:31:00 PM"},
         {"14:30:00\n05/07/2009", "14:30:15", "14:30:30", "14:30:45", "14:31:00"}},
        {"an hour: every quarter",
         At(5, 14, 0),
         At(5, 15, 0),
         {"2:00 PM\n7/5/2009", "2:15 PM", "2:30 PM", "2:45 PM", "3:00 PM"},
         {"14:00\n05/07/2009", "14:15", "14:30", "14:45", "15:00"}},
        {"a day: every six hours",
         At(5, 0, 0),
         At(5, 23, 59),
         {"12:00 AM\n7/5/2009", "6:00 AM", "12:00 PM", "6:00 PM"},
         {"00:00\n05/07/2009", "06:00", "12:00", "18:00"}},
        {"a day and a half: the date where the day changes",
         At(5, 6, 0),
         At(6, 18, 0),
         {"12:00 PM\n7/5/2009", "12:00 AM\n7/6/2009", "12:00 PM"},
         {"12:00\n05/07/2009", "00:00\n06/07/2009", "12:00"}},
        {"four days: every day",
         At(1, 0, 0),
         At(5, 0, 0),
         {"7/1/2009", "7/2/2009", "7/3/2009", "7/4/2009", "7/5/2009"},
         {"01/07/2009", "02/07/2009", "03/07/2009", "04/07/2009", "05/07/2009"}},
        {"a month: every Monday",
         At(1, 0, 0),
         QDateTime(QDate(2009, 8, 1), QTime(0, 0)),
         {"7/6/2009", "7/13/2009", "7/20/2009", "7/27/2009"},
         {"06/07/2009", "13/07/2009", "20/07/2009", "27/07/2009"}},
    };
    QWidget window;
    platform::Strip* chart = Chart(window);
    for (const Language& language : kLanguages) {
        Use(language);
        for (const auto& row : cases) {
            // The chart takes its span in days, so milliseconds are divided by 86,400,000: an hour
            // is 3,600,000 / 86,400,000, about 0.0417. The end is set after the span and fixes
            // where the window of time lies.
            ASSERT_TRUE(chart->SetTimeSpan(row.from.msecsTo(row.to) / 86400000.0)) << row.span;
            chart->SetTimeEnd(row.to);
            EXPECT_EQ(chart->TimeLabels(), language.id == kEnglish ? row.english : row.french)
                << language.locale << ": " << row.span;
        }
    }
}

TEST_F(GraphAxes, ValueTicksStandAtOneTwoOrFiveTimesAPowerOfTen)
{
    const QString group = QStringLiteral("\u202F"); // the French thousands separator
    // Completes a count of millions: "100" followed by this is 100,000,000 in French form.
    const QString millions = group + "000" + group + "000";
    const struct
    {
        const char* range;
        double low, high;
        QStringList english, french;
    } cases[] = {
        {"0.001",
         0.0095,
         0.0105,
         {"0.0096", "0.0098", "0.01", "0.0102", "0.0104"},
         {"0,0096", "0,0098", "0,01", "0,0102", "0,0104"}},
        {"1",
         44.6,
         45.6,
         {"44.6", "44.8", "45", "45.2", "45.4", "45.6"},
         {"44,6", "44,8", "45", "45,2", "45,4", "45,6"}},
        {"1,000",
         1597381.77,
         1598381.77,
         {"1,597,400", "1,597,600", "1,597,800", "1,598,000", "1,598,200"},
         {"1" + group + "597" + group + "400", "1" + group + "597" + group + "600",
          "1" + group + "597" + group + "800", "1" + group + "598" + group + "000",
          "1" + group + "598" + group + "200"}},
        {"750,000,000",
         -1,
         749999999,
         {"0", "100,000,000", "200,000,000", "300,000,000", "400,000,000", "500,000,000", "600,000,000",
          "700,000,000"},
         {"0", "100" + millions, "200" + millions, "300" + millions, "400" + millions, "500" + millions,
          "600" + millions, "700" + millions}},
    };
    QWidget window;
    platform::Strip* chart = Chart(window);
    // the program's language gives the separators, also on a system of another language
    const Language languages[] = {kLanguages[0], kLanguages[1], {"en_US", kFrench}};
    for (const Language& language : languages) {
        Use(language);
        for (const auto& row : cases) {
            // The same chart serves all rows. With the high limit set first, each new high is
            // above the low left by the row before, also when the next language starts again from
            // the smallest range.
            chart->SetValueMax(row.high);
            chart->SetValueMin(row.low);
            // The language identifier picks the expected texts, not the locale, so the third pair
            // must give French separators on an en_US system.
            EXPECT_EQ(chart->ValueLabels(), language.id == kEnglish ? row.english : row.french)
                << language.locale << ", " << language.id << ": a range of " << row.range;
        }
    }
}

// What a reader sees: the round ticks of a day on a value range of the real-time graph's limits.
TEST_F(GraphAxes, TheChartIsSavedWithItsTicks)
{
    QWidget window;
    window.resize(720, 420);
    platform::Strip* chart = Chart(window);
    // 1439 of a day's 1440 minutes, which with the end at 23:59 puts the start at midnight.
    ASSERT_TRUE(chart->SetTimeSpan(1439.0 / 1440.0));
    chart->SetTimeEnd(At(5, 23, 59));
    chart->SetValueMax(1000000000);
    chart->SetValueMin(-1);
    // Eight points, at 1:00, 4:00 and so on to 22:00. The remainder by 7 spreads their values
    // between 0 and 600,000,000, within the limits set above.
    for (int hour = 1; hour < 23; hour += 3)
        ASSERT_TRUE(chart->AddPoint(0, At(5, hour, 0), 100000000.0 * (hour % 7)));
    EXPECT_TRUE(testsupport::saveArtifact(&window, QStringLiteral("graph-axes")));
    // The top limit is a multiple of the step of 200,000,000 and so has its own tick.
    EXPECT_EQ(chart->ValueLabels(), (QStringList{"0", "200,000,000", "400,000,000", "600,000,000",
                                                 "800,000,000", "1,000,000,000"}));
}
