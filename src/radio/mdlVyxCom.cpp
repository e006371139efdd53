/*
 * Opens and closes the modem's port through the gLorvane holder, and carries the link settings
 * between the registry and the global state of mdlFunctions. Opening follows a fixed order: port
 * search, driver settings, modem registration, then the flag, since the registration can close the
 * port again. The flag is private to this unit and follows these calls, not the port itself.
 */
#include "radio/mdlVyxCom.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlRegistryFunctions.h"
#include "drivers/Modari.h"
#include "drivers/Teloma.h"
#include "model/mdlFunctions.h"
#include "platform/VbError.h"
#include "radio/MainWindowPort.h"
#include "radio/clsLorvane.h"
#include "radio/mdlFunctionsModari.h"

namespace mdlVyxCom {

namespace {

const QString kMdlVyxComModule = QStringLiteral("mdlVyxCom");
const QString kSection = QStringLiteral("Settings");

bool g_comOpen = false;

// Each setting goes to the gateway driver as a new access gives it, set up anew; there is none
// before the port was searched.
bool setUpGatewayLink(qint32 retries, qint32 callInterval, bool log)
{
    std::shared_ptr<Lorvane::Teloma> cell = gLorvane().Cell();
    if (!cell) return false;
    cell->SetNbRetry(retries);
    if (!(cell = gLorvane().Cell())) return false;
    cell->SetCallInterval(callInterval);
    if (!(cell = gLorvane().Cell())) return false;
    cell->SetLog(log);
    return true;
}

// A missing setting is written back with its default, but a text that is no 16-bit number is left
// in the registry: "40000" gives the default at each read and stays stored.
qint16 readNumber(const QString& name, qint16 defaultValue)
{
    const QString defaultText = QString::number(defaultValue);
    const QString text = mdlRegistryFunctions::GetSetting(name, kSection, QString());
    if (text.isEmpty()) {
        mdlRegistryFunctions::SaveSetting(name, defaultText, kSection);
        return defaultValue;
    }
    bool ok = false;
    const qint16 value = text.trimmed().toShort(&ok);
    return ok ? value : defaultValue;
}

QString logText(bool log)
{
    // readNumber gets these back as -1 and 0, and ReadLinkSettings takes a number other than 0 as
    // True.
    return log ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

bool OpenCom(qint32 port, QString& message, qint32 retries, qint32 callInterval, bool log, colErreurs& errors)
{
    mainWindowPort::SetMousePointer(mainWindowPort::vbHourglass);
    bool result = false;
    if (port >= 1) {
        if (gLorvane().InitPort(port, message)) {
            if (!setUpGatewayLink(retries, callInterval, log)) {
                // Reached when the holder gives no gateway driver although the search succeeded;
                // the modem is then not registered and the flag stays as it was.
                errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kMdlVyxComModule,
                                  QStringLiteral("OpenCom"));
                core::ShowErrors(errors);
                // The pointer is put back by hand, so a new early return needs this line too.
                mainWindowPort::SetMousePointer(mainWindowPort::vbDefault);
                return false;
            }
            mdlFunctions::AddOrUpdateModari(true);
            // The registration closes the port of a modem whose address it cannot read: the port
            // is then not open, whatever the search said.
            result = gLorvane().Port()->IsPortOpen();
            // Only ever raised here: a failed attempt does not clear what an earlier opening set.
            if (result) g_comOpen = true;
        }
    }
    mainWindowPort::SetMousePointer(mainWindowPort::vbDefault);
    return result;
}

void CloseCom()
{
    gLorvane().CloseConnections();
    g_comOpen = false;
    mainWindowPort::SetMousePointer(mainWindowPort::vbDefault);
}

bool IsComOpen()
{
    return g_comOpen;
}

void ReadLinkSettings()
{
    mdlFunctions::VyxComCOMPort = readNumber(QStringLiteral("VyxComCOMPort"), 1);
    mdlFunctions::VyxComNbRetry = readNumber(QStringLiteral("VyxComNbRetry"), 4);
    mdlFunctions::VyxComLog = readNumber(QStringLiteral("VyxComLog"), 0) != 0;
    mdlFunctions::VyxComCallInterval = readNumber(QStringLiteral("VyxComCallInterval"), 2000);
}

bool SaveLinkSettings()
{
    bool ok = mdlRegistryFunctions::SaveSetting(QStringLiteral("VyxComCOMPort"),
                                                QString::number(mdlFunctions::VyxComCOMPort()), kSection);
    // The call stands before "&& ok" so that it runs even when an earlier setting failed; turned
    // round, the first failure would skip the settings after it.
    ok = mdlRegistryFunctions::SaveSetting(QStringLiteral("VyxComNbRetry"),
                                           QString::number(mdlFunctions::VyxComNbRetry()), kSection) &&
         ok;
    ok = mdlRegistryFunctions::SaveSetting(QStringLiteral("VyxComLog"), logText(mdlFunctions::VyxComLog()),
                                           kSection) &&
         ok;
    ok = mdlRegistryFunctions::SaveSetting(QStringLiteral("VyxComCallInterval"),
                                           QString::number(mdlFunctions::VyxComCallInterval()), kSection) &&
         ok;
    return ok;
}

void ResetState()
{
    // Unlike CloseCom, this leaves the drivers' connections and the pointer alone.
    g_comOpen = false;
}

} // namespace mdlVyxCom
