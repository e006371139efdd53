/*
 * Runs a modal dialog in which the user marks repeaters or end modules in one of two overlaid
 * grids. The constructor places and connects the controls, and Open then prepares, fills and shows
 * them. The combo's key decides both which grid is visible and which one OK reads, so the two
 * always have to follow the same key. Each button or grid handler collects failures in a list of
 * its own and passes it to Show.
 */
#include "network/DeviceChoiceDialog.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"
#include "radio/mdlGlobalVars.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

const QString DeviceChoiceDialog::kModulesFinaux = QStringLiteral("MODULEFINAUX");
const QString DeviceChoiceDialog::kRepeteurs = QStringLiteral("REPETEURS");

namespace {

// The two grids share one place; the combo shows one of them.
constexpr float kGridLeft = 120, kGridTop = 900, kGridWidth = 9060, kGridHeight = 3840;

} // namespace

// Captions and button texts stay empty here: InitControls sets the window's texts on each opening,
// and the derived dialog supplies the rows through InitFlexGridContent.
DeviceChoiceDialog::DeviceChoiceDialog(const QString& name, const QString& repeaterGrid,
                                       const QString& moduleGrid, const Texts& texts)
    : QDialog(nullptr, platform::kFixedDialogFlags), m_texts(texts)
{
    setObjectName(name);
    cmbEquipementType = design::ImageCombo(this, QStringLiteral("cmbEquipementType"), 120, 120, 3600);
    // Locked against typing: the user only picks an item.
    cmbEquipementType->setEditable(false);
    lblListeRepeteur = design::Label(this, QStringLiteral("lblListeRepeteur"), QString(), 120, 600, 6000,
                                     design::kLabelHeight, false);
    msgRepeteursGrid = design::Grid(this, repeaterGrid, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    msgFlowMetersGrid = design::Grid(this, moduleGrid, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    lblBackShapeButtonsStatistics =
        design::Label(this, QStringLiteral("lblBackShapeButtonsStatistics"), QString(), 0, 4860, 9300, 840);
    cmdValid = design::Button(this, QStringLiteral("cmdValid"), QString(), 7200, 4980, 900, 600);
    cmdCancel = design::Button(this, QStringLiteral("cmdCancel"), QString(), 8220, 4980, 900, 600);
    // In front of their background.
    cmdValid->raise();
    cmdCancel->raise();
    // Twips are 1440 to the inch, so 9300 by 5700 is 620 by 380 pixels at 96 dpi.
    twips::SetClientSize(this, 9300, 5700);

    connect(cmbEquipementType, &platform::ImageCombo::Click, this,
            &DeviceChoiceDialog::cmbEquipementType_Click);
    connect(cmdValid, &QPushButton::clicked, this, &DeviceChoiceDialog::cmdValid_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DeviceChoiceDialog::cmdCancel_Click);
    for (platform::FlexGrid* grid : {msgRepeteursGrid, msgFlowMetersGrid}) {
        // The lambdas below copy the grid pointer and this name, because both variables end with
        // the loop pass while the connections live on.
        const QString gridName = grid->objectName();
        connect(grid, &platform::FlexGrid::Click, this,
                [this, grid, gridName] { gridClick(grid, gridName + QStringLiteral("_Click")); });
        connect(grid, &platform::FlexGrid::DblClick, this,
                [this, grid, gridName] { gridDblClick(grid, gridName + QStringLiteral("_DblClick")); });
        // Whole twips, rounded half to even as the run time does.
        connect(grid, &platform::FlexGrid::MouseMove, this, [](int, int, float x, float y) {
            // With lrint's default mode 2.5 becomes 2 and 3.5 becomes 4. Both grids write the same
            // pair, so a move over one replaces the position left by the other.
            mdlFunctions::GridMouseX = qint32(std::lrint(x));
            mdlFunctions::GridMouseY = qint32(std::lrint(y));
        });
    }
}

DeviceChoiceDialog::~DeviceChoiceDialog() = default;

void DeviceChoiceDialog::Show(colErreurs& errors)
{
    // Lets a handler call this after a failure that left no record, without showing an empty
    // message.
    if (errors.Count() == 0) return;
    core::ShowErrors(errors);
    // Shown once: a caller that shows its list afterwards shows only what came later.
    errors.RemoveAll();
}

// --- Opening and closing ---

bool DeviceChoiceDialog::Open(colErreurs& errors)
{
    // Asked before anything else, so a refusal leaves the controls and grids as they were.
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return false;
    // The chain stops at the first step that fails, and the grids are laid out before the fill
    // below puts rows in them.
    if (!InitControls(errors) || !mdlScreenFunctions::InitImageButtons(this, errors) ||
        !mdlScreenFunctions::InitFlexGrid(msgRepeteursGrid, errors) ||
        !mdlScreenFunctions::InitFlexGrid(msgFlowMetersGrid, errors))
        return false;
    if (!InitFlexGridContent(errors)) return false;
    vb::Err err;
    // The position is looked up by key because it is not the order of adding: both items are
    // inserted at 1, which pushes the repeaters to 2.
    if (!cmbEquipementType->SetSelectedItem(cmbEquipementType->ItemIndex(kRepeteurs), &err)) {
        errors.AddRuntime(err, objectName(), QStringLiteral("OpenWindow"));
        return false;
    }
    // Called directly so that the right grid is visible whether or not the selection above raised
    // Click. A second run with the same key changes nothing.
    cmbEquipementType_Click();
    twips::CentreOnScreen(this);
    platform::prompts().ShowModal(this);
    // True means that the dialog was shown, not that devices were chosen: the choice travels only
    // by evtCloseWindow.
    return true;
}

bool DeviceChoiceDialog::InitControls(colErreurs& errors)
{
    setWindowTitle(mdlResources::GetResString(m_texts.caption));
    cmdValid->setToolTip(mdlResources::GetResString(sharedtexts::kOk));
    cmdValid->setDefault(true);
    cmdValid->setAutoDefault(true);
    cmdCancel->setToolTip(mdlResources::GetResString(sharedtexts::kCancel));
    // Only an autoDefault button takes over Enter when it has the focus, so Enter still presses OK
    // while the focus is on Cancel.
    cmdCancel->setAutoDefault(false);
    lblListeRepeteur->setText(mdlResources::GetResString(m_texts.label));
    // Emptied first, so that opening the same dialog again does not add the two keys a second
    // time.
    cmbEquipementType->ClearItems();
    // Both at the top, the repeaters first: the end modules end on top of the list.
    vb::Err err;
    if (!cmbEquipementType->AddItem(1, kRepeteurs, mdlResources::GetResString(sharedtexts::kRepeatersType),
                                    QString(), &err) ||
        !cmbEquipementType->AddItem(
            1, kModulesFinaux, mdlResources::GetResString(sharedtexts::kEndPointsType), QString(), &err)) {
        errors.AddRuntime(err, objectName(), QStringLiteral("InitControls"));
        return false;
    }
    // Cutting to the fixed rows drops the data rows of an earlier opening and keeps the headings.
    for (platform::FlexGrid* grid : {msgRepeteursGrid, msgFlowMetersGrid})
        grid->SetRows(grid->FixedRows());
    return true;
}

bool DeviceChoiceDialog::CloseWindow(colErreurs&)
{
    // Calls done and not reject: the override of reject goes through cmdCancel_Click back to this
    // method, which would recurse without end while the dialog is visible. A hidden dialog is left
    // alone and still gives True.
    if (isVisible()) QDialog::done(QDialog::Rejected);
    return true;
}

void DeviceChoiceDialog::reject()
{
    cmdCancel_Click();
}

// --- Controls ---

void DeviceChoiceDialog::cmbEquipementType_Click()
{
    // With nothing selected there is no key to compare, and both grids keep their present
    // visibility.
    if (cmbEquipementType->SelectedItem() == 0) return;
    const QString key = cmbEquipementType->SelectedKey();
    msgRepeteursGrid->setVisible(key == kRepeteurs);
    msgFlowMetersGrid->setVisible(key == kModulesFinaux);
}

void DeviceChoiceDialog::cmdValid_Click()
{
    colErreurs errors;
    const QString key = cmbEquipementType->SelectedKey();
    // Starts as monostate and changes only when a reader hands back a collection, so a null
    // collection counts as no choice.
    SelectedDevices selection;
    bool read = true;
    // Marks in the hidden grid are not read.
    if (key == kRepeteurs) {
        std::shared_ptr<colRepeteurs> repeaters;
        read = mdlFunctions::FlexGridGetSelRepeteurs(msgRepeteursGrid, repeaters, errors);
        if (repeaters) selection = repeaters;
    } else if (key == kModulesFinaux) {
        std::shared_ptr<colModulesFinaux> modules;
        read = mdlFunctions::FlexGridGetSelModulesFinaux(msgFlowMetersGrid, modules, errors);
        if (modules) selection = modules;
    }
    // A failed read keeps the dialog open, whereas a successful read without a choice goes on to
    // close it.
    if (!read) {
        Show(errors);
        return;
    }
    if (!std::holds_alternative<std::monostate>(selection)) {
        emit evtCloseWindow(selection);
        return;
    }
    if (!CloseWindow(errors)) Show(errors);
}

void DeviceChoiceDialog::cmdCancel_Click()
{
    colErreurs errors;
    if (!CloseWindow(errors)) Show(errors);
}

void DeviceChoiceDialog::gridClick(platform::FlexGrid* grid, const QString&)
{
    // A fresh list for each event, so a failure is not shown again with a later one.
    colErreurs errors;
    if (!mdlFunctions::FlexGridClick(grid, errors)) Show(errors);
}

void DeviceChoiceDialog::gridDblClick(platform::FlexGrid* grid, const QString&)
{
    colErreurs errors;
    if (!GridOperationsOf().FlexGridDblClick(grid, errors)) Show(errors);
}
