#pragma once
// Result lists: storing a finished reading (one list of kind 3 per channel, all of one reading in
// one transaction) or an alarm list, and loading them back into sensor lists.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DeviceReading;
class Recordset;
class clsModuleFinal;
class clsResult;
class clsResultList;
class colErreurs;
class colSensors;

namespace mdlDatabaseFunctions {

// --- Storage ---

// One list per channel "A" to "D" of the reader's sensors, in their order (a data logger: one list
// on "A" carrying the packed states), all in one transaction that holds the write lock from its
// begin: the reading is stored whole or not at all. False, with nothing stored and one record
// shown: when a value is no number (type mismatch, naming the channel and the value), and when the
// module is no longer in the database (another program deleted it). False after message 20034
// when the reader is none of the six families; false when a list fails, after its errors were
// shown and the reading rolled back.
[[nodiscard]] bool SaveDeviceResultsToDB(const DeviceReading* device);
// How a reading of a periodic pass ended.
enum class PolledStore { Stored, ValueFault, Locked, ModuleGone, Failed };
// The same store for a reading of a periodic pass, which opens no window for what the pass itself
// reports: a value that is no number adds its record to faults; another program holding the file
// past the engine's busy wait (Locked) and a module no longer in the database (ModuleGone) store
// nothing and record nothing. Any other failure is shown as above. Without waitForLock, a lock
// refuses the reading at once instead of after the busy wait. The inputs whose meter the loaded
// module has and another program removed or moved to another module store nothing: what is told
// of each (its input, and the module it went to) goes into metersGone, the others are stored.
[[nodiscard]] PolledStore SavePolledResultsToDB(const DeviceReading* device, colErreurs& faults,
                                                bool waitForLock = true, QStringList* metersGone = nullptr);
// The list row, then each of its results, in one transaction; failures are shown here.
void SaveResultListAndResultsToDB(clsResultList& list);
// True when a list of the same kind, module, input and date is stored with the same results: an
// alarm the modem hands out again. False when none is, and when that cannot be read (the caller
// then stores, as it would have).
bool IsResultListStored(const clsResultList& list);
// Inserts the list row and sets the list's LRS_ID to the new key.
[[nodiscard]] bool SaveResultListToDB(clsResultList& list);
[[nodiscard]] bool SaveResultToDB(const clsResult& result);
// An empty kind-3 list of the module's channel, dated now, with the GSM number of its parent
// concentrator (empty under any other parent). Nothing, after message 20032, without a module.
std::shared_ptr<clsResultList> NewDeviceResultList(const std::shared_ptr<clsModuleFinal>& module,
                                                   const QString& channel);
// The data-logger states of channels A to D packed as "L_" and a hexadecimal byte; empty for an
// empty list. False (type mismatch) when a state is not made of "0" and "1".
[[nodiscard]] bool PackChannelStates(const colSensors& sensors, QString& packed);
QString GetObjectTypeName(const DeviceReading& device);

// --- Loading ---

// Every stored value of the module between the two dates (both inclusive), of that kind (0: every
// kind), as sensors A to D whose LoggedResultates hold the values. Nothing after a shown failure.
std::shared_ptr<colSensors> LoadLumoResultsFromDB(qint32 equipmentId, const QDateTime& from,
                                                  const QDateTime& to, qint32 kind);
// One stored value of a range as the graphs read it, without a result object: its channel (0 for
// "A" to 3 for "D"), the date of its list in its stored parts (dateText when it is stored
// otherwise), its origin (RES_TDL_ID, 0 for Null) and its text. A reader that scales the value
// sets number and scaled.
struct StoredReading
{
    int channel = 0;
    QDate day;
    QTime time;
    QString dateText;
    qint16 origin = 0;
    QString value;
    bool scaled = false;
    double number = 0;
};
using ReadingVisit = std::function<bool(StoredReading& reading)>;
// The values LoadLumoResultsFromDB gives, in its order within each channel, handed to visit one at
// a time while the statement stands on their row (a packed state on "A" as its four channels'
// states). visit returns false to stop, which makes the result false and records nothing; a
// failure of the query or of a field is shown, with false.
bool ForEachLumoReadingFromDB(qint32 equipmentId, const QDateTime& from, const QDateTime& to, qint32 kind,
                              const ReadingVisit& visit);
// The newest value of each channel among the module's four newest channel results, walking at
// most `rows` of them. Nothing after a shown failure.
std::shared_ptr<colSensors> LoadLastLumoResultFromDB(qint32 equipmentId, qint32 rows);
// One channel's two-character state out of a packed data-logger state; empty for another channel.
QString UnpackChannelState(const QString& channel, const QString& packed);
// Every stored result with its meter reference ("missing meter" where the channel has no meter
// input), ordered by key. The one record set of this query, open for the caller; nothing on failure.
Recordset* LoadResultsForExportTSVFromDB(colErreurs& errors);

} // namespace mdlDatabaseFunctions
