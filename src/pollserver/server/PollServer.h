#pragma once
// The server process's listening socket: every accepted connection is a new factory on a thread of
// its own. When the last connection has closed, the server stops listening and the process ends.
// Only the user's own processes get a connection, and no more than a bounded number at once; each
// must prove the secret the main program gave before its factory is made.
#include <QByteArray>
#include <QLocalServer>

namespace PollHost {

class PollServer : public QLocalServer
{
    Q_OBJECT

public:
    explicit PollServer(const QByteArray& secret, QObject* parent = nullptr);
    // Listens under the name, socket open to the user only, taking over the socket a server that
    // died left behind; false with the reason when another process listens there.
    bool Listen(const QString& socketName, QString& why);
    int LiveFactories() const { return m_live; }

signals:
    void LastFactoryEnded();

protected:
    void incomingConnection(quintptr socketDescriptor) override;

private:
    QByteArray m_secret;
    int m_live = 0;
};

// Reads the secret from standard input, then serves the socket until the last factory has ended;
// the process's exit status.
int Serve(const QString& socketName);

} // namespace PollHost
