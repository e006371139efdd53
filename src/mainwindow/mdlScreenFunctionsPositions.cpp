// mdlScreenFunctions: the layout pass of the main window, its frame and the network page; the
// other pages follow in mdlScreenFunctionsPagePositions.cpp. All in twips, single precision.
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "mainwindow/LayoutPass.h"
#include "mainwindow/PagePositions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace mdlScreenFunctions {

namespace {

using controlgeometry::Height;
using controlgeometry::Left;
using controlgeometry::Top;
using controlgeometry::Width;
using namespace layout;

constexpr qint32 kMinVerticalBar = 500;
constexpr qint32 kMinHorizontalBar = 2000;

// The width its text needs, in twips.
float textWidth(const QWidget* control)
{
    return control ? float(control->sizeHint().width() * twips::kTwipsPerPixel) : 0;
}

// The width a combo needs to show its longest item whole.
float comboWidth(const QComboBox* combo)
{
    if (!combo) return 0;
    int longest = 0;
    for (int i = 0; i < combo->count(); ++i)
        longest = std::max(longest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QSize contents(longest, combo->fontMetrics().height());
    return float(combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width() *
                 twips::kTwipsPerPixel);
}

// A width up to room, never negative.
float within(float width, float room)
{
    return std::max(0.0f, std::min(width, room));
}

void windowFrame(LayoutPass& pass, frmParameters* frm)
{
    QWidget* tab = frm->tabModeChoice;
    const float width = frm->ScaleWidth();
    const float height = frm->ScaleHeight();
    pass.Row(tab, {L([] { return 100; }), T([] { return 50; }), W([=] { return width - Left(tab) - 200; }),
                   H([=] { return height - Top(tab) - 50; })});
    QWidget* network = frm->fraModeNetwork;
    pass.Row(network,
             {L([=] { return Left(tab) + 100; }), T([=] { return Top(tab) + 400; }),
              W([=] { return Width(tab) - 200; }), H([=] { return Height(tab) - Top(network) - 100; })});
    for (QWidget* mode : {frm->fraModeUpdate, frm->fraModeStatistics, frm->fraDataManagement, frm->fraTester})
        pass.Row(mode, {L([=] { return Left(network); }), T([=] { return Top(network); }),
                        W([=] { return Width(network); }), H([=] { return Height(network); })});
}

void networkPage(LayoutPass& pass, frmParameters* frm, float pv, float ph)
{
    const float tpp = twips::kTwipsPerPixel;
    QWidget* frame = frm->fraModeNetwork;
    QWidget* panel = frm->lblBackShapeButtons;
    pass.Row(panel, {L([] { return 100; }), T([] { return 250; }), W([=] { return Width(frame) - 200; }),
                     H([=] { return 2 * tpp + 840; })});
    // The panel is only the toolbar's reference rectangle (and the tester's).
    pass.Apply(panel, [](QWidget* c) {
        c->raise();
        c->setVisible(false);
    });
    pass.Row(frm->tlbModeNetwork, {L([=] { return Left(panel); }), T([=] { return Top(panel); }),
                                   W([=] { return Width(panel); }), H([=] { return 48 * tpp; })});

    QWidget* tree = frm->treEquipements;
    QWidget* dates = frm->lblImportExportInfo;
    pass.Row(tree, {L([] { return 100; }), T([=] { return Top(panel) + Height(panel) + 60; }),
                    W([=] { return pv - 100; }),
                    H([=] { return Height(frame) - Top(tree) - 100 - Height(dates) - 60; })});
    pass.Row(dates, {L([=] { return Left(tree) + 60; }), T([=] { return Top(tree) + Height(tree) + 60; }),
                     W([=] { return Width(tree) - 60; })});
    pass.Row(frm->lblDragDrop, {L([] { return 0; }), T([] { return 0; }), W([=] { return Width(tree); }),
                                H([] { return 250; })});
    QWidget* splitter = frm->lblResizeVertical;
    pass.Row(splitter, {L([=] { return pv; }), T([=] { return Top(tree); }), W([] { return 100; }),
                        H([=] { return Height(tree); })});

    // The list title is centred on the device-type combo (a 250-twip line), which is right-aligned
    // and as wide as the title, with its label 100 twips left of it; the title and the label are
    // as wide as their texts. Where the row cannot hold the three, the combo narrows down to what
    // its items need; where it cannot hold them then, the label and the combo take the line below.
    QWidget* title = frm->lblModeNetworkLabel1;
    QComboBox* combo = frm->cmbEquipmentType;
    QWidget* label = frm->lblEquipmentType;
    const auto right = [=] { return Width(frame) - 100; };
    pass.Row(title, {L([=] { return Left(splitter) + Width(splitter) + 30; }),
                     T([=] { return Top(splitter) + (Height(combo) - 250) / 2; }),
                     W([=] { return within(textWidth(title), right() - Left(title)); })});
    pass.Row(label, {W([=] { return textWidth(label); })});
    const auto besideTitle = [=] {
        return right() - (Left(title) + Width(title) + 100) - Width(label) - 100;
    };
    const bool oneLine = besideTitle() >= comboWidth(combo);
    pass.Row(combo, {W([=] {
                         return oneLine ? std::min(Width(title), besideTitle())
                                        : within(Width(title), right() - Left(title) - Width(label) - 100);
                     }),
                     L([=] { return right() - Width(combo); }),
                     T([=] { return Top(splitter) + (oneLine ? 0 : Height(combo) + 30); })});
    pass.Row(label, {L([=] { return Left(combo) - Width(label) - 100; }),
                     T([=] { return Top(title) + Top(combo) - Top(splitter); })});

    // The three lists lie on top of each other; the height comes before the width.
    QWidget* list = frm->msgRepeteursAffectes;
    pass.Row(list, {L([=] { return Left(title); }), T([=] { return Top(combo) + 30 + Height(combo); }),
                    H([=] { return ph - Top(list); }), W([=] { return Width(frame) - (pv + 130) - 100; })});
    for (QWidget* other : {frm->msgFlowMetersAffectes, frm->msgNodarrasAffectes})
        pass.Row(other, {L([=] { return Left(list); }), T([=] { return Top(list); }),
                         H([=] { return Height(list); }), W([=] { return Width(list); })});

    QWidget* bar = frm->lblResizeHorizontal;
    pass.Row(bar, {L([=] { return Left(list); }), T([=] { return ph; }), W([=] { return Width(list); }),
                   H([] { return 100; })});
    QWidget* info = frm->fraInfoEquipement;
    // The statistics frame has the height of the network frame.
    QWidget* statistics = frm->fraModeStatistics;
    pass.Row(info, {L([=] { return Left(list); }), T([=] { return Top(bar) + Height(bar) + 30; }),
                    W([=] { return Width(list); }), H([=] { return Height(statistics) - ph - 100 - 100; })});
    QWidget* grid = frm->msgInfoEquipement;
    pass.Row(grid,
             {L([] { return 100; }), T([] { return 250; }), W([=] { return Width(info) - Left(grid) - 100; }),
              H([=] { return Height(info) - Top(grid) - 100; })});
}

} // namespace

bool InitControlPositions(frmParameters* frm, qint32& PosVerticalBar, qint32& PosHorizontalBar,
                          colErreurs& errors)
{
    if (!frm) {
        errors.Add(0, mdlResources::GetResString(2003), QStringLiteral("mdlScreenFunctions"),
                   QStringLiteral("InitControlPositions"), NowText());
        return false;
    }
    if (frm->isMinimized()) return true;
    if (PosVerticalBar < kMinVerticalBar) PosVerticalBar = kMinVerticalBar;
    if (PosHorizontalBar < kMinHorizontalBar) PosHorizontalBar = kMinHorizontalBar;
    // To the back, and the waiting events once (a nested pass may run here and finish first).
    frm->lower();
    QCoreApplication::processEvents();

    LayoutPass pass(errors);
    windowFrame(pass, frm);
    networkPage(pass, frm, float(PosVerticalBar), float(PosHorizontalBar));
    pagepositions::UpdatePage(pass, frm);
    pagepositions::StatisticsPage(pass, frm);
    pagepositions::DataPage(pass, frm);
    pagepositions::TesterPage(pass, frm);
    return pass.Result();
}

} // namespace mdlScreenFunctions
