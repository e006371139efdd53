#pragma once
// The user's request to stop a long operation. The progress window's Stop button and Esc in the
// main window set it; the operation that offers stopping clears it when it starts and tests it
// between its steps, so it stays set after a Stop until that next start.
namespace mdlStopRequest {

inline bool StopRequested = false;

} // namespace mdlStopRequest
