#pragma once
// The wait window as the radio commands count down a pause the user may cut short (the modem
// port closed for a while during a long upload). The windows of the radio layer implement it with
// frmTimer (radio/ui/WaitWindowForm.h); src/app installs it. Until then a countdown says on
// standard error that nothing is installed and counts as stopped: the command does not go on as
// if the pause had been kept.
#include "platform/Seam.h"

#include <QtGlobal>

class WaitWindow
{
public:
    virtual ~WaitWindow();
    // Shows the countdown modally: true when it ran out, false when the user stopped it.
    virtual bool Display(qint32 seconds) = 0;
};
using WaitWindowSeam = platform::Seam<WaitWindow>;

namespace waitWindow {

bool Display(qint32 seconds);

} // namespace waitWindow
