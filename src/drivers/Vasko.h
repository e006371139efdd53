#pragma once
// The tank driver: the level value (attribute "Value"), the radio level and the profile operations.
#include "drivers/ProfileDriver.h"

namespace Lorvane {

class Vasko : public ProfileDriver
{
public:
    Vasko();

    bool GetValue(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
};

} // namespace Lorvane
