/*
 * Turns each profile operation into one Call on the family driver, with the method's own name as
 * the operation word. Address, path, XML text, error and success flag go through unchanged, and
 * the result is whatever Call returns. Nothing is checked, stored or retried here, so the methods
 * do not depend on each other and need no order among themselves. The operation word is plain text
 * that the compiler cannot check, so it has to stay exactly as the receiving side knows it: the
 * simulated field, for one, looks operations up by model word and name.
 */
#include "drivers/ProfileDriver.h"

namespace Lorvane {

// The XML text is a non-const reference that serves both directions, so a caller that still needs
// its request afterwards should keep its own copy.
bool ProfileDriver::GetOperatingMode(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("GetOperatingMode"), address, path, xml, error, success);
}

// For a setter the XML text holds the request when the call is made, whereas a getter is given an
// empty one.
bool ProfileDriver::SetOperatingMode(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("SetOperatingMode"), address, path, xml, error, success);
}

bool ProfileDriver::GetApplicationStatus(const QString& address, const QString& path, QString& xml,
                                         QString& error, bool& success)
{
    return Call(QStringLiteral("GetApplicationStatus"), address, path, xml, error, success);
}

bool ProfileDriver::SetApplicationStatus(const QString& address, const QString& path, QString& xml,
                                         QString& error, bool& success)
{
    return Call(QStringLiteral("SetApplicationStatus"), address, path, xml, error, success);
}

bool ProfileDriver::GetDate(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success)
{
    return Call(QStringLiteral("GetDate"), address, path, xml, error, success);
}

// No clock is read here: the date to set has to be in the caller's XML text.
bool ProfileDriver::SetDate(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success)
{
    return Call(QStringLiteral("SetDate"), address, path, xml, error, success);
}

bool ProfileDriver::GetDatalogPeriod(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("GetDatalogPeriod"), address, path, xml, error, success);
}

bool ProfileDriver::SetDatalogPeriod(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("SetDatalogPeriod"), address, path, xml, error, success);
}

bool ProfileDriver::GetWeeklyDatalog(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("GetWeeklyDatalog"), address, path, xml, error, success);
}

// Weekly and monthly logging are set by separate operations, and this one does nothing about the
// monthly settings. A caller that switches from one to the other decides itself which calls are
// needed.
bool ProfileDriver::SetWeeklyDatalog(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("SetWeeklyDatalog"), address, path, xml, error, success);
}

bool ProfileDriver::GetMonthlyDatalog(const QString& address, const QString& path, QString& xml,
                                      QString& error, bool& success)
{
    return Call(QStringLiteral("GetMonthlyDatalog"), address, path, xml, error, success);
}

bool ProfileDriver::SetMonthlyDatalog(const QString& address, const QString& path, QString& xml,
                                      QString& error, bool& success)
{
    return Call(QStringLiteral("SetMonthlyDatalog"), address, path, xml, error, success);
}

// This read, the datalog count and the extended datalog have no setter in this class.
bool ProfileDriver::GetLoggedValues(const QString& address, const QString& path, QString& xml, QString& error,
                                    bool& success)
{
    return Call(QStringLiteral("GetLoggedValues"), address, path, xml, error, success);
}

bool ProfileDriver::GetDatalogCount(const QString& address, const QString& path, QString& xml, QString& error,
                                    bool& success)
{
    return Call(QStringLiteral("GetDatalogCount"), address, path, xml, error, success);
}

bool ProfileDriver::GetExtendedDatalog(const QString& address, const QString& path, QString& xml,
                                       QString& error, bool& success)
{
    return Call(QStringLiteral("GetExtendedDatalog"), address, path, xml, error, success);
}

bool ProfileDriver::GetHighLevelSensor(const QString& address, const QString& path, QString& xml,
                                       QString& error, bool& success)
{
    return Call(QStringLiteral("GetHighLevelSensor"), address, path, xml, error, success);
}

bool ProfileDriver::GetLowLevelSensor(const QString& address, const QString& path, QString& xml,
                                      QString& error, bool& success)
{
    return Call(QStringLiteral("GetLowLevelSensor"), address, path, xml, error, success);
}

// The high and low levels are written by two separate calls. If the second one fails, the first
// has already been carried out, so a caller changing both must look at each result.
bool ProfileDriver::SetHighLevelSensor(const QString& address, const QString& path, QString& xml,
                                       QString& error, bool& success)
{
    return Call(QStringLiteral("SetHighLevelSensor"), address, path, xml, error, success);
}

bool ProfileDriver::SetLowLevelSensor(const QString& address, const QString& path, QString& xml,
                                      QString& error, bool& success)
{
    return Call(QStringLiteral("SetLowLevelSensor"), address, path, xml, error, success);
}

bool ProfileDriver::GetAlarmConfig(const QString& address, const QString& path, QString& xml, QString& error,
                                   bool& success)
{
    return Call(QStringLiteral("GetAlarmConfig"), address, path, xml, error, success);
}

// The whole configuration travels in the XML text; no part of it is filled in or compared with the
// present one here.
bool ProfileDriver::SetAlarmConfig(const QString& address, const QString& path, QString& xml, QString& error,
                                   bool& success)
{
    return Call(QStringLiteral("SetAlarmConfig"), address, path, xml, error, success);
}

// From here on the operations are reads without a matching setter in this class: the level
// overflow, the battery counter and the battery date.
bool ProfileDriver::GetLevelOverflow(const QString& address, const QString& path, QString& xml,
                                     QString& error, bool& success)
{
    return Call(QStringLiteral("GetLevelOverflow"), address, path, xml, error, success);
}

bool ProfileDriver::GetBatteryLifeCounter(const QString& address, const QString& path, QString& xml,
                                          QString& error, bool& success)
{
    return Call(QStringLiteral("GetBatteryLifeCounter"), address, path, xml, error, success);
}

bool ProfileDriver::GetBatteryLifeDate(const QString& address, const QString& path, QString& xml,
                                       QString& error, bool& success)
{
    return Call(QStringLiteral("GetBatteryLifeDate"), address, path, xml, error, success);
}

} // namespace Lorvane
