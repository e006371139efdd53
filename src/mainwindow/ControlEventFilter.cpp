#include "mainwindow/ControlEventFilter.h"

#include <QKeyEvent>

ControlEventFilter* ControlEventFilter::Install(QObject* control, KeyPress keyPress, LostFocus lostFocus)
{
    auto* filter = new ControlEventFilter(control, std::move(keyPress), std::move(lostFocus));
    control->installEventFilter(filter);
    return filter;
}

ControlEventFilter::ControlEventFilter(QObject* control, KeyPress keyPress, LostFocus lostFocus)
    : QObject(control), m_keyPress(std::move(keyPress)), m_lostFocus(std::move(lostFocus))
{
}

qint16 ControlEventFilter::KeyAsciiOf(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return 0;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int code = key->key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter) return 13;
    if (code == Qt::Key_Backspace) return (key->modifiers() & Qt::ControlModifier) ? 127 : 8;
    if ((key->modifiers() & Qt::ControlModifier) && code >= Qt::Key_A && code <= Qt::Key_Z)
        return qint16(code - Qt::Key_A + 1);
    const QString text = key->text();
    if (text.size() != 1) return 0;
    const char16_t c = text.at(0).unicode();
    // Control characters other than those above type nothing; the rest go as their code.
    if (c < 0x20 || c == 0x7F) return 0;
    return qint16(c < 0x8000 ? c : 0);
}

bool ControlEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_keyPress) {
        qint16 keyAscii = KeyAsciiOf(event);
        if (keyAscii == 0) return QObject::eventFilter(watched, event);
        m_keyPress(keyAscii);
        // A handler that cleared the key swallowed it; any other code lets the key through.
        if (keyAscii == 0) return true;
    } else if (event->type() == QEvent::FocusOut && m_lostFocus) {
        // The focus that leaves with the window or for a menu comes back to the control.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) m_lostFocus();
    }
    return QObject::eventFilter(watched, event);
}
