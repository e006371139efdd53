#include "database/RowFiller.h"
#include "platform/SystemLocale.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

} // namespace

TEST(RowCache, DateTextsAreSharedByTheSameDateAndTime)
{
    // Away from UTC, so that the same wall-clock time in UTC is another instant.
    platform::pinLocale(QStringLiteral("en_US"), "Europe/Paris");
    const QDateTime kept = local(2009, 7, 5, 8, 3, 9, 250);
    const struct
    {
        QDateTime date;
        bool shared;
    } rows[] = {
        {local(2009, 7, 5, 8, 3, 9, 250), true},
        {QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9, 250), QTimeZone::utc()), true},
        {local(2009, 7, 5, 6, 3, 9, 250).toUTC(), false}, // the same instant, another time of day
        {local(2009, 7, 5, 8, 3, 9, 251), false},
        {local(2009, 7, 6, 8, 3, 9, 250), false},
        {local(2009, 7, 4, 8, 3, 9, 250), false},
        {local(1899, 12, 30, 8, 3, 9, 250), false},
    };
    RowCache cache;
    cache.KeepDateText(kept, QStringLiteral("kept"));
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.date));
        QString text = QStringLiteral("unchanged");
        EXPECT_EQ(cache.DateText(r.date, text), r.shared);
        EXPECT_EQ(text, r.shared ? QStringLiteral("kept") : QStringLiteral("unchanged"));
    }
}

TEST(RowCache, InvalidDatesAreNotKept)
{
    RowCache cache;
    cache.KeepDateText(QDateTime(), QStringLiteral("none"));
    QString text;
    EXPECT_FALSE(cache.DateText(QDateTime(), text));
    EXPECT_TRUE(text.isEmpty());
}
