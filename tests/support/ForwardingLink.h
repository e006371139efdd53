/*
 * Calls pass straight through: arguments go on as given, and return values, output parameters and
 * error texts come back as the inner link left them. The inner link is shared, so a test can keep
 * its own pointer to it and inspect it while this one is in use. Calls the inner link makes on
 * itself do not come back through here, so a derived class sees only what arrives from outside.
 */
#pragma once
// A modem link that hands every call to another one (the simulated field, as a rule): a test link
// derives from it and overrides only the calls it watches or changes.
#include "drivers/ModariAlarm.h"
#include "drivers/ModariSDPEvent.h"
#include "drivers/ModemLink.h"

#include <memory>
#include <utility>

namespace testsupport {

class ForwardingLink : public drivers::ModemLink
{
public:
    // The inner link must not be null, because every call dereferences it without a check.
    explicit ForwardingLink(std::shared_ptr<drivers::ModemLink> inner) : m_inner(std::move(inner)) {}

    void SetPortNumber(qint32 port) override { m_inner->SetPortNumber(port); }
    bool OpenPort(qint32 baudRate, qint32 dataBits, qint32 parity, qint32 stopBits,
                  qint32 flowControl) override
    {
        return m_inner->OpenPort(baudRate, dataBits, parity, stopBits, flowControl);
    }
    void ClosePort() override { m_inner->ClosePort(); }
    bool IsPortOpen() const override { return m_inner->IsPortOpen(); }
    QString LinkProblem() const override { return m_inner->LinkProblem(); }
    bool ReadModem(const QString& item, QString& value, QString& error) override
    {
        return m_inner->ReadModem(item, value, error);
    }
    bool WriteModem(const QString& item, const QString& value, QString& error) override
    {
        return m_inner->WriteModem(item, value, error);
    }
    bool ReadAlarm(drivers::ModemAlarm& alarm, QString& error) override
    {
        return m_inner->ReadAlarm(alarm, error);
    }
    bool AcknowledgeAlarm(const QString& address, const QString& path, const QString& status, QString& answer,
                          QString& error) override
    {
        return m_inner->AcknowledgeAlarm(address, path, status, answer, error);
    }
    bool Exchange(const drivers::DeviceRequest& request, QString& answer, QString& error) override
    {
        return m_inner->Exchange(request, answer, error);
    }
    bool CallModem(const drivers::ModemCall& call, QString& answer, QString& error) override
    {
        return m_inner->CallModem(call, answer, error);
    }
    bool ReadSDPEvent(drivers::ModemSDPEvent& event, bool& more, QString& error) override
    {
        return m_inner->ReadSDPEvent(event, more, error);
    }

private:
    // Private, so an override in a derived class reaches the inner link by calling the base
    // version, such as ForwardingLink::Exchange, before or after its own work.
    std::shared_ptr<drivers::ModemLink> m_inner;
};

} // namespace testsupport
