// The SDP initialisation of the PC radio modem (mdlSDP.h): the modem's own record's parameters
// sent to the modem.
#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "drivers/Modari.h"
#include "model/colConcentrateurs.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "radio/DriverFailureText.h"
#include "radio/clsLorvane.h"
#include "sync/mdlSDP.h"

namespace mdlSDP {

namespace {

constexpr qint32 kTextInitialisationFailed = 2145;
// What the modem is told before its own parameters are written.
constexpr qint32 kSDPOptionBeforeParameters = 10;

// Walks the records in list order and returns the first whose radio address isModari accepts; null
// entries are skipped. A missing collection and a list without a match both give null, which the
// caller reports as the same error.
std::shared_ptr<clsConcentrateur> modemRecord()
{
    const std::shared_ptr<colConcentrateurs> concentrators = mdlFunctions::Concentrateurs;
    if (!concentrators) return nullptr;
    for (const auto& concentrator : concentrators->NewEnum())
        if (concentrator && mdlAdressRadioFunctions::isModari(concentrator->strAdresseRadio()))
            return concentrator;
    return nullptr;
}

// Shows the runtime error under this module's and procedure's name and gives back false, so a
// caller can report and leave in one return statement.
bool fail(const vb::Err& err)
{
    colErreurs errors;
    errors.AddRuntime(err, QStringLiteral("mdlSDP"), QStringLiteral("SDPInitialisation"));
    core::ShowErrors(errors);
    return false;
}

} // namespace

bool SDPInitialisation()
{
    const std::shared_ptr<clsConcentrateur> modemConcentrator = modemRecord();
    // The record and the port are both checked before the first call to the modem, so when either
    // is missing the modem is sent nothing.
    if (!modemConcentrator) return fail(vb::makeErr(vb::errObjectNotSet));
    const clsConcentrateur& m = *modemConcentrator;
    const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
    if (!modem) return fail(vb::makeErr(vb::errObjectNotSet));
    modem->SetSDPOption(kSDPOptionBeforeParameters);
    QString error;
    // The initial-search flag travels as the 16-bit True (-1) or False (0).
    const qint16 initialSearch = m.blnSdpInitSearch ? qint16(-1) : qint16(0);
    // A false result does not go through fail: the text left in error is put after the resource
    // text in a message box, and the function returns false just the same.
    if (modem->SetSDPParameters(false, QString(), initialSearch, m.intSdpFMinQoS, m.intSdpFMaxTry,
                                m.intSdpFRssiStep, m.intSdpUMinQoS, m.intSdpUMaxTry, m.intSdpURssiStep,
                                m.intSdpMaxHop, m.intSdpMaxRoutDev, m.intSdpChkAlivePer, m.strSdpClsDevice,
                                error))
        return true;
    platform::prompts().MsgBox(mdlResources::GetResString(kTextInitialisationFailed) +
                                   radio::ShownDriverFailure(error),
                               platform::vbCritical, mdlResources::GetResString(sharedtexts::kError));
    return false;
}

} // namespace mdlSDP
