/*
 * Holds the answers a link inherits unless it overrides them: no known problem, and a
 * not-implemented failure for modem calls and service events.
 */
#include "drivers/ModemLink.h"

namespace drivers {

ModemLink::~ModemLink() = default;

QString ModemLink::LinkProblem() const
{
    return QString();
}

bool ModemLink::CallModem(const ModemCall&, QString&, QString& error)
{
    error = QStringLiteral("function not implemented E_NOTIMPL");
    return false;
}

bool ModemLink::ReadSDPEvent(ModemSDPEvent&, bool& more, QString& error)
{
    more = false;
    error = QStringLiteral("function not implemented E_NOTIMPL");
    return false;
}

} // namespace drivers
