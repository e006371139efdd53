#pragma once
// A control's KeyPress and LostFocus events as the original platform raises them. KeyPress gets
// the typed character's code (KeyAscii: Ctrl+A to Ctrl+Z as 1 to 26, Enter 13, Backspace 8) and
// swallows the key when the handler sets it to 0; keys that type no character (arrows, Delete,
// function keys) never reach it. LostFocus follows the control's loss of the focus to another control of the
// window.
#include <QObject>

#include <functional>

class ControlEventFilter : public QObject
{
public:
    using KeyPress = std::function<void(qint16& keyAscii)>;
    using LostFocus = std::function<void()>;

    // Installed on the control, which owns the filter.
    static ControlEventFilter* Install(QObject* control, KeyPress keyPress, LostFocus lostFocus = {});

    // The KeyAscii of a key event, 0 when the key types no character.
    static qint16 KeyAsciiOf(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ControlEventFilter(QObject* control, KeyPress keyPress, LostFocus lostFocus);

    KeyPress m_keyPress;
    LostFocus m_lostFocus;
};
