#pragma once
// The main program's end of one factory's connection, on the user-interface thread. Calls go out
// as one-way messages; the server's driver calls are made here and answered, its events are raised
// on the module's clsPoll and acknowledged once the handler has returned, and Polling follows the
// server's pass-started and pass-ended messages. When the connection is lost (the server gone, or
// a message that cannot be read, which is logged), Polling reads False, the pass that was asked
// for fails with an error record in the family's poll error list, and every later call fails.
#include "pollserver/channel/PollMessage.h"
#include "pollserver/client/DriverDispatch.h"
#include "radio/clsPoll.h"

#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QHash>
#include <QObject>

#include <memory>

class QLocalSocket;
class clsObjectFactory;

namespace pollclient {

class ClientConnection : public QObject
{
    Q_OBJECT

public:
    explicit ClientConnection(QObject* parent = nullptr);
    ~ClientConnection() override;

    // Connects and waits, at most a while, for the server to make the factory.
    bool Open(const QString& socketName, QString& why);

    std::shared_ptr<clsPoll> SetModule(asyncModuleType moduleType, const QString& strAddressRadio,
                                       const QString& strCheminRepeteurs, const QString& strCommandFrame,
                                       vb::Err* err);
    void StartPoll(Lorvane::FamilyDriver* objLorvane, Lorvane::Modari* objModari);
    bool Polling() const { return m_polling; }
    void SetStopPolling(bool stop);
    // The factory's last reference is gone: the server is told; this object answers what the
    // server still asks in its pass and goes once the server has closed the connection.
    void Release();

    // The factory object whose family's poll error list takes this connection's records.
    void setOwner(const clsObjectFactory* owner) { m_owner = owner; }
    qint64 ServerProcessId() const { return m_serverProcessId; }
    qint32 PassesEnded() const { return m_passesEnded; }
    bool IsLost() const { return m_lost; }

private:
    bool send(const pollchannel::Message& message);
    void pump();
    void dispatch(const pollchannel::Message& message);
    void driverCall(const pollchannel::Message& message);
    void raiseEvent(const pollchannel::Message& message);
    qint32 handleOf(Lorvane::FamilyDriver* driver, Lorvane::Modari* modem);
    void lose(const QString& problem);
    void record(const QString& procedure) const;

    QLocalSocket* m_socket = nullptr;
    pollchannel::MessageReader m_reader;
    const clsObjectFactory* m_owner = nullptr;
    platform::KeyedList<std::shared_ptr<clsPoll>> m_registry;
    QHash<qint32, std::shared_ptr<clsPoll>> m_polls;
    QHash<const void*, qint32> m_handles;
    QHash<qint32, DriverTarget> m_targets;
    qint32 m_nextPoll = 0;
    qint64 m_serverProcessId = 0;
    qint32 m_passesEnded = 0;
    bool m_polling = false;
    bool m_passAsked = false;
    bool m_pumping = false;
    bool m_inEvent = false;
    bool m_lost = false;
    bool m_released = false;
};

} // namespace pollclient
