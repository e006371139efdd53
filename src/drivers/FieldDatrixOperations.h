#pragma once
// The data logger's profile operations in the simulated field: its operating mode, application
// status, alarm route, inputs and outputs are each a record of attributes that a Get answers from
// what the module holds (under "<root>.<attribute>", or the record's factory value) and a Set
// replaces whole, after every value passed the module's check; a request the module cannot take
// changes nothing and fails with the refused-value text. Its logs are held as entries separated
// by ";", each "yyyy-MM-ddThh:mm:ss,states" (the four inputs' states, one digit each): the data
// log under "Datalog", the extended log under "ExtendedDatalog". The clock and the end-of-life
// date are the other profile modules' (FieldProfileOperations.h).
#include <QDateTime>
#include <QString>

namespace platform {
class XmlNode;
}

namespace drivers {

class FieldDevice;

// The text of a module asked for a log it does not hold.
extern const QString kNoLoggedValues; // "no logged values"

#define DRIVERS_DATRIX_OPERATION(name)                                                                       \
    bool name(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now, QString& answer,  \
              QString& error)

DRIVERS_DATRIX_OPERATION(DatrixGetOperatingMode);
DRIVERS_DATRIX_OPERATION(DatrixSetOperatingMode);
DRIVERS_DATRIX_OPERATION(DatrixGetApplicationStatus);
DRIVERS_DATRIX_OPERATION(DatrixSetApplicationStatus);
DRIVERS_DATRIX_OPERATION(DatrixGetAlarmConfig);
DRIVERS_DATRIX_OPERATION(DatrixSetAlarmConfig);
// 32 flags (LogOpen1 ... AlarmCloseLapse4) and StableLapseInput1 to 4, numbers above 0 and
// below 256 kept as written.
DRIVERS_DATRIX_OPERATION(DatrixGetInputParameters);
DRIVERS_DATRIX_OPERATION(DatrixSetInputParameters);
// PulseDurationOutput1 to 4, whole numbers from 1 to 20.
DRIVERS_DATRIX_OPERATION(DatrixGetOutputParams);
DRIVERS_DATRIX_OPERATION(DatrixSetOutputParams);
// The number of data-log records.
DRIVERS_DATRIX_OPERATION(DatrixGetDatalogCount);
// Every data-log record, one Record child each.
DRIVERS_DATRIX_OPERATION(DatrixGetDatalog);
// NbRecord records (1 to 24) from record Start on, those the module holds; a module holding none
// from there refuses with kNoLoggedValues.
DRIVERS_DATRIX_OPERATION(DatrixGetExtendedDatalog);

#undef DRIVERS_DATRIX_OPERATION

} // namespace drivers
