#pragma once
// The repeater driver: the radio level.
#include "drivers/FamilyDriver.h"

namespace Lorvane {

class Vocan : public FamilyDriver
{
public:
    Vocan();

    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    // Ends what the driver holds open; a later operation needs a new set-up.
    void Close();
};

} // namespace Lorvane
