/*
 * Translates Qt mouse events into the button, shift and twip values the controls report, and picks
 * out the press that completes a double click. The watch remembers the previous press between
 * calls, so it has to see the presses in order, once each.
 */
#include "platform/ui/VbMouse.h"

#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace platform {

namespace {

using twips::kTwipsPerPixel;

int vbButton(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

VbMouseArgs vbMouseArgs(const QMouseEvent* event)
{
    const bool move = event->type() == QEvent::MouseMove;
    VbMouseArgs args;
    // A move event has no button of its own, so the held ones are combined: left and right
    // together give 3.
    args.button = vbButton(move ? event->buttons() : Qt::MouseButtons(event->button()));
    args.shift = vbShift(event->modifiers());
    args.x = float(event->position().x() * kTwipsPerPixel);
    args.y = float(event->position().y() * kTwipsPerPixel);
    return args;
}

bool DoubleClickWatch::isSecondPress(const QMouseEvent* event)
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    // The remembered button starts as NoButton, so a first press cannot match. Times are unsigned:
    // an earlier timestamp wraps to a huge difference and counts as too late.
    const bool second =
        event->button() == m_lastButton &&
        event->timestamp() - m_lastTime < quint64(hints->mouseDoubleClickInterval()) &&
        (event->globalPosition() - m_lastPos).manhattanLength() <= hints->mouseDoubleClickDistance();
    if (second) {
        m_lastButton = Qt::NoButton; // a third press starts anew
    } else {
        m_lastButton = event->button();
        m_lastTime = event->timestamp();
        m_lastPos = event->globalPosition();
    }
    return second;
}

} // namespace platform
