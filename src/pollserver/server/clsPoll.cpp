#include "pollserver/server/clsPoll.h"

#include "platform/Vb.h"
#include "pollserver/server/DriverObject.h"
#include "pollserver/server/mdlError.h"

namespace PollHost {

namespace {

// What each module type asks for: the modem's raw-frame exchange, or a family driver's read in the
// driver call shape with the XML it is handed on the way in.
struct PollRequest
{
    qint32 moduleType;
    const char* operation;
    bool rawFrame;
    const char* request;
};

constexpr PollRequest kRequests[] = {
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

const PollRequest* requestFor(qint32 moduleType)
{
    for (const PollRequest& row : kRequests)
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
    QString answer;
    QString error;
    bool success = false;
    vb::Err err;
    bool ran = true;
    if (const PollRequest* row = requestFor(m_ModuleType)) {
        if (!objLorvane) {
            err.raise(vb::errObjectNotSet);
            ran = false;
        } else if (row->rawFrame) {
            ran = DoRadioExchange(*objLorvane, answer, error, err);
            success = ran && error.isEmpty();
        } else {
            answer = QLatin1String(row->request);
            ran = CallDriver(*objLorvane, row->operation, answer, error, success, err);
        }
    }
    if (ran) ran = Raise(success, answer, error, err);
    if (!ran)
        mdlError::ErrorLog(QStringLiteral("clsPoll"), QStringLiteral("Poll"), err.number, err.description, 0);
    return ran;
}

bool clsPoll::DoRadioExchange(DriverObject& modem, QString& answer, QString& error, vb::Err& err)
{
    QVariantList arguments = {m_AddressRadio, m_CommandFrame, m_CheminRepeteurs,
                              QVariant::fromValue(kExchangeTimeout), QString()};
    QVariant result;
    if (!modem.Invoke(QStringLiteral("RadioExchange"), arguments, result, err)) return false;
    return vb::CStrChecked(result, answer, &err) && vb::CStrChecked(arguments.value(4), error, &err);
}

bool clsPoll::CallDriver(DriverObject& driver, const char* operation, QString& answer, QString& error,
                         bool& success, vb::Err& err)
{
    QVariantList arguments = {m_AddressRadio, m_CheminRepeteurs, answer, QString()};
    QVariant result;
    if (!driver.Invoke(QLatin1String(operation), arguments, result, err)) return false;
    if (!vb::CBool(result, success, &err)) return false;
    return vb::CStrChecked(arguments.value(2), answer, &err) &&
           vb::CStrChecked(arguments.value(3), error, &err);
}

bool clsPoll::Raise(bool success, const QString& answer, const QString& error, vb::Err& err)
{
    if (!m_sink) return true;
    return success ? m_sink->PollingEnd(m_cookie, m_AddressRadio, answer, err)
                   : m_sink->PollingError(m_cookie, m_AddressRadio, error, err);
}

} // namespace PollHost
