// frmParameters: the window's own keys, seen before the control that has the focus.
#include "mainwindow/frmParameters.h"
#include "model/mdlFunctions.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The key codes of the original platform.
constexpr qint16 kKeyTab = 9;
constexpr qint16 kKeyControl = 17;
constexpr qint16 kKeyEscape = 27;
constexpr qint16 kKeyF1 = 112;
// Shift and Ctrl held.
constexpr int kShiftCtrl = 3;

struct KeyCode
{
    int qtKey;
    qint16 code;
};
const KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, kKeyTab},
    {Qt::Key_Backtab, kKeyTab},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, kKeyControl},
    {Qt::Key_Alt, 18},
    {Qt::Key_Escape, kKeyEscape},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
};

// 0 for a key the original platform has no code for.
qint16 keyCodeOf(const QKeyEvent* event)
{
    const int key = event->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return qint16(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16) return qint16(kKeyF1 + (key - Qt::Key_F1));
    for (const KeyCode& k : kKeyCodes)
        if (k.qtKey == key) return k.code;
    return 0;
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// Sees the keys of every control of the window first. A key the window consumes goes no further;
// any other is passed on here, to the control and up its parents, so that the window sees it
// once however far it travels.
class KeyPreview : public QObject
{
public:
    explicit KeyPreview(frmParameters* frm) : QObject(frm), m_frm(frm) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const bool down = event->type() == QEvent::KeyPress;
        if ((!down && event->type() != QEvent::KeyRelease) || event == m_passing) return false;
        const auto* control = qobject_cast<QWidget*>(receiver);
        if (!control || control->window() != m_frm) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        qint16 code = keyCodeOf(key);
        if (code == 0) return false;

        QPointer<QObject> alive(receiver);
        if (down)
            m_frm->Form_KeyDown(code, shiftOf(key->modifiers()));
        else
            m_frm->Form_KeyUp(code, shiftOf(key->modifiers()));
        if (code == 0 || !alive) return true;

        const QEvent* previous = m_passing;
        m_passing = event;
        QCoreApplication::instance()->notify(receiver, event);
        m_passing = previous;
        key->accept();
        return true;
    }

private:
    frmParameters* m_frm;
    const QEvent* m_passing = nullptr;
};

} // namespace

void frmParameters::Form_KeyDown(qint16& KeyCode, int Shift)
{
    if (KeyCode == kKeyF1) {
        KeyCode = 0;
        mnuHelpHelp_Click();
        return;
    }
    // Long radio loops test the request; they decide when to stop.
    if (KeyCode == kKeyEscape) mdlFunctions::StopRequested = true;
    if (KeyCode == kKeyControl) blnCtrlDown = true;
    if (KeyCode == kKeyTab && blnCtrlDown) {
        const int selected = tabModeChoice->SelectedItem();
        const int count = tabModeChoice->TabCount();
        int next = 0;
        if (Shift == kShiftCtrl)
            next = selected == 1 ? count : selected - 1;
        else
            next = selected == count ? 1 : selected + 1;
        // The selection's change raises the strip's click.
        tabModeChoice->SetSelectedItem(next);
    }
}

void frmParameters::Form_KeyUp(qint16& KeyCode, int)
{
    if (KeyCode == kKeyControl) blnCtrlDown = false;
}

void frmParameters::connectKeys()
{
    new KeyPreview(this);
}
