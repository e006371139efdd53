#pragma once
// mdlKEPL: the log readers of a KEPL module (see mdlKEPLDictionaries.h for the parts). Each builds
// its request frame itself, sends it straight through the PC radio modem (not through the frame
// engine), decodes the answer at fixed positions into a list of the profile editor given as the
// window (EditionProfileEditor.h) and logs the exchange in the editor's command log box.
//
// All three give false at once, without sending or showing anything, for a module whose record
// holds no valid radio address. A rejected answer (a modem error text, the wrong length or answer
// code) is logged and gives false with the list as it was. A trapped error (a missing field or
// editor, a failing modem call) is logged too, then shown as one record (module "mdlKEPL"), and
// gives false with text 30066 "Unexpected error"; rows already added stay.
#include <QString>

#include <memory>

class QObject;
class clsRivlo;
class colFields;

namespace mdlKEPL {

// Request 07, the input mask from "NbCounters" (0 to 3 give 01, 03, 07, 0F), 00 24 00 00, by the
// multi-frame exchange (16000 ms). The answer: 87, the input kind (01 pulses, 02 encoders), 29
// bytes not read, the date of the last logged index (bytes 31-37), the block count (byte 38) and
// the blocks from byte 39 on: four entry counts (A to D), then the entries of A, B, C, D (4 bytes
// each, signed), each later block preceded by 87 and one byte not read. The data-log list gets
// the columns "A" to "D" (a quarter of the width each, over 4.2), one row per entry index, each
// cell the entry scaled by the input kind; DTPicker3 the date. "DataLogMode" 0 shows "Data
// logging is not activated."; any "NbCounters" outside 0 to 3 "Wrong value NbCounters = " and the
// value; a failing exchange "Data logging is not activated or error reading Data logging.".
bool GetDataLog(clsRivlo& reader, const std::shared_ptr<colFields>& fields, QString& errorText,
                QObject* window);

// Request 03 (16000 ms). The answer: 83, the input kind, a word whose low two bits are the number
// of inputs n less one, 20 bytes not read, the date of the last logged history value (bytes
// 24-30), 7 bytes not read, the current index of each input, then five history values of each
// input (4 bytes each, signed, FFFFFFFF empty). At least 56 characters. The history list gets a
// first column without header, then "A" to "D" (width over 5.1 each), the six rows "current",
// "4th", "8th", "12th", "16th", "20th", each cell scaled by the input kind; DTPicker2 the date.
bool GetExtendedIndex(clsRivlo& reader, const std::shared_ptr<colFields>& fields, QString& errorText,
                      QObject* window);

// Request 04 (16000 ms). The answer: exactly 148 characters, 84, 23 bytes not read and five
// entries of 10 bytes: a flag byte (bits 7-6 the input A to D, bit 1 the leak type 20624 or 20654,
// bit 0 the event type 30136 or 30137), the rate (2 bytes) and the frame date; an entry whose date
// digits are all 0 is empty. The leak list gets one row per entry that is not empty, in order.
bool GetLeakEvents(clsRivlo& reader, const std::shared_ptr<colFields>& fields, QString& errorText,
                   QObject* window);

} // namespace mdlKEPL
