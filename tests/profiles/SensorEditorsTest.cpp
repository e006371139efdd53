// The 0-5 V, 4-20 mA and tank-level editors as one table: their tabs and captions, every page
// round-tripped with the simulated module through the family's own driver, the requests the
// temperature editor would send for the same choices, and each tab as shown.
#include "SensorEditorsFixture.h"

#include "core/mdlResources.h"

#include <QGroupBox>
#include <QLineEdit>

namespace profilestest {
namespace {

using SensorEditors = SensorEditorTest;

// The tests work the editors as a user would and look at three places: the boxes, the values the
// simulated module holds, and the requests recorded in scripted. A page is proved by a Set, a
// change to its box and a Get, so that a value seen again must have come from the module. The
// recorded requests build up across clicks and are cleared by hand where a test counts them, so an
// added click that talks to the module changes the expected numbers. Captions and tabs are checked
// on newly opened windows.
TEST_F(SensorEditors, ThreeTabsNoCalibrationAndTheirCaptions)
{
    for (const EditorRow& row : EditorRows()) {
        auto window = OpenKind(row.kind, row.address);
        EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()),
                  QStringLiteral("profiles::") + QString::fromLatin1(row.window));
        ASSERT_EQ(window->SSTab1->count(), 3) << row.window;
        EXPECT_EQ(window->SSTab1->tabText(0), QStringLiteral("General"));
        EXPECT_EQ(window->SSTab1->tabText(1), QStringLiteral("Data logging"));
        EXPECT_EQ(window->SSTab1->tabText(2), QStringLiteral("Alarms"));
        EXPECT_EQ(window->windowTitle(), row.english);
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("cmd_Get_Number_LogLoops")), nullptr);
        // The member exists in the shared base but is null in these editors, so shared code has to
        // test it before use.
        EXPECT_EQ(window->fr_Gen_OpMod_SenDet, nullptr);
        EXPECT_EQ(window->chkSensorFault->Value(), Qt::PartiallyChecked);
        EXPECT_EQ(window->chkAlarmSensorFault->Value(), Qt::PartiallyChecked);
        // No length cuts what is typed: a Set refuses an over-long value by name.
        EXPECT_EQ(window->txt_HLS->maxLength(), QLineEdit().maxLength());
        const char* tabs[] = {"general", "datalogging", "alarms"};
        for (int tab = 0; tab < 3; ++tab) {
            window->SSTab1->setCurrentIndex(tab);
            EXPECT_TRUE(testsupport::saveArtifact(window.get(), QString::fromLatin1(row.window) +
                                                                    QLatin1Char('-') +
                                                                    QString::fromLatin1(tabs[tab])));
        }
    }
    // Changed only after the English captions were compared; the windows opened below then take
    // their titles in French.
    mdlResources::lngLanguageID = 1036;
    for (const EditorRow& row : EditorRows())
        EXPECT_EQ(OpenKind(row.kind, row.address)->windowTitle(), row.french) << row.window;
}

// Between Set and Get each page has a box altered or cleared, except the clock, where the year is
// compared with the test clock. The number of exchanges follows from the clicks: six pairs of Set
// and Get make 12, five single reads make 17, and the extended read adds two, for 19. Filling in
// the PC's time sends nothing. The pages share one window, so a box set early is still set later
// on.
TEST_F(SensorEditors, EveryPageRoundTripsThroughTheFamilysOwnDriver)
{
    for (const EditorRow& row : EditorRows()) {
        SCOPED_TRACE(row.window);
        auto window = OpenKind(row.kind, row.address);
        // Operating mode, with logging by time increments.
        Choose(window->Option2, 0);
        Choose(window->Option1, 1);
        Choose(window->Option5, 0);
        Choose(window->Option4, 1);
        Choose(window->Option3, 1);
        Click(window->cmd_SET_OPERATING_MODE);
        EXPECT_EQ(field->Held(row.address, QStringLiteral("OperationModes.DatalogMode")),
                  QStringLiteral("1"));
        // Moved away from what was sent, so that index 1 after the Get can only be the module's
        // answer.
        Choose(window->Option3, 0);
        Click(window->cmd_GET_OPERATING_MODE);
        EXPECT_EQ(Chosen(window->Option3), 1);
        // Application status.
        Choose(window->Option6, 0);
        // The box starts in its third state, and one click makes it Checked, which goes out as
        // SensorFault="True".
        window->chkSensorFault->click();
        Choose(window->Option8, 1);
        Choose(window->Option9, 0);
        Choose(window->Option12, 0);
        Click(window->cmd_SET_APPLICATIVE_STATUS);
        // Index 0 of an option pair goes out as False and index 1 as True: Option8 at 1 gives
        // HighLevelSensor="True", Option9 at 0 gives LowLevelSensor="False".
        EXPECT_EQ(
            scripted->requests.last().request,
            QStringLiteral("<Status BatteryLife=\"False\" SensorFault=\"True\" HighLevelSensor=\"True\" "
                           "LowLevelSensor=\"False\" ResetDetected=\"False\" />"));
        window->chkSensorFault->click();
        Choose(window->Option8, 0);
        Click(window->cmd_GET_APPLICATIVE_STATUS);
        EXPECT_EQ(window->chkSensorFault->Value(), Qt::Checked);
        EXPECT_EQ(Chosen(window->Option8), 1);
        // Clock: the PC's, then read back.
        Click(window->cmd_SetNowTime);
        // The button before this one only fills the boxes; this one sends what they hold, so the
        // two cannot change places.
        Click(window->cmd_SET_DATE);
        Click(window->cmd_GET_DATE);
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_Year->currentText(),
                  QString::number(testsupport::clock().Now().date().year()));
        EXPECT_FALSE(window->Gen_Dat_Tim_Last_Read->text().isEmpty());
        // Period.
        Pick(window->cbo_DTLG_Param_DBTS_Hour, QStringLiteral("06"));
        Pick(window->cbo_DTLG_Param_DBTS_Unit, QStringLiteral("5 min."));
        // The period is unit times coefficient: 13 times 5 minutes is 65 minutes, shown below as
        // 1H05 min. once the module has answered.
        Pick(window->cbo_DTLG_Param_DBTS_Coef, QStringLiteral("13"));
        Click(window->cmd_Set_Datalog_Period);
        Pick(window->cbo_DTLG_Param_DBTS_Coef, QStringLiteral("1"));
        Click(window->cmd_Get_Datalog_Period);
        EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QStringLiteral("1H05 min."));
        // Thresholds.
        Type(window->txt_HLS, QStringLiteral("4.5"));
        Type(window->txt_HLS_BeyondTime, QStringLiteral("7"));
        Type(window->txt_HLS_TimeBetweenMeasures, QStringLiteral("30"));
        Click(window->cmd_SET_HIGH_LEVEL_SENSOR);
        // 4.5 was typed because it suits all three families; a value above 5 would not do for the
        // 0-5 V editor, and one below 4 not for the 4-20 mA one.
        EXPECT_EQ(field->Held(row.address, QStringLiteral("HighLevelSensor.HighLevelSensor")),
                  QStringLiteral("4.5"));
        window->txt_HLS_BeyondTime->clear();
        Click(window->cmd_GET_HIGH_LEVEL_SENSOR);
        EXPECT_EQ(window->txt_HLS_BeyondTime->text(), QStringLiteral("7"));
        EXPECT_EQ(window->txt_HLS_TimeBetweenMeasures->text(), QStringLiteral("30"));
        // Alarm configuration: the route rule fills the unused repeaters with zero addresses.
        Choose(window->Option13, 0);
        Choose(window->Option14, 1);
        Choose(window->optEndBatLifAlarmActivated, 0);
        window->chkAlarmSensorFault->click();
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(1);
        // With one repeater chosen, only this address is typed. The second one comes back as zeros
        // below, although nobody entered it.
        Type(window->txt_Alarm_Alarm_Config_REP1, QStringLiteral("0A1B2C3D4E5F"));
        Type(window->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("00112233AABB"));
        Type(window->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("3"));
        Type(window->txt_Alarm_Alarm_Config_Delay_Between_Repetition, QStringLiteral("10"));
        Click(window->cmd_SET_ALARM_CONFIG);
        window->txt_Alarm_Alarm_Config_TARGET->clear();
        Click(window->cmd_GET_ALARM_CONFIG);
        EXPECT_EQ(window->txt_Alarm_Alarm_Config_TARGET->text(), QStringLiteral("00112233AABB"));
        EXPECT_EQ(window->txt_Alarm_Alarm_Config_REP2->text(), QStringLiteral("000000000000"));
        EXPECT_EQ(window->chkAlarmSensorFault->Value(), Qt::Checked);
        // Events, battery and log reads.
        Click(window->cmd_GET_LEVEL_OVERFLOW);
        Click(window->cmd_GetBatteryLifeCounter);
        Click(window->cmd_GetBatteryLifeDate);
        Click(window->cmd_Get_Datalog_Count);
        Click(window->cmd_GET_LOGGED_TEMPERATURE);
        // One click, two exchanges: the count of records is asked first, then the records
        // themselves.
        Click(window->cmd_Get_Extended_Datalog);
        EXPECT_FALSE(window->tbxDatalogResults->toPlainText().isEmpty());
        EXPECT_TRUE(ShownErrors().isEmpty()) << ShownErrors().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(testsupport::prompts().messages().isEmpty())
            << testsupport::prompts().messages().join(QLatin1Char(',')).toStdString();
        // Nineteen exchanges, every one to the family's driver.
        EXPECT_EQ(Drivers(), QStringList(19, QString::fromLatin1(row.driver)));
        // The next editor's drivers are compared as a whole list, so this one's exchanges must not
        // remain in it.
        scripted->requests.clear();
    }
}

// The same choices are made in four windows, the temperature editor first, and the requests are
// gathered in two lists. Equal texts in a list mean that the families share the format.
TEST_F(SensorEditors, TheModeAndThePeriodGoOutAsTheTemperatureEditorSendsThem)
{
    std::unique_ptr<profiles::ModuleProfileEditor> windows[] = {
        Open(kColdRoom), OpenKind(Kind::Presko05, kPressurePump), OpenKind(Kind::Presko420, kFlowProbe),
        OpenKind(Kind::Vasko, kTankHill)};
    // Runs in step with the windows above: each address must be that of the module its window was
    // opened on.
    const QString addresses[] = {kColdRoom, kPressurePump, kFlowProbe, kTankHill};
    QStringList modes, periods;
    for (int i = 0; i < 4; ++i) {
        auto& window = windows[i];
        ReadMode(window.get(), addresses[i], 1);
        Choose(window->Option2, 1);
        Choose(window->Option1, 1);
        Choose(window->Option5, 0);
        Choose(window->Option4, 1);
        Choose(window->Option3, 0);
        Click(window->cmd_SET_OPERATING_MODE);
        Pick(window->cbo_DTLG_Param_DBTS_Hour, QStringLiteral("06"));
        Pick(window->cbo_DTLG_Param_DBTS_Unit, QStringLiteral("15 min."));
        Pick(window->cbo_DTLG_Param_DBTS_Coef, QStringLiteral("4"));
        EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QStringLiteral("1H00 min."));
        Click(window->cmd_Set_Datalog_Period);
        // ReadMode forgets its own exchange, so exactly the mode and then the period remain. The
        // two lines below read them by position, which is why the test stops here on another
        // number.
        ASSERT_EQ(scripted->requests.size(), 2) << i;
        modes.append(scripted->requests.at(0).request);
        periods.append(scripted->requests.at(1).request);
        scripted->requests.clear();
    }
    // removeDuplicates returns how many entries it took out: 3 of 4 means the four texts were the
    // same.
    EXPECT_EQ(modes.removeDuplicates(), 3);
    EXPECT_EQ(periods.removeDuplicates(), 3);
    // With duplicates gone the first entry stands for the four editors. The 15 minute unit goes
    // out as 2, and the hour picked as 06 loses its leading zero.
    EXPECT_EQ(periods.first(), QStringLiteral("<DatalogPeriod DatalogStart=\"6\" Unit=\"2\" Coef=\"4\" />"));
    // The first and the last coefficient are taken; another text is refused.
    for (const char* coefficient : {"1", "63", "64"}) {
        windows[3]->cbo_DTLG_Param_DBTS_Coef->setEditText(QString::fromLatin1(coefficient));
        Click(windows[3]->cmd_Set_Datalog_Period);
    }
    // 1 and 63 are sent and 64 is not, which also accounts for the single prompt. The tank's
    // window still has its hour and unit from the loop.
    EXPECT_EQ(Sent().size(), 2);
    EXPECT_EQ(testsupport::prompts().messages().size(), 1);
}

// Both log reads are tried on a module with nothing logged, and each shows the same message, hence
// the text twice in the list.
TEST_F(SensorEditors, AModuleWithoutLoggedValuesSaysSo)
{
    auto window = OpenKind(Kind::Presko05, kSpareInput);
    Click(window->cmd_GET_LOGGED_TEMPERATURE);
    Click(window->cmd_Get_Extended_Datalog);
    const QString none = QStringLiteral("The end-point has no logged values!");
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({none, none}));
    // A count of zero does not end the extended read: it still asks for 0 records from 0. The list
    // is complete, so opening the window has sent nothing by itself.
    EXPECT_EQ(Sent(),
              QStringList({QStringLiteral("GetLoggedValues "), QStringLiteral("GetDatalogCount "),
                           QStringLiteral("GetExtendedDatalog <ExtendedDatalog NbRecord='0' Start='0' />")}));
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("\r\nno logged values")));
}

} // namespace
} // namespace profilestest
