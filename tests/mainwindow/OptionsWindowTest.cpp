// The options window driven as the user drives it: opened, typed into, clicked, then OK or
// Cancel; what it shows, what reached the registry and the global settings.
#include "support/RegisteredTexts.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "mainwindow/StartupSettings.h"
#include "mainwindow/frmOptions.h"
#include "mainwindow/frmParameters.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/TabbedDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The three sections that stored() and store() address. Both default to this one, so SDP and
// synchronization values must name their section. The same name under another section is a
// different entry, and the read would come back empty.
const char* const kSettings = "Settings";
const char* const kSync = "SynchronizationSettings";
const char* const kSdp = "SDPSettings";

// The empty default makes an entry that was never written read as an empty text, so comparing it
// with an expected value fails instead of matching by accident.
QString stored(const char* name, const char* section = kSettings)
{
    return mdlRegistryFunctions::GetSetting(QString::fromLatin1(name), QString::fromLatin1(section),
                                            QString());
}

void store(const char* name, const QString& value, const char* section = kSettings)
{
    mdlRegistryFunctions::SaveSetting(QString::fromLatin1(name), value, QString::fromLatin1(section));
}

// Brings the tab that holds the control to the front, as the user does before using it.
void reveal(QWidget* control)
{
    // Climbs from the control to the top. A tab page is not a direct child of its QTabWidget: Qt
    // puts a stacked widget between them, hence the grandparent. The indexOf test confirms that
    // the widget reached really is a page. The climb goes on after a match, so nested tab widgets
    // would be turned to the right page as well.
    for (QWidget* page = control; page && page->parentWidget(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()))
            if (tabs->indexOf(page) >= 0) tabs->setCurrentIndex(tabs->indexOf(page));
}

// Replaces the text through key events rather than setText, so the box applies its own input
// limits: "99999" typed into a box of three characters leaves "999". An empty text sends no keys
// after Delete and so leaves the box empty.
void type(QLineEdit* box, const QString& text)
{
    reveal(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void click(QWidget* control)
{
    reveal(control);
    // A check box takes clicks on its box and caption only.
    const bool box = qobject_cast<QCheckBox*>(control) != nullptr;
    // A null QPoint makes QTest click the centre of the widget. On a check box stretched wider
    // than its caption the centre can miss both, so the click goes near the left edge at half
    // height.
    QTest::mouseClick(control, Qt::LeftButton, {}, box ? QPoint(6, control->height() / 2) : QPoint());
}

// Chooses an item by its text. A failed ASSERT_GE leaves this function alone; the calling test
// goes on with the list unchanged.
void pick(QComboBox* list, const QString& item)
{
    const int index = list->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    reveal(list);
    list->setCurrentIndex(index);
    // setCurrentIndex emits no activated signal, which Qt keeps for a choice made by the user. It
    // is emitted by hand, after the index is set, so that handlers connected to it run and see the
    // new item.
    emit list->activated(index);
}

// Base of the tests here. A test first stores registry values, then passes open() a driver that
// works the window, and checks the registry and the globals once open() has returned. Answers to
// message boxes and colour dialogs are given before the click that brings them up.
class OptionsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These globals outlive a single test, and some tests change them through OK, so they are
        // set again each time. Several expectations rest on them: the 7s turn up as stored minimum
        // levels after loading, and port 3 as the stored port.
        mdlResources::lngLanguageID = 1033;
        mdlFunctions::UseRepeaters = true;
        mdlFunctions::DisplayZentors = false;
        mdlFunctions::ForceSynchronization = false;
        mdlFunctions::MinRSSIMasterToSlave = 7;
        mdlFunctions::MinRSSISlaveToMaster = 7;
        mdlFunctions::VyxComCOMPort = 3;
    }

    // Opens the window through its menu's entry point; the driver acts while it is shown.
    void open(const std::function<void(frmOptions&)>& driver)
    {
        // The answer has to be registered before ShowModal, which hands the window to it. The
        // driver is copied into the lambda, while the drivers themselves may capture test locals
        // by reference because they run before open() returns.
        testsupport::prompts().answerModal([driver](QWidget* window) {
            auto* options = qobject_cast<frmOptions*>(window);
            // EXPECT does not leave the lambda, so the explicit return below keeps a failed cast
            // from being dereferenced.
            EXPECT_NE(options, nullptr);
            if (!options) return 0;
            EXPECT_EQ(options->parentWidget(), nullptr) << "the window has no owner";
            options->show();
            driver(*options);
            return 0;
        });
        frmOptions::ShowModal();
    }

    // Presses OK; true when the window closed.
    static bool pressOK(frmOptions& window)
    {
        // The window hides when OK is accepted and stays visible when the input is refused, so
        // visibility tells the two outcomes apart.
        click(window.cmdOK);
        return !window.isVisible();
    }

    // As a fixture member it is constructed before SetUp and destroyed after the test body, so it
    // exists during each opening of the window.
    testsupport::RegisteredTexts texts;
};

TEST_F(OptionsWindowTest, ShowsItsSixTabsWithThePortTabSwitchedOff)
{
    open([](frmOptions& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Settings"));
        const QStringList captions = {QStringLiteral("General"), QStringLiteral("Port Settings"),
                                      QStringLiteral("Colors"),  QStringLiteral("Synchronization"),
                                      QStringLiteral("SDP"),     QStringLiteral("SDP adv.")};
        // Guards the loop below against indexing tabs that do not exist. On failure it ends the
        // driver, not the whole test.
        ASSERT_EQ(window.SST_Settings->Tabs(), captions.size());
        for (int i = 0; i < captions.size(); ++i)
            EXPECT_EQ(window.SST_Settings->TabCaption(i), captions[i]);
        EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(window.chkUseRepeaters->text(),
                  QStringLiteral("End-point outside radio range (use repeaters)"));
        EXPECT_FALSE(window.cmbGSM_NR_Type->isVisible());
        EXPECT_FALSE(window.txtRSSISeuil->isVisible());

        // The user cannot open the port tab: neither a click on it nor the code selects it.
        EXPECT_FALSE(window.SST_Settings->TabEnabled(1));
        QTabBar* bar = window.SST_Settings->tabBar();
        // Clicks the middle of the tab itself on the bar; the current tab must still be the first
        // one afterwards. SetTab is then tried from code and must report false.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(window.SST_Settings->Tab(), 0);
        EXPECT_FALSE(window.SST_Settings->SetTab(1));
        EXPECT_EQ(window.SST_Settings->Tab(), 0);

        // One picture name a tab, by index. The port tab has none: it cannot be selected, so a
        // picture taken for it would show the tab before it.
        const char* shots[] = {"OptionsGeneral",         nullptr,      "OptionsColors",
                               "OptionsSynchronization", "OptionsSDP", "OptionsSDPAdvanced"};
        for (int i = 0; i < 6; ++i) {
            if (!shots[i]) continue;
            window.SST_Settings->SetTab(i);
            testsupport::saveArtifact(&window, QString::fromLatin1(shots[i]));
        }
        click(window.cmdCancel);
    });
}

// --- Steps labels ---

struct Steps
{
    // The first two are hexadecimal texts as the registry may hold them, and maxTry is the number
    // of tries. The label lists the tries from the highest value down, with "-" for a try that is
    // not made or cannot be computed.
    const char* minQoS;
    const char* rssiStep;
    const char* maxTry;
    const char* label;
};

// Adds the table row to the common fixture, so SetUp runs before each row as well.
class StepsLabelTest : public OptionsWindowTest, public ::testing::WithParamInterface<Steps>
{
};

TEST_P(StepsLabelTest, ShowsOneValueATry)
{
    const Steps& row = GetParam();
    // The same three values go under the F and the U names, so one row checks both labels. They
    // must be stored before open(), since the window reads them while loading.
    store("FMinQoS", QString::fromLatin1(row.minQoS), kSdp);
    store("FRssiStep", QString::fromLatin1(row.rssiStep), kSdp);
    store("FMaxTry", QString::fromLatin1(row.maxTry), kSdp);
    store("UMinQoS", QString::fromLatin1(row.minQoS), kSdp);
    store("URssiStep", QString::fromLatin1(row.rssiStep), kSdp);
    store("UMaxTry", QString::fromLatin1(row.maxTry), kSdp);
    open([&row](frmOptions& window) {
        EXPECT_EQ(window.lblFSteps->text(), QString::fromLatin1(row.label));
        EXPECT_EQ(window.lblUSteps->text(), QString::fromLatin1(row.label));
        click(window.cmdCancel);
    });
}

// Try n shows the minimum plus (3 - n) steps, whatever the number of tries. With 06 and 05 that is
// 6+10=0x10, 6+5=0x0B and 0x06; two tries drop the last. With 05, 01 and one try, 5+2 gives 0x07.
// The texts are hexadecimal: 1a and a are 26 and 10, giving 46=0x2E and 36=0x24. A quality of 21
// is past the last item, 20, so nothing can be computed.
INSTANTIATE_TEST_SUITE_P(Cases, StepsLabelTest,
                         ::testing::Values(Steps{"06", "05", "2", "Steps: 0x10 / 0x0B / -"},
                                           Steps{"06", "05", "3", "Steps: 0x10 / 0x0B / 0x06"},
                                           Steps{"20", "15", "3", "Steps: 0x4A / 0x35 / 0x20"},
                                           Steps{"05", "01", "1", "Steps: 0x07 / - / -"},
                                           // The start-up's decimal text is shown in the lists' form.
                                           Steps{"6", "5", "3", "Steps: 0x10 / 0x0B / 0x06"},
                                           Steps{"1a", "a", "2", "Steps: 0x2E / 0x24 / -"},
                                           // A stored value that is no item leaves its list empty.
                                           Steps{"06", "-5", "3", "Steps: - / - / -"},
                                           Steps{"21", "05", "3", "Steps: - / - / -"},
                                           Steps{"06", " 5", "3", "Steps: - / - / -"}));

// The values the start-up stores (decimal text) show in the boxes; the user then chooses with
// the keyboard, and OK stores the lists' two digits.
TEST_F(OptionsWindowTest, TheStartUpsValuesShowInTheBoxesAndAKeyedChoiceIsStored)
{
    frmParameters frm;
    vb::Err err;
    // Stands for a program start on these settings and has to come before the window opens. The
    // two assertions after it make sure that the one-digit forms "6" and "5" are really what the
    // window loads.
    ASSERT_TRUE(startupsettings::ReadAll(&frm, &err)) << err.description.toStdString();
    ASSERT_EQ(stored("FMinQoS", kSdp), QStringLiteral("6"));
    ASSERT_EQ(stored("FRssiStep", kSdp), QStringLiteral("5"));
    open([](frmOptions& window) {
        const QList<QPair<QComboBox*, const char*>> shown = {
            {window.cbxFMinQoS, "06"}, {window.cbxFMaxTry, "2"},      {window.cbxFRssiStep, "05"},
            {window.cbxUMinQoS, "06"}, {window.cbxUMaxTry, "2"},      {window.cbxURssiStep, "05"},
            {window.cbxMaxHop, "3"},   {window.cbxInitialLevel, "1"}, {window.cbxMaxRoutedDevices, "8"}};
        for (const auto& [list, text] : shown)
            EXPECT_EQ(list->currentText(), QLatin1String(text)) << list->objectName().toStdString();
        EXPECT_EQ(window.lblFSteps->text(), QStringLiteral("Steps: 0x10 / 0x0B / -"));
        // The list's tab must be in front before the list can take the keyboard focus.
        reveal(window.cbxFRssiStep);
        window.cbxFRssiStep->setFocus();
        QTest::keyClick(window.cbxFRssiStep, Qt::Key_Down);
        EXPECT_EQ(window.cbxFRssiStep->currentText(), QStringLiteral("06"));
        window.cbxUMinQoS->setFocus();
        // End jumps to the last item, "20", which is hexadecimal and so becomes 32 in the global
        // setting checked below.
        QTest::keyClick(window.cbxUMinQoS, Qt::Key_End);
        EXPECT_EQ(window.cbxUMinQoS->currentText(), QStringLiteral("20"));
        // The step went from 5 to 6, so the label is now 6+12=0x12 and 6+6=0x0C. It followed the
        // key press without OK, and the change to the U list left it alone.
        EXPECT_EQ(window.lblFSteps->text(), QStringLiteral("Steps: 0x12 / 0x0C / -"));
        EXPECT_TRUE(pressOK(window));
    });
    // OK replaced the "6" of the start-up by the list's "06", though this list was not touched.
    EXPECT_EQ(stored("FMinQoS", kSdp), QStringLiteral("06"));
    EXPECT_EQ(stored("FRssiStep", kSdp), QStringLiteral("06"));
    EXPECT_EQ(stored("UMinQoS", kSdp), QStringLiteral("20"));
    EXPECT_EQ(mdlFunctions::FRssiStep(), 6);
    EXPECT_EQ(mdlFunctions::UMinQoS(), 32);
}

// With no FMinQoS stored, loading selects 06, and the label already counts with it: 16, 11 and 6.
// The value is also written during loading, which is why it is in the registry although the window
// is cancelled.
TEST_F(OptionsWindowTest, AMissingFirstQualityIsSelectedWrittenAndCounted)
{
    store("FRssiStep", QStringLiteral("05"), kSdp);
    store("FMaxTry", QStringLiteral("3"), kSdp);
    open([](frmOptions& window) {
        EXPECT_EQ(window.cbxFMinQoS->currentText(), QStringLiteral("06"));
        EXPECT_EQ(window.lblFSteps->text(), QStringLiteral("Steps: 0x10 / 0x0B / 0x06"));
        click(window.cmdCancel);
    });
    EXPECT_EQ(stored("FMinQoS", kSdp), QStringLiteral("06"));
}

// --- SDP presets ---

TEST_F(OptionsWindowTest, TheStoredRoutingValuesChooseThePreset)
{
    // Hops, initial level and routed devices are matched together: 1, 2, 0 is the closed network
    // and 3, 1, 8 the open one. A preset locks its three lists.
    store("MaxHop", QStringLiteral("1"), kSdp);
    store("InitialLevel", QStringLiteral("2"), kSdp);
    store("MaxRoutedDevices", QStringLiteral("0"), kSdp);
    open([](frmOptions& window) {
        EXPECT_EQ(window.cbxSDPSettings->currentText(), QStringLiteral("Closed Network"));
        for (QComboBox* list : {window.cbxMaxHop, window.cbxInitialLevel, window.cbxMaxRoutedDevices})
            EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
        click(window.cmdCancel);
    });

    // One differing value is enough: 1, 2, 5 fits neither preset, so the window opens as
    // user-defined with the lists free.
    store("MaxRoutedDevices", QStringLiteral("5"), kSdp);
    open([](frmOptions& window) {
        EXPECT_EQ(window.cbxSDPSettings->currentText(), QStringLiteral("User-defined"));
        for (QComboBox* list : {window.cbxMaxHop, window.cbxInitialLevel, window.cbxMaxRoutedDevices})
            EXPECT_TRUE(list->isEnabled()) << list->objectName().toStdString();

        // Choosing a preset works the other way round: it fills the three lists with 3, 1, 8 and
        // locks them, and OK then stores those values.
        pick(window.cbxSDPSettings, QStringLiteral("Open Network"));
        EXPECT_EQ(window.cbxSDPSettings->currentText(), QStringLiteral("Open Network"));
        EXPECT_EQ(window.cbxMaxHop->currentText(), QStringLiteral("3"));
        EXPECT_EQ(window.cbxInitialLevel->currentText(), QStringLiteral("1"));
        EXPECT_EQ(window.cbxMaxRoutedDevices->currentText(), QStringLiteral("8"));
        for (QComboBox* list : {window.cbxMaxHop, window.cbxInitialLevel, window.cbxMaxRoutedDevices})
            EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
        EXPECT_TRUE(pressOK(window));
    });
    EXPECT_EQ(stored("MaxHop", kSdp), QStringLiteral("3"));
    EXPECT_EQ(stored("InitialLevel", kSdp), QStringLiteral("1"));
    EXPECT_EQ(stored("MaxRoutedDevices", kSdp), QStringLiteral("8"));
    EXPECT_EQ(mdlFunctions::MaxHop(), 3);
    EXPECT_EQ(mdlFunctions::InitialLevel(), 1);
    EXPECT_EQ(mdlFunctions::MaxRoutedDevices(), 8);
}

TEST_F(OptionsWindowTest, ChoosingUserDefinedKeepsTheValuesAndFreesTheLists)
{
    open([](frmOptions& window) {
        EXPECT_EQ(window.cbxSDPSettings->currentText(), QStringLiteral("Open Network"));
        // The values still equal the open network here, yet the explicit choice holds and the
        // lists become free.
        pick(window.cbxSDPSettings, QStringLiteral("User-defined"));
        EXPECT_TRUE(window.cbxMaxHop->isEnabled());
        pick(window.cbxMaxHop, QStringLiteral("2"));
        EXPECT_EQ(window.cbxSDPSettings->currentText(), QStringLiteral("User-defined"));
        // The next two states, 1/1/8 and 1/2/8, match no preset. The last pick completes 1/2/0, at
        // which point the window switches to the closed network and locks the lists by itself. The
        // order matters, because a locked list is no longer open to the user.
        pick(window.cbxMaxHop, QStringLiteral("1"));
        pick(window.cbxInitialLevel, QStringLiteral("2"));
        pick(window.cbxMaxRoutedDevices, QStringLiteral("0"));
        EXPECT_EQ(window.cbxSDPSettings->currentText(), QStringLiteral("Closed Network"));
        EXPECT_FALSE(window.cbxMaxHop->isEnabled());
        click(window.cmdCancel);
    });
}

// --- Values as loaded ---

TEST_F(OptionsWindowTest, LoadingShowsTheStoredValuesInTheirForms)
{
    // Texts that are not in the window's own form: a lower-case name, an encoding the list does
    // not show, a word for a flag, a digit for a word, and a number with a blank and a leading
    // zero.
    store("NumeroGSM", QStringLiteral("gprs"));
    store("EncodingExport", QStringLiteral("gb2312"));
    store("DisplayDecimalAdress", QStringLiteral("False"));
    store("VyxComLog", QStringLiteral("1"));
    store("VyxComNbRetry", QStringLiteral(" 07"));
    store("CriticalRSSIColor", QStringLiteral("255"));
    open([](frmOptions& window) {
        EXPECT_EQ(window.cmbGSM_NR_Type->currentText(), QStringLiteral("SMS"));
        EXPECT_EQ(window.cmbXML_Encoding->currentText(), QStringLiteral("ISO-8859-1"));
        EXPECT_FALSE(window.chkDisplayDecimalAddress->isChecked());
        EXPECT_EQ(window.txtVyxComLog->text(), QStringLiteral("True"));
        EXPECT_EQ(window.txtVyxComNbRetry->text(), QStringLiteral("7"));
        // The box shows 1 although port 3 is in use; loading writes that 3 to the registry without
        // showing it, as the check after Cancel confirms.
        EXPECT_EQ(window.txtVyxComCOMPort->text(), QStringLiteral("1"));
        EXPECT_EQ(frmOptions::SwatchColor(window.lblCriticalRSSIColor), 255u);
        EXPECT_EQ(frmOptions::SwatchColor(window.lblSelectedColor), 65535u);
        // Turning stored values into the shown forms, and writing some of them back, does not
        // count as a change by the user.
        EXPECT_FALSE(window.Changed());
        click(window.cmdCancel);
    });
    // What loading wrote stays after Cancel.
    EXPECT_EQ(stored("NumeroGSM"), QStringLiteral("SMS"));
    // Loading treats entries differently: the GSM type and the address flag are written back in
    // the shown form, while the encoding, log flag and retry count keep their old text until OK.
    EXPECT_EQ(stored("DisplayDecimalAdress"), QStringLiteral("0"));
    EXPECT_EQ(stored("VyxComCOMPort"), QStringLiteral("3")) << "the port in use";
    EXPECT_EQ(stored("SelectedColor"), QStringLiteral("65535"));
    EXPECT_EQ(stored("EncodingExport"), QStringLiteral("gb2312")) << "nothing written at load";
    EXPECT_EQ(stored("VyxComLog"), QStringLiteral("1"));
    EXPECT_EQ(stored("VyxComNbRetry"), QStringLiteral(" 07"));
}

TEST_F(OptionsWindowTest, OkWritesEveryValueAndSetsTheGlobalSettings)
{
    store("NumeroGSM", QStringLiteral("GPRS"));
    store("EncodingExport", QStringLiteral("gb2312"));
    store("DisplayDecimalAdress", QStringLiteral("False"));
    store("VyxComLog", QStringLiteral("1"));
    store("FMinQoS", QStringLiteral("1A"), kSdp);
    open([](frmOptions& window) {
        EXPECT_EQ(window.cmbGSM_NR_Type->currentText(), QStringLiteral("GPRS"));
        // The stored "False" left this box unchecked, so the click checks it. Repeaters start as
        // true from SetUp, so the next click turns them off.
        click(window.chkDisplayDecimalAddress);
        click(window.chkUseRepeaters);
        click(window.chkSyncForce);
        type(window.txtSyncMinimumRSSIMasterToSlave, QStringLiteral("12"));
        type(window.txtSyncMinimumRSSISlaveToMaster, QStringLiteral("-3"));
        pick(window.cbxURssiStep, QStringLiteral("0A"));
        EXPECT_TRUE(window.Changed());
        // Must be in place before OK is pressed, as the message comes up during that click.
        testsupport::prompts().answerMsgBox(platform::vbOK); // the restart message
        EXPECT_TRUE(pressOK(window));
    });
    EXPECT_EQ(
        testsupport::prompts().messages(),
        QStringList{QStringLiteral("You must restart Orvalis Monitor in order to use the new settings.")});
    // One registry entry as it should read after OK: the exact text, not just an equal number.
    struct Expected
    {
        const char* name;
        const char* section;
        const char* value;
    };
    // Entries the driver never touched are listed too, since OK writes the whole window. Flags
    // come in two forms that must not be mixed up: "1" or "0" for the address, log file and
    // synchronization flags, "True" or "False" for the others. The port is the 1 from the box,
    // replacing the 3 written by loading, and the encoding that loading left alone is now
    // replaced.
    const Expected expected[] = {
        {"VyxComCOMPort", kSettings, "1"},
        {"VyxComNbRetry", kSettings, "4"},
        {"VyxComLog", kSettings, "True"},
        {"VyxComCallInterval", kSettings, "2000"},
        {"RSSISeuil", kSettings, "76"},
        {"CriticalRSSIColor", kSettings, "192"},
        {"CorrectRSSIColor", kSettings, "49152"},
        {"LowRSSIColor", kSettings, "33023"},
        {"SelectedColor", kSettings, "65535"},
        {"DisplayDecimalAdress", kSettings, "1"},
        {"NumeroGSM", kSettings, "GPRS"},
        {"RunWithLogFile", kSettings, "0"},
        {"EncodingExport", kSettings, "ISO-8859-1"},
        {"ForceSynchronization", kSync, "1"},
        {"MinRSSIMasterToSlave", kSync, "12"},
        {"MinRSSISlaveToMaster", kSync, "-3"},
        {"MaxHop", kSdp, "3"},
        {"InitialLevel", kSdp, "1"},
        {"MaxRoutedDevices", kSdp, "8"},
        {"FMinQoS", kSdp, "1A"},
        {"FMaxTry", kSdp, "2"},
        {"FRssiStep", kSdp, "05"},
        {"UMinQoS", kSdp, "06"},
        {"UMaxTry", kSdp, "2"},
        {"URssiStep", kSdp, "0A"},
        {"UseRepeaters", kSettings, "False"},
        {"DisplayZentors", kSettings, "False"},
    };
    for (const Expected& value : expected)
        EXPECT_EQ(stored(value.name, value.section), QString::fromLatin1(value.value)) << value.name;
    EXPECT_FALSE(mdlFunctions::UseRepeaters());
    EXPECT_TRUE(mdlFunctions::ForceSynchronization());
    EXPECT_EQ(mdlFunctions::MinRSSIMasterToSlave(), 12);
    EXPECT_EQ(mdlFunctions::MinRSSISlaveToMaster(), -3);
    // The SDP texts are read as hexadecimal, so "1A" is 26 and "0A" is 10, whereas the minimum
    // levels above are decimal.
    EXPECT_EQ(mdlFunctions::FMinQoS(), 26);
    EXPECT_EQ(mdlFunctions::URssiStep(), 10);

    // What OK stored opens the next start.
    frmParameters frm;
    vb::Err err;
    EXPECT_TRUE(startupsettings::ReadAll(&frm, &err)) << err.description.toStdString();
}

TEST_F(OptionsWindowTest, AColourChosenIsStoredAndACancelledPickStillAsksForARestart)
{
    open([](frmOptions& window) {
        // Colour answers are used up in order: the first click gets the new colour, the second a
        // cancelled dialog, whose 0 must not reach the swatch.
        testsupport::prompts().answerColor(0x00FF8000);
        testsupport::prompts().answerColor(0, false);
        testsupport::prompts().answerMsgBox(platform::vbOK);
        window.SST_Settings->SetTab(2);
        click(window.lblLowRSSIColor.at(0)); // the caption opens the dialog for its swatch
        EXPECT_EQ(frmOptions::SwatchColor(window.lblLowRSSIColor), 0x00FF8000u);
        // Index 1 is the other label of the pair, so both halves are shown to open the dialog.
        click(window.lblSelectedColor.at(1));
        EXPECT_EQ(frmOptions::SwatchColor(window.lblSelectedColor), 65535u);
        EXPECT_TRUE(pressOK(window));
    });
    // The registry holds the colour as decimal text, here 16744448.
    EXPECT_EQ(stored("LowRSSIColor"), QString::number(0x00FF8000));
    EXPECT_EQ(stored("SelectedColor"), QStringLiteral("65535"));
    EXPECT_EQ(
        testsupport::prompts().messages(),
        QStringList{QStringLiteral("You must restart Orvalis Monitor in order to use the new settings.")});
}

TEST_F(OptionsWindowTest, OnlyARestartSettingLeadsToTheRestartMessage)
{
    open([](frmOptions& window) {
        click(window.chkUseRepeaters);
        pick(window.cbxFMaxTry, QStringLiteral("3"));
        // Repeaters and the number of tries were both changed, yet Changed() stays false: it
        // reports settings that need a restart, not edits in general. No answer is prepared, since
        // no message is expected.
        EXPECT_FALSE(window.Changed());
        EXPECT_TRUE(pressOK(window));
    });
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
}

TEST_F(OptionsWindowTest, TheDebugWarningComesAtEveryOkWithTheLogBoxChecked)
{
    store("RunWithLogFile", QStringLiteral("1"));
    // The box is never clicked, so the warning depends on its state and not on a change. The
    // second opening loads what the first OK stored.
    for (int opening = 0; opening < 2; ++opening) {
        open([](frmOptions& window) {
            EXPECT_TRUE(window.chkRunWithLogFile->isChecked());
            testsupport::prompts().answerMsgBox(platform::vbOK);
            EXPECT_TRUE(pressOK(window));
        });
    }
    // Messages add up over both openings, so exactly two equal texts also rule out a restart
    // message.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList(2, QStringLiteral("Attention! Application will run in debug mode.")));
    EXPECT_EQ(stored("RunWithLogFile"), QStringLiteral("1"));
}

TEST_F(OptionsWindowTest, AnEmptiedMinimumLevelKeepsTheStoredValue)
{
    store("MinRSSIMasterToSlave", QStringLiteral("9"), kSync);
    // Registry and global start from the same 9, different from the 7 of SetUp, so a fall back to
    // that 7 would show in the checks.
    mdlFunctions::MinRSSIMasterToSlave = 9;
    open([](frmOptions& window) {
        EXPECT_EQ(window.txtSyncMinimumRSSIMasterToSlave->text(), QStringLiteral("9"));
        type(window.txtSyncMinimumRSSIMasterToSlave, QString());
        EXPECT_TRUE(pressOK(window));
    });
    EXPECT_EQ(stored("MinRSSIMasterToSlave", kSync), QStringLiteral("9"));
    EXPECT_EQ(mdlFunctions::MinRSSIMasterToSlave(), 9);
}

// A minimum level that is no 16-bit integer would stop every later start: OK refuses it.
class MinimumLevelTest : public OptionsWindowTest, public ::testing::WithParamInterface<const char*>
{
};

// The other level and the check box get valid changes first. They must stay unwritten too, which
// shows that OK checks the input before it stores anything.
TEST_P(MinimumLevelTest, IsRefusedAndNothingIsWritten)
{
    const QString typed = QString::fromLatin1(GetParam());
    store("MinRSSISlaveToMaster", QStringLiteral("7"), kSync);
    open([&typed](frmOptions& window) {
        click(window.chkSyncForce);
        type(window.txtSyncMinimumRSSIMasterToSlave, QStringLiteral("15"));
        type(window.txtSyncMinimumRSSISlaveToMaster, typed);
        testsupport::prompts().answerMsgBox(platform::vbOK);
        EXPECT_FALSE(pressOK(window)) << "the window closed";
        EXPECT_EQ(
            testsupport::prompts().messages(),
            QStringList{QStringLiteral("Please make sure that each parameter is specified correctly.")});
        // The refusal leaves the window open with the bad text in it, so it is closed by Cancel,
        // which does not check the text.
        click(window.cmdCancel);
    });
    // Not stored by this test: loading wrote the 7 from the global setting, and the typed 15 never
    // replaced it.
    EXPECT_EQ(stored("MinRSSIMasterToSlave", kSync), QStringLiteral("7"));
    EXPECT_EQ(stored("MinRSSISlaveToMaster", kSync), QStringLiteral("7"));
    EXPECT_EQ(stored("ForceSynchronization", kSync), QStringLiteral("0"));
    EXPECT_EQ(stored("MaxHop", kSdp), QStringLiteral("3")) << "written by the loading only";
    EXPECT_EQ(mdlFunctions::MinRSSIMasterToSlave(), 7);
    EXPECT_FALSE(mdlFunctions::ForceSynchronization());

    // The registry left behind must still be readable by a program start, which a stored bad level
    // would prevent.
    frmParameters frm;
    vb::Err err;
    EXPECT_TRUE(startupsettings::ReadAll(&frm, &err)) << err.description.toStdString();
}

// Each text fits the box's three characters, so it reaches OK uncut: letters, a sign without
// digits, a digit followed by a letter, and a lone symbol.
INSTANTIATE_TEST_SUITE_P(Texts, MinimumLevelTest, ::testing::Values("ab", "-", "1x", "&"));

TEST_F(OptionsWindowTest, TheMinimumLevelBoxesTakeThreeCharacters)
{
    open([](frmOptions& window) {
        // The box drops the keys after the third, and what remains, 999, fits a 16-bit integer, so
        // OK accepts it.
        type(window.txtSyncMinimumRSSIMasterToSlave, QStringLiteral("99999"));
        EXPECT_EQ(window.txtSyncMinimumRSSIMasterToSlave->text(), QStringLiteral("999"));
        EXPECT_TRUE(pressOK(window));
    });
    EXPECT_EQ(stored("MinRSSIMasterToSlave", kSync), QStringLiteral("999"));
    EXPECT_EQ(mdlFunctions::MinRSSIMasterToSlave(), 999);
}

TEST_F(OptionsWindowTest, EscCancelsAndWritesNothingMore)
{
    open([](frmOptions& window) {
        click(window.chkSyncForce);
        type(window.txtSyncMinimumRSSIMasterToSlave, QStringLiteral("20"));
        // The key goes to the window itself, not to the box that was typed into. The "0" and "7"
        // found afterwards are what loading wrote, not the edits.
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(stored("ForceSynchronization", kSync), QStringLiteral("0"));
    EXPECT_EQ(stored("MinRSSIMasterToSlave", kSync), QStringLiteral("7"));
    EXPECT_FALSE(mdlFunctions::ForceSynchronization());
}

} // namespace
