#include "core/ErrorDisplay.h"

#include "core/colErreurs.h"
#include "platform/PromptService.h"

#include <cstdio>

ErrorDisplay::~ErrorDisplay() = default;

namespace core {

bool ShowErrors(colErreurs& errors)
{
    // the error window is modal: inside a socket handler it waits for the handler's end
    if (platform::InHandler() && ErrorDisplaySeam::get()) {
        platform::WhenNoHandler([kept = errors]() mutable { ShowErrors(kept); });
        return true;
    }
    if (ErrorDisplay* display = ErrorDisplaySeam::get()) {
        display->DisplayErrors(errors);
        return true;
    }
    std::fprintf(stderr, "no error display installed:\n%s\n", qUtf8Printable(errors.GetString()));
    return false;
}

void ShowRuntimeError(const vb::Err& err, const QString& module, const QString& procedure)
{
    colErreurs errors;
    errors.AddRuntime(err, module, procedure);
    ShowErrors(errors);
}

} // namespace core
