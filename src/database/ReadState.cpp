#include "database/ReadState.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/PromptService.h"

#include <vector>

namespace mdlDatabaseFunctions {

// While it lives the error lists shown are kept, each copied as it stood; at its end the display
// installed before is put back and shows them, in order.
class HeldErrorLists final : public ErrorDisplay
{
public:
    HeldErrorLists() : m_installed(ErrorDisplaySeam::get()) { ErrorDisplaySeam::install(this); }
    ~HeldErrorLists() override
    {
        ErrorDisplaySeam::install(m_installed);
        for (auto& list : m_lists)
            core::ShowErrors(*list);
    }
    HeldErrorLists(const HeldErrorLists&) = delete;
    HeldErrorLists& operator=(const HeldErrorLists&) = delete;

    void DisplayErrors(colErreurs& errors) override
    {
        auto copy = std::make_unique<colErreurs>();
        for (const auto& record : errors.NewEnum())
            copy->Add(record->lNumErreur(), record->szDescription(), record->szModule(), record->szFonction(),
                      record->szDateHeure());
        m_lists.push_back(std::move(copy));
    }

private:
    ErrorDisplay* m_installed;
    std::vector<std::unique_ptr<colErreurs>> m_lists;
};

ReadState::ReadState(colErreurs& errors) : m_errors(errors)
{
    if (!HasConnection() || InTransaction()) return;
    // A deferred begin: the read lock is taken by the first statement and held to the end, and
    // other programs go on reading and writing meanwhile.
    m_own = BeginReadTransaction(m_errors) && InTransaction();
    if (!m_own) return;
    m_lists = std::make_unique<HeldErrorLists>();
    m_boxes = std::make_unique<platform::HeldMessageBoxes>();
}

ReadState::~ReadState()
{
    // A writer's failure may have ended the transaction already: nothing is left to end then.
    if (m_own && InTransaction() && !CommitTransaction(m_errors)) RollBackTransaction(m_errors);
}

} // namespace mdlDatabaseFunctions
