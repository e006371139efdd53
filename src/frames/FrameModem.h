#pragma once
// The PC radio modem as the frame engine uses it: raw hexadecimal frames exchanged with a module
// and the two settings changed around the network commands. The radio layer installs the real
// modem; until something is installed every command reports that no modem is there.
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <QString>

// What one modem operation gave: the answer frame and the error text the modem left (empty on
// success), or, when the call itself failed, that failure.
struct ModemCall
{
    QString answer;
    QString error;
    vb::Err failure;

    bool succeeded() const { return !failure; }
};

class FrameModem
{
public:
    virtual ~FrameModem() = default;

    virtual ModemCall SetModemTiming(qint32 value) = 0;
    virtual ModemCall SetModemSwitch(qint32 value) = 0;
    // One request, one answer, along the repeater path (an empty path sends directly).
    virtual ModemCall RadioExchange(const QString& address, const QString& frame, const QString& path,
                                    qint32 timeout) = 0;
    // The answer holds every answer frame of the request, one after the other.
    virtual ModemCall RadioExchangeMultiFrame(const QString& address, const QString& frame,
                                              const QString& path, qint32 timeout) = 0;
    // The exchange of the network and synchronisation commands; given an empty path here.
    virtual ModemCall RadioExchangeDirect(const QString& address, const QString& frame, const QString& path,
                                          qint32 timeout) = 0;
    // The radio tester's second exchange, with its number and flag.
    virtual ModemCall RadioExchangeEcho(const QString& address, const QString& frame, const QString& path,
                                        qint32 timeout, qint32 number, bool flag) = 0;
};
using FrameModemSeam = platform::Seam<FrameModem>;

namespace frames {

// The installed modem, or nothing with failure set (error 429) when none is installed.
FrameModem* InstalledModem(vb::Err& failure);

} // namespace frames
