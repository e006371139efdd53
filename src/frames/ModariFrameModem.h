#pragma once
// The PC radio modem of the frame engine over the modem driver: each call goes to the modem
// object of the one driver holder (clsLorvane.Port) as it stands at that moment. The driver's
// settings report nothing the engine uses; an exchange gives its answer and the error text the
// driver left. A holder without a modem object fails the call (error 91).
#include "frames/FrameModem.h"

class ModariFrameModem : public FrameModem
{
public:
    ModemCall SetModemTiming(qint32 value) override;
    ModemCall SetModemSwitch(qint32 value) override;
    ModemCall RadioExchange(const QString& address, const QString& frame, const QString& path,
                            qint32 timeout) override;
    ModemCall RadioExchangeMultiFrame(const QString& address, const QString& frame, const QString& path,
                                      qint32 timeout) override;
    ModemCall RadioExchangeDirect(const QString& address, const QString& frame, const QString& path,
                                  qint32 timeout) override;
    ModemCall RadioExchangeEcho(const QString& address, const QString& frame, const QString& path,
                                qint32 timeout, qint32 number, bool flag) override;
};

namespace frames {

// Installs the process's modem over the driver holder (src/app at start-up); gives it.
FrameModem* InstallModariFrameModem();

} // namespace frames
