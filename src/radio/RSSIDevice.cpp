/*
 * Gives end modules, repeaters and hubs one common face for the RSSI test. From finds the record's
 * concrete type once, then keeps pointers to its RSSI members and a family lookup made for that
 * type. Later reads and writes go through these straight into the shared record, so From must have
 * succeeded before the other methods that use them are called.
 */
#include "radio/RSSIDevice.h"

#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/mdlLorvane.h"
#include "platform/Vb.h"

namespace {

const QString kRSSIConst = QStringLiteral("RSSICONST");

// The cast is unchecked, so Record must be the type From has just matched. A missing family,
// parameter list or parameter all end in the same error.
template <typename Record>
bool familyFlag(const ObjectRef& stored, const QString& code, QVariant& value, vb::Err& err)
{
    const auto record = std::static_pointer_cast<Record>(stored);
    const auto family = record->FamilleHardware;
    const auto parameter = family && family->colParams ? family->colParams->GetParamFromCode(code) : nullptr;
    if (!parameter) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    return parameter->vrtParamValue(value, &err);
}

} // namespace

bool RSSIDevice::From(const ObjectRef& object, RSSIDevice& device, vb::Err& err)
{
    if (!object) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // Clears a reused device so no pointer into an earlier record survives; a null object returns
    // before this and leaves the device as it was.
    device = RSSIDevice();
    device.m_stored = mdlLorvane::StoredObjectOf(object);
    if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(device.m_stored)) {
        device.m_module = module;
        // These raw pointers stay valid because m_stored shares ownership of the record they point
        // into.
        device.m_interRSSI = &module->sinInterRSSI;
        device.m_intRSSIMaj = &module->blnIntRSSIMaj;
        device.m_dateRSSIMaj = &module->strDateRSSIMAJ;
        device.m_hasChanged = &module->blnHasChanged;
        device.m_familyFlag = familyFlag<clsModuleFinal>;
    } else if (const auto repeater = std::dynamic_pointer_cast<clsRepeteur>(device.m_stored)) {
        device.m_interRSSI = &repeater->sinInterRSSI;
        device.m_intRSSIMaj = &repeater->blnIntRSSIMaj;
        device.m_dateRSSIMaj = &repeater->strDateRSSIMAJ;
        device.m_hasChanged = &repeater->blnHasChanged;
        device.m_familyFlag = familyFlag<clsRepeteur>;
    } else if (const auto hub = std::dynamic_pointer_cast<clsNodarraDB>(device.m_stored)) {
        device.m_interRSSI = &hub->sinInterRSSI;
        device.m_intRSSIMaj = &hub->blnIntRSSIMaj;
        device.m_dateRSSIMaj = &hub->strDateRSSIMAJ;
        device.m_hasChanged = &hub->blnHasChanged;
        device.m_familyFlag = familyFlag<clsNodarraDB>;
    } else {
        err.raise(vb::errNoSuchMember);
        // Drops the unsupported object stored above, so the caller gets an empty device.
        device = RSSIDevice();
        return false;
    }
    return true;
}

QString RSSIDevice::strAdresseRadio() const
{
    const EquipementRef face = mdlLorvane::EquipementOf(m_stored);
    return face ? face->strAdresseRadio() : QString();
}

QString RSSIDevice::strNom() const
{
    const EquipementRef face = mdlLorvane::EquipementOf(m_stored);
    return face ? face->strNom : QString();
}

void RSSIDevice::SetInternalRSSI(float value, const QString& date)
{
    *m_interRSSI = value;
    *m_intRSSIMaj = true;
    *m_dateRSSIMaj = date;
    *m_hasChanged = true;
}

// Fails either when the lookup finds no parameter or when its value does not convert; err tells
// which.
bool RSSIDevice::RSSIConst(bool& value, vb::Err& err) const
{
    QVariant flag;
    if (!m_familyFlag(m_stored, kRSSIConst, flag, err)) return false;
    return vb::CBool(flag, value, &err);
}

// False can also mean the lookup failed, so callers check err. With the parameter true and no
// reading marked, the result is true; after SetInternalRSSI it is false.
bool RSSIDevice::NeedsInternalRSSI(vb::Err& err) const
{
    bool rssiConst = false;
    if (!RSSIConst(rssiConst, err)) return false;
    return rssiConst && !blnIntRSSIMaj();
}
