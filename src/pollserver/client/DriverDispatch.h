#pragma once
// The server's driver calls, made in the main program: an operation called by name on the object a
// handle stands for, with the arguments by reference, as late binding calls it.
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

namespace Lorvane {
class FamilyDriver;
class Modari;
} // namespace Lorvane

namespace pollclient {

// A family driver or the PC radio modem, never both.
struct DriverTarget
{
    Lorvane::FamilyDriver* driver = nullptr;
    Lorvane::Modari* modem = nullptr;
};

// The operations the server calls: RadioExchange on the modem (address, frame, path, time-out,
// error text; the answer frame back), GetIndex and GetGlobalIndex on the pulse-meter driver,
// GetValue on the data-logger, sensor and tank drivers and GetTemperature on the temperature
// driver (address, path, XML in and out, error text; success back). An object without the
// operation is error 438, no object 91, arguments of the wrong number 450 or form 13.
bool CallByName(const DriverTarget& target, const QString& operation, QVariantList& arguments,
                QVariant& result, vb::Err& err);

} // namespace pollclient
