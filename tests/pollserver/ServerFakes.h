#pragma once
// The server's classes in process: a driver object that answers as a test says and records every
// call, and an event sink that records every event. Either can act in the middle of a pass.
#include "pollserver/server/DriverObject.h"
#include "pollserver/server/clsPoll.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace pstest {

struct DriverCall
{
    QString operation;
    QVariantList arguments;
};

class FakeDriver : public PollHost::DriverObject
{
public:
    explicit FakeDriver(QString name = QString()) : name(std::move(name)) {}

    // By default a read succeeds with an answer naming the driver and the module.
    bool Invoke(const QString& operation, QVariantList& arguments, QVariant& result, vb::Err& err) override
    {
        calls.append({operation, arguments});
        if (during) during(operation, arguments);
        if (failure) {
            err = failure;
            return false;
        }
        if (answer) return answer(operation, arguments, result);
        result = true;
        arguments[2] =
            QStringLiteral("<Value Driver='%1' Module='%2' />").arg(name, arguments.at(0).toString());
        return true;
    }

    QStringList addressesCalled() const
    {
        QStringList addresses;
        for (const DriverCall& call : calls)
            addresses.append(call.arguments.value(0).toString());
        return addresses;
    }

    QString name;
    QList<DriverCall> calls;
    vb::Err failure;
    std::function<bool(const QString&, QVariantList&, QVariant&)> answer;
    std::function<void(const QString&, QVariantList&)> during;
};

struct RaisedEvent
{
    qint32 cookie;
    bool end; // PollingEnd, else PollingError
    QString address;
    QString value;
};

class RecordingEvents : public PollHost::PollEvents
{
public:
    bool PollingEnd(qint32 cookie, const QString& address, const QString& value, vb::Err& err) override
    {
        return record({cookie, true, address, value}, err);
    }
    bool PollingError(qint32 cookie, const QString& address, const QString& value, vb::Err& err) override
    {
        return record({cookie, false, address, value}, err);
    }

    QStringList addresses() const
    {
        QStringList list;
        for (const RaisedEvent& event : events)
            list.append(event.address);
        return list;
    }

    QList<RaisedEvent> events;
    std::function<void(const RaisedEvent&)> during;
    vb::Err failure;

private:
    bool record(const RaisedEvent& event, vb::Err& err)
    {
        events.append(event);
        if (during) during(event);
        if (!failure) return true;
        err = failure;
        return false;
    }
};

} // namespace pstest
