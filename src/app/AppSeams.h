#pragma once
// The program's wiring: every interface a lower folder calls upward through, answered by the
// folder that implements it, and the radio field's file in the installation folder.
class frmParameters;

namespace appseams {

// Installs everything on the main window given (kept, not owned).
void InstallAll(frmParameters* frm);

// Removes every one of them again (tests); the prompt service is the default one then.
void UninstallAll();

} // namespace appseams
