/*
 * Forwards the radio layer's calls to whichever main window sits in the seam, looked up afresh on
 * each call. With an empty seam, the shared lookup prints the name of the call and the wrapper
 * returns a fallback value.
 */
#include "radio/MainWindowPort.h"

#include <cstdio>

MainWindowPort::~MainWindowPort() = default;

namespace mainWindowPort {

namespace {

// Callers must test the result, since null is returned after the message is printed.
MainWindowPort* installed(const char* call)
{
    MainWindowPort* window = MainWindowPortSeam::get();
    if (!window) std::fprintf(stderr, "%s: no main window is installed for the modem port\n", call);
    return window;
}

} // namespace

QString OpenComToolTip()
{
    MainWindowPort* window = installed("OpenComToolTip");
    return window ? window->OpenComToolTip() : QString();
}

bool SetOpenComToolTip(const QString& text)
{
    MainWindowPort* window = installed("SetOpenComToolTip");
    if (!window) return false;
    window->SetOpenComToolTip(text);
    return true;
}

bool SetOpenComImage(const QString& key)
{
    MainWindowPort* window = installed("SetOpenComImage");
    if (!window) return false;
    window->SetOpenComImage(key);
    return true;
}

bool SetMousePointer(qint32 pointer)
{
    MainWindowPort* window = installed("SetMousePointer");
    if (!window) return false;
    window->SetMousePointer(pointer);
    return true;
}

bool InitBtnConcentrateurState(colErreurs& errors)
{
    MainWindowPort* window = installed("InitBtnConcentrateurState");
    // The && stops at a null window, so in that case false comes back with nothing added to
    // errors.
    return window && window->InitBtnConcentrateurState(errors);
}

} // namespace mainWindowPort
