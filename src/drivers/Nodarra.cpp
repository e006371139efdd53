/*
 * Passes its model word to the family driver and forwards the radio level read by name.
 */
#include "drivers/Nodarra.h"

namespace Lorvane {

Nodarra::Nodarra() : FamilyDriver(QStringLiteral("Nodarra")) {}

bool Nodarra::GetRSSI(const QString& address, const QString& path, QString& xml, QString& error,
                      bool& success)
{
    return Call(QStringLiteral("GetRSSI"), address, path, xml, error, success);
}

} // namespace Lorvane
