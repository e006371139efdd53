/*
 * Lets poll code use an object in another process as an ordinary DriverObject: it holds only a
 * channel and a handle, and every call goes through that channel.
 */
#pragma once
// A driver or modem object of the main program, reached through the channel by its handle.
#include "pollserver/server/DriverObject.h"

namespace PollHost {

class FactoryChannel;

class RemoteObject : public DriverObject
{
public:
    RemoteObject(FactoryChannel& channel, qint32 handle) : m_channel(channel), m_handle(handle) {}

    bool Invoke(const QString& operation, QVariantList& arguments, QVariant& result, vb::Err& err) override;
    bool RaisesFor(const PollEvents& sink) const override;
    bool InvokeRaising(const QString& operation, QVariantList& arguments, QVariant& result,
                       const PollEvent& event, vb::Err& err) override;
    qint32 SendRaising(const QString& operation, const QVariantList& arguments,
                       const PollEvent& event) override;
    bool TakeRaised(qint32 ticket, QVariantList& arguments, QVariant& result, bool& made,
                    vb::Err& err) override;

private:
    // Not owned: the channel must outlive every call made through this object, even where a shared
    // pointer keeps the object itself longer.
    FactoryChannel& m_channel;
    qint32 m_handle;
};

} // namespace PollHost
