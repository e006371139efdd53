#pragma once
// mdlNBX2: the backflow readers of an NBX2 module (see mdlNBX2Readers.h for the family). Both
// empty the backflow list, read the backflow parameters ("GetReverseLeakParams"), stop with text
// 30230 when `BackflowSensorsType` is below 2 and with text 20889 when `ReverseLeak` is False, then
// run their records command. Neither command's result is tested: a failed one leaves its error
// text and the fields as they were, and the list shows those.
#include <QString>

#include <memory>

class QObject;
class clsRivlo;
class colFields;

namespace mdlNBX2 {

// "GetReverseLeakByEvents": one row per event whose end date is not all "0", the events counted
// by `BackflowInput`. `BackflowDetectionMethod` "0": input, flow rate, start and end dates;
// otherwise input, flow rate, detection and backflow durations, end date.
bool GetReverseLeakByEvents(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText,
                            QObject* window);

// "GetReverseLeakByMonthlyFlag": for input A, then B, the flag field's description and the current
// month, the twelve months before it, and a separator row (14 rows an input). A month's flag is
// binary digit 15 (the current month) down to digit 3 (twelve months before) of the field's value.
bool GetReverseLeakByMonthlyFlag(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText,
                                 QObject* window);

} // namespace mdlNBX2
