// The plain pulse-meter editor's "Pulse weight" page: a coefficient and a unit per input, the
// weight they make in m3, and the module's Value and Unit codes read and written.
#include "profiles/frmRZQProfile.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "core/mdlPulseWeight.h"
#include "drivers/Rivlo.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMateriel.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/colMateriels.h"
#include "model/mdlFunctions.h"
#include "model/mdlPulseWeight.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "profiles/ProfileLists.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace profiles {

namespace {

// The unit list: the position is the item data, the power-of-ten code; input A has the three
// non-metric units as well.
const char* const kUnits[] = {"ml  (10^-6)", "cl  (10^-5)",     "dl  (10^-4)", "L   (10^-3)",
                              "daL (10^-2)", "hL  (10^-1)",     "m³  (10^0)",  "Cubic feet x0.1",
                              "US Gallons",  "Imperial Gallons"};
// The first seven entries of kUnits are powers of ten of a cubic metre, with exponent code - 6:
// code 0 is 10^-6 (ml) and code 6 is 10^0 (m³). A reordered kUnits would change the codes, since
// the position is the item data.
constexpr int kMetricUnits = 7;
constexpr int kLitre = 3;
// The meter's record stores the unit as this base plus the list's code: 2003 - 2000 = 3, which
// selects litres.
constexpr qint32 kEncoderUnitBase = 2000;

// Placeholders such as 'av' are replaced together with their quotes, so the search cannot hit
// other text. The InputC and InputD part is repeated word for word in cmd_SetPulseWeight_Click,
// which removes it for two inputs; change both together.
const QString kTemplate =
    QStringLiteral("<PulseWeight><InputA Value='av' Unit='au' /><InputB Value='bv' "
                   "Unit='bu' /><InputC Value='cv' Unit='cu' /><InputD Value='dv' Unit='du' "
                   "/></PulseWeight>");
const QString kFrmRZQProfilePulseWeightLetters = QStringLiteral("abcd");

int unitCode(const QComboBox* units)
{
    // With no selection currentData() would convert to 0, which is the code of ml, so -1 is
    // returned to keep the two apart.
    return units->currentIndex() < 0 ? -1 : units->currentData().toInt();
}

} // namespace

// Builds one row per input, 480 units apart: tops 600, 1080, 1560 and 2040. The controls are
// appended to the member lists in input order, so a position in those lists is the input number
// the other methods rely on; a second call would append further rows and break that.
void frmRZQProfile::BuildPulseWeight(QWidget* page)
{
    design::Label(page, QStringLiteral("Label1"), design::Id(20630), 1560, 240, 1500, design::kLabelHeight,
                  false);
    design::Label(page, QStringLiteral("Label2"), design::Id(20787), 3240, 240, 1800, design::kLabelHeight,
                  false);
    const int inputs[] = {20555, 20556, 20557, 20558};
    for (int i = 0; i < 4; ++i) {
        const int top = 600 + 480 * i;
        QLabel* input = design::Label(page, QStringLiteral("lblInputs"), design::Id(inputs[i]), 240, top + 30,
                                      1200, design::kLabelHeight, false);
        QComboBox* coefficient = EditableCombo(page, QStringLiteral("cmbCoefPulse"), 1560, top, 1500);
        QComboBox* units = design::Combo(page, QStringLiteral("cbxUnitPulse"), 3240, top, 1800);
        for (int u = 0; u < (i == 0 ? 10 : kMetricUnits); ++u)
            units->addItem(QString::fromUtf8(kUnits[u]), u);
        // Qt selects the first item when a combo box gets its first entry, so the selection is
        // taken away again. This happens before the connect calls below, so it starts no
        // calculation.
        units->setCurrentIndex(-1);
        QLabel* weight = design::Label(page, QStringLiteral("lblPW"), QString(), 5220, top + 30, 2340,
                                       design::kLabelHeight, false);
        // The stored number lets code that is handed just the control find out which input it
        // belongs to.
        for (QWidget* control : {static_cast<QWidget*>(input), static_cast<QWidget*>(coefficient),
                                 static_cast<QWidget*>(units), static_cast<QWidget*>(weight)})
            control->setProperty("Index", i);
        lblInputs.append(input);
        cmbCoefPulse.append(coefficient);
        cbxUnitPulse.append(units);
        lblPW.append(weight);
        connect(units, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, i] { cbxUnitPulse_Validate(i); });
        connect(coefficient, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, i] { cbxUnitPulse_Validate(i); });
        // Text typed into the editable coefficient box does not by itself raise
        // currentIndexChanged. The filter passes the events of both boxes through this object's
        // eventFilter first.
        coefficient->installEventFilter(this);
        units->installEventFilter(this);
    }
    cmd_GetPulseWeight = design::Button(page, QStringLiteral("cmd_GetPulseWeight"), design::Id(20605),
                                        5160 + kPageExtra, 3540, 1140, 375);
    cmd_SetPulseWeight = design::Button(page, QStringLiteral("cmd_SetPulseWeight"), design::Id(20748),
                                        6420 + kPageExtra, 3540, 1140, 375);
    connect(cmd_GetPulseWeight, &QPushButton::clicked, this, &frmRZQProfile::cmd_GetPulseWeight_Click);
    connect(cmd_SetPulseWeight, &QPushButton::clicked, this, &frmRZQProfile::cmd_SetPulseWeight_Click);
}

bool frmRZQProfile::SelectedUnitPulse(int position, qint32& code, vb::Err* err)
{
    // The range tests stand before at(), which must not be given a position outside the list. On
    // failure code keeps its old value, and err may be null when the caller needs just the return
    // value.
    if (position < 0 || position >= cbxUnitPulse.size() || cbxUnitPulse.at(position)->currentIndex() < 0) {
        if (err) err->raise(vb::errInvalidPropertyValue);
        return false;
    }
    code = unitCode(cbxUnitPulse.at(position));
    return true;
}

bool frmRZQProfile::SelectedCoefPulse(int position, QString& text, vb::Err* err)
{
    if (position < 0 || position >= cmbCoefPulse.size()) {
        if (err) err->raise(vb::errInvalidPropertyValue);
        return false;
    }
    // No selection is required, unlike for the unit: the box is editable and typed text counts.
    // The text may therefore be empty although true is returned.
    text = cmbCoefPulse.at(position)->currentText();
    return true;
}

void frmRZQProfile::cbxUnitPulse_Validate(int index)
{
    Trap(QStringLiteral("cbxUnitPulse_Validate"), [this, index](vb::Err& err) {
        const QString text = cmbCoefPulse.at(index)->currentText();
        // A blank coefficient, or one that CDbl refuses below, leaves the label as it was; a
        // failed correction clears it.
        if (text.trimmed().isEmpty()) return;
        double number = 0;
        if (!vb::CDbl(QVariant(text), number, &err)) return;
        qint16 value = 0;
        // Both arguments are in-out for the correction: unit goes in as the selected code, or -1
        // without a selection, and the pair that comes back is what the label is calculated from.
        qint16 unit = qint16(unitCode(cbxUnitPulse.at(index)));
        if (!mdlPulseWeight::PulseWeightCorrectionNBX2(vb::CStr(number), value, unit))
            return lblPW.at(index)->setText(QString());
        lblPW.at(index)->setText(
            QStringLiteral("= ") +
            vb::StrDouble(mdlFunctions::CalculatePulseWeight(quint8(value), quint8(unit), 0)) +
            QStringLiteral(" m³"));
    });
}

void frmRZQProfile::PulseWeightsUpdateInForm()
{
    Trap(QStringLiteral("PulseWeightsUpdateInForm"), [this](vb::Err&) {
        // The order matters: the lists are filled so that entries can be found, the defaults are
        // selected, and then the recorded weights replace them. An input without a recorded meter
        // keeps the default of 1 L.
        FillCoefficientLists();
        SetDefaultPulseWeights();
        ShowPulseWeightSettings();
    });
}

void frmRZQProfile::FillCoefficientLists()
{
    const QStringList items = PulseWeightTexts();
    for (QComboBox* list : cmbCoefPulse)
        FillList(list, items);
}

void frmRZQProfile::SetDefaultPulseWeights()
{
    for (int i = 0; i < 4; ++i) {
        SelectNumberEntry(cmbCoefPulse.at(i), 1);
        SelectDataEntry(cbxUnitPulse.at(i), kLitre);
    }
}

void frmRZQProfile::ShowPulseWeightSettings()
{
    int inputs = 4;
    // An unknown count of -1 also falls under 3 and gives two inputs. The hidden state of the
    // boxes for C and D is later read by cmd_SetPulseWeight_Click to choose the request.
    if (RivloModule()->Profile()->OperationMode()->NbCounters() < 3) {
        inputs = 2;
        for (int i : {2, 3})
            for (QWidget* control :
                 {static_cast<QWidget*>(cmbCoefPulse.at(i)), static_cast<QWidget*>(cbxUnitPulse.at(i)),
                  static_cast<QWidget*>(lblInputs.at(i))})
                control->hide();
    }
    const std::shared_ptr<clsModuleFinal> record = RivloModule()->ModuleFinal();
    for (int i = 0; i < inputs; ++i) {
        // Meters are keyed by letter, so i = 2 asks for "C". A missing record or collection gives
        // null, and the input is skipped.
        const auto meter =
            record && record->Materiels ? record->Materiels->Item(QString(QChar('A' + i))) : nullptr;
        if (!meter) continue;
        SelectDataEntry(cbxUnitPulse.at(i), meter->lngEncoderUnitID - kEncoderUnitBase);
        SelectNumberEntry(cmbCoefPulse.at(i), meter->PoidsImpulsion);
    }
}

void frmRZQProfile::cmd_GetPulseWeight_Click()
{
    Trap(QStringLiteral("cmd_GetPulseWeight_Click"), [this](vb::Err& err) {
        mdlPulseWeight::strPulseMeterCommand = QStringLiteral("GetPulseWeight");
        QString xml;
        // Only the answer of the read asked: the other read's weights are not this module's inputs.
        const bool four = RivloModule()->Profile()->OperationMode()->NbCounters() > 2;
        const auto take = [&](vb::Err& e) {
            return TakeAnswer(
                xml, {four ? QStringLiteral("FourInputsPulseWeight") : QStringLiteral("PulseWeight")}, true,
                e);
        };
        const bool ok =
            four ? Read(&Lorvane::Rivlo::GetFourInputsPulseWeight, ResultForm::S1, ResultForm::F1, xml, err,
                        take)
                 : Read(&Lorvane::Rivlo::GetPulseWeight, ResultForm::S1, ResultForm::F1, xml, err, take);
        // A failed read leaves lists and selections untouched; the refresh below is for an
        // accepted answer.
        if (!ok) return;
        PulseWeightsUpdateInForm();
    });
}

void frmRZQProfile::cmd_SetPulseWeight_Click()
{
    Trap(QStringLiteral("cmd_SetPulseWeight_Click"), [this](vb::Err& err) {
        mdlPulseWeight::strPulseMeterCommand = QStringLiteral("SetPulseWeight");
        if (RivloModule()->Profile()->OperationMode()->NbCounters() == -1)
            return AppendText(QStringLiteral("\r\n") + Text(20934));
        QString xml = kTemplate;
        // Cleared by a coefficient that is not numeric or cannot be coded. It is tested once
        // before sending, so several bad inputs give one message.
        bool valid = true;
        // A zero coefficient is asked about; false when the user declines.
        auto zeroChecks = [&](int first, int last) {
            for (int i = first; i <= last; ++i) {
                const QString text = cmbCoefPulse.at(i)->currentText();
                // Returning true here does not mean the text is good: it lets the handler go on to
                // the message for invalid values. False ends the handler at once, after a
                // conversion error or a declined zero.
                if (!mdlFunctions::IsNumericText(text, false)) {
                    valid = false;
                    return true;
                }
                QString copy = text;
                double number = 0;
                if (!mdlFunctions::ToDouble(copy, false, number, &err)) return false;
                if (number != 0) continue;
                if (platform::prompts().MsgBox(Text(20937), platform::vbYesNo | platform::vbQuestion,
                                               QString()) == platform::vbNo) {
                    // Declining puts the recorded weights back in the boxes, so the entered values
                    // are dropped and nothing is sent.
                    PulseWeightsUpdateInForm();
                    return false;
                }
            }
            return true;
        };
        auto splits = [&](int first, int last) {
            for (int i = first; i <= last; ++i) {
                qint16 value = 0;
                qint16 unit = qint16(unitCode(cbxUnitPulse.at(i)));
                if (!mdlPulseWeight::PulseWeightCorrectionNBX2(cmbCoefPulse.at(i)->currentText(), value,
                                                               unit)) {
                    valid = false;
                    continue;
                }
                // For input A coded as value 1 and unit 3, 'av' becomes '1' and 'au' becomes '3'.
                // An input that cannot be coded keeps its placeholders, but valid is then false
                // and the request is not sent.
                xml.replace(QStringLiteral("'%1v'").arg(kFrmRZQProfilePulseWeightLetters.at(i)),
                            QStringLiteral("'%1'").arg(value));
                xml.replace(QStringLiteral("'%1u'").arg(kFrmRZQProfilePulseWeightLetters.at(i)),
                            QStringLiteral("'%1'").arg(unit));
            }
        };
        if (!zeroChecks(0, 1) || err) return;
        splits(0, 1);
        const bool fourInputs = !cmbCoefPulse.at(2)->isHidden();
        if (fourInputs) {
            // The text with ">" matches the opening and the closing root tag and not the InputA to
            // InputD elements. The new name still ends in the searched text, so this must run once
            // per request.
            xml.replace(QStringLiteral("PulseWeight>"), QStringLiteral("FourInputsPulseWeight>"));
            if (!zeroChecks(2, 3) || err) return;
            splits(2, 3);
        } else {
            xml.remove(QStringLiteral("<InputC Value='cv' Unit='cu' /><InputD Value='dv' Unit='du' />"));
        }
        if (!valid) return ShowParameterMessage();
        // Call gets a copy because it can write its answer there; xml stays the request as sent,
        // to be shown and stored.
        QString answer = xml, error;
        const bool ok = fourInputs
                            ? Call(Flow(), &Lorvane::Rivlo::SetFourInputsPulseWeight, answer, error, err)
                            : Call(Flow(), &Lorvane::Rivlo::SetPulseWeight, answer, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F2, xml, error);
        AppendResult(ResultForm::S1, xml);
        // Stored after a successful write, so the profile does not take over weights the module
        // refused.
        Store(xml, true);
    });
}

} // namespace profiles
