#pragma once
// The sensor driver (0-5 V and 4-20 mA modules): the value (attribute "Value"), the radio level and
// the profile operations.
#include "drivers/ProfileDriver.h"

namespace Lorvane {

class Presko : public ProfileDriver
{
public:
    Presko();

    bool GetValue(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
};

} // namespace Lorvane
