// The temporary-address page: the device's current address, the real address typed in the
// address editor, and Continue, which resumes the run with it.
#include "sync/frmSynchronizationWizard.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/FamilleHardwareRef.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmUpdateAdressRadio.h"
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
    lblAdresseRadioHexaValue->setText(address);
    colErreurs errors;
    QString decimal, decimalCrc, hexaCrc;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(address, 1, hexaCrc, errors)) {
        core::ShowErrors(errors);
        return;
    }
    lblAdresseRadioHexaCRC->setText(hexaCrc);
    if (mdlFunctions::GetTypeFromRadioAddress(address) == mdlFunctions::kTemporaryAddressTypeCode) return;
    if (!mdlAdressRadioFunctions::ConvertAdressRadio(address, 2, decimal, errors)) {
        core::ShowErrors(errors);
        return;
    }
    lblAdresseRadioDeciValue->setText(decimal);
    if (mdlAdressRadioFunctions::GetCRCAdressRadio(decimal, 2, decimalCrc, errors))
        lblAdresseRadioDeciCRC->setText(decimalCrc);
    else
        core::ShowErrors(errors);
}

void frmSynchronizationWizard::cmdEditAdressRadio_Click()
{
    colErreurs errors;
    frmUpdateAdressRadio editor(this);
    QString address = lblAdresseRadioHexaValueNew->text();
    qint32 kind = kKindRepeater;
    QString newAddress;
    bool changed = false;
    if (!editor.ChangeAdressRadio(address, kind, newAddress, changed, errors)) {
        core::ShowErrors(errors);
        return;
    }
    if (!changed) return;
    lblAdresseRadioHexaValueNew->setText(newAddress);
    QString hexaCrc, decimal;
    if (!mdlAdressRadioFunctions::GetCRCAdressRadio(newAddress, 1, hexaCrc, errors)) {
        core::ShowErrors(errors);
        return;
    }
    FamilleHardwareRef family;
    if (!mdlAdressRadioFunctions::GetFamilleHardware(newAddress, kKindRepeater, family, errors)) {
        core::ShowErrors(errors);
        return;
    }
    lblAdresseRadioHexaCRCNew->setText(hexaCrc);
    lblAdresseRadioDeciCRCNew->setText(mdlConversionFunctions::ConvertBase(hexaCrc, 16, 10));
    if (mdlAdressRadioFunctions::ConvertAdressRadio(newAddress, 2, decimal, errors))
        lblAdresseRadioDeciValueNew->setText(decimal);
    else
        core::ShowErrors(errors);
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
