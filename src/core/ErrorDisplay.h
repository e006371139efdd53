#pragma once
// How code below the windows shows an error list: through the display the error window installs.
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <QString>

class colErreurs;

class ErrorDisplay
{
public:
    virtual ~ErrorDisplay();
    virtual void DisplayErrors(colErreurs& errors) = 0;
};
using ErrorDisplaySeam = platform::Seam<ErrorDisplay>;

namespace core {

// Shows the list through the installed display; false (with a line on standard error) when none is.
bool ShowErrors(colErreurs& errors);
// For procedures that take no error list: records the failure in a list of its own and shows it at once.
void ShowRuntimeError(const vb::Err& err, const QString& module, const QString& procedure);

} // namespace core
