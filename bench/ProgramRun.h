#pragma once
// The whole program in a benchmark's process, as the installed program runs: its wiring on a new
// main window, Main, and the window's unload.
class ErrorDisplay;
class frmParameters;

namespace platform {
class PromptService;
}

namespace benchsupport {

// The program's wiring on a new main window, the earlier program's state and connection let go
// of first; its prompts and error window replaced by these, the progress windows its own.
frmParameters* NewProgram(platform::PromptService* prompts, ErrorDisplay* display);
// Main until the window is shown and what it posted is processed; the time, or a negative one
// when no window is shown. The demo field's alarms are stopped.
double StartProgram(platform::PromptService* prompts, ErrorDisplay* display);
// The window's unload: the shut-down runs and the window goes.
void EndProgram();
// The program's state and connection let go of, its wiring removed.
void EndRun();

} // namespace benchsupport
