#pragma once
// The temperature driver: temperatures (attributes "Temp0", "Temp1"), the internal and the radio levels.
#include "drivers/FamilyDriver.h"

namespace Lorvane {

class Calden : public FamilyDriver
{
public:
    Calden();

    bool GetTemperature(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    bool GetInternalRSSI(const QString& address, const QString& path, QString& xml, QString& error,
                         bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
};

} // namespace Lorvane
