#pragma once
// The mouse event arguments of the original platform's controls, shared by the grid and the tree:
// button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips (15 a pixel)
// from the control's top-left corner inside its border.
#include <QPointF>
#include <Qt>

class QMouseEvent;

namespace platform {

struct VbMouseArgs
{
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;
};

// For a press or a release the button that changed; for a move the buttons held down.
VbMouseArgs vbMouseArgs(const QMouseEvent* event);

// Tells the second press of a double click, which the original platform reports as the double
// click alone (no second MouseDown, no second Click). Qt sends that press before its double-click
// event, so it is known by the platform's own rule: the same button again, soon and close by.
class DoubleClickWatch
{
public:
    bool isSecondPress(const QMouseEvent* event);

private:
    quint64 m_lastTime = 0;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    QPointF m_lastPos;
};

} // namespace platform
