/*
 * Forwards the level and radio reads by operation name to the inherited Call, leaving request,
 * answer, error text and flag in the caller's variables.
 */
#include "drivers/Vasko.h"

namespace Lorvane {

Vasko::Vasko() : ProfileDriver(QStringLiteral("Vasko")) {}

bool Vasko::GetValue(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetValue"), address, path, xml, error, success);
}

bool Vasko::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

} // namespace Lorvane
