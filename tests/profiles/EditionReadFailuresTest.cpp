// The single-command reads of the NBX2 and KEPL editions against frame answers that cannot be
// read: each says in the results box which read failed, and every control keeps its value.
#include "EditionEditorFixture.h"

#include "profiles/frmRZQProfileKEPL.h"

namespace profilestest {
namespace {

const QString kPark = QStringLiteral("00512A10000F"); // KEPL, pulse profile, two inputs

struct FrameAnswer
{
    const char* what;
    const char* frame;
};

// Empty, cut after its code, cut inside its values, and of another command.
const FrameAnswer kAnswers[] = {
    {"empty", ""}, {"code only", "91"}, {"short", "9101030712"}, {"wrong code", "FF0103071200000000"}};

class EditionReadFailures : public EditionEditorTest
{
protected:
    template <typename Window>
    void CheckReads(Window& window, const QString& address,
                    const QList<std::pair<const char*, QPushButton*>>& reads)
    {
        for (const auto& [command, button] : reads)
            for (const FrameAnswer& answer : kAnswers) {
                SCOPED_TRACE(std::string(command) + " / " + answer.what);
                ASSERT_TRUE(button->isEnabled());
                const QStringList before = ShownControls(window);
                const QString results = window.txt_DSP_RESULTS->toPlainText();
                ASSERT_TRUE(field->AnswerOnce(address, QLatin1String(answer.frame)));
                button->click();
                EXPECT_EQ(ShownControls(window), before);
                // The box ends with the reason, below the exchange the engine logged.
                const QStringList lines =
                    window.txt_DSP_RESULTS->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                ASSERT_FALSE(lines.isEmpty());
                EXPECT_FALSE(lines.last().startsWith(QLatin1String("___"))) << "nothing said";
                EXPECT_NE(window.txt_DSP_RESULTS->toPlainText(), results);
            }
    }
};

TEST_F(EditionReadFailures, EachNbx2ReadThatFailsSaysSoAndKeepsTheControls)
{
    auto window = OpenNbx2(kHarbour);
    CheckReads(*window, kHarbour,
               {{"GetStatus", window->cmd_GET_APPLICATIVE_STATUS},
                {"GetDate", window->cmd_GET_DATE},
                {"GetLeakEvents", window->cmd_GET_LEAK_EVENTS},
                {"GetAlarmConfiguration", window->cmd_GET_ALARM_CONFIG}});
}

TEST_F(EditionReadFailures, EachKeplReadThatFailsSaysSoAndKeepsTheControls)
{
    auto reader = Nbx2(kPark);
    auto window = std::make_unique<frmRZQProfileKEPL>();
    mdlPulseWeight::objActiveProfileForm = window.get();
    window->setRivloModule(reader);
    CheckReads(*window, kPark,
               {{"GetStatus", window->cmd_GET_APPLICATIVE_STATUS},
                {"GetDate", window->cmd_GET_DATE},
                {"GetAlarmConfiguration", window->cmd_GET_ALARM_CONFIG},
                {"GetBatteryLifeCounter", window->cmd_GetBatteryLifeCounter}});
}

} // namespace
} // namespace profilestest
