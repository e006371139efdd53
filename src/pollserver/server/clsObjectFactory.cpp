#include "pollserver/server/clsObjectFactory.h"

#include "pollserver/server/DriverObject.h"
#include "pollserver/server/clsPoll.h"
#include "pollserver/server/frmTimer.h"

#include <QCoreApplication>

#include <deque>

namespace PollHost {

clsObjectFactory::clsObjectFactory() : m_frmTimer(std::make_unique<frmTimer>())
{
    QObject::connect(&m_frmTimer->tmr, &platform::VbTimer::Timer, &m_frmTimer->tmr,
                     [this] { m_tmr_Timer(); });
}

clsObjectFactory::~clsObjectFactory()
{
    m_StopPolling = true;
    m_colPoll = colPoll();
    objLorvane.reset();
    objModari.reset();
    m_frmTimer->tmr.setEnabled(false);
    m_frmTimer.reset();
}

std::shared_ptr<clsPoll> clsObjectFactory::SetModule(qint32 ModuleType, const QString& strAddressRadio,
                                                     const QString& strCheminRepeteurs,
                                                     const QString& strCommandFrame)
{
    if (std::shared_ptr<clsPoll> known = m_colPoll.Item(strAddressRadio)) return known;
    std::shared_ptr<clsPoll> poll = m_colPoll.Add(strAddressRadio);
    poll->setModuleType(ModuleType);
    poll->setAddressRadio(strAddressRadio);
    poll->setCheminRepeteurs(strCheminRepeteurs);
    poll->setCommandFrame(strCommandFrame);
    return poll;
}

void clsObjectFactory::StartPoll(std::shared_ptr<DriverObject> objLorvane,
                                 std::shared_ptr<DriverObject> objModari)
{
    if (m_Polling) return;
    this->objLorvane = std::move(objLorvane);
    this->objModari = std::move(objModari);
    m_StopPolling = false;
    m_frmTimer->tmr.setEnabled(true);
}

// One pass: the timer is disabled first, so that each StartPoll gives one pass; by position, so
// that a module registered meanwhile is polled when the pass has not yet reached its place. The
// client's messages are served and the stop looked at before each module's poll goes; a poll that
// cannot go ahead waits until those ahead of it are answered, so that every poll is made in order.
void clsObjectFactory::m_tmr_Timer()
{
    struct Ahead
    {
        std::shared_ptr<clsPoll> poll;
        DriverObject* object;
        qint32 ticket;
    };
    m_frmTimer->tmr.setEnabled(false);
    setPolling(true);
    std::deque<Ahead> ahead;
    bool stopped = false;
    bool filling = true;
    for (qint32 position = 1;;) {
        const bool more = !stopped && position <= m_colPoll.Count();
        if (more && (ahead.empty() || (filling && ahead.size() < std::size_t(kPollsAhead)))) {
            QCoreApplication::processEvents();
            if (m_StopPolling) {
                stopped = true;
                continue;
            }
            const std::shared_ptr<clsPoll> poll = m_colPoll.Item(position);
            DriverObject* object = ObjectFor(*poll);
            qint32 ticket = 0;
            if (poll->SendAhead(object, ticket)) {
                ahead.push_back({poll, object, ticket});
                ++position;
                filling = ahead.size() < std::size_t(kPollsAhead);
            } else if (ahead.empty()) {
                poll->Poll(object);
                ++position;
            } else {
                filling = false;
            }
            continue;
        }
        if (ahead.empty()) break;
        const Ahead taken = ahead.front();
        ahead.pop_front();
        bool notMade = false;
        taken.poll->TakeAhead(*taken.object, taken.ticket, notMade);
        stopped = stopped || notMade;
        filling = filling || ahead.size() <= std::size_t(kPollsAhead / 2);
    }
    setPolling(false);
}

DriverObject* clsObjectFactory::ObjectFor(const clsPoll& poll) const
{
    return poll.ModuleType() == asyncModari ? objModari.get() : objLorvane.get();
}

void clsObjectFactory::setPolling(bool value)
{
    m_Polling = value;
    if (m_observer) m_observer(value);
}

} // namespace PollHost
