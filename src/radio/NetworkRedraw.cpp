/*
 * Passes redraw requests and change flags to the object installed in the seam. The two redraws
 * report an empty seam through the caller's error list, while the flag setter, which has no list,
 * writes to standard error.
 */
#include "radio/NetworkRedraw.h"

#include "core/colErreurs.h"
#include "platform/VbError.h"

#include <cstdio>

NetworkRedraw::~NetworkRedraw() = default;

namespace networkRedraw {

namespace {

// Always false, so a redraw can record the error and return in one statement; procedure names the
// call that failed.
bool notInstalled(colErreurs& errors, const QString& procedure)
{
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet, QStringLiteral("No network redraw is installed")),
                      QStringLiteral("mdlFunctions"), procedure);
    return false;
}

} // namespace

bool DisplayAllConcentrateurs(colErreurs& errors)
{
    NetworkRedraw* redraw = NetworkRedrawSeam::get();
    if (!redraw) return notInstalled(errors, QStringLiteral("DisplayAllConcentrateurs"));
    return redraw->DisplayAllConcentrateurs(errors);
}

bool DisplayAllRootsNodarras(colErreurs& errors)
{
    NetworkRedraw* redraw = NetworkRedrawSeam::get();
    if (!redraw) return notInstalled(errors, QStringLiteral("DisplayAllRootsNodarras"));
    return redraw->DisplayAllRootsNodarras(errors);
}

bool MarkNetworkChanged()
{
    // The seam is tested before either flag is touched, so both are set or neither is.
    NetworkRedraw* redraw = NetworkRedrawSeam::get();
    if (!redraw) {
        std::fprintf(stderr, "MarkNetworkChanged: no network redraw is installed\n");
        return false;
    }
    redraw->SetDMReloadPending(true);
    redraw->SetNetworkChanged(true);
    return true;
}

} // namespace networkRedraw
