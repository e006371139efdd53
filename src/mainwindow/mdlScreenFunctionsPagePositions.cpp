// mdlScreenFunctions: the layout pass goes on with the update, statistics, data-management and
// tester pages (PagePositions.h).
#include "mainwindow/LayoutPass.h"
#include "mainwindow/PagePositions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace pagepositions {

namespace {

using controlgeometry::Height;
using controlgeometry::Left;
using controlgeometry::Top;
using controlgeometry::Width;
using namespace layout;

// Places the controls of the update, statistics, data-management and tester pages. Each row gives
// a control rules for its sides, mostly read from controls placed before it, so the order of the
// rows matters: a moved row could read geometry left from an earlier layout. Within a row, left
// and top stand before a width or height that reads them. The pages rely on the mode frames and
// the network page's panel, which InitControlPositions lays out first.
const float mdlScreenFunctionsPagePositionsTpp = twips::kTwipsPerPixel;

// A free function, so that it can be handed to the pass as the step to run on a control.
void raise(QWidget* control)
{
    control->raise();
}

// A list frame of the update page, placed as the concentrator frame.
void listFrame(LayoutPass& pass, QWidget* frame, QWidget* model)
{
    // The rules read the model when they run and hold no copy of its size, so the model has to be
    // placed first.
    pass.Row(frame, {L([=] { return Left(model); }), T([=] { return Top(model); }),
                     W([=] { return Width(model); }), H([=] { return Height(model); })});
}

// The grid below a list's panel, to 100 twips above its frame's bottom.
void listGrid(LayoutPass& pass, QWidget* grid, QWidget* panel, QWidget* frame)
{
    // With the panel at 250 and 845 high, the grid starts at 1155; in a frame 5000 high it gets
    // 5000 - 1155 - 100 = 3745 twips.
    pass.Row(grid, {L([=] { return Left(panel); }), T([=] { return Top(panel) + Height(panel) + 60; }),
                    W([=] { return Width(panel); }), H([=] { return Height(frame) - Top(grid) - 100; })});
}

// The hub, repeater and end-module lists: the toolbar on the left half of the panel, the filter
// title and its combo on the right half, 30 twips apart.
void filteredList(LayoutPass& pass, QWidget* frame, QWidget* panel, QWidget* toolbar, QWidget* title,
                  QWidget* combo, QWidget* grid, QWidget* concentrators, QWidget* concentratorPanel)
{
    listFrame(pass, frame, concentrators);
    pass.Row(panel,
             {L([=] { return Left(concentratorPanel); }), T([=] { return Top(concentratorPanel); }),
              W([=] { return Width(concentratorPanel); }), H([=] { return Height(concentratorPanel); })});
    // The panel width both halves are worked out from. The toolbar takes off 200 for a margin of
    // 100 at each side and 30 for the gap, so a panel of 6200 gives it 2985.
    const auto pw = [=] { return Width(concentratorPanel); };
    pass.Row(toolbar, {L([=] { return Left(panel) + 100; }),
                       T([=] { return Top(panel) + mdlScreenFunctionsPagePositionsTpp; }),
                       W([=] { return (pw() - 30 - 200) / 2; }),
                       H([] { return 48 * mdlScreenFunctionsPagePositionsTpp; })});
    // For that panel at left 100, the toolbar starts at 200 and the title at 3215. The title's
    // width of 6200 - 3215 = 2985 makes it end at 6200, 100 twips inside the panel's right edge at
    // 6300.
    pass.Row(title, {L([=] { return Left(toolbar) + Width(toolbar) + 30; }), T([=] { return Top(toolbar); }),
                     W([=] { return pw() - Left(title); }), H([] { return 250; })});
    pass.Apply(title, raise);
    // No height rule is given for the combo.
    pass.Row(combo, {L([=] { return Left(title); }), T([=] { return Top(title) + Height(title) + 30; }),
                     W([=] { return Width(title); })});
    listGrid(pass, grid, panel, frame);
}

// The commands right of a family frame's two groups: the poll-now key over two columns of the
// others, as designed; where the frame is too narrow for two columns that each hold their widest
// caption, one column of all of them, as wide as the room.
constexpr float kCommandsLeft = 6720;
// The upper limit for a column; a narrower frame shrinks it.
constexpr float kCommandWidth = 2900;
constexpr float kCommandGap = 60;
// The distance from one row's top to the next, not a gap, so a key taller than this would overlap
// the one below.
constexpr float kCommandRow = 420;
constexpr float kCommandsTop = 200;
constexpr float kFrameMargin = 120;
// Between the lowest control above a scroller and the scroller.
constexpr float kScrollerGap = 100;
// The dynamic property in which DataPage keeps a scroller's first top between passes.
const char* const kDesignedTop = "DesignedTop";

// Converts the hint from pixels to twips, so that it compares directly with the layout's widths.
float hintWidth(const QWidget* key)
{
    return float(key->sizeHint().width() * mdlScreenFunctionsPagePositionsTpp);
}

// The frame's own keys (the groups hold theirs), in the order they were made; the bottom of the
// lowest one.
float commandKeys(LayoutPass& pass, QWidget* frame)
{
    // The order decides the places: the first key made becomes the wide one on top, so a key
    // created before it would take that place.
    const QList<QPushButton*> keys = frame->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    // With 0 returned, the scroller keeps its designed top unless that is less than the gap of
    // 100.
    if (keys.isEmpty()) return 0;
    // A frame 12800 wide leaves 12800 - 120 - 6720 = 5960, and the column is capped at 2900. A
    // frame of 11000 leaves 4160 and gives columns of 2050, which are used if the captions fit.
    const float room = Width(frame) - kFrameMargin - kCommandsLeft;
    float widest = 0;
    for (const QPushButton* key : keys.mid(1))
        widest = std::max(widest, hintWidth(key));
    const float column = std::min(kCommandWidth, (room - kCommandGap) / 2);
    // The first key is left out of widest because it spans both columns; its caption is tested
    // against their joint width instead.
    const bool twoColumns = column >= widest && 2 * column + kCommandGap >= hintWidth(keys.first());
    float bottom = 0;
    for (int i = 0; i < keys.size(); ++i) {
        QPushButton* key = keys.at(i);
        float left = kCommandsLeft;
        float top = kCommandsTop + float(i) * kCommandRow;
        // The values set here are those of the single column. In a frame narrower than 6840 the
        // room is negative, and the lower limit keeps the width at 0.
        float width = std::max(0.0f, std::min(room, 2 * kCommandWidth + kCommandGap));
        if (twoColumns) {
            // Key 0 takes row 0, keys 1 and 2 row 1, keys 3 and 4 row 2, with even numbers on the
            // right. Key 4 with full columns lands at top 200 + 2 * 420 = 1040 and left 6720 +
            // 2900 + 60 = 9680.
            top = kCommandsTop + float((i + 1) / 2) * kCommandRow;
            width = i == 0 ? 2 * column + kCommandGap : column;
            if (i > 0 && i % 2 == 0) left += column + kCommandGap;
        }
        pass.Move(key, left, top, width, Height(key));
        // The maximum is kept because keys may differ in height, so the last one need not reach
        // lowest.
        bottom = std::max(bottom, top + Height(key));
    }
    return bottom;
}

} // namespace

// The concentrator frame and its panel are laid out first because the hub, repeater and end-module
// lists copy both rectangles.
void UpdatePage(LayoutPass& pass, frmParameters* frm)
{
    QWidget* mode = frm->fraModeUpdate;
    QWidget* tab = frm->tabEquipmentChoice;
    pass.Row(tab, {L([] { return 100; }), T([] { return 250; }), W([=] { return Width(mode) - 200; }),
                   H([=] { return Height(mode) - 250 - 100; })});
    QWidget* concentrators = frm->fraConcentrateurs;
    // The 430 taken off the height is the 380 used above the frame plus 50 left free below it.
    pass.Row(concentrators, {L([=] { return Left(tab) + 100; }), T([=] { return Top(tab) + 380; }),
                             W([=] { return Width(tab) - 200; }), H([=] { return Height(tab) - 430; })});
    QWidget* panel = frm->lblBackShapeButtonsConcentateurs;
    pass.Row(panel,
             {L([] { return 100; }), T([] { return 250; }), W([=] { return Width(concentrators) - 200; }),
              H([] { return 7 * mdlScreenFunctionsPagePositionsTpp + 740; })});
    pass.Row(frm->tlbConcentrateurs, {L([=] { return Left(panel) + 100; }),
                                      T([=] { return Top(panel) + mdlScreenFunctionsPagePositionsTpp; }),
                                      W([=] { return Width(panel) - 200; }),
                                      H([] { return 48 * mdlScreenFunctionsPagePositionsTpp; })});
    listGrid(pass, frm->msgConcentrateurs, panel, concentrators);

    filteredList(pass, frm->fraNodarras, frm->lblBackShapeButtonsNodarras, frm->tlbNodarras,
                 frm->lblHubsConcentrateursList, frm->cmbHubsConcentrateursList, frm->msgNodarras,
                 concentrators, panel);
    filteredList(pass, frm->fraRepeteurs, frm->lblBackShapeButtonsRepeteurs, frm->tlbRepeteurs,
                 frm->lblRepConcentrateursList, frm->cmbRepConcentrateursList, frm->msgRepeteurs,
                 concentrators, panel);
    filteredList(pass, frm->fraFlowMeter, frm->lblBackShapeButtonsFlowMeter, frm->tlbFlowMeter,
                 frm->lblFlowConcentrateursList, frm->cmbFlowConcentrateursList, frm->msgFlowMeters,
                 concentrators, panel);
}

void StatisticsPage(LayoutPass& pass, frmParameters* frm)
{
    // The tabbed control takes the statistics frame's own place in the window as its offsets.
    QWidget* mode = frm->fraModeStatistics;
    QWidget* tabbed = frm->SSTabStatistics;
    pass.Row(tabbed, {L([=] { return Left(mode) - 60; }), T([=] { return Top(mode) - 240; }),
                      W([=] { return Width(mode) - 300; }), H([=] { return Height(mode) - 360; })});
    QWidget* queries = frm->fraStatistics.value(0);
    pass.Row(queries, {L([=] { return Left(tabbed); }), T([=] { return Top(tabbed) + 100; }),
                       W([=] { return Width(tabbed) - 250; }), H([=] { return Height(tabbed) - 500; })});
    // The second statistics frame lies exactly over the first, so a change to the first row moves
    // both.
    pass.Row(frm->fraStatistics.value(1),
             {L([=] { return Left(queries); }), T([=] { return Top(queries); }),
              W([=] { return Width(queries); }), H([=] { return Height(queries); })});

    // Three equal columns from 100 twips into the panel, 30 apart; the titles end at its middle.
    QWidget* panel = frm->lblBackShapeButtonsStatistics;
    // The height comes from the network page's panel, which has to be placed before this page.
    QWidget* networkPanel = frm->lblBackShapeButtons;
    pass.Row(panel, {L([=] { return Left(queries); }), T([=] { return Top(queries) + 60; }),
                     W([=] { return Width(queries) - 300; }), H([=] { return Height(networkPanel); })});
    QWidget* title = frm->lblStatisticsList;
    // The 260 taken off are two margins of 100 and two gaps of 30. A panel of 9260 gives columns
    // of 3000, starting 100, 3130 and 6160 twips into it and ending 100 before its right edge.
    pass.Row(title,
             {L([=] { return Left(panel) + 100; }), T([=] { return Top(panel) + Height(panel) / 2 - 250; }),
              W([=] { return (Width(panel) - 60 - 200) / 3; }), H([] { return 250; })});
    QWidget* combo = frm->cmbStatisticsList;
    pass.Row(combo, {L([=] { return Left(title); }), T([=] { return Top(panel) + Height(panel) / 2; }),
                     W([=] { return Width(title); })});
    QWidget* paramTitle = frm->lblParam1;
    pass.Row(paramTitle, {L([=] { return Left(title) + Width(title) + 30; }), T([=] { return Top(title); }),
                          W([=] { return Width(title); }), H([] { return 250; })});
    // Top, width and height come from the combo, so the two inputs stay level whatever height the
    // combo has.
    pass.Row(frm->txtParam1, {L([=] { return Left(paramTitle); }), T([=] { return Top(combo); }),
                              W([=] { return Width(combo); }), H([=] { return Height(combo); })});
    QWidget* toolbar = frm->tlbModeStatistics;
    pass.Row(toolbar,
             {L([=] { return Left(paramTitle) + Width(paramTitle) + 30; }),
              T([=] { return Top(panel) + 3 * mdlScreenFunctionsPagePositionsTpp; }),
              W([=] { return Width(title); }), H([] { return 48 * mdlScreenFunctionsPagePositionsTpp; })});
    QWidget* result = frm->rtfQueryResult;
    pass.Row(result,
             {L([=] { return Left(panel); }), T([=] { return Top(panel) + Height(panel) + 60; }),
              W([=] { return Width(panel); }), H([=] { return Height(queries) - Top(result) - 100; })});
    QWidget* analysis = frm->rtbNetworkAnalyseResults;
    // The analysis text takes the coordinates of the query result, and its toolbar spans that full
    // width instead of one column.
    pass.Row(analysis, {L([=] { return Left(result); }), T([=] { return Top(result); }),
                        W([=] { return Width(result); }), H([=] { return Height(result); })});
    pass.Row(frm->tlbNetworkAnalyse,
             {L([=] { return Left(analysis); }), T([=] { return Top(toolbar); }),
              W([=] { return Width(analysis); }), H([=] { return Height(toolbar); })});
}

void DataPage(LayoutPass& pass, frmParameters* frm)
{
    QWidget* mode = frm->fraDataManagement;
    QWidget* tab = frm->tabModuleFinal;
    pass.Row(tab, {L([] { return 100; }), T([] { return 250; }), W([=] { return Width(mode) - 200; }),
                   H([=] { return Height(mode) - 250 - 100; })});
    // The lowest command edge of each family frame, looked up below through a scroller's parent. A
    // frame without an entry leaves its scroller at the designed top.
    QHash<const QWidget*, float> commandsBottom;
    for (QGroupBox* family : {frm->fraRivlo, frm->fraCalden, frm->fraPresko05, frm->fraPresko420,
                              frm->fraVasko, frm->fraDatrix}) {
        pass.Row(family, {L([=] { return Left(tab) + 100; }), T([=] { return Top(tab) + 380; }),
                          W([=] { return Width(tab) - 200; }), H([=] { return Height(tab) - 430; })});
        // The cast holds because the loop hands in group boxes alone.
        pass.Apply(family, [](QWidget* c) { design::SetBorderless(static_cast<QGroupBox*>(c), true); });
        // commandKeys measures the frame at once instead of through a rule, so it has to follow
        // the row that sizes the frame. Nothing is recorded once the pass no longer runs.
        if (pass.Running()) commandsBottom.insert(family, commandKeys(pass, family));
    }
    // Every family frame has the pulse-meter frame's size: each scroller keeps its designed left
    // and its designed top unless the commands reach lower, and fills its frame to 120 twips from
    // the right and 500 from the bottom.
    const QWidget* pulse = frm->fraRivlo;
    for (QWidget* scroller : frm->uclScroller) {
        float top = Top(scroller);
        if (scroller) {
            // Stored once, since later passes would find a top that was already pushed down. With
            // a designed top of 2000, commands ending at 2500 move the scroller to 2600, and when
            // they later end at 1700 it returns to 2000.
            if (!scroller->property(kDesignedTop).isValid()) scroller->setProperty(kDesignedTop, top);
            top = scroller->property(kDesignedTop).toFloat();
            if (commandsBottom.contains(scroller->parentWidget()))
                top = std::max(top, commandsBottom.value(scroller->parentWidget()) + kScrollerGap);
        }
        // The height is taken from the chosen top, so a lower start shortens the scroller and its
        // bottom edge stays put: in a frame 6000 high, a top of 2600 gives 2900, ending at 5500.
        pass.Move(scroller, Left(scroller), top, Width(pulse) - Left(scroller) - 120,
                  Height(pulse) - top - 500);
    }
}

// Works from the right: the second contents frame keeps its width and is aligned to the toolbar's
// right edge, and the first fills what remains, so the second has to be placed first.
void TesterPage(LayoutPass& pass, frmParameters* frm)
{
    // The toolbar takes the network panel's rectangle, not the 48 pixels of the others.
    QWidget* panel = frm->lblBackShapeButtons;
    QWidget* toolbar = frm->tlbTester;
    pass.Row(toolbar, {L([=] { return Left(panel); }), T([=] { return Top(panel); }),
                       W([=] { return Width(panel); }), H([=] { return Height(panel); })});
    QWidget* log = frm->fraTesterContents.value(1);
    pass.Row(log, {L([=] { return Left(toolbar) + Width(toolbar) - Width(log); }),
                   T([=] { return Top(toolbar) + Height(toolbar) + 60; })});
    QWidget* request = frm->fraTesterContents.value(0);
    // With the toolbar at 100 and 9000 wide and a right-hand frame of 3000, that frame starts at
    // 6100 and this one gets 6100 - 100 - 60 = 5940.
    pass.Row(request, {L([=] { return Left(toolbar); }), T([=] { return Top(log); }),
                       W([=] { return Left(log) - Left(request) - 60; })});
    QWidget* grid = frm->msgTester;
    QWidget* page = frm->fraTester;
    // The grid follows the height of the left-hand frame, not of the right-hand one, and ends 120
    // twips above the page's bottom.
    pass.Row(grid, {L([=] { return Left(toolbar); }), T([=] { return Top(request) + Height(request) + 60; }),
                    W([=] { return Width(toolbar); }), H([=] { return Height(page) - Top(grid) - 120; })});
}

} // namespace pagepositions
