/*
 * Supplies DeviceView with the gauge, reader object and profile editor of one module family, and
 * shows its readings. The text of input A is first compared with the range marks; a match sets the
 * status, anything else goes to the needle as a number.
 */
#include "views/uclPresko420gui.h"

#include "core/mdlResources.h"
#include "model/colSensors.h"
#include "platform/Vb.h"
#include "platform/ui/AGauge.h"
#include "radio/clsPresko420.h"

namespace {

// The reader's marks of a current beyond the range, each with the status it gives.
struct RangeMark
{
    const char* value;
    qint32 text;
};
// The marks are compared as whole strings, so their spaces and sign must stay exactly as the
// reader writes them.
const RangeMark kRangeMarks[] = {{"+ 20.2 mA", 20036}, {"- 3.8 mA", 20037}};

const DeviceView::Design kUclPresko420guiDesign{
    "uclPresko420gui", "fraPresko420", "cmdProfile_Click", 4320, 3720, 40, 80, true};

} // namespace

uclPresko420gui::uclPresko420gui(QWidget* parent, Making making)
    : DeviceView(kUclPresko420guiDesign, parent, making)
{
    Initialize();
}

std::shared_ptr<clsPresko420> uclPresko420gui::Presko()
{
    // Unchecked cast: only a clsPresko420 may be bound to this view.
    return std::static_pointer_cast<clsPresko420>(FamilyObject());
}

void uclPresko420gui::setPresko(const std::shared_ptr<clsPresko420>& reader)
{
    setFamilyObject(reader);
}

void uclPresko420gui::CreateValueControls(QWidget* area)
{
    m_gauge = new platform::AGauge(area);
    m_gauge->setObjectName(QStringLiteral("crtFleshMeter"));
    m_gauge->SetRange(4, 20);
    // The scale starts at 4, not 0, so the needle rests on its lower end until a reading comes.
    m_gauge->SetNeedleValue(4);
    m_gauge->SetCaption(QStringLiteral("Current (mA)"));
    m_gauge->resize(area->size());
}

std::shared_ptr<EndModuleReader> uclPresko420gui::NewFamilyObject() const
{
    return std::make_shared<clsPresko420>();
}

void uclPresko420gui::ShowValues(const colSensors& sensors)
{
    const auto sensor = sensors.Item(QStringLiteral("A"));
    if (!sensor) {
        ShowFailure(vb::errInvalidCall, QStringLiteral("ShowResultsFromSensors"));
        return;
    }
    // The first match ends the method with the needle unmoved: "- 3.8 mA" sets text 20037, while
    // "12.5" matches no mark and moves the needle to 12.5.
    for (const RangeMark& mark : kRangeMarks)
        if (sensor->Value == QLatin1String(mark.value)) {
            SetStatus(mdlResources::GetResString(mark.text));
            return;
        }
    m_gauge->SetNeedleValue(vb::Val(sensor->Value));
}

void uclPresko420gui::OpenProfile()
{
    OpenDeviceProfileEditor(ProfileEditorKind::Presko420, FamilyObject(), this);
}
