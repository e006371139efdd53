#pragma once
// What a simulated hub keeps of its own and the frames that read and write it, each a row of the
// frame table in FieldOperations.cpp. Frames come upper-cased; a hub answers with the command
// byte plus 0x80.
//
// Its scheduler parameters, each a number, a length in bytes and a value:
//   01 "Battery" (bit 0: end of battery life; read only), 10 the configured end-points (the size
//   of its network table; read only), 11 "SchedulerType", 12 "Period", 13 "StartDate" (a hub
//   frame date), 14 "Hour", 15 "Day".
// "10", a count and that many number-and-length pairs reads them: "90", the count, then each as
// number, length and value. "11", a count and that many parameters writes them: "91", the count,
// then each number with "00" when it was kept, "01" when not (a read-only or unknown parameter, a
// start date that is no date, an hour above 23).
//
// "22" reads the requested data kind ("DataKind": 01, 03 or 07): "A201" and the code; "2301" and
// a code writes it: "A300", or "A301" for another code. "14" reads the friendly name
// ("FriendlyName", 32 bytes of code page 1252 filled with blanks): "94" and the bytes; "15" and 32
// bytes writes it: "9500". "12" reads the clock: "92" and the hub frame date; "13" and a hub frame
// date sets it: "9300", or "9301" for no date. The clock runs with the field's; "ClockOffset"
// holds how many seconds the hub is ahead.
//
// "20" reads the level the hub measures on itself ("InternalRSSI", decimal): "A01C", that byte,
// the level it hears its upstream neighbour with and its battery byte.
//
// A hub frame date is 6 bytes: day, month, year in the century, weekday (Sunday 0), hour, minute.
// A frame of another form gets no answer.
#include <QDateTime>
#include <QString>

namespace drivers {

class FieldDevice;

bool hubReadParameters(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubWriteParameters(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubReadClock(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubSetClock(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubReadName(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubWriteName(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubReadDataKind(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubWriteDataKind(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubReadInternalRSSI(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);

// The hub frame date of a time (12 digits), and back: false for a text that is no such date.
QString HubFrameDate(const QDateTime& when);
bool ReadHubFrameDate(const QString& digits, QDateTime& when);

} // namespace drivers
