#pragma once
// The start-up procedure of the program: the splash, the two log switches, the start banner, then
// the main window's own start-up.
class frmParameters;

namespace mdlMain {

// True while Main waits for the main window's start-up; the window's resize does no layout then.
extern bool blnStartingUp;

// Run once by the entry point. When the main window's start-up fails, or Main itself does, the
// errors are shown, the splash is unloaded and the program is asked to end.
void Main();

// The main window, created at the first call (not shown); null once it is unloaded.
frmParameters* MainWindow();

// The desktop's request to end: the main window's close request. While Main runs it waits until
// Main returns, so that the window is never closed under its own start-up; a message the start-up
// shows meanwhile is closed.
void RequestClose();

// Forgets the main window, which the next MainWindow() creates anew (tests).
void ResetState();

} // namespace mdlMain
