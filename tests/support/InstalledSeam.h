#pragma once
// Installs an implementation of a seam for the lifetime of this object; the instance installed
// before it comes back after it, so nested installations and fixtures unwind in order.
#include "platform/Seam.h"

namespace testsupport {

template <typename Interface> class InstalledSeam
{
public:
    explicit InstalledSeam(Interface* instance)
        : m_instance(instance), m_previous(platform::Seam<Interface>::get())
    {
        platform::Seam<Interface>::install(instance);
    }
    ~InstalledSeam()
    {
        if (platform::Seam<Interface>::get() == m_instance) platform::Seam<Interface>::install(m_previous);
    }
    InstalledSeam(const InstalledSeam&) = delete;
    InstalledSeam& operator=(const InstalledSeam&) = delete;

private:
    Interface* m_instance;
    Interface* m_previous;
};

} // namespace testsupport
