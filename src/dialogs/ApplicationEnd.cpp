#include "dialogs/ApplicationEnd.h"

#include "core/ErrorDisplay.h"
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
    constexpr qint32 kTextReloadFailed = 2017;
    errors.Add(0, mdlResources::GetResString(kTextReloadFailed), QStringLiteral("frmParameters"), procedure,
               NowText());
    core::ShowErrors(errors);
    EndApplication();
}

} // namespace dialogs
