#pragma once
// The synchronisation commands the simulated repeaters (types 0x56, 0x61, 0x65, 0x66), relaying
// end modules (0x50, 0x51, 0x60) and hand-held viewers answer, each sent to the device directly.
// Request "30", the command byte and its arguments; answer "B0", the command byte, a status and
// what the command adds. The device keeps its state under held values:
// - "StatusSynchronization": the status byte (bit 0 synchronized, bit 5 disconnected from master);
// - "Master", "Slaves" (addresses joined by blanks), "NetworkName", "TransmitMode", "SDPParameters".
// Levels travel on a scale of 32 (the device's 0-255 level divided by 8). A link ("3004", "3006")
// succeeds with status 00 when the level reaches both minimums sent, else answers status 04 and
// the level both ways; a forced link ("3005", "3007") always succeeds. "3001" (the transmit mode
// 02 or 03) is taken only by the repeaters of types 0x61, 0x65 and 0x66. "3002" (the SDP set-up)
// answers 03 and an empty error description, or, when the device holds "SDPError" (hexadecimal
// bytes), status 01 and that description behind its length byte. "3003" (the SDP connection)
// answers "SDPConnectionStatus" when held (and stays unsynchronized), else 00 and synchronizes.
// "3008" frees the device; "3009" frees it and, through RadioField, the devices behind it.
#include <QDateTime>
#include <QString>

namespace drivers {

class FieldDevice;

bool AnswerSynchronizationFrame(FieldDevice& device, const QString& frame, const QDateTime& now,
                                QString& answer, QString& error);
// A viewer's "32": "B200", and it holds itself synchronized.
bool AnswerViewerSynchronization(FieldDevice& device, const QString& frame, const QDateTime& now,
                                 QString& answer);
// Frees the device (status 00, no master, no slaves).
void ReleaseSynchronization(FieldDevice& device, const QDateTime& now);
// Whether the frame is the cascade desynchronisation.
bool IsRecursiveDesynchronization(const QString& frame);

} // namespace drivers
