// Profile reads as a user makes them in the program: the editor opened from its module's Profile
// button on the demo network, a read button pressed, and what the field answers shown or refused.
#include "ProfileEditorProgramFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "profiles/frmCQZProfile.h"
#include "profiles/frmRZQProfileNBX2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr int kTemperaturePanel = 4;

using ProfileReadAnswersProgramTest = apptest::ProfileEditorProgramTest;

// Meter Harbour's four 1 L weights read back: the list refill is no choice of the user, so no
// "cannot be written" box appears and the boxes keep the module's codes.
TEST_F(ProfileReadAnswersProgramTest, TheNbx2PulseWeightReadOfMeterHarbourShowsNoFalseCodingBox)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(testsupport::installEditionFiles());
    for (const char* input : {"A", "B", "C", "D"})
        ASSERT_TRUE(PairMeter(kHarbour, QString::fromLatin1(input),
                              QStringLiteral("Harbour-") + QLatin1String(input), 1, 2003));
    DeviceView* view = PanelView(kPulseMeterPanel, kHarbour);
    ASSERT_NE(view, nullptr);

    QStringList messages, coefficients;
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* editor = qobject_cast<profiles::frmRZQProfileNBX2*>(window);
        if (!editor) return 0;
        testsupport::prompts().clear();
        editor->cmd_GET_PULSE_WEIGHT->click();
        messages = testsupport::prompts().messages();
        for (QComboBox* list : editor->cmbCoefPulse)
            coefficients.append(list->currentText());
        EXPECT_TRUE(testsupport::saveArtifact(editor, QStringLiteral("nbx2-pulse-weight-read")));
        return 0;
    });
    view->ProfileButton()->click();
    EXPECT_FALSE(messages.contains(mdlResources::GetResString(30235)))
        << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(coefficients, QStringList(4, QStringLiteral("1")));
}

// A threshold answer the field cannot hold: one error window naming the read, the boxes as they were
// and the module's stored row unchanged.
TEST_F(ProfileReadAnswersProgramTest, AThresholdAnswerThatCannotBeHeldIsOneErrorAndChangesNothing)
{
    // The field the program reaches, kept to tell a module what to answer next.
    field = testsupport::installDemoField();
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(PairMeter(kColdRoom, QStringLiteral("A"), QStringLiteral("Cold room-A")));
    DeviceView* view = PanelView(kTemperaturePanel, kColdRoom);
    ASSERT_NE(view, nullptr);
    const QString row =
        QStringLiteral("SELECT MFX_ALARM_STATUS || '/' || MFX_OP_MODE FROM MODULES_FINAUX "
                       "INNER JOIN EQUIPEMENTS ON EQP_ID = MFX_EQP_ID WHERE EQP_ADRESSE_RADIO = '") +
        kColdRoom + QLatin1Char('\'');
    const QString stored = apptest::scalar(row);

    QString shownBefore, shownAfter;
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* editor = qobject_cast<profiles::frmCQZProfile*>(window);
        if (!editor) return 0;
        shownBefore = editor->txt_HLS_Param.at(0)->text();
        display->shown.clear();
        EXPECT_TRUE(field->AnswerOnce(
            kColdRoom, QStringLiteral("<HighLevelSensor HighLevelSensor1='NaN' "
                                      "BeyondTimeHighLevelSensor1='3' HighLevelSensor2='12abc' "
                                      "BeyondTimeHighLevelSensor2='3' TimeBetweenMeasures='10' />")));
        editor->cmd_GET_HIGH_LEVEL_SENSOR->click();
        shownAfter = editor->txt_HLS_Param.at(0)->text();
        EXPECT_EQ(display->shown.size(), 1);
        EXPECT_EQ(display->records().value(0).procedure, QStringLiteral("cmd_GET_HIGH_LEVEL_SENSOR_Click"));
        display->shown.clear();
        EXPECT_TRUE(field->AnswerOnce(kColdRoom, QStringLiteral("<Status />")));
        editor->cmd_GET_APPLICATIVE_STATUS->click();
        EXPECT_EQ(display->records().value(0).procedure, QStringLiteral("cmd_GET_APPLICATIVE_STATUS_Click"));
        display->shown.clear();
        return 0;
    });
    view->ProfileButton()->click();
    EXPECT_EQ(shownAfter, shownBefore);
    EXPECT_EQ(apptest::scalar(row), stored);
}

} // namespace
