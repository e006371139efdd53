#pragma once
// The equipment lists' tests: a copy of the delivered database holding the demo radio field's
// network (the PC modem, Gateway North with six end modules, Gateway South, the root hub and its
// relay hub, three repeaters) and, under "Unassigned", three end modules and two repeaters on no
// path, loaded as the start-up loads it; the main window built with its toolbars, grids, filters
// and tree roots, the real grid fillers and tree and list handlers installed; the modem port open
// on the demo field. The child windows of the device dialogs and the SDP dialog are fakes.
//
// The helpers act as a user does: choose a filter item, click a toolbar button (a disabled one
// does nothing), click the rows of a grid, and read what the grids, the database and the field
// then hold.
#include "DatabaseFixture.h"

#include "dialogs/DeviceWindowOperationsDialogs.h"
#include "grids/GridFillersFlexGrids.h"
#include "interchange/InterchangeOperationsXml.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/MainWindowPortDisplay.h"
#include "mainwindow/NetworkTreeDisplayMainWindow.h"
#include "mainwindow/frmParameters.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersLists.h"
#include "network/frmParametersNetworkToolbar.h"
#include "network/frmParametersTree.h"
#include "support/FakeErrorDisplay.h"
#include "support/FakeProgressDisplay.h"
#include "support/InstalledSeam.h"
#include "support/RegisteredTexts.h"
#include "sync/SynchronizationOperationsWizard.h"

#include "drivers/RadioField.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace platform {
class FlexGrid;
class ImageCombo;
class Toolbar;
} // namespace platform

namespace liststest {

// The table of operations as the program installs it, with the child windows of the device
// dialogs and the SDP dialog standing in: each call is listed, and what the end-module window's OK
// would hand over can be run from inside it.
class ListOperations
{
public:
    ListOperations();
    ListOperations(const ListOperations&) = delete;
    ListOperations& operator=(const ListOperations&) = delete;

    // "ModuleFinal <parent name> <module name or new>", "CloseModuleFinal", "RepeaterMode <name>",
    // "SDP <name> <name>"; the network toolbar's windows: "Concentrateur <name>", "Nodarra
    // <name>", "ImportExport <mode>"; the wizard ("Wizard <mode> <count>") and the SDP activation
    // ("SDPActivation") are listed and then answered as the program answers them.
    QStringList calls;
    // Run while the end-module window is open, as its OK would.
    std::function<void(const ObjectRef& parent, const std::shared_ptr<clsModuleFinal>& module)>
        whileModuleOpen;

    class DeviceWindows : public DeviceWindowOperationsDialogs
    {
    public:
        explicit DeviceWindows(ListOperations& owner) : m_owner(owner) {}
        bool ModuleFinalOpenWindow(frmParameters* frm, colErreurs& errors, const ObjectRef& parent,
                                   const std::shared_ptr<clsModuleFinal>& module) override;
        bool ModuleFinalCloseWindow(frmParameters* frm, colErreurs& errors) override;
        bool RepeaterModeOpenWindow(frmParameters* frm, colErreurs& errors,
                                    const std::shared_ptr<clsRepeteur>& repeater) override;
        bool ConcentrateurOpenWindow(frmParameters* frm, colErreurs& errors,
                                     const std::shared_ptr<clsConcentrateur>& concentrator) override;
        bool NodarraOpenWindow(frmParameters* frm, colErreurs& errors, const ObjectRef& parent,
                               const ObjectRef& hub) override;

    private:
        ListOperations& m_owner;
    };
    class Interchange : public InterchangeOperationsXml
    {
    public:
        explicit Interchange(ListOperations& owner) : m_owner(owner) {}
        bool OpenImportExport(frmParameters* frm, qint16 mode, colErreurs& errors) override;

    private:
        ListOperations& m_owner;
    };
    class Synchronization : public SynchronizationOperationsWizard
    {
    public:
        explicit Synchronization(ListOperations& owner) : m_owner(owner) {}
        bool SDPConfigurationDisplay(frmParameters* frm, const QList<ObjectRef>& devices,
                                     colErreurs& errors) override;
        bool SynchronizationWizardOpenWindow(frmParameters* frm, qint16 mode,
                                             const std::shared_ptr<SynchDevices>& devices,
                                             colErreurs& errors) override;
        bool SDPActivation(frmParameters* frm, colErreurs& errors) override;

    private:
        ListOperations& m_owner;
    };

    DeviceWindows deviceWindows{*this};
    Interchange interchange{*this};
    Synchronization synchronization{*this};
    MainWindowOperations table;
};

class ListsTest : public dbtest::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // --- What a user does ---
    // The filter item of that text chosen (an empty text leaves the filter without a selection
    // and clicks it all the same).
    void ChooseFilter(platform::ImageCombo* filter, const QString& text);
    // The update page showing the end-module or repeater list, as its tab does.
    void ShowEndModules();
    void ShowRepeaters();
    // The button of that key pressed; a disabled button does nothing.
    void Press(platform::Toolbar* toolbar, const char* key);
    bool Enabled(platform::Toolbar* toolbar, const char* key) const;
    // The network page's grids of assigned devices made tall enough to show every row of a root.
    void TallNetworkGrids();
    // The rows of those names clicked once each (marking or unmarking them).
    void ClickRows(platform::FlexGrid* grid, const QStringList& names);

    // --- What is shown ---
    // The names of the list's rows, in order.
    QStringList Names(platform::FlexGrid* grid) const;
    // The names of the marked rows.
    QStringList Marked(platform::FlexGrid* grid) const;
    // A row's cell by the database column's name.
    QString Cell(platform::FlexGrid* grid, const QString& name, const QString& column) const;
    // The names of the nodes below a node of the tree (0: "Unassigned"), in order.
    QStringList Children(qint32 id) const;
    // The records of every error list shown, as "number description (procedure)".
    QStringList Shown() const;

    // --- What is stored ---
    qint32 Id(const QString& name);
    QString NameOf(qint32 id);
    // The number of rows the query counts.
    qint64 Count(const QString& sql, const QVariantList& values = {});
    // The field's network table of a concentrator: "index address".
    QStringList FieldTable(const QString& address) const;

    // The names of the paths a parent holds in memory: "hop hop > end" (names), in path order.
    static QStringList MemoryPaths(const ObjectRef& parent);
    static std::shared_ptr<clsModuleFinal> Module(const QString& name);
    static std::shared_ptr<clsRepeteur> Repeater(const QString& name);

    // A device row of that kind (2 end module, 3 repeater) with its family; no path.
    qint32 AddDevice(qint32 kind, const QString& address, const QString& name);

    // An end module straight under Gateway North in the database; no field device.
    qint32 AddModuleUnderNorth(const QString& address, const QString& name);
    // Meter Vane (kVane, type 0x60, a pulse meter heard at 160) and Repeater Vane (kRepeaterVane,
    // a Vocan II heard at 150) on Gateway North's first level, in the field and the database;
    // before the gateway's first click.
    void AddVanesToNorth();
    static const QString kVane;
    static const QString kRepeaterVane;

    // A field text of the test's own replaces the demo field (before the port opens again).
    void OpenPortOn(const QByteArray& fieldText);

    static const QString kNorth;      // Gateway North's address
    static const QString kUnassigned; // "Unassigned"
    static const QString kAll;        // "All concentrators"

    std::unique_ptr<testsupport::RegisteredTexts> texts;
    testsupport::FakeErrorDisplay errorWindow;
    testsupport::FakeProgressDisplay progress;
    ListOperations operations;
    std::unique_ptr<frmParameters> frm;
    frmParametersTree* tree = nullptr;
    frmParametersLists* lists = nullptr;
    frmParametersNetworkToolbar* toolbar = nullptr;
    std::shared_ptr<drivers::RadioField> field;

private:
    std::unique_ptr<testsupport::InstalledSeam<MainWindowOperations>> m_operations;
    std::unique_ptr<GridFillersFlexGrids> m_fillers;
    std::unique_ptr<testsupport::InstalledSeam<GridFillers>> m_installedFillers;
    std::unique_ptr<NetworkTreeDisplayMainWindow> m_treeDisplay;
    std::unique_ptr<testsupport::InstalledSeam<NetworkTreeDisplay>> m_installedTree;
    std::unique_ptr<MainWindowPortDisplay> m_port;
    std::unique_ptr<testsupport::InstalledSeam<MainWindowPort>> m_installedPort;
};

} // namespace liststest
