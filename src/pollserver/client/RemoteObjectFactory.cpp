/*
 * Passes the factory interface on to one ClientConnection, held in a QPointer that turns null once
 * the connection object is destroyed. The constructor ties the two together and relays the
 * connection's pass signals to the factory's own notifications; the destructor cuts those ties and
 * releases the connection. SetModule, StartPoll, setStopPolling, PassesEnded and ServerProcessId
 * need a live connection, while the state queries and Settle also work without one.
 */
#include "pollserver/client/RemoteObjectFactory.h"

#include "pollchannel/PollChannel.h"
#include "pollserver/client/ClientConnection.h"

namespace pollclient {

RemoteObjectFactory::RemoteObjectFactory(ClientConnection* connection) : m_connection(connection)
{
    m_connection->setOwner(this);
    // The connection is the context object, so these lambdas go when it does; they also capture
    // this, so the destructor has to cut them.
    QObject::connect(m_connection, &ClientConnection::PassLost, m_connection, [this] { NotifyPassLost(); });
    QObject::connect(m_connection, &ClientConnection::PassEnded, m_connection, [this] { NotifyPassEnded(); });
}

// The connection outlives the factory until the server has closed it: it tells this one nothing more.
RemoteObjectFactory::~RemoteObjectFactory()
{
    // A connection already destroyed leaves nothing to disconnect or release.
    if (!m_connection) return;
    // A null receiver drops every listener of the signal, not just this factory's lambda.
    QObject::disconnect(m_connection, &ClientConnection::PassLost, nullptr, nullptr);
    QObject::disconnect(m_connection, &ClientConnection::PassEnded, nullptr, nullptr);
    m_connection->Release();
}

std::shared_ptr<clsPoll> RemoteObjectFactory::SetModule(asyncModuleType moduleType,
                                                        const QString& strAddressRadio,
                                                        const QString& strCheminRepeteurs,
                                                        const QString& strCommandFrame, vb::Err* err)
{
    return m_connection->SetModule(moduleType, strAddressRadio, strCheminRepeteurs, strCommandFrame, err);
}

void RemoteObjectFactory::StartPoll(Lorvane::FamilyDriver* objLorvane, Lorvane::Modari* objModari)
{
    m_connection->StartPoll(objLorvane, objModari);
}

bool RemoteObjectFactory::Polling() const
{
    return m_connection && m_connection->Polling();
}

void RemoteObjectFactory::setStopPolling(bool stop)
{
    m_connection->SetStopPolling(stop);
}

qint32 RemoteObjectFactory::PassesEnded() const
{
    return m_connection->PassesEnded();
}

qint64 RemoteObjectFactory::ServerProcessId() const
{
    return m_connection->ServerProcessId();
}

ClientConnection* RemoteObjectFactory::Connection() const
{
    return m_connection.data();
}

bool RemoteObjectFactory::Answering() const
{
    // A missing connection counts as answering here; IsLost is what reports it.
    return !m_connection || m_connection->Answering();
}

bool RemoteObjectFactory::AnsweredInPass(const clsPoll& poll) const
{
    return m_connection && m_connection->AnsweredInPass(poll);
}

void RemoteObjectFactory::Settle()
{
    if (m_connection) m_connection->Settle();
}

bool RemoteObjectFactory::IsLost() const
{
    return !m_connection || m_connection->IsLost();
}

} // namespace pollclient
