/*
 * Adds the value and radio level reads to the inherited profile operations, each forwarded to Call
 * by name under the model word set in the constructor.
 */
#include "drivers/Presko.h"

namespace Lorvane {

Presko::Presko() : ProfileDriver(QStringLiteral("Presko")) {}

bool Presko::GetValue(const QString& address, const QString& path, QString& xml, QString& error,
                      bool& success)
{
    return Call(QStringLiteral("GetValue"), address, path, xml, error, success);
}

bool Presko::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

} // namespace Lorvane
