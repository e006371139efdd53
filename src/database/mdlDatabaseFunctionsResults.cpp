/*
 * Stores device readings as result lists with their results, and tells whether a given list is
 * already stored. Both device entry points go through StoreReading, which builds all lists in
 * memory, takes the write lock, checks that the module and its meters still exist, and only then
 * writes. A list row must be written before its results, because SaveResultListToDB obtains the
 * key that StoreListRows copies into each of them. Messages raised while the transaction is open
 * are kept in HeldPrompts and released after the lock is gone. A background caller gets the
 * expected failures as PolledStore values, while the user's own read shows them.
 */
#include "database/mdlDatabaseFunctionsResults.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "database/DeviceReading.h"
#include "database/EngineFailure.h"
#include "database/HeldPrompts.h"
#include "database/Recordset.h"
#include "database/WriterSupport.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsResultList.h"
#include "model/colMateriels.h"
#include "model/colSensors.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

#include <QMap>
#include <QStringList>

#include <algorithm>

DeviceReading::~DeviceReading() = default;

namespace mdlDatabaseFunctions {

using dbwriter::ParameterList;

namespace {

const QString kResultsModule = QStringLiteral("mdlDatabaseFunctions");

// Resource text numbers, turned into words by GetResString at the moment of use.
constexpr qint32 kTextSaveListFailed = 20040;
constexpr qint32 kTextCommitFailed = 20075;
constexpr qint32 kTextRollbackFailed = 20004;
constexpr qint32 kTextSavingFailed = 20034;
constexpr qint32 kTextCreatingListFailed = 20032;

// LoadLastLumoResultFromDB selects lists with this same kind, written as 3 in its query, so the
// two must change together.
constexpr qint32 kReadingListKind = 3;
// Stands in memory for a result without RES_TDV_ID; SaveResultToDB writes Null in its place.
constexpr qint16 kNoValue = -1111;
// Lower case like the other names, because StoreReading lowers the class name before it compares.
const QString kDataLogger = QStringLiteral("clsdatrix");
// The readers whose sensor lists are stored, by lower-case class name.
const QStringList kReaders = {QStringLiteral("clsrivlo"),    QStringLiteral("clscalden"),
                              QStringLiteral("clspresko05"), QStringLiteral("clspresko420"),
                              QStringLiteral("clsvasko"),    kDataLogger};

// The placeholders are filled by position: SaveResultListToDB must add its parameters in exactly
// this column order.
const QString kListInsert = QStringLiteral(
    " INSERT INTO LISTES_DE_RESULTATS (LRS_TRES_ID,  LRS_ORD_ID, LRS_NUM_GSM, LRS_ID_EQUIPEMENT, "
    "LRS_INDEX_MATERIEL,LRS_DATE_CRE) Values (?,?,?,?,?,?)");
// The highest key is the new row's key only while no other connection can insert between the
// insert and this read, so it belongs inside the writer's transaction.
const QString kListKey = QStringLiteral("SELECT Max(LRS_ID) AS Expr1000 FROM LISTES_DE_RESULTATS");
// Filled by position too, in the order SaveResultToDB adds its parameters.
const QString kResultInsert =
    QStringLiteral(" INSERT INTO RESULTATS (RES_LRS_ID, RES_TDL_ID, RES_TDV_ID, RES_SUFFIXE, RES_EST_TVL, "
                   "RES_VALEUR) Values (?,?,?,?,?,?)");

bool IsChannel(const QString& name)
{
    // The match is exact, so a sensor named "a" is no channel here, although the loading side
    // raises a stored index to upper case before it compares.
    return name == QLatin1String("A") || name == QLatin1String("B") || name == QLatin1String("C") ||
           name == QLatin1String("D");
}

// A null detail adds nothing to the text, whereas an empty but non-null one still adds the
// separating blank.
void MdlDatabaseFunctionsResultsShowCritical(qint32 text, const QString& detail = QString())
{
    QString prompt = mdlResources::GetResString(text);
    if (!detail.isNull()) prompt += QLatin1Char(' ') + detail;
    platform::prompts().MsgBox(prompt, platform::vbCritical, mdlResources::GetResString(sharedtexts::kError));
}

// A channel value without blanks, "m", "A", "+" and "%", read with "." or "," as separator and
// written back with ".". The 0-5 V reader's range mark "+ 5.0 Volts" loses its unit word too, so
// that a reading above the range is stored like the 4-20 mA marks.
bool NormalisedValue(const QString& value, QString& out, vb::Err* err)
{
    // For example "+ 5.0 Volts" is reduced to "5.0" and "12,5 mA" to "12,5" before the conversion
    // to a number.
    QString text = value;
    text.remove(QStringLiteral("Volts"));
    for (QChar c : {QChar(' '), QChar('m'), QChar('A'), QChar('+'), QChar('%')})
        text.remove(c);
    double number = 0;
    // On failure out keeps its old content. StoreReading passes a null err, since it builds its
    // own record from the channel and the raw value.
    if (!mdlFunctions::ToDouble(text, false, number, err)) return false;
    // The number is formatted with the local decimal separator, which is then replaced, so the
    // stored text does not depend on the machine's regional settings.
    out = vb::FormatGeneralNumber(number).replace(mdlFunctions::GetDecimalSeparator(), QStringLiteral("."));
    return true;
}

// A result for a reading taken now: the clock's time goes into RES_SUFFIXE as text. RES_LRS_ID
// stays open until StoreListRows knows the key of the list.
std::shared_ptr<clsResult> NewReadingResult(const QString& value)
{
    auto result = std::make_shared<clsResult>();
    result->RES_TDL_ID = 1;
    result->RES_TDV_ID = kNoValue;
    result->RES_SUFFIXE = vb::FormatGeneralDate(platform::clock().Now());
    result->RES_EST_TVL = 0;
    result->RES_VALEUR = value;
    return result;
}

// Only records the failure; showing it is left to the caller, which first has to let the lock go.
void MdlDatabaseFunctionsResultsAddRecord(colErreurs& errors, qint32 text, const QString& procedure)
{
    errors.Add(0, mdlResources::GetResString(text), kResultsModule, procedure, NowText());
}

// The record of a channel value that is no number names the channel and the value as read.
QString ValueFault(const QString& channel, const QString& value)
{
    // The quotes make an empty value or stray blanks visible in the message.
    return vb::makeErr(vb::errTypeMismatch).description + QStringLiteral(": channel ") + channel +
           QStringLiteral(", value \"") + value + QLatin1Char('"');
}

// The data-logger channel whose state is not made of "0" and "1".
SensorRef FirstBadState(const colSensors& sensors, const SensorRef& fallback)
{
    for (const SensorRef& sensor : sensors.NewEnum()) {
        if (!IsChannel(sensor->Name)) continue;
        // Tests the same two characters that PackChannelStates packs, the first and the last; a
        // one-character state is simply looked at twice.
        for (QChar c : sensor->Value.left(1) + sensor->Value.right(1))
            if (c != QLatin1Char('0') && c != QLatin1Char('1')) return sensor;
    }
    // Keeps the result usable when no channel fails the test, so the caller can name a sensor in
    // any case.
    return fallback;
}

// The list row, then each of its results; the caller holds the transaction.
bool StoreListRows(clsResultList& list)
{
    // Must come first, as it sets the LRS_ID that the results refer to.
    if (!SaveResultListToDB(list)) return false;
    for (const std::shared_ptr<clsResult>& result : list.Results->values()) {
        result->RES_LRS_ID = list.LRS_ID;
        // The first failure stops the loop; rows already written stay in the transaction until the
        // caller rolls it back.
        if (!SaveResultToDB(*result)) return false;
    }
    return true;
}

// Commits what was stored, or rolls everything back; the lock is let go before anything is shown,
// what the writers showed under it first: another program may be waiting on it.
bool FinishTransaction(bool stored, colErreurs& errors, const QString& procedure, HeldPrompts& held)
{
    // When stored is false the commit is not even tried, so a half-written reading cannot be
    // committed here.
    if (stored && CommitTransaction(errors)) {
        held.Release();
        return true;
    }
    if (stored) {
        // A commit the engine refused can leave the transaction, and the lock, standing.
        MdlDatabaseFunctionsResultsAddRecord(errors, kTextCommitFailed, procedure);
        RollBackTransaction(errors);
    } else {
        // The failed save is recorded before the rollback is tried, so it stands ahead of any
        // rollback failure in the list shown.
        MdlDatabaseFunctionsResultsAddRecord(errors, kTextSaveListFailed, procedure);
        if (!RollBackTransaction(errors))
            MdlDatabaseFunctionsResultsAddRecord(errors, kTextRollbackFailed, procedure);
    }
    // Released before ShowErrors, so the messages of the single writers appear ahead of this
    // summary.
    held.Release();
    core::ShowErrors(errors);
    return false;
}

} // namespace

QString GetObjectTypeName(const DeviceReading& device)
{
    return device.ClassName();
}

bool PackChannelStates(const colSensors& sensors, QString& packed)
{
    packed.clear();
    // No sensors is no fault: the answer is true with an empty text.
    if (sensors.Count() == 0) return true;
    QString firsts;
    QString lasts;
    // Each channel is put in front of those before it, so with sensors in the order A to D channel
    // A ends up rightmost, where UnpackChannelState looks for it. States A "10", B "01", C "00"
    // and D "11" give firsts "1001" and lasts "1010".
    for (const SensorRef& sensor : sensors.NewEnum()) {
        if (!IsChannel(sensor->Name)) continue;
        firsts.prepend(sensor->Value.left(1));
        lasts.prepend(sensor->Value.right(1));
    }
    // The last characters form the high half and the first ones the low half. The example above
    // gives 10101001, hexadecimal A9, stored as "L_A9".
    const QString bits = lasts + firsts;
    // On a bad state packed is still empty from the clear at the start, so no partial text gets
    // out.
    for (QChar c : bits)
        if (c != QLatin1Char('0') && c != QLatin1Char('1')) return false;
    // Without any sensor named "A" to "D" there are no bits to convert, and the text becomes
    // "L_0".
    packed = QStringLiteral("L_") +
             (bits.isEmpty() ? QStringLiteral("0") : mdlConversionFunctions::ConvertBase(bits, 2, 16));
    return true;
}

std::shared_ptr<clsResultList> NewDeviceResultList(const std::shared_ptr<clsModuleFinal>& module,
                                                   const QString& channel)
{
    // Shows its own message and gives null, so a caller has to test the result.
    if (!module) {
        MdlDatabaseFunctionsResultsShowCritical(kTextCreatingListFailed,
                                                vb::makeErr(vb::errObjectNotSet).description);
        return nullptr;
    }
    auto list = std::make_shared<clsResultList>();
    list->LRS_TRES_ID = kReadingListKind;
    list->LRS_ORD_ID = 0;
    // A module without a parent, or with one of another type, leaves LRS_NUM_GSM as the new list
    // has it.
    if (auto parent = std::dynamic_pointer_cast<clsConcentrateur>(module->ParentConcentrateur))
        list->LRS_NUM_GSM = parent->strNumeroGsm;
    list->LRS_ID_EQUIPEMENT = module->lngEquipementId;
    list->LRS_INDEX_MATERIEL = channel;
    // The clock is read for each list, so the lists of one reading may carry slightly different
    // times.
    list->LRS_DATE_CRE = platform::clock().Now();
    return list;
}

namespace {

// A lock another connection holds past the busy wait.
bool RefusedByLock(const colErreurs& errors, int from)
{
    return HasEngineFailure(errors, from, EngineFailure::Busy);
}

// Whether the module's row is still there; false with the executor's record when that cannot be read.
bool ModuleStillStored(qint32 equipmentId, bool& stored, colErreurs& errors)
{
    // StoreReading asks this under the write lock, so the answer still holds when the rows are
    // written.
    ParameterList p;
    p.Integer(QStringLiteral("EQP_ID"), equipmentId);
    Recordset rs;
    if (!p.ok() || !ExecuteQueryString(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ID = ?"),
                                       errors, &rs, p.parameters()))
        return false;
    // No row is a valid answer, returned as true with stored false; a false return means the
    // question could not be put.
    stored = !rs.Eof();
    return true;
}

// The inputs of the lists whose meter the loaded module has from the database (a row of its own)
// and the database no longer holds: another program removed it. False with the executor's record when that
// cannot be read.
bool MetersRemoved(const clsModuleFinal& module, const QList<std::shared_ptr<clsResultList>>& lists,
                   QStringList& removed, colErreurs& errors)
{
    removed.clear();
    // A meter with Identifiant 0 has no row in the database, so its absence there must not count
    // as a removal.
    QStringList loaded;
    if (module.Materiels)
        for (const auto& meter : module.Materiels->NewEnum())
            if (meter->Identifiant != 0) loaded.append(meter->Index);
    // The query is spared when none of the lists belongs to a meter loaded from the database.
    bool asked = false;
    for (const auto& list : lists)
        asked = asked || loaded.contains(list->LRS_INDEX_MATERIEL, Qt::CaseInsensitive);
    if (!asked) return true;
    ParameterList p;
    p.Integer(QStringLiteral("MTS_MFX_EQP_ID"), module.lngEquipementId);
    Recordset rs;
    if (!p.ok() ||
        !ExecuteQueryString(QStringLiteral("SELECT MTS_INDEX FROM MATERIELS WHERE MTS_MFX_EQP_ID = ?"),
                            errors, &rs, p.parameters()))
        return false;
    QStringList stored;
    for (; !rs.Eof(); rs.MoveNext())
        stored.append(rs.Fields(QStringLiteral("MTS_INDEX")).toString());
    // With lists for A and B, both loaded, and only A still stored, removed receives B. A list
    // whose input has no loaded meter is never reported and is stored as usual.
    for (const auto& list : lists)
        if (loaded.contains(list->LRS_INDEX_MATERIEL, Qt::CaseInsensitive) &&
            !stored.contains(list->LRS_INDEX_MATERIEL, Qt::CaseInsensitive))
            removed.append(list->LRS_INDEX_MATERIEL);
    return true;
}

// What is told of an input whose meter the database no longer gives the module: moved to the
// module named, when its row now belongs to another, else removed.
bool MeterGoneText(const clsModuleFinal& module, const QString& input, QString& text, colErreurs& errors)
{
    // The inputs come from MetersRemoved, which reports only those with a loaded meter; 0 remains
    // when nothing matches.
    qint32 meterId = 0;
    if (module.Materiels)
        for (const auto& meter : module.Materiels->NewEnum())
            if (meter->Index.compare(input, Qt::CaseInsensitive) == 0) meterId = meter->Identifiant;
    // The search goes by the meter's own id and not by the module, so it finds the row under
    // whichever module it belongs to now.
    ParameterList p;
    p.Integer(QStringLiteral("MTS_ID"), meterId);
    Recordset rs;
    if (!p.ok() ||
        !ExecuteQueryString(QStringLiteral("SELECT EQP_NOM, EQP_ADRESSE_RADIO FROM MATERIELS "
                                           "JOIN EQUIPEMENTS ON EQP_ID = MTS_MFX_EQP_ID WHERE MTS_ID = ?"),
                            errors, &rs, p.parameters()))
        return false;
    if (rs.Eof()) {
        text = mdlResources::GetResString(sharedtexts::kMeterGone, {QStringLiteral("%Input%")}, {input});
        return true;
    }
    const QString other = rs.Fields(QStringLiteral("EQP_NOM")).toString() + QStringLiteral(" - ") +
                          rs.Fields(QStringLiteral("EQP_ADRESSE_RADIO")).toString();
    text = mdlResources::GetResString(
        sharedtexts::kMeterMoved, {QStringLiteral("%Input%"), QStringLiteral("%Module%")}, {input, other});
    return true;
}

// The connection waits for another program's lock again however the store ends.
struct LockWaitScope
{
    // With wait true neither end changes anything. With false the wait is off from here until the
    // destructor runs, which covers every return of StoreReading.
    explicit LockWaitScope(bool wait) : waits(wait)
    {
        if (!waits) SetLockWait(false);
    }
    ~LockWaitScope()
    {
        if (!waits) SetLockWait(true);
    }
    bool waits;
};

// Both stores: with background, nothing is shown but another failure than the four named.
PolledStore StoreReading(const DeviceReading* device, colErreurs* background, bool waitForLock = true,
                         QStringList* metersGone = nullptr)
{
    const QString procedure = QStringLiteral("SaveDeviceResultsToDB");
    vb::Err err;
    // A null device gives an empty name, which is not in kReaders, so the one test below catches
    // both a missing device and an unsupported class.
    const QString kind = device ? GetObjectTypeName(*device).toLower() : QString();
    if (!kReaders.contains(kind)) {
        err = vb::makeErr(device ? vb::errNoSuchMember : vb::errObjectNotSet);
        MdlDatabaseFunctionsResultsShowCritical(kTextSavingFailed, err.description);
        return PolledStore::Failed;
    }
    const std::shared_ptr<colSensors> sensors = device->SensorList();
    const std::shared_ptr<clsModuleFinal> module = device->ModuleFinal();
    // Nothing was read, so there is nothing to write: this counts as stored and no transaction is
    // opened.
    if (!sensors || sensors->Count() == 0) return PolledStore::Stored;
    const bool dataLogger = kind == kDataLogger;
    // Every value is checked before anything is written: a reading is stored whole or not at all.
    QList<std::shared_ptr<clsResultList>> lists;
    // The value is checked before the name, so an unusable value on a sensor that is no channel
    // also refuses the whole reading.
    for (const SensorRef& sensor : sensors->NewEnum()) {
        QString value;
        const bool ok =
            dataLogger ? PackChannelStates(*sensors, value) : NormalisedValue(sensor->Value, value, nullptr);
        if (!ok) {
            // The background caller finds the record in its own collection and nothing is shown;
            // otherwise the local collection is filled and displayed.
            colErreurs own;
            colErreurs& errors = background ? *background : own;
            const SensorRef bad = dataLogger ? FirstBadState(*sensors, sensor) : sensor;
            errors.Add(vb::errTypeMismatch, ValueFault(bad->Name, bad->Value), kResultsModule, procedure,
                       NowText());
            if (!background) core::ShowErrors(own);
            return PolledStore::ValueFault;
        }
        if (!IsChannel(sensor->Name)) continue;
        const std::shared_ptr<clsResultList> list = NewDeviceResultList(module, sensor->Name);
        if (!list) {
            MdlDatabaseFunctionsResultsShowCritical(kTextSavingFailed,
                                                    vb::makeErr(vb::errObjectNotSet).description);
            return PolledStore::Failed;
        }
        list->Results->Add(NewReadingResult(value), sensor->Name);
        lists.append(list);
        // The data logger's packed text already holds all channels, so one list on "A" is enough.
        // AddRangeRow and AddLastRow spread such a value on "A" over the four channels again.
        if (dataLogger && sensor->Name == QLatin1String("A")) break;
    }
    // Reached when no sensor is named "A" to "D"; returning here avoids taking the write lock for
    // nothing.
    if (lists.isEmpty()) return PolledStore::Stored;
    colErreurs errors;
    const LockWaitScope lockWait(waitForLock);
    // The write lock is taken first: another program holding the file is met once, at the begin,
    // and none deletes the module between the look and the rows.
    if (!BeginWriteTransaction(&err)) {
        errors.AddRuntime(err, kResultsModule, QStringLiteral("BeginTransaction"));
        // A lock met in the background is told by the return value alone, without a prompt.
        if (background && RefusedByLock(errors, 0)) return PolledStore::Locked;
        core::ShowErrors(errors);
        MdlDatabaseFunctionsResultsShowCritical(kTextSaveListFailed);
        return PolledStore::Failed;
    }
    // What the writers show under the lock comes once it is let go.
    HeldPrompts held;
    bool present = false;
    if (!ModuleStillStored(module->lngEquipementId, present, errors)) {
        FinishTransaction(false, errors, procedure, held);
        return PolledStore::Failed;
    }
    if (!present) {
        // Nothing has been written yet, so the rollback serves only to release the lock before
        // anyone is told.
        RollBackTransaction(errors);
        held.Release();
        if (background) return PolledStore::ModuleGone;
        // A fresh collection, so the notice is not mixed with whatever the rollback added to
        // errors.
        colErreurs gone;
        gone.AddBusiness(module->strNom + QStringLiteral(" - ") + module->strAdresseRadio() +
                             QStringLiteral(" - ") + mdlResources::GetResString(sharedtexts::kModuleGone),
                         kResultsModule, procedure);
        core::ShowErrors(gone);
        return PolledStore::ModuleGone;
    }
    // An input whose meter another program removed stores nothing; the module's other inputs do.
    QStringList removed, told;
    if (!MetersRemoved(*module, lists, removed, errors)) {
        FinishTransaction(false, errors, procedure, held);
        return PolledStore::Failed;
    }
    // The texts are built while the lock is held, so they describe the same state the lists were
    // checked against; they are shown later.
    for (const QString& input : removed) {
        QString text;
        if (!MeterGoneText(*module, input, text, errors)) {
            FinishTransaction(false, errors, procedure, held);
            return PolledStore::Failed;
        }
        told.append(text);
    }
    if (!removed.isEmpty()) {
        // An exact comparison is enough here, because removed holds the indexes copied from these
        // same lists.
        lists.erase(std::remove_if(lists.begin(), lists.end(),
                                   [&removed](const std::shared_ptr<clsResultList>& list) {
                                       return removed.contains(list->LRS_INDEX_MATERIEL);
                                   }),
                    lists.end());
        // Handed over before the rows are written, so the caller may receive texts even when the
        // store fails afterwards.
        if (metersGone) *metersGone = told;
    }
    // Stays true when every list was dropped above: having nothing left to write is not a failure.
    bool stored = true;
    for (const std::shared_ptr<clsResultList>& list : lists)
        if (!(stored = StoreListRows(*list))) break;
    if (background && stored && !CommitTransaction(errors)) {
        // a reader of another program still holds the file at the commit: the same lock
        RollBackTransaction(errors);
        held.Release();
        // Only a lock is reported silently; any other refusal of the commit is recorded and shown,
        // even in the background.
        if (RefusedByLock(errors, 0)) return PolledStore::Locked;
        MdlDatabaseFunctionsResultsAddRecord(errors, kTextCommitFailed, procedure);
        core::ShowErrors(errors);
        return PolledStore::Failed;
    }
    const bool finished = FinishTransaction(stored, errors, procedure, held);
    // The user's own read is told of the removed inputs once the lock is released.
    if (!background && !removed.isEmpty()) {
        // The notice does not depend on the outcome of the store; it gets one line per removed
        // input, each starting with the module's name and radio address.
        colErreurs gone;
        for (const QString& text : told)
            gone.AddBusiness(module->strNom + QStringLiteral(" - ") + module->strAdresseRadio() +
                                 QStringLiteral(" - ") + text,
                             kResultsModule, procedure);
        core::ShowErrors(gone);
    }
    return finished ? PolledStore::Stored : PolledStore::Failed;
}

} // namespace

bool SaveDeviceResultsToDB(const DeviceReading* device)
{
    // The null background makes StoreReading show its failures itself, so the caller only learns
    // whether the reading was stored.
    return StoreReading(device, nullptr) == PolledStore::Stored;
}

PolledStore SavePolledResultsToDB(const DeviceReading* device, colErreurs& faults, bool waitForLock,
                                  QStringList* metersGone)
{
    // Emptied before anything can return, so texts left from an earlier poll are not taken for
    // this one's.
    if (metersGone) metersGone->clear();
    return StoreReading(device, &faults, waitForLock, metersGone);
}

void SaveResultListAndResultsToDB(clsResultList& list)
{
    const QString procedure = QStringLiteral("SaveResultListAndResultsToDB");
    colErreurs errors;
    // Without a transaction nothing is written; as the method returns nothing, the messages are
    // the only sign of failure.
    if (!BeginTransaction(errors)) {
        core::ShowErrors(errors);
        MdlDatabaseFunctionsResultsShowCritical(kTextSaveListFailed);
        return;
    }
    // Must exist before StoreListRows runs as an argument below, so that the writers' messages
    // wait until the transaction has ended.
    HeldPrompts held;
    FinishTransaction(StoreListRows(list), errors, procedure, held);
}

namespace {

// The LEFT JOIN keeps a list that has no results, as one row with Null result columns. IFNULL on
// both sides lets a Null index match an empty one, which a plain = would not.
const QString kSameLists = QStringLiteral(
    "SELECT LRS_ID, RES_TDL_ID, RES_TDV_ID, RES_SUFFIXE, RES_EST_TVL, RES_VALEUR FROM LISTES_DE_RESULTATS "
    "LEFT JOIN RESULTATS ON RES_LRS_ID = LRS_ID WHERE LRS_TRES_ID = ? AND LRS_ID_EQUIPEMENT = ? AND "
    "LRS_DATE_CRE = ? AND IFNULL(LRS_INDEX_MATERIEL, '') = IFNULL(?, '') ORDER BY LRS_ID");

// A result as one comparable text; a list without results reads as none.
QString ResultText(const QVariant& logged, const QVariant& code, const QVariant& suffix,
                   const QVariant& noValue, const QVariant& value)
{
    // The null text marks the row of a list without results, so the caller can tell it from a real
    // result.
    if (logged.isNull()) return QString();
    // The separator character keeps neighbouring fields apart: without it "1" and "23" would read
    // the same as "12" and "3".
    return QStringList{QString::number(logged.toInt()), QString::number(code.toInt()), suffix.toString(),
                       QString::number(noValue.toInt()), value.toString()}
        .join(QChar(0x1f));
}

} // namespace

bool IsResultListStored(const clsResultList& list)
{
    QStringList wanted;
    if (list.Results)
        for (const std::shared_ptr<clsResult>& result : list.Results->values())
            wanted.append(ResultText(result->RES_TDL_ID, result->RES_TDV_ID, result->RES_SUFFIXE,
                                     result->RES_EST_TVL, result->RES_VALEUR));
    // Both sides are sorted before they are compared, so the order in which results were added or
    // stored does not matter.
    wanted.sort();
    ParameterList p;
    // The date is formatted as SaveResultListToDB formats it, which the equality in the query
    // relies on.
    p.Integer(QStringLiteral("LRS_TRES_ID"), list.LRS_TRES_ID)
        .Integer(QStringLiteral("LRS_ID_EQUIPEMENT"), list.LRS_ID_EQUIPEMENT)
        .Date(QStringLiteral("LRS_DATE_CRE"), vb::FormatGeneralDate(list.LRS_DATE_CRE))
        .Text(QStringLiteral("LRS_INDEX_MATERIEL"), list.LRS_INDEX_MATERIEL);
    if (!p.ok()) return false;
    colErreurs errors;
    Recordset rs;
    // A failed query also answers false and its record is dropped with errors, so false means "not
    // found or not known".
    if (!ExecuteQueryString(kSameLists, errors, &rs, p.parameters())) return false;
    // Each stored list's results, gathered by list.
    QMap<qint32, QStringList> stored;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The index operator creates the entry even when no result follows, so a stored list
        // without results can match a wanted one that is empty.
        QStringList& results = stored[rs.Fields(0).toInt()];
        const QString text = ResultText(rs.Fields(1), rs.Fields(2), rs.Fields(3), rs.Fields(4), rs.Fields(5));
        if (!text.isNull()) results.append(text);
    }
    // Several stored lists may share kind, module, date and input; one with exactly the wanted
    // results is enough. Equal results count one by one, so a list holding a result twice does not
    // match one holding it once.
    for (QStringList& results : stored) {
        results.sort();
        if (results == wanted) return true;
    }
    return false;
}

bool SaveResultListToDB(clsResultList& list)
{
    const QString procedure = QStringLiteral("SaveResultListToDB");
    colErreurs errors;
    ParameterList p;
    p.Integer(QStringLiteral("LRS_TRES_ID"), list.LRS_TRES_ID)
        .Integer(QStringLiteral("LRS_ORD_ID"), list.LRS_ORD_ID)
        .Text(QStringLiteral("LRS_NUM_GSM"), list.LRS_NUM_GSM)
        .Integer(QStringLiteral("LRS_ID_EQUIPEMENT"), list.LRS_ID_EQUIPEMENT)
        .Text(QStringLiteral("LRS_INDEX_MATERIEL"), list.LRS_INDEX_MATERIEL)
        .Date(QStringLiteral("LRS_DATE_CRE"), vb::FormatGeneralDate(list.LRS_DATE_CRE));
    qint32 key = 0;
    bool found = false;
    vb::Err err;
    // The key is read only after the insert succeeded; otherwise it would be that of an older
    // list.
    if (!dbwriter::Run(kListInsert, p, errors, procedure) ||
        !dbwriter::ReadNewKey(kListKey, QStringLiteral("Expr1000"), key, found, errors, &err)) {
        // An error left in err is turned into a record first, so that ShowErrors has it to show.
        if (err.isSet()) errors.AddRuntime(err, kResultsModule, procedure);
        core::ShowErrors(errors);
        return false;
    }
    // LRS_ID changes only when a key was found.
    if (found) list.LRS_ID = key;
    return true;
}

bool SaveResultToDB(const clsResult& result)
{
    const QString procedure = QStringLiteral("SaveResultToDB");
    colErreurs errors;
    ParameterList p;
    // RES_LRS_ID must already hold the key of a stored list; StoreListRows sets it just before the
    // call.
    p.Integer(QStringLiteral("RES_LRS_ID"), result.RES_LRS_ID)
        .Integer(QStringLiteral("RES_TDL_ID"), result.RES_TDL_ID);
    // Either branch adds exactly one parameter, so those that follow keep their places in
    // kResultInsert.
    if (result.RES_TDV_ID == kNoValue)
        p.NullInteger(QStringLiteral("RES_TDV_ID"));
    else
        p.Integer(QStringLiteral("RES_TDV_ID"), result.RES_TDV_ID);
    p.Text(QStringLiteral("RES_SUFFIXE"), result.RES_SUFFIXE)
        .Integer(QStringLiteral("RES_EST_TVL"), result.RES_EST_TVL)
        .Text(QStringLiteral("RES_VALEUR"), result.RES_VALEUR);
    if (dbwriter::Run(kResultInsert, p, errors, procedure)) return true;
    // Inside a store this message is held back by the caller's HeldPrompts until the lock is
    // released.
    core::ShowErrors(errors);
    return false;
}

} // namespace mdlDatabaseFunctions
