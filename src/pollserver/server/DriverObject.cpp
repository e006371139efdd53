/*
 * Holds the defaults for objects that cannot raise a poll's event within a call: the event is
 * ignored and the call runs as a plain Invoke.
 */
#include "pollserver/server/DriverObject.h"

namespace PollHost {

DriverObject::~DriverObject() = default;

bool DriverObject::RaisesFor(const PollEvents&) const
{
    return false;
}

bool DriverObject::InvokeRaising(const QString& operation, QVariantList& arguments, QVariant& result,
                                 const PollEvent&, vb::Err& err)
{
    return Invoke(operation, arguments, result, err);
}

qint32 DriverObject::SendRaising(const QString&, const QVariantList&, const PollEvent&)
{
    return 0;
}

bool DriverObject::TakeRaised(qint32, QVariantList&, QVariant&, bool& made, vb::Err& err)
{
    // Marked as made so that the error is not taken for a skipped call.
    made = true;
    err.raise(vb::errNoSuchMember);
    return false;
}

} // namespace PollHost
