#pragma once
// The main window, built in code: the five mode frames over the mode tab strip, each page's
// controls inside its frame, the menus, the timers and the image lists. Every control carries its
// design name as object name; the typed members below are the ones the shell procedures use, the
// data-management panels' controls are found by name (Control). Positions and sizes are twips
// (ControlGeometry.h). The controls' captions and tool tips hold text ids, as designed, until the
// form translator replaces them. Split: the pages are built in frmParametersNetwork.cpp,
// frmParametersUpdate.cpp, frmParametersStatistics.cpp, frmParametersData.cpp,
// frmParametersTester.cpp and the menus, timers and image lists in frmParametersShell.cpp; the
// tab strips' handlers are in frmParametersTabs.cpp, the resize and the splitters in
// frmParametersSplitters.cpp, the keys in frmParametersKeys.cpp, the menus' commands and the
// child windows' close events in frmParametersMenus.cpp.
#include "platform/OrderedDictionary.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QResizeEvent;
class QTextEdit;
class colErreurs;
class frmConnection;

namespace platform {
class FlexGrid;
class ImageCombo;
class ImageList;
class TabStrip;
class TabbedDialog;
class Toolbar;
class ToolbarButton;
class TreeView;
class VbTimer;
} // namespace platform

class frmParameters : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmParameters(QWidget* parent = nullptr);
    ~frmParameters() override;

    // The client area below the menu bar, in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;

    // The splitter positions in twips inside the network frame.
    qint32 PosVerticalBar() const { return m_posVerticalBar; }
    void setPosVerticalBar(qint32 twips) { m_posVerticalBar = twips; }
    qint32 PosHorizontalBar() const { return m_posHorizontalBar; }
    void setPosHorizontalBar(qint32 twips) { m_posHorizontalBar = twips; }

    // 0 default, 11 hourglass.
    qint32 MousePointer() const { return m_mousePointer; }
    void setMousePointer(qint32 pointer);

    // --- Start-up (frmParametersStartup.cpp) ---
    // Builds, fills and shows the running window; False with the failed step's records in errors,
    // the window not shown and the splash unloaded.
    bool OpenWindow(colErreurs& errors);
    // The window's load event: runs once, at the first use of the controls by the start-up.
    void Form_Load();
    // The language menu's check marks from the language id in force.
    void SetLanguageMenuChecks();
    // The PC modem's port window the main window keeps; null before the start-up creates it.
    frmConnection* gMyFrmConnection() const { return m_frmConnection.get(); }
    // The same window, made here when the start-up has not made it yet.
    frmConnection* ConnectionWindow();

    // --- Shut-down, clearing and reloading (frmParametersShutdown.cpp) ---
    // Releases the child windows and the global state, then writes the splitter positions and the
    // modem-link values (those the start-up read) and the language id in force.
    bool CloseWindow(colErreurs& errors);
    // Empties the global collections in place, the hand-held viewers excepted; False with a record
    // when one of them is absent, those before it emptied.
    bool ClearMemory(colErreurs& errors);
    // New collections loaded from the database, then the grids, the filter lists and the tree's
    // roots drawn anew, the first root clicked and each filter list on its first item.
    bool ReloadMemory(colErreurs& errors);
    // Whether an element of the array equals the value, compared exactly.
    static bool contains(const QStringList& array, const QString& value);

    // --- Language (frmParametersLanguage.cpp) ---
    // The language menu's items: refused while periodic polling runs; on the user's Yes the
    // language in force becomes English (French) and the window is redrawn in it.
    void mnuToolsEnglish_Click();
    void mnuToolsFrench_Click();
    // Every language-dependent text of the window again in the language in force. What a step
    // reports stays in the procedure's list; a run-time failure stops it and shows the list.
    void ChangeLanguage();

    // --- Alarm timer (frmParametersAlarms.cpp) ---
    // tmrAlarme's event: one pending alarm stored, shown, acknowledged and listed in the tester
    // grid; an empty alarm offers to stop the timer.
    void tmrAlarme_Timer();

    qint16 CommNumber = 0;
    bool DragAndDropInProcess = false;
    // The data-management panels are rebuilt the next time their mode tab is shown.
    bool blnDMReloadPending = false;
    // The text ids of the captions and tool tips, kept by the translator at load.
    platform::OrderedDictionary dicCaptions;
    platform::OrderedDictionary dicToolTips;

    // A control of the window by its design name (the first of a control array), or null.
    QWidget* Control(const QString& name) const;

    // --- Statistics (frmParametersStatisticsCommands.cpp) ---
    // Each adds its run-time failure to errors (module "frmParameters") and gives False; the caller
    // shows the list. Executing runs the statistic chosen in cmbStatisticsList and appends its text,
    // after the date and time, to rtfQueryResult; it does nothing and gives False while the radio
    // is busy, and shows a statistic's own failure itself.
    bool cmdStaticticsExecute(colErreurs& errors);
    bool cmdStatisticsClearResult(colErreurs& errors);
    // Saves rtfQueryResult's text as ANSI text in a ".txt" file the user names; Cancel writes nothing.
    bool cmdStatisticsSaveResultClick(colErreurs& errors);
    // The handlers of the statistics page and of the SQL button.
    void cmbStatisticsList_Click();
    void cmdSQL_Click();
    void SSTabStatistics_Click(int previousTab);
    void tlbModeStatistics_ButtonClick(platform::ToolbarButton* button);
    void tlbNetworkAnalyse_ButtonClick(platform::ToolbarButton* button);

    // --- Tester page handlers (frmParametersTester.cpp) ---
    // Sends the command box's frame to the address box's address and lists both frames.
    void cmdTesterCommand_Click();
    void cmdTesterLog_Click();
    void cmbTesterLog_Click();
    void msgTester_DblClick();
    void msgTester_KeyPress(qint16& KeyAscii);
    void msgTester_MouseMove(int Button, int Shift, float X, float Y);
    void msgTester_MouseUp(int Button, int Shift, float X, float Y);
    void tlbTester_ButtonClick(platform::ToolbarButton* Button);
    void txtTesterAddress_KeyPress(qint16& KeyAscii);
    void txtTesterAddress_LostFocus();
    void txtTesterCommand_KeyPress(qint16& KeyAscii);
    void txtTesterLog_Change();
    void txtTesterModuleName_Change();
    void mnuTesterCopyCurrent_Click();
    void mnuTesterCopyAll_Click();

    // --- Mode tabs, layout and splitters (frmParametersTabs.cpp, frmParametersSplitters.cpp) ---
    // Shows the frame of that name (a mode frame, or a frame inside a mode), hides the other frames
    // of its level and refreshes what the shown frame holds; the frames of the other level keep
    // their visibility. A name of no such frame changes nothing and gives True. A failed refresh
    // gives False and the other frames are still shown or hidden; the caller shows the list.
    bool TabStripActiveTab(QString& frameName, colErreurs& errors);
    // The tab strips' clicks, also on the tab already selected.
    void tabModeChoice_Click();
    void tabEquipmentChoice_Click();
    void tabModuleFinal_Click();
    // A node dragged from the network tree and released over the mode tabs, the window's
    // background or the network frame: the drag only ends.
    void tabModeChoice_DragDrop();
    void Form_DragDrop();
    void fraModeNetwork_DragDrop();
    // Only digits and control keys reach the statistic's parameter box.
    void txtParam1_KeyPress(qint16& KeyAscii);
    // No layout while Main starts the program.
    void Form_Resize();
    // The splitters: the bar alone follows the left button, the window is laid out at its release.
    void lblResizeVertical_MouseDown(int Button, int Shift, float X, float Y);
    void lblResizeVertical_MouseMove(int Button, int Shift, float X, float Y);
    void lblResizeVertical_MouseUp(int Button, int Shift, float X, float Y);
    void lblResizeHorizontal_MouseDown(int Button, int Shift, float X, float Y);
    void lblResizeHorizontal_MouseMove(int Button, int Shift, float X, float Y);
    void lblResizeHorizontal_MouseUp(int Button, int Shift, float X, float Y);

    // --- Keys, menus and child windows (frmParametersKeys.cpp, frmParametersMenus.cpp) ---
    // The window sees every key before the control that has the focus. F1 is the Help command,
    // Esc the stop request, Ctrl+Tab and Ctrl+Shift+Tab the next and the previous mode.
    void Form_KeyDown(qint16& KeyCode, int Shift);
    void Form_KeyUp(qint16& KeyCode, int Shift);
    bool blnCtrlDown = false;
    void mnuFileImport_Click();
    void mnuFileExport_Click();
    void mnuFileExportTSV_Click();
    // The help page of the program folder, through the shell; its failure is shown by message.
    void mnuHelpHelp_Click();
    // The close events of the XML window, the synchronization wizard and the repeater-mode window.
    void gMyFrmImportExport_evtCloseWindow();
    void gMyFrmSynchronizationWizard_evtCloseWindow();
    void gMyFrmRepeaterMode_evtCloseWindow();
    // The help page's file name in the program folder.
    static QString HelpFileName();

    // --- Window frame ---
    platform::TabStrip* tabModeChoice = nullptr;
    QGroupBox* fraModeNetwork = nullptr;
    QGroupBox* fraModeUpdate = nullptr;
    QGroupBox* fraModeStatistics = nullptr;
    QGroupBox* fraDataManagement = nullptr;
    QGroupBox* fraTester = nullptr;

    // --- Network page ---
    QLabel* lblBackShapeButtons = nullptr;
    platform::Toolbar* tlbModeNetwork = nullptr;
    platform::TreeView* treEquipements = nullptr;
    platform::TreeView* treTmpEquipement = nullptr; // hidden, used while hierarchies move
    QLabel* lblImportExportInfo = nullptr;
    QLabel* lblDragDrop = nullptr;
    QLabel* lblResizeVertical = nullptr;
    QLabel* lblModeNetworkLabel1 = nullptr;
    QComboBox* cmbEquipmentType = nullptr;
    QLabel* lblEquipmentType = nullptr;
    platform::FlexGrid* msgRepeteursAffectes = nullptr;
    platform::FlexGrid* msgFlowMetersAffectes = nullptr;
    platform::FlexGrid* msgNodarrasAffectes = nullptr;
    QLabel* lblResizeHorizontal = nullptr;
    QGroupBox* fraInfoEquipement = nullptr;
    platform::FlexGrid* msgInfoEquipement = nullptr;
    QPushButton* cmdSQL = nullptr;

    // --- Update page ---
    platform::TabStrip* tabEquipmentChoice = nullptr;
    QGroupBox* fraConcentrateurs = nullptr;
    QLabel* lblBackShapeButtonsConcentateurs = nullptr;
    platform::Toolbar* tlbConcentrateurs = nullptr;
    platform::FlexGrid* msgConcentrateurs = nullptr;
    QGroupBox* fraNodarras = nullptr;
    QLabel* lblBackShapeButtonsNodarras = nullptr;
    platform::Toolbar* tlbNodarras = nullptr;
    QLabel* lblHubsConcentrateursList = nullptr;
    platform::ImageCombo* cmbHubsConcentrateursList = nullptr;
    platform::FlexGrid* msgNodarras = nullptr;
    QGroupBox* fraRepeteurs = nullptr;
    QLabel* lblBackShapeButtonsRepeteurs = nullptr;
    platform::Toolbar* tlbRepeteurs = nullptr;
    QLabel* lblRepConcentrateursList = nullptr;
    platform::ImageCombo* cmbRepConcentrateursList = nullptr;
    platform::FlexGrid* msgRepeteurs = nullptr;
    QGroupBox* fraFlowMeter = nullptr;
    QLabel* lblBackShapeButtonsFlowMeter = nullptr;
    platform::Toolbar* tlbFlowMeter = nullptr;
    QLabel* lblFlowConcentrateursList = nullptr;
    platform::ImageCombo* cmbFlowConcentrateursList = nullptr;
    platform::FlexGrid* msgFlowMeters = nullptr;

    // --- Statistics page ---
    platform::TabbedDialog* SSTabStatistics = nullptr;
    QList<QGroupBox*> fraStatistics; // 0 statistics queries, 1 network analysis
    QLabel* lblBackShapeButtonsStatistics = nullptr;
    QLabel* lblStatisticsList = nullptr;
    QComboBox* cmbStatisticsList = nullptr;
    QLabel* lblParam1 = nullptr;
    QLineEdit* txtParam1 = nullptr;
    platform::Toolbar* tlbModeStatistics = nullptr;
    QTextEdit* rtfQueryResult = nullptr;
    QTextEdit* rtbNetworkAnalyseResults = nullptr;
    platform::Toolbar* tlbNetworkAnalyse = nullptr;

    // --- Data-management page ---
    platform::TabStrip* tabModuleFinal = nullptr;
    QGroupBox* fraRivlo = nullptr;
    QGroupBox* fraCalden = nullptr;
    QGroupBox* fraPresko05 = nullptr;
    QGroupBox* fraPresko420 = nullptr;
    QGroupBox* fraVasko = nullptr;
    QGroupBox* fraDatrix = nullptr;
    QGroupBox* fraPZ05_SUM = nullptr;
    // The scrollers of the six family frames (0 pulse meter, 1 data logger, 2 0-5 V, 3 4-20 mA,
    // 4 temperature, 5 tank) and the device views they host: filled by the panels when they are
    // built.
    QList<QWidget*> uclScroller;
    QList<QWidget*> uclRivlogui1;
    QList<QWidget*> uclDatrixgui1;
    QList<QWidget*> uclPresko05gui1;
    QList<QWidget*> uclPresko420gui1;
    QList<QWidget*> uclCaldengui1;
    QList<QWidget*> uclVaskogui1;

    // --- Tester page ---
    platform::Toolbar* tlbTester = nullptr;
    QList<QGroupBox*> fraTesterContents; // 0 request fields, 1 log settings
    QComboBox* cmbTesterMethod = nullptr;
    QLineEdit* txtTesterAddress = nullptr;
    QLineEdit* txtTesterModuleName = nullptr;
    QLineEdit* txtTesterCommand = nullptr;
    QComboBox* cmbTesterLog = nullptr;
    QLineEdit* txtTesterLog = nullptr;
    QPushButton* cmdTesterLog = nullptr;
    platform::FlexGrid* msgTester = nullptr;

    // --- Menus ---
    QMenu* mnuFile = nullptr;
    QAction* mnuFileImport = nullptr;
    QAction* mnuFileExport = nullptr;
    QAction* mnuFileExportTSV = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuSettings = nullptr;
    QAction* mnuTools1 = nullptr;
    QMenu* mnuToolsLanguage = nullptr;
    QAction* mnuToolsEnglish = nullptr;
    QAction* mnuToolsFrench = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpHelp = nullptr;
    QAction* mnuHelp1 = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QMenu* mnuTester = nullptr; // the tester grid's context menu
    QAction* mnuTesterCopyCurrent = nullptr;
    QAction* mnuTesterCopyAll = nullptr;

    // --- Timers ---
    platform::VbTimer* tmrAlarme = nullptr;
    platform::VbTimer* tmrRZPeriodicPoll = nullptr;
    platform::VbTimer* tmrDQXPeriodicPoll = nullptr;
    platform::VbTimer* tmrPZ05PeriodicPolling = nullptr;
    platform::VbTimer* tmrPZ420PeriodicPoll = nullptr;
    platform::VbTimer* Timer2 = nullptr; // the temperature panel's
    platform::VbTimer* tmrVQAPeriodicPolling = nullptr;

    // --- Image lists ---
    // The button-image list of the language modules' icons (mdlButtonImages), not one of its own.
    platform::ImageList& imgPicturesList() const;
    platform::ImageList* ImgTreeViewIcones = nullptr;
    platform::ImageList* ilstLQBModes = nullptr;
    platform::ImageList* ilstNetworkMode = nullptr;
    platform::ImageList* ilstInactiveNetworkMode = nullptr;
    platform::ImageList* ilstConcentrator = nullptr;
    platform::ImageList* ilstInactConcentrator = nullptr;
    QList<platform::ImageList*> ilstRepeaters; // 0 normal, 1 greyed
    platform::ImageList* ilstModules = nullptr;
    platform::ImageList* ilstInactivModules = nullptr;
    platform::ImageList* ilsActiveNQZImages = nullptr;
    platform::ImageList* ilsInactiveNQZImages = nullptr;
    platform::ImageList* ilstStatisticMode = nullptr;

protected:
    // The unload request: the shut-down, then the program ends. It is never cancelled.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_QueryUnload();
    void connectModeTabs();
    void connectSplitters();
    void connectKeys();
    void connectMenus();
    // The XML window on the page of that mode (1 to 3), unless periodic polling runs.
    void OpenImportExport(qint16 mode);

    void buildImageLists();
    void buildMenus();
    void buildTimers();
    void buildNetworkPage();
    void buildUpdatePage();
    void buildStatisticsPage();
    void buildDataPage();
    void buildTesterPage();
    void connectTesterHandlers();
    void connectLanguageHandlers();
    void switchLanguage(qint32 languageId);

    // The start's steps up to the database's opening and the images, then those that load and show
    // the network.
    bool openDatabaseSteps(colErreurs& errors);
    bool openWindowSteps(colErreurs& errors);
    bool InitImagesList(colErreurs& errors);
    void sizeToWorkArea();
    // The list's first item selected, when it has one, and the list redrawn.
    static void selectFirstItem(QComboBox* list);

    QWidget* m_client = nullptr;
    bool m_loaded = false;
    std::unique_ptr<frmConnection> m_frmConnection;
    // The settings the start-up read, by name: the shut-down writes back only these.
    QStringList m_settingsRead;
    bool m_unloaded = false;
    qint32 m_posVerticalBar = 0;
    qint32 m_posHorizontalBar = 0;
    qint32 m_mousePointer = 0;
};
