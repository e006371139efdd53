/*
 * Turns the data logger's methods into named calls: each passes its operation text and the
 * caller's arguments to FamilyDriver::Call, which adds the model word and sends them over the
 * modem's link. Setup must have succeeded first, or a method returns false with a "driver not
 * initialized" error. The xml string is both request and answer: a success overwrites it, a
 * failure leaves it as sent. A caller that uses one string for several operations has to reset it
 * in between, or the last answer goes out as the next request.
 */
#include "drivers/Datrix.h"

namespace Lorvane {

// The word serves twice: Setup compares it with the root element of the configuration file, and
// Call sends it in front of the operation name. Changing it makes files with the root Datrix fail
// the set-up.
Datrix::Datrix() : FamilyDriver(QStringLiteral("Datrix")) {}

bool Datrix::GetValue(const QString& address, const QString& path, QString& xml, QString& error,
                      bool& success)
{
    return Call(QStringLiteral("GetValue"), address, path, xml, error, success);
}

bool Datrix::GetDatalog(const QString& address, const QString& path, QString& xml, QString& error,
                        bool& success)
{
    return Call(QStringLiteral("GetDatalog"), address, path, xml, error, success);
}

bool Datrix::GetExtendedDatalog(const QString& address, const QString& path, QString& xml, QString& error,
                                bool& success)
{
    // The simulated field refuses a request without whole numbers in Start and NbRecord, so xml
    // cannot be empty here. With 30 records held, Start 24 and NbRecord 24 bring back the last 6.
    return Call(QStringLiteral("GetExtendedDatalog"), address, path, xml, error, success);
}

bool Datrix::GetDate(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetDate"), address, path, xml, error, success);
}

bool Datrix::GetAlarmConfig(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success)
{
    return Call(QStringLiteral("GetAlarmConfig"), address, path, xml, error, success);
}

bool Datrix::GetInputParameters(const QString& address, const QString& path, QString& xml, QString& error,
                                bool& success)
{
    return Call(QStringLiteral("GetInputParameters"), address, path, xml, error, success);
}

bool Datrix::GetOutputParams(const QString& address, const QString& path, QString& xml, QString& error,
                             bool& success)
{
    return Call(QStringLiteral("GetOutputParams"), address, path, xml, error, success);
}

bool Datrix::GetDatalogCount(const QString& address, const QString& path, QString& xml, QString& error,
                             bool& success)
{
    // In the simulated field this counts the data log, not the extended one, so it gives no upper
    // limit for Start in GetExtendedDatalog.
    return Call(QStringLiteral("GetDatalogCount"), address, path, xml, error, success);
}

bool Datrix::GetBatteryLifeDate(const QString& address, const QString& path, QString& xml, QString& error,
                                bool& success)
{
    return Call(QStringLiteral("GetBatteryLifeDate"), address, path, xml, error, success);
}

bool Datrix::GetOperatingMode(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success)
{
    return Call(QStringLiteral("GetOperatingMode"), address, path, xml, error, success);
}

bool Datrix::GetApplicationStatus(const QString& address, const QString& path, QString& xml, QString& error,
                                  bool& success)
{
    return Call(QStringLiteral("GetApplicationStatus"), address, path, xml, error, success);
}

bool Datrix::SetDate(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("SetDate"), address, path, xml, error, success);
}

bool Datrix::SetAlarmConfig(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success)
{
    // The simulated field answers with the record as held after the write, so xml comes back in
    // the stored spelling, for example with the hop addresses in upper case.
    return Call(QStringLiteral("SetAlarmConfig"), address, path, xml, error, success);
}

bool Datrix::SetInputParameters(const QString& address, const QString& path, QString& xml, QString& error,
                                bool& success)
{
    return Call(QStringLiteral("SetInputParameters"), address, path, xml, error, success);
}

bool Datrix::SetOutput(const QString& address, const QString& path, QString& xml, QString& error,
                       bool& success)
{
    return Call(QStringLiteral("SetOutput"), address, path, xml, error, success);
}

bool Datrix::SetOutputParams(const QString& address, const QString& path, QString& xml, QString& error,
                             bool& success)
{
    return Call(QStringLiteral("SetOutputParams"), address, path, xml, error, success);
}

bool Datrix::SetOperatingMode(const QString& address, const QString& path, QString& xml, QString& error,
                              bool& success)
{
    return Call(QStringLiteral("SetOperatingMode"), address, path, xml, error, success);
}

bool Datrix::SetApplicationStatus(const QString& address, const QString& path, QString& xml, QString& error,
                                  bool& success)
{
    return Call(QStringLiteral("SetApplicationStatus"), address, path, xml, error, success);
}

bool Datrix::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

} // namespace Lorvane
