#include "drivers/Datrix.h"

namespace Lorvane {

Datrix::Datrix() : FamilyDriver(QStringLiteral("Datrix")) {}

bool Datrix::GetValue(const QString& address, const QString& path, QString& xml, QString& error,
                      bool& success)
{
    return Call(QStringLiteral("GetValue"), address, path, xml, error, success);
}

bool Datrix::SetOutput(const QString& address, const QString& path, QString& xml, QString& error,
                       bool& success)
{
    return Call(QStringLiteral("SetOutput"), address, path, xml, error, success);
}

bool Datrix::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

} // namespace Lorvane
