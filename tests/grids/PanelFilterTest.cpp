// The filter text shared by the six panels, typed as the user types it: each released key copies
// the box's text into all six, Enter or an apply button rebuilds the panels with the modules whose
// name, radio address or a meter reference contains it, in any letter case.
#include "DataManagementFixture.h"

#include "mainwindow/DataManagementFamilies.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

namespace gridtest {

namespace {

using namespace radiotest;

const QString kBoilerRoom = QStringLiteral("00062A100008");
const QString kFlowProbe = QStringLiteral("00232A100004");
const QString kLevelProbe = QStringLiteral("00362A100011");

// Works on seven modules: the six paired in SetUp and the level probe, which comes in with its
// meter. Each test puts a text in the boxes, applies it, then compares the boxes and the addresses
// that the panels still hold.
class Filter : public DataManagementTest
{
protected:
    void SetUp() override
    {
        DataManagementTest::SetUp();
        for (const QString& address : {kRivlo4, kRivlo2, kCalden, kBoilerRoom, kFlowProbe, kVasko})
            Pair(address);
        // The reference has a text of its own, so that a filter can find this module by its meter
        // and by nothing else.
        AddMeter(kLevelProbe, QStringLiteral("A"), true, QStringLiteral("Dock-Ref-77"));
        ASSERT_TRUE(SwitchToDataManagement());
    }
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (int panel = 0; panel < dmfamilies::kPanelCount; ++panel)
            texts.append(Box(dmfamilies::Panel(panel).filterBox)->text());
        return texts;
    }
    // The 6 has to equal kPanelCount: BoxTexts() returns one text a panel, and lists of different
    // lengths are never equal.
    static QStringList Six(const QString& text) { return QStringList(6, text); }
    // Every module shown, over the six panels.
    QStringList Shown() const
    {
        // Sorted because the panels give the addresses family by family; expected lists of several
        // modules go through Sorted() for the same reason.
        QStringList all;
        for (int panel = 0; panel < dmfamilies::kPanelCount; ++panel)
            all += Addresses(panel);
        all.sort();
        return all;
    }
    static QStringList Sorted(QStringList list)
    {
        list.sort();
        return list;
    }
};

TEST_F(Filter, TypingInOneBoxShowsTheTextInAllSixAndEnterRebuildsThePanels)
{
    QLineEdit* tank = Box("txtVQA_FilterPattern");
    tank->setFocus();
    QTest::keyClick(tank, Qt::Key_R);
    EXPECT_EQ(BoxTexts(), Six(QStringLiteral("r")));
    QTest::keyClick(tank, Qt::Key_O);
    EXPECT_EQ(BoxTexts(), Six(QStringLiteral("ro")));
    // All seven modules are still there although the boxes already hold "ro".
    EXPECT_EQ(Shown().size(), 7) << "nothing is applied before Enter";

    QTest::keyClick(tank, Qt::Key_Return);
    // The text may stand anywhere in the name: "ro" begins the second word of "Cold room" and lies
    // inside "probe".
    EXPECT_EQ(Addresses(kTemperature), (QStringList{kCalden, kBoilerRoom})) << "Cold room, Boiler room";
    EXPECT_EQ(Addresses(kSensor420), (QStringList{kFlowProbe, kLevelProbe})) << "Flow probe, Level probe";
    EXPECT_TRUE(Addresses(kPulse).isEmpty());
    EXPECT_TRUE(Addresses(kTank).isEmpty());
    EXPECT_TRUE(errorDisplay.shown.isEmpty());
}

TEST_F(Filter, EnterAppliesTheTextOfItsBoxAlsoWhenItWasPastedWithoutAKey)
{
    QLineEdit* logger = Box("txtDQO_FilterPattern");
    // setText sends no key event, so the six boxes are filled one by one to start from a common
    // older text.
    for (int panel = 0; panel < dmfamilies::kPanelCount; ++panel)
        Box(dmfamilies::Panel(panel).filterBox)->setText(QStringLiteral("ro"));
    logger->setText(QStringLiteral("PLANT")); // pasted with the mouse: no key event
    logger->setFocus();
    // Pressed without a release, so the copy into the other boxes has to come from Enter itself
    // and not from the released key.
    QTest::keyPress(logger, Qt::Key_Return);
    EXPECT_EQ(BoxTexts(), Six(QStringLiteral("PLANT")));
    EXPECT_EQ(Shown(), QStringList{kRivlo4}) << "Meter Plant, whatever the letter case";
}

// A paste from the box's menu releases no key: the six boxes still show the text that filters.
TEST_F(Filter, APasteWithTheMouseShowsTheTextInAllSixBoxes)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("church"));
    QLineEdit* pulse = Box("txtRZQ_FilterPattern");
    pulse->paste();
    EXPECT_EQ(BoxTexts(), Six(QStringLiteral("church")));
    // Enter is pressed in another box than the one pasted into, so the filter works with the
    // copied text.
    QLineEdit* temperature = Box("txtCQZ_FilterPattern");
    temperature->setFocus();
    QTest::keyClick(temperature, Qt::Key_Return);
    EXPECT_EQ(Shown(), QStringList{kRivlo2});
    EXPECT_EQ(BoxTexts(), Six(QStringLiteral("church")));
}

TEST_F(Filter, AnApplyButtonRebuildsTheSixPanelsWithItsBoxsText)
{
    // Only this box gets the text; the click has to carry it to the other five. The lower case
    // "ref-77" still finds "Dock-Ref-77".
    Box("txtPZ420_FilterPattern")->setText(QStringLiteral("ref-77"));
    Click("btnPZ420_RunFilterPattern");
    EXPECT_EQ(BoxTexts(), Six(QStringLiteral("ref-77")));
    EXPECT_EQ(Shown(), QStringList{kLevelProbe}) << "found by its meter's reference alone";
}

TEST_F(Filter, AnEmptyFilterShowsEveryPairedModuleWithAParent)
{
    Box("txtRZQ_FilterPattern")->setText(QStringLiteral("church"));
    Click("btnRZQ_RunFilterPattern");
    // Narrowed to one module first, so that the seven expected at the end cannot be left over from
    // the unfiltered panels.
    ASSERT_EQ(Shown(), QStringList{kRivlo2});
    QLineEdit* pulse = Box("txtRZQ_FilterPattern");
    pulse->clear();
    pulse->setFocus();
    QTest::keyClick(pulse, Qt::Key_Return);
    EXPECT_EQ(Shown(), Sorted({kRivlo4, kRivlo2, kCalden, kBoilerRoom, kFlowProbe, kVasko, kLevelProbe}));
}

TEST_F(Filter, AnAddressFilterMatchesPartOfTheRadioAddress)
{
    // Matches the last eight characters of 00062A100008, with a small "a" for the capital one.
    Box("txtCQZ_FilterPattern")->setText(QStringLiteral("2a100008"));
    Click("btnCQZ_RunFilterPattern");
    EXPECT_EQ(Shown(), QStringList{kBoilerRoom});
}

} // namespace

} // namespace gridtest
