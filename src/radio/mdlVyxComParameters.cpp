/*
 * Sends a gateway its call parameters and reads them back as display text, through two drivers:
 * gLorvane() carries the communication mode and the module count, the cell driver the numbers and
 * the PIN. Both public operations turn a null gateway into a run-time error, then hand over to a
 * step function with two outcomes. Its return value is false for a run-time error held in err and
 * ends the work, while a refused exchange may lower result and lets the next step run. A write
 * without run-time error stores the record even when an exchange was refused.
 */
#include "radio/mdlVyxComParameters.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "database/ConcentrateurWriters.h"
#include "drivers/Teloma.h"
#include "model/ProgressDisplay.h"
#include "model/clsConcentrateur.h"
#include "platform/Clock.h"
#include "platform/Vb.h"
#include "radio/DriverFailureText.h"
#include "radio/RadioTexts.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxComGPRS.h"
#include "radio/mdlVyxComShared.h"

#include <QCoreApplication>

namespace mdlVyxCom {

namespace {

using shared::kCrLf;
using shared::ShowInformation;

const QString kParametersSection = QStringLiteral("Settings");
const QString kDefaultPinName = QStringLiteral("TelomaDefaultPIN");
const QString kServiceNumberName = QStringLiteral("TelomaServiceNumber");
const QString kDefaultPin = QStringLiteral("3947");

// Eight "40" pairs and "00": the gateway driver's block, sent unchanged on every write.
const QString kFixedText = QStringLiteral("404040404040404000");
const QString kParametersMask = QStringLiteral("****");

// The read rejects a shorter list than this, and the write takes its fields from
// authorizedNumbers, so the two must change together.
constexpr qint32 kAuthorizedNumbers = 8;
constexpr qint32 kPinDigits = 4;
constexpr qint32 kWriteSteps = 13; // 2 here and 11 of the GPRS write
constexpr qint32 kReadSteps = 7;   // 2 here and 3 of the GPRS read
// Number under which a refused parameter exchange enters the errors list; run-time errors go
// through AddRuntime instead.
constexpr qint32 kParametersDriverFailure = 666;

constexpr qint32 kTextFirmware = 12017;
constexpr qint32 kTextMode = 20911;
constexpr qint32 kTextCallNumber = 8000;
constexpr qint32 kTextPin = 8001;
constexpr qint32 kTextAuthorized = 8002;
constexpr qint32 kTextModuleCount = 20887;
constexpr qint32 kTextWrite = 20853;
constexpr qint32 kTextRead = 20854;

const QString kWriteName = QStringLiteral("WriteParameters");
const QString kReadName = QStringLiteral("ReadParameters");

// Fills %Mode% in a shared text, so one resource serves both the SMS and the GPRS stage.
QString withMode(qint32 text, const char* mode)
{
    return mdlResources::GetResString(text, {QStringLiteral("%Mode%")}, {QString::fromLatin1(mode)});
}

// Tells the user of a failure without adding it to the errors list. A caller for which the step
// counts must lower result itself.
void showFailure(qint32 caption, const QString& error)
{
    ShowInformation(mdlResources::GetResString(caption) + kCrLf + radio::ShownDriverFailure(error));
}

// Position alone tells the eight numbers apart in the sent string, so this order must stay and an
// empty number must keep its place.
QStringList authorizedNumbers(const clsConcentrateur& c)
{
    return {c.strNumeroTel1, c.strNumeroTel2, c.strNumeroTel3, c.strNumeroTel4,
            c.strNumeroTel5, c.strNumeroTel6, c.strNumeroTel7, c.strNumeroTel8};
}

// A number the gateway gives back without digits shows as nothing.
QString shownNumber(const QString& number)
{
    // With digits behind it the prefix stays visible: "91,4412" is shown as it is, "91," as an
    // empty value.
    return number == QLatin1String("81,") || number == QLatin1String("91,") ? QString() : number;
}

// The service number's digits behind the international prefix.
QString serviceNumberFrame()
{
    // Keeps the ASCII digits alone, so "+44 12" gives "91,4412". The setting is taken as
    // international whether or not it starts with "+".
    QString digits;
    for (const QChar c : ServiceNumber())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return QStringLiteral("91,") + digits;
}

// Steps 2 to 5 of the write; false on a run-time error (err set), result the exchanges' outcome.
bool writeSteps(const std::shared_ptr<clsConcentrateur>& concentrator, ProgressTreatment& progress,
                colErreurs& errors, bool& result, vb::Err& err)
{
    clsConcentrateur& c = *concentrator;
    const QString address = c.strAdresseRadio();
    QString error;
    // A false answer has two meanings, told apart by err: a run-time error ends the write, a
    // refusal lowers result and goes on to the parameters. A blank error text opens no box, but
    // the write still counts as failed.
    if (!gLorvane().SetTelomaMode(address, c.strMode(), error, &err)) {
        if (err) return false;
        if (!error.trimmed().isEmpty()) showFailure(kTextMode, error);
        result = false;
    }
    progress.IncTreatment();

    const QString gsm = FormatPhoneNumber(c.strNumeroGsm);
    // Empty numbers stay as empty fields, so the joined string has seven semicolons whatever is
    // filled in: "+4412" first and the rest empty gives "91,4412;;;;;;;".
    QStringList framed;
    for (const QString& number : authorizedNumbers(c))
        framed.append(FormatPhoneNumber(number));
    QString numbers = framed.join(QLatin1Char(';'));
    // The default goes into the record itself, so the record that WriteParameters later stores
    // carries it. The padded form is for the frame alone.
    if (c.strCodePin.isEmpty()) c.strCodePin = DefaultPinCode();
    const QString pin = mdlFunctionsStrings::PadLeft(c.strCodePin, kPinDigits, QStringLiteral("0"));

    const auto cell = shared::Cell(err);
    if (err) return false;
    bool ok = false;
    error.clear();
    cell->SetParameters(address, gsm, pin, numbers, kFixedText, serviceNumberFrame(), error, ok, &err);
    if (err) return false;
    // Unlike a refused mode, this refusal goes to the errors list and opens no box here. The GPRS
    // step below is still tried.
    if (!ok) {
        errors.Add(kParametersDriverFailure, radio::ShownDriverFailure(error), shared::kModule, kWriteName,
                   NowText());
        result = false;
    }
    progress.IncTreatment();

    // Another mode ends here with true, which means no run-time error; result still tells of a
    // refused mode or parameter exchange.
    if (c.strMode() != QLatin1String("GPRS")) return true;
    // False comes from a gateway without GPRS or from an error, so the else branch looks at err
    // before it shows a message. The write then counts as failed, because the record's mode asks
    // for GPRS sets that were not sent.
    if (IsGPRSSupported(concentrator, error, &err)) {
        progress.ChangeTreatmentName(withMode(kTextWrite, "GPRS"));
        if (!WriteParametersGPRS(concentrator, progress)) result = false;
    } else {
        if (err) return false;
        showFailure(radiotexts::kNoGprs, error);
        result = false;
    }
    return true;
}

// Lines 3 to 14 of the text from what the gateway gave.
QString parameterLines(const QString& gsm, const QString& pin, const QStringList& numbers, vb::Err& err)
{
    // Checked before a line is built, since numbers.at(i) below needs a valid index. Entries
    // beyond the eighth are ignored.
    if (numbers.size() < kAuthorizedNumbers) {
        err.raise(vb::errSubscript);
        return QString();
    }
    QString lines = withMode(radiotexts::kModeParameters, "SMS") + kCrLf + kCrLf;
    lines += mdlResources::GetResString(kTextCallNumber) + shownNumber(gsm) + kCrLf;
    lines += mdlResources::GetResString(kTextPin) + (pin.isEmpty() ? QString() : kParametersMask) + kCrLf;
    for (qint32 i = 0; i < kAuthorizedNumbers; ++i)
        lines += mdlResources::GetResString(kTextAuthorized) + QStringLiteral("%1 : ").arg(i + 1) +
                 shownNumber(numbers.at(i)) + kCrLf;
    return lines;
}

// Steps 2 to 6 of the read; false on a run-time error (err set).
bool readSteps(const std::shared_ptr<clsConcentrateur>& concentrator, QString& text,
               ProgressTreatment& progress, colErreurs& errors, bool& result, vb::Err& err)
{
    clsConcentrateur& c = *concentrator;
    const QString address = c.strAdresseRadio();
    // One error text for every exchange of the read, each one starting it afresh.
    QString error;
    // Asked whatever the record's mode is: the firmware line depends on this exchange's error
    // text, and gprs decides further down whether the GPRS sets are read.
    const bool gprs = IsGPRSSupported(concentrator, error, &err);
    if (err) return false;
    // The test is on the error text, not on gprs, so a gateway that answers but has no GPRS still
    // gets its firmware line. This assigns text where the later steps append, so it must stay
    // first.
    if (error.isEmpty())
        text = mdlResources::GetResString(kTextFirmware) + QStringLiteral(": ") + c.strFirmware + kCrLf;
    else
        showFailure(kTextFirmware, error);
    progress.IncTreatment();

    QString mode;
    error.clear();
    if (gLorvane().GetTelomaMode(address, mode, error, &err))
        text += mdlResources::GetResString(kTextMode) + QStringLiteral(": ") + mode + kCrLf;
    else if (err)
        return false;
    else
        showFailure(kTextMode, error);

    const auto cell = shared::Cell(err);
    if (err) return false;
    QString gsm, pin, fixed, service;
    QStringList numbers;
    bool ok = false;
    error.clear();
    cell->GetParameters(address, gsm, pin, numbers, fixed, service, error, ok, &err);
    if (err) return false;
    // The lines are built apart and appended once err is known to be clear, so a list that is too
    // short adds no partial block.
    if (ok) {
        const QString lines = parameterLines(gsm, pin, numbers, err);
        if (err) return false;
        text += lines;
    } else {
        errors.Add(kParametersDriverFailure, radio::ShownDriverFailure(error), shared::kModule, kReadName,
                   NowText());
        result = false;
    }
    progress.IncTreatment();

    // Support decides here, not the mode: a gateway in SMS mode has its GPRS sets read too if it
    // supports them. A failed GPRS read leaves its text out and does not change result.
    if (gprs) {
        progress.ChangeTreatmentName(withMode(kTextRead, "GPRS"));
        QString gprsText;
        if (ReadParametersGPRS(concentrator, gprsText, progress)) text += kCrLf + kCrLf + gprsText;
    } else if (c.strMode() == QLatin1String("GPRS")) {
        showFailure(radiotexts::kNoGprs, error);
    }

    qint32 count = 0;
    error.clear();
    if (gLorvane().GetTelomaTableCount(address, count, error, &err))
        text += mdlResources::GetResString(kTextModuleCount) + QStringLiteral(": ") + QString::number(count) +
                kCrLf;
    else if (err)
        return false;
    else
        showFailure(kTextModuleCount, error);
    return true;
}

} // namespace

QString DefaultPinCode()
{
    return mdlRegistryFunctions::GetSetting(kDefaultPinName, kParametersSection, kDefaultPin);
}

QString ServiceNumber()
{
    return mdlRegistryFunctions::GetSetting(kServiceNumberName, kParametersSection, QString());
}

QString FormatPhoneNumber(const QString& number)
{
    // The trimmed copy serves the emptiness test alone. "+4412" gives "91,4412" and "0612" gives
    // "81,0612".
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("+")) return QString();
    if (number.startsWith(QLatin1Char('+'))) return QStringLiteral("91,") + number.mid(1);
    return QStringLiteral("81,") + number;
}

bool WriteParameters(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors)
{
    shared::Hourglass hourglass;
    const std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    progress->StartTreatment(withMode(kTextWrite, "SMS"));
    progress->InitPrgBar(kWriteSteps);
    bool result = true;
    vb::Err err;
    // err is tested first in the condition below, so writeSteps, which dereferences the pointer,
    // is not entered for a null gateway.
    if (!concentrator) err.raise(vb::errObjectNotSet);
    if (err || !writeSteps(concentrator, *progress, errors, result, err)) {
        errors.AddRuntime(err, shared::kModule, kWriteName);
        progress->EndTreatment();
        return false;
    }
    // Reached whenever there was no run-time error, even with result false. The mark and the date
    // are set before the update so that it receives them.
    concentrator->blnMisAJour = true;
    concentrator->strDateModification = vb::FormatGeneralDate(platform::clock().Now());
    // The radio's outcome is the result; a row that is not stored leaves its record in the list.
    static_cast<void>(mdlDatabaseFunctions::ConcentrateurUpdate(concentrator, errors));
    progress->EndTreatment();
    if (result) ShowInformation(mdlResources::GetResString(sharedtexts::kCommandExecuted));
    return result;
}

bool ReadParameters(const std::shared_ptr<clsConcentrateur>& concentrator, QString& text, colErreurs& errors)
{
    shared::Hourglass hourglass;
    QCoreApplication::processEvents();
    const std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    progress->StartTreatment(withMode(kTextRead, "SMS"));
    progress->InitPrgBar(kReadSteps);
    bool result = true;
    vb::Err err;
    if (!concentrator) err.raise(vb::errObjectNotSet);
    // A failure can come after some lines were appended, so text may be partly filled when this
    // returns false; the caller must go by the returned value.
    if (err || !readSteps(concentrator, text, *progress, errors, result, err)) {
        errors.AddRuntime(err, shared::kModule, kReadName);
        result = false;
    }
    progress->EndTreatment();
    return result;
}

} // namespace mdlVyxCom
