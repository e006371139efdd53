/*
 * Forwards each driver call to the channel with this object's handle added, either as one waiting
 * exchange or as a send and a later take.
 */
#include "pollserver/server/RemoteObject.h"

#include "pollserver/server/FactoryChannel.h"

namespace PollHost {

bool RemoteObject::Invoke(const QString& operation, QVariantList& arguments, QVariant& result, vb::Err& err)
{
    return m_channel.Invoke(m_handle, operation, arguments, result, err);
}

// True only for the channel this object calls through, compared by the address of its PollEvents
// base.
bool RemoteObject::RaisesFor(const PollEvents& sink) const
{
    return &sink == static_cast<const PollEvents*>(&m_channel);
}

bool RemoteObject::InvokeRaising(const QString& operation, QVariantList& arguments, QVariant& result,
                                 const PollEvent& event, vb::Err& err)
{
    return m_channel.Invoke(m_handle, operation, arguments, result, err, &event);
}

// The ticket is the channel's call id; tickets must go to TakeRaised in the order they were given.
qint32 RemoteObject::SendRaising(const QString& operation, const QVariantList& arguments,
                                 const PollEvent& event)
{
    return m_channel.SendAhead(m_handle, operation, arguments, event);
}

bool RemoteObject::TakeRaised(qint32 ticket, QVariantList& arguments, QVariant& result, bool& made,
                              vb::Err& err)
{
    return m_channel.TakeAhead(ticket, arguments, result, made, err);
}

} // namespace PollHost
