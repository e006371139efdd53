#pragma once
// The tank driver: the level value (attribute "Value") and the radio level.
#include "drivers/FamilyDriver.h"

namespace Lorvane {

class Vasko : public FamilyDriver
{
public:
    Vasko();

    bool GetValue(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
};

} // namespace Lorvane
