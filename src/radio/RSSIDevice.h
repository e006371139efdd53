#pragma once
// A device of the RSSI test as the test reads and writes it by member name, whatever its record:
// an end module, a repeater or a hub (given by either of its faces). Any other object has none of
// those members.
#include "model/clsObject.h"
#include "platform/VbError.h"

#include <QString>

class clsModuleFinal;
class HeldDate;

class RSSIDevice
{
public:
    // Nothing is error 91; an object without the members (a concentrator) error 438.
    static bool From(const ObjectRef& object, RSSIDevice& device, vb::Err& err);

    QString strAdresseRadio() const;
    QString strNom() const;
    float sinInterRSSI() const { return *m_interRSSI; }
    bool blnIntRSSIMaj() const { return *m_intRSSIMaj; }
    // The end module behind it, or nothing.
    const std::shared_ptr<clsModuleFinal>& module() const { return m_module; }

    // The internal RSSI just read: kept, marked up to date and dated; the record has changed.
    void SetInternalRSSI(float value, const QString& date);

    // The family's Boolean parameter "RSSICONST". A device without family, a family without it,
    // is error 91; a value that is no Boolean error 13.
    bool RSSIConst(bool& value, vb::Err& err) const;
    // The family asks for the internal RSSI and it was never read.
    bool NeedsInternalRSSI(vb::Err& err) const;

private:
    ObjectRef m_stored;
    std::shared_ptr<clsModuleFinal> m_module;
    float* m_interRSSI = nullptr;
    bool* m_intRSSIMaj = nullptr;
    HeldDate* m_dateRSSIMaj = nullptr;
    bool* m_hasChanged = nullptr;
    // The parameter's value through the family of the record's kind.
    bool (*m_familyFlag)(const ObjectRef& stored, const QString& code, QVariant& value,
                         vb::Err& err) = nullptr;
};
