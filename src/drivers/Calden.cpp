#include "drivers/Calden.h"

namespace Lorvane {

Calden::Calden() : FamilyDriver(QStringLiteral("Calden")) {}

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

} // namespace Lorvane
