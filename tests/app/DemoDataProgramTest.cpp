// The demo field agrees with what the program stores and shows: a module clock set to a minute
// reads that minute back at once, and Encoder Park's pulse weights as its KEPL editor reads them
// are the 1 litre the demo network stores for its meters.
#include "ProfileEditorProgramFixture.h"

#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "platform/Clock.h"
#include "profiles/frmCQZProfile.h"
#include "profiles/frmRZQProfileKEPL.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kEncoderPark = QStringLiteral("00512A10000F");
constexpr int kTemperaturePanel = 4;
constexpr int kVoltagePanel = 2;
// The 0-5 V module whose input the field answers "No Sensor".
const QString kSpareInput = QStringLiteral("00372A100012");
// The demo network's meter of a KEPL pulse input: 1 in the litre's unit id.
constexpr int kLitre = 1000;

class DemoDataProgramTest : public apptest::ProfileEditorProgramTest
{
protected:
    // The module's editor opened from its view's Profile button; act runs while it is shown.
    void Open(int panel, const QString& address, const std::function<void(QWidget*)>& act)
    {
        DeviceView* view = PanelView(panel, address);
        ASSERT_NE(view, nullptr) << address.toStdString();
        bool opened = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = true;
            window->show();
            QApplication::processEvents();
            act(window);
            return 0;
        });
        view->ProfileButton()->click();
        EXPECT_TRUE(opened);
    }
    static void Retype(QComboBox* box, const QString& text)
    {
        box->setFocus();
        if (box->lineEdit()) box->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

// Set while the PC's clock stands 0.4 s before the minute, read 0.1 s later.
TEST_F(DemoDataProgramTest, AModuleClockSetToAMinuteReadsThatMinuteBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(PairMeter(kColdRoom, QStringLiteral("A"), QStringLiteral("Cold room-A")));
    const QDateTime beforeTheMinute(QDate(2026, 12, 18), QTime(4, 44, 59, 600));
    QString minute, hour;
    Open(kTemperaturePanel, kColdRoom, [&](QWidget* window) {
        auto* editor = qobject_cast<profiles::frmCQZProfile*>(window);
        ASSERT_NE(editor, nullptr);
        testsupport::clock().setNow(beforeTheMinute);
        QTest::mouseClick(editor->cmd_SetNowTime, Qt::LeftButton);
        Retype(editor->cbo_Gen_Dat_Tim_Min, QStringLiteral("45"));
        QTest::mouseClick(editor->cmd_SET_DATE, Qt::LeftButton);
        testsupport::clock().setNow(beforeTheMinute.addMSecs(100));
        QTest::mouseClick(editor->cmd_GET_DATE, Qt::LeftButton);
        hour = editor->cbo_Gen_Dat_Tim_Hour->currentText();
        minute = editor->cbo_Gen_Dat_Tim_Min->currentText();
    });
    EXPECT_EQ(hour.toInt(), 4);
    EXPECT_EQ(minute, QStringLiteral("45"));
    EXPECT_TRUE(display->shown.isEmpty());
}

// The read's question to store what the module holds, answered Yes: the meters keep 1 litre.
TEST_F(DemoDataProgramTest, EncoderParksPulseWeightsAreTheStoredLitre)
{
    ASSERT_TRUE(testsupport::installEditionFiles());
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    for (const char* input : {"A", "B"})
        ASSERT_TRUE(PairMeter(kEncoderPark, QLatin1String(input), QStringLiteral("Encoder Park ") + input, 1,
                              kLitre));
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_PROFILE = '01' WHERE MFX_EQP_ID IN "
                                    "(SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1')")
                         .arg(kEncoderPark)));
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbYes);
    Open(kPulseMeterPanel, kEncoderPark, [&](QWidget* window) {
        auto* editor = qobject_cast<frmRZQProfileKEPL*>(window);
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->cmd_GetPulseWeight, Qt::LeftButton);
    });
    EXPECT_EQ(
        apptest::scalar(
            QStringLiteral("SELECT GROUP_CONCAT(MTS_INDEX || ' ' || MTS_POIDS_IMPULSION || ' ' || "
                           "MTS_EUD_ID, ', ') FROM "
                           "(SELECT * FROM MATERIELS INNER JOIN EQUIPEMENTS ON MTS_MFX_EQP_ID = EQP_ID WHERE "
                           "EQP_ADRESSE_RADIO = '%1' ORDER BY MTS_INDEX)")
                .arg(kEncoderPark)),
        QStringLiteral("A 1.0 1000, B 1.0 1000"));
    EXPECT_TRUE(display->shown.isEmpty());
}

// The user's query of a module that read no sensor says so, and stays saying it: no time of a
// reading passes for a good one.
TEST_F(DemoDataProgramTest, AQueryOfAModuleWithNoSensorSaysSoAndStoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(PairMeter(kSpareInput, QStringLiteral("A"), QStringLiteral("Spare input-A")));
    DeviceView* view = PanelView(kVoltagePanel, kSpareInput);
    ASSERT_NE(view, nullptr);
    const auto stored = [] {
        return apptest::scalar(
                   QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS INNER JOIN EQUIPEMENTS "
                                  "ON LRS_ID_EQUIPEMENT = EQP_ID WHERE EQP_ADRESSE_RADIO = '%1'")
                       .arg(kSpareInput))
            .toInt();
    };
    const int before = stored();
    QTest::mouseClick(view->PollButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(view->GetStatus(), mdlResources::GetResString(20046));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(display->shown.isEmpty());
}

} // namespace
