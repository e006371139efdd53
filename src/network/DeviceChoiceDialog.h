#pragma once
// What the association dialog (frmAddRepeteur) and the dissociation dialog (frmRemoveEquipement)
// share: a type combo that shows one of two grids lying in the same place (repeaters, end
// modules), OK and Cancel, and the grids' events. OK hands the devices marked in the visible grid
// to the main window with evtCloseWindow and leaves the dialog open: the receiver closes it. With
// no marked row OK only closes it. Each dialog gives its texts, its grids' names and their filling.
#include "mainwindow/MainWindowOperations.h"

#include <QDialog>

class QLabel;
class QPushButton;
class colErreurs;

namespace platform {
class FlexGrid;
class ImageCombo;
} // namespace platform

class DeviceChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    ~DeviceChoiceDialog() override;

    // Unloads the dialog; True.
    bool CloseWindow(colErreurs& errors);
    // Esc is Cancel; the close box unloads the dialog without event.
    void reject() override;

    // The combo's keys.
    static const QString kModulesFinaux; // "MODULEFINAUX"
    static const QString kRepeteurs;     // "REPETEURS"

    platform::ImageCombo* cmbEquipementType = nullptr;
    QLabel* lblListeRepeteur = nullptr;
    platform::FlexGrid* msgRepeteursGrid = nullptr;
    platform::FlexGrid* msgFlowMetersGrid = nullptr;
    QLabel* lblBackShapeButtonsStatistics = nullptr;
    QPushButton* cmdValid = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmbEquipementType_Click();
    void cmdValid_Click();
    void cmdCancel_Click();

signals:
    // The collection of the chosen devices: a colRepeteurs or a colModulesFinaux.
    void evtCloseWindow(const SelectedDevices& objects);

protected:
    struct Texts
    {
        int caption;
        int label;
    };
    DeviceChoiceDialog(const QString& name, const QString& repeaterGrid, const QString& moduleGrid,
                       const Texts& texts);

    // The dialog's opening, in this order, each step after the previous one succeeded: polling
    // guard (text 20940), controls, button pictures, both grids laid out, fill (False: the dialog
    // is not shown), "REPETEURS" selected; then shown modally. False when it was not shown.
    bool Open(colErreurs& errors);
    virtual bool InitFlexGridContent(colErreurs& errors) = 0;
    // A fresh list's records shown, as every event handler shows them.
    static void Show(colErreurs& errors);

private:
    bool InitControls(colErreurs& errors);
    void gridClick(platform::FlexGrid* grid, const QString& procedure);
    void gridDblClick(platform::FlexGrid* grid, const QString& procedure);

    Texts m_texts;
};
