/*
 * Answers modem calls from memory: settings and exchanges are logged in one shared list, in call
 * order, before their result is chosen. Settings share one standing failure, while each exchange
 * uses up a queued reply or falls back to the responder.
 */
#include "FakeFrameModem.h"

#include <gtest/gtest.h>

namespace testsupport {

QString ModemRecord::summary() const
{
    // Exchanges show only their path, so two that differ in address, frame or timeout give the
    // same text.
    if (operation.startsWith(QLatin1String("SetModem")))
        return operation + QLatin1Char('(') + QString::number(value) + QLatin1Char(')');
    return operation + QStringLiteral("(path='") + path + QStringLiteral("')");
}

FakeFrameModem::~FakeFrameModem()
{
    // A modem installed after this one and still in place is left alone.
    if (FrameModemSeam::get() == this) FrameModemSeam::install(m_previous);
}

// Queued behind the replies already waiting: after one answer(), the second exchange fails, not
// the first.
void FakeFrameModem::failNext(int number, const QString& description)
{
    ModemCall call;
    call.failure.raise(number, description);
    m_replies.append(call);
}

void FakeFrameModem::failSettings(int number, const QString& description)
{
    m_settingsFailure.raise(number, description);
}

QStringList FakeFrameModem::summaries() const
{
    QStringList out;
    for (const ModemRecord& call : m_calls)
        out.append(call.summary());
    return out;
}

QList<ModemRecord> FakeFrameModem::exchanges() const
{
    QList<ModemRecord> out;
    for (const ModemRecord& call : m_calls)
        if (call.operation.startsWith(QLatin1String("RadioExchange"))) out.append(call);
    return out;
}

ModemCall FakeFrameModem::setting(const QString& operation, qint32 value)
{
    ModemRecord record;
    record.operation = operation;
    record.value = value;
    m_calls.append(record);
    ModemCall call;
    call.failure = m_settingsFailure;
    return call;
}

ModemCall FakeFrameModem::exchange(const QString& operation, const QString& address, const QString& frame,
                                   const QString& path, qint32 timeout)
{
    ModemRecord record;
    record.operation = operation;
    record.address = address;
    record.frame = frame;
    record.path = path;
    record.timeout = timeout;
    m_calls.append(record);
    if (!m_replies.isEmpty()) return m_replies.takeFirst();
    if (m_responder) return m_responder(record);
    // ADD_FAILURE marks the test as failed but does not leave the function, so the caller still
    // needs a reply.
    ADD_FAILURE() << "unexpected exchange " << qPrintable(operation) << " of " << qPrintable(frame);
    ModemCall call;
    call.error = QStringLiteral("no reply scripted");
    return call;
}

} // namespace testsupport
