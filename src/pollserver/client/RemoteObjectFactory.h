#pragma once
// A polling-server factory as the main program holds it: the readers' factory interface over one
// connection to the server. Dropping the last reference releases the factory in the server.
#include "radio/clsObjectFactory.h"

#include <QPointer>

namespace pollclient {

class ClientConnection;

class RemoteObjectFactory : public clsObjectFactory
{
public:
    explicit RemoteObjectFactory(ClientConnection* connection);
    ~RemoteObjectFactory() override;
    RemoteObjectFactory(const RemoteObjectFactory&) = delete;
    RemoteObjectFactory& operator=(const RemoteObjectFactory&) = delete;

    std::shared_ptr<clsPoll> SetModule(asyncModuleType moduleType, const QString& strAddressRadio,
                                       const QString& strCheminRepeteurs, const QString& strCommandFrame,
                                       vb::Err* err) override;
    void StartPoll(Lorvane::FamilyDriver* objLorvane, Lorvane::Modari* objModari) override;
    bool Polling() const override;
    void setStopPolling(bool stop) override;

    // The passes the server has ended so far, and the server's process.
    qint32 PassesEnded() const;
    qint64 ServerProcessId() const;
    bool IsLost() const override;
    bool Answering() const override;
    bool AnsweredInPass(const clsPoll& poll) const override;
    void Settle() override;
    // The connection, whose pass messages a watcher may follow; null once the server has closed it.
    ClientConnection* Connection() const;

private:
    QPointer<ClientConnection> m_connection;
};

} // namespace pollclient
