#pragma once
// The program in process, offscreen: a copy of the delivered database, the language modules, the
// demo field, the installation's files and the polling server registered, as the run script lays
// them; the program's wiring with the prompts and the error window replaced by the tests' own.
#include "support/FakeErrorDisplay.h"
#include "support/FakeMainWindowOperations.h"

#include <QDateTime>
#include <QString>

class QComboBox;
class frmParameters;
class frmImportExportXML;
namespace platform {
class TabStrip;
}
class frmParametersDataManagement;
namespace drivers {
class RadioField;
}

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace apptest {

// A value of the registry's settings key; empty when missing.
QString setting(const char* name, const char* section = "Settings");
void store(const char* name, const char* value, const char* section = "Settings");
// The first field of the query's first row as text; "<none>" without a row.
QString scalar(const QString& sql);
// The import and export window as the main window opens it in the mode given; null, with a
// failure, when none shows.
frmImportExportXML* openImportExport(qint16 mode);

// Stands in for the fillers and the tree's click, so that the start-up runs to its end without
// them.
class StartupOperations : public testsupport::FakeMainWindowOperations
{
public:
    StartupOperations();

    QString equipmentType;
    // Records the concentrator list's filling adds before it fails; none: it succeeds.
    int gridFailures = 0;

private:
    class Grids : public testsupport::FakeGridOperations
    {
    public:
        Grids(testsupport::FakeOperationsLog& log, const int& failures)
            : FakeGridOperations(log), m_failures(failures)
        {
        }
        bool DisplayAllConcentrateurs(frmParameters*, colErreurs& errors) override;
        bool DisplayAllRootsNodarras(frmParameters*, colErreurs&) override { return true; }

    private:
        const int& m_failures;
    };
    class Network : public testsupport::FakeNetworkOperations
    {
    public:
        Network(testsupport::FakeOperationsLog& log, QString& type) : FakeNetworkOperations(log), m_type(type)
        {
        }
        bool DisplayFlexGridOncmbEquipmentChange(frmParameters*, const QString& type, colErreurs&) override;
        bool treEquipements_NodeClick(frmParameters*, const platform::TreeNode&, colErreurs&) override
        {
            return true;
        }

    private:
        QString& m_type;
    };
    class Interchange : public testsupport::FakeInterchangeOperations
    {
    public:
        using FakeInterchangeOperations::FakeInterchangeOperations;
        void DisplayImportExportDates(frmParameters*) override {}
    };

    Grids m_grids{log, gridFailures};
    Network m_network{log, equipmentType};
    Interchange m_interchange{log};
};

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The splash picture and the driver configurations as the build installs them.
    static void installFolderFiles();
    // The polling server in the program folder, registered as the run script does when told.
    static void installServer(bool registered);
    // The demo field's devices and paths written to the installed database, then what more adds
    // (run inside the same transaction); the connection is closed again for the start-up.
    static void writeDemoField(const std::function<void()>& more = {});
    // The wiring on a new main window; operations, when given, in place of the program's own.
    void installSeams(MainWindowOperations* operations = nullptr);
    // The program started on the demo field's network (with what more adds to it), its main window
    // 1280 by 1000 pixels and no error shown yet; the field stays installed as field. Fails the
    // test and gives nullptr when the start-up does not end.
    frmParameters* startOnDemoField(const std::function<void()>& more = {});
    // The demo network as the build makes it written to the installed database: the field's
    // devices, a meter paired on every input, days of readings up to the clock's day; the edition
    // files installed beside it. A test process writes it once for each start (the clock's instant,
    // the files of the test's folder) and lays the same files for the later tests, the process
    // left as the writer leaves it.
    static void writeDemoNetwork();
    // The program started on the installed database, the field's alarm windows answered OK;
    // nullptr, with a failure, when the start-up does not end.
    // operations: the table installed, the program's own when none is given.
    frmParameters* startProgram(MainWindowOperations* operations = nullptr);
    // The same on the demo network.
    frmParameters* startOnDemoNetwork(MainWindowOperations* operations = nullptr);
    // The demo network's program shown at 1280 x 1000 as a user has it, the records of its start
    // cleared; nullptr, with a failure, when the start-up does not end.
    frmParameters* showOnDemoNetwork(MainWindowOperations* operations = nullptr);
    // The data-management mode shown by a click on its tab, as a user opens it: its panels.
    static frmParametersDataManagement* showDataManagement(frmParameters* frm);
    // A click on the strip's tab of that key, as a user brings its page in front.
    static void clickTab(platform::TabStrip* strip, const char* key);
    // The list opened by a click and the entry of that text taken in it.
    static void pickEntry(QComboBox* list, const QString& text);
    // A click on the network tree's node of the device of that name.
    static void clickTreeNode(frmParameters* frm, const char* name);
    // A click on the main window's named button, which must be shown and enabled.
    static void clickButton(frmParameters* frm, const char* name);
    // A later start of the program in the same folders: the main window and the texts' state
    // forgotten, the wiring installed on a new window.
    void restart(MainWindowOperations* operations = nullptr);

    std::unique_ptr<testsupport::FakeErrorDisplay> display;
    std::shared_ptr<drivers::RadioField> field;
    bool withServer = true;
    // The server in the program folder registered (only when withServer).
    bool serverRegistered = true;

private:
    static void writeDemoNetworkNow(const QDateTime& end);
    // What the writer leaves in the process beside its files: the frame services it installs, the
    // process's field loaded from the installation's field file, the driver holder after the port
    // was opened and closed, the model released and the connection closed.
    static void leaveAsTheWriterLeaves(const QDateTime& end);
};

// A program test on the demo network: the program started on it before the test, its main window
// frm; shown (set by the test's constructor) shows it at 1280 x 1000 as a user has it.
class DemoNetworkProgram : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        frm = shown ? showOnDemoNetwork() : startOnDemoNetwork();
        ASSERT_NE(frm, nullptr);
    }

    bool shown = false;
    frmParameters* frm = nullptr;
};

} // namespace apptest

// Demo field devices several program tests reach.
const QString kColdRoom = QStringLiteral("00192A100002");
const QString kHarbour = QStringLiteral("00602A100013");
// The Data Management panel of the pulse meters.
constexpr int kPulseMeterPanel = 0;
