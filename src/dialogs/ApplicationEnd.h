#pragma once
// The end of the program at once, as after a memory reload that failed: the model can no longer be
// trusted, so nothing more may run. src/app installs the program's own end; tests install a fake
// that counts. With none installed, the call says so on standard error and returns.
#include "platform/Seam.h"

class ApplicationEnd
{
public:
    virtual ~ApplicationEnd();
    virtual void End() = 0;
};
using ApplicationEndSeam = platform::Seam<ApplicationEnd>;

namespace dialogs {

void EndApplication();

} // namespace dialogs
