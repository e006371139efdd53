// The hub property window driven as the user drives it: a new hub's defaults, the "Root" box by
// where the hub sits in the tree, the reading scheduler and its checks, OK's checks, the address
// history and the path reset, and what the main window does with OK: a new hub stored under the
// filter's parent or as a root, an edited one updated, the model reloaded after a change of role.
#include "HubFixture.h"

#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colNodarrasBD.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "support/TestArtifacts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace dialogstest {
namespace {

// These are resource ids: the tests look the messages up through Text() instead of repeating their
// wording. kTextAddressInUse is also the number of the error raised for a taken address.
constexpr qint32 kTextConfirmation = 3001;
constexpr qint32 kTextChangeStatus = 3010;
constexpr qint32 kTextInvalidAddress = 2020;
constexpr qint32 kTextNameRequired = 2023;
constexpr qint32 kTextAddressInUse = 2012;
constexpr qint32 kTextReloadFailed = 2017;
constexpr qint32 kTextPeriodRange = 30034;
constexpr qint32 kTextWeekDayRange = 30036;
constexpr qint32 kTextMonthDayRange = 30037;

// Addresses typed for hubs the tests create; the new rows are found again by them through IdOf.
const QString kNewRelay = QStringLiteral("00553B000220");
const QString kNewRoot = QStringLiteral("001C3B000221");

// The period types in the list's order.
enum PeriodType { NotActivated, Periodically, OnceAWeek, OnceAMonth };

// Takes a position in the list, counted from 0 as in PeriodType, and not the stored id of the
// period type.
void choosePeriodType(frmNodarra& w, int position)
{
    w.cboPeriodType->setCurrentIndex(position);
    // Qt emits activated only for a choice made by the user, never for setCurrentIndex, so the
    // signal is sent by hand. Without it a handler that waits for the user's choice would not run.
    emit w.cboPeriodType->activated(position);
    QApplication::processEvents();
}

// Finds the status by the collection key made from its id, so the order of the list does not
// matter. Positions in the combo start at 1. An unknown status is reported as a failure, but the
// test goes on with the old selection.
void chooseStatus(frmNodarra& w, qint32 statusId)
{
    const QString key = mdlCollectionsFunctions::MakeCollectionKey(statusId);
    for (int position = 1; position <= w.ImgcboStatut->count(); ++position)
        if (w.ImgcboStatut->ItemKey(position) == key) {
            w.ImgcboStatut->SetSelectedItem(position);
            return;
        }
    ADD_FAILURE() << "no status " << statusId;
}

// The user picks the first town of the Address tab (the delivered towns have no id 0, the default).
void chooseTown(frmNodarra& w)
{
    w.imgcboCommune->SetSelectedItem(1);
}

// Replaces the box's content through key events, so whatever filters keystrokes takes part, which
// setText would bypass. An empty text sends no key and leaves the box cleared.
void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    box->del();
    QTest::keyClicks(box, text);
}

// Every test starts with the clock at a fixed moment and the grid filtered on kNoConcentrator. A
// test that needs a hub under a concentrator chooses that filter itself before it opens the
// window.
class HubWindow : public HubTest
{
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        // The defaults of a new hub are derived from this moment. Day 15 cannot be taken for a
        // month, so a creation date written or read in the wrong order would show.
        testsupport::clock().setNow(QDateTime(QDate(2026, 12, 15), QTime(14, 30, 12)));
        ChooseFilter(kNoConcentrator);
    }

    // The property window of a listed hub, opened through the toolbar.
    void OpenProperties(const QString& address, std::function<void(frmNodarra&)> driver)
    {
        SelectHubs({address});
        // The driver is handed over before the click, because it runs while the window is open and
        // the click returns only after it. That is why the tests can capture locals by reference
        // and read them afterwards. The driver has to close the window itself, by OK or by Cancel.
        WhenHubWindow(std::move(driver));
        ASSERT_TRUE(ClickHubButton("cmdProperties"));
    }
    void OpenNew(std::function<void(frmNodarra&)> driver)
    {
        WhenHubWindow(std::move(driver));
        ASSERT_TRUE(ClickHubButton("cmdNewNodarra"));
    }
    // The hub is looked up by the address it carries now, while its history rows hang on its id.
    // After a change of address the count must therefore be asked for with the new address.
    qint32 HistoryRows(const QString& address)
    {
        return StoredCount(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES WHERE HIS_EQP_ID = "
                                          "(SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?)"),
                           address);
    }
};

// --- A new hub ---

TEST_F(HubWindow, ANewHubOpensWithTheDefaultsAndAnUnscheduledReading)
{
    // Proves that the driver ran: if the window never opened, the expectations inside the lambda
    // would be skipped without a failure.
    bool shown = false;
    OpenNew([&](frmNodarra& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), Text(8));
        EXPECT_TRUE(w.lblAdresseRadioHexaValue->text().isEmpty());
        EXPECT_EQ(w.lblAdresseRadioHexaCRC->text(), QStringLiteral("0"));
        EXPECT_EQ(w.lblAdresseRadioDeciCRC->text(), QStringLiteral("0"));
        EXPECT_TRUE(w.chkRole->isEnabled());
        EXPECT_FALSE(w.chkRole->isChecked());
        // Combo positions start at 1, so a new hub proposes the first status and the first round
        // in the lists.
        EXPECT_EQ(w.ImgcboStatut->SelectedItem(), 1);
        EXPECT_EQ(w.imgcboTournees->SelectedItem(), 1);
        // In the general form the writers read back: a fixed day-first text would be read month
        // first under a month-first locale.
        EXPECT_EQ(w.lblCreationDateVal->text(),
                  vb::FormatGeneralDate(QDateTime(QDate(2026, 12, 15), QTime(14, 30, 12))));
        testsupport::saveArtifact(&w, QStringLiteral("dialogs-hub-window-new"));

        w.tabChoice->SetSelectedItem(4);
        QApplication::processEvents();
        EXPECT_TRUE(w.fraScheduler->isVisible());
        EXPECT_FALSE(w.fraInfoEquipement->isVisible());
        EXPECT_EQ(w.cboPeriodType->currentText(), Text(30025));
        // The literal is checked besides the resource, so the test also notices a resource id that
        // yields another text.
        EXPECT_EQ(w.cboPeriodType->currentText(), QStringLiteral("Not activated"));
        // While no period type is active the three boxes are locked and hold 0; choosing a type is
        // what turns them to 1.
        for (QLineEdit* box : {w.txtReadingPeriod, w.txtReadingHour, w.txtReadingDay}) {
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
            EXPECT_EQ(box->text(), QStringLiteral("0")) << box->objectName().toStdString();
        }
        EXPECT_EQ(w.cboInterrogationType->currentText(), QStringLiteral("Extended index query"));
        EXPECT_EQ(w.DTPStartDate->date(), QDate(2026, 12, 15));
        // With the clock at 14:30:12 the proposed start is 15:00 on the same day, not the current
        // minute.
        EXPECT_EQ(w.DTPStartHour->time(), QTime(15, 0));
        testsupport::saveArtifact(&w, QStringLiteral("dialogs-hub-window-scheduler"));

        for (int tab = 2; tab <= 3; ++tab) {
            w.tabChoice->SetSelectedItem(tab);
            QApplication::processEvents();
            testsupport::saveArtifact(&w, QStringLiteral("dialogs-hub-window-tab%1").arg(tab));
        }
        // The loop ends on tab 3, so this is the frame that tab must show.
        EXPECT_TRUE(w.fraNodarraValues->isVisible());
        w.cmdCancel->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

// Walks through three types in one window, so each choice must also undo what the one before it
// enabled. The day box, for instance, is open for a week or a month and locked again for a period.
TEST_F(HubWindow, ChoosingAPeriodTypeEnablesItsBoxesAndStartsThemAgainFromOne)
{
    OpenNew([&](frmNodarra& w) {
        choosePeriodType(w, OnceAWeek);
        EXPECT_FALSE(w.txtReadingPeriod->isEnabled());
        EXPECT_TRUE(w.txtReadingHour->isEnabled());
        EXPECT_TRUE(w.txtReadingDay->isEnabled());
        EXPECT_EQ(w.lblReadingDay->text(), Text(30019));
        // The locked period box is set to 1 as well, not just the two boxes the weekly type opens.
        for (QLineEdit* box : {w.txtReadingPeriod, w.txtReadingHour, w.txtReadingDay})
            EXPECT_EQ(box->text(), QStringLiteral("1"));
        choosePeriodType(w, OnceAMonth);
        // Week and month share one day box, and only its label tells which range applies.
        EXPECT_EQ(w.lblReadingDay->text(), Text(30032));
        EXPECT_EQ(w.lblReadingDay->text(), QStringLiteral("Reading day (1-28)"));
        choosePeriodType(w, Periodically);
        EXPECT_TRUE(w.txtReadingPeriod->isEnabled());
        EXPECT_FALSE(w.txtReadingDay->isEnabled());
        // Letters and "-" are swallowed; digits go in.
        type(w.txtReadingPeriod, QStringLiteral("1a-2"));
        EXPECT_EQ(w.txtReadingPeriod->text(), QStringLiteral("12"));
        w.cmdCancel->click();
    });
}

// Each row is typed into a freshly opened window and confirmed. A refused row must give exactly
// its one message and leave the window open; an accepted one must close it and reach both the
// model and the database.
TEST_F(HubWindow, OKChecksTheSchedulesBoundsAndAcceptsTheEdges)
{
    // The user types into the boxes the type enables; the others keep the "1" it starts from.
    const struct
    {
        int periodType;
        const char* period;
        const char* hour;
        const char* day;
        // The rows pin the edges: a period from 1 to 255, a weekday up to 6, a day of the month
        // from 1 to 28. Hours 0 and 23 both pass.
        qint32 refusal; // 0: accepted
    } cases[] = {
        {Periodically, "0", nullptr, nullptr, kTextPeriodRange},
        {Periodically, "256", nullptr, nullptr, kTextPeriodRange},
        {Periodically, "1", nullptr, nullptr, 0},
        {Periodically, "255", nullptr, nullptr, 0},
        {OnceAWeek, nullptr, "23", "7", kTextWeekDayRange},
        {OnceAWeek, nullptr, "0", "6", 0},
        {OnceAMonth, nullptr, "1", "0", kTextMonthDayRange},
        {OnceAMonth, nullptr, "1", "29", kTextMonthDayRange},
        {OnceAMonth, nullptr, "23", "28", 0},
    };
    // Maps the list position to the stored id, as the two differ: Periodically is position 1 but
    // id 5, and OnceAMonth is position 3 but id 1.
    const qint32 ids[] = {0, 5, 2, 1};
    // All rows work on the same hub, and an accepted row leaves its schedule behind for the next.
    // Each row therefore chooses its type anew, which puts the boxes back to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.periodType) + " " + (c.period ? c.period : "") + "/" +
                     (c.hour ? c.hour : "") + "/" + (c.day ? c.day : ""));
        // Boxes() gathers messages until they are cleared, so without this a refusal would still
        // be counted in the next row.
        ClearPrompts();
        bool closed = false;
        OpenProperties(kFreeHub, [&](frmNodarra& w) {
            choosePeriodType(w, c.periodType);
            const std::pair<QLineEdit*, const char*> entries[] = {
                {w.txtReadingPeriod, c.period}, {w.txtReadingHour, c.hour}, {w.txtReadingDay, c.day}};
            for (const auto& [box, text] : entries) {
                // A null text in the row also states that the type must keep that box locked.
                EXPECT_EQ(box->isEnabled(), text != nullptr) << box->objectName().toStdString();
                if (text) type(box, QLatin1String(text));
            }
            w.cmdValid->click();
            closed = !w.isVisible();
            // A refused window is still open and has to be cancelled, or the click that opened it
            // would not return.
            if (!closed) w.cmdCancel->click();
        });
        if (c.refusal) {
            EXPECT_EQ(Boxes(), QStringList{Text(c.refusal)});
            EXPECT_FALSE(closed);
            continue;
        }
        EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(closed);
        const auto hub = Hub(kFreeHub);
        EXPECT_EQ(hub->lngTypePeriodeID, ids[c.periodType]);
        // A box the row leaves out is stored with the 1 the type gave it. For the row OnceAWeek,
        // "0", "6" that means type id 2, period 1 and day 6.
        EXPECT_EQ(hub->sinLecturePeriode, c.period ? QByteArray(c.period).toFloat() : 1);
        EXPECT_EQ(hub->sinLectureJour, c.day ? QByteArray(c.day).toFloat() : 1);
        // The same id is read back from the table, since the model alone would not prove that OK
        // stored it.
        EXPECT_EQ(StoredCount(QStringLiteral("SELECT NQZ_TPR_ID FROM NODARRAS INNER JOIN EQUIPEMENTS "
                                             "ON NQZ_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
                              kFreeHub),
                  ids[c.periodType]);
    }
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << Shown();
}

// "Once a week" with its hour box emptied: the check takes the empty box as hour 0 and OK passes;
// the store takes no number from it, so the hub keeps the hour it had.
TEST_F(HubWindow, AWeeklyScheduleWithAnEmptyHourPassesAndKeepsTheStoredHour)
{
    // an hour the empty box, read as 0, would not keep
    Hub(kFreeHub)->sinLectureHeure = 7;
    // Holds the 7 set just above, to compare with after OK.
    const float before = Hub(kFreeHub)->sinLectureHeure;
    bool closed = false;
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        choosePeriodType(w, OnceAWeek);
        // Typing an empty text only deletes, which removes the 1 that choosing the type had put in
        // the box.
        type(w.txtReadingHour, QString());
        type(w.txtReadingDay, QStringLiteral("3"));
        EXPECT_TRUE(w.txtReadingHour->text().isEmpty());
        w.cmdValid->click();
        closed = !w.isVisible();
        if (!closed) w.cmdCancel->click();
    });
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(closed);
    // Still 7, which rules out both the 1 the type had filled in and the 0 the check takes the
    // empty box for.
    EXPECT_EQ(Hub(kFreeHub)->sinLectureHeure, before);
    EXPECT_EQ(Hub(kFreeHub)->sinLectureJour, 3);
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << Shown();
}

// Pasting goes past the filter that swallows typed letters, so OK has to cope with a text that is
// no number. It counts as 0, which is below the lowest period of 1 and brings the range message.
TEST_F(HubWindow, APastedTextThatIsNoNumberCountsAsNoughtAndTheEntriesStay)
{
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        type(w.txtNom, QStringLiteral("Renamed"));
        choosePeriodType(w, Periodically);
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        w.txtReadingPeriod->selectAll();
        QTest::keyClick(w.txtReadingPeriod, Qt::Key_V, Qt::ControlModifier);
        // If the paste keystroke did not deliver the text, it is set directly, so OK meets the
        // same content either way.
        if (w.txtReadingPeriod->text() != QLatin1String("abc"))
            w.txtReadingPeriod->setText(QStringLiteral("abc"));
        w.cmdValid->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtReadingPeriod->text(), QStringLiteral("abc"));
        EXPECT_EQ(w.txtNom->text(), QStringLiteral("Renamed"));
        w.cmdCancel->click();
    });
    EXPECT_EQ(Boxes(), QStringList{Text(kTextPeriodRange)});
    // The valid new name is not copied either: one refused box holds back the whole window.
    EXPECT_EQ(Hub(kFreeHub)->Equipement()->strNom, QStringLiteral("Free hub"));
}

TEST_F(HubWindow, AStoredPeriodicScheduleOpensWithItsValues)
{
    // Only the object in memory is changed and nothing is written to the database, so the values
    // the window shows come from the model.
    const auto hub = Hub(kFreeHub);
    // 5 is the stored id of the periodic type, not its position in the list.
    hub->lngTypePeriodeID = 5;
    hub->sinLecturePeriode = 12;
    hub->sinLectureHeure = 3;
    hub->sinLectureJour = 4;
    hub->lngTypeCommandID = 3;
    // Month first with a twelve-hour clock. It must open as 20 December, 6:00; day 20 cannot pass
    // for a month, so a swapped reading would not go unnoticed.
    hub->strStartLectureDate = QStringLiteral("12/20/2026 6:00:00 AM");
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        EXPECT_EQ(w.cboPeriodType->currentText(), QStringLiteral("Periodically"));
        EXPECT_TRUE(w.txtReadingPeriod->isEnabled());
        // Opening keeps the stored 12, 3 and 4, whereas a choice by the user would start the boxes
        // again from 1.
        EXPECT_EQ(w.txtReadingPeriod->text(), QStringLiteral("12"));
        EXPECT_EQ(w.txtReadingHour->text(), QStringLiteral("3"));
        EXPECT_EQ(w.txtReadingDay->text(), QStringLiteral("4"));
        EXPECT_EQ(w.cboInterrogationType->currentText(), QStringLiteral("Data logging query"));
        EXPECT_EQ(w.DTPStartDate->date(), QDate(2026, 12, 20));
        EXPECT_EQ(w.DTPStartHour->time(), QTime(6, 0));
        w.cmdCancel->click();
    });
}

// --- The "Root" box ---

TEST_F(HubWindow, TheRootBoxFollowsWhereTheHubSitsInTheTree)
{
    // The box can be changed only for a relay directly under the Unassigned node. A hub missing
    // from the tree, one with children and one inside a path all keep it locked, ticked or not
    // according to the role.
    const struct
    {
        const char* what;
        QString address;
        QString filter;
        qint32 nodeToOpen; // -1: none
        bool ticked, enabled;
    } cases[] = {
        {"a hub the tree does not show", kNorthRelayHub, KeyOf(kGatewayNorth), -1, false, false},
        {"a root hub with children", kRootHub, kNoConcentrator, IdOf(kRootHub), true, false},
        {"a relay inside a concentrator's path", kNorthRelayHub, KeyOf(kGatewayNorth), IdOf(kGatewayNorth),
         false, false},
        {"a relay directly under Unassigned", kFreeHub, kNoConcentrator, 0, false, true},
    };
    // The order of the rows matters: the first and the third use the same hub, and the first needs
    // it absent from the tree, before the third opens the gateway's node and brings it in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.nodeToOpen >= 0) {
            // Clicking a node brings its children into the tree; id 0 stands for Unassigned.
            ClickNode(c.nodeToOpen);
        } else {
            ASSERT_FALSE(HasNode(c.address));
        }
        ChooseFilter(c.filter);
        OpenProperties(c.address, [&](frmNodarra& w) {
            EXPECT_EQ(w.chkRole->isChecked(), c.ticked);
            EXPECT_EQ(w.chkRole->isEnabled(), c.enabled);
            if (c.address == kRootHub)
                testsupport::saveArtifact(&w, QStringLiteral("dialogs-hub-window-root"));
            w.cmdCancel->click();
        });
    }
}

// --- OK ---

TEST_F(HubWindow, AChangedStatusIsAskedForAndCancelCopiesNothing)
{
    // Counts how often OK gets through its checks and reports to the main window. The spy is
    // attached before the window is opened, so no signal is missed.
    QSignalSpy events(hubs().gMyFrmNodarra(), &frmNodarra::evtCloseWindow);
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        chooseStatus(w, 2);
        type(w.txtNom, QStringLiteral("Renamed"));
        // The answer is queued before the click, because the question is asked and answered while
        // click() is still running. It replaces the default answer, OK.
        testsupport::prompts().answerMsgBox(platform::vbCancel);
        w.cmdValid->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel->click();
    });
    EXPECT_EQ(Boxes(), QStringList{Text(kTextChangeStatus)});
    // The list holds every kind of prompt, so the title is compared for message boxes only.
    for (const auto& prompt : testsupport::prompts().shown())
        if (prompt.kind == QLatin1String("MsgBox")) {
            EXPECT_EQ(prompt.title, Text(kTextConfirmation));
        }
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(Hub(kFreeHub)->Equipement()->strNom, QStringLiteral("Free hub"));
    // Neither the name nor the status has reached the model: the question comes before anything is
    // copied.
    EXPECT_EQ(Hub(kFreeHub)->Equipement()->Statut->lngStatutId, 1);
}

// With both boxes empty only the address is complained about, so the address check comes first and
// stops the rest. Once the address is entered, the same OK gets as far as the name.
TEST_F(HubWindow, AnEmptyAddressIsRefusedBeforeTheNameAndThenTheEmptyName)
{
    QSignalSpy events(hubs().gMyFrmNodarra(), &frmNodarra::evtCloseWindow);
    OpenNew([&](frmNodarra& w) {
        w.cmdValid->click();
        EXPECT_EQ(Boxes(), QStringList{Text(kTextInvalidAddress)});
        EnterAddress(w, kNewRelay);
        EXPECT_EQ(w.lblAdresseRadioHexaValue->text(), kNewRelay);
        // Drops the address message, so that the next comparison sees just what the second OK
        // brings.
        ClearPrompts();
        w.cmdValid->click();
        EXPECT_EQ(Boxes(), QStringList{Text(kTextNameRequired)});
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel->click();
    });
    EXPECT_EQ(events.count(), 0);
}

// A taken address is reported through the error window, not through a message box, and the window
// stays open. The second half makes sure the check does not count the hub's own row as another
// device.
TEST_F(HubWindow, AnAddressAnotherDeviceCarriesIsRefusedAndTheHubsOwnPasses)
{
    QSignalSpy events(hubs().gMyFrmNodarra(), &frmNodarra::evtCloseWindow);
    OpenNew([&](frmNodarra& w) {
        EnterAddress(w, kRelayHub);
        type(w.txtNom, QStringLiteral("Twin"));
        w.cmdValid->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel->click();
    });
    ASSERT_EQ(errorWindow.records().size(), 1);
    EXPECT_EQ(errorWindow.records().first().number, kTextAddressInUse);
    EXPECT_EQ(errorWindow.records().first().description, Text(kTextAddressInUse));
    EXPECT_EQ(events.count(), 0);

    // Drops the expected error, so the last check covers the second window only.
    errorWindow.shown.clear();
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        // Nothing was changed, so the address is found in the database, but it belongs to the very
        // hub being edited.
        w.cmdValid->click();
        EXPECT_FALSE(w.isVisible()) << "stored and closed";
    });
    EXPECT_EQ(events.count(), 1);
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << Shown();
}

TEST_F(HubWindow, ARefusedCoordinateCopiesNothingAndWritesNoHistoryUntilItIsCorrected)
{
    const QString moved = QStringLiteral("00553B000230");
    QSignalSpy events(hubs().gMyFrmNodarra(), &frmNodarra::evtCloseWindow);
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        // The box opens ticked and the test leaves it so; the history row expected at the end
        // comes without any action by the user.
        EXPECT_TRUE(w.chkUpdateHisto->isChecked());
        EnterAddress(w, moved);
        type(w.txtNom, QStringLiteral("Moved hub"));
        // The address and the name entered before are valid. Only the coordinate fails, so
        // anything copied before the checks are complete would show up below.
        type(w.txtCoordonneeGPSX, QStringLiteral("abc"));
        w.cmdValid->click();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(events.count(), 0);
        EXPECT_EQ(Hub(kFreeHub)->Equipement()->strNom, QStringLiteral("Free hub")) << "nothing copied";
        EXPECT_EQ(Hub(kFreeHub)->strAdresseRadio(), kFreeHub);
        EXPECT_EQ(HistoryRows(kFreeHub), 0);
        // The correction is made in the same window, which still holds the new address and name.
        type(w.txtCoordonneeGPSX, QStringLiteral("12"));
        w.cmdValid->click();
        EXPECT_FALSE(w.isVisible());
    });
    // Just one error, from the first OK; the second adds none.
    ASSERT_EQ(errorWindow.records().size(), 1);
    EXPECT_EQ(errorWindow.records().first().number, 20926);
    EXPECT_EQ(errorWindow.records().first().description, QStringLiteral("Invalid parameter - GPS X"));
    EXPECT_EQ(events.count(), 1);
    // The hub now carries the new address, so its history is found under that one, even though the
    // row itself records the old one.
    EXPECT_EQ(HistoryRows(moved), 1) << "one row holding the old address";
    EXPECT_EQ(
        StoredCount(QStringLiteral("SELECT COUNT(*) FROM HISTORIQUES INNER JOIN EQUIPEMENTS ON HIS_EQP_ID = "
                                   "EQP_ID WHERE EQP_ADRESSE_RADIO='00553B000230' AND HIS_ADRESSE_RADIO=?"),
                    kFreeHub),
        1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                     {Param(adChar, moved)}),
              QVariant(QStringLiteral("Moved hub")));
}

// The gateway's node is opened first so that the hub stands in the tree, which the reset depends
// on. Changing the status clears the level in the hub's hop row, in the database, and in the hub
// object itself.
TEST_F(HubWindow, AStoredRelayHubSetToMaintenanceHasItsHopsLevelAndItsOwnCleared)
{
    ClickNode(IdOf(kGatewayNorth));
    ChooseFilter(KeyOf(kGatewayNorth));
    const auto hub = Hub(kNorthRelayHub);
    // Gives the object a level, a flag and a date, so that clearing them can be seen afterwards.
    hub->sinInterRSSI = 140;
    hub->blnIntRSSIMaj = true;
    hub->strDateRSSIMAJ = QStringLiteral("12/1/2026");
    OpenProperties(kNorthRelayHub, [&](frmNodarra& w) {
        chooseStatus(w, 2);
        w.cmdValid->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(Boxes(), QStringList{Text(kTextChangeStatus)});
    // One query for three columns: %1 is filled with the column name, while the address stays a
    // bound parameter.
    const QString hop =
        QStringLiteral("SELECT %1 FROM CHEMIN_REPETEUR INNER JOIN EQUIPEMENTS ON CRP_EQP_ID = EQP_ID "
                       "WHERE EQP_ADRESSE_RADIO=?");
    EXPECT_EQ(StoredCount(hop.arg(QLatin1String("CRP_RSSI")), kNorthRelayHub), 0);
    EXPECT_EQ(StoredCount(hop.arg(QLatin1String("CRP_RSSI_MAJ")), kNorthRelayHub), 0);
    // The date must be NULL in the table; an empty text would not do.
    EXPECT_TRUE(
        Scalar(hop.arg(QLatin1String("CRP_DATE_RSSI_MAJ")), {Param(adChar, kNorthRelayHub)}).isNull());
    // The pointer was taken before the window opened, so this also shows that OK updates the
    // existing object in place.
    EXPECT_EQ(hub->sinInterRSSI, 0);
    EXPECT_FALSE(hub->blnIntRSSIMaj);
    EXPECT_TRUE(hub->strDateRSSIMAJ.isEmpty());
    EXPECT_EQ(StoredCount(QStringLiteral("SELECT EQP_STA_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                          kNorthRelayHub),
              2);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

// The counterpart of the test before it: the node is not opened, so there is no tree entry to
// reset the path from. The status is stored all the same, the hop keeps its level and the user
// gets an error.
TEST_F(HubWindow, ARelayHubTheTreeDoesNotShowIsStoredWithoutResetAndSaidSo)
{
    ChooseFilter(KeyOf(kGatewayNorth));
    ASSERT_FALSE(HasNode(kNorthRelayHub));
    QSignalSpy events(hubs().gMyFrmNodarra(), &frmNodarra::evtCloseWindow);
    OpenProperties(kNorthRelayHub, [&](frmNodarra& w) {
        chooseStatus(w, 2);
        w.cmdValid->click();
        EXPECT_FALSE(w.isVisible()) << "stored and closed all the same";
    });
    ASSERT_EQ(errorWindow.records().size(), 1);
    EXPECT_EQ(errorWindow.records().first().description, Text(2000));
    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(StoredCount(QStringLiteral("SELECT CRP_RSSI FROM CHEMIN_REPETEUR INNER JOIN EQUIPEMENTS ON "
                                         "CRP_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
                          kNorthRelayHub),
              160)
        << "no reset";
    EXPECT_EQ(StoredCount(QStringLiteral("SELECT EQP_STA_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"),
                          kNorthRelayHub),
              2);
}

TEST_F(HubWindow, AFailedUpdateLeavesTheWindowOpenWithTheEntries)
{
    // Makes each update of NODARRAS fail inside the database, which is a failure the window's own
    // checks cannot foresee.
    FailOn(QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("NODARRAS"));
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        type(w.txtNom, QStringLiteral("Renamed"));
        w.cmdValid->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtNom->text(), QStringLiteral("Renamed"));
        w.cmdCancel->click();
    });
    EXPECT_EQ(errorWindow.shown.size(), 1);
    // The name lives in EQUIPEMENTS, while the failure is raised on NODARRAS. A count of 0 shows
    // that the part of the update on the other table was not kept either.
    EXPECT_EQ(StoredCount(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM='Renamed' AND "
                                         "EQP_ADRESSE_RADIO=?"),
                          kFreeHub),
              0);
}

// --- What the main window does with OK ---

TEST_F(HubWindow, ANewRelayHubIsStoredUnderTheFiltersConcentratorAndListedThere)
{
    // The chosen filter decides the parent: nothing in the window names the concentrator the new
    // hub will belong to.
    ChooseFilter(KeyOf(kGatewayNorth));
    OpenNew([&](frmNodarra& w) {
        EnterAddress(w, kNewRelay);
        chooseTown(w);
        type(w.txtNom, QStringLiteral("New relay"));
        type(w.tbxFriendlyName, QStringLiteral("Quay"));
        w.cmdValid->click();
        EXPECT_FALSE(w.isVisible()) << "stored and closed";
    });
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << Shown();
    const qint32 id = IdOf(kNewRelay);
    ASSERT_GT(id, 0);
    // Storing a relay takes more than its own row: exactly one path must join the gateway, as
    // CHR_CCR_EQP_ID, to a hop holding the new hub.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU INNER JOIN CHEMIN_REPETEUR ON "
                                    "CRP_CHR_ID = CHR_ID WHERE CRP_EQP_ID = ? AND CHR_CCR_EQP_ID = ?"),
                     {Param(adInteger, id), Param(adInteger, IdOf(kGatewayNorth))})
                  .toInt(),
              1);
    // Relays are kept in NodarrasRep; a root hub is looked up in Nodarras instead.
    EXPECT_NE(mdlFunctions::NodarrasRep()->ItemById(id), nullptr);
    EXPECT_TRUE(ListedHubs().contains(kNewRelay));
    EXPECT_EQ(FilterKey(), KeyOf(kGatewayNorth));
    EXPECT_TRUE(frm->blnDMReloadPending);
}

TEST_F(HubWindow, ANewRootHubIsStoredWithoutPathAndBecomesAFilterItem)
{
    OpenNew([&](frmNodarra& w) {
        EnterAddress(w, kNewRoot);
        chooseTown(w);
        type(w.txtNom, QStringLiteral("New root"));
        // Clicked like a user would, so that the handlers of the box run.
        w.chkRole->click();
        w.cmdValid->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << Shown();
    const qint32 id = IdOf(kNewRoot);
    ASSERT_GT(id, 0);
    // A root has no path, neither as its end nor as its concentrator, so both columns are
    // searched.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID = ? OR "
                                    "CHR_CCR_EQP_ID = ?"),
                     {Param(adInteger, id), Param(adInteger, id)})
                  .toInt(),
              0);
    EXPECT_NE(mdlFunctions::Nodarras()->ItemById(id), nullptr);
    const QString key = mdlCollectionsFunctions::MakeCollectionKey(id);
    // Three lists offer concentrators as a filter, and the new root has to appear in each of them.
    for (platform::ImageCombo* combo :
         {frm->cmbHubsConcentrateursList, frm->cmbRepConcentrateursList, frm->cmbFlowConcentrateursList}) {
        bool listed = false;
        for (int position = 1; position <= combo->count(); ++position)
            listed = listed || combo->ItemKey(position) == key;
        EXPECT_TRUE(listed) << combo->objectName().toStdString();
    }
    // The new root becomes an item of the filter but is not selected: the grid stays on
    // kNoConcentrator, where roots are listed too.
    EXPECT_EQ(FilterKey(), kNoConcentrator);
    EXPECT_TRUE(ListedHubs().contains(kNewRoot));
}

TEST_F(HubWindow, TickingRootForAFreeRelayReloadsTheModelAndSelectsItsNode)
{
    // Opens the Unassigned node. Until the hub stands in the tree its Root box is locked.
    ClickNode(0);
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        ASSERT_TRUE(w.chkRole->isEnabled());
        w.chkRole->click();
        w.cmdValid->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << Shown();
    // Exactly one clear and one reload: the model is built anew once for the change of role.
    EXPECT_EQ(reload.clears, 1);
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_EQ(
        StoredCount(QStringLiteral("SELECT NQZ_ROLE FROM NODARRAS INNER JOIN EQUIPEMENTS ON NQZ_EQP_ID = "
                                   "EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
                    kFreeHub),
        1);
    // Looked up again on purpose, as a pointer taken before the reload would belong to the old
    // model.
    EXPECT_NE(mdlFunctions::Nodarras()->ItemById(IdOf(kFreeHub)), nullptr) << "a root of the new model";
    EXPECT_EQ(frm->treEquipements->SelectedItem().Key(), KeyOf(kFreeHub));
    EXPECT_TRUE(FilterKeys().contains(KeyOf(kFreeHub)));
    EXPECT_EQ(FilterKey(), kNoConcentrator);
    EXPECT_TRUE(ListedHubs().contains(kFreeHub));
    EXPECT_EQ(programEnd.ends, 0);
}

// By the time the reload fails the old model is no longer usable, so the program reports the error
// and ends. The fixture counts the end, which lets the test run on.
TEST_F(HubWindow, AReloadThatFailsAfterAChangeOfRoleEndsTheProgram)
{
    ClickNode(0);
    reload.fail = true;
    OpenProperties(kFreeHub, [&](frmNodarra& w) {
        w.chkRole->click();
        w.cmdValid->click();
    });
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_EQ(errorWindow.records().last().description, Text(kTextReloadFailed));
    EXPECT_EQ(programEnd.ends, 1);
}

} // namespace
} // namespace dialogstest
