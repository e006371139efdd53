/*
 * Puts one sensor's value on a slider inside the frame that DeviceView builds from kDesign. The
 * constructor hands over the design and calls Initialize; CreateValueControls places the slider,
 * and ShowValues moves it for each set of sensors. The module itself is kept by the base as its
 * family object, which Vasko and setVasko only pass through.
 */
#include "views/uclVaskogui.h"

#include "model/colSensors.h"
#include "platform/Vb.h"
#include "platform/ui/GSlider.h"
#include "platform/ui/Twips.h"
#include "radio/clsVasko.h"

namespace {

// The progress bar keeps its designed top and height.
const DeviceView::Design kDesign{"uclVaskogui", "fraVasko", "cmdProfile_Click", 3390, 3855, 0, 0, true};

} // namespace

uclVaskogui::uclVaskogui(QWidget* parent, Making making) : DeviceView(kDesign, parent, making)
{
    // Called from this constructor's body: a virtual call made while DeviceView is still being
    // constructed would not reach the overrides below.
    Initialize();
}

std::shared_ptr<clsVasko> uclVaskogui::Vasko()
{
    // The cast is unchecked, so the family object must be a clsVasko; null stays null.
    return std::static_pointer_cast<clsVasko>(FamilyObject());
}

void uclVaskogui::setVasko(const std::shared_ptr<clsVasko>& reader)
{
    setFamilyObject(reader);
}

void uclVaskogui::CreateValueControls(QWidget* area)
{
    m_slider = new platform::GSlider(area);
    m_slider->setObjectName(QStringLiteral("volTankMeter"));
    m_slider->SetRange(0, 100);
    // Centred across the area: 3000 twips wide gives a left of (3000 - 1200) / 2 = 900.
    twips::Move(m_slider, (twips::Width(area) - 1200) / 2, 0, 1200, twips::Height(area));
}

std::shared_ptr<EndModuleReader> uclVaskogui::NewFamilyObject() const
{
    return std::make_shared<clsVasko>();
}

void uclVaskogui::ShowValues(const colSensors& sensors)
{
    const auto sensor = sensors.Item(QStringLiteral("A"));
    // Without sensor A the failure is shown and the slider keeps its former position.
    if (!sensor) {
        ShowFailure(vb::errInvalidCall, QStringLiteral("ShowResultsFromSensors"));
        return;
    }
    m_slider->SetValue(vb::Val(sensor->Value));
}

void uclVaskogui::OpenProfile()
{
    OpenDeviceProfileEditor(ProfileEditorKind::Vasko, FamilyObject(), this);
}
