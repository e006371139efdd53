// frmParameters: the network page. The layout pass places it all but the SQL button, the hidden
// tree and the sizes it reads: the list title's width, the device-type combo's height, the
// device-type label's width and the dates label's height (two lines).
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// The network page's grids start as the grid model sets them up: a header row, a filter row.
void designGrid(platform::FlexGrid* grid, int cols)
{
    grid->SetCols(cols);
    // Both rows are fixed, so a list starts with no data row at all. Called with 4 columns, it has
    // one fixed column and three for data.
    grid->SetRows(2);
    grid->SetFixedRows(2);
    grid->SetFixedCols(1);
}

} // namespace

// Needs fraModeNetwork and the lists of buildImageLists to exist already: the toolbar is handed
// two of them, and the trees' lookup copies the pointer of a third.
void frmParameters::buildNetworkPage()
{
    QWidget* page = fraModeNetwork;
    lblBackShapeButtons =
        design::Label(page, QStringLiteral("lblBackShapeButtons"), QString(), 100, 250, 8900, 870);
    lblBackShapeButtons->setFrameShape(QFrame::Panel);
    lblBackShapeButtons->setVisible(false);
    tlbModeNetwork = design::Toolbar(page, QStringLiteral("tlbModeNetwork"), 100, 250, 8900, 720);
    tlbModeNetwork->setImageList(ilstNetworkMode);
    tlbModeNetwork->setDisabledImageList(ilstInactiveNetworkMode);

    treEquipements = design::Tree(page, QStringLiteral("treEquipements"), 100, 1180, 4900, 4730);
    // The lambda holds the list and not the window, and looks the key up each time a tree asks.
    // Both trees share it, so a key shows the same picture in either.
    auto images = [list = ImgTreeViewIcones](const QString& key) { return QIcon(list->Shown(key)); };
    treEquipements->SetImageLookup(images);
    // Shares its top left corner with treEquipements and, created later, lies above it, so it
    // would cover part of that tree if it were shown.
    treTmpEquipement = design::Tree(page, QStringLiteral("treTmpEquipement"), 100, 1180, 2000, 1000);
    treTmpEquipement->SetImageLookup(images);
    treTmpEquipement->setVisible(false);
    lblImportExportInfo =
        design::Label(page, QStringLiteral("lblImportExportInfo"), QString(), 160, 5970, 4840, 480, false);
    lblImportExportInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDragDrop = design::Label(page, QStringLiteral("lblDragDrop"), QString(), 0, 0, 4900, 250);
    lblDragDrop->setVisible(false);
    // Fills the gap beside the tree: 100 + 4900 = 5000 is its left edge, and 5000 + 100 = 5100
    // stops just short of the right-hand column at 5130.
    lblResizeVertical =
        design::Label(page, QStringLiteral("lblResizeVertical"), QString(), 5000, 1180, 100, 4730);
    lblResizeVertical->setCursor(Qt::SplitHCursor);
    lblResizeVertical->setBackgroundRole(QPalette::Dark);

    lblModeNetworkLabel1 = design::Label(page, QStringLiteral("lblModeNetworkLabel1"), design::Id(201), 5130,
                                         1212, 3300, 250, false);
    cmbEquipmentType = design::Combo(page, QStringLiteral("cmbEquipmentType"), 6000, 1180, 3300);
    // The label is centred on the combo: 1212 + 250 / 2 = 1337, against 1180 + 315 / 2 = 1337.5.
    lblEquipmentType = design::Label(page, QStringLiteral("lblEquipmentType"), design::Id(203), 4300, 1212,
                                     1600, design::kLabelHeight, false);

    // The three lists lie on the same rectangle, so just one may be visible at a time; the page
    // starts with msgFlowMetersAffectes.
    msgRepeteursAffectes = design::Grid(page, QStringLiteral("msgRepeteursAffectes"), 5130, 1525, 3870, 2475);
    msgFlowMetersAffectes =
        design::Grid(page, QStringLiteral("msgFlowMetersAffectes"), 5130, 1525, 3870, 2475);
    msgNodarrasAffectes = design::Grid(page, QStringLiteral("msgNodarrasAffectes"), 5130, 1525, 3870, 2475);
    for (platform::FlexGrid* grid : {msgRepeteursAffectes, msgFlowMetersAffectes, msgNodarrasAffectes})
        designGrid(grid, 4);
    msgRepeteursAffectes->setVisible(false);
    msgNodarrasAffectes->setVisible(false);

    // Starts where the lists end, 1525 + 2475 = 4000, and leaves 30 twips before the frame at
    // 4130.
    lblResizeHorizontal =
        design::Label(page, QStringLiteral("lblResizeHorizontal"), QString(), 5130, 4000, 3870, 100);
    lblResizeHorizontal->setCursor(Qt::SplitVCursor);
    lblResizeHorizontal->setBackgroundRole(QPalette::Dark);
    fraInfoEquipement =
        design::Frame(page, QStringLiteral("fraInfoEquipement"), design::Id(202), 5130, 4130, 3870, 2350);
    // Placed relative to the frame, not the page: 100 + 3670 leaves a margin of 100 within the
    // frame's width of 3870.
    msgInfoEquipement =
        design::Grid(fraInfoEquipement, QStringLiteral("msgInfoEquipement"), 100, 250, 3670, 2000);
    // A fixed column, then the properties and their values.
    msgInfoEquipement->SetCols(3);
    // Unlike the lists above, one of the two rows is not fixed: a header and a first row for data.
    msgInfoEquipement->SetRows(2);
    msgInfoEquipement->SetFixedRows(1);
    msgInfoEquipement->SetFixedCols(1);

    cmdSQL = design::Button(page, QStringLiteral("cmdSQL"), QStringLiteral("SQL"), 100, 0, 600, 240);
}
