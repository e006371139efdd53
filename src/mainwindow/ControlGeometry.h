#pragma once
// The main window's controls keep their place in twips, in single precision, as the layout pass
// computes it: a control set through here reads back exactly what it was given (a width of
// 4135.5 twips stays 4135.5 although the screen shows whole pixels). A control that was moved by
// other means reads its pixels, 15 twips each. Positions are relative to the control's container.
#include "platform/VbError.h"

class QWidget;

namespace controlgeometry {

struct Rect
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};

Rect Of(const QWidget* control);
float Left(const QWidget* control);
float Top(const QWidget* control);
float Width(const QWidget* control);
float Height(const QWidget* control);

// One property at a time, as the pass applies them. A negative width or height is refused (error
// 380, nothing changes).
bool SetLeft(QWidget* control, float twips, vb::Err* err = nullptr);
bool SetTop(QWidget* control, float twips, vb::Err* err = nullptr);
bool SetWidth(QWidget* control, float twips, vb::Err* err = nullptr);
bool SetHeight(QWidget* control, float twips, vb::Err* err = nullptr);
// All four in one operation (the designed place, or a move); refused as a whole like the above.
bool Move(QWidget* control, float left, float top, float width, float height, vb::Err* err = nullptr);

} // namespace controlgeometry
