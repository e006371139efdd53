/*
 * Takes the place of the installed error display and copies each list it is handed, then shows the
 * copies when it is destroyed.
 */
#include "database/HeldErrorLists.h"

#include "core/colErreurs.h"

namespace mdlDatabaseFunctions {

HeldErrorLists::HeldErrorLists() : m_installed(ErrorDisplaySeam::get())
{
    ErrorDisplaySeam::install(this);
}

HeldErrorLists::~HeldErrorLists()
{
    // Put back before the loop, so that the lists go to the earlier display and not into m_lists
    // again.
    ErrorDisplaySeam::install(m_installed);
    for (auto& list : m_lists)
        core::ShowErrors(*list);
}

void HeldErrorLists::DisplayErrors(colErreurs& errors)
{
    auto copy = std::make_unique<colErreurs>();
    for (const auto& record : errors.NewEnum())
        copy->Add(record->lNumErreur(), record->szDescription(), record->szModule(), record->szFonction(),
                  record->szDateHeure());
    m_lists.push_back(std::move(copy));
}

} // namespace mdlDatabaseFunctions
