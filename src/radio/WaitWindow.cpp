/*
 * Looks the installed window up on every call, so one installed later takes effect; false may mean
 * none is installed.
 */
#include "radio/WaitWindow.h"

#include <cstdio>

WaitWindow::~WaitWindow() = default;

namespace waitWindow {

bool Display(qint32 seconds)
{
    WaitWindow* window = WaitWindowSeam::get();
    if (!window) {
        std::fprintf(stderr, "Display(%d): no wait window is installed\n", int(seconds));
        return false;
    }
    return window->Display(seconds);
}

} // namespace waitWindow
