// The program's list of seams: each seam is there by its interface's name from its first use on,
// once however often it is used, with whether something answers it now; the prompt service is
// there as the one seam of its own form.
#include "platform/SeamList.h"
#include "platform/PromptService.h"
#include "platform/Seam.h"

#include <gtest/gtest.h>

namespace seamtest {

class Listed
{
public:
    virtual ~Listed() = default;
};
class Answer : public Listed
{
};

// The seam's state in the list; -1 when it is not listed, else how often it is.
int installedState(const QString& name, int* count = nullptr)
{
    int state = -1;
    int found = 0;
    for (const platform::DeclaredSeam& seam : platform::declaredSeams())
        if (seam.name == name) {
            state = seam.installed ? 1 : 0;
            ++found;
        }
    if (count) *count = found;
    return state;
}

TEST(SeamList, ASeamIsListedByItsInterfaceOnceWithWhetherItIsInstalled)
{
    using ListedSeam = platform::Seam<Listed>;
    const QString name = QStringLiteral("seamtest::Listed");
    int count = 0;
    EXPECT_EQ(installedState(name, &count), 0);
    EXPECT_EQ(count, 1);
    Answer answer;
    ListedSeam::install(&answer);
    EXPECT_EQ(installedState(name, &count), 1);
    EXPECT_EQ(count, 1);
    ListedSeam::install(nullptr);
    EXPECT_EQ(installedState(name), 0);

    const QList<platform::DeclaredSeam> seams = platform::declaredSeams();
    for (qsizetype i = 1; i < seams.size(); ++i)
        EXPECT_LT(seams.at(i - 1).name, seams.at(i).name) << "sorted, each name once";
}

TEST(SeamList, ThePromptServiceCountsAsInstalledOnlyBesideItsDefault)
{
    const QString name = QStringLiteral("platform::PromptService");
    platform::PromptService& before = platform::prompts();
    platform::setPromptService(nullptr);
    EXPECT_EQ(installedState(name), 0) << "the default answers nothing";
    platform::setPromptService(&before);
    EXPECT_EQ(installedState(name), 1);
}

} // namespace seamtest
