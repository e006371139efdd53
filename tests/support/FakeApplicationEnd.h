#pragma once
// Stands in for the program's end at once: counts the calls, and the program goes on. Installed
// for its own lifetime.
#include "InstalledSeam.h"

#include "dialogs/ApplicationEnd.h"

namespace testsupport {

class FakeApplicationEnd : public ApplicationEnd
{
public:
    FakeApplicationEnd() = default;
    FakeApplicationEnd(const FakeApplicationEnd&) = delete;
    FakeApplicationEnd& operator=(const FakeApplicationEnd&) = delete;

    void End() override { ++ends; }

    int ends = 0;

private:
    InstalledSeam<ApplicationEnd> m_installed{this};
};

} // namespace testsupport
