// The SDP synchronization window in the running program, its events from the sample generator
// with the test's draws: a sample pairing registered on the demo database (Box Plaza stored under
// the sample's parent address), a parent not stored, a wait that runs out and a cancelled one.
#include "AppFixture.h"

#include "support/FakeApplicationEnd.h"
#include "support/FakeMemoryReload.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersTree.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/VbTimer.h"
#include "platform/ui/TreeView.h"
#include "sync/frmSynchronizationSDP.h"
#include "sync/mdlSDPSamples.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kParent = QStringLiteral("036407C0000A");
const QString kTerminal = QStringLiteral("0160000000FE");
// Draws that give no event, an error (ignored), a pairing.
constexpr double kNone = 0.0, kError = 0.7, kPairing = 0.4;

class SDPSampleWindow : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        frm = startOnDemoField([this] { MoreNetwork(); });
        ASSERT_NE(frm, nullptr);
        testsupport::prompts().clear();
        window = std::make_unique<frmSynchronizationSDP>();
    }
    void TearDown() override
    {
        mdlSDP::SetRandomDraw({});
        window.reset();
        apptest::AppFixture::TearDown();
    }
    // The box concentrator stored under the sample pairing's parent address.
    virtual void MoreNetwork()
    {
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral("UPDATE EQUIPEMENTS SET EQP_ADRESSE_RADIO = '%1' WHERE EQP_NOM = 'Box Plaza'")
                .arg(kParent),
            errors));
    }
    // The draws handed out in order, then none.
    static void Draws(const QList<double>& draws)
    {
        auto left = std::make_shared<QList<double>>(draws);
        mdlSDP::SetRandomDraw([left] { return left->isEmpty() ? kNone : left->takeFirst(); });
    }
    // The window shown for the device; drive acts while it is open. Returns the result.
    bool Display(const std::function<void(frmSynchronizationSDP&)>& drive)
    {
        bool result = true;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto& wait = static_cast<frmSynchronizationSDP&>(*window);
            wait.show();
            QApplication::processEvents();
            drive(wait);
            return 0;
        });
        window->Display(QStringLiteral("Meter"), kTerminal, result);
        return result;
    }
    static QString Color(const QLabel* label) { return label->palette().color(QPalette::WindowText).name(); }
    QString Scalar(const QString& sql) { return apptest::scalar(sql); }

    frmParameters* frm = nullptr;
    std::unique_ptr<frmSynchronizationSDP> window;
};

TEST_F(SDPSampleWindow, ASamplePairingRegistersTheDeviceUnderItsStoredParentWithThreeRelays)
{
    Draws({kNone, kError, kPairing});
    const bool result = Display([](frmSynchronizationSDP& wait) {
        EXPECT_EQ(wait.windowTitle(), QStringLiteral("Please wait for the SDP pairing..."));
        EXPECT_EQ(wait.lblCaption->text(), QStringLiteral("Meter(") + kTerminal + QStringLiteral(")"));
        EXPECT_EQ(wait.lblMessage->text(), mdlResources::GetResString(30201));
        EXPECT_EQ(wait.prgBar->maximum(), 6);
        for (int tick = 0; tick < 2; ++tick) {
            wait.tmrSDP->Tick();
            EXPECT_TRUE(wait.isVisible()) << "no event, then an error: still waiting";
            EXPECT_TRUE(wait.tmrSDP->Enabled());
        }
        wait.tmrSDP->Tick();
        EXPECT_FALSE(wait.isVisible()) << "unloaded once paired";
        EXPECT_FALSE(wait.tmrSDP->Enabled());
        EXPECT_FALSE(wait.tmrProgress->Enabled());
        EXPECT_EQ(wait.lblMessage->text(), mdlResources::GetResString(30202));
        EXPECT_EQ(Color(wait.lblMessage), QStringLiteral("#0000ff"));
        EXPECT_TRUE(wait.lblMessage->font().bold());
        testsupport::saveArtifact(&wait, QStringLiteral("frmSynchronizationSDPPaired"));
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(Scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM CHEMIN_REPETEUR H INNER JOIN CHEMIN_RESEAU R ON "
                         "R.CHR_ID = H.CRP_CHR_ID INNER JOIN EQUIPEMENTS E ON E.EQP_ID = R.CHR_MFX_EQP_ID "
                         "INNER JOIN EQUIPEMENTS P ON P.EQP_ID = R.CHR_CCR_EQP_ID WHERE "
                         "E.EQP_ADRESSE_RADIO = '%1' AND P.EQP_ADRESSE_RADIO = '%2'")
                         .arg(kTerminal, kParent)),
              QStringLiteral("3"));
    const QString id = Scalar(
        QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'").arg(kTerminal));
    ASSERT_FALSE(id.isEmpty());
    // The concentrator's branch is filled when its node is clicked.
    const QString parent =
        Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'").arg(kParent));
    const platform::TreeNode box =
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(parent.toInt()));
    ASSERT_TRUE(box);
    frmParametersTree::Of(frm)->treEquipements_NodeClick(box);
    frm->treEquipements->expandAll();
    EXPECT_TRUE(frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(id.toInt())))
        << "the model is reloaded and the tree shows the device";
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

TEST_F(SDPSampleWindow, WithoutAPairingTheWaitEndsAfterTheSixthProgressTick)
{
    Draws({});
    const bool result = Display([](frmSynchronizationSDP& wait) {
        for (int tick = 1; tick <= 5; ++tick) {
            wait.tmrSDP->Tick();
            wait.tmrProgress->Tick();
            EXPECT_EQ(wait.prgBar->value(), tick);
            EXPECT_TRUE(wait.isVisible()) << tick;
        }
        wait.tmrProgress->Tick();
        EXPECT_FALSE(wait.isVisible());
        EXPECT_FALSE(wait.tmrSDP->Enabled());
        EXPECT_FALSE(wait.tmrProgress->Enabled());
    });
    EXPECT_FALSE(result);
    EXPECT_TRUE(window->Failed());
}

TEST_F(SDPSampleWindow, ACancelledWaitAppliesNothingAndIsNoSuccess)
{
    Draws({});
    const QString before = Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS"));
    const bool result = Display([](frmSynchronizationSDP& wait) {
        wait.tmrSDP->Tick();
        QTest::mouseClick(wait.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(wait.isVisible());
        EXPECT_FALSE(wait.tmrSDP->Enabled());
        EXPECT_FALSE(wait.tmrProgress->Enabled());
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS")), before);
}

// The pairing is stored, but the model cannot be rebuilt: text 2017, then the program ends.
TEST_F(SDPSampleWindow, AFailedReloadEndsTheProgramAfterText2017)
{
    testsupport::FakeMemoryReload reload;
    reload.fail = true;
    testsupport::FakeApplicationEnd end;
    Draws({kPairing});
    const bool result = Display([](frmSynchronizationSDP& wait) {
        wait.tmrSDP->Tick();
        EXPECT_FALSE(wait.isVisible());
        EXPECT_EQ(wait.lblMessage->text(), mdlResources::GetResString(30203));
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(reload.clears, 1);
    EXPECT_EQ(end.ends, 1);
    ASSERT_EQ(display->descriptions().size(), 1);
    EXPECT_TRUE(display->descriptions().at(0).contains(mdlResources::GetResString(2017)))
        << display->descriptions().at(0).join("; ").toStdString();
}

// The demo database as it stands: no device under the sample's parent address.
class SDPSampleWindowWithoutParent : public SDPSampleWindow
{
protected:
    void MoreNetwork() override {}
};

TEST_F(SDPSampleWindowWithoutParent, APairingWhoseParentIsNotStoredShowsText2102AndFailsInRed)
{
    Draws({kPairing});
    const QString before = Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS"));
    const bool result = Display([](frmSynchronizationSDP& wait) {
        testsupport::prompts().answerMsgBox(platform::vbOK);
        wait.tmrSDP->Tick();
        EXPECT_EQ(
            testsupport::prompts().messages(),
            QStringList({mdlResources::GetResString(2102, {QStringLiteral("%PairingDevice%")}, {kParent})}));
        EXPECT_FALSE(wait.isVisible());
        EXPECT_EQ(wait.lblMessage->text(), mdlResources::GetResString(30203));
        EXPECT_EQ(Color(wait.lblMessage), QStringLiteral("#ff0000"));
        EXPECT_TRUE(wait.lblMessage->font().bold());
        testsupport::saveArtifact(&wait, QStringLiteral("frmSynchronizationSDPFailed"));
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS")), before);
    EXPECT_TRUE(
        mdlResources::GetResString(2102, {QStringLiteral("%PairingDevice%")}, {kParent}).contains(kParent));
}

} // namespace
