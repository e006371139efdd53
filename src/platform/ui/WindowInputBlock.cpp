/*
 * Filters events for the whole application while the object lives, dropping input meant for
 * windows that were visible when it was constructed. Each receiver is traced to its top-level
 * window and looked up in that list. Destruction removes the filter.
 */
#include "platform/ui/WindowInputBlock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    // Everything else, such as paint and timer events, still gets through, so a blocked window
    // keeps redrawing.
    default:
        return false;
    }
}

} // namespace

WindowInputBlock::WindowInputBlock()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) m_blocked.append(window);
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

WindowInputBlock::~WindowInputBlock()
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool WindowInputBlock::Blocks(QObject* receiver, const QEvent* event) const
{
    // The widget check also makes the cast below valid, as the filter sees events for every kind
    // of QObject.
    if (!event || !IsInput(event->type()) || !receiver || !receiver->isWidgetType()) return false;
    const QWidget* window = static_cast<QWidget*>(receiver)->window();
    // A listed window deleted meanwhile leaves a null pointer, which matches no receiver's window.
    for (const QPointer<QWidget>& blocked : m_blocked)
        if (blocked == window) return true;
    return false;
}

bool WindowInputBlock::eventFilter(QObject* receiver, QEvent* event)
{
    if (!Blocks(receiver, event)) return false;
    // A window's close request is refused, not just left unanswered.
    if (event->type() == QEvent::Close) event->ignore();
    return true;
}
