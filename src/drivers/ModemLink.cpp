#include "drivers/ModemLink.h"

namespace drivers {

ModemLink::~ModemLink() = default;

} // namespace drivers
