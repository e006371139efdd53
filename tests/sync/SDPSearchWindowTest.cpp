// The device search window on the demo field: what may be typed into the address, the refusals
// that send nothing, and a request taken or refused by the modem.
#include "support/FakePromptService.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "drivers/Modari.h"
#include "platform/PromptService.h"
#include "radio/clsLorvane.h"
#include "sync/frmSDPSearch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the device search window with key and mouse events against a simulated radio field. Type
// and Search act as the user, and Searches reads from the field's call log what reached the
// driver. An empty address or a greyed box is stopped in the window with a prompt; the other
// requests go to the driver, whose answer appears in the error label and decides whether the
// window closes.
const QString kSearchedColdRoom = QStringLiteral("00192A100002");

class SDPSearchWindow : public ::testing::Test
{
protected:
    // The order matters: the modem object is built on the field, the port gets its number before
    // it opens, and the call log is emptied after that so that tests see just their own calls.
    void SetUp() override
    {
        field = testsupport::installDemoField();
        CreateLorvane(field);
        bool opened = false;
        gLorvane().Port()->SetPortNumber(1);
        ASSERT_TRUE(gLorvane().Port()->OpenPort(19200, 8, 0, 1, 0, opened) && opened);
        field->ClearModemCalls();
        testsupport::prompts().clear();
        window.show();
        QApplication::processEvents();
    }
    void TearDown() override { ReleaseLorvane(); }

    // Each entry holds the arguments of one StartSDPSearch call, remote flag first and address
    // second; other modem calls are left out.
    QList<QVariantList> Searches() const
    {
        QList<QVariantList> sent;
        for (const auto& call : field->ModemCalls())
            if (call.operation == QLatin1String("StartSDPSearch")) sent.append(call.arguments);
        return sent;
    }
    void Type(const QString& keys)
    {
        // Without this, new digits would be added to the old text and run into the limit of
        // twelve.
        window.tbxAddress->clear();
        QTest::keyClicks(window.tbxAddress, keys);
    }
    void Search() { QTest::mouseClick(window.cmdSearch, Qt::LeftButton); }

    std::shared_ptr<drivers::RadioField> field;
    frmSDPSearch window;
};

TEST_F(SDPSearchWindow, OnlyTwelveHexadecimalDigitsGoIntoTheAddress)
{
    // The g, the dash and the blank are dropped, and f and 7 come after the twelfth digit, which
    // leaves 01A2b3C4d5E6 in its mixed case.
    Type(QStringLiteral("0g1A-2b 3C4d5E6f7"));
    EXPECT_EQ(window.tbxAddress->text(), QStringLiteral("01A2b3C4d5E6"));
    QTest::keyClick(window.tbxAddress, Qt::Key_Backspace);
    EXPECT_EQ(window.tbxAddress->text(), QStringLiteral("01A2b3C4d5E"));
    // The property gives what was written to it, not what was typed since.
    window.setDeviceAddress(kSearchedColdRoom);
    EXPECT_EQ(window.tbxAddress->text(), kSearchedColdRoom);
    Type(QStringLiteral("ABC"));
    EXPECT_EQ(window.DeviceAddress(), kSearchedColdRoom);
}

TEST_F(SDPSearchWindow, AnEmptyAddressOrAGreyedRemoteBoxIsRefusedWithoutADriverCall)
{
    const struct
    {
        const char* what;
        const char* address;
        // Each row breaks a single rule: the empty address comes with a checked box, the greyed
        // box with a full address.
        Qt::CheckState remote;
    } rows[] = {{"empty", "", Qt::Checked}, {"greyed", "00192A100002", Qt::PartiallyChecked}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Type(QLatin1String(row.address));
        window.cbxRemote->setCheckState(row.remote);
        // The answer has to be queued before the click, because the message box is called inside
        // it.
        testsupport::prompts().answerMsgBox(platform::vbOK);
        Search();
        EXPECT_EQ(
            testsupport::prompts().messages(),
            QStringList({QStringLiteral("Please make sure that each parameter is specified correctly.")}));
        testsupport::prompts().clear();
        EXPECT_TRUE(Searches().isEmpty());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.lblError->text().isEmpty());
    }
}

TEST_F(SDPSearchWindow, ATakenRequestClosesTheWindowAndItsResultFollowsAsAnEvent)
{
    Type(kSearchedColdRoom.toLower());
    // The click aims at the indicator near the left edge, since a check box reacts just on its
    // indicator and text, and the middle of a wide one may miss both.
    QTest::mouseClick(window.cbxRemote, Qt::LeftButton, {}, QPoint(6, window.cbxRemote->height() / 2));
    ASSERT_TRUE(window.cbxRemote->isChecked());
    testsupport::saveArtifact(&window, QStringLiteral("frmSDPSearch"));
    const qsizetype pending = field->PendingSDPEvents().size(); // the demo field's own
    Search();
    EXPECT_EQ(Searches(), QList<QVariantList>({{true, kSearchedColdRoom.toLower()}}))
        << "the address as typed";
    EXPECT_EQ(window.lblError->text(), QStringLiteral("Success"));
    EXPECT_FALSE(window.isVisible());
    // Success in the label means that the request was taken; the outcome comes separately, through
    // the SDP event queue.
    ASSERT_EQ(field->PendingSDPEvents().size(), pending + 1);
    EXPECT_EQ(field->PendingSDPEvents().last().name, QStringLiteral("Lorvane.SDPSearch"));
}

// A refusal stays on screen with the driver's reason, so that the user can read it.
TEST_F(SDPSearchWindow, ARefusedRequestShowsFailureAndTheDriversText)
{
    const struct
    {
        const char* what;
        const char* address;
        bool remote;
        const char* error;
    } rows[] = {{"a short address, passed as typed", "00192a10", true, "invalid radio address"},
                {"not remote", "00192A100002", false, "invalid parameter value : "}};
    const qsizetype pending = field->PendingSDPEvents().size();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both rows use the same field, so the log is cleared to leave one call for each
        // comparison.
        field->ClearModemCalls();
        // The window lets eight digits through; the driver is the one that refuses the length.
        Type(QLatin1String(row.address));
        window.cbxRemote->setChecked(row.remote);
        Search();
        EXPECT_EQ(Searches(), QList<QVariantList>({{row.remote, QLatin1String(row.address)}}));
        EXPECT_EQ(window.lblError->text(), QStringLiteral("Failure\r\n") + QLatin1String(row.error));
        EXPECT_TRUE(window.isVisible());
    }
    testsupport::saveArtifact(&window, QStringLiteral("frmSDPSearchRefused"));
    EXPECT_EQ(field->PendingSDPEvents().size(), pending) << "nothing queued";
}

} // namespace
