/*
 * Builds the gateway's module table as one hexadecimal text, header, records and end byte, and
 * writes it from address 0 in a single call, so count and end address always match the records
 * beside them.
 */
#include "drivers/FieldModuleTable.h"

#include "platform/Vb.h"

namespace drivers {

namespace {

constexpr qint32 kTableE2Prom = 3;
// 1 signature byte, 16 zero bytes and two words of 2 bytes: 21.
constexpr qint32 kHeaderBytes = 0x15;
constexpr qint32 kRelayCodeStep = 0x40;
// The byte behind the last record, where the end address points.
const QString kEndByte = QStringLiteral("00");

QString hexWord(qint32 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString ModuleTableImage(const QList<NetworkTableEntry>& records)
{
    QString body;
    for (const NetworkTableEntry& record : records)
        body += record.index + vb::HexByte(qint32(record.relays.size()) * kRelayCodeStep) + record.address +
                record.relays.join(QString());
    // Two digits make a byte: one record without relays, with a six-byte address, is 9 bytes, so
    // the end address is 0x15 + 9 = 001E.
    const qint32 endAddress = kHeaderBytes + qint32(body.size() / 2);
    return QStringLiteral("55") + QString(32, QLatin1Char('0')) + hexWord(qint32(records.size())) +
           hexWord(endAddress) + body + kEndByte;
}

void WriteModuleTable(FieldDevice& gateway, const QList<NetworkTableEntry>& records)
{
    gateway.writeMemory(kTableE2Prom, 0, ModuleTableImage(records));
}

} // namespace drivers
