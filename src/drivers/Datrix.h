#pragma once
// The data-logger driver: the four inputs ("Sensor" elements), the four outputs (request
// "<Output Input1='1' Type1='0' Level1='1' ... />") and the radio level.
#include "drivers/FamilyDriver.h"

namespace Lorvane {

class Datrix : public FamilyDriver
{
public:
    Datrix();

    bool GetValue(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool SetOutput(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
};

} // namespace Lorvane
