#pragma once
// A window designed larger than the screen it opens on: it is made to fit the work area, frame
// included, and placed inside it. A window manager draws its frame only once it shows the window,
// so the window is fitted when it is shown and again, with the frame, at its first exposure.
class QWidget;

namespace platform {

// Fits the window on its screen's work area now and once more at its first exposure; a window that
// fits already keeps its size. A fixed size stays fixed, only smaller. Call it as the window shows.
void KeepOnWorkArea(QWidget* window);

} // namespace platform
