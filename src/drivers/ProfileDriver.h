/*
 * Sits between the family driver and the concrete drivers, so that operations common to several
 * module families are written once. It adds no data members and no virtual methods; a concrete
 * driver hands its model word to the inherited constructor, as Presko does, and that word then
 * goes with each call. Every method has the same five parameters in the same order, so a new
 * operation needs only a declaration here and a forwarding body with its name.
 */
#pragma once
// The profile operations the temperature, sensor and tank drivers share: each a device call of
// the family driver's shape, reaching the module by its name. A read takes an empty XML text.
#include "drivers/FamilyDriver.h"

namespace Lorvane {

// The class has no public constructor of its own; it is meant to be derived from, with the model
// word supplied by the derived driver.
class ProfileDriver : public FamilyDriver
{
public:
    // The path is empty for a direct call, or "0", the relay count and 12 digits for each relay:
    // one relay makes 14 characters, two make 26.
    bool GetOperatingMode(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool SetOperatingMode(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool GetApplicationStatus(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success);
    bool SetApplicationStatus(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success);
    // The date is exchanged as XML text like everything else, so building and reading it is the
    // caller's work.
    bool GetDate(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool SetDate(const QString& address, const QString& path, QString& xml, QString& error, bool& success);
    bool GetDatalogPeriod(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool SetDatalogPeriod(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool GetWeeklyDatalog(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool SetWeeklyDatalog(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool GetMonthlyDatalog(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success);
    bool SetMonthlyDatalog(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success);
    bool GetLoggedValues(const QString& address, const QString& path, QString& xml, QString& error,
                         bool& success);
    bool GetDatalogCount(const QString& address, const QString& path, QString& xml, QString& error,
                         bool& success);
    bool GetExtendedDatalog(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success);
    // High and low level each have their own getter and setter; no call here handles both
    // together.
    bool GetHighLevelSensor(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success);
    bool GetLowLevelSensor(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success);
    bool SetHighLevelSensor(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success);
    bool SetLowLevelSensor(const QString& address, const QString& path, QString& xml, QString& error,
                           bool& success);
    bool GetAlarmConfig(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    bool SetAlarmConfig(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success);
    // The last three operations are only read; there is no setter for them here.
    bool GetLevelOverflow(const QString& address, const QString& path, QString& xml, QString& error,
                          bool& success);
    bool GetBatteryLifeCounter(const QString& address, const QString& path, QString& xml, QString& error,
                               bool& success);
    bool GetBatteryLifeDate(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success);

protected:
    using FamilyDriver::FamilyDriver;
};

} // namespace Lorvane
