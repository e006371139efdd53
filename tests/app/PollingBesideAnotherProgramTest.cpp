// Periodic polling while another program uses the same database, as a backup, an import or a
// second copy of the program would: the temperature and pulse-meter panels poll every module at a
// period of a second through the real polling server while another connection holds the file's
// exclusive lock over many passes, deletes a polled module or removes a meter of one. What the
// windows, the views, the
// runs' lists and RESULTATS show is read afterwards.
#include "AppFixture.h"

#include "support/EventLoopWait.h"
#include "support/OtherResultWriter.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "model/colSensors.h"
#include "platform/ui/TabStrip.h"
#include "pollserver/client/PollServerClient.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "radio/EndModuleReader.h"
#include "radio/mdlGlobalVars.h"
#include "views/DeviceView.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr qint32 kBesidePassLocked = 41620;
constexpr qint32 kBesideReadingLocked = 41621;
constexpr qint32 kBesideModuleGone = 41622;
const QString kBoilerRoomModule = QStringLiteral("00062A100008");

// The longest time the window took no event while it lives, and the time it was held in all (the
// gaps over a tenth of a second).
class BesideGapWatch
{
public:
    BesideGapWatch()
    {
        m_since.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 gap = m_since.restart();
            m_longest = qMax(m_longest, gap);
            if (gap > 100) m_held += gap;
        });
        m_timer.start(20);
    }
    qint64 Longest() const { return m_longest; }
    qint64 Held() const { return m_held; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    qint64 m_held = 0;
};

class PollingBesideAnotherProgram : public apptest::DemoNetworkProgram
{
protected:
    void SetUp() override
    {
        DemoNetworkProgram::SetUp();
        if (HasFatalFailure()) return;
        panels = showDataManagement(frm);
        ASSERT_NE(panels, nullptr);
        temperature = dmfamilies::PanelOfKey(QStringLiteral("Calden"));
        pulse = dmfamilies::PanelOfKey(QStringLiteral("Rivlo"));
        ASSERT_GE(temperature, 0);
        ASSERT_GE(pulse, 0);
        databasePath = mdlDatabaseFunctions::GetDatabaseName() + QStringLiteral(".mdb");
    }
    void TearDown() override
    {
        for (int family = 0; family < dmfamilies::kPanelCount; ++family)
            mdlGlobalVars::objPollFactory(dmfamilies::Panel(family).family).reset();
        EXPECT_TRUE(testsupport::WaitUntil([] { return pollclient::RunningServers() == 0; }))
            << "a server left running";
        AppFixture::TearDown();
    }

    void Click(const char* name) { clickButton(frm, name); }
    void ShowPanel(int panel)
    {
        const QString frame = (frm->*dmfamilies::Panel(panel).frame)->objectName();
        platform::TabStrip* families = frm->tabModuleFinal;
        for (int i = 1; i <= families->TabCount(); ++i)
            if (families->TabKey(i) == frame)
                QTest::mouseClick(families, Qt::LeftButton, {}, families->tabRect(i - 1).center());
        QApplication::processEvents();
    }
    // Every module of the panel selected, a period of one second (the lists' first items chosen
    // from the keyboard), polling started.
    void StartWholePanel(int panel)
    {
        const dmfamilies::Family& f = dmfamilies::Panel(panel);
        ShowPanel(panel);
        Click(f.selectAll);
        for (const char* name : {f.periodCombo, f.unitCombo}) {
            auto* list = qobject_cast<QComboBox*>(frm->Control(QLatin1String(name)));
            ASSERT_NE(list, nullptr) << name;
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Home);
        }
        Click(f.startPoll);
        ASSERT_TRUE(Factory(panel)) << f.typeKey;
    }
    static std::shared_ptr<pollclient::RemoteObjectFactory> Factory(int panel)
    {
        return std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(
            mdlGlobalVars::objPollFactory(dmfamilies::Panel(panel).family));
    }
    static bool AnyPolling()
    {
        for (int panel = 0; panel < dmfamilies::kPanelCount; ++panel)
            if (Factory(panel) && Factory(panel)->Polling()) return true;
        return false;
    }
    // Time goes on in steps of a fifth of the period until each of the panels has ended that many
    // more passes and none runs.
    bool PassesGoOn(int more, const QList<int>& polled)
    {
        QList<int> ends;
        for (int panel : polled)
            ends.append(Factory(panel)->PassesEnded() + more);
        for (int step = 0; step < 40 * more; ++step) {
            testsupport::clock().advance(200);
            if (!testsupport::WaitUntil([] { return !AnyPolling(); })) return false;
            QApplication::processEvents();
            bool ended = !AnyPolling();
            for (int i = 0; i < polled.size(); ++i)
                ended = ended && Factory(polled[i])->PassesEnded() >= ends[i];
            if (ended) return true;
        }
        return false;
    }
    bool PassesGoOn(int more) { return PassesGoOn(more, {temperature, pulse}); }
    static colErreurs& Records(int panel)
    {
        return mdlGlobalVars::colPollErreurs(dmfamilies::Panel(panel).family);
    }
    // The run's records of the passes the lock kept out (with that count, when given).
    static QStringList LockRecords(int panel, int passes = -1)
    {
        QString start =
            mdlResources::GetResString(kBesidePassLocked).section(QStringLiteral("%Count%"), 0, 0);
        if (passes >= 0)
            start = mdlResources::GetResString(kBesidePassLocked, {QStringLiteral("%Count%")}, {passes})
                        .section(QStringLiteral("%Modules%"), 0, 0);
        QStringList found;
        for (const auto& record : Records(panel).NewEnum())
            if (record->szDescription().startsWith(start)) found.append(record->szDescription());
        return found;
    }
    static bool HasReadings(const DMObjectRef& object)
    {
        const auto sensors = object->LumoX()->SensorList();
        return sensors && sensors->Count() > 0;
    }
    static int StoredLists(const QString& address)
    {
        return apptest::scalar(
                   QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS INNER JOIN EQUIPEMENTS "
                                  "ON LRS_ID_EQUIPEMENT = EQP_ID WHERE EQP_ADRESSE_RADIO = '%1'")
                       .arg(address))
            .toInt();
    }
    DeviceView* ViewOf(int panel, const DMObjectRef& object) const
    {
        if (!object->HasControl()) return nullptr;
        DMView* view = panels->View(panel, object->controlIndex());
        return view ? qobject_cast<DeviceView*>(view->Widget()) : nullptr;
    }
    // What the module's view says of its last pass (the object keeps it for a view not loaded).
    QString Said(int panel, const DMObjectRef& object) const
    {
        DeviceView* view = ViewOf(panel, object);
        return view ? view->GetStatus() : object->PollMessage();
    }
    // The boxes shown but the alarm timer's, which fetches the field's alarms between passes.
    static QStringList Boxes()
    {
        QStringList boxes;
        const QString alarm = mdlResources::GetResString(20029);
        for (const auto& box : testsupport::prompts().shown())
            if (!box.text.startsWith(alarm)) boxes.append(box.text);
        return boxes;
    }

    frmParametersDataManagement* panels = nullptr;
    int temperature = -1;
    int pulse = -1;
    QString databasePath;
};

} // namespace

// Another program holds the database over many passes of both panels: no window, one record a
// panel counting the passes whose readings were not stored and naming their modules, the views say
// it, and the window waits for the lock once a panel, not once a pass: its timer goes on ticking.
// Once the lock is gone the next passes store every reading, and the record stays as it was.
TEST_F(PollingBesideAnotherProgram, ALockOverManyPassesIsOneRecordAPanelAndTheWindowGoesOnTicking)
{
    constexpr int kPassesLocked = 12;
    StartWholePanel(temperature);
    StartWholePanel(pulse);
    ASSERT_TRUE(PassesGoOn(1));
    display->shown.clear();
    testsupport::prompts().clear();
    const int recordsBefore[] = {Records(temperature).Count(), Records(pulse).Count()};

    testsupport::OtherProgramConnection other(databasePath);
    ASSERT_TRUE(other.Lock());
    const int endedBefore[] = {Factory(temperature)->PassesEnded(), Factory(pulse)->PassesEnded()};
    qint64 longestGap = 0;
    qint64 held = 0;
    {
        BesideGapWatch gaps;
        ASSERT_TRUE(PassesGoOn(kPassesLocked));
        longestGap = gaps.Longest();
        held = gaps.Held();
    }
    testsupport::saveArtifact(frm, QStringLiteral("PollingBesideAnotherProgram-locked"));
    other.Release();

    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("; ").toStdString();
    // the engine's busy wait is 5 s: spent once a panel, whatever the count of passes
    EXPECT_LT(longestGap, 6800);
    const int passesLocked =
        Factory(temperature)->PassesEnded() - endedBefore[0] + Factory(pulse)->PassesEnded() - endedBefore[1];
    ASSERT_GE(passesLocked, 2 * kPassesLocked);
    // one busy wait a panel, with room for a loaded machine; a wait a pass would hold it 120 s
    EXPECT_LT(held, 4 * 5500) << "held " << held << " ms over " << passesLocked << " passes";
    RecordProperty("longest gap under the lock (ms)", int(longestGap));
    RecordProperty("window held under the lock (ms)", int(held));
    RecordProperty("windows", int(display->shown.size() + Boxes().size()));
    const int panelsPolled[] = {temperature, pulse};
    for (int i = 0; i < 2; ++i) {
        const int panel = panelsPolled[i];
        SCOPED_TRACE(dmfamilies::Panel(panel).typeKey);
        const int passes = Factory(panel)->PassesEnded() - endedBefore[i];
        const QStringList locked = LockRecords(panel);
        RecordProperty(std::string(dmfamilies::Panel(panel).typeKey) + ": passes, lock records, all records",
                       QStringLiteral("%1, %2, %3")
                           .arg(passes)
                           .arg(locked.size())
                           .arg(Records(panel).Count() - recordsBefore[i])
                           .toStdString());
        ASSERT_EQ(locked.size(), 1) << "one record a panel";
        EXPECT_EQ(LockRecords(panel, passes).size(), 1) << "counting every pass: " << locked[0].toStdString();
        EXPECT_EQ(Records(panel).Count() - recordsBefore[i], 1);
        // the record names the modules the lock kept out, and their views say it
        const QString said = mdlResources::GetResString(kBesideReadingLocked);
        for (const DMObjectRef& object : panels->PollList(panel)) {
            if (!HasReadings(object)) continue;
            const std::string name = object->AdresseRadio().toStdString();
            EXPECT_TRUE(locked[0].contains(object->AdresseRadio())) << name;
            const QString shown = Said(panel, object);
            EXPECT_TRUE(!shown.isEmpty() && said.startsWith(shown)) << name << ": " << shown.toStdString();
        }
    }

    // The lock gone: every module stores again at the next pass.
    QHash<QString, int> stored;
    for (int panel : panelsPolled)
        for (const DMObjectRef& object : panels->PollList(panel))
            stored[object->AdresseRadio()] = StoredLists(object->AdresseRadio());
    const QStringList lockedBefore[] = {LockRecords(temperature), LockRecords(pulse)};
    ASSERT_TRUE(PassesGoOn(1));
    for (int i = 0; i < 2; ++i) {
        const int panel = panelsPolled[i];
        EXPECT_EQ(LockRecords(panel), lockedBefore[i]) << "nothing more counted once the lock is gone";
        for (const DMObjectRef& object : panels->PollList(panel)) {
            if (HasReadings(object)) {
                EXPECT_GT(StoredLists(object->AdresseRadio()), stored[object->AdresseRadio()])
                    << object->AdresseRadio().toStdString();
            }
        }
    }
    EXPECT_TRUE(display->shown.isEmpty());
    testsupport::saveArtifact(frm, QStringLiteral("PollingBesideAnotherProgram-afterTheLock"));
    for (int panel : panelsPolled) {
        ShowPanel(panel);
        Click(dmfamilies::Panel(panel).stopPoll);
    }
}

// A polled module another program deletes stores nothing from then on: its view says why, and the
// run's list says it once, whatever the count of passes; the other modules go on storing.
TEST_F(PollingBesideAnotherProgram, AModuleAnotherProgramDeletedStoresNothingAndIsSaidOnce)
{
    StartWholePanel(temperature);
    ASSERT_TRUE(PassesGoOn(1, {temperature}));
    DMObjectRef deleted;
    for (const DMObjectRef& object : panels->PollList(temperature))
        if (object->AdresseRadio() == kBoilerRoomModule) deleted = object;
    ASSERT_TRUE(deleted);
    const qint32 id = deleted->ModuleFinal()->lngEquipementId;
    const int listsBefore =
        apptest::scalar(
            QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS WHERE LRS_ID_EQUIPEMENT = %1").arg(id))
            .toInt();
    {
        testsupport::OtherProgramConnection other(databasePath);
        ASSERT_TRUE(other.Exec(QStringLiteral("DELETE FROM MODULES_FINAUX WHERE MFX_EQP_ID = %1").arg(id)));
        ASSERT_TRUE(other.Exec(QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(id)));
    }
    QHash<QString, int> stored;
    for (const DMObjectRef& object : panels->PollList(temperature))
        stored[object->AdresseRadio()] = StoredLists(object->AdresseRadio());
    const int recordsBefore = Records(temperature).Count();
    ASSERT_TRUE(PassesGoOn(3, {temperature}));
    EXPECT_EQ(
        apptest::scalar(
            QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS WHERE LRS_ID_EQUIPEMENT = %1").arg(id))
            .toInt(),
        listsBefore);
    const QString gone = mdlResources::GetResString(kBesideModuleGone);
    QStringList said;
    for (int i = recordsBefore + 1; i <= Records(temperature).Count(); ++i)
        if (Records(temperature).Item(i)->szDescription().endsWith(gone))
            said.append(Records(temperature).Item(i)->szDescription());
    ASSERT_EQ(said.size(), 1) << "said once";
    EXPECT_TRUE(said[0].contains(kBoilerRoomModule)) << said[0].toStdString();
    const QString shown = Said(temperature, deleted);
    EXPECT_TRUE(!shown.isEmpty() && gone.startsWith(shown)) << shown.toStdString();
    for (const DMObjectRef& object : panels->PollList(temperature)) {
        if (object != deleted && HasReadings(object)) {
            EXPECT_GT(StoredLists(object->AdresseRadio()), stored[object->AdresseRadio()])
                << object->AdresseRadio().toStdString();
        }
    }
    EXPECT_TRUE(display->shown.isEmpty());
    testsupport::saveArtifact(frm, QStringLiteral("PollingBesideAnotherProgram-moduleDeleted"));
    Click(dmfamilies::Panel(temperature).stopPoll);
    ASSERT_EQ(display->shown.size(), 1);
    int goneRecords = 0;
    for (const auto& record : display->records())
        goneRecords += record.description.endsWith(gone) ? 1 : 0;
    EXPECT_EQ(goneRecords, 1);
}

// A meter another program removes from a polled pulse meter: its input stores nothing from then on,
// and the run's list says it once, whatever the count of passes; the module's other input goes on
// storing.
TEST_F(PollingBesideAnotherProgram, AnInputWhoseMeterAnotherProgramRemovedStoresNothingAndIsSaidOnce)
{
    const QString module = QStringLiteral("00162A100001");
    StartWholePanel(pulse);
    ASSERT_TRUE(PassesGoOn(1, {pulse}));
    DMObjectRef polled;
    for (const DMObjectRef& object : panels->PollList(pulse))
        if (object->AdresseRadio() == module) polled = object;
    ASSERT_TRUE(polled);
    const qint32 id = polled->ModuleFinal()->lngEquipementId;
    const auto lists = [id](const char* input) {
        return apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS WHERE "
                                              "LRS_ID_EQUIPEMENT = %1 AND LRS_INDEX_MATERIEL = '%2'")
                                   .arg(id)
                                   .arg(QLatin1String(input)))
            .toInt();
    };
    {
        testsupport::OtherProgramConnection other(databasePath);
        ASSERT_TRUE(other.Exec(
            QStringLiteral("DELETE FROM MATERIELS WHERE MTS_MFX_EQP_ID = %1 AND MTS_INDEX = 'B'").arg(id)));
    }
    const int listsA = lists("A");
    const int listsB = lists("B");
    const int recordsBefore = Records(pulse).Count();
    ASSERT_TRUE(PassesGoOn(3, {pulse}));
    EXPECT_EQ(lists("B"), listsB) << "nothing stored for the removed meter's input";
    EXPECT_GE(lists("A"), listsA + 3) << "the other input stores at every pass";
    const QString gone =
        mdlResources::GetResString(41624, {QStringLiteral("%Input%")}, {QStringLiteral("B")});
    QStringList said;
    for (int i = recordsBefore + 1; i <= Records(pulse).Count(); ++i)
        if (Records(pulse).Item(i)->szDescription().endsWith(gone))
            said.append(Records(pulse).Item(i)->szDescription());
    ASSERT_EQ(said.size(), 1) << "said once";
    EXPECT_TRUE(said[0].contains(module)) << said[0].toStdString();
    EXPECT_TRUE(display->shown.isEmpty());
    Click(dmfamilies::Panel(pulse).stopPoll);
    ASSERT_EQ(display->shown.size(), 1);
    int goneRecords = 0;
    for (const auto& record : display->records())
        goneRecords += record.description.endsWith(gone) ? 1 : 0;
    EXPECT_EQ(goneRecords, 1);
}
