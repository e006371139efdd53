#pragma once
// The main window's part of mdlScreenFunctions (the shared part is core/ui/mdlScreenFunctions.h):
// the set-up of its controls, the layout pass, the toolbars, the button states and the texts set
// in code. Each takes the main window and the caller's error list, adds one record (module
// "mdlScreenFunctions", its own name) when a run-time failure stops it and then returns False.
// Split: mdlScreenFunctionsProperties.cpp, mdlScreenFunctionsPositions.cpp,
// mdlScreenFunctionsPagePositions.cpp, mdlScreenFunctionsToolbars.cpp,
// mdlScreenFunctionsNetworkButtons.cpp, mdlScreenFunctionsListButtons.cpp,
// mdlScreenFunctionsDisplayText.cpp.
#include <QtGlobal>

class colErreurs;
class frmParameters;

namespace mdlScreenFunctions {

// The tree's image list and editing, the three tab strips keyed by the names of their frames,
// the transparent labels, the result box's read-only option, the info grid's value column. No
// window: text 2003 and False.
bool InitControlProperties(frmParameters* frm, colErreurs& errors);

// The layout pass from the client area and the two splitter positions (twips, clamped to at least
// 500 and 2000 in the caller's variables). A width or height that comes out negative stops the
// pass where it is, with success and no message; a minimized window changes nothing.
bool InitControlPositions(frmParameters* frm, qint32& PosVerticalBar, qint32& PosHorizontalBar,
                          colErreurs& errors);

// The five toolbars built in code, from nothing, with their tool tips in the current language,
// and the tool tips of the three designed ones.
bool InitToolBars(frmParameters* frm, colErreurs& errors);

// The enabled buttons of each built toolbar, recomputed from the port state, the active tree node,
// the grids' selections and the list filters. Given no window they change nothing.
bool InitBtnModeNetworkState(frmParameters* frm, colErreurs& errors);
bool InitBtnConcentrateurState(frmParameters* frm, colErreurs& errors);
bool InitBtnRepeatersState(frmParameters* frm, colErreurs& errors);
bool InitBtnFlowMeterState(frmParameters* frm, colErreurs& errors);
bool InitBtnNodarrasState(frmParameters* frm, colErreurs& errors);

// The texts set in code: the title, the emptied frame captions, the statistics and tester lists,
// the tester menu and the tester grid's tool tip. No window: text 2003 and False.
bool InitControlDisplayText(frmParameters* frm, colErreurs& errors);

} // namespace mdlScreenFunctions
