/*
 * Declares one method per device operation, all with the same five parameters, so that reads and
 * writes are called alike. The error text is filled on failure, and success repeats the returned
 * value. Alarm configuration, input parameters, output parameters, operating mode and application
 * status come as a Get and a Set: the simulated field answers the Get with the same attributes
 * that the Set requires, so a caller can read a record, change some values and send it back whole.
 */
#pragma once
// The data-logger driver: the four inputs ("Sensor" elements), the four outputs (request
// "<Output Input1='1' Type1='0' Level1='1' ... />"), the radio level, and the profile
// operations of the data-logger editor, in the order of the driver's interface. A read takes an
// empty XML text (the extended log its fixed request), a write its request.
#include "drivers/FamilyDriver.h"

namespace Lorvane {

// FamilyDriver deletes copying, so a Datrix is handed on by reference or pointer. It has no fields
// beyond the base's model word, modem and set-up flag.
class Datrix : public FamilyDriver
{
public:
    Datrix();

    bool GetValue(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetDatalog(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetExtendedDatalog(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success);
    bool GetDate(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetAlarmConfig(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    bool GetInputParameters(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success);
    bool GetOutputParams(const QString& address, const QString& path, QString& xml, QString& error,
                         bool& success);
    bool GetDatalogCount(const QString& address, const QString& path, QString& xml, QString& error,
                         bool& success);
    bool GetBatteryLifeDate(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success);
    bool GetOperatingMode(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool GetApplicationStatus(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success);
    bool SetDate(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    // The simulated field wants the complete record: a request lacking one of the seven attributes
    // is refused and changes nothing.
    bool SetAlarmConfig(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    bool SetInputParameters(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success);
    // Takes the Output request described above; the pulse lengths are a separate record, written
    // by SetOutputParams.
    bool SetOutput(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool SetOutputParams(const QString& address, const QString& path, QString& xml, QString& error,
                         bool& success);
    bool SetOperatingMode(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool SetApplicationStatus(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success);
    bool GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
};

} // namespace Lorvane
