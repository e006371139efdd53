/*
 * Checks that RowCache gives back a kept date text for exactly the day and time it was kept under,
 * and keeps nothing for an invalid date or time.
 */
#include "database/RowFiller.h"
#include "platform/SystemLocale.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDateTime>

TEST(RowCache, DateTextsAreSharedByTheSameDayAndTime)
{
    const QDate day(2009, 7, 5);
    const QTime at(8, 3, 9, 250);
    // The misses are as close as one millisecond or one day, so a key that dropped any part would
    // fail.
    const struct
    {
        QDate date;
        QTime time;
        bool shared;
    } rows[] = {
        {day, at, true},
        {day, QTime(8, 3, 9, 251), false},
        {day, QTime(6, 3, 9, 250), false},
        {day.addDays(1), at, false},
        {day.addDays(-1), at, false},
        {QDate(1899, 12, 30), at, false},
    };
    RowCache cache;
    cache.KeepDateText(day, at, QStringLiteral("kept"));
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::PrintToString(QDateTime(r.date, r.time)));
        // On a miss the caller's text must stay untouched, which this starting value shows.
        QString text = QStringLiteral("unchanged");
        EXPECT_EQ(cache.DateText(r.date, r.time, text), r.shared);
        EXPECT_EQ(text, r.shared ? QStringLiteral("kept") : QStringLiteral("unchanged"));
    }
}

TEST(RowCache, InvalidDatesAreNotKept)
{
    RowCache cache;
    // A default QDate or QTime is invalid.
    cache.KeepDateText(QDate(), QTime(1, 0), QStringLiteral("none"));
    cache.KeepDateText(QDate(2009, 7, 5), QTime(), QStringLiteral("none"));
    QString text;
    EXPECT_FALSE(cache.DateText(QDate(), QTime(1, 0), text));
    EXPECT_FALSE(cache.DateText(QDate(2009, 7, 5), QTime(), text));
    EXPECT_TRUE(text.isEmpty());
}
