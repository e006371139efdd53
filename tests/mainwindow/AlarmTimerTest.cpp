// The alarm timer on the test clock, over the demo network stored in a copy of the delivered
// database and the demo radio field's modem: what each tick fetches, stores, shows, acknowledges
// and lists in the tester grid, and when it leaves the radio alone.
#include "MainWindowFixture.h"

#include "core/mdlMain.h"
#include "database/Command.h"
#include "database/DatabaseCheminRepeteurs.h"
#include "database/Recordset.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "drivers/Modari.h"
#include "mainwindow/mdlTester.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "platform/ui/FlexGrid.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeErrorDisplay.h"
#include "support/FakeObjectFactory.h"
#include "support/InstalledSeam.h"
#include "support/RadioFieldSupport.h"

#include <QGroupBox>

namespace mainwindowtest {
namespace {

constexpr int kInterval = 233;
constexpr qint32 kUnknownEndPointNumber = -2147221503;
const QString kUnknownEndPoint = QStringLiteral("Unknown end-point type! (radio address %1)");
const QString kEmptyAlarm = QStringLiteral("The alarm returned an empty object");
const QString kStopDetection = QStringLiteral("Do you want to stop alarm detection?");

const QString kMeterSchool = QStringLiteral("00052A100007"); // Rivlo under Gateway North
const QString kBoilerRoom = QStringLiteral("00062A100008");  // Calden under Gateway North

// The demo field's alarms as the timer stores them: every one from an end module on a path of a
// gateway, with the results its family decodes from the status and the value. (Dates as text: a
// date made before the tests pin the time zone would fix the zone too early.)
struct DemoAlarm
{
    const char* address;
    const char* status;
    const char* date;
    const char* sensor;
    const char* value;
    QStringList results; // "code:value", a date result as "code:date"
};
const DemoAlarm kDemoAlarms[] = {
    {"00052A100007", "80", "2009-07-01T06:12:00", "Reed contact", "A, 45012", {"8:45012"}},
    {"00062A100008", "02", "2009-07-04T14:40:00", "Probe 0", "A, 67.5, 75.0", {"26:75.0", "26:67.5"}},
    {"00302A100009", "20", "2009-07-05T23:05:00", "Battery", "", {"9:date"}},
    {"00362A100011", "01", "2009-07-06T09:30:00", "Low threshold", "A, 4.10, 6.75", {"27:6.75", "27:4.10"}},
};

drivers::ModemAlarm Alarm(const QString& address, const QString& status, const QString& value)
{
    drivers::ModemAlarm alarm;
    alarm.address = address;
    alarm.status = status;
    alarm.date = vb::FormatGeneralDate(QDateTime(QDate(2009, 7, 9), QTime(10, 0)));
    alarm.dayOfWeek = 4;
    alarm.value = value;
    alarm.level = 160;
    alarm.sensor = QStringLiteral("Reed");
    return alarm;
}

// A row of the tester grid: its type text and its frame.
struct TesterRow
{
    QString type;
    QString frame;
};

class AlarmTimer : public MainWindowTest
{
protected:
    void SetUp() override
    {
        mdlDatabaseFunctions::ResetState();
        mdlGlobalVars::ResetState();
        mdlTester::ResetState();
        ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
        MainWindowTest::SetUp();
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        ASSERT_TRUE(testsupport::loadDemoNetwork(errors)) << errors.GetString().toStdString();
        ASSERT_NO_FATAL_FAILURE(SetUpControls());
        // the tester grid with a column for each of its model's, as the grid layout leaves it
        ASSERT_TRUE(frm->msgTester->SetCols(
            mdlFunctions::FlexGrids()->Item(QStringLiteral("msgTester"))->colColumns->Count() + 1));
        field = testsupport::installDemoField();
        CreateLorvane(field);
        bool opened = false;
        gLorvane().Port()->SetPortNumber(1);
        ASSERT_TRUE(gLorvane().Port()->OpenPort(19200, 8, 0, 1, 0, opened) && opened);
        // as the end of the start-up does
        frm->tmrAlarme->setEnabled(true);
    }

    void TearDown() override
    {
        mdlGlobalVars::ResetState();
        mdlTester::ResetState();
        ReleaseLorvane();
        mdlFunctions::ReleaseGlobalCollections();
        mdlDatabaseFunctions::ResetState();
        MainWindowTest::TearDown();
    }

    // One interval of the timer on the test clock.
    static void NextTick() { testsupport::clock().advance(kInterval); }

    // The modem holds only the alarms the test gives it.
    void DrainDemoAlarms()
    {
        std::shared_ptr<const Lorvane::ModariAlarm> alarm;
        while (gLorvane().Port()->GetAlarm(alarm)) {
        }
        ASSERT_TRUE(field->PendingAlarms().isEmpty());
    }

    static Recordset Query(const QString& sql, const QVariantList& values = {})
    {
        Command command;
        for (const QVariant& value : values)
            mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("P"),
                                                      value.typeId() == QMetaType::Int ? adInteger : adChar,
                                                      adParamInput, value);
        colErreurs errors;
        Recordset rs;
        if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs, &command.Parameters))
            ADD_FAILURE() << sql.toStdString() << ": " << errors.GetString().toStdString();
        return rs;
    }
    static void Exec(const QString& sql, const QVariantList& values)
    {
        Command command;
        for (const QVariant& value : values)
            mdlDatabaseFunctions::AddCommandParameter(command, QStringLiteral("P"), adInteger, adParamInput,
                                                      value);
        colErreurs errors;
        EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(sql, errors, nullptr, &command.Parameters))
            << sql.toStdString() << ": " << errors.GetString().toStdString();
    }

    static qint32 IdOf(const QString& address)
    {
        Recordset rs =
            Query(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?"), {address});
        return rs.Eof() ? 0 : rs.Fields(0).toInt();
    }

    // The stored lists, oldest first, each as "kind|equipment|result;result...".
    static QStringList StoredLists()
    {
        QStringList lists;
        Recordset rs = Query(QStringLiteral(
            "SELECT LRS_ID, LRS_TRES_ID, LRS_ID_EQUIPEMENT FROM LISTES_DE_RESULTATS ORDER BY LRS_ID"));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList results;
            Recordset res =
                Query(QStringLiteral(
                          "SELECT RES_TDV_ID, RES_VALEUR FROM RESULTATS WHERE RES_LRS_ID=? ORDER BY RES_ID"),
                      {rs.Fields(0).toInt()});
            for (; !res.Eof(); res.MoveNext())
                results.append(res.Fields(0).toString() + QLatin1Char(':') + res.Fields(1).toString());
            lists.append(rs.Fields(1).toString() + QLatin1Char('|') + rs.Fields(2).toString() +
                         QLatin1Char('|') + results.join(QLatin1Char(';')));
        }
        return lists;
    }

    static qint32 ColumnOf(const char* name)
    {
        const auto grid = mdlFunctions::FlexGrids()->Item(QStringLiteral("msgTester"));
        return grid->colColumns->Item(QString::fromLatin1(name))->intPosColumn;
    }

    QList<TesterRow> TesterRows() const
    {
        QList<TesterRow> rows;
        for (int row = 2; row < frm->msgTester->Rows(); ++row)
            rows.append({frm->msgTester->TextMatrix(row, ColumnOf("TESTER_TYPE")),
                         frm->msgTester->TextMatrix(row, ColumnOf("TESTER_TRAME"))});
        return rows;
    }

    QStringList AcknowledgedAddresses() const
    {
        QStringList addresses;
        for (const auto& received : field->Acknowledgements())
            addresses.append(received.address);
        return addresses;
    }

    testsupport::FakeErrorDisplay errorWindow;
    DatabaseCheminRepeteurs pathReader;
    testsupport::InstalledSeam<CheminRepeteursSource> paths{&pathReader};
    std::shared_ptr<drivers::RadioField> field;
};

// Each tick of the clock takes one of the demo alarms: stored as a list of kind 5 of its module,
// shown, acknowledged only once its message is closed, and listed as an "Alarm" frame.
TEST_F(AlarmTimer, EachTickStoresShowsAcknowledgesAndListsOneAlarmOfAModuleOnAConcentratorsPath)
{
    ASSERT_EQ(frm->tmrAlarme->Interval(), kInterval);
    testsupport::clock().advance(kInterval - 1);
    EXPECT_EQ(field->PendingAlarms().size(), qsizetype(std::size(kDemoAlarms)));

    QStringList expectedLists;
    for (const DemoAlarm& demo : kDemoAlarms) {
        SCOPED_TRACE(demo.address);
        const QString address = QLatin1String(demo.address);
        const QDateTime when = QDateTime::fromString(QLatin1String(demo.date), Qt::ISODate);
        const QString date = vb::FormatGeneralDate(when);
        QStringList results = demo.results;
        results.replaceInStrings(QStringLiteral("date"), date);
        expectedLists.append(QStringLiteral("5|") + QString::number(IdOf(address)) + QLatin1Char('|') +
                             results.join(QLatin1Char(';')));
        const qsizetype acknowledged = field->Acknowledgements().size();
        testsupport::prompts().answerMsgBox([&] {
            // stored and shown, but not yet acknowledged nor listed, the radio held meanwhile
            EXPECT_EQ(StoredLists(), expectedLists);
            EXPECT_EQ(field->Acknowledgements().size(), acknowledged);
            EXPECT_EQ(TesterRows().size(), expectedLists.size() - 1);
            EXPECT_TRUE(mdlGlobalVars::blnRadioBusy());
            return int(platform::vbOK);
        });
        testsupport::clock().advance(expectedLists.size() == 1 ? 1 : kInterval);

        const testsupport::ShownPrompt shown = testsupport::prompts().shown().last();
        EXPECT_EQ(shown.title, QStringLiteral("Event"));
        EXPECT_EQ(shown.style, platform::vbExclamation);
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("An event has occurred!\n") +
                                          mdlFunctions::GetModuleTypeName(address) +
                                          QStringLiteral("\nAddress: ") + address))
            << shown.text.toStdString();
        ASSERT_EQ(field->Acknowledgements().size(), acknowledged + 1);
        EXPECT_EQ(field->Acknowledgements().last().address, address);
        EXPECT_EQ(field->Acknowledgements().last().status, QLatin1String(demo.status));
        const QList<TesterRow> rows = TesterRows();
        ASSERT_EQ(rows.size(), expectedLists.size());
        EXPECT_EQ(rows.last().type, QStringLiteral("Alarm"));
        const QString day = platform::systemLocale().dayName(when.date().dayOfWeek(), QLocale::LongFormat);
        EXPECT_EQ(
            rows.last().frame,
            QStringList({mdlFunctions::GetModuleTypeName(address), QStringLiteral("Address: ") + address,
                         QStringLiteral("Status: ") + QLatin1String(demo.status),
                         QStringLiteral("Date: ") + date, QStringLiteral("Day: ") + day,
                         QStringLiteral("Sensor: ") + QLatin1String(demo.sensor),
                         QStringLiteral("Value: ") + QLatin1String(demo.value)})
                .join(QStringLiteral("; ")));
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
    // one along the relay of its route
    EXPECT_FALSE(field->Acknowledgements().at(2).path.isEmpty());
    // the tester page with the four rows, as the user finds it
    frm->resize(10000 / 15, 8000 / 15);
    frm->fraModeNetwork->setVisible(false);
    frm->fraTester->setVisible(true);
    SaveShot(frm->fraTester, QStringLiteral("AlarmTimerTesterRows"));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    // nothing left: the ticks go on quietly
    NextTick();
    NextTick();
    EXPECT_EQ(StoredLists().size(), qsizetype(std::size(kDemoAlarms)));
    EXPECT_TRUE(frm->tmrAlarme->Enabled());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

// While a poll runs, the radio is busy or the port is closed, no alarm leaves the modem and nothing
// is shown; the first tick after that takes the alarm.
TEST_F(AlarmTimer, NoAlarmIsFetchedWhileAPollRunsOrTheRadioIsBusy)
{
    struct GuardCase
    {
        const char* what;
        std::function<void()> take;   // puts the radio out of the timer's reach
        std::function<void()> giveUp; // and gives it back
        bool busyMeanwhile;           // the flag as the other user of the radio keeps it
    };
    auto factory = std::make_shared<testsupport::FakeObjectFactory>();
    factory->polling = true;
    const GuardCase cases[] = {
        {"a poll runs", [&] { mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden) = factory; },
         [] { mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden).reset(); }, false},
        {"the radio is busy", [] { mdlGlobalVars::blnRadioBusy() = true; },
         [] { mdlGlobalVars::blnRadioBusy() = false; }, true},
        {"the port is closed", [] { gLorvane().Port()->ClosePort(); },
         [] {
             bool opened = false;
             gLorvane().Port()->OpenPort(19200, 8, 0, 1, 0, opened);
         },
         false},
    };
    qsizetype pending = field->PendingAlarms().size();
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.take();
        for (int i = 0; i < 5; ++i)
            NextTick();
        EXPECT_EQ(field->PendingAlarms().size(), pending);
        EXPECT_EQ(mdlGlobalVars::blnRadioBusy(), c.busyMeanwhile);
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
        c.giveUp();
        testsupport::prompts().answerMsgBox(platform::vbOK);
        NextTick();
        EXPECT_EQ(field->PendingAlarms().size(), --pending);
        EXPECT_EQ(field->Acknowledgements().size(), qsizetype(std::size(kDemoAlarms)) - pending);
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
        testsupport::prompts().clear();
    }
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

// An alarm that no end module on a concentrator's path sent shows only Init's error: nothing is
// stored, acknowledged or listed, nothing is asked, and the timer goes on.
TEST_F(AlarmTimer, AnAlarmOfNoModuleOnAPathShowsOnlyUnknownEndPointType)
{
    struct UnknownCase
    {
        const char* what;
        QString address;
        bool unassign; // the module's paths are deleted: it is under "Unassigned"
    };
    const UnknownCase cases[] = {
        {"an address no module has", QStringLiteral("00162A999999"), false},
        {"a module under Unassigned", kMeterSchool, true},
    };
    ASSERT_NO_FATAL_FAILURE(DrainDemoAlarms());
    for (const UnknownCase& c : cases) {
        SCOPED_TRACE(c.what);
        errorWindow.shown.clear();
        if (c.unassign) {
            const qint32 id = IdOf(c.address);
            ASSERT_NE(id, 0);
            Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN "
                                "(SELECT CHR_ID FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?)"),
                 {id});
            Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?"), {id});
            ASSERT_TRUE(mdlDatabaseFunctions::LoadAllModulesFinaux(QString()));
        }
        ASSERT_TRUE(field->PushAlarm(Alarm(c.address, QStringLiteral("80"), QStringLiteral("A, 1"))));
        NextTick();
        EXPECT_TRUE(field->PendingAlarms().isEmpty());
        ASSERT_EQ(errorWindow.records().size(), 1);
        EXPECT_EQ(errorWindow.records().first().number, kUnknownEndPointNumber);
        EXPECT_EQ(errorWindow.records().first().description, kUnknownEndPoint.arg(c.address));
        EXPECT_EQ(errorWindow.records().first().module, QStringLiteral("clsAlarme"));
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
        EXPECT_TRUE(StoredLists().isEmpty());
        EXPECT_TRUE(field->Acknowledgements().isEmpty());
        EXPECT_TRUE(TesterRows().isEmpty());
        EXPECT_TRUE(frm->tmrAlarme->Enabled());
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
}

// Two alarms pending: a tick that comes while the first one's message is open ends at the busy
// flag and leaves the second in the modem; a later tick takes it once the first is acknowledged.
TEST_F(AlarmTimer, ATickWhileTheFirstMessageIsOpenLeavesTheSecondAlarmForALaterTick)
{
    ASSERT_NO_FATAL_FAILURE(DrainDemoAlarms());
    ASSERT_TRUE(field->PushAlarm(Alarm(kMeterSchool, QStringLiteral("80"), QStringLiteral("A, 7"))));
    ASSERT_TRUE(field->PushAlarm(Alarm(kBoilerRoom, QStringLiteral("02"), QStringLiteral("B, 12, 25"))));
    testsupport::prompts().answerMsgBox([&] {
        NextTick();
        frm->tmrAlarme->Tick();
        EXPECT_EQ(field->PendingAlarms().size(), 1);
        EXPECT_EQ(testsupport::prompts().shown().size(), 1);
        EXPECT_TRUE(field->Acknowledgements().isEmpty());
        EXPECT_TRUE(mdlGlobalVars::blnRadioBusy());
        return int(platform::vbOK);
    });
    NextTick();
    EXPECT_EQ(AcknowledgedAddresses(), QStringList({kMeterSchool}));
    EXPECT_EQ(field->PendingAlarms().size(), 1);
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());

    testsupport::prompts().answerMsgBox(platform::vbOK);
    NextTick();
    EXPECT_EQ(AcknowledgedAddresses(), QStringList({kMeterSchool, kBoilerRoom}));
    EXPECT_EQ(StoredLists(), QStringList({QStringLiteral("5|%1|8:7").arg(IdOf(kMeterSchool)),
                                          QStringLiteral("5|%1|26:25;26:12").arg(IdOf(kBoilerRoom))}));
    ASSERT_EQ(TesterRows().size(), 2);
    EXPECT_EQ(TesterRows().at(0).type, QStringLiteral("Alarm"));
    EXPECT_EQ(TesterRows().at(1).type, QStringLiteral("Alarm"));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

// The window goes while the alarm's message is open (the desktop asked the program to end): the
// module is still acknowledged, and nothing of the gone window is touched.
TEST_F(AlarmTimer, TheWindowGoingWhileTheMessageIsOpenStillAcknowledgesTheAlarm)
{
    ASSERT_NO_FATAL_FAILURE(DrainDemoAlarms());
    ASSERT_TRUE(field->PushAlarm(Alarm(kMeterSchool, QStringLiteral("80"), QStringLiteral("A, 7"))));
    testsupport::prompts().answerMsgBox([&] {
        frm.reset();
        return int(platform::vbOK);
    });
    NextTick();
    EXPECT_EQ(frm, nullptr);
    EXPECT_EQ(AcknowledgedAddresses(), QStringList({kMeterSchool}));
    EXPECT_EQ(StoredLists().size(), 1);
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

// An alarm delivered as an empty object shows its one record, then asks whether to stop: No keeps
// the timer fetching, Yes stops it and the alarms stay in the modem.
TEST_F(AlarmTimer, AnEmptyAlarmShowsItsRecordThenAsksWhetherToStopTheTimer)
{
    struct AnswerCase
    {
        const char* what;
        int answer;
        bool keepsRunning;
    };
    const AnswerCase cases[] = {
        {"No", platform::vbNo, true},
        {"Yes", platform::vbYes, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(DrainDemoAlarms());
        errorWindow.shown.clear();
        testsupport::prompts().clear();
        frm->tmrAlarme->setEnabled(true);
        ASSERT_TRUE(field->EmptyNextAlarm());
        testsupport::prompts().answerMsgBox([&] {
            // the radio is handed back before the question
            EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
            EXPECT_EQ(errorWindow.shown.size(), 1);
            return c.answer;
        });
        NextTick();

        ASSERT_EQ(errorWindow.shown.size(), 1);
        ASSERT_EQ(errorWindow.records().size(), 1);
        EXPECT_EQ(errorWindow.records().first().number, 1);
        EXPECT_EQ(errorWindow.records().first().description, kEmptyAlarm);
        EXPECT_EQ(errorWindow.records().first().module, QStringLiteral("frmParameters"));
        EXPECT_EQ(errorWindow.records().first().procedure, QStringLiteral("tmrAlarme_Timer"));
        ASSERT_EQ(testsupport::prompts().shown().size(), 1);
        EXPECT_EQ(testsupport::prompts().shown().first().text, kStopDetection);
        EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbYesNo);
        EXPECT_EQ(testsupport::prompts().shown().first().title, mdlMain::GetAppTitle());
        EXPECT_EQ(frm->tmrAlarme->Enabled(), c.keepsRunning);
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());

        ASSERT_TRUE(field->PushAlarm(Alarm(kMeterSchool, QStringLiteral("80"), QStringLiteral("A, 7"))));
        if (c.keepsRunning) testsupport::prompts().answerMsgBox(platform::vbOK);
        NextTick();
        EXPECT_EQ(field->PendingAlarms().isEmpty(), c.keepsRunning);
        EXPECT_EQ(StoredLists().size(), c.keepsRunning ? 1 : 0);
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
        Exec(QStringLiteral("DELETE FROM RESULTATS WHERE RES_ID > ?"), {0});
        Exec(QStringLiteral("DELETE FROM LISTES_DE_RESULTATS WHERE LRS_ID > ?"), {0});
    }
}

} // namespace
} // namespace mainwindowtest
