#pragma once
// The server process's listening socket: every accepted connection is a new factory on a thread of
// its own. When the last connection has closed, the server stops listening and the process ends.
#include <QLocalServer>

namespace PollHost {

class PollServer : public QLocalServer
{
    Q_OBJECT

public:
    explicit PollServer(QObject* parent = nullptr);
    // Listens under the name, taking over the socket a server that died left behind.
    bool Listen(const QString& socketName);
    int LiveFactories() const { return m_live; }

signals:
    void LastFactoryEnded();

protected:
    void incomingConnection(quintptr socketDescriptor) override;

private:
    int m_live = 0;
};

// Serves the socket until the last factory has ended; the process's exit status.
int Serve(const QString& socketName);

} // namespace PollHost
