#pragma once
// One device of the simulated radio field: what the field file says of it and what it holds.
// A held value may move with the clock: a count that grows by so much an hour (a meter's index),
// or a reading that swings around its base over a period (a temperature). Writing a value starts
// its movement again from what was written.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace drivers {

// One entry of a concentrator's network table: the index the concentrator knows the end module
// by, its radio address and the relays on its way, the one next to the concentrator first.
struct NetworkTableEntry
{
    QString index;   // 4 hexadecimal digits, upper case
    QString address; // upper case
    QStringList relays;
};

struct FieldValue
{
    QString text;       // the value as written, or the base of a moving one
    double perHour = 0; // growth of a count, whole units
    double swing = 0;   // amplitude of a swinging reading
    qint64 period = 0;  // its period in seconds
    qint32 decimals = 0;
    QDateTime since; // when the movement started
};

class FieldDevice
{
public:
    QString address;    // upper case
    QString driver;     // the driver word the device answers: "Modari", "Teloma", "Rivlo", ...
    QString kind;       // "modem", "gateway", "hub", "repeater", "module"
    QString parent;     // the concentrator the device belongs to (empty for the modem)
    QStringList relays; // between the modem and the device, the one next to the concentrator first
    qint32 level = 0;   // how well the device hears the hop before it (0 to 255)
    bool silent = false;
    std::optional<QString> answerOnce;
    // The first digits (upper case) of the raw frame that answerOnce waits for; empty: the next
    // exchange, whatever it is.
    QString answerOnceFrame;
    QHash<QString, FieldValue> values;
    QHash<QString, QString> memory;        // "E2PROM:address" (1:1200) -> two hexadecimal digits
    QList<NetworkTableEntry> networkTable; // a gateway's or root hub's, in the order entered
    QHash<QString, QString> alarmRoutes;   // a gateway's: device address -> the relays' addresses joined
    // A gateway's or root hub's: the level it last heard each device of its network with, apart
    // from the device's live level; a device it holds none for is heard at its live level.
    QHash<QString, qint32> heardLevels;
    QStringList refusedAlarmRoutes;   // a gateway's: the devices whose alarm route it refuses
    QHash<QString, QString> refusals; // driver operation -> the error text it is refused with
    // Raw frames the device answers with a fixed text instead of its own answer, well-formed or
    // not: the frame's first digits (upper case) and that text; the first match counts.
    QList<QPair<QString, QString>> frameAnswers;

    // The value now; empty when the device holds nothing under that name.
    QString value(const QString& name, const QDateTime& now) const;
    bool holds(const QString& name) const { return values.contains(name); }
    // Keeps the text; a moving value moves on from it.
    void write(const QString& name, const QString& text, const QDateTime& now);

    // An entry replaces the one of the same index and the one of the same address.
    void enterInTable(const NetworkTableEntry& entry);
    // False when the table holds no entry of that index (or address).
    bool removeIndexFromTable(const QString& index);
    bool removeAddressFromTable(const QString& address);

    // E2PROM bytes: unwritten bytes read as erased (FF).
    QString readMemory(qint32 e2prom, qint32 start, qint32 length) const;
    void writeMemory(qint32 e2prom, qint32 start, const QString& data);
    static QString memoryKey(qint32 e2prom, qint32 address);
};

} // namespace drivers
