// Periodic polling as a user runs it in the program: the demo network started with the program's
// wiring and the real polling server, three temperature modules ticked in their panel, one of them
// silent in the field, "Start query" every second for two periods, then "Stop query". What the
// views show, what RESULTATS holds, the silent module's record, the server ending and the panel's
// controls are read afterwards.
#include "AppFixture.h"

#include "support/EventLoopWait.h"
#include "support/ProcessEnd.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/RadioField.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsSensor.h"
#include "model/colSensors.h"
#include "platform/PromptService.h"
#include "platform/Registry.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "platform/ui/GSlider.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "pollchannel/PollChannel.h"
#include "pollserver/client/ClientConnection.h"
#include "pollserver/client/PollServerClient.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/EndModuleReader.h"
#include "radio/clsPoll.h"
#include "radio/clsRivlo.h"
#include "radio/mdlGlobalVars.h"
#include "views/DeviceView.h"
#include "views/uclCaldengui.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"

#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

namespace {

const QString kStoredForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The first three modules of the temperature panel: Cold room and Boiler room answer, Cellar is
// silent.
const QString kBoilerRoom = QStringLiteral("00062A100008");
const QString kSilent = QStringLiteral("00282A10000B");

using testsupport::WaitUntil;

class PeriodicPollingProgramTest : public apptest::DemoNetworkProgram
{
protected:
    void SetUp() override
    {
        DemoNetworkProgram::SetUp();
        if (HasFatalFailure()) return;
        field = drivers::RadioField::Instance();
        panels = showDataManagement(frm);
        ASSERT_NE(panels, nullptr);
        // the temperature tab of the family strip clicked
        platform::TabStrip* families = frm->tabModuleFinal;
        int tab = 0;
        for (int i = 1; i <= families->TabCount(); ++i)
            if (families->TabKey(i) == QLatin1String("fraCalden")) tab = i;
        ASSERT_GT(tab, 0);
        QTest::mouseClick(families, Qt::LeftButton, {}, families->tabRect(tab - 1).center());
        QApplication::processEvents();
        ASSERT_TRUE(frm->fraCalden->isVisible());
        panel = dmfamilies::PanelOfKey(QStringLiteral("Calden"));
        ASSERT_GE(panel, 0);
    }

    void TearDown() override
    {
        // A run cut short by a failure gives its factory back, which ends the server.
        for (int family = 0; family < dmfamilies::kPanelCount; ++family)
            mdlGlobalVars::objPollFactory(dmfamilies::Panel(family).family).reset();
        EXPECT_TRUE(WaitUntil([] { return pollclient::RunningServers() == 0; })) << "a server left running";
        AppFixture::TearDown();
    }

    QPushButton* Button(const char* name) const
    {
        return qobject_cast<QPushButton*>(frm->Control(QLatin1String(name)));
    }
    void Click(const char* name) { clickButton(frm, name); }
    // The first item of a list, chosen from the keyboard as a user does.
    void ChooseFirst(const char* name)
    {
        auto* list = qobject_cast<QComboBox*>(frm->Control(QLatin1String(name)));
        ASSERT_NE(list, nullptr) << name;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        QApplication::processEvents();
    }
    uclCaldengui* View(const QString& address) const
    {
        for (const DMObjectRef& object : panels->Objects(panel)->NewEnum())
            if (object->AdresseRadio() == address && object->HasControl())
                return qobject_cast<uclCaldengui*>(panels->View(panel, object->controlIndex())->Widget());
        return nullptr;
    }
    // The module's box ticked by a click on its name.
    void Tick(const QString& address)
    {
        uclCaldengui* view = View(address);
        ASSERT_NE(view, nullptr) << address.toStdString();
        QTest::mouseClick(view->NameBox(), Qt::LeftButton, {}, QPoint(6, view->NameBox()->height() / 2));
        ASSERT_TRUE(view->NameBox()->isChecked()) << address.toStdString();
    }
    std::shared_ptr<pollclient::RemoteObjectFactory> Factory() const
    {
        return std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(
            mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden));
    }
    // The stored values of the module's input at that instant, one a row.
    static QStringList Stored(const QString& address, const char* input, const QDateTime& instant)
    {
        colErreurs errors;
        Recordset rs;
        const QString sql =
            QStringLiteral(
                "SELECT RES_VALEUR FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON RES_LRS_ID = "
                "LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = EQP_ID WHERE EQP_ADRESSE_RADIO = "
                "'%1' AND LRS_INDEX_MATERIEL = '%2' AND LRS_DATE_CRE = '%3'")
                .arg(address, QLatin1String(input), instant.toString(kStoredForm));
        QStringList values;
        if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs)) return {QStringLiteral("<failed>")};
        for (; !rs.Eof(); rs.MoveNext())
            values.append(vb::CStr(rs.Fields(0)));
        return values;
    }
    // The first three modules ticked, a period of one second, polling started.
    void StartThreeModules()
    {
        for (const QString& address : {kColdRoom, kBoilerRoom, kSilent})
            Tick(address);
        ChooseFirst("cbx_CQZ_Period");
        ChooseFirst("cbx_CQZ_TimeUnit");
        display->shown.clear();
        testsupport::prompts().clear();
        Click("btnCQZ_StartPoll");
    }
    // One period; true once the current factory has ended that many passes.
    bool Period(qint32 passesEnded)
    {
        testsupport::clock().advance(1000);
        const QDateTime pass = testsupport::clock().Now();
        const bool ended = WaitUntil([&] { return Factory() && Factory()->PassesEnded() == passesEnded; });
        QApplication::processEvents();
        if (ended) passes.append(pass);
        return ended;
    }
    // The next period's pass, in which the server is killed at its first answer; true once the
    // main program knows the server lost.
    // The server is killed at the pass's first answer; answered gets that module's address.
    bool PeriodKilledInItsPass(QStringList* answered = nullptr)
    {
        const qint64 server = Factory()->ServerProcessId();
        bool killed = false;
        QList<QMetaObject::Connection> hooks;
        for (const DMObjectRef& object : panels->PollList(panel))
            hooks.append(QObject::connect(object->LumoX()->PollObject().get(), &clsPoll::PollingEnd,
                                          [&, address = object->AdresseRadio()] {
                                              if (killed) return;
                                              // gone before the handler returns: the poll calls it
                                              // sent ahead are not made
                                              killed = ::kill(pid_t(server), SIGKILL) == 0 &&
                                                       testsupport::WaitForProcessEnd(server);
                                              if (answered) answered->append(address);
                                          }));
        testsupport::clock().advance(1000);
        const bool lost = WaitUntil([&] { return killed && Factory() && Factory()->IsLost(); });
        for (const QMetaObject::Connection& hook : hooks)
            QObject::disconnect(hook);
        QApplication::processEvents();
        return lost;
    }
    // Each module, each of its inputs: one row at each of those passes.
    void ExpectStored(const QList<QDateTime>& at)
    {
        struct Answering
        {
            QString address;
            QList<const char*> inputs;
        };
        for (const Answering& a : {Answering{kColdRoom, {"A", "B"}}, Answering{kBoilerRoom, {"A"}},
                                   Answering{kSilent, {"A", "B"}}})
            for (const char* input : a.inputs)
                for (const QDateTime& pass : at)
                    EXPECT_EQ(Stored(a.address, input, pass).size(), 1)
                        << a.address.toStdString() << " " << input << " " << pass.toString().toStdString();
    }
    // The panel idle again: start enabled, the period controls and the views editable.
    void ExpectIdle()
    {
        EXPECT_EQ(Factory(), nullptr);
        EXPECT_TRUE(Button("btnCQZ_StartPoll")->isEnabled());
        EXPECT_FALSE(Button("btnCQZ_StopPoll")->isEnabled());
        for (const char* name : {"cbx_CQZ_Period", "cbx_CQZ_TimeUnit", "btnPollSelCalden"})
            EXPECT_TRUE(frm->Control(QLatin1String(name))->isEnabled()) << name;
        for (const QString& address : {kColdRoom, kBoilerRoom, kSilent})
            EXPECT_TRUE(View(address)->isEnabled()) << address.toStdString();
    }
    static colErreurs& Records() { return mdlGlobalVars::colPollErreurs(mdlGlobalVars::PollFamily::Calden); }

    // --- Every panel ---
    // The family's tab of the panels' strip clicked.
    void ShowPanel(int family)
    {
        const QString frame = (frm->*dmfamilies::Panel(family).frame)->objectName();
        platform::TabStrip* families = frm->tabModuleFinal;
        for (int i = 1; i <= families->TabCount(); ++i)
            if (families->TabKey(i) == frame)
                QTest::mouseClick(families, Qt::LeftButton, {}, families->tabRect(i - 1).center());
        QApplication::processEvents();
        ASSERT_TRUE((frm->*dmfamilies::Panel(family).frame)->isVisible()) << frame.toStdString();
    }
    // Every module of the panel selected, a period of one second, polling started.
    void StartWholePanel(int family)
    {
        const dmfamilies::Family& f = dmfamilies::Panel(family);
        ShowPanel(family);
        Click(f.selectAll);
        ChooseFirst(f.periodCombo);
        ChooseFirst(f.unitCombo);
        Click(f.startPoll);
    }
    static std::shared_ptr<pollclient::RemoteObjectFactory> FactoryOf(int family)
    {
        return std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(
            mdlGlobalVars::objPollFactory(dmfamilies::Panel(family).family));
    }
    // The readings the module has stored at that instant.
    static int StoredAt(const QString& address, const QDateTime& instant)
    {
        return apptest::scalar(
                   QStringLiteral("SELECT COUNT(*) FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON "
                                  "RES_LRS_ID = LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = "
                                  "EQP_ID WHERE EQP_ADRESSE_RADIO = '%1' AND LRS_DATE_CRE = '%2'")
                       .arg(address, instant.toString(kStoredForm)))
            .toInt();
    }
    // A module the field answers without sensors (Spare input) stores nothing and says so.
    static bool HasReadings(const DMObjectRef& object)
    {
        const auto sensors = object->LumoX()->SensorList();
        return sensors && sensors->Count() > 0;
    }
    // The message boxes shown but the alarm timer's, which fetches the field's pending alarms
    // whenever no pass holds the radio.
    static QStringList PollingBoxes(int from = 0)
    {
        QStringList boxes;
        const QString alarm = mdlResources::GetResString(20029);
        for (int i = from; i < testsupport::prompts().shown().size(); ++i)
            if (!testsupport::prompts().shown()[i].text.startsWith(alarm))
                boxes.append(testsupport::prompts().shown()[i].text);
        return boxes;
    }
    DeviceView* ViewOf(int family, const DMObjectRef& object) const
    {
        if (!object->HasControl()) return nullptr;
        DMView* view = panels->View(family, object->controlIndex());
        return view ? qobject_cast<DeviceView*>(view->Widget()) : nullptr;
    }
    // What the module's view shows of the last pass: its status, and a pulse meter's indexes those
    // of its last reading; a module whose view is not loaded keeps the same for it.
    void ExpectShown(int family, const DMObjectRef& object, const QString& status)
    {
        const std::string name = object->AdresseRadio().toStdString();
        DeviceView* view = ViewOf(family, object);
        if (!view) {
            EXPECT_EQ(object->PollMessage(), status) << name;
            EXPECT_TRUE(object->Polled()) << name << ": kept for its view";
            return;
        }
        // A module without sensors says so: no time of a reading it did not give.
        EXPECT_EQ(view->GetStatus(), status) << name;
        auto* meter = qobject_cast<uclRivlogui*>(view);
        if (!meter) return;
        const auto sensors = object->LumoX()->SensorList();
        ASSERT_TRUE(sensors && sensors->Count() > 0) << name;
        for (const auto& sensor : sensors->NewEnum()) {
            const int input = QStringLiteral("ABCD").indexOf(sensor->Name);
            if (input < 0 || meter->Counter(input)->isHidden()) continue;
            EXPECT_EQ(meter->IndexBox(input)->text(), sensor->Value) << name << " " << input;
        }
    }

    QList<QDateTime> passes;
    frmParametersDataManagement* panels = nullptr;
    int panel = -1;
    std::shared_ptr<drivers::RadioField> field;
};

TEST_F(PeriodicPollingProgramTest,
       TwoPeriodsThroughThePollingServerShowAndStoreTheAnswersAndRecordTheSilentModule)
{
    ASSERT_TRUE(field->SetSilent(kSilent, true));
    StartThreeModules();
    ASSERT_TRUE(Factory()) << "no factory of the polling server";
    EXPECT_NE(Factory()->ServerProcessId(), 0);
    EXPECT_FALSE(Button("btnCQZ_StartPoll")->isEnabled());
    EXPECT_TRUE(Button("btnCQZ_StopPoll")->isEnabled());
    EXPECT_FALSE(frm->Control(QStringLiteral("cbx_CQZ_Period"))->isEnabled());

    // Two periods of a second, each ending with a pass of the server.
    QList<QDateTime> passes;
    for (int period = 1; period <= 2; ++period) {
        testsupport::clock().advance(1000);
        passes.append(testsupport::clock().Now());
        ASSERT_TRUE(WaitUntil([&] { return Factory() && Factory()->PassesEnded() == period; }))
            << "pass " << period << " did not end";
        QApplication::processEvents();
    }
    testsupport::saveArtifact(frm, QStringLiteral("PeriodicPolling-running"));

    // Each answering module: one row a pass for each of its inputs, the last one on its thermometer.
    struct Answering
    {
        QString address;
        QList<const char*> inputs;
    };
    for (const Answering& a : {Answering{kColdRoom, {"A", "B"}}, Answering{kBoilerRoom, {"A"}}}) {
        uclCaldengui* view = View(a.address);
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < a.inputs.size(); ++i) {
            SCOPED_TRACE(a.address.toStdString() + " " + a.inputs[i]);
            for (const QDateTime& pass : passes)
                ASSERT_EQ(Stored(a.address, a.inputs[i], pass).size(), 1) << pass.toString().toStdString();
            EXPECT_EQ(view->Thermometer(i)->Value(),
                      vb::Val(Stored(a.address, a.inputs[i], passes.last()).value(0)));
        }
    }
    // The silent module: nothing stored, its failure in its view, nothing shown while polling.
    for (const char* input : {"A", "B"})
        for (const QDateTime& pass : passes)
            EXPECT_TRUE(Stored(kSilent, input, pass).isEmpty()) << input;
    // the whole text, which the status scrolls
    const QString failure = View(kSilent)->StatusBar()->toolTip();
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_TRUE(display->shown.isEmpty()) << "nothing shown while polling";

    // The silent module's time-out outlasts a period: that period's pass comes once the radio is
    // free, and its poll calls come together. Every pass asked ends before the stop.
    ASSERT_TRUE(WaitUntil([&] {
        QApplication::processEvents();
        return !Factory()->Polling();
    }));
    const int ended = Factory()->PassesEnded();
    EXPECT_GE(ended, passes.size());
    Click("btnCQZ_StopPoll");
    // The run's records of the silent module, one a pass, shown in one list at the stop.
    ASSERT_EQ(display->shown.size(), 1);
    const QList<testsupport::ShownError> records = display->records();
    ASSERT_EQ(records.size(), ended) << display->descriptions().value(0).join("; ").toStdString();
    for (const testsupport::ShownError& record : records)
        EXPECT_EQ(record.description,
                  QStringLiteral("Cellar - ") + kSilent + QStringLiteral(" - ") + failure);

    // The factory given back ends the server; the panel is idle and editable again.
    EXPECT_EQ(Factory(), nullptr);
    EXPECT_TRUE(WaitUntil([] { return pollclient::RunningServers() == 0; })) << "the server still runs";
    EXPECT_TRUE(Button("btnCQZ_StartPoll")->isEnabled());
    EXPECT_FALSE(Button("btnCQZ_StopPoll")->isEnabled());
    EXPECT_FALSE(Button("btnCQZ_RealTimeGraph")->isEnabled());
    for (const char* name :
         {"cbx_CQZ_Period", "cbx_CQZ_TimeUnit", "btnPollSelCalden", "btnCQZ_SelectAll", "btnCQZ_DeSelectAll"})
        EXPECT_TRUE(frm->Control(QLatin1String(name))->isEnabled()) << name;
    for (const QString& address : {kColdRoom, kBoilerRoom, kSilent})
        EXPECT_TRUE(View(address)->isEnabled()) << address.toStdString();
    testsupport::saveArtifact(frm, QStringLiteral("PeriodicPolling-stopped"));
}

TEST_F(PeriodicPollingProgramTest, AServerKilledInAPassIsSaidOnceAndTheNextPeriodsPollThroughANewServer)
{
    StartThreeModules();
    ASSERT_TRUE(Factory());
    ASSERT_TRUE(Period(1));
    const qint64 killed = Factory()->ServerProcessId();
    QStringList answered;
    ASSERT_TRUE(PeriodKilledInItsPass(&answered));
    ASSERT_EQ(answered.size(), 1);

    // Said at the loss: one record of the run, the loss in every view the pass had not answered
    // (the one it answered keeps its reading), no window.
    EXPECT_EQ(Records().Count(), 1);
    const QString loss = mdlResources::GetResString(2188);
    EXPECT_FALSE(loss.isEmpty());
    for (const DMObjectRef& object : panels->PollList(panel)) {
        SCOPED_TRACE(object->AdresseRadio().toStdString());
        const QString shown = View(object->AdresseRadio())->GetStatus();
        if (answered.contains(object->AdresseRadio())) {
            EXPECT_TRUE(object->PollMessage().startsWith(mdlResources::GetResString(20086)))
                << object->PollMessage().toStdString();
            continue;
        }
        EXPECT_EQ(object->PollMessage(), loss);
        EXPECT_TRUE(!shown.isEmpty() && loss.startsWith(shown)) << shown.toStdString();
    }
    EXPECT_EQ(panels->PollList(panel).size(), 3);
    EXPECT_TRUE(display->shown.isEmpty());
    EXPECT_TRUE(Button("btnCQZ_StopPoll")->isEnabled()) << "the panel still polls";
    testsupport::saveArtifact(frm, QStringLiteral("PeriodicPolling-serverLost"));

    // The next two periods: a new server, each pass stored.
    const QList<QDateTime> before = passes;
    ASSERT_TRUE(Period(1)) << "no pass after the loss";
    EXPECT_NE(Factory()->ServerProcessId(), killed);
    ASSERT_TRUE(Period(2));
    ExpectStored(passes.mid(before.size()));
    for (const DMObjectRef& object : panels->PollList(panel))
        EXPECT_NE(object->PollMessage(), loss) << object->AdresseRadio().toStdString();
    EXPECT_EQ(Records().Count(), 1) << "the loss is recorded once";

    // At the stop, the lost pass in the program's words: no vanished server's error.
    Click("btnCQZ_StopPoll");
    ASSERT_EQ(display->shown.size(), 1);
    ASSERT_EQ(display->records().size(), 1);
    EXPECT_NE(display->records().value(0).number, pollchannel::kErrLostConnection);
    EXPECT_EQ(display->records().value(0).description, mdlResources::GetResString(41100));
    ExpectIdle();
}

TEST_F(PeriodicPollingProgramTest, AServerLostWhenNoNewOneCanBeStartedStopsThePanelWithOneMessage)
{
    StartThreeModules();
    ASSERT_TRUE(Period(1));
    ASSERT_TRUE(PeriodKilledInItsPass());
    // the installation loses its server program
    const QString registered = pollclient::RegisteredServer();
    ASSERT_FALSE(registered.isEmpty());
    const QString missing = registered + QStringLiteral(".gone");
    ASSERT_TRUE(platform::Registry::SetString(platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey(),
                                              QLatin1String(pollchannel::kServerValue), missing));
    display->shown.clear();

    testsupport::clock().advance(1000);
    ASSERT_TRUE(WaitUntil([&] { return !display->shown.isEmpty(); }));
    QApplication::processEvents();
    EXPECT_TRUE(platform::Registry::SetString(platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey(),
                                              QLatin1String(pollchannel::kServerValue), registered));

    // One window: why polling ended and what to do first, then the lost pass.
    ASSERT_EQ(display->shown.size(), 1);
    const QList<testsupport::ShownError> records = display->records();
    ASSERT_EQ(records.size(), 2) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_EQ(records.value(1).description, mdlResources::GetResString(41100));
    const QString stop = records.value(0).description;
    EXPECT_TRUE(stop.startsWith(mdlResources::GetResString(2189).section(QStringLiteral("%Reason%"), 0, 0)))
        << stop.toStdString();
    EXPECT_TRUE(stop.contains(missing)) << stop.toStdString();
    EXPECT_TRUE(stop.contains(QStringLiteral("Install the program again"))) << stop.toStdString();
    EXPECT_EQ(Records().Count(), 0);
    ExpectIdle();
    // The views no longer say that a new server polls the next period.
    for (const QString& address : {kColdRoom, kBoilerRoom, kSilent}) {
        const QString shown = View(address)->GetStatus();
        EXPECT_TRUE(!shown.isEmpty() && stop.startsWith(shown)) << shown.toStdString();
    }
    testsupport::saveArtifact(frm, QStringLiteral("PeriodicPolling-noNewServer"));

    // The panel starts again as before once the server is back.
    display->shown.clear();
    Click("btnCQZ_StartPoll");
    ASSERT_TRUE(Factory());
    passes.clear();
    ASSERT_TRUE(Period(1));
    ExpectStored(passes);
    Click("btnCQZ_StopPoll");
    EXPECT_TRUE(display->shown.isEmpty());
}

// Panel after panel, every module of the demo network (plain, KEPL pulse and encoder, NBX2 pulse
// meters among them) polled for three periods: nothing opens a window, every module stores a
// reading at each pass and shows it as a query of its own would.
TEST_F(PeriodicPollingProgramTest, EveryModuleOfEveryPanelIsPolledStoredAndShownWithoutAWindow)
{
    constexpr int kPeriods = 3;
    for (int family = 0; family < dmfamilies::kPanelCount; ++family) {
        SCOPED_TRACE(dmfamilies::Panel(family).typeKey);
        display->shown.clear();
        testsupport::prompts().clear();
        StartWholePanel(family);
        ASSERT_TRUE(FactoryOf(family));
        const QList<DMObjectRef> polled = panels->PollList(family);
        ASSERT_EQ(polled.size(), panels->Objects(family)->Count()) << "every module registered";
        auto* scroller = qobject_cast<uclScroller*>(panels->Scroller(family)->Widget());
        ASSERT_NE(scroller, nullptr);
        // Each module's view is in the window at one pass at least: the panel is scrolled to the
        // next module not seen yet before each period.
        QSet<QString> seen;
        for (int period = 1; period <= kPeriods || seen.size() < polled.size(); ++period) {
            ASSERT_LE(period, kPeriods + polled.size()) << "a module's view never came into the window";
            for (const DMObjectRef& object : polled)
                if (!seen.contains(object->AdresseRadio())) {
                    // a band's top is counted from the window's
                    QScrollBar* bar = scroller->vscScroller();
                    bar->setValue(bar->value() +
                                  int(std::lround((object->Top() - 300) / scroller->TwipsPerUnit())));
                    // the scroller's rest ends: the views of its window are loaded
                    scroller->findChild<platform::VbTimer*>(QStringLiteral("tmrScroll"))->Tick();
                    QApplication::processEvents();
                    break;
                }
            testsupport::clock().advance(1000);
            const QDateTime pass = testsupport::clock().Now();
            ASSERT_TRUE(WaitUntil([&] {
                return FactoryOf(family) && FactoryOf(family)->PassesEnded() == period;
            })) << "pass "
                << period;
            QApplication::processEvents();
            const QString status = mdlResources::GetResString(20086) + vb::FormatGeneralDate(pass);
            for (const DMObjectRef& object : polled) {
                EXPECT_GE(StoredAt(object->AdresseRadio(), pass), HasReadings(object) ? 1 : 0)
                    << object->AdresseRadio().toStdString() << " at pass " << period;
                if (!ViewOf(family, object)) continue;
                ExpectShown(family, object, HasReadings(object) ? status : mdlResources::GetResString(20046));
                seen.insert(object->AdresseRadio());
            }
        }
        const QStringList boxes = PollingBoxes();
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
        testsupport::saveArtifact(frm, QStringLiteral("PeriodicPolling-everyModule-%1").arg(family));
        Click(dmfamilies::Panel(family).stopPoll);
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        ASSERT_TRUE(WaitUntil([] { return pollclient::RunningServers() == 0; }));
    }
}

// A window asked for while a poll result is handled (an error list and a message box, as a
// failing view would) waits until the channel's handler has returned: the connection stays, the
// pass goes on, the windows show after it, and the next periods poll as before.
TEST_F(PeriodicPollingProgramTest, AWindowRaisedWhileAPollResultIsHandledShowsAfterTheHandler)
{
    StartThreeModules();
    ASSERT_TRUE(Factory());
    const DMObjectRef first = panels->PollList(panel).first();
    int shownInside = -1;
    QStringList boxesInside{QStringLiteral("<not raised>")};
    bool raised = false;
    const QMetaObject::Connection hook =
        QObject::connect(first->LumoX()->PollObject().get(), &clsPoll::PollingEnd, [&] {
            if (raised) return;
            raised = true;
            const int before = testsupport::prompts().shown().size();
            core::ShowRuntimeError(vb::makeErr(vb::errSubscript), QStringLiteral("uclCaldengui"),
                                   QStringLiteral("ShowResultsFromSensors"));
            EXPECT_EQ(platform::prompts().MsgBox(QStringLiteral("raised in the handler"),
                                                 platform::vbExclamation, QStringLiteral("test")),
                      platform::vbOK);
            shownInside = display->shown.size();
            boxesInside = PollingBoxes(before);
        });
    ASSERT_TRUE(Period(1));
    QObject::disconnect(hook);
    ASSERT_TRUE(raised);
    EXPECT_EQ(shownInside, 0) << "the error window opened inside the channel's handler";
    EXPECT_TRUE(boxesInside.isEmpty()) << "the message box opened inside the channel's handler";
    ASSERT_TRUE(WaitUntil([&] { return !display->shown.isEmpty() && !PollingBoxes().isEmpty(); }));
    ASSERT_EQ(display->shown.size(), 1);
    EXPECT_EQ(display->records().value(0).number, vb::errSubscript);
    EXPECT_EQ(PollingBoxes(), QStringList{QStringLiteral("raised in the handler")});

    // The channel and the polling survive.
    EXPECT_FALSE(Factory()->IsLost());
    EXPECT_EQ(Records().Count(), 0);
    ASSERT_TRUE(Period(2));
    ASSERT_TRUE(Period(3));
    ExpectStored(passes);
    Click("btnCQZ_StopPoll");
}

// Every reading the module has stored.
int StoredCount(const QString& address)
{
    return apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON "
                                          "RES_LRS_ID = LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = "
                                          "EQP_ID WHERE EQP_ADRESSE_RADIO = '%1'")
                               .arg(address))
        .toInt();
}

struct StartTimes
{
    const char* name;
    int apart; // milliseconds between two panels' starts
};

class SixPanelsProgramTest : public PeriodicPollingProgramTest,
                             public ::testing::WithParamInterface<StartTimes>
{
protected:
    static bool AnyPolling()
    {
        for (int family = 0; family < dmfamilies::kPanelCount; ++family)
            if (FactoryOf(family) && FactoryOf(family)->Polling()) return true;
        return false;
    }
    // Until no pass is asked for or runs, the waiting ones (started from the event loop) included.
    static bool Settle()
    {
        do {
            if (!WaitUntil([] { return !AnyPolling(); })) return false;
            QApplication::processEvents();
        } while (AnyPolling());
        return true;
    }
};

// Six panels of six families at one period of a second, started together or apart: over several
// periods each panel passes once a period and stores its modules' readings, no pass of one family
// runs while another's runs, as the server's own pass messages tell (every module's answer comes
// inside its own family's pass, the others' closed), and every panel's timer and the alarm timer
// keep counting.
TEST_P(SixPanelsProgramTest, EachPanelIsReadOnceAPeriodOnePassAtATime)
{
    constexpr int kPeriods = 4;
    QList<QMetaObject::Connection> hooks;
    QStringList overlaps;
    // the families whose pass the server has begun and not ended, and the passes it began
    QSet<int> open;
    QHash<int, int> begun;
    const auto others = [&open](int family) {
        QStringList running;
        for (int other : open)
            if (other != family) running.append(QString::number(other));
        return running.join(QLatin1Char(','));
    };
    for (int family = 0; family < dmfamilies::kPanelCount; ++family) {
        StartWholePanel(family);
        ASSERT_TRUE(FactoryOf(family)) << family;
        pollclient::ClientConnection* connection = FactoryOf(family)->Connection();
        ASSERT_NE(connection, nullptr);
        hooks.append(QObject::connect(connection, &pollclient::ClientConnection::PassStarted, [&, family] {
            ++begun[family];
            if (!others(family).isEmpty())
                overlaps.append(
                    QStringLiteral("panel %1 began while %2 ran").arg(family).arg(others(family)));
            open.insert(family);
        }));
        hooks.append(QObject::connect(connection, &pollclient::ClientConnection::PassEnded,
                                      [&, family] { open.remove(family); }));
        for (const DMObjectRef& object : panels->PollList(family)) {
            const auto check = [&, family, address = object->AdresseRadio()] {
                if (!open.contains(family))
                    overlaps.append(address +
                                    QStringLiteral(" of panel %1 answered outside its pass").arg(family));
                else if (!others(family).isEmpty())
                    overlaps.append(
                        address +
                        QStringLiteral(" of panel %1 answered while %2 ran").arg(family).arg(others(family)));
            };
            const auto poll = object->LumoX()->PollObject();
            hooks.append(QObject::connect(poll.get(), &clsPoll::PollingEnd, check));
            hooks.append(QObject::connect(poll.get(), &clsPoll::PollingError, check));
        }
        if (GetParam().apart > 0) testsupport::clock().advance(GetParam().apart);
    }
    display->shown.clear();
    QHash<QString, int> stored;
    for (int family = 0; family < dmfamilies::kPanelCount; ++family)
        for (const DMObjectRef& object : panels->PollList(family))
            stored[object->AdresseRadio()] = StoredCount(object->AdresseRadio());
    for (int period = 1; period <= kPeriods; ++period) {
        SCOPED_TRACE(period);
        // the period in steps, each panel's tick falling in its own
        for (int step = 0; step < 5; ++step) {
            testsupport::clock().advance(200);
            ASSERT_TRUE(Settle());
        }
        for (int family = 0; family < dmfamilies::kPanelCount; ++family) {
            SCOPED_TRACE(dmfamilies::Panel(family).typeKey);
            EXPECT_EQ(FactoryOf(family)->PassesEnded(), period) << "one pass a period";
            EXPECT_EQ(begun.value(family), period) << "as the server tells";
            for (const DMObjectRef& object : panels->PollList(family))
                if (HasReadings(object)) {
                    const int now = StoredCount(object->AdresseRadio());
                    EXPECT_GT(now, stored[object->AdresseRadio()]) << object->AdresseRadio().toStdString();
                    stored[object->AdresseRadio()] = now;
                }
            EXPECT_TRUE((frm->*dmfamilies::Panel(family).timer)->IsCounting());
        }
        EXPECT_TRUE(frm->tmrAlarme->IsCounting()) << "the window's alarm timer";
    }
    for (const QMetaObject::Connection& hook : hooks)
        QObject::disconnect(hook);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.mid(0, 5).join("; ").toStdString();
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    for (int family = 0; family < dmfamilies::kPanelCount; ++family) {
        ShowPanel(family);
        Click(dmfamilies::Panel(family).stopPoll);
    }
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Starts, SixPanelsProgramTest,
                         ::testing::Values(StartTimes{"Together", 0}, StartTimes{"Apart", 150}),
                         [](const ::testing::TestParamInfo<StartTimes>& info) {
                             return std::string(info.param.name);
                         });

// Stop pressed as the server ends in a pass, before the event loop has told of its end: the stop's
// window still names the lost pass, in the program's words.
TEST_F(PeriodicPollingProgramTest, AServerEndingAsStopIsPressedInAPassGivesTheLostPassItsRecord)
{
    StartThreeModules();
    ASSERT_TRUE(Factory());
    ASSERT_TRUE(Period(1));
    const qint64 server = Factory()->ServerProcessId();
    // the next period's pass is asked for, and the server ends at once
    testsupport::clock().advance(1000);
    ASSERT_TRUE(Factory()->Polling());
    ASSERT_EQ(::kill(pid_t(server), SIGKILL), 0);
    ASSERT_TRUE(testsupport::WaitForProcessEnd(server));
    ASSERT_FALSE(Factory()->IsLost()) << "nothing told yet";
    QTest::mouseClick(Button("btnCQZ_StopPoll"), Qt::LeftButton);
    ASSERT_EQ(display->shown.size(), 1);
    QStringList descriptions;
    for (const auto& record : display->records()) {
        EXPECT_NE(record.number, pollchannel::kErrLostConnection);
        descriptions.append(record.description);
    }
    EXPECT_EQ(descriptions.count(mdlResources::GetResString(41100)), 1)
        << descriptions.join("; ").toStdString();
    QApplication::processEvents();
    ExpectIdle();
}

// The server killed while the last of six panels registers its modules: no window opens, every
// panel keeps its modules, and the next periods poll all six through one new server.
TEST_F(PeriodicPollingProgramTest, AServerKilledWhileTheSixthPanelStartsOpensNoWindowAndEveryPanelPollsOn)
{
    constexpr int kLast = kPulseMeterPanel;
    for (int family = 0; family < dmfamilies::kPanelCount; ++family)
        if (family != kLast) StartWholePanel(family);
    display->shown.clear();
    testsupport::prompts().clear();
    const qint64 killed = FactoryOf(1)->ServerProcessId();
    // the pulse meters' start reads each module, the window answering between two reads: the server
    // is killed at the first turn once the panel's factory is made
    field->SetLatency(200);
    bool isKilled = false;
    bool duringStart = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (isKilled || !FactoryOf(kLast)) return;
        // the period is armed once the modules are registered
        duringStart = (frm->*dmfamilies::Panel(kLast).timer)->Interval() == 0;
        isKilled = ::kill(pid_t(killed), SIGKILL) == 0 && testsupport::WaitForProcessEnd(killed);
    });
    watch.start(0);
    StartWholePanel(kLast);
    watch.stop();
    field->SetLatency(0);
    ASSERT_TRUE(isKilled) << (FactoryOf(kLast) ? "a factory" : "no factory") << " "
                          << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(duringStart) << "killed after the start had ended";
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(PollingBoxes().isEmpty()) << PollingBoxes().join("; ").toStdString();
    EXPECT_EQ(panels->PollList(kLast).size(), panels->Objects(kLast)->Count()) << "every module kept";
    EXPECT_TRUE(Button(dmfamilies::Panel(kLast).stopPoll)->isEnabled()) << "the panel polls";

    // the next periods: each panel's pass on one new server, every module with readings stored
    QHash<QString, int> before;
    for (int family = 0; family < dmfamilies::kPanelCount; ++family)
        for (const DMObjectRef& object : panels->PollList(family))
            before[object->AdresseRadio()] = StoredCount(object->AdresseRadio());
    const auto everyPanelPolled = [&] {
        for (int family = 0; family < dmfamilies::kPanelCount; ++family) {
            const auto factory = FactoryOf(family);
            if (!factory || factory->IsLost() || factory->ServerProcessId() == killed ||
                factory->PassesEnded() < 1)
                return false;
        }
        return true;
    };
    for (int period = 0; period < 12 && !everyPanelPolled(); ++period) {
        testsupport::clock().advance(1000);
        WaitUntil([] {
            for (int family = 0; family < dmfamilies::kPanelCount; ++family)
                if (FactoryOf(family) && FactoryOf(family)->Polling()) return false;
            return true;
        });
        QApplication::processEvents();
    }
    ASSERT_TRUE(everyPanelPolled());
    EXPECT_EQ(pollclient::RunningServers(), 1);
    for (int family = 0; family < dmfamilies::kPanelCount; ++family)
        for (const DMObjectRef& object : panels->PollList(family))
            if (HasReadings(object)) {
                EXPECT_GT(StoredCount(object->AdresseRadio()), before[object->AdresseRadio()])
                    << object->AdresseRadio().toStdString();
            }
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    for (int family = 0; family < dmfamilies::kPanelCount; ++family) {
        ShowPanel(family);
        Click(dmfamilies::Panel(family).stopPoll);
    }
    for (const auto& record : display->records())
        EXPECT_NE(record.number, pollchannel::kErrLostConnection) << record.description.toStdString();
}

// --- A server killed under several panels ---

struct KilledUnder
{
    const char* name;
    QList<int> families; // the panels polling; the server dies in the first one's pass
};

class ServerKilledUnderPanelsProgramTest : public PeriodicPollingProgramTest,
                                           public ::testing::WithParamInterface<KilledUnder>
{
protected:
    // What every module of the panels has stored so far.
    QHash<QString, int> StoredCounts() const
    {
        QHash<QString, int> counts;
        for (int family : GetParam().families)
            for (const DMObjectRef& object : panels->PollList(family))
                counts[object->AdresseRadio()] = StoredCount(object->AdresseRadio());
        return counts;
    }
    // The modules of these panels with readings that stored nothing since the counts were taken.
    QStringList NotStoredSince(const QHash<QString, int>& counts, const QList<int>& families) const
    {
        QStringList missing;
        for (int family : families)
            for (const DMObjectRef& object : panels->PollList(family))
                if (HasReadings(object) &&
                    StoredCount(object->AdresseRadio()) <= counts[object->AdresseRadio()])
                    missing.append(object->AdresseRadio());
        return missing;
    }
    static bool OnServer(int family, qint64 server, qint32 passes)
    {
        const auto factory = FactoryOf(family);
        return factory && !factory->IsLost() && factory->ServerProcessId() == server &&
               factory->PassesEnded() == passes;
    }
    // Every record of the panels' poll error lists.
    QStringList AllRecords() const
    {
        QStringList records;
        for (int family : GetParam().families)
            for (const auto& record :
                 mdlGlobalVars::colPollErreurs(dmfamilies::Panel(family).family).NewEnum())
                records.append(QStringLiteral("%1: %2").arg(family).arg(record->szDescription()));
        return records;
    }
};

// The field's own answer times, so that every pass lasts longer than the period of a second and
// the other panels' passes wait behind the first one when its server is killed: the first waiting
// pass starts a new server, the others follow on it within that period, the lost panel polls
// again at the next, one record says the pass was lost, and no window opens until the stop.
TEST_P(ServerKilledUnderPanelsProgramTest, TheNextWaitingPassStartsANewServerAndEveryPanelStoresAgain)
{
    field->SetLatency(-1);
    const QList<int> families = GetParam().families;
    const int lost = families.first();
    const QList<int> waiting = families.mid(1);
    for (int family : families) {
        StartWholePanel(family);
        ASSERT_TRUE(FactoryOf(family)) << family;
    }
    display->shown.clear();
    testsupport::prompts().clear();
    const qint64 killed = FactoryOf(lost)->ServerProcessId();
    // At the lost panel's second answer, the server is killed and gone before the answer's
    // handler returns.
    QHash<QString, int> atKill;
    bool isKilled = false;
    QStringList answered;
    QList<QMetaObject::Connection> hooks;
    for (const DMObjectRef& object : panels->PollList(lost))
        hooks.append(QObject::connect(
            object->LumoX()->PollObject().get(), &clsPoll::PollingEnd, [&, address = object->AdresseRadio()] {
                if (isKilled) return;
                answered.append(address);
                if (answered.size() < 2) return;
                atKill = StoredCounts();
                isKilled = ::kill(pid_t(killed), SIGKILL) == 0 && testsupport::WaitForProcessEnd(killed);
            }));
    const qint64 periodStart = testsupport::clock().TickCount();
    testsupport::clock().advance(1000);
    ASSERT_TRUE(WaitUntil([&] { return isKilled && FactoryOf(lost) && FactoryOf(lost)->IsLost(); }));
    for (const QMetaObject::Connection& hook : hooks)
        QObject::disconnect(hook);

    // Within the same period: the waiting passes, one after the other on one new server.
    const qint64 renewed = WaitUntil([&] {
        return FactoryOf(waiting.first()) &&
               OnServer(waiting.first(), FactoryOf(waiting.first())->ServerProcessId(), 1);
    })
                               ? FactoryOf(waiting.first())->ServerProcessId()
                               : 0;
    ASSERT_NE(renewed, 0) << "the first waiting pass made no new server";
    ASSERT_NE(renewed, killed);
    for (int family : waiting)
        ASSERT_TRUE(WaitUntil([&] { return OnServer(family, renewed, 1); })) << "panel " << family;
    QApplication::processEvents();
    EXPECT_EQ(NotStoredSince(atKill, waiting), QStringList());
    // the two modules the lost pass answered keep their readings, the others are told of the loss
    const QString loss = mdlResources::GetResString(2188);
    for (const DMObjectRef& object : panels->PollList(lost)) {
        SCOPED_TRACE(object->AdresseRadio().toStdString());
        if (answered.contains(object->AdresseRadio()))
            EXPECT_TRUE(object->PollMessage().startsWith(mdlResources::GetResString(20086)))
                << object->PollMessage().toStdString();
        else
            EXPECT_EQ(object->PollMessage(), loss);
    }
    EXPECT_EQ(AllRecords(),
              QStringList{QStringLiteral("%1: %2").arg(lost).arg(mdlResources::GetResString(41100))});
    const qint64 round = testsupport::clock().TickCount() - periodStart;
    EXPECT_GT(round, 1000 * families.size()) << "each pass longer than the period";
    ShowPanel(lost);
    testsupport::saveArtifact(frm, QStringLiteral("PeriodicPolling-killedUnder-%1").arg(GetParam().name));

    // The next period: the lost panel too, on the same new server.
    testsupport::clock().advance(1000);
    ASSERT_TRUE(WaitUntil([&] { return OnServer(lost, renewed, 1); })) << "the lost panel polls no more";
    for (int family : waiting)
        ASSERT_TRUE(WaitUntil([&] { return OnServer(family, renewed, 2); })) << "panel " << family;
    QApplication::processEvents();
    EXPECT_EQ(NotStoredSince(atKill, families), QStringList());
    for (const DMObjectRef& object : panels->PollList(lost))
        EXPECT_NE(object->PollMessage(), loss) << object->AdresseRadio().toStdString();
    EXPECT_EQ(pollclient::RunningServers(), 1);
    EXPECT_EQ(AllRecords().size(), 1) << AllRecords().join("; ").toStdString();
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(PollingBoxes().isEmpty()) << PollingBoxes().join("; ").toStdString();

    // At the stops, one window: the lost panel's, with its one record.
    for (int family : families) {
        ShowPanel(family);
        Click(dmfamilies::Panel(family).stopPoll);
    }
    ASSERT_EQ(display->shown.size(), 1);
    ASSERT_EQ(display->records().size(), 1);
    EXPECT_EQ(display->records().value(0).description, mdlResources::GetResString(41100));
}

INSTANTIATE_TEST_SUITE_P(Panels, ServerKilledUnderPanelsProgramTest,
                         ::testing::Values(KilledUnder{"PulseAndTemperature", {0, 4}},
                                           KilledUnder{"SixPanels", {0, 1, 2, 3, 4, 5}}),
                         [](const ::testing::TestParamInfo<KilledUnder>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

// The pulse-meter panel started with every module at 700 ms an exchange, as a slow field answers:
// the start reads the modules one after the other on the window's thread, and the window gets
// its messages between two exchanges, so that it paints at least every second; a Stop taken
// between two modules ends the start there, with nothing shown and the panel idle.
TEST_F(PeriodicPollingProgramTest, StartingAPanelOfSlowModulesLetsTheWindowPaintAndTakesStop)
{
    constexpr int kExchange = 700;
    field->SetLatency(kExchange);
    ShowPanel(0);
    const dmfamilies::Family& pulse = dmfamilies::Panel(0);
    Click(pulse.selectAll);
    ChooseFirst(pulse.periodCombo);
    ChooseFirst(pulse.unitCombo);
    const int modules = panels->Objects(0)->Count();
    // The clock moves only while an exchange waits: the gaps between two turns of the window's
    // event loop are the time the window stood still.
    QList<qint64> turns;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { turns.append(testsupport::clock().TickCount()); });
    const auto longestGap = [&turns] {
        qint64 longest = 0;
        for (int i = 1; i < turns.size(); ++i)
            longest = qMax(longest, turns[i] - turns[i - 1]);
        return longest;
    };
    heartbeat.start(0);
    turns.append(testsupport::clock().TickCount());
    Click(pulse.startPoll);
    turns.append(testsupport::clock().TickCount());
    heartbeat.stop();
    const qint64 took = turns.last() - turns.first();
    ASSERT_EQ(panels->PollList(0).size(), modules);
    EXPECT_GT(took, 10 * kExchange) << "the modules were read";
    EXPECT_LT(longestGap(), 1000);
    std::printf("[ figures  ] start of %d pulse meters at %d ms an exchange: %lld ms, longest gap %lld ms\n",
                modules, kExchange, static_cast<long long>(took), static_cast<long long>(longestGap()));
    Click(pulse.stopPoll);
    ASSERT_TRUE(WaitUntil([] { return pollclient::RunningServers() == 0; }));

    // Stop, clicked in the window's turn after the third module's registration.
    display->shown.clear();
    int registered = 0;
    bool stopped = false;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        int now = 0;
        for (const DMObjectRef& object : panels->PollList(0))
            if (object->LumoX()->PollObject()) ++now;
        if (!stopped && now >= 3 && now > registered && Button(pulse.stopPoll)->isEnabled()) {
            stopped = true;
            QTest::mouseClick(Button(pulse.stopPoll), Qt::LeftButton);
        }
        registered = now;
    });
    const qint64 restarted = testsupport::clock().TickCount();
    heartbeat.start(0);
    Click(pulse.startPoll);
    heartbeat.stop();
    ASSERT_TRUE(stopped) << "Stop was never enabled during the start";
    EXPECT_LT(testsupport::clock().TickCount() - restarted, took / 2) << "the start went on after Stop";
    EXPECT_EQ(FactoryOf(0), nullptr);
    EXPECT_TRUE(Button(pulse.startPoll)->isEnabled());
    EXPECT_FALSE(Button(pulse.stopPoll)->isEnabled());
    EXPECT_TRUE(panels->PollList(0).isEmpty());
    for (const DMObjectRef& object : panels->Objects(0)->NewEnum())
        EXPECT_FALSE(object->ReadOnly()) << object->AdresseRadio().toStdString();
    EXPECT_FALSE((frm->*pulse.timer)->IsCounting());
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(PollingBoxes().isEmpty()) << PollingBoxes().join("; ").toStdString();
    EXPECT_TRUE(WaitUntil([] { return pollclient::RunningServers() == 0; }));
    testsupport::saveArtifact(frm, QStringLiteral("PeriodicPolling-stoppedInItsStart"));
}
