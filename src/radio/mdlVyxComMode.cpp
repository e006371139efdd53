/*
 * Switches a gateway between SMS and GPRS with one frame and records the new mode once the gateway
 * has confirmed it. ChangeMode picks the target from the mode in the record and, on the way to
 * GPRS, first checks the firmware and the server values. sendMode then makes the exchange, updates
 * and stores the record and tells the user. It returns nothing: a text left in error is the sign
 * of failure, which ChangeMode turns into a list entry.
 */
#include "radio/mdlVyxComMode.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ConcentrateurWriters.h"
#include "drivers/Modari.h"
#include "model/clsConcentrateur.h"
#include "radio/DriverFailureText.h"
#include "radio/MainWindowPort.h"
#include "radio/RadioTexts.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxComGPRS.h"
#include "radio/mdlVyxComShared.h"

namespace mdlVyxCom {

namespace {

constexpr qint32 kTextNoGprsValues = 20510;
constexpr qint32 kModeWrongAnswer = 20944;
constexpr qint32 kModeNumberFailure = 1;
constexpr qint32 kModeTimeout = 16000;

// Both are completed with the target's code: a switch to GPRS sends 6100FF8601 and accepts
// E100FF8601 alone.
const QString kFrame = QStringLiteral("6100FF86");
const QString kAnswer = QStringLiteral("E100FF86");

// A destination: the mode text kept in the record and the code that ends both the frame and its
// answer.
struct Target
{
    const char* mode;
    const char* code;
};
constexpr Target kToGprs = {"GPRS", "01"};
constexpr Target kToSms = {"SMS", "00"};

// Values made of blanks count as missing here, since each is trimmed before the test.
bool hasServiceServer(const clsConcentrateur& c)
{
    for (const QString& value : {c.strAccessPointSS(), c.strIPAddressSS(), c.strIPPortSS(), c.strIDTeloma()})
        if (value.trimmed().isEmpty()) return false;
    return true;
}

// The exchange and what follows a confirmation; error is left set when the mode did not change.
void sendMode(const std::shared_ptr<clsConcentrateur>& concentrator, const Target& target,
              const QString& frame, colErreurs& errors, QString& error)
{
    const QString answer = gLorvane().Port()->RadioExchangeEcho(concentrator->strAdresseRadio(), frame,
                                                                QString(), kModeTimeout, 0, true, error);
    if (!error.isEmpty()) return;
    // The whole answer must match, apart from the case of its letters; the code of the other mode
    // is refused too.
    if (answer.toUpper() != kAnswer + QLatin1String(target.code)) {
        error = mdlResources::GetResString(kModeWrongAnswer, {QStringLiteral("%param%")}, {answer});
        return;
    }
    // The gateway has already switched at this point, so the record follows even if the store
    // below fails. Such a failure leaves error empty, and ChangeMode still returns true.
    concentrator->setStrMode(QString::fromLatin1(target.mode));
    concentrator->blnHasChanged = true;
    if (mdlDatabaseFunctions::ConcentrateurUpdate(concentrator, errors))
        mainWindowPort::InitBtnConcentrateurState(errors);
    shared::ShowInformation(mdlResources::GetResString(sharedtexts::kCommandExecuted));
}

} // namespace

bool ChangeMode(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors)
{
    shared::Hourglass hourglass;
    if (!concentrator) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), shared::kModule, QStringLiteral("ChangeMode"));
        return false;
    }
    bool result = true;
    QString error, frame;
    const QString mode = concentrator->strMode();
    if (mode == QLatin1String("PZ") || mode == QLatin1String("SMS")) {
        vb::Err err;
        // May itself query the gateway, when the record holds no firmware version; error then
        // carries the driver's text if that fails.
        const bool supported = IsGPRSSupported(concentrator, error, &err);
        if (err) {
            errors.AddRuntime(err, shared::kModule, QStringLiteral("ChangeMode"));
            return false;
        }
        if (!supported) {
            // An empty error means the firmware was read and is not suitable: a message, no list
            // entry. Otherwise the failed read falls through to the record at the end.
            if (error.isEmpty()) {
                shared::ShowInformation(mdlResources::GetResString(radiotexts::kNoGprs));
                result = false;
            }
        } else if (!hasServiceServer(*concentrator)) {
            hourglass.Restore();
            shared::ShowInformation(mdlResources::GetResString(kTextNoGprsValues));
            return false;
        } else {
            frame = kFrame + QLatin1String(kToGprs.code);
            sendMode(concentrator, kToGprs, frame, errors, error);
        }
    } else {
        // Reached from any mode other than PZ and SMS, an empty one included, without a check of
        // firmware or server values.
        frame = kFrame + QLatin1String(kToSms.code);
        sendMode(concentrator, kToSms, frame, errors, error);
    }
    if (!error.isEmpty()) {
        // The frame stays empty when the firmware read failed before anything was sent.
        errors.Add(kModeNumberFailure, radio::ShownDriverFailure(error), QStringLiteral("Modari"),
                   QStringLiteral("RadioExchangeEcho(\"") + frame + QStringLiteral("\")"), NowText());
        result = false;
    }
    return result;
}

} // namespace mdlVyxCom
