#pragma once
// What the device panels of the main window (concentrators, hubs) share: a toolbar click run as
// its key's command, the grid events, the frame of the radio commands that show their own error
// list, the reads shown in the main window's one value window, the confirmations and information
// boxes, and the end modules of a network table that was erased.
#include <QString>

#include <functional>
#include <memory>

class colCheminReseaux;
class colErreurs;
class frmDisplayValues;
class frmParameters;

namespace platform {
class FlexGrid;
}

namespace dialogs {

constexpr qint32 kHourglass = 11;
constexpr qint32 kDefaultPointer = 0;

// A toolbar command run with an error list of its own, which is shown when the command fails.
// With refusedWhilePolling, periodic polling switched on refuses it first (text 20940) and nothing
// runs. The command's result; False when it was refused.
bool RunToolbarCommand(bool refusedWhilePolling, const std::function<bool(colErreurs&)>& command);

// A grid click (a header click sorts, a data-row click toggles the rows' selection), then the
// panel's buttons follow the selection; what fails is shown.
void GridClick(frmParameters* frm, platform::FlexGrid* grid, bool (*refresh)(frmParameters*, colErreurs&));
void GridDblClick(platform::FlexGrid* grid);
// The pointer's place over a grid, whole twips (half to even, as the run time rounds), for the
// shared click handlers.
void GridMouseMove(float x, float y);

// OK and Cancel with the question icon, captioned "Confirmation" (text 3001): whether OK was
// pressed.
bool Confirmed(qint32 question);
// The text in an information box captioned with the application title.
void Inform(qint32 text);

// The guarded frame of a radio command that shows its own list: the steps' result, the list shown
// while the radio-busy flag is still held; False at once, nothing run or shown, while the radio
// is busy.
bool RunShowingList(colErreurs& errors, const std::function<bool()>& steps);
// A read under that frame whose text the value window shows, captioned by its kind (see
// frmDisplayValues). read gives True with the text to show, False when there is none (no single
// device selected, or the radio read failed with its records): the result stays True then. False
// when the value window could not be opened.
bool ShowReadValues(frmParameters* frm, bool kind, const std::function<bool(QString& text)>& read,
                    colErreurs& errors);
// The main window's one value window, made on first use.
frmDisplayValues& DisplayValues(frmParameters* frm);

// The end modules at the end of the paths, no longer in the erased table of their concentrator or
// hub: each stored as not configured, without identifier, dated now, under the hourglass; then the
// end-module grid lists them. A module whose store fails keeps its changes (still marked changed)
// and the others go on. False when a store or the refill failed.
bool MarkTableModulesNotConfigured(frmParameters* frm, const std::shared_ptr<colCheminReseaux>& paths,
                                   colErreurs& errors);

} // namespace dialogs
