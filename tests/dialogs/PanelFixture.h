#pragma once
// The concentrator panel's tests: the demo network stored and loaded, the main window built
// offscreen with its toolbars, its grids laid out and filled through the program's own table of
// operations and grid fillers, the modem port open on the demo radio field (or a variant), message
// boxes accepted and kept, the error window, the polling server and the program's end as fakes.
// Helpers act as the user: select rows of the concentrator grid with the mouse, click toolbar
// buttons, and drive the modal windows the commands open.
#include "RadioFixture.h"

#include "app/AppSeams.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "grids/GridFillersFlexGrids.h"
#include "grids/GridOperationsFlexGrids.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/MainWindowPortDisplay.h"
#include "mainwindow/NetworkTreeDisplayMainWindow.h"
#include "mainwindow/frmParameters.h"
#include "model/clsConcentrateur.h"
#include "support/FakeApplicationEnd.h"
#include "support/FakeErrorDisplay.h"
#include "support/FakeObjectFactory.h"
#include "support/InstalledSeam.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace platform {
class FlexGrid;
class Toolbar;
} // namespace platform

namespace dialogstest {

using radiotest::kGatewayNorth;
using radiotest::kGatewaySouth;
const QString kCrLf = QStringLiteral("\r\n");
// The texts of the radio commands' questions.
constexpr qint32 kTextParameters = 115;
constexpr qint32 kTextConfirmTable = 3005;
constexpr qint32 kTextConfirmParameters = 3006;

// The program's table of operations, counting the reads of the concentrator grid's selection.
class PanelOperations
{
public:
    PanelOperations();
    PanelOperations(const PanelOperations&) = delete;
    PanelOperations& operator=(const PanelOperations&) = delete;

    GridOperationsFlexGrids grids;
    MainWindowOperations table;
};

class PanelTest : public radiotest::RadioTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The grid row of the device with that id, -1 when it is not listed; a click on the row's name
    // cell, as the user selects or unselects it; whether the row is selected.
    static int RowOfId(platform::FlexGrid* grid, qint32 id);
    static void ClickRowOf(platform::FlexGrid* grid, qint32 id);
    static bool RowSelectedIn(platform::FlexGrid* grid, qint32 id);
    // A click on the toolbar's button of that key; false when it is not shown or not enabled.
    static bool ClickButtonOf(platform::Toolbar* toolbar, const char* key);
    static bool ButtonEnabledOf(platform::Toolbar* toolbar, const char* key);

    // The field to run on instead of the demo field (before SetUp opens the port), as a text.
    virtual QByteArray FieldText() const;
    // The demo field with one text of it replaced (which must be there).
    static QByteArray DemoFieldWith(const QString& before, const QString& after);

    // The loaded record of the stored concentrator with that address.
    static std::shared_ptr<clsConcentrateur> Concentrator(const QString& address);
    // The grid row of the concentrator, -1 when it is not listed.
    int RowOf(const QString& address) const;
    // A click on the row's name cell, as the user selects or unselects it.
    void ClickRow(const QString& address);
    void SelectOnly(const QStringList& addresses);
    bool RowSelected(const QString& address) const;
    // A click on the toolbar button of that key; false when it is not shown or not enabled.
    bool ClickButton(const char* key);
    bool ButtonEnabled(const char* key) const;

    // The next modal window is driven by this, as the user would.
    void WhenModal(std::function<void(QWidget*)> driver);
    // The message boxes shown, each as its text.
    static QStringList Boxes();
    static void ClearPrompts();
    // A text of the language module.
    static QString Text(qint32 id);

    // Periodic polling of the temperature family switched on, a pass running or not.
    void StartPeriodicPolling(bool passRunning);

    // A value of the stored row of the equipment with that radio address.
    QVariant StoredEquipment(const QString& address, const char* column);
    qint32 PathCount(const QString& concentratorAddress);

    frmParametersConcentrateurs& panel() { return *frmParametersConcentrateurs::Attach(frm.get()); }

    std::unique_ptr<frmParameters> frm;
    PanelOperations operations;
    std::unique_ptr<GridFillersFlexGrids> fillers;
    std::unique_ptr<testsupport::InstalledSeam<MainWindowOperations>> installedOperations;
    std::unique_ptr<testsupport::InstalledSeam<GridFillers>> installedFillers;
    std::unique_ptr<MainWindowPortDisplay> portDisplay;
    std::unique_ptr<testsupport::InstalledSeam<MainWindowPort>> installedPort;
    std::unique_ptr<NetworkTreeDisplayMainWindow> treeDisplay;
    std::unique_ptr<testsupport::InstalledSeam<NetworkTreeDisplay>> installedTree;
    testsupport::FakeErrorDisplay errorWindow;
    testsupport::FakeApplicationEnd programEnd;
    std::shared_ptr<testsupport::FakeObjectFactory> pollFactory;
};

} // namespace dialogstest
