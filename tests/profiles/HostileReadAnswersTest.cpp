// What a refused read answer leaves behind in the temperature editor: the stored alarm status,
// and no Set of what was not read. (Every read of every editor against hostile answers is in
// EditorReadsHostileTest.cpp.)
#include "SensorEditorsFixture.h"

#include "support/FakePromptService.h"

namespace profilestest {
namespace {

using HostileReadAnswers = SensorEditorTest;

TEST_F(HostileReadAnswers, AStatusWithoutFlagsKeepsTheStoredAlarmStatus)
{
    const auto module = Module(kColdRoom);
    ASSERT_TRUE(
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_ALARM_STATUS = 'kept' WHERE MFX_EQP_ID = ?"),
             {Param(adInteger, module->lngEquipementId)}));
    auto window = Open(kColdRoom);
    AnswerOnce(kColdRoom, QStringLiteral("<Status />"));
    Click(window->cmd_GET_APPLICATIVE_STATUS);
    ASSERT_EQ(ShownErrors(), QStringList{QStringLiteral("cmd_GET_APPLICATIVE_STATUS_Click: 20942")});
    Recordset rs = Query(QStringLiteral("SELECT MFX_ALARM_STATUS FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                         {Param(adInteger, module->lngEquipementId)});
    EXPECT_EQ(rs.Fields(0).toString(), QStringLiteral("kept"));
    // Nor through the profile itself.
    display.shown.clear();
    window->CaldenModule()->Profile()->UpdateDates(QStringLiteral("<Status />"),
                                                   window->CaldenModule()->ModuleFinal());
    EXPECT_EQ(display.records().size(), 1);
    rs = Query(QStringLiteral("SELECT MFX_ALARM_STATUS FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
               {Param(adInteger, module->lngEquipementId)});
    EXPECT_EQ(rs.Fields(0).toString(), QStringLiteral("kept"));
}

// A threshold refused is never sent back: the Set finds its boxes as they were, empty.
TEST_F(HostileReadAnswers, ASetAfterARefusedReadSendsNothingItDidNotRead)
{
    auto window = Open(kColdRoom);
    AnswerOnce(kColdRoom,
               QStringLiteral("<HighLevelSensor HighLevelSensor1='NaN' BeyondTimeHighLevelSensor1='3' "
                              "HighLevelSensor2='1e400' BeyondTimeHighLevelSensor2='3' "
                              "TimeBetweenMeasures='10' />"));
    Click(window->cmd_GET_HIGH_LEVEL_SENSOR);
    ASSERT_EQ(ShownErrors(), QStringList{QStringLiteral("cmd_GET_HIGH_LEVEL_SENSOR_Click: 20942")});
    scripted->requests.clear();
    testsupport::prompts().answerMsgBox(1);
    Click(window->cmd_SET_HIGH_LEVEL_SENSOR);
    EXPECT_TRUE(scripted->requests.isEmpty()) << Sent().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(testsupport::prompts().messages().size(), 1);
}

} // namespace
} // namespace profilestest
