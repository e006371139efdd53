#pragma once
// What a user does in the main window to configure repeaters over SDP: the repeater list shown
// with a concentrator chosen in its filter, a repeater's row clicked, and "cmdSDP" pressed with the
// configuration window driven while it shows.
#include <functional>

class QString;
class frmParameters;
class frmSDPConfiguration;

namespace apptest {

// The repeater list shown with the concentrator chosen in its filter, as the tab and the filter's
// click do.
void ShowRepeaters(frmParameters& frm, const QString& concentrator);
// A click on the row of that name in the repeater list, in the middle of its name cell.
void ClickRepeater(frmParameters& frm, const QString& name);
// "cmdSDP" of the repeater toolbar pressed; the window is driven while it shows. False when it
// did not open.
bool PressSDP(frmParameters& frm, const std::function<void(frmSDPConfiguration&)>& drive);

} // namespace apptest
