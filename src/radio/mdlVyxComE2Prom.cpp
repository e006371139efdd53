/*
 * Reads and writes a concentrator's E2PROM in pieces no larger than the gateway driver takes, and
 * lays out the data read as lines of text. The public functions check their arguments and turn
 * failures into records; the chunk loops do the exchanges and move the start address on with
 * NextE2PromAddress. Two kinds of failure are kept apart throughout: err holds a run-time error,
 * while error and ok hold what the driver reported. Start, length and data are the caller's own
 * variables and change as the work proceeds.
 */
#include "radio/mdlVyxComE2Prom.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "drivers/Teloma.h"
#include "model/clsConcentrateur.h"
#include "platform/VbError.h"
#include "radio/MainWindowPort.h"
#include "radio/mdlVyxComShared.h"

namespace mdlVyxCom {

namespace {

using shared::kModule;

constexpr qint32 kChunk = Lorvane::Teloma::kMaxChunk;
constexpr qint32 kAddressDigits = 4;

constexpr qint32 kNumberWrongE2Prom = 514;
constexpr qint32 kNumberWrongStart = 515;
constexpr qint32 kNumberWrongLength = 516;
constexpr qint32 kNumberDriverText = 1;
constexpr qint32 kNumberDriverSilent = 666;

constexpr qint32 kTextWrongE2Prom = 20924;
constexpr qint32 kTextWrongStart = 20922;
constexpr qint32 kTextWrongLength = 20921;

// The read's own records carry "ReadEPROM"; only its run-time errors carry its name.
const QString kReadRecords = QStringLiteral("ReadEPROM");
const QString kReadName = QStringLiteral("ReadEEPROM");
const QString kWriteName = QStringLiteral("WriteEEPROM");

void addRecord(colErreurs& errors, qint32 number, const QString& description, const QString& procedure)
{
    errors.Add(number, description, kModule, procedure, NowText());
}

void addCheck(colErreurs& errors, qint32 number, qint32 text, const QString& procedure)
{
    addRecord(errors, number, mdlResources::GetResString(text), procedure);
}

// A failed exchange: the driver's text as record 1, or 666 when it gave none.
void addDriverFailure(colErreurs& errors, const QString& error, const QString& procedure)
{
    if (error.isEmpty())
        addRecord(errors, kNumberDriverSilent, QString(), procedure);
    else
        addRecord(errors, kNumberDriverText, error, procedure);
}

// The exchanges of a read: false at the first that fails (err set when it was a run-time error).
bool readChunks(const QString& address, qint32 e2prom, QString& start, qint32& length, QString& data,
                QString& error, vb::Err& err)
{
    // Rounded up: a length of 2 * kChunk + 1 takes three exchanges, the last for one byte.
    const qint32 calls = length / kChunk + (length % kChunk ? 1 : 0);
    data.clear();
    for (qint32 i = 0; i < calls; ++i) {
        const qint32 count = qMin(length, kChunk);
        // The driver is fetched again for each exchange, and a failure to get it ends the read
        // through err.
        const auto cell = shared::Cell(err);
        if (err) return false;
        QString chunk;
        bool ok = false;
        cell->ReadEEPROM(address, e2prom, start, count, chunk, error, ok, &err);
        if (err) return false;
        // Start and length move on before ok is looked at: after a refused exchange they stand
        // past that chunk, while data holds only the chunks before it.
        start = NextE2PromAddress(start, count, &err);
        if (err) return false;
        length -= count;
        if (!ok) return false;
        data += chunk;
    }
    return true;
}

bool writeChunks(const QString& address, qint32 e2prom, QString& start, QString& data, QString& error,
                 vb::Err& err)
{
    // Two hexadecimal digits make one byte. Empty data gives 0, so the loop sends nothing and the
    // result is true.
    qint32 left = qint32(data.size() / 2);
    while (left > 0) {
        const auto cell = shared::Cell(err);
        if (err) return false;
        bool ok = false;
        if (left <= kChunk) {
            cell->WriteEEPROM(address, e2prom, start, left, data, error, ok, &err);
            // The last piece leaves start and data untouched: both still describe that piece when
            // the function returns.
            left = 0;
        } else {
            cell->WriteEEPROM(address, e2prom, start, kChunk, data.left(2 * kChunk), error, ok, &err);
            // After a run-time error nothing moves on, so start and data still describe the piece
            // that failed.
            if (!err) {
                data.remove(0, 2 * kChunk);
                start = NextE2PromAddress(start, kChunk, &err);
                left -= kChunk;
            }
        }
        if (err || !ok) return false;
    }
    return true;
}

} // namespace

bool ReadEEPROM(const std::shared_ptr<clsConcentrateur>& concentrator, qint32 e2prom, QString& start,
                qint32& length, QString& data, colErreurs& errors)
{
    shared::Hourglass hourglass;
    if (e2prom != 1 && e2prom != 3) {
        addCheck(errors, kNumberWrongE2Prom, kTextWrongE2Prom, kReadRecords);
        return false;
    }
    // A count of 0 too, before any exchange: the read window shows this refusal, not empty lines.
    if (length <= 0) {
        addCheck(errors, kNumberWrongLength, kTextWrongLength, kReadRecords);
        return false;
    }
    // Only the number of characters is tested here; a start that is not hexadecimal is turned down
    // during the read, at the latest by NextE2PromAddress.
    if (start.size() != kAddressDigits) {
        addCheck(errors, kNumberWrongStart, kTextWrongStart, kReadRecords);
        return false;
    }
    vb::Err err;
    if (!concentrator) err.raise(vb::errObjectNotSet);
    QString error;
    if (!err && readChunks(concentrator->strAdresseRadio(), e2prom, start, length, data, error, err))
        return true;
    // A run-time error goes first; without one the read stopped on the driver's refusal, and its
    // text, perhaps empty, makes the record.
    if (err)
        errors.AddRuntime(err, kModule, kReadName);
    else
        addDriverFailure(errors, error, kReadRecords);
    return false;
}

bool WriteEEPROM(const std::shared_ptr<clsConcentrateur>& concentrator, qint32 e2prom, QString& start,
                 QString& data, colErreurs& errors)
{
    if (start.size() != kAddressDigits) {
        addCheck(errors, kNumberWrongStart, kTextWrongStart, kWriteName);
        // The hourglass object is created only below, so this early way out sets the pointer
        // itself.
        mainWindowPort::SetMousePointer(mainWindowPort::vbDefault);
        return false;
    }
    shared::Hourglass hourglass;
    vb::Err err;
    if (!concentrator) err.raise(vb::errObjectNotSet);
    QString error;
    if (!err && writeChunks(concentrator->strAdresseRadio(), e2prom, start, data, error, err)) {
        shared::ShowInformation(mdlResources::GetResString(sharedtexts::kCommandExecuted));
        return true;
    }
    if (err)
        errors.AddRuntime(err, kModule, kWriteName);
    else
        addDriverFailure(errors, error, kWriteName);
    return false;
}

QString NextE2PromAddress(const QString& start, qint32 count, vb::Err* err)
{
    // "00F0" and 32 give "0110". The result is padded to four digits but not cut: "FFF0" and 32
    // give "10010".
    bool ok = !start.isEmpty() && mdlFunctions::IsHexString(start);
    const qint64 address = ok ? start.toLongLong(&ok, 16) : 0;
    if (!ok) {
        // With no err passed, the empty string returned is the only sign of failure.
        if (err) err->raise(vb::errTypeMismatch);
        return QString();
    }
    return QString::number(address + count, 16).toUpper().rightJustified(kAddressDigits, QLatin1Char('0'));
}

QString FormatE2PromDump(const QString& data, qint32 bytesPerLine)
{
    // Counts full lines only: 20 bytes at 8 per line give 2. A line size of 0 or less gives none,
    // and the whole data then goes on one line.
    const qint32 lines = bytesPerLine > 0 ? qint32(data.size() / 2) / bytesPerLine : 0;
    const qint32 width = 2 * qMax(bytesPerLine, 0);
    QString dump;
    for (qint32 line = 0; line < lines; ++line)
        dump += data.mid(line * width, width) + shared::kCrLf;
    // What is left after the full lines follows, 4 bytes in that case; when nothing is left, the
    // dump ends with an empty line.
    return dump + data.mid(lines * width) + shared::kCrLf;
}

} // namespace mdlVyxCom
