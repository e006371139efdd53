/*
 * Looks the modem up at each call, so one installed later is found.
 */
#include "frames/FrameModem.h"

namespace frames {

FrameModem* InstalledModem(vb::Err& failure)
{
    FrameModem* modem = FrameModemSeam::get();
    if (!modem) failure.raise(vb::errCannotCreateObject, QStringLiteral("No PC radio modem is installed"));
    return modem;
}

} // namespace frames
