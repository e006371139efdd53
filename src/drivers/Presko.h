#pragma once
// The sensor driver (0-5 V and 4-20 mA modules): the value (attribute "Value") and the radio level.
#include "drivers/FamilyDriver.h"

namespace Lorvane {

class Presko : public FamilyDriver
{
public:
    Presko();

    bool GetValue(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
};

} // namespace Lorvane
