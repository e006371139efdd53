#pragma once
// The demo network: the devices of a radio field file stored through the program's own writers,
// as the program itself would have stored them had a user set the field up and read it for a few
// days. One writer serves the build's demo database and the tests, so that the network, the demo
// field and the tests cannot drift apart.
#include <QDateTime>
#include <QList>
#include <QString>

class colErreurs;

namespace drivers {
class RadioField;
}

namespace demonetwork {

// What the writer stores beside the devices and their paths (each path with the levels the field
// gives, not marked as measured). Everything by default; devicesAndPaths() leaves the rest out.
struct Parts
{
    bool meters = true;         // a paired meter on every input of every end module
    bool radioLevels = true;    // the levels as measured radio levels, the internal levels too
    bool gatewayNumbers = true; // the gateways' phone numbers and PIN codes
    bool networkTables = true;  // the gateways' tables, as their first upload leaves them

    static Parts devicesAndPaths() { return Parts{false, false, false, false}; }
};

// Every device of the loaded field in the open database: the PC modem (unless left out) and the
// gateways as concentrators, the hubs with their roles, the repeaters and relay hubs with their
// own paths, every end module with the path of its route, and the parts asked for: a paired meter
// on each input of a module (a pulse meter's weight in the unit the pairing window gives it, none
// for an encoder meter), the levels as measured, the gateways' numbers, and each module under a
// gateway in that gateway's table with the index the field's gateway holds for it (0001 on, in
// file order); a module under any other parent is in no table. Names come from the field,
// families from the family byte of each address. A device whose parent is not stored hangs under
// "Unassigned". Dates are the clock service's. Loads the reference lists into the global
// collections first. True when every row was written.
bool WriteDevices(const drivers::RadioField& field, colErreurs& errors, const Parts& parts = Parts(),
                  bool withModem = true);

// The instants of the stored readings: every three hours over the four days that end at `end`,
// `end` included, oldest first.
QList<QDateTime> ReadingInstants(const QDateTime& end);

// Reads every stored end module at each instant, on a clock set to that instant, through the
// reader of its data-management panel on the open port, and stores each reading as the panels
// do. The model must be loaded and the port open. True when every reading was stored.
bool StoreReadings(const QList<QDateTime>& instants, colErreurs& errors);

// The whole demo network in the installation's open database: the devices of the installation's
// field file, the model loaded, the port opened on the field, then the readings of the instants
// up to `end`. The clock service stands at `end` meanwhile (the instants while they are read);
// the program's seams the readers need are installed for the run and removed after it, any
// message or error window the program would show is recorded in errors. The port is closed and
// the model released at the end.
bool WriteDemoNetwork(const QDateTime& end, colErreurs& errors);

} // namespace demonetwork
