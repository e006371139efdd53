/*
 * Builds a working main window over a demo database and a demo radio field, then lets tests act on
 * it as a user would and read back the result. SetUp loads the data, installs the seams,
 * initialises the window in start-up order and opens the port; TearDown undoes this with the
 * window going first. Calls that would open device windows are written to a list of text lines,
 * while the synchronization wizard is logged and then really run. Helpers click rows, choose
 * filters and press buttons, and others read the outcome from the grid, the tree, the error
 * window, the database, the field or the paths in memory. Changes made through the database
 * helpers do not touch the objects already in memory.
 */
#include "ListsFixture.h"

#include "app/AppSeams.h"
#include "core/mdlMain.h"
#include "core/ui/mdlButtonImages.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/StartupSettings.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/KeyedList.h"
#include "platform/OrderedDictionary.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "support/BuildPaths.h"
#include "support/RadioFieldSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTest>

namespace liststest {

// The addresses tie the database rows to the devices in the field text: AddVanesToNorth uses
// kNorth as the parent address and the two vane addresses on both sides.
const QString ListsTest::kNorth = QStringLiteral("00143A000101");
const QString ListsTest::kUnassigned = QStringLiteral("Unassigned");
const QString ListsTest::kAll = QStringLiteral("All concentrators");
const QString ListsTest::kVane = QStringLiteral("00602A100016");
const QString ListsTest::kRepeaterVane = QStringLiteral("00663C000304");

namespace {

// Gives a question mark when the reference has no equipment face, so a log line or path line stays
// readable instead of failing on null.
QString nameOf(const ObjectRef& device)
{
    const EquipementRef face = mdlLorvane::EquipementOf(device);
    return face ? face->strNom : QStringLiteral("?");
}

// Copies one configuration file per driver family into the install folder and stops at the first
// that fails.
bool installDriverConfigurations()
{
    QDir().mkpath(mdlMain::GetInstallFolder());
    for (int i = 0; i < clsLorvane::kFamilyCount; ++i) {
        const QString file = clsLorvane::ConfigurationFile(clsLorvane::Family(i));
        const QString target = mdlMain::GetInstallFolder() + QLatin1Char('/') + file;
        // QFile::copy does not overwrite, so a file left by an earlier test must be removed first.
        QFile::remove(target);
        if (!QFile::copy(testsupport::installDir() + QLatin1Char('/') + file, target)) return false;
    }
    return true;
}

// Finds a column by its name in the grid's descriptor, which is looked up under the widget's
// object name. A missing column marks the test as failed but does not stop it, and -1 is returned.
int columnOf(const platform::FlexGrid* grid, const QString& name)
{
    const auto descriptor = mdlFunctions::FlexGrids()->Item(grid->objectName());
    const auto column = descriptor ? descriptor->colColumns->Item(name) : nullptr;
    EXPECT_NE(column, nullptr) << name.toStdString();
    return column ? column->intPosColumn : -1;
}

// Searches below the fixed header rows and returns the first match, or -1. With duplicate names
// the upper row wins.
int rowOf(const platform::FlexGrid* grid, const QString& name)
{
    const int col = columnOf(grid, QStringLiteral("EQP_NOM"));
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == name) return r;
    return -1;
}

// The middle of a cell, in the grid's viewport pixels, as the grid paints it.
QPoint cellPoint(platform::FlexGrid* grid, int row, int col)
{
    // Sizes are added up in twips and converted once at the end, so rounding does not pile up.
    // Visible columns of 600 and 1200 before one of 900 give 1800 + 450 = 2250 twips. Hidden rows
    // and columns take no space, and no scroll offset is subtracted, so the grid must stand at its
    // start.
    int x = 0, y = 0;
    for (int c = 0; c < col; ++c)
        if (grid->ColIsVisible(c)) x += grid->ColWidth(c);
    for (int r = 0; r < row; ++r)
        if (grid->RowIsVisible(r)) y += grid->RowHeight(r);
    return {twips::ToPixels(x + grid->ColWidth(col) / 2), twips::ToPixels(y + grid->RowHeight(row) / 2)};
}

} // namespace

// --- The child windows ---

ListOperations::ListOperations() : table(appseams::ProgramOperations())
{
    // The table begins as a copy of the program's operations, and these three entries are
    // replaced. They point into this object, so it must stay in place for as long as the table is
    // installed.
    table.deviceWindows = &deviceWindows;
    table.interchange = &interchange;
    table.synchronization = &synchronization;
}

// Logs the parent and the module, with "new" standing for a null module, and reports success
// without opening anything.
bool ListOperations::DeviceWindows::ModuleFinalOpenWindow(frmParameters*, colErreurs&,
                                                          const ObjectRef& parent,
                                                          const std::shared_ptr<clsModuleFinal>& module)
{
    m_owner.calls.append(QStringLiteral("ModuleFinal %1 %2")
                             .arg(nameOf(parent), module ? module->strNom : QStringLiteral("new")));
    // The hook lets a test change things at the moment when the real window would be open. It runs
    // after the log entry, so calls it causes are listed later.
    if (m_owner.whileModuleOpen) m_owner.whileModuleOpen(parent, module);
    return true;
}

bool ListOperations::DeviceWindows::ModuleFinalCloseWindow(frmParameters*, colErreurs&)
{
    m_owner.calls.append(QStringLiteral("CloseModuleFinal"));
    return true;
}

// The repeater's name is read without a check, so unlike the end-module call this one needs a
// device.
bool ListOperations::DeviceWindows::RepeaterModeOpenWindow(frmParameters*, colErreurs&,
                                                           const std::shared_ptr<clsRepeteur>& repeater)
{
    m_owner.calls.append(QStringLiteral("RepeaterMode ") + repeater->strNom);
    return true;
}

// Logs the names in the order given: devices A and B become "SDP A B", so a test can check the
// selection and its order in one comparison.
bool ListOperations::Synchronization::SDPConfigurationDisplay(frmParameters*, const QList<ObjectRef>& devices,
                                                              colErreurs&)
{
    QStringList names;
    for (const ObjectRef& device : devices)
        names.append(nameOf(device));
    m_owner.calls.append(QStringLiteral("SDP ") + names.join(QLatin1Char(' ')));
    return true;
}

bool ListOperations::DeviceWindows::ConcentrateurOpenWindow(
    frmParameters*, colErreurs&, const std::shared_ptr<clsConcentrateur>& concentrator)
{
    m_owner.calls.append(QStringLiteral("Concentrateur ") + nameOf(concentrator));
    return true;
}

// The log keeps the hub alone; the parent passed with it is ignored.
bool ListOperations::DeviceWindows::NodarraOpenWindow(frmParameters*, colErreurs&, const ObjectRef&,
                                                      const ObjectRef& hub)
{
    m_owner.calls.append(QStringLiteral("Nodarra ") + nameOf(hub));
    return true;
}

bool ListOperations::Interchange::OpenImportExport(frmParameters*, qint16 mode, colErreurs&)
{
    m_owner.calls.append(QStringLiteral("ImportExport %1").arg(mode));
    return true;
}

// Logs the mode and the number of devices, with -1 for a null list to tell it from an empty one,
// then hands over to the real wizard.
bool ListOperations::Synchronization::SynchronizationWizardOpenWindow(
    frmParameters* frm, qint16 mode, const std::shared_ptr<SynchDevices>& devices, colErreurs& errors)
{
    m_owner.calls.append(QStringLiteral("Wizard %1 %2").arg(mode).arg(devices ? devices->Count() : -1));
    return SynchronizationOperationsWizard::SynchronizationWizardOpenWindow(frm, mode, devices, errors);
}

// Logged before the real activation runs, so the entry is there even if the activation fails.
bool ListOperations::Synchronization::SDPActivation(frmParameters* frm, colErreurs& errors)
{
    m_owner.calls.append(QStringLiteral("SDPActivation"));
    return SynchronizationOperationsWizard::SDPActivation(frm, errors);
}

// --- Set-up ---

void ListsTest::SetUp()
{
    // The database base comes first, and the global radio and analysis state is reset before
    // anything is built on it, so nothing carries over from an earlier test.
    DatabaseTest::SetUp();
    mdlVyxCom::ResetState();
    mdlGlobalVars::ResetState();
    mdlAnalyseNetwork::ResetState();
    texts = std::make_unique<testsupport::RegisteredTexts>();
    ASSERT_TRUE(Open());
    colErreurs errors;
    // Devices outside the demo field's paths, for the lists of unassigned ones.
    ASSERT_TRUE(testsupport::loadDemoNetwork(errors, [this] {
        // Kind 2 is an end module and kind 3 a repeater. The third and fourth characters of the
        // address choose the family, so 00162A2000A1 is looked up as 16.
        AddDevice(2, QStringLiteral("00162A2000A1"), QStringLiteral("Spare A"));
        AddDevice(2, QStringLiteral("00192A2000A2"), QStringLiteral("Spare B"));
        AddDevice(2, QStringLiteral("00162A2000A3"), QStringLiteral("Spare C"));
        AddDevice(3, QStringLiteral("00153C2000B1"), QStringLiteral("Loose Vocan"));
        AddDevice(3, QStringLiteral("00563C2000B2"), QStringLiteral("Loose Kepl"));
    })) << errors.GetString().toStdString();
    // The configuration files are in place before CreateLorvane runs on the field.
    ASSERT_TRUE(installDriverConfigurations());
    field = testsupport::installDemoField();
    CreateLorvane(field);

    frm = std::make_unique<frmParameters>();
    vb::Err err;
    // The settings as the start-up reads them: the selection colour among them.
    ASSERT_TRUE(startupsettings::ReadAll(frm.get(), &err)) << err.description.toStdString();
    // From here calls to the main window operations reach the logging table, until TearDown resets
    // this holder.
    m_operations = std::make_unique<testsupport::InstalledSeam<MainWindowOperations>>(&operations.table);
    // The fillers, the tree display and the port display each receive the raw window pointer, so
    // they are created after the window and serve this one alone.
    m_fillers = std::make_unique<GridFillersFlexGrids>(frm.get());
    m_installedFillers = std::make_unique<testsupport::InstalledSeam<GridFillers>>(m_fillers.get());
    m_treeDisplay = std::make_unique<NetworkTreeDisplayMainWindow>(frm.get());
    m_installedTree = std::make_unique<testsupport::InstalledSeam<NetworkTreeDisplay>>(m_treeDisplay.get());
    m_port = std::make_unique<MainWindowPortDisplay>(frm.get());
    m_installedPort = std::make_unique<testsupport::InstalledSeam<MainWindowPort>>(m_port.get());

    // As the start-up sets the window up.
    frm->Form_Load();
    ASSERT_TRUE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));
    ASSERT_TRUE(mdlScreenFunctions::InitControlDisplayText(frm.get(), errors));
    // The grids get their columns before the lists are filled and before any helper looks up a
    // column by name.
    ASSERT_TRUE(mdlScreenFunctions::InitFlexGrids(*mdlFunctions::FlexGrids(), errors))
        << errors.GetString().toStdString();
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    // The handlers are attached once the window's controls, texts and toolbars have been
    // initialised.
    tree = frmParametersTree::Attach(frm.get());
    lists = frmParametersLists::Attach(frm.get());
    toolbar = frmParametersNetworkToolbar::Attach(frm.get());
    ASSERT_TRUE(GridOperationsOf().DisplayAllConcentrateurs(frm.get(), errors))
        << errors.GetString().toStdString();
    ASSERT_TRUE(GridOperationsOf().DisplayAllRootsNodarras(frm.get(), errors))
        << errors.GetString().toStdString();
    // The tree must hold its roots before the first one can be clicked, hence the two display
    // calls above.
    tree->NodeClick(frm->treEquipements->FirstRoot(), errors);
    // The same error collection has been passed along since the start, so this also catches a
    // record left by a step that still returned true.
    ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();

    QString message;
    ASSERT_TRUE(mdlVyxCom::OpenCom(1, message, 0, 2000, true, errors)) << message.toStdString();

    // Cleared after the set-up steps so that a test finding it true knows its own action set it.
    frm->blnDMReloadPending = false;
    frm->resize(1200, 800);
    // The window is really shown because ClickRows sends mouse events to the native window, which
    // must exist and be exposed.
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    qint32 vertical = 5000, horizontal = 4000;
    // The layout runs after the window has its final size and is on screen, so the cell positions
    // used for clicks belong to that size.
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), vertical, horizontal, errors));
    // Drops what the set-up may have reported, so Shown lists what the test itself caused.
    errorWindow.shown.clear();
}

void ListsTest::TearDown()
{
    // The global active node refers to the window's tree, so it is cleared before the window is
    // destroyed.
    mdlFunctions::ActiveNode = nullptr;
    // The window goes while the seams are still installed, so anything its destruction calls still
    // finds them. They are then removed in the reverse order of their installation.
    frm.reset();
    m_installedPort.reset();
    m_installedTree.reset();
    m_installedFillers.reset();
    m_operations.reset();
    // The port is closed before the driver object is released and the communication state is
    // reset.
    mdlVyxCom::CloseCom();
    ReleaseLorvane();
    mdlVyxCom::ResetState();
    mdlGlobalVars::ResetState();
    mdlAnalyseNetwork::ResetState();
    // The global collections outlive a single test and would otherwise offer this test's devices
    // to the next one.
    mdlFunctions::ReleaseGlobalCollections();
    mdlFunctions::AllModulesFinaux = nullptr;
    texts.reset();
    DatabaseTest::TearDown();
}

// Stores a device in the general table and in the table of its kind. Kind 2 goes to the end
// modules, any other value to the repeaters.
qint32 ListsTest::AddDevice(qint32 kind, const QString& address, const QString& name)
{
    Exec(
        QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, EQP_TRN_ID, "
                       "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, ?, 1, 1, 1, ?, ?)"),
        {Param(adInteger, kind), Param(adChar, address), Param(adChar, name)});
    // The new id is read back as the highest one, which holds because nothing else inserts between
    // the two statements.
    const qint32 id = Scalar(QStringLiteral("SELECT MAX(EQP_ID) FROM EQUIPEMENTS")).toInt();
    // Both inserts below use the same two parameters: the id and the family code, two characters
    // from offset 2, such as 56 for 00563C2000B2.
    const CommandParameters keys = {Param(adInteger, id), Param(adChar, address.mid(2, 2))};
    // The row is built from a SELECT on the family table, so an address whose code is not listed
    // there adds no row and raises no error here.
    if (kind == 2)
        Exec(QStringLiteral(
                 "INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, MFX_ACCESS_LEVEL_ID) "
                 "SELECT ?, PFF_FMF_ID, 1, 2 FROM PARAM_FAM_MOD_FINAUX WHERE PFF_CODE = 'VALOCTET' "
                 "AND PFF_VALUE = ?"),
             keys);
    else
        Exec(QStringLiteral("INSERT INTO REPETEURS (RPT_EQP_ID, RPT_FMR_ID) SELECT ?, PFR_FMR_ID FROM "
                            "PARAM_FAM_REPETEURS WHERE PFR_CODE = 'VALOCTET' AND PFR_VALUE = ?"),
             keys);
    return id;
}

// Adds the module and a direct path to it without repeaters, with a level of 150. The objects in
// memory are not updated.
qint32 ListsTest::AddModuleUnderNorth(const QString& address, const QString& name)
{
    const qint32 id = AddDevice(2, address, name);
    Exec(QStringLiteral(
             "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF) VALUES (?, ?, 150)"),
         {Param(adInteger, Id(QStringLiteral("Gateway North"))), Param(adInteger, id)});
    return id;
}

// Adds an end module and a repeater under Gateway North on both sides, in the radio field and in
// the database, with the same addresses and names.
void ListsTest::AddVanesToNorth()
{
    QString text = QString::fromUtf8(testsupport::demoFieldText());
    // The closing tag is replaced by the two devices followed by the tag itself, which puts them
    // inside the field. The parent address %3 is used twice, and the three values are filled in
    // together.
    text.replace(QStringLiteral("</RadioField>"),
                 QStringLiteral("<Rivlo address=\"%1\" name=\"Meter Vane\" parent=\"%3\" level=\"160\">"
                                "<Value name=\"NbCounters\" value=\"1\"/></Rivlo>"
                                "<Vocan address=\"%2\" name=\"Repeater Vane\" parent=\"%3\" level=\"150\"/>"
                                "</RadioField>")
                     .arg(kVane, kRepeaterVane, kNorth));
    // A fatal assertion returns from the function it stands in, so without this wrapper the rows
    // would still be added after a failed opening.
    ASSERT_NO_FATAL_FAILURE(OpenPortOn(text.toUtf8()));
    AddModuleUnderNorth(kVane, QStringLiteral("Meter Vane"));
    const qint32 repeater = AddDevice(3, kRepeaterVane, QStringLiteral("Repeater Vane"));
    // This path has no end module; it exists to carry the repeater.
    Exec(QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID) VALUES (?)"),
         {Param(adInteger, Id(QStringLiteral("Gateway North")))});
    // MAX(CHR_ID) means the path inserted just above, so the two statements must stay together.
    // The repeater becomes its hop at level 1.
    Exec(
        QStringLiteral("INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_RSSI, CRP_NIVEAU) SELECT ?, "
                       "MAX(CHR_ID), 0, 1 FROM CHEMIN_RESEAU"),
        {Param(adInteger, repeater)});
}

// Swaps the field under the port: close, install, open again. The field member is replaced too, so
// FieldTable reads the new one afterwards.
void ListsTest::OpenPortOn(const QByteArray& fieldText)
{
    mdlVyxCom::CloseCom();
    field = testsupport::installField(fieldText);
    QString message;
    colErreurs errors;
    ASSERT_TRUE(mdlVyxCom::OpenCom(1, message, 0, 2000, true, errors)) << message.toStdString();
}

// --- What a user does ---

void ListsTest::ChooseFilter(platform::ImageCombo* filter, const QString& text)
{
    // An empty text clears the choice with index -1, while a text that is not in the list stops
    // the helper.
    const int index = text.isEmpty() ? -1 : filter->findText(text);
    ASSERT_TRUE(text.isEmpty() || index >= 0) << text.toStdString();
    filter->setCurrentIndex(index);
    // Setting the index in code does not count as a user's choice in Qt, so the signal that runs
    // the filter is sent by hand.
    emit filter->activated(index);
    QApplication::processEvents();
}

// Brings the update page to the state where the end-module frame is the one shown, then runs the
// filter's click handler, which fills the list for the current choice.
void ListsTest::ShowEndModules()
{
    frm->fraModeNetwork->setVisible(false);
    frm->fraModeUpdate->setVisible(true);
    for (QGroupBox* frame : {frm->fraConcentrateurs, frm->fraNodarras, frm->fraRepeteurs})
        frame->setVisible(false);
    frm->fraFlowMeter->setVisible(true);
    NetworkOperationsOf().cmbFlowConcentrateursList_Click(frm.get());
    QApplication::processEvents();
}

// The same for repeaters: the other three frames are hidden first, and the repeater filter's
// handler fills the list.
void ListsTest::ShowRepeaters()
{
    frm->fraModeNetwork->setVisible(false);
    frm->fraModeUpdate->setVisible(true);
    for (QGroupBox* frame : {frm->fraConcentrateurs, frm->fraNodarras, frm->fraFlowMeter})
        frame->setVisible(false);
    frm->fraRepeteurs->setVisible(true);
    NetworkOperationsOf().cmbRepConcentrateursList_Click(frm.get());
    QApplication::processEvents();
}

void ListsTest::Press(platform::Toolbar* toolbar, const char* key)
{
    platform::ToolbarButton* button = toolbar->Button(QString::fromLatin1(key));
    ASSERT_NE(button, nullptr) << key;
    // The action is triggered directly, so the button's place on screen does not matter. The
    // events it queued are then processed before the test looks at the result.
    button->Action()->trigger();
    QApplication::processEvents();
}

// A button that does not exist counts as disabled but also fails the test, so a misspelt key
// cannot pass a check for a disabled button.
bool ListsTest::Enabled(platform::Toolbar* toolbar, const char* key) const
{
    platform::ToolbarButton* button = toolbar->Button(QString::fromLatin1(key));
    EXPECT_NE(button, nullptr) << key;
    return button && button->Enabled();
}

// Makes the window 200 pixels taller than SetUp does and moves the horizontal position from 4000
// to 11000, then lays the controls out again.
void ListsTest::TallNetworkGrids()
{
    frm->resize(1200, 1000);
    QApplication::processEvents();
    colErreurs errors;
    qint32 vertical = 5000, horizontal = 11000;
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), vertical, horizontal, errors))
        << errors.GetString().toStdString();
}

void ListsTest::ClickRows(platform::FlexGrid* grid, const QStringList& names)
{
    for (const QString& name : names) {
        // The row is looked up anew for each name, since an earlier click may have changed the
        // list.
        const int row = rowOf(grid, name);
        ASSERT_GE(row, 0) << name.toStdString() << " is listed";
        const QPoint at = cellPoint(grid, row, columnOf(grid, QStringLiteral("EQP_NOM")));
        QWindow* window = grid->window()->windowHandle();
        // Cell points are in viewport pixels, while the events go to the top-level window, so they
        // are mapped from one to the other.
        const auto inWindow = [grid](QPoint p) { return grid->viewport()->mapTo(grid->window(), p); };
        // The pointer arrives in two steps, one pixel apart, so a movement takes place even if it
        // already stood on the target.
        QTest::mouseMove(window, inWindow(at + QPoint(1, 1)));
        QTest::mouseMove(window, inWindow(at));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(at));
        QApplication::processEvents();
    }
}

// --- What is shown ---

QStringList ListsTest::Names(platform::FlexGrid* grid) const
{
    QStringList names;
    const int col = columnOf(grid, QStringLiteral("EQP_NOM"));
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        names.append(grid->TextMatrix(r, col));
    return names;
}

// Lists the names whose cell has its own background colour, which is how a marked row shows; 0
// means no colour was set.
QStringList ListsTest::Marked(platform::FlexGrid* grid) const
{
    QStringList names;
    const int col = columnOf(grid, QStringLiteral("EQP_NOM"));
    // The colour can be read for the current cell alone, so the loop moves the current cell, and
    // its old position is put back afterwards.
    const int savedRow = grid->Row();
    const int savedCol = grid->Col();
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        grid->SetRow(r);
        grid->SetCol(col);
        if (grid->CellBackColor() != 0) names.append(grid->TextMatrix(r, col));
    }
    grid->SetRow(savedRow);
    grid->SetCol(savedCol);
    return names;
}

// A device that is not listed gives a marker text, which a comparison shows plainly and which
// cannot be confused with an empty cell.
QString ListsTest::Cell(platform::FlexGrid* grid, const QString& name, const QString& column) const
{
    const int row = rowOf(grid, name);
    return row < 0 ? QStringLiteral("<not listed>") : grid->TextMatrix(row, columnOf(grid, column));
}

// Reads the direct children of the node with this id. A missing node gives an empty list, the same
// as a node without children.
QStringList ListsTest::Children(qint32 id) const
{
    QStringList names;
    const platform::TreeNode node = frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(id));
    for (platform::TreeNode child = node ? node.Child() : platform::TreeNode(); child; child = child.Next())
        names.append(child.Text().section(QLatin1String(" ("), 0, 0));
    return names;
}

QStringList ListsTest::Shown() const
{
    QStringList lines;
    for (const testsupport::ShownError& record : errorWindow.records())
        lines.append(
            QStringLiteral("%1 %2 (%3)").arg(record.number).arg(record.description, record.procedure));
    return lines;
}

// --- What is stored ---

qint32 ListsTest::Id(const QString& name)
{
    const QVariant id =
        Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_NOM = ?"), {Param(adChar, name)});
    // A name that is not stored fails the test without stopping it, and the id comes back as 0.
    EXPECT_FALSE(vb::IsNull(id)) << name.toStdString();
    return id.toInt();
}

// A deleted or unknown id gives an empty text without failing the test.
QString ListsTest::NameOf(qint32 id)
{
    return Scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID = ?"), {Param(adInteger, id)})
        .toString();
}

qint64 ListsTest::Count(const QString& sql, const QVariantList& values)
{
    CommandParameters parameters;
    for (const QVariant& value : values)
        parameters.append(Param(value.typeId() == QMetaType::QString ? adChar : adInteger, value));
    return Scalar(sql, parameters).toLongLong();
}

// Reads the network table held by the field itself, one "index address" line per entry, so a test
// can compare it with what the program stored.
QStringList ListsTest::FieldTable(const QString& address) const
{
    QStringList rows;
    for (const drivers::NetworkTableEntry& entry : field->NetworkTable(address))
        rows.append(entry.index + QLatin1Char(' ') + entry.address);
    return rows;
}

// Writes each path as its hops in order, then ">" and the end module: "Loose Vocan > Spare A". A
// direct path gives "> Spare A", and a path without an end module gives the hops alone.
QStringList ListsTest::MemoryPaths(const ObjectRef& parent)
{
    QStringList lines;
    std::shared_ptr<colCheminReseaux>* paths = mdlTreeViewFonctions::detail::PathsOfRoot(parent);
    // The parent may have no place for paths, or one that is still null; both give an empty list.
    if (!paths || !*paths) return lines;
    for (const auto& path : (*paths)->NewEnum()) {
        QStringList parts;
        if (path->CheminRepeteurs)
            for (const auto& hop : path->CheminRepeteurs->NewEnum())
                parts.append(nameOf(hop->objEquipementReal()));
        if (path->GetEquipementFinalReal())
            parts << QStringLiteral(">") << nameOf(path->GetEquipementFinalReal());
        lines.append(parts.join(QLatin1Char(' ')));
    }
    return lines;
}

// Searches the collection in memory, not the database, and returns the first module of that name.
// A null result has already failed the test, but the caller goes on and must not use it.
std::shared_ptr<clsModuleFinal> ListsTest::Module(const QString& name)
{
    for (const auto& module : mdlFunctions::ModulesFinaux()->NewEnum())
        if (module->strNom == name) return module;
    ADD_FAILURE() << "no end module " << name.toStdString();
    return nullptr;
}

// The counterpart for repeaters, with the same null result after a recorded failure.
std::shared_ptr<clsRepeteur> ListsTest::Repeater(const QString& name)
{
    for (const auto& repeater : mdlFunctions::Repeteurs()->NewEnum())
        if (repeater->strNom == name) return repeater;
    ADD_FAILURE() << "no repeater " << name.toStdString();
    return nullptr;
}

} // namespace liststest
