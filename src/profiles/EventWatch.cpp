/*
 * Calls one stored routine when a watched control is about to receive the chosen event type, then
 * lets the event go on to that control.
 */
#include "profiles/EventWatch.h"

namespace profiles {

EventWatch::EventWatch(QObject* owner, QEvent::Type type, std::function<void()> routine)
    : QObject(owner), m_type(type), m_routine(std::move(routine))
{
}

void EventWatch::Watch(QObject* control)
{
    if (control) control->installEventFilter(this);
}

bool EventWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == m_type) m_routine();
    return QObject::eventFilter(watched, event);
}

} // namespace profiles
