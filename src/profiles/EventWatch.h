#pragma once
// Runs a routine whenever one kind of event reaches the controls it watches, before they handle
// it: the VB-style events a Qt signal does not raise (a key released, the focus leaving).
#include <QEvent>
#include <QObject>

#include <functional>

namespace profiles {

class EventWatch : public QObject
{
public:
    // Watches nothing yet; it lives as long as owner.
    EventWatch(QObject* owner, QEvent::Type type, std::function<void()> routine);
    void Watch(QObject* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type m_type;
    std::function<void()> m_routine;
};

} // namespace profiles
