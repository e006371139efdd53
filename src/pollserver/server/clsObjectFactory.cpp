#include "pollserver/server/clsObjectFactory.h"

#include "pollserver/server/DriverObject.h"
#include "pollserver/server/clsPoll.h"
#include "pollserver/server/frmTimer.h"

#include <QCoreApplication>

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
// that a module registered meanwhile is polled when the pass has not yet reached its place.
void clsObjectFactory::m_tmr_Timer()
{
    m_frmTimer->tmr.setEnabled(false);
    setPolling(true);
    for (qint32 position = 1; position <= m_colPoll.Count(); ++position) {
        QCoreApplication::processEvents();
        if (m_StopPolling) break;
        const std::shared_ptr<clsPoll> poll = m_colPoll.Item(position);
        poll->Poll(poll->ModuleType() == asyncModari ? objModari.get() : objLorvane.get());
    }
    setPolling(false);
}

void clsObjectFactory::setPolling(bool value)
{
    m_Polling = value;
    if (m_observer) m_observer(value);
}

} // namespace PollHost
