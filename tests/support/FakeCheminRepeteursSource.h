#pragma once
// The stored path of a device as the model asks the database for it: the hops set here (none:
// the device is on no stored path), counting the questions. Installed for its own lifetime; the
// source installed before it comes back after it.
#include "InstalledSeam.h"

#include "model/CheminRepeteursSource.h"
#include "model/ColCheminRepeteurs.h"

#include <memory>

namespace testsupport {

class FakeCheminRepeteursSource : public CheminRepeteursSource
{
public:
    FakeCheminRepeteursSource() = default;
    FakeCheminRepeteursSource(const FakeCheminRepeteursSource&) = delete;
    FakeCheminRepeteursSource& operator=(const FakeCheminRepeteursSource&) = delete;

    std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef&) override
    {
        ++calls;
        return hops;
    }

    std::shared_ptr<ColCheminRepeteurs> hops;
    int calls = 0;

private:
    InstalledSeam<CheminRepeteursSource> m_installed{this};
};

} // namespace testsupport
