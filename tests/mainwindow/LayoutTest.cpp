// The layout pass: the window frame and the network page, then the update, statistics, data and
// tester pages, its clamps and where it stops.
#include "MainWindowFixture.h"

#include "mainwindow/frmParametersDesign.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace mainwindowtest {
namespace {

// Compares the places that mdlScreenFunctions::InitControlPositions gives the window's controls
// with figures in twips worked out for fixed client areas. Pass() stores the two splitter
// positions, hands copies to the layout and keeps what it leaves in them; PlaceOf() and Snapshot()
// read the result. The figures build on one another, from client area to tab strip, mode frame and
// the pages inside, so a changed margin moves the values further in. A size that would be negative
// ends a pass without an error and leaves later controls alone, while a missing control ends it
// with a failure and one record.
class Layout : public MainWindowTest
{
protected:
    // One pass with the window's stored splitter positions passed as copies, as the callers do.
    bool Pass(qint32 vertical, qint32 horizontal, colErreurs& errors)
    {
        frm->setPosVerticalBar(vertical);
        frm->setPosHorizontalBar(horizontal);
        // Read back into pv and ph, which the layout takes by reference and corrects. The window's
        // own positions keep the values set above, so a test can compare the two.
        pv = frm->PosVerticalBar();
        ph = frm->PosHorizontalBar();
        return mdlScreenFunctions::InitControlPositions(frm.get(), pv, ph, errors);
    }

    // Every control of the window and its place.
    QHash<QWidget*, Place> Snapshot() const
    {
        QHash<QWidget*, Place> places;
        for (QWidget* control : frm->findChildren<QWidget*>())
            if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
                places.insert(control, PlaceOf(control));
        return places;
    }

    qint32 pv = 0;
    qint32 ph = 0;
};

TEST_F(Layout, TheFirstFiguresHoldAtNineThousandSixHundredBySevenThousandTwoHundred)
{
    ShowWithClientArea(9600, 7200);
    colErreurs errors;
    ASSERT_TRUE(Pass(5000, 4000, errors));
    EXPECT_EQ(errors.Count(), 0);
    // 9600 by 7200 less 300 in width and 100 in height gives the strip. A mode frame is another
    // 200 narrower and 550 lower, 9100 by 6550, and many figures below start from these two
    // numbers.
    EXPECT_EQ(PlaceOf(frm->tabModeChoice), (Place{100, 50, 9300, 7100}));
    for (const QGroupBox* mode : {frm->fraModeNetwork, frm->fraModeUpdate, frm->fraModeStatistics,
                                  frm->fraDataManagement, frm->fraTester})
        EXPECT_EQ(PlaceOf(mode), (Place{200, 450, 9100, 6550})) << mode->objectName().toStdString();
    EXPECT_EQ(PlaceOf(frm->tlbModeNetwork), (Place{100, 250, 8900, 720}));
    EXPECT_EQ(PlaceOf(frm->lblBackShapeButtons), (Place{100, 250, 8900, 870}));
    // The label stays hidden yet gets a place: its bottom plus 60 is where the tree starts, 250 +
    // 870 + 60 = 1180.
    EXPECT_TRUE(frm->lblBackShapeButtons->isHidden());
    EXPECT_EQ(PlaceOf(frm->treEquipements).left, 100);
    EXPECT_EQ(PlaceOf(frm->treEquipements).top, 1180);
    EXPECT_EQ(PlaceOf(frm->treEquipements).width, 4900);
    EXPECT_EQ(PlaceOf(frm->lblResizeVertical).left, 5000);
    for (const platform::FlexGrid* list :
         {frm->msgRepeteursAffectes, frm->msgFlowMetersAffectes, frm->msgNodarrasAffectes}) {
        const Place p = PlaceOf(list);
        // The three lists share one column. It begins 130 right of the splitter at 5000, and its
        // width is 9100 - 5000 - 230 = 3870.
        EXPECT_EQ(p.left, 5130);
        EXPECT_EQ(p.width, 3870);
        EXPECT_EQ(p.top + p.height, 4000) << list->objectName().toStdString();
    }
    EXPECT_EQ(PlaceOf(frm->lblResizeHorizontal).top, 4000);
    EXPECT_EQ(PlaceOf(frm->fraInfoEquipement).top, 4130);
    EXPECT_EQ(PlaceOf(frm->fraInfoEquipement).height, 2350);
    // The dates label ends 100 twips above the frame's bottom, the combo 100 from its right.
    const Place dates = PlaceOf(frm->lblImportExportInfo);
    EXPECT_EQ(dates.top + dates.height, 6550 - 100);
    const Place combo = PlaceOf(frm->cmbEquipmentType);
    EXPECT_EQ(combo.left + combo.width, 9100 - 100);
    EXPECT_EQ(combo.width, PlaceOf(frm->lblModeNetworkLabel1).width);
    EXPECT_EQ(PlaceOf(frm->lblEquipmentType).left + PlaceOf(frm->lblEquipmentType).width, combo.left - 100);
    EXPECT_EQ(PlaceOf(frm->msgInfoEquipement), (Place{100, 250, 3870 - 200, 2350 - 350}));
}

TEST_F(Layout, SplittersTooFarUpOrLeftAreLaidOutAtTheirLimitsWhileTheStoredPositionsStay)
{
    ShowWithClientArea(9600, 7200);
    colErreurs errors;
    ASSERT_TRUE(Pass(300, 1500, errors));
    // The limits are 500 from the left and 2000 from the top. The clamped values, not the stored
    // ones, carry the rest: the tree is 500 - 100 = 400 wide and the lists begin at 500 + 130 =
    // 630.
    EXPECT_EQ(pv, 500);
    EXPECT_EQ(ph, 2000);
    EXPECT_EQ(frm->PosVerticalBar(), 300);
    EXPECT_EQ(frm->PosHorizontalBar(), 1500);
    EXPECT_EQ(PlaceOf(frm->treEquipements).width, 400);
    EXPECT_EQ(PlaceOf(frm->lblResizeVertical).left, 500);
    EXPECT_EQ(PlaceOf(frm->lblResizeHorizontal).top, 2000);
    EXPECT_EQ(PlaceOf(frm->msgRepeteursAffectes).left, 630);
    EXPECT_EQ(PlaceOf(frm->fraInfoEquipement).height, 6550 - 2000 - 200);
}

TEST_F(Layout,
       TheUpdateAndStatisticsFiguresHoldWithModeFramesOfNineThousandOneHundredBySixThousandFiveHundredFifty)
{
    ShowWithClientArea(9600, 7200);
    colErreurs errors;
    ASSERT_TRUE(Pass(5000, 4000, errors));
    // 8900 is the mode frame's 9100 less 200, and 6200 its 6550 less 350. The list frames inside
    // lose another 200 and 430, which gives 8700 by 5770.
    EXPECT_EQ(PlaceOf(frm->tabEquipmentChoice), (Place{100, 250, 8900, 6200}));
    for (const QGroupBox* list :
         {frm->fraConcentrateurs, frm->fraNodarras, frm->fraRepeteurs, frm->fraFlowMeter})
        EXPECT_EQ(PlaceOf(list), (Place{200, 630, 8700, 5770})) << list->objectName().toStdString();
    EXPECT_EQ(PlaceOf(frm->lblBackShapeButtonsConcentateurs), (Place{100, 250, 8500, 845}));
    EXPECT_EQ(PlaceOf(frm->tlbConcentrateurs), (Place{200, 265, 8300, 720}));
    const struct
    {
        platform::Toolbar* toolbar;
        QLabel* title;
        platform::ImageCombo* combo;
        platform::FlexGrid* grid;
    } filtered[] = {
        {frm->tlbNodarras, frm->lblHubsConcentrateursList, frm->cmbHubsConcentrateursList, frm->msgNodarras},
        {frm->tlbRepeteurs, frm->lblRepConcentrateursList, frm->cmbRepConcentrateursList, frm->msgRepeteurs},
        {frm->tlbFlowMeter, frm->lblFlowConcentrateursList, frm->cmbFlowConcentrateursList,
         frm->msgFlowMeters},
    };
    for (const auto& f : filtered) {
        SCOPED_TRACE(f.toolbar->objectName().toStdString());
        // The toolbar and the filter share 8300 with a gap of 30: (8300 - 30) / 2 = 4135, and the
        // filter begins at 200 + 4135 + 30 = 4365.
        EXPECT_EQ(PlaceOf(f.toolbar), (Place{200, 265, 4135, 720}));
        EXPECT_EQ(PlaceOf(f.title), (Place{4365, 265, 4135, 250}));
        const Place combo = PlaceOf(f.combo);
        EXPECT_EQ(combo.left, 4365);
        EXPECT_EQ(combo.top, 265 + 250 + 30);
        EXPECT_EQ(combo.width, 4135);
        // The grids end 100 twips above their frame's bottom.
        const Place grid = PlaceOf(f.grid);
        EXPECT_EQ(grid.top + grid.height, 5770 - 100);
    }
    EXPECT_EQ(PlaceOf(frm->SSTabStatistics), (Place{140, 210, 8800, 6190}));
    for (const QGroupBox* page : frm->fraStatistics)
        EXPECT_EQ(PlaceOf(page), (Place{140, 310, 8550, 5690}));
    const Place panel = PlaceOf(frm->lblBackShapeButtonsStatistics);
    EXPECT_EQ(panel.left, 140);
    EXPECT_EQ(panel.top, 370);
    EXPECT_EQ(panel.width, 8250);
    // Three equal columns 30 apart from 100 twips in; the titles end at the panel's middle line.
    const Place title = PlaceOf(frm->lblStatisticsList);
    // Two gaps of 30 and 200 of margin leave 7990 for three columns, about 2663.33 each. The
    // divisor is a float because places hold fractions; integer division would give 2663.
    EXPECT_EQ(title.width, (8250 - 60 - 200) / 3.0f);
    EXPECT_EQ(title.top + title.height, panel.top + panel.height / 2);
    EXPECT_EQ(PlaceOf(frm->lblParam1).left, title.left + title.width + 30);
    EXPECT_EQ(PlaceOf(frm->tlbModeStatistics).left, PlaceOf(frm->lblParam1).left + title.width + 30);
    EXPECT_EQ(PlaceOf(frm->txtParam1).height, PlaceOf(frm->cmbStatisticsList).height);
    const Place result = PlaceOf(frm->rtfQueryResult);
    EXPECT_EQ(result.top + result.height, 5690 - 100);
    EXPECT_EQ(PlaceOf(frm->rtbNetworkAnalyseResults), result);
    EXPECT_EQ(PlaceOf(frm->tlbNetworkAnalyse).top, PlaceOf(frm->tlbModeStatistics).top);
}

TEST_F(Layout, TheFamilyFramesEndEqualAndBorderlessAndTheTesterGridEndsAHundredTwentyAboveItsPage)
{
    ShowWithClientArea(12000, 9000);
    colErreurs errors;
    ASSERT_TRUE(Pass(5000, 4000, errors));
    const Place family = PlaceOf(frm->fraRivlo);
    EXPECT_EQ(family, (Place{200, 630, 11500 - 400, 8350 - 350 - 430}));
    for (QGroupBox* frame :
         {frm->fraCalden, frm->fraPresko05, frm->fraPresko420, frm->fraVasko, frm->fraDatrix}) {
        EXPECT_EQ(PlaceOf(frame), family) << frame->objectName().toStdString();
        EXPECT_TRUE(design::IsBorderless(frame));
    }
    const Place tester = PlaceOf(frm->fraTester);
    const Place grid = PlaceOf(frm->msgTester);
    EXPECT_EQ(grid.top + grid.height, tester.height - 120);
    EXPECT_EQ(PlaceOf(frm->tlbTester), PlaceOf(frm->lblBackShapeButtons));
    // The log group keeps its width at the toolbar's right end; the request group fills the rest.
    const Place log = PlaceOf(frm->fraTesterContents.at(1));
    const Place request = PlaceOf(frm->fraTesterContents.at(0));
    EXPECT_EQ(log.left + log.width, 100 + 11300);
    EXPECT_EQ(request.left + request.width, log.left - 60);
    EXPECT_EQ(request.top, log.top);
}

TEST_F(Layout, TheScrollersThatExistFillTheirFamilyFrame)
{
    auto* scroller = new QWidget(frm->fraCalden);
    scroller->setObjectName(QStringLiteral("uclScroller"));
    // Left and top are kept by the pass and the size of 10 by 10 is replaced, so the expected
    // figures subtract 120 and 1900.
    controlgeometry::Move(scroller, 120, 1900, 10, 10);
    frm->uclScroller.append(scroller);
    ShowWithClientArea(19200, 7200);
    colErreurs errors;
    ASSERT_TRUE(Pass(5000, 4000, errors));
    EXPECT_EQ(PlaceOf(scroller), (Place{120, 1900, 18300 - 120 - 120, 5770 - 1900 - 500}));
}

// Two columns of commands right of the groups where each holds its widest caption, the poll-now
// key over both; one column of them where the frame is too narrow, with the scroller below them,
// and back at the designed places once the frame is wide again.
TEST_F(Layout, TheCommandsOfANarrowFamilyFrameTakeOneColumnAndTheScrollerGoesBelowThem)
{
    auto* scroller = new QWidget(frm->fraCalden);
    scroller->setObjectName(QStringLiteral("uclScroller"));
    controlgeometry::Move(scroller, 120, 2300, 10, 10);
    frm->uclScroller.append(scroller);
    // Direct children alone, so buttons inside nested groups are not counted. The indexes below
    // follow the order in which the keys were added to the frame.
    const QList<QPushButton*> keys = frm->fraCalden->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(keys.size(), 5);
    colErreurs errors;
    // The third round repeats the first width, which shows that the designed places survive the
    // narrow layout and do not drift from pass to pass.
    for (const int width : {19200, 9600, 19200}) {
        SCOPED_TRACE(width);
        ShowWithClientArea(width, 7200);
        ASSERT_TRUE(Pass(5000, 4000, errors));
        const float frame = PlaceOf(frm->fraCalden).width;
        if (width > 9600) {
            // The wide layout has two columns of 2900 with 60 between, so the first key spans 2900
            // + 60 + 2900 = 5860 and the second column starts at 6720 + 2960 = 9680. Rows are 420
            // apart.
            EXPECT_EQ(PlaceOf(keys.at(0)), (Place{6720, 200, 5860, 375}));
            EXPECT_EQ(PlaceOf(keys.at(1)), (Place{6720, 620, 2900, 375}));
            EXPECT_EQ(PlaceOf(keys.at(2)), (Place{9680, 620, 2900, 375}));
            EXPECT_EQ(PlaceOf(keys.at(4)), (Place{9680, 1040, 2900, 375}));
            EXPECT_EQ(PlaceOf(scroller).top, 2300);
            continue;
        }
        for (int i = 0; i < keys.size(); ++i)
            EXPECT_EQ(PlaceOf(keys.at(i)), (Place{6720, 200 + 420.0f * i, frame - 120 - 6720, 375})) << i;
        // Five keys 420 apart end at 200 + 4 * 420 + 375 = 2255. The scroller starts 100 below
        // that, at 2355 and so under its designed 2300, and 2915 remain for its height.
        EXPECT_EQ(PlaceOf(scroller).top, 200 + 420 * 4 + 375 + 100);
        EXPECT_EQ(PlaceOf(scroller).height, 5770 - PlaceOf(scroller).top - 500);
    }
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(Layout, AWindowTooSmallForTheMarginsStopsThePassSilentlyAndLeavesTheRestAsItWas)
{
    ShowWithClientArea(9600, 7200);
    colErreurs errors;
    ASSERT_TRUE(Pass(5000, 4000, errors));
    const QHash<QWidget*, Place> before = Snapshot();

    // The strip's height would be 60 - 100 = -40. A negative size ends the pass, and the result is
    // still true, with no record and no message.
    ShowWithClientArea(9600, 60); // less than the 100 twips of the tab strip's margins
    EXPECT_TRUE(Pass(5000, 4000, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    const Place tab = PlaceOf(frm->tabModeChoice);
    EXPECT_EQ(tab.left, 100);
    EXPECT_EQ(tab.top, 50);
    EXPECT_EQ(tab.height, 7100) << "the negative height was refused";
    const QHash<QWidget*, Place> after = Snapshot();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The strip itself is left out because the pass had begun on it, the central widget
        // because resizing the window changes it.
        if (it.key() == frm->tabModeChoice || it.key() == frm->centralWidget()) continue;
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key()->objectName().toStdString();
    }
}

TEST_F(Layout, AVerticalSplitterTooFarRightStopsAtTheFirstListsWidth)
{
    ShowWithClientArea(9600, 7200);
    colErreurs errors;
    ASSERT_TRUE(Pass(5000, 4000, errors));
    const QHash<QWidget*, Place> before = Snapshot();

    // The mode frame is 9100 wide, so the lists' width comes to -130. A splitter this far right is
    // not pulled back as one too far left is; the list's left edge moves to 9130 and the pass ends
    // at its width.
    EXPECT_TRUE(Pass(9000, 4000, errors)); // FW - PV - 230 is negative
    EXPECT_EQ(errors.Count(), 0);
    const Place list = PlaceOf(frm->msgRepeteursAffectes);
    EXPECT_EQ(list.left, 9130);
    EXPECT_EQ(list.top + list.height, 4000);
    EXPECT_EQ(list.width, 3870) << "its width was refused";
    // These come after the first list in the pass, so they keep the places of the pass before. The
    // element type is spelled out because the pointers differ in class.
    for (QWidget* unchanged : std::initializer_list<QWidget*>{
             frm->msgFlowMetersAffectes, frm->msgNodarrasAffectes, frm->lblResizeHorizontal,
             frm->fraInfoEquipement, frm->tabEquipmentChoice, frm->fraConcentrateurs, frm->SSTabStatistics,
             frm->fraRivlo, frm->msgTester})
        EXPECT_EQ(PlaceOf(unchanged), before.value(unchanged)) << unchanged->objectName().toStdString();
}

TEST_F(Layout, ATesterPageTooLowForItsGridStopsAtTheGridsHeight)
{
    // Mode frames of 2590 twips: every page fits but the tester grid.
    ShowWithClientArea(9600, 3240);
    colErreurs errors;
    // 3240 - 100 - 550 = 2590. The horizontal splitter is at 2000, its upper limit on the screen,
    // so the frame below it still gets 2590 - 2000 - 200 = 390.
    EXPECT_TRUE(Pass(5000, 2000, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(PlaceOf(frm->fraTester).height, 2590);
    // The grid would start at 2660, already below the page's 2590, so its height cannot be
    // positive. Top and width were set before the pass ended there.
    EXPECT_EQ(PlaceOf(frm->msgTester).top, 250 + 870 + 60 + 1420 + 60);
    EXPECT_EQ(PlaceOf(frm->msgTester).width, 8900);
}

TEST_F(Layout, AMinimizedWindowChangesNothingAndIsLaidOutAgainWhenRestored)
{
    ShowWithClientArea(9600, 7200);
    colErreurs errors;
    ASSERT_TRUE(Pass(5000, 4000, errors));
    const QHash<QWidget*, Place> laidOut = Snapshot();
    frm->showMinimized();
    QCoreApplication::processEvents();
    if (!frm->isMinimized()) GTEST_SKIP() << "this platform does not minimize windows";
    controlgeometry::Move(frm->treEquipements, 1, 2, 3, 4);
    EXPECT_TRUE(Pass(200, 300, errors));
    // 200 and 300 lie under the limits of 500 and 2000, so a pass that ran its clamps would have
    // changed them.
    EXPECT_EQ(pv, 200) << "no clamp either";
    EXPECT_EQ(PlaceOf(frm->treEquipements), (Place{1, 2, 3, 4}));
    frm->showNormal();
    ShowWithClientArea(9600, 7200);
    ASSERT_TRUE(Pass(5000, 4000, errors));
    EXPECT_EQ(Snapshot(), laidOut);
}

TEST_F(Layout, AMissingControlStopsThePassWithOneRecord)
{
    ShowWithClientArea(9600, 7200);
    delete frm->cmbEquipmentType;
    // Deleting alone would leave the window with a dangling pointer; the pass must find null to
    // report the control as missing.
    frm->cmbEquipmentType = nullptr;
    colErreurs errors;
    // False sets this apart from a refused size, after which the pass still returns true.
    EXPECT_FALSE(Pass(5000, 4000, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 91);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitControlPositions"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlScreenFunctions"));
}

} // namespace
} // namespace mainwindowtest
