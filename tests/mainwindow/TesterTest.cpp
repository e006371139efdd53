// The radio tester page driven as a user drives it: addresses and frames typed, the toolbar's
// buttons and the Enter key, the frame grid read back, its rows clicked, copied and saved to a log,
// with the PC modem's port opened on the demo radio field and the grids' own click handling.
#include "MainWindowFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/RadioFieldSupport.h"

#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "grids/mdlFunctionsGridDoubleClick.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "mainwindow/mdlTester.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"
#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"
#include "radio/clsLorvane.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace mainwindowtest {
namespace {

const QString kGateway = QStringLiteral("00143A000101");  // answers its mode frame
const QString kColdRoom = QStringLiteral("00192A100002"); // knows none of the gateway's frames
const QString kNowhere = QStringLiteral("00AA2B0C0D0E");  // no device of the field
// The answer repeats the frame with the top bit of its first byte set: 61 becomes E1.
const QString kModeFrame = QStringLiteral("6100FF8601");
const QString kModeAnswer = QStringLiteral("E100FF8601");
// This text and the next come from the driver and are listed in the grid like a received frame.
const QString kTimedOut = QStringLiteral("radio communication error");
const QString kNotImplemented = QStringLiteral("function not implemented E_NOTIMPL");
const QString kLengthText = QStringLiteral("Radio address should be 12 or 15 characters long");
const QString kHexInDecimalText =
    QStringLiteral("Hexadecimal characters are not allowed in a decimal address.");
const QString kSavedText = QStringLiteral("Tester log successfully saved");
const QString kNothingText = QStringLiteral("No results to save");
const QString kClearQuestion =
    QStringLiteral("This will clear all results. Do you want to save the log file first?");
// Descriptions and patterns alternate between the bars, three pairs in all.
const QString kFilter = QStringLiteral("Log (*.log)|*.log|Text (*.txt)|*.txt|All (*.*)|*.*");
// The test clock's start, as the en_US short date and long time show it.
const QString kDate = QStringLiteral("7/5/2009");
const QString kTime = QStringLiteral("8:03:09 AM");
// The same instant in French on this English system: the forms of France.
const QString kFrenchDate = QStringLiteral("05/07/2009");
const QString kFrenchTime = QStringLiteral("08:03:09");

// The grid columns of the tester's model: its selection column, then the frame's values.
constexpr int kIndexCol = 2;
constexpr int kDateCol = 3;
constexpr int kTimeCol = 4;
constexpr int kTypeCol = 5;
constexpr int kFrameCol = 6;

// The grid's double click as the program installs it; the tree's operations stay the fake's.
class GridClicks : public testsupport::FakeMainWindowOperations
{
public:
    // Puts this grid handler in the inherited table in place of the fake's. The body runs once
    // m_clicks is constructed, and m_clicks lives as long as this object.
    GridClicks() { table.grids = &m_clicks; }

private:
    // Overrides the double click alone; the other grid operations keep the fake's behaviour.
    class Clicks : public testsupport::FakeGridOperations
    {
    public:
        using FakeGridOperations::FakeGridOperations;
        bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors) override
        {
            return mdlFunctions::FlexGridDblClick(grid, errors);
        }
    };
    // Built on the inherited log, which exists by then because base classes are constructed before
    // members.
    Clicks m_clicks{log};
};

// A test starts with port 1 open on the demo field, no modem call on record, the tester page in
// front and an empty frame list. Errors go to errorWindow and message boxes to the prompts, where
// an expected box needs its answer queued before the click that opens it.
class Tester : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // InitTester restores the page once per run of the module, so the state has to be reset
        // before showTesterPage calls it.
        mdlTester::ResetState();
        MainWindowTest::SetUp();
        // The start-up's default selection colour.
        previousSelectedColor = mdlFunctions::SelectedColor();
        // The colour is shared by the whole process; TearDown puts the previous one back.
        mdlFunctions::SelectedColor = 65535;
        mdlFunctions::CreateGlobalCollections();
        colErreurs errors;
        // Fills the grid descriptions that InitFlexGrid lays the grid out from further down, so it
        // has to follow CreateGlobalCollections and precede the layout.
        ASSERT_TRUE(mdlCollectionsFunctions::InitFlexGridsCollections(*mdlFunctions::FlexGrids(), errors))
            << errors.GetString().toStdString();
        field = testsupport::installDemoField();
        ASSERT_TRUE(testsupport::installDriverConfigurations());
        CreateLorvane(field);
        QString message;
        ASSERT_TRUE(gLorvane().InitPort(1, message)) << message.toStdString();
        // Calls made while the port was opened are dropped, so that a test counts its own
        // exchanges from zero.
        field->ClearModemCalls();

        // A fatal failure inside a helper returns from that helper alone; the wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(SetUpControls());
        qint32 vertical = 5000, horizontal = 4000;
        ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), vertical, horizontal, errors))
            << errors.GetString().toStdString();
        ASSERT_TRUE(mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), frm->msgTester, errors))
            << errors.GetString().toStdString();
        ASSERT_NO_FATAL_FAILURE(ShowWithClientArea(9600, 7200));
        showTesterPage();
    }

    void TearDown() override
    {
        // A test may end with the popup menu open, as the right click test does.
        frm->mnuTester->hide();
        // The connections are closed while the driver object still exists; releasing it comes
        // after.
        gLorvane().CloseConnections();
        ReleaseLorvane();
        mdlFunctions::ReleaseGlobalCollections();
        MainWindowTest::TearDown();
        // Done after the window is torn down, so nothing the window does on its way out leaves
        // state for the next test.
        mdlTester::ResetState();
        mdlFunctions::SelectedColor = previousSelectedColor;
    }

    // The tester tab shown, as its activation shows it: the page alone, restored once.
    void showTesterPage()
    {
        // One page of the five stays visible, the tester's.
        for (QGroupBox* page : {frm->fraModeNetwork, frm->fraModeUpdate, frm->fraModeStatistics,
                                frm->fraDataManagement, frm->fraTester})
            page->setVisible(page == frm->fraTester);
        frm->fraTester->raise();
        frm->tabModeChoice->SetSelectedItem(5);
        // Qt gives the keyboard focus within the active window, and the tests depend on focus
        // changes.
        frm->activateWindow();
        // The first call after a ResetState restores the saved settings; a later one leaves the
        // boxes as they are.
        mdlTester::InitTester(*frm);
        QApplication::processEvents();
    }

    // --- What a user does ---
    static void type(QLineEdit* box, const QString& text)
    {
        // Taking the focus also makes the previous box lose it, so moving from the address box to
        // the frame box runs the address check as it does for a user.
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    void clickButton(const char* key)
    {
        // Looks the button up by its key and clicks its widget on the inner QToolBar. Where no
        // widget is found the action is triggered directly, so the button's handler runs either
        // way.
        platform::ToolbarButton* button = frm->tlbTester->Button(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        QWidget* widget = frm->tlbTester->findChild<QToolBar*>()
                              ? frm->tlbTester->findChild<QToolBar*>()->widgetForAction(button->Action())
                              : nullptr;
        if (widget)
            QTest::mouseClick(widget, Qt::LeftButton);
        else
            button->Action()->trigger();
        QApplication::processEvents();
    }
    // Address and frame typed, then the toolbar's send button.
    void send(const QString& address, const QString& frame)
    {
        // The boxes are emptied first because typed keys are added to the text already there.
        frm->txtTesterAddress->clear();
        frm->txtTesterCommand->clear();
        // The address goes through the key filter, and it is checked as soon as the frame box
        // takes the focus, before the button is clicked.
        type(frm->txtTesterAddress, address);
        type(frm->txtTesterCommand, frame);
        clickButton("tlbTesterNew");
    }
    void chooseSaveMethod(qint32 method)
    {
        // The keyboard's choice in the list is a click on the entry.
        frm->cmbTesterLog->setFocus();
        // The method has to be an entry of the list: findData gives -1 for others, a position the
        // arrow keys cannot reach.
        const int index = frm->cmbTesterLog->findData(method);
        // Moves one entry at a time towards the wanted index, down while the current one is
        // smaller and up otherwise.
        while (frm->cmbTesterLog->currentIndex() != index)
            QTest::keyClick(frm->cmbTesterLog,
                            frm->cmbTesterLog->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }

    // The pixel of a grid cell inside the viewport (its middle, or a fraction across).
    QPoint cellPoint(int row, int col) const
    {
        platform::FlexGrid* grid = frm->msgTester;
        // Both sums are in twips, and hidden columns and rows add nothing to them. The result is
        // measured from the viewport's corner, so it fits a grid that is not scrolled.
        int x = 0, y = 0;
        for (int c = 0; c < col; ++c)
            if (grid->ColIsVisible(c)) x += grid->ColWidth(c);
        for (int r = 0; r < row; ++r)
            if (grid->RowIsVisible(r)) y += grid->RowHeight(r);
        // Half the cell's own size leads to its middle. With columns of 300 and 600 twips, column
        // 1 gives 300 + 300 = 600 twips, or 40 pixels at 15 twips a pixel.
        return {twips::ToPixels(x + grid->ColWidth(col) / 2), twips::ToPixels(y + grid->RowHeight(row) / 2)};
    }
    QPoint belowTheRows() const
    {
        // Two row heights down from the middle of the last row. With rows of equal height this
        // lands one and a half rows below the end of the data.
        const QPoint last = cellPoint(frm->msgTester->Rows() - 1, kFrameCol);
        return last + QPoint(0, twips::ToPixels(frm->msgTester->RowHeight(0)) * 2);
    }
    // The pointer comes from beside the point: a move to where it already is reaches no widget.
    void mouseTo(QPoint at)
    {
        QWidget* viewport = frm->msgTester->viewport();
        QTest::mouseMove(viewport, at + QPoint(1, 1));
        QTest::mouseMove(viewport, at);
    }
    void clickGrid(Qt::MouseButton button, QPoint at)
    {
        // The pointer arrives before the button goes down, as with a real mouse, so the grid has
        // seen the move when it handles the press.
        mouseTo(at);
        QWidget* viewport = frm->msgTester->viewport();
        QTest::mousePress(viewport, button, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, button, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    // --- What is shown ---
    platform::FlexGrid* grid() const { return frm->msgTester; }
    // Leaves out the header and the filter row: a grid of 3 rows lists one frame.
    int frameRows() const { return grid()->Rows() - 2; }
    // Frames count from 1, and frame 1 stands in grid row 2 below the header (0) and the filter
    // row (1).
    QString cell(int frame, int col) const { return grid()->TextMatrix(frame + 1, col); }
    // A frame row's line of the log.
    QString line(int frame) const
    {
        // Built from the cells as shown, so comparing it with a file proves that the log agrees
        // with the grid. It does not prove the cells themselves, which tests check separately.
        return cell(frame, kDateCol) + QStringLiteral("; ") + cell(frame, kTimeCol) + QStringLiteral("; ") +
               cell(frame, kTypeCol) + QStringLiteral("; ") + cell(frame, kFrameCol) + QStringLiteral("\r\n");
    }
    // Both ends are included, so lines(1, 2) gives the first two frames.
    QString lines(int first, int last) const
    {
        QString text;
        for (int frame = first; frame <= last; ++frame)
            text += line(frame);
        return text;
    }
    static QString setting(const char* name)
    {
        // The fallback text tells a setting that was not saved from one saved empty.
        return mdlRegistryFunctions::GetSetting(QString::fromLatin1(name), QStringLiteral("Tester"),
                                                QStringLiteral("<none>"));
    }
    static QString decimalForm(const QString& address)
    {
        // The converter groups the digits with dashes and the box takes them without. 00143A000101
        // becomes 00020, 58 and 00000257, that is 000205800000257 with 15 digits. The check is an
        // EXPECT because a fatal assertion cannot be used in a function that returns a value.
        colErreurs errors;
        QString decimal;
        EXPECT_TRUE(mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, errors));
        return decimal.remove(QLatin1Char('-'));
    }
    static QString logText(const QString& path)
    {
        QString text;
        // The bytes are decoded from the ANSI code page, so accented letters compare equal to the
        // grid's text.
        EXPECT_TRUE(platform::readAnsiFile(path, text)) << path.toStdString();
        return text;
    }
    QString logPath(const char* name = "tester.log") const
    {
        return testsupport::tempDir() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    // The log box typed as a user does.
    void setLogPath(const QString& path)
    {
        // Typed rather than set, so the box's own handling of edits takes part.
        frm->txtTesterLog->clear();
        type(frm->txtTesterLog, path);
    }

    GridClicks clicks;
    testsupport::FakeErrorDisplay errorWindow;
    // Shared with the driver; the test keeps it to read the modem calls and to set the latency.
    std::shared_ptr<drivers::RadioField> field;
    quint32 previousSelectedColor = 0;
};

// Any length other than 12 or 15 gets the length text, even when the characters are wrong too.
// With 15 characters the address is read as decimal, and a letter or a blank among them gets the
// other text.
TEST_F(Tester, AnAddressThatIsNeither12Nor15CharactersLongIsRefusedWithItsMessage)
{
    struct Case
    {
        const char* what;
        const char* address;
        QString message;
    };
    const Case cases[] = {
        {"three characters", "abc", kLengthText},
        {"eleven", "00143A00010", kLengthText},
        {"thirteen digits", "1234567890123", kLengthText},
        {"fifteen with a letter", "0001234567890AB", kHexInDecimalText},
        {"fifteen with a blank", "00012345678 012", kHexInDecimalText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages of the previous case would otherwise be counted with this one's.
        testsupport::prompts().clear();
        // Put there to prove that a refused address also empties the model name.
        frm->txtTesterModuleName->setText(QStringLiteral("left over"));
        // A stored or pasted address reaches the box as it stands.
        frm->txtTesterAddress->setText(QString::fromLatin1(c.address));
        frm->txtTesterCommand->setText(kModeFrame);
        testsupport::prompts().answerMsgBox(platform::vbOK);
        clickButton("tlbTesterNew");
        ASSERT_EQ(testsupport::prompts().messages(), QStringList{c.message});
        EXPECT_EQ(testsupport::prompts().shown().at(0).style, platform::vbInformation);
        EXPECT_EQ(testsupport::prompts().shown().at(0).title, mdlMain::GetAppTitle());
        EXPECT_EQ(frm->txtTesterAddress->text(), QString::fromLatin1(c.address));
        EXPECT_TRUE(frm->txtTesterModuleName->text().isEmpty());
        EXPECT_EQ(frameRows(), 0);
        // The refusal comes before the radio: no frame went out and none was listed.
        EXPECT_TRUE(field->ModemCalls().isEmpty());
        // The pointer is back to its default shape although the send ended early.
        EXPECT_EQ(frm->MousePointer(), 0);
    }
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(Tester, ADecimalAddressBeyondTheAddressRangeIsRefusedWithARecord)
{
    // Five digits for two bytes and eight for three: the first, then the last group too large.
    for (const char* address : {"655360100000001", "000010116777216"}) {
        SCOPED_TRACE(address);
        errorWindow.shown.clear();
        frm->txtTesterAddress->setText(QString::fromLatin1(address));
        frm->txtTesterCommand->setText(kModeFrame);
        frm->txtTesterModuleName->setText(QStringLiteral("left over"));
        clickButton("tlbTesterNew");
        ASSERT_EQ(errorWindow.shown.size(), 1);
        ASSERT_EQ(errorWindow.shown.at(0).size(), 1);
        EXPECT_EQ(errorWindow.shown.at(0).at(0).description, QStringLiteral("Invalid radio address!"));
        EXPECT_EQ(errorWindow.shown.at(0).at(0).procedure, QStringLiteral("CheckRadioAddress"));
        // Here the refusal is a record in the error window, not a message box as for a wrong
        // length.
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
        EXPECT_EQ(frm->txtTesterAddress->text(), QString::fromLatin1(address));
        EXPECT_TRUE(frm->txtTesterModuleName->text().isEmpty());
        EXPECT_EQ(frameRows(), 0);
        EXPECT_TRUE(field->ModemCalls().isEmpty());
    }
    // The largest of each group is an address.
    send(QStringLiteral("655359916777215"), kModeFrame);
    // The groups are 65535, 99 and 16777215. The middle one has two digits, so it ends at 99,
    // which is 63 in hexadecimal, and not at FF.
    EXPECT_EQ(frm->txtTesterAddress->text(), QStringLiteral("FFFF63FFFFFF"));
    // An exchange that the field does not answer is listed as two rows as well, so the count
    // proves that the address was accepted.
    EXPECT_EQ(frameRows(), 2);
}

TEST_F(Tester, EachMethodSendsTheFrameAndListsTheAnswer)
{
    struct Case
    {
        int method;
        const char* operation;
        QVariantList arguments;
    };
    const Case cases[] = {
        {0, "RadioExchange", {kGateway, kModeFrame, QString(), 16000}},
        {1, "RadioExchangeEcho", {kGateway, kModeFrame, QString(), 16000, 0, true}},
    };
    // The list is not cleared between the cases: the first fills rows 1 and 2, the second rows 3
    // and 4.
    int frames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        frm->cmbTesterMethod->setCurrentIndex(c.method);
        field->ClearModemCalls();
        send(kGateway, kModeFrame);
        // Checked with an assertion because the next lines read the first call.
        ASSERT_EQ(field->ModemCalls().size(), 1);
        EXPECT_EQ(field->ModemCalls()[0].operation, QLatin1String(c.operation));
        EXPECT_EQ(field->ModemCalls()[0].arguments, c.arguments);
        ASSERT_EQ(frameRows(), frames + 2);
        // The values stand in column order from the index column on, hence the shift by kIndexCol
        // in the loop below.
        const QString sent[] = {QString::number(frames + 1), kDate, kTime, QStringLiteral("Sent"),
                                kModeFrame};
        const QString received[] = {QString::number(frames + 2), kDate, kTime, QStringLiteral("Received"),
                                    kModeAnswer};
        for (int col = kIndexCol; col <= kFrameCol; ++col) {
            EXPECT_EQ(cell(frames + 1, col), sent[col - kIndexCol]) << col;
            EXPECT_EQ(cell(frames + 2, col), received[col - kIndexCol]) << col;
        }
        // The selection column of a row that was not clicked is empty.
        EXPECT_TRUE(cell(frames + 1, 1).isEmpty());
        // Sending also stores the method, the address and the frame for the next showing of the
        // page.
        EXPECT_EQ(setting("Method"), QString::number(c.method));
        EXPECT_EQ(setting("Address"), kGateway);
        EXPECT_EQ(setting("Command"), kModeFrame);
        frames += 2;
    }
    EXPECT_EQ(frm->txtTesterModuleName->text(), mdlFunctions::GetModuleTypeName(kGateway));
    EXPECT_EQ(frm->MousePointer(), 0);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

// The conversion has to reach three places: the box, the call to the driver and the saved setting.
TEST_F(Tester, ADecimalAddressGoesOutAndStaysInItsHexadecimalForm)
{
    const QString decimal = decimalForm(kGateway);
    // Typed digits are taken up to 15, so a shorter or longer form would test something else.
    ASSERT_EQ(decimal.size(), 15);
    send(decimal, kModeFrame);
    EXPECT_EQ(frm->txtTesterAddress->text(), kGateway);
    EXPECT_EQ(frm->txtTesterModuleName->text(), mdlFunctions::GetModuleTypeName(kGateway));
    ASSERT_EQ(field->ModemCalls().size(), 1);
    EXPECT_EQ(field->ModemCalls()[0].arguments.at(0), kGateway);
    ASSERT_EQ(frameRows(), 2);
    EXPECT_EQ(cell(2, kFrameCol), kModeAnswer);
    EXPECT_EQ(setting("Address"), kGateway);
}

// A frame of blanks counts as empty once it is trimmed. Nothing is sent or listed, yet the address
// is checked and its model shown first.
TEST_F(Tester, AnEmptyFrameSendsAndListsNothing)
{
    frm->txtTesterAddress->setText(kGateway);
    for (const char* frame : {"", "   "}) {
        frm->txtTesterCommand->setText(QString::fromLatin1(frame));
        clickButton("tlbTesterNew");
        EXPECT_TRUE(frm->txtTesterCommand->text().isEmpty()) << "trimmed in place";
        EXPECT_EQ(frameRows(), 0);
        EXPECT_TRUE(field->ModemCalls().isEmpty());
    }
    // The address was accepted all the same.
    EXPECT_EQ(frm->txtTesterModuleName->text(), mdlFunctions::GetModuleTypeName(kGateway));
    // The fallback shows that the frame was not stored either.
    EXPECT_EQ(setting("Command"), QStringLiteral("<none>"));
}

TEST_F(Tester, AFailedExchangeListsTheSentRowThenTheDriversTextAsReceived)
{
    struct Case
    {
        const char* what;
        QString address;
        QString frame;
        QString text;
        // The milliseconds the exchange spends on the test clock. An unanswered address takes the
        // full 16000 passed to the driver as its time-out, while a refused frame takes none.
        qint64 waited;
    };
    const Case cases[] = {
        {"an address no device has", kNowhere, kModeFrame, kTimedOut, 16000},
        {"a frame the device does not know", kColdRoom, QStringLiteral("6100FF8601"), kNotImplemented, 0},
    };
    int frames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock's total goes on growing over the cases, so the wait is measured as a
        // difference.
        const qint64 before = testsupport::clock().sleptMilliseconds();
        send(c.address, c.frame);
        EXPECT_EQ(testsupport::clock().sleptMilliseconds() - before, c.waited);
        ASSERT_EQ(frameRows(), frames + 2);
        EXPECT_EQ(cell(frames + 1, kTypeCol), QStringLiteral("Sent"));
        EXPECT_EQ(cell(frames + 1, kFrameCol), c.frame);
        EXPECT_EQ(cell(frames + 2, kTypeCol), QStringLiteral("Received"));
        EXPECT_EQ(cell(frames + 2, kFrameCol), c.text);
        EXPECT_EQ(cell(frames + 2, kIndexCol), QString::number(frames + 2));
        frames += 2;
    }
    // The time-out passed on the clock between the first two rows.
    EXPECT_EQ(cell(1, kTimeCol), kTime);
    // 8:03:09 plus the 16 seconds of the time-out. The received row is stamped when the exchange
    // ends, not when it starts.
    EXPECT_EQ(cell(2, kTimeCol), QStringLiteral("8:03:25 AM"));
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << "a driver's text is an answer, not an error";
}

TEST_F(Tester, EnterInTheFrameBoxSendsLikeTheToolbarButton)
{
    type(frm->txtTesterAddress, kGateway);
    type(frm->txtTesterCommand, kModeFrame);
    QTest::keyClick(frm->txtTesterCommand, Qt::Key_Return);
    ASSERT_EQ(frameRows(), 2);
    EXPECT_EQ(cell(1, kFrameCol), kModeFrame);
    EXPECT_EQ(cell(2, kFrameCol), kModeAnswer);
    ASSERT_EQ(field->ModemCalls().size(), 1);
    EXPECT_EQ(field->ModemCalls()[0].operation, QStringLiteral("RadioExchange"));
    // The numeric keypad's Enter too.
    QTest::keyClick(frm->txtTesterCommand, Qt::Key_Enter);
    // The two rows of the first exchange stay, and the second adds two more.
    EXPECT_EQ(frameRows(), 4);
}

// Refused keys leave no trace and the case of the letters is kept: "6x1;0 0-FfgZ" comes out as
// "6100Ff". The address box also has a limit, 12 characters once it holds a letter and 15 while it
// holds digits alone.
TEST_F(Tester, TheBoxesTakeOnlyHexadecimalKeys)
{
    struct Case
    {
        const char* what;
        QLineEdit* box;
        const char* typed;
        const char* shown;
    };
    // The limit is judged on the text before the key. Twelve digits may still grow into a decimal
    // address, so the letter of the fourth case gets in as the thirteenth character.
    const Case cases[] = {
        {"letters beyond F and signs", frm->txtTesterCommand, "6x1;0 0-FfgZ", "6100Ff"},
        {"a letter stops the address at 12", frm->txtTesterAddress, "00143a0001015", "00143a000101"},
        {"digits go on to 15", frm->txtTesterAddress, "123456789012345678", "123456789012345"},
        {"a letter after 12 digits", frm->txtTesterAddress, "123456789012A", "123456789012A"},
        {"signs in the address", frm->txtTesterAddress, "00:14-3A 00", "00143A00"},
    };
    for (const Case& c : cases) {
        c.box->clear();
        type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown)) << c.what;
    }
    // Backspace always works, also on a full hexadecimal address.
    frm->txtTesterAddress->clear();
    type(frm->txtTesterAddress, QStringLiteral("00143A000101"));
    // The box holds 12 characters with a letter, where a further digit would be refused.
    QTest::keyClick(frm->txtTesterAddress, Qt::Key_Backspace);
    EXPECT_EQ(frm->txtTesterAddress->text(), QStringLiteral("00143A00010"));
    type(frm->txtTesterAddress, QStringLiteral("2"));
    EXPECT_EQ(frm->txtTesterAddress->text(), QStringLiteral("00143A000102"));
}

// The filter works in place: a refused key becomes 0 and an accepted one keeps its code. So 65 (A)
// stays 65 and 71 (G) becomes 0.
TEST_F(Tester, HexKeyFilterLetsHexadecimalDigitsBackspaceAnd127Through)
{
    const QString allowed = QStringLiteral("0123456789ABCDEFabcdef");
    // The range starts below zero and runs past 255, so codes that are no ASCII character are
    // tried too.
    for (int code = -1; code <= 300; ++code) {
        qint16 key = qint16(code);
        mdlTester::HexKeyFilter(key);
        // The bounds are tested before QChar is built, so negative and non-ASCII codes never reach
        // the list of digits.
        const bool passes =
            code == 8 || code == 127 || (code > 0 && code < 128 && allowed.contains(QChar(code)));
        EXPECT_EQ(key, passes ? qint16(code) : qint16(0)) << code;
    }
}

// The check made on leaving the box is silent. Five digits stay as typed with no model, a decimal
// address is replaced by its hexadecimal form, and a full address gets its model name.
TEST_F(Tester, LeavingTheAddressBoxChecksItWithoutMessages)
{
    struct Case
    {
        const char* what;
        QString typed;
        QString kept;
        QString model;
    };
    const Case cases[] = {
        {"five digits", QStringLiteral("12345"), QStringLiteral("12345"), QString()},
        {"the decimal form", decimalForm(kGateway), kGateway, mdlFunctions::GetModuleTypeName(kGateway)},
        {"twelve characters", kColdRoom, kColdRoom, mdlFunctions::GetModuleTypeName(kColdRoom)},
    };
    for (const Case& c : cases) {
        frm->txtTesterModuleName->setText(QStringLiteral("left over"));
        frm->txtTesterAddress->clear();
        type(frm->txtTesterAddress, c.typed);
        // Moving the focus away is what runs the check.
        frm->txtTesterCommand->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(frm->txtTesterAddress->text(), c.kept) << c.what;
        EXPECT_EQ(frm->txtTesterModuleName->text(), c.model) << c.what;
    }
    // An empty box is left alone.
    frm->txtTesterAddress->clear();
    frm->txtTesterAddress->setFocus();
    frm->txtTesterCommand->setFocus();
    // The name still belongs to the last case of the table, which shows that leaving an empty box
    // neither checks nor clears.
    EXPECT_EQ(frm->txtTesterModuleName->text(), mdlFunctions::GetModuleTypeName(kColdRoom));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(Tester, TheModelNameBoxFitsItsText)
{
    send(kGateway, kModeFrame);
    const float narrow = controlgeometry::Width(frm->txtTesterModuleName);
    const QFontMetricsF metrics(frm->font());
    const QString name = frm->txtTesterModuleName->text();
    ASSERT_FALSE(name.isEmpty());
    // The text's width in pixels times 15 twips, plus a margin of 200 twips: a text of 100 pixels
    // gives a box of 1700.
    EXPECT_FLOAT_EQ(narrow, float(metrics.horizontalAdvance(name) * 15) + 200);
    // Nothing but the text changes here, so the box must follow the text and not the sending of a
    // frame.
    frm->txtTesterModuleName->setText(name + name);
    EXPECT_GT(controlgeometry::Width(frm->txtTesterModuleName), narrow);
}

TEST_F(Tester, TheLogHasOneLineARowInTheAnsiCodePage)
{
    // 1036 is the Windows language id of French (France). It changes the texts, the dates and the
    // times of the rows listed from here on.
    UseLanguage(1036);
    send(kGateway, kModeFrame);
    send(kNowhere, kModeFrame);
    ASSERT_EQ(frameRows(), 4);
    EXPECT_EQ(cell(1, kTypeCol), QStringLiteral("Envoy\u00E9"));

    // No path yet: the save asks for one.
    const QString path = logPath();
    // The answers are queued in the order the questions come: the file first, then the message
    // about the saved log.
    testsupport::prompts().answerSaveFile(path);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    clickButton("tlbTesterLog");
    ASSERT_EQ(testsupport::prompts().fileRequests().size(), 1);
    const platform::FileDialogRequest& asked = testsupport::prompts().fileRequests().at(0);
    EXPECT_EQ(asked.filter, kFilter);
    EXPECT_EQ(asked.defaultExt, QStringLiteral("log"));
    EXPECT_TRUE(asked.fileName.isEmpty());
    EXPECT_EQ(frm->txtTesterLog->text(), path);
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Journal du testeur enregistr\u00E9 avec succ\u00E8s")});

    const QByteArray bytes = testsupport::readFile(path);
    EXPECT_EQ(cell(1, kTimeCol), kFrenchTime);
    // The accented letter has to be the single byte E9 in the file; in UTF-8 it would take two.
    // The expected line is therefore put together as bytes.
    const QByteArray first =
        (kFrenchDate + QStringLiteral("; ") + kFrenchTime + QStringLiteral("; Envoy")).toLatin1() + "\xE9; " +
        kModeFrame.toLatin1() + "\r\n";
    EXPECT_TRUE(bytes.startsWith(first)) << bytes.toStdString();
    // Four rows give four line ends, so the last line is closed too.
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_EQ(logText(path), lines(1, 4));
    // The path and the save method are stored once the log has been written.
    EXPECT_EQ(setting("Log File"), path);
    EXPECT_EQ(setting("Save Method"), QStringLiteral("0"));

    // The "..." button proposes the path in force.
    testsupport::prompts().answerSaveFile(QString());
    QTest::mouseClick(frm->cmdTesterLog, Qt::LeftButton);
    ASSERT_EQ(testsupport::prompts().fileRequests().size(), 2);
    EXPECT_EQ(testsupport::prompts().fileRequests().at(1).fileName, path);
    EXPECT_EQ(frm->txtTesterLog->text(), path) << "a cancelled dialog changes nothing";
}

// With append, a row that went to the file is marked off and is not written again. With overwrite,
// the file is replaced by all the rows, whether they were saved before or not.
TEST_F(Tester, AppendWritesEachRowOnceAndOverwriteRewritesThemAll)
{
    const QString path = logPath();
    setLogPath(QStringLiteral("  ") + path + QStringLiteral("  "));
    EXPECT_EQ(mdlTester::LogFilePath(), path) << "the blanks around the path are not kept";
    chooseSaveMethod(mdlTester::kAppend);
    EXPECT_EQ(mdlTester::SaveMethod(), mdlTester::kAppend);
    send(kGateway, kModeFrame);

    testsupport::prompts().answerMsgBox(platform::vbOK);
    clickButton("tlbTesterLog");
    // No row was added since the first save, so this one has nothing to write and says so.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    clickButton("tlbTesterLog");
    EXPECT_EQ(testsupport::prompts().messages(), (QStringList{kSavedText, kNothingText}));
    EXPECT_EQ(logText(path), lines(1, 2));
    EXPECT_EQ(setting("Save Method"), QStringLiteral("1"));

    // Only the rows added since go at the end.
    send(kNowhere, kModeFrame);
    testsupport::prompts().clear();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    clickButton("tlbTesterLog");
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kSavedText});
    // The first two rows appear once, followed by the two new ones; a second copy of the old rows
    // would make the text longer.
    EXPECT_EQ(logText(path), lines(1, 4));

    // Overwrite writes every row each time, the saved ones too.
    chooseSaveMethod(mdlTester::kOverwrite);
    // Saved twice, because a file that grew instead of being replaced would show at the second
    // round.
    for (int save = 0; save < 2; ++save) {
        testsupport::prompts().clear();
        testsupport::prompts().answerMsgBox(platform::vbOK);
        clickButton("tlbTesterLog");
        EXPECT_EQ(testsupport::prompts().messages(), QStringList{kSavedText});
        EXPECT_EQ(logText(path), lines(1, 4));
    }
    EXPECT_EQ(setting("Save Method"), QStringLiteral("0"));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

// A save that fails gives one error record and no message box, stores no setting and leaves the
// rows waiting for a later append.
TEST_F(Tester, ALogThatCannotBeWrittenIsReportedAndNothingIsSaved)
{
    struct Case
    {
        const char* what;
        QString path;
        qint32 number;
        QString description;
    };
    const QString missing = testsupport::tempDir() + QStringLiteral("/missing");
    const Case cases[] = {
        {"a missing folder", missing + QStringLiteral("/tester.log"), -2147219503,
         QStringLiteral("Path does not exist: ") + missing},
        {"a name without a folder", QStringLiteral("tester.log"), -2147219503,
         QStringLiteral("Path does not exist: ")},
        {"a device that takes nothing", QStringLiteral("/dev/full"), 75,
         QStringLiteral("Path/File access error")},
    };
    send(kGateway, kModeFrame);
    chooseSaveMethod(mdlTester::kAppend);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errorWindow.shown.clear();
        setLogPath(c.path);
        clickButton("tlbTesterLog");
        ASSERT_EQ(errorWindow.shown.size(), 1);
        ASSERT_EQ(errorWindow.shown.at(0).size(), 1);
        const testsupport::ShownError& record = errorWindow.shown.at(0).at(0);
        EXPECT_EQ(record.number, c.number);
        EXPECT_EQ(record.description, c.description);
        EXPECT_EQ(record.module, QStringLiteral("mdlTester"));
        EXPECT_EQ(record.procedure, QStringLiteral("SaveTesterLog"));
        // Path and method are stored after a successful save, so a path that failed does not come
        // back at the next start.
        EXPECT_EQ(setting("Log File"), QStringLiteral("<none>"));
        EXPECT_EQ(setting("Save Method"), QStringLiteral("<none>"));
        EXPECT_EQ(frm->MousePointer(), 0);
    }
    // A missing folder is reported and not created.
    EXPECT_FALSE(QDir(missing).exists());
    // The rows were not written anywhere: an append to a good file still takes them.
    setLogPath(logPath());
    testsupport::prompts().answerMsgBox(platform::vbOK);
    clickButton("tlbTesterLog");
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kSavedText});
    EXPECT_EQ(logText(logPath()), lines(1, 2));
}

TEST_F(Tester, ClearingAsksOnlyWhenThereAreRowsAndCancelKeepsThem)
{
    // An empty list is cleared without a question (an unexpected one fails the test).
    clickButton("tlbTesterClear");
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    // The header and the filter row stay in a cleared grid.
    EXPECT_EQ(grid()->Rows(), 2);

    send(kGateway, kModeFrame);
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    clickButton("tlbTesterClear");
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().at(0).text, kClearQuestion);
    EXPECT_EQ(testsupport::prompts().shown().at(0).style, platform::vbQuestion | platform::vbYesNoCancel);
    // Cancel leaves both rows of the exchange in the list.
    EXPECT_EQ(frameRows(), 2);

    // Yes saves first, then clears.
    setLogPath(logPath());
    testsupport::prompts().answerMsgBox(platform::vbYes);
    // The second answer is for the message that follows the save.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    clickButton("tlbTesterClear");
    EXPECT_EQ(frameRows(), 0);
    // Spelled out because the rows are gone from the grid and line() can no longer read them. Both
    // rows carry the same time, as the gateway's answer took none on the test clock.
    EXPECT_EQ(logText(logPath()), QString(QStringLiteral("%1; %2; Sent; %3\r\n%1; %2; Received; %4\r\n"))
                                      .arg(kDate, kTime, kModeFrame, kModeAnswer));

    // No clears without saving.
    send(kGateway, kModeFrame);
    testsupport::prompts().clear();
    testsupport::prompts().answerMsgBox(platform::vbNo);
    clickButton("tlbTesterClear");
    EXPECT_EQ(frameRows(), 0);
    // The question is the one message; a save would have added its own.
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kClearQuestion});
}

// Two exchanges are listed, saved and cleared, then three more follow. Their rows count from 1 to
// 6 and do not go on from 5.
TEST_F(Tester, NumberingStartsAgainAfterAClear)
{
    send(kGateway, kModeFrame);
    send(kGateway, kModeFrame);
    setLogPath(logPath());
    testsupport::prompts().answerMsgBox(platform::vbOK);
    clickButton("tlbTesterLog");
    testsupport::prompts().answerMsgBox(platform::vbNo);
    clickButton("tlbTesterClear");
    for (int i = 0; i < 3; ++i)
        send(kGateway, kModeFrame);
    ASSERT_EQ(frameRows(), 6);
    for (int frame = 1; frame <= 6; ++frame)
        EXPECT_EQ(cell(frame, kIndexCol), QString::number(frame));
}

// Counts the paints of a widget and what the grid held at the last one.
class PaintWatch : public QObject
{
public:
    // The filter sits on the viewport because that is where a scrolling widget receives its paint
    // events. The grid has to outlive this object, whose destructor takes the filter off again.
    PaintWatch(platform::FlexGrid* grid) : m_grid(grid) { grid->viewport()->installEventFilter(this); }
    ~PaintWatch() override { m_grid->viewport()->removeEventFilter(this); }

    // Stays -1 until the first paint after the watch was installed.
    int rowsAtLastPaint = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) rowsAtLastPaint = m_grid->Rows();
        // The event goes on to the viewport, so the grid is painted as usual.
        return false;
    }

private:
    platform::FlexGrid* m_grid;
};

// The test's clock, noting at each wait of the exchange what the grid held and had painted.
class ExchangeClock : public platform::ManualClock
{
public:
    // Keeps a reference to the watch, which therefore has to outlive this clock.
    explicit ExchangeClock(platform::FlexGrid* grid, const PaintWatch& paints)
        : m_grid(grid), m_paints(paints)
    {
    }
    // Notes the grid's state first and then lets the time pass, so the first entry tells what was
    // shown as the exchange began to wait.
    void Sleep(int milliseconds) override
    {
        rows.append(m_grid->Rows());
        paintedRows.append(m_paints.rowsAtLastPaint);
        ManualClock::Sleep(milliseconds);
    }

    // Filled together with paintedRows: the entries at the same position belong to the same wait.
    QList<int> rows;
    QList<int> paintedRows;

private:
    platform::FlexGrid* m_grid;
    const PaintWatch& m_paints;
};

TEST_F(Tester, TheSentRowIsListedAndPaintedBeforeTheExchange)
{
    PaintWatch paints(grid());
    ExchangeClock exchange(grid(), paints);
    // The field takes its time over the radio, on the clock.
    field->SetLatency(250);
    platform::setClock(&exchange);
    send(kGateway, kModeFrame);
    // The usual clock is put back before the assertions: a failed one leaves the test and destroys
    // the local clock while it would still be in use.
    platform::setClock(&testsupport::clock());
    field->SetLatency(0);

    ASSERT_FALSE(exchange.rows.isEmpty()) << "the exchange waited";
    // Header and filter rows, then the sent row alone.
    EXPECT_EQ(exchange.rows.first(), 3);
    // The number comes from a paint that really happened. A row added to the grid but not yet
    // drawn would leave it lower.
    EXPECT_EQ(exchange.paintedRows.first(), 3) << "the window showed the sent row while it waited";
    EXPECT_EQ(frameRows(), 2);
    EXPECT_EQ(cell(1, kTypeCol), QStringLiteral("Sent"));
}

// The start-up lays the grid out with an empty row, a reload after an import lays it out again
// over the frames listed: the frames listed next are numbered from 1, in the first row.
TEST_F(Tester, AGridLaidOutAnewListsItsNextFramesFromTheFirstRow)
{
    // With 0 the layout meets a grid without frames, with 4 a grid that has rows to drop.
    for (const int before : {0, 4}) {
        SCOPED_TRACE(before);
        for (int i = 0; i < before; ++i) {
            colErreurs errors;
            // Frames are listed directly here, without an exchange, as an alarm is.
            ASSERT_TRUE(mdlTester::DisplayFrame(grid(), kModeFrame, mdlTester::kAlarm, errors));
        }
        ASSERT_EQ(frameRows(), before);
        colErreurs errors;
        // The layout leaves one empty row under the filter row, and the first frame listed
        // afterwards has to take its place.
        ASSERT_TRUE(mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), grid(), errors))
            << errors.GetString().toStdString();
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(mdlTester::DisplayFrame(grid(), kModeAnswer, mdlTester::kAlarm, errors));
        ASSERT_EQ(frameRows(), 2) << "the layout's empty row is gone";
        EXPECT_EQ(cell(1, kIndexCol), QStringLiteral("1"));
        EXPECT_EQ(cell(2, kIndexCol), QStringLiteral("2"));
        EXPECT_EQ(cell(1, kTypeCol), QStringLiteral("Alarm"));
        // Two frames are listed, so the clear asks; No empties the list for the next round without
        // a file.
        testsupport::prompts().answerMsgBox(platform::vbNo);
        clickButton("tlbTesterClear");
    }
}

TEST_F(Tester, CopyingTakesTheSelectedRowsOrNothing)
{
    send(kGateway, kModeFrame);
    send(kNowhere, kModeFrame);
    // A known text shows whether a key touched the clipboard.
    testsupport::prompts().SetClipboardText(QStringLiteral("before"));
    grid()->setFocus();
    // Keys other than Ctrl+C change nothing.
    QTest::keyClick(grid(), Qt::Key_A);
    QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(testsupport::prompts().ClipboardText(), QStringLiteral("before"));
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    // Copying without a selection empties the clipboard instead of keeping the earlier text.
    EXPECT_EQ(testsupport::prompts().ClipboardText(), QString()) << "no row is selected";

    // Clicks on rows 2 and 4 select them.
    clickGrid(Qt::LeftButton, cellPoint(3, kFrameCol));
    clickGrid(Qt::LeftButton, cellPoint(5, kFrameCol));
    EXPECT_EQ(grid()->Col(), 2);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    // The lines are parted by CR LF and the last has none, hence the two characters chopped off.
    EXPECT_EQ(testsupport::prompts().ClipboardText(), line(2) + line(4).chopped(2));
    EXPECT_EQ(grid()->Row(), 5) << "left on the last row";

    // The menu's entries: the row under the pointer, and the selected rows.
    clickGrid(Qt::RightButton, cellPoint(4, kFrameCol));
    ASSERT_TRUE(frm->mnuTester->isVisible());
    frm->mnuTesterCopyCurrent->trigger();
    frm->mnuTester->hide();
    // The row under the pointer is copied whatever the selection.
    EXPECT_EQ(testsupport::prompts().ClipboardText(), line(3).chopped(2));
    frm->mnuTesterCopyAll->trigger();
    // The right click left the selection of frames 2 and 4 as it was.
    EXPECT_EQ(testsupport::prompts().ClipboardText(), line(2) + line(4).chopped(2));
}

// The menu's entries act on a frame row, so the header, the filter row and the space below the
// rows do not open it.
TEST_F(Tester, ARightClickOffTheDataRowsOpensNoMenu)
{
    send(kGateway, kModeFrame);
    const struct
    {
        const char* what;
        QPoint at;
    } places[] = {
        {"the header", cellPoint(0, kFrameCol)},
        {"the filter row", cellPoint(1, kFrameCol)},
        {"below the last row", belowTheRows()},
    };
    for (const auto& place : places) {
        clickGrid(Qt::RightButton, place.at);
        EXPECT_FALSE(frm->mnuTester->isVisible()) << place.what;
    }
    // Over a data row it opens, on the release of the button.
    const QPoint row = cellPoint(2, kFrameCol);
    // Press and release are sent apart here, because clickGrid would hide which of the two opens
    // the menu.
    mouseTo(row);
    QTest::mousePress(grid()->viewport(), Qt::RightButton, Qt::NoModifier, row);
    EXPECT_FALSE(frm->mnuTester->isVisible());
    QTest::mouseRelease(grid()->viewport(), Qt::RightButton, Qt::NoModifier, row);
    EXPECT_TRUE(frm->mnuTester->isVisible());
    // The right click also made the row the current one, which the entry for a single row relies
    // on.
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(Tester, ADoubleClickOnTheGridGivesTheFocusToTheFrameBox)
{
    send(kGateway, kModeFrame);
    // The focus starts in another box, so that finding it in the frame box proves a move.
    frm->txtTesterAddress->setFocus();
    const QPoint header = cellPoint(0, kFrameCol);
    mouseTo(header);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, header);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), frm->txtTesterCommand);
}

// The handlers' own failures are said with the list: a frame box that cannot take the focus after
// a double click, a text column the grid lacks after a click.
TEST_F(Tester, TheGridHandlersShowTheirOwnFailuresWithTheList)
{
    send(kGateway, kModeFrame);
    // A disabled widget cannot take the focus, which makes the handler's last step fail.
    frm->txtTesterCommand->setEnabled(false);
    const QPoint header = cellPoint(0, kFrameCol);
    mouseTo(header);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, header);
    QApplication::processEvents();
    ASSERT_EQ(errorWindow.shown.size(), 1);
    ASSERT_EQ(errorWindow.shown.at(0).size(), 1);
    EXPECT_EQ(errorWindow.shown.at(0).at(0).number, 5);
    EXPECT_EQ(errorWindow.shown.at(0).at(0).module, QStringLiteral("frmParameters"));
    EXPECT_EQ(errorWindow.shown.at(0).at(0).procedure, QStringLiteral("msgTester_DblClick"));
    EXPECT_NE(QApplication::focusWidget(), frm->txtTesterCommand);
    frm->txtTesterCommand->setEnabled(true);

    errorWindow.shown.clear();
    // The point is worked out while the grid still has its columns, and it lies in column 1, which
    // stays.
    const QPoint row = cellPoint(2, 1);
    // Columns 0 and 1 remain, so the handler for the click finds no frame column to read.
    ASSERT_TRUE(grid()->SetCols(2));
    clickGrid(Qt::LeftButton, row);
    ASSERT_EQ(errorWindow.shown.size(), 1);
    ASSERT_EQ(errorWindow.shown.at(0).size(), 1);
    EXPECT_EQ(errorWindow.shown.at(0).at(0).number, 381);
    EXPECT_EQ(errorWindow.shown.at(0).at(0).procedure, QStringLiteral("msgTester_MouseUp"));
}

// Listening is off at the start. The first click turns it on and the second off, and the picture
// and the tip change with it; the tip names what the next click does.
TEST_F(Tester, TheListenButtonShowsTheState)
{
    platform::ToolbarButton* button = frm->tlbTester->Button(QStringLiteral("tlbTesterListen"));
    ASSERT_NE(button, nullptr);
    const struct
    {
        bool listening;
        int image;
        const char* tip;
    } states[] = {{true, 5, "Turn off tester listen"}, {false, 4, "Turn on tester listen"}};
    for (const auto& state : states) {
        clickButton("tlbTesterListen");
        EXPECT_EQ(mdlTester::Listening(), state.listening);
        EXPECT_EQ(button->Image().toInt(), state.image);
        EXPECT_EQ(button->ToolTipText(), QString::fromLatin1(state.tip));
    }
}

TEST_F(Tester, ThePageComesBackAsItWasLeft)
{
    const QString path = logPath();
    // Writes straight to the settings, as an earlier run of the program would have left them.
    const auto save = [](const char* name, const QString& value) {
        mdlRegistryFunctions::SaveSetting(QString::fromLatin1(name), value, QStringLiteral("Tester"));
    };
    save("Method", QStringLiteral("1"));
    // The blanks and the decimal form have to be gone once the page is shown, as the box then
    // holds the plain hexadecimal address.
    save("Address", QStringLiteral(" ") + decimalForm(kGateway) + QStringLiteral(" "));
    save("Command", kModeFrame);
    save("Log File", path);
    save("Save Method", QStringLiteral("1"));
    // A later first showing of the page in the run, on the grid as its lay-out leaves it.
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), grid(), errors));
    // The header, the filter row and the layout's empty row.
    ASSERT_EQ(grid()->Rows(), 3);
    // SetUp has already shown the page once; without the reset InitTester would restore nothing.
    mdlTester::ResetState();
    mdlTester::InitTester(*frm);
    EXPECT_EQ(frm->cmbTesterMethod->currentData().toInt(), 1);
    EXPECT_EQ(frm->txtTesterAddress->text(), kGateway);
    EXPECT_EQ(frm->txtTesterModuleName->text(), mdlFunctions::GetModuleTypeName(kGateway));
    EXPECT_EQ(frm->txtTesterCommand->text(), kModeFrame);
    EXPECT_EQ(mdlTester::LogFilePath(), path);
    EXPECT_EQ(mdlTester::SaveMethod(), 1);
    EXPECT_EQ(frm->cmbTesterLog->currentData().toInt(), 1);
    EXPECT_EQ(grid()->Rows(), 2) << "the laid-out grid's empty row is gone";

    // A frame listed before the page is first shown (an alarm) is not taken for the empty row.
    ASSERT_TRUE(mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), grid(), errors));
    mdlTester::ResetState();
    // Takes the empty row away, so the alarm is the first row below the filter row and stands
    // where the empty one was.
    grid()->SetRows(2);
    ASSERT_TRUE(mdlTester::DisplayFrame(grid(), QStringLiteral("8A01FF"), mdlTester::kAlarm, errors));
    mdlTester::InitTester(*frm);
    // InitTester removes the row under the filter row when it is the layout's empty one; a row
    // that holds a frame has to stay.
    ASSERT_EQ(frameRows(), 1);
    EXPECT_EQ(cell(1, kTypeCol), QStringLiteral("Alarm"));
    EXPECT_EQ(cell(1, kFrameCol), QStringLiteral("8A01FF"));

    // Only the first showing restores.
    save("Command", QStringLiteral("10"));
    mdlTester::InitTester(*frm);
    EXPECT_EQ(frm->txtTesterCommand->text(), kModeFrame);
}

TEST_F(Tester, APictureOfThePage)
{
    send(kGateway, kModeFrame);
    send(kNowhere, kModeFrame);
    send(kColdRoom, QStringLiteral("20"));
    // Selects the row of the second frame, so that the picture shows a selected row too.
    clickGrid(Qt::LeftButton, cellPoint(3, kFrameCol));
    // Each exchange listed: the gateway's and the cold room's with their answers, the silent address
    // with its request alone.
    EXPECT_GE(frameRows(), 5);
    EXPECT_EQ(cell(1, kFrameCol), kModeFrame);
    EXPECT_TRUE(SaveShot(frm.get(), QStringLiteral("mainwindow_tester_frames")));
}

} // namespace
} // namespace mainwindowtest
