#pragma once
// The PC radio modem of the frame engine, recording every call and answering from a script: each
// exchange takes the next queued reply, or asks the responder when one is set; an exchange with
// neither fails the test. Installed for its own lifetime.
#include "frames/FrameModem.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

struct ModemRecord
{
    QString operation; // "SetModemTiming", "SetModemSwitch", "RadioExchange", ...
    qint32 value = 0;  // the setting's value
    QString address;
    QString frame;
    QString path;
    qint32 timeout = 0;

    // "SetModemTiming(5200)" or "RadioExchangeDirect(path='')", for sequence comparisons.
    QString summary() const;
};

class FakeFrameModem : public FrameModem
{
public:
    using Responder = std::function<ModemCall(const ModemRecord&)>;

    FakeFrameModem() : m_previous(FrameModemSeam::get()) { FrameModemSeam::install(this); }
    ~FakeFrameModem() override;
    FakeFrameModem(const FakeFrameModem&) = delete;
    FakeFrameModem& operator=(const FakeFrameModem&) = delete;

    void answer(const QString& frame) { m_replies.append(ModemCall{frame, QString(), {}}); }
    void answerError(const QString& errorText, const QString& frame = QString())
    {
        m_replies.append(ModemCall{frame, errorText, {}});
    }
    // The next exchange fails as a call (the driver raised).
    void failNext(int number, const QString& description);
    // The settings calls fail from now on.
    void failSettings(int number, const QString& description);
    void setResponder(Responder responder) { m_responder = std::move(responder); }

    const QList<ModemRecord>& calls() const { return m_calls; }
    QStringList summaries() const;
    QList<ModemRecord> exchanges() const;
    int pendingReplies() const { return int(m_replies.size()); }
    void clear() { m_calls.clear(); }

    ModemCall SetModemTiming(qint32 value) override
    {
        return setting(QStringLiteral("SetModemTiming"), value);
    }
    ModemCall SetModemSwitch(qint32 value) override
    {
        return setting(QStringLiteral("SetModemSwitch"), value);
    }
    ModemCall RadioExchange(const QString& address, const QString& frame, const QString& path,
                            qint32 timeout) override
    {
        return exchange(QStringLiteral("RadioExchange"), address, frame, path, timeout);
    }
    ModemCall RadioExchangeMultiFrame(const QString& address, const QString& frame, const QString& path,
                                      qint32 timeout) override
    {
        return exchange(QStringLiteral("RadioExchangeMultiFrame"), address, frame, path, timeout);
    }
    ModemCall RadioExchangeDirect(const QString& address, const QString& frame, const QString& path,
                                  qint32 timeout) override
    {
        return exchange(QStringLiteral("RadioExchangeDirect"), address, frame, path, timeout);
    }
    ModemCall RadioExchangeEcho(const QString& address, const QString& frame, const QString& path,
                                qint32 timeout, qint32 number, bool flag) override
    {
        echoArguments = {number, flag};
        return exchange(QStringLiteral("RadioExchangeEcho"), address, frame, path, timeout);
    }
    // The number and flag of the last echo exchange.
    QPair<qint32, bool> echoArguments;

private:
    ModemCall setting(const QString& operation, qint32 value);
    ModemCall exchange(const QString& operation, const QString& address, const QString& frame,
                       const QString& path, qint32 timeout);

    FrameModem* m_previous;
    QList<ModemRecord> m_calls;
    QList<ModemCall> m_replies;
    Responder m_responder;
    vb::Err m_settingsFailure;
};

} // namespace testsupport
