#pragma once
// The data-management panels' tests: the readers' world (the demo network stored, the port open
// on the demo field with no latency), the main window offscreen at 1280 x 1024 pixels with its
// data-management mode shown, the panels attached with the real device views, and the polling
// server's factories, the graph windows and the error window as fakes. The demo modules have no
// meters: a test pairs the ones it wants shown.
#include "ReaderFixture.h"

#include "grids/frmParametersDataManagement.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "support/FakeCheminRepeteursSource.h"
#include "support/FakeErrorDisplay.h"
#include "support/FakeGraphWindows.h"
#include "support/FakeObjectFactory.h"

#include <QCoreApplication>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gridtest {

// The panels by their place.
constexpr int kPulse = 0;
constexpr int kLogger = 1;
constexpr int kSensor05 = 2;
constexpr int kSensor420 = 3;
constexpr int kTemperature = 4;
constexpr int kTank = 5;

class DataManagementTest : public radiotest::ReaderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A paired meter (or an unpaired one) on the input of a stored module, with its reference,
    // pulse weight and its unit (unless told, a liter a pulse: the weight 1 in the unit 2003).
    void AddMeter(const QString& address, const QString& input, bool paired = true,
                  const QString& reference = QString(), double pulseWeight = 1, qint32 encoderUnit = 2003);
    // Every input of the module paired ("A" alone for the one-input families).
    void Pair(const QString& address);
    // The stored operating mode of a module.
    void SetOperationMode(const QString& address, const QString& bits);
    qint32 IdOf(const QString& address);
    // The end modules loaded anew with that filter.
    void LoadModules(const QString& filter = QString());
    // count paired modules of the panel's family that live in memory only, named "<panel>-<n>",
    // each with meters on A and B and on a path of its own without relays. The first call
    // empties the loaded end modules and answers every path question with no relay. Returns
    // their addresses.
    QStringList AddMemoryModules(int panel, int count);
    // The panels built from the loaded end modules; true when the build succeeded.
    bool Build();
    // The modules loaded and the panels built as the mode switch does it, through the main
    // window's table; true when the build succeeded.
    bool SwitchToDataManagement();
    // The panel's frame shown in the data-management mode, the layout pass run, events handled.
    void ShowPanel(int panel);

    // The addresses of the panel's monitoring objects, in order.
    QStringList Addresses(int panel) const;
    DMObjectRef Object(int panel, const QString& address) const;
    // The view loaded for the module, or null.
    DMView* ViewOf(int panel, const QString& address) const;
    QWidget* Widget(int panel, const QString& address) const;

    QPushButton* Button(const char* name) const;
    QComboBox* Combo(const char* name) const;
    QLineEdit* Box(const char* name) const;
    void Click(const char* name) const;
    // Chooses the period and unit items of a panel.
    void ChoosePeriod(int panel, const QString& count, const QString& unit);
    // The panel's controls whose state the periodic poll switches.
    bool PeriodControlsEnabled(int panel) const;

    // How many readings of the module are stored.
    int StoredCount(const std::shared_ptr<clsModuleFinal>& module) { return Stored(module).size(); }
    // The texts of the error records shown so far, "procedure: description".
    QStringList ShownErrors() const;
    // The picture of the window in the artifact folder.
    void SaveMode(const QString& name);

    std::unique_ptr<frmParameters> frm;
    frmParametersDataManagement* panels = nullptr;
    testsupport::FakeErrorDisplay errorDisplay;
    testsupport::FakeGraphWindows graphs;
    testsupport::FakeObjectFactoryCreator factories;

private:
    std::unique_ptr<testsupport::FakeCheminRepeteursSource> m_memoryPaths;
    int m_serial = 0;
    std::unique_ptr<DataManagementViews> m_views;
    std::unique_ptr<MainWindowOperations> m_operations;
    std::unique_ptr<testsupport::InstalledSeam<DataManagementViews>> m_installedViews;
    std::unique_ptr<testsupport::InstalledSeam<MainWindowOperations>> m_installedOperations;
};

} // namespace gridtest
