// The repeater-mode window opened from the repeater list against the demo field: Set sends the
// chosen mode straight to the repeater, whose type takes it, Close sends nothing, the window goes
// whatever the repeater answered, and it stays modeless, a second opening taking another repeater.
#include "DeviceWindowsFixture.h"

#include "dialogs/frmRepeaterMode.h"
#include "model/clsRepeteur.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "radio/clsLorvane.h"
#include "support/TestArtifacts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace dialogstest {
namespace {

const QString kTower = QStringLiteral("00613C000303"); // type 0x61, under Gateway South
const QString kSouth = QStringLiteral("Gateway South");
const QString kQuay = QStringLiteral("00653C2000B9"); // Loose Vocan made type 0x65, not in the field

class RepeaterModeOnField : public DeviceWindowsTest
{
protected:
    // The frames sent to the repeater, as "operation frame path".
    QStringList SentTo(const QString& address) const
    {
        QStringList sent;
        for (const auto& call : field->ModemCalls())
            if (call.arguments.size() >= 3 && call.arguments.at(0).toString() == address)
                sent.append(call.operation + QLatin1Char(' ') + call.arguments.at(1).toString() +
                            QLatin1Char(' ') + call.arguments.at(2).toString());
        return sent;
    }
    void SetUp() override
    {
        DeviceWindowsTest::SetUp();
        // One of the unassigned repeaters becomes one of type 0x65.
        Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_ADRESSE_RADIO = ? WHERE EQP_NOM = 'Loose Vocan'"),
             {Param(adChar, kQuay)});
        Repeater(QStringLiteral("Loose Vocan"))->setStrAdresseRadio(kQuay);
        field->ClearModemCalls();
    }
    // A click on the option's own label, where a user clicks.
    static void Choose(QRadioButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
    }
    void Press(frmRepeaterMode* window, QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Q_UNUSED(window);
    }
};

TEST_F(RepeaterModeOnField, SetUntouchedSends25mWAndTheRepeaterHoldsIt)
{
    frmRepeaterMode* window = OpenRepeaterMode(kSouth, QStringLiteral("Repeater Tower"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), Text(30144));
    EXPECT_EQ(window->lblRepeaterMode->text(), Text(30145));
    EXPECT_EQ(window->cmdOK->text(), Text(20748));
    EXPECT_EQ(window->cmdCancel->text(), Text(6009));
    EXPECT_TRUE(window->OptionRepeaterMode.at(0)->isChecked());
    EXPECT_EQ(window->OptionRepeaterMode.at(1)->text(), QStringLiteral("500 mW"));
    EXPECT_FALSE(window->isModal());
    ASSERT_TRUE(testsupport::saveArtifact(window, QStringLiteral("frmRepeaterMode")));
    Press(window, window->cmdOK);
    EXPECT_EQ(RepeaterModeWindow(), nullptr) << "gone";
    EXPECT_EQ(SentTo(kTower), QStringList({"RadioExchangeDirect 300102 "}));
    EXPECT_EQ(field->Held(kTower, QStringLiteral("TransmitMode")), QStringLiteral("02"));
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Boxes(), QStringList());
}

TEST_F(RepeaterModeOnField, FiveHundredMilliwattsSendsThreeAndCloseSendsNothing)
{
    frmRepeaterMode* window = OpenRepeaterMode(kSouth, QStringLiteral("Repeater Tower"));
    ASSERT_NE(window, nullptr);
    Choose(window->OptionRepeaterMode.at(1));
    EXPECT_TRUE(window->OptionRepeaterMode.at(1)->isChecked());
    Press(window, window->cmdOK);
    EXPECT_EQ(SentTo(kTower), QStringList({"RadioExchangeDirect 300103 "}));
    EXPECT_EQ(field->Held(kTower, QStringLiteral("TransmitMode")), QStringLiteral("03"));

    field->ClearModemCalls();
    window = OpenRepeaterMode(kSouth, QStringLiteral("Repeater Tower"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->OptionRepeaterMode.at(0)->isChecked()) << "a new window";
    Press(window, window->cmdCancel);
    EXPECT_EQ(RepeaterModeWindow(), nullptr);
    EXPECT_EQ(SentTo(kTower), QStringList());
    EXPECT_EQ(field->Held(kTower, QStringLiteral("TransmitMode")), QStringLiteral("03"));
}

TEST_F(RepeaterModeOnField, ASilentOrUnknownRepeaterLeavesNoMessageAndTheWindowGoes)
{
    ASSERT_TRUE(field->SetSilent(kTower, true));
    frmRepeaterMode* window = OpenRepeaterMode(kSouth, QStringLiteral("Repeater Tower"));
    ASSERT_NE(window, nullptr);
    Press(window, window->cmdOK);
    EXPECT_EQ(RepeaterModeWindow(), nullptr);
    EXPECT_EQ(SentTo(kTower).size(), 1);
    EXPECT_EQ(field->Held(kTower, QStringLiteral("TransmitMode")), QString());

    // A repeater the field does not know: the exchange times out.
    window = OpenRepeaterMode(kUnassigned, QStringLiteral("Loose Vocan"));
    ASSERT_NE(window, nullptr);
    Press(window, window->cmdOK);
    EXPECT_EQ(RepeaterModeWindow(), nullptr);
    EXPECT_EQ(SentTo(kQuay), QStringList({"RadioExchangeDirect 300102 "}));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(RepeaterModeOnField, TheMainWindowStaysUsableAndASecondOpeningTakesTheOtherRepeater)
{
    frmRepeaterMode* window = OpenRepeaterMode(kUnassigned, QStringLiteral("Loose Vocan"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Repeater()->strNom, QStringLiteral("Loose Vocan"));
    // The lists go on working while it is open.
    frmRepeaterMode* again = OpenRepeaterMode(kSouth, QStringLiteral("Repeater Tower"));
    EXPECT_EQ(again, window) << "the same window";
    EXPECT_EQ(window->Repeater()->strNom, QStringLiteral("Repeater Tower"));
    Press(window, window->cmdOK);
    EXPECT_EQ(SentTo(kTower), QStringList({"RadioExchangeDirect 300102 "}));
    EXPECT_EQ(SentTo(kQuay), QStringList());
}

} // namespace
} // namespace dialogstest
