#pragma once
// The internal RSSI of a pulse-meter module or of a hub: the radio level the device measures on
// itself, asked with one raw frame through the PC radio modem along the device's repeater path.
// On success the level is put in rssi as decimal text (0 to 255); on failure error holds the
// reason and rssi is left alone. Nothing is shown and nothing is recorded here: the caller reports.
#include <QString>

namespace mdlInterrogationFunctions {

// "1001A501", answered by "9001A501" and the level byte.
bool GetFlowMeterInternalRSSI(QString& address, QString& path, QString& rssi, QString& error);
// "20", answered by "A01C", the level byte and two bytes of no interest here.
bool GetNodarraInternalRSSI(QString& address, QString& path, QString& rssi, QString& error);

} // namespace mdlInterrogationFunctions
