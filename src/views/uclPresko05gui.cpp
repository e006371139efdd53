/*
 * Fills in what DeviceView leaves to one module family: the gauge, the reader object, the display
 * of a reading and the profile editor. The base holds the reader under its general type, and
 * Presko casts it back. A reading of input A ends either on the needle or as a status text.
 */
#include "views/uclPresko05gui.h"

#include "core/mdlResources.h"
#include "model/colSensors.h"
#include "platform/Vb.h"
#include "platform/ui/AGauge.h"
#include "platform/ui/Twips.h"
#include "radio/clsPresko05.h"

namespace {

// The reader's mark of a voltage above the range.
const QString kAboveRange = QStringLiteral("+ 5.0 Volts");
constexpr qint32 kVoltageHigh = 20064;
constexpr qint32 kMayDamage = 20065;

const DeviceView::Design kUclPresko05guiDesign{
    "uclPresko05gui", "fraPresko05", "cmdProfile_Click", 4320, 3720, 40, 80, true};

} // namespace

uclPresko05gui::uclPresko05gui(QWidget* parent, Making making)
    : DeviceView(kUclPresko05guiDesign, parent, making)
{
    // Called from this body because virtual calls made in the base constructor would not yet reach
    // the overrides below.
    Initialize();
}

std::shared_ptr<clsPresko05> uclPresko05gui::Presko()
{
    // The cast checks nothing at run time: the bound object must be a clsPresko05, as setPresko
    // takes and NewFamilyObject makes.
    return std::static_pointer_cast<clsPresko05>(FamilyObject());
}

void uclPresko05gui::setPresko(const std::shared_ptr<clsPresko05>& reader)
{
    setFamilyObject(reader);
}

QString uclPresko05gui::Name()
{
    return Presko()->Name();
}

void uclPresko05gui::setName(const QString& name)
{
    Presko()->setName(name);
}

void uclPresko05gui::CreateValueControls(QWidget* area)
{
    m_gauge = new platform::AGauge(area);
    m_gauge->setObjectName(QStringLiteral("vltFleshMeter"));
    m_gauge->SetRange(0, 5);
    m_gauge->SetCaption(QStringLiteral("Voltage (V)"));
    m_gauge->setGeometry(area->rect());
    m_gauge->resize(area->size());
}

std::shared_ptr<EndModuleReader> uclPresko05gui::NewFamilyObject() const
{
    return std::make_shared<clsPresko05>();
}

void uclPresko05gui::ShowValues(const colSensors& sensors)
{
    const auto sensor = sensors.Item(QStringLiteral("A"));
    if (!sensor) {
        ShowFailure(vb::errInvalidCall, QStringLiteral("ShowResultsFromSensors"));
        return;
    }
    // The text must match the mark exactly. The return leaves the needle where it was, so only the
    // status tells of the excess.
    if (sensor->Value == kAboveRange) {
        SetStatus(mdlResources::GetResString(kVoltageHigh) + QStringLiteral("\r\n") +
                  mdlResources::GetResString(kMayDamage));
        return;
    }
    m_gauge->SetNeedleValue(vb::Val(sensor->Value));
}

void uclPresko05gui::OpenProfile()
{
    OpenDeviceProfileEditor(ProfileEditorKind::Presko05, FamilyObject(), this);
}
