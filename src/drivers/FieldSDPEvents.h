#pragma once
// The self-routing and pairing service in the simulated field: the events the field file scripts,
// the XML text an event carries, and the names the SDP parameters are kept under.
//
// An event element of the field file is pending in the modem from the load on, in file order, among
// the devices: its element name is the kind, its attributes the values the event object hands out.
//
//   <SDPPairing TransactionID="2121" TerminalDevice="00162A100001" PairingDevice="001B2A0C4D5E"
//               TerminalClassOfDevice="16" ProductCode="12" ProductName="Pulse meter" RSSI="40"
//               Bi="3" Count="1" route="00153C000301"/>
//   <SDPUnpairing TerminalDevice=".." UnpairingDevice=".." Accepted="True" Reason="2" ReasonText=".."
//   route=".."/> <SDPSearch Device=".." Status="True" RootDevice=".." ClassOfRootDevice=".." RSSI=".."
//   Bi=".." Count=".." route=".."/> <SDPInit Device=".." Response="True"/>   <SDPChange Accepted="True"
//   Reason="1" ReasonText=".."/> <SDPError Error="12" ErrorText=".."/>
//
// "route" lists the relays separated by blanks, the one next to the parent first. Every event may
// give "name" (the event name the modem reports, "Lorvane." and the kind when absent), "data" (its
// hexadecimal data) and "xml" (its XML text as it stands, well-formed or not, instead of the one
// built from the values). Addresses are kept as written, letter case and all.
#include "drivers/ModariSDPEvent.h"

#include <QStringList>

namespace platform {
class XmlNode;
}

namespace drivers {

// The eleven SDP parameters in the driver's order, as a device keeps them (decimal text, the class
// as given): "SDPInitialSearch" ... "SDPClassOfDevice".
QStringList SDPParameterNames();
// The operation names the field file's <Refuse operation=...> gives for the SDP calls.
extern const QString kSetSDPParameters;
extern const QString kStartSDPSearch;

// The kind of an event element's name; false for any other element.
bool SDPEventElementKind(const QString& elementName, SDPEventKind& kind);
// Reads an event element; false with the problem when a number or flag cannot be read.
bool ReadSDPEventElement(const platform::XmlNode& node, SDPEventKind kind, ModemSDPEvent& event,
                         QString& problem);

// The XML text of the event from its values: a root element named after the kind with the values
// as attributes, a search's link quality as a child element, one <route> element a relay.
QString SDPEventXml(const ModemSDPEvent& event);

} // namespace drivers
