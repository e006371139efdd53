/*
 * Holds the small pieces the concentrator commands have in common: a pointer bound to a scope, an
 * information box and access to the driver.
 */
#include "radio/mdlVyxComShared.h"

#include "core/mdlMain.h"
#include "drivers/Teloma.h"
#include "platform/PromptService.h"
#include "radio/MainWindowPort.h"
#include "radio/clsLorvane.h"

namespace mdlVyxCom::shared {

const QString kModule = QStringLiteral("mdlVyxCom");
const QString kCrLf = QStringLiteral("\r\n");

Hourglass::Hourglass()
{
    mainWindowPort::SetMousePointer(mainWindowPort::vbHourglass);
}

Hourglass::~Hourglass()
{
    Restore();
}

void Hourglass::Restore()
{
    // A second call ends here, so after an explicit Restore the destructor leaves alone a pointer
    // that was set in between.
    if (!m_on) return;
    m_on = false;
    mainWindowPort::SetMousePointer(mainWindowPort::vbDefault);
}

void ShowInformation(const QString& text)
{
    platform::prompts().MsgBox(text, platform::vbInformation, mdlMain::GetAppTitle());
}

std::shared_ptr<Lorvane::Teloma> Cell(vb::Err& err)
{
    std::shared_ptr<Lorvane::Teloma> cell = gLorvane().Cell();
    if (!cell) err.raise(vb::errObjectNotSet);
    return cell;
}

} // namespace mdlVyxCom::shared
