#pragma once
// The error lists shown while a transaction of the program's is open, held back: while it lives
// each list shown is kept, copied as it stood; at its end the display installed before is put back
// and shows them, in order.
#include "core/ErrorDisplay.h"

#include <memory>
#include <vector>

class colErreurs;

namespace mdlDatabaseFunctions {

class HeldErrorLists final : public ErrorDisplay
{
public:
    HeldErrorLists();
    ~HeldErrorLists() override;
    HeldErrorLists(const HeldErrorLists&) = delete;
    HeldErrorLists& operator=(const HeldErrorLists&) = delete;

    void DisplayErrors(colErreurs& errors) override;

private:
    ErrorDisplay* m_installed;
    std::vector<std::unique_ptr<colErreurs>> m_lists;
};

} // namespace mdlDatabaseFunctions
