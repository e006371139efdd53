// frmParameters: the update page, the four equipment lists on top of each other under their tab
// strip. The layout pass places everything; the design gives the filter combos their height.
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The equipment lists start with a header row and a filter row.
void designGrid(platform::FlexGrid* grid)
{
    // Both rows are fixed, so a new list holds no data row; the first data row will be row 2.
    grid->SetCols(6);
    grid->SetRows(2);
    grid->SetFixedRows(2);
    grid->SetFixedCols(1);
}

// The raised background behind a list's buttons. It covers 100 to 8600 across and 250 to 1095
// down, so a toolbar at 200, 265 with a height of 720 (down to 985) lies inside it. It has to be
// created before the toolbar: Qt stacks later siblings on top, and in the other order the label
// would cover the buttons.
QLabel* panel(QWidget* frame, const QString& name)
{
    QLabel* label = design::Label(frame, name, QString(), 100, 250, 8500, 845);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    return label;
}

} // namespace

// fraModeUpdate and the image lists must exist before this runs, ilstRepeaters with at least two
// entries, because their pointers are read here.
void frmParameters::buildUpdatePage()
{
    QWidget* page = fraModeUpdate;
    tabEquipmentChoice = design::TabStrip(page, QStringLiteral("tabEquipmentChoice"), 100, 250, 8900, 6200);
    // One rectangle for all four frames, 200 to 8900 across and 630 to 6400 down, inside the tab
    // strip's 100 to 9000 and 250 to 6450. The name has to match the entry in TabStripActiveTab's
    // frame table, which looks the frame up by it to show or hide it.
    auto listFrame = [page](const QString& name, int captionId) {
        QGroupBox* frame = design::Frame(page, name, design::Id(captionId), 200, 630, 8700, 5770);
        return frame;
    };

    fraConcentrateurs = listFrame(QStringLiteral("fraConcentrateurs"), 301);
    lblBackShapeButtonsConcentateurs =
        panel(fraConcentrateurs, QStringLiteral("lblBackShapeButtonsConcentateurs"));
    // This list has no filter combo, so its toolbar takes the full width, 200 to 8500.
    tlbConcentrateurs =
        design::Toolbar(fraConcentrateurs, QStringLiteral("tlbConcentrateurs"), 200, 265, 8300, 720);
    tlbConcentrateurs->setImageList(ilstConcentrator);
    tlbConcentrateurs->setDisabledImageList(ilstInactConcentrator);
    // The grid starts at 1155, 60 below the panel's lower edge (250 + 845 = 1095).
    msgConcentrateurs =
        design::Grid(fraConcentrateurs, QStringLiteral("msgConcentrateurs"), 100, 1155, 8500, 4515);
    // The concentrator panel's events are the device dialogs'.
    connect(tlbConcentrateurs, &platform::Toolbar::ButtonClick, this,
            [this](platform::ToolbarButton* button) {
                DeviceWindowOperationsOf().tlbConcentrateurs_ButtonClick(this, button);
            });
    // The operations object is asked for at each event, not kept from the time the page is built.
    connect(msgConcentrateurs, &platform::FlexGrid::Click, this,
            [this] { DeviceWindowOperationsOf().msgConcentrateurs_Click(this); });
    connect(msgConcentrateurs, &platform::FlexGrid::DblClick, this,
            [this] { DeviceWindowOperationsOf().msgConcentrateurs_DblClick(this); });
    connect(msgConcentrateurs, &platform::FlexGrid::MouseMove, this,
            [this](int button, int shift, float x, float y) {
                DeviceWindowOperationsOf().msgConcentrateurs_MouseMove(this, button, shift, x, y);
            });

    // The three filtered lists: toolbar on the left half of the panel, filter on the right.
    struct Filtered
    {
        // Addresses of the window's members, since the loop below creates the controls and stores
        // them there. The image lists are plain pointers because they are already filled when the
        // table is built.
        QGroupBox** frame;
        const char* frameName;
        int captionId;
        QLabel** panel;
        const char* panelName;
        platform::Toolbar** toolbar;
        const char* toolbarName;
        platform::ImageList* images;
        platform::ImageList* greyed;
        QLabel** title;
        const char* titleName;
        int titleId;
        platform::ImageCombo** combo;
        const char* comboName;
        platform::FlexGrid** grid;
        const char* gridName;
    };
    const Filtered lists[] = {
        {&fraNodarras, "fraNodarras", 10112, &lblBackShapeButtonsNodarras, "lblBackShapeButtonsNodarras",
         &tlbNodarras, "tlbNodarras", ilsActiveNQZImages, ilsInactiveNQZImages, &lblHubsConcentrateursList,
         "lblHubsConcentrateursList", 307, &cmbHubsConcentrateursList, "cmbHubsConcentrateursList",
         &msgNodarras, "msgNodarras"},
        {&fraRepeteurs, "fraRepeteurs", 302, &lblBackShapeButtonsRepeteurs, "lblBackShapeButtonsRepeteurs",
         &tlbRepeteurs, "tlbRepeteurs", ilstRepeaters.at(0), ilstRepeaters.at(1), &lblRepConcentrateursList,
         "lblRepConcentrateursList", 307, &cmbRepConcentrateursList, "cmbRepConcentrateursList",
         &msgRepeteurs, "msgRepeteurs"},
        {&fraFlowMeter, "fraFlowMeter", 303, &lblBackShapeButtonsFlowMeter, "lblBackShapeButtonsFlowMeter",
         &tlbFlowMeter, "tlbFlowMeter", ilstModules, ilstInactivModules, &lblFlowConcentrateursList,
         "lblFlowConcentrateursList", 308, &cmbFlowConcentrateursList, "cmbFlowConcentrateursList",
         &msgFlowMeters, "msgFlowMeters"},
    };
    for (const Filtered& list : lists) {
        // The new frame goes into the window's member as well as the local, which parents the rest
        // of the row's controls.
        QGroupBox* frame = *list.frame = listFrame(QString::fromLatin1(list.frameName), list.captionId);
        *list.panel = panel(frame, QString::fromLatin1(list.panelName));
        // The toolbar ends at 200 + 4135 = 4335, 30 short of the title and combo at 4365, which
        // end at 8500.
        platform::Toolbar* toolbar = *list.toolbar =
            design::Toolbar(frame, QString::fromLatin1(list.toolbarName), 200, 265, 4135, 720);
        toolbar->setImageList(list.images);
        toolbar->setDisabledImageList(list.greyed);
        *list.title = design::Label(frame, QString::fromLatin1(list.titleName), design::Id(list.titleId),
                                    4365, 265, 4135, design::kLabelHeight);
        *list.combo = design::ImageCombo(frame, QString::fromLatin1(list.comboName), 4365, 545, 4135);
        *list.grid = design::Grid(frame, QString::fromLatin1(list.gridName), 100, 1155, 8500, 4515);
    }
    // The braces copy the four pointers, so this has to follow the loop that sets the last three.
    for (platform::FlexGrid* grid : {msgConcentrateurs, msgNodarras, msgRepeteurs, msgFlowMeters})
        designGrid(grid);
    // The hub panel's events are the device dialogs' too.
    connect(tlbNodarras, &platform::Toolbar::ButtonClick, this, [this](platform::ToolbarButton* button) {
        DeviceWindowOperationsOf().tlbNodarras_ButtonClick(this, button);
    });
    // The same handler runs when TabStripActiveTab shows fraNodarras, so choosing a concentrator
    // and opening the tab refresh the list alike.
    connect(cmbHubsConcentrateursList, &platform::ImageCombo::Click, this,
            [this] { DeviceWindowOperationsOf().cmbHubsConcentrateursList_Click(this); });
    connect(msgNodarras, &platform::FlexGrid::Click, this,
            [this] { DeviceWindowOperationsOf().msgNodarras_Click(this); });
    connect(msgNodarras, &platform::FlexGrid::DblClick, this,
            [this] { DeviceWindowOperationsOf().msgNodarras_DblClick(this); });
    connect(msgNodarras, &platform::FlexGrid::MouseMove, this,
            [this](int button, int shift, float x, float y) {
                DeviceWindowOperationsOf().msgNodarras_MouseMove(this, button, shift, x, y);
            });
    // The frames overlap exactly, so only fraConcentrateurs is left unhidden; from then on
    // TabStripActiveTab shows one and hides the others.
    for (QGroupBox* frame : {fraNodarras, fraRepeteurs, fraFlowMeter})
        frame->setVisible(false);
}
