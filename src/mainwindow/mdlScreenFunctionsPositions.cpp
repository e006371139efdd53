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

namespace mdlScreenFunctions {

namespace {

using controlgeometry::Height;
using controlgeometry::Left;
using controlgeometry::Top;
using controlgeometry::Width;
using namespace layout;

constexpr qint32 kMinVerticalBar = 500;
constexpr qint32 kMinHorizontalBar = 2000;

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
    // and as wide as the title, with its label 100 twips left of it.
    QWidget* title = frm->lblModeNetworkLabel1;
    QWidget* combo = frm->cmbEquipmentType;
    pass.Row(title, {L([=] { return Left(splitter) + Width(splitter) + 30; }),
                     T([=] { return Top(splitter) + (Height(combo) - 250) / 2; })});
    pass.Row(combo, {W([=] { return Width(title); }), L([=] { return Width(frame) - Width(combo) - 100; }),
                     T([=] { return Top(splitter); })});
    QWidget* label = frm->lblEquipmentType;
    pass.Row(label, {L([=] { return Left(combo) - Width(label) - 100; }), T([=] { return Top(title); })});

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
