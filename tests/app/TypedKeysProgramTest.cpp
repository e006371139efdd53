// The editable boxes of the temperature, sensor, tank, data-logger and plain pulse-meter editors
// as a user types into them: each editor opened from its module's Profile button, real keys typed
// into a box, then Enter, Tab or a click on the frame's Set button; what the module was sent (the
// request the results box shows) or the message the editor showed instead.
#include "ProfileEditorProgramFixture.h"

#include "support/FakePromptService.h"
#include "support/TestEnvironment.h"

#include "drivers/RadioField.h"
#include "platform/ui/TabbedDialog.h"
#include "profiles/ProfileEditorWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kRefused = QStringLiteral("Please make sure that each parameter is specified correctly.");

enum class Finish { Enter, Tab, Set };

// One box typed over: its name, the keys, how the user leaves it, and what the Set sends (a
// pattern the request matches) or, when empty, the refusal.
struct Row
{
    const char* box;
    const char* keys;
    Finish finish;
    const char* sent;
};

struct Frame
{
    const char* name;
    const char* read;                                 // pressed before each row, nullptr for none
    QList<std::pair<const char*, const char*>> typed; // typed before each row, Tab after each
    const char* set;
    QList<Row> rows;
};

// The clock frame, typed as 15 March 2010 14:30 before each row; the module's driver leaves the
// date it took day first in the request.
const Frame kClock = {"clock",
                      nullptr,
                      {{"cbo_Gen_Dat_Tim_Day", "15"},
                       {"cbo_Gen_Dat_Tim_Month", "March"},
                       {"cbo_Gen_Dat_Tim_Year", "2010"},
                       {"cbo_Gen_Dat_Tim_Hour", "14"},
                       {"cbo_Gen_Dat_Tim_Min", "30"}},
                      "cmd_SET_DATE",
                      {{"cbo_Gen_Dat_Tim_Day", "1", Finish::Tab, "Date='01/03/2010 14:30'"},
                       {"cbo_Gen_Dat_Tim_Day", "1", Finish::Enter, "Date='01/03/2010 14:30'"},
                       {"cbo_Gen_Dat_Tim_Day", "5", Finish::Set, "Date='05/03/2010 14:30'"},
                       {"cbo_Gen_Dat_Tim_Hour", "1", Finish::Tab, "Date='15/03/2010 01:30'"},
                       {"cbo_Gen_Dat_Tim_Min", "5", Finish::Tab, "Date='15/03/2010 14:05'"},
                       {"cbo_Gen_Dat_Tim_Min", "5", Finish::Enter, "Date='15/03/2010 14:05'"},
                       {"cbo_Gen_Dat_Tim_Year", "201", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Year", "2051", Finish::Enter, ""},
                       {"cbo_Gen_Dat_Tim_Day", "", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Day", "x", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Day", "32", Finish::Enter, ""},
                       {"cbo_Gen_Dat_Tim_Month", "march", Finish::Tab, ""}}};

// The plain pulse-meter editor's clock: the same rows, its lists without leading zeros and its
// driver leaving the date in the locale's short form.
const Frame kPulseMeterClock = [] {
    Frame frame = kClock;
    frame.name = "pulse-meter clock";
    const std::pair<const char*, const char*> forms[] = {
        {"Date='01/03/2010 14:30'", "Date='3/1/2010 14:30'"},
        {"Date='05/03/2010 14:30'", "Date='3/5/2010 14:30'"},
        {"Date='15/03/2010 01:30'", "Date='3/15/2010 1:30'"},
        {"Date='15/03/2010 14:05'", "Date='3/15/2010 14:5'"}};
    for (Row& row : frame.rows)
        for (const auto& [dayFirst, plain] : forms)
            if (qstrcmp(row.sent, dayFirst) == 0) row.sent = plain;
    return frame;
}();

// The periodic logging frame, read from the module (start 00, 15 min., coefficient 4) before
// each row.
const Frame kLogging = {"logging",
                        "cmd_Get_Datalog_Period",
                        {},
                        "cmd_Set_Datalog_Period",
                        {{"cbo_DTLG_Param_DBTS_Coef", "10", Finish::Set, "Coef=[\"']10[\"']"},
                         {"cbo_DTLG_Param_DBTS_Coef", "10", Finish::Enter, "Coef=[\"']10[\"']"},
                         {"cbo_DTLG_Param_DBTS_Coef", "63", Finish::Tab, "Coef=[\"']63[\"']"},
                         {"cbo_DTLG_Param_DBTS_Coef", "010", Finish::Enter, ""},
                         {"cbo_DTLG_Param_DBTS_Coef", "64", Finish::Enter, ""},
                         {"cbo_DTLG_Param_DBTS_Coef", "", Finish::Tab, ""},
                         {"cbo_DTLG_Param_DBTS_Coef", "a", Finish::Tab, ""},
                         {"cbo_DTLG_Param_DBTS_Hour", "06", Finish::Tab, "DatalogStart=[\"']6[\"']"},
                         {"cbo_DTLG_Param_DBTS_Hour", "6", Finish::Enter, ""},
                         {"cbo_DTLG_Param_DBTS_Hour", "24", Finish::Tab, ""},
                         {"cbo_DTLG_Param_DBTS_Unit", "30 min.", Finish::Enter, "Unit=[\"']3[\"']"},
                         {"cbo_DTLG_Param_DBTS_Unit", "30", Finish::Tab, ""}}};

// The alarm route's repeater count, read from the module (no repeater) before each row: a count
// that is no list item is sent as "0".
const Frame kRoute = {"route",
                      "cmd_GET_ALARM_CONFIG",
                      {},
                      "cmd_SET_ALARM_CONFIG",
                      {{"cbo_Alarm_Alarm_Config_Nb_Rep", "0", Finish::Tab, "AlarmsHops=[\"']0[\"']"},
                       {"cbo_Alarm_Alarm_Config_Nb_Rep", "5", Finish::Enter, "AlarmsHops=[\"']0[\"']"},
                       {"cbo_Alarm_Alarm_Config_Nb_Rep", "5", Finish::Tab, "AlarmsHops=[\"']0[\"']"},
                       {"cbo_Alarm_Alarm_Config_Nb_Rep", "x", Finish::Set, "AlarmsHops=[\"']0[\"']"},
                       {"cbo_Alarm_Alarm_Config_Nb_Rep", "", Finish::Enter, "AlarmsHops=[\"']0[\"']"}}};

struct EditorRow
{
    const char* address;
    int panel;
    QList<const Frame*> frames;
};

class TypedKeysProgramTest : public apptest::ProfileEditorProgramTest
{
protected:
    // The box's tab pages brought forward, as a user clicks them before typing.
    static void BringForward(QWidget* widget)
    {
        for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
            auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
            if (tabs) tabs->setCurrentWidget(page);
        }
        QApplication::processEvents();
    }

    static QPushButton* Button(QWidget* editor, const char* name)
    {
        auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    static void Click(QPushButton* button)
    {
        BringForward(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A click into the box, its text selected and deleted, the keys typed, then the key that
    // leaves it.
    static void Type(QWidget* editor, const char* name, const QString& keys, Finish finish)
    {
        auto* box = editor->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        ASSERT_NE(box->lineEdit(), nullptr) << name;
        BringForward(box);
        QLineEdit* field = box->lineEdit();
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, keys);
        if (finish == Finish::Enter) QTest::keyClick(field, Qt::Key_Return);
        if (finish == Finish::Tab) QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }

    void RunFrame(profiles::ProfileEditorWindow* editor, const Frame& frame)
    {
        for (const Row& row : frame.rows) {
            const std::string what = std::string(frame.name) + " " + row.box + " \"" + row.keys + "\" " +
                                     (row.finish == Finish::Enter ? "Enter"
                                      : row.finish == Finish::Tab ? "Tab"
                                                                  : "Set");
            if (frame.read) Click(Button(editor, frame.read));
            for (const auto& [box, keys] : frame.typed)
                Type(editor, box, QString::fromLatin1(keys), Finish::Tab);
            Type(editor, row.box, QString::fromLatin1(row.keys), row.finish);
            const int shown = int(testsupport::prompts().messages().size());
            const int before = int(editor->ResultsText().size());
            Click(Button(editor, frame.set));
            const QString added = editor->ResultsText().mid(before);
            const QStringList messages = testsupport::prompts().messages().mid(shown);
            if (*row.sent) {
                const QString sent = QString::fromLatin1(row.sent);
                EXPECT_TRUE(messages.isEmpty())
                    << what << ": " << messages.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(added.contains(QRegularExpression(sent))) << what << ": " << added.toStdString();
            } else {
                EXPECT_EQ(messages, QStringList({kRefused})) << what << ": " << added.toStdString();
                EXPECT_TRUE(added.isEmpty()) << what << ": " << added.toStdString();
            }
        }
    }
};

TEST_F(TypedKeysProgramTest, EveryEditableBoxSendsWhatWasTypedOrRefusesIt)
{
    const EditorRow editors[] = {{"00192A100002", 4, {&kClock, &kLogging, &kRoute}},
                                 {"00222A100003", 2, {&kClock, &kLogging, &kRoute}},
                                 {"00232A100004", 3, {&kClock, &kLogging, &kRoute}},
                                 {"003A2A100006", 5, {&kClock, &kLogging, &kRoute}},
                                 {"001E2A100005", 1, {&kClock, &kRoute}},
                                 {"00162A100001", 0, {&kPulseMeterClock}}};
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    std::shared_ptr<drivers::RadioField> field = drivers::RadioField::Instance();
    ASSERT_NE(field, nullptr);
    testsupport::prompts().setDefaultMsgBoxAnswer(1);
    for (const EditorRow& row : editors) {
        const QString address = QString::fromLatin1(row.address);
        ASSERT_TRUE(PairMeter(address, QStringLiteral("A"), address + QStringLiteral("-A")));
        // Logging by time increments, so that the Increment frame opens.
        if (row.frames.contains(&kLogging)) {
            ASSERT_TRUE(
                field->SetHeld(address, QStringLiteral("OperationModes.DatalogMode"), QStringLiteral("1")));
        }
    }
    for (const EditorRow& row : editors) {
        const QString address = QString::fromLatin1(row.address);
        DeviceView* view = PanelView(row.panel, address);
        ASSERT_NE(view, nullptr) << row.address;
        bool opened = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* editor = qobject_cast<profiles::ProfileEditorWindow*>(window);
            if (!editor) return 0;
            opened = true;
            editor->show();
            editor->activateWindow();
            QApplication::processEvents();
            if (auto* mode = editor->findChild<QPushButton*>(QStringLiteral("cmd_ActivateDatalogParams")))
                Click(mode);
            for (const Frame* frame : row.frames)
                RunFrame(editor, *frame);
            editor->hide();
            return 0;
        });
        view->ProfileButton()->click();
        EXPECT_TRUE(opened) << row.address;
        EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    }
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

} // namespace
