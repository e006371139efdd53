#pragma once
// Keeps the windows that are open now from taking input while a long operation lets window
// messages run: their mouse, keyboard, wheel and close events are dropped until the block ends.
// Windows opened meanwhile (the progress window, an error window, a message box) take input as
// usual.
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class WindowInputBlock : public QObject
{
public:
    WindowInputBlock();
    ~WindowInputBlock() override;
    WindowInputBlock(const WindowInputBlock&) = delete;
    WindowInputBlock& operator=(const WindowInputBlock&) = delete;

    // Whether the event would be dropped.
    bool Blocks(QObject* receiver, const QEvent* event) const;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QList<QPointer<QWidget>> m_blocked;
};
