/*
 * Puts the frame engine's modem interface on top of the driver modem held by gLorvane(). Each
 * method packs its arguments into a small function and passes it to call, which fetches the modem,
 * runs the function on it and returns a ModemCall with the answer, the driver's error text or a
 * failure. Nothing is cached here, so an engine call made after the holder has changed its modem
 * reaches the new one.
 */
#include "frames/ModariFrameModem.h"

#include "drivers/Modari.h"
#include "radio/clsLorvane.h"

#include <functional>

namespace {

using Exchange = std::function<QString(Lorvane::Modari&, QString& error)>;

// Separates two kinds of trouble: failure means that no exchange took place, while error carries
// what the driver wrote during one. Callers have to look at both.
ModemCall call(const Exchange& exchange)
{
    ModemCall done;
    // The local shared pointer keeps the modem object alive until the exchange returns, even if
    // the holder lets go of it meanwhile.
    const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
    if (!modem) {
        done.failure.raise(vb::errObjectNotSet, QStringLiteral("The driver holder has no PC radio modem"));
        return done;
    }
    done.answer = exchange(*modem, done.error);
    return done;
}

} // namespace

ModemCall ModariFrameModem::SetModemTiming(qint32 value)
{
    return call([value](Lorvane::Modari& modem, QString&) {
        modem.SetModemTiming(value);
        return QString();
    });
}

ModemCall ModariFrameModem::SetModemSwitch(qint32 value)
{
    return call([value](Lorvane::Modari& modem, QString&) {
        modem.SetModemSwitch(value);
        return QString();
    });
}

ModemCall ModariFrameModem::RadioExchange(const QString& address, const QString& frame, const QString& path,
                                          qint32 timeout)
{
    // Capturing by reference is sound because call runs the function before it returns and keeps
    // no copy of it.
    return call([&](Lorvane::Modari& modem, QString& error) {
        return modem.RadioExchange(address, frame, path, timeout, error);
    });
}

ModemCall ModariFrameModem::RadioExchangeMultiFrame(const QString& address, const QString& frame,
                                                    const QString& path, qint32 timeout)
{
    return call([&](Lorvane::Modari& modem, QString& error) {
        return modem.RadioExchangeMultiFrame(address, frame, path, timeout, error);
    });
}

ModemCall ModariFrameModem::RadioExchangeDirect(const QString& address, const QString& frame,
                                                const QString& path, qint32 timeout)
{
    return call([&](Lorvane::Modari& modem, QString& error) {
        return modem.RadioExchangeDirect(address, frame, path, timeout, error);
    });
}

ModemCall ModariFrameModem::RadioExchangeEcho(const QString& address, const QString& frame,
                                              const QString& path, qint32 timeout, qint32 number, bool flag)
{
    return call([&](Lorvane::Modari& modem, QString& error) {
        return modem.RadioExchangeEcho(address, frame, path, timeout, number, flag, error);
    });
}

namespace frames {

FrameModem* InstallModariFrameModem()
{
    static ModariFrameModem modem;
    FrameModemSeam::install(&modem);
    return &modem;
}

} // namespace frames
