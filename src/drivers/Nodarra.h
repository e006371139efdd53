#pragma once
// The hub driver: the radio level.
#include "drivers/FamilyDriver.h"

namespace Lorvane {

class Nodarra : public FamilyDriver
{
public:
    Nodarra();

    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
};

} // namespace Lorvane
