// A first start on the demo network, in process and offscreen with the program's wiring: no error
// is shown, the tree and the data-management panels hold the field's devices, and the alarms the
// field holds from the start come from stored modules and show as alarm windows.
#include "AppFixture.h"

#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "app/demo/DemoNetwork.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsModuleFinal.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/VbTimer.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

constexpr qint32 kTextEvent = 20067;

class DemoFirstStartTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(testsupport::installEditionFiles());
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(demonetwork::WriteDemoNetwork(testsupport::clock().Now(), errors))
            << errors.GetString().toStdString();
        ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
        mdlDatabaseFunctions::ResetState();
    }
};

TEST_F(DemoFirstStartTest, ShowsNoErrorAndTheFieldsAlarmsAsAlarmWindows)
{
    installSeams();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr) << "the start-up ended";
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_EQ(mdlFunctions::Concentrateurs()->Count(), 4);
    EXPECT_EQ(mdlFunctions::AllModulesFinaux()->Count(), 22);
    QApplication::processEvents();
    testsupport::saveArtifact(frm, QStringLiteral("DemoFirstStart"));

    // the alarm timer hands out one pending alarm a tick, each shown in its alarm window
    ASSERT_TRUE(frm->tmrAlarme->Enabled());
    for (int tick = 0; tick < 10; ++tick) {
        testsupport::clock().advance(frm->tmrAlarme->Interval());
        QApplication::processEvents();
    }
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    QStringList alarms;
    for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown()) {
        EXPECT_EQ(prompt.title, mdlResources::GetResString(kTextEvent)) << prompt.text.toStdString();
        alarms.append(prompt.text);
    }
    ASSERT_EQ(alarms.size(), 4);
    // the four modules of the field's alarms, each stored
    for (const char* address : {"00052A100007", "00062A100008", "00302A100009", "00362A100011"}) {
        EXPECT_TRUE(alarms.join(QLatin1Char('\n')).contains(QLatin1String(address))) << address;
        bool stored = false;
        for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
            stored = stored || module->strAdresseRadio() == QLatin1String(address);
        EXPECT_TRUE(stored) << address;
    }
}

} // namespace
