// The NBX2 editor's pulse weights: a coefficient from the pulse-weight value list and a unit per
// input, coded into the mantissa and power-of-ten code the module holds, which the boxes bound to
// the module's fields show and the write sends.
#include "profiles/frmRZQProfileNBX2.h"

#include "core/SharedTexts.h"
#include "core/mdlMain.h"
#include "core/mdlPulseWeight.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "profiles/ProfileLists.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace profiles {

namespace {

constexpr int kLitre = 3;
constexpr qint32 kEncoderUnitBase = 2000;

} // namespace

void frmRZQProfileNBX2::FillPulseWeightValues()
{
    const QStringList items = PulseWeightTexts();
    for (QComboBox* list : std::as_const(cmbCoefPulse)) {
        // A refill is no user's choice: the coding of a chosen weight must not run for it.
        const QSignalBlocker refill(list);
        FillList(list, items);
    }
}

void frmRZQProfileNBX2::ShowPulseWeightSettings()
{
    const std::shared_ptr<clsModuleFinal> module = RivloModule()->ModuleFinal();
    if (!module || !module->Materiels) return;
    for (int i = 0; i < 4; ++i) {
        SelectNumberEntry(cmbCoefPulse.at(i), 1);
        SelectDataEntry(cbxUnitPulse.at(i), kLitre);
        const auto meter = module->Materiels->Item(QString(QChar(char16_t(u'A' + i))));
        if (!meter) continue;
        SelectDataEntry(cbxUnitPulse.at(i), meter->lngEncoderUnitID - kEncoderUnitBase);
        SelectNumberEntry(cmbCoefPulse.at(i), meter->PoidsImpulsion);
    }
}

void frmRZQProfileNBX2::CodePulseWeight(int input)
{
    QComboBox* coefficient = cmbCoefPulse.at(input);
    QComboBox* unit = cbxUnitPulse.at(input);
    if (coefficient->currentIndex() < 0 || unit->currentIndex() < 0) return;
    qint16 mantissa = 0;
    qint16 code = qint16(unit->currentData().toInt());
    if (mdlPulseWeight::PulseWeightCorrectionNBX2(coefficient->currentText(), mantissa, code)) {
        txtCoefPulse.at(input)->setText(QString::number(mantissa));
        txtUnitPulse.at(input)->setText(QString::number(code));
        return;
    }
    platform::prompts().MsgBox(Text(sharedtexts::kPulseWeightNotWritable), platform::vbOKOnly,
                               mdlMain::GetAppTitle());
    txtCoefPulse.at(input)->setText(QStringLiteral("1"));
    txtUnitPulse.at(input)->setText(QString::number(kLitre));
}

bool frmRZQProfileNBX2::SelectedUnitPulse(int position, qint32& unitCode, vb::Err* err)
{
    if (position < 0 || position >= cbxUnitPulse.size() || cbxUnitPulse.at(position)->currentIndex() < 0) {
        if (err) err->raise(vb::errInvalidPropertyValue);
        return false;
    }
    unitCode = cbxUnitPulse.at(position)->currentData().toInt();
    return true;
}

bool frmRZQProfileNBX2::SelectedCoefPulse(int position, QString& text, vb::Err* err)
{
    if (position < 0 || position >= cmbCoefPulse.size()) {
        if (err) err->raise(vb::errInvalidPropertyValue);
        return false;
    }
    text = cmbCoefPulse.at(position)->currentText();
    return true;
}

} // namespace profiles
