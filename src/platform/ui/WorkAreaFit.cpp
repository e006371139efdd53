#include "platform/ui/WorkAreaFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

void fit(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const int width = qMin(window->width(), area.width() - frame.left() - frame.right());
    const int height = qMin(window->height(), area.height() - frame.top() - frame.bottom());
    if (width < window->width() || height < window->height()) {
        const bool fixed = window->minimumSize() == window->maximumSize();
        if (fixed)
            window->setFixedSize(width, height);
        else
            window->resize(width, height);
    }
    // The frame's top-left: the whole window, centred when it is smaller than the area.
    const int outerWidth = window->width() + frame.left() + frame.right();
    const int outerHeight = window->height() + frame.top() + frame.bottom();
    window->move(area.x() + qMax(0, (area.width() - outerWidth) / 2),
                 area.y() + qMax(0, (area.height() - outerHeight) / 2));
}

class ExposureFit : public QObject
{
public:
    explicit ExposureFit(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window manager may tell its frame after the first exposure: wait for the frame,
        // then fit once.
        auto* handle = qobject_cast<QWindow*>(watched);
        const QEvent::Type type = event->type();
        if (!handle || (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize))
            return false;
        if (!handle->isExposed() || handle->frameMargins().isNull()) return false;
        handle->removeEventFilter(this);
        if (m_window) fit(m_window);
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void KeepOnWorkArea(QWidget* window)
{
    if (!window) return;
    fit(window);
    window->winId();
    if (QWindow* handle = window->windowHandle()) handle->installEventFilter(new ExposureFit(window));
}

} // namespace platform
