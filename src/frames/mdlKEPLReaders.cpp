/*
 * Fetches a radio module's data log, index history and leak events and shows them in the lists and
 * date pickers of the profile editor. Each of the three public functions at the end hands its work
 * to a helper that builds a request, sends it with exchangeFrame, refuses a bad answer through
 * accepted, cuts the rest at fixed positions and fills a list. Answers are hex text, so positions
 * count characters, two to a byte. The FrameExchange and the vb::Err belong to the public function
 * and are filled on the way down, so it can log the exchange after a failure too and only then
 * report a trapped error. False with err unset is a refusal that is not reported as an error.
 */
#include "frames/mdlKEPLReaders.h"

#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlResources.h"
#include "frames/EditionProfileEditor.h"
#include "frames/EditionReaderSupport.h"
#include "frames/FrameModem.h"
#include "frames/mdlKEPLExecute.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"
#include "platform/Vb.h"
#include "radio/clsRivlo.h"

#include <QObject>

#include <algorithm>
#include <array>

namespace mdlKEPL {

namespace {

using namespace editionReaders;

const QString kReadersModule = QStringLiteral("mdlKEPL");
// A letter's position is the input's index in the answers, so decoding, column order and the
// letter given to ScaledCell all depend on this order.
const QString kReadersLetters = QStringLiteral("ABCD");
constexpr int kInputs = 4;
constexpr qint32 kTimeout = 16000;
// Four bytes as hex digits. Both the data-log entries and the history values are split by this
// size.
constexpr int kEntryChars = 8;

const QString kNotActivated = QStringLiteral("Data logging is not activated.");
const QString kReadFailed = QStringLiteral("Data logging is not activated or error reading Data logging.");

// The data-log answer: the 39-byte header, then the blocks.
constexpr int kDataLogHeaderChars = 78;
// Seven bytes, so 14 characters: the date ends at 76, where the block count starts.
constexpr int kDataLogDateAt = 62;
constexpr int kDataLogBlockCountAt = 76;
const QString kDataLogCode = QStringLiteral("87");
// Indexed by the value of "NbCounters", with one more bit set at each step: 2 gives 07, three
// bits.
const char* const kMasks[] = {"01", "03", "07", "0F"};
// A little more than the four columns, so together they stay narrower than the list: a width of
// 420 gives four columns of 100.
constexpr double kDataLogWidthDivisor = 4.2;

// The index-history answer.
constexpr int kHistoryMinimumChars = 56;
constexpr int kHistoryDateAt = 48;
constexpr int kHistoryWordAt = 4;
constexpr int kHistoryIndexesAt = 76;
// Five values of 8 characters. With the current index in front they make the six rows of
// kHistoryRows.
constexpr int kHistoryValuesChars = 40;
const QString kHistoryCode = QStringLiteral("83");
const QString kHistoryRequest = QStringLiteral("03");
// Compared as text, which works because exchangeFrame turns the answer to upper case.
const QString kEmptyValue = QStringLiteral("FFFFFFFF");
const char* const kHistoryRows[] = {"current", "4th", "8th", "12th", "16th", "20th"};
constexpr double kHistoryWidthDivisor = 5.1;

// The leak-event answer: five entries of 10 bytes from byte 24 on.
constexpr int kLeakAnswerChars = 148;
// 48 + 5 * 20 gives the 148 characters that readLeaks demands, so these constants must change
// together.
constexpr int kLeakEntriesAt = 48;
constexpr int kLeakEntryChars = 20;
constexpr int kLeakEntries = 5;
const QString kLeakCode = QStringLiteral("84");
const QString kLeakRequest = QStringLiteral("04");
const QString kNoDate = QString(14, QLatin1Char('0'));
constexpr qint32 kExtremeLeak = 20624;
constexpr qint32 kResidualLeak = 20654;
constexpr qint32 kDisappear = 30136;
constexpr qint32 kOccur = 30137;

constexpr ColumnLayout kLeakColumns[] = {{6005, 1}, {20958, 2}, {20067, 2}, {20630, 2}, {20969, 3}};
constexpr double kLeakWidthDivisor = 10.1;

// One exchange as the command log shows it.
struct FrameExchange
{
    QString request;
    QString answer;
};

// A reader without a module counts as one without a valid address, so the null pointer is never
// followed.
bool validAddress(const clsRivlo& reader)
{
    const auto module = reader.ModuleFinal();
    return module && mdlAdressRadioFunctions::isValidRadioAddress(module->strAdresseRadio());
}

// A window that is null or not a profile editor is passed over without an error; the log is then
// simply not written.
void logExchange(QObject* window, const QString& command, const FrameExchange& exchange,
                 const QString& errorText)
{
    if (auto* editor = dynamic_cast<EditionProfileEditor*>(window))
        AppendCommandLog(editor->CommandLogBox(), command, exchange.request, exchange.answer, errorText);
}

// A damaged frame (a digit dropped or not hexadecimal) is refused whole: none of it is shown.
bool accepted(const QString& errorText, const QString& answer, const QString& code)
{
    // A text of blanks only counts as no modem error. The even length catches a lost digit, which
    // would shift every later position by half a byte.
    return errorText.trimmed().isEmpty() && answer.startsWith(code) && answer.size() % 2 == 0 &&
           mdlFunctions::IsHexString(answer);
}

// Sends the request; a failing call leaves its failure in err.
bool exchangeFrame(clsRivlo& reader, FrameExchange& exchange, bool multiFrame, QString& errorText,
                   vb::Err& err)
{
    FrameModem* modem = frames::InstalledModem(err);
    if (!modem) return false;
    const ModemCall call = multiFrame ? modem->RadioExchangeMultiFrame(reader.address(), exchange.request,
                                                                       reader.CheminRepeteurs(), kTimeout)
                                      : modem->RadioExchange(reader.address(), exchange.request,
                                                             reader.CheminRepeteurs(), kTimeout);
    if (!call.succeeded()) {
        err = call.failure;
        return false;
    }
    // A call can succeed and still bring an error text. It goes out to the caller here, and
    // accepted then refuses the answer because of it.
    errorText = call.error;
    exchange.answer = call.answer.toUpper();
    return true;
}

// Past the end of the answer mid gives an empty text, which is no number either, so a cut answer
// raises a type mismatch here instead of reading as 0.
bool hexByte(const QString& answer, int at, qint32& value, vb::Err& err)
{
    bool ok = false;
    value = answer.mid(at, 2).toInt(&ok, 16);
    if (!ok) err.raise(vb::errTypeMismatch);
    return ok;
}

// --- Data log ---

bool inputMask(const std::shared_ptr<colFields>& moduleFields, QString& mask, vb::Err& err)
{
    const FieldRef counters = RequiredField(moduleFields, QStringLiteral("NbCounters"), err);
    if (!counters) return false;
    const QVariant normal = counters->NormalValue(&err);
    if (err) return false;
    double value = -1;
    // A separate error object: a value that is not a number ends in the message below, like one
    // out of range, and not as a trapped error in err.
    vb::Err notNumber;
    if (vb::CDbl(normal, value, &notNumber))
        for (int i = 0; i < int(std::size(kMasks)); ++i)
            if (value == i) {
                mask = QLatin1String(kMasks[i]);
                return true;
            }
    // The comparison is made on doubles without rounding, so 1.5 arrives here as well as 4 or -1.
    ShowMessage(QStringLiteral("Wrong value NbCounters = ") + vb::CStr(normal));
    return false;
}

// The entries of each input, block after block; false when a later block is not preceded by 87,
// when a block's entries run past the answer, or when anything follows the last block.
bool dataLogEntries(const QString& answer, std::array<QStringList, kInputs>& entries, vb::Err& err)
{
    qint32 blocks = 0;
    if (!hexByte(answer, kDataLogBlockCountAt, blocks, err)) return false;
    std::array<QString, kInputs> texts;
    // Example with one block and the counts 02 01 00 00: the counts fill 78 to 85, A's two entries
    // 86 to 101, B's one entry 102 to 109, and an answer of 110 characters ends there.
    int position = kDataLogHeaderChars;
    for (qint32 block = 0; block < blocks; ++block) {
        std::array<qint32, kInputs> counts{};
        for (int k = 0; k < kInputs; ++k)
            if (!hexByte(answer, position + 2 * k, counts[k], err)) return false;
        position += 2 * kInputs;
        for (int k = 0; k < kInputs; ++k) {
            // Checked before the cut, since mid would silently return a shorter text and leave a
            // broken last entry.
            if (position + kEntryChars * counts[k] > answer.size()) return false;
            // Entries of the same input from successive blocks are joined, so the rows of the list
            // run on across block borders.
            texts[k] += answer.mid(position, kEntryChars * counts[k]);
            position += kEntryChars * counts[k];
        }
        // An answer that ends exactly with a block is accepted even when the header announced more
        // blocks.
        if (position >= answer.size()) break;
        if (answer.mid(position, 2) != kDataLogCode) return false;
        // Skips the code 87 and the byte after it, to stand on the next block's four counts.
        position += 4;
    }
    if (position < answer.size()) return false;
    for (int k = 0; k < kInputs; ++k)
        entries[k] = mdlFunctions::SplitStringBySize(texts[k], kEntryChars);
    return true;
}

// Clears the list first, so it must be called only once the answer has been accepted and cut up.
// When a cell cannot be scaled it stops, and the rows added before stay.
bool fillDataLog(EditionList& list, const QString& inputKind, const std::array<QStringList, kInputs>& entries,
                 const std::shared_ptr<colFields>& fields, vb::Err& err)
{
    ResetList(list);
    const double width = list.Width() / kDataLogWidthDivisor;
    for (const QChar letter : kReadersLetters)
        list.AddColumnHeader(letter, letter, width);
    // The longest input sets the number of rows. With 3, 1, 0 and 0 entries there are three rows,
    // and only the first has a value under B.
    qsizetype rows = 0;
    for (const QStringList& input : entries)
        rows = std::max(rows, input.size());
    for (qsizetype i = 0; i < rows; ++i) {
        QStringList cells;
        for (int k = 0; k < kInputs; ++k) {
            QString cell;
            if (i < entries[k].size() &&
                !ScaledCell(entries[k].at(i), inputKind, fields, kReadersLetters.at(k), cell, err))
                return false;
            cells.append(cell);
        }
        list.AddRow(cells.takeFirst(), cells);
    }
    return true;
}

// Checks, sends, decodes and shows, in that order, so the list is untouched until the whole answer
// has been cut up. The flag logged tells GetDataLog whether there is anything to log.
bool readDataLog(clsRivlo& reader, const std::shared_ptr<colFields>& fields, QString& errorText,
                 QObject* window, FrameExchange& exchange, bool& logged, vb::Err& err)
{
    logged = false;
    if (!validAddress(reader)) return false;
    // A trapped error is logged; the two checks' own messages end the reader unlogged.
    double mode = 0;
    QString mask;
    const bool modeRead = NormalNumber(reader.Fields(), QStringLiteral("DataLogMode"), mode, err);
    if (modeRead && mode == 0) ShowMessage(kNotActivated);
    // The mask is asked for only when logging is active, so a module with mode 0 shows one message
    // and not a second one about its inputs.
    const bool checked = modeRead && mode != 0 && inputMask(reader.Fields(), mask, err);
    logged = checked || err;
    if (!checked) return false;
    // With "NbCounters" 1 the request is 070300240000.
    exchange.request = QStringLiteral("07") + mask + QStringLiteral("0024") + QStringLiteral("0000");
    // The message comes in addition to the trapped error, which stays in err and is reported by
    // GetDataLog.
    if (!exchangeFrame(reader, exchange, true, errorText, err)) {
        if (err) ShowMessage(kReadFailed);
        return false;
    }
    if (!accepted(errorText, exchange.answer, kDataLogCode) || exchange.answer.size() < kDataLogHeaderChars)
        return false;
    std::array<QStringList, kInputs> entries;
    if (!dataLogEntries(exchange.answer, entries, err)) return false;
    EditionProfileEditor* editor = EditorOf(window, err);
    EditionList* list = ListOf(editor, EditionListKind::DataLog, err);
    if (!list || !fillDataLog(*list, exchange.answer.mid(2, 2), entries, fields, err)) return false;
    // Decoded after the list is filled: a date that cannot be read leaves the new rows in place
    // and the picker unchanged.
    const QDateTime date = HexToDate(exchange.answer.mid(kDataLogDateAt, 14), &err);
    if (err) return false;
    editor->SetDate(EditionDatePicker::DTPicker3, date);
    return true;
}

// --- Index history ---

bool fillHistory(EditionList& list, const QString& inputKind, const std::array<QStringList, kInputs>& values,
                 const std::shared_ptr<colFields>& fields, vb::Err& err)
{
    ResetList(list);
    const double width = list.Width() / kHistoryWidthDivisor;
    list.AddColumnHeader(QString(), QString(), width);
    for (const QChar letter : kReadersLetters)
        list.AddColumnHeader(letter, letter, width);
    for (int row = 0; row < int(std::size(kHistoryRows)); ++row) {
        QStringList cells;
        for (int k = 0; k < kInputs; ++k) {
            QString cell;
            // An input the answer does not count has no values at all, so its column stays blank,
            // as does a single value marked empty.
            const bool held = row < values[k].size() && values[k].at(row) != kEmptyValue;
            if (held && !ScaledCell(values[k].at(row), inputKind, fields, kReadersLetters.at(k), cell, err))
                return false;
            cells.append(cell);
        }
        list.AddRow(QLatin1String(kHistoryRows[row]), cells);
    }
    return true;
}

// Cuts the answer in two areas: first the current indexes of all inputs, then the history values
// input by input. Both offsets depend on n, so n must be known before anything else is read.
bool readHistory(clsRivlo& reader, const std::shared_ptr<colFields>& fields, QString& errorText,
                 QObject* window, FrameExchange& exchange, vb::Err& err)
{
    exchange.request = kHistoryRequest;
    if (!exchangeFrame(reader, exchange, false, errorText, err)) return false;
    const QString& answer = exchange.answer;
    if (!accepted(errorText, answer, kHistoryCode) || answer.size() < kHistoryMinimumChars) return false;
    // Padded to 16 digits because the conversion may drop leading zeros, and the last two digits
    // must exist for a word such as 0000.
    const QString word = mdlFunctionsStrings::PadLeft(
        mdlConversionFunctions::ConvertBase(answer.mid(kHistoryWordAt, 4), 16, 2), 16, QStringLiteral("0"));
    // The word 0001 ends in 01, so n is 2 and the answer must have 76 + 48 * 2 = 172 characters.
    // Two bits keep n between 1 and 4.
    const int n = mdlConversionFunctions::ConvertBase(word.right(2), 2, 10).toInt() + 1;
    // The answer holds exactly the inputs its word counts: a cut or padded one would show
    // another frame's bytes as indexes and date.
    if (answer.size() != kHistoryIndexesAt + (kEntryChars + kHistoryValuesChars) * n) return false;
    std::array<QStringList, kInputs> values;
    for (int k = 0; k < n && k < kInputs; ++k) {
        // With n = 2, input B has its current index at 84 and its history from 132 to 171.
        const QString current = answer.mid(kHistoryIndexesAt + kEntryChars * k, kEntryChars);
        const QString history =
            answer.mid(kHistoryIndexesAt + kEntryChars * n + kHistoryValuesChars * k, kHistoryValuesChars);
        // Putting the current index first lines the six pieces up with the rows of kHistoryRows.
        values[k] = mdlFunctions::SplitStringBySize(current + history, kEntryChars);
    }
    EditionProfileEditor* editor = EditorOf(window, err);
    EditionList* list = ListOf(editor, EditionListKind::IndexHistory, err);
    if (!list || !fillHistory(*list, answer.mid(2, 2), values, fields, err)) return false;
    const QDateTime date = HexToDate(answer.mid(kHistoryDateAt, 14), &err);
    if (err) return false;
    editor->SetDate(EditionDatePicker::DTPicker2, date);
    return true;
}

// --- Leak events ---

struct LeakSlot
{
    QString input;
    QString leakType;
    QString eventType;
    QString rate;
    QString date;
};

// Splits one entry of 20 characters: flags 2, rate 4, date 14. The rate and date stay raw hex text
// here, as fillLeaks has to test the date before converting it.
LeakSlot leakSlot(const QString& entry)
{
    const QString bits = mdlFunctionsStrings::PadLeft(
        mdlConversionFunctions::ConvertBase(entry.left(2), 16, 2), 8, QStringLiteral("0"));
    // The text starts with the highest bit, so index 0 is bit 7 and index 7 is bit 0. The flag
    // byte 83 is 10000011: input C, leak type 20654, event type 30137.
    const int input = (bits.at(0) == QLatin1Char('1') ? 2 : 0) + (bits.at(1) == QLatin1Char('1') ? 1 : 0);
    return {kReadersLetters.at(input),
            mdlResources::GetResString(bits.at(6) == QLatin1Char('0') ? kExtremeLeak : kResidualLeak),
            mdlResources::GetResString(bits.at(7) == QLatin1Char('0') ? kDisappear : kOccur), entry.mid(2, 4),
            entry.mid(6, 14)};
}

// Adds one row per used entry and stops at the first date that fails, keeping the rows before it.
bool fillLeaks(EditionList& list, const QString& answer, vb::Err& err)
{
    ResetList(list);
    AddColumns(list, kLeakColumns, int(std::size(kLeakColumns)), kLeakWidthDivisor);
    const QString extreme = mdlResources::GetResString(kExtremeLeak);
    const QString disappear = mdlResources::GetResString(kDisappear);
    for (int k = 0; k < kLeakEntries; ++k) {
        const LeakSlot slot = leakSlot(answer.mid(kLeakEntriesAt + kLeakEntryChars * k, kLeakEntryChars));
        // Must come before DateText, so that an unused entry is skipped and never handed over as a
        // date.
        if (slot.date == kNoDate) continue;
        QString date;
        if (!DateText(slot.date, date, err)) return false;
        // The end of an extreme leak is shown without a rate. Otherwise the rate is plain decimal,
        // not scaled by the input: 012C gives 300.
        const bool noValue = slot.eventType == disappear && slot.leakType == extreme;
        const QString value = noValue ? QString() : mdlConversionFunctions::ConvertBase(slot.rate, 16, 10);
        list.AddRow(slot.input, {slot.leakType, slot.eventType, value, date});
    }
    return true;
}

// The length must match exactly, so fillLeaks can cut all five entries without checking bounds.
// The list is cleared only after that test.
bool readLeaks(clsRivlo& reader, QString& errorText, QObject* window, FrameExchange& exchange, vb::Err& err)
{
    exchange.request = kLeakRequest;
    if (!exchangeFrame(reader, exchange, false, errorText, err)) return false;
    if (!accepted(errorText, exchange.answer, kLeakCode) || exchange.answer.size() != kLeakAnswerChars)
        return false;
    EditionList* list = ListOf(EditorOf(window, err), EditionListKind::LeakEvents, err);
    return list && fillLeaks(*list, exchange.answer, err);
}

} // namespace

// The address check sits inside readDataLog, unlike in the other two readers. It leaves logged and
// err unset, so such a call returns without a log entry or a report.
bool GetDataLog(clsRivlo& reader, const std::shared_ptr<colFields>& fields, QString& errorText,
                QObject* window)
{
    vb::Err err;
    FrameExchange exchange;
    bool logged = false;
    const bool read = readDataLog(reader, fields, errorText, window, exchange, logged, err);
    // Logged before ReportTrapped receives errorText, so the log shows the text the modem left.
    if (logged) logExchange(window, QStringLiteral("GetDataLog"), exchange, errorText);
    if (err) return ReportTrapped(err, kReadersModule, QStringLiteral("GetDataLog"), errorText);
    return read;
}

// Once the address is valid every outcome is logged, including a failed modem call, whose answer
// is then empty.
bool GetExtendedIndex(clsRivlo& reader, const std::shared_ptr<colFields>& fields, QString& errorText,
                      QObject* window)
{
    if (!validAddress(reader)) return false;
    vb::Err err;
    FrameExchange exchange;
    const bool read = readHistory(reader, fields, errorText, window, exchange, err);
    // The request is logged as sent, whatever came back.
    exchange.request = kHistoryRequest;
    logExchange(window, QStringLiteral("GetExtendedIndex"), exchange, errorText);
    if (err) return ReportTrapped(err, kReadersModule, QStringLiteral("GetExtendedIndex"), errorText);
    return read;
}

// Needs no fields, because leak rates are shown as received. Logging and error reporting follow
// the same order as in GetExtendedIndex.
bool GetLeakEvents(clsRivlo& reader, const std::shared_ptr<colFields>&, QString& errorText, QObject* window)
{
    if (!validAddress(reader)) return false;
    vb::Err err;
    FrameExchange exchange;
    const bool read = readLeaks(reader, errorText, window, exchange, err);
    exchange.request = kLeakRequest;
    logExchange(window, QStringLiteral("GetLeakEvents"), exchange, errorText);
    if (err) return ReportTrapped(err, kReadersModule, QStringLiteral("GetLeakEvents"), errorText);
    return read;
}

} // namespace mdlKEPL
