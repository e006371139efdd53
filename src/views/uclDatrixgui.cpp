/*
 * Shows four inputs and four outputs as on/off toggles and lets the user switch the outputs on the
 * module. Every toggle is addressed by a letter index 0 to 3 and an element, 0 for the input and 1
 * for the output, so A and E share index 0 and D and H share index 3. Readings arrive through
 * ShowValues and setEntry, which set both toggles of a letter at once. A press on an output sends
 * all four output states to the module, and the release then flips the switch unless the press has
 * set m_writeRefused.
 */
#include "views/uclDatrixgui.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colSensors.h"
#include "platform/Vb.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Twips.h"
#include "radio/clsDatrix.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>

namespace {

const QString kModule = QStringLiteral("uclDatrixgui");
constexpr qint32 kUnableToWriteOutputs = 20079;
// The position of a letter in these two strings is its row in m_toggles, so their order must match
// kArrays and the column positions.
const QString kInputs = QStringLiteral("ABCD");
const QString kOutputs = QStringLiteral("EFGH");
const char* const kArrays[] = {"tglA", "tglB", "tglC", "tglD"};
// The four columns of the letters and their toggles, in twips from the left of the values.
const int kUclDatrixguiColumns[] = {300, 1200, 2100, 3000};

// Larger than the designed 3360 by 3120 twips: the address row, the buttons and the status line
// take their own rows around the toggles, and each toggle shows its caption beside the switch.
const DeviceView::Design kUclDatrixguiDesign{
    "uclDatrixgui", "fraDatrix", "cmdProfile_Click", 3960, 3420, 40, 80, false};

// Any digit other than 0 counts as on. For a character that is no digit the result is false and
// state keeps its earlier value.
bool digitState(QChar c, bool& state)
{
    if (!c.isDigit()) return false;
    state = c != QLatin1Char('0');
    return true;
}

} // namespace

uclDatrixgui::uclDatrixgui(QWidget* parent, Making making) : DeviceView(kUclDatrixguiDesign, parent, making)
{
    Initialize();
}

void uclDatrixgui::FinishControls()
{
    StatusBar()->setProperty(mdlScreenFunctions::kTagProperty, QString());
}

std::shared_ptr<clsDatrix> uclDatrixgui::Datrix()
{
    return std::static_pointer_cast<clsDatrix>(FamilyObject());
}

void uclDatrixgui::setDatrix(const std::shared_ptr<clsDatrix>& reader)
{
    setFamilyObject(reader);
}

void uclDatrixgui::CreateValueControls(QWidget* area)
{
    // A label takes 240 twips and the toggle under it 375, so the first row ends at 615, leaving
    // 45 before the second begins at 660.
    const int rows[2] = {0, 660};
    for (int letter = 0; letter < 4; ++letter) {
        for (int element = 0; element < 2; ++element) {
            const QString name = element == 0 ? kInputs.mid(letter, 1) : kOutputs.mid(letter, 1);
            auto* label = new QLabel(name, area);
            label->setObjectName(QStringLiteral("Label") + name);
            label->setAlignment(Qt::AlignCenter);
            twips::Move(label, kUclDatrixguiColumns[letter], rows[element], 375, 240);
            auto* toggle = new platform::Toggle(area);
            toggle->setObjectName(QLatin1String(kArrays[letter]));
            toggle->SetIndex(element);
            toggle->SetOffCaption(QStringLiteral("Off"));
            toggle->SetOnCaption(QStringLiteral("On"));
            // Centred under the letter, wide enough for its caption.
            const int width = twips::FromPixels(toggle->sizeHint().width());
            // 187 is half the label width of 375, rounded down. A toggle 900 wide in the first
            // column starts at 300 + 187 - 450 = 37. The columns are 900 apart, so a wider toggle
            // would overlap its neighbour.
            twips::Move(toggle, kUclDatrixguiColumns[letter] + 187 - width / 2, rows[element] + 240, width,
                        375);
            // The index in the signal is the element given to SetIndex; the letter is not part of
            // it and has to be captured.
            connect(toggle, &platform::Toggle::MouseDown, this,
                    [this, letter](int index, int, int, float, float) { OnMouseDown(letter, index); });
            connect(toggle, &platform::Toggle::MouseUp, this,
                    [this, letter](int index, int, int, float, float) { OnMouseUp(letter, index); });
            m_toggles[letter][element] = toggle;
        }
    }
}

std::shared_ptr<EndModuleReader> uclDatrixgui::NewFamilyObject() const
{
    return std::make_shared<clsDatrix>();
}

bool uclDatrixgui::setEntry(int letter, const QString& text, vb::Err* err)
{
    bool input = false;
    bool output = false;
    // Both ends are checked before a toggle moves, so a bad text changes nothing. "10" means input
    // on and output off; a single "1" is both first and last character and turns both on.
    if (text.isEmpty() || !digitState(text.front(), input) || !digitState(text.back(), output)) {
        if (err) err->raise(vb::errTypeMismatch);
        return false;
    }
    MakeControls();
    m_toggles[letter][0]->SetValue(input);
    m_toggles[letter][1]->SetValue(output);
    return true;
}

// Gives words where setEntry takes digits, so the result cannot be passed back to setEntry.
QString uclDatrixgui::Entry(int letter) const
{
    Made();
    const auto word = [](bool state) { return state ? QStringLiteral("True") : QStringLiteral("False"); };
    return word(m_toggles[letter][0]->Value()) + word(m_toggles[letter][1]->Value());
}

void uclDatrixgui::ShowValues(const colSensors& sensors)
{
    for (const SensorRef& sensor : sensors.NewEnum()) {
        // The length test is needed because indexOf also finds longer pieces: "BC" would be taken
        // for B, and an empty name for A.
        const int letter = sensor->Name.size() == 1 ? kInputs.indexOf(sensor->Name) : -1;
        if (letter < 0) continue;
        vb::Err err;
        // The first unreadable value ends the loop; letters handled before it keep their new
        // states.
        if (!setEntry(letter, sensor->Value, &err)) {
            core::ShowRuntimeError(err, kModule, QStringLiteral("ShowResultsFromSensors"));
            return;
        }
    }
}

void uclDatrixgui::ShowPairedMateriels()
{
    if (Held([this] { ShowPairedMateriels(); })) return;
    for (auto& pair : m_toggles)
        for (platform::Toggle* toggle : pair)
            toggle->hide();
    const auto module = FamilyObject()->ModuleFinal();
    if (!module || !module->Materiels) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule,
                               QStringLiteral("ShowPairedMateriels"));
        return;
    }
    for (const auto& meter : module->Materiels->NewEnum()) {
        if (!meter->Appaire || meter->Index.size() != 1) continue;
        // At most one of the two searches succeeds. F, for example, gives input -1 and output 1,
        // which shows the output toggle of the second letter.
        const int input = kInputs.indexOf(meter->Index);
        const int output = kOutputs.indexOf(meter->Index);
        if (input >= 0) m_toggles[input][0]->show();
        if (output >= 0) m_toggles[output][1]->show();
    }
}

void uclDatrixgui::OnMouseDown(int letter, int element)
{
    // Inputs only display a state, so pressing one sends nothing.
    if (element != 1) return;
    QCoreApplication::processEvents();
    // The module is given the states the user asks for: the pressed switch already inverted,
    // as its release will show it.
    qint32 outputs[4];
    // All four outputs go out in one write, so the unpressed ones are sent with their shown state.
    // With only E on, pressing G sends 1, 0, 1, 0.
    for (int i = 0; i < 4; ++i) {
        const bool state = m_toggles[i][1]->Value();
        outputs[i] = (i == letter ? !state : state) ? 1 : 0;
    }
    QString error;
    if (!Datrix()->ReadCheminsRepeteurIfLeft()) {
        // The flag carries the refusal over to OnMouseUp, which then leaves the switch alone; this
        // path shows no message here.
        m_writeRefused = true;
        return;
    }
    if (Datrix()->WriteOutputToEquipment(outputs[0], outputs[1], outputs[2], outputs[3], error)) return;
    colErreurs errors;
    errors.AddBusiness(mdlResources::GetResString(kUnableToWriteOutputs) + QLatin1Char(' ') + error, kModule,
                       QLatin1String(kArrays[letter]) + QStringLiteral("_MouseDown"));
    core::ShowErrors(errors);
    m_writeRefused = true;
}

void uclDatrixgui::OnMouseUp(int letter, int element)
{
    if (element != 1) return;
    platform::Toggle* toggle = m_toggles[letter][1];
    // A refused write leaves the switch showing what the module still has.
    if (!m_writeRefused) toggle->SetValue(!toggle->Value());
    // Cleared on release so that a refusal counts for one press only.
    m_writeRefused = false;
}

void uclDatrixgui::OpenProfile()
{
    OpenDeviceProfileEditor(ProfileEditorKind::Datrix, m_reader, this);
}
