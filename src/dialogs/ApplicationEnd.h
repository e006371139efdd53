#pragma once
// The end of the program at once, as after a memory reload that failed: the model can no longer be
// trusted, so nothing more may run. src/app installs the program's own end; tests install a fake
// that counts. With none installed, the call says so on standard error and returns.
#include "platform/Seam.h"

#include <QString>

class colErreurs;

class ApplicationEnd
{
public:
    virtual ~ApplicationEnd();
    virtual void End() = 0;
};
using ApplicationEndSeam = platform::Seam<ApplicationEnd>;

namespace dialogs {

void EndApplication();

// After a reload of the model that failed: text 2017 added to the list (number 0, the main
// window's name, the procedure given), the list shown, then the program ended at once.
void EndAfterFailedReload(colErreurs& errors, const QString& procedure);

} // namespace dialogs
