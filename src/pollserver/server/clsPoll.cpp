#include "pollserver/server/clsPoll.h"

#include "pollserver/server/DriverObject.h"
#include "pollserver/server/mdlError.h"

#include "pollchannel/PollOutcome.h"

namespace PollHost {

using pollchannel::PollOutcome;
using pollchannel::ReadPollOutcome;

// What each module type asks for: the modem's raw-frame exchange, or a family driver's read in the
// driver call shape with the XML it is handed on the way in.
struct clsPoll::PollRequest
{
    qint32 moduleType;
    const char* operation;
    bool rawFrame;
    const char* request;
};

namespace {

constexpr clsPoll::PollRequest kRequests[] = {
    {asyncModari, "RadioExchange", true, ""},
    {asyncRivlo, "GetIndex", false, ""},
    {asyncRivlo2, "GetGlobalIndex", false, ""},
    {asyncDatrix, "GetValue", false, ""},
    {asyncPresko05, "GetValue", false, ""},
    {asyncPresko420, "GetValue", false, ""},
    {asyncCalden, "GetTemperature", false, "<Temperature Accuracy='0' />"},
    {asyncVasko, "GetValue", false, ""},
};

// The exchange time-out of a poll, in milliseconds: a 16-bit integer for the modem.
constexpr qint16 kExchangeTimeout = 6100;

void logFailure(const vb::Err& err)
{
    mdlError::ErrorLog(QStringLiteral("clsPoll"), QStringLiteral("Poll"), err.number, err.description, 0);
}

const clsPoll::PollRequest* requestFor(qint32 moduleType)
{
    for (const clsPoll::PollRequest& row : kRequests)
        if (row.moduleType == moduleType) return &row;
    return nullptr;
}

} // namespace

PollEvents::~PollEvents() = default;

void clsPoll::Advise(PollEvents* sink, qint32 cookie)
{
    m_sink = sink;
    m_cookie = cookie;
}

bool clsPoll::Poll(DriverObject* objLorvane)
{
    PollOutcome outcome;
    vb::Err err;
    bool ran = true;
    bool raised = false;
    if (const PollRequest* row = requestFor(m_ModuleType)) {
        if (!objLorvane) {
            err.raise(vb::errObjectNotSet);
            ran = false;
        } else {
            ran = Request(*objLorvane, *row, outcome, raised, err);
        }
    }
    if (ran && !raised) ran = Raise(outcome.success, outcome.answer, outcome.error, err);
    if (!ran) logFailure(err);
    return ran;
}

bool clsPoll::SendAhead(DriverObject* objLorvane, qint32& ticket)
{
    const PollRequest* row = requestFor(m_ModuleType);
    if (!row || !objLorvane || !m_sink || !objLorvane->RaisesFor(*m_sink)) return false;
    ticket = objLorvane->SendRaising(QLatin1String(row->operation), Arguments(*row),
                                     PollEvent{m_cookie, m_AddressRadio, row->rawFrame});
    return true;
}

bool clsPoll::TakeAhead(DriverObject& objLorvane, qint32 ticket, bool& stopped)
{
    const PollRequest* row = requestFor(m_ModuleType);
    QVariantList arguments;
    QVariant result;
    vb::Err err;
    PollOutcome outcome;
    bool made = true;
    const bool ran = objLorvane.TakeRaised(ticket, arguments, result, made, err) &&
                     (!made || ReadPollOutcome(row->rawFrame, result, arguments, outcome, err));
    stopped = ran && !made;
    if (!ran) logFailure(err);
    return ran;
}

QVariantList clsPoll::Arguments(const PollRequest& row) const
{
    return row.rawFrame
               ? QVariantList{m_AddressRadio, m_CommandFrame, m_CheminRepeteurs,
                              QVariant::fromValue(kExchangeTimeout), QString()}
               : QVariantList{m_AddressRadio, m_CheminRepeteurs, QString::fromLatin1(row.request), QString()};
}

// The modem's raw-frame exchange or the driver's read, in the driver call's shape. When the
// object is the events' client's, the client raises the event in the same exchange: raised then
// says so once the outcome reads, as the client reads it.
bool clsPoll::Request(DriverObject& object, const PollRequest& row, PollOutcome& outcome, bool& raised,
                      vb::Err& err)
{
    QVariantList arguments = Arguments(row);
    const QString operation = QLatin1String(row.operation);
    QVariant result;
    raised = m_sink && object.RaisesFor(*m_sink);
    const bool called = raised ? object.InvokeRaising(operation, arguments, result,
                                                      PollEvent{m_cookie, m_AddressRadio, row.rawFrame}, err)
                               : object.Invoke(operation, arguments, result, err);
    return called && ReadPollOutcome(row.rawFrame, result, arguments, outcome, err);
}

bool clsPoll::Raise(bool success, const QString& answer, const QString& error, vb::Err& err)
{
    if (!m_sink) return true;
    return success ? m_sink->PollingEnd(m_cookie, m_AddressRadio, answer, err)
                   : m_sink->PollingError(m_cookie, m_AddressRadio, error, err);
}

} // namespace PollHost
