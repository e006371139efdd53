// What a read state does with what would stand before the user while it is open: a box that only
// informs waits for its end, anything that waits for an answer is answered at once.
#include "DatabaseFixture.h"

#include "database/ReadState.h"
#include "support/FakePromptService.h"

#include <functional>

namespace {

namespace db = mdlDatabaseFunctions;

class ReadState : public dbtest::DatabaseTest
{
};

// Each prompt that waits for an answer, with the cancelling answer it gets inside a read.
struct Waiting
{
    const char* what;
    std::function<bool()> refused; // true when it got its cancelling answer
};

TEST_F(ReadState, WhatWaitsForAnAnswerIsAnsweredAtOnceAndAnInformingBoxWaitsForTheReadsEnd)
{
    ASSERT_TRUE(Open());
    auto& prompts = testsupport::prompts();
    prompts.clear();
    const auto box = [](int style) { return platform::prompts().MsgBox(QStringLiteral("asked"), style, {}); };
    const Waiting cases[] = {
        {"a Yes/No question",
         [&] { return box(platform::vbYesNo | platform::vbQuestion) == platform::vbNo; }},
        {"an OK/Cancel question", [&] { return box(platform::vbOKCancel) == platform::vbCancel; }},
        {"a Yes/No/Cancel question", [&] { return box(platform::vbYesNoCancel) == platform::vbCancel; }},
        {"an input",
         [] {
             QString answer = QStringLiteral("old");
             return !platform::prompts().InputBox(QStringLiteral("asked"), {}, {}, answer) &&
                    answer.isEmpty();
         }},
        {"an open file dialog",
         [] {
             QString name;
             platform::FileDialogRequest request;
             request.title = QStringLiteral("asked");
             return !platform::prompts().GetOpenFileName(request, name);
         }},
        {"a save file dialog",
         [] {
             QString name;
             platform::FileDialogRequest request;
             request.title = QStringLiteral("asked");
             return !platform::prompts().GetSaveFileName(request, name);
         }},
        {"a colour dialog",
         [] {
             quint32 colour = 0;
             return !platform::prompts().ChooseColor(0, colour);
         }},
        {"a modal window", [] { return platform::prompts().ShowModal(nullptr) == 0; }},
    };
    colErreurs errors;
    {
        const db::ReadState state(errors);
        ASSERT_TRUE(db::InTransaction());
        for (const Waiting& c : cases) {
            SCOPED_TRACE(c.what);
            testing::internal::CaptureStderr();
            EXPECT_TRUE(c.refused());
            EXPECT_NE(testing::internal::GetCapturedStderr().find("inside a transaction of the database"),
                      std::string::npos);
        }
        EXPECT_EQ(platform::prompts().MsgBox(QStringLiteral("told"), platform::vbExclamation, {}),
                  platform::vbOK);
        EXPECT_TRUE(prompts.shown().isEmpty()) << "shown inside the read";
        prompts.answerMsgBox([] {
            EXPECT_FALSE(db::InTransaction());
            return int(platform::vbOK);
        });
    }
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("told")});
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    // Outside a read the question is asked.
    prompts.answerMsgBox(platform::vbYes);
    EXPECT_EQ(box(platform::vbYesNo), platform::vbYes);
    prompts.clear();
}

} // namespace
