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

} // namespace PollHost
