/*
 * Checks that the progress bar of a load advances at every row up to 100 rows and by groups of
 * rows beyond that.
 */
#include "NetworkFixture.h"

#include "database/LoadProgress.h"

using testsupport::FakeProgressDisplay;

TEST(LoadProgress, ALargeLoadRepaintsAboutAHundredTimesAndASmallOneAtEveryRow)
{
    struct Row
    {
        qint32 rows;
        qint32 range;
        int steps;
    };
    // With 101 rows, one step for two rows gives a range of 51 and 50 full steps; with 30001, one
    // for 301 gives 100 and 99.
    for (const Row& row :
         QList<Row>{{4, 4, 4}, {100, 100, 100}, {101, 51, 50}, {10000, 100, 100}, {30001, 100, 99}}) {
        FakeProgressDisplay display;
        {
            LoadProgress progress(QStringLiteral("load"));
            progress.InitPrgBar(row.rows);
            for (qint32 i = 0; i < row.rows; ++i)
                progress.IncTreatment();
        }
        ASSERT_EQ(display.treatments.size(), 1);
        const auto& shown = *display.treatments.first();
        EXPECT_EQ(shown.name, QStringLiteral("load"));
        EXPECT_EQ(shown.ranges, QList<qint32>({row.range})) << row.rows;
        EXPECT_EQ(shown.steps, row.steps) << row.rows;
        EXPECT_TRUE(shown.ended);
    }
}
