#pragma once
// The program's wiring: every interface a lower folder calls upward through, answered by the
// folder that implements it, and the radio field's file in the installation folder.
class frmParameters;
struct MainWindowOperations;

namespace appseams {

// Installs everything on the main window given (kept, not owned).
void InstallAll(frmParameters* frm);

// The main window's table of operations as the program installs it, each slice answered by the
// folder that owns the work (the same slices for every call); tests replace a slice of a copy.
MainWindowOperations ProgramOperations();

// Removes every one of them again (tests); the prompt service is the default one then.
void UninstallAll();

} // namespace appseams
