// The program's list of seams: each seam is there by its interface's name from its first use on,
// once however often it is used, with whether something answers it now; the prompt service is
// there as the one seam of its own form. While a socket's handler runs, the prompt service keeps
// its boxes for after the handler.
#include "platform/SeamList.h"
#include "platform/PromptService.h"
#include "platform/Seam.h"

#include <QCoreApplication>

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

// Records the boxes it is asked for and answers Yes.
class RecordingPrompts : public platform::PromptService
{
public:
    int MsgBox(const QString& prompt, int, const QString&) override
    {
        boxes.append(prompt);
        return platform::vbYes;
    }
    bool InputBox(const QString& prompt, const QString&, const QString&, QString& answer) override
    {
        boxes.append(prompt);
        answer = QStringLiteral("typed");
        return true;
    }
    bool GetOpenFileName(const platform::FileDialogRequest&, QString&) override { return true; }
    bool GetSaveFileName(const platform::FileDialogRequest&, QString&) override { return true; }
    bool ChooseColor(quint32, quint32&) override { return true; }
    void SetClipboardText(const QString& text) override { clipboard = text; }
    QString ClipboardText() override { return clipboard; }
    int ShowModal(QWidget*) override { return 1; }
    QStringList boxes;
    QString clipboard;
};

TEST(HandlerScope, BoxesWaitForTheOutermostHandlerAndQuestionsGetTheirCancellingAnswerAtOnce)
{
    RecordingPrompts service;
    platform::PromptService& before = platform::prompts();
    platform::setPromptService(&service);
    {
        const platform::HandlerScope outer;
        {
            const platform::HandlerScope inner;
            EXPECT_TRUE(platform::InHandler());
            EXPECT_EQ(platform::prompts().MsgBox(QStringLiteral("first"), platform::vbExclamation, {}),
                      platform::vbOK);
        }
        EXPECT_EQ(platform::prompts().MsgBox(QStringLiteral("question"), platform::vbYesNo, {}),
                  platform::vbNo);
        QString answer = QStringLiteral("old");
        EXPECT_FALSE(platform::prompts().InputBox(QStringLiteral("input"), {}, {}, answer));
        EXPECT_TRUE(answer.isEmpty());
        EXPECT_EQ(platform::prompts().MsgBox(QStringLiteral("second"), platform::vbOKOnly, {}),
                  platform::vbOK);
        platform::prompts().SetClipboardText(QStringLiteral("copied"));
        EXPECT_EQ(service.clipboard, QStringLiteral("copied")) << "no window: done at once";
        QCoreApplication::processEvents();
        EXPECT_TRUE(service.boxes.isEmpty()) << "shown inside a handler";
    }
    EXPECT_FALSE(platform::InHandler());
    EXPECT_TRUE(service.boxes.isEmpty()) << "queued, not shown from the handler's end";
    QCoreApplication::processEvents();
    EXPECT_EQ(service.boxes, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    // outside a handler the service answers itself
    EXPECT_EQ(platform::prompts().MsgBox(QStringLiteral("later"), platform::vbYesNo, {}), platform::vbYes);
    platform::setPromptService(&before);
}

} // namespace seamtest
