#pragma once
// The raw frames the simulated pulse-meter modules answer: the frame layout of the three editions'
// description files (rivloKEPL.xml for device types 80, 81, 86, rivloNBX2.xml for 96, 97, 101,
// 102, rivlo.xml for the other pulse meters), answered from a memory map of the same fields.
//
// - 1001A501 reads the level the module measures on itself ("InternalRSSI", decimal): 9001A501 and
//   that byte.
// - 11 reads parameters (count, then offset and size of each): 91, the count, and per parameter
//   its offset, its length as two decimal digits and its value.
// - 12 writes them (count, then offset, size and value of each): 92, the count, a status per
//   parameter (00 written, 01 refused) and a final status (00 done, 01 refused); nothing is kept
//   unless every parameter was written.
// - 20 and up read the indexes, logs and tables in a fixed order; 22 writes the indexes of a mask
//   (A2 and a status); 31 and 32 are the date and the viewer's synchronisation (30 00 and up are answered by
//   FieldSynchronization, sent directly).
// - A KEPL module answers its own log requests: 07 (input mask, 4 fixed bytes) its data log over
//   several frames, 03 its index history and 04 its leak events.
// Answers start with the request's first byte with its high bit set; values travel most
// significant byte first, as the module holds them.
//
// The map's values are the device's held values under the field's name: the field file's counts
// (decimal "NbCounters", "IndexA".., "WeightA".., "UnitA"..) where the module has them, and
// hexadecimal bytes for the others. The logs are held as they travel: "DatalogA".. the entries of
// an input's data log (a KEPL module's, 4 bytes each and any number; an NBX2 module's table of 16
// bytes), "IndexHistoryA".., "ExtendedDatalogA".., "EndMonthIndexA".., "LeakEventTable",
// "BackflowEvents" and "MonthlyFlagsOnReverseFlowA" and "..B". The inputs live in "NbCounters": the low two
// bits of the operation mode are that count less one, and writing the mode sets it.
#include <QDateTime>
#include <QString>

namespace drivers {

class FieldDevice;

// True with the answer when the module knows the frame. False with error "invalid parameter value
// : " for a frame of a command it knows that it cannot take, and with an empty error for a command
// it does not know (it stays silent).
bool AnswerPulseMeterFrame(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer,
                           QString& error);

} // namespace drivers
