// frmModuleFinal: the meter rows. Row i stands for the input letter i counted from A: rows 0 to 3
// are the inputs A to D, rows 4 to 7 the outputs E to H in the same four places. The module has
// the rows its family's MAXMATERIELS gives; a data logger shows its outputs on a fifth tab.
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/MaterielWriters.h"
#include "database/clsDBOperator.h"
#include "dialogs/frmModuleFinal.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsStatutMateriel.h"
#include "model/clsTournee.h"
#include "model/colMateriels.h"
#include "model/colStatutsMateriel.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlKEPL.h"
#include "network/PropertyWindow.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/TabStrip.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kWindow = QStringLiteral("frmModuleFinal");
const QString kOutputsKey = QStringLiteral("fraMaterielsOutputs");

constexpr qint32 kTextOutputs = 12077;
constexpr qint32 kTextInputs = 12078;
constexpr qint32 kTextOutputsToolTip = 20507;
constexpr qint32 kTextUsePulseProfile = 30228;
constexpr qint32 kTextMoreThanTwo = 30229;
constexpr qint32 kTextEncoderTwoDevices = 30006;
constexpr qint32 kTextReferenceExists = 20927;
constexpr qint32 kTextOfMeter = 41301;

// The control arrays hold eight rows, shown four at a time, so an input row and its output partner
// lie kRowsAPage apart. The tab numbers count from 1; AddOutputsTab takes 1 off where the tab
// strip wants a position from 0.
constexpr int kRows = 8;
constexpr int kRowsAPage = 4;
constexpr int kOutputsTab = 5;
constexpr int kInputsTab = 4;

// strProfile is compared with these exact strings, and they decide which encoder unit UpdateMeters
// gives a KEPL meter that has none.
const QString kPulseProfile = QStringLiteral("01");
const QString kEncoderProfile = QStringLiteral("02");

// Encoder units and the energy type a new pulse meter's meters get.
constexpr qint32 kKeplPulseUnit = 1000;
constexpr qint32 kKeplEncoderUnit = 4;
constexpr qint32 kPulseUnit = 2003;
constexpr qint16 kEnergyType = 1;

// Row 0 gives "A" and row 7 gives "H". The range is not checked, so a caller passes 0 to 7.
QString letterOf(int row)
{
    return QString(QChar(char16_t('A' + row)));
}

// The inverse of letterOf, in either case: "c" gives 67 - 65 = 2. Empty or longer text gives -1,
// and another single character can land outside 0 to 7 ("1" gives -16), so the caller checks the
// range before using the row.
int rowOf(const QString& letter)
{
    return letter.size() == 1 ? letter.at(0).toUpper().unicode() - 'A' : -1;
}

// MAXMATERIELS of the family: a whole number 1 to 8. A family without it, or with another value,
// is error 91 or 13 (a value above 8 is error 9: no such row).
bool maxMateriels(const std::shared_ptr<clsFamilleModFinaux>& family, qint32& rows, vb::Err& err)
{
    // A missing family, a missing parameter list and an unknown code all end as a null parameter,
    // so one test below covers the three.
    const auto parameter = family && family->colParams
                               ? family->colParams->GetParamFromCode(QStringLiteral("MAXMATERIELS"))
                               : nullptr;
    QVariant value;
    if (!parameter) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    if (!parameter->vrtParamValue(value, &err) || !vb::CLng(value, rows, &err)) return false;
    // 8 passes and 9 is refused: the callers index the eight-row control arrays up to this number.
    if (rows <= kRows) return true;
    err.raise(vb::errSubscript);
    return false;
}

QString crlfText(qint32 textId)
{
    return mdlResources::GetResString(textId, {QStringLiteral("%CRLF%")}, {QStringLiteral("\r\n")});
}

} // namespace

// --- Rows at opening ---

bool frmModuleFinal::InitMaterialValues(colErreurs& errors)
{
    const auto statuses = mdlFunctions::StatutsMateriel();
    // The clock is read once, so all rows start with the same pairing date even if the second
    // turns during the loop.
    const QString now = vb::FormatGeneralDate(platform::clock().Now());
    for (int i = 0; i < kRows; ++i) {
        QComboBox* status = cbxStatus.at(i);
        status->clear();
        if (statuses)
            for (const auto& item : statuses->NewEnum()) {
                // The status with id k sits at position k - 1 of the list.
                if (!item || item->Identifiant - 1 != status->count()) {
                    // The ids must run 1, 2, 3 without a gap, because the row's status is later
                    // selected as id - 1 and read back as position + 1. With ids 1, 2, 4 the third
                    // item gives 3 against a count of 2, and the set-up stops here.
                    errors.AddRuntime(vb::makeErr(vb::errInvalidCall), kWindow,
                                      QStringLiteral("InitMaterialValues"));
                    return false;
                }
                status->addItem(item->Libelle);
            }
        status->setCurrentIndex(0);
        cbxAppaire.at(i)->setCurrentIndex(0);
        txtDateAppairage.at(i)->setText(mdlLanguageForms::DateText(now));
        txtReference.at(i)->clear();
        txtLibelle.at(i)->clear();
        txtOrder.at(i)->clear();
    }
    return true;
}

void frmModuleFinal::ShowMeterButtons()
{
    const auto meters = ModuleFinal ? ModuleFinal->Materiels : nullptr;
    for (int i = 0; i < kRows; ++i) {
        fraMateriel.at(i)->setTitle(mdlResources::GetResString(sharedtexts::kDevice) + QLatin1Char(' ') +
                                    letterOf(i));
        // A row can be removed only when the module holds a meter under its letter; a reference
        // merely typed into the row does not enable the button.
        btnMateriel.at(i)->setEnabled(meters && meters->Item(letterOf(i)));
    }
}

void frmModuleFinal::AddOutputsTab()
{
    // The count keeps a second call from adding the tab again: with four tabs the fifth is added,
    // with five only the tooltip and the captions are set anew.
    if (tabChoice->TabCount() < kOutputsTab)
        tabChoice->AddTab(kOutputsTab, kOutputsKey, mdlResources::GetResString(kTextOutputs));
    tabChoice->setTabToolTip(kOutputsTab - 1, mdlResources::GetResString(kTextOutputsToolTip));
    tabChoice->setTabText(kInputsTab - 1, mdlResources::GetResString(kTextInputs));
}

// Fills the rows from the module's meters. The status lists must have been filled by
// InitMaterialValues before, since a status beyond the list's count is refused. ModuleFinal must
// be set whenever a family is passed. False means the loading stopped, with the rows before the
// failing meter already filled.
bool frmModuleFinal::DisplayRowEquipement(const std::shared_ptr<clsFamilleModFinaux>& family,
                                          colErreurs& errors)
{
    const QString procedure = QStringLiteral("DisplayRowEquipement");
    if (!family) return true;
    if (mdlAdressRadioFunctions::isDatrix(ModuleFinal->strAdresseRadio())) AddOutputsTab();
    qint32 rows = 0;
    vb::Err err;
    if (!maxMateriels(family, rows, err)) {
        errors.AddRuntime(err, kWindow, procedure);
        return false;
    }
    // All eight frames are set, not just the first ones, so rows left visible by an earlier family
    // disappear: with 2 rows, A and B show and C to H are hidden.
    for (int i = 0; i < kRows; ++i)
        fraMateriel.at(i)->setVisible(i < rows);
    const auto meters = ModuleFinal->Materiels;
    if (!meters) return true;
    int position = 0;
    for (const auto& meter : meters->NewEnum()) {
        ++position;
        // A meter without a letter takes the row of its place in the list: the third one goes to
        // row 2, input C. The count includes the meters that do have a letter.
        const int row = meter->Index.isEmpty() ? position - 1 : rowOf(meter->Index);
        // The row is tested first, because the status test reads the list of that very row. A
        // status id is valid from 1 to the number of entries, which keeps the selection at id - 1
        // within the list.
        if (row < 0 || row >= kRows || !meter->Statut || meter->Statut->Identifiant < 1 ||
            meter->Statut->Identifiant > cbxStatus.at(row)->count()) {
            // The meter is named: the user finds it by its reference and its input.
            vb::Err err = vb::makeErr(vb::errSubscript);
            err.description +=
                QLatin1Char(' ') + mdlResources::GetResString(kTextOfMeter)
                                       .replace(QStringLiteral("%reference%"), meter->Reference)
                                       .replace(QStringLiteral("%index%"), meter->Index);
            errors.AddRuntime(err, kWindow, procedure);
            return false;
        }
        txtReference.at(row)->setText(meter->Reference);
        txtLibelle.at(row)->setText(meter->Libelle);
        cbxStatus.at(row)->setCurrentIndex(meter->Statut->Identifiant - 1);
        // Entry 0 stands for paired and entry 1 for not paired; UpdateMeters reads the list back
        // the same way.
        cbxAppaire.at(row)->setCurrentIndex(meter->Appaire ? 0 : 1);
        txtDateAppairage.at(row)->setText(mdlLanguageForms::DateText(meter->Date_Appairage));
        txtOrder.at(row)->setText(QString::number(meter->intOrderNumber));
        // The order number is for display only: UpdateMeters does not copy it back into the meter.
        txtOrder.at(row)->setEnabled(false);
    }
    return true;
}

// --- The devices page ---

void frmModuleFinal::ShowInputs()
{
    ShowMeterRows(false, QStringLiteral("ShowInputs"));
}

void frmModuleFinal::ShowOutputs()
{
    ShowMeterRows(true, QStringLiteral("ShowOutputs"));
}

void frmModuleFinal::ShowMeterRows(bool outputs, const QString& procedure)
{
    for (QGroupBox* frame : {fraInfoEquipement, fraAdresseEquipement, fraFlowMeterValues})
        frame->setVisible(false);
    fraMateriels->setVisible(true);
    // A module that has no family yet gets one looked up from the address on display. Without an
    // address there is nothing to look up, and the rows stay as they are.
    auto family = ModuleFinal ? ModuleFinal->FamilleHardware : nullptr;
    if (!family) {
        const QString address = lblAdresseRadioHexaValue->text();
        if (address.isEmpty()) return;
        family = mdlFunctions::getModuleFamilleHardware(address);
    }
    qint32 rows = 0;
    vb::Err err;
    if (!maxMateriels(family, rows, err)) {
        colErreurs errors;
        errors.AddRuntime(err, kWindow, procedure);
        propertywindow::ShowErrors(errors);
        return;
    }
    // One pass switches an input row and its output partner in opposite directions, so the two
    // pages never show together. The bound is the smaller of the family's rows and four: 2 rows
    // switch A with E and B with F, 8 rows switch all four pairs.
    for (int i = 0; i <= std::min(rows - 1, kRowsAPage - 1); ++i) {
        fraMateriel.at(i)->setVisible(!outputs);
        fraMateriel.at(i + kRowsAPage)->setVisible(outputs);
    }
}

// --- Remove ---

// The meter leaves the database at once, without a question; Cancel does not bring it back.
void frmModuleFinal::btnMateriel_Click(int index)
{
    if (!ModuleFinal || !ModuleFinal->Materiels) return;
    colErreurs errors;
    const QString letter = letterOf(index);
    const auto meter = ModuleFinal->Materiels->Item(letter);
    // The database goes first: if the delete fails, the meter stays in the collection and its row
    // keeps its entries, so window and database still agree.
    if (!mdlDatabaseFunctions::MaterielDelete(ModuleFinal->lngEquipementId, meter.get(), errors)) {
        propertywindow::ShowErrors(errors);
        return;
    }
    ModuleFinal->Materiels->Remove(letter);
    txtReference.at(index)->clear();
    txtLibelle.at(index)->clear();
    txtDateAppairage.at(index)->clear();
    cbxStatus.at(index)->setCurrentIndex(0);
    cbxAppaire.at(index)->setCurrentIndex(0);
    btnMateriel.at(index)->setEnabled(false);
    // The removed meter may have been the one with the valve, so while other meters remain, they
    // decide anew which rows are enabled.
    if (!ConsiderElectrovannePresence(ModuleFinal, errors)) propertywindow::ShowErrors(errors);
}

// --- Valves ---

bool frmModuleFinal::ConsiderElectrovannePresence(const std::shared_ptr<clsModuleFinal>& module, colErreurs&)
{
    if (!module || !module->Materiels || module->Materiels->Count() == 0) return true;
    QString valve;
    for (const auto& meter : module->Materiels->NewEnum())
        if (meter && (!meter->strElectrovanneEau.isEmpty() || !meter->strElectrovanneGaz.isEmpty())) {
            // The first meter with a water or gas valve decides and the search ends. The letter is
            // put in capitals because letterOf gives capitals: an index "b" must still match row
            // 1.
            valve = meter->Index.toUpper();
            break;
        }
    // A meter with a valve leaves only its own row to edit or remove.
    for (int i = 0; i < kRows; ++i)
        fraMateriel.at(i)->setEnabled(valve.isEmpty() || letterOf(i) == valve);
    return true;
}

// --- The checks of OK ---

bool frmModuleFinal::LessThanOneMaterialChoosed() const
{
    // True only when all the reference boxes are empty, including those on the page not in view.
    // The text is not trimmed, so a single space counts as an entry.
    for (const QLineEdit* box : txtReference)
        if (!box->text().isEmpty()) return false;
    return true;
}

// Settles the profile of a KEPL module and checks that the filled rows fit it; other addresses
// pass at once. It has to run before UpdateMeters, which picks the encoder unit by the profile.
// False means the user declined or the entries do not fit.
bool frmModuleFinal::TestKEPLMateriels()
{
    if (!mdlKEPL::isKEPL(lblAdresseRadioHexaValue->text())) return true;
    clsModuleFinal& module = *ModuleFinal;
    // Remembers whether the profile was chosen in this call. Only then may a third meter still
    // change it; a profile the module already had is not up for discussion.
    bool asked = false;
    const auto yes = [](qint32 textId) {
        return platform::prompts().MsgBox(crlfText(textId), platform::vbYesNo | platform::vbQuestion,
                                          mdlResources::GetResString(sharedtexts::kConfirmation)) ==
               platform::vbYes;
    };
    // The profile is set on the module at once, whatever OK does afterwards.
    if (module.strProfile.trimmed().isEmpty()) {
        module.strProfile = yes(kTextUsePulseProfile) ? kPulseProfile : kEncoderProfile;
        asked = true;
    }
    // Anything but the pulse profile goes on to the check of inputs C and D, not just the encoder
    // profile.
    if (module.strProfile == kPulseProfile) return true;
    // An encoder profile takes two meters, on inputs A and B.
    for (int row : {2, 3}) {
        if (txtReference.at(row)->text().isEmpty()) continue;
        if (!asked) {
            platform::prompts().MsgBox(mdlResources::GetResString(kTextEncoderTwoDevices),
                                       platform::vbExclamation, mdlMain::GetAppTitle());
            return false;
        }
        if (!yes(kTextMoreThanTwo)) return false;
        // More than two meters do not go with the encoder profile, so the choice made a moment ago
        // gives way to the pulse profile.
        module.strProfile = kPulseProfile;
    }
    return true;
}

// Looks for a reference entered twice in the window, ignoring case and outer spaces: " ab1" in row
// A and "AB1" in row C give false. Each row is compared only with those after it, so no row meets
// itself, and empty rows are skipped. The database is not asked here; UpdateMeters does that.
bool frmModuleFinal::CheckMaterialRefference() const
{
    for (int i = 0; i < kRows; ++i) {
        const QString reference = txtReference.at(i)->text().trimmed();
        if (reference.isEmpty()) continue;
        for (int j = i + 1; j < kRows; ++j)
            if (reference.compare(txtReference.at(j)->text().trimmed(), Qt::CaseInsensitive) == 0)
                return false;
    }
    return true;
}

// --- The copy ---

bool frmModuleFinal::UpdateMeters(colErreurs& errors)
{
    const QString procedure = QStringLiteral("UpdateClassValues");
    clsModuleFinal& module = *ModuleFinal;
    qint32 rows = 0;
    vb::Err err;
    if (!module.FamilleHardware) return true;
    if (!maxMateriels(module.FamilleHardware, rows, err)) {
        errors.AddRuntime(err, kWindow, procedure);
        return false;
    }
    const auto statuses = mdlFunctions::StatutsMateriel();
    const QString address = module.strAdresseRadio();
    // Rows are copied one after the other straight into the module's meters. When row C is
    // refused, A and B already carry their new values. Rows beyond the family's number are not
    // read.
    for (int i = 0; i < rows; ++i) {
        const QString letter = letterOf(i);
        const QString typed = txtReference.at(i)->text();
        std::shared_ptr<clsMateriel> meter = module.Materiels ? module.Materiels->Item(letter) : nullptr;
        if (typed.isEmpty()) {
            // The store removes a meter without reference.
            if (meter) meter->Reference.clear();
            continue;
        }
        if (!module.Materiels) module.Materiels = std::make_shared<colMateriels>();
        // The list holds True then False, in the language.
        const bool paired = cbxAppaire.at(i)->currentIndex() == 0;
        // Only a new meter takes the pairing date from its box; for an existing meter the date is
        // left alone. The letter must be set before AddElement, as the other methods look a meter
        // up by it.
        if (!meter) {
            meter = std::make_shared<clsMateriel>();
            meter->Index = letter;
            meter->Statut = statuses ? statuses->ItemAt(1) : nullptr;
            meter->Appaire = paired;
            meter->Date_Appairage = mdlLanguageForms::SystemDateText(txtDateAppairage.at(i)->text());
            if (!module.Materiels->AddElement(meter, &err)) {
                errors.AddRuntime(err, kWindow, procedure);
                return false;
            }
        }
        // A reference that changes must be free in the whole database; an unchanged one is not counted.
        if (typed != meter->Reference) {
            clsDBOperator counter;
            const qint32 count = counter.Count(typed, QStringLiteral("MATERIELS"), QStringLiteral("MTS_REF"));
            // A negative count is a failed query, kept apart from 0 so that it does not pass for a
            // free reference.
            if (count < 0) return false;
            if (count > 0) {
                errors.Add(
                    kTextReferenceExists,
                    mdlResources::GetResString(kTextReferenceExists, {QStringLiteral("%param%")}, {typed}),
                    kWindow, procedure, NowText());
                return false;
            }
            meter->Reference = typed;
        }
        meter->Libelle = txtLibelle.at(i)->text();
        meter->Appaire = paired;
        // The list counts from 0 and ItemAt from 1: the first entry, position 0, is ItemAt(1).
        meter->Statut = statuses ? statuses->ItemAt(cbxStatus.at(i)->currentIndex() + 1) : nullptr;
        meter->lngTypeEnergie = kEnergyType;
        // Without a round on the module, the meter keeps the round it has.
        if (module.Tournee) meter->TourneeID = module.Tournee->lngTrnId;
        if (mdlKEPL::isRivlo(address)) {
            // Only zeros are replaced, here and for the unit, so values set earlier survive
            // another OK.
            if (meter->PoidsImpulsion == 0) meter->PoidsImpulsion = 1.0;
            if (meter->lngEncoderUnitID == 0) {
                // The first match decides: an address that is not KEPL gets 2003, KEPL with
                // profile 01 gets 1000, and with profile 02 gets 4. Any other profile leaves the
                // unit at 0.
                if (!mdlKEPL::isKEPL(address))
                    meter->lngEncoderUnitID = kPulseUnit;
                else if (module.strProfile == kPulseProfile)
                    meter->lngEncoderUnitID = kKeplPulseUnit;
                else if (module.strProfile == kEncoderProfile)
                    meter->lngEncoderUnitID = kKeplEncoderUnit;
            }
        }
    }
    return true;
}
