#pragma once
// The thread of one factory: it takes over an accepted connection, makes the factory on it and runs
// the thread's own event loop (the factory's timer, the client's calls) until the factory ends.
#include <QByteArray>
#include <QThread>

namespace PollHost {

class FactoryThread : public QThread
{
    Q_OBJECT

public:
    FactoryThread(quintptr socketDescriptor, const QByteArray& secret, QObject* parent = nullptr);

protected:
    void run() override;

private:
    quintptr m_socketDescriptor;
    QByteArray m_secret;
};

} // namespace PollHost
