// The SDP configuration in the running program on the demo field: a repeater clicked in the
// repeater list, "cmdSDP" opens the configuration window modally, and its OK writes the values
// into the field's device and the database.
#include "AppFixture.h"
#include "SDPConfigurationDriving.h"

#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/FieldSDPEvents.h"
#include "drivers/RadioField.h"
#include "mainwindow/frmParameters.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "radio/mdlVyxCom.h"
#include "sync/frmSDPConfiguration.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Address of the repeater listed as "Repeater Bridge". It keys both the database row and the
// values the field's device holds.
const QString kBridge = QStringLiteral("00563C000302");

// Starts the program on the demo field with the radio link open, and keeps an OK ready for any
// message box.
class SDPConfigurationProgram : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        // Pinned before the program starts, since the test compares whole message texts literally.
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the start-up would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        frm = startOnDemoField();
        ASSERT_NE(frm, nullptr);
        ASSERT_TRUE(mdlVyxCom::IsComOpen());
        // This default answers both message boxes of the form's OK. The clear that follows drops
        // what the start-up said, so the test can compare the complete message list.
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        testsupport::prompts().clear();
    }
    void TearDown() override
    {
        // Undone here because the prompt service is shared and the default would otherwise reach
        // the next test.
        testsupport::prompts().setDefaultMsgBoxAnswer(0);
        apptest::AppFixture::TearDown();
    }

    frmParameters* frm = nullptr;
};

TEST_F(SDPConfigurationProgram, AMarkedRepeatersOkWritesTheFieldDeviceAndTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(apptest::ShowRepeaters(*frm, QStringLiteral("Gateway North")));
    ASSERT_NO_FATAL_FAILURE(apptest::ClickRepeater(*frm, QStringLiteral("Repeater Bridge")));
    EXPECT_TRUE(apptest::PressSDP(*frm, [](frmSDPConfiguration& form) {
        // Never written: the defaults.
        EXPECT_EQ(form.tbxMaxRoutedDevices->text(), QStringLiteral("100"));
        testsupport::retype(form.tbxFMinQoS, QStringLiteral("-5"));
        testsupport::retype(form.tbxMaxHop, QStringLiteral("2"));
        testsupport::retype(form.tbxClassOfDevice, QStringLiteral("140000000000000007"));
        // On its round indicator: the rest of its width is no part of the button.
        QTest::mouseClick(form.obtRepeaterTMPRoot, Qt::LeftButton, {},
                          QPoint(8, form.obtRepeaterTMPRoot->height() / 2));
        EXPECT_TRUE(form.obtRepeaterTMPRoot->isChecked());
        QTest::mouseClick(form.cmdSetSDPInitialisation, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }));
    // Both messages are expected, in this order: the device is written first, then the database.
    EXPECT_EQ(testsupport::prompts().messages(),
              (QStringList{QStringLiteral("Values written to 1 device(s) memory!"),
                           QStringLiteral("Values saved in database!")}));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    // Joining the columns checks them in one query. A NULL in one of them would make the whole
    // text NULL and fail the comparison.
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT EQP_SDP_F_MIN_QoS || ' ' || EQP_SDP_MAX_HOP || ' ' || "
                                             "EQP_SDP_CLS_DEVICE || ' ' || EQP_SDP_INIT_SEARCH || ' ' || "
                                             "EQP_SDP_MAJ FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'")
                                  .arg(kBridge)),
              QStringLiteral("-5 2 140000000000000007 1 1"));
    // Reads the device's values back in the order of SDPParameterNames. The retyped -5, 2 and
    // class of device come back in the second, third and last places; 100 is the default seen in
    // the form before, written along with the edited values.
    QStringList kept;
    for (const QString& name : drivers::SDPParameterNames())
        kept.append(field->Held(kBridge, name));
    EXPECT_EQ(kept,
              (QStringList{"-1", "-5", "2", "3", "5", "1", "3", "2", "100", "720", "140000000000000007"}));
}

} // namespace
