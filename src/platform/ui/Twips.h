#pragma once
// Positions and sizes stay in twips (1/1440 inch) in the windows' designs and state and become
// pixels, 15 twips each, only at the Qt call. A window's Width and Height are its outer size,
// caption bar and borders included, as the designs give them; Qt sizes the client area, so the
// allowance of the window's border style is taken off there.
class QWidget;

namespace twips {

constexpr int kTwipsPerPixel = 15;

int ToPixels(int twips);
int FromPixels(int pixels);

// The border styles of the program's windows; all of them are fixed (the user cannot size them).
enum class Border { None, FixedDialog, FixedToolWindow };

// A control's place in its container.
void Move(QWidget* control, int left, int top, int width, int height);
int Left(const QWidget* control);
int Top(const QWidget* control);
int Width(const QWidget* control);
int Height(const QWidget* control);

// A window's outer size; the client area is what remains inside the border style's allowance.
void SetFormSize(QWidget* form, Border border, int width, int height);
void SetFormHeight(QWidget* form, Border border, int height);
int FormWidth(const QWidget* form, Border border);
int FormHeight(const QWidget* form, Border border);
// The client area of a window designed by its client size.
void SetClientSize(QWidget* form, int width, int height);

// Centres the window on the work area of its screen.
void CentreOnScreen(QWidget* form);

} // namespace twips
