#pragma once
// The polling server's request object for one registered module, as the readers hold it: what it
// was registered with, and the two events by which the server reports each poll.
#include "pollchannel/PollModuleTypes.h"

#include <QObject>
#include <QString>

class clsPoll : public QObject
{
    Q_OBJECT

public:
    clsPoll(asyncModuleType moduleType, const QString& address, const QString& path, const QString& frame);

    asyncModuleType ModuleType() const { return m_moduleType; }
    const QString& AddressRadio() const { return m_address; }
    const QString& CheminRepeteurs() const { return m_path; }
    const QString& CommandFrame() const { return m_frame; }

signals:
    void PollingEnd(const QString& strAddressRadio, const QString& strPollingValue);
    void PollingError(const QString& strAddressRadio, const QString& strErrorValue);

private:
    asyncModuleType m_moduleType;
    QString m_address;
    QString m_path;
    QString m_frame;
};
