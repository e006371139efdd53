#pragma once
// The tests' name for the platform's scoped installation of a seam: installed for the lifetime of
// the object, the instance installed before it back after it.
#include "platform/Seam.h"

namespace testsupport {

template <typename Interface> using InstalledSeam = platform::ScopedSeam<Interface>;

} // namespace testsupport
