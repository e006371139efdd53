/*
 * Passes the radio level read to the inherited Call by name, and releases the modem only through
 * Close.
 */
#include "drivers/Vocan.h"

namespace Lorvane {

Vocan::Vocan() : FamilyDriver(QStringLiteral("Vocan")) {}

bool Vocan::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error, bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

void Vocan::Close()
{
    dropModem();
}

} // namespace Lorvane
