/*
 * Keeps the values a module was registered with; no setter changes them later.
 */
#include "radio/clsPoll.h"

clsPoll::clsPoll(asyncModuleType moduleType, const QString& address, const QString& path,
                 const QString& frame)
    : m_moduleType(moduleType), m_address(address), m_path(path), m_frame(frame)
{
}
