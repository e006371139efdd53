#include "frames/FrameModem.h"

#include "frames/FrameCommandObject.h"

FrameCommandObject::~FrameCommandObject() = default;

namespace frames {

FrameModem* InstalledModem(vb::Err& failure)
{
    FrameModem* modem = FrameModemSeam::get();
    if (!modem) failure.raise(vb::errCannotCreateObject, QStringLiteral("No PC radio modem is installed"));
    return modem;
}

} // namespace frames
