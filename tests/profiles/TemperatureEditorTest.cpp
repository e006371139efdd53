/*
 * Checks the temperature editor as a window: what loading fills and leaves empty, its captions in
 * two languages, the tab strip, the results box, closing, and the modal opener. The window loads
 * when it is first given a module; a later module only rebinds the log page. Tests drive it
 * through its public widgets and then ask the fixture's recorders: Sent() for exchanges,
 * ShownErrors() for trapped errors and the prompts for messages and modal windows. Anything that
 * shapes the load, such as the language, must be set before Open. Several tests also save pictures
 * of the pages.
 */
#include "ProfilesFixture.h"

#include "core/mdlResources.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "profiles/ProfileEditors.h"
#include "profiles/TriStateCheckBox.h"
#include "support/FakeDeviceProfileEditors.h"
#include "views/uclLog.h"

#include <QGroupBox>
#include <QTest>
#include <QTextEdit>

namespace profilestest {
namespace {

using TemperatureEditor = EditorTest;

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

TEST_F(TemperatureEditor, EscapeAndTheCloseBoxBothDropTheModuleReader)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        // The test's own reference keeps the reader alive after the window drops it. Without it a
        // new empty reader could land at the same address and make the last comparison fail.
        const std::shared_ptr<clsCalden> reader = Reader(kColdRoom);
        auto window = Open(reader);
        // An unshown window is invisible from the start, so the check after closing would prove
        // nothing without this.
        window->show();
        ASSERT_EQ(window->Module(), reader);
        if (escape)
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            window->close();
        EXPECT_FALSE(window->isVisible());
        // The window holds no reader any more: asked for one, it makes an empty one.
        EXPECT_NE(window->Module(), reader);
    }
}

TEST_F(TemperatureEditor, TheLoadFillsEachListOnceAndLeavesEveryBoxEmpty)
{
    auto window = Open(kColdRoom);
    // The exact sizes catch a double fill, which would give 120 minutes. Minutes are padded to two
    // digits, while the coefficients further down are not: position 8 holds "9".
    const QStringList minutes = Items(window->cbo_Gen_Dat_Tim_Min);
    ASSERT_EQ(minutes.size(), 60);
    EXPECT_EQ(minutes.first(), QStringLiteral("00"));
    EXPECT_EQ(minutes.at(9), QStringLiteral("09"));
    EXPECT_EQ(minutes.last(), QStringLiteral("59"));
    EXPECT_EQ(Items(window->cbo_DTLG_Param_DOAM_Day).size(), 28);
    EXPECT_EQ(Items(window->cbo_DTLG_Param_DOAM_Day).last(), QStringLiteral("28"));
    EXPECT_EQ(Items(window->cbo_Gen_Dat_Tim_Day).last(), QStringLiteral("31"));
    EXPECT_EQ(Items(window->cbo_Alarm_Alarm_Config_Nb_Rep), QStringList({"0", "1", "2", "3"}));
    const QStringList coefficients = Items(window->cbo_DTLG_Param_DBTS_Coef);
    ASSERT_EQ(coefficients.size(), 63);
    EXPECT_EQ(coefficients.first(), QStringLiteral("1"));
    EXPECT_EQ(coefficients.at(8), QStringLiteral("9"));
    EXPECT_EQ(Items(window->cbo_Gen_Dat_Tim_Year).size(), 51);
    EXPECT_EQ(Items(window->cbo_Gen_Dat_Tim_DOW).first(), QStringLiteral("Monday"));
    EXPECT_EQ(Items(window->cbo_Gen_Dat_Tim_DOW).last(), QStringLiteral("Sunday"));
    EXPECT_EQ(Items(window->cbo_Gen_Dat_Tim_Month).first(), QStringLiteral("January"));
    EXPECT_EQ(Items(window->cbo_DTLG_Param_DBTS_Unit),
              QStringList({"1 min.", "5 min.", "15 min.", "30 min."}));
    // A combo box selects its first entry when it is filled from empty, so the load has to
    // deselect explicitly. Searching by type also covers boxes this test does not name.
    for (QComboBox* box : window->findChildren<QComboBox*>())
        EXPECT_TRUE(box->currentText().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(window->txt_GetBatteryLifeDate->text(), QStringLiteral("Date not initialized"));
    for (QGroupBox* frame :
         {window->fr_DTLG_Param_DBTS, window->fr_DTLG_Param_DOAW, window->fr_DTLG_Param_DOAM})
        EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(window->SSTab1->currentIndex(), 0);
    EXPECT_EQ(window->SSTab2->currentIndex(), 0);
    EXPECT_EQ(window->SSTab1->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(window->SSTab3->tabText(3), QStringLiteral("Battery alarm"));

    // Setting the module again only rebinds the log list.
    window->cbo_Gen_Dat_Tim_Day->setEditText(QStringLiteral("07"));
    // A second full load would show in three ways: the typed "07" would be lost, the day list
    // would grow to 62, and the title would name the cellar.
    auto other = Reader(kCellar);
    window->setCaldenModule(other);
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->currentText(), QStringLiteral("07"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->count(), 31);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cold room profile"));
    EXPECT_EQ(window->LogPage()->Module(), other);
    EXPECT_EQ(window->CaldenModule(), other);
    EXPECT_EQ(window->property("CaldenModule").value<QObject*>(), other.get());
}

// The name goes where the language's caption has the family word: in front in English, at the end
// in French. An empty name leaves the blank beside it standing, hence " profile".
TEST_F(TemperatureEditor, TheCaptionPutsTheModulesNameForTheFamilyWord)
{
    EXPECT_EQ(Open(kColdRoom)->windowTitle(), QStringLiteral("Cold room profile"));
    auto unnamed = std::make_shared<clsCalden>();
    unnamed->setAddress(kColdRoom);
    EXPECT_EQ(Open(unnamed)->windowTitle(), QStringLiteral(" profile"));
    mdlResources::lngLanguageID = 1036;
    auto french = Open(kColdRoom);
    EXPECT_EQ(french->windowTitle(), QStringLiteral("Profil de Cold room"));
    EXPECT_EQ(french->TabStrip()->TabCaption(1), mdlResources::GetResString(20710));
    french->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(testsupport::saveArtifact(french.get(), QStringLiteral("temperature-editor-general-fr")));
    french->SSTab1->setCurrentIndex(2);
    french->SSTab3->setCurrentIndex(1);
    EXPECT_TRUE(testsupport::saveArtifact(french.get(), QStringLiteral("temperature-editor-alarms-fr")));
    french->SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(testsupport::saveArtifact(french.get(), QStringLiteral("temperature-editor-calibration-fr")));
}

TEST_F(TemperatureEditor, WithoutAModuleTheWindowStaysUnloaded)
{
    profiles::frmCQZProfile window;
    // The loaded state, the lists and the title come first, because asking for the module creates
    // one. The title is still the bare resource number, which the load would have turned into
    // text.
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(window.cbo_Gen_Dat_Tim_Min->count(), 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("20805"));
    // Asked for its module, it makes an empty one.
    EXPECT_NE(window.CaldenModule(), nullptr);
    EXPECT_TRUE(window.CaldenModule()->address().isEmpty());
}

TEST_F(TemperatureEditor, TheTabStripBringsEachPageToTheFrontAndStaysVisible)
{
    auto window = Open(kColdRoom);
    window->show();
    const QPoint middle(window->width() / 2, window->height() / 2);
    const QPoint strip(10, 5);
    // childAt gives the innermost widget at the point, usually a control on the page, so being an
    // ancestor of it counts as being in front.
    auto front = [&](QWidget* page) {
        QWidget* at = window->childAt(middle);
        return at && (at == page || page->isAncestorOf(at));
    };
    EXPECT_TRUE(front(window->ProfilePage()));
    window->TabStrip()->SetSelectedItem(2);
    EXPECT_TRUE(front(window->LogPage()));
    // A page raised above the strip would be found at this point instead.
    EXPECT_TRUE(window->childAt(strip) == window->TabStrip());
    window->TabStrip()->SetSelectedItem(1);
    EXPECT_TRUE(front(window->ProfilePage()));
    EXPECT_TRUE(window->childAt(strip) == window->TabStrip());
}

TEST_F(TemperatureEditor, TheResultsBoxKeepsAllEarlierTextUntilCleared)
{
    auto window = Open(kColdRoom);
    for (int i = 0; i < 12; ++i)
        Click(window->cmd_GET_OPERATING_MODE);
    const QString answer =
        QStringLiteral("<OperationModes Reserve='False' DatalogLoop='False' DatalogMode='0' "
                       "HighLevelDetect='False' LowLevelDetect='False' CumulLevelDetect='False' />");
    QString expected;
    for (int i = 0; i < 12; ++i)
        expected += QStringLiteral("\r\n") + answer + QStringLiteral("\r\n");
    EXPECT_EQ(window->ResultsText(), expected);
    // The widget's plain text has its own line ends, so it is searched for one answer; the exact
    // comparison above uses ResultsText(), which keeps each \r\n.
    EXPECT_TRUE(window->Results()->toPlainText().contains(answer));
    Click(window->ClearResults());
    EXPECT_TRUE(window->ResultsText().isEmpty());
    EXPECT_TRUE(window->Results()->toPlainText().isEmpty());
}

TEST_F(TemperatureEditor, WithoutADriverAClickEndsInTheErrorTrap)
{
    // A holder whose port was never opened has no family drivers yet.
    CreateLorvane(link);
    auto window = Open(kColdRoom);
    // Each click is trapped under its own name, and the first error does not stop the second click
    // from running.
    Click(window->cmd_GET_OPERATING_MODE);
    Click(window->cmdGetSpecificParameter);
    EXPECT_EQ(ShownErrors(),
              QStringList({"cmd_GET_OPERATING_MODE_Click: 91", "cmdGetSpecificParameter_Click: 91"}));
    EXPECT_EQ(display.records().first().module, QStringLiteral("frmCQZProfile"));
    EXPECT_TRUE(window->ResultsText().isEmpty());
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(TemperatureEditor, TheOpenerShowsTheTemperatureEditorModallyAndKeepsItUntilTheNext)
{
    profiles::ProfileEditors editors;
    // Declared after the editors, so it is destroyed before the object it points to.
    testsupport::InstalledSeam<DeviceProfileEditors> installed{&editors};
    auto reader = Reader(kColdRoom);
    QString shownCaption;
    // The answer is queued before the opening call, because that call does not return until the
    // modal window is done. The callback is the only place where the window can be used while it
    // is shown.
    testsupport::prompts().answerModal([&](QWidget* window) {
        shownCaption = window->windowTitle();
        Click(static_cast<profiles::frmCQZProfile*>(window)->cmd_GET_OPERATING_MODE);
        return 0;
    });
    EXPECT_TRUE(OpenDeviceProfileEditor(ProfileEditorKind::Calden, reader, nullptr));
    EXPECT_EQ(shownCaption, QStringLiteral("Cold room profile"));
    // A QPointer turns null when its object is deleted. That is how the check after the second
    // opening knows that the first window is gone, and not merely hidden.
    QPointer<profiles::frmCQZProfile> first = editors.TemperatureEditor();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->CaldenModule(), reader);
    EXPECT_EQ(Sent(), QStringList({"GetOperatingMode "}));

    testsupport::prompts().answerModal([](QWidget*) { return 0; });
    EXPECT_TRUE(OpenDeviceProfileEditor(ProfileEditorKind::Calden, Reader(kCellar), nullptr));
    EXPECT_FALSE(first);
    ASSERT_TRUE(editors.TemperatureEditor());
    EXPECT_EQ(editors.TemperatureEditor()->windowTitle(), QStringLiteral("Cellar profile"));

    // A kind not built yet opens nothing.
    EXPECT_TRUE(OpenDeviceProfileEditor(ProfileEditorKind::Vasko, Reader(kColdRoom), nullptr));
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
}

// From the greyed state a click goes to checked, and further clicks alternate between checked and
// unchecked. A standard three-state check box would pass through the greyed state again.
TEST_F(TemperatureEditor, TheThreeStateBoxIsGreyedOnlyByTheProgram)
{
    profiles::TriStateCheckBox box(QStringLiteral("Sensor error"));
    box.setValue(Qt::PartiallyChecked);
    QList<Qt::CheckState> states;
    for (int i = 0; i < 4; ++i) {
        box.click();
        states.append(box.Value());
    }
    EXPECT_EQ(states, QList<Qt::CheckState>({Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
    box.setValue(Qt::PartiallyChecked);
    EXPECT_EQ(box.Value(), Qt::PartiallyChecked);
}

TEST_F(TemperatureEditor, EachTabAndTheLogPageAsShown)
{
    auto window = Open(kColdRoom);
    // The mode is read first so that the pictures show filled groups; the clock picture further
    // down needs its own read for the same reason.
    Click(window->cmd_GET_OPERATING_MODE);
    const char* const tabs[] = {"general", "datalogging", "alarms", "calibration"};
    for (int i = 0; i < 4; ++i) {
        window->SSTab1->setCurrentIndex(i);
        EXPECT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("temperature-editor-") +
                                                                QString::fromLatin1(tabs[i])));
    }
    window->SSTab1->setCurrentIndex(0);
    window->SSTab2->setCurrentIndex(1);
    EXPECT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("temperature-editor-status")));
    window->SSTab2->setCurrentIndex(2);
    Click(window->cmd_GET_DATE);
    EXPECT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("temperature-editor-clock")));
    window->TabStrip()->SetSelectedItem(2);
    EXPECT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("temperature-editor-log")));
}

} // namespace
} // namespace profilestest
