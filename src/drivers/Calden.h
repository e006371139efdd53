#pragma once
// The temperature driver: temperatures (attributes "Temp0", "Temp1"), the internal and the radio
// levels, the profile operations, the log loops and the probes' calibration.
#include "drivers/ProfileDriver.h"

namespace Lorvane {

class Calden : public ProfileDriver
{
public:
    Calden();

    bool GetTemperature(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    bool GetInternalRSSI(const QString& address, const QString& path, QString& xml, QString& error,
                         bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetNumberOfLogLoops(const QString& address, const QString& path, QString& xml, QString& error,
                             bool& success);
    // Parameters A and B of the digital probes (type 25).
    bool GetSpecificParameter(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success);
    // Resistance bounds and coefficients of the resistance probes (types 40 and 41).
    bool GetResistorCalibration(const QString& address, const QString& path, QString& xml, QString& error,
                                bool& success);
    bool GetResistorSensor(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success);
};

} // namespace Lorvane
