#pragma once
// The field file: the modem and its line, the devices around it, their routes, levels and values.
//
//   <RadioField timeout="3000" epoch="2009-07-01T00:00:00">
//     <Modari address="001B0C4D5E6F" port="1" baud="19200"> <Value name="FirmwareVersion" value="0312"/>
//     </Modari> <Teloma address="00140A000101" name="Gateway 1"> <Memory e2prom="1" address="1200"
//     data="00"/> </Teloma> <Rivlo address="0016..." parent="00140A000101" relays="00150C000301 001C0B000202"
//     level="172">
//       <Value name="IndexA" value="120400" perHour="35"/>
//     </Rivlo>
//   </RadioField>
//
// Element names are the drivers' model words (Modari, Teloma, Nodarra, Vocan, Rivlo, Calden,
// Presko, Vasko, Datrix). "parent" is the concentrator a device belongs to (the modem, a gateway
// or a root hub, role="1"); "relays" lists the repeaters or relay hubs between that concentrator
// and the device, the one next to the concentrator first, at most three; "level" (0 to 255) is how
// well the device hears the hop before it. A value may grow by "perHour" whole units an hour, or
// swing by "swing" around its value over "period" seconds with "decimals" digits.
//
// silent="1" makes a device out of reach from the load on (the modem excepted): every exchange
// with it, or through it as a relay, fails as with an absent device; a test changes it with
// RadioField::SetSilent.
//
// A gateway or root hub lists what its network table holds from the load on:
// <Entry index="2001" address="00052A100007" relays="00563C000302"/>. A gateway's E2PROM 3 holds
// its module table (FieldModuleTable.h) unless the file gives E2PROM 3 bytes of its own, such as a
// crafted table: <Memory e2prom="3" address="0000" data="55..."/>.
//
// A device refuses a driver operation with the error text given (the refused-value text when none is):
// <Refuse operation="EraseNetworkTable" error="network table locked"/>.
//
// A device answers the raw frames that begin with the digits given by the text given, as it stands,
// instead of its own answer (a hub that answers a wrong frame): <Answer frame="10" value="9001"/>.
// An empty value is an empty answer.
//
// An end module's <Alarm status="C0" value="A, 1234" date="2009-07-01T08:30:00" sensor="Leak"/>
// is pending in the modem from the load on: "status" in hexadecimal digits, "date" as the epoch's
// form (the epoch when absent), handed out as a date text with its day of the week.
//
// Events of the self-routing and pairing service are pending in the modem from the load on, in file
// order: <SDPPairing TerminalDevice="..." PairingDevice="..." route="..."/> (FieldSDPEvents.h).
#include "drivers/FieldDevice.h"
#include "drivers/ModariAlarm.h"
#include "drivers/ModariSDPEvent.h"

#include <QList>

#include <memory>

namespace drivers {

struct FieldContents
{
    qint32 timeout = 3000;
    qint32 port = 0;
    qint32 baudRate = 0;
    std::unique_ptr<FieldDevice> modem;
    QList<std::shared_ptr<FieldDevice>> devices; // in file order
    QHash<QString, QString> names;               // address -> the "name" attribute
    QList<ModemAlarm> alarms;                    // in file order
    QList<ModemSDPEvent> sdpEvents;              // in file order
};

// Reads the file; false with a problem that names the file. Nothing is half read: on failure the
// contents are left as they were.
bool LoadFieldFile(const QString& path, FieldContents& contents, QString& problem);

// True for 12 hexadecimal digits.
bool IsFieldAddress(const QString& address);

} // namespace drivers
