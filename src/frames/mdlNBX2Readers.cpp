/*
 * Reads an NBX2 module's data log, index history and leak events and lists them in the profile
 * editor. Each public function owns a vb::Err, hands it down through one reader function and its
 * helpers, and turns a raised error into ReportTrapped's result; a false without a raised error
 * passes through as it is. The readers run their commands first, take the decoded tables from
 * reader.Fields(), and reset the list only once the tables have been found and measured. Table
 * values are text with two characters per byte, hence the factor 2 wherever they are cut.
 */
#include "frames/mdlNBX2Readers.h"

#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "frames/EditionProfileEditor.h"
#include "frames/EditionReaderSupport.h"
#include "model/colByteFields.h"
#include "model/colFields.h"
#include "radio/clsRivlo.h"

#include <QList>

#include <array>

namespace mdlNBX2 {

namespace {

using namespace editionReaders;

const QString kNbx2ReadersModule = QStringLiteral("mdlNBX2");
const QString kNbx2ReadersLetters = QStringLiteral("ABCD");
constexpr int kInputs = 4;
const QString kReadFailed = QStringLiteral("Data logging is not activated or error reading Data logging.");
// The order follows the tables joined in readHistory, and the number of labels is also its row
// count. One more label would ask each input for one more value and raise an error where there is
// none.
const char* const kHistoryRows[] = {"current(t)", "end of month", "t-1", "t-2", "t-3", "t-4"};
// The columns stand in the order leakRow fills them: the port as the row's text, then leak type,
// event type, rate and date.
constexpr ColumnLayout kLeakColumns[] = {{6005, 1}, {20958, 2}, {20067, 2}, {20630, 2}, {20969, 3}};
constexpr double kLeakWidthDivisor = 10.1;

// The table of input k (0 first) in the value of a per-input field of tables of `size` bytes.
QString inputTable(clsField& field, int k, qint32 size, vb::Err& err)
{
    // With tables of 8 bytes, input 1 takes characters 16 to 31. A value that is too short gives a
    // shorter or empty piece here without an error; the missing entries show up later in
    // decimalCell.
    const QString value = field.Value(&err);
    return value.mid(qsizetype(2) * size * k, qsizetype(2) * size);
}

// An entry in decimal, blank when all its digits are "F".
bool decimalCell(const QStringList& entries, qsizetype i, QString& cell, vb::Err& err)
{
    // The row count comes from field sizes or labels, not from the text itself, so an entry can be
    // missing. Raising here ends the list with a trapped error instead of an index past the end.
    if (i >= entries.size()) {
        err.raise(vb::errSubscript);
        return false;
    }
    cell.clear();
    // The blank cell still counts as a success, so the row keeps its place and the inputs stay
    // aligned.
    if (AllOf(entries.at(i), QLatin1Char('F'))) return true;
    double value = 0;
    if (!EntryValue(entries.at(i), value, err)) return false;
    cell = NumberText(value);
    return true;
}

// Rows of one cell per input; the first input's cell is the row's text.
bool addRows(EditionList& list, const QList<QStringList>& inputs, qint32 rows, const QStringList& labels,
             vb::Err& err)
{
    // The inputs hold columns while the list takes rows, so each pass picks entry i of every
    // input. An error in one cell drops its whole row and stops there.
    for (qint32 i = 0; i < rows; ++i) {
        QStringList cells;
        for (const QStringList& entries : inputs) {
            QString cell;
            if (!decimalCell(entries, i, cell, err)) return false;
            cells.append(cell);
        }
        // Without labels the first input has to supply the row's text; the test for empty covers a
        // reader with no inputs, as takeFirst needs an element. With labels all cells are
        // sub-items.
        if (labels.isEmpty())
            list.AddRow(cells.isEmpty() ? QString() : cells.takeFirst(), cells);
        else
            list.AddRow(labels.at(i), cells);
    }
    return true;
}

// Both commands must succeed before the list is touched, so a failing second one does not leave
// half a log on screen.
bool readDataLog(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText, QObject* window,
                 vb::Err& err)
{
    QWidget* engineWindow = EngineWindow(window);
    bool done = RunCommand(reader, QStringLiteral("GetDatalogAB"), fields, errorText, engineWindow);
    if (done && reader.NbCounters() > 2)
        done = RunCommand(reader, QStringLiteral("GetDatalogCD"), fields, errorText, engineWindow);
    // The failure is said once, by the read that asked: the engine's reason in errorText.
    if (!done) {
        // The fixed text only fills in when no reason was given. As err stays clear, the caller
        // gets this false without a trapped-error record.
        if (errorText.isEmpty()) errorText = kReadFailed;
        return false;
    }
    const FieldRef table = RequiredField(reader.Fields(), QStringLiteral("DatalogTable"), err);
    qint32 itemSize = 0, rows = 0;
    // The test for a missing table must come first, as the rest dereferences it. A table of 96
    // bytes with entries of 4 gives 24 rows, each cut from 8 characters.
    if (!table || !ArrayItemSize(*table, itemSize, err) || !RoundedQuotient(table->Size, itemSize, rows, err))
        return false;
    EditionList* list = ListOf(EditorOf(window, err), EditionListKind::DataLog, err);
    if (!list) return false;
    ResetList(*list);
    QList<QStringList> inputs;
    const int n = reader.NbCounters();
    for (int k = 0; k < n; ++k) {
        // The letters set the limit of four inputs. Dividing by n is only reached with at least
        // one input.
        list->AddColumnHeader(kNbx2ReadersLetters.at(k), kNbx2ReadersLetters.at(k), list->Width() / n);
        const QString text = inputTable(*table, k, table->Size, err);
        if (err) return false;
        inputs.append(mdlFunctions::SplitStringBySize(text, qint16(2 * itemSize)));
    }
    return addRows(*list, inputs, rows, {}, err);
}

bool readHistory(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText, QObject* window,
                 vb::Err& err)
{
    if (!RunCommand(reader, QStringLiteral("GetExtendedIndex"), fields, errorText, EngineWindow(window)))
        return false;
    const int n = reader.NbCounters();
    const std::shared_ptr<colFields> own = reader.Fields();
    // The three lookups share one err, which is tested before any of them is dereferenced. Their
    // order is the order of the rows, so it must change together with kHistoryRows.
    std::array<FieldRef, 3> tables = {RequiredField(own, QStringLiteral("IndexTable"), err),
                                      RequiredField(own, QStringLiteral("EndMonthIndexTable"), err),
                                      RequiredField(own, QStringLiteral("DatalogTable"), err)};
    qint32 width = 0;
    if (err || !ArrayItemSize(*tables[0], width, err)) return false;
    EditionList* list = ListOf(EditorOf(window, err), EditionListKind::IndexHistory, err);
    if (!list) return false;
    ResetList(*list);
    // The column for the row labels takes one share of the width, which is why the divisor is n +
    // 1.
    list->AddColumnHeader(QString(), QString(), list->Width() / (n + 1));
    QList<QStringList> inputs;
    for (int k = 0; k < n; ++k) {
        list->AddColumnHeader(kNbx2ReadersLetters.at(k), kNbx2ReadersLetters.at(k), list->Width() / (n + 1));
        QString joined;
        for (const FieldRef& table : tables)
            joined += inputTable(*table, k, table->Size, err);
        if (err) return false;
        // All three tables are cut by the entry width of the first, so their entries must be
        // equally wide. With entries of 4 bytes and tables of 4, 4 and 16 bytes, the 48 joined
        // characters give the six values of the six rows.
        inputs.append(mdlFunctions::SplitStringBySize(joined, qint16(2 * width)));
    }
    QStringList labels;
    for (const char* label : kHistoryRows)
        labels.append(QLatin1String(label));
    return addRows(*list, inputs, qint32(labels.size()), labels, err);
}

// One row of the leak list from the entry field's sub-fields, as the entry just set them. They are
// read from the entry itself: after an acknowledged set the module's collection is a copy whose
// sub-fields the entry no longer sets.
FieldRef subField(const clsField& entry, const QString& id, vb::Err& err)
{
    // A null result goes with a raised error, so callers must test err before using the field. An
    // error already raised is kept, which makes the first missing sub-field the one reported.
    const auto subFields = entry.ByteDescription();
    FieldRef field = subFields ? std::static_pointer_cast<clsField>(subFields->Item(id)) : nullptr;
    if (!field && !err)
        err.raise(vb::errObjectNotSet, QStringLiteral("Object variable not set (") + id + QLatin1Char(')'));
    return field;
}

bool leakRow(const clsField& entry, QString& text, QStringList& subItems, vb::Err& err)
{
    const FieldRef port = subField(entry, QStringLiteral("EventPortName"), err);
    const FieldRef leak = subField(entry, QStringLiteral("LeakType"), err);
    const FieldRef event = subField(entry, QStringLiteral("EventType"), err);
    const FieldRef rate = subField(entry, QStringLiteral("ConsumptionRate"), err);
    const FieldRef date = subField(entry, QStringLiteral("LeakDate"), err);
    if (err) return false;
    // The two type codes are looked up as they are, whereas the port arrives as bits and is
    // converted first: "10" becomes "2".
    const QString leakCode = leak->Value(&err), eventCode = event->Value(&err);
    const QString portCode = port->Value(&err), rateBits = rate->Value(&err), dateBits = date->Value(&err);
    if (err) return false;
    QString leakText, eventText, dateText;
    if (!EnumerationText(*port, mdlConversionFunctions::ConvertBase(portCode, 2, 10), text, err) ||
        !EnumerationText(*leak, leakCode, leakText, err) ||
        !EnumerationText(*event, eventCode, eventText, err))
        return false;
    // One code other than "0" is enough to show the rate; with both at "0" the cell stays blank.
    const bool withRate = eventCode != QLatin1String("0") || leakCode != QLatin1String("0");
    const QString value = withRate ? mdlConversionFunctions::ConvertBase(rateBits, 2, 10) : QString();
    // A 56-bit date gives 56 / 4 = 14 digits, and the padding brings the text to that length
    // before it is read as a date.
    qint32 digits = 0;
    // Exactly, nibble by nibble: a 56-bit date does not survive a conversion through a number.
    if (!RoundedQuotient(date->Size, 4, digits, err) ||
        !DateText(mdlFunctionsStrings::PadLeft(BitsToHex(dateBits), qint16(digits), QStringLiteral("0")),
                  dateText, err))
        return false;
    subItems = {leakText, eventText, value, dateText};
    return true;
}

bool readLeaks(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText, QObject* window,
               vb::Err& err)
{
    // Editor and list are looked up before the command here, so a missing one ends the call before
    // anything is sent.
    EditionProfileEditor* editor = EditorOf(window, err);
    EditionList* list = ListOf(editor, EditionListKind::LeakEvents, err);
    if (!list) return false;
    // A refused answer leaves the list as it was.
    if (!RunCommand(reader, QStringLiteral("GetLeakEvents"), fields, errorText, editor->Window()))
        return false;
    const std::shared_ptr<colFields> own = reader.Fields();
    const FieldRef table = RequiredField(own, QStringLiteral("LeakEventTable"), err);
    // The property is a QVariant; if it is absent or holds another type, value() gives a null
    // pointer, which is raised as an error below.
    const FieldRef entry = table && table->Properties
                               ? table->Properties->value(QStringLiteral("ArrayFieldItem")).value<FieldRef>()
                               : nullptr;
    if (!entry) err.raise(vb::errObjectNotSet);
    qint32 count = 0;
    if (err || !RoundedQuotient(table->Size, entry->Size, count, err)) return false;
    ResetList(*list);
    AddColumns(*list, kLeakColumns, int(std::size(kLeakColumns)), kLeakWidthDivisor);
    const QString value = table->Value(&err);
    if (err) return false;
    for (qint32 i = 0; i < count; ++i) {
        // With entries of 12 bytes, entry 2 is the 24 characters from position 48.
        const QString digits = value.mid(qsizetype(2) * entry->Size * i, qsizetype(2) * entry->Size);
        // An unused entry is skipped rather than taken as the end, so later entries are still
        // listed and a row's number need not be its entry's number.
        if (AllOf(digits, QLatin1Char('F'))) continue;
        QString text;
        QStringList subItems;
        // One entry field serves all the records. Setting it must come before leakRow, which reads
        // the sub-fields this set has just filled, and the texts must be taken before the next
        // turn.
        if (!entry->setValue(digits, &err) || !leakRow(*entry, text, subItems, err)) return false;
        list->AddRow(text, subItems);
    }
    return true;
}

} // namespace

bool GetDataLog(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText, QObject* window)
{
    vb::Err err;
    const bool read = readDataLog(reader, fields, errorText, window, err);
    // err is tested before the result, because a trapped error also comes back as false and would
    // otherwise go unreported.
    if (err) return ReportTrapped(err, kNbx2ReadersModule, QStringLiteral("GetDataLog"), errorText);
    return read;
}

bool GetExtendedIndex(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText,
                      QObject* window)
{
    vb::Err err;
    const bool read = readHistory(reader, fields, errorText, window, err);
    if (err) return ReportTrapped(err, kNbx2ReadersModule, QStringLiteral("GetExtendedIndex"), errorText);
    return read;
}

bool GetLeakEvents(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& errorText, QObject* window)
{
    vb::Err err;
    const bool read = readLeaks(reader, fields, errorText, window, err);
    if (err) return ReportTrapped(err, kNbx2ReadersModule, QStringLiteral("GetLeakEvents"), errorText);
    return read;
}

} // namespace mdlNBX2
