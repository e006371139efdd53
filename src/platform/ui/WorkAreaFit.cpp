#include "platform/ui/WorkAreaFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The client area's place and size for the work area and the frame's extents.
using Placement = QRect (*)(const QRect& area, const QMargins& frame, const QSize& size);

QRect centred(const QRect& area, const QMargins& frame, const QSize& size)
{
    const int width = qMin(size.width(), area.width() - frame.left() - frame.right());
    const int height = qMin(size.height(), area.height() - frame.top() - frame.bottom());
    const int outerWidth = width + frame.left() + frame.right();
    const int outerHeight = height + frame.top() + frame.bottom();
    return QRect(area.x() + qMax(0, (area.width() - outerWidth) / 2) + frame.left(),
                 area.y() + qMax(0, (area.height() - outerHeight) / 2) + frame.top(), width, height);
}

QRect filling(const QRect& area, const QMargins& frame, const QSize&)
{
    return QRect(frame.left(), frame.top(), area.x() + area.width() - frame.left() - frame.right(),
                 area.y() + area.height() - frame.top() - frame.bottom());
}

QRect workAreaOf(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameOf(const QWidget* window)
{
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

// The client area is placed itself, from the native window's frame: the widget's own idea of its
// frame is updated only as it handles a move, and may still be the frame before.
void place(QWidget* window, Placement placement)
{
    const QRect area = workAreaOf(window);
    if (!area.isValid()) return;
    const QRect client = placement(area, frameOf(window), window->size());
    if (window->minimumSize() == window->maximumSize() && client.size() != window->size())
        window->setFixedSize(client.size());
    window->setGeometry(client);
}

// Places the window again each time its frame's extents differ from those it was placed with: a
// move or a resize of the manager's is left as it is otherwise, as the user's own would be.
class FramePlacement : public QObject
{
public:
    FramePlacement(QWidget* window, Placement placement)
        : QObject(window), m_window(window), m_placement(placement)
    {
        setObjectName(QStringLiteral("FramePlacement"));
    }

    void Place()
    {
        if (!m_window) return;
        m_frame = frameOf(m_window);
        place(m_window, m_placement);
    }

    // A window maximized, full screen or minimized is the manager's to place: the frame it had
    // before is kept, and it is placed again only when its frame changes once restored.
    void PlaceIfFramed()
    {
        if (!m_window || frameOf(m_window) == m_frame) return;
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        Place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        auto* handle = qobject_cast<QWindow*>(watched);
        if (!handle || !m_window ||
            (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize))
            return false;
        // After the window has handled the event: a placement from inside it would be undone.
        if (handle->frameMargins() != m_frame)
            QMetaObject::invokeMethod(this, &FramePlacement::PlaceIfFramed, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    Placement m_placement;
    QMargins m_frame;
};

void keepPlaced(QWidget* window, Placement placement)
{
    if (!window) return;
    auto* placing =
        window->findChild<FramePlacement*>(QStringLiteral("FramePlacement"), Qt::FindDirectChildrenOnly);
    const bool first = !placing;
    if (first) placing = new FramePlacement(window, placement);
    placing->Place();
    // The native window is made only now, at the size set: a resize of a native window not shown
    // yet may come back as its first size.
    window->winId();
    if (first && window->windowHandle()) window->windowHandle()->installEventFilter(placing);
    // A platform that knows the frame from the making of the window places it by it at once.
    placing->PlaceIfFramed();
}

} // namespace

void KeepOnWorkArea(QWidget* window)
{
    keepPlaced(window, centred);
}

void FillWorkArea(QWidget* window)
{
    keepPlaced(window, filling);
}

} // namespace platform
