/*
 * Reads the end-module table of each selected concentrator by radio and rebuilds that
 * concentrator's network in the database from it. The command holds the radio guard and hands the
 * concentrators one at a time to DownloadConcentratorDB, which finishes both reads before it
 * copies the database and removes the old paths. SaveDWDFrame then parses and registers the
 * records, with one position running through the whole table and one flag ending the loop. The
 * model in memory is reloaded once, after the last concentrator.
 */
#include "dialogs/frmParametersDownload.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/MemoryReload.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsPurges.h"
#include "database/mdlFunctionsDatabase.h"
#include "dialogs/ApplicationEnd.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "mainwindow/frmParameters.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/RadioCommandGuard.h"
#include "radio/mdlVyxCom.h"
#include "radio/mdlVyxComE2Prom.h"

namespace frmParametersDownload {

namespace {

const QString kFrmParametersModule = QStringLiteral("frmParameters");

constexpr qint32 kTextPortClosed = 11001;
constexpr qint32 kTextNoneSelected = 11002;
constexpr qint32 kTextDownloaded = 11003;
constexpr qint32 kTextNotDownloaded = 11004;
constexpr qint32 kTextErrorMessageIs = 11018;
constexpr qint32 kTextParseError = 11023;
constexpr qint32 kTextAtPosition = 11024;
constexpr qint32 kTextBadSignature = 11025;
constexpr qint32 kTextMissingZeros = 11026;
constexpr qint32 kTextTheRepeater = 11048;
constexpr qint32 kTextRepeatedIn = 11049;
constexpr qint32 kTextTooShort = 20928;
constexpr qint32 kTextBadRepeaterCode = 20930;

constexpr qint32 kHourglass = 11;
constexpr qint32 kDefaultPointer = 0;

constexpr qint32 kTableE2Prom = 3;
// Digits 39-42 of the table are its bytes 19 and 20, counted from 0, and 19 is 0x0013. That lets
// the end address be read before the table's length is known.
const QString kEndAddressStart = QStringLiteral("0013");
const QString kTableStart = QStringLiteral("0000");
constexpr qint32 kEndAddressBytes = 2;

const QString kSignature = QStringLiteral("55");
const QString kZeros(32, QLatin1Char('0'));
// Positions count digits from 1 while QString counts from 0, hence the minus 1 in each mid call:
// position 35 is index 34.
constexpr qint32 kCountPosition = 35;
constexpr qint32 kCountDigits = 4;
constexpr qint32 kFirstRecord = 43;
constexpr qint32 kIdentifierDigits = 4;
constexpr qint32 kCodeDigits = 2;
constexpr qint32 kAddressDigits = 12;
// The repeater count sits in the code's two top bits: its first digit divided by 4.
constexpr qint32 kCodeDivisor = 4;
const QStringList kRepeaterCodes = {QStringLiteral("00"), QStringLiteral("40"), QStringLiteral("80"),
                                    QStringLiteral("C0")};

// Only shows the box; the caller still has to return or clear its flag itself.
void stop(const QString& text)
{
    platform::prompts().MsgBox(text, platform::vbCritical, mdlResources::GetResString(sharedtexts::kError));
}

void productMessage(qint32 text)
{
    platform::prompts().MsgBox(mdlResources::GetResString(text), platform::vbInformation,
                               mdlMain::GetProductName());
}

QString databaseName()
{
    return mdlDatabaseFunctions::GetDatabaseName();
}

// The frame must hold one digit more than the field at position takes.
bool holds(const QString& frame, qint32 position, qint32 digits, bool& ok)
{
    // For the identifier at position 43 the field ends at digit 46, yet the frame must have 43 + 4
    // = 47 digits.
    if (frame.size() >= position + digits) return true;
    stop(mdlResources::GetResString(kTextTooShort));
    ok = false;
    return false;
}

} // namespace

bool CheckE2PromFrame(const QString& frame)
{
    // An empty or one-digit frame fails here too, as left then gives back less than two digits.
    if (frame.left(2) != kSignature) {
        stop(mdlResources::GetResString(kTextBadSignature));
        return false;
    }
    if (frame.mid(2, kZeros.size()) != kZeros) {
        stop(mdlResources::GetResString(kTextMissingZeros));
        return false;
    }
    return true;
}

qint32 GetDWDFrameField35(const QString& frame, vb::Err* err)
{
    quint32 count = 0;
    // The field is hexadecimal, so "0010" means 16 records and not 10.
    if (!vb::HexValue(frame.mid(kCountPosition - 1, kCountDigits), count)) {
        if (err) err->raise(vb::errTypeMismatch);
        return 0;
    }
    return qint32(count);
}

// Takes one record and moves position on field by field. A record with two repeaters is 4 + 2 + 12
// + 24 = 42 digits long, so one that starts at 43 leaves position at 85. After a failure position
// stays where parsing stopped and the outputs may be partly filled, so ok must be tested before
// they are used.
void ParseDWDRepeaterPath(const QString& frame, qint32& position, QString& identifier, QString& address,
                          qint32& repeaters, mdlFinalModules2::RouteArray& route, bool& ok)
{
    // Cuts a field and steps over it without any length check; holds must be called first for the
    // same number of digits.
    const auto take = [&](qint32 digits) {
        const QString field = frame.mid(position - 1, digits);
        position += digits;
        return field;
    };
    if (!holds(frame, position, kIdentifierDigits, ok)) return;
    identifier = take(kIdentifierDigits);
    if (!holds(frame, position, kCodeDigits, ok)) return;
    const QString code = frame.mid(position - 1, kCodeDigits);
    // Only these four codes pass, which limits a record to three repeaters. Lower-case "c0" is
    // accepted because the code is compared in upper case.
    if (!kRepeaterCodes.contains(code.toUpper())) {
        stop(mdlResources::GetResString(kTextBadRepeaterCode, {QStringLiteral("%param%")}, {code}));
        ok = false;
        return;
    }
    quint32 firstDigit = 0;
    if (!vb::HexValue(code.left(1), firstDigit)) {
        // Unreachable for a code that passed the check; told as the parser's own failure.
        stop(mdlResources::GetResString(kTextParseError) + frame +
             mdlResources::GetResString(kTextAtPosition) + QString::number(position) +
             mdlResources::GetResString(kTextErrorMessageIs) + vb::errorDescription(vb::errTypeMismatch));
        ok = false;
        return;
    }
    // "C0" has 12 as its first digit and 12 / 4 gives 3 repeaters; "40" gives 4 / 4 = 1, and "00"
    // gives none.
    repeaters = qint32(firstDigit) / kCodeDivisor;
    position += kCodeDigits;
    if (!holds(frame, position, kAddressDigits, ok)) return;
    address = take(kAddressDigits);
    // One element more than there are repeaters, because the loop fills from 1 and leaves element
    // 0 empty.
    route = mdlFinalModules2::RouteArray(repeaters + 1);
    for (qint32 k = 1; k <= repeaters; ++k) {
        if (!holds(frame, position, kAddressDigits, ok)) return;
        const QString repeater = frame.mid(position - 1, kAddressDigits);
        // Elements not yet filled cannot match, since holds has made sure that the repeater has
        // its full 12 digits.
        if (route.contains(repeater)) {
            stop(mdlResources::GetResString(kTextTheRepeater) + repeater +
                 mdlResources::GetResString(kTextRepeatedIn) + address);
            ok = false;
            return;
        }
        route[k] = repeater;
        position += kAddressDigits;
    }
}

void SaveDWDFrame(const QString& frame, const QString& concentratorAddress, frmParameters* frm)
{
    colErreurs errors;
    // Each E2PROM read gave the default pointer back.
    if (frm) frm->setMousePointer(kHourglass);
    bool ok = true;
    if (CheckE2PromFrame(frame)) {
        vb::Err err;
        const qint32 count = GetDWDFrameField35(frame, &err);
        if (err) {
            errors.AddRuntime(err, kFrmParametersModule, QStringLiteral("SaveDWDFrame"));
            mdlFunctions::RestoreDatabase(databaseName());
            return;
        }
        // Kept outside the loop because the records differ in length: the start of one is known
        // only when the one before it has been parsed.
        qint32 position = kFirstRecord;
        // A count of 0 registers nothing and is still reported as downloaded.
        for (qint32 i = 1; i <= count; ++i) {
            QString identifier, address;
            qint32 repeaters = 0;
            mdlFinalModules2::RouteArray route;
            // After a refused registration the next record is still parsed, and the stage ends.
            ParseDWDRepeaterPath(frame, position, identifier, address, repeaters, route, ok);
            if (!ok) break;
            ObjectRef registered;
            ok = mdlFinalModules2::AddEntityToNetwork(address, route, concentratorAddress, registered,
                                                      identifier, ObjectRef(), false);
        }
        // Also catches a refusal of the last record, which has no later pass to notice it.
        if (ok) {
            productMessage(kTextDownloaded);
            return;
        }
    }
    // A wrong header, a malformed record and a refused registration all end here, and the copy
    // brings back the paths removed before this stage.
    productMessage(kTextNotDownloaded);
    mdlFunctions::RestoreDatabase(databaseName());
}

// The order protects the database: both radio reads and the copy must succeed before the old paths
// are removed. A failure up to that point needs no restore, while any later one must put the copy
// back.
void DownloadConcentratorDB(const std::shared_ptr<clsConcentrateur>& concentrator, frmParameters* frm)
{
    colErreurs errors;
    QString start = kEndAddressStart;
    qint32 length = kEndAddressBytes;
    QString endAddress;
    if (!mdlVyxCom::ReadEEPROM(concentrator, kTableE2Prom, start, length, endAddress, errors)) {
        for (const auto& record : errors.NewEnum())
            platform::prompts().MsgBox(record->szDescription(), platform::vbExclamation,
                                       mdlMain::GetAppTitle());
        return;
    }
    quint32 last = 0;
    vb::Err err;
    if (!vb::HexValue(endAddress, last)) err.raise(vb::errTypeMismatch);
    const QString name = err ? QString() : mdlDatabaseFunctions::GetDatabaseName(&err);
    if (err) {
        errors.AddRuntime(err, kFrmParametersModule, QStringLiteral("DownloadConcentratorDB"));
        return;
    }
    start = kTableStart;
    // The end address is that of the last byte, so the length is one more: "00FF" gives 255 + 1 =
    // 256 bytes, which is 512 digits of frame.
    length = qint32(last) + 1;
    QString frame;
    if (!mdlVyxCom::ReadEEPROM(concentrator, kTableE2Prom, start, length, frame, errors)) {
        core::ShowErrors(errors);
        return;
    }
    // The copy shows its own failure.
    if (!mdlFunctions::BackupDatabase(name)) return;
    // First change to the database; from here on a failure has to restore the copy.
    if (!mdlDatabaseFunctions::DeleteAllCheminsReseau(concentrator, errors)) {
        productMessage(kTextNotDownloaded);
        mdlFunctions::RestoreDatabase(name);
        return;
    }
    SaveDWDFrame(frame, concentrator->strAdresseRadio(), frm);
}

} // namespace frmParametersDownload

bool frmParametersConcentrateurs::cmdDownloadBDModulesClick(colErreurs& errors)
{
    using namespace frmParametersDownload;
    mdlFinalModules2::InitAddedEntities();
    // Tested before the guard is taken, so with a closed port nothing is read and the model is not
    // reloaded.
    if (!mdlVyxCom::IsComOpen()) {
        stop(mdlResources::GetResString(kTextPortClosed));
        return false;
    }
    const bool ran = radioCommandGuard::Run([&] {
        colConcentrateurs selection;
        // If the selection cannot be read, the download is skipped but the reload below still
        // takes place.
        if (m_frm &&
            mdlFunctions::FlexGridGetSelectedConcentrateurs(m_frm->msgConcentrateurs, selection, errors)) {
            if (selection.Count() == 0) {
                errors.Add(0, mdlResources::GetResString(kTextNoneSelected), kFrmParametersModule,
                           QStringLiteral("cmdDownloadBDModulesClick"), NowText());
                core::ShowErrors(errors);
            } else {
                SetMousePointer(kHourglass);
                // A failed concentrator does not stop the next one. Each makes its own copy of the
                // database just before its change, so a restore keeps the networks downloaded
                // earlier in the same run.
                for (const auto& concentrator : selection.NewEnum())
                    DownloadConcentratorDB(concentrator, m_frm);
                SetMousePointer(kDefaultPointer);
            }
        }
        // The model is rebuilt from the database whatever was downloaded.
        mdlDatabaseFunctions::OpenDatabaseConnection(errors);
        const QString procedure = QStringLiteral("cmdDownloadBDModulesClick");
        // The reload is tried only on a memory that was cleared. A failure of either step goes to
        // EndAfterFailedReload.
        if (!mdlDatabaseFunctions::ClearMemory(errors, procedure) ||
            !mdlDatabaseFunctions::ReloadMemory(errors, procedure)) {
            dialogs::EndAfterFailedReload(errors, procedure);
        }
        mdlFinalModules2::InitAddedEntities();
        return true;
    });
    // The body always returns true, so this does not tell whether a download succeeded; the
    // messages shown on the way do.
    return ran;
}
