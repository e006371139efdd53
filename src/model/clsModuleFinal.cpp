/*
 * Gives range-checked access to a module's six bucket values and works out from its radio address
 * whether it can be paired.
 */
#include "model/clsModuleFinal.h"

#include "model/mdlFunctions.h"
#include "model/mdlFunctionsDeviceTypes.h"

bool clsModuleFinal::intTOUBucket(int index, qint16& value, vb::Err* err) const
{
    // Callers count from 1, so index 6 is array slot 5. A caller that passes no err learns of a
    // bad index only from the false result.
    if (index < 1 || index > int(m_touBuckets.size())) {
        if (err) err->raise(vb::errSubscript);
        return false;
    }
    value = m_touBuckets[size_t(index - 1)];
    return true;
}

bool clsModuleFinal::setIntTOUBucket(int index, qint16 value, vb::Err* err)
{
    if (index < 1 || index > int(m_touBuckets.size())) {
        if (err) err->raise(vb::errSubscript);
        return false;
    }
    m_touBuckets[size_t(index - 1)] = value;
    return true;
}

bool clsModuleFinal::CanBePaired() const
{
    return mdlFunctions::PairableAsModule(mdlFunctions::GetTypeFromRadioAddress(strAdresseRadio()));
}
