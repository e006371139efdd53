#include "pollserver/server/RemoteObject.h"

#include "pollserver/server/FactoryChannel.h"

namespace PollHost {

bool RemoteObject::Invoke(const QString& operation, QVariantList& arguments, QVariant& result, vb::Err& err)
{
    return m_channel.Invoke(m_handle, operation, arguments, result, err);
}

} // namespace PollHost
