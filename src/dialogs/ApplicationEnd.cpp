/*
 * Passes a request to end the program to the end installed in the seam, and reports a failed
 * reload before it does so.
 */
#include "dialogs/ApplicationEnd.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"

#include <cstdio>

ApplicationEnd::~ApplicationEnd() = default;

namespace dialogs {

void EndApplication()
{
    if (ApplicationEnd* end = ApplicationEndSeam::get()) {
        end->End();
        return;
    }
    std::fprintf(stderr, "no application end installed: the program goes on\n");
}

void EndAfterFailedReload(colErreurs& errors, const QString& procedure)
{
    errors.Add(0, mdlResources::GetResString(sharedtexts::kReloadFailed), QStringLiteral("frmParameters"),
               procedure, NowText());
    // Shown first, because an installed end may not return.
    core::ShowErrors(errors);
    EndApplication();
}

} // namespace dialogs
