// The grids' fillers as the tree and the dialogs reach them: until something is installed each
// call says so in a record and fails.
#include "network/GridFillers.h"
#include "core/colErreurs.h"
#include "platform/ui/TreeView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(GridFillers, WithoutFillersEachCallFailsWithARecord)
{
    ASSERT_FALSE(GridFillersSeam::installed());
    const struct
    {
        const char* procedure;
        std::function<bool(colErreurs&)> call;
    } cases[] = {
        {"UpdateFlexGridsContent",
         [](colErreurs& e) {
             return GridFillersOf().UpdateFlexGridsContent(nullptr, nullptr, platform::TreeNode(), e);
         }},
        {"DisplayAllModulesFinaux",
         [](colErreurs& e) { return GridFillersOf().DisplayAllModulesFinaux(nullptr, nullptr, e); }},
        {"DisplayAllRepeteurs",
         [](colErreurs& e) { return GridFillersOf().DisplayAllRepeteurs(nullptr, nullptr, e); }},
    };
    for (const auto& row : cases) {
        colErreurs errors;
        EXPECT_FALSE(row.call(errors)) << row.procedure;
        ASSERT_EQ(errors.Count(), 1) << row.procedure;
        EXPECT_EQ(errors.Item(1)->szFonction(), QString::fromLatin1(row.procedure));
        EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("No grid fillers are installed"));
    }
}

} // namespace
