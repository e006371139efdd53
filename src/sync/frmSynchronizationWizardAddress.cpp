// The temporary-address page: the device's current address, the real address typed in the
// address editor, and Continue, which resumes the run with it.
#include "sync/frmSynchronizationWizard.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/FamilleHardwareRef.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "network/PropertyWindow.h"
#include "platform/PromptService.h"
#include "sync/RepeaterSynchronization.h"

#include <QLabel>

namespace {

constexpr qint32 kKindRepeater = 3;
constexpr qint32 kEnterAddress = 30152;
constexpr qint32 kTemporaryAddressTitle = 30154;
// The repeater models a temporary address may be replaced by.
constexpr qint32 kRealRepeaterTypes[] = {86, 97, 101};

bool isRealRepeaterAddress(const QString& address)
{
    if (address.isEmpty()) return false;
    const qint32 type = mdlFunctions::GetTypeFromRadioAddress(address);
    for (const qint32 allowed : kRealRepeaterTypes)
        if (type == allowed) return true;
    return false;
}

} // namespace

// A temporary address has no decimal form: its decimal labels stay empty without a word, since
// the page shows the address and says it is temporary. Any other failed conversion is shown.
void frmSynchronizationWizard::ShowCurrentAddress(const QString& address)
{
    for (QLabel* label : {lblAdresseRadioHexaValueNew, lblAdresseRadioDeciValueNew, lblAdresseRadioHexaCRCNew,
                          lblAdresseRadioDeciCRCNew, lblAdresseRadioDeciValue, lblAdresseRadioDeciCRC,
                          lblAdresseRadioHexaCRC})
        label->clear();
    const propertywindow::AddressLabels current{lblAdresseRadioHexaValue, lblAdresseRadioDeciValue,
                                                lblAdresseRadioHexaCRC, lblAdresseRadioDeciCRC};
    colErreurs errors, decimalErrors;
    if (!propertywindow::ShowStoredAddress(current, address, errors, decimalErrors)) {
        lblAdresseRadioHexaValue->setText(address);
        core::ShowErrors(errors);
        return;
    }
    if (decimalErrors.Count() == 0) return;
    // The decimal checksum belongs to the decimal form.
    lblAdresseRadioDeciCRC->clear();
    if (mdlFunctions::GetTypeFromRadioAddress(address) != mdlFunctions::kTemporaryAddressTypeCode)
        core::ShowErrors(decimalErrors);
}

void frmSynchronizationWizard::cmdEditAdressRadio_Click()
{
    colErreurs errors;
    QString newAddress;
    bool changed = false;
    if (!propertywindow::AskRadioAddress(this, lblAdresseRadioHexaValueNew->text(), kKindRepeater, newAddress,
                                         changed, errors)) {
        core::ShowErrors(errors);
        return;
    }
    if (!changed) return;
    lblAdresseRadioHexaValueNew->setText(newAddress);
    QString hexaCrc;
    FamilleHardwareRef family;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(newAddress, 1, hexaCrc, errors) ||
        !mdlAdressRadioFunctions::GetFamilleHardware(newAddress, kKindRepeater, family, errors)) {
        core::ShowErrors(errors);
        return;
    }
    const propertywindow::AddressLabels shown{lblAdresseRadioHexaValueNew, lblAdresseRadioDeciValueNew,
                                              lblAdresseRadioHexaCRCNew, lblAdresseRadioDeciCRCNew};
    propertywindow::ShowChecksum(shown, hexaCrc);
    propertywindow::ShowDecimal(shown, newAddress, errors);
    propertywindow::ShowErrors(errors);
}

void frmSynchronizationWizard::cmdTempAddrContinue_Click()
{
    const QString address = lblAdresseRadioHexaValueNew->text().trimmed();
    if (!isRealRepeaterAddress(address)) {
        platform::prompts().MsgBox(mdlResources::GetResString(kEnterAddress), platform::vbOKOnly,
                                   mdlResources::GetResString(kTemporaryAddressTitle));
        return;
    }
    State().strNewAddress = address;
    RepeaterSynchronization::SynchronizeAllRepeaters(*this);
}
