#pragma once
// What the concentrator commands of mdlVyxCom share: their module name in the error records, the
// main window's hourglass for the length of a command, the information box under the
// application's title, and the gateway driver taken anew for each exchange.
#include "platform/VbError.h"

#include <QString>

#include <memory>

namespace Lorvane {
class Teloma;
}

namespace mdlVyxCom::shared {

extern const QString kModule; // "mdlVyxCom"
extern const QString kCrLf;

// The hourglass from construction on; the default pointer back at Restore or at the end of the
// scope, whichever comes first.
class Hourglass
{
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
    void Restore();

private:
    bool m_on = true;
};

// A message box with the information icon under the application's title.
void ShowInformation(const QString& text);

// The gateway driver; error 91 in err when the holder has none yet (the port was never searched).
std::shared_ptr<Lorvane::Teloma> Cell(vb::Err& err);

} // namespace mdlVyxCom::shared
