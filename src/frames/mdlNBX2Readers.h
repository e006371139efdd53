#pragma once
// mdlNBX2: the log readers of an NBX2 module. Each runs the described commands of the edition file
// through the frame engine (mdlKEPL::Execute, which logs the exchange in the editor's window and
// decodes the answer into the module's fields), then lists the decoded fields in the profile
// editor given as the window (EditionProfileEditor.h). The backflow readers of the same module are
// in mdlNBX2Backflow.h.
//
// A trapped error (a missing field or editor, a table shorter than its rows) is shown as one
// record (module "mdlNBX2") and gives false with text 30066 "Unexpected error"; rows already
// added stay.
#include <QString>

#include <memory>

class QObject;
class clsRivlo;
class colFields;

namespace mdlNBX2 {

// "GetDatalogAB", and "GetDatalogCD" for more than two inputs. A failing command shows "Data
// logging is not activated or error reading Data logging." and leaves the list as it was. Then
// `DatalogTable` (S bytes an input, entries of I bytes): one column per input, the width over the
// input count, S / I rows, each entry in decimal, an entry of all "F" blank.
bool GetDataLog(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText, QObject* window);

// "GetExtendedIndex"; a failing command leaves the list as it was. Then, per input, its tables of
// `IndexTable`, `EndMonthIndexTable` and `DatalogTable` joined and cut into values of the width of
// `IndexTable`'s entry: a first column without header, one per input (the width over the input
// count plus one), the rows "current(t)", "end of month", "t-1" to "t-4".
bool GetExtendedIndex(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText,
                      QObject* window);

// "GetLeakEvents"; a failing command leaves the list without items and column headers. Then each
// entry of `LeakEventTable` that is not all "F", set into the table's entry field: the texts of
// `EventPortName`, `LeakType` and `EventType`, `ConsumptionRate` (blank when both types are "0")
// and the date text of `LeakDate`.
bool GetLeakEvents(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText, QObject* window);

} // namespace mdlNBX2
