#pragma once
// The network tables of the simulated concentrators and the alarm routes a gateway keeps: the
// frames and gateway operations that fill and empty them, each a row of the tables in
// FieldOperations.cpp. Frames come upper-cased.
//
// A gateway takes "60", the frame's length in bytes, "1109010102" and one or two entries (index,
// relay code 00/40/80/C0, address, the relays' addresses), and echoes an accepted frame from its
// third character on under "E0"; it answers "E000" to one it refuses. Its removal and erase are
// driver operations. A gateway's module table in its E2PROM 3 (FieldModuleTable.h) follows its
// table, the record count in the word at 0011.
//
// A root hub takes "2602" or "2601" and two or one entries of 56 digits (index, address, "80",
// the relay count, the relays' addresses filled with "0" to 36 digits), answered "A600"; "2502"
// with two indexes or "2501" with one, answered "A500"; "24", answered "A400". A frame of those
// commands it cannot take is answered with the command byte plus 0x80 and "01". A relay hub holds
// no table and stays quiet.
#include <QDateTime>
#include <QString>

namespace platform {
class XmlNode;
}

namespace drivers {

class FieldDevice;
class FieldNeighbours;

bool gatewayUploadFrame(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubUploadFrame(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubRemoveFrame(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);
bool hubEraseFrame(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer);

// <Remove Module1="..." Module2="..."/> (Module2 empty for one module): the modules leave the table;
// one the table does not hold is already out of it.
bool gatewayRemoveModule(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                         QString& answer, QString& error);
// <NetworkTable/>: the whole table emptied.
bool gatewayEraseNetworkTable(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                              QString& answer, QString& error);
// <AlarmRoute Modules="a,b" Route="relays" Codes="FF,02"/>: each device of the gateway reached along
// the route keeps it and answers "A3" ("00" for the code 02 of a Vocan II repeater); a device out
// of reach answers nothing. The answers come back joined with "," in the devices' order.
bool gatewaySetAlarmRelayRoute(const FieldNeighbours& field, FieldDevice& device,
                               const platform::XmlNode& request, const QDateTime& now, QString& answer,
                               QString& error);

// <RSSI Modules="a,b" Route="relays"/> to a gateway or a root hub: the level at which it last heard
// each device of its own reached along the route, two hexadecimal digits, "FF" for one it does
// not hear; joined with "," in the devices' order.
bool concentratorGetRSSIValues(const FieldNeighbours& field, FieldDevice& device,
                               const platform::XmlNode& request, const QDateTime& now, QString& answer,
                               QString& error);

} // namespace drivers
