/*
 * Implements the state of one simulated module: named values, a network table and memory bytes. A
 * value can be worked out from the time since its last write, so reading takes now and stores
 * nothing.
 */
#include "drivers/FieldDevice.h"

#include <QtMath>

namespace drivers {

QString FieldDevice::value(const QString& name, const QDateTime& now) const
{
    const auto it = values.constFind(name);
    if (it == values.constEnd()) return QString();
    const FieldValue& v = *it;
    if (v.perHour == 0 && v.swing == 0) return v.text;
    bool numeric = false;
    const double base = v.text.toDouble(&numeric);
    if (!numeric) return v.text;
    // A clock set before the start holds the value where it started.
    const qint64 seconds = qMax<qint64>(0, v.since.secsTo(now));
    // Growth goes before swing when both are set. With base 100 and perHour 6, 1500 seconds give
    // floor(2.5) = 2, so the answer is 102.
    if (v.perHour != 0) {
        const double grown = base + std::floor(v.perHour * double(seconds) / 3600.0);
        return QString::number(qint64(grown));
    }
    // A quarter of the period gives sine 1, so base 20 with swing 2 reads 22; without a period the
    // base is answered.
    const double phase = v.period > 0 ? 2.0 * M_PI * double(seconds % v.period) / double(v.period) : 0.0;
    return QString::number(base + v.swing * std::sin(phase), 'f', v.decimals);
}

// perHour and swing of an existing value stay in force; growth restarts from the new text.
void FieldDevice::write(const QString& name, const QString& text, const QDateTime& now)
{
    FieldValue& v = values[name];
    v.text = text;
    v.since = now;
}

void FieldDevice::enterInTable(const NetworkTableEntry& entry)
{
    // Entering index 1 with address B removes both the old holder of index 1 and the old holder of
    // B.
    networkTable.removeIf([&](const NetworkTableEntry& held) {
        return held.index == entry.index || held.address == entry.address;
    });
    networkTable.append(entry);
}

bool FieldDevice::removeIndexFromTable(const QString& index)
{
    return networkTable.removeIf([&](const NetworkTableEntry& held) {
        return held.index.compare(index, Qt::CaseInsensitive) == 0;
    }) > 0;
}

bool FieldDevice::removeAddressFromTable(const QString& address)
{
    return networkTable.removeIf([&](const NetworkTableEntry& held) {
        return held.address.compare(address, Qt::CaseInsensitive) == 0;
    }) > 0;
}

QString FieldDevice::memoryKey(qint32 e2prom, qint32 address)
{
    // Device 1, address 255 becomes "1:00FF". Reads and writes share this key, so its format must
    // stay the same for both.
    return QStringLiteral("%1:%2").arg(e2prom).arg(address, 4, 16, QLatin1Char('0')).toUpper();
}

QString FieldDevice::readMemory(qint32 e2prom, qint32 start, qint32 length) const
{
    QString data;
    // A byte never written reads as FF, so the result has two digits per byte asked for.
    for (qint32 i = 0; i < length; ++i)
        data += memory.value(memoryKey(e2prom, start + i), QStringLiteral("FF"));
    return data;
}

void FieldDevice::writeMemory(qint32 e2prom, qint32 start, const QString& data)
{
    // A last odd digit is dropped: "0A1" writes one byte, 0A.
    for (qint32 i = 0; i * 2 + 1 < data.size(); ++i)
        memory.insert(memoryKey(e2prom, start + i), data.mid(i * 2, 2).toUpper());
}

} // namespace drivers
