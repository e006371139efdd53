#pragma once
// The table of end modules a simulated cellular gateway keeps in its E2PROM 3, as its module
// database download reads it: at 0000 the signature 55, sixteen zero bytes, the record count
// (0011, two bytes) and the end address (0013, two bytes), then from 0015 one record an end
// module: its identifier (two bytes), the repeater code (the relay count in the top two bits),
// its address and its relays' addresses (six bytes each, the one next to the gateway first). One
// byte follows the last record, and the end address is that byte's.
//
// A gateway the field file gives no E2PROM 3 bytes of gets the table of its network-table entries
// or, when it lists none, of the end modules the field puts under it (identifiers 0001, 0002, ...
// in file order). Whenever its network table changes the table is written anew from the entries.
#include "drivers/FieldDevice.h"

#include <QList>
#include <QString>

namespace drivers {

// The table's bytes from 0000 on, two hexadecimal digits a byte.
QString ModuleTableImage(const QList<NetworkTableEntry>& records);
// The table written into the gateway's E2PROM 3.
void WriteModuleTable(FieldDevice& gateway, const QList<NetworkTableEntry>& records);

} // namespace drivers
