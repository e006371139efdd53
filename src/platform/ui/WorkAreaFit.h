#pragma once
// A window placed on its screen's work area by its frame, title bar included. A window manager
// draws its frame only once it shows the window, may tell it late and may change it: the window is
// placed again whenever the frame's extents change.
class QWidget;

namespace platform {

// Fits the window on the work area and centres it there; a window that fits already keeps its
// size. A fixed size stays fixed, only smaller. Call it as the window shows.
void KeepOnWorkArea(QWidget* window);

// The frame's top-left on the screen's origin and the window grown or shrunk so that its frame
// ends on the work area's right and bottom edges. Call it before the window shows.
void FillWorkArea(QWidget* window);

} // namespace platform
