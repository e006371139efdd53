/*
 * Each device operation here adds its own name, as a text, to the caller's arguments and hands
 * everything to the inherited Call. The request travels in through xml and the answer comes back
 * in the same string, while error, success and the returned bool are passed on just as Call leaves
 * them. The class adds no state and checks nothing itself. The operation text is what selects the
 * work: a changed text still compiles but asks for something else.
 */
#include "drivers/Calden.h"

namespace Lorvane {

Calden::Calden() : ProfileDriver(QStringLiteral("Calden")) {}

bool Calden::GetTemperature(const QString& address, const QString& path, QString& xml, QString& error,
                            bool& success)
{
    return Call(QStringLiteral("GetTemperature"), address, path, xml, error, success);
}

bool Calden::GetInternalRSSI(const QString& address, const QString& path, QString& xml, QString& error,
                             bool& success)
{
    return Call(QStringLiteral("GetInternalRSSI"), address, path, xml, error, success);
}

bool Calden::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

bool Calden::GetNumberOfLogLoops(const QString& address, const QString& path, QString& xml, QString& error,
                                 bool& success)
{
    return Call(QStringLiteral("GetNumberOfLogLoops"), address, path, xml, error, success);
}

bool Calden::GetSpecificParameter(const QString& address, const QString& path, QString& xml, QString& error,
                                  bool& success)
{
    return Call(QStringLiteral("GetSpecificParameter"), address, path, xml, error, success);
}

bool Calden::GetResistorCalibration(const QString& address, const QString& path, QString& xml, QString& error,
                                    bool& success)
{
    return Call(QStringLiteral("GetResistorCalibration"), address, path, xml, error, success);
}

bool Calden::GetResistorSensor(const QString& address, const QString& path, QString& xml, QString& error,
                               bool& success)
{
    return Call(QStringLiteral("GetResistorSensor"), address, path, xml, error, success);
}

} // namespace Lorvane
