#pragma once
// The one record that carries an event of the self-routing and pairing service through the
// program: the reader fills it from the modem's event, the routing monitor lists it and the pairing
// processing applies it. Each property keeps what was set, its type's default until then.
#include "model/clsObject.h"

#include <QString>

class clsValueObject : public clsObject
{
public:
    QString strClassOfRoutDevice; // search: the root device's class (upper case)
    QString strRootDevice;        // search: the root device (upper case)
    bool blnStatus = false;       // search: the status flag
    qint32 lngError = 0;          // error: its number
    QString strTextError;         // error: its text
    // Pairing, unpairing, search: as the driver gives it; the routing monitor splits it.
    QString strRoute;
    qint16 intLinkQoSCount = 0;
    qint16 intLinkQoSBi = 0;
    qint16 intLinkQoSRssi = 0;
    QString strUserFriendlyProductCode; // pairing: the product name
    qint16 intProductCode = 0;
    QString strTerminalClassOfDevice; // pairing: the terminal device's class (upper case)
    QString strUnpairingDevice;       // unpairing (upper case)
    QString strPairingDevice;         // pairing: the parent (upper case)
    QString strTerminalDevice;        // the device the event is about; a search's searched one (upper case)
    bool blnAccepted = false;         // change, unpairing
    qint16 intReason = 0;             // change, unpairing
    QString strReason;                // change, unpairing
    bool blnResponse = false;         // init
    QString strResponse;              // never filled by the reader
    qint32 lngTransactionID = 0;
    QString strXML;     // as the driver gives it
    QString strHexData; // as the driver gives it
    QString EventType;  // the event name: "Lorvane.SDPPairing", ...
    QString strDate;    // reception time, "DD/MM/YYYY HH:mm:SS"
};
