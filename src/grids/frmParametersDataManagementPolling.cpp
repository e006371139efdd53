// frmParametersDataManagement: the manual poll of a panel's selected modules, and its periodic
// poll through the polling server: start (the family's factory made and the modules registered),
// the ticks that count the period down in steps of at most a minute and start one pass when it
// is complete, and stop (the factory released and the run's poll errors shown). One pass at a
// time: a pass that falls due while another holds the radio waits for it, once, and its panel's
// period counts from its start; the periods it misses meanwhile are said once a cause at the
// stop. A server lost in a pass is said at once in the panel's views; the next due pass makes a
// new one, and when none can be made the panel stops with one message.
#include "grids/frmParametersDataManagement.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "model/CheminRepeteursSource.h"
#include "model/ProgressDisplay.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "radio/EndModuleReader.h"
#include "radio/PollMaster.h"
#include "radio/clsLorvane.h"
#include "radio/clsObjectFactory.h"
#include "radio/mdlTime.h"
#include "radio/mdlVyxCom.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kWindow = QStringLiteral("frmParameters");
constexpr qint32 kPreparing = 20932;
constexpr qint32 kPassLost = 2188;
constexpr qint32 kNoNewServer = 2189;
constexpr qint32 kPeriodsRadioBusy = 41104;
constexpr qint32 kPeriodsServerSilent = 41130;
constexpr qint32 kHourglass = 11;
constexpr qint32 kDefaultPointer = 0;
// The seconds of the unit list's items "s", "min" and "h".
constexpr qint32 kUnitSeconds[] = {1, 60, 3600};

void notConnected(const char* procedure)
{
    colErreurs errors;
    errors.Add(1, mdlResources::GetResString(sharedtexts::kNotConnected), kWindow, QLatin1String(procedure),
               NowText());
    core::ShowErrors(errors);
}

void noneSelected(int icon)
{
    platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kNoneSelected), icon,
                               mdlResources::GetResString(sharedtexts::kError));
}

void showFailure(const vb::Err& err, const char* procedure)
{
    core::ShowRuntimeError(err, kWindow, QLatin1String(procedure));
}

void stopTimer(platform::VbTimer* timer)
{
    if (!timer) return;
    timer->setInterval(0);
    timer->setEnabled(false);
}

} // namespace

// A period starts as a completed one goes on: the countdown's own step with nothing left.
void frmParametersDataManagement::armPeriod(int panel)
{
    Panel& p = m_panels[panel];
    platform::VbTimer* timer = m_frm->*dmfamilies::Panel(panel).timer;
    if (!timer) return;
    qint32 period = Period(panel);
    p.remaining = 0;
    mdlTime::NextTimeStep(*timer, p.remaining, period);
    timer->setEnabled(true);
}

qint32 frmParametersDataManagement::Period(int panel) const
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    const QComboBox* period = control<QComboBox>(family.periodCombo);
    const QComboBox* unit = control<QComboBox>(family.unitCombo);
    if (!period || !unit) return 0;
    const qint32 count = qint32(vb::Val(period->currentText()));
    const int unitIndex = unit->currentIndex();
    const qint32 seconds = unitIndex >= 0 && unitIndex < 3 ? kUnitSeconds[unitIndex] : 0;
    return count * seconds * 1000;
}

void frmParametersDataManagement::enablePeriodControls(int panel, bool enabled)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    for (const char* name : {family.periodLabel, family.periodCombo, family.unitLabel, family.unitCombo,
                             family.selectAll, family.deselectAll, family.pollNow})
        if (QWidget* widget = named(name)) widget->setEnabled(enabled);
}

void frmParametersDataManagement::SetPollingState(int panel, bool polling)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    auto* start = control<QPushButton>(family.startPoll);
    auto* stop = control<QPushButton>(family.stopPoll);
    auto* graph = control<QPushButton>(family.realTimeGraph);
    if (start) start->setEnabled(!polling);
    if (stop) stop->setEnabled(polling);
    if (graph) graph->setEnabled(polling);
    if (polling) return;
    ShowRealTimeGraph(panel, false);
    if (graph) graph->setEnabled(false);
}

void frmParametersDataManagement::SetDMObjectsReadOnly(const std::shared_ptr<DMObjectList>& collection,
                                                       bool readOnly)
{
    if (!collection) return;
    for (const DMObjectRef& object : collection->NewEnum()) {
        object->setReadOnly(readOnly);
        if (!object->HasControl()) continue;
        if (DMView* view = GetDMObjectControl(*object)) view->setReadOnly(readOnly);
    }
}

void frmParametersDataManagement::DMObjectsStartPolling(const std::shared_ptr<DMObjectList>& collection,
                                                        const QString& key)
{
    if (!mdlVyxCom::IsComOpen()) return notConnected("DMObjectsStartPolling");
    QList<DMObjectRef> selected;
    if (collection)
        for (const DMObjectRef& object : collection->NewEnum())
            if (object->Selected()) selected.append(object);
    if (selected.isEmpty()) return noneSelected(platform::vbExclamation);
    const int panel = dmfamilies::PanelOfKey(key);
    if (panel < 0) return;
    enablePeriodControls(panel, false);
    m_panels[panel].pollList = selected;
    startPolling(panel, collection);
}

void frmParametersDataManagement::startPolling(int panel, const std::shared_ptr<DMObjectList>& collection)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    Panel& p = m_panels[panel];
    mdlGlobalVars::colPollErreurs(family.family).RemoveAll();
    p.missedBusy = 0;
    p.missedSilent = 0;
    vb::Err err;
    // Making the factory starts the polling server.
    std::shared_ptr<clsObjectFactory>& factory = mdlGlobalVars::objPollFactory(family.family);
    factory = CreateObjectFactory(&err);
    if (!factory) {
        if (!err) err.raise(vb::errCannotCreateObject);
        showFailure(err, "DMObjectsStartPolling");
        // Nothing polls without a factory: the panel goes back to idle rather than stay locked.
        return backToIdle(panel, collection);
    }
    watchPassLoss(panel, *factory);
    // The modules are read one after the other, the window answering between them: Stop is
    // taken from the first on, and nothing is edited meanwhile.
    SetDMObjectsReadOnly(collection, true);
    p.pollStart = platform::clock().Now();
    SetPollingState(panel, true);
    const std::shared_ptr<clsObjectFactory> started = factory;
    const auto stillStarted = [&family, started] {
        return mdlGlobalVars::objPollFactory(family.family) == started;
    };
    SetAsyncObjects(p.pollList, stillStarted);
    // stopped meanwhile: the stop has put everything back
    if (!stillStarted()) return;
    SetDMObjectsReadOnly(collection, true);
    armPeriod(panel);
}

void frmParametersDataManagement::watchPassLoss(int panel, clsObjectFactory& factory)
{
    const QPointer<frmParametersDataManagement> self(this);
    factory.setPassLostHandler([self, panel] {
        if (!self) return;
        self->passLost(panel);
        self->queueWaitingPass();
    });
    factory.setPassEndedHandler([self] {
        if (self) self->queueWaitingPass();
    });
}

// The radio is free once the channel's handler has returned: the next waiting pass starts then.
void frmParametersDataManagement::queueWaitingPass()
{
    QMetaObject::invokeMethod(this, &frmParametersDataManagement::startWaitingPass, Qt::QueuedConnection);
}

// One pass at a time, the panel that waits longest first.
void frmParametersDataManagement::startWaitingPass()
{
    if (m_startingPass || m_waiting.isEmpty() || mdlGlobalVars::IsPollingRunning() ||
        mdlGlobalVars::blnRadioBusy())
        return;
    const int panel = m_waiting.takeFirst();
    m_panels[panel].passWaiting = false;
    // a new server for a lost one is made with the event loop running: no other pass meanwhile
    m_startingPass = true;
    startPass(panel);
    m_startingPass = false;
}

void frmParametersDataManagement::stopWaiting(int panel)
{
    m_panels[panel].passWaiting = false;
    m_waiting.removeAll(panel);
}

// A period ended while the panel's pass still waited. Its own pass, running, reads its modules:
// nothing is missed. Otherwise the period is counted under what held the pass, and said once a
// cause at the run's end; the views keep their readings' status meanwhile.
void frmParametersDataManagement::periodWithoutPass(int panel)
{
    Panel& p = m_panels[panel];
    const std::shared_ptr<clsObjectFactory> own =
        mdlGlobalVars::objPollFactory(dmfamilies::Panel(panel).family);
    for (int family = 0; family < mdlGlobalVars::kPollFamilyCount; ++family) {
        const std::shared_ptr<clsObjectFactory>& factory =
            mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily(family));
        if (!factory || !factory->Polling()) continue;
        if (!factory->Answering()) {
            ++p.missedSilent;
            return;
        }
        if (factory == own) return;
        break;
    }
    ++p.missedBusy;
}

void frmParametersDataManagement::recordMissedPeriods(int panel)
{
    struct Cause
    {
        qint32 Panel::*count;
        qint32 text;
    };
    static const Cause kCauses[] = {{&Panel::missedSilent, kPeriodsServerSilent},
                                    {&Panel::missedBusy, kPeriodsRadioBusy}};
    Panel& p = m_panels[panel];
    for (const Cause& cause : kCauses) {
        qint32& count = p.*cause.count;
        if (count == 0) continue;
        mdlGlobalVars::colPollErreurs(dmfamilies::Panel(panel).family)
            .AddBusiness(mdlResources::GetResString(cause.text, {QStringLiteral("%Count%")}, {count}),
                         kWindow, QStringLiteral("DMObjectsPollAction"));
        count = 0;
    }
}

// Every module the lost pass had not answered hears of the loss once, as of a failed poll; the
// run's record is the radio layer's.
void frmParametersDataManagement::passLost(int panel)
{
    const QString text = mdlResources::GetResString(kPassLost);
    const std::shared_ptr<clsObjectFactory> lost =
        mdlGlobalVars::objPollFactory(dmfamilies::Panel(panel).family);
    for (const DMObjectRef& object : m_panels[panel].pollList) {
        // a module whose answer the pass delivered keeps what it showed
        const std::shared_ptr<EndModuleReader> reader = object->LumoX();
        const std::shared_ptr<clsPoll> poll = reader ? reader->PollObject() : nullptr;
        if (lost && poll && lost->AnsweredInPass(*poll)) continue;
        if (PollMaster* master = object->Master()) master->GetPollResult(text);
    }
}

// The lost factory keeps its slot while the new one is made: creation waits with the event loop
// running, and a tick meanwhile finds the panel still polling.
std::shared_ptr<clsObjectFactory> frmParametersDataManagement::renewFactory(int panel)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    Panel& p = m_panels[panel];
    if (p.renewing) return nullptr;
    const std::shared_ptr<clsObjectFactory> lost = mdlGlobalVars::objPollFactory(family.family);
    p.renewing = true;
    vb::Err err;
    std::shared_ptr<clsObjectFactory> renewed = CreateObjectFactory(&err);
    p.renewing = false;
    // stopped meanwhile: the new one goes as it came
    if (mdlGlobalVars::objPollFactory(family.family) != lost) return nullptr;
    if (!renewed) {
        if (!err) err.raise(vb::errCannotCreateObject);
        // one window: why polling ends first, then the run's records; the views say it too
        const QString why =
            mdlResources::GetResString(kNoNewServer, {QStringLiteral("%Reason%")}, {err.description});
        recordMissedPeriods(panel);
        colErreurs records;
        records.Add(err.number, why, kWindow, QStringLiteral("DMObjectsPollAction"), NowText());
        for (const auto& record : mdlGlobalVars::colPollErreurs(family.family).NewEnum())
            records.Add(record->lNumErreur(), record->szDescription(), record->szModule(),
                        record->szFonction(), record->szDateHeure(), record->bErreurDatabase(),
                        record->szNumErreurOracle());
        std::swap(records, mdlGlobalVars::colPollErreurs(family.family));
        for (const DMObjectRef& object : p.pollList)
            if (PollMaster* master = object->Master()) master->GetPollResult(why);
        DMObjectsStopPolling(QLatin1String(family.typeKey));
        return nullptr;
    }
    ReleasePollObjects(p.pollList);
    mdlGlobalVars::objPollFactory(family.family) = renewed;
    watchPassLoss(panel, *renewed);
    // a Stop taken between two modules ends the registration there
    const auto stillPolling = [&family, renewed] {
        return mdlGlobalVars::objPollFactory(family.family) == renewed;
    };
    SetAsyncObjects(p.pollList, stillPolling);
    return stillPolling() ? renewed : nullptr;
}

void frmParametersDataManagement::backToIdle(int panel, const std::shared_ptr<DMObjectList>& collection)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    Panel& p = m_panels[panel];
    stopWaiting(panel);
    ReleasePollObjects(p.pollList);
    p.pollList.clear();
    SetDMObjectsReadOnly(collection, false);
    stopTimer(m_frm->*family.timer);
    mdlGlobalVars::objPollFactory(family.family).reset();
    mdlGlobalVars::colPollErreurs(family.family).RemoveAll();
    enablePeriodControls(panel, true);
}

void frmParametersDataManagement::DMObjectsStopPolling(const QString& key)
{
    const int panel = dmfamilies::PanelOfKey(key);
    if (panel < 0) return;
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    Panel& p = m_panels[panel];
    // a server that ended as Stop was pressed loses its pass before the run's records are taken
    if (const std::shared_ptr<clsObjectFactory> factory = mdlGlobalVars::objPollFactory(family.family))
        factory->Settle();
    stopTimer(m_frm->*family.timer);
    stopWaiting(panel);
    SetPollingState(panel, false);
    SetDMObjectsReadOnly(p.objects, false);
    ReleasePollObjects(p.pollList);
    p.pollList.clear();
    recordMissedPeriods(panel);
    colErreurs taken;
    std::swap(taken, mdlGlobalVars::colPollErreurs(family.family));
    std::shared_ptr<clsObjectFactory> factory;
    std::swap(factory, mdlGlobalVars::objPollFactory(family.family));
    if (factory) factory->setStopPolling(true);
    factory.reset();
    enablePeriodControls(panel, true);
    if (taken.Count() > 0) core::ShowErrors(taken);
}

// The countdown runs whatever the radio does. A completed period's pass waits, once, while another
// pass holds the radio (from its asking to its end) or a radio command runs; it starts when the
// radio is free, and the panel's period goes on from there.
void frmParametersDataManagement::DMObjectsPollAction(const QString& key)
{
    const int panel = dmfamilies::PanelOfKey(key);
    if (panel >= 0) {
        Panel& p = m_panels[panel];
        platform::VbTimer* timer = m_frm->*dmfamilies::Panel(panel).timer;
        qint32 period = Period(panel);
        bool again = false;
        if (timer && !mdlTime::NextTimeStep(*timer, p.remaining, period)) {
            again = p.passWaiting;
            if (!p.passWaiting) {
                p.passWaiting = true;
                m_waiting.append(panel);
            }
        }
        // also a radio command's end, which says nothing, is seen here
        startWaitingPass();
        // missed only when the radio is still held once this period has ended
        if (again && p.passWaiting) periodWithoutPass(panel);
    }
    QCoreApplication::processEvents();
}

void frmParametersDataManagement::startPass(int panel)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    Panel& p = m_panels[panel];
    std::shared_ptr<clsObjectFactory> factory = mdlGlobalVars::objPollFactory(family.family);
    if (!factory) return showFailure(vb::makeErr(vb::errObjectNotSet), "DMObjectsPollAction");
    if (factory->IsLost() && !(factory = renewFactory(panel))) return;
    clsLorvane& holder = gLorvane();
    const std::shared_ptr<Lorvane::FamilyDriver> driver = holder.Driver(family.driver);
    const std::shared_ptr<Lorvane::Modari> modem = family.passesModem ? holder.Port() : nullptr;
    factory->StartPoll(driver.get(), modem.get());
    // a server that ended with another panel's pass is found only as this one is asked
    if (factory->IsLost()) {
        if (!(factory = renewFactory(panel))) return;
        factory->StartPoll(driver.get(), modem.get());
    }
    armPeriod(panel);
    if (p.realTimeGraph && p.graphWindow)
        p.graphWindow->UpdateRealTimeGraph(p.pollStart, platform::clock().Now());
}

void frmParametersDataManagement::DMObjectsPollModules(const std::shared_ptr<DMObjectList>& collection)
{
    if (!mdlVyxCom::IsComOpen()) return notConnected("DMObjectsPollModules");
    if (m_frm) m_frm->setMousePointer(kHourglass);
    int count = 0;
    if (collection) {
        for (const DMObjectRef& object : collection->NewEnum()) {
            if (!object->Selected()) continue;
            ++count;
            // Without a view the object keeps the result for when its view is loaded.
            DMView* view = object->HasControl() ? GetDMObjectControl(*object) : nullptr;
            if (view)
                view->Poll();
            else
                object->Poll(false);
        }
    }
    if (m_frm) m_frm->setMousePointer(kDefaultPointer);
    if (count == 0) noneSelected(platform::vbCritical);
}

void frmParametersDataManagement::SetAsyncObjects(QList<DMObjectRef>& pollList,
                                                  const std::function<bool()>& goesOn)
{
    std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(kPreparing));
    progress->InitPrgBar(pollList.size());
    // Each member once, whatever is removed on the way.
    const QList<DMObjectRef> members = pollList;
    {
        // The paths the build left unread, read at once for every member.
        const CheminRepeteursBatch paths;
        for (const DMObjectRef& object : members)
            if (const std::shared_ptr<EndModuleReader> reader = object->LumoX())
                reader->ReadCheminsRepeteurIfLeft();
    }
    for (const DMObjectRef& object : members) {
        if (goesOn && !goesOn()) break;
        const std::shared_ptr<EndModuleReader> reader = object->LumoX();
        if (!reader) {
            showFailure(vb::makeErr(vb::errObjectNotSet), "SetAsyncObjects");
            break;
        }
        // A reader that could not register its module has no request object of the server; its
        // read then ends as a read without news, not as a queued one. A server gone meanwhile
        // keeps every module: the next pass's new server registers the whole list.
        const bool registered = object->Poll(true) && reader->PollObject();
        const std::shared_ptr<clsObjectFactory> factory = mdlGlobalVars::objPollFactory(reader->Family());
        if (!registered && factory && factory->IsLost()) break;
        if (registered) {
            reader->setPollMaster(object->Master());
        } else {
            reader->ReleasePollObject();
            object->setSelected(false);
            object->setReadOnly(false);
            if (DMView* view = object->HasControl() ? GetDMObjectControl(*object) : nullptr) {
                view->setSelected(false);
                view->setReadOnly(false);
            }
            const QString key = object->ColKey();
            pollList.erase(std::remove_if(pollList.begin(), pollList.end(),
                                          [&](const DMObjectRef& member) { return member->ColKey() == key; }),
                           pollList.end());
        }
        progress->IncTreatment();
    }
    progress->EndTreatment();
}

void frmParametersDataManagement::ReleasePollObjects(const QList<DMObjectRef>& pollList)
{
    for (const DMObjectRef& object : pollList)
        if (const auto reader = object->LumoX()) reader->ReleasePollObject();
}
