/*
 * Drives the list of stored values the way a user would, through its pickers, check box, buttons
 * and column headers, and reads the result back as rows of text. A typical test stores values
 * first and then binds a module, which loads the rows for the chosen period; values stored later
 * appear after a refresh. The period starts out as the whole current day, so a value outside it is
 * filtered out unless the pickers are moved. Errors do not come back to the caller but land in the
 * shared display, which several tests expect to stay empty.
 */
#include "GraphFixture.h"

#include "platform/ui/Twips.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsRivlo.h"
#include "views/uclLog.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <tuple>
#include <vector>

namespace graphtest {
namespace {

// Holds the control in a visible parent window, with helpers that turn its tree into strings and
// click its headers.
class DataLogList : public GraphTest
{
protected:
    // The base class is set up first, before the control is created. The window is shown because
    // visibility is checked later, and a child of a hidden window never counts as visible.
    void SetUp() override
    {
        GraphTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(560, 520);
        list = new uclLog(host.get());
        host->show();
    }
    // The rows as "time | device | value".
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < list->lstvwLog->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->lstvwLog->topLevelItem(i);
            rows.append(item->text(0) + " | " + item->text(1) + " | " + item->text(2));
        }
        return rows;
    }
    QString Header(int column) const { return list->lstvwLog->headerItem()->text(column); }
    // Clicks 5 pixels inside the left edge of the column, at half height. The event goes to the
    // viewport, since that is the widget of a header view that receives the mouse.
    void ClickHeader(int column)
    {
        QHeaderView* header = list->lstvwLog->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // The message stands in the first column and the other two are empty, hence the bare
    // separators.
    static QString NoValues() { return mdlResources::GetResString(20837) + " |  | "; }

    std::unique_ptr<QWidget> host;
    // Owned by host through Qt's parent relation; it must not be deleted here.
    uclLog* list = nullptr;
};

TEST_F(DataLogList, ANewListCoversTodayAndListsTodaysValuesOnceAModuleIsBound)
{
    EXPECT_EQ(list->DTPFromDate->date(), At(0, 0).date());
    EXPECT_EQ(list->DTPFromTime->time(), QTime(0, 0));
    EXPECT_EQ(list->DTPToDate->date(), At(0, 0).date());
    EXPECT_EQ(list->DTPToTime->time(), QTime(23, 59));
    EXPECT_EQ(list->lstvwLog->topLevelItemCount(), 0);
    EXPECT_EQ(Header(0), "Date and time");
    EXPECT_EQ(Header(1), "Device name");
    EXPECT_EQ(Header(2), "Values");
    EXPECT_EQ(list->btnRefresh->text(), "&Refresh");
    EXPECT_EQ(list->btnShowGraph->text(), "Show &graph");
    EXPECT_EQ(list->cbxFullDay->text(), "Entire day (24 hours)");

    // Values around both ends of the day: 23:00 the day before and 00:00 the day after must be
    // missing, while 00:00 and 23:59 of today are listed, so both limits are included.
    Store(1, "A", At(23, 0, -1), "1");
    Store(1, "A", At(0, 0), "2.5");
    Store(1, "B", At(9, 7), "3");
    Store(1, "A", At(23, 59), "4");
    Store(1, "A", At(0, 0, 1), "5");
    Store(1, "B", At(10, 0), "6", 5); // alarm lists are listed too
    list->setModule(ReaderOf<clsCalden>(1, {"A", "B"}));
    // Rows are grouped by input and ordered by time within it: 23:59 of A stands before 09:07 of
    // B.
    EXPECT_EQ(Rows(),
              (QStringList{"2009/07/05  00:00 | A - Meter A | 2.5", "2009/07/05  23:59 | A - Meter A | 4",
                           "2009/07/05  09:07 | B - Meter B | 3", "2009/07/05  10:00 | B - Meter B | 6"}));
    EXPECT_TRUE(display.shown.isEmpty());
    testsupport::saveArtifact(host.get(), QStringLiteral("uclLog"));
}

// Inputs read together share their times at the same rows; each row shows its own time whether
// the input before had the same one there, another one, or fewer rows.
TEST_F(DataLogList, EveryRowShowsItsOwnTimeWhereverTheInputBeforeWasRead)
{
    // Compared row by row, A and B agree at 8:00 and 10:00, differ at 9:00 against 9:30, and B has
    // a fourth row that A lacks. C differs from B in all its rows, and D repeats the first two
    // times of C. A time carried over wrongly from the input before would show in one of these.
    for (const auto& [input, hour, minute] : std::vector<std::tuple<QString, int, int>>{{"A", 8, 0},
                                                                                        {"A", 9, 0},
                                                                                        {"A", 10, 0},
                                                                                        {"B", 8, 0},
                                                                                        {"B", 9, 30},
                                                                                        {"B", 10, 0},
                                                                                        {"B", 11, 0},
                                                                                        {"C", 7, 30},
                                                                                        {"C", 8, 0},
                                                                                        {"C", 9, 30},
                                                                                        {"D", 7, 30},
                                                                                        {"D", 8, 0}}) {
        Store(1, input, At(hour, minute), QString::number(hour));
    }
    list->setModule(ReaderOf<clsCalden>(1, {"A", "B", "C", "D"}));
    EXPECT_EQ(Rows(),
              (QStringList{"2009/07/05  08:00 | A - Meter A | 8", "2009/07/05  09:00 | A - Meter A | 9",
                           "2009/07/05  10:00 | A - Meter A | 10", "2009/07/05  08:00 | B - Meter B | 8",
                           "2009/07/05  09:30 | B - Meter B | 9", "2009/07/05  10:00 | B - Meter B | 10",
                           "2009/07/05  11:00 | B - Meter B | 11", "2009/07/05  07:30 | C - Meter C | 7",
                           "2009/07/05  08:00 | C - Meter C | 8", "2009/07/05  09:30 | C - Meter C | 9",
                           "2009/07/05  07:30 | D - Meter D | 7", "2009/07/05  08:00 | D - Meter D | 8"}));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(DataLogList, InputsWithoutValuesGiveOneMessageRowBeforeTheRowsOfLaterInputs)
{
    list->setModule(ReaderOf<clsPresko05>(1, {"A", "C"}));
    // Two inputs without values still give a single message row.
    EXPECT_EQ(Rows(), QStringList{NoValues()});

    Store(2, "C", At(8, 0), "7");
    // Only the leading number of such a text is listed, so the row shows 8.
    Store(2, "C", At(9, 0), "8abc");
    list->setModule(ReaderOf<clsPresko05>(2, {"A", "C"}));
    EXPECT_EQ(Rows(), (QStringList{NoValues(), "2009/07/05  08:00 | C - Meter C | 7",
                                   "2009/07/05  09:00 | C - Meter C | 8"}));

    // The same module number has stored values, but without meters there is no input to look them
    // up for.
    list->setModule(ReaderOf<clsPresko05>(2, {}));
    EXPECT_TRUE(Rows().isEmpty()) << "no meter records: no rows and no message";
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(DataLogList, PulseMeterValuesComeWithTheirPulseWeightAndOnlyForInputsThatHaveOne)
{
    auto reader = ReaderOf<clsRivlo>(1, {"A", "B", "C"});
    // The weight multiplies the stored count: A shows 5 x 1 = 5 and B 12 x 10 = 120. C has a value
    // but no weight, so it gives no row at all.
    SetPulseWeights(*reader, {{1, 6}, {1, 7}}); // A: 1, B: 10, C: none
    Store(1, "A", At(8, 0), "5");
    Store(1, "B", At(8, 0), "12");
    Store(1, "C", At(8, 0), "9");
    list->setModule(reader);
    EXPECT_EQ(Rows(),
              (QStringList{"2009/07/05  08:00 | A - Meter A | 5", "2009/07/05  08:00 | B - Meter B | 120"}));
}

TEST_F(DataLogList, ADataLoggersValuesAreMarkedAsInputsAndOutputsOnce)
{
    Store(1, "A", At(8, 0), "01");
    auto reader = ReaderOf<clsDatrix>(1, {"A"});
    // Bound twice and then refreshed: the I/O mark must not be appended again, and the single row
    // must be replaced, not repeated. The stored "01" is listed as the number 1.
    list->setModule(reader);
    list->setModule(reader);
    QTest::mouseClick(list->btnRefresh, Qt::LeftButton);
    EXPECT_EQ(Header(2), "Values (I/O)");
    EXPECT_EQ(Rows(), QStringList{"2009/07/05  08:00 | A - Meter A | 1"});
}

TEST_F(DataLogList, AStartDateAfterTheEndDateMovesTheEndDate)
{
    // The end date is still today, so a start three days ahead passes it and pushes it to day 4.
    list->DTPFromDate->setDate(At(0, 0, 3).date());
    EXPECT_EQ(list->DTPToDate->date(), At(0, 0, 4).date()) << "the day after the new start";
    list->DTPFromDate->setDate(At(0, 0, 1).date());
    EXPECT_EQ(list->DTPToDate->date(), At(0, 0, 4).date()) << "an end after the start stays";
    // The earliest end date follows the start even when the end itself does not move, so the
    // picker cannot be set before the start.
    EXPECT_EQ(list->DTPToDate->minimumDate(), At(0, 0, 1).date());

    // With the full day on, start and end share one date: moving the start to day 6 gives an end
    // on day 6, not on day 7 as it would without it.
    list->cbxFullDay->click();
    list->DTPFromDate->setDate(At(0, 0, 6).date());
    EXPECT_EQ(list->DTPToDate->date(), At(0, 0, 6).date()) << "a full day ends on its start date";
}

TEST_F(DataLogList, AFullDayTakesTheStartDateFromMidnightToOneMinuteBeforeTheNextDay)
{
    // Start time and end date are set to values the full day has to override: 10:30 becomes 00:00,
    // and the end goes from day 2 back to day -3.
    list->DTPFromDate->setDate(At(0, 0, -3).date());
    list->DTPFromTime->setTime(QTime(10, 30));
    list->DTPToDate->setDate(At(0, 0, 2).date());
    QTest::mouseClick(list->cbxFullDay, Qt::LeftButton);
    // Only the start date remains open to the user, as the other three follow from it.
    for (QDateTimeEdit* picker : {list->DTPFromTime, list->DTPToDate, list->DTPToTime})
        EXPECT_FALSE(picker->isEnabled()) << picker->objectName().toStdString();
    EXPECT_TRUE(list->DTPFromDate->isEnabled());
    EXPECT_EQ(list->DTPToDate->date(), At(0, 0, -3).date());
    EXPECT_EQ(list->DTPFromTime->time(), QTime(0, 0));
    EXPECT_EQ(list->DTPToTime->time(), QTime(23, 59));

    // The signal carries the full-day flag, the start and the end, in this order.
    QSignalSpy graph(list, &uclLog::ShowGraph);
    QTest::mouseClick(list->btnShowGraph, Qt::LeftButton);
    ASSERT_EQ(graph.count(), 1);
    EXPECT_EQ(graph.at(0).at(0).toBool(), true);
    EXPECT_EQ(graph.at(0).at(1).toDateTime(), At(0, 0, -3));
    EXPECT_EQ(graph.at(0).at(2).toDateTime(), At(23, 59, -3));

    // Switching the full day off frees the pickers but does not bring back their former values:
    // the end date is still day -3, as the second signal shows.
    QTest::mouseClick(list->cbxFullDay, Qt::LeftButton);
    for (QDateTimeEdit* picker : {list->DTPFromTime, list->DTPToDate, list->DTPToTime})
        EXPECT_TRUE(picker->isEnabled()) << picker->objectName().toStdString();
    list->DTPToTime->setTime(QTime(6, 45));
    QTest::mouseClick(list->btnShowGraph, Qt::LeftButton);
    ASSERT_EQ(graph.count(), 2);
    EXPECT_EQ(graph.at(1).at(0).toBool(), false);
    EXPECT_EQ(graph.at(1).at(2).toDateTime(), At(6, 45, -3));
    // The window is visible, so a button reported as not visible was hidden by this call.
    list->setShowGraphVisible(false);
    EXPECT_FALSE(list->btnShowGraph->isVisible());
}

TEST_F(DataLogList, TwoClicksOnTheDateHeaderSortOldestFirstThenNewestFirst)
{
    // Stored out of order and spread over two inputs, so the unsorted list, grouped by input,
    // would begin with A at 08:00 and fail the first check.
    Store(1, "B", At(7, 0), "1");
    Store(1, "A", At(9, 0), "2");
    Store(1, "A", At(8, 0), "3");
    list->setModule(ReaderOf<clsCalden>(1, {"A", "B"}));
    ClickHeader(0);
    EXPECT_EQ(Rows(),
              (QStringList{"2009/07/05  07:00 | B - Meter B | 1", "2009/07/05  08:00 | A - Meter A | 3",
                           "2009/07/05  09:00 | A - Meter A | 2"}));
    ClickHeader(0);
    EXPECT_EQ(Rows(),
              (QStringList{"2009/07/05  09:00 | A - Meter A | 2", "2009/07/05  08:00 | A - Meter A | 3",
                           "2009/07/05  07:00 | B - Meter B | 1"}));
    // The newest value belongs to B, which is loaded after A; it comes first only if the
    // descending order is applied again after the reload.
    Store(1, "B", At(10, 0), "4");
    QTest::mouseClick(list->btnRefresh, Qt::LeftButton);
    EXPECT_EQ(Rows().first(), "2009/07/05  10:00 | B - Meter B | 4") << "a reload stays sorted";
    // The direction starts over with a new column: the smallest value, 1, comes first although the
    // date column was descending.
    ClickHeader(2);
    EXPECT_EQ(Rows().first(), "2009/07/05  07:00 | B - Meter B | 1") << "another column: ascending";
}

TEST_F(DataLogList, ARefreshWithoutModuleReportsItAndLeavesTheListEmpty)
{
    // The error is caught inside the control and reported with class and procedure name; the click
    // itself returns normally.
    QTest::mouseClick(list->btnRefresh, Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringList{"uclLog/Refresh: Object variable or With block variable not set"});
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(DataLogList, TheListFollowsTheControlsSize)
{
    list->resize(600, 500);
    // The list keeps 8 pixels free at the right and the bottom. The + 1 is needed because QRect's
    // right() and bottom() give the last pixel inside, one less than position plus size.
    EXPECT_EQ(list->lstvwLog->geometry().right() + 1, 600 - 8);
    EXPECT_EQ(list->lstvwLog->geometry().bottom() + 1, 500 - 8);
    // Too small for the margins, so the computed width would be negative; the lower limit applies
    // instead, and the left position stays at 60 twips.
    list->resize(10, 10);
    EXPECT_EQ(list->lstvwLog->width(), twips::ToPixels(10)) << "never below 10 twips";
    EXPECT_EQ(list->lstvwLog->x(), twips::ToPixels(60));
}

} // namespace
} // namespace graphtest
