/*
 * Shows the readings of two temperature inputs as a pair of thermometers, each under its own
 * label, on top of what DeviceView does for device views. Readings and visibility take separate
 * paths: ShowValues passes values to the setters, which enable and move a slider, while
 * ShowPairedMateriels decides from the paired meters which sliders and labels are shown. Both
 * paths map input A to index 0 and input B to index 1 of the two control arrays.
 */
#include "views/uclCaldengui.h"

#include "core/ui/mdlScreenFunctions.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colSensors.h"
#include "platform/Vb.h"
#include "platform/ui/GSlider.h"
#include "platform/ui/Twips.h"
#include "radio/clsCalden.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

const DeviceView::Design kDesign{"uclCaldengui", "fraCalden",  "btnCQZProfile_Click", 3840, 5760, 80, 120,
                                 true,           "btnCQZPoll", "btnCQZProfile"};

} // namespace

uclCaldengui::uclCaldengui(QWidget* parent, Making making) : DeviceView(kDesign, parent, making)
{
    // Called from this constructor's body, where the overrides below are in force; a virtual call
    // made while the base constructor runs would not reach them.
    Initialize();
}

void uclCaldengui::FinishControls()
{
    StatusBar()->setProperty(mdlScreenFunctions::kTagProperty, QString());
    for (QLabel* label : m_labels)
        label->setProperty(mdlScreenFunctions::kTagProperty, QString());
}

std::shared_ptr<clsCalden> uclCaldengui::Calden()
{
    // The cast is unchecked and relies on the family object being a clsCalden, which
    // NewFamilyObject and setCalden both supply.
    return std::static_pointer_cast<clsCalden>(FamilyObject());
}

void uclCaldengui::setCalden(const std::shared_ptr<clsCalden>& reader)
{
    setFamilyObject(reader);
}

void uclCaldengui::setTemp1(double value)
{
    // Needed first: the thermometer pointers are null until CreateValueControls has run.
    MakeControls();
    m_thermometers[0]->setEnabled(true);
    m_thermometers[0]->SetValue(value);
}

void uclCaldengui::setTemp2(double value)
{
    MakeControls();
    m_thermometers[1]->setEnabled(true);
    m_thermometers[1]->SetValue(value);
}

void uclCaldengui::setUtilise(bool value)
{
    DeviceView::setUtilise(value);
    // Emitted on every call, even for an unchanged value, once the base class has dealt with it.
    emit PropertyChanged(QStringLiteral("Utilise"));
}

void uclCaldengui::CreateValueControls(QWidget* area)
{
    // Each input gets half the area. For a width of 3600 twips a column is 1800: the labels start
    // at 60 and 1860, the thermometers, 1050 wide, at 375 and 2175.
    const int column = twips::Width(area) / 2;
    const char* tips[] = {"Temperature 1", "Temperature 2"};
    const char* names[] = {"T 1", "T 2"};
    for (int i = 0; i < 2; ++i) {
        m_labels[i] = new QLabel(QLatin1String(names[i]), area);
        m_labels[i]->setObjectName(QStringLiteral("lblTerm%1").arg(i + 1));
        m_labels[i]->setAlignment(Qt::AlignCenter);
        twips::Move(m_labels[i], i * column + 60, 0, column - 120, 285);
        m_thermometers[i] = new platform::GSlider(area);
        m_thermometers[i]->setObjectName(QStringLiteral("Thermometer"));
        m_thermometers[i]->setProperty("Index", i);
        m_thermometers[i]->SetRange(-15, 105);
        m_thermometers[i]->setToolTip(QLatin1String(tips[i]));
        twips::Move(m_thermometers[i], i * column + (column - 1050) / 2, 330, 1050,
                    twips::Height(area) - 330);
    }
}

std::shared_ptr<EndModuleReader> uclCaldengui::NewFamilyObject() const
{
    return std::make_shared<clsCalden>();
}

void uclCaldengui::ShowValues(const colSensors& sensors)
{
    for (const SensorRef& sensor : sensors.NewEnum()) {
        if (sensor->Name == QLatin1String("A"))
            setTemp1(vb::Val(sensor->Value));
        else if (sensor->Name == QLatin1String("B"))
            setTemp2(vb::Val(sensor->Value));
    }
}

void uclCaldengui::ShowPairedMateriels()
{
    if (Held([this] { ShowPairedMateriels(); })) return;
    // Hiding both first makes an input disappear when its meter is no longer paired, and leaves
    // nothing shown if the module or its meters are missing.
    for (int i = 0; i < 2; ++i) {
        m_thermometers[i]->hide();
        m_labels[i]->hide();
    }
    const auto module = FamilyObject()->ModuleFinal();
    if (!module || !module->Materiels) {
        ShowFailure(vb::errObjectNotSet, QStringLiteral("ShowPairedMateriels"));
        return;
    }
    for (const auto& meter : module->Materiels->NewEnum()) {
        if (!meter->Appaire) continue;
        const int input = meter->Index == QLatin1String("A")   ? 0
                          : meter->Index == QLatin1String("B") ? 1
                                                               : -1;
        if (input < 0) continue;
        m_thermometers[input]->show();
        m_labels[input]->show();
        SetScrolledLabel(m_labels[input], meter->Reference);
    }
}

void uclCaldengui::OpenProfile()
{
    OpenDeviceProfileEditor(ProfileEditorKind::Calden, FamilyObject(), this);
}

QList<QWidget*> uclCaldengui::ScrolledLabels() const
{
    return {m_labels[0], m_labels[1]};
}
