#include "pollserver/server/DriverObject.h"

namespace PollHost {

DriverObject::~DriverObject() = default;

} // namespace PollHost
